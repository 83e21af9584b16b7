/*
 * Shows the pages a chart takes at a given printout size while the user edits that size. Typing
 * and spin steps both end in ApplyPrintoutSize, which stores the size in the document before
 * RecalcLayout measures the printer's page and LayoutDesignPage works out the cells. The preview
 * is painted from m_info and m_layout, which must describe the same page: LayoutDesignPage leaves
 * a page's offsets in the first and returns its cells for the second.
 */
#include "printing/layout_of_design_pages_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "foundation/string_helpers.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/control_messages.h"
#include "printing/print_page_renderer.h"
#include "printing/print_pagination.h"
#include "printing/printer_dc.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kSizeEdit = 2284, kSizeSpin = 2285, kUnitsText = 1906, kPreviewButton = 2286;
// Inches in 10 cm (10 / 2.54), so a count per inch times this is the count per 10 cm.
constexpr double kSquaresPer10cm = 3.937007874015748;
constexpr double kLargestSize = 99.9;
constexpr int kMostPagesShown = 50;

} // namespace

// Clears the offsets in info first, so a caller that reuses one info for several pages does not
// carry over those of the page before. Without a document the default layout of one page by one
// comes back.
CDesignPageLayout LayoutDesignPage(CPrintPageInfo* info, int page)
{
    CDesignPageLayout layout;
    info->pageOffsetX = info->pageOffsetY = info->keyOffsetX = 0;
    int l = 0, t = 0, r = 0, b = 0;
    GetPrintArea(&l, &t, &r, &b);
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return layout;
    const CPrintOptions& options = document->GetPrintOptions();
    if (!GetPrintOption(5)) {
        // The columns are cut to the whole squares that fit across the page, and max keeps a
        // square width of 0 from dividing by zero. With a printable width of 2400 and squares of
        // 100, 24 columns fit.
        r = std::min(r, l + info->printableWidth / std::max(1, info->squareWidth));
        layout.page = layout.own = layout.bounds = MakePrintCellRect(l, t, r, b);
        // Half the width left over: 20 columns of 100 on 2400 leave 400, so the offset is 200. The
        // key shares this offset, worked out from the chart's width.
        const int offset = (info->printableWidth - (r - l) * info->squareWidth) / 2;
        if (options.GetCentreAcross())
            info->pageOffsetX = offset;
        if (options.GetCentreKey())
            info->keyOffsetX = offset;
        if (options.GetCentreDown())
            info->pageOffsetY = (info->printableHeight - (b - t) * info->squareHeight) / 2;
        return layout;
    }
    int across = 1, down = 1;
    GetTiledPageGrid(info, l, t, r, b, &across, &down, &layout.pagesAcross, &layout.pagesDown);
    layout.bounds = MakePrintCellRect(l, t, r, b);
    CPrintPageItem item;
    // A page number that yields no design page leaves page and own at their defaults, while the
    // page counts and bounds are still filled in.
    if (BuildPrintPageItem(nullptr, info, page, &item) && item.isDesignPage) {
        layout.page = item.cells;
        layout.own = item.ownArea;
    }
    return layout;
}

CLayoutOfDesignPagesDlg::CLayoutOfDesignPagesDlg(CWnd* parent) : CHelpDialog(444, parent)
{
    // The size is read before the dialog changes it, and kept in squares per inch whatever unit
    // the dialog shows.
    CTavelDoc* document = GetActiveDocument();
    m_savedSize = document ? document->GetPrintOptions().GetPrintoutSize() : 0.0;
    m_metric = GetStitchCountsAreMetric() != 0;
}

double CLayoutOfDesignPagesDlg::ToSquaresPerInch(double value) const
{
    // For example, 55 squares per 10 cm are 55 / 3.937 = 13.97 per inch.
    return m_metric ? value / kSquaresPer10cm : value;
}

BOOL CLayoutOfDesignPagesDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SetDlgItemText(kSizeEdit, FormatNumber(m_metric ? m_savedSize * kSquaresPer10cm : m_savedSize).GetString());
    // The spin button counts in tenths, so 999 stands for 99.9. The range has to be set before
    // ApplyPrintoutSize sets the position, because the control limits a position to its range.
    SendDlgItemMessage(kSizeSpin, UDM_SETRANGE32, 0, 999);
    ApplyPrintoutSize();
    if (m_metric)
        SetDlgItemText(kUnitsText, "Squares per 10cm");
    RecalcLayout();
    return TRUE;
}

void CLayoutOfDesignPagesDlg::ApplyPrintoutSize()
{
    // Rewriting the edit text below sends EN_CHANGE, which leads back here through OnCommand. The
    // flag ends that nested call at once.
    if (m_applying)
        return;
    m_applying = true;
    CString text;
    GetDlgItemText(kSizeEdit, text);
    const double typed = std::atof(text.GetString());
    // The comparison turns negative numbers into 0 and also NaN, which atof can return and clamp
    // would let through.
    const double value = std::clamp(typed >= 0 ? typed : 0.0, 0.0, kLargestSize);
    // The text is rewritten only when it says something else than the size
    // held, so that a decimal point being typed is kept.
    char* end = nullptr;
    // "12." reads as 12 and stays as typed, while "120" differs from the limited 99.9 and is
    // replaced. Empty or unreadable text is replaced too, as nothing was converted.
    const double read = std::strtod(text.GetString(), &end);
    if (text.IsEmpty() || end == text.GetString() || read != value)
        SetDlgItemText(kSizeEdit, FormatNumber(value).GetString());
    // Adding 0.5 rounds to the nearest tenth: 13.97 gives 140.2, cut to 140.
    SendDlgItemMessage(kSizeSpin, UDM_SETPOS32, 0, (LPARAM)(int)(value * 10 + 0.5));
    // Stored before RecalcLayout, which is given no size of its own.
    if (CTavelDoc* document = GetActiveDocument())
        document->GetPrintOptions().SetPrintoutSize(ToSquaresPerInch(value));
    RecalcLayout();
    if (CWnd* preview = GetDlgItem(kPreviewButton))
        preview->Invalidate();
    m_applying = false;
}

void CLayoutOfDesignPagesDlg::RecalcLayout()
{
    // Page size assumed when no printer context can be made; m_info then keeps what it held.
    m_deviceWidth = 2400;
    m_deviceHeight = 3000;
    if (HDC printer = CreatePrinterDC()) {
        int l = 0, t = 0, r = 0, b = 0;
        GetPrintArea(&l, &t, &r, &b);
        CalcPrintPageInfo(printer, &m_info, r - l, b - t);
        m_deviceWidth = GetHorzRes(printer, FALSE);
        m_deviceHeight = GetVertRes(printer, FALSE);
        DeletePrinterDC(printer);
    }
    // Page 1 stands for the whole layout here, since the page counts do not depend on the page
    // asked for.
    m_layout = LayoutDesignPage(&m_info, 1);
}

BOOL CLayoutOfDesignPagesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // EN_CHANGE comes with each edit of the text, so the preview follows the typing.
    if (id == kSizeEdit && code == EN_CHANGE) {
        ApplyPrintoutSize();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CLayoutOfDesignPagesDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (header && header->idFrom == (UINT_PTR)kSizeSpin && header->code == UDN_DELTAPOS) {
        const NMUPDOWN* step = (const NMUPDOWN*)lParam;
        CString text;
        // The position is in tenths of the unit shown: 139 and a step of 1 give "14.0". Steps past
        // either end are caught by ApplyPrintoutSize, which also sets the new position. The result
        // of 1 therefore keeps the control from moving by itself.
        text.Format("%.1f", (step->iPos + step->iDelta) / 10.0);
        SetDlgItemText(kSizeEdit, text.GetString());
        ApplyPrintoutSize();
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

LRESULT CLayoutOfDesignPagesDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && (int)item->CtlID == kPreviewButton) {
            DrawPreview(item);
            return TRUE;
        }
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

void CLayoutOfDesignPagesDlg::DrawPreview(const DRAWITEMSTRUCT* item)
{
    CDC* dc = CDC::FromHandle(item->hDC);
    const RECT area = item->rcItem;
    const int width = area.right - area.left, height = area.bottom - area.top;
    // Taken into locals because the loop below replaces m_layout for each page drawn.
    const int across = std::max(1, m_layout.pagesAcross), down = std::max(1, m_layout.pagesDown);
    // The largest square that fits the grid both ways. An area of 201 by 101 with 3 pages across
    // and 2 down gives min(200 / 3, 100 / 2) = 50.
    const int k = std::max(1, std::min((width - 1) / across, (height - 1) / down));
    dc->FillSolidRect(&area, RGB(0xC0, 0xC0, 0xC0));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    if (across * down > kMostPagesShown) {
        CString text;
        text.Format("%d design pages", across * down);
        RECT all = area;
        dc->DrawText(text, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc->SetBkMode(oldMode);
        return;
    }
    const int x0 = area.left + (width - k * across) / 2, y0 = area.top + (height - k * down) / 2;
    const bool numberedAcross = GetPrintPagesAcross() != 0;
    for (int i = 0; i < across; ++i) {
        for (int j = 0; j < down; ++j) {
            RECT box{x0 + i * k + 1, y0 + j * k + 1, x0 + i * k + k - 1, y0 + j * k + k - 1};
            dc->FillSolidRect(&box, RGB(0, 0, 0));
            InflateRect(&box, -1, -1);
            dc->FillSolidRect(&box, RGB(255, 255, 255));
            InflateRect(&box, -1, -1);
            // With 3 across and 2 down, the middle page of the second row (i = 1, j = 1) is 5 when
            // numbered across and 4 when numbered down.
            const int number = numberedAcross ? j * across + i + 1 : i * down + j + 1;
            // Must come before the drawing call, which reads this page's cells from m_layout and
            // its offsets from m_info.
            m_layout = LayoutDesignPage(&m_info, number);
            DrawDesignPagePreview(dc, box, number);
        }
    }
    // Puts page 1 back, so that the members again hold what RecalcLayout left.
    m_layout = LayoutDesignPage(&m_info, 1);
    dc->SetBkMode(oldMode);
}

// Scales the chart's place on the printer page down to the box. The products are formed in long
// long, as cells times square size times box width could overflow an int.
void CLayoutOfDesignPagesDlg::DrawDesignPagePreview(CDC* dc, const RECT& box, int number)
{
    const int w = box.right - box.left, h = box.bottom - box.top;
    const long long x0 = m_info.leftMargin + m_info.pageOffsetX, y0 = m_info.topMargin + m_info.pageOffsetY;
    const long long cw = (long long)(m_layout.page.right - m_layout.page.left) * m_info.squareWidth;
    const long long ch = (long long)(m_layout.page.bottom - m_layout.page.top) * m_info.squareHeight;
    const long long dw = std::max(1, m_deviceWidth), dh = std::max(1, m_deviceHeight);
    // The added 1 keeps a small chart at least a pixel wide and high. With a box 44 wide and a
    // device width of 2400, a chart from 150 to 2150 runs from 2 to 39 + 1 = 40; the limits below
    // keep it inside the box.
    RECT chart{box.left + (int)(w * x0 / dw), box.top + (int)(h * y0 / dh), box.left + (int)((cw + x0) * w / dw + 1),
               box.top + (int)((ch + y0) * h / dh + 1)};
    chart.right = std::min(chart.right, box.right);
    chart.bottom = std::min(chart.bottom, box.bottom);
    if (chart.right > chart.left && chart.bottom > chart.top)
        dc->FillSolidRect(&chart, RGB(0x80, 0x80, 0x80));
    CString text;
    text.Format("%d", number);
    RECT all = box;
    dc->DrawText(text, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CLayoutOfDesignPagesDlg::OnOK()
{
    CString text;
    GetDlgItemText(kSizeEdit, text);
    const double value = std::clamp(std::atof(text.GetString()), 0.0, kLargestSize);
    if (CTavelDoc* document = GetActiveDocument())
        document->GetPrintOptions().SetPrintoutSize(ToSquaresPerInch(value));
    CBaseDialog::OnOK();
}

void CLayoutOfDesignPagesDlg::OnCancel()
{
    // The saved size is already in squares per inch, so it goes back without conversion.
    if (CTavelDoc* document = GetActiveDocument())
        document->GetPrintOptions().SetPrintoutSize(m_savedSize);
    CBaseDialog::OnCancel();
}
