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

class CBufferedDropButton : public CDragDropButton {
public:
    ~CBufferedDropButton() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    virtual BOOL IsRedrawNeeded() = 0;
    virtual void SetRedrawNeeded(BOOL needed) = 0;
    virtual void DrawContent(CDC* dc, CRect rect) = 0;

private:
    CBitmap* m_cache = nullptr;
    CRect m_cacheRect;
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
