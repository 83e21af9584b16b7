/*
 * Turns the segment between two tool points into the current stitch. DrawToolLine starts from
 * pixels: free lines keep their fractional ends and go to AddAnywhereLine, the rest snap to the
 * tool grid and go to DrawStitchLine. There the current stitch code decides: pins, satin, bar and
 * line stitches are handed on with their two ends, while over-1 and cell stitches paint a brush at
 * each point of the segment. The code also sets the unit of the points, half cells or whole cells,
 * so it must not change between converting a point and drawing it.
 */
#include "tools/stitch_line_engine.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_design_stitch_cell.h"
#include "document/active_document.h"
#include "document/active_painting.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "foundation/program_settings.h"
#include "lines/line_editing.h"
#include "palette/palette_bar_colours.h"
#include "stitches/current_stitch_cells.h"
#include "stitches/line_width_code.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_code_kinds.h"
#include "stitches/stitch_codes.h"
#include "tools/current_tool.h"
#include "tools/lace_tools.h"
#include "tools/line_tools.h"
#include "tools/satin_stitch.h"
#include "tools/tool_coordinates.h"
#include "view/tavel_view.h"

#include <algorithm>

namespace {

constexpr int kLaceLineLayer = 2;

bool IsLaceDesign()
{
    CTavelDoc* document = GetActiveDocument();
    return document && document->IsLace();
}

// Integer division drops the fraction, so 7 gives 6 and -7 gives -6. In half-cell units an even
// value lies on a cell corner.
int EvenTowardZero(int v)
{
    return v / 2 * 2;
}

void DrawLineBranch(CShortPoint from, CShortPoint to)
{
    if (from == to)
        return;
    const int code = GetCurrentStitchCode();
    const int colour = GetCurrentThreadColour();
    // Rounding to cell corners can bring the two ends together, as (2, 2) and (3, 3) both become
    // (2, 2), so the test for an empty line is made again.
    if (CurrentStitchIsFullLengthLine()) {
        from = CShortPoint((short)EvenTowardZero(from.x), (short)EvenTowardZero(from.y));
        to = CShortPoint((short)EvenTowardZero(to.x), (short)EvenTowardZero(to.y));
        if (from == to)
            return;
    }
    CTavelView* view = GetActiveView();
    // The pin and satin routines take pixels, so the half-cell ends are turned back into pixels
    // through the active view. Without a view these codes draw nothing.
    if (code == 0xFFF2 || code == 0xFFF1 || code == 0xFFDB || code == 0xFFE5 || code == 0xFFE4 || code == 0xFFE3) {
        if (!view)
            return;
        const int x1 = view->HalfCellToPixelX(from.x), y1 = view->HalfCellToPixelY(from.y);
        const int x2 = view->HalfCellToPixelX(to.x), y2 = view->HalfCellToPixelY(to.y);
        switch (code) {
        case 0xFFF2:
            PlacePin(x1, y1);
            PlacePin(x2, y2);
            break;
        case 0xFFF1:
            // As the cloth stitch tool does: the line, then a pin at its end.
            AddToolLine(x1, y1, x2, y2, 125);
            PlacePin(x2, y2);
            break;
        case 0xFFDB:
            DrawSatinLineInteractive(x1, y1, x2, y2);
            break;
        default: {
            // The shapes with straight sides space their pins evenly, so
            // that a pin lands on every corner.
            const int tool = GetCurrentToolId();
            const BOOL even = tool == 61 || tool == 62 || tool == 63 || tool == 94;
            DrawPinLine(x1, y1, x2, y2, code == 0xFFE5 ? 126 : code == 0xFFE4 ? 127 : 128, even);
            break;
        }
        }
        return;
    }
    if (IsLaceDesign()) {
        CTavelDoc* document = GetActiveDocument();
        CLayerState& layers = document->GetLayerState();
        // The lace line goes on its own layer whichever layer is current, and in the thick width
        // instead of the current one. The current layer is remembered first and shown again
        // afterwards, or later work would stay on the lace line layer.
        const int previous = layers.GetCurrentLayer();
        layers.ShowLayer(kLaceLineLayer, FALSE);
        AddLineSymmetricHalf(from, to, colour, kThickLineWidth, TRUE, TRUE);
        layers.ShowLayer(previous, FALSE);
        return;
    }
    AddLineSymmetricHalf(from, to, colour, GetCurrentLineWidthCode(), TRUE, TRUE);
}

} // namespace

// The two half codes read nothing but quarter 0 of the colour cell, so callers must leave that
// quarter filled. The default passes the whole cell, and its empty quarters shape the stitch.
void SetOver1PartAtHalfCell(int hx, int hy, const CCell& colour)
{
    // The half stitches over one take a whole cell of their colour; the
    // others the quarter cell they are given.
    switch (GetCurrentStitchCode()) {
    case 0xFFE9: PaintActiveStitchHalfAcross(hx, hy, colour.GetQuarter(0)); break;
    case 0xFFE8: PaintActiveStitchHalfDown(hx, hy, colour.GetQuarter(0)); break;
    default: PaintActiveStitchQuarter(hx, hy, &colour, TRUE); break;
    }
}

void PaintOver1Brush(int hx, int hy, const CCell& colour)
{
    // The size comes from the settings file: at least one, and no more
    // than a brush the design could hold.
    const int n = std::clamp(GetSprayBrushSize(), 1, 2000);
    // An odd brush is centred on the point and an even one reaches one further left and up: size 3
    // covers offsets -1 to 1, size 4 covers -2 to 1.
    const int o = -(n / 2);
    const int code = GetCurrentStitchCode();
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++) {
            // A part of 0xFFE9 is a whole cell high, which is two half cells, so its rows lie two
            // apart: size 3 at hy 10 paints rows 8, 10 and 12. 0xFFE8 does the same with its
            // columns.
            if (code == 0xFFE9)
                SetOver1PartAtHalfCell(hx + o + i, hy + 2 * (o + j), colour);
            else if (code == 0xFFE8)
                SetOver1PartAtHalfCell(hx + 2 * (o + i), hy + o + j, colour);
            else
                SetOver1PartAtHalfCell(hx + o + i, hy + o + j, colour);
        }
    }
}

void DrawStitchLine(const CShortPoint& fromPoint, const CShortPoint& toPoint)
{
    CShortPoint from = fromPoint, to = toPoint;
    // In motif mode the callers place copies of the current motif along
    // the line (PlaceMotifsOnLine); no stitches are drawn.
    if (GetCurrentToolMode() == 1)
        return;
    // Tested before the satin code below, because both branches can draw satin: here the points
    // are half cells, there they are whole cells.
    if (CurrentStitchIsLineOrKnot()) {
        DrawLineBranch(from, to);
        return;
    }
    const int code = GetCurrentStitchCode();
    if (code == 0xFFDB) {
        // Satin outside the line branch works in cells.
        if (CTavelView* view = GetActiveView())
            DrawSatinLineInteractive(view->CellToPixelX(from.x), view->CellToPixelY(from.y), view->CellToPixelX(to.x),
                                     view->CellToPixelY(to.y));
        return;
    }
    // The stitch bar's stitch is laid along the line; its points are whole
    // cells here.
    if (code == 0xFFF4) {
        PlaceBarStitches(CDoublePoint(from.x, from.y), CDoublePoint(to.x, to.y));
        return;
    }
    const int colour = GetCurrentThreadColour();
    if (CurrentStitchIsOver1()) {
        CCell cell(colour);
        // 0xFFEB keeps the top-right and bottom-left quarters, 0xFFEA the other two. 0xFFE9 and
        // 0xFFE8 keep all four but span a whole cell in one direction, so that coordinate is moved
        // to a cell edge before painting.
        if (code == 0xFFEB) {
            cell.SetQuarter(CCell::TOP_LEFT, 0);
            cell.SetQuarter(CCell::BOTTOM_RIGHT, 0);
        } else if (code == 0xFFEA) {
            cell.SetQuarter(CCell::BOTTOM_LEFT, 0);
            cell.SetQuarter(CCell::TOP_RIGHT, 0);
        } else if (code == 0xFFE9) {
            from.y = (short)EvenTowardZero(from.y);
            to.y = (short)EvenTowardZero(to.y);
        } else if (code == 0xFFE8) {
            from.x = (short)EvenTowardZero(from.x);
            to.x = (short)EvenTowardZero(to.x);
        }
        if (from == to)
            PaintOver1Brush(from.x, from.y, cell);
        else
            ForEachLinePoint(from, to, [&](int x, int y) { PaintOver1Brush(x, y, cell); });
        return;
    }
    const CCell cell = CurrentStitchIsDiagonalHalf() ? MakeCellForCurrentStitch(colour) : CCell(colour);
    // A longer line gets one brush per step of its longer axis: (0, 0) to (4, 2) paints at (0, 0),
    // (1, 0), (2, 1), (3, 1) and (4, 2). Drawn backwards it paints the same points.
    if (from == to)
        PaintActiveBrush(from.x, from.y, &cell);
    else
        ForEachLinePoint(from, to, [&](int x, int y) { PaintActiveBrush(x, y, &cell); });
}

void AddAnywhereLine(const CDoublePoint& from, const CDoublePoint& to)
{
    if (from.x == to.x && from.y == to.y)
        return;
    if (CurrentStitchIsSatin()) {
        AddSatinSegment(from, to);
        return;
    }
    AddLineSymmetricDouble(from, to, GetCurrentThreadColour(), GetCurrentLineWidthCode(), TRUE, TRUE);
}

void DrawToolLine(int px, int py)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    CNestedWaitCursor wait;
    const CurrentTool& tool = GetCurrentToolState();
    // In mode 2 even an anywhere code takes the grid path below; in the other modes its ends stay
    // where the pointer was, unsnapped.
    if (tool.mode != 2 && CurrentStitchIsAnywhereLine()) {
        CDoublePoint from, to;
        view->PixelToDesignPoint(&from, CShortPoint((short)tool.anchor1.x, (short)tool.anchor1.y));
        view->PixelToDesignPoint(&to, CShortPoint((short)px, (short)py));
        AddAnywhereLine(from, to);
        return;
    }
    DrawStitchLine(CShortPoint((short)PixelToToolGridX(tool.anchor1.x), (short)PixelToToolGridY(tool.anchor1.y)),
                   CShortPoint((short)PixelToToolGridX(px), (short)PixelToToolGridY(py)));
}
