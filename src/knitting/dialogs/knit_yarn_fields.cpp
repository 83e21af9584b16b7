/*
 * Fills the needle and stitch type lists from the tension table and turns a chosen yarn or needle
 * into the counts of a tension square. Choosing a wool is a chain: PickWool runs the thread
 * charts, DescribeWool makes the text, and TakeYarnTension looks up the chart name and rewrites
 * the square. Nothing is kept here between calls. The caller owns the dialog, wool and square, and
 * has to put the changed wool text and counts on screen itself.
 */
#include "knitting/dialogs/knit_yarn_fields.h"

#include "foundation/dialog_helpers.h"
#include "knitting/dialogs/tension_square_fields.h"
#include "knitting/knit_tension_table.h"
#include "palette/palette_colour.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/wnd.h"
#include "threads/chart_column.h"
#include "threads/chart_entry.h"
#include "threads/edit_thread_charts_dlg.h"

#include <cstdlib>

namespace {

// The tension file's lists end at the first index it lacks; a damaged
// file cannot make them endless.
constexpr int kMostListed = 1000;

} // namespace

void FillNeedleList(CWnd* dialog, int comboId)
{
    // Emptying the list first keeps a second fill from doubling the entries. It also clears the
    // combo's edit text, so a caller sets the shown size after this call.
    dialog->SendDlgItemMessage(comboId, CB_RESETCONTENT);
    double size = 0.0;
    for (int index = 1; index <= kMostListed && CKnitTensionTable::GetNeedleSize(index, &size); ++index)
        dialog->SendDlgItemMessage(comboId, CB_ADDSTRING, 0, (LPARAM)(const char*)FormatNeedleSize(size));
}

void FillStitchTypeList(CWnd* dialog, int comboId)
{
    dialog->SendDlgItemMessage(comboId, CB_RESETCONTENT);
    CString name;
    for (int index = 1; index <= kMostListed && CKnitTensionTable::GetStitchType(index, name); ++index)
        dialog->SendDlgItemMessage(comboId, CB_ADDSTRING, 0, (LPARAM)(const char*)name);
}

BOOL PickWool(CWnd* parent, CPaletteColour& wool, CString& chart)
{
    // Declared outside the block because the dialog is given its address and is destroyed before
    // the choice is read.
    CChartColumn chosen;
    INT_PTR result;
    {
        CEditThreadChartsDlg dialog(0, &chosen, 0, 0, 1, 0, 0, parent);
        result = dialog.DoModal();
    }
    if (result == IDCANCEL || chosen.GetCount() < 1)
        return FALSE;
    const CChartEntry& entry = *chosen.GetEntry(0);
    wool.Clear();
    wool.SetName(entry.GetName());
    wool.SetChartRgb("", entry.GetRgb());
    wool.SetThreadNumber(entry.GetChartName(), entry.GetNumber());
    chart = entry.GetChartName();
    return TRUE;
}

CString DescribeWool(const CPaletteColour& wool)
{
    CString text;
    wool.Describe(&text);
    return text;
}

BOOL TakeYarnTension(const CString& chart, CTensionSquareFields& square, double* needle)
{
    int stitches = 0, rows = 0;
    if (!CKnitTensionTable::GetYarnTension(chart, needle, &stitches, &rows))
        return FALSE;
    square.SetCountsFromTension(stitches, rows);
    return TRUE;
}

BOOL TakeNeedleTension(double needle, CTensionSquareFields& square)
{
    int stitches = 0, rows = 0;
    if (!CKnitTensionTable::GetNeedleTension(needle, &stitches, &rows))
        return FALSE;
    square.SetCountsFromTension(stitches, rows);
    return TRUE;
}

// FALSE covers two cases: a cancelled pick, which changes nothing, and a yarn without a listed
// tension, where wool and woolText are already new but the square and needle field are not. The
// caller must therefore show woolText again even after FALSE.
BOOL SelectWoolTension(CWnd* dialog, CPaletteColour& wool, CString& woolText, CTensionSquareFields& square,
                       int needleId, double* needle)
{
    CString chart;
    if (!PickWool(dialog, wool, chart))
        return FALSE;
    woolText = DescribeWool(wool);
    if (!TakeYarnTension(chart, square, needle))
        return FALSE;
    dialog->SetDlgItemText(needleId, FormatNeedleSize(*needle));
    return TRUE;
}

double ChosenNeedle(CWnd* dialog, int comboId)
{
    return std::atof(GetComboText((CComboBox*)dialog->GetDlgItem(comboId)));
}

double ShownNeedle(CWnd* dialog, int comboId)
{
    CString text;
    dialog->GetDlgItemText(comboId, text);
    return std::atof(text);
}
