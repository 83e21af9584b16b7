#include "lines/line_region.h"

#include "document/active_document.h"
#include "chart/chart.h"
#include "document/tavel_doc.h"
#include "lines/line_colour_lookup.h"
#include "lines/line_editing.h"
#include "lines/line_list.h"
#include "lines/line_rect_clipping.h"
#include "lines/line_segment.h"
#include "lines/region_design_services.h"
#include "stitches/lace_grid_lookup.h"
#include "tools/area_selection.h"
#include "tools/freehand_outline.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A line this long or shorter has no length to lose in a grid conversion.
constexpr double kRegionCollapseLength = 0.0001;

// Points the module's target list at the result for one call and puts
// back the list it found.
class CTargetListScope {
public:
    explicit CTargetListScope(CLineList* list) : m_saved(GetLineTargetList()) { SetLineTargetList(list); }
    ~CTargetListScope() { SetLineTargetList(m_saved); }
    CTargetListScope(const CTargetListScope&) = delete;
    CTargetListScope& operator=(const CTargetListScope&) = delete;

private:
    CLineList* m_saved;
};

// A piece whose ends were converted into another grid's coordinates; FALSE
// when a line of some length falls onto one point of that grid.
BOOL BuildConvertedPiece(const CDoublePoint& s, const CDoublePoint& e, const CDoublePoint& cs,
                         const CDoublePoint& ce, const CLineSegment& model, CLineSegment* out)
{
    CLineSegment line = model;
    line.SetStart(cs);
    line.SetEnd(ce);
    double dx = e.x - s.x, dy = e.y - s.y;
    if (dx * dx + dy * dy > kRegionCollapseLength * kRegionCollapseLength && line.IsZeroLength())
        return FALSE;
    *out = line;
    return TRUE;
}

CLineSegment PieceModel(int colour, int beadFlag, int width, int layer)
{
    CLineSegment model;
    model.SetColour(colour);
    model.SetBeadFlag(beadFlag);
    model.SetWidth(width);
    model.SetLayer(layer);
    return model;
}

// Runs of equal inside flags, as (first, last, inside).
struct SampleRun {
    int first;
    int last;
    bool inside;
};

// The runs of samples 0..last by the freehand test; the samples are made
// again from their index rather than kept, so a long line costs no memory.
template <class Sample>
std::vector<SampleRun> RunsOf(int last, const Sample& sample)
{
    std::vector<SampleRun> runs;
    for (int k = 0; k <= last; k++) {
        bool inside = IsPointInFreehandOutline(sample(k)) != FALSE;
        if (!runs.empty() && runs.back().inside == inside)
            runs.back().last = k;
        else
            runs.push_back(SampleRun{k, k, inside});
    }
    return runs;
}

// The outside run's piece that stays: from the sample before it to the
// first inside sample after it, so the part left overlaps the copy by a
// sample at each border.
void OutsideSpan(const SampleRun& run, int lastSample, int* from, int* to)
{
    *from = run.first > 0 ? run.first - 1 : 0;
    *to = run.last < lastSample ? run.last + 1 : lastSample;
}

// Freehand copy in half cells, on the design's own visible lines.
void CopyFreehandHalf(CTavelDoc* document, int left, int top, BOOL cut, CLineList* result)
{
    CLineSegment line;
    // Lines put back by a cut are appended; they are not examined again.
    int remaining = document->GetLineCount();
    for (int i = 0; i < remaining && i < document->GetLineCount();) {
        document->GetLine(&line, i);
        CShortPoint s = line.GetStartHalf(), e = line.GetEndHalf();
        if (s == e) {
            if (IsPointInFreehandOutline(s)) {
                CLineSegment copy = line;
                copy.Offset(-left, -top);
                result->Add(copy);
                if (cut) {
                    document->DeleteLine(i);
                    remaining--;
                    SetActiveDocumentChanged(TRUE);
                    continue;
                }
            }
            i++;
            continue;
        }
        int dx = e.x - s.x, dy = e.y - s.y;
        int n = std::max(std::abs(dx), std::abs(dy));
        auto sample = [&](int k) {
            long long kk = k;
            return CShortPoint((short)(s.x + (dx * kk + dx / 2) / n), (short)(s.y + (dy * kk + dy / 2) / n));
        };
        std::vector<SampleRun> runs = RunsOf(n, sample);
        bool took = false;
        for (const SampleRun& run : runs) {
            if (!run.inside || run.last == run.first)
                continue;
            CLineSegment piece = line;
            // With snapping off, an end the outline does not cut keeps its
            // exact position off the half-cell grid.
            const bool exact = !GetHalfCellSnap();
            if (!exact || run.first != 0)
                piece.SetStartHalf(sample(run.first));
            if (!exact || run.last != n)
                piece.SetEndHalf(sample(run.last));
            piece.Offset(-left, -top);
            result->Add(piece);
            took = true;
        }
        if (cut && took) {
            document->DeleteLine(i);
            remaining--;
            SetActiveDocumentChanged(TRUE);
            for (const SampleRun& run : runs) {
                if (run.inside)
                    continue;
                int from, to;
                OutsideSpan(run, n, &from, &to);
                CLineSegment rest = line;
                rest.SetStartHalf(sample(from));
                rest.SetEndHalf(sample(to));
                document->AddLine(rest);
                SetActiveDocumentChanged(TRUE);
            }
            continue;
        }
        i++;
    }
}

// Freehand copy in cell points on the source list, which a cut changes in
// place. Returns TRUE when the cut changed the source.
BOOL CopyFreehandDouble(CLineList* source, const CDoublePoint& origin, BOOL lace, BOOL cut, CLineList* result)
{
    BOOL changed = FALSE;
    CLineSegment line;
    int remaining = source->GetCount();
    for (int i = 0; i < remaining && i < source->GetCount();) {
        source->GetAt(line, i);
        CDoublePoint s = line.GetStart(), e = line.GetEnd();
        if (line.IsZeroLength()) {
            if (IsPointInFreehandOutline(s)) {
                CLineSegment copy = line;
                if (!lace)
                    copy.Offset(-origin.x, -origin.y);
                result->Add(copy);
                if (cut) {
                    source->RemoveAt(i);
                    remaining--;
                    changed = TRUE;
                    SetActiveDocumentChanged(TRUE);
                    RequestViewRedraw();
                    continue;
                }
            }
            i++;
            continue;
        }
        // A sample every 0.1 cell; the last one is the line's own end, so
        // the part beyond the last whole step is neither lost nor left.
        double n = 10.0 * std::max(std::abs(e.x - s.x), std::abs(e.y - s.y));
        int last = (int)n;
        auto sample = [&](int k) {
            return k == last ? e : CDoublePoint(s.x + k * (e.x - s.x) / n, s.y + k * (e.y - s.y) / n);
        };
        std::vector<SampleRun> runs = RunsOf(last, sample);
        bool took = false;
        for (const SampleRun& run : runs) {
            if (!run.inside || run.last == run.first)
                continue;
            CLineSegment piece = line;
            piece.SetStart(sample(run.first));
            piece.SetEnd(sample(run.last));
            if (!lace)
                piece.Offset(-origin.x, -origin.y);
            result->Add(piece);
            took = true;
        }
        if (cut && took) {
            source->RemoveAt(i);
            remaining--;
            for (const SampleRun& run : runs) {
                if (run.inside)
                    continue;
                int from, to;
                OutsideSpan(run, last, &from, &to);
                CLineSegment rest = line;
                rest.SetStart(sample(from));
                rest.SetEnd(sample(to));
                source->Add(rest);
            }
            changed = TRUE;
            SetActiveDocumentChanged(TRUE);
            RequestViewRedraw();
            continue;
        }
        i++;
    }
    return changed;
}

// Turns the lines of the list into lattice coordinates relative to the
// origin, dropping those that collapse.
void ToLattice(CLineList* result, CLaceGrid* grid, const CDoublePoint& origin)
{
    CLineSegment line, converted;
    for (int i = 0; i < result->GetCount();) {
        result->GetAt(line, i);
        CDoublePoint s = line.GetStart(), e = line.GetEnd();
        if (BuildConvertedPiece(s, e, LaceGridToLattice(grid, s) - origin, LaceGridToLattice(grid, e) - origin, line,
                                &converted)) {
            result->SetAt(i, converted);
            i++;
        } else {
            result->RemoveAt(i);
        }
    }
}

// Appends the inside pieces of the lines split at the rectangle to the
// result, each moved by minus the origin.
void CollectInsidePieces(const CLineList* lines, const CRect& rect, int originX, int originY, CLineList* result)
{
    SplitLinesAtRect(lines,
                     [&](const CDoublePoint& s, const CDoublePoint& e, int colour, int beadFlag, int width,
                         int layer, BOOL inside) {
                         if (!inside)
                             return;
                         CLineSegment piece = BuildClippedPiece(s, e, colour, beadFlag, width, layer);
                         piece.Offset(-originX, -originY);
                         result->Add(piece);
                     },
                     rect);
}

// The result, or null (and deleted) when it stayed empty.
CLineList* ResultOrNull(std::unique_ptr<CLineList> result)
{
    if (result->GetCount() == 0)
        return nullptr;
    return result.release();
}

} // namespace

void TrimLinesAtRect(int left, int top, int width, int height, BOOL eraseInside, BOOL redraw)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    FixOrDeleteActiveObjectsOutside(left, top, left + width, top + height, !eraseInside, TRUE);
    std::unique_ptr<CLineList> taken(document->CopyLines(TRUE));
    document->DeleteLines(TRUE);
    SplitLinesAtRect(taken.get(),
                     [&](const CDoublePoint& s, const CDoublePoint& e, int colour, int beadFlag, int lineWidth,
                         int layer, BOOL inside) {
                         if ((inside != FALSE) != (eraseInside != FALSE))
                             AddLineWithCopiesDouble(s, e, colour, beadFlag, lineWidth, layer, FALSE, FALSE);
                         else if (redraw)
                             RequestViewRedraw();
                     },
                     CRect(left, top, left + width, top + height));
}

void TrimLinesAtRectDouble(const CDoublePoint& topLeft, const CDoublePoint& bottomRight, BOOL eraseInside,
                           BOOL redraw)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    FixOrDeleteActiveObjectsOutside((int)topLeft.x, (int)topLeft.y, (int)bottomRight.x, (int)bottomRight.y,
                                    !eraseInside, TRUE);
    std::unique_ptr<CLineList> taken(document->CopyLines(TRUE));
    document->DeleteLines(TRUE);
    SplitLinesAtRectDouble(taken.get(),
                           [&](const CDoublePoint& s, const CDoublePoint& e, int colour, int beadFlag, int width,
                               int layer, BOOL inside) {
                               if ((inside != FALSE) != (eraseInside != FALSE))
                                   AddLineWithCopiesDouble(s, e, colour, beadFlag, width, layer, FALSE, FALSE);
                               else if (redraw)
                                   RequestViewRedraw();
                           },
                           CDoubleRect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
}

CLineList* CopyLinesInRegion(int left, int top, int right, int bottom, BOOL cut, BOOL freehand)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return nullptr;
    auto result = std::make_unique<CLineList>();
    CTargetListScope target(result.get());
    if (freehand) {
        CopyFreehandHalf(document, left, top, cut, result.get());
    } else {
        std::unique_ptr<CLineList> taken(document->CopyLines(TRUE));
        CollectInsidePieces(taken.get(), CRect(left, top, right, bottom), left, top, result.get());
        if (cut) {
            TrimLinesAtRect(left, top, right - left, bottom - top, TRUE, FALSE);
            RequestViewRedraw();
        }
    }
    return ResultOrNull(std::move(result));
}

namespace {

// CopyLinesInRegionDouble over the lines of source, which a bead design's
// cut then leaves in the design.
CLineList* CopyRegionOf(CTavelDoc* document, CLineList* source, const CDoublePoint& topLeft,
                        const CDoublePoint& bottomRight, BOOL cut, BOOL freehand)
{
    const int type = document->GetDesignType();
    const BOOL lace = type == DESIGN_LACE;
    const BOOL bead = type == DESIGN_BEAD;
    auto result = std::make_unique<CLineList>();
    CTargetListScope target(result.get());
    CDoublePoint origin = topLeft;
    const CDoublePoint centre((topLeft.x + bottomRight.x) / 2, (topLeft.y + bottomRight.y) / 2);

    if (freehand) {
        BOOL changed = CopyFreehandDouble(source, origin, lace, cut, result.get());
        if (lace) {
            if (CLaceGrid* grid = FindActiveLaceGridAt(centre))
                ToLattice(result.get(), grid, LaceGridToLattice(grid, topLeft));
        }
        if (bead && changed) {
            // What was cut leaves the design: its selected lines become
            // what the cut left of them.
            document->DeleteLines(TRUE);
            CLineSegment line;
            for (int i = 0; i < source->GetCount(); i++) {
                source->GetAt(line, i);
                document->AddLine(line);
            }
        }
        return ResultOrNull(std::move(result));
    }

    const CDoubleRect rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    if (lace) {
        if (CLaceGrid* grid = FindActiveLaceGridAt(centre)) {
            origin = LaceGridToLattice(grid, topLeft);
            SplitLinesAtRectDouble(source,
                                   [&](const CDoublePoint& s, const CDoublePoint& e, int colour, int beadFlag,
                                       int width, int layer, BOOL inside) {
                                       CLineSegment piece;
                                       if (inside &&
                                           BuildConvertedPiece(s, e, LaceGridToLattice(grid, s) - origin,
                                                               LaceGridToLattice(grid, e) - origin,
                                                               PieceModel(colour, beadFlag, width, layer), &piece))
                                           result->Add(piece);
                                   },
                                   rect);
        }
    } else if (bead) {
        origin = ActiveCellToBeadGrid(topLeft);
        SplitLinesAtRectDouble(source,
                               [&](const CDoublePoint& s, const CDoublePoint& e, int colour, int beadFlag, int width,
                                   int layer, BOOL inside) {
                                   CLineSegment piece;
                                   if (inside && BuildConvertedPiece(s, e, ActiveCellToBeadGrid(s) - origin,
                                                                     ActiveCellToBeadGrid(e) - origin,
                                                                     PieceModel(colour, beadFlag, width, layer),
                                                                     &piece))
                                       result->Add(piece);
                               },
                               rect);
    } else {
        SplitLinesAtRectDouble(source,
                               [&](const CDoublePoint& s, const CDoublePoint& e, int colour, int beadFlag, int width,
                                   int layer, BOOL inside) {
                                   if (!inside)
                                       return;
                                   CLineSegment piece = BuildClippedPiece(s, e, colour, beadFlag, width, layer);
                                   piece.Offset(-origin.x, -origin.y);
                                   result->Add(piece);
                               },
                               rect);
    }
    if (cut) {
        TrimLinesAtRectDouble(topLeft, bottomRight, TRUE, FALSE);
        RequestViewRedraw();
    }
    return ResultOrNull(std::move(result));
}

} // namespace

CLineList* CopyLinesInRegionDouble(const CDoublePoint& topLeft, const CDoublePoint& bottomRight, BOOL cut,
                                   BOOL freehand)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return nullptr;
    // Bead designs work on a copy of the selected lines; the others on the
    // design's own list.
    if (document->GetDesignType() == DESIGN_BEAD) {
        const std::unique_ptr<CLineList> beadCopy(document->CopyLines(TRUE));
        return CopyRegionOf(document, beadCopy.get(), topLeft, bottomRight, cut, freehand);
    }
    return CopyRegionOf(document, document->GetLines(), topLeft, bottomRight, cut, freehand);
}

CLineList* CopyParkedLinesInRegionDouble(const CDoublePoint& topLeft, const CDoublePoint& bottomRight,
                                         BOOL freehand)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || document->GetParkedLineCount() == 0)
        return nullptr;
    // Read from a list of their own, so that the shown lines do not cut
    // them; a bead design takes those in the area selection, as it does
    // the shown ones.
    CLineList parked;
    if (document->GetDesignType() == DESIGN_BEAD && GetActiveAreaSelection().IsActive())
        GetActiveAreaSelection().ClipLines(document->GetParkedLines(), &parked, 1);
    else
        parked = *document->GetParkedLines();
    return CopyRegionOf(document, &parked, topLeft, bottomRight, FALSE, freehand);
}

CLineList* CutLinesInRect(int left, int top, int right, int bottom)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return nullptr;
    auto result = std::make_unique<CLineList>();
    CTargetListScope target(result.get());
    std::unique_ptr<CLineList> taken(document->CopyLines(FALSE));
    CollectInsidePieces(taken.get(), CRect(left, top, right, bottom), left, top, result.get());
    TrimLinesAtRect(left, top, right - left, bottom - top, TRUE, FALSE);
    return ResultOrNull(std::move(result));
}

CLineList* CopyChartLinesInRect(CChart* chart, int left, int top, int right, int bottom, BOOL parked)
{
    if (!chart || !GetActiveDocument())
        return nullptr;
    auto result = std::make_unique<CLineList>();
    CTargetListScope target(result.get());
    std::unique_ptr<CLineList> taken(parked ? new CLineList(*chart->GetParkedLines()) : chart->CopyLines(FALSE));
    CollectInsidePieces(taken.get(), CRect(left, top, right, bottom), left, top, result.get());
    return ResultOrNull(std::move(result));
}
