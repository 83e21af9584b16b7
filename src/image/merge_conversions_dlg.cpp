// Merge Conversions: another conversion of the same picture is shown
// beside the active design, and the cells sprayed over the active design's
// picture take the other conversion's stitches on OK.
#include "image/merge_conversions_dlg.h"
#include "foundation/dialog_helpers.h"
#include "foundation/memory.h"
#include "foundation/scroll_step.h"
#include "image/scroll_requests.h"

#include "chart/cell.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/base_dialog.h"
#include "foundation/program_settings.h"
#include "palette/palette_colour.h"
#include "platform/framework/doc_template.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/button.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "shell/help.h"
#include "threadusage/show_report_dlg.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr int kMergeComparisonList = 2137;
constexpr int kMergeLeftPreview = 1453, kMergeRightPreview = 1454, kMergeSprayEdit = 1528, kMergeSpraySpin = 1529;
constexpr int kMergeAllButton = 1456, kMergeClearAll = 1544;
constexpr int kMergeLeftBar = 2135, kMergeRightBar = 2136, kMergeVerticalBar = 2282, kMergeZoomList = 1719;
constexpr int kMergeShowSameList = 2287, kMergeLeftSettings = 2187, kMergeRightSettings = 2188;
constexpr int kMergeTitleLeft = 2292, kMergeTitleRight = 2293;
// The controls along the bottom of the dialog.
constexpr int kMergeBottomRow[] = {IDOK, IDCANCEL, 9, kMergeAllButton, kMergeClearAll, 2289, kMergeSprayEdit,
                                   kMergeSpraySpin, 2284, kMergeZoomList, 2288, kMergeShowSameList};
// Help contexts: the conversion settings' report and this command's.
constexpr int kConversionSettingsHelp = 4088, kMergeConversionsHelp = 4445;

// A control's rectangle in its dialog's client coordinates.
RECT ControlRect(HWND dialog, int id)
{
    RECT r{};
    HWND control = ::GetDlgItem(dialog, id);
    if (!control)
        return r;
    ::GetWindowRect(control, &r);
    POINT topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
    ::ScreenToClient(dialog, &topLeft);
    ::ScreenToClient(dialog, &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// Moves a control by (dx, dy) and makes it wider by dw and taller by dh.
void ShiftControl(HWND dialog, int id, int dx, int dy, int dw, int dh)
{
    HWND control = ::GetDlgItem(dialog, id);
    if (!control)
        return;
    const RECT r = ControlRect(dialog, id);
    ::MoveWindow(control, r.left + dx, r.top + dy, std::max((int)(r.right - r.left) + dw, 1),
                 std::max((int)(r.bottom - r.top) + dh, 1), TRUE);
}

class CMergeConversionsDlg;

// A design drawn cell by cell, fitted to the button; the right one shows
// the merged cells from the comparison design.
class CMergePreview : public CButton {
public:
    void Set(CMergeConversionsDlg* owner, CTavelDoc* document, BOOL merging)
    {
        m_owner = owner;
        m_document = document;
        m_merging = merging;
    }
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // The whole picture changes (every cell merged, cleared or tinted):
    // it is drawn again under the wait cursor, which a design of many
    // cells needs, while a spray's small redraws go without one.
    void RedrawWhole()
    {
        m_wholeRedraw = TRUE;
        Invalidate(FALSE);
    }
    // The cell under a client point; FALSE outside the design.
    BOOL CellAt(int x, int y, int* cx, int* cy) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Geometry(const RECT& client, double* size, double* left, double* top) const;

    CMergeConversionsDlg* m_owner = nullptr;
    CTavelDoc* m_document = nullptr;
    BOOL m_merging = FALSE;
    // The first drawing builds the whole picture too.
    BOOL m_wholeRedraw = TRUE;
};

class CMergeConversionsDlg : public CHelpDialog {
public:
    CMergeConversionsDlg(CTavelDoc* current, CTavelDoc* comparison)
        : CHelpDialog(IDD_MERGE_CONVERSIONS, nullptr), m_current(current), m_comparison(comparison),
          m_width(current->GetWidth()), m_height(current->GetHeight()),
          m_mask((size_t)std::max(m_width, 0) * (size_t)std::max(m_height, 0), 0)
    {
    }

    BOOL IsMerged(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < m_width && y < m_height && m_mask[(size_t)y * m_width + x];
    }
    CTavelDoc* Comparison() const { return m_comparison; }
    int GetZoom() const { return m_zoomIndex + 1; }
    int GetScrollX() const { return m_scrollX; }
    int GetScrollY() const { return m_scrollY; }
    // 0 off, 1 darker, 2 lighter: how cells on which both designs agree
    // are shown on the right.
    int GetShowSame() const { return m_showSameIndex; }

    // The spray of the right preview: cells round (cx, cy) merged or given
    // back their own stitches.
    void Spray(int cx, int cy, BOOL merge)
    {
        if (cx == m_lastX && cy == m_lastY && merge == m_lastMerge)
            return;
        m_lastX = cx;
        m_lastY = cy;
        m_lastMerge = merge;
        const int r = m_spraySize / 2;
        for (int dv = -r; dv <= m_spraySize - r; ++dv)
            for (int du = -r; du <= m_spraySize - r; ++du)
                if (std::sqrt((double)(du * du + dv * dv)) <= r)
                    MergeCell(cx + du, cy + dv, merge);
        m_right.Invalidate(FALSE);
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        CBaseDialog::DoDataExchange(dx);
        DDX_Text(dx, kMergeSprayEdit, m_spraySize);
    }
    BOOL OnInitDialog() override
    {
        CBaseDialog::OnInitDialog();
        FitToMainWindow();
        m_left.SubclassDlgItem(kMergeLeftPreview, this);
        m_right.SubclassDlgItem(kMergeRightPreview, this);
        m_left.Set(this, m_comparison, FALSE);
        m_right.Set(this, m_current, TRUE);
        CString title = m_comparison->GetTitle();
        SetDlgItemText(2292, title);
        title = "<Current design> ";
        title += m_current->GetTitle();
        SetDlgItemText(2293, title);
        SendDlgItemMessage(kMergeZoomList, CB_SETCURSEL, 0, 0);
        SendDlgItemMessage(kMergeShowSameList, CB_SETCURSEL, 0, 0);
        SetBars();
        // The designs' conversion settings can be shown when they keep any.
        EnableDlgItem(this, kMergeLeftSettings, m_comparison->GetConversionSettings() != nullptr);
        EnableDlgItem(this, kMergeRightSettings, m_current->GetConversionSettings() != nullptr);
        m_spraySize = std::clamp(GetMergeAreaBrushSize(), 1, 100);
        SendDlgItemMessage(kMergeSpraySpin, UDM_SETRANGE32, 1, 100);
        SendDlgItemMessage(kMergeSpraySpin, UDM_SETPOS32, 0, m_spraySize);
        UpdateData(FALSE);
        m_ready = TRUE;
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == kMergeSprayEdit && code == EN_CHANGE && m_ready) {
            BOOL ok = FALSE;
            const int size = (int)GetDlgItemInt(kMergeSprayEdit, &ok, TRUE);
            if (ok) {
                m_spraySize = std::clamp(size, 1, 100);
                // A size out of range shows as the size the spray takes.
                if (m_spraySize != size) {
                    SetDlgItemInt(kMergeSprayEdit, (UINT)m_spraySize, FALSE);
                    SendDlgItemMessage(kMergeSpraySpin, UDM_SETPOS32, 0, m_spraySize);
                }
            }
            m_lastX = m_lastY = -1;
            return TRUE;
        }
        if (code == BN_CLICKED && (id == kMergeAllButton || id == kMergeClearAll)) {
            for (int y = 0; y < m_height; ++y)
                for (int x = 0; x < m_width; ++x)
                    MergeCell(x, y, id == kMergeAllButton);
            // Cleared, the design is as it was: OK has nothing to write.
            if (id == kMergeClearAll)
                m_changed = FALSE;
            m_right.RedrawWhole();
            return TRUE;
        }
        if (code == CBN_SELCHANGE && id == kMergeZoomList) {
            OnZoom();
            return TRUE;
        }
        if (code == CBN_SELCHANGE && id == kMergeShowSameList) {
            const int index = (int)SendDlgItemMessage(kMergeShowSameList, CB_GETCURSEL, 0, 0);
            m_showSameIndex = index >= 0 && index <= 2 ? index : 0;
            m_right.RedrawWhole();
            return TRUE;
        }
        if (code == BN_CLICKED && (id == kMergeLeftSettings || id == kMergeRightSettings)) {
            CTavelDoc* document = id == kMergeLeftSettings ? m_comparison : m_current;
            if (document->GetConversionSettings()) {
                // Help in the report is that of the conversion settings;
                // back here it is Merge Conversions' again.
                SuspendHelpContext(FALSE);
                SetHelpContext(kConversionSettingsHelp, nullptr);
                CShowReportDlg report(this, document, TRUE);
                report.DoModal();
                SetHelpContext(kMergeConversionsHelp, nullptr);
                SuspendHelpContext(TRUE);
            }
            return TRUE;
        }
        return CHelpDialog::OnCommand(wParam, lParam);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if ((message == WM_HSCROLL || message == WM_VSCROLL) && m_ready) {
            const HWND bar = (HWND)lParam;
            const BOOL across = bar == ::GetDlgItem(m_hWnd, kMergeLeftBar) || bar == ::GetDlgItem(m_hWnd, kMergeRightBar);
            const BOOL down = bar == ::GetDlgItem(m_hWnd, kMergeVerticalBar);
            if (across || down) {
                OnScroll(across, LOWORD(wParam), (int)(short)HIWORD(wParam));
                return 0;
            }
        }
        return CBaseDialog::WindowProc(message, wParam, lParam);
    }
    void OnOK() override
    {
        SetMergeAreaBrushSize(m_spraySize);
        if (m_changed)
            WriteMergedCells();
        CBaseDialog::OnOK();
    }

private:
    // The dialog takes the main window's place: the previews share the
    // width gained and take the height, their bars, titles and buttons go
    // with them, and the bottom row moves down (packed when it would not
    // fit across).
    void FitToMainWindow()
    {
        CWnd* main = AfxGetMainWnd();
        if (!main || !main->GetSafeHwnd())
            return;
        RECT frame{}, own{};
        main->GetWindowRect(&frame);
        ::GetWindowRect(m_hWnd, &own);
        const int frameWidth = frame.right - frame.left;
        const int dh = (frame.bottom - frame.top) - (own.bottom - own.top);
        const int dw = (frameWidth - (own.right - own.left)) / 2;
        RECT row{};
        for (int id : kMergeBottomRow) {
            const RECT r = ControlRect(m_hWnd, id);
            if (id == kMergeBottomRow[0]) {
                row = r;
                continue;
            }
            row.left = std::min(row.left, r.left);
            row.right = std::max(row.right, r.right);
        }
        const int span = row.right - row.left;
        ::MoveWindow(m_hWnd, frame.left, frame.top, frameWidth, frame.bottom - frame.top, TRUE);
        HWND dialog = m_hWnd;
        ShiftControl(dialog, kMergeLeftPreview, 0, 0, dw, dh);
        ShiftControl(dialog, kMergeRightPreview, dw, 0, dw, dh);
        ShiftControl(dialog, kMergeLeftBar, 0, dh, dw, 0);
        ShiftControl(dialog, kMergeRightBar, dw, dh, dw, 0);
        ShiftControl(dialog, kMergeVerticalBar, dw, 0, 0, dh);
        ShiftControl(dialog, kMergeLeftSettings, dw / 2, dh, 0, 0);
        ShiftControl(dialog, kMergeRightSettings, 3 * dw / 2, dh, 0, 0);
        ShiftControl(dialog, kMergeTitleLeft, dw / 2, 0, 0, 0);
        ShiftControl(dialog, kMergeTitleRight, 3 * dw / 2, 0, 0, 0);
        if (frameWidth - span - 6 > 0) {
            for (int id : kMergeBottomRow)
                ShiftControl(dialog, id, dw, dh, 0, 0);
            return;
        }
        // Too narrow: every control of the row is narrowed in proportion
        // and the row starts at the left margin.
        RECT client{};
        ::GetClientRect(dialog, &client);
        const double scale = std::max((double)(client.right - 2 * row.left) / std::max(span, 1), 0.1);
        for (int id : kMergeBottomRow) {
            const RECT r = ControlRect(dialog, id);
            const int left = row.left + (int)((r.left - row.left) * scale);
            const int width = std::max((int)((r.right - r.left) * scale), 1);
            ::MoveWindow(::GetDlgItem(dialog, id), left, r.top + dh, width, r.bottom - r.top, TRUE);
        }
    }
    // The previews' picture size in pixels, less the frame.
    void InnerSize(int* width, int* height) const
    {
        RECT client{};
        ::GetClientRect(::GetDlgItem(m_hWnd, kMergeRightPreview), &client);
        *width = std::max((int)client.right - 2, 1);
        *height = std::max((int)client.bottom - 2, 1);
    }
    // Each bar spans the picture; a page is the part shown at the zoom.
    // At 100% the bars stay but do nothing.
    void SetBars()
    {
        int width = 0, height = 0;
        InnerSize(&width, &height);
        const int zoom = GetZoom();
        for (int id : {kMergeLeftBar, kMergeRightBar, kMergeVerticalBar}) {
            const BOOL across = id != kMergeVerticalBar;
            const int size = across ? width : height;
            SetScrollBarRange(::GetDlgItem(m_hWnd, id), size - 1, size / zoom, across ? m_scrollX : m_scrollY);
            ::EnableScrollBar(::GetDlgItem(m_hWnd, id), SB_CTL, zoom > 1 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
        }
    }
    void OnScroll(BOOL across, int code, int thumb)
    {
        int width = 0, height = 0;
        InnerSize(&width, &height);
        const int size = across ? width : height, page = size / GetZoom();
        int& position = across ? m_scrollX : m_scrollY;
        const int to = PictureScrollPosition(code, position, thumb, page, size);
        if (to < 0)
            return;
        if (to == position || GetZoom() <= 1)
            return;
        position = to;
        SetBars();
        m_left.Invalidate(FALSE);
        m_right.Invalidate(FALSE);
    }
    // The width of the design's picture at two pixels a cell, widened to
    // the preview's proportions when the preview is the wider.
    int PictureWidthAtTwoPixelsACell() const
    {
        RECT client{};
        ::GetClientRect(::GetDlgItem(m_hWnd, kMergeRightPreview), &client);
        const int w = std::max(m_width, 1), h = std::max(m_height, 1);
        const int cw = std::max((int)client.right, 1), ch = std::max((int)client.bottom, 1);
        return (double)ch / h >= (double)cw / w ? 2 * w : (int)(2.0 * h * cw / ch);
    }
    // A new zoom keeps the centre of the window shown; one that would show
    // fewer than 8 pixels of that picture across (four cells) is refused.
    void OnZoom()
    {
        const int old = m_zoomIndex;
        const int index = (int)SendDlgItemMessage(kMergeZoomList, CB_GETCURSEL, 0, 0);
        int width = 0, height = 0;
        InnerSize(&width, &height);
        if (index < 0 || PictureWidthAtTwoPixelsACell() / (index + 1) < 8) {
            SendDlgItemMessage(kMergeZoomList, CB_SETCURSEL, (WPARAM)old, 0);
            return;
        }
        m_zoomIndex = index;
        auto keepCentre = [&](int position, int size) {
            const int oldPage = size / (old + 1), newPage = size / (index + 1);
            return std::clamp(position + oldPage / 2 - newPage / 2, 0, std::max(size - newPage, 0));
        };
        m_scrollX = index == 0 ? 0 : keepCentre(m_scrollX, width);
        m_scrollY = index == 0 ? 0 : keepCentre(m_scrollY, height);
        SetBars();
        m_lastX = m_lastY = -1;
        m_left.Invalidate(FALSE);
        m_right.Invalidate(FALSE);
    }
    void MergeCell(int x, int y, BOOL merge)
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        // An empty cell of the comparison design has nothing to give, what
        // ever colour its threads are shown in.
        if (merge && !HasStitches(m_comparison, x, y))
            return;
        BYTE& bit = m_mask[(size_t)y * m_width + x];
        if (bit == (merge ? 1 : 0))
            return;
        bit = merge ? 1 : 0;
        m_changed = TRUE;
    }
    static BOOL HasStitches(CTavelDoc* document, int x, int y)
    {
        const CCell* cell = document->GetCellAt(x, y);
        if (cell && cell->IsNotAll(0))
            return TRUE;
        const CStitchCell* record = document->GetStitchCellAt(x, y);
        return record && !record->IsEmpty();
    }
    void WriteMergedCells()
    {
        int table[256];
        BOOL looked[256] = {};
        table[0] = 0;
        looked[0] = TRUE;
        auto map = [&](int k) {
            k &= 255;
            if (!looked[k]) {
                looked[k] = TRUE;
                const CPaletteColour colour = m_comparison->GetColourRef(m_comparison->GetChartName(), k);
                table[k] = m_current->FindOrAddColour(colour, k, TRUE);
            }
            return table[k];
        };
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                if (!IsMerged(x, y))
                    continue;
                const CCell* from = m_comparison->GetCellAt(x, y);
                if (from && from->IsNotAll(0)) {
                    CCell cell = *from;
                    // In reading order (top-left, top-right, bottom-left,
                    // bottom-right), the order new colours are added in.
                    for (int q : {CCell::TOP_LEFT, CCell::TOP_RIGHT, CCell::BOTTOM_LEFT, CCell::BOTTOM_RIGHT})
                        map(cell.GetQuarter(q));
                    cell.RemapColours(table);
                    m_current->SetCellAt(x, y, cell);
                }
                if (const CStitchCell* record = m_comparison->GetStitchCellAt(x, y)) {
                    CStitchCell copy = *record;
                    for (int part = 0; part < 8; ++part)
                        if (const CCell* p = copy.GetPart(part))
                            for (int q = 0; q < 4; ++q)
                                map(p->GetQuarter(q));
                    copy.RemapColours(table);
                    m_current->SetStitchCellAt(x, y, copy);
                }
            }
        m_current->SetChanged(TRUE);
        RequestViewRedraw();
    }

    CTavelDoc* m_current;
    CTavelDoc* m_comparison;
    int m_width, m_height;
    std::vector<BYTE> m_mask;
    CMergePreview m_left, m_right;
    int m_spraySize = 10;
    int m_lastX = -1, m_lastY = -1;
    BOOL m_lastMerge = FALSE;
    BOOL m_changed = FALSE;
    BOOL m_ready = FALSE;
    int m_zoomIndex = 0;
    int m_scrollX = 0, m_scrollY = 0;
    int m_showSameIndex = 0;
};

void CMergePreview::Geometry(const RECT& client, double* size, double* left, double* top) const
{
    const int w = std::max(m_document ? m_document->GetWidth() : 1, 1);
    const int h = std::max(m_document ? m_document->GetHeight() : 1, 1);
    const double fit = std::min((double)client.right / w, (double)client.bottom / h);
    const double fitLeft = (client.right - w * fit) / 2, fitTop = (client.bottom - h * fit) / 2;
    // Zoomed, the window of the fitted picture from the scroll position is
    // stretched onto the whole button.
    const int zoom = m_owner ? m_owner->GetZoom() : 1;
    const int scrollX = m_owner && zoom > 1 ? m_owner->GetScrollX() : 0;
    const int scrollY = m_owner && zoom > 1 ? m_owner->GetScrollY() : 0;
    *size = fit * zoom;
    *left = (fitLeft - scrollX) * zoom;
    *top = (fitTop - scrollY) * zoom;
}

BOOL CMergePreview::CellAt(int x, int y, int* cx, int* cy) const
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    double size, left, top;
    Geometry(client, &size, &left, &top);
    if (!m_document || size <= 0)
        return FALSE;
    *cx = (int)std::floor((x - left) / size);
    *cy = (int)std::floor((y - top) / size);
    return *cx >= 0 && *cy >= 0 && *cx < m_document->GetWidth() && *cy < m_document->GetHeight();
}

// A colour of the design as its palette shows it: the thread of its chart
// in the colours of the design's second chart.
static COLORREF ShownColour(CTavelDoc* design, int index)
{
    if (index > design->GetLastColourIndex())
        return RGB(0xC0, 0xC0, 0xC0);
    return design->GetColour(design->GetChartName(), index).GetChartRgb(design->GetSecondChartName());
}

void CMergePreview::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    ::FillRect(item->hDC, &item->rcItem, (HBRUSH)::GetStockObject(LTGRAY_BRUSH));
    if (!m_document || !m_owner)
        return;
    std::optional<CNestedWaitCursor> wait;
    if (m_wholeRedraw)
        wait.emplace();
    m_wholeRedraw = FALSE;
    double size, left, top;
    Geometry(item->rcItem, &size, &left, &top);
    const int showSame = m_merging ? m_owner->GetShowSame() : 0;
    static const int kQuarterX[4] = {0, 0, 1, 1}, kQuarterY[4] = {0, 1, 0, 1};
    for (int y = 0; y < m_document->GetHeight(); ++y)
        for (int x = 0; x < m_document->GetWidth(); ++x) {
            CTavelDoc* source = m_merging && m_owner->IsMerged(x, y) ? m_owner->Comparison() : m_document;
            const CCell* cell = source->GetCellAt(x, y);
            if (!cell)
                continue;
            const CCell* compared = showSame ? m_owner->Comparison()->GetCellAt(x, y) : nullptr;
            for (int q = 0; q < 4; ++q) {
                const int index = cell->GetQuarter(q);
                if (!index)
                    continue;
                COLORREF colour = ShownColour(source, index);
                // Where both designs show the same colour the cell is
                // darkened or lightened.
                const int other = compared ? compared->GetQuarter(q) : 0;
                if (other && ShownColour(m_owner->Comparison(), other) == colour) {
                    auto tint = [showSame](int c) { return showSame == 1 ? c / 2 : (c + 255) / 2; };
                    colour = RGB(tint(GetRValue(colour)), tint(GetGValue(colour)), tint(GetBValue(colour)));
                }
                HBRUSH brush = ::CreateSolidBrush(colour);
                const RECT r{(int)(left + (x + kQuarterX[q] * 0.5) * size), (int)(top + (y + kQuarterY[q] * 0.5) * size),
                             (int)std::ceil(left + (x + kQuarterX[q] * 0.5 + 0.5) * size),
                             (int)std::ceil(top + (y + kQuarterY[q] * 0.5 + 0.5) * size)};
                ::FillRect(item->hDC, &r, brush);
                ::DeleteObject(brush);
            }
        }
}

LRESULT CMergePreview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    int cx = 0, cy = 0;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MOUSEMOVE:
        // Only the current design's picture is sprayed.
        if (!m_merging || !m_owner)
            return 0;
        if (message == WM_MOUSEMOVE && !(wParam & (MK_LBUTTON | MK_RBUTTON)))
            return 0;
        if (!CellAt(x, y, &cx, &cy))
            return 0;
        m_owner->Spray(cx, cy, message == WM_LBUTTONDOWN || (message == WM_MOUSEMOVE && (wParam & MK_LBUTTON)));
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return 0;
    default:
        return CButton::WindowProc(message, wParam, lParam);
    }
}

// The other conversions of the active design's size, to compare with.
class CSelectComparisonDesignDlg : public CHelpDialog {
public:
    explicit CSelectComparisonDesignDlg(CTavelDoc* current) : CHelpDialog(IDD_SELECT_COMPARISON, nullptr), m_current(current) {}
    CTavelDoc* Chosen() const { return m_chosen; }

protected:
    BOOL OnInitDialog() override
    {
        CBaseDialog::OnInitDialog();
        CDocTemplate* docTemplate = m_current->GetDocTemplate();
        if (docTemplate) {
            POSITION position = docTemplate->GetFirstDocPosition();
            while (position) {
                auto* document = static_cast<CTavelDoc*>(docTemplate->GetNextDoc(position));
                if (document == m_current || !document->GetConversionSettings() ||
                    document->GetWidth() != m_current->GetWidth() || document->GetHeight() != m_current->GetHeight())
                    continue;
                m_documents.push_back(document);
                SendDlgItemMessage(kMergeComparisonList, LB_ADDSTRING, 0, (LPARAM)document->GetTitle().GetString());
            }
        }
        SendDlgItemMessage(kMergeComparisonList, LB_SETCURSEL, 0, 0);
        if (HWND ok = ::GetDlgItem(m_hWnd, IDOK))
            ::EnableWindow(ok, !m_documents.empty());
        return TRUE;
    }
    void OnOK() override
    {
        const int index = (int)SendDlgItemMessage(kMergeComparisonList, LB_GETCURSEL, 0, 0);
        if (index < 0 || index >= (int)m_documents.size())
            return;
        m_chosen = m_documents[(size_t)index];
        CBaseDialog::OnOK();
    }

private:
    CTavelDoc* m_current;
    std::vector<CTavelDoc*> m_documents;
    CTavelDoc* m_chosen = nullptr;
};

} // namespace

void RunMergeConversionsCommand()
{
    CTavelDoc* current = GetActiveDocument();
    if (!current)
        return;
    CSelectComparisonDesignDlg choose(current);
    if (choose.DoModal() != IDOK || !choose.Chosen())
        return;
    RecordUndoStep("Compare / Merge conversions", TRUE);
    CMergeConversionsDlg merge(current, choose.Chosen());
    merge.DoModal();
}
