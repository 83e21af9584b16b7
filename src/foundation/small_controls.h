// Controls shared by dialogs and bars: a colour swatch that opens the
// colour dialog, a button that hands its mouse points to an owner, a check
// list box, an owner-drawn button drawn through a cached bitmap, the drop
// target of buttons dropped on each other, and small popup windows.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/windows/button.h"
#include "platform/base/geometry_types.h"
#include "platform/windows/list_box.h"
#include "shell/drag_drop_button.h"

#include <functional>
#include <type_traits>

class CAutoShadingDlg;
class CBitmap;
class CDC;

class CColourButton : public CButton {
public:
    void SetColour(COLORREF colour);
    COLORREF GetColour() const { return m_colour; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    void OnClicked();
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_colour = RGB(255, 255, 255);
};

class CMouseForwardButton : public CButton {
public:
    void SetOwner(CAutoShadingDlg* owner) { m_owner = owner; }

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CAutoShadingDlg* m_owner = nullptr;
};

class CPlainCheckListBox : public CCheckListBox {};

// The picture an owner-drawn button shows, kept in a bitmap of the
// button's client size.
class CButtonPicture {
public:
    CButtonPicture() = default;
    ~CButtonPicture();
    CButtonPicture(const CButtonPicture&) = delete;
    CButtonPicture& operator=(const CButtonPicture&) = delete;

    // Copies the picture to the item's context, made again through draw
    // first when redraw is asked, when there is none yet or when the
    // button's size changed; TRUE when it was made again.
    BOOL Paint(CWnd& button, const DRAWITEMSTRUCT& item, BOOL redraw, const std::function<void(CDC*, CRect)>& draw);

private:
    CBitmap* m_bitmap = nullptr;
    CRect m_rect;
};

// An owner-drawn drop button (DropButton is CDragDropButton or a button
// made from it) that draws its content only when it changed or the button's
// size did, and otherwise copies the picture it drew last.
template <class DropButton = CDragDropButton>
class CBufferedDropButton : public DropButton {
    static_assert(std::is_base_of_v<CDragDropButton, DropButton>, "a buffered button is a drop button");

public:
    using DropButton::DropButton;
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        if (item && m_picture.Paint(*this, *item, IsRedrawNeeded(),
                                    [this](CDC* dc, CRect rect) { DrawContent(dc, rect); }))
            SetRedrawNeeded(FALSE);
    }
    // Whether the content changed since it was last drawn.
    virtual BOOL IsRedrawNeeded() = 0;
    virtual void SetRedrawNeeded(BOOL needed) = 0;
    // Draws the whole content into dc within rect.
    virtual void DrawContent(CDC* dc, CRect rect) = 0;

private:
    CButtonPicture m_picture;
};

// The drop side of a CDragDropButton.
class CButtonDropTarget {
public:
    explicit CButtonDropTarget(CDragDropButton* owner) : m_owner(owner) {}
    DROPEFFECT OnDragEnter();
    DROPEFFECT OnDragOver();
    BOOL OnDrop();
    void OnDragLeave();
    DROPEFFECT GetLastEffect() const { return m_lastEffect; }

private:
    CDragDropButton* m_owner;
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;
};

class CPopupDialog : public CBaseDialog {
public:
    CPopupDialog() = default;
    // Moves the right and bottom edges so that the client area ends 3
    // pixels beyond the controls; the top-left corner stays.
    void FitToControls();
};
