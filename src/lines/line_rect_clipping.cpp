/*
 * Cuts straight lines at a rectangle and decides where the pieces end up. The public splitters all
 * lead to SplitAt, which hands each piece to a callback; the two clip functions pass PieceAdder,
 * which leads to AddClippedLinePiece. That adder reads its destination, keep mode, draw flag and
 * snapping from four globals, so these must be set before a split starts. The clip functions put
 * the target list and snap flag back afterwards, while the keep mode and draw flag stay as last
 * set. CWholeLinePieces builds the same pieces without a split for lines that need no cut.
 */
#include "lines/line_rect_clipping.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/geometry.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "lines/line_stitch_drawing.h"
#include "stitches/stitch_code_kinds.h"

#include <utility>

namespace {

// Null sends pieces to the active design. The list is not owned here, so it must outlive the time
// it is set.
CLineList* g_targetList = nullptr;
int g_keepMode = KEEP_INSIDE;
BOOL g_drawFlag = FALSE;
BOOL g_halfCellSnap = TRUE;

constexpr double kShortest = 0.001;

struct EdgeRect {
    double left, top, right, bottom, margin;
};

// Zero means inside or on an edge. Left excludes right and top excludes bottom, so a corner region
// has two bits, and a bit shared by both ends proves that the line misses the rectangle. With
// right at 10 and a margin of 0.01, x = 10.005 sets no bit and x = 10.02 sets 4.
int RegionCode(const CDoublePoint& p, const EdgeRect& r)
{
    int code = 0;
    if (p.x < r.left - r.margin)
        code |= 8;
    else if (p.x > r.right + r.margin)
        code |= 4;
    if (p.y < r.top - r.margin)
        code |= 2;
    else if (p.y > r.bottom + r.margin)
        code |= 1;
    return code;
}

// Cohen-Sutherland, reporting the outside pieces as well as the inside one.
void SplitAt(const CDoublePoint& start, const CDoublePoint& end, int colour, int beadFlag, int width, int layer,
             const EdgeRect& r, const LinePieceCallback& report)
{
    if (PointDistance(start, end) < kShortest) {
        report(start, end, colour, beadFlag, width, layer, RegionCode(start, r) == 0);
        return;
    }
    // The working ends a and b may trade places, while start and end stay put; from marks where
    // the unreported tail begins. For (0,5) to (10,5) against x 2 to 6 and y 0 to 9, a moves to
    // (2,5), the ends swap, the other moves to (6,5), and the pieces are x 0-2 outside, 2-6 inside
    // and 6-10 outside.
    CDoublePoint a = start, b = end, from = start;
    int ca = RegionCode(a, r), cb = RegionCode(b, r);
    int swaps = 0;
    // Stays true when the loop ends without an inside part; from is then still start, so the whole
    // line is reported once as outside.
    bool finalPiece = true;
    // Each pass clears an edge bit of one end; the bound guards against
    // rounding that would leave a point just off an edge.
    for (int pass = 0; pass < 16; pass++) {
        if ((ca & cb) != 0 || (ca | cb) == 0) {
            if ((ca | cb) != 0)
                break;
            // After an odd number of swaps a is the far end; swapping back keeps the pieces in the
            // line's own direction.
            if (swaps & 1)
                std::swap(a, b);
            if (PointDistance(from, a) > kShortest)
                report(from, a, colour, beadFlag, width, layer, FALSE);
            if (PointDistance(a, b) > kShortest)
                report(a, b, colour, beadFlag, width, layer, TRUE);
            if (PointDistance(b, end) > kShortest)
                from = b;
            else
                finalPiece = false;
            break;
        }
        // The cuts below move only a, so the end that is still outside has to be a.
        if (ca == 0) {
            std::swap(a, b);
            std::swap(ca, cb);
            swaps ^= 1;
        }
        double dx = b.x - a.x, dy = b.y - a.y;
        if (dx == 0 && dy == 0)
            break;
        // The divisor cannot be zero: a is past this edge and b is not, so they differ in that
        // coordinate. The cut lands on the edge itself rather than on the margin line, which
        // clears the bit.
        if (ca & 1)
            a = CDoublePoint(a.x + (r.bottom - a.y) * dx / dy, r.bottom);
        else if (ca & 2)
            a = CDoublePoint(a.x + (r.top - a.y) * dx / dy, r.top);
        else if (ca & 4)
            a = CDoublePoint(r.right, a.y + (r.right - a.x) * dy / dx);
        else if (ca & 8)
            a = CDoublePoint(r.left, a.y + (r.left - a.x) * dy / dx);
        ca = RegionCode(a, r);
        cb = RegionCode(b, r);
    }
    if (finalPiece)
        report(from, end, colour, beadFlag, width, layer, FALSE);
}

// Each line of the list in order, split by split (one of the single-line
// splitters), its pieces taking the line's style word.
template <typename Split>
void SplitListAt(const CLineList* lines, Split split)
{
    if (!lines)
        return;
    CLineSegment line;
    for (int i = 0; i < lines->GetCount(); i++) {
        lines->GetAt(line, i);
        // The pieces the callback builds take the default style word.
        SetDefaultLineStyle(line.GetStyle());
        split(line);
        // The default goes back to 0, not to an earlier value, so a default set by the caller does
        // not last through this loop.
        SetDefaultLineStyle(0);
    }
}

// Right and bottom are taken as coordinates, so a caller that wants the last column and row
// included must widen the rectangle first.
EdgeRect Edges(const CRect& rect)
{
    return EdgeRect{(double)rect.left, (double)rect.top, (double)rect.right, (double)rect.bottom, 0.0};
}

void PieceAdder(const CDoublePoint& s, const CDoublePoint& e, int colour, int beadFlag, int width, int layer,
                BOOL inside)
{
    AddClippedLinePiece(s, e, colour, beadFlag, width, layer, inside);
}

} // namespace

void SplitLineAtRect(const CDoublePoint& start, const CDoublePoint& end, int colour, int beadFlag, int width,
                     int layer, const CRect& rect, const LinePieceCallback& callback)
{
    SplitAt(start, end, colour, beadFlag, width, layer, Edges(rect), callback);
}

void SplitLineAtRectDouble(const CDoublePoint& start, const CDoublePoint& end, int colour, int beadFlag,
                           int width, int layer, const CDoubleRect& rect, const LinePieceCallback& callback)
{
    // An end up to 0.01 cell outside counts as inside and is left uncut; one farther out is cut
    // back to the exact edge.
    SplitAt(start, end, colour, beadFlag, width, layer, EdgeRect{rect.left, rect.top, rect.right, rect.bottom, 0.01},
            callback);
}

void SplitLinesAtRect(const CLineList* lines, const LinePieceCallback& callback, const CRect& rect)
{
    SplitListAt(lines, [&](const CLineSegment& line) {
        SplitLineAtRect(line.GetStart(), line.GetEnd(), line.GetColour(), line.HasBeadFlag(), line.GetWidth(),
                        line.GetLayer(), rect, callback);
    });
}

void SplitLinesAtRectDouble(const CLineList* lines, const LinePieceCallback& callback, const CDoubleRect& rect)
{
    // Trimming keeps a fill's lines recognisable by their style word here
    // too, not only in the whole-cell form.
    SplitListAt(lines, [&](const CLineSegment& line) {
        SplitLineAtRectDouble(line.GetStart(), line.GetEnd(), line.GetColour(), line.HasBeadFlag(), line.GetWidth(),
                              line.GetLayer(), rect, callback);
    });
}

namespace {

// Whether ClipLineIntoList snaps the pieces it keeps to half cells.
BOOL ClipSnapsToHalfCells()
{
    // The current stitch decides, not the line being clipped. This can only turn snapping off,
    // never on.
    return (CurrentStitchIsAnywhereLine() || CurrentStitchIsLaceElement()) ? FALSE : g_halfCellSnap;
}

} // namespace

CLineSegment BuildClippedPiece(const CDoublePoint& start, const CDoublePoint& end, int colour, int beadFlag, int width,
                               int layer)
{
    CLineSegment line;
    line.SetStart(start);
    line.SetEnd(end);
    // Reading each end as a half-cell point and writing it back moves it onto the half-cell grid.
    if (g_halfCellSnap) {
        line.SetStartHalf(line.GetStartHalf());
        line.SetEndHalf(line.GetEndHalf());
    }
    line.SetColour(colour);
    line.SetBeadFlag(beadFlag);
    line.SetWidth(width);
    line.SetLayer(layer);
    return line;
}

void AddClippedLinePiece(const CDoublePoint& start, const CDoublePoint& end, int colour, int beadFlag, int width,
                         int layer, BOOL inside)
{
    CTavelDoc* document = GetActiveDocument();
    // The active design is required even when a target list would take the piece;
    // CWholeLinePieces::Keeps mirrors this.
    if (!document)
        return;
    // The flag is reduced to 1 or 0 so that it compares directly with KEEP_INSIDE and
    // KEEP_OUTSIDE.
    if (g_keepMode != KEEP_ALL && (inside ? 1 : 0) != g_keepMode)
        return;
    const CLineSegment line = BuildClippedPiece(start, end, colour, beadFlag, width, layer);
    if (g_targetList) {
        g_targetList->Add(line);
        return;
    }
    // The base chart's own add: the line joins the design, not a drawing
    // sheet of the items layer.
    document->CChart::AddLine(line);
    SetActiveDocumentChanged(TRUE);
    if (g_drawFlag)
        DrawLine(line);
}

void AddLineClippedToRect(const CLineSegment& line, const CRect& rect, int keepMode, BOOL drawNow)
{
    g_keepMode = keepMode;
    g_drawFlag = drawNow;
    CLineList* savedTarget = g_targetList;
    BOOL savedSnap = g_halfCellSnap;
    // Clearing the target makes the pieces reach the design even when a caller is collecting into
    // a list.
    g_targetList = nullptr;
    g_halfCellSnap = FALSE;
    // Columns 2 to 4 span x from 2 to 5, hence the extra one.
    CRect wide(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    SplitLineAtRect(line.GetStart(), line.GetEnd(), line.GetColour(), line.HasBeadFlag(), line.GetWidth(),
                    line.GetLayer(), wide, PieceAdder);
    g_halfCellSnap = savedSnap;
    g_targetList = savedTarget;
}

void ClipLineIntoList(const CLineSegment& line, CLineList* out, const CRect& rect, int keepMode)
{
    CLineList* savedTarget = g_targetList;
    g_targetList = out;
    g_keepMode = keepMode;
    g_drawFlag = FALSE;
    CRect wide(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    BOOL savedSnap = g_halfCellSnap;
    g_halfCellSnap = ClipSnapsToHalfCells();
    SplitLineAtRect(line.GetStart(), line.GetEnd(), line.GetColour(), line.HasBeadFlag(), line.GetWidth(),
                    line.GetLayer(), wide, PieceAdder);
    g_halfCellSnap = savedSnap;
    g_targetList = savedTarget;
}

void KeepLinePartsOutside(CChart* chart, int index, const CLineSegment& line, const CRect& rect)
{
    CLineList outside;
    // The pieces are collected before the deletion and added after it, so index still names the
    // original line when it is deleted. A line wholly inside leaves no pieces and simply
    // disappears.
    ClipLineIntoList(line, &outside, rect, KEEP_OUTSIDE);
    chart->DeleteLine(index);
    CLineSegment piece;
    for (int k = 0; k < outside.GetCount(); k++) {
        outside.GetAt(piece, k);
        chart->AddLine(piece);
    }
}

CWholeLinePieces::CWholeLinePieces()
{
    g_keepMode = KEEP_INSIDE;
    g_drawFlag = FALSE;
    m_keeps = GetActiveDocument() != nullptr;
    // Read once, so a later change of stitch or snap flag does not reach this object.
    m_snap = ClipSnapsToHalfCells();
}

CLineSegment CWholeLinePieces::Piece(const CLineSegment& line) const
{
    // A line wholly inside is cut nowhere: the split hands the adder the
    // line from start to end, inside, whatever its length. Its ends come
    // back from cells as the fixed points they were (every int is a whole
    // number of 1/256 cells, set again unchanged), so they are copied.
    CLineSegment piece = m_blank;
    piece.SetStartFixed(line.GetStartFixed());
    piece.SetEndFixed(line.GetEndFixed());
    // Must stay in step with the snapping in BuildClippedPiece, or whole lines and cut lines would
    // come out differently.
    if (m_snap) {
        piece.SetStartHalf(piece.GetStartHalf());
        piece.SetEndHalf(piece.GetEndHalf());
    }
    piece.SetColour(line.GetColour());
    piece.SetBeadFlag(line.HasBeadFlag());
    piece.SetWidth(line.GetWidth());
    piece.SetLayer(line.GetLayer());
    return piece;
}

CLineList* GetLineTargetList() { return g_targetList; }
void SetLineTargetList(CLineList* list) { g_targetList = list; }
void SetLineKeepMode(int mode) { g_keepMode = mode; }
BOOL GetHalfCellSnap() { return g_halfCellSnap; }
void SetHalfCellSnap(BOOL snap) { g_halfCellSnap = snap; }
