/*
 * Runs a bar of command buttons kept in one vector, with a button's index as its handle
 * throughout. Arrange writes each button's rectangle, and painting, hit testing and invalidation
 * read it back, so a change in the number, size or visibility of buttons goes through OnAutoSize
 * to place them anew. State lives in the style bits, which update handlers, TB_ messages and the
 * mouse code share. A click runs from OnLButtonDown, which captures the mouse, to OnLButtonUp and
 * then Press, which sends WM_COMMAND to the dock site or, without one, the parent.
 */
#include "platform/framework/toolbar.h"

#include "platform/gdi/cdc.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/framework_strings.h"
#include "platform/windows/dialog.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/sys_colors.h"
#include "platform/windows/window.h"
#include "resources/string_table.h"
#include "resources/toolbars.h"

#include "platform/windows/internal/window_record.h"
#include "platform/windows/internal/window_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SIZE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(TB_ENABLEBUTTON, OnEnableButton)
    ON_MESSAGE(TB_CHECKBUTTON, OnCheckButton)
    ON_MESSAGE(TB_PRESSBUTTON, OnPressButton)
    ON_MESSAGE(TB_HIDEBUTTON, OnHideButton)
    ON_MESSAGE(TB_ISBUTTONENABLED, OnIsEnabled)
    ON_MESSAGE(TB_ISBUTTONCHECKED, OnIsChecked)
    ON_MESSAGE(TB_ISBUTTONHIDDEN, OnIsHidden)
    ON_MESSAGE(TB_BUTTONCOUNT, OnButtonCount)
    ON_MESSAGE(TB_AUTOSIZE, OnAutoSize)
END_MESSAGE_MAP()

namespace {

constexpr int kSeparatorWidth = 8;
constexpr int kGripperWidth = 8;
constexpr int kEdge = 2;

// The state a toolbar button takes from an update handler.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        auto* bar = static_cast<CToolBar*>(m_pOther);
        UINT style = bar->GetButtonStyle((int)m_nIndex) & ~TBBS_DISABLED;
        // Disabling also drops the pressed bit, so a button disabled while held down does not stay
        // sunken.
        bar->SetButtonStyle((int)m_nIndex, on ? style : (style | TBBS_DISABLED) & ~TBBS_PRESSED);
    }
    void SetCheck(int check) override
    {
        auto* bar = static_cast<CToolBar*>(m_pOther);
        // Both bits are cleared first, so 0, 1 and 2 end as unchecked, checked and indeterminate,
        // and never as two at once.
        UINT style = bar->GetButtonStyle((int)m_nIndex) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (check == 1)
            style |= TBBS_CHECKED;
        else if (check == 2)
            style |= TBBS_INDETERMINATE;
        // A button whose handler sets a check becomes a check box from then on, so Press flips its
        // checked bit at the next click, before the next update sets it again.
        bar->SetButtonStyle((int)m_nIndex, style | TBBS_CHECKBOX);
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(LPCSTR) override {}
};

// The tool tip part of a command's "prompt\ntooltip" string.
CString ToolTipOf(UINT id)
{
    const char* text = FindCommandString(id);
    if (!text)
        return CString();
    // The last newline counts: "Open a file\nOpen" gives "Open", and a string without a newline
    // gives an empty tip.
    const char* newline = std::strrchr(text, '\n');
    return newline ? CString(newline + 1) : CString();
}

// Strips are drawn on the classic greys; the buttons show them in the
// colours of the day: face, shadow, highlight and text.
void UseSystemColours(HBITMAP bitmap)
{
    BITMAP info{};
    if (!::GetObject(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return;
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (!dc)
        return;
    // GetPixel and SetPixelV reach the bitmap only while it is selected here. It is selected out
    // again at the end because a bitmap can be in only one memory DC at a time, and DrawBar
    // selects it into its own.
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const struct {
        COLORREF from;
        int to;
    } map[] = {{RGB(192, 192, 192), COLOR_BTNFACE},
               {RGB(128, 128, 128), COLOR_BTNSHADOW},
               {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT},
               {RGB(0, 0, 0), COLOR_BTNTEXT}};
    COLORREF to[4];
    for (int i = 0; i < 4; ++i)
        to[i] = ::GetSysColor(map[i].to);
    for (int y = 0; y < info.bmHeight; ++y) {
        for (int x = 0; x < info.bmWidth; ++x) {
            // The mask drops the top byte, so the value compares equal to an RGB constant.
            // Matching uses this value as read, so a pixel already recoloured is not mapped a
            // second time.
            const COLORREF pixel = ::GetPixel(dc, x, y) & 0xFFFFFF;
            for (int i = 0; i < 4; ++i) {
                if (pixel == map[i].from) {
                    if (to[i] != pixel)
                        ::SetPixelV(dc, x, y, to[i]);
                    break;
                }
            }
        }
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
}

// A disabled button's image: its drawn pixels (all but the face and the
// highlight) embossed, in the highlight one pixel down and right and in
// the shadow on top, so the picture stays readable but plainly unavailable.
void DrawGreyedImage(HDC target, int left, int top, HDC images, int imageLeft, SIZE size, COLORREF shadow,
                     COLORREF light)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT) & 0xFFFFFF;
    // One flag per pixel, row by row: in a 16 pixel wide image, pixel (3, 2) is flag 2 * 16 + 3 =
    // 35.
    std::vector<bool> drawn((size_t)size.cx * (size_t)size.cy);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const COLORREF pixel = ::GetPixel(images, imageLeft + x, y) & 0xFFFFFF;
            // The test against today's face and highlight works because LoadBitmap has already
            // turned the strip's greys into system colours.
            drawn[(size_t)(y * size.cx + x)] = pixel != face && pixel != highlight;
        }
    }
    // Light goes first, so that the shadow copy covers it where the two overlap and only a rim of
    // light is left.
    for (COLORREF colour : {light, shadow}) {
        const int offset = colour == light ? 1 : 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                if (drawn[(size_t)(y * size.cx + x)])
                    ::SetPixelV(target, left + x + offset, top + y + offset, colour);
    }
}

} // namespace

CToolBar::CToolBar()
{
    SetBorders(0, 2, 0, 2);
}

CToolBar::~CToolBar()
{
    // The bar owns its strip; LoadBitmap deletes the earlier one when it replaces it.
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // A control style of 0 leaves out TBSTYLE_FLAT, so these buttons are drawn raised all the
    // time; CreateEx makes flat ones by default, which rise only under the mouse.
    return CreateEx(parent, 0, style, CRect(0, 2, 0, 2), id);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, CRect borders, UINT id)
{
    // The style and borders are stored before the window exists, so a layout made during creation
    // already uses them.
    m_controlStyle = controlStyle;
    SetBorders(borders.left, borders.top, borders.right, borders.bottom);
    return CreateBar(parent, style, id);
}

BOOL CToolBar::LoadToolBar(UINT resourceId)
{
    const ToolbarTable* table = FindToolbarTable(resourceId);
    if (!table)
        return FALSE;
    // The sizes come before SetButtons, whose layout reads them. An image of 16 by 15 gives a
    // button of 23 by 22, with room for the edges and for the shift of a pressed image.
    m_imageSize = CSize(table->buttonWidth, table->buttonHeight);
    m_buttonSize = CSize(table->buttonWidth + 7, table->buttonHeight + 7);
    if (!SetButtons(table->buttons, (int)table->count))
        return FALSE;
    // A table without a bitmap id still loads. When the bitmap fails, the result is FALSE but the
    // new buttons and sizes stay in place.
    if (table->bitmapId && !LoadBitmap(table->bitmapId))
        return FALSE;
    return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT bitmapId)
{
    HBITMAP bitmap = ::LoadBitmap(nullptr, MAKEINTRESOURCE(bitmapId));
    if (!bitmap)
        return FALSE;
    // The new strip is loaded and recoloured before the old one is deleted, so a failed load
    // leaves the bar with its earlier pictures.
    UseSystemColours(bitmap);
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = bitmap;
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
    if (count < 0)
        return FALSE;
    m_buttons.clear();
    int image = 0;
    for (int i = 0; i < count; ++i) {
        Button button;
        button.id = ids ? ids[i] : 0;
        // Separators take no picture from the strip: ids 10, 0, 20 get images 0, -1 and 1. With
        // null ids nothing is a separator, and the buttons get images 0 to count - 1 with id 0.
        if (ids && button.id == 0) {
            button.style = TBBS_SEPARATOR;
        } else {
            button.image = image++;
        }
        m_buttons.push_back(button);
    }
    m_nCount = count;
    OnAutoSize(0, 0);
    return TRUE;
}

void CToolBar::SetSizes(SIZE button, SIZE image)
{
    m_buttonSize = button;
    m_imageSize = image;
    OnAutoSize(0, 0);
}

int CToolBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        // The first match wins when an id occurs twice. Separators are passed over even if
        // SetButtonInfo gave them an id.
        if (m_buttons[i].id == id && !(m_buttons[i].style & TBBS_SEPARATOR))
            return (int)i;
    }
    return -1;
}

UINT CToolBar::GetItemID(int index) const
{
    return index >= 0 && index < (int)m_buttons.size() ? m_buttons[(size_t)index].id : 0;
}

void CToolBar::GetItemRect(int index, LPRECT rect) const
{
    if (!rect)
        return;
    *rect = index >= 0 && index < (int)m_buttons.size() ? m_buttons[(size_t)index].rect : RECT{0, 0, 0, 0};
}

UINT CToolBar::GetButtonStyle(int index) const
{
    // A bad index reads as 0, the same as a plain enabled button.
    return index >= 0 && index < (int)m_buttons.size() ? m_buttons[(size_t)index].style : 0;
}

void CToolBar::SetButtonStyle(int index, UINT style)
{
    if (index < 0 || index >= (int)m_buttons.size())
        return;
    Button& button = m_buttons[(size_t)index];
    // Update handlers set styles again and again; leaving early when nothing changed avoids
    // needless repainting.
    if (button.style == style)
        return;
    // Only these two bits change the room a button takes, so only they move its neighbours. Going
    // from 0 to TBBS_HIDDEN lays out the bar, while going from 0 to TBBS_CHECKED repaints one
    // rectangle.
    bool relayout = ((button.style ^ style) & (TBBS_HIDDEN | TBBS_SEPARATOR)) != 0;
    button.style = style;
    if (relayout)
        OnAutoSize(0, 0);
    else if (m_hWnd)
        InvalidateRect(&button.rect, TRUE);
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const
{
    id = GetItemID(index);
    style = GetButtonStyle(index);
    image = index >= 0 && index < (int)m_buttons.size() ? m_buttons[(size_t)index].image : -1;
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image)
{
    if (index < 0 || index >= (int)m_buttons.size())
        return;
    m_buttons[(size_t)index].id = id;
    m_buttons[(size_t)index].image = image;
    // No usual style has every bit set, so SetButtonStyle sees a change and does not return early,
    // even when only the id or image is new.
    m_buttons[(size_t)index].style = ~0u;
    SetButtonStyle(index, style);
}

int CToolBar::GripperWidth() const
{
    // A floating bar shows no gripper and gives it no room.
    return (m_dwStyle & CBRS_GRIPPER) && !IsFloating() ? kGripperWidth : 0;
}

// Measures and places in one pass: even a call made just to learn a size moves the rectangles, so
// the last call decides where buttons are drawn and hit. The length matters only for a horizontal
// bar that wraps.
CSize CToolBar::Arrange(int length, bool horizontal, bool wrap)
{
    int left = m_borders.left + kEdge + (horizontal ? GripperWidth() : 0);
    int top = m_borders.top + kEdge + (horizontal ? 0 : GripperWidth());
    int x = left;
    int y = top;
    int right = x;
    int bottom = y;
    bool rowHasButtons = false;
    for (Button& button : m_buttons) {
        // The wrap marks belong to the previous layout and are worked out anew.
        button.style &= ~TBBS_WRAPPED;
        if (button.style & TBBS_HIDDEN) {
            button.rect = RECT{0, 0, 0, 0};
            continue;
        }
        bool separator = (button.style & TBBS_SEPARATOR) != 0;
        if (horizontal) {
            int width = separator ? kSeparatorWidth : m_buttonSize.cx;
            // With no borders and a length of 60, buttons of 23 start at 2 and 25; the third would
            // need 48 + 23 + 2 = 73 and opens a new row. A row takes at least one item, so a
            // button wider than the length is still placed.
            if (wrap && rowHasButtons && x + width + m_borders.right + kEdge > length) {
                x = left;
                y += m_buttonSize.cy;
                rowHasButtons = false;
                button.style |= TBBS_WRAPPED;
                if (separator) {
                    // A separator that starts a row only breaks it.
                    button.rect = RECT{0, 0, 0, 0};
                    continue;
                }
            }
            button.rect = RECT{x, y, x + width, y + m_buttonSize.cy};
            x += width;
            rowHasButtons = true;
        } else {
            int height = separator ? kSeparatorWidth : m_buttonSize.cy;
            button.rect = RECT{x, y, x + m_buttonSize.cx, y + height};
            y += height;
        }
        right = std::max<int>(right, button.rect.right);
        bottom = std::max<int>(bottom, button.rect.bottom);
    }
    // A bar with no visible buttons keeps the thickness of one button.
    if (horizontal)
        bottom = std::max(bottom, top + (int)m_buttonSize.cy);
    else
        right = std::max(right, left + (int)m_buttonSize.cx);
    return CSize(right + kEdge + m_borders.right, bottom + kEdge + m_borders.bottom);
}

CSize CToolBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    // Without wrapping the length is not read, so 0 will do.
    CSize size = Arrange(0, horizontal != 0, false);
    CSize full = CControlBar::CalcFixedLayout(stretch, horizontal);
    // The base size counts only along the bar, where it may stretch; the thickness stays that of
    // the buttons.
    if (horizontal && full.cx > size.cx)
        size.cx = full.cx;
    if (!horizontal && full.cy > size.cy)
        size.cy = full.cy;
    return size;
}

CSize CToolBar::CalcDynamicLayout(int length, DWORD mode)
{
    bool horizontal = (mode & LM_HORZ) != 0 || (mode & LM_HORZDOCK) != 0;
    if (mode & (LM_HORZDOCK | LM_VERTDOCK))
        return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZDOCK) != 0);
    // Floating or sized by the user: rows that fit the length.
    return Arrange(length, horizontal, (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0 && length > 0);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)m_buttons.size();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        const Button& button = m_buttons[state.m_nIndex];
        if (button.style & TBBS_SEPARATOR)
            continue;
        // Hidden buttons are updated too, so their state is current when they are shown again.
        state.m_nID = button.id;
        state.DoUpdate(target, disableIfNoHandler);
    }
}

int CToolBar::HitTest(CPoint point) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const Button& button = m_buttons[i];
        // Disabled buttons are still found, which keeps their tool tips and prompts working; the
        // mouse button handlers test for them separately.
        if ((button.style & (TBBS_SEPARATOR | TBBS_HIDDEN)) || !CRect(button.rect).PtInRect(point))
            continue;
        return (int)i;
    }
    return -1;
}

void CToolBar::Press(int index)
{
    Button& button = m_buttons[(size_t)index];
    if (button.style & TBBS_CHECKBOX) {
        // A group button stays checked when clicked again, while a plain check box flips.
        if ((button.style & TBBS_CHECKGROUP) == TBBS_CHECKGROUP) {
            button.style |= TBBS_CHECKED;
        } else {
            button.style ^= TBBS_CHECKED;
        }
    }
    Invalidate();
    // The id is copied before sending, because a command handler may replace the buttons and leave
    // the reference dangling.
    UINT id = button.id;
    CWnd* owner = m_pDockSite ? static_cast<CWnd*>(m_pDockSite) : GetParent();
    if (owner && id)
        owner->SendMessage(WM_COMMAND, MAKEWPARAM((WORD)id, BN_CLICKED), 0);
}

void CToolBar::OnLButtonDown(UINT, CPoint point)
{
    // The base class gets the press first, since it may start a drag of the whole bar.
    if (DragButtonDown(point))
        return;
    int index = HitTest(point);
    if (index < 0 || (m_buttons[(size_t)index].style & TBBS_DISABLED))
        return;
    m_pressed = index;
    m_buttons[(size_t)index].style |= TBBS_PRESSED;
    // With the mouse captured, a release outside the bar still arrives and ends the press.
    SetCapture();
    InvalidateRect(&m_buttons[(size_t)index].rect, TRUE);
}

void CToolBar::OnLButtonUp(UINT, CPoint point)
{
    if (DragButtonUp(point))
        return;
    int index = m_pressed;
    // The press is cleared and the capture released before the command is sent, as its handler may
    // open a dialog and run its own message loop.
    m_pressed = -1;
    if (GetCapture() == this)
        ::ReleaseCapture();
    // The buttons may have been replaced by a shorter set while the mouse was down.
    if (index < 0 || index >= (int)m_buttons.size())
        return;
    m_buttons[(size_t)index].style &= ~TBBS_PRESSED;
    Invalidate();
    // Letting go elsewhere cancels the click, and so does a button that was disabled in the
    // meantime.
    if (HitTest(point) == index && !(m_buttons[(size_t)index].style & TBBS_DISABLED))
        Press(index);
}

void CToolBar::OnMouseMove(UINT, CPoint point)
{
    if (DragMouseMove(point))
        return;
    SetHover(HitTest(point));
}

LRESULT CToolBar::OnMouseLeave(WPARAM, LPARAM)
{
    SetHover(-1);
    return 0;
}

void CToolBar::SetHover(int index)
{
    // Mouse moves within one button stop here, so the tip and prompt are sent only on a change.
    if (index == m_hover)
        return;
    int previous = m_hover;
    m_hover = index;
    // The old index may lie past the end if SetButtons ran since; the new one comes fresh from
    // HitTest or is -1.
    if (previous >= 0 && previous < (int)m_buttons.size())
        InvalidateRect(&m_buttons[(size_t)previous].rect, TRUE);
    if (index >= 0)
        InvalidateRect(&m_buttons[(size_t)index].rect, TRUE);
    UINT id = index >= 0 ? m_buttons[(size_t)index].id : 0;
    if ((m_dwStyle & CBRS_TOOLTIPS) && m_hWnd && m_hWnd->widget)
        m_hWnd->widget->setToolTip(WidgetTextFromAnsi(ToolTipOf(id).GetString()));
    // Away from the buttons the status bar shows its idle text again.
    if ((m_dwStyle & CBRS_FLYBY) && m_pDockSite)
        m_pDockSite->SendMessage(WM_SETMESSAGESTRING, id, 0);
}

void CToolBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    // A double click on a button is a second click.
    if (!DragDoubleClick(point))
        OnLButtonDown(flags, point);
}

void CToolBar::OnSize(UINT type, int cx, int cy)
{
    CControlBar::OnSize(type, cx, cy);
    // A bar with neither orientation bit counts as horizontal.
    bool horizontal = (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || !(m_dwStyle & CBRS_ORIENT_VERT);
    // Arranges directly, not through OnAutoSize, which would ask the dock site for another layout
    // while this one is sizing the bar.
    Arrange(horizontal ? cx : cy, horizontal, (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0 && IsFloating());
}

LRESULT CToolBar::OnButtonMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    int index = CommandToIndex((UINT)wParam);
    // An unknown id answers FALSE, which a query cannot tell from a plain "no".
    if (index < 0)
        return FALSE;
    UINT style = GetButtonStyle(index);
    BOOL flag = LOWORD(lParam) != 0;
    auto set = [&](UINT bit, BOOL on) { SetButtonStyle(index, on ? (style | bit) : (style & ~bit)); };
    switch (message) {
    // The flag means enabled but the bit means disabled, hence the inversion.
    case TB_ENABLEBUTTON: set(TBBS_DISABLED, !flag); return TRUE;
    case TB_CHECKBUTTON: set(TBBS_CHECKED, flag); return TRUE;
    case TB_PRESSBUTTON: set(TBBS_PRESSED, flag); return TRUE;
    case TB_HIDEBUTTON: set(TBBS_HIDDEN, flag); return TRUE;
    case TB_ISBUTTONENABLED: return !(style & TBBS_DISABLED);
    case TB_ISBUTTONCHECKED: return (style & TBBS_CHECKED) != 0;
    case TB_ISBUTTONHIDDEN: return (style & TBBS_HIDDEN) != 0;
    }
    return FALSE;
}

LRESULT CToolBar::OnAutoSize(WPARAM, LPARAM)
{
    // Without a window there is no client size to fit; the buttons are placed by a later layout.
    if (!m_hWnd)
        return 0;
    CRect client;
    GetClientRect(&client);
    bool horizontal = (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || !(m_dwStyle & CBRS_ORIENT_VERT);
    Arrange(horizontal ? client.Width() : client.Height(), horizontal,
            (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0 && IsFloating());
    // A docked bar may now need another size, so its frame lays out all over again; a floating one
    // just rearranges within its present size.
    if (m_pDockSite && !IsFloating())
        m_pDockSite->RecalcLayout();
    Invalidate();
    return 0;
}

void CToolBar::DrawBar(CDC* dc)
{
    CControlBar::DrawBar(dc);
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    HDC images = m_hBitmap ? ::CreateCompatibleDC(dc->m_hDC) : nullptr;
    HGDIOBJ old = images ? ::SelectObject(images, m_hBitmap) : nullptr;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const Button& button = m_buttons[i];
        CRect rect(button.rect);
        // This also skips separators that only broke a row, whose rectangle is empty.
        if ((button.style & TBBS_HIDDEN) || rect.IsRectEmpty())
            continue;
        if (button.style & TBBS_SEPARATOR) {
            // For a width of 8 the dark line falls at left + 3 and the light one at left + 4,
            // which together look like a groove.
            int middle = rect.left + rect.Width() / 2 - 1;
            dc->FillSolidRect(middle, rect.top + 2, 1, rect.Height() - 4, shadow);
            dc->FillSolidRect(middle + 1, rect.top + 2, 1, rect.Height() - 4, light);
            continue;
        }
        bool down = (button.style & (TBBS_PRESSED | TBBS_CHECKED | TBBS_INDETERMINATE)) != 0;
        bool raised = !down && ((int)i == m_hover || !(m_controlStyle & TBSTYLE_FLAT)) &&
                      !(button.style & TBBS_DISABLED);
        if (button.style & TBBS_CHECKED)
            dc->FillSolidRect(rect.left + 1, rect.top + 1, rect.Width() - 2, rect.Height() - 2, light);
        if (down || raised) {
            // Light from the top left makes a button look raised; swapping the two colours makes
            // it look sunken.
            COLORREF topLeft = down ? shadow : light;
            COLORREF bottomRight = down ? light : shadow;
            dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, topLeft);
            dc->FillSolidRect(rect.left, rect.top, 1, rect.Height(), topLeft);
            dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, bottomRight);
            dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), bottomRight);
        }
        if (images && button.image >= 0) {
            // An image of 16 in a button of 23 starts 3 pixels in, or 4 when down. In the strip,
            // image 2 starts at 2 * 16 = 32.
            int x = rect.left + (rect.Width() - m_imageSize.cx) / 2 + (down ? 1 : 0);
            int y = rect.top + (rect.Height() - m_imageSize.cy) / 2 + (down ? 1 : 0);
            if (button.style & TBBS_DISABLED)
                DrawGreyedImage(dc->m_hDC, x, y, images, button.image * m_imageSize.cx, m_imageSize, shadow, light);
            else
                ::BitBlt(dc->m_hDC, x, y, m_imageSize.cx, m_imageSize.cy, images, button.image * m_imageSize.cx, 0,
                         SRCCOPY);
        }
    }
    if (images) {
        ::SelectObject(images, old);
        ::DeleteDC(images);
    }
}
