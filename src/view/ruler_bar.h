// The two rulers of a design window: a horizontal one along the top and a
// vertical one along the left, docked inside the window's child frame.
// They measure the design in stitches (pins, beads), centimetres or inches
// at the view's zoom and scroll position, mark the design centre and the
// ruler guides, and follow the mouse with a thin marker. Their right-button
// menu sets, clears and adjusts guides and opens the Ruler Settings.
#pragma once

#include "platform/framework/dialog_bar.h"

class CTavelView;

// The dialog template both rulers are made from (no controls).
constexpr UINT IDD_RULER_BAR = 132;

// The ruler's own menu commands. 4001 to 4003 are also File commands of
// the main menu, so the ruler keeps them from reaching the frame.
constexpr int RULER_SET_GUIDE = 4001;
constexpr int RULER_CLEAR_GUIDE = 4002;
constexpr int RULER_ADJUST_GUIDE = 4003;
constexpr int RULER_SETTINGS = 4257;

class CRulerBar : public CDialogBar {
    DECLARE_DYNAMIC(CRulerBar)
public:
    // Made from template 132 with the template id as control id; style
    // carries the side it docks on and its border.
    BOOL Create(CWnd* parent, UINT templateId, UINT style);
    // Measures this view from now on and registers with it.
    void SetView(CTavelView* view);
    CTavelView* GetView() const { return m_view; }
    // The view going away: the bar measures nothing until another comes.
    void DetachView(CTavelView* view)
    {
        if (m_view == view)
            m_view = nullptr;
    }
    ~CRulerBar() override;
    // The view's mouse position in view client coordinates: the marker
    // moves there (nothing before a view is attached).
    void TrackMouse(CPoint point);

    BOOL IsHorizontal() const { return m_horizontal; }
    // The height of "1234567890" in the ruler font at the last layout or
    // paint, and the bar's thickness 2 x that + 4.
    int GetTextHeight() const { return m_textHeight; }
    int GetThickness() const { return 2 * m_textHeight + 4; }
    // The marker's place in the bar's client coordinates, -1 before the
    // mouse was seen.
    int GetMarkerPosition() const { return m_marker; }
    // The guide direction the ruler sets: 1 for the horizontal ruler (a
    // vertical guide at an x position), 0 for the vertical one.
    int GetGuideDirection() const { return m_horizontal ? 1 : 0; }

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    explicit CRulerBar(BOOL horizontal) : m_horizontal(horizontal) {}

    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* old);
    void OnRButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void Paint(CDC* dc);
    void MeasureTextHeight(CDC* dc);
    void DrawMarker(CDC* dc) const;
    // View client coordinates to the bar's, along the ruler.
    int ViewToBar(int x, int y) const;
    // The stored right-click point, along the ruler, as a position in
    // cells with three decimals; 0 without an active view.
    double ClickPosition() const;

    BOOL m_horizontal;
    CTavelView* m_view = nullptr;
    int m_textHeight = 1;
    int m_marker = -1;
    CPoint m_click;
};

class CHorzRulerBar : public CRulerBar {
public:
    CHorzRulerBar() : CRulerBar(TRUE) {}
};

class CVertRulerBar : public CRulerBar {
public:
    CVertRulerBar() : CRulerBar(FALSE) {}
};
