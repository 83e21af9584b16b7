// Drawing line lists: on the active view, runs of short connected lines
// become one thick outline with round caps (a wider outline in the halved
// colour under a narrower body in the colour); on output devices the same
// in device units.
#include "chart/design.h"
#include "foundation/geometry.h"
#include "lines/line_colour_lookup.h"
#include "lines/line_list.h"
#include "lines/line_stitch_drawing.h"
#include "palette/palette_colour.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "printing/output_device.h"
#include "foundation/config_file.h"
#include "foundation/program_settings.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/fabric_types.h"
#include "view/pen_brush_cache.h"
#include "view/tavel_view.h"
#include "view/thread_line.h"

#include <algorithm>
#include <cmath>

namespace {

// In radians; this is 40 degrees.
constexpr double kSharpTurn = 0.6981317007777778;
// In cells. A line of exactly this length still counts as short.
constexpr double kLongLine = 0.75;

double LineLength(const CLineSegment& line)
{
    return PointDistance(line.GetStart(), line.GetEnd());
}

// LineLength(line) > kLongLine without a square root, and with the same
// answer: a length of 0.75 cell (192 fixed units) is met only by ends
// 192 apart along one axis (192 is the long side of no other
// whole-numbered right triangle), and the length of any other pair of
// whole-number distances lies far from it.
bool IsLongLine(const CLineSegment& line)
{
    static_assert(kLongLine * 256 == 192);
    return line.CompareLength(192) > 0;
}

// Tracks the direction of successive lines and tells a sharp turn. The
// direction is that from the end to the start, and the first line is
// compared with direction 0: a run that begins right to left joins from
// its first line, one that begins left to right starts after it. Each
// line is taken in turn (Next); a direction is worked out only when a turn
// is asked about, since long lines and point objects never ask.
class CTurnTest {
public:
    void Next(const CLineSegment& line)
    {
        m_previous = m_current;
        m_current = Direction{line.GetStart(), line.GetEnd()};
    }
    // The turn from the line before the last one taken to the last.
    BOOL IsSharp()
    {
        // The difference is folded to the smaller way round the circle: directions of 350 and 10
        // degrees differ by 340, which becomes 20 and is no sharp turn.
        double turn = std::fabs(m_current.Angle() - m_previous.Angle());
        if (!(turn < GEOM_TWO_PI - turn))
            turn = GEOM_TWO_PI - turn;
        return turn > kSharpTurn ? TRUE : FALSE;
    }

private:
    struct Direction {
        CDoublePoint start, end;
        bool known = false;
        double angle = 0.0;
        double Angle()
        {
            if (!known) {
                // A line without length has no direction and counts as 0, without asking
                // PointAngle.
                angle = start == end ? 0.0 : PointAngle(start, end);
                known = true;
            }
            return angle;
        }
    };
    // Before the first line: direction 0.
    Direction m_previous{{}, {}, true, 0.0}, m_current{{}, {}, true, 0.0};
};

// The ends must meet exactly in fixed units, and width and colour must match, because a run is
// drawn with the values of its first line. An empty run cannot be continued, even when the line
// before ends at this start.
BOOL ContinuesRun(const CLineList& run, const CLineSegment& previous, const CLineSegment& line)
{
    return run.GetCount() > 0 && line.GetStartFixed() == previous.GetEndFixed()
                   && line.GetWidth() == previous.GetWidth() && line.GetColour() == previous.GetColour()
               ? TRUE
               : FALSE;
}

BOOL SplitsLongLines()
{
    int type = line_lookup::DesignType();
    return type == DESIGN_CROSS_STITCH || type == DESIGN_BLACKWORK ? TRUE : FALSE;
}

// Fills a polygon as a winding region on the context.
void FillWindingPolygon(HDC dc, const std::vector<POINT>& points, COLORREF colour)
{
    // Fewer than three points enclose nothing. Outline builders use this to say there is nothing
    // to draw, by returning an empty or one-point list.
    if (!dc || points.size() < 3)
        return;
    // Winding mode keeps places filled where the outline crosses itself at a bend. The region
    // belongs to this function and is deleted; the brush comes from the cache and must not be.
    HRGN region = CreatePolygonRgn(points.data(), (int)points.size(), WINDING);
    FillRgn(dc, region, GetCachedBrushHandle(colour));
    DeleteObject(region);
}

// The side points of n lines: left points in line order, then right
// points in reverse order.
std::vector<POINT> SidePoints(const std::vector<CShortPoint>& starts, const std::vector<CShortPoint>& ends, int w)
{
    size_t n = starts.size();
    std::vector<POINT> side(4 * n);
    for (size_t i = 0; i < n; ++i) {
        int dx = ends[i].x - starts[i].x, dy = ends[i].y - starts[i].y;
        double h = std::hypot(dx, dy);
        // Scales the line's vector to half the width; turned by a right angle it gives the side
        // offset. For dx 30, dy 40 and w 10 the length is 50 and f 0.1, so a is 3 and b is 4, an
        // offset 5 long. A line without length gets no offset.
        double f = h > 0 ? (w * 0.5) / h : 0.0;
        int a = (int)(dx * f), b = (int)(dy * f);
        side[2 * i] = {starts[i].x - b, starts[i].y + a};
        side[2 * i + 1] = {ends[i].x - b, ends[i].y + a};
        // The right side is filled from the back, so that reading on after the left side walks
        // round the shape. With two lines, places 0 to 3 hold the left side, 4 and 5 the last
        // line's right side and 6 and 7 the first line's.
        side[4 * n - 2 * i - 2] = {ends[i].x + b, ends[i].y - a};
        side[4 * n - 2 * i - 1] = {starts[i].x + b, starts[i].y - a};
    }
    return side;
}

void AddCap(std::vector<POINT>& out, const CShortPoint& centre, double startAngle, int steps, int radius)
{
    // Gives steps + 1 points over half a circle, both ends included. The step count must be at
    // least 1, as it is the divisor.
    for (int k = 0; k <= steps; ++k) {
        double angle = startAngle - k * GEOM_PI / steps;
        out.push_back({(int)(std::cos(angle) * radius + centre.x), (int)(std::sin(angle) * radius + centre.y)});
    }
}

// The outline from side points, with the end cap after the left side and
// the start cap after the right side.
std::vector<POINT> OutlineFromSides(const std::vector<CShortPoint>& starts, const std::vector<CShortPoint>& ends,
                                    int w, int steps, int radius)
{
    int n = (int)starts.size();
    std::vector<POINT> side = SidePoints(starts, ends, w);
    std::vector<POINT> out;
    // The exact count: one first point, 2n - 2 joints, two caps of steps + 1 points and the
    // closing point.
    out.reserve(2 * n + 2 * steps + 2);
    out.push_back(side[0]);
    for (int l = 1; l <= 2 * n - 1; ++l) {
        // Halfway round, the left side has reached the end of the last line, where the cap takes
        // the place of a joint.
        if (l == n) {
            const CShortPoint& s = starts[n - 1];
            const CShortPoint& e = ends[n - 1];
            AddCap(out, e, PointAngle(e, s) + GEOM_HALF_PI, steps, radius);
        } else {
            const POINT& p = side[2 * l - 1];
            const POINT& q = side[2 * l];
            // Where two lines meet, their side points rarely coincide. One point midway between
            // them closes the gap or overlap at the bend.
            out.push_back({(p.x + q.x) / 2, (p.y + q.y) / 2});
        }
    }
    AddCap(out, starts[0], PointAngle(starts[0], ends[0]) + GEOM_HALF_PI, steps, radius);
    out.push_back(out[0]);
    return out;
}

// Removes lines shorter than the minimum, joining their neighbours.
std::vector<CLineSegment> MergeTinyLines(const CLineList& list, double minimum)
{
    std::vector<CLineSegment> lines;
    for (int i = 0; i < list.GetCount(); ++i) {
        CLineSegment line;
        list.GetAt(line, i);
        lines.push_back(line);
    }
    size_t i = 0;
    // The last remaining line is kept however short it is, so a list that was not empty gives at
    // least one line.
    while (lines.size() > 1 && i < lines.size()) {
        if (LineLength(lines[i]) >= minimum) {
            ++i;
            continue;
        }
        // The neighbour takes over the far end of the line to be dropped, so the chain stays
        // connected. The next line is preferred; the last line has none and lengthens the one
        // before.
        if (i + 1 < lines.size())
            lines[i + 1].SetStartFixed(lines[i].GetStartFixed());
        else
            lines[i - 1].SetEndFixed(lines[i].GetEndFixed());
        // The index stays, so the neighbour that has moved here is measured at its new length.
        lines.erase(lines.begin() + (std::ptrdiff_t)i);
    }
    return lines;
}

// A list, kept between calls, holding one line: its room is taken once,
// not at every line drawn.
void DrawSingleLine(CLineList& single, const CLineSegment& line)
{
    single.RemoveAll();
    single.Add(line);
    single.DrawRun();
}

} // namespace

BOOL CLineList::DrawsLinesOneByOne()
{
    CTavelView* view = GetActiveView();
    int type = line_lookup::DesignType();
    BOOL thickLineType = type == DESIGN_LONG_STITCH || type == DESIGN_NEEDLEPOINT || type == DESIGN_HARDANGER;
    BOOL fabricShown = view && view->GetFabricType() != GetNoFabricType();
    // Joined outlines need a view with backstitch display type 0, and either one of the three
    // thick-line design types or a fabric shown. Without a view the test on null comes first and
    // protects the call after it.
    return !view || view->GetBackstitchDisplayType() != 0 || (!thickLineType && !fabricShown);
}

void CLineList::Draw(BOOL beads)
{
    if (!DrawsLinesOneByOne()) {
        DrawJoined(beads);
        return;
    }
    for (int i = 0; i < GetCount(); ++i) {
        CLineSegment line;
        GetAt(line, i);
        // Both sides are brought to TRUE or FALSE first, so that a caller's nonzero value other
        // than 1 still compares correctly.
        if ((line.IsBead() ? TRUE : FALSE) != (beads ? TRUE : FALSE))
            continue;
        DrawLineSegment(line, line.GetColour(), -1);
    }
}

// Collects neighbouring short lines of one look into a run and draws the run as one shape. Point
// objects, long lines and sharp turns first draw and empty the waiting run, which keeps the
// drawing in list order, and are then drawn by themselves.
void CLineList::DrawJoined(BOOL beads)
{
    CLineList run, pieces, single;
    CLineSegment previous;
    CTurnTest turns;
    // Neither the design's type nor the settings change while the lines
    // are drawn: asked once for all of them.
    const BOOL splits = SplitsLongLines();
    const int maxLength = splits ? GetMaxBSLength() : 0;
    for (int i = 0; i < GetCount(); ++i) {
        CLineSegment line;
        GetAt(line, i);
        if ((line.IsBead() ? TRUE : FALSE) != (beads ? TRUE : FALSE))
            continue;
        // Taken before the kinds are told apart, so a point object between two lines also takes
        // part in the next turn test.
        turns.Next(line);
        if (line.IsPointObject()) {
            run.DrawRun();
            run.RemoveAll();
            DrawLineSegment(line, line.GetColour(), -1);
        } else if (IsLongLine(line) || turns.IsSharp()) {
            // The line drawn alone does not enter the run. As the run is then empty, the following
            // short line begins a new one.
            run.DrawRun();
            run.RemoveAll();
            if (splits) {
                pieces.RemoveAll();
                pieces.AddSplit(line, maxLength);
                for (int k = 0; k < pieces.GetCount(); ++k) {
                    CLineSegment piece;
                    pieces.GetAt(piece, k);
                    DrawSingleLine(single, piece);
                }
            } else {
                DrawSingleLine(single, line);
            }
        } else if (ContinuesRun(run, previous, line)) {
            run.Add(line);
        } else {
            if (run.GetCount() > 0) {
                run.DrawRun();
                run.RemoveAll();
            }
            run.Add(line);
        }
        previous = line;
    }
    // The last run has no following line to push it out; an empty one draws nothing.
    run.DrawRun();
}

void CLineList::DrawAt(int dx, int dy, int colour)
{
    CLineList moved;
    CDoublePoint shift(dx, dy);
    for (int i = 0; i < GetCount(); ++i) {
        CLineSegment line;
        GetAt(line, i);
        line.SetStart(line.GetStart() + shift);
        line.SetEnd(line.GetEnd() + shift);
        line.SetColour(colour);
        moved.Add(line);
    }
    // Lines first and beads second, so beads lie on top.
    moved.Draw(FALSE);
    moved.Draw(TRUE);
}

// Draws the list as a single shape whose colour, width and layer are read from its first line, so
// callers must pass lines of one look. Thin runs fall back to plain segments, a single line is
// drawn with pens or as shaded thread, and longer runs are filled as outlines.
void CLineList::DrawRun()
{
    if (GetCount() == 0)
        return;
    CLineSegment first;
    GetAt(first, 0);
    int code = line_lookup::BackstitchColourCode(first.GetColour(), first.GetLayer());
    if (IsHiddenColourCode(code))
        return;
    int p = GetLinePixelWidth(first.GetColour(), first.GetWidth());
    // At one pixel or less there is no room for an outline around a body.
    if (p <= 1) {
        for (int i = 0; i < GetCount(); ++i) {
            CLineSegment line;
            GetAt(line, i);
            DrawLineSegment(line, line.GetColour(), p);
        }
        return;
    }
    CTavelView* view = GetActiveView();
    int cellWidth = view ? view->GetCellWidth() : 1;

    HDC previous = nullptr;
    BOOL opened = FALSE;
    BOOL clipWasEnabled = FALSE;
    short oldClip[4] = {0, 0, 0, 0};
    // With no drawing context open, one is opened here for this run and limited to the visible
    // part of the design. An open one belongs to the caller and is neither clipped nor closed.
    if (!GetDrawingDC()) {
        previous = BeginDrawing(nullptr);
        opened = TRUE;
        if (view) {
            short clip[4];
            view->GetVisibleDesignRect(clip);
            // The earlier clip is kept together with whether it was on, so that the end of the
            // function can put back exactly that state.
            clipWasEnabled = SetClipRect(clip, oldClip);
        }
    }
    HDC dc = GetDrawingDC();

    COLORREF threadFill = ColourIndexToColorRef(code);
    COLORREF fill = threadFill;
    COLORREF outline = HalveColour(ColourIndexToRgb(code));
    // On an unmarked layer the layer's colour replaces the line's for body and outline. The shaded
    // thread further down still receives threadFill.
    if (!line_lookup::IsLayerMarked(first.GetLayer())) {
        fill = line_lookup::LayerColour(first.GetLayer());
        outline = HalveColour(fill);
    }

    if (dc && GetCount() == 1) {
        CLineSegment line = first;
        if (view)
            NudgeDiagonalOverThreeQuarter(line, (double)p / cellWidth);
        CShortPoint from, to;
        CPaletteColour* entry = line_lookup::PaletteEntry(line.GetColour());
        // Shaded lines are at least 4 pixels wide: thinner ones do not
        // read the setting, at every line of a small zoom.
        if (line_lookup::DesignType() != DESIGN_LONG_STITCH && p >= 4 && UseShadedThreadLines(p) && view) {
            view->DesignPointToPixel(&from, line.GetStart());
            view->DesignPointToPixel(&to, line.GetEnd());
            COutputDevice device(CDC::FromHandle(dc));
            int strands = entry ? entry->GetStrands() : 0;
            // DrawThreadLine receives the strands through the palette entry, which is shared, so
            // the line's width is lent to it for one call and the old number put back. Width 256
            // gives 1 strand, 384 rounds to 2 and 512 gives 2.
            if (entry)
                entry->SetStrands((int)(line.GetWidth() / 256.0 + 0.5));
            DrawThreadLine(&device, from, to, entry, threadFill, p, 0);
            if (entry)
                entry->SetStrands(strands);
        } else {
            CDoublePoint start = line.GetStart(), end = line.GetEnd();
            BOOL limited = FALSE;
            if (IsLongLine(line)) {
                // The pull is given in cells: a pen 5 pixels wide on 20-pixel cells makes 0.25.
                // Whether it was limited must be asked at once, as the answer concerns the latest
                // pull.
                line.GetPulledEnds((double)p / cellWidth, &start, &end);
                limited = WasLastPullLimited();
            }
            if (view) {
                view->DesignPointToPixel(&from, start);
                view->DesignPointToPixel(&to, end);
            }
            // The end is set one pixel beside the start, so a thick pen leaves little more than a
            // dot.
            if (limited)
                to = CShortPoint((short)(from.x + 1), from.y);
            // For p 10 the outline pen is 12 and the body pen 8, a rim of 2 pixels on each side.
            // For p 2 they are 2 and 1.
            int outer = p + (p + 2) / 6, inner = p - (p + 5) / 6;
            // The layer's pens: lines of forty colours and more would turn
            // the ten-pen cache over at every line.
            HGDIOBJ old = SelectObject(dc, GetLayerPenHandle(outline, outer));
            MoveToEx(dc, from.x, from.y, nullptr);
            LineTo(dc, to.x, to.y);
            // The narrower body follows the same path after the outline, or the outline would
            // cover it.
            SelectObject(dc, GetLayerPenHandle(fill, inner));
            MoveToEx(dc, from.x, from.y, nullptr);
            LineTo(dc, to.x, to.y);
            // The layer's pens are not deleted here; the old pen is selected back so the context
            // does not hold on to them.
            SelectObject(dc, old);
        }
    } else if (dc) {
        // Both outlines get the same pull width p, so their ends are pulled to the same points
        // although their widths differ.
        std::vector<POINT> outer = BuildRunOutline(first, p + (p + 2) / 6, p);
        std::vector<POINT> inner = BuildRunOutline(first, p - (p + 5) / 6, p);
        FillWindingPolygon(dc, outer, outline);
        FillWindingPolygon(dc, inner, fill);
    }

    if (opened) {
        // The clip goes back before the context is given up. A null rectangle is passed when no
        // clip was on before.
        if (view)
            SetClipRect(clipWasEnabled ? oldClip : nullptr, nullptr);
        EndDrawing(previous, TRUE);
    }
}

std::vector<POINT> CLineList::BuildRunOutline(const CLineSegment& first, int width, int pullWidth)
{
    CTavelView* view = GetActiveView();
    if (!view || GetCount() == 0)
        return {};
    int cellWidth = view->GetCellWidth();
    int w = width;
    // Lines under a quarter of the width are merged away: width 12 on 20-pixel cells gives 3 / 20,
    // or 0.15 cell. Below width 4 the quarter is 0 and no line is dropped.
    std::vector<CLineSegment> lines = MergeTinyLines(*this, (double)(w / 4) / cellWidth);
    // Small caps get fewer corners: width 4 takes 3 steps, width 10 takes 6, and wider ones stay
    // at 6. The result is at least 1 for the widths used here, as AddCap requires.
    int steps = w <= 10 ? w / 2 + 1 : 6;
    int radius = w / 2;
    BOOL pulled = IsLongLine(first);

    std::vector<CShortPoint> starts, ends;
    BOOL dot = FALSE;
    // Lines whose ends fall on one pixel have no direction and are dropped one at a time. The
    // points are worked out again after each, because the first or last line, whose ends may be
    // pulled, can have changed. Each round either removes a line or leaves the loop, so it ends.
    for (;;) {
        size_t n = lines.size();
        starts.assign(n, CShortPoint());
        ends.assign(n, CShortPoint());
        dot = FALSE;
        for (size_t i = 0; i < n; ++i) {
            view->DesignPointToPixel(&starts[i], lines[i].GetStart());
            view->DesignPointToPixel(&ends[i], lines[i].GetEnd());
        }
        if (pulled) {
            view->DesignPointToPixel(&starts[0], lines[0].GetPulledStart((double)pullWidth / cellWidth));
            // Read before GetPulledEnd, which is a pull of its own and would replace the answer.
            dot = WasLastPullLimited();
            view->DesignPointToPixel(&ends[n - 1], lines[n - 1].GetPulledEnd((double)pullWidth / cellWidth));
        }
        size_t collapsed = n;
        for (size_t i = 0; i < n; ++i)
            if (starts[i].x == ends[i].x && starts[i].y == ends[i].y) {
                collapsed = i;
                break;
            }
        if (collapsed == n)
            break;
        // A single line that has shrunk to one pixel is kept and becomes a dot, instead of
        // vanishing from the view.
        if (n == 1) {
            dot = TRUE;
            break;
        }
        lines.erase(lines.begin() + (std::ptrdiff_t)collapsed);
    }

    if (dot && lines.size() == 1) {
        CShortPoint centre((short)((starts[0].x + ends[0].x) / 2), (short)((starts[0].y + ends[0].y) / 2));
        std::vector<POINT> circle;
        for (int k = 0; k < 2 * steps; ++k) {
            // Twice the steps of a half-circle cap go round the full circle; the first point is
            // then repeated to close it.
            double angle = k * GEOM_PI / steps;
            circle.push_back(
                {(int)(std::cos(angle) * radius + centre.x), (int)(std::sin(angle) * radius + centre.y)});
        }
        circle.push_back(circle[0]);
        return circle;
    }
    return OutlineFromSides(starts, ends, w, steps, radius);
}

void CLineList::DrawOnOutput(COutputDevice* device, int originX, int originY, int cellWidth, int cellHeight)
{
    DrawOutputRuns(device, originX, originY, cellWidth, cellHeight, FALSE, 0, 0);
}

void CLineList::DrawOnOutputInColour(COutputDevice* device, int originX, int originY, int cellWidth, int cellHeight,
                                     int colour, COLORREF rgb)
{
    DrawOutputRuns(device, originX, originY, cellWidth, cellHeight, TRUE, colour, rgb);
}

void CLineList::DrawOutputRuns(COutputDevice* device, int originX, int originY, int cellWidth, int cellHeight,
                               BOOL inColour, int colour, COLORREF rgb)
{
    // The cell width is a divisor further down, so sizes of zero or less must stop here.
    if (!device || cellWidth <= 0 || cellHeight <= 0)
        return;
    auto drawRun = [&](CLineList& run) {
        if (run.GetCount() == 0)
            return;
        if (inColour)
            run.DrawRunOnOutputInColour(device, originX, originY, cellWidth, cellHeight, colour, rgb);
        else
            run.DrawRunOnOutput(device, originX, originY, cellWidth, cellHeight);
        // Emptying the list after drawing lets the same function serve the collecting run and the
        // one-line list, neither of which needs clearing elsewhere.
        run.RemoveAll();
    };
    CLineList run, pieces, single;
    CLineSegment previous;
    CTurnTest turns;
    const BOOL splits = SplitsLongLines();
    const int maxLength = splits ? GetMaxBSLength() : 0;
    for (int i = 0; i < GetCount(); ++i) {
        CLineSegment line;
        GetAt(line, i);
        // Point objects leave the turn test and the previous line untouched here, but the run
        // before them is drawn and emptied, so no run passes across a knot.
        if (line.IsPointObject()) {
            drawRun(run);
            // Beads and other point objects that are no French knots are left out of this drawing.
            if (line.IsBead() || !line.IsFrenchKnot())
                continue;
            CDesign* design = GetActiveDesign();
            if (design && design->IsFrenchKnotPrintHidden(line.GetColour()))
                continue;
            int shade = line_lookup::KnotPrintShade(line.GetColour());
            COLORREF knot = inColour ? rgb : line_lookup::PrintLineColour(line_lookup::DisplayRgb(line.GetColour()), shade);
            line.DrawKnotOnOutput(device, originX, originY, cellWidth, cellHeight, knot);
            continue;
        }
        turns.Next(line);
        // A sharp turn parts a run only when drawing in a given colour; otherwise the bend is
        // joined within one outline.
        if (IsLongLine(line) || (inColour && turns.IsSharp())) {
            drawRun(run);
            if (splits) {
                pieces.RemoveAll();
                pieces.AddSplit(line, maxLength);
                for (int k = 0; k < pieces.GetCount(); ++k) {
                    CLineSegment piece;
                    pieces.GetAt(piece, k);
                    single.Add(piece);
                    // Draws the piece and empties the one-line list again, ready for the next
                    // piece.
                    drawRun(single);
                }
            } else {
                single.Add(line);
                drawRun(single);
            }
        } else if (ContinuesRun(run, previous, line)) {
            run.Add(line);
        } else {
            drawRun(run);
            run.Add(line);
        }
        previous = line;
    }
    drawRun(run);
}

namespace {

// The run's pen width in device units.
int OutputRunWidth(const CLineSegment& first, int cellWidth, BOOL print)
{
    int w = first.IsThick() ? cellWidth : cellWidth * 2 / 3;
    // The setting counts in fifteenths and the result is rounded up. On cells 30 wide a thin line
    // starts at 20, and a setting of 10 makes it (200 + 14) / 15, which is 14.
    w = (GetBstitchLines() * w + 14) / 15;
    if (!print)
        return w;
    int type = line_lookup::DesignType();
    // Printed lines are halved except in these two design types: 14 becomes 7.
    if (type != DESIGN_NEEDLEPOINT && type != DESIGN_HARDANGER)
        w /= 2;
    if (type == DESIGN_BLACKWORK) {
        CPaletteColour* entry = line_lookup::PaletteEntry(first.GetColour());
        double factor = entry ? entry->GetThreadWidthFactor() : 1.0;
        // On a printed fabric the thread is drawn at its width on that
        // fabric; without one at the line's own width word.
        double g = line_lookup::PrintFabricType() == GetNoFabricType() ? factor * first.GetWidth() / 256 : factor * 7 / 2;
        // For this design type the width worked out above is replaced. With no fabric, factor 1,
        // width word 512, 5 percent, a count of 10 and cells 20 wide, g is 2, t is 0.1 and w is
        // 20.
        double t = GetBstitchLinesPercent() * g / 100;
        w = (int)(line_lookup::FabricCountAcross() * cellWidth * t + 0.5);
    }
    return w;
}

// One routine for both kinds of output. With print set, colour and shade come from the first line;
// without it the caller's rgb is used and the caller's colour index serves for the shade test
// alone.
void DrawOutputRun(CLineList& run, COutputDevice* device, int originX, int originY, int cellWidth, int cellHeight,
                   BOOL print, int colour, COLORREF rgb)
{
    if (!device || run.GetCount() == 0 || cellWidth <= 0)
        return;
    CLineSegment first;
    run.GetAt(first, 0);
    int w = OutputRunWidth(first, cellWidth, print);
    int shadeIndex = print ? first.GetColour() : colour;
    // Print shade 2 means that nothing is drawn, so the colour is not worked out for it.
    if (line_lookup::BackstitchPrintShade(shadeIndex) == 2)
        return;
    if (run.GetCount() == 1) {
        CLineList::NudgeDiagonalOverThreeQuarter(first, (double)w / cellWidth);
        // Written back because the outline builder reads its points from the run and uses first
        // merely to decide on the pull.
        run.SetAt(0, first);
    }
    COLORREF v = rgb;
    if (print) {
        v = line_lookup::PrintLineColour(line_lookup::DisplayRgb(first.GetColour()), line_lookup::BackstitchPrintShade(first.GetColour()));
        // The colour of an unmarked layer wins over the print shade.
        if (!line_lookup::IsLayerMarked(first.GetLayer()))
            v = line_lookup::LayerColour(first.GetLayer());
    }
    COLORREF outline = HalveColour(v);
    CDC* dc = device->GetDC();
    if (!dc)
        return;
    // Printed runs of width 1 or less are drawn with a plain pen, as there is no space for a rim;
    // runs in a given colour take the outlines at any width.
    if (w > 1 || !print) {
        std::vector<POINT> outer =
            run.BuildRunOutlineOnOutput(originX, originY, cellWidth, cellHeight, first, w, w);
        // The outer shape keeps the full width here and the rim is cut out of the inside: width 12
        // leaves a body of 10. On the view the outline grows beyond the width instead.
        std::vector<POINT> inner =
            run.BuildRunOutlineOnOutput(originX, originY, cellWidth, cellHeight, first, w - (w + 5) / 6, w);
        FillWindingPolygon(dc->GetSafeHdc(), outer, outline);
        FillWindingPolygon(dc->GetSafeHdc(), inner, v);
        return;
    }
    CPen pen(PS_SOLID, w, v);
    CPen* old = device->SelectPen(&pen);
    for (int i = 0; i < run.GetCount(); ++i) {
        CLineSegment line;
        run.GetAt(line, i);
        CShortPoint a = MapDesignPointToDevice(line.GetStart(), originX, originY, cellWidth, cellHeight);
        CShortPoint b = MapDesignPointToDevice(line.GetEnd(), originX, originY, cellWidth, cellHeight);
        device->MoveTo(a.x, a.y);
        device->LineTo(b.x, b.y);
    }
    // The old pen must be back before the local pen is destroyed at the end of the function.
    device->SelectPen(old);
}

} // namespace

void CLineList::DrawRunOnOutput(COutputDevice* device, int originX, int originY, int cellWidth, int cellHeight)
{
    DrawOutputRun(*this, device, originX, originY, cellWidth, cellHeight, TRUE, 0, 0);
}

void CLineList::DrawRunOnOutputInColour(COutputDevice* device, int originX, int originY, int cellWidth,
                                        int cellHeight, int colour, COLORREF rgb)
{
    DrawOutputRun(*this, device, originX, originY, cellWidth, cellHeight, FALSE, colour, rgb);
}

std::vector<POINT> CLineList::BuildRunOutlineOnOutput(int originX, int originY, int cellWidth, int cellHeight,
                                                      const CLineSegment& first, int width, int pullWidth)
{
    // A lone point is less than a polygon, so FillWindingPolygon draws nothing from it.
    if (GetCount() == 0 || cellWidth <= 0)
        return {{0, 0}};
    int w = width;
    std::vector<CLineSegment> lines = MergeTinyLines(*this, (double)(w / 4) / cellWidth);
    size_t n = lines.size();
    std::vector<CShortPoint> starts(n), ends(n);
    for (size_t i = 0; i < n; ++i) {
        starts[i] = MapDesignPointToDevice(lines[i].GetStart(), originX, originY, cellWidth, cellHeight);
        ends[i] = MapDesignPointToDevice(lines[i].GetEnd(), originX, originY, cellWidth, cellHeight);
    }
    // Replaces the outer ends already mapped. The places 0 and n - 1 exist, since merging leaves
    // at least one line.
    if (IsLongLine(first)) {
        double pull = (double)pullWidth / cellWidth;
        starts[0] = MapDesignPointToDevice(lines[0].GetPulledStart(pull), originX, originY, cellWidth, cellHeight);
        ends[n - 1] = MapDesignPointToDevice(lines[n - 1].GetPulledEnd(pull), originX, originY, cellWidth,
                                             cellHeight);
    }
    // Lines that have shrunk to one device point are dropped in a single pass after the pull. If
    // none is left there is no dot as on the view, but the one-point result that draws nothing.
    std::vector<CShortPoint> keptStarts, keptEnds;
    for (size_t i = 0; i < n; ++i)
        if (starts[i].x != ends[i].x || starts[i].y != ends[i].y) {
            keptStarts.push_back(starts[i]);
            keptEnds.push_back(ends[i]);
        }
    if (keptStarts.empty())
        return {{0, 0}};
    // The caps take as many steps as the width has units, so they stay smooth at printer
    // resolution; the lower limit of 1 keeps the divisor in AddCap from being 0.
    return OutlineFromSides(keptStarts, keptEnds, w, std::max(w, 1), w / 2);
}

void DrawKeyLineBar(COutputDevice* device, int left, int top, int right, int bottom, COLORREF colour)
{
    if (!device)
        return;
    int h = std::abs(bottom - top);
    if (h == 0)
        return;
    double r = h / 2.0;
    // The cap centres stand in by the radius and by one pen width, so the border stays within the
    // given ends. For height 12 and left 0, lx is 6 + 2 = 8 and the cap reaches back to 2, with a
    // pen 2 wide.
    int lx = left + h / 2 + h / 6, rx = right - h / 2 - h / 6, cy = (top + bottom) / 2;
    std::vector<POINT> points(2 * (size_t)h + 2);
    for (int i = 0; i <= h; ++i) {
        // The left half circle runs from the bottom by way of the left to the top, and the right
        // one from the top to the bottom. The polygon's own closing side then draws the lower
        // edge.
        double a = GEOM_HALF_PI - i * GEOM_PI / h;
        points[i] = {(int)(lx - std::cos(a) * r), (int)(std::sin(a) * r + cy)};
        double b = i * GEOM_PI / h - GEOM_HALF_PI;
        points[h + 1 + i] = {(int)(std::cos(b) * r + rx), (int)(std::sin(b) * r + cy)};
    }
    CDC* dc = device->GetDC();
    if (!dc)
        return;
    // Below a height of 6 the pen width is 0, which GDI draws one pixel wide.
    CPen pen(PS_SOLID, h / 6, colour);
    CBrush brush(colour);
    CPen* oldPen = device->SelectPen(&pen);
    CBrush* oldBrush = device->SelectBrush(&brush);
    int oldFill = dc->SetPolyFillMode(WINDING);
    device->Polygon(points.data(), (int)points.size());
    // Fill mode, brush and pen are put back before the local pen and brush are destroyed, so the
    // device keeps no selected object that is gone.
    dc->SetPolyFillMode(oldFill);
    device->SelectBrush(oldBrush);
    device->SelectPen(oldPen);
}
