// CAreaSelection: the part of the design that editing is restricted to: a
// rectangle of cells or a freehand outline in half cells, optionally
// inverted so that everything outside it is the selection. With no
// selection in force every test answers inside. One global instance is the
// live selection of the active document.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

#include <memory>
#include <vector>

class CAreaSelectionMask;
class CDC;
struct CStream;
class CLineList;
class CLineSegment;

class CAreaSelection {
public:
    CAreaSelection() = default;

    // The rectangle in cells, both ends inclusive.
    void SetRectangle(int left, int top, int right, int bottom, BOOL invert);
    // The freehand outline in half cells; it need not be closed.
    void SetFreehand(const std::vector<CShortPoint>& outline, BOOL invert);
    // The outline the freehand tool collected (tool_points.h); the view
    // is redrawn.
    void SetFreehand(BOOL invert);
    // Selects the cells of the rectangle with right and bottom excluded;
    // the design's size is not needed any more.
    void SelectRect(int width, int height, int left, int top, int right, int bottom);
    // Ends the selection; Restore brings it back.
    void Clear() { m_active = 0; }
    void Restore()
    {
        if (m_restorable)
            m_active = 1;
    }

    BOOL IsActive() const { return m_active ? TRUE : FALSE; }
    BOOL IsRestorable() const { return m_restorable ? TRUE : FALSE; }
    BOOL IsInverted() const { return m_invert ? TRUE : FALSE; }
    BOOL IsFreehand() const { return m_polygon ? TRUE : FALSE; }
    // Cells added to every tested position.
    void SetOffset(int x, int y)
    {
        m_offsetX = x;
        m_offsetY = y;
    }
    void GetOffset(int* x, int* y) const
    {
        *x = m_offsetX;
        *y = m_offsetY;
    }

    // The cells the selection spans, both ends inclusive: the rectangle,
    // or the freehand outline's box halved from half cells toward zero.
    // TRUE unless the selection is inverted. With no selection, the whole
    // active design and TRUE.
    BOOL GetBounds(RECT* out) const;

    // Moves the rectangle by cells and the outline by as many half cells
    // twice over; nothing while no selection is in force.
    void Offset(int dx, int dy);
    // Rescales every coordinate from the active design's size to the new
    // one, rounding half up.
    void Scale(int newWidth, int newHeight);

    // Shows everything outside the selection in inverted colours on the
    // active view's context; nothing while no selection is in force.
    void ShadeUnselected(CDC* dc) const;

    // The record of the design file's chunk 261: version 6, the flags and
    // the rectangle, then chunk 3921 (the outline) and 3922 (restorable).
    BOOL Write(CStream* stream) const;
    // Never fails: a record of another version keeps its header only, an
    // outline is read as far as its chunk holds points.
    BOOL Read(CStream* stream);

    BOOL ContainsCell(int column, int row) const;
    // A point on the border counts as inside, inverted or not.
    BOOL ContainsHalfCellPoint(int hx, int hy) const;

    // Appends the pieces of the line inside (mode 1), outside (0) or all
    // pieces (2) split at the selection border; modes 0 and 1 exchange
    // for an inverted selection. Without a selection the design is the
    // rectangle.
    void ClipLine(const CLineSegment& line, CLineList* out, int mode) const;
    // ClipLine for every line; null lines means the active design's lines.
    void ClipLines(const CLineList* lines, CLineList* out, int mode) const;
    // Adds the parts of the line the selection permits to the active
    // design; drawn when drawNow is set.
    void AddLine(const CLineSegment& line, BOOL drawNow) const;

private:
    // Sums the turns of the outline seen from p (half cells); inside by
    // the even-odd rule.
    BOOL WindsAround(const CDoublePoint& p) const;
    BOOL OnOutline(const CDoublePoint& p) const;
    // Half-cell samples along a line, n + 1 of them for the larger extent n.
    void Samples(const CLineSegment& line, std::vector<CShortPoint>& out) const;
    // The outline's cells, made on the first test after the outline
    // changed; copies of the selection share it.
    const CAreaSelectionMask& CellMask() const;
    void OutlineChanged() { m_cellMask.reset(); }

    short m_active = 0;
    short m_invert = 0;
    short m_left = 0;
    short m_top = 0;
    short m_right = 0;
    short m_bottom = 0;
    std::vector<CShortPoint> m_outline;
    int m_polygon = 0;
    int m_restorable = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    mutable std::shared_ptr<const CAreaSelectionMask> m_cellMask;
};

// The live selection of the active document.
CAreaSelection& GetActiveAreaSelection();

constexpr int AREA_SELECTION_VERSION = 6;
constexpr int AREA_SELECTION_TAG_OUTLINE = 3921;
constexpr int AREA_SELECTION_TAG_RESTORABLE = 3922;

// The live selection becomes the cell rectangle between two view pixels,
// for editing inside it (or outside it); the view is redrawn and the
// document marked changed.
void SetAreaSelectionRect(int px1, int py1, int px2, int py2, BOOL inside);
