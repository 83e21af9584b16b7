/*
 * Prepares the tables, column widths, headings and measurements from which a printed key is laid
 * out. Build makes three colour key tables: one for measuring, a row table that answers questions
 * about headings and stitch kinds, and a line table with its chart columns merged. The row and
 * line tables go through the same filtering, sorting and swapping, so that one row index means the
 * same row in both. Headings, row counts and row searches read the row table, so Build has to come
 * first; the position methods share the pen and item points.
 */
#include "printing/key_builder.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "foundation/string_helpers.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "platform/gdi/cdc.h"
#include "printing/chart_page_margins.h"
#include "printing/printer_dc.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "printsettings/print_settings.h"
#include "threads/chart_registry.h"
#include "threadusage/colour_key_table.h"
#include "threadusage/knitted_yarn.h"
#include "threadusage/manual_thread_lengths.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The table of a key: two extra columns for the thread quantities.
std::unique_ptr<CColourKeyTable> MakeKeyTable(BOOL splitHalves, BOOL allSchemes)
{
    auto table = std::make_unique<CColourKeyTable>(GetActiveDocument(), 2);
    table->SetSplitHalfStitches(splitHalves);
    table->BuildUsedRows(allSchemes);
    table->RemoveEmptyColumns(FALSE);
    return table;
}

// Key order 0 for main and contrast colours, else the "Key Order" choice.
int KeySortKey(const CPrintOptions* options)
{
    if (options && options->GetKeyAsMainAndContrast())
        return 0;
    // The stored choice counts from 1 and the sort key from 0, so a choice of 1 sorts like main
    // and contrast colours.
    return GetPrintOption(13) - 1;
}

bool g_keyPreview = false;

} // namespace

// The earlier value is kept and put back, not simply cleared, so an inner scope that ends leaves
// an outer one still in preview mode.
CKeyPreviewScope::CKeyPreviewScope() : m_previous(g_keyPreview) { g_keyPreview = true; }
CKeyPreviewScope::~CKeyPreviewScope() { g_keyPreview = m_previous; }
BOOL IsKeyPreviewMode() { return g_keyPreview ? TRUE : FALSE; }

CKeyBuilder::CKeyBuilder()
{
    // The sections are counted once, here, and reused by each later Build of this object. Without
    // a document or the thread usage option the flag stays FALSE and AddLengthColumns passes no
    // sections on.
    const CPrintOptions* options = GetActivePrintSettings();
    CTavelDoc* document = GetActiveDocument();
    if (options && options->GetAddThreadUsage() && document) {
        document->CountColourSections(m_colourSections, maximumGap + 1, FALSE);
        m_hasColourSections = TRUE;
    }
}

CKeyBuilder::~CKeyBuilder() = default;

void CKeyBuilder::AddLengthColumns(CColourKeyTable* table)
{
    const CPrintOptions* options = GetActivePrintSettings();
    const double fabricCount = options ? options->GetFabricCountAcross(TRUE) : 14.0;
    const CString unitName = TranslateUnitName(units);
    const CTavelDoc* active = GetActiveDocument();
    // By its use, unitsPerMetre is the length of one unit in metres: lengths are divided by it to
    // get the quantity and multiplied by it to get back. The test for a value above zero guards
    // that division.
    const bool knitting = active && active->GetDesignType() == 2 && unitsPerMetre > 0.0;
    for (int row = 0; row < table->GetRowCount(); row++) {
        const int colour = table->GetRowColour(row);
        CString chart, number;
        GetPaletteColourFirstChart(&chart, colour);
        GetPaletteColourFirstNumber(&number, colour);
        // At least one strand is assumed, so a chart that reports none still gives a usable
        // quantity.
        const int strands = std::max(1, GetChartStrands(chart));
        // A knitting chart is knitted, not stitched: its yarn is counted as
        // the Yarn Usage report counts it. Counted as cross stitch thread
        // (strands, fabric count), the printed key gave a wrong yarn length
        // that disagreed with the report.
        double quantity =
            knitting ? KnittedYarnMetres(table->GetCrossStitchCount(row), fabricCount,
                                         table->GetSingleBackstitchLength(row) + table->GetDoubleBackstitchLength(row)) /
                           unitsPerMetre
                     : GetThreadQuantity(table, row, fabricCount, m_hasColourSections ? m_colourSections : nullptr,
                                         strands);
        // A length the user gave for this thread wins; the last one given.
        if (CTavelDoc* document = GetActiveDocument()) {
            // Both the chart and the number have to match, as the same number may occur in several
            // charts. The loop runs to the end without a break, which is what lets the last entry
            // win.
            CManualThreadLengthList& manual = document->GetManualThreadLengths();
            for (int i = 0; i < manual.GetCount(); i++) {
                const CManualThreadLength& entry = manual.GetAt(i);
                if (entry.GetChart() == chart && entry.GetNumber() == number && unitsPerMetre > 0.0)
                    quantity = entry.GetLength() / unitsPerMetre;
            }
        }
        CString cell;
        // Quantities are rounded up so that the key does not ask for too little: 2.3 becomes
        // 3.2999 and shows as 3, while an exact 2 stays 2. Below one unit, decimals are kept:
        // 0.121 becomes 0.126 and shows as 0.13, or with short units 0.31 shows as 0.4.
        if (quantity >= 1.0)
            cell.Format("%ld", (long)(quantity + 0.9999));
        else if (unitsPerMetre > 0.5)
            cell.Format("%.2f", quantity + 0.005);
        else
            cell.Format("%.1f", quantity + 0.05);
        table->SetExtraCell(row, 0, cell + " " + unitName);
        // The row keeps the unrounded number beside the text of its cell.
        table->SetRowValue(row, quantity);
        const double unitLength = GetChartUnitLength(chart);
        CString perUnit, lengthText, unit;
        // Just under half a hundredth is added, so 1.201 rounds up to 1.21 but an exact 1.20
        // stays. Without a known unit length the count is left out and only the length text and
        // unit name appear.
        if (unitLength > 0.0)
            perUnit.Format("%.2f ", quantity * unitsPerMetre / unitLength + 0.004999);
        GetChartUnitLengthText(&lengthText, chart);
        GetChartUnitName(&unit, chart);
        table->SetExtraCell(row, 1, perUnit + lengthText + " " + unit);
    }
}

void CKeyBuilder::Build(CDC* dc, const CString& layout, BOOL resetPosition, int sections, const CString& chartName,
                        BOOL allSchemes)
{
    CPrintOptions* options = GetActivePrintSettings();
    const BOOL splitHalves = options ? options->GetListHalfStitchesSeparately() : FALSE;
    const int sortKey = KeySortKey(options);
    const BOOL mainAndContrast = options && options->GetKeyAsMainAndContrast() ? TRUE : FALSE;

    m_rowTable.reset();
    m_lineTable.reset();
    m_chartName = chartName;
    // Only this table follows allSchemes; the two lasting tables are built for the current scheme.
    // FitKeyColumns can then take widths that suit all schemes while the key lists just its own
    // rows.
    std::unique_ptr<CColourKeyTable> measuring = MakeKeyTable(splitHalves, allSchemes);
    if (!chartName.IsEmpty())
        measuring->KeepChartColumn(chartName);
    measuring->SortRows(sortKey, 0);
    measuring->MergeSameChartColumns();
    m_sections = sections;
    m_dc = dc;

    m_rowTable = MakeKeyTable(splitHalves, FALSE);
    // Both flags are cleared before the tests below because GetRowHeading reads them: a TRUE left
    // from an earlier Build would make every heading empty. The mixed strands test comes first,
    // since its suffix is part of the headings compared with "Stranded Cotton".
    m_allStrandedCotton = FALSE;
    m_mixedStrands = FALSE;
    for (int row = 1; row < m_rowTable->GetRowCount(); row++)
        if (RowStrands(row) != RowStrands(0))
            m_mixedStrands = TRUE;
    BOOL stranded = TRUE;
    for (int row = 0; row < m_rowTable->GetRowCount() && stranded; row++) {
        const CString heading = GetRowHeading(row);
        if (!heading.IsEmpty() && heading.CompareNoCase("Stranded Cotton") != 0)
            stranded = FALSE;
    }
    m_allStrandedCotton = stranded;
    // Built with the same arguments as the row table, so that both start with the same rows.
    m_lineTable = MakeKeyTable(splitHalves, FALSE);

    // The quantities go in before any fitting, so that their columns are measured too.
    if (options && options->GetAddThreadUsage()) {
        AddLengthColumns(measuring.get());
        AddLengthColumns(m_rowTable.get());
        AddLengthColumns(m_lineTable.get());
    }
    const BOOL oneChart = chartName.IsEmpty() ? FALSE : TRUE;
    for (CColourKeyTable* table : {measuring.get(), m_rowTable.get(), m_lineTable.get()})
        table->SetUniformChartWidths(oneChart);
    // For a single chart the widths are fitted while the row and line tables still hold their
    // other chart columns. Otherwise fitting waits until the columns are merged, renamed and
    // grouped.
    if (oneChart) {
        FitKeyColumns(dc, measuring.get(), allSchemes);
        m_lineTable->KeepChartColumn(chartName);
        m_rowTable->KeepChartColumn(chartName);
    }
    m_rowTable->SortRows(sortKey, 0);
    m_lineTable->SortRows(sortKey, 0);
    m_lineTable->MergeSameChartColumns();
    if (mainAndContrast)
        for (CColourKeyTable* table : {m_rowTable.get(), m_lineTable.get(), measuring.get()}) {
            // Colour names can leave columns without content, so the empty ones are removed again
            // before grouping and before the later fitting.
            table->SetKnittingColourNames();
            table->RemoveEmptyColumns(FALSE);
        }
    GroupRowsByHeading();
    if (!oneChart)
        FitKeyColumns(dc, measuring.get(), allSchemes);

    m_template = layout;
    ParseLayout();
    if (resetPosition)
        ResetPosition();
    // The uniform widths setting serves only this method's fitting and parsing and is taken back
    // at the end.
    for (CColourKeyTable* table : {measuring.get(), m_rowTable.get(), m_lineTable.get()})
        table->SetUniformChartWidths(FALSE);
}

void CKeyBuilder::FitKeyColumns(CDC* dc, CColourKeyTable* measuring, BOOL allSchemes)
{
    int width = GetChartPrintableWidth(dc);
    // Outside preview mode the printer page's width replaces that of dc; if no printer context can
    // be made, dc's own width stands. The context is made here and has to be deleted here.
    if (HDC printer = IsKeyPreviewMode() ? nullptr : CreatePrinterDC()) {
        width = GetChartPrintableWidth(printer);
        DeletePrinterDC(printer);
    }
    CPrintOptions* options = GetActivePrintSettings();
    const int columns = options ? options->GetKeyColumns() : 1;
    m_symbolWidth = GetPrintLogPixelsX(dc);
    if (columns > 1)
        m_symbolWidth /= 2;

    width -= m_reservedWidth;
    // When the reserved width leaves almost nothing, room for the symbols is given back. With 2
    // columns, a symbol width of 300 and 3 left, 603 halves to 301 and leaves 1 for the cells.
    if (width < 5)
        width += columns * m_symbolWidth;
    // The width becomes that of one key column, less its symbol: 4800 in 2 columns with symbols of
    // 300 gives 2400, then 2100.
    if (columns > 1)
        width /= columns;
    width -= m_symbolWidth;

    // The warning below has to ask the table that was really measured: the measuring one for all
    // schemes, else the line table.
    CColourKeyTable* tested = m_lineTable.get();
    if (allSchemes) {
        measuring->MeasureColumns(dc, width);
        m_lineTable->CopyColumnWidths(*measuring);
        tested = measuring;
    } else {
        m_lineTable->MeasureColumns(dc, width);
    }
    if (columns > 1 && options && options->GetKeyColumnWarning() && tested->IsTooWide()) {
        ShowError("The columns in the key have exceeded their available width.\n"
                  "Try selecting less columns when printing.");
        // Clearing the option keeps the message from coming up again at each following Build.
        options->SetKeyColumnWarning(FALSE);
    }
    m_rowTable->MeasureColumns(dc, width);
}

CString CKeyBuilder::GetRowHeading(int row) const
{
    // When all rows are stranded cotton a heading would tell nothing, so each row gets an empty
    // one.
    if (m_allStrandedCotton || !m_rowTable)
        return CString();
    CString heading;
    for (int column = 0; column < m_rowTable->GetColumnCount(); column++) {
        CString title, cell;
        m_rowTable->GetColumnTitle(&title, column);
        m_rowTable->GetCell(&cell, row, column);
        if (!title.IsEmpty() && !cell.IsEmpty()) {
            // The column's title serves as the chart name for the lookup, and the first filled
            // column decides.
            GetChartThreadType(&heading, title);
            break;
        }
    }
    // A row with no cell in any key column has no heading: the key shows
    // none of its charts, so no thread type heads it, and it counts for
    // neither the all-stranded-cotton test nor the grouping.
    if (m_mixedStrands) {
        CString suffix;
        suffix.Format(", %d strands", RowStrands(row));
        heading += suffix;
    }
    return heading;
}

int CKeyBuilder::RowStrands(int row) const
{
    CTavelDoc* document = GetActiveDocument();
    // Zero for every row also means that no difference in strands is found.
    if (!document || !m_rowTable)
        return 0;
    return document->GetColour(document->GetChartName(), m_rowTable->GetRowColour(row)).GetStrands();
}

BOOL CKeyBuilder::HaveSameHeading(int a, int b) const { return GetRowHeading(a) == GetRowHeading(b) ? TRUE : FALSE; }

// Brings rows with equal headings together, in the order in which each heading first appears.
// Headings A B A C B become A A B C B, then A A B B C.
void CKeyBuilder::GroupRowsByHeading()
{
    // A row's heading goes with it, so each is worked out once.
    const int rows = m_rowTable->GetRowCount();
    std::vector<CString> headings(rows);
    for (int row = 0; row < rows; row++)
        headings[row] = GetRowHeading(row);
    for (int i = 0; i + 1 < rows; i++) {
        int j = i + 1;
        while (j < rows && headings[j] != headings[i])
            j++;
        if (j >= rows)
            continue;
        // Moving the row up by neighbouring swaps keeps the order of the rows it passes. Both
        // tables and the headings have to swap together, or an index would mean different rows.
        for (; j > i + 1; j--) {
            m_rowTable->SwapRows(j - 1, j);
            m_lineTable->SwapRows(j - 1, j);
            std::swap(headings[j - 1], headings[j]);
        }
    }
}

void CKeyBuilder::ResetPosition()
{
    m_itemPosition = CPoint(0, 0);
    m_penPosition = CPoint(0, 0);
}

void CKeyBuilder::SetLineTop(int y)
{
    m_itemPosition.y = y;
    m_penPosition.y = y;
}

CPoint CKeyBuilder::GetEndPosition() const
{
    // A pen at the left edge is already on a fresh line; otherwise the height of the last line is
    // added.
    if (m_penPosition.x != 0)
        return CPoint(0, m_penPosition.y + m_lineHeight);
    return m_penPosition;
}

int CKeyBuilder::TextWidth(const CString& text) const
{
    if (!m_dc || text.IsEmpty())
        return 0;
    return m_dc->GetTextExtent(text).cx;
}

int CKeyBuilder::GetItemTextWidth() const { return TextWidth(m_itemText); }

int CKeyBuilder::TextHeight() const
{
    TEXTMETRIC metrics{};
    if (!m_dc || !m_dc->GetTextMetrics(&metrics))
        return 0;
    return metrics.tmHeight + metrics.tmExternalLeading;
}

int CKeyBuilder::LineHeight() const
{
    const CPrintOptions* options = GetActivePrintSettings();
    const double spacing = options ? options->GetLineSpacing() : 1.0;
    // Adding a half rounds to the nearest pixel: a height of 30 at spacing 1.25 gives 37.5 and so
    // 38.
    return (int)(TextHeight() * spacing + 0.5);
}

namespace {

// These tests are reached through the has pointers of kStitchKinds, so CountRows and FindRow need
// no case for each kind.
BOOL HasFull(const CColourKeyTable& t, int r) { return t.GetCrossStitchCount(r) > 0; }
BOOL HasPart(const CColourKeyTable& t, int r) { return t.GetPartStitchCount(r) > 0; }
BOOL HasRising(const CColourKeyTable& t, int r) { return t.GetRisingHalfStitchCount(r) > 0; }
BOOL HasFalling(const CColourKeyTable& t, int r) { return t.GetFallingHalfStitchCount(r) > 0; }
BOOL HasLine(const CColourKeyTable& t, int r)
{
    // Lengths are fractional, so a tiny remainder up to 0.001 counts as none. The back stitch and
    // gimp kinds share this test.
    return t.GetSingleBackstitchLength(r) > 0.001 || t.GetDoubleBackstitchLength(r) > 0.001;
}
BOOL HasKnot(const CColourKeyTable& t, int r) { return t.GetFrenchKnotCount(r) > 0; }
BOOL HasBead(const CColourKeyTable& t, int r) { return t.GetBeadCount(r) > 0; }

} // namespace

// In the order key tags and key lines are tested.
const CKeyBuilder::StitchKind CKeyBuilder::kStitchKinds[8] = {
    {"<cross stitch key>", "cross stitch key line", "cross stitch title:", KEY_ITEM_FULL_STITCH, HasFull},
    {"<cross stitch over 1 key>", "cross stitch over 1 key line", "cross stitch over 1 title:", KEY_ITEM_PART_STITCH,
     HasPart},
    {"<half stitch forward key>", "half stitch forward key line", "half stitch forward title:",
     KEY_ITEM_HALF_FORWARD, HasRising},
    {"<half stitch backward key>", "half stitch backward key line", "half stitch backward title:",
     KEY_ITEM_HALF_BACKWARD, HasFalling},
    {"<back stitch key>", "back stitch key line", "back stitch title:", KEY_ITEM_LINE_STITCH, HasLine},
    {"<gmip key>", "gimp key line", "gimp title:", KEY_ITEM_LINE_STITCH, HasLine},
    {"<french knot key>", "french knot key line", "french knot title:", KEY_ITEM_FRENCH_KNOT, HasKnot},
    {"<bead key>", "bead key line", "bead title:", KEY_ITEM_BEAD, HasBead},
};

// The kind is an index into kStitchKinds and is not checked, so it has to be 0 to 7.
int CKeyBuilder::CountRows(int kind) const
{
    if (!m_rowTable)
        return 0;
    int count = 0;
    for (int row = 0; row < m_rowTable->GetRowCount(); row++)
        if (kStitchKinds[kind].has(*m_rowTable, row))
            count++;
    return count;
}

// Finds the nth matching row, counting from 1. With matches in rows 1 and 4, n = 2 gives 4 and n =
// 3 gives 0. As 0 is also a real row, only CountRows can tell whether there is an nth match.
int CKeyBuilder::FindRow(int kind, int n) const
{
    if (!m_rowTable)
        return 0;
    int seen = 0;
    for (int row = 0; row < m_rowTable->GetRowCount(); row++)
        if (kStitchKinds[kind].has(*m_rowTable, row) && ++seen >= n)
            return row;
    return 0;
}
