#include "threads/chart_registry.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "platform/base/files.h"
#include "shell/program_files.h"
#include "threads/chart_name_map.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kRegistryMachineRows = 111;
constexpr int kBeadRows = 17;

// Design types that pick their own chart lists.
constexpr int kKnittingDesign = 2;
constexpr int kCrochetDesign = 64;
// A garment's yarns are its pieces' yarns: it lists the knitting charts
// its piece charts look their colours up in.
constexpr int kGarmentDesign = 0x800000;
constexpr int kTorchonLaceDesign = 2048;
constexpr int kLaceDesign = 8192;
constexpr int kRugDesign = 0x20000;
constexpr int kBeadDesign = 0x200000;

BOOL g_fabricMode = FALSE;
BOOL g_beadMode = FALSE;
BOOL g_ignoreDesignType = FALSE;
BOOL g_includeBeadCharts = TRUE;
ChartPreferencePrompt g_preferencePrompt = nullptr;

// The one user chart record of the program; its texts hold what the
// settings can return (255 characters).
constexpr int kUserTextSize = 256;
struct UserChartStorage {
    char menuName[kUserTextSize];
    char shortName[kUserTextSize];
    char threadType[kUserTextSize];
    char fileName[kUserTextSize];
    char unitName[kUserTextSize];
    char lengthText[kUserTextSize];
    ChartRecord record;
};
UserChartStorage g_userChart;

int ActiveDesignType()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetDesignType() : 0;
}

BOOL IsLaceDesignActive()
{
    int type = ActiveDesignType();
    return GetActiveDocument() && (type == kLaceDesign || type == kTorchonLaceDesign);
}

// The catalogue table that is the current list, or 0 for the thread list.
int CurrentTableKind()
{
    if (g_fabricMode)
        return kFabricCharts;
    if (g_beadMode)
        return kBeadCharts;
    if (!g_ignoreDesignType && GetActiveDocument()) {
        int type = ActiveDesignType();
        if (type == kKnittingDesign || type == kCrochetDesign || type == kGarmentDesign)
            return kKnittingCharts;
        if (type == kRugDesign)
            return kRugCharts;
    }
    return 0;
}

int IncludedBeadRows()
{
    return g_includeBeadCharts ? kBeadRows : 0;
}

void CopyText(char* destination, const CString& text)
{
    std::strncpy(destination, text, kUserTextSize - 1);
    destination[kUserTextSize - 1] = '\0';
}

CString UserChartSection(int n)
{
    CString section;
    section.Format("%s%d", "ExtraCharts", n);
    return section;
}

const ChartRecord* FindRecord(const CString& chart)
{
    int index = FindChartIndex(chart);
    return index < 0 ? nullptr : GetChartRecord(index, 0);
}

CString* TextField(CString* out, const CString& chart, const char* ChartRecord::*field)
{
    const ChartRecord* record = FindRecord(chart);
    const char* text = record ? record->*field : nullptr;
    *out = text ? text : "";
    return out;
}

// A number of the chart's catalogue row, fallback for a chart it does not
// list.
template <typename Number>
Number NumberField(const CString& chart, Number ChartRecord::*field, Number fallback)
{
    const ChartRecord* record = FindRecord(chart);
    return record ? record->*field : fallback;
}

BOOL FileExists(const CString& name, int access)
{
    CString path;
    GetProgramFilePath(&path, name);
    return crt_access(path, access) == 0;
}

// The chart is named, exactly, by one of the count records row(i) gives.
template <class Row>
BOOL ListHolds(const CString& chart, int count, Row row)
{
    for (int i = 0; i < count; ++i) {
        const ChartRecord* record = row(i);
        if (record && record->MenuName && chart == record->MenuName)
            return TRUE;
    }
    return FALSE;
}

// Writes every chart of the current list whose list file is installed as
// the new chart list, bead rows left out, with neutral colour factors.
// The bead chart list ("BeadCharts") is always built from the bead table:
// a bead design with the bead flag off has the thread list as its rows,
// and writing those would put thread charts into the bead list for good.
void RebuildChartList()
{
    const BOOL flag = g_beadMode;
    if (!g_fabricMode && IsBeadChartMode())
        g_beadMode = TRUE;
    SetIncludeBeadCharts(FALSE);
    int k = 0;
    int count = GetChartCount(0);
    for (int i = 0; i < count; ++i) {
        const ChartRecord* row = GetChartRecord(i, 0);
        if (!row || !row->FileName || !FileExists(row->FileName, 0))
            continue;
        CString menuName = row->MenuName;
        CString fileName = row->FileName;
        WriteChartMenuEntry(k, menuName, 1.0, 1.0, fileName);
        ++k;
    }
    // The closing item ends the list, so items of an older, longer list
    // are not read back behind the new ones.
    WriteChartMenuEntry(k, "", 0.0, 0.0, "");
    SetIncludeBeadCharts(TRUE);
    g_beadMode = flag;
}

// The chart is an item of the stored chart list (by its menu name).
BOOL IsListedChart(const char* menuName)
{
    for (int i = 0; i < CountChartMenuEntries(); ++i) {
        CString name, fileName;
        double brightness = 0, saturation = 0;
        if (ReadChartMenuEntry(i, &name, &brightness, &saturation, &fileName) && name == menuName)
            return TRUE;
    }
    return FALSE;
}

// Appends the chart to the stored chart list once (the key named after it
// marks it added), when its list file is installed and `listed` is FALSE;
// a chart the user takes out again is not added back.
void AppendChartOnce(const char* menuName, const char* fileName, BOOL listed)
{
    if (TestChartFlag(menuName, false) != 0)
        return;
    if (!FileExists(fileName, 4) || listed)
        return;
    WriteChartMenuEntry(CountChartMenuEntries(), menuName, 1.0, 1.0, fileName);
    TestChartFlag(menuName, true);
}

// The bead chart list, once built, is never rebuilt by its level: a bead
// chart whose list file is put into the program folder later is appended,
// and a list that holds anything but bead charts (thread charts written
// there by a bead design with the bead flag off) is built again.
void RefreshBeadChartList()
{
    const int beads = GetCatalogueRowCount(kBeadCharts);
    const auto isBeadChart = [beads](const CString& name) {
        return ListHolds(name, beads, [](int i) { return GetCatalogueRow(kBeadCharts, i); });
    };
    for (int i = 0; i < CountChartMenuEntries(); ++i) {
        CString name, fileName;
        double brightness = 0, saturation = 0;
        if (ReadChartMenuEntry(i, &name, &brightness, &saturation, &fileName) && !isBeadChart(name)) {
            RebuildChartList();
            break;
        }
    }
    for (int i = 0; i < beads; ++i) {
        const ChartRecord* row = GetCatalogueRow(kBeadCharts, i);
        if (!row || !row->MenuName || !row->FileName)
            continue;
        if (!IsListedChart(row->MenuName))
            AppendChartOnce(row->MenuName, row->FileName, FALSE);
        else if (TestChartFlag(row->MenuName, false) == 0)
            TestChartFlag(row->MenuName, true); // listed now: once taken out, it stays out
    }
}

} // namespace

int GetChartCount(int kind)
{
    if (kind >= kThreadCharts && kind <= kFabricCharts)
        return GetCatalogueRowCount(kind);
    if (IsLaceDesignActive())
        return 0;
    int table = CurrentTableKind();
    if (table != 0)
        return GetCatalogueRowCount(table);
    return kRegistryMachineRows + IncludedBeadRows() + GetUserChartCount();
}

const ChartRecord* GetChartRecord(int index, int kind)
{
    if (kind >= kThreadCharts && kind <= kFabricCharts)
        return GetCatalogueRow(kind, index);
    if (index < 0)
        return nullptr;
    int table = CurrentTableKind();
    if (table != 0)
        return GetCatalogueRow(table, index);
    if (index < kRegistryMachineRows)
        return GetCatalogueRow(kMachineCharts, index);
    index -= kRegistryMachineRows;
    if (index < IncludedBeadRows())
        return GetCatalogueRow(kBeadCharts, index);
    index -= IncludedBeadRows();
    if (index < GetUserChartCount())
        return ReadUserChart(index);
    return nullptr;
}

CString* GetChartMenuName(CString* out, int index, int kind)
{
    const ChartRecord* record = GetChartRecord(index, kind);
    *out = record && record->MenuName ? record->MenuName : "";
    return out;
}

int GetUserChartCount()
{
    return GetSettingInt("ExtraCharts", "Count", 0);
}

const ChartRecord* ReadUserChart(int n)
{
    CString section = UserChartSection(n);
    UserChartStorage& u = g_userChart;
    CopyText(u.menuName, GetSettingString(section, "MenuName", ""));
    CopyText(u.shortName, GetSettingString(section, "ShortName", ""));
    CopyText(u.threadType, GetSettingString(section, "ThreadType", ""));
    CopyText(u.fileName, GetSettingString(section, "FileName", ""));
    CopyText(u.unitName, GetSettingString(section, "ThreadName", ""));
    CopyText(u.lengthText, GetSettingString(section, "SkeinLength", ""));
    ChartRecord& r = u.record;
    r.Maker = "User";
    r.MenuName = u.menuName;
    r.ShortName = u.shortName;
    r.IsTapestry = GetSettingInt(section, "IsTapestry", 0);
    r.Note = "";
    r.ThreadType = u.threadType;
    r.FileName = u.fileName;
    r.UnitName = u.unitName;
    r.Notice = "";
    r.Credit = "";
    r.Strands = GetSettingInt(section, "Strands", 6);
    r.Length = GetSettingDouble(section, "Length", 8.0);
    r.LengthText = u.lengthText;
    r.Thickness = 1.0;
    return &r;
}

int FindChartIndex(const CString& chart)
{
    int count = GetChartCount(0);
    for (int i = 0; i < count; ++i) {
        const ChartRecord* record = GetChartRecord(i, 0);
        if (record && chart.CompareNoCase(record->MenuName) == 0)
            return i;
    }
    return -1;
}

namespace {

BOOL IsInCurrentList(const CString& chart)
{
    return ListHolds(chart, GetChartCount(0), [](int i) { return GetChartRecord(i, 0); });
}

} // namespace

BOOL IsRegisteredChart(const CString& chart)
{
    // Both lists are searched: the current one without the bead flag and
    // the bead table. The flag itself is put back as it was, so that an
    // active bead design does not leave it switched on for later callers.
    BOOL flag = g_beadMode;
    g_beadMode = FALSE;
    BOOL found = IsInCurrentList(chart);
    if (!found) {
        g_beadMode = TRUE;
        found = IsInCurrentList(chart);
    }
    g_beadMode = flag;
    return found;
}

BOOL IsInstalledChart(const CString& chart)
{
    for (int kind = kThreadCharts; kind <= kFabricCharts; ++kind)
        if (ListHolds(chart, GetCatalogueRowCount(kind), [kind](int i) { return GetCatalogueRow(kind, i); }))
            return TRUE;
    return ListHolds(chart, GetUserChartCount(), ReadUserChart);
}

BOOL IsUserChart(const CString& chart)
{
    if (!IsRegisteredChart(chart))
        return FALSE;
    int count = GetChartCount(0);
    const int first = std::max(0, count - GetUserChartCount());
    return ListHolds(chart, count - first, [first](int i) { return GetChartRecord(first + i, 0); });
}

CString* GetChartShortName(CString* out, const CString& chart)
{
    CString mapped;
    GetMappedChartName(&mapped, chart);
    if (mapped != chart) {
        *out = mapped;
        return out;
    }
    return TextField(out, chart, &ChartRecord::ShortName);
}

CString* GetChartMenuNameFromShortName(CString* out, const CString& name)
{
    CString unmapped;
    GetUnmappedChartName(&unmapped, name);
    if (unmapped != name) {
        *out = unmapped;
        return out;
    }
    int count = GetChartCount(0);
    for (int i = 0; i < count; ++i) {
        const ChartRecord* record = GetChartRecord(i, 0);
        if (record && record->ShortName && name == record->ShortName) {
            *out = record->MenuName;
            return out;
        }
    }
    *out = name;
    return out;
}

CString* GetChartUnitName(CString* out, const CString& chart)
{
    return TextField(out, chart, &ChartRecord::UnitName);
}

CString* GetChartUnitLengthText(CString* out, const CString& chart)
{
    return TextField(out, chart, &ChartRecord::LengthText);
}

double GetChartUnitLength(const CString& chart)
{
    return NumberField(chart, &ChartRecord::Length, 1.0);
}

int GetChartStrands(const CString& chart)
{
    return NumberField(chart, &ChartRecord::Strands, 1);
}

int GetChartIsTapestry(const CString& chart)
{
    return NumberField(chart, &ChartRecord::IsTapestry, 0);
}

CString* GetChartThreadType(CString* out, const CString& chart)
{
    return TextField(out, chart, &ChartRecord::ThreadType);
}

CString* GetChartMaker(CString* out, const CString& chart)
{
    return TextField(out, chart, &ChartRecord::Maker);
}

CString* GetChartNote(CString* out, const CString& chart)
{
    return TextField(out, chart, &ChartRecord::Note);
}

CString* GetChartNotice(CString* out, const CString& chart)
{
    return TextField(out, chart, &ChartRecord::Notice);
}

CString* GetChartCredit(CString* out, const CString& chart)
{
    return TextField(out, chart, &ChartRecord::Credit);
}

double GetChartThreadWidthFactor(const CString& chart)
{
    double thickness = NumberField(chart, &ChartRecord::Thickness, 50.0);
    if (thickness < 0.001)
        thickness = 50.0;
    return 0.8 / thickness;
}

double GetChartBeadDiameterMm(const CString& chart)
{
    const ChartRecord* record = FindRecord(chart);
    return record ? record->Thickness * 1000.0 : 2.0;
}

double GetChartBeadLengthMm(const CString& chart)
{
    const ChartRecord* record = FindRecord(chart);
    return record ? record->Length * 1000.0 : 2.0;
}

void SetFabricChartMode(BOOL on)
{
    g_fabricMode = on ? TRUE : FALSE;
}

BOOL IsFabricChartMode()
{
    return g_fabricMode;
}

void SetBeadChartMode(BOOL on)
{
    g_beadMode = on ? TRUE : FALSE;
}

BOOL IsBeadChartMode()
{
    return g_beadMode || (GetActiveDocument() && ActiveDesignType() == kBeadDesign);
}

void SetIgnoreDesignTypeCharts(BOOL on)
{
    g_ignoreDesignType = on ? TRUE : FALSE;
}

BOOL IsIgnoreDesignTypeCharts()
{
    return g_ignoreDesignType;
}

void SetIncludeBeadCharts(BOOL on)
{
    g_includeBeadCharts = on ? TRUE : FALSE;
}

BOOL SaveUserChart(const char* fileName, const char* menuName, const char* shortName, const char* threadType,
                   const char* lengthText, const char* unitName, double length, int strands, int isTapestry)
{
    int i = FindChartIndex(menuName);
    int n;
    BOOL added;
    if (i < 0) {
        n = GetUserChartCount();
        WriteSettingInt("ExtraCharts", "Count", n + 1);
        added = TRUE;
    } else {
        n = i - (GetChartCount(0) - GetUserChartCount());
        if (n < 0 || CurrentTableKind() != 0)
            return FALSE; // a catalogue chart
        added = FALSE;
    }
    CString section = UserChartSection(n);
    WriteSettingString(section, "MenuName", menuName);
    WriteSettingString(section, "ShortName", shortName);
    WriteSettingString(section, "ThreadType", threadType);
    WriteSettingString(section, "FileName", fileName);
    WriteSettingString(section, "ThreadName", unitName);
    WriteSettingString(section, "SkeinLength", lengthText);
    WriteSettingInt(section, "IsTapestry", isTapestry);
    WriteSettingInt(section, "Strands", strands);
    WriteSettingDouble(section, "Length", length);
    return added;
}

void SetChartPreferencePrompt(ChartPreferencePrompt prompt)
{
    g_preferencePrompt = prompt;
}

void EnsureChartList()
{
    // A lace design has no thread charts: its current list is empty, and a
    // rebuild now would store an empty list for good. The check waits for
    // another design.
    if (IsLaceDesignActive())
        return;
    int level = GetChartDefineLevel();
    CString marker;
    GetProgramFilePath(&marker, "resetcht.dat");
    if (crt_access(marker, 0) == 0) {
        DeleteFile(marker);
        level = 0;
    }
    int required = g_fabricMode ? 812 : 810;
    if (level < required) {
        if (level < required - 1) {
            RebuildChartList();
            level = required - 1;
        }
        if (!IsBeadChartMode() && !g_fabricMode && GetHasSetChartPreference() == 0) {
            if (g_preferencePrompt)
                g_preferencePrompt();
            level = required;
            SetHasSetChartPreference(1);
        }
    }
    if (level <= required && IsBeadChartMode()) {
        RebuildChartList();
        level = required + 1;
    }
    SetChartDefineLevel(level);
    if (!g_fabricMode && IsBeadChartMode()) {
        // The bead list holds bead charts alone: the thread charts below
        // are not bead charts.
        RefreshBeadChartList();
        return;
    }

    if (!GetActiveDocument())
        return;
    static const char* const kLateCharts[][2] = {
        {"Venus", "venus.lst"},
        {"Madeira Classic 12", "MADCLA12.lst"},
        {"Madeira Classic 30", "MADCLA30.lst"},
        {"Madeira Classic 40", "MADCLA40.lst"},
        {"Madeira Classic 60", "MADCLA60.lst"},
        {"Kreinik #4 Braid Very Fine", "KREIN4.LST"},
        {"Kreinik #8 Braid Fine", "KREIN8.LST"},
        {"Kreinik #12 Braid Tapestry", "KREIN12.LST"},
        {"Kreinik #16 Braid Medium", "KREIN16.LST"},
        {"Kreinik #32 Braid Heavy", "KREIN32.LST"},
        {"Kreinik 1/8 Ribbon", "KREIN1_8.LST"},
        {"Kreinik 1/16 Ribbon", "KREIN116.LST"},
        {"Kreinik Ombree", "KREINOMB.LST"},
        {"Kreinik Cord", "KREINCRD.LST"},
        {"Kreinik Silk Serica", "KREINSER.LST"},
        {"Kreinik Silk Mori", "KREINMOR.LST"},
        {"Kreinik Silk Bella", "KREINBEL.LST"},
    };
    for (const auto& chart : kLateCharts)
        AddChartIfMissing(chart[0], chart[1]);
}

void AddChartIfMissing(const char* menuName, const char* fileName)
{
    if (TestChartFlag(menuName, false) != 0)
        return;
    AppendChartOnce(menuName, fileName, FindChartIndex(menuName) != -1);
}
