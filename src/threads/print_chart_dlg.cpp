/*
 * Prints a chart's entries as one running list, cut into printed columns and pages, after a dialog
 * has asked for the column count and the parts to show. OnOK takes in the settings, measures how
 * many entries fit in a column, lets the user choose a printer and passes the job to
 * PrintChartPages, which has DrawPage draw each requested page. GetPageCount and DrawPage both
 * depend on rows per column times columns, so the two values must not change while a job runs.
 * Measuring and drawing select the same font section, which keeps their line heights comparable.
 */
#include "threads/print_chart_dlg.h"

#include "palette/colour_math.h"
#include "platform/base/global_memory.h"
#include "platform/framework/print_dialog.h"
#include "platform/framework/win_app.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/dialog.h"
#include "platform/windows/window.h"
#include "printing/output_device.h"
#include "printing/print_page_loop.h"
#include "printing/printer_dc.h"
#include "shell/frame_commands.h"
#include "text/font_selection.h"
#include "text/printout_font.h"
#include "text/text_grid.h"
#include "threads/chart_entry.h"
#include "threads/thread_chart.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPrintChartColumnsEdit = 1690;
constexpr int kPrintChartColumnsSpin = 1691;
constexpr int kPrintChartFont = 1293;
constexpr const char* kPrintChartFontSection = "PrintChartFont";
// The lines of a page when no printer can be asked: eleven inches of
// six lines an inch.
constexpr int kUnmeasuredPageLines = 66;

// Measures the font selected at the moment, so the caller selects the chart font first. The
// minimum of 1 keeps MeasureRows from dividing by zero.
int LineHeight(CDC* dc)
{
    return std::max((int)dc->GetTextExtent(CString("8I")).cy, 1);
}

CString Decimal(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

} // namespace

CPrintChartDlg::CPrintChartDlg(CThreadChart* chart, CWnd* parent)
    : CHelpDialog(IDD_PRINT_CHART, parent), m_rowsPerColumn(kUnmeasuredPageLines - 3), m_chart(chart)
{
}

void CPrintChartDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, kPrintChartColumnsSpin, m_spin);
    DDX_Text(dx, kPrintChartColumnsEdit, m_columns);
    DDX_Check(dx, 2734, m_printNames);
    DDX_Check(dx, 2735, m_printNumbers);
    DDX_Check(dx, 2731, m_printBoxes);
    DDX_Check(dx, 2737, m_printCsi);
    DDX_Check(dx, 2736, m_printRgb);
}

BOOL CPrintChartDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_spin.SetRange(1, 10);
    // The member starts at 0, outside the spinner's range, and becomes 1 here before the controls
    // first show it.
    ClampColumns();
    UpdateData(FALSE);
    return TRUE;
}

void CPrintChartDlg::ClampColumns()
{
    m_columns = std::clamp(m_columns, 1, 10);
}

void CPrintChartDlg::MeasureRows(HDC printer)
{
    int lines = kUnmeasuredPageLines;
    if (printer) {
        CDC* dc = CDC::FromHandle(printer);
        CFontSelection font(dc, RGB(0, 0, 0), kPrintChartFontSection, nullptr);
        lines = dc->GetDeviceCaps(VERTRES) / LineHeight(dc);
    }
    // Three lines go to the heading, the gap below it and the table's titles. A page 3300 dots
    // high with lines of 50 has 66 lines and so 63 entries; at least 2 remain on the smallest
    // page.
    m_rowsPerColumn = std::max(lines, 5) - 3;
}

int CPrintChartDlg::GetPageCount() const
{
    const int perPage = std::max(m_rowsPerColumn * m_columns, 1);
    const int total = m_chart ? m_chart->GetTotalCount() : 0;
    // Rounds up, so a part-filled page counts: 200 entries at 63 rows and 2 columns give (200 +
    // 125) / 126 = 2. An empty chart gives 0.
    return (total + perPage - 1) / perPage;
}

void CPrintChartDlg::OnOK()
{
    UpdateData(TRUE);
    ClampColumns();
    UpdateData(FALSE);
    HDC measuring = CreatePrinterDC();
    MeasureRows(measuring);
    // From here on the handle's value only tells whether a printer was measured; the context
    // itself is gone.
    DeletePrinterDC(measuring);
    // An empty chart still gets a page range of 1 to 1 for the print dialog.
    const int pages = std::max(GetPageCount(), 1);

    PRINTDLG pd{};
    pd.lStructSize = 66;
    pd.hwndOwner = GetMainWindowHandle();
    pd.Flags = PD_RETURNDC | PD_COLLATE;
    pd.nFromPage = pd.nMinPage = 1;
    pd.nToPage = pd.nMaxPage = (WORD)std::min(pages, 0xFFFF);
    pd.nCopies = 1;
    // Without a confirmed choice this dialog stays open, with its settings intact.
    if (!PrintDlg(&pd))
        return;
    if (CWinApp* app = AfxGetApp(); app && pd.hDevMode) {
        if (const auto* mode = (const DEVMODE*)GlobalLock(pd.hDevMode)) {
            app->SetPrinterDeviceDefaults(*mode);
            GlobalUnlock(pd.hDevMode);
        }
    }
    // Without a printer to measure beforehand, the chosen one is measured.
    if (!measuring && pd.hDC)
        MeasureRows(pd.hDC);
    PrintChartPages(this, &pd);
    // PD_RETURNDC makes the context ours to delete, and the two memory handles ours to free, once
    // the pages are done.
    if (pd.hDC)
        DeleteDC(pd.hDC);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
    EndDialog(IDOK);
}

BOOL CPrintChartDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kPrintChartColumnsEdit && code == EN_KILLFOCUS) {
        // All fields are read before any is written back, so check boxes changed meanwhile keep
        // their state. A typed 25 turns into 10 when the edit loses the focus.
        UpdateData(TRUE);
        ClampColumns();
        UpdateData(FALSE);
        return TRUE;
    }
    if (code == BN_CLICKED && id == kPrintChartFont) {
        ChooseSettingsFont(kPrintChartFontSection, this);
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CPrintChartDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    if (change && change->hdr.code == UDN_DELTAPOS && change->hdr.idFrom == (UINT_PTR)kPrintChartColumnsSpin) {
        UpdateData(TRUE);
        // Position plus proposed step gives the new count, and the clamp holds it at the ends: 10
        // + 1 stays 10.
        m_columns = change->iPos + change->iDelta;
        ClampColumns();
        UpdateData(FALSE);
        // The columns edit holds the value; the spinner's own step is refused.
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CPrintChartDlg::DrawPage(CDC* dc, int page)
{
    if (!dc || !m_chart)
        return;
    const int columns = std::max(m_columns, 1);
    const int pageWidth = dc->GetDeviceCaps(HORZRES);
    const int pageHeight = dc->GetDeviceCaps(VERTRES);
    int boxWidth = m_printBoxes ? GetLogPixelsX(dc, FALSE) : 0;
    int gap = 0;
    int columnWidth = pageWidth;
    if (columns > 1) {
        columnWidth = pageWidth / columns;
        gap = columnWidth / 10;
        // The gap is a tenth of an even share, and the columns then split what the gaps leave. A
        // width of 2400 in 3 columns gives a share of 800, a gap of 80 and columns of (2400 - 160)
        // / 3 = 746.
        columnWidth = (pageWidth - (columns - 1) * gap) / columns;
    }
    // Boxes take at most a fifth of the column, 149 of 746, so that narrow columns keep room for
    // the text.
    boxWidth = std::min(boxWidth, columnWidth / 5);
    CFontSelection font(dc, RGB(0, 0, 0), kPrintChartFontSection, nullptr);
    // The heading names the chart its first entry comes from; entries read
    // from a text list carry no chart name of their own.
    CString heading = m_chart->GetTotalCount() > 0 ? m_chart->GetEntryChartName(0, 0) : CString();
    if (heading.IsEmpty())
        heading = m_chart->GetName();
    dc->TextOut(0, 0, heading);
    // Taken after the font selection above, since it measures the selected font.
    const int lineHeight = LineHeight(dc);
    COutputDevice device(dc);
    for (int i = 0; i < columns; ++i) {
        const int x = (columnWidth + gap) * i;
        const CRect area(x + boxWidth, 2 * lineHeight, x + columnWidth, pageHeight);
        // Position in the whole chart of this column's first entry, counted from 0. Page 2 with 3
        // columns of 63 rows starts its second column at (1 * 3 + 1) * 63 = 252.
        const long long first = ((long long)(page - 1) * columns + i) * m_rowsPerColumn;
        CTextGrid grid;
        int titleColumn = 0;
        // Titles fill row 0 from left to right. The entry cells below test the same switches in
        // the same order, which keeps values under their titles; a new field has to be added in
        // both places.
        auto title = [&](const char* text) { grid.SetCell(0, titleColumn++, text); };
        if (m_printNumbers)
            title("Number");
        if (m_printNames)
            title("Name");
        if (m_printRgb) {
            title("Red");
            title("Green");
            title("Blue");
        }
        if (m_printCsi) {
            title("Col");
            title("Sat");
            title("Int");
        }
        // Counts through the chart's columns as if they were one list, so a printed column may run
        // across a chart column's end.
        int position = 0;
        for (int column = 0; column < m_chart->GetColumnCount(); ++column)
            for (int index = 0; index < m_chart->GetColumnLength(column); ++index, ++position) {
                if (position < first || position >= first + m_rowsPerColumn)
                    continue;
                // Row 0 holds the titles: with first at 252, entry 255 goes into row 4.
                const int row = (int)(position - first) + 1;
                const CChartEntry entry = m_chart->GetEntry(column, index);
                const COLORREF rgb = entry.GetRgb();
                // The table begins two lines down, so row 1 has its box between 3 and 4 line
                // heights. An eighth of the box width stays free before the text; with boxes
                // switched off the rectangle has no width.
                const CRect box(x, (row + 2) * lineHeight, x + boxWidth * 7 / 8, (row + 3) * lineHeight);
                // A solid brush, not FillSolidRect: that one leaves the box's
                // colour as the context's background colour, and the table's
                // text was then printed on bands of the last box's colour.
                CBrush brush(rgb);
                dc->FillRect(&box, &brush);
                int cell = 0;
                if (m_printNumbers)
                    grid.SetCell(row, cell++, entry.GetNumber());
                if (m_printNames)
                    grid.SetCell(row, cell++, entry.GetName());
                if (m_printRgb) {
                    grid.SetCell(row, cell++, Decimal(GetRValue(rgb)));
                    grid.SetCell(row, cell++, Decimal(GetGValue(rgb)));
                    grid.SetCell(row, cell++, Decimal(GetBValue(rgb)));
                }
                if (m_printCsi) {
                    int hue = 0, saturation = 0, value = 0;
                    RgbToHsv(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), &hue, &saturation, &value);
                    grid.SetCell(row, cell++, Decimal(hue));
                    grid.SetCell(row, cell++, Decimal(saturation));
                    grid.SetCell(row, cell++, Decimal(value));
                }
            }
        // The table is drawn once its cells are all set, after the boxes of this column.
        grid.Draw(&device, area, TRUE, TRUE);
    }
}

// The context stays the caller's to delete. The main window is disabled for the length of the job
// and enabled again whether or not printing succeeded; the early return comes before that, so it
// leaves the window untouched.
BOOL PrintChartPages(CPrintChartDlg* dialog, PRINTDLG* pd)
{
    if (!dialog || !pd || !pd->hDC)
        return FALSE;
    HWND mainWindow = GetMainWindowHandle();
    if (mainWindow)
        EnableWindow(mainWindow, FALSE);
    const BOOL printed =
        PrintPageLoop(pd, dialog->GetPageCount(), [dialog](CDC* dc, int page) { dialog->DrawPage(dc, page); });
    if (mainWindow)
        EnableWindow(mainWindow, TRUE);
    return printed;
}
