// The design report's thread usage pages (thread, machine thread and yarn
// usage): how much thread each colour needs at each fabric count, in the
// report's unit and in the units the thread is sold in.
#include "threadusage/show_report_dlg.h"

#include "chart/line_stitch_names.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/string_helpers.h"
#include "knitting/knit_defaults.h"
#include "knitting/panels/garment_panel.h"
#include "knitting/panels/garment_panel_set.h"
#include "palette/palette_access.h"
#include "platform/gdi/gdi.h"
#include "threads/chart_registry.h"
#include "threadusage/knitted_yarn.h"
#include "threadusage/manual_thread_lengths.h"

#include <cmath>
#include <vector>

namespace {

CString UsageFormat(const char* format, int value)
{
    CString text;
    text.Format(format, value);
    return text;
}

// Only the first chart and number of the row's palette colour count. The chart supplies unit names
// and strand counts, and both fields together match a manual length.
struct RowThread {
    CString chart;
    CString number;
};

RowThread ThreadOfRow(const CColourKeyTable& table, int row)
{
    RowThread thread;
    GetPaletteColourFirstChart(&thread.chart, table.GetRowColour(row));
    GetPaletteColourFirstNumber(&thread.number, table.GetRowColour(row));
    return thread;
}

double ChartUnitLength(const CString& chart)
{
    const double length = GetChartUnitLength(chart);
    return length > 0.0 ? length : 1.0;
}

// Yields at least 1, so the result can serve as a divisor and cannot collide with the marks -1 and
// -2 that WriteThreadUsage keeps in strands.
int ChartStrandsOf(const CString& chart)
{
    const int strands = GetChartStrands(chart);
    return strands > 0 ? strands : 1;
}

} // namespace

// Returns row indices by value, decreasing for order 0 and increasing for order 1. Other orders
// give an empty vector, which the callers pass to WriteKeyTable as a null order. Values 5, 3, 5
// give rows 0, 2, 1 decreasing and 1, 2, 0 increasing, one the exact reverse of the other.
std::vector<int> UsageRowOrder(const CColourKeyTable& table, int order)
{
    std::vector<int> out;
    if (order != 0 && order != 1)
        return out;
    // Each row is output once, the rows taken marked apart from their
    // values: a quantity below nothing (a manual length read from a file)
    // is a value like any other, not a mark that the row was taken.
    const int rows = table.GetRowCount();
    std::vector<bool> taken((size_t)rows, false);
    for (int n = 0; n < rows; ++n) {
        // -1 means no candidate yet, so the first untaken row becomes best whatever its value.
        // Pass n starts with n rows taken, hence an untaken one remains.
        int best = -1;
        for (int r = 0; r < rows; ++r) {
            if (taken[(size_t)r])
                continue;
            const double v = table.GetRowValue(r);
            // Decreasing: ties keep the earlier row; increasing: the later.
            if (best < 0 || (order == 0 ? v > table.GetRowValue(best) : v <= table.GetRowValue(best)))
                best = r;
        }
        out.push_back(best);
        taken[(size_t)best] = true;
    }
    return out;
}

// Rounds up. From 1 on the result is whole units: 2.3 gives 3, while adding 0.9999 instead of 1
// keeps 2.0 at 2. Below 1, half of the last printed digit is added before formatting: 0.32 prints
// as 0.4 with one decimal, 0.123 as 0.13 with two.
CString FormatUsageQuantity(double q, double unitsPerMetre, const CString& units)
{
    CString text;
    if (q >= 1.0)
        text.Format("%ld", (long)(q + 0.9999));
    else if (unitsPerMetre <= 0.5)
        text.Format("%.1f", q + 0.05);
    else
        text.Format("%.2f", q + 0.005);
    return text + " " + TranslateUnitName(units);
}

// Writes the settings and notes, then one table for each shown fabric count. m_table is reused
// between counts: extra cells and row values are overwritten, then the widths and the order are
// worked out again from them. For machine the lengths are computed here from stitch counts and
// line lengths; otherwise GetThreadQuantity supplies the quantity.
void CShowReportDlg::WriteThreadUsage(HDC dc, BOOL printing, int x, BOOL machine)
{
    if (machine)
        CollectMachineStitches();
    TEXTMETRIC metrics{};
    if (dc)
        GetTextMetrics(dc, &metrics);
    const int a = (int)metrics.tmAveCharWidth;
    WriteTextBlock(dc, x, textBelowTitle);
    const int type = m_document ? m_document->GetDesignType() : 1;
    const BOOL lace = type == 2048 || type == 8192;
    const CMachineOutputSettings* machineSettings = m_document ? &m_document->GetMachineOutputSettings() : nullptr;
    // These factors are printed as strand numbers in the settings and also multiply the lengths
    // below. A cross times setting of 1 gives 4. The backstitch settings wrap at 4, so 5 counts as
    // 1 and gives 4 too. Without a document each factor is 2.
    const int r = machineSettings ? 2 * machineSettings->GetCrossTimes() + 2 : 2;
    const int s = machineSettings ? 2 * (machineSettings->GetSingleBackstitchTimes() % 4) + 2 : 2;
    const int t = machineSettings ? 2 * (machineSettings->GetDoubleBackstitchTimes() % 4) + 2 : 2;
    const CString fullName = m_document ? m_document->GetFullStitchName() : CString();
    if (showSettings) {
        NewLine();
        NewLine();
        WriteText(dc, x, "Settings");
        const int v = x + 34 * a;
        const CString word = GetLineStitchTerm(TRUE);
        auto setting = [&](const CString& label, const CString& value) {
            NewLine();
            WriteText(dc, x, label);
            WriteText(dc, v, value);
        };
        CString label;
        if (machine) {
            label.Format("   Strands for %s", fullName.GetString());
            setting(label, UsageFormat("%d", r));
            setting("   Strands for Thin " + word, UsageFormat("%d", s));
            setting("   Strands for Thick " + word, UsageFormat("%d", t));
        } else if (type == 0x40000) {
            setting("   Strands for " + word, UsageFormat("%d", doubleBackstitchStrands));
        } else {
            if (!lace && crossStitchStrands > 0) {
                label.Format("   Strands for %s", fullName.GetString());
                setting(label, UsageFormat("%d", crossStitchStrands));
            }
            if (!lace && partStitchStrands > 0)
                setting("   Strands for Cross Stitch Over 1", UsageFormat("%d", partStitchStrands));
            setting("   Strands for single " + word, UsageFormat("%d", singleBackstitchStrands));
            setting("   Strands for double " + word, UsageFormat("%d", doubleBackstitchStrands));
            setting("   Thread wastage", UsageFormat("%d%%", wastagePercent));
            if (!lace)
                setting("   French Knot Length", FormatLength(frenchKnotLength / 2.54));
            setting("   Start Length", FormatLength(startLength));
            setting("   B/S Multiplier", FormatNumber(backstitchMultiplier));
            setting("   X/S Multiplier", FormatNumber(crossStitchMultiplier));
        }
    }
    const int rows = m_table->GetRowCount();
    // -1 stands for no row seen and -2 for rows that disagree; otherwise this is the count the
    // rows share. Once -2 it stays so, because a row's count is at least 1.
    int strands = -1;
    CString unitName, unitLengthText;
    BOOL sameUnit = rows > 0;
    for (int row = 0; row < rows; ++row) {
        const RowThread thread = ThreadOfRow(*m_table, row);
        const int rowStrands = ChartStrandsOf(thread.chart);
        if (strands == -1)
            strands = rowStrands;
        else if (strands != rowStrands)
            strands = -2;
    }
    for (int row = 0; row < rows; ++row) {
        const RowThread thread = ThreadOfRow(*m_table, row);
        CString text;
        GetChartUnitName(&unitName, thread.chart);
        GetChartUnitLengthText(&text, thread.chart);
        if (row == 0)
            unitLengthText = text;
        else if (text != unitLengthText) {
            sameUnit = FALSE;
            break;
        }
    }
    // Still -1 only if the table has no rows, so the page ends here, before the remaining text
    // blocks and the fabric counts.
    if (strands == -1) {
        NewLine();
        NewLine();
        WriteText(dc, x, "There are no stitches in this design");
        return;
    }
    // One note covers the strands when the rows agree; when they differ, the third extra cell of
    // each row carries its own count.
    if (!machine && showNumberOfStrands && strands >= 0) {
        NewLine();
        NewLine();
        WriteText(dc, x, UsageFormat("All lengths are measurements of %d strands", strands));
        NewLine();
    }
    if (!machine && showSkeinLength && sameUnit) {
        CString name = unitName;
        if (!name.IsEmpty() && name[name.GetLength() - 1] == 's')
            name = name.Left(name.GetLength() - 1);
        NewLine();
        WriteText(dc, x, name + " length is " + unitLengthText);
        NewLine();
    }
    WriteTextBlock(dc, x, textBelowSettings);
    const CPrintOptions* options = m_document ? &m_document->GetPrintOptions() : nullptr;
    const int counts = FabricCountsOrNote(dc, x, options);
    CManualThreadLengthList* manual = m_document ? &m_document->GetManualThreadLengths() : nullptr;
    for (int i = 0; i < counts && i < 6; ++i) {
        if (!IsCountShown(i + 1))
            continue;
        const double c = options->GetFabricCountAcrossAt(i);
        NewLine();
        NewLine();
        WriteText(dc, x, "Thread Lengths at " + FormatFabricCount(c));
        double total = 0.0;
        for (int row = 0; row < rows; ++row) {
            const RowThread thread = ThreadOfRow(*m_table, row);
            const int chartStrands = ChartStrandsOf(thread.chart);
            double q = 0.0;
            if (!machine) {
                q = GetThreadQuantity(m_table.get(), row, c, m_sections, chartStrands);
            } else if (c > 0.0 && unitsPerMetre > 0.0) {
                // The length is counted in cell sides: a full cross is two diagonals of sqrt(2)
                // and a part stitch one, both times r. Line lengths are multiplied by s or t, and
                // the specialty lengths count twice.
                double length = 2 * std::sqrt(2.0) * r * m_table->GetCrossStitchCount(row) +
                                std::sqrt(2.0) * r * m_table->GetPartStitchCount(row) +
                                s * m_table->GetSingleBackstitchLength(row) +
                                t * m_table->GetDoubleBackstitchLength(row) +
                                2 * s * m_table->GetSpecialtySingleLength(row) +
                                2 * t * m_table->GetSpecialtyDoubleLength(row);
                length *= 1 + wastagePercent / 100.0;
                // Dividing by c, the cells per inch, gives inches; 0.0254 makes them metres, and
                // unitsPerMetre is used as the metres in one report unit. For 100 crosses with r =
                // 4, no wastage, c = 14, unitsPerMetre 1 and one strand, 1131.4 cell sides are
                // 80.8 inches or 2.05 metres.
                q = length / c * 0.0254 / unitsPerMetre / chartStrands;
            }
            // A manual length replaces the computed quantity at each fabric count, with no wastage
            // added. It is divided by unitsPerMetre just as the computed metres are. The search
            // does not stop at a match, so the last matching entry wins.
            for (int m = 0; manual && m < manual->GetCount(); ++m) {
                const CManualThreadLength& entry = manual->GetAt(m);
                if (entry.GetChart() == thread.chart && entry.GetNumber() == thread.number && unitsPerMetre > 0.0)
                    q = entry.GetLength() / unitsPerMetre;
            }
            // The cell holds the rounded text, while the row value keeps the unrounded quantity
            // that UsageRowOrder sorts by, so both have to be set before the order is worked out.
            m_table->SetExtraCell(row, 0, FormatUsageQuantity(q, unitsPerMetre, units));
            m_table->SetRowValue(row, q);
            total += q;
            if (!machine) {
                CString cell, lengthText, unit;
                // q times unitsPerMetre is metres again, and dividing by the chart's unit length
                // gives the number of sold units: 12 metres with a unit length of 8 print as 1.50.
                // Adding 0.004999 rounds up to the second decimal yet leaves an exact 0.12 at
                // 0.12.
                cell.Format("%.2f ", q * unitsPerMetre / ChartUnitLength(thread.chart) + 0.004999);
                GetChartUnitLengthText(&lengthText, thread.chart);
                GetChartUnitName(&unit, thread.chart);
                if (!sameUnit)
                    cell += lengthText + " ";
                m_table->SetExtraCell(row, 1, cell + unit);
                if (strands < 0)
                    m_table->SetExtraCell(row, 2, UsageFormat("of %d strands", chartStrands));
            }
        }
        const std::vector<int> rowOrder = UsageRowOrder(*m_table, order);
        MeasureTable(dc, printing);
        WriteKeyTable(dc, x, rowOrder.empty() ? nullptr : rowOrder.data());
        const int first = FirstExtraColumn();
        int p = x + ColumnsBefore(first);
        NewLine();
        WriteTextRight(dc, p, "Total = ");
        p += m_table->GetColumnWidth(first);
        CString totalText;
        // The unrounded quantities are summed and rounded up once, so the total may be smaller
        // than the sum of the cells: 1.2 and 1.3 print as 2 and 2, but their total as 3.
        totalText.Format("%ld", (long)(total + 0.9999));
        WriteTextRight(dc, p, totalText + " " + TranslateUnitName(units));
    }
    WriteTextBlock(dc, x, textBelowThreadLengths);
}

// Lengths are kept in metres and divided by perUnit only for printing. A garment design lists its
// pieces, each with the yarn for its own stitches, while design type 2 fills the table row by row;
// both add to the totals written at the end.
void CShowReportDlg::WriteYarnUsage(HDC dc, BOOL printing, int x)
{
    const int rows = m_table->GetRowCount();
    for (int row = 0; row < rows; ++row)
        m_table->SetExtraCell(row, 0, UsageFormat("%d ", m_table->GetCrossStitchCount(row)) + "Stitches");
    MeasureTable(dc, printing);
    const double perUnit = unitsPerMetre > 0.0 ? unitsPerMetre : 1.0;
    const CString unitName = TranslateUnitName(units);
    double totalLength = 0.0, totalUnits = 0.0;
    CString totalUnitName;
    // Type 0 stands for no document and matches neither branch below, both of which use m_document
    // without a test.
    const int type = m_document ? m_document->GetDesignType() : 0;
    if (type == 0x800000) {
        // Each piece of the garment with the yarn its stitches take.
        for (int index = 0; index < kPieceCount; ++index) {
            CGarmentPiece* piece = m_document->GetPiece(index);
            if (!piece || !piece->IsInGarment())
                continue;
            NewLine();
            NewLine();
            CString name;
            WriteText(dc, x, *piece->GetName(&name));
            CKnitDefaults* defaults = piece->GetKnitDefaults();
            CString chart;
            defaults->GetColour1().GetFirstChartName(&chart);
            const YarnPackage package = YarnPackageOfChart(chart);
            // The first package met names the unit of the total line.
            if (totalUnitName.IsEmpty())
                totalUnitName = package.name;
            const int stitches = piece->CountStitches();
            const double length = KnittedYarnMetres(stitches, defaults->GetStitchesPerInch1());
            totalLength += length;
            NewLine();
            WriteText(dc, x, UsageFormat("Total %d", stitches));
            CString text;
            text.Format("length %.2f %s", length / perUnit, unitName.GetString());
            NewLine();
            WriteText(dc, x, text);
            // Packages stay fractional: 125 metres from packages of 50 metres add 2.5 to the
            // total.
            const double bought = length / package.metres;
            totalUnits += bought;
            NewLine();
            WriteText(dc, x, "length " + FormatYarnPackages(bought, package));
        }
    } else if (type == 2) {
        const double spi = m_document->GetPrintOptions().GetFabricCountAcross(TRUE);
        for (int row = 0; row < rows; ++row) {
            const YarnPackage package = YarnPackageOfChart(ThreadOfRow(*m_table, row).chart);
            if (totalUnitName.IsEmpty())
                totalUnitName = package.name;
            // Lines along the chart are taken as they are, in grid squares.
            const double length =
                KnittedYarnMetres(m_table->GetCrossStitchCount(row), spi,
                                  m_table->GetSingleBackstitchLength(row) + m_table->GetDoubleBackstitchLength(row));
            totalLength += length;
            CString cell;
            cell.Format("%6.2f %s", length / perUnit, unitName.GetString());
            m_table->SetExtraCell(row, 0, cell);
            m_table->SetRowValue(row, length);
            const double bought = length / package.metres;
            totalUnits += bought;
            m_table->SetExtraCell(row, 1, FormatYarnPackages(bought, package));
        }
        const std::vector<int> rowOrder = UsageRowOrder(*m_table, order);
        // The first MeasureTable saw stitch counts in the cells, which lengths and packages have
        // since replaced, so the widths are measured again.
        MeasureTable(dc, printing);
        WriteKeyTable(dc, x, rowOrder.empty() ? nullptr : rowOrder.data());
    }
    // No piece or row supplied a package name, so the one for an empty chart name is used.
    if (totalUnitName.IsEmpty())
        totalUnitName = YarnPackageOfChart("").name;
    NewLine();
    NewLine();
    NewLine();
    CString text;
    text.Format("Total length %.2f %s", totalLength / perUnit, unitName.GetString());
    WriteText(dc, x, text);
    NewLine();
    text.Format("Total length %.2f %s", totalUnits, totalUnitName.GetString());
    WriteText(dc, x, text);
}
