// The pattern editor's canvas: the pattern shown as it will repeat, 3 x 3
// tiles laid out by the current fill style with the centre tile in full
// colour inside a red frame and its neighbours faded; the left button
// draws chains of line stitches (a rubber line follows the pointer from
// the last point), the right button deletes the nearest line.
#pragma once

#include "foundation/points.h"
#include "platform/windows/button.h"

class CDesign;

// What the canvas asks of the dialog it sits in.
class CPatternCanvasOwner {
public:
    virtual ~CPatternCanvasOwner() = default;
    virtual int GetLineColour() const = 0;
    virtual BOOL IsThickLine() const = 0;
    // 0 no snapping, 1 half cells, 2 whole cells.
    virtual int GetSnapKind() const = 0;
};

class CPatternEditCanvas : public CButton {
public:
    CPatternEditCanvas() = default;
    ~CPatternEditCanvas() override;
    CPatternEditCanvas(const CPatternEditCanvas&) = delete;
    CPatternEditCanvas& operator=(const CPatternEditCanvas&) = delete;

    void SetOwner(CPatternCanvasOwner* owner) { m_owner = owner; }
    void SetDesign(CDesign* design);
    double ToCellX(int pixel) const;
    double ToCellY(int pixel) const;
    // The point in 1/256 cell, snapped as the owner asks.
    CIntPoint SnapPoint(double x, double y) const;
    // The line within 0.25 cell of the point nearest to it, or -1.
    int FindLineAt(double x, double y) const;
    void Render();
    int GetCellSize() const { return m_cellSize; }
    int GetLeft() const { return m_left; }
    int GetTop() const { return m_top; }

    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void AddLine(const CIntPoint& from, const CIntPoint& to);
    void RenderAndRepaint();
    void DropImage();

    CPatternCanvasOwner* m_owner = nullptr;
    CDesign* m_design = nullptr;
    int m_cellSize = 1;
    int m_left = 0;
    int m_top = 0;
    CIntPoint m_lineStart;
    CIntPoint m_lineEnd;
    BOOL m_drawing = FALSE;
    HBITMAP m_image = nullptr;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    BOOL m_rightPressWhileDrawing = FALSE;
};
