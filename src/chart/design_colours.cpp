// The colour side of the design data: colour access by scheme, the schemes
// themselves, display codes, and moving colours between designs.
#include "chart/design.h"

#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "palette/design_palette.h"
#include "palette/palette_access.h"
#include "palette/palette_bar_requests.h"
#include "threads/chart_column.h"
#include "threads/chart_entry.h"
#include "threads/thread_chart.h"
#include "threadusage/colour_key_table.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Both flags lie above the 0..255 range of colour indices, so a code can carry index and flag
// together by OR.
constexpr int kCodeFaint = 0x4000;
constexpr int kCodeHidden = 0x8000;
// Registered thread charts are numbered 0..199.
constexpr int kMaxRegisteredCharts = 200;

CString FirstNumber(const CPaletteColour& colour)
{
    CString number;
    colour.GetFirstThreadFullNumber(&number);
    return number;
}

CString FirstChart(const CPaletteColour& colour)
{
    CString chart;
    colour.GetFirstChartFullName(&chart);
    return chart;
}

// Two colours without number and chart compare equal in IsSameThread, so FindOrAddColour asks this
// first and matches unnamed colours by RGB alone.
BOOL IsNamed(const CPaletteColour& colour)
{
    return !FirstNumber(colour).IsEmpty() && !FirstChart(colour).IsEmpty() ? TRUE : FALSE;
}

BOOL IsSameThread(const CPaletteColour& a, const CPaletteColour& b)
{
    return FirstNumber(a) == FirstNumber(b) && FirstChart(a) == FirstChart(b)
                   && (a.GetIsBead() != 0) == (b.GetIsBead() != 0)
               ? TRUE
               : FALSE;
}

// Squared distance, enough for finding the nearest: (10, 20, 30) and (13, 16, 30) give 9 + 16 + 0
// = 25. The largest result is 3 * 255 * 255 = 195075, which stays below the starting value in
// FindOrAddColour.
int RgbDistance(COLORREF a, COLORREF b)
{
    int dr = GetRValue(a) - GetRValue(b);
    int dg = GetGValue(a) - GetGValue(b);
    int db = GetBValue(a) - GetBValue(b);
    return dr * dr + dg * dg + db * db;
}

const CPaletteColour& SharedDefaultColour()
{
    static const CPaletteColour colour;
    return colour;
}

} // namespace

// The schemes are held by pointer, so the reference stays good when others are added and ends only
// when this scheme is removed.
CDesignPalette& CDesign::ChosenPalette(const CString& scheme)
{
    // Only a load without palette chunks leaves a design without one; a
    // write then gives it an empty default scheme.
    if (m_palettes.empty()) {
        m_palettes.push_back(std::make_unique<CDesignPalette>());
        SchemesChanged();
    }
    return *m_palettes[(size_t)FindPalette(scheme)];
}

const CPaletteColour& CDesign::GetColour(const CString& scheme, int index)
{
    // Reading must not add a scheme as ChosenPalette would, so an empty design answers with the
    // shared default.
    if (m_palettes.empty())
        return SharedDefaultColour();
    return ChosenPalette(scheme).GetEntry(index);
}

COLORREF CDesign::GetCurrentSchemeRgb(int index)
{
    if (m_palettes.empty())
        return SharedDefaultColour().GetDefaultRgb();
    // The versions start at 1 and 0, so the first call always looks the scheme up. After that the
    // title search is skipped until SchemesChanged raises m_schemesVersion, which every change to
    // the list or to the current title has to do, or the bare pointer could outlive its scheme.
    if (m_currentSchemeVersion != m_schemesVersion) {
        m_currentScheme = &ChosenPalette(m_schemeTitle);
        m_currentSchemeVersion = m_schemesVersion;
    }
    if (index < 0 || index > 255)
        index = 0;
    if (const CPaletteColour* entry = m_currentScheme->FindEntry(index))
        return entry->GetDefaultRgb();
    // The first use makes the scheme's entries, as any lookup does.
    return m_currentScheme->GetEntry(index).GetDefaultRgb();
}

// The caller writes straight into the scheme's entry. No SchemesChanged is needed for that, since
// GetCurrentSchemeRgb caches the scheme and not its colours.
CPaletteColour& CDesign::GetColourRef(const CString& scheme, int index)
{
    return ChosenPalette(scheme).GetEntry(index);
}

void CDesign::SetColour(const CString& scheme, int index, const CPaletteColour& colour)
{
    ChosenPalette(scheme).SetEntry(index, colour);
}

void CDesign::ClearColour(const CString& scheme, int index)
{
    ChosenPalette(scheme).SetEntry(index, CPaletteColour());
}

void CDesign::CopyDefaultPaletteTo(CDesignPalette* palette)
{
    if (!m_palettes.empty() && palette && palette != m_palettes[0].get()) {
        *palette = *m_palettes[0];
        // The target may be one of this design's own schemes, and the assignment may have changed
        // its title.
        SchemesChanged();
    }
}

void CDesign::SetChartName(const CString& title, BOOL refresh)
{
    m_schemeTitle = title;
    SchemesChanged();
    if (refresh)
        RefreshChartColours();
}

void CDesign::SetSecondChartName(const CString& chart)
{
    m_displayChart = chart;
    RefreshChartColours();
}

// Without a display chart only the palette bar is rebuilt. With one, each colour's thread number
// in that chart is looked up and the chart's RGB is stored in the colour under the chart's name,
// in the current scheme only.
void CDesign::RefreshChartColours()
{
    CNestedWaitCursor wait;
    if (m_displayChart.IsEmpty()) {
        RebuildPaletteBar();
        return;
    }
    CThreadChart chart;
    // A chart that cannot be loaded leaves the colours as they are.
    if (!chart.LoadByName(m_displayChart))
        return;
    // SetLastColourIndex stores any value unchecked, so the loops over colours clamp it first.
    int last = std::clamp(m_lastColour, 0, kMaxPaletteColours);
    for (int i = 0; i <= last; ++i) {
        CPaletteColour& colour = GetColourRef(m_schemeTitle, i);
        CString number;
        colour.GetThreadNumber(&number, m_displayChart);
        colour.SetChartRgb(m_displayChart, chart.GetRgbByNumber(number));
    }
}

void CDesign::ApplyChartColours(const CString& chartName)
{
    CNestedWaitCursor wait;
    CThreadChart chart;
    chart.LoadByName(chartName);
    int last = std::clamp(m_lastColour, 0, kMaxPaletteColours);
    for (int i = 0; i <= last; ++i) {
        CPaletteColour& colour = GetColourRef(m_schemeTitle, i);
        CString number;
        colour.GetThreadNumber(&number, chartName);
        COLORREF assigned = colour.GetDefaultRgb();
        // The result is stored under an empty chart name, not under chartName as
        // RefreshChartColours does with its chart. The blend takes the present assigned colour as
        // input, so that has to be read before it is written.
        colour.SetChartRgb(CString(), chart.GetBlendRgb(number, assigned));
    }
}

// For reading alone use ReadPalette, which keeps the cached scheme valid. The version is raised
// here, before the caller has changed anything, so a retitling through the pointer should be done
// before GetCurrentSchemeRgb is next called.
CDesignPalette* CDesign::GetPalette(int i)
{
    if (i < 0 || i >= GetPaletteCount())
        return nullptr;
    // The caller may retitle or replace the scheme.
    SchemesChanged();
    return m_palettes[(size_t)i].get();
}

CString CDesign::GetPaletteChartName(int i) const
{
    if (i < 0 || i >= GetPaletteCount())
        return CString();
    return m_palettes[(size_t)i]->GetTitle();
}

void CDesign::SetPaletteChartName(int i, const CString& title)
{
    if (i >= 0 && i < GetPaletteCount())
        m_palettes[(size_t)i]->SetTitle(title);
    SchemesChanged();
}

// Of several schemes with the same title the first is found. A result of 0 can mean a match, an
// empty title or an unknown one, and it comes back even when there are no schemes, so a caller
// must make sure that one exists before indexing.
int CDesign::FindPalette(const CString& title) const
{
    if (title.IsEmpty())
        return 0;
    for (size_t i = 0; i < m_palettes.size(); ++i)
        if (m_palettes[i]->GetTitle() == title)
            return (int)i;
    return 0;
}

void CDesign::DuplicatePalette(int i)
{
    if (i < 0 || i >= GetPaletteCount())
        return;
    // The copy is complete before the vector grows, so moving the pointers cannot disturb its
    // source.
    m_palettes.push_back(std::make_unique<CDesignPalette>(*m_palettes[(size_t)i]));
    m_schemeTitle = m_palettes.back()->GetTitle();
    SchemesChanged();
    RefreshChartColours();
}

void CDesign::RemovePalette(int i)
{
    if (i >= 0 && i < GetPaletteCount())
        m_palettes.erase(m_palettes.begin() + i);
    // The cached pointer may be to the scheme just destroyed. If its title was the current one,
    // m_schemeTitle keeps it and lookups fall back to scheme 0.
    SchemesChanged();
    RefreshChartColours();
}

// Index 12 gives 0x400C when faint, 0x800C when invisible, and plain 12 for any other shade.
int CDesign::ColourCode(int index, int shade) const
{
    if (shade == SHADE_FAINT)
        return index | kCodeFaint;
    if (shade == SHADE_INVISIBLE)
        return index | kCodeHidden;
    return index;
}

int CDesign::GetFullStitchColourCode(int index)
{
    return ColourCode(index, GetColour(m_schemeTitle, index).GetFullStitchShade());
}

// These flags come from the part stitch shade, in the same form as the other colour codes.
int CDesign::GetColourLineFlags(int index)
{
    return ColourCode(index, GetColour(m_schemeTitle, index).GetPartStitchShade());
}

int CDesign::GetFrenchKnotColourCode(int index)
{
    return ColourCode(index, GetColour(m_schemeTitle, index).GetFrenchKnotShade());
}

int CDesign::GetBackstitchColourCode(int index)
{
    return ColourCode(index, GetColour(m_schemeTitle, index).GetBackstitchShade());
}

BOOL CDesign::IsFullStitchPrintHidden(int index)
{
    return GetColour(m_schemeTitle, index).GetFullStitchPrintShade() == SHADE_INVISIBLE ? TRUE : FALSE;
}

BOOL CDesign::IsPartStitchPrintHidden(int index)
{
    return GetColour(m_schemeTitle, index).GetPartStitchPrintShade() == SHADE_INVISIBLE ? TRUE : FALSE;
}

BOOL CDesign::IsFrenchKnotPrintHidden(int index)
{
    return GetColour(m_schemeTitle, index).GetFrenchKnotPrintShade() == SHADE_INVISIBLE ? TRUE : FALSE;
}

// Tests the backstitch print shade, as the three methods above do for their stitch kinds.
BOOL CDesign::IsColourStyle2(int index)
{
    return GetColour(m_schemeTitle, index).GetBackstitchPrintShade() == SHADE_INVISIBLE ? TRUE : FALSE;
}

// Searches and extends the active design, not this one, and returns an index into that design. The
// hint is tried first, then the nearest colour of the same bead kind; a new entry is made only if
// add is set, nothing matches exactly and there is room.
int CDesign::FindOrAddColour(const CPaletteColour& colour, int hint, BOOL add)
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return 0;
    // The entry may live in the palette that grows below.
    const CPaletteColour entry = colour;
    int last = std::clamp(design->m_lastColour, 0, kMaxPaletteColours);
    BOOL named = IsNamed(entry);
    // The hint wins even if an earlier entry holds the same thread, so a colour keeps its index
    // where it can. Index 0 is never accepted.
    if (named && hint >= 1 && hint <= last && IsSameThread(design->GetColour(CString(), hint), entry))
        return hint;

    // Stays 0 when the palette has no colour of the same bead kind.
    int best = 0;
    int bestDistance = 1000000;
    COLORREF rgb = entry.GetDefaultRgb();
    for (int i = 1; i <= last; ++i) {
        const CPaletteColour& candidate = design->GetColour(CString(), i);
        if ((candidate.GetIsBead() != 0) != (entry.GetIsBead() != 0))
            continue;
        // The same thread counts as distance 0 even where its RGB has been altered. With the
        // strict comparison below, the lowest index wins a tie.
        int distance = named && IsSameThread(candidate, entry) ? 0 : RgbDistance(candidate.GetDefaultRgb(), rgb);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    // With the last index at 255 the palette is full, and the nearest colour has to serve even
    // when add is set.
    if (!add || bestDistance == 0 || design->m_lastColour > 254)
        return best;

    // The new entry goes into every scheme at the same index, because cells store only an index
    // and must find a colour there whichever scheme is chosen.
    int index = last + 1;
    SetActiveLastColourIndex(index);
    for (auto& palette : design->m_palettes)
        palette->SetEntry(index, entry);
    SetPaletteColourRgb(index, GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    SetActiveDocumentChanged(TRUE);
    return index;
}

BOOL CDesign::HasActivePaletteColours()
{
    CDesign* active = GetActiveDesign();
    // TRUE here means that there is nothing to adopt; AdoptActivePalette relies on it to have a
    // non-null active design after its check.
    if (!active || active == this)
        return TRUE;
    if (m_lastColour != active->m_lastColour)
        return FALSE;
    // Compares entries from 1 up in scheme 0 only; special colours and other schemes do not count
    // as a difference.
    int last = std::clamp(m_lastColour, 0, kMaxPaletteColours);
    BOOL same = TRUE;
    for (int i = 1; i <= last && same; ++i) {
        const CPaletteColour mine = GetColour(CString(), i);
        const CPaletteColour& theirs = active->GetColour(CString(), i);
        same = mine.GetDefaultRgb() == theirs.GetDefaultRgb() && IsSameThread(mine, theirs);
    }
    return same;
}

// Finds or adds each used colour in the active design, renumbers this design's cells and lines to
// match, and takes over the colours last. If colour 3 here is found at 9 there, table[3] is 9 and
// everything drawn in 3 becomes 9.
void CDesign::AdoptActivePalette()
{
    if (HasActivePaletteColours())
        return;
    CDesign* active = GetActiveDesign();
    int used[256] = {};
    CountColourUse(used);
    CountParkedLineColourUse(used);
    int table[256];
    BOOL changed = FALSE;
    for (int i = 0; i < 256; ++i) {
        // Index 0 and unused colours map to themselves, so unused ones do not enlarge the active
        // palette.
        table[i] = i;
        if (i == 0 || !used[i])
            continue;
        const CPaletteColour colour = GetColour(CString(), i);
        table[i] = FindOrAddColour(colour, i, TRUE);
        if (table[i] != i)
            changed = TRUE;
    }
    if (changed) {
        if (m_patternBackground > 0 && m_patternBackground < 256)
            m_patternBackground = table[m_patternBackground];
        RemapColours(table);
        RemapParkedLineColours(table);
    }
    // Must come last, since the loop above reads this design's old colours. It is needed even if
    // no index moved, as the last index or an unused colour may still differ, and it brings in
    // entries that the loop added.
    CopyColoursFrom(*active);
}

// Closes the gaps that unused colours leave in the palette. With 2 and 5 used of five colours, n
// is 2, table[2] is 1 and table[5] is 2; cells and lines are renumbered, the entries move down in
// every scheme, and the last index becomes 2.
void CDesign::CompactPalette()
{
    Recompute();
    // A colour only the lines of a hidden or fixed layer use is kept.
    int parked[256] = {};
    CountParkedLineColourUse(parked);
    BOOL used[256] = {};
    int n = 0;
    for (int i = 1; i < 256; ++i) {
        used[i] = IsUsed(i) || parked[i] != 0;
        if (used[i])
            ++n;
    }
    if (n == 0) {
        // One colour survives a design that uses none.
        n = 1;
        used[1] = TRUE;
    }
    // With at least as many used colours as the last index there is no gap worth closing.
    if (n >= m_lastColour)
        return;
    int table[256] = {};
    for (int i = 1, count = 0; i < 256; ++i) {
        if (used[i])
            ++count;
        // An unused index gets the number of the used colour before it, or 0; no cell or line
        // counted above refers to it.
        table[i] = count;
    }
    // Cells and parked lines have to go through the same table, or the lines of hidden or fixed
    // layers would point at the wrong entries afterwards.
    RemapColours(table);
    RemapParkedLineColours(table);
    // Ascending, so that a colour is copied down before its own place is
    // written.
    for (auto& palette : m_palettes)
        for (int i = 1; i < 256; ++i)
            if (used[i] && table[i] != i)
                palette->SetEntry(table[i], CPaletteColour(palette->GetEntry(i)));
    m_lastColour = n;
}

// Brings this design's colours into the active document in three stages: drop thread charts that
// the document's colour key does not list, adopt the palette, then give the colours added by that
// a nearest thread in each listed chart where they have none.
void CDesign::MergeColoursIntoActiveDocument()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    // Has to be read before AdoptActivePalette, which may raise it; the difference tells which
    // colours are new.
    int before = document->GetLastColourIndex();
    CColourKeyTable table(document, 0);
    table.Build(FALSE, FALSE, FALSE);
    table.RemoveEmptyColumns(FALSE);
    std::vector<CString> charts;
    // The name column, when present, comes first and is not a thread chart.
    for (int c = table.HasNameColumn() ? 1 : 0; c < table.GetColumnCount(); ++c) {
        CString title;
        table.GetColumnTitle(&title, c);
        charts.push_back(title);
    }

    int last = std::clamp(m_lastColour, 0, kMaxPaletteColours);
    for (int i = 1; i <= last; ++i) {
        CPaletteColour colour = GetColour(m_schemeTitle, i);
        // Runs backwards so that removing a chart does not shift the ones still to be visited.
        for (int k = colour.GetChartCount() - 1; k >= 0; --k) {
            CString listed = colour.GetChartNameAt(k);
            if (std::find(charts.begin(), charts.end(), listed) == charts.end())
                colour.RemoveChart(listed);
        }
        SetColour(m_schemeTitle, i, colour);
    }

    AdoptActivePalette();
    int after = document->GetLastColourIndex();
    // Nothing was added, so the registered charts need not be read at all.
    if (after <= before)
        return;

    // The registered charts by name; each is loaded in full the first time
    // a colour needs it.
    std::vector<std::unique_ptr<CThreadChart>> registered;
    std::vector<int> registeredIndex;
    std::vector<BOOL> loaded;
    for (int k = 0; k < kMaxRegisteredCharts; ++k) {
        auto chart = std::make_unique<CThreadChart>();
        if (!chart->ReadMenuEntry(k))
            break;
        registered.push_back(std::move(chart));
        registeredIndex.push_back(k);
        loaded.push_back(FALSE);
    }
    // Going from 12 to 15 colours, for example, handles 13, 14 and 15; older colours keep their
    // threads.
    for (int i = before + 1; i <= after; ++i) {
        CPaletteColour colour = document->GetColour(CString(), i);
        for (const CString& title : charts) {
            CString number;
            colour.GetThreadNumber(&number, title);
            // A number that the colour already has for this chart is kept, not replaced by the
            // nearest match.
            if (!number.IsEmpty())
                continue;
            for (size_t k = 0; k < registered.size(); ++k) {
                if (registered[k]->GetName().CompareNoCase(title) != 0)
                    continue;
                if (!loaded[k]) {
                    registered[k]->LoadByIndex(registeredIndex[k]);
                    loaded[k] = TRUE;
                }
                CString nearest = registered[k]->FindNearestNumber(colour.GetDefaultRgb());
                if (!nearest.IsEmpty())
                    colour.SetThreadNumber(title, nearest);
            }
        }
        // The loop worked on a copy, so the numbers found take effect only here.
        document->SetColour(CString(), i, colour);
    }
}

int CDesign::SetPaletteFromChart(const CPaletteColour& colour)
{
    // Copied because the argument may refer to an entry of this palette, which the loop below
    // overwrites.
    const CPaletteColour entry = colour;
    CString chartName;
    entry.GetFirstChartName(&chartName);
    CString wanted;
    entry.GetFirstThreadNumber(&wanted);
    CThreadChart chart;
    chart.LoadInstalledByName(chartName);
    std::unique_ptr<CChartColumn> all(chart.MakeSingleColumn(FALSE));
    // A chart with more threads than the palette can hold is cut off at the limit; threads beyond
    // it are neither stored nor matched.
    int n = all ? std::min(all->GetCount(), kMaxPaletteColours) : 0;
    // A chart that is not installed (or empty) leaves the palette as it
    // is: emptied, the design would have no colour to stitch with.
    if (n == 0)
        return 0;
    m_lastColour = n;
    SetPaletteBarColourCount(n);
    int found = 1;
    BOOL matched = FALSE;
    for (int i = 0; i < n; ++i) {
        const CChartEntry* thread = all->GetEntry(i);
        CPaletteColour made;
        made.SetName(thread->GetName());
        made.SetChartRgb(CString(), thread->GetRgb());
        made.SetThreadNumber(chartName, thread->GetNumber());
        // Thread 0 of the chart becomes colour 1, leaving entry 0 alone. Only scheme 0 is filled.
        SetColour(CString(), i + 1, made);
        // The first thread with the wanted number counts, should the chart list it twice.
        if (!matched && thread->GetNumber() == wanted) {
            found = i + 1;
            matched = TRUE;
        }
    }
    return found;
}

// Also TRUE for a design that uses no colour. Unlike CompactPalette it does not add the parked
// lines' colours to what IsUsed reports.
BOOL CDesign::IsSingleColour()
{
    Recompute();
    int used = 0;
    for (int i = 1; i < 256; ++i)
        if (IsUsed(i))
            ++used;
    return used < 2 ? TRUE : FALSE;
}
