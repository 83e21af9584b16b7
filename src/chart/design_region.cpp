// Copying and cutting rectangles and free regions of a design.
#include "chart/design.h"

#include "document/active_design.h"
#include "document/active_design_stitch_cell.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "lines/curve.h"
#include "lines/line_list.h"
#include "lines/line_rect_clipping.h"
#include "lines/line_region.h"
#include "tools/area_selection.h"
#include "tools/curve_clipping.h"
#include "tools/freehand_outline.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kBeadDesign = 0x200000;

void Normalise(int* left, int* top, int* right, int* bottom)
{
    if (*right < *left)
        std::swap(*left, *right);
    if (*bottom < *top)
        std::swap(*top, *bottom);
}

// The pieces of the chart's visible lines inside the cells left..right by
// top..bottom, in the chart's coordinates; with cut the chart keeps only
// the pieces outside.
void TakeLinesInRect(CChart* chart, int left, int top, int right, int bottom, BOOL cut, CLineList* out)
{
    CRect rect(left, top, right, bottom);
    // The clip's own bounds (the cells' far edges): a line wholly beyond
    // one of them has no part inside and is passed over unclipped.
    const double x0 = left, y0 = top, x1 = right + 1, y1 = bottom + 1;
    auto beyond = [&](const CDoublePoint& p) {
        return (p.x < x0 ? 8 : p.x > x1 ? 4 : 0) | (p.y < y0 ? 2 : p.y > y1 ? 1 : 0);
    };
    CLineSegment line;
    const CLineList* own = chart->GetOwnLines();
    const int count = chart->GetLineCount();
    if (!cut && own != out && count == own->GetCount()) {
        // Nothing is cut and there are no items: the chart's own list holds
        // every line, read in place, each line's ends tested once. A line
        // wholly inside is its own piece; only the others are clipped.
        const CLineSegment* lines = own->GetLines().GetData();
        // 0: wholly beyond an edge, 1: wholly inside, 2: across an edge.
        std::vector<unsigned char> kinds((size_t)count);
        int reaching = 0;
        for (int i = 0; i < count; i++) {
            const int a = beyond(lines[i].GetStart()), b = beyond(lines[i].GetEnd());
            kinds[(size_t)i] = (a & b) != 0 ? 0 : (a | b) == 0 ? 1 : 2;
            reaching += kinds[(size_t)i] != 0 ? 1 : 0;
        }
        if (!reaching)
            return;
        out->Reserve(reaching);
        const CWholeLinePieces whole;
        // Pieces of whole lines wait here until a clipped line comes after
        // them.
        std::vector<CLineSegment> pieces;
        pieces.reserve((size_t)reaching);
        auto flush = [&]() {
            out->AppendLines(pieces.data(), (int)pieces.size());
            pieces.clear();
        };
        for (int i = 0; i < count; i++) {
            if (kinds[(size_t)i] == 1) {
                if (whole.Keeps())
                    pieces.push_back(whole.Piece(lines[i]));
            } else if (kinds[(size_t)i] == 2) {
                flush();
                ClipLineIntoList(lines[i], out, rect, KEEP_INSIDE);
            }
        }
        if (!pieces.empty())
            flush();
        return;
    }
    // A line has at most one part inside: the pieces are given room for
    // those that may have one before they grow.
    int reaching = 0;
    for (int i = count - 1; i >= 0; i--) {
        chart->GetLine(&line, i);
        reaching += (beyond(line.GetStart()) & beyond(line.GetEnd())) == 0 ? 1 : 0;
    }
    // The walk runs from the last line down, so that a cut line replaced
    // by its parts outside leaves the lines below it where they were. The
    // pieces are collected line by line and handed out in the chart's own
    // order: the order lines are drawn, saved and stitched in is the
    // order they were made, and a copy placed elsewhere keeps it.
    CLineList taken;
    taken.Reserve(reaching);
    std::vector<std::pair<int, int>> groups; // each line's pieces in taken
    for (int i = chart->GetLineCount() - 1; i >= 0; i--) {
        chart->GetLine(&line, i);
        if ((beyond(line.GetStart()) & beyond(line.GetEnd())) != 0)
            continue;
        const int before = taken.GetCount();
        ClipLineIntoList(line, &taken, rect, KEEP_INSIDE);
        if (taken.GetCount() == before)
            continue;
        groups.emplace_back(before, taken.GetCount());
        if (cut)
            KeepLinePartsOutside(chart, i, line, rect);
    }
    out->Reserve(taken.GetCount());
    CLineSegment piece;
    for (auto group = groups.rbegin(); group != groups.rend(); ++group)
        for (int k = group->first; k < group->second; k++) {
            taken.GetAt(piece, k);
            out->Add(piece);
        }
}

void AddLinesMoved(CChart* target, const CLineList& lines, int dx, int dy)
{
    CLineSegment line;
    for (int i = 0; i < lines.GetCount(); i++) {
        lines.GetAt(line, i);
        line.Offset(dx, dy);
        target->AddLine(line);
    }
}

// The pieces of the source's parked lines (hidden and fixed layers) inside
// the cells left..right by top..bottom, added to the target's parked list
// moved to its corner. They are clipped in a chart of their own, so that
// lines of several layers lying on one another are not cut into each other.
void AddParkedLinesOfRect(CChart* target, CChart* source, int left, int top, int right, int bottom)
{
    const CLineList* parked = source->GetParkedLines();
    CChart apart;
    apart.GetOwnLines()->AppendLines(parked->GetLines().GetData(), parked->GetCount());
    CLineList pieces;
    TakeLinesInRect(&apart, left, top, right, bottom, FALSE, &pieces);
    CLineSegment line;
    for (int i = 0; i < pieces.GetCount(); i++) {
        pieces.GetAt(line, i);
        line.Offset(-left, -top);
        target->AddParkedLine(line);
    }
}

bool CurveInside(const CCurve& curve, double left, double top, double right, double bottom)
{
    CCurvePoint p;
    for (int i = 0; i < curve.GetPointCount(); i++) {
        curve.GetPoint(p, i);
        if (p.point.x < left || p.point.x > right || p.point.y < top || p.point.y > bottom)
            return false;
    }
    return curve.GetPointCount() > 0;
}

CCurve MovedCurve(const CCurve& curve, double dx, double dy)
{
    CCurve out;
    out.SetColour(curve.GetColour());
    CCurvePoint p;
    for (int i = 0; i < curve.GetPointCount(); i++) {
        curve.GetPoint(p, i);
        p.point.x += dx;
        p.point.y += dy;
        out.AddPoint(p);
    }
    return out;
}

// The images of a rectangle (corner coordinates, cells) under the Auto
// Repeat settings, the unmapped one first.
struct CRegionImage {
    double x1, y1, x2, y2;
    bool unmapped;
};

std::vector<CRegionImage> SymmetricImages(double x1, double y1, double x2, double y2)
{
    int rotate = 0, across = 0, down = 0, cx = 0, cy = 0;
    if (CTavelDoc* document = GetActiveDocument()) {
        CAutoRepeatSettings& settings = document->GetAutoRepeatSettings();
        rotate = settings.GetRotate();
        across = settings.GetReflectAcross();
        down = settings.GetReflectDown();
        cx = settings.GetCentreX();
        cy = settings.GetCentreY();
    }
    if (rotate && across && down)
        down = 0;
    auto map = [&](int k, int a, int d, double x, double y, double* ox, double* oy) {
        double mx = x, my = y;
        switch (k) {
        case 1: mx = y + (cx - cy) / 2; my = (cx + cy) / 2 - x; break;
        case 2: mx = cx - x; my = cy - y; break;
        case 3: mx = (cx + cy) / 2 - y; my = x + (cy - cx) / 2; break;
        default: break;
        }
        if (a)
            mx = cx - mx;
        if (d)
            my = cy - my;
        *ox = mx;
        *oy = my;
    };
    std::vector<CRegionImage> images;
    for (int k = 0; k < (rotate ? 4 : 1); k++) {
        for (int a = 0; a <= (across ? 1 : 0); a++) {
            for (int d = 0; d <= (down ? 1 : 0); d++) {
                CRegionImage image;
                map(k, a, d, x1, y1, &image.x1, &image.y1);
                map(k, a, d, x2, y2, &image.x2, &image.y2);
                if (image.x2 < image.x1)
                    std::swap(image.x1, image.x2);
                if (image.y2 < image.y1)
                    std::swap(image.y1, image.y2);
                image.unmapped = k == 0 && a == 0 && d == 0;
                images.push_back(image);
            }
        }
    }
    return images;
}

BOOL IsAnySymmetryOn()
{
    CTavelDoc* document = GetActiveDocument();
    return document && document->GetAutoRepeatSettings().IsAnyActive();
}

BOOL TallyInside(const CRotatedRectItem& tally, double left, double top, double right, double bottom)
{
    CDoubleBounds box = tally.GetBounds();
    return box.left >= left && box.top >= top && box.right <= right && box.bottom <= bottom;
}

// Copies the source's tallies lying in the box to target, moved by minus
// the origin; with cut they leave the source.
void CopyTalliesInBox(CChart* source, CChart* target, double left, double top, double right, double bottom,
                      const CDoublePoint& origin, BOOL cut)
{
    std::vector<CRotatedRectItem> kept;
    for (int i = 0; i < source->GetTallyCount(); i++) {
        const CRotatedRectItem& tally = source->GetTally(i);
        if (!TallyInside(tally, left, top, right, bottom)) {
            kept.push_back(tally);
            continue;
        }
        CRotatedRectItem copy = tally;
        copy.Offset(-origin.x, -origin.y);
        target->AddTally(copy, FALSE);
        if (!cut)
            kept.push_back(tally);
    }
    if (cut && (int)kept.size() != source->GetTallyCount()) {
        source->DeleteAllTallies();
        for (const CRotatedRectItem& tally : kept)
            source->AddTally(tally, FALSE);
    }
}

} // namespace

CDesign* CDesign::CopyArea(int x, int y, int width, int height)
{
    CDesign* copy = new CDesign;
    copy->CopyRectangleFrom(this, x, y, x + std::max(width, 1) - 1, y + std::max(height, 1) - 1);
    return copy;
}

CDesign* CDesign::CopyPieceToStamp(int x, int y, int width, int height)
{
    CDesign* copy = new CDesign;
    copy->SetRegistering(FALSE);
    copy->CopyRectangleFrom(this, x, y, x + std::max(width, 1) - 1, y + std::max(height, 1) - 1);
    return copy;
}

CDesign* CDesign::CopyAreaToStampWithoutCells(int x, int y, int width, int height, bool withMask)
{
    CDesign* copy = new CDesign;
    copy->SetRegistering(FALSE);
    copy->CopyRectangleFrom(this, x, y, x + std::max(width, 1) - 1, y + std::max(height, 1) - 1, FALSE, withMask);
    return copy;
}

void CDesign::CopyRectangleFrom(CDesign* source, int left, int top, int right, int bottom)
{
    CopyRectangleFrom(source, left, top, right, bottom, TRUE);
}

void CDesign::CopyRectangleFrom(CDesign* source, int left, int top, int right, int bottom, BOOL withCells,
                                bool withMask)
{
    Normalise(&left, &top, &right, &bottom);
    // Without its cells the copy's grid is never read: it is left
    // unwritten, so that it costs no memory.
    if (!AllocateGridCells(right - left + 1, bottom - top + 1, withCells != FALSE))
        return;
    CopyColoursFrom(*source);
    m_annotations.CopyInRect(source->GetAnnotations(), left, top, right + 1, bottom + 1);

    int x0 = std::max(left, 0), y0 = std::max(top, 0);
    int x1 = std::min(right, source->GetWidth() - 1), y1 = std::min(bottom, source->GetHeight() - 1);
    // The source's items, as the column ranges of row y they cover within
    // x0..x1 (inclusive, possibly overlapping): elsewhere the source shows
    // its own grid.
    std::vector<std::pair<int, int>> covered;
    auto itemColumns = [&](int y) {
        covered.clear();
        for (int i = 0; i < source->GetObjectCount(); i++) {
            const CPlacedObject* entry = source->GetObjectEntry(i);
            if (y < entry->GetY() || y >= entry->GetBottom())
                continue;
            const int from = std::max(entry->GetX(), x0), to = std::min(entry->GetRight() - 1, x1);
            if (from <= to)
                covered.emplace_back(from, to);
        }
        return !covered.empty();
    };
    if (!withCells) {
        // The caller moves the cells itself.
    } else if (GetObjectCount() == 0) {
        // The copy has no items: the cells go from grid to grid a row at
        // a time (the grid is fresh, so its empty cells need no writing),
        // registered a row at once and the change marked once. Only the
        // cells under the source's items are looked up one by one.
        const CCell* from = source->GetGridCells();
        const size_t sourceWidth = (size_t)source->GetWidth();
        std::vector<CCell> row;
        for (int y = y0; y <= y1; y++) {
            const CCell* cells = from + (size_t)x0 + (size_t)y * sourceWidth;
            if (itemColumns(y)) {
                row.assign(cells, cells + (x1 - x0 + 1));
                for (const auto& [first, last] : covered)
                    for (int x = first; x <= last; x++)
                        row[(size_t)(x - x0)] = *source->GetCellAt(x, y);
                cells = row.data();
            }
            SetCellsInRow(x0 - left, y - top, cells, x1 - x0 + 1);
        }
        if (x0 <= x1 && y0 <= y1)
            MarkChanged();
    } else {
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
                SetCellAt(x - left, y - top, *source->GetCellAt(x, y));
    }
    // Records: where the source's own grid holds none, only its items' may.
    const bool gridRecords = source->MayHoldStitchCells();
    auto copyRecord = [&](int x, int y) {
        if (const CStitchCell* record = source->GetStitchCellAt(x, y))
            SetStitchCellAt(x - left, y - top, CStitchCell(*record));
    };
    for (int y = y0; y <= y1 && (gridRecords || source->GetObjectCount() > 0); y++) {
        if (gridRecords) {
            for (int x = x0; x <= x1; x++)
                copyRecord(x, y);
            continue;
        }
        if (!itemColumns(y))
            continue;
        // Items may overlap: each square is copied once, left to right.
        std::sort(covered.begin(), covered.end());
        int next = x0;
        for (const auto& [first, last] : covered)
            for (int x = std::max(first, next); x <= last; x++, next = x)
                copyRecord(x, y);
    }

    if (withMask && !source->CCellMask::IsEmpty())
        CopyWindowFrom(*source, left, top);

    if (!withCells && GetObjectCount() == 0 && !GetDocument() && !m_mergeIndex && !m_pointIndex) {
        // A copy only to be stamped, of no document and without items,
        // would add each line to its own list as it is: the lines are taken
        // straight into the list and moved there.
        const int first = m_lines->GetCount();
        TakeLinesInRect(source, left, top, right, bottom, FALSE, m_lines);
        // A copy from the corner (a whole design's) has them in place.
        if (left != 0 || top != 0)
            m_lines->Rewrite(first, [left, top](CLineSegment& line) {
                line.Offset(-left, -top);
                return true;
            });
    } else {
        CLineList lines;
        TakeLinesInRect(source, left, top, right, bottom, FALSE, &lines);
        AddLinesMoved(this, lines, -left, -top);
    }
    CopySpecialtyStitchesInRectFrom(source, left, top, right + 1, bottom + 1);
    CopyLineObjectsInRectFrom(source, left, top, right + 1, bottom + 1);
}

void CDesign::CopyRectangle(CDesign* source, int left, int top, int right, int bottom, BOOL cut, BOOL useSelection)
{
    const CAreaSelection& selection = GetActiveAreaSelection();
    if (useSelection) {
        RECT box;
        selection.GetBounds(&box);
        left = box.left;
        top = box.top;
        right = box.right;
        bottom = box.bottom;
    }
    Normalise(&left, &top, &right, &bottom);
    int width = right - left + 1, height = bottom - top + 1;
    if (!AllocateGrid(width, height))
        return;
    CopyColoursFrom(*source);

    if (cut) {
        if (IsAnySymmetryOn())
            source->FixAllObjects();
        else
            source->FixOrDeleteObjectsOutside(left, top, left + width, top + height, FALSE, FALSE);
    }
    if (GetCopyAnnotations())
        m_annotations.ExtractInRect(source->GetAnnotations(), left, top, right + 1, bottom + 1, cut);

    auto centreInside = [&](int x, int y) { return selection.ContainsHalfCellPoint(2 * x + 1, 2 * y + 1); };
    int x0 = std::max(left, 0), y0 = std::max(top, 0);
    int x1 = std::min(right, source->GetWidth() - 1), y1 = std::min(bottom, source->GetHeight() - 1);
    if (GetCopyCrossStitch()) {
        // Everything is copied before anything is cleared: with Auto Repeat
        // on, clearing a cell also clears its images, which may lie in the
        // rectangle still to be copied.
        const CCell empty;
        std::vector<POINT> cutCells, cutRecords;
        for (int y = y0; y <= y1; y++) {
            for (int x = x0; x <= x1; x++) {
                if (!selection.ContainsCell(x, y))
                    continue;
                if (useSelection && !centreInside(x, y)) {
                    SetCellAt(x - left, y - top, empty);
                    continue;
                }
                SetCellAt(x - left, y - top, *source->GetCellAt(x, y));
                if (cut)
                    cutCells.push_back({x, y});
            }
        }
        for (int y = y0; y <= y1; y++) {
            for (int x = x0; x <= x1; x++) {
                if (!selection.ContainsCell(x, y))
                    continue;
                const CStitchCell* record = source->GetStitchCellAt(x, y);
                if (useSelection && !centreInside(x, y)) {
                    SetStitchCellAt(x - left, y - top, CStitchCell());
                    continue;
                }
                if (!record)
                    continue;
                SetStitchCellAt(x - left, y - top, CStitchCell(*record));
                if (cut)
                    cutRecords.push_back({x, y});
            }
        }
        for (const POINT& p : cutCells)
            SetActiveDesignCell(p.x, p.y, &empty, TRUE, TRUE);
        for (const POINT& p : cutRecords)
            SetActiveDesignStitchCell(p.x, p.y, nullptr, TRUE, TRUE);
        if (!cutRecords.empty())
            RedrawAll();
    }

    if (!source->CCellMask::IsEmpty()) {
        Allocate();
        for (int y = top; y <= bottom + 1; y++) {
            for (int x = left; x <= right + 1; x++) {
                if (useSelection && !centreInside(x, y))
                    continue;
                CCellMask::Set(x - left, y - top, source->IsNormal(x, y));
                if (cut)
                    source->CCellMask::Set(x, y, TRUE);
            }
        }
    }

    // The region and its Auto Repeat images: a cut takes every image out
    // of the source, the copy receives lines and curves of the region only.
    CNoHalfCellSnap noSnap;
    for (const CRegionImage& image : SymmetricImages(left, top, right + 1, bottom + 1)) {
        int ix1 = std::max((int)image.x1, 0), iy1 = std::max((int)image.y1, 0);
        int ix2 = std::min((int)image.x2, source->GetWidth()), iy2 = std::min((int)image.y2, source->GetHeight());
        if (ix2 <= ix1 || iy2 <= iy1)
            continue;
        if (GetCopyBackStitch()) {
            CLineList lines;
            TakeLinesInRect(source, ix1, iy1, ix2 - 1, iy2 - 1, cut, &lines);
            if (image.unmapped)
                AddLinesMoved(this, lines, -ix1, -iy1);
            // A copy takes the lines of hidden and fixed layers too, into
            // its own parked list: a fixed layer's line is on screen and
            // stitched, yet the stamped copy came without it, and a hidden
            // layer came back with a hole where the rest was copied.
            // Stamping parks them by the layer state again. A cut leaves
            // them where they are, as it leaves a fixed layer unedited.
            if (image.unmapped && !cut && source->GetParkedLineCount() > 0)
                AddParkedLinesOfRect(this, source, ix1, iy1, ix2 - 1, iy2 - 1);
        }
        CopySpecialtyStitchesInRect(source, ix1, iy1, ix2, iy2, cut);
        CopyLineObjectsInRect(source, ix1, iy1, ix2, iy2, cut);
        if (useSelection || !image.unmapped)
            continue;
        // The pieces of the curves inside the region; a cut takes the
        // curves lying wholly inside out of the source.
        if (source == GetActiveDesign()) {
            std::unique_ptr<CCurveList> pieces(CopyCurvesInRect(ix1, iy1, ix2, iy2, FALSE));
            CCurve piece;
            for (int i = 0; pieces && i < pieces->GetCount(); i++) {
                pieces->GetAt(piece, i);
                AddCurve(piece);
            }
        }
        CCurveList* curves = source->GetCurveList();
        CCurve curve;
        for (int i = curves->GetCount() - 1; i >= 0; i--) {
            curves->GetAt(curve, i);
            if (!CurveInside(curve, ix1, iy1, ix2, iy2))
                continue;
            if (source != GetActiveDesign())
                AddCurve(MovedCurve(curve, -ix1, -iy1));
            if (cut)
                curves->RemoveAt(i);
        }
    }
}

void CDesign::CopyViewRectangle(int left, int top, int right, int bottom, BOOL cut, BOOL useSelection)
{
    CTavelView* view = GetActiveView();
    CDesign* active = GetActiveDesign();
    if (!view || !active)
        return;
    CopyRectangle(active, view->PixelToCellX(left), view->PixelToCellY(top), view->PixelToCellX(right),
                  view->PixelToCellY(bottom), cut, useSelection);
}

void CDesign::CutRectangle(CDesign* source, int left, int top, int right, int bottom)
{
    Normalise(&left, &top, &right, &bottom);
    if (!AllocateGrid(right - left + 1, bottom - top + 1))
        return;
    CopyColoursFrom(*source);
    const CCell empty;
    int x0 = std::max(left, 0), y0 = std::max(top, 0);
    int x1 = std::min(right, source->GetWidth() - 1), y1 = std::min(bottom, source->GetHeight() - 1);
    for (int y = y0; y <= y1; y++) {
        for (int x = x0; x <= x1; x++) {
            SetCellAt(x - left, y - top, *source->GetCellAt(x, y));
            SetActiveDesignCell(x, y, &empty, FALSE, TRUE);
        }
    }
    CDesign* active = GetActiveDesign();
    if (!active || x1 < x0 || y1 < y0)
        return;
    // The lines inside the cells come over in their order, relative to the
    // clamped corner; the design keeps the parts outside. Their cut ends
    // stay where the edge cuts them.
    CNoHalfCellSnap noSnap;
    std::unique_ptr<CLineList> lines(CutLinesInRect(x0, y0, x1 + 1, y1 + 1));
    if (lines)
        AddLinesMoved(this, *lines, x0 - left, y0 - top);
}

void CDesign::CutViewRectangle(int left, int top, int right, int bottom)
{
    CTavelView* view = GetActiveView();
    CDesign* active = GetActiveDesign();
    if (!view || !active)
        return;
    CutRectangle(active, view->PixelToCellX(left), view->PixelToCellY(top), view->PixelToCellX(right),
                 view->PixelToCellY(bottom));
}

void CDesign::CopyFreeRegion(CDesign* source, const CDoublePoint& a, const CDoublePoint& b, BOOL cut, BOOL freehand,
                             BOOL keepPosition)
{
    CDoublePoint topLeft(std::min(a.x, b.x), std::min(a.y, b.y));
    CDoublePoint bottomRight(std::max(a.x, b.x), std::max(a.y, b.y));
    if (freehand)
        GetFreehandOutlineBounds(&topLeft, &bottomRight);
    auto roundUp = [](double d) { return std::max((int)std::min(d + 0.999, (double)CHART_MAX_SIDE), 1); };
    if (!AllocateGrid(roundUp(bottomRight.x - topLeft.x), roundUp(bottomRight.y - topLeft.y)))
        return;
    CopyColoursFrom(*source);

    CTavelDoc* document = GetActiveDocument();
    BOOL lace = document && document->GetDesignType() == 8192;
    BOOL bead = document && document->GetDesignType() == kBeadDesign;
    CDesign* active = GetActiveDesign();
    int activeWidth = active ? active->GetWidth() : source->GetWidth();
    int activeHeight = active ? active->GetHeight() : source->GetHeight();
    if (lace)
        CopyTalliesInBox(source, this, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, topLeft, cut);

    for (const CRegionImage& image : SymmetricImages(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y)) {
        double ix1 = std::max(image.x1, 0.0), iy1 = std::max(image.y1, 0.0);
        double ix2 = std::min(image.x2, (double)activeWidth), iy2 = std::min(image.y2, (double)activeHeight);
        if (ix2 <= ix1 || iy2 <= iy1)
            continue;
        if (GetCopyBackStitch()) {
            std::unique_ptr<CLineList> lines(
                CopyLinesInRegionDouble(CDoublePoint(ix1, iy1), CDoublePoint(ix2, iy2), cut, freehand));
            if (lines && image.unmapped) {
                CLineSegment line;
                for (int i = 0; i < lines->GetCount(); i++) {
                    lines->GetAt(line, i);
                    AddLine(line);
                }
            }
            // The hidden and fixed kinds come too, into the copy's parked
            // list, as a cell design's copy takes them: left out, a repeat
            // copied while a kind was hidden was pasted without it. A cut
            // leaves them where they are.
            if (image.unmapped && !cut) {
                std::unique_ptr<CLineList> parked(
                    CopyParkedLinesInRegionDouble(CDoublePoint(ix1, iy1), CDoublePoint(ix2, iy2), freehand));
                CLineSegment line;
                for (int i = 0; parked && i < parked->GetCount(); i++) {
                    parked->GetAt(line, i);
                    AddParkedLine(line);
                }
            }
        }
        // The region's own tallies were taken above; copying them again
        // would put each one twice into the copy.
        if (lace && !image.unmapped)
            CopyTalliesInBox(source, this, ix1, iy1, ix2, iy2, topLeft, cut);
    }

    int l, t, r, bt;
    GetStitchedBounds(&l, &t, &r, &bt);
    if (!bead && !keepPosition && (l != 0 || t != 0)) {
        OffsetLines(-l, -t);
        OffsetParkedLines(-l, -t);
        if (lace)
            OffsetTallies(-l, -t);
    }
    if (bead)
        SetPattern(source->GetPattern());
    AllocateGrid(std::max(r - l, 1), std::max(bt - t, 1));
}

void CDesign::CopyActiveFreeRegion(const CDoublePoint& a, const CDoublePoint& b, BOOL cut, BOOL freehand,
                                   BOOL keepPosition)
{
    if (CDesign* active = GetActiveDesign())
        CopyFreeRegion(active, a, b, cut, freehand, keepPosition);
}

BOOL CDesign::AreLinesInside(int left, int top, int right, int bottom)
{
    long long l = CellsToFixed(left), t = CellsToFixed(top), r = CellsToFixed(right), b = CellsToFixed(bottom);
    CLineSegment line;
    for (int i = 0; i < GetLineCount(); i++) {
        GetLine(&line, i);
        for (CIntPoint p : {line.GetStartFixed(), line.GetEndFixed()})
            if (p.x < l || p.x > r || p.y < t || p.y > b)
                return FALSE;
    }
    return TRUE;
}
