/*
 * Keeps pairs of chart menu name and printed name in one flat string array, so the searches step
 * through it by two. FindChartNameMapEntry reads the settings on first use, and both the lookup by
 * chart name and the setter go through it; the reverse lookup does not. Changes stay in memory
 * until SaveChartNameMap writes them.
 */
#include "threads/chart_name_map.h"

#include "foundation/settings_file.h"
#include "platform/base/collections.h"

namespace {

const char kSection[] = "ChartNameMap";
// More strings than any set of charts could need; a damaged count beyond
// it would only ask the settings for keys that are not there.
constexpr int kMaxStrings = 8192;

// Even positions hold menu names, odd positions their printed names.
CStringArray g_map;
BOOL g_loaded = FALSE;

} // namespace

void LoadChartNameMap()
{
    int count = GetSettingInt(kSection, "Count", 0);
    if (count < 0)
        count = 0;
    if (count > kMaxStrings)
        count = kMaxStrings;
    // Drops a last odd string, which would be half a pair: a count of 7 becomes 6.
    count &= ~1;
    g_map.RemoveAll();
    for (int i = 0; i < count; i += 2) {
        CString chartKey, printedKey;
        chartKey.Format("Map%d", i);
        printedKey.Format("Map%d", i + 1);
        // A pair that pruning would drop is not kept at all.
        CString chart = GetSettingString(kSection, chartKey, "");
        CString printed = GetSettingString(kSection, printedKey, "");
        if (chart.IsEmpty() || printed.IsEmpty() || printed == chart)
            continue;
        g_map.Add(chart);
        g_map.Add(printed);
    }
}

int SaveChartNameMap()
{
    int count = g_map.GetSize();
    // Keys left by a longer earlier map may stay in the section, but this count keeps the next
    // load from reading them.
    WriteSettingInt(kSection, "Count", count);
    for (int i = 0; i < count; ++i) {
        CString key;
        key.Format("Map%d", i);
        WriteSettingString(kSection, key, g_map[i]);
    }
    return count;
}

int FindChartNameMapEntry(const CString& chart)
{
    if (!g_loaded) {
        LoadChartNameMap();
        g_loaded = TRUE;
    }
    for (int p = 0; p + 1 < g_map.GetSize(); p += 2)
        if (g_map[p] == chart)
            return p;
    return -1;
}

CString* GetMappedChartName(CString* out, const CString& chart)
{
    int p = FindChartNameMapEntry(chart);
    *out = p >= 0 ? g_map[p + 1] : chart;
    return out;
}

CString* GetUnmappedChartName(CString* out, const CString& printed)
{
    for (int p = 1; p < g_map.GetSize(); p += 2)
        if (g_map[p] == printed) {
            *out = g_map[p - 1];
            return out;
        }
    *out = printed;
    return out;
}

void SetChartNameMapping(const CString& chart, const CString& printed)
{
    int p = FindChartNameMapEntry(chart);
    if (p < 0) {
        g_map.Add(chart);
        g_map.Add(printed);
    } else {
        g_map.SetAt(p + 1, printed);
    }
    // Runs after both branches, so an empty printed name just stored is what removes the pair.
    PruneChartNameMap();
}

void PruneChartNameMap()
{
    int p = 0;
    while (p + 1 < g_map.GetSize()) {
        const CString& chart = g_map[p];
        const CString& printed = g_map[p + 1];
        // After a removal p stays put, because the next pair has moved down into its place.
        if (chart.IsEmpty() || printed.IsEmpty() || printed == chart)
            g_map.RemoveAt(p, 2);
        else
            p += 2;
    }
}

void ResetChartNameMap()
{
    g_map.RemoveAll();
    // Makes the next FindChartNameMapEntry read the settings again.
    g_loaded = FALSE;
}
