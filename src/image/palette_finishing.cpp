// Moving colours between the converter and the active design: keeping the
// design's colours around a conversion, palette files matched to, giving
// each chosen colour its thread, writing the colours, grey shade palettes
// and sorting the finished palette into chart order.
#include "image/image_converter.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "printsettings/print_settings.h"
#include "foundation/progress_windows.h"
#include "foundation/streams.h"
#include "image/palette_choice.h"
#include "palette/colour_math.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "palette/palette_files.h"
#include "palette/palette_operations.h"
#include "shell/program_files.h"
#include "threads/chart_column.h"
#include "threads/thread_chart.h"
#include "threadusage/colour_key_table.h"
#include "view/screen_palette.h"

#include <algorithm>
#include <memory>

void CImageConverter::SnapshotDesignColours()
{
    const int last = GetActiveLastColourIndex();
    for (int i = 0; i < last && i < 256; ++i)
        GetPaletteColourRgb(i + 1, &m_palette[i][0], &m_palette[i][1], &m_palette[i][2]);
    ClearColourSnapshot();
    m_colourSnapshot = OpenStream(nullptr, 0x41, FALSE);
    if (CTavelDoc* document = GetActiveDocument(); document && m_colourSnapshot)
        document->SaveColours(m_colourSnapshot);
}

BOOL CImageConverter::LoadPaletteByName(const CString& name)
{
    CString path;
    GetProgramFilePath(&path, name + ".tvp");
    return LoadPaletteFile(path, TRUE);
}

CChartColumn* CImageConverter::MakePaletteColumn() const
{
    auto* column = new CChartColumn;
    const int last = GetActiveLastColourIndex();
    for (int c = 1; c <= last; ++c) {
        CPaletteColour* colour = GetActivePaletteColour(c);
        if (!colour || colour->GetIsBead())
            continue;
        CChartEntry entry;
        COLORREF rgb = colour->GetChartRgb("");
        entry.SetRed(GetRValue(rgb));
        entry.SetGreen(GetGValue(rgb));
        entry.SetBlue(GetBValue(rgb));
        entry.SetAllNames(colour->GetName());
        CString number, chart;
        colour->GetFirstThreadNumber(&number);
        colour->GetFirstChartName(&chart);
        entry.SetNumber(number);
        entry.SetChartName(chart);
        // The design colour the entry stands for, so that a palette with
        // bead colours left out still maps back to the right colour.
        entry.SetSelectionCount(c);
        column->AddEntry(entry);
    }
    return column;
}

void CImageConverter::AssignThreads()
{
    if (!m_matchChart ||
        (m_mode != CONVERT_MATCH_CHART && m_mode != CONVERT_MATCH_MULTI && m_mode != CONVERT_MATCH_SUBSET))
        return;
    // The column names its entries' chart when the chart is registered in
    // the lists it was loaded from: a knitting or crochet design's own list
    // lacks the thread charts, and its colours would get no thread numbers.
    std::unique_ptr<CChartColumn> column;
    {
        CThreadChartListScope threadCharts;
        column.reset(m_matchChart->MakeSingleColumn(FALSE));
    }
    if (!column)
        return;
    column->RemoveVariegated();
    const int n = column->GetCount();
    // A chart without entries gives no threads: the colours stay as found.
    if (n == 0)
        return;
    int blendsLeft = m_numBlended;
    int searchCount = n;
    std::vector<int> rgb, hsv;
    FillThreadTables(column.get(), rgb, hsv, n);
    if (m_mode == CONVERT_MATCH_CHART && m_numBlended != 0) {
        AddBlendRows(column.get(), rgb, hsv, TRUE);
        searchCount = column->GetCount();
    }
    if (m_mode == CONVERT_MATCH_SUBSET)
        m_subsetMap.assign((size_t)std::max(m_numCols, 0), 0);
    std::vector<bool> used((size_t)searchCount, false);
    auto give = [&](int colour, const CChartEntry& e) {
        SetPaletteColourThreadNumber(colour + 1, e.GetChartName(), e.GetNumber());
        SetPaletteColourName(colour + 1, e.GetName());
        m_palette[colour][0] = e.GetRed();
        m_palette[colour][1] = e.GetGreen();
        m_palette[colour][2] = e.GetBlue();
    };
    const int fixed = std::min(m_fixedColourCount, (int)m_fixedColourColumn.size());
    for (int i = 0; i < fixed && i < m_numCols; ++i) {
        const int k = m_fixedColourColumn[(size_t)i];
        if (k < 0 || k >= searchCount)
            continue;
        give(i, *column->GetEntry(k));
        used[(size_t)k] = true;
    }
    std::vector<int> freeRows;
    std::vector<int> freeHsv;
    for (int i = fixed; i < m_numCols && i < 255; ++i) {
        freeRows.clear();
        freeHsv.clear();
        for (int k = 0; k < searchCount; ++k)
            if (!used[(size_t)k]) {
                freeRows.push_back(k);
                freeHsv.insert(freeHsv.end(), hsv.begin() + 3 * k, hsv.begin() + 3 * k + 3);
            }
        // Every entry given already (possible only with blends): the
        // nearest of all serves again.
        int k;
        if (freeRows.empty())
            k = NearestByHsv(hsv.data(), searchCount, m_palette[i][0], m_palette[i][1], m_palette[i][2]);
        else
            k = freeRows[(size_t)NearestByHsv(freeHsv.data(), (int)freeRows.size(), m_palette[i][0], m_palette[i][1],
                                                m_palette[i][2])];
        if (blendsLeft > 0 && k >= n && --blendsLeft == 0)
            searchCount = n;
        const CChartEntry& e = *column->GetEntry(k);
        if (m_mode == CONVERT_MATCH_SUBSET) {
            // The column's entry carries the design colour it came from.
            m_subsetMap[(size_t)i] = e.GetSelectionCount() > 0 ? e.GetSelectionCount() - 1 : k;
            m_palette[i][0] = e.GetRed();
            m_palette[i][1] = e.GetGreen();
            m_palette[i][2] = e.GetBlue();
        } else {
            give(i, e);
        }
        if (k < (int)used.size())
            used[(size_t)k] = true;
    }
}

void CImageConverter::WritePaletteColours()
{
    HoldScreenPaletteUpdates(TRUE);
    for (int i = 0; i < m_numCols && i < 255; ++i)
        SetPaletteColourRgb(i + 1, m_palette[i][0], m_palette[i][1], m_palette[i][2]);
    HoldScreenPaletteUpdates(FALSE);
}

BOOL CImageConverter::IsShadePalette() const
{
    const int count = std::clamp(m_orgNumCols, 0, 256);
    std::vector<int> order((size_t)count);
    for (int i = 0; i < count; ++i)
        order[(size_t)i] = i;
    auto sum = [&](int i) { return m_palette[i][0] + m_palette[i][1] + m_palette[i][2]; };
    // The brightest unplaced entry goes to the highest free place; the
    // entry at the end of the unplaced range fills its gap.
    for (int end = count; end > 1; --end) {
        int brightest = 0;
        for (int i = 1; i < end; ++i)
            if (sum(order[(size_t)i]) > sum(order[(size_t)brightest]))
                brightest = i;
        std::swap(order[(size_t)brightest], order[(size_t)(end - 1)]);
    }
    for (int i = 0; i + 1 < count; ++i) {
        const int* cur = m_palette[order[(size_t)i]];
        const int* next = m_palette[order[(size_t)(i + 1)]];
        auto falls = [&](int c, int by) { return next[c] + by < cur[c]; };
        if (falls(0, 50) || falls(1, 50) || falls(2, 50) || (falls(0, 5) && falls(1, 5)) ||
            (falls(1, 5) && falls(2, 5)) || (falls(0, 5) && falls(2, 5)))
            return FALSE;
    }
    return TRUE;
}

void CImageConverter::ConvertToGrey()
{
    if (m_showProgress)
        BeginProgress("Converting Colours to Grey", (int)std::min<size_t>(m_workImage.size(), 0x7FFFFFFF));
    for (size_t i = 0; i < m_workImage.size(); ++i) {
        if (m_showProgress && i % 1000 == 0)
            ::StepProgress((int)i);
        const std::uint32_t p = m_workImage[i];
        const std::uint32_t g = (std::uint32_t)GetGreyLevel((int)((p >> 16) & 255), (int)((p >> 8) & 255), (int)(p & 255));
        m_workImage[i] = g << 16 | g << 8 | g;
    }
    for (int i = 0; i < m_numCols && i < 256; ++i) {
        const int g = GetGreyLevel(m_palette[i][0], m_palette[i][1], m_palette[i][2]);
        m_palette[i][0] = m_palette[i][1] = m_palette[i][2] = g;
    }
    if (m_showProgress)
        EndProgress();
}

void CImageConverter::SortPalette()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CColourKeyTable table(document, 0);
    table.Build(TRUE, TRUE, FALSE);
    table.RemoveEmptyColumns(TRUE);
    if (table.GetColumnCount() <= 1)
        return;
    // By each thread's place in the first chart shown; with the colour
    // names hidden from the key, by the thread numbers of the second.
    table.SortRows(document->GetPrintSettings().Contains(CString()) ? 5 : 4, 1);
    int remap[256] = {};
    for (int r = 1; r < table.GetRowCount() && r < 256; ++r) {
        const int colour = table.GetRowColour(r);
        if (colour > 0 && colour < 256)
            remap[colour] = r;
    }
    // Colours without a row keep their numbers after the sorted ones.
    const int last = document->GetLastColourIndex();
    int next = table.GetRowCount();
    for (int c = 1; c <= last && c < 256; ++c)
        if (remap[c] == 0)
            remap[c] = next++ < 256 ? next - 1 : c;
    if (m_showProgress)
        BeginProgress("Sorting Palette Colours", 2 * document->GetHeight());
    const BOOL oldProgress = SetRemapProgress(m_showProgress);
    RemapDesignColours(remap, nullptr, last, nullptr);
    SetRemapProgress(oldProgress);
    if (m_showProgress)
        EndProgress();
    SetActiveDocumentChanged(TRUE);
}
