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
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/button.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dc.h"
#include "foundation/top_down_pixels.h"
#include "shell/help.h"
#include "tools/area_selection.h"
#include "threadusage/show_report_dlg.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Sent by a preview that has no picture yet: both previews draw theirs.
constexpr int kBuildPreviewsCommand = 6999;
// The colour of a pixel nothing was drawn on, and of a colour index past
// the design's palette.
constexpr std::uint32_t kPreviewGround = 0xC0C0C0;

// A design drawn at two by two pixels a cell into a picture of the
// preview's proportions, inside a frame of one pixel, and stretched onto
// the button: cell (x, y) covers the pixels (marginX + 2x + 1 + i,
// marginY + 2y + 1 + j), i and j 0 or 1. The merging dialog works on
// these pixels: the right preview takes the comparison's pixels of the
// cells merged, and keeps a copy of its own to give them back.
class CMergePreview : public CButton {
public:
    void Set(CMergeConversionsDlg* owner, CTavelDoc* document, BOOL merging);
    // The picture's size and the chart's place in it, for the client's
    // proportions.
    void Layout();
    // The design drawn again into a new picture, under the wait cursor.
    void Rebuild();
    BOOL HasPicture() const { return !m_picture.empty(); }
    int GetInnerWidth() const { return m_bitmapWidth - 2; }
    int GetInnerHeight() const { return m_bitmapHeight - 2; }
    int GetMarginX() const { return m_marginX; }
    int GetMarginY() const { return m_marginY; }
    BOOL IsPixel(int x, int y) const
    {
        return HasPicture() && x >= 0 && y >= 0 && x < m_bitmapWidth && y < m_bitmapHeight;
    }
    std::uint32_t& Pixel(int x, int y) { return m_picture[(size_t)y * m_bitmapWidth + x]; }
    std::uint32_t UnmergedPixel(int x, int y) const { return m_unmerged[(size_t)y * m_bitmapWidth + x]; }
    // The picture as drawn, before any merge.
    void RestoreUnmerged() { m_picture = m_unmerged; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CMergeConversionsDlg* m_owner = nullptr;
    CTavelDoc* m_document = nullptr;
    // The right preview: sprayed, and keeps its unmerged picture.
    BOOL m_merging = FALSE;
    COLORREF m_colours[256] = {};
    int m_bitmapWidth = 1, m_bitmapHeight = 1;
    int m_marginX = 0, m_marginY = 0;
    // 32-bit pixels (0x00RRGGBB), rows from the top.
    std::vector<std::uint32_t> m_picture, m_unmerged;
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
        EnsurePictures();
        const int r = m_spraySize / 2;
        for (int dv = -r; dv <= m_spraySize - r; ++dv)
            for (int du = -r; du <= m_spraySize - r; ++du)
                if (std::sqrt((double)(du * du + dv * dv)) <= r)
                    MergeCell(cx + du, cy + dv, merge);
        m_right.Invalidate(FALSE);
    }
    // Both previews draw their designs, the comparison first: the right
    // one's merges copy its pixels.
    void BuildPreviews()
    {
        // One wait for the two.
        CNestedWaitCursor wait;
        m_left.Rebuild();
        m_right.Rebuild();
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
        // The bars and the zoom work in pixels of the pictures, whose size
        // the previews' proportions give.
        m_left.Layout();
        m_right.Layout();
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
        if (id == kBuildPreviewsCommand && lParam == 0) {
            BuildPreviews();
            return TRUE;
        }
        if (code == BN_CLICKED && id == kMergeAllButton) {
            EnsurePictures();
            for (int y = 0; y < m_height; ++y)
                for (int x = 0; x < m_width; ++x)
                    SetMaskBit(x, y, TRUE);
            Refresh();
            return TRUE;
        }
        if (code == BN_CLICKED && id == kMergeClearAll) {
            // Cleared, the design is as it was: OK has nothing to write.
            std::fill(m_mask.begin(), m_mask.end(), 0);
            m_changed = FALSE;
            if (m_showSameIndex != 0)
                Refresh();
            else
                m_right.Rebuild();
            return TRUE;
        }
        if (code == CBN_SELCHANGE && id == kMergeZoomList) {
            OnZoom();
            return TRUE;
        }
        if (code == CBN_SELCHANGE && id == kMergeShowSameList) {
            const int index = (int)SendDlgItemMessage(kMergeShowSameList, CB_GETCURSEL, 0, 0);
            m_showSameIndex = index >= 0 && index <= 2 ? index : 0;
            Refresh();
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
    // The left picture's size in pixels, less the frame: what the bars
    // scroll over (both previews show the same window).
    void InnerSize(int* width, int* height) const
    {
        *width = std::max(m_left.GetInnerWidth(), 1);
        *height = std::max(m_left.GetInnerHeight(), 1);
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
    // A new zoom keeps the centre of the window shown; one that would show
    // fewer than 8 pixels of that picture across (four cells) is refused.
    void OnZoom()
    {
        const int old = m_zoomIndex;
        const int index = (int)SendDlgItemMessage(kMergeZoomList, CB_GETCURSEL, 0, 0);
        int width = 0, height = 0;
        InnerSize(&width, &height);
        if (index < 0 || width / (index + 1) < 8) {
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
    void EnsurePictures()
    {
        if (!m_left.HasPicture() || !m_right.HasPicture())
            BuildPreviews();
    }
    // FALSE when the bit was already so.
    BOOL SetMaskBit(int x, int y, BOOL merge)
    {
        BYTE& bit = m_mask[(size_t)y * m_width + x];
        if (bit == (merge ? 1 : 0))
            return FALSE;
        bit = merge ? 1 : 0;
        // Merge All marks every cell, yet one that the comparison leaves
        // empty has nothing to give.
        if (merge && !HasStitches(m_comparison, x, y)) {
            bit = 0;
            return FALSE;
        }
        m_changed = TRUE;
        return TRUE;
    }
    static std::uint32_t Tinted(std::uint32_t pixel, int showSame)
    {
        std::uint32_t tinted = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const std::uint32_t c = (pixel >> shift) & 255;
            tinted |= (showSame == 1 ? c / 2 : (c + 255) / 2) << shift;
        }
        return tinted;
    }
    // The right picture's four pixels of cell (x, y) take the comparison's
    // (merge) or their own as first drawn; where the comparison's pixel is
    // the same, Show Same tints it.
    void MergeCell(int x, int y, BOOL merge)
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        if (!SetMaskBit(x, y, merge))
            return;
        const int c = m_right.GetMarginX() + 1 + 2 * x, d = m_right.GetMarginY() + 1 + 2 * y;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                if (!m_right.IsPixel(c + i, d + j))
                    continue;
                std::uint32_t& pixel = m_right.Pixel(c + i, d + j);
                if (merge) {
                    if (m_left.IsPixel(c + i, d + j))
                        pixel = m_left.Pixel(c + i, d + j);
                } else {
                    pixel = m_right.UnmergedPixel(c + i, d + j);
                }
                if (m_showSameIndex != 0 && m_left.IsPixel(c + i, d + j) && m_left.Pixel(c + i, d + j) == pixel)
                    pixel = Tinted(pixel, m_showSameIndex);
            }
        m_right.Invalidate(FALSE);
    }
    // The right picture again from its unmerged copy, with the merged
    // cells and Show Same's tints over it.
    void Refresh()
    {
        EnsurePictures();
        CNestedWaitCursor wait;
        m_right.RestoreUnmerged();
        if (m_changed || m_showSameIndex != 0)
            for (int y = 0; y < m_height; ++y)
                for (int x = 0; x < m_width; ++x) {
                    const BOOL merged = IsMerged(x, y);
                    if (!merged && m_showSameIndex == 0)
                        continue;
                    const int c = m_right.GetMarginX() + 1 + 2 * x, d = m_right.GetMarginY() + 1 + 2 * y;
                    for (int j = 0; j < 2; ++j)
                        for (int i = 0; i < 2; ++i) {
                            if (!m_right.IsPixel(c + i, d + j) || !m_left.IsPixel(c + i, d + j))
                                continue;
                            const std::uint32_t compared = m_left.Pixel(c + i, d + j);
                            std::uint32_t& pixel = m_right.Pixel(c + i, d + j);
                            if (compared == kPreviewGround)
                                continue;
                            if (merged)
                                pixel = compared;
                            if (m_showSameIndex != 0 && pixel == compared)
                                pixel = Tinted(pixel, m_showSameIndex);
                        }
                }
        m_right.Invalidate(FALSE);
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

void CMergePreview::Set(CMergeConversionsDlg* owner, CTavelDoc* document, BOOL merging)
{
    m_owner = owner;
    m_document = document;
    m_merging = merging;
    // Each colour as the design's palette shows it: the thread of its chart
    // in the colours of the design's second chart; past the palette, grey.
    for (int i = 0; i < 256; ++i)
        m_colours[i] = document && i <= document->GetLastColourIndex()
                           ? document->GetColour(document->GetChartName(), i).GetChartRgb(document->GetSecondChartName())
                           : RGB(0xC0, 0xC0, 0xC0);
}

void CMergePreview::Layout()
{
    RECT client{};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    const int cw = std::max((int)client.right, 1), ch = std::max((int)client.bottom, 1);
    const int w = std::max(m_document ? m_document->GetWidth() : 1, 1);
    const int h = std::max(m_document ? m_document->GetHeight() : 1, 1);
    m_marginX = m_marginY = 0;
    if ((double)ch / h >= (double)cw / w) {
        // Taller than the chart: the picture is as high as the client's
        // proportions make it, the chart centred down it.
        const int inner = (int)(2.0 * w * ch / cw);
        m_marginY = (inner - 2 * h) / 2;
        m_bitmapWidth = 2 * w + 2;
        m_bitmapHeight = inner + 2;
    } else {
        const int inner = (int)(2.0 * h * cw / ch);
        m_marginX = (inner - 2 * w) / 2;
        m_bitmapWidth = inner + 2;
        m_bitmapHeight = 2 * h + 2;
    }
}

void CMergePreview::Rebuild()
{
    if (!m_document)
        return;
    CNestedWaitCursor wait;
    Layout();
    HDC screen = ::GetDC(m_hWnd);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, m_bitmapWidth, m_bitmapHeight);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    m_document->CChart::DrawPreview(CDC::FromHandle(memory), 0, 0, m_bitmapWidth, m_bitmapHeight, m_colours, TRUE,
                                    FALSE, GetActiveAreaSelection().IsActive());
    ::SelectObject(memory, old);
    BITMAPINFO info = TopDownBitmapInfo(m_bitmapWidth, m_bitmapHeight);
    m_picture.assign((size_t)m_bitmapWidth * m_bitmapHeight, kPreviewGround);
    ::GetDIBits(memory, bitmap, 0, (UINT)m_bitmapHeight, m_picture.data(), &info, DIB_RGB_COLORS);
    for (std::uint32_t& pixel : m_picture)
        pixel &= 0xFFFFFF;
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(m_hWnd, screen);
    if (m_merging)
        m_unmerged = m_picture;
    Invalidate(FALSE);
}

void CMergePreview::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !m_owner)
        return;
    if (!HasPicture())
        ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, kBuildPreviewsCommand, 0);
    if (!HasPicture()) {
        ::FillRect(item->hDC, &item->rcItem, (HBRUSH)::GetStockObject(LTGRAY_BRUSH));
        return;
    }
    // The window of the picture inside its frame that the zoom and the
    // bars choose, stretched onto the whole button.
    const int zoom = std::max(m_owner->GetZoom(), 1);
    const int ww = std::max(GetInnerWidth() / zoom, 1), wh = std::max(GetInnerHeight() / zoom, 1);
    const int sx = std::clamp(m_owner->GetScrollX() + 1, 0, m_bitmapWidth - ww);
    const int sy = std::clamp(m_owner->GetScrollY() + 1, 0, m_bitmapHeight - wh);
    std::vector<std::uint32_t> window((size_t)ww * wh);
    for (int y = 0; y < wh; ++y)
        std::copy_n(m_picture.begin() + (ptrdiff_t)((size_t)(sy + y) * m_bitmapWidth + sx), ww,
                    window.begin() + (ptrdiff_t)((size_t)y * ww));
    DrawTopDownPixels(item->hDC, item->rcItem, window.data(), ww, wh);
}

LRESULT CMergePreview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MOUSEMOVE: {
        // Only the current design's picture is sprayed.
        if (!m_merging || !m_owner || m_owner->GetZoom() <= 0)
            return 0;
        if (message == WM_MOUSEMOVE && !(wParam & (MK_LBUTTON | MK_RBUTTON)))
            return 0;
        if (!HasPicture())
            ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, kBuildPreviewsCommand, 0);
        // The cell under the point in the stretched window. The window is
        // stretched onto the whole client, so the point is scaled by the
        // client's own width (scaling by two pixels less would take a cell
        // right of or below the one under the pointer near the far edges),
        // and a point in the margin left of or above the chart lies
        // outside it (halving towards zero would give cell 0).
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        const int rw = std::max((int)client.right, 1), rh = std::max((int)client.bottom, 1);
        const int zoom = m_owner->GetZoom();
        const int bx = x * (GetInnerWidth() / zoom) / rw + (zoom > 1 ? m_owner->GetScrollX() : 0) - m_marginX;
        const int by = y * (GetInnerHeight() / zoom) / rh + (zoom > 1 ? m_owner->GetScrollY() : 0) - m_marginY;
        const int cx = (int)std::floor(bx / 2.0), cy = (int)std::floor(by / 2.0);
        m_owner->Spray(cx, cy, message == WM_LBUTTONDOWN || (message == WM_MOUSEMOVE && (wParam & MK_LBUTTON)));
        return 0;
    }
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
