// What every garment piece shares for the written pattern: the counting
// rules, the until-measures clause, the yarn summary and the stitch count.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "foundation/string_helpers.h"
#include "knitting/dialogs/garment_information_dlg.h"
#include "knitting/knit_garment.h"
#include "knitting/knit_tension_table.h"
#include "knitting/panels/garment_panel.h"
#include "knitting/panels/garment_panel_mask.h"
#include "knitting/panels/garment_pattern_text.h"
#include "threadusage/knitted_yarn.h"
#include "threadusage/thread_length_settings.h"
#include "view/tavel_view.h"

const CKnitStyle* CGarmentPiece::GetStyle() const
{
    // Null for a piece without a garment, so the result must be tested before use.
    return m_garment ? m_garment->GetStyle() : nullptr;
}

void CGarmentPiece::DistributeEvenly(int total, int steps, int* size, int* sizePlusOne, int* countOfSize,
                                     int* countOfSizePlusOne)
{
    // The steps divide the total into one group more than their number. A total of 10 with 3 steps
    // gives 4 groups: 2 of size 2 and 2 of size 3. Steps below 0 count as none, which keeps the
    // divisor at 1 or more.
    const int n = (steps < 0 ? 0 : steps) + 1;
    *size = total / n;
    *sizePlusOne = *size + 1;
    *countOfSizePlusOne = total % n;
    *countOfSize = n - *countOfSizePlusOne;
}

void CGarmentPiece::WriteUntilMeasures(CStream* stream, double length, BOOL fromMainStitch, double rowsPerInch)
{
    WriteUntilMeasuresRows(stream, length, fromMainStitch, ToCount(length, rowsPerInch));
}

CString* CGarmentPiece::GetButtonText(CString* out, int index)
{
    *out = index == 0 ? "Settings" : "";
    return out;
}

void CGarmentPiece::OnButton(int index)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    // Taken before the dialog opens, because NoteEdit below is given the state from before the
    // change.
    const std::vector<BYTE> before = document->GetRecord();
    if (index == 0) {
        CGarmentInformationDlg dialog(GetKnitDefaults(), FALSE, AfxGetMainWnd());
        dialog.DoModal();
    }
    // Cancel may still have changed nothing; recalculating is cheap and
    // keeps the panels in step with whatever the dialog left.
    document->RecalculateGarmentAndRedraw();
    document->NoteEdit(before);
    RequestViewRedraw();
}

void CGarmentPiece::OnClick()
{
    // TRUE asks for a window: a hidden chart is replaced by one, and a kept chart that needs no
    // rebuild is just brought to the front.
    if (GetActiveDocument())
        CreateChartFromPiece(TRUE);
}

int CGarmentPiece::CountStitches()
{
    // A mask of its own, without MaskActiveDesignToo, leaves the active design untouched while the
    // outline is drawn. A size the mask refuses counts 0 stitches.
    CGarmentPanelMask mask(GetWidthInStitches(), GetHeightInRows());
    DrawShapeIntoChart(mask);
    return mask.CountCells();
}

// Turns the stitch count into metres of yarn, then into the length unit of the settings and into
// packages of the yarn's chart. The outputs are filled even when the result is FALSE, which means
// the outline holds no stitches.
BOOL CGarmentPiece::ComputeYarnUsage(double* length, CString* lengthUnit, double* units, CString* unitLengthText,
                                     CString* unitName)
{
    const CThreadLengthSettings settings;
    CString chart;
    GetKnitDefaults()->GetColour1().GetFirstChartName(&chart);
    const YarnPackage package = YarnPackageOfChart(chart);
    *unitName = package.name;
    *unitLengthText = package.lengthText;
    const int stitches = CountStitches();
    const double metres = KnittedYarnMetres(stitches, GetKnitDefaults()->GetStitchesPerInch1());
    *length = settings.unitsPerMetre > 0 ? metres / settings.unitsPerMetre : 0.0;
    *lengthUnit = TranslateUnitName(settings.units);
    *units = metres / package.metres;
    return stitches > 0;
}

CString CGarmentPiece::FormatYarnUsage(const char* lead, double length, const CString& lengthUnit, double units,
                                       const CString& unitLengthText, const CString& unitName)
{
    return PatternText("%s %.1f %s, which is %.1f %s %s", lead, length, (const char*)lengthUnit, units,
                       (const char*)unitLengthText, (const char*)unitName);
}

void CGarmentPiece::WriteYarnSummary(CStream* stream)
{
    // Without a view nothing is written, not even the closing empty paragraph.
    if (!GetActiveView())
        return;
    CPaletteColour& colour = GetKnitDefaults()->GetColour1();
    CString text;
    WriteParagraph(stream, *colour.Describe(&text));
    CString chart;
    colour.GetFirstChartName(&chart);
    double needle = 0;
    int stitches = 0, rows = 0;
    // The needle and tension line appears only when the table finds the yarn's chart. The metric
    // setting changes the side named in the text, not the stitch and row numbers.
    if (CKnitTensionTable::GetYarnTension(chart, &needle, &stitches, &rows)) {
        const char* side = GetMetric() ? "10cm" : "4 inches";
        WriteParagraph(stream, "Needle: " + FormatNumber(needle) + ", " + "Tension Square: " +
                                   PatternText("%d %s%s%d %s", stitches, "columns", " by ", rows, "rows") + " " +
                                   "for a " + side + " by " + side + " square");
    }
    double length = 0, units = 0;
    CString lengthUnit, unitLengthText, unitName;
    // A piece without stitches gets no usage line.
    if (ComputeYarnUsage(&length, &lengthUnit, &units, &unitLengthText, &unitName))
        WriteParagraph(stream, FormatYarnUsage("Yarn usage", length, lengthUnit, units, unitLengthText, unitName));
    WriteParagraph(stream, "");
}
