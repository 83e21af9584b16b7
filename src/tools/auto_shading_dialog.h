// Auto Shading: an area of one colour, picked with a tool, filled with a
// set of thread colours graded from dark to light: in rings from its edge
// inwards, by distance from a light source, from top to bottom or from
// left to right. The dialog shows a live preview; OK stamps the shading
// into the active design.
#pragma once

#include "foundation/small_controls.h"
#include "threads/chart_column.h"

#include <vector>

class CChart;

// The shading area kept for the whole run: a bitmap of half cells (a cell
// is 2 x 2 of them) of the design it was picked in.
struct ShadingArea {
    int width = 0; // in half cells
    int height = 0;
    std::vector<unsigned char> set;
    bool IsSet(int hx, int hy) const
    {
        return hx >= 0 && hy >= 0 && hx < width && hy < height && set[(size_t)hy * (size_t)width + (size_t)hx];
    }
};

enum ShadingKind { kShadingRipple = 0, kShadingLightSource = 1, kShadingTopBottom = 2, kShadingLeftRight = 3 };

// The run-wide state: the area, the colours in the order chosen, the light
// point in preview pixels (negative: unset) and the kind last used.
ShadingArea& GetShadingArea();
CChartColumn& GetShadingColours();
int& GetLastShadingKind();

// The area becomes the quarter-connected region of the colour of the
// cell's top-left quarter in the active design (tool 154).
void SelectShadingArea(int column, int row);

// The shading of the area with colourCount colours into target, sized to
// the area's box of cells; left and top receive the box's top-left cell.
// lightX and lightY are the light point in cells of the box. Levels run
// 1 .. colourCount (at most 255); FALSE for an empty area.
BOOL ComputeShadingChart(const ShadingArea& area, int kind, BOOL gradual, int colourCount, double lightX,
                         double lightY, BOOL lightSet, CChart* target, int* left, int* top);

class CAutoShadingDlg : public CHelpDialog {
public:
    CAutoShadingDlg();
    // Presses and drags on the preview: in Light Source the point becomes
    // the light position and the preview is redrawn; otherwise nothing.
    virtual void OnPreviewPoint(int x, int y);
    void PaintPreview(LPDRAWITEMSTRUCT item);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    class CPreviewButton : public CMouseForwardButton {
    public:
        CAutoShadingDlg* dialog = nullptr;
        void DrawItem(LPDRAWITEMSTRUCT item) override;
    };

    void ReadControls();
    void RedrawPreview();
    void OnSelectColours();
    void OnSelectArea();
    // The colours sorted by brightness, darkest first (lightest first with
    // Reverse Colours).
    std::vector<CChartEntry> SortedColours() const;
    BOOL Compute(CChart* target, int* left, int* top, int colourCount);

    CPreviewButton m_preview;
    BOOL m_reverse = FALSE;
    int m_kind = 0;
    BOOL m_gradual = FALSE;
};

// Draw > Auto Shading... (4484).
void RunAutoShading();
