/*
 * Shows a picture scaled to a panel and lets the user spray marks on it with the mouse, either for
 * the area to convert or for the important pixels. The dialog hands the converter to the panel,
 * and a timer tick makes the panel copy the colours and existing marks into arrays of panel size.
 * Spraying, Select All and Clear All change just those arrays; the converter gets the marks when
 * OK leads to Commit, which samples one panel pixel for each picture pixel. Zoom and scrolling
 * alter what is drawn and how a mouse position is read, not the arrays.
 */
#include "image/important_colours_dlg.h"
#include "foundation/dialog_item_visibility.h"
#include "foundation/scroll_step.h"
#include "image/scroll_requests.h"

#include "foundation/help_topic_dialog.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "foundation/top_down_pixels.h"
#include "image/image_converter.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_types.h"
#include "platform/windows/button.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/message_box.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kPanel = 1453, kSprayEdit = 1528, kSpraySpin = 1529, kDimList = 1542, kSelectAll = 1456,
              kClearAll = 1544;
// The fallback handed to GetPixelColour for points off the picture. Its high byte is set, while
// RGB() leaves that byte zero, so it cannot equal a colour made that way.
constexpr COLORREF kOutsidePicture = 0x12345678;

// The picture at panel resolution: each panel pixel's colour, whether it
// is dimmed (unmarked) and whether it lies outside the picture.
class CImportantColoursImageButton : public CButton {
public:
    // Keeps the pointer without owning it. Layout and the marking methods read through it, so this
    // must come before SizeInPicturePixels or Build.
    void SetConverter(CImageConverter* converter, BOOL areaMode)
    {
        m_converter = converter;
        m_areaMode = areaMode;
    }
    void SetDimMode(int mode) { m_dimMode = mode; }
    void SetSpraySize(int size) { m_spraySize = size; }
    // Zoom in halves (2 is 100%) and the window's corner in picture
    // pixels; at 100% the whole picture shows.
    void SetZoomAndScroll(int zoomHalves, int x, int y)
    {
        m_zoomHalves = std::max(zoomHalves, 2);
        // The dialog scrolls in picture pixels but the arrays are in panel pixels, hence the
        // scale: at 2.5 panel pixels per picture pixel, position 10 becomes 25.
        m_scrollX = m_zoomHalves <= 2 ? 0 : (int)(x * m_scale);
        m_scrollY = m_zoomHalves <= 2 ? 0 : (int)(y * m_scale);
    }

    // The panel's client size divided by the scale its picture is shown at.
    int SizeInPicturePixels(BOOL across) const
    {
        // Lays the panel out anew rather than reading m_scale, because the dialog sets its scroll
        // bars before the first Build has filled that field.
        const PicturePanelLayout layout = Layout();
        return std::max((int)((across ? layout.width : layout.height) / layout.scale), 1);
    }

    void Build()
    {
        // Every pixel of the panel is looked up in the picture.
        CNestedWaitCursor wait;
        // The geometry is copied into fields so that spraying, sampling and drawing keep using the
        // one the arrays were filled with.
        const PicturePanelLayout layout = Layout();
        m_scale = layout.scale;
        m_marginX = layout.marginX;
        m_marginY = layout.marginY;
        const int cw = layout.width, ch = layout.height;
        m_width = cw;
        m_height = ch;
        m_colours.assign((size_t)cw * ch, 0);
        m_dimmed.assign((size_t)cw * ch, 0);
        m_outside.assign((size_t)cw * ch, 0);
        // Marks already in the converter are read back just for a non-zero import mode; otherwise
        // the whole picture starts unmarked.
        const BOOL reconverting = m_converter->GetImportMode() != 0;
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) {
                // The margin is tested first because the cast rounds towards zero: with margin 10
                // and scale 4, x = 9 gives -0.25, which would become column 0 and smear the
                // picture's edge into the margin.
                const int px = x >= m_marginX ? (int)((x - m_marginX) / m_scale) : -1;
                const int py = y >= m_marginY ? (int)((y - m_marginY) / m_scale) : -1;
                const COLORREF c = m_converter->GetPixelColour(px, py, kOutsidePicture);
                const size_t at = (size_t)y * cw + x;
                if (c == kOutsidePicture) {
                    m_outside[at] = 1;
                    m_colours[at] = 0x6f6f6f;
                    continue;
                }
                // COLORREF holds red in its low byte, while the panel's words hold it in bits 16
                // to 23, so red and blue change places.
                m_colours[at] = ((std::uint32_t)GetRValue(c) << 16) | ((std::uint32_t)GetGValue(c) << 8) | GetBValue(c);
                const BOOL marked = reconverting && (m_areaMode ? m_converter->IsInConvertArea(px, py)
                                                                : m_converter->IsImportantPixel(px, py));
                m_dimmed[at] = marked ? 0 : 1;
            }
        // From here on Spray and Commit act and DrawItem shows the picture instead of plain grey.
        m_built = TRUE;
        Invalidate(TRUE);
    }

    // Marks or unmarks a round patch about m_spraySize picture pixels across, centred on the
    // picture pixel under the mouse. The patch is made of blocks, each the panel area of one
    // picture pixel, so its size follows the picture and not the screen.
    void Spray(int x, int y, BOOL unmark)
    {
        if (!m_built)
            return;
        if (m_zoomHalves > 2) {
            // The point on the zoomed window, in panel pixels.
            RECT client{};
            ::GetClientRect(m_hWnd, &client);
            // The window shown is the panel's size times 2 / m_zoomHalves. With a panel and client
            // 600 wide and m_zoomHalves 4 it spans 300, so x = 100 lands 50 pixels right of
            // m_scrollX. The lower limit of 1 avoids dividing by zero.
            const int rw = std::max((int)client.right, 1), rh = std::max((int)client.bottom, 1);
            x = x * (m_width * 2 / m_zoomHalves) / rw + m_scrollX;
            y = y * (m_height * 2 / m_zoomHalves) / rh + m_scrollY;
        }
        const int pw = m_converter->GetImageWidth(), ph = m_converter->GetImageHeight();
        // The block of the picture pixel under the mouse, counted from the
        // picture's corner so that a block never straddles two pixels. Over
        // the margin it lies outside the picture, and the spray marks the
        // blocks it reaches inside.
        const double x2 = std::ceil(std::floor((x - m_marginX) / m_scale) * m_scale + m_marginX);
        // Rounds up to the block's first panel pixel, as SampleY does, so the centre block
        // includes the pixel Commit will read. With margin 10 and scale 2.5, y = 19 is in picture
        // row 3, which starts at 17.5 and so at panel row 18.
        const double y2 = std::ceil(std::floor((y - m_marginY) / m_scale) * m_scale + m_marginY);
        const double right = std::trunc(pw * m_scale + m_marginX), bottom = std::trunc(ph * m_scale + m_marginY);
        const double half = m_spraySize / 2.0;
        // One more than the radius, so the square scanned holds the whole circle; the distance
        // test trims it. Size 1 has radius 0.5 and keeps the centre block alone, size 2 adds its
        // four direct neighbours, and size 10 is 11 blocks wide, from -5 to 5.
        const int reach = (int)half + 1;
        for (int dv = -reach; dv <= reach; ++dv)
            for (int du = -reach; du <= reach; ++du) {
                if (std::sqrt((double)(du * du + dv * dv)) > half)
                    continue;
                const double bx = x2 + du * m_scale, by = y2 + dv * m_scale;
                if (bx < m_marginX || bx >= right || by < m_marginY || by >= bottom)
                    continue;
                for (int py = (int)std::ceil(by); py < by + m_scale && py < bottom; ++py)
                    for (int px = (int)std::ceil(bx); px < bx + m_scale && px < right; ++px)
                        SetDimmed(px, py, unmark);
            }
        // Even a marking stroke ends the "all selected" state, so that OnOK writes the individual
        // marks instead of leaving without a mask.
        m_allSelected = FALSE;
        Invalidate(FALSE);
    }

    void MarkAll(BOOL mark)
    {
        // Margin pixels are skipped, since they carry no mark.
        for (size_t i = 0; i < m_dimmed.size(); ++i)
            if (!m_outside[i])
                m_dimmed[i] = mark ? 0 : 1;
        m_allSelected = mark;
        if (m_hWnd)
            Invalidate(TRUE);
    }
    BOOL IsAllSelected() const { return m_allSelected; }

    // Asks the panel's arrays, not the converter, so it sees marks that are not yet committed.
    // Before Build the panel has no size and the answer is FALSE.
    BOOL AnyMarked() const
    {
        for (int j = 0; j < m_converter->GetImageHeight(); ++j)
            for (int i = 0; i < m_converter->GetImageWidth(); ++i)
                if (SampleMarked(i, j))
                    return TRUE;
        return FALSE;
    }

    // Closes the gaps first, then writes a bit for every picture pixel, cleared ones included, so
    // marks left from an earlier run are overwritten. Before Build it returns and the converter
    // keeps what it had.
    void Commit()
    {
        if (!m_built)
            return;
        const int pw = m_converter->GetImageWidth(), ph = m_converter->GetImageHeight();
        // Lone gaps in a marked area are closed: a pixel with at least six
        // marked neighbours is marked.
        if (pw >= 3 && ph >= 3)
            for (int j = 0; j < ph; ++j)
                for (int i = 0; i < pw; ++i) {
                    // The scan works in place, so a pixel filled here counts as marked for those
                    // to its right and below.
                    int marked = 0;
                    for (int dj = -1; dj <= 1; ++dj)
                        for (int di = -1; di <= 1; ++di) {
                            if (!di && !dj)
                                continue;
                            const int ni = i + di;
                            // The edges differ: rows beyond the top and bottom repeat the edge
                            // row, while columns beyond the sides count as marked. A pixel in the
                            // left column away from the corners thus starts with three and needs
                            // three more of its five real neighbours.
                            const int nj = std::clamp(j + dj, 0, ph - 1);
                            marked += (ni < 0 || ni >= pw || SampleMarked(ni, nj)) ? 1 : 0;
                        }
                    if (marked >= 6)
                        SetDimmed(SampleX(i), SampleY(j), FALSE);
                }
        for (int j = 0; j < ph; ++j)
            for (int i = 0; i < pw; ++i) {
                const BOOL bit = SampleMarked(i, j);
                if (m_areaMode)
                    m_converter->SetAreaPixel(i, j, bit);
                else
                    m_converter->SetImportantPixel(i, j, bit);
            }
    }

    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        if (!item)
            return;
        if (!m_built) {
            ::FillRect(item->hDC, &item->rcItem, (HBRUSH)::GetStockObject(GRAY_BRUSH));
            return;
        }
        // Dimming is applied to a copy at each paint, so m_colours stays intact and a new dim mode
        // or mark needs a repaint, not another Build.
        std::vector<std::uint32_t> shown(m_colours.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            std::uint32_t c = m_colours[i];
            if (m_dimmed[i] && !m_outside[i]) {
                std::uint32_t dim = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const std::uint32_t v = (c >> shift) & 255;
                    // Mode 1 fades towards white, other modes towards black: 100 becomes 178 or
                    // 50. Neither result exceeds 255, so no channel spills into the next.
                    dim |= (m_dimMode == 1 ? (v + 256) / 2 : v / 2) << shift;
                }
                c = dim;
            }
            shown[i] = c;
        }
        // Zoomed, only the window from the scroll position is stretched
        // onto the panel.
        int ww = m_width, wh = m_height;
        if (m_zoomHalves > 2) {
            ww = std::max(m_width * 2 / m_zoomHalves, 1);
            wh = std::max(m_height * 2 / m_zoomHalves, 1);
            // The scroll position comes from rounded conversions, so it is held to the last full
            // window; beyond that the copy below would read past a row or past the array.
            const int sx = std::clamp(m_scrollX, 0, m_width - ww), sy = std::clamp(m_scrollY, 0, m_height - wh);
            std::vector<std::uint32_t> window((size_t)ww * wh);
            for (int y = 0; y < wh; ++y)
                std::copy_n(shown.begin() + (ptrdiff_t)((size_t)(sy + y) * m_width + sx), ww,
                            window.begin() + (ptrdiff_t)((size_t)y * ww));
            shown.swap(window);
        }
        DrawTopDownPixels(item->hDC, item->rcItem, shown.data(), ww, wh);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Mouse coordinates are signed 16-bit values; without the cast to short a point left of or
        // above the panel would turn into a large positive one.
        const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
        switch (message) {
        // Mouse presses stop here and do not reach CButton, so the left button marks and the right
        // one unmarks instead of pushing the control.
        case WM_LBUTTONDOWN: Spray(x, y, FALSE); return 0;
        case WM_RBUTTONDOWN: Spray(x, y, TRUE); return 0;
        case WM_MOUSEMOVE:
            // With both buttons held, marking wins.
            if (wParam & MK_LBUTTON)
                Spray(x, y, FALSE);
            else if (wParam & MK_RBUTTON)
                Spray(x, y, TRUE);
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
            return 0;
        default:
            return CButton::WindowProc(message, wParam, lParam);
        }
    }

private:
    // Without a window the client rectangle stays empty, and LayOutPicturePanel then treats it as
    // one pixel by one.
    PicturePanelLayout Layout() const
    {
        RECT client{};
        if (m_hWnd)
            ::GetClientRect(m_hWnd, &client);
        return LayOutPicturePanel(client.right, client.bottom, m_converter->GetImageWidth(),
                                  m_converter->GetImageHeight(), m_areaMode);
    }
    // The first panel pixel showing picture pixel i (j).
    int SampleX(int i) const { return (int)std::ceil(i * m_scale + m_marginX); }
    int SampleY(int j) const { return (int)std::ceil(j * m_scale + m_marginY); }
    // Reads the mark of a picture pixel from the one panel pixel that stands for it. Below scale 1
    // several picture pixels can share that panel pixel, and with it the mark. A sample that falls
    // off the panel or in the margin counts as unmarked.
    BOOL SampleMarked(int i, int j) const
    {
        const int x = SampleX(i), y = SampleY(j);
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return FALSE;
        const size_t at = (size_t)y * m_width + x;
        return !m_outside[at] && !m_dimmed[at];
    }
    // Ignores points off the panel and in the margin, so callers need not check them.
    void SetDimmed(int x, int y, BOOL dimmed)
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        const size_t at = (size_t)y * m_width + x;
        if (!m_outside[at])
            m_dimmed[at] = dimmed ? 1 : 0;
    }

    // Borrowed from the dialog, never deleted here.
    CImageConverter* m_converter = nullptr;
    BOOL m_areaMode = FALSE;
    int m_dimMode = 0;
    int m_spraySize = 10;
    // Panel pixels per picture pixel.
    double m_scale = 1.0;
    int m_marginX = 0, m_marginY = 0;
    int m_width = 0, m_height = 0;
    // These three arrays run row by row with m_width entries to a row, so pixel (x, y) is at y *
    // m_width + x. In m_dimmed, 1 means unmarked.
    std::vector<std::uint32_t> m_colours;
    std::vector<BYTE> m_dimmed, m_outside;
    BOOL m_built = FALSE;
    BOOL m_allSelected = FALSE;
    int m_zoomHalves = 2;
    int m_scrollX = 0, m_scrollY = 0;
};

// Mode 1 edits the area to convert, with zoom and scroll bars; other modes edit the important
// pixels at 100%. The dialog owns the panel object, the zoom and the scroll position, and passes
// each change on to the panel.
class CSelectImportantColoursDlg : public CHelpTopicDialog {
public:
    CSelectImportantColoursDlg(CImageConverter* converter, CWnd* parent, int mode)
        : CHelpTopicDialog(mode == 1 ? IDD_CONVERT_AREA : IDD_IMPORTANT_COLOURS, parent,
                           mode == 1 ? "Convert Image: Convert Area:" : "Convert Image: Select Important Colours:"),
          m_converter(converter),
          m_mode(mode)
    {
        // The saved setting is used as an index into the dim list, so a value other than 0 or 1
        // falls back to the first entry.
        m_dimModeIndex = GetImportAreaPreviewMode();
        if (m_dimModeIndex > 1 || m_dimModeIndex < 0)
            m_dimModeIndex = 0;
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        CBaseDialog::DoDataExchange(dx);
        DDX_Text(dx, kSprayEdit, m_spraySize);
        DDX_CBIndex(dx, kDimList, m_dimModeIndex);
    }
    BOOL OnInitDialog() override
    {
        CBaseDialog::OnInitDialog();
        if (m_mode == 1)
            SetWindowText("Convert Area");
        m_panel.SubclassDlgItem(kPanel, this);
        m_panel.SetConverter(m_converter, m_mode == 1);
        m_panel.SetDimMode(m_dimModeIndex);
        // Each kind of marking has its own saved brush size; both are held to the range the spin
        // control is given.
        m_spraySize = std::clamp(m_mode == 1 ? GetPartialBrushSize() : GetImportAreaBrushSize(), 1, 100);
        SendDlgItemMessage(kSpraySpin, UDM_SETRANGE32, 1, 100);
        SendDlgItemMessage(kSpraySpin, UDM_SETPOS32, 0, m_spraySize);
        m_panel.SetSpraySize(m_spraySize);
        UpdateData(FALSE);
        // The panel's picture, every panel pixel looked up in the picture,
        // is built on the first tick of the timer, once the dialog shows.
        SetTimer(kBuildTimer, 500);
        // Both branches finish before the first timer tick, which matters when the panel is
        // enlarged below: Build takes the client size it finds.
        if (m_mode == 1) {
            // Convert Area zooms and scrolls the picture.
            ShowDlgItem(this, 2284, TRUE);
            ShowDlgItem(this, kZoomList, TRUE);
            SendDlgItemMessage(kZoomList, CB_SETCURSEL, 0, 0);
            SetBars();
        } else {
            // Important colours neither zoom nor scroll: the panel takes
            // the bars' place, to the vertical bar's right edge and the
            // horizontal bar's bottom edge.
            const RECT panel = ItemRect(kPanel), vertical = ItemRect(kVerticalBar), horizontal = ItemRect(kHorizontalBar);
            ::MoveWindow(::GetDlgItem(m_hWnd, kPanel), panel.left, panel.top,
                         std::max(panel.right, vertical.right) - panel.left,
                         std::max(panel.bottom, horizontal.bottom) - panel.top, FALSE);
            for (int id : {kVerticalBar, kHorizontalBar, 2284, (int)kZoomList})
                ShowDlgItem(this, id, FALSE);
        }
        // Set last, because filling the edit box above can send EN_CHANGE, which OnCommand ignores
        // until the controls hold their starting values.
        m_ready = TRUE;
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == kBuildTimer) {
            // The timer keeps ticking until WM_DESTROY stops it; this flag lets the first tick
            // alone build the picture.
            if (m_needsBuild) {
                m_needsBuild = FALSE;
                m_panel.Build();
            }
            return 0;
        }
        if (message == WM_DESTROY)
            KillTimer(kBuildTimer);
        if ((message == WM_HSCROLL || message == WM_VSCROLL) && m_ready && m_mode == 1) {
            // The spin control also sends WM_VSCROLL to its parent, so the sender is compared with
            // the two bars and other messages go on to the base class.
            const HWND bar = (HWND)lParam;
            if (bar == ::GetDlgItem(m_hWnd, kHorizontalBar) || bar == ::GetDlgItem(m_hWnd, kVerticalBar)) {
                OnScroll(bar == ::GetDlgItem(m_hWnd, kHorizontalBar), LOWORD(wParam), (int)(short)HIWORD(wParam));
                return 0;
            }
        }
        return CBaseDialog::WindowProc(message, wParam, lParam);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == kSprayEdit && code == EN_CHANGE && m_ready) {
            BOOL ok = FALSE;
            const int size = (int)GetDlgItemInt(kSprayEdit, &ok, FALSE);
            // Empty or non-numeric text leaves the last good size in force. A number out of range
            // is clamped, so 250 sprays as 100.
            if (ok) {
                m_spraySize = std::clamp(size, 1, 100);
                SendDlgItemMessage(kSpraySpin, UDM_SETPOS32, 0, m_spraySize);
                m_panel.SetSpraySize(m_spraySize);
            }
            return TRUE;
        }
        if (id == kZoomList && code == CBN_SELCHANGE && m_mode == 1) {
            OnZoom();
            return TRUE;
        }
        if (id == kDimList && code == CBN_SELCHANGE) {
            UpdateData(TRUE);
            m_panel.SetDimMode(m_dimModeIndex);
            // With no entry selected the index is -1, which is not saved.
            if (m_dimModeIndex == 0 || m_dimModeIndex == 1)
                SetImportAreaPreviewMode(m_dimModeIndex);
            m_panel.Invalidate(TRUE);
            return TRUE;
        }
        if (code == BN_CLICKED) {
            switch (id) {
            case kSelectAll: m_panel.MarkAll(TRUE); return TRUE;
            case kClearAll: m_panel.MarkAll(FALSE); return TRUE;
            default: break;
            }
        }
        return CHelpTopicDialog::OnCommand(wParam, lParam);
    }
    // Ends with IDCANCEL, leaving the converter's marks as they were, when everything is selected
    // or the user agrees to convert the whole image. Callers therefore cannot tell these cases
    // from a real cancel.
    void OnOK() override
    {
        // The brush size is saved before the outcome is known, so it is kept even if the question
        // below is answered No.
        if (m_mode == 1)
            SetPartialBrushSize(m_spraySize);
        else
            SetImportAreaBrushSize(m_spraySize);
        // Every pixel marked is the same as no mask.
        if (m_panel.IsAllSelected()) {
            EndDialog(IDCANCEL);
            return;
        }
        // Mode 0 accepts an empty selection and commits it; the convert area needs at least one
        // marked pixel, or the question follows. Answering No leaves this dialog open.
        if (m_mode == 0 || m_panel.AnyMarked()) {
            m_panel.Commit();
            EndDialog(IDOK);
            return;
        }
        if (AskYesNo("Convert Area", "You have not selected any of the image to convert\nPress Yes to convert all of "
                                     "the image, or No to return to the previous dialog."))
            EndDialog(IDCANCEL);
    }

private:
    static constexpr int kVerticalBar = 2282, kHorizontalBar = 2283, kZoomList = 1719;
    static constexpr UINT_PTR kBuildTimer = 1;

    // A control's rectangle in the dialog's client coordinates.
    RECT ItemRect(int id) const
    {
        RECT r{};
        HWND item = ::GetDlgItem(m_hWnd, id);
        // A control that is absent yields an all-zero rectangle, so taking the larger edge in
        // OnInitDialog then keeps the panel's own.
        if (!item || !::GetWindowRect(item, &r))
            return r;
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ::ScreenToClient(m_hWnd, &corners[0]);
        ::ScreenToClient(m_hWnd, &corners[1]);
        return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }

    // The panel's size in picture pixels, its margins included: the bars
    // scroll over the panel as shown at 100%.
    int PictureSize(BOOL across) const { return m_panel.SizeInPicturePixels(across); }
    // How many picture pixels fit in the view. A size of 300 gives 300, 200 and 150 for zoom
    // indexes 0, 1 and 2, since the index plus 2 is the zoom in halves.
    int Page(BOOL across) const { return PictureSize(across) * 2 / (m_zoomIndex + 2); }
    // Both bars span the picture in its pixels; they show only zoomed.
    void SetBars()
    {
        for (BOOL across : {TRUE, FALSE}) {
            HWND bar = ::GetDlgItem(m_hWnd, across ? kHorizontalBar : kVerticalBar);
            SetScrollBarRange(bar, PictureSize(across) - 1, Page(across), across ? m_scrollX : m_scrollY);
            ::EnableScrollBar(bar, SB_CTL, m_zoomIndex > 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
            ::ShowWindow(bar, m_zoomIndex > 0 ? SW_SHOW : SW_HIDE);
        }
    }
    void OnScroll(BOOL across, int code, int thumb)
    {
        const int size = PictureSize(across), page = Page(across);
        // A reference, so that one body serves both axes and the assignment below updates the
        // right member.
        int& position = across ? m_scrollX : m_scrollY;
        const int to = PictureScrollPosition(code, position, thumb, page, size);
        // A negative result means the request moves nothing.
        if (to < 0)
            return;
        if (to == position)
            return;
        position = to;
        SetBars();
        m_panel.SetZoomAndScroll(m_zoomIndex + 2, m_scrollX, m_scrollY);
        m_panel.Invalidate(FALSE);
    }
    // The centre of the view stays where it was.
    void OnZoom()
    {
        const int old = m_zoomIndex;
        const int index = (int)SendDlgItemMessage(kZoomList, CB_GETCURSEL, 0, 0);
        if (old < 0 || index < 0)
            return;
        // Taken before m_zoomIndex changes, because Page reads it. Going from index 0 to 2 with
        // size 300, the pages are 300 and 150, so the scroll becomes 0 + 150 - 75 = 75 and the
        // view still centres on 150. Zooming back out gives 75 + 75 - 150 = 0.
        const int oldPageX = Page(TRUE), oldPageY = Page(FALSE);
        m_zoomIndex = index;
        m_scrollX = std::clamp(m_scrollX + oldPageX / 2 - Page(TRUE) / 2, 0, std::max(PictureSize(TRUE) - Page(TRUE), 0));
        m_scrollY =
            std::clamp(m_scrollY + oldPageY / 2 - Page(FALSE) / 2, 0, std::max(PictureSize(FALSE) - Page(FALSE), 0));
        SetBars();
        m_panel.SetZoomAndScroll(m_zoomIndex + 2, m_scrollX, m_scrollY);
        m_panel.Invalidate(TRUE);
    }

    CImageConverter* m_converter;
    int m_mode;
    CImportantColoursImageButton m_panel;
    int m_zoomIndex = 0;
    // In picture pixels, unlike the panel's fields of the same name, which SetZoomAndScroll
    // converts to panel pixels.
    int m_scrollX = 0, m_scrollY = 0;
    int m_spraySize = 0;
    int m_dimModeIndex = 0;
    BOOL m_ready = FALSE;
    BOOL m_needsBuild = TRUE;
};

} // namespace

// Finds the largest scale at which the whole picture fits the client area, and the margins that
// centre it. A 100 by 50 picture in a 400 by 300 client has ratios 4 and 6, so the scale is 4, the
// top margin (300 - 200) / 2 = 50 and the left margin 0.
PicturePanelLayout LayOutPicturePanel(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight,
                                      bool areaMode)
{
    PicturePanelLayout layout;
    // Sizes of zero or less count as 1, which keeps the divisions below defined.
    const int cw = std::max(clientWidth, 1), ch = std::max(clientHeight, 1);
    const int pw = std::max(pictureWidth, 1), ph = std::max(pictureHeight, 1);
    const double ratioX = (double)cw / pw, ratioY = (double)ch / ph;
    // The axis the picture fits exactly (the width on a tie) takes the
    // picture's extent, widened to the client when rounding left it short;
    // the other axis keeps the client's proportions and centres the
    // picture in whole pixels.
    const bool widthFits = ratioX <= ratioY;
    layout.scale = widthFits ? ratioX : ratioY;
    const int fittedClient = widthFits ? cw : ch, otherClient = widthFits ? ch : cw;
    const int otherPicture = widthFits ? ph : pw;
    int fitted = (int)((widthFits ? pw : ph) * layout.scale), fittedMargin = 0;
    // The product can come out just under a whole number: 399.99 truncates to 399 in a client of
    // 400, and is widened back to 400 with a margin of 0.
    if (fitted < fittedClient) {
        fittedMargin = (fittedClient - fitted) / 2;
        fitted = fittedClient;
    }
    const int other = (int)((double)fitted * otherClient / fittedClient);
    const int otherMargin = (int)((other - otherPicture * layout.scale) / 2);
    layout.marginX = widthFits ? fittedMargin : otherMargin;
    layout.marginY = widthFits ? otherMargin : fittedMargin;
    layout.width = widthFits ? fitted : other;
    layout.height = widthFits ? other : fitted;
    if (areaMode) {
        // The area to convert starts on a whole picture pixel.
        layout.marginX = (int)(std::trunc(layout.marginX / layout.scale) * layout.scale);
        // Rounds the margin down to whole picture pixels: at scale 4, a margin of 50 is 12.5
        // pixels and becomes 48. Width and height stay the same, so the picture may sit slightly
        // off centre.
        layout.marginY = (int)(std::trunc(layout.marginY / layout.scale) * layout.scale);
    }
    return layout;
}

// Runs the dialog modally over the main window and returns its result; the converter must stay
// alive until then. Without a converter it answers IDCANCEL and shows nothing.
int RunSelectImportantColoursDialog(CImageConverter* converter, int mode)
{
    if (!converter)
        return IDCANCEL;
    CSelectImportantColoursDlg dialog(converter, AfxGetMainWnd(), mode);
    return (int)dialog.DoModal();
}
