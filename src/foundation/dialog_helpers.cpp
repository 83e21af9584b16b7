/*
 * Places and sizes windows, reads combo boxes and paints framed boxes for dialogs through plain
 * Win32 calls. The functions that take a CWnd or CComboBox do nothing without a live window
 * handle, except that the combo readers then give an empty string. Layout code measures in screen
 * coordinates and hands the result to MoveWindowToScreenPoint, which converts it for child
 * windows. The frame painters share Line, SunkenFrame and Shrink, and shrink the caller's
 * rectangle so that the content can be drawn into what is left.
 */
#include "foundation/dialog_helpers.h"

#include "platform/gdi/cdc.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/control_messages.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/sys_colors.h"
#include "platform/windows/window.h"
#include "platform/windows/window_styles.h"
#include "platform/windows/wnd.h"
#include "shell/frame_commands.h"

#include <cstring>
#include <vector>

namespace {

// LineTo leaves out the end pixel, so callers pass an end one pixel further where that pixel must
// be painted. The old pen is selected again, which lets a caller delete its own pen afterwards.
void Line(HDC dc, HPEN pen, int x1, int y1, int x2, int y2)
{
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
}

// The sunken frame 2 pixels inside the rectangle: black left and top,
// white right and bottom.
void SunkenFrame(HDC dc, const RECT& r)
{
    HPEN black = (HPEN)GetStockObject(BLACK_PEN);
    HPEN white = (HPEN)GetStockObject(WHITE_PEN);
    // The right and bottom of a RECT lie outside it, hence 3 on those sides against 2 on the
    // others. For a rectangle from 0 to 20 the lines run at 2 and 17, leaving pixels 0, 1 and 18,
    // 19 free.
    int left = r.left + 2;
    int top = r.top + 2;
    int right = r.right - 3;
    int bottom = r.bottom - 3;
    Line(dc, black, left, bottom, left, top);
    Line(dc, black, left, top, right + 1, top);
    Line(dc, white, right, top + 1, right, bottom);
    Line(dc, white, left + 1, bottom, right + 1, bottom);
}

void Shrink(RECT* rect, int by)
{
    rect->left += by;
    rect->top += by;
    rect->right -= by;
    rect->bottom -= by;
}

// Draws one line of text, centred vertically, and either 3 pixels from the left or centred across.
// The background mode is transparent while drawing so that the fill behind the letters stays.
void TextInside(HDC dc, const char* text, const RECT& inside, BOOL leftAlign)
{
    if (!text)
        return;
    int length = (int)std::strlen(text);
    SIZE extent{};
    GetTextExtentPoint32(dc, text, length, &extent);
    int x = leftAlign ? inside.left + 3 : inside.left + ((inside.right - inside.left) - extent.cx) / 2;
    int y = inside.top + ((inside.bottom - inside.top) - extent.cy) / 2;
    // Text wider than the box can get a negative start: a box from 3 to 43 with text 60 wide gives
    // 3 - 10 = -7. The limit is the edge of the device context, not that of the box.
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    int oldMode = SetBkMode(dc, TRANSPARENT);
    TextOut(dc, x, y, text, length);
    SetBkMode(dc, oldMode);
}

} // namespace

// Half the difference in size is added to the main window's corner: with a main window from 100 to
// 900, a window 300 wide goes to 100 + 250 = 350. A window larger than the main one sticks out
// equally on both sides.
void CentreOnMainWindow(CWnd* window)
{
    HWND main = GetMainWindowHandle();
    if (!window || !window->GetSafeHwnd() || !main)
        return;
    RECT own{};
    RECT area{};
    window->GetWindowRect(&own);
    GetWindowRect(main, &area);
    int width = own.right - own.left;
    int height = own.bottom - own.top;
    window->MoveWindow(area.left + ((area.right - area.left) - width) / 2,
                       area.top + ((area.bottom - area.top) - height) / 2, width, height);
}

void EnableDlgItem(CWnd* dialog, int controlId, BOOL enable)
{
    if (!dialog || !dialog->GetSafeHwnd())
        return;
    if (HWND control = GetDlgItem(dialog->GetSafeHwnd(), controlId))
        EnableWindow(control, enable);
}

void HideControlAndCloseGap(CWnd* dialog, int controlId, int gap)
{
    if (!dialog || !dialog->GetSafeHwnd())
        return;
    HWND window = dialog->GetSafeHwnd();
    HWND hidden = GetDlgItem(window, controlId);
    if (!hidden)
        return;
    ShowWindow(hidden, SW_HIDE);
    if (gap < 1)
        return;
    // Read once before the loop, because the hidden control passes the test below as well and is
    // moved with the others.
    RECT hiddenRect{};
    GetWindowRect(hidden, &hiddenRect);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        if (r.top < hiddenRect.top)
            continue;
        POINT at{r.left, r.top};
        ScreenToClient(window, &at);
        MoveWindow(child, at.x, at.y - gap, r.right - r.left, r.bottom - r.top, TRUE);
    }
    RECT own{};
    GetWindowRect(window, &own);
    // The top left corner stays put, so the height is lost at the bottom edge.
    MoveWindowToScreenPoint(window, POINT{own.left, own.top}, own.right - own.left, own.bottom - own.top - gap);
}

void FitDialogToControls(CWnd* dialog)
{
    if (!dialog || !dialog->GetSafeHwnd())
        return;
    HWND window = dialog->GetSafeHwnd();
    RECT all{};
    // A dialog without a child of some area keeps its size.
    if (!GetChildWindowsBounds(window, TRUE, &all))
        return;
    RECT client{};
    GetClientRect(window, &client);
    // Change of size needed so the far margins equal the near ones.
    int dx = (all.left + all.right) - client.right;
    int dy = (all.top + all.bottom) - client.bottom;
    RECT own{};
    GetWindowRect(window, &own);
    // The corner moves by half the change in size, which keeps the centre. Controls from 10 to 150
    // in a client area 200 wide give dx = 160 - 200 = -40: the dialog gets 40 narrower, its left
    // edge moves 20 to the right, and both margins are 10.
    const POINT at{own.left - (dx - dx / 2), own.top - (dy - dy / 2)};
    MoveWindowToScreenPoint(window, at, own.right - own.left + dx, own.bottom - own.top + dy);
}

BOOL GetChildWindowsBounds(HWND window, BOOL skipEmpty, RECT* bounds)
{
    RECT all{};
    bool any = false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        if (skipEmpty && (r.right <= r.left || r.bottom <= r.top))
            continue;
        // The first rectangle is taken whole; starting the union from zeros would wrongly pull in
        // the screen origin.
        if (!any) {
            all = r;
            any = true;
        } else {
            all.left = r.left < all.left ? r.left : all.left;
            all.top = r.top < all.top ? r.top : all.top;
            all.right = r.right > all.right ? r.right : all.right;
            all.bottom = r.bottom > all.bottom ? r.bottom : all.bottom;
        }
    }
    // The caller's bounds are left untouched here, so they may be used only after TRUE.
    if (!any)
        return FALSE;
    POINT topLeft{all.left, all.top};
    POINT bottomRight{all.right, all.bottom};
    ScreenToClient(window, &topLeft);
    ScreenToClient(window, &bottomRight);
    *bounds = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    return TRUE;
}

void MoveWindowToScreenPoint(HWND window, POINT screen, int width, int height)
{
    // MoveWindow takes parent client coordinates for a child and screen coordinates for other
    // windows. GetParent also returns the owner of a popup, so a parent alone does not prove a
    // child and the style is tested too.
    HWND parent = GetParent(window);
    if (parent && (GetWindowLong(window, GWL_STYLE) & WS_CHILD))
        ScreenToClient(parent, &screen);
    MoveWindow(window, screen.x, screen.y, width, height, TRUE);
}

void SetScrollPageSize(CWnd* window, int page)
{
    if (!window || !window->GetSafeHwnd())
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    // With this mask alone the call passes no range or position. The page is unsigned, so a
    // negative value is raised to 0 first instead of turning into a huge one.
    info.fMask = SIF_PAGE;
    info.nPage = (UINT)(page < 0 ? 0 : page);
    SetScrollInfo(window->GetSafeHwnd(), SB_VERT, &info, TRUE);
}

CString GetComboText(CComboBox* combo)
{
    CString text;
    ReadComboText(combo, text);
    return text;
}

void ReadComboText(CComboBox* combo, CString& text)
{
    // Emptied first, so that a missing combo box does not leave the caller's old text in place.
    text.Empty();
    if (!combo || !combo->GetSafeHwnd())
        return;
    int selected = combo->GetCurSel();
    if (selected >= 0)
        combo->GetLBText(selected, text);
    else
        combo->GetWindowText(text);
}

// The destination must already hold a terminated string and have room for the addition, as no size
// is checked. "C:\\data\\a.txt" adds "a.txt"; a path without a backslash is added whole, and one
// ending in a backslash adds nothing.
void AppendFileTitle(char* destination, const char* path)
{
    if (!destination || !path)
        return;
    const char* slash = std::strrchr(path, '\\');
    std::strcat(destination, slash ? slash + 1 : path);
}

void Draw3DFrame(HDC dc, RECT* rect)
{
    if (!rect)
        return;
    FillRect(dc, rect, GetSysColorBrush(COLOR_BTNFACE));
    SunkenFrame(dc, *rect);
    // Two pixels of margin and one of line.
    Shrink(rect, 3);
}

void Draw3DFrameFilled(CDC* dc, RECT* rect, COLORREF fill)
{
    if (!dc || !rect)
        return;
    HDC hdc = dc->GetSafeHdc();
    FillRect(hdc, rect, (HBRUSH)GetStockObject(GRAY_BRUSH));
    SunkenFrame(hdc, *rect);
    Shrink(rect, 3);
    // The fill comes after shrinking, so it covers the inside and leaves the frame lines alone.
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(hdc, rect, brush);
    DeleteObject(brush);
}

void DrawFramedText(CDC* dc, const char* text, const RECT* rect, BOOL leftAlign, COLORREF fill,
                    COLORREF textColour)
{
    if (!dc || !rect)
        return;
    // Works on a copy because the frame call shrinks its rectangle, while the caller's is const.
    RECT inside = *rect;
    Draw3DFrameFilled(dc, &inside, fill);
    HDC hdc = dc->GetSafeHdc();
    COLORREF old = SetTextColor(hdc, textColour);
    TextInside(hdc, text, inside, leftAlign);
    SetTextColor(hdc, old);
}

void DrawFramedTextHdc(HDC dc, const char* text, const RECT* rect, BOOL leftAlign)
{
    if (!rect)
        return;
    // Unlike DrawFramedText, this sets no text colour and uses the one selected in the device
    // context.
    RECT inside = *rect;
    Draw3DFrame(dc, &inside);
    TextInside(dc, text, inside, leftAlign);
}

void DrawBevelFrame(CDC* dc, CRect& rect, BOOL raised)
{
    if (!dc)
        return;
    HDC hdc = dc->GetSafeHdc();
    FillRect(hdc, &rect, (HBRUSH)GetStockObject(raised ? GRAY_BRUSH : LTGRAY_BRUSH));
    HPEN lightGrey = CreatePen(PS_SOLID, 1, RGB(192, 192, 192));
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HPEN darkGrey = CreatePen(PS_SOLID, 1, RGB(64, 64, 64));
    HPEN black = (HPEN)GetStockObject(BLACK_PEN);
    // Draws one outline, inset pixels inside the edge. The bottom line runs to l - 1 so that pixel
    // l is painted; being drawn last, it gives the lower left corner the bottomRight pen.
    auto ring = [&](int inset, HPEN topLeft, HPEN bottomRight) {
        int l = rect.left + inset;
        int t = rect.top + inset;
        int r = rect.right - 1 - inset;
        int b = rect.bottom - 1 - inset;
        Line(hdc, topLeft, l, b, l, t);
        Line(hdc, topLeft, l, t, r, t);
        Line(hdc, bottomRight, r, t, r, b);
        Line(hdc, bottomRight, r, b, l - 1, b);
    };
    if (raised) {
        ring(0, lightGrey, black);
        ring(1, grey, darkGrey);
    } else {
        ring(0, black, lightGrey);
        ring(1, darkGrey, grey);
    }
    // Line has put the old pen back each time, so none of these is still selected. The black pen
    // is a stock object and is not deleted.
    DeleteObject(lightGrey);
    DeleteObject(grey);
    DeleteObject(darkGrey);
    // Steps inside the two rings, in the caller's own rectangle.
    rect.DeflateRect(2, 2);
}
