/*
 * Draws and removes the temporary figure that follows the pointer during a tool's gesture: bands,
 * outlines, crosshairs and echoes of stitches. DrawToolFeedback keeps one shown flag and a
 * position per group, and DrawGroup then works out the figure from the group number and the
 * current tool state. Inverted figures go away when the same drawing is made a second time, while
 * echoes save the screen beneath them and put it back. The group, anchors, snapping and view must
 * therefore stay the same between showing and hiding. The line highlight keeps its own flag and
 * ends, apart from the groups.
 */
#include "tools/tool_feedback.h"

#include "motifs/border_generator.h"

#include "printing/layout/page_area_tool.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "lines/line_object.h"
#include "motifs/current_motif.h"
#include "motifs/fill_style.h"
#include "motifs/pattern_line.h"
#include "motifs/shape_outline.h"
#include "palette/palette_bar_colours.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_code_kinds.h"
#include "stitches/stitch_definition.h"
#include "tools/active_design_queries.h"
#include "tools/current_tool.h"
#include "tools/envelope_tool.h"
#include "tools/floating_copy.h"
#include "tools/floating_copy_drawing.h"
#include "tools/floating_copy_echo.h"
#include "tools/floating_copy_keys.h"
#include "tools/lace_feedback.h"
#include "tools/object_tool.h"
#include "tools/randomise_tool.h"
#include "tools/shape_tools.h"
#include "tools/tool_coordinates.h"
#include "tools/tool_mouse_event.h"
#include "tools/tool_points.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"
#include "view/view_draw_scope.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Pixels added on every side of a saved screen area, for what the outline and echo draw beyond the
// corners.
constexpr int kEchoMargin = 25;
// 45 degrees in radians, the angle between the shaft of the arrow and each stroke of its heads.
constexpr double kQuarterPi = 0.785398163375;

// State that must last from showing a figure to hiding it, since hiding repeats the drawing or
// restores the screen with the same values.
struct FeedbackState {
    BOOL shown = FALSE;
    // The last real pointer position given to DrawToolFeedback, used when a caller passes (-1,
    // -1).
    CPoint last{0, 0};
    // Where each figure was last shown, so that hiding takes it away there.
    CPoint remembered[56];
    // Whether Ctrl held the transform's scale at 1 when it was shown.
    BOOL transformCtrl = FALSE;
    // Independent of shown: the highlight can be on while the tool's figure is off, and the other
    // way round.
    BOOL lineHighlightShown = FALSE;
    // Held as design points and converted to pixels at each toggle, so a scroll or zoom while the
    // highlight is shown would make the second drawing miss the first.
    CDoublePoint highlightStart, highlightEnd;
};
FeedbackState g_feedback;

bool CopyEcho()
{
    return GetShowCopyEcho() != 0;
}

// Limits coordinates to the range of a short, so a point far off the screen stays on its own side:
// 40000 becomes 32767, where a bare cast would wrap it to -25536.
CShortPoint Short(int x, int y)
{
    return CShortPoint((short)std::clamp(x, -32768, 32767), (short)std::clamp(y, -32768, 32767));
}

CShortPoint Short(const CPoint& p)
{
    return Short(p.x, p.y);
}

CPoint Snapped(const CPoint& p)
{
    return CPoint(SnapPixelX(p.x), SnapPixelY(p.y));
}

// Snapped by the snap kind; kind 5 (and where asked) through the design
// point, as lace and bead designs place their points.
CPoint SnappedOrDesign(const CPoint& p, bool designPoint)
{
    if (designPoint || GetCurrentToolState().snapKind == 5)
        return SnapPixelToDesignPixel(p.x, p.y);
    return Snapped(p);
}

// Without an active view the cell numbers come back unconverted.
CPoint CellPixel(const CPoint& cell)
{
    CTavelView* view = GetActiveView();
    return view ? CPoint(view->CellToPixelX(cell.x), view->CellToPixelY(cell.y)) : cell;
}

// Inverts the pixels under the line, so a second call with the same ends and width restores them.
void XorLine(const CPoint& a, const CPoint& b, int width)
{
    DrawColourLine(Short(a), Short(b), COLOUR_INVERT, width);
}

// The one-pixel outline, and again one pixel larger all round.
void DoubleOutline(const CPoint& a, const CPoint& b)
{
    DrawColourRectOutline(Short(a), Short(b), COLOUR_INVERT);
    DrawColourRectOutline(Short(a.x - 1, a.y - 1), Short(b.x + 1, b.y + 1), COLOUR_INVERT);
}

// Moves a corner inside the visible area and leaves a pixel free for the outer line of
// DoubleOutline. With a visible rectangle from 0 to 100 across, x is held to 1..98, so the outer
// lines fall no further out than 0 and 99.
void ClampToVisible(CPoint* p)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    short r[4];
    view->GetVisibleDesignRect(r);
    const int left = r[0] + 1, top = r[1] + 1, right = r[2] - 1, bottom = r[3] - 1;
    // std::clamp needs its low bound not to exceed its high one; the inner max keeps that true
    // when the visible area is only a few pixels wide.
    p->x = std::clamp(p->x, left, std::max(left, right - 1));
    p->y = std::clamp(p->y, top, std::max(top, bottom - 1));
}

// Takes the corners in any order, as a turned copy may give them reversed. For x values 100 and 40
// with extraX 10 the area runs from 40 - 25 = 15 to 100 + 10 + 25 = 135.
void EchoArea(const CPoint& c1, const CPoint& c2, int extraX, int extraY, CRect* area)
{
    *area = CRect(std::min(c1.x, c2.x) - kEchoMargin, std::min(c1.y, c2.y) - kEchoMargin,
                  std::max(c1.x, c2.x) + extraX + kEchoMargin, std::max(c1.y, c2.y) + extraY + kEchoMargin);
}

void SaveArea(const CRect& area)
{
    if (CTavelView* view = GetActiveView())
        view->SaveScreenArea(area.left, area.top, area.right, area.bottom);
}

void RestoreArea(const CRect& area)
{
    if (CTavelView* view = GetActiveView())
        view->RestoreScreenArea(area.left, area.top, area.right, area.bottom);
}

// The double outline of a copy, with the copy echo drawn inside it when
// the echo is on: the screen under it is saved first and put back to hide.
template <typename Echo>
void EchoedOutline(const CPoint& c1, const CPoint& c2, const CRect& area, BOOL show, Echo drawEcho)
{
    // The echo setting is read again here, so it may change only while the outline is hidden: an
    // inverted outline needs a second inversion, a saved area needs a restore.
    if (!show) {
        if (CopyEcho())
            RestoreArea(area);
        else
            DoubleOutline(c1, c2);
        return;
    }
    // Saving has to come before the outline is drawn; otherwise the restore would bring the
    // outline back with the screen.
    if (CopyEcho())
        SaveArea(area);
    DoubleOutline(c1, c2);
    if (CopyEcho())
        drawEcho();
}

// Group 3: the floating copy of cells under the pointer.
void DrawFloatingCopyFeedback(const CPoint& a, BOOL show)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    const CurrentTool& tool = GetCurrentToolState();
    const CPoint first = CellOf(tool.anchor1), second = CellOf(tool.anchor2);
    // Both anchor cells belong to the copy, hence the added 1: anchors in columns 3 and 6 make it
    // 4 cells wide.
    const int w = std::abs(first.x - second.x) + 1, h = std::abs(first.y - second.y) + 1;
    const CPoint cell = CellOf(a);
    CPoint c1, c2;
    GetPlacedCopyRect(cell.x, cell.y, w, h, &c1, &c2);
    ClampToVisible(&c1);
    ClampToVisible(&c2);
    CRect area;
    EchoArea(c1, c2, view->GetCellWidth(), view->GetCellHeight(), &area);
    // The echo starts from the unclamped cell; only the outline is held to the visible area.
    EchoedOutline(c1, c2, area, show, [&] { DrawFloatingCopyEcho(cell.x, cell.y, tool.orientation, tool.scale); });
}

// Group 33: the stitch bar's stitch under the pointer, turned and scaled
// as the floating copy is.
void DrawBarStitchFeedback(const CPoint& a, BOOL show)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    const CurrentTool& tool = GetCurrentToolState();
    const CPoint first = CellOf(tool.anchor1), second = CellOf(tool.anchor2);
    // Here the anchors mark the edges of the block, so no 1 is added: columns 3 and 6 make a width
    // of 3, and equal columns make none.
    const int w = std::abs(first.x - second.x), h = std::abs(first.y - second.y);
    const CPoint cell = CellOf(Snapped(a));
    CPoint c1, c2;
    GetPlacedCopyRect(cell.x, cell.y, w, h, &c1, &c2);
    ClampToVisible(&c1);
    ClampToVisible(&c2);
    // An outline without width or height is not drawn. Showing and hiding reach the same answer,
    // so a skipped save is matched by a skipped restore.
    if (c1.x == c2.x || c1.y == c2.y)
        return;
    CRect area;
    EchoArea(c1, c2, 0, 0, &area);
    EchoedOutline(c1, c2, area, show, [&] {
        const CStitchDefinition* stitch = GetSelectedBarStitch();
        if (!stitch)
            return;
        // Built at cell 0, 0 and turned and scaled there, then moved to the pointer's cell, so
        // that the offset itself is not turned or scaled.
        CPlacedStitch echo(0, 0, GetCurrentThreadColour(), stitch);
        echo.Reorient(tool.orientation, tool.scale);
        echo.Offset(cell.x, cell.y);
        echo.Draw(FALSE);
    });
}

// Group 8: the three-quarter stitch turned by the copy orientation.
void DrawLineObjectFeedback(const CPoint& a, BOOL show)
{
    // Translates the tool's orientation number into the numbering CLineObject takes; the mask with
    // 7 below keeps the index within the eight entries.
    static const int kObjectOrientation[8] = {0, 7, 3, 4, 1, 5, 2, 6};
    const CurrentTool& tool = GetCurrentToolState();
    const CPoint cell = CellOf(a);
    CPoint c1, c2;
    GetPlacedCopyRect(cell.x, cell.y, 1, 2, &c1, &c2);
    CRect area;
    EchoArea(c1, c2, 0, 0, &area);
    EchoedOutline(c1, c2, area, show, [&] {
        const CLineObject echo(cell.x, cell.y, GetCurrentThreadColour(), kObjectOrientation[tool.orientation & 7]);
        echo.DrawOnView(FALSE);
    });
}

// Groups 10 to 14: free, horizontal, vertical and the two diagonal lines.
void DrawConstrainedLine(int group, const CPoint& pointer, int width)
{
    CTavelView* view = GetActiveView();
    const CurrentTool& tool = GetCurrentToolState();
    CPoint a = pointer, anchor = tool.anchor1;
    // Snap kinds 4 and 5 use the points as they are. For the others both ends get the same kind of
    // centre offset before snapping, and snap kind 3 asks for the half-cell form.
    if (view && tool.snapKind != 4 && tool.snapKind != 5) {
        view->AddCellCentreOffset(&a.x, &a.y, tool.snapKind == 3);
        view->AddCellCentreOffset(&anchor.x, &anchor.y, tool.snapKind == 3);
    }
    const CPoint p = SnappedOrDesign(a, false), q = SnappedOrDesign(anchor, false);
    // The constraint is applied after snapping, so the line stays exactly level, upright or
    // diagonal in pixels.
    CPoint end = p;
    switch (group) {
    case 11: end = CPoint(p.x, q.y); break;
    case 12: end = CPoint(q.x, p.y); break;
    // The pointer's x sets the length of a diagonal and its y is ignored. With q at (10, 10) and p
    // at (14, 30), group 13 ends at (14, 6) and group 14 at (14, 14).
    case 13: end = CPoint(p.x, q.y + q.x - p.x); break;
    case 14: end = CPoint(p.x, q.y + p.x - q.x); break;
    default: break;
    }
    XorLine(end, q, width);
}

// Group 15: a line on half cells.
void DrawHalfCellLine(const CPoint& pointer, int width)
{
    CTavelView* view = GetActiveView();
    CPoint a = pointer, anchor = GetCurrentToolState().anchor1;
    if (view) {
        // The half-cell offset is used whatever the snap kind, unlike in DrawConstrainedLine.
        view->AddCellCentreOffset(&a.x, &a.y, TRUE);
        view->AddCellCentreOffset(&anchor.x, &anchor.y, TRUE);
    }
    XorLine(Snapped(a), Snapped(anchor), width);
}

// Groups 16, 17 and 35: the rectangle from anchor 1 to the pointer.
void DrawRectangleFeedback(CPoint a, int width)
{
    const bool beads = DesignType() == DESIGN_BEAD;
    const CPoint p = SnappedOrDesign(GetCurrentToolState().anchor1, beads);
    const CPoint q = SnappedOrDesign(a, beads);
    // The first corner is repeated at the end so that the loop gets all four sides from
    // neighbouring entries.
    const CPoint corners[5] = {p, CPoint(p.x, q.y), q, CPoint(q.x, p.y), p};
    for (int i = 0; i < 4; i++) {
        // Bead designs get plain inverted lines; in other designs DrawShapeSegment may show motif
        // copies along the sides instead.
        if (beads)
            XorLine(corners[i], corners[i + 1], width);
        else
            DrawShapeSegment(Short(corners[i]), Short(corners[i + 1]));
    }
}

void DrawSquareFeedback(CPoint a, int width)
{
    // Squared as the Square tool squares it: in the tool's shape units and
    // on the fabric, so that the band shows the square the release draws.
    const CPoint anchor = GetCurrentToolState().anchor1;
    CShortPoint point((short)PixelToToolGridX(a.x), (short)PixelToToolGridY(a.y));
    // The second argument is changed in place and then turned back into pixels for the rectangle.
    ConstrainToSquareOnFabric(CShortPoint((short)PixelToToolGridX(anchor.x), (short)PixelToToolGridY(anchor.y)), point);
    DrawRectangleFeedback(CPoint(ToolGridToPixelX(point.x), ToolGridToPixelY(point.y)), width);
}

// Group 23: the polyline being entered, in half cells.
void DrawPolylineFeedback(const CPoint& a)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    auto pixel = [&](const CShortPoint& p) { return CPoint(view->HalfCellToPixelX(p.x), view->HalfCellToPixelY(p.y)); };
    CShortPoint p, q;
    int i = 0;
    for (; GetToolSegment(i, &p, &q); i++)
        XorLine(pixel(p), pixel(q), 3);
    const CPoint cell = CellPixel(CellOf(a));
    // The loop leaves i at the number of segments, which is also the index of the last point:
    // three points give segments 0 and 1, and i ends at 2. With a single point i is 0, and the
    // line runs from that point to the pointer's cell.
    if (GetToolPoint(i, &p))
        XorLine(pixel(p), cell, 3);
    DrawCrosshair(cell.x, cell.y, COLOUR_INVERT, FALSE);
}

// Group 24: the outline placed at the pointer with the copy orientation.
void DrawPlacedPolylineFeedback(const CPoint& a)
{
    // The lowest corner of the entered points is taken off each point, so the outline is placed
    // relative to the pointer's cell wherever it was entered. Halving turns half cells into whole
    // ones and drops an odd half: a point at 9 with low at 4 gives 5 / 2 = 2.
    CShortPoint low, high;
    GetToolPointBounds(&low, &high);
    const CPoint cell = CellOf(a);
    CShortPoint p, q;
    for (int i = 0; GetToolSegment(i, &p, &q); i++)
        XorLine(OrientedCellToPixel(cell.x, cell.y, (p.x - low.x) / 2, (p.y - low.y) / 2),
                OrientedCellToPixel(cell.x, cell.y, (q.x - low.x) / 2, (q.y - low.y) / 2), 3);
    const CPoint pixel = CellPixel(cell);
    DrawCrosshair(pixel.x, pixel.y, COLOUR_INVERT, FALSE);
}

// Group 31: the double-headed arrow.
void DrawArrowFeedback(const CPoint& pointer, int width)
{
    CTavelView* view = GetActiveView();
    const CPoint a = Snapped(GetCurrentToolState().anchor1), b = Snapped(pointer);
    XorLine(a, b, width);
    // With both ends on one pixel the shaft has no direction to set the heads by.
    if (a == b)
        return;
    const double h = std::atan2(b.y - a.y, b.x - a.x);
    const double shaft = std::hypot(b.x - a.x, b.y - a.y);
    // Each head stroke is two cells long but at most half the shaft, so short arrows keep their
    // shape: cells of 10 pixels and a shaft of 30 give min(20, 15) = 15.
    const double length = std::min(2.0 * (view ? view->GetCellWidth() : 1), shaft / 2);
    auto head = [&](const CPoint& from, double angle) {
        XorLine(from, CPoint(from.x + (int)(length * std::cos(angle)), from.y + (int)(length * std::sin(angle))),
                width);
    };
    // At the start the strokes lean 45 degrees either side of the shaft's direction; at the end
    // 135 degrees, which points them back along the shaft.
    head(a, h + kQuarterPi);
    head(a, h - kQuarterPi);
    head(b, h + 3 * kQuarterPi);
    head(b, h - 3 * kQuarterPi);
}

int RoundedPixel(double v)
{
    return (int)std::floor(v + 0.5);
}

// Group 25: the outline of the filled poly line so far (pixels), on to
// the pointer.
void DrawOutlineSoFar(const CPoint& pointer, int width)
{
    const CShapeOutline& outline = GetPolygonToolOutline();
    // An empty outline has no last segment, and the index GetCount() - 1 below would be -1.
    if (outline.GetCount() == 0)
        return;
    for (int i = 0; i < outline.GetCount(); i++) {
        const CDoubleSegment s = outline.GetSegment(i);
        XorLine(CPoint(RoundedPixel(s.x1), RoundedPixel(s.y1)), CPoint(RoundedPixel(s.x2), RoundedPixel(s.y2)), width);
    }
    const CDoubleSegment last = outline.GetSegment(outline.GetCount() - 1);
    XorLine(CPoint(RoundedPixel(last.x2), RoundedPixel(last.y2)), Snapped(pointer), width);
}

// Group 27: the polygon or library shape fitted onto the drag from its
// centre to the pointer.
void DrawFittedShapeFeedback(const CPoint& pointer)
{
    const bool beads = DesignType() == DESIGN_BEAD;
    const CPoint a = SnappedOrDesign(GetCurrentToolState().anchor1, beads), p = SnappedOrDesign(pointer, beads);
    // The shape is fitted afresh at every call from the anchor and the pointer, so hiding arrives
    // at the same segments as showing.
    const CShapeOutline fitted = GetPolygonToolOutline().FitToLine(a.x, a.y, p.x, p.y);
    for (int i = 0; i < fitted.GetCount(); i++) {
        const CDoubleSegment s = fitted.GetSegment(i);
        DrawShapeSegment(Short(RoundedPixel(s.x1), RoundedPixel(s.y1)), Short(RoundedPixel(s.x2), RoundedPixel(s.y2)));
    }
}

// Group 29: the floating copy turned towards the pointer and stretched to
// its distance (1 with Ctrl), as the Transform tool will stamp it. The
// echo shows the turned stitches over the saved client area; without it
// the turned outline is drawn by inverting.
void DrawTransformFeedback(const CPoint& pointer, BOOL show)
{
    CTavelView* view = GetActiveView();
    // The width divides the distance below, so a copy with no width has to be turned away here.
    CDesign* copy = GetFloatingCopy();
    if (!view || !copy || copy->GetWidth() <= 0)
        return;
    // Ctrl is read only when showing. If the key changes before the figure is hidden, the old
    // scale is still used and the same lines are inverted again.
    if (show)
        g_feedback.transformCtrl = view->IsCtrlDown();
    const CPoint a = CellOf(GetCurrentToolState().anchor1), c = CellOf(pointer);
    // On the anchor cell there is no direction, and without Ctrl the scale would be 0.
    if (a == c)
        return;
    const double angle = std::atan2(c.y - a.y, c.x - a.x);
    // The distance in cells is measured against the copy's width: a copy 10 wide with the pointer
    // 3 columns and 4 rows away is scaled by 5 / 10 = 0.5.
    const double scale = g_feedback.transformCtrl ? 1.0 : std::hypot(c.x - a.x, c.y - a.y) / copy->GetWidth();
    if (CopyEcho()) {
        if (!show) {
            view->RestoreClientArea();
            return;
        }
        // Saved before the turned copy is made, so that hiding has an area to restore even when
        // CreateTurnedCopy gives nothing.
        view->SaveClientArea(TRUE);
        int dx = 0, dy = 0;
        CDesign* turned = copy->CreateTurnedCopy(scale, angle, &dx, &dy);
        if (!turned)
            return;
        // The turned copy stands in as the floating copy just for this drawing. The original must
        // go back afterwards, or the next pointer move would turn and scale a copy that is already
        // turned.
        CDesign* original = ExchangeFloatingCopy(turned);
        DrawFloatingDesign(a.x + dx, a.y + dy, 0, 1);
        ReplaceFloatingCopy(original);
        return;
    }
    const double w = copy->GetWidth(), h = copy->GetHeight();
    // The block starts at the anchor cell and extends towards lower row numbers, hence -h. At
    // angle 0 and scale 0.5, a width of 10 puts the second corner 5 columns along.
    const double outline[5][2] = {{0, 0}, {w, 0}, {w, -h}, {0, -h}, {0, 0}};
    const double cosine = std::cos(angle), sine = std::sin(angle);
    CPoint corners[5];
    for (int i = 0; i < 5; i++) {
        const double x = (outline[i][0] * cosine - outline[i][1] * sine) * scale;
        const double y = (outline[i][0] * sine + outline[i][1] * cosine) * scale;
        corners[i] = CellPixel(CPoint(a.x + (int)x, a.y + (int)y));
    }
    for (int i = 0; i < 4; i++)
        XorLine(corners[i], corners[i + 1], 3);
}

// The Draw Outline border tool after its first click: the current border
// fitted from the click to the pointer, as it would be placed, outlined.
void DrawBorderOutlineFeedback(const CPoint& a, int width)
{
    CBorderGenerator* border = GetCurrentBorder();
    if (!border)
        return;
    const CPoint c1 = CellOf(GetCurrentToolState().anchor1), c2 = CellOf(a);
    int left = 0, top = 0, w = 0, h = 0;
    if (!FitBorderOutline(*border, c1.x, c1.y, c2.x, c2.y, &left, &top, &w, &h))
        return;
    const CPoint corners[5] = {CellPixel(CPoint(left, top)), CellPixel(CPoint(left + w, top)),
                               CellPixel(CPoint(left + w, top + h)), CellPixel(CPoint(left, top + h)),
                               CellPixel(CPoint(left, top))};
    for (int i = 0; i < 4; i++)
        XorLine(corners[i], corners[i + 1], width);
}

// Tells the crosshair groups 4 and 26 to follow the raw pointer, either because of the tool, the
// current stitch or the design type.
bool CrossIgnoresSnap()
{
    const CurrentTool& tool = GetCurrentToolState();
    const int type = DesignType();
    return (tool.toolId >= 54 && tool.toolId <= 59) || CurrentStitchIsAnywhereLine() ||
           (tool.toolId == 148 && type == DESIGN_LONG_STITCH) || type == DESIGN_TORCHON || type == DESIGN_LACE;
}

// Figures that save the screen or keep state of their own are told whether to show or hide; the
// rest are simply drawn again. The shared tool state is read afresh at both calls, so a gesture
// must hide its figure before it changes an anchor, the mode or the orientation.
void DrawGroup(int group, const CPoint& a, BOOL show)
{
    const CurrentTool& tool = GetCurrentToolState();
    const int width = GetFeedbackStitchWidth();
    switch (group) {
    case 1: case 37: case 38:
        DrawShapeSegment(Short(Snapped(tool.anchor1)), Short(Snapped(a)));
        break;
    case 2: {
        if (IsLaceOrTorchonDesign()) {
            DrawLaceSelectionRectangle(a);
            break;
        }
        if (DesignType() == DESIGN_BEAD) {
            DrawBeadSelectionRectangle(a);
            break;
        }
        const CPoint c1 = CellOf(tool.anchor1), c2 = CellOf(a);
        // The larger side gets 1 more so that both end cells lie inside, whichever way the drag
        // goes: from cell 5 back to cell 3 the outline runs from boundary 3 to boundary 6.
        DoubleOutline(CellPixel(CPoint(std::min(c1.x, c2.x), std::min(c1.y, c2.y))),
                      CellPixel(CPoint(std::max(c1.x, c2.x) + 1, std::max(c1.y, c2.y) + 1)));
        break;
    }
    case 3:
        DrawFloatingCopyFeedback(a, show);
        break;
    case 4: case 26: {
        CPoint p = CrossIgnoresSnap() ? a : Snapped(a);
        // Tested last, so that snap kind 5 wins even where CrossIgnoresSnap holds.
        if (tool.snapKind == 5)
            p = SnapPixelToDesignPixel(a.x, a.y);
        DrawCrosshair(p.x, p.y, COLOUR_INVERT, FALSE);
        break;
    }
    case 8:
        DrawLineObjectFeedback(a, show);
        break;
    case 9:
        DrawRandomiseBrush(a.x, a.y, show);
        break;
    case 10: case 11: case 12: case 13: case 14:
        DrawConstrainedLine(group, a, width);
        break;
    case 15:
        DrawHalfCellLine(a, width);
        break;
    case 16:
        DrawSquareFeedback(a, width);
        break;
    case 17:
        DrawRectangleFeedback(a, width);
        break;
    case 18:
        DrawBorderOutlineFeedback(a, width);
        break;
    case 19: {
        const bool beads = DesignType() == DESIGN_BEAD;
        const CPoint p = SnappedOrDesign(tool.anchor1, beads), c = SnappedOrDesign(a, beads);
        // A diamond with one point at the anchor and a side corner at the pointer; the other two
        // are mirrored. An anchor at (10, 10) and a pointer at (16, 20) give (10, 30) and (4, 20).
        const CPoint corners[5] = {p, c, CPoint(p.x, 2 * c.y - p.y), CPoint(2 * p.x - c.x, c.y), p};
        for (int i = 0; i < 4; i++)
            DrawShapeSegment(Short(corners[i]), Short(corners[i + 1]));
        break;
    }
    case 20: {
        const CPoint c = SnappedOrDesign(tool.anchor1, false), p = SnappedOrDesign(a, false);
        if (tool.mode == 1) {
            // A full circle as an arc that starts and ends at the point facing the pointer: centre
            // (50, 50) and pointer (70, 50) give (30, 50).
            const CShortPoint opposite = Short(CPoint(2 * c.x - p.x, 2 * c.y - p.y));
            TrackMotifArc(opposite, Short(p), opposite);
            break;
        }
        DrawColourCircle(c.x, c.y, std::hypot(p.x - c.x, p.y - c.y), COLOUR_INVERT, width);
        break;
    }
    case 21: {
        const bool beads = DesignType() == DESIGN_BEAD;
        // In both modes the pointer is the middle one of the three points, between the two
        // anchors.
        if (tool.mode == 1) {
            TrackMotifArc(Short(SnappedOrDesign(tool.anchor1, beads)), Short(SnappedOrDesign(a, beads)),
                          Short(SnappedOrDesign(tool.anchor2, beads)));
            break;
        }
        DrawColourArcThrough(Short(SnappedOrDesign(tool.anchor1, beads)), Short(SnappedOrDesign(a, beads)),
                             Short(SnappedOrDesign(tool.anchor2, beads)), COLOUR_INVERT, width);
        break;
    }
    case 22: {
        const bool beads = DesignType() == DESIGN_BEAD;
        DrawColourEllipseOutline(Short(SnappedOrDesign(tool.anchor1, beads)), Short(SnappedOrDesign(a, beads)),
                                 COLOUR_INVERT, width);
        break;
    }
    case 23:
        DrawPolylineFeedback(a);
        break;
    case 24:
        DrawPlacedPolylineFeedback(a);
        break;
    case 5: case 6: case 7: {
        // One box of the current fill pattern's repeat at the pointer, and
        // at the points already clicked.
        const CFillStyle& style = GetCurrentFillStyle();
        const CPoint size(style.TileWidth(), style.TileHeight());
        const CPoint points[3] = {a, tool.anchor1, tool.anchor2};
        // Group 5 draws one box, at the pointer; group 6 adds anchor 1, and group 7 adds anchor 2
        // as well.
        for (int i = 0; i < group - 4; i++) {
            const CPoint cell = CellOf(points[i]);
            DoubleOutline(CellPixel(cell), CellPixel(CPoint(cell.x + size.x, cell.y + size.y)));
        }
        break;
    }
    case 28: {
        CShortPoint topLeft, bottomRight;
        const CPoint cell = CellOf(a);
        GetCurrentPatternLine().GetFeedbackRect(cell.x, cell.y, &topLeft, &bottomRight);
        DoubleOutline(CPoint(topLeft.x, topLeft.y), CPoint(bottomRight.x, bottomRight.y));
        break;
    }
    case 25:
        DrawOutlineSoFar(a, width);
        break;
    case 27:
        DrawFittedShapeFeedback(a);
        break;
    case 29:
        DrawTransformFeedback(a, show);
        break;
    case 30: {
        const CPoint p = Snapped(a);
        DrawCrosshair(p.x, p.y, COLOUR_INVERT, FALSE);
        DrawCrosshair(tool.anchor1.x, tool.anchor1.y, COLOUR_INVERT, TRUE);
        break;
    }
    case 31:
        DrawArrowFeedback(a, width);
        break;
    case 32:
        if (CTavelDoc* document = GetActiveDocument())
            document->GetAnnotations().HighlightAt(a.x, a.y);
        break;
    case 33:
        DrawBarStitchFeedback(a, show);
        break;
    case 34: {
        CDoublePoint chain;
        GetStitchChainPoint(&chain);
        CShortPoint pixel;
        if (CTavelView* view = GetActiveView())
            view->DesignPointToPixel(&pixel, chain);
        XorLine(Snapped(a), CPoint(pixel.x, pixel.y), width);
        break;
    }
    case 35: {
        // Worked on as a copy, because the constraint writes the new corner through the pointers.
        CPoint corner = a;
        ConstrainBlockStitchCorner(tool.anchor1.x, tool.anchor1.y, &corner.x, &corner.y);
        DrawRectangleFeedback(corner, width);
        break;
    }
    case 36:
        DrawEnvelopeFeedback(a.x, a.y, show);
        break;
    case 53:
        DrawObjectToolFeedback(a.x, a.y, show);
        break;
    case 43:
        DrawPageAreaToolFeedback(a.x, a.y, show);
        break;
    case 54:
        // Anchor 2 is used as stored; only the pointer is snapped.
        XorLine(tool.anchor2, Snapped(a), width);
        break;
    default:
        // The lace figures; any other group draws nothing.
        DrawLaceFeedbackGroup(group, a, show);
        break;
    }
}

} // namespace

// A fifth of the cell width and never less than one pixel: cells of 4 pixels give 1, cells of 12
// give 3. The width follows the zoom, so an inverted figure must be hidden before the zoom
// changes.
int GetFeedbackStitchWidth()
{
    CTavelView* view = GetActiveView();
    return view ? view->GetCellWidth() / 5 + 1 : 1;
}

// Brings the figure to the wanted state and returns the group unchanged. Asking for the state it
// is already in does nothing, not even record the position, which keeps inverted drawing strictly
// paired.
int DrawToolFeedback(int x, int y, BOOL show, int group)
{
    // Reduced to TRUE or FALSE so that the comparison with the stored flag works for other nonzero
    // values too.
    show = show ? TRUE : FALSE;
    if (show == g_feedback.shown)
        return group;
    if (x == -1 && y == -1) {
        x = g_feedback.last.x;
        y = g_feedback.last.y;
    } else {
        g_feedback.last = CPoint(x, y);
    }
    // Set before the group is checked, so the flag also follows groups that have no figure.
    g_feedback.shown = show;
    // Keeps the index below within the 56 remembered positions.
    if (group < 1 || group > 55)
        return group;
    // A figure is taken away where it was shown.
    CPoint& remembered = g_feedback.remembered[group];
    // A hide leaves this alone: a figure shown at (100, 80) and hidden by a call with (120, 90) is
    // redrawn at (100, 80), while a later show with (-1, -1) uses (120, 90).
    if (show)
        remembered = CPoint(x, y);
    if (!GetActiveView())
        return group;
    // Both guards stay in force to the end of the function, so they cover the motif copies as well
    // as the figure.
    CDrawingSectionGuard section;
    CViewDrawScope scope;
    DrawGroup(group, remembered, show);
    // A shape drawn in motif mode queued the copies it would place.
    DrawMotifPositionFeedback();
    return group;
}

// Sets the state rather than flipping it; a repeated call with the same value does nothing. The
// current group must still be the one that was shown.
void ToggleToolFeedback(BOOL show)
{
    DrawToolFeedback(-1, -1, show, GetCurrentToolGroup());
}

BOOL IsToolFeedbackShown()
{
    return g_feedback.shown;
}

void DrawCrosshair(int x, int y, int colour, BOOL small)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    short r[4];
    view->GetVisibleDesignRect(r);
    // A tenth of the longer visible side, or a twentieth for the small cross: 800 by 600 gives
    // arms of 80 or 40 pixels, cut off below at the edges of the visible area.
    const int arm = std::max(r[3] - r[1], r[2] - r[0]) / (small ? 20 : 10);
    const int width = GetFeedbackStitchWidth();
    DrawColourLineXY(x, std::max((int)r[1], y - arm), x, std::min((int)r[3], y + arm), colour, width);
    DrawColourLineXY(std::max((int)r[0], x - arm), y, std::min((int)r[2], x + arm), y, colour, width);
}

// Scales the block first and then turns it about cell c, r, both from the current tool state.
// Corner 1 need not be the upper left one, so callers must not rely on the order.
void GetPlacedCopyRect(int c, int r, int w, int h, CPoint* corner1, CPoint* corner2)
{
    const CurrentTool& tool = GetCurrentToolState();
    GetScaledCopySize(w, h, tool.scale, &w, &h);
    int x1, y1, x2, y2;
    GetOrientedBlockCorners(tool.orientation, c, r, w, h, &x1, &y1, &x2, &y2);
    const CPoint a(x1, y1), b(x2, y2);
    *corner1 = CellPixel(a);
    *corner2 = CellPixel(b);
}

void DrawShapeSegment(const CShortPoint& a, const CShortPoint& b)
{
    // In motif mode the side shows the copies it would place.
    if (GetCurrentToolState().mode == 1) {
        // Nothing is inverted here; DrawToolFeedback draws the gathered copies once the whole
        // figure has been gone through.
        TrackMotifLine(a, b);
        return;
    }
    DrawColourLine(a, b, COLOUR_INVERT, GetFeedbackStitchWidth());
}

// Moves the corner away from the anchor and then, when the bar stitch has a grid size, gives the
// block that stitch's proportions. The coordinates come in and go out as pixels, but the work is
// done in tool grid units.
void ConstrainBlockStitchCorner(int anchorX, int anchorY, int* x, int* y)
{
    const int ax = PixelToToolGridX(anchorX), ay = PixelToToolGridY(anchorY);
    int px = PixelToToolGridX(*x), py = PixelToToolGridY(*y);
    // Pushed one unit further out, so that even a pointer on the anchor starts with a block of one
    // unit each way.
    px += px < ax ? -1 : 1;
    py += py < ay ? -1 : 1;
    const CStitchDefinition* stitch = GetSelectedBarStitch();
    // Also protects the divisions by w and h below.
    if (stitch && stitch->GetGridWidth() > 0 && stitch->GetGridHeight() > 0) {
        const int w = stitch->GetGridWidth(), h = stitch->GetGridHeight();
        const bool multiple = (stitch->GetProperties() & 0x800) != 0;
        const int dx = px - ax, dy = py - ay;
        // Compares dx / w with dy / h without dividing, to let the side that spans more stitches
        // lead. Equal spans go to the other branch.
        if (std::abs(dx) * h > std::abs(dy) * w) {
            // Rounds the leading side to whole stitches, adding or taking off half by direction
            // because integer division cuts towards zero. With w 2, a dx of 7 becomes 8 and -7
            // becomes -8.
            if (multiple)
                px = ax + w * (px > ax ? (dx + w / 2) / w : (dx - w / 2) / w);
            // The other side follows in proportion, rounded to the nearest unit: w 2, h 3 and a
            // width of 8 give (24 + 1) / 2 = 12.
            const int n = (h * std::abs(px - ax) + w / 2) / w;
            // The direction is noted before py is overwritten, since the new value may equal ay.
            const bool below = py > ay;
            py = below ? ay + n : ay - n;
            if (py == ay)
                py = below ? ay + h : ay - 1;
        } else {
            // The same steps with the axes exchanged, for when the height leads.
            if (multiple)
                py = ay + h * (py > ay ? (dy + h / 2) / h : (dy - h / 2) / h);
            const int n = (w * std::abs(py - ay) + h / 2) / h;
            const bool right = px > ax;
            px = right ? ax + n : ax - n;
            if (px == ax)
                px = right ? ax + 1 : ax - 1;
        }
    }
    *x = ToolGridToPixelX(px);
    *y = ToolGridToPixelY(py);
}

// Only stores the ends. Change them while the highlight is hidden, or hiding would invert a
// different line and leave the old one behind.
void SetLineHighlightEnds(const CDoublePoint& start, const CDoublePoint& end)
{
    g_feedback.highlightStart = start;
    g_feedback.highlightEnd = end;
}

// TRUE flips the highlight; FALSE takes it away if it is shown and otherwise does nothing.
void ToggleLineHighlight(BOOL toggle)
{
    if (!toggle && !g_feedback.lineHighlightShown)
        return;
    g_feedback.lineHighlightShown = !g_feedback.lineHighlightShown;
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    CShortPoint a, b;
    view->DesignPointToPixel(&a, g_feedback.highlightStart);
    view->DesignPointToPixel(&b, g_feedback.highlightEnd);
    CDrawingSectionGuard section;
    CViewDrawScope scope;
    const int width = GetFeedbackStitchWidth();
    // Ends that fall on the same pixel are marked with a filled circle, so a very short line can
    // still be seen.
    if (a.x == b.x && a.y == b.y)
        DrawColourCircleFilled(a, 2 * width, COLOUR_INVERT);
    else
        DrawColourLine(a, b, COLOUR_INVERT, width);
}

BOOL IsLineHighlightShown()
{
    return g_feedback.lineHighlightShown;
}

// The order matters: the mouse event goes through before the copy is started, and copyIsMoved is
// cleared last so that nothing StartWholeDesignCopy left in it survives.
void StartMotifPlacement()
{
    ToolMouseEvent(0, 0, 0, 0, TRUE);
    StartWholeDesignCopy(52);
    GetCurrentToolState().copyIsMoved = FALSE;
}

void StartDesignInsertPlacement()
{
    ToolMouseEvent(0, 0, 0, 0, TRUE);
    StartWholeDesignCopy(92);
    GetCurrentToolState().copyIsMoved = FALSE;
}
