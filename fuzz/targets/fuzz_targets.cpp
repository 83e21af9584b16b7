/*
 * Gathers the fuzz targets of each subject area into one table that lasts for the life of the
 * process. GetFuzzTargets passes a single vector through the Add functions in turn, and each
 * receives it with the earlier groups' entries already in place. Those functions are declared here
 * rather than in the shared header, so a new group needs both a declaration and a call in this
 * file.
 */
#include "fuzz/targets/fuzz_targets.h"

void AddFoundationFuzzTargets(std::vector<FuzzTarget>* targets);
void AddDesignFuzzTargets(std::vector<FuzzTarget>* targets);
void AddDesignFileFuzzTargets(std::vector<FuzzTarget>* targets);
void AddOtherFuzzTargets(std::vector<FuzzTarget>* targets);
void AddImportFuzzTargets(std::vector<FuzzTarget>* targets);
void AddPrintSettingsFuzzTargets(std::vector<FuzzTarget>* targets);
void AddKnittingFuzzTargets(std::vector<FuzzTarget>* targets);
void AddPictureFuzzTargets(std::vector<FuzzTarget>* targets);
void AddPictureReaderFuzzTargets(std::vector<FuzzTarget>* targets);
void AddImagingFuzzTargets(std::vector<FuzzTarget>* targets);
void AddMotifFuzzTargets(std::vector<FuzzTarget>* targets);
void AddTextFuzzTargets(std::vector<FuzzTarget>* targets);
void AddStitchFontFuzzTargets(std::vector<FuzzTarget>* targets);
void AddDatabaseFuzzTargets(std::vector<FuzzTarget>* targets);
void AddEmbroideryFuzzTargets(std::vector<FuzzTarget>* targets);
void AddSettingsFuzzTargets(std::vector<FuzzTarget>* targets);
void AddThreadUsageFuzzTargets(std::vector<FuzzTarget>* targets);
void AddLayoutFuzzTargets(std::vector<FuzzTarget>* targets);

const std::vector<FuzzTarget>& GetFuzzTargets()
{
    // The lambda runs once, on the first call, and later calls return the same vector. Its result
    // is const, so references and pointers to entries stay valid until static destruction. The
    // order of the calls is the order of the table.
    static const std::vector<FuzzTarget> targets = [] {
        std::vector<FuzzTarget> all;
        AddFoundationFuzzTargets(&all);
        AddDesignFuzzTargets(&all);
        AddDesignFileFuzzTargets(&all);
        AddOtherFuzzTargets(&all);
        AddImportFuzzTargets(&all);
        AddPrintSettingsFuzzTargets(&all);
        AddKnittingFuzzTargets(&all);
        AddPictureFuzzTargets(&all);
        AddPictureReaderFuzzTargets(&all);
        AddImagingFuzzTargets(&all);
        AddMotifFuzzTargets(&all);
        AddTextFuzzTargets(&all);
        AddStitchFontFuzzTargets(&all);
        AddDatabaseFuzzTargets(&all);
        AddEmbroideryFuzzTargets(&all);
        AddThreadUsageFuzzTargets(&all);
        AddLayoutFuzzTargets(&all);
        // Last: these write the configuration and settings files.
        AddSettingsFuzzTargets(&all);
        return all;
    }();
    return targets;
}
