/*
 * Reads and writes the program's stored options. Most accessors come from macros that pair a
 * function name with a key and a default; those written out at the end have rules of their own.
 * Some of these ask for the active design's type first and may answer without looking at the
 * stored value. Read-once getters keep their first answer in g_readOnce, so a later change made
 * directly in the file goes unseen until ResetReadOnceSettings. The stitch mappings differ in that
 * their key is built from a stitch name at run time.
 */
#include "foundation/program_settings.h"

#include "foundation/settings_accessor_macros.h"
#include "foundation/settings_design_type.h"

namespace {

// Every key in this file is looked up under this section, so renaming it would cut the program off
// from values already stored.
constexpr const char* kSection = "Program Settings";

// Each design type is a single bit, but the code below compares whole values and does not mask. A
// type with two of these bits set would match none of them.
constexpr int kTorchonLaceDesign = 2048;
constexpr int kLaceDesign = 8192;
constexpr int kLongStitchDesign = 0x40000;
constexpr int kHardangerDesign = 128;
constexpr int kNeedlepointDesign = 16;

// Holds what has been read so far. GetUseObjects takes a negative number to mean "not read yet",
// which works because the values it expects to keep are 0 and 1.
struct ReadOnceValues {
    int BackgroundJumps = -1;
    int ShowCopyEcho = -1;
    int FrenchKnotSize = -1;
    int SprayBrushSize = -1;
    int EnableAutoBackup = -1;
    int UseObjects = -1;
    int PrintSeparateThreeQuarter = -1;
    int OffsetHardanger = -1;
    int OffsetNeedlepoint = -1;
    int PrintBoxesAsLines = 1;
    // A separate flag marks this value as read, so whatever number is stored, even a negative one,
    // is kept after the first call. The initial 1 above is replaced before the getter returns it.
    bool printBoxesAsLinesLoaded = false;
};

ReadOnceValues g_readOnce;

// Design types that never place objects: the template kinds, the thread
// organiser and page layouts.
bool DesignTypeHasNoObjects(int type)
{
    return type == 512 || type == 1024 || type == 0x80000 || type == 0x8000 || type == 0x4000;
}

} // namespace

void ResetReadOnceSettings()
{
    // Assigning a fresh struct brings back the -1 marks and clears the loaded flag in one step. A
    // field added later is reset as well, as long as it has an initialiser in the struct.
    g_readOnce = ReadOnceValues();
}

// Display and view.
TAVEL_INT_SETTING(kSection, DisplayGrid, "DisplayGrid", 1)
TAVEL_INT_SETTING(kSection, DisplayJumps, "DisplayJumps", 1)
TAVEL_INT_SETTER(kSection, AlternateGridSetting, "AlternateGrid")
TAVEL_INT_SETTING(kSection, GridSpacing, "GridSpacing", 5)
TAVEL_INT_SETTING(kSection, SmoothScrolling, "SmoothScrolling", 1)
TAVEL_INT_SETTING(kSection, PaletteType, "PaletteType", 1)
TAVEL_INT_SETTING(kSection, PaletteWidth, "PaletteWidth", 12)
TAVEL_INT_GETTER(kSection, UseOldShowHideColour, "UseOldShowHideColour", 0)
TAVEL_INT_SETTING(kSection, ShowTrueThreadWidth, "ShowTrueThreadWidth", 1)
TAVEL_INT_SETTING(kSection, UseOldStitchLines, "UseOldStitchLines", 0)
TAVEL_INT_SETTING(kSection, QuickRedrawMode, "QuickRedrawMode", 0)
TAVEL_READ_ONCE_GETTER_IF(TAVEL_MINUS_ONE, kSection, BackgroundJumps, "BackgroundJumps", 1)
TAVEL_READ_ONCE_SETTER(kSection, BackgroundJumps, "BackgroundJumps")
TAVEL_READ_ONCE_INT_SETTING(kSection, ShowCopyEcho, "ShowCopyEcho", 1)
TAVEL_INT_SETTING(kSection, RulerMeasurements, "RulerMeasurements", 0)
TAVEL_INT_SETTING(kSection, RulerShowRuler, "RulerShowRuler", 1)
TAVEL_INT_SETTING(kSection, RulerShowCentre, "RulerShowCentre", 1)
TAVEL_INT_SETTING(kSection, RulerShowGuides, "RulerShowGuides", 1)
TAVEL_INT_SETTING(kSection, RulerSnap, "RulerSnap", 1)
TAVEL_READ_ONCE_INT_SETTING(kSection, FrenchKnotSize, "FrenchKnotSize", 100)
TAVEL_INT_SETTING(kSection, GimpSize, "GimpSize", 100)
TAVEL_INT_SETTING(kSection, FullSymbolSize, "FullSymbolSize", 100)
TAVEL_INT_SETTING(kSection, PartSymbolSize, "PartSymbolSize", 100)
TAVEL_INT_SETTING(kSection, FKSymbolSize, "FKSymbolSize", 100)
TAVEL_INT_SETTING(kSection, Metric, "Metric", 1)
TAVEL_INT_SETTER(kSection, StitchCountsAreMetric, "StitchCountsAreMetric")
TAVEL_READ_ONCE_GETTER_IF(TAVEL_MINUS_ONE, kSection, OffsetHardanger, "OffsetHardanger", 0)
TAVEL_READ_ONCE_GETTER_IF(TAVEL_MINUS_ONE, kSection, OffsetNeedlepoint, "OffsetNeedlepoint", 0)
TAVEL_INT_SETTING(kSection, BrowserPreviewSize, "BrowserPreviewSize", 1)
TAVEL_INT_SETTING(kSection, ResetFileBrowser, "ResetFileBrowser", 0)
TAVEL_INT_GETTER(kSection, UseNormalFonts, "UseNormalFonts", 1)

// Printing.
TAVEL_INT_GETTER(kSection, PrintPagesAcross, "PrintPagesAcross", 0)
TAVEL_READ_ONCE_INT_GETTER(kSection, PrintSeparateThreeQuarter, "PrintSeparateThreeQuarter", 0)
TAVEL_INT_SETTING(kSection, UsePrintWizard, "UsePrintWizard", 0)
TAVEL_INT_SETTING(kSection, AlternatePrintingMethod, "AlternatePrintingMethod", 0)
TAVEL_INT_GETTER(kSection, UseOldPrint, "GetUseOldPrint", 0)
TAVEL_INT_GETTER(kSection, FineAdjustPrintScale, "GetFineAdjustPrintScale", 0)
TAVEL_INT_GETTER(kSection, MaxLayoutScreenSize, "GetMaxLayoutScreenSize", 4000000)

// Editing and tools.
TAVEL_INT_SETTING(kSection, CopyCrossStitch, "CopyCrossStitch", 1)
TAVEL_INT_SETTER(kSection, CopyBackStitch, "CopyBackStitch")
TAVEL_INT_SETTING(kSection, ReplaceBackStitch, "ReplaceBackStitch", 0)
TAVEL_INT_SETTING(kSection, CopyAnnotations, "CopyAnnotations", 1)
TAVEL_READ_ONCE_SETTER(kSection, UseObjects, "UseObjects")
TAVEL_INT_SETTER(kSection, ShowObjectBorderOnlyWhenEditing, "ShowObjectBorderOnlyWhenEditing")
TAVEL_INT_SETTING(kSection, MaxObjects, "MaxObjects", 100)
TAVEL_READ_ONCE_INT_SETTING(kSection, SprayBrushSize, "SprayBrushSize", 1)
TAVEL_INT_SETTING(kSection, RandomiseBrushSize, "RandomiseBrushSize", 0)
TAVEL_INT_SETTING(kSection, MergeAreaBrushSize, "MergeAreaBrushSize", 10)
TAVEL_INT_SETTING(kSection, TallyWidth, "TallyWidth", 25)
TAVEL_INT_SETTING(kSection, TallyHeight, "TallyHeight", 50)
TAVEL_INT_SETTING(kSection, SpaceAlongArc, "SpaceAlongArc", 0)
TAVEL_INT_SETTING(kSection, MaxBSLength, "MaxBSLength", 1)
TAVEL_DOUBLE_SETTING(kSection, BSRepeatLength, "BSRepeatLength", 1.0)
TAVEL_INT_SETTING(kSection, AutoSplitBackstitch, "AutoSplitBackstitch", 0)
TAVEL_INT_SETTING(kSection, NewPatternWidth, "NewPatternWidth", 4)
TAVEL_INT_SETTING(kSection, NewPatternHeight, "NewPatternHeight", 4)
TAVEL_STRING_SETTING(kSection, EnlargeTTSymbol, "EnlargeTTSymbol", "20%")

// Files, import, reminders and defaults.
TAVEL_STRING_SETTING(kSection, DefaultSymbolFile, "DefaultSymbolFile", "TAVEL")
TAVEL_STRING_SETTING(kSection, PaletteFile, "Palette File", "")
TAVEL_STRING_SETTING(kSection, LastPath, "LastPath", "")
TAVEL_INT_GETTER(kSection, CompressionLevel, "CompressionLevel", 0)
TAVEL_INT_SETTING(kSection, MotifFromLibrary, "MotifFromLibrary", 0)
TAVEL_INT_SETTING(kSection, BorderFromLibrary, "BorderFromLibrary", 0)
TAVEL_INT_GETTER(kSection, BrowseFiles, "BrowseFiles", 1)
TAVEL_INT_SETTING(kSection, BrowseMotifs, "BrowseMotifs", 1)
TAVEL_INT_SETTING(kSection, BrowseBorders, "BrowseBorders", 1)
TAVEL_INT_SETTING(kSection, UseImportWizard, "UseImportWizard", 1)
TAVEL_INT_SETTING(kSection, ScanningMethod, "ScanningMethod", 0)
TAVEL_INT_SETTING(kSection, ImportStitchType, "ImportStitchType", 0)
TAVEL_STRING_SETTING(kSection, ImportStitchDescription, "ImportStitchDescription", "")
TAVEL_INT_SETTING(kSection, ImportAreaBrushSize, "ImportAreaBrushSize", 10)
TAVEL_INT_SETTING(kSection, PartialBrushSize, "PartialBrushSize", 10)
TAVEL_INT_SETTING(kSection, ImportAreaPreviewMode, "ImportAreaPreviewMode", 0)
TAVEL_INT_SETTER(kSection, ZoomType, "ZoomType")
TAVEL_INT_SETTING(kSection, DontDisplayControl1, "DontDisplayControl1", 0)
TAVEL_INT_SETTER(kSection, DontDisplayControl2, "DontDisplayControl2")
TAVEL_READ_ONCE_INT_SETTING(kSection, EnableAutoBackup, "EnableAutoBackup", 1)
TAVEL_INT_SETTING(kSection, RemindSaveOn, "RemindSaveOn", 1)
TAVEL_INT_SETTING(kSection, RemindSaveMinutes, "RemindSaveMinutes", 15)
TAVEL_STRING_SETTING(kSection, DefaultDesigner, "DefaultDesigner", "")
TAVEL_STRING_SETTING(kSection, DefaultCopyright, "DefaultCopyright", "")
TAVEL_LINES_SETTING(kSection, DefaultNotes, "DefaultNotes", "")
TAVEL_INT_SETTING(kSection, ChartOrder, "ChartOrder", 0)
TAVEL_INT_SETTING(kSection, HasSetChartPreference, "HasSetChartPreference", 1)
TAVEL_INT_SETTING(kSection, WarnEditKnitEmbeddedDoc, "WarnEditKnitEmbeddedDoc", 1)
TAVEL_INT_SETTING(kSection, DefaultMachineFormat, "DefaultMachineFormat", 1)

// The accessors with rules of their own.

int GetAlternateGridSetting()
{
    // The type is asked for on each call and not kept, so the answer follows the user from one
    // design to another.
    if (GetActiveDesignTypeForSettings() == kLongStitchDesign)
        return 1;
    return GetSettingInt(kSection, "AlternateGrid", 0);
}

// Lace designs count stitches in the unit of "Metric".
int GetStitchCountsAreMetric()
{
    // Both lace types defer to GetMetric, so a change of that setting shows at once in their
    // stitch counts. The value under "StitchCountsAreMetric" is not touched and counts again when
    // a design of another type is active.
    int type = GetActiveDesignTypeForSettings();
    if (type == kLaceDesign || type == kTorchonLaceDesign)
        return GetMetric();
    return GetSettingInt(kSection, "StitchCountsAreMetric", 0);
}

// Works from the type passed in, not from the active design, so it can be asked about any design.
// Type 128 gives the Hardanger offset and 16 the Needlepoint one, while 144, which has both bits,
// gives 0.
int GetStitchOffset(int designType)
{
    if (designType == kHardangerDesign)
        return GetOffsetHardanger();
    if (designType == kNeedlepointDesign)
        return GetOffsetNeedlepoint();
    return 0;
}

int GetPrintBoxesAsLines()
{
    // The first call reads the setting and raises the flag; later calls go straight to the return
    // and do not look at the file.
    if (!g_readOnce.printBoxesAsLinesLoaded) {
        g_readOnce.PrintBoxesAsLines = GetSettingInt(kSection, "PrintBoxesAsLines", 1);
        g_readOnce.printBoxesAsLinesLoaded = true;
    }
    return g_readOnce.PrintBoxesAsLines;
}

void ToggleCopyCrossStitch()
{
    // Any value but 0 counts as on: a stored 5 becomes 0, and 0 becomes 1.
    SetCopyCrossStitch(GetCopyCrossStitch() ? 0 : 1);
}

int GetCopyBackStitch()
{
    // This test must come before the read, because the fixed answer has to win over a stored 0.
    if (GetActiveDesignTypeForSettings() == kTorchonLaceDesign)
        return 1;
    return GetSettingInt(kSection, "CopyBackStitch", 1);
}

void ToggleCopyBackStitch()
{
    // Starts from the getter's answer, not from the stored value, so the rule for torchon lace
    // applies here too: with such a design active, 0 is passed to the setter.
    SetCopyBackStitch(GetCopyBackStitch() ? 0 : 1);
}

int GetUseObjects()
{
    // The type is checked before the kept value, since the active design can change during the
    // run. A 0 given here is not kept, so a design that allows objects still gets the real setting
    // afterwards.
    if (DesignTypeHasNoObjects(GetActiveDesignTypeForSettings()))
        return 0;
    // The file is read at the first call that gets past the type check, which need not be the
    // first call of the run.
    if (g_readOnce.UseObjects < 0)
        g_readOnce.UseObjects = GetSettingInt(kSection, "UseObjects", 1);
    return g_readOnce.UseObjects;
}

int GetShowObjectBorderOnlyWhenEditing()
{
    if (DesignTypeHasNoObjects(GetActiveDesignTypeForSettings()))
        return 0;
    // Unlike GetUseObjects, this asks for the setting again on each call.
    return GetSettingInt(kSection, "ShowObjectBorderOnlyWhenEditing", 1);
}

namespace {

// "Import" and the stitch name with white space removed, "/" as "up" and
// "\" as "down".
CString ImportStitchMappingKey(const char* name)
{
    // "Half Stitch /" becomes "ImportHalfStitchup", and a null or empty name gives just "Import".
    // Different names can meet in one key: "Half Stitch" and "HalfStitch" share theirs.
    CString key("Import");
    for (const char* p = name ? name : ""; *p; ++p) {
        char c = *p;
        // White space is compared character by character, so the result does not depend on the
        // locale, and characters above 127, which may be negative as char, pass through unchanged.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')
            continue;
        if (c == '/')
            key += "up";
        else if (c == '\\')
            key += "down";
        else
            key += c;
    }
    // Changing any of these replacements changes the keys, and mappings stored under the old ones
    // would no longer be found.
    return key;
}

} // namespace

CString GetImportStitchMapping(const char* name)
{
    // Reading and writing build the key with the same function, so a mapping is found again even
    // if the name is now spaced differently.
    return GetSettingString(kSection, ImportStitchMappingKey(name), "");
}

void SetImportStitchMapping(const char* name, const char* value)
{
    // The temporary key lives until the end of this statement, long enough for the call.
    WriteSettingString(kSection, ImportStitchMappingKey(name), value);
}
