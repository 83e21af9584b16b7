// Splitting lines at a rectangle and adding the pieces: the rectangle
// adder through which every placed line enters a design, and the module
// state (target list, keep mode, draw flag, half-cell snap) that the
// region operations set around their own calls.
#pragma once

#include "foundation/points.h"
#include "lines/line_segment.h"
#include "platform/base/geometry_types.h"
#include "platform/base/windows_types.h"

#include <functional>

class CChart;

class CLineList;
class CLineSegment;

// A rectangle in cells as doubles, edges inclusive.
struct CDoubleRect {
    double left;
    double top;
    double right;
    double bottom;
};

// Receives each piece of a split line: (start, end, colour, beadFlag,
// width, layer, inside).
using LinePieceCallback =
    std::function<void(const CDoublePoint&, const CDoublePoint&, int, int, int, int, BOOL)>;

// Keep modes of the piece adder.
constexpr int KEEP_OUTSIDE = 0;
constexpr int KEEP_INSIDE = 1;
constexpr int KEEP_ALL = 2;

// Cuts the line start..end at the rectangle (cells, edges inclusive) and
// hands the pieces to the callback in order along the line, each in the
// line's direction. Pieces of 0.001 cell or less are dropped; a line that
// short goes whole, inside when its start is. The double form tests with
// a margin of 0.01 cell.
void SplitLineAtRect(const CDoublePoint& start, const CDoublePoint& end, int colour, int beadFlag, int width,
                     int layer, const CRect& rect, const LinePieceCallback& callback);
void SplitLineAtRectDouble(const CDoublePoint& start, const CDoublePoint& end, int colour, int beadFlag,
                           int width, int layer, const CDoubleRect& rect, const LinePieceCallback& callback);
// Every line of the list in order; the pieces are built with the line's
// own style word.
void SplitLinesAtRect(const CLineList* lines, const LinePieceCallback& callback, const CRect& rect);
void SplitLinesAtRectDouble(const CLineList* lines, const LinePieceCallback& callback, const CDoubleRect& rect);

// A piece as the piece adder builds it: rounded to 1/256 cell, on half
// cells while the snap flag is set.
CLineSegment BuildClippedPiece(const CDoublePoint& start, const CDoublePoint& end, int colour, int beadFlag, int width,
                               int layer);

// The piece adder: keeps the piece when the keep mode allows it, snaps it
// to half cells while the snap flag is set, and appends it to the target
// list, or adds it to the active design (drawn when the draw flag is set).
void AddClippedLinePiece(const CDoublePoint& start, const CDoublePoint& end, int colour, int beadFlag, int width,
                         int layer, BOOL inside);

// Adds the parts of the line the keep mode keeps of the rectangle (its
// last column and row included) to the active design.
void AddLineClippedToRect(const CLineSegment& line, const CRect& rect, int keepMode, BOOL drawNow);
// Appends the pieces of the line inside (1), outside (0) or all pieces (2)
// of the rectangle to out.
void ClipLineIntoList(const CLineSegment& line, CLineList* out, const CRect& rect, int keepMode);
// Deletes line index of the chart (line, as the chart holds it) and adds
// the line's pieces outside the rectangle at the end of the chart's lines.
void KeepLinePartsOutside(CChart* chart, int index, const CLineSegment& line, const CRect& rect);

// What ClipLineIntoList(line, out, rect, KEEP_INSIDE) keeps of lines that
// lie wholly inside the rectangle (its last column and row included): each
// is its own one piece, rebuilt as the piece adder builds pieces. Made
// where the first such clip would be made, it leaves the module state as
// the clip leaves it.
class CWholeLinePieces {
public:
    CWholeLinePieces();
    // FALSE when the adder keeps nothing (there is no active design).
    bool Keeps() const { return m_keeps; }
    CLineSegment Piece(const CLineSegment& line) const;

private:
    bool m_keeps;
    BOOL m_snap;
    // A new line as the adder starts each piece (its style the default).
    CLineSegment m_blank;
};

// Module state, set and restored around the calls that use it.
CLineList* GetLineTargetList();
void SetLineTargetList(CLineList* list);
void SetLineKeepMode(int mode);
BOOL GetHalfCellSnap();
void SetHalfCellSnap(BOOL snap);

// Half-cell snapping off for the life of the object: pieces cut at a
// region's border keep the ends the border gave them.
class CNoHalfCellSnap {
public:
    CNoHalfCellSnap() : m_saved(GetHalfCellSnap()) { SetHalfCellSnap(FALSE); }
    ~CNoHalfCellSnap() { SetHalfCellSnap(m_saved); }
    CNoHalfCellSnap(const CNoHalfCellSnap&) = delete;
    CNoHalfCellSnap& operator=(const CNoHalfCellSnap&) = delete;

private:
    BOOL m_saved;
};
