/*
 * Offers the thread charts found in the colour key table of the active document and applies the
 * chosen one to its colours. The list is filled when the dialog opens, with the document's second
 * chart preselected where it is listed. OK takes the chart by its title, changes the document, and
 * then rebuilds the palette bar and redraws.
 */
#include "palette/refresh_colours_dlg.h"

#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "palette/palette_bar_requests.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "threads/chart_dialog_controls.h"
#include "threadusage/colour_key_table.h"

#include <algorithm>

namespace {

constexpr int kRefreshChartList = 1073;

} // namespace

CRefreshColoursDlg::CRefreshColoursDlg(CWnd* parent) : CHelpDialog(293, parent) {}

BOOL CRefreshColoursDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CTavelDoc* document = GetActiveDocument();
    // The charts the colours of the current scheme list, hidden ones left
    // out.
    CColourKeyTable table(document, 0);
    table.Build(FALSE, TRUE, FALSE);
    table.RemoveEmptyColumns(FALSE);
    // A name column, when the table has one, stands at index 0 and is not a chart, so the titles
    // start at 1.
    for (int k = table.HasNameColumn() ? 1 : 0; k < table.GetColumnCount(); ++k) {
        CString title;
        table.GetColumnTitle(&title, k);
        ::SendDlgItemMessage(m_hWnd, kRefreshChartList, CB_ADDSTRING, 0, (LPARAM)(const char*)title);
    }
    const CString selected = document ? document->GetSecondChartName() : CString();
    // A failed search gives -1, which the maximum below turns into 0, so the first chart is
    // selected instead.
    const int found =
        (int)::SendDlgItemMessage(m_hWnd, kRefreshChartList, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(const char*)selected);
    ::SendDlgItemMessage(m_hWnd, kRefreshChartList, CB_SETCURSEL, (WPARAM)std::max(found, 0), 0);
    return TRUE;
}

void CRefreshColoursDlg::OnOK()
{
    // The title is read while the combo box still exists. Without an active document OK only
    // closes the dialog.
    const CString chart = SelectedComboText(m_hWnd, kRefreshChartList);
    if (CTavelDoc* document = GetActiveDocument()) {
        document->ApplyChartColours(chart);
        SetActiveDocumentChanged(TRUE);
        RebuildPaletteBar();
        RedrawAll();
    }
    EndDialog(IDOK);
}

