/*
 * Builds section and key names from arguments or the current chart list, then reads or writes one
 * value per key through the shared settings functions. Nothing is cached here, so each read goes
 * back to the stored settings and supplies its own default. Numbered entries have no stored count:
 * the chart registry and the histories find their end by probing for the first key without a
 * value. Writers and readers therefore have to build exactly the same key text.
 */
#include "foundation/import_settings.h"

#include "foundation/settings_accessor_macros.h"
#include "threads/chart_list_section.h"

namespace {

constexpr const char* kLaceSettings = "Lace Settings";
constexpr const char* kMachineOutput = "MachineOutput";
constexpr const char* kMachineSettings = "Machine Settings";

// The format must take a string first and an int second, since neither is checked against it. A
// null text becomes empty because passing null to %s is undefined.
CString FormatKey(const char* format, const char* text, int number)
{
    CString key;
    key.Format(format, text ? text : "", number);
    return key;
}

CString NumberedKey(const char* format, int number)
{
    CString key;
    key.Format(format, number);
    return key;
}

} // namespace

// Each name here has to match the accessors declared in the header. The file name entry carries no
// default because only its setter is declared.
TAVEL_STRING_SETTING(kLaceSettings, BobbinGridType, "BobbinGridType", "")
TAVEL_DOUBLE_SETTING(kLaceSettings, PinSpacing, "PinSpacing", 1.0)
TAVEL_DOUBLE_SETTING(kLaceSettings, DoublePinSpacing, "DoublePinSpacing", 1.0)
TAVEL_INT_SETTING(kLaceSettings, DoubleStyle, "DoubleStyle", 0)
TAVEL_STRING_SETTER(kMachineOutput, MachineOutputFileName, "FileName")
TAVEL_INT_SETTING(kMachineOutput, BackstitchSize, "BackstitchSize", 14)
TAVEL_INT_SETTING(kMachineOutput, CrossTimes, "CrossTimes", 1)
TAVEL_INT_SETTING(kMachineOutput, SingleBackstitchTimes, "SingleBackstitchTimes", 0)
TAVEL_INT_SETTING(kMachineOutput, DoubleBackstitchTimes, "DoubleBackstitchTimes", 1)
TAVEL_DOUBLE_SETTING(kMachineSettings, SatinPitch, "SatinPitch", 0.35)
TAVEL_DOUBLE_SETTING(kMachineSettings, SatinWidth, "SatinWidth", 3.0)

void SetImportColoursFor(const char* name, int value)
{
    // A null name leaves the bare key "ColoursFor"; a name "Abc" gives "ColoursForAbc".
    CString key("ColoursFor");
    key += name ? name : "";
    WriteSettingInt("Import", key, value);
}

void SetAdvancedUserSetting(const char* key, const char* value)
{
    WriteSettingString("AdvancedUserSettings", key, value);
}

CString GetImportSectionName(int n)
{
    // Zero has no number in its name, so it cannot be formed by the "Import%d" pattern, which
    // would give "Import0". For example, 2 gives "Import2" and -2 gives "FixedImport2".
    if (n == 0)
        return CString("Import");
    CString name;
    if (n > 0)
        name.Format("Import%d", n);
    else
        name.Format("FixedImport%lld", -(long long)n);
    return name;
}

int GetImportInt(const char* key, int defaultValue, int n)
{
    return GetSettingInt(GetImportSectionName(n), key, defaultValue);
}

void SetImportInt(const char* key, int value, int n)
{
    WriteSettingInt(GetImportSectionName(n), key, value);
}

CString GetImportString(const char* key, const char* defaultText, int n)
{
    return GetSettingString(GetImportSectionName(n), key, defaultText);
}

void SetImportString(const char* key, const char* value, int n)
{
    WriteSettingString(GetImportSectionName(n), key, value);
}

void DeleteImportKey(const char* key, int n)
{
    DeleteSetting(GetImportSectionName(n), key);
}

// Both values are stored as given, even unusable ones; GetFabricCounts does the filtering. Prefix
// "Aida" with index 3 writes "AidaAcross3" and "AidaDown3".
void SetFabricCounts(const char* prefix, int index, double across, double down)
{
    WriteSettingDouble("FabricCounts", FormatKey("%sAcross%d", prefix, index), across);
    WriteSettingDouble("FabricCounts", FormatKey("%sDown%d", prefix, index), down);
}

void GetFabricCounts(const char* prefix, int index, double* across, double* down)
{
    *across = GetSettingDouble("FabricCounts", FormatKey("%sAcross%d", prefix, index), -1.0);
    *down = GetSettingDouble("FabricCounts", FormatKey("%sDown%d", prefix, index), -1.0);
    // Written so that a NaN counts as not set too.
    if (!(*across > 0.001))
        *across = -1.0;
    // The two counts are judged separately, so a stored pair of 14.0 and 0.0005 reads as 14.0 and
    // -1.0.
    if (!(*down > 0.001))
        *down = -1.0;
}

double GetMarginLeft(const char* section) { return GetSettingDouble(section, "MarginLeft", 0.0); }
void SetMarginLeft(const char* section, double value) { WriteSettingDouble(section, "MarginLeft", value); }
double GetMarginRight(const char* section) { return GetSettingDouble(section, "MarginRight", 0.0); }
void SetMarginRight(const char* section, double value) { WriteSettingDouble(section, "MarginRight", value); }
double GetMarginTop(const char* section) { return GetSettingDouble(section, "MarginTop", 0.0); }
void SetMarginTop(const char* section, double value) { WriteSettingDouble(section, "MarginTop", value); }
double GetMarginBottom(const char* section) { return GetSettingDouble(section, "MarginBottom", 0.0); }
void SetMarginBottom(const char* section, double value) { WriteSettingDouble(section, "MarginBottom", value); }
int GetMirrorMargins(const char* section) { return GetSettingInt(section, "MirrorMargins", 0); }
void SetMirrorMargins(const char* section, int value) { WriteSettingInt(section, "MirrorMargins", value); }

// The section is looked up on every call, so the level follows a change of the current chart list.
int GetChartDefineLevel()
{
    return GetSettingInt(GetChartListSection(), "DefineLevel", 0);
}

void SetChartDefineLevel(int value)
{
    WriteSettingInt(GetChartListSection(), "DefineLevel", value);
}

void WriteChartMenuEntry(int index, const char* menuName, double brightness, double saturation,
                         const char* fileName)
{
    // Looked up once, so that the four keys of an entry go to the same section.
    const char* section = GetChartListSection();
    CString menuKey = NumberedKey("MenuName%d", index);
    CString brightnessKey = NumberedKey("Brightness%d", index);
    CString saturationKey = NumberedKey("Saturation%d", index);
    CString fileKey = NumberedKey("FileName%d", index);
    // Deleting the file name along with the rest matters most: its presence is what marks an entry
    // as existing for ReadChartMenuEntry and CountChartMenuEntries.
    if (!menuName || !*menuName) {
        DeleteSetting(section, menuKey);
        DeleteSetting(section, brightnessKey);
        DeleteSetting(section, saturationKey);
        DeleteSetting(section, fileKey);
        return;
    }
    WriteSettingString(section, menuKey, menuName);
    WriteSettingDouble(section, brightnessKey, brightness);
    WriteSettingDouble(section, saturationKey, saturation);
    WriteSettingString(section, fileKey, fileName);
}

bool ReadChartMenuEntry(int index, CString* menuName, double* brightness, double* saturation,
                        CString* fileName)
{
    const char* section = GetChartListSection();
    CString fileKey = NumberedKey("FileName%d", index);
    // The file name alone decides whether the entry exists. Other keys that are absent still give
    // a successful read, with an empty menu name or 0.0.
    if (!HasSetting(section, fileKey))
        return false;
    *fileName = GetSettingString(section, fileKey, "");
    *menuName = GetSettingString(section, NumberedKey("MenuName%d", index), "");
    *brightness = GetSettingDouble(section, NumberedKey("Brightness%d", index), 0.0);
    *saturation = GetSettingDouble(section, NumberedKey("Saturation%d", index), 0.0);
    return true;
}

// Counts only the unbroken run from index 0. With file names at 0, 1 and 3 the result is 2,
// although ReadChartMenuEntry still finds entry 3, so deleting an entry in the middle hides those
// after it from the count.
int CountChartMenuEntries()
{
    const char* section = GetChartListSection();
    int count = 0;
    while (HasSetting(section, NumberedKey("FileName%d", count)))
        ++count;
    return count;
}

int TestChartFlag(const char* key, bool set)
{
    const char* section = GetChartListSection();
    // Setting ignores what was stored before, and passing false only reads; this function never
    // clears a flag. A key not yet written reads as 0.
    if (set) {
        WriteSettingInt(section, key, 1);
        return 1;
    }
    return GetSettingInt(section, key, 0);
}

namespace {

constexpr int kHistorySlots = 10;

// Slot i of a history: the field name followed by i ("" for book-outs).
CString HistoryKey(const char* field, int slot)
{
    return FormatKey("%s%d", field, slot);
}

// Runs from the low slots to the high ones, so each slot is read before it is overwritten: slot 1
// goes to 0, then 2 to 1. The opposite order would spread one text over all the slots.
void ShiftHistory(const char* section, const char* field)
{
    // Slot 9 takes the text of slot 10, which never exists, so it empties.
    for (int i = 0; i < kHistorySlots; ++i)
        WriteSettingString(section, HistoryKey(field, i),
                           GetSettingString(section, HistoryKey(field, i + 1), ""));
}

// A full history moves up by one (through shift) before the value takes its last slot.
void AddToHistory(const char* section, const char* field, const char* value, void (*shift)(const char* field))
{
    // Only slot 9 is tested, since slots fill from 0 upward and a value there means the history is
    // full. After the shift the new value replaces the emptied slot 9.
    if (HasSetting(section, HistoryKey(field, kHistorySlots - 1))) {
        shift(field);
        WriteSettingString(section, HistoryKey(field, kHistorySlots - 1), value);
        return;
    }
    // While there is room, the value takes the first slot without one and nothing moves. With
    // slots 0 to 3 filled it goes to slot 4. Values are not compared, so a repeated one is stored
    // again.
    for (int i = 0; i < kHistorySlots; ++i) {
        if (!HasSetting(section, HistoryKey(field, i))) {
            WriteSettingString(section, HistoryKey(field, i), value);
            return;
        }
    }
}

} // namespace

void AddMostRecentSearch(const char* field, const char* value)
{
    AddToHistory("MostRecentSearches", field, value, ShiftMostRecentSearches);
}

void ShiftMostRecentSearches(const char* field)
{
    ShiftHistory("MostRecentSearches", field);
}

void AddMostRecentBookOut(const char* value)
{
    // The empty field makes the keys plain numbers, "0" to "9". The lambda captures nothing, so it
    // converts to the function pointer AddToHistory expects, and it drops the field argument that
    // ShiftMostRecentBookOuts does not take.
    AddToHistory("MostRecentBookOuts", "", value, [](const char*) { ShiftMostRecentBookOuts(); });
}

void ShiftMostRecentBookOuts()
{
    ShiftHistory("MostRecentBookOuts", "");
}
