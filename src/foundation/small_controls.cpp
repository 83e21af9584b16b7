/*
 * Draws and runs small button controls, the drop side of a drag-and-drop button, and a popup that
 * sizes itself to its contents. Mouse and click messages arrive through the message maps, and the
 * forwarding button passes points on only while an owner is set. The picture class keeps its
 * bitmap between paints and calls the drawing function only when that bitmap is out of date. The
 * drop target asks its owner for the effect at each drag step and remembers the answer until the
 * drag leaves or drops.
 */
#include "foundation/small_controls.h"

#include "foundation/dialog_helpers.h"
#include "platform/gdi/cdc.h"
#include "platform/framework/colour_dialog.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/window.h"
#include "platform/windows/window_styles.h"
#include "tools/auto_shading_dialog.h"

BEGIN_MESSAGE_MAP(CColourButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

void CColourButton::SetColour(COLORREF colour)
{
    m_colour = colour;
    if (m_hWnd)
        Invalidate(TRUE);
}

void CColourButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    HBRUSH black = (HBRUSH)GetStockObject(BLACK_BRUSH);
    // Filling the whole item black first leaves a one-pixel black frame around the colour drawn
    // inside it.
    FillRect(item->hDC, &item->rcItem, black);
    RECT inside = item->rcItem;
    inside.left += 1;
    inside.top += 1;
    inside.right -= 1;
    inside.bottom -= 1;
    HBRUSH brush = CreateSolidBrush(m_colour);
    FillRect(item->hDC, &inside, brush);
    DeleteObject(brush);
}

void CColourButton::OnClicked()
{
    // The custom colours start white each time; they are not kept.
    COLORREF custom[16];
    for (COLORREF& colour : custom)
        colour = RGB(255, 255, 255);
    CHOOSECOLOR record{};
    record.lStructSize = sizeof(record);
    record.hwndOwner = m_hWnd;
    record.rgbResult = m_colour;
    record.lpCustColors = custom;
    record.Flags = CC_RGBINIT | CC_FULLOPEN;
    // Cancelling, or choosing the same colour again, causes no repaint.
    if (ChooseColor(&record) && record.rgbResult != m_colour)
        SetColour(record.rgbResult);
}

BEGIN_MESSAGE_MAP(CMouseForwardButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CMouseForwardButton::OnLButtonDown(UINT flags, CPoint point)
{
    // With an owner set the base class does not see the press, so normal button handling does not
    // start.
    if (m_owner) {
        m_owner->OnPreviewPoint(point.x, point.y);
        return;
    }
    CButton::OnLButtonDown(flags, point);
}

void CMouseForwardButton::OnMouseMove(UINT flags, CPoint point)
{
    if (m_owner && (flags & MK_LBUTTON)) {
        m_owner->OnPreviewPoint(point.x, point.y);
        return;
    }
    CButton::OnMouseMove(flags, point);
}

CButtonPicture::~CButtonPicture()
{
    delete m_bitmap;
}

BOOL CButtonPicture::Paint(CWnd& button, const DRAWITEMSTRUCT& item, BOOL redraw,
                           const std::function<void(CDC*, CRect)>& draw)
{
    CRect client;
    button.GetClientRect(&client);
    CDC* target = CDC::FromHandle(item.hDC);
    const BOOL remake = redraw || !m_bitmap || client != m_rect;
    if (remake) {
        delete m_bitmap;
        m_bitmap = new CBitmap;
        // Made compatible with the target, because a new memory context holds a monochrome bitmap
        // and would yield a monochrome picture.
        m_bitmap->CreateCompatibleBitmap(target, client.Width(), client.Height());
        CDC memory;
        memory.CreateCompatibleDC(target);
        CBitmap* old = memory.SelectObject(m_bitmap);
        draw(&memory, client);
        // The bitmap must leave this context before another one can select it for the copy below.
        memory.SelectObject(old);
        m_rect = client;
    }
    CDC memory;
    memory.CreateCompatibleDC(target);
    CBitmap* old = memory.SelectObject(m_bitmap);
    target->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
    return remake;
}

DROPEFFECT CButtonDropTarget::OnDragEnter()
{
    return OnDragOver();
}

DROPEFFECT CButtonDropTarget::OnDragOver()
{
    m_lastEffect = m_owner ? m_owner->GetDropEffect() : DROPEFFECT_NONE;
    return m_lastEffect;
}

void CButtonDropTarget::OnDragLeave()
{
    m_lastEffect = DROPEFFECT_NONE;
}

BOOL CButtonDropTarget::OnDrop()
{
    OnDragLeave();
    if (m_owner)
        m_owner->SetDropTarget();
    return TRUE;
}

void CPopupDialog::FitToControls()
{
    if (!m_hWnd)
        return;
    RECT all{};
    if (!GetChildWindowsBounds(m_hWnd, FALSE, &all))
        return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    // The difference between window and client size is kept: a window 200 wide with client width
    // 184 and controls ending at 150 becomes 200 + (150 + 3 - 184) = 169, which leaves a client
    // width of 153.
    int width = (window.right - window.left) + (all.right + 3 - client.right);
    int height = (window.bottom - window.top) + (all.bottom + 3 - client.bottom);
    MoveWindowToScreenPoint(m_hWnd, POINT{window.left, window.top}, width, height);
}
