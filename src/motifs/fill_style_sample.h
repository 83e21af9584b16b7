// Small drawings of a fill style that leave the design alone: nine tiles
// of the style's repeat scaled into a rectangle (CFillStyle::DrawSample,
// fill_style.h), and the owner-drawn button that shows the fixed diagram
// of one repeat style beside its radio button.
#pragma once

#include "platform/base/windows_types.h"
#include "platform/windows/button.h"

class CDC;

// What DrawSample draws into: the rectangle in device units, the colour
// that fills it (white also draws the frame and grid in black), the cell
// grid, and cells larger than fit.
struct CFillStyleSample {
    CDC* dc = nullptr;
    int left = 0, top = 0, right = 0, bottom = 0;
    COLORREF background = 0xFFFFFF;
    BOOL grid = FALSE;
    BOOL enlarge = FALSE;
};

class CRepeatStyleButton : public CButton {
public:
    // 1..6: the repeat style + 1; other values draw nothing.
    void SetStyle(int style) { m_style = style; }
    int GetStyle() const { return m_style; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // The diagram into a device context whose button is width pixels wide.
    static void DrawDiagram(HDC dc, int style, int width);

private:
    int m_style = 0;
};
