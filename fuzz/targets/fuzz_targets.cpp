#include "fuzz/targets/fuzz_targets.h"

void AddFoundationFuzzTargets(std::vector<FuzzTarget>* targets);
void AddDesignFuzzTargets(std::vector<FuzzTarget>* targets);
void AddDesignFileFuzzTargets(std::vector<FuzzTarget>* targets);
void AddOtherFuzzTargets(std::vector<FuzzTarget>* targets);
void AddImportFuzzTargets(std::vector<FuzzTarget>* targets);
void AddEmbroideryFuzzTargets(std::vector<FuzzTarget>* targets);

const std::vector<FuzzTarget>& GetFuzzTargets()
{
    static const std::vector<FuzzTarget> targets = [] {
        std::vector<FuzzTarget> all;
        AddFoundationFuzzTargets(&all);
        AddDesignFuzzTargets(&all);
        AddDesignFileFuzzTargets(&all);
        AddOtherFuzzTargets(&all);
        AddImportFuzzTargets(&all);
        AddEmbroideryFuzzTargets(&all);
        return all;
    }();
    return targets;
}
