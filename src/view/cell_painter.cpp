/*
 * Draws one chart cell in a numbered display style, for the glyph cache, for colour samples and
 * for whoever else fills in a CChartCellArgs. DrawChartCell copies the arguments and the cell,
 * settles the style and the cell's colours, deals with bead colours, and then hands over to the
 * crosses, blocks, stroke or symbols. A small context built for each cell carries the document,
 * the design type and the arguments, and turns palette indices into the colour codes the drawing
 * layer takes. Rectangles run from the lower-left corner (x1, y1) to the upper-right (x2, y2), so
 * y2 is normally the smaller number.
 */
#include "view/cell_painter.h"

#include "chart/cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "foundation/program_settings.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "palette/symbol_assignment.h"
#include "platform/gdi/gdi.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/fabric_types.h"
#include "view/tavel_view.h"
#include "view/thread_line.h"
#include "view/view_document_rules.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Negative means not read yet: GetPaletteDisplayType fetches it on first use.
int g_paletteDisplayType = -1;

// What the helpers need to know about the cell being drawn, built afresh by DrawChartCell. Without
// a document the type stays cross stitch and an index serves as its own colour code.
struct Painter {
    CChartCellArgs a;
    CTavelDoc* document = nullptr;
    int type = DESIGN_CROSS_STITCH;

    bool KnittingLike() const { return type == DESIGN_KNITTING || type == DESIGN_GARMENT; }

    // With direct colours, or without a document, the index itself is the code. PartCode follows
    // the same rule, but asks the document for the code of a part stitch.
    int FullCode(int index) const
    {
        if (a.directColours || !document)
            return index;
        return document->GetFullStitchColourCode(index);
    }
    int PartCode(int index) const
    {
        if (a.directColours || !document)
            return index;
        return document->GetColourLineFlags(index);
    }
    int FullShade(int index) const
    {
        CPaletteColour* entry = a.directColours ? nullptr : GetActivePaletteColour(index);
        return entry ? entry->GetFullStitchShade() : 0;
    }
    int PartShade(int index) const
    {
        CPaletteColour* entry = a.directColours ? nullptr : GetActivePaletteColour(index);
        return entry ? entry->GetPartStitchShade() : 0;
    }
    // Unlike the shades, the strands are looked up for direct colours too. The count is at least
    // 1, so that a line width multiplied by it does not vanish, and it is 2 for an index without a
    // palette entry.
    int Strands(int index) const
    {
        CPaletteColour* entry = GetActivePaletteColour(index);
        return entry ? std::max(entry->GetStrands(), 1) : 2;
    }
};

// The shorter side in pixels. The differences are made positive because y2 lies above y1, which
// makes y2 - y1 negative.
int Side(const CChartCellArgs& a)
{
    return std::min(std::abs(a.x2 - a.x1), std::abs(a.y2 - a.y1));
}

CShortPoint Pt(int x, int y)
{
    return CShortPoint((short)x, (short)y);
}

void DrawSymbol(int style, int colour, int shade, int x1, int y1, int x2, int y2, bool frenchKnot)
{
    COLORREF ink = 0, paper = 0;
    GetCellSymbolColours(style, colour, &ink, &paper);
    if (frenchKnot)
        DrawFrenchKnotSymbolInRect(Pt(x1, y1), Pt(x2, y2), GetFrenchKnotSymbolId(colour), shade, ink, paper);
    else
        DrawCrossStitchSymbolInRect(Pt(x1, y1), Pt(x2, y2), GetCrossStitchSymbolId(colour), shade, ink, paper);
}

// Knitted stitch: two legs as filled polygons on the whole cell.
void DrawKnittedStitch(const CChartCellArgs& a, int code)
{
    if (IsHiddenColourCode(code))
        return;
    HDC dc = GetDrawingDC();
    HDC previous = nullptr;
    // Inside a drawing already begun its DC is used and left open; otherwise the function begins
    // one of its own and must end it below.
    bool opened = !dc;
    if (opened) {
        previous = BeginDrawing(nullptr);
        dc = GetDrawingDC();
    }
    int x1 = a.x1, y1 = a.y1, x2 = a.x2, y2 = a.y2, cx = (x1 + x2) / 2;
    // The last point repeats the first, so that Polyline closes the outline. For a cell with x 0
    // to 12, y1 = 20 and y2 = 0, the leg runs (0,-1), (3,-1), (6,8), (6,20), (4,20), (0,10) and
    // back to (0,-1).
    POINT left[7] = {{x1, y2 - 1}, {(3 * x1 + x2) / 4, y2 - 1}, {cx, (3 * y2 + 2 * y1) / 5}, {cx, y1},
                     {(2 * x1 + x2) / 3, y1}, {x1, (2 * y2 + 2 * y1) / 4}, {x1, y2 - 1}};
    // The right leg mirrors the left about the cell's middle: with x from 0 to 12, a point at x =
    // 3 goes to x = 9.
    POINT right[7];
    for (int i = 0; i < 7; ++i)
        right[i] = POINT{x1 + x2 - left[i].x, left[i].y};
    COLORREF colour = ColourIndexToColorRef(code);
    FillPolygonOnDC(dc, left, 7, colour);
    FillPolygonOnDC(dc, right, 7, colour);
    // Cells of six pixels or less get no black outline, which would take up much of so small a
    // stitch.
    if (x2 - x1 > 6) {
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(dc, pen);
        Polyline(dc, left, 7);
        Polyline(dc, right, 7);
        // The pen has to be out of the DC before it is deleted.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    if (opened)
        EndDrawing(previous, TRUE);
}

// The small cross of cells three pixels wide or less.
void DrawSmallCross(const CChartCellArgs& a, int code)
{
    if (IsHiddenColourCode(code))
        return;
    int x1 = a.x1, y1 = a.y1, x2 = a.x2, y2 = a.y2;
    // The last column and the lowest row inside the cell are x2 - 1 and y1 - 1. Each leg's end
    // pixel is set by a call of its own, so the leg reaches its corner whether or not the line
    // includes its end point.
    DrawColourLineXY(x1, y1 - 1, x2 - 1, y2, code, 1);
    DrawColourPixel(x2 - 1, y2, code);
    DrawColourLineXY(x2 - 1, y1 - 1, x1, y2, code, 1);
    DrawColourPixel(x1, y2, code);
}

// Crosses drawn as thread. A uniform cell takes the document's full stitch style: 1 is the leg
// from lower left to upper right, 2 the other leg, and other values give both.
void DrawThreadCrosses(const Painter& p, const CCell& cell, int s)
{
    const CChartCellArgs& a = p.a;
    CShortPoint ll = Pt(a.x1, a.y1), ur = Pt(a.x2, a.y2), ul = Pt(a.x1, a.y2), lr = Pt(a.x2, a.y1);
    CShortPoint centre = Pt((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
    auto stitch = [&](const CShortPoint& from, const CShortPoint& to, int colour, int code) {
        DrawScreenThreadStitch(from, to, GetActivePaletteColour(colour), code, s);
    };
    if (cell.IsUniform()) {
        int colour = cell.GetTopLeft();
        int code = p.FullCode(colour);
        int style = DocumentFullStitchStyle(p.document);
        if (style == 1) {
            stitch(ll, ur, colour, code);
        } else if (style == 2) {
            stitch(ul, lr, colour, code);
        } else {
            DrawScreenThreadCross(ul, lr, ll, ur, GetActivePaletteColour(colour), code, s);
        }
        return;
    }
    int tl = cell.GetTopLeft(), tr = cell.GetTopRight(), bl = cell.GetBottomLeft(), br = cell.GetBottomRight();
    // Two opposite quarters of one colour make a single leg across the cell; otherwise each filled
    // quarter runs from its corner to the centre. With top left and bottom right 5, top right 0
    // and bottom left 3, the result is a whole leg in 5 and a quarter in 3.
    if (tl && tl == br) {
        stitch(ul, lr, tl, p.PartCode(tl));
    } else {
        if (tl)
            stitch(ul, centre, tl, p.PartCode(tl));
        if (br)
            stitch(lr, centre, br, p.PartCode(br));
    }
    if (tr && tr == bl) {
        stitch(ll, ur, tr, p.PartCode(tr));
    } else {
        if (tr)
            stitch(ur, centre, tr, p.PartCode(tr));
        if (bl)
            stitch(ll, centre, bl, p.PartCode(bl));
    }
}

// Style 0. The cases are tried in order: thread crosses, beads, whole cells, then separate
// quarters. Knitting and garment designs never reach the quarters, since they count each cell as
// whole.
void DrawCrosses(const Painter& p, const CCell& cell)
{
    const CChartCellArgs& a = p.a;
    int s = Side(a);
    int width = a.x2 - a.x1;
    CTavelView* view = GetActiveView();
    bool fabric = view && view->GetFabricType() != GetNoFabricType();
    // Thread needs a document, more than three pixels of width, and either a fabric in the view or
    // a design type that is drawn as thread even without one.
    if (p.document && width > 3 && !p.KnittingLike()
        && (fabric || p.type == DESIGN_NEEDLEPOINT || p.type == DESIGN_HARDANGER)) {
        DrawThreadCrosses(p, cell, s);
        return;
    }
    if (p.type == DESIGN_BEAD) {
        DrawColourEllipse(Pt(a.x1, a.y1), Pt(a.x2, a.y2), p.FullCode(cell.GetTopLeft()));
        return;
    }
    // The lines are a third of the shorter side thick per two strands, and their ends are drawn in
    // by half of that third. With a side of 12 and 2 strands, t is 4, the inset is 2 and each leg
    // of a full cross is 4 wide.
    int t = s / 3;
    int x1 = a.x1 + t / 2, y1 = a.y1 - t / 2, x2 = a.x2 - t / 2, y2 = a.y2 + t / 2;
    int cx = (a.x1 + a.x2) / 2, cy = (a.y1 + a.y2) / 2;
    if (cell.IsUniform() || p.KnittingLike()) {
        int colour = cell.IsUniform() ? cell.GetTopLeft() : cell.GetFirstColour();
        int code = p.FullCode(colour);
        if (width > 3 && !p.KnittingLike()) {
            int n = p.Strands(colour);
            int style = DocumentFullStitchStyle(p.document);
            // A lone leg is drawn twice as thick as one leg of a cross, t * n against t * n / 2.
            if (style == 1) {
                DrawColourLineXY(x1, y1, x2, y2, code, t * n);
            } else if (style == 2) {
                DrawColourLineXY(x1, y2, x2, y1, code, t * n);
            } else {
                DrawColourLineXY(x1, y1, x2, y2, code, t * n / 2);
                DrawColourLineXY(x1, y2, x2, y1, code, t * n / 2);
            }
        } else if (width > 3) {
            DrawKnittedStitch(a, code);
        } else {
            DrawSmallCross(a, code);
        }
        return;
    }
    struct Quarter {
        int colour;
        int x;
        int y;
    };
    // Each quarter starts at its own inset corner and ends at the centre; a quarter of colour 0 is
    // empty and skipped.
    const Quarter quarters[4] = {{cell.GetTopLeft(), x1, y2},
                                 {cell.GetTopRight(), x2, y2},
                                 {cell.GetBottomRight(), x2, y1},
                                 {cell.GetBottomLeft(), x1, y1}};
    for (const Quarter& q : quarters)
        if (q.colour)
            DrawColourLineXY(q.x, q.y, cx, cy, p.PartCode(q.colour), t * p.Strands(q.colour) / 2);
}

// Styles 2, 4, 5 and 6: one symbol for a whole cell, or a smaller one in the box of each filled
// quarter. The whole cell takes the shade of a full stitch, the quarters that of a part stitch.
void DrawSymbols(const Painter& p, const CCell& cell, int style)
{
    const CChartCellArgs& a = p.a;
    if (cell.IsUniform() || p.KnittingLike()) {
        int colour = cell.IsUniform() ? cell.GetTopLeft() : cell.GetFirstColour();
        DrawSymbol(style, colour, p.FullShade(colour), a.x1, a.y1, a.x2, a.y2, false);
        return;
    }
    int mx = (a.x1 + a.x2) / 2, my = (a.y1 + a.y2) / 2;
    struct Quarter {
        int colour;
        int x1, y1, x2, y2;
    };
    const Quarter quarters[4] = {{cell.GetTopLeft(), a.x1, my, mx, a.y2},
                                 {cell.GetTopRight(), mx, my, a.x2, a.y2},
                                 {cell.GetBottomLeft(), a.x1, a.y1, mx, my},
                                 {cell.GetBottomRight(), mx, a.y1, a.x2, my}};
    for (const Quarter& q : quarters)
        if (q.colour)
            DrawSymbol(style, q.colour, p.PartShade(q.colour), q.x1, q.y1, q.x2, q.y2, false);
}

BOOL IsBeadColourIndex(int index)
{
    CPaletteColour* entry = GetActivePaletteColour(index);
    return entry && entry->GetIsBead();
}

} // namespace

// Ink is the symbol's colour and paper the ground behind it. Both pointers are written whatever
// the style; unlisted styles get the same pair as style 2.
void GetCellSymbolColours(int style, int colourIndex, COLORREF* ink, COLORREF* paper)
{
    int r = 0, g = 0, b = 0;
    GetPaletteColourRgb(colourIndex, &r, &g, &b);
    COLORREF colour = RGB(r, g, b);
    int fr = 0, fg = 0, fb = 0;
    GetPaletteColourRgb(COLOUR_FABRIC, &fr, &fg, &fb);
    COLORREF fabric = RGB(fr, fg, fb);
    COLORREF grid3 = ColourIndexToRgb(COLOUR_GRID_3);
    switch (style) {
    case 2:
        *ink = colour;
        *paper = fabric;
        break;
    case 4:
    case 7: {
        // A colour without a palette entry has no symbol colour to ask for, so its ink is black.
        CPaletteColour* entry = GetActivePaletteColour(colourIndex);
        *ink = entry ? entry->GetCrossStitchSymbol().GetColour() : RGB(0, 0, 0);
        *paper = fabric;
        break;
    }
    case 5:
        *ink = grid3;
        *paper = colour;
        break;
    // White ink goes on dark colours: (128,128,127) adds up to 383 and gets white, (128,128,128)
    // reaches 384 and gets the grid colour.
    case 6:
        *ink = r + g + b < 384 ? RGB(255, 255, 255) : grid3;
        *paper = colour;
        break;
    default:
        *ink = colour;
        *paper = fabric;
        break;
    }
}

// Draws a cell whose quarters may differ, as triangles where neighbours match and as lines where
// they do not. Empty quarters draw nothing, so an empty cell leaves the background as it was.
int DrawPartCellBlocks(const CShortPoint& lowerLeft, const CShortPoint& upperRight, const CCell* cell,
                       int lineWidth)
{
    if (!cell)
        return 0;
    CTavelDoc* document = GetActiveDocument();
    int tl = cell->GetTopLeft(), tr = cell->GetTopRight(), bl = cell->GetBottomLeft(), br = cell->GetBottomRight();
    // Two stitches share a full cell here, so it is drawn as two cells, each with three equal
    // quarters and one 0. That 0 fails this test in the nested call, which keeps the recursion one
    // level deep.
    if (tl && tr && bl && br && cell->IsThreeQuarter(FALSE)) {
        CCell first, second;
        if ((tl == tr && tl == bl) || (tl != tr && tl != bl)) {
            first = CCell(tl, tl, tl, 0);
            second = CCell(0, br, br, br);
        } else {
            first = CCell(tr, tr, 0, tr);
            second = CCell(bl, 0, bl, bl);
        }
        DrawPartCellBlocks(lowerLeft, upperRight, &first, lineWidth);
        DrawPartCellBlocks(lowerLeft, upperRight, &second, lineWidth);
        return 0;
    }
    int x1 = lowerLeft.x, y1 = lowerLeft.y, x2 = upperRight.x, y2 = upperRight.y, w = lineWidth;
    // Halving the difference rounds towards the lower-left corner: y1 = 15 and y2 = 0 give 8,
    // where halving the sum would give 7.
    int cx = x1 + (x2 - x1) / 2, cy = y1 + (y2 - y1) / 2;
    auto code = [&](int index) { return document ? document->GetColourLineFlags(index) : index; };
    int width = x2 - x1, height = y2 - y1;
    // The corners are taken clockwise, each compared first with the next one, so a matching pair
    // is filled once. A corner that matches only the one before it is already covered; one that
    // matches neither gets a line to the centre. With top left and top right 5, bottom right 3 and
    // bottom left 0, that is triangle 4 in 5 and one line in 3.
    if (tl) {
        if (tl == tr)
            DrawColourCellTriangle(lowerLeft, 4, width, height, code(tl));
        else if (tl != bl)
            DrawColourLineXY(x1 + w / 2, y2 + w / 2, cx, cy, code(tl), w);
    }
    if (tr) {
        if (tr == br)
            DrawColourCellTriangle(lowerLeft, 3, width, height, code(tr));
        else if (tr != tl)
            DrawColourLineXY(x2 - w / 2, y2 + w / 2, cx, cy, code(tr), w);
    }
    if (br) {
        if (br == bl)
            DrawColourCellTriangle(lowerLeft, 2, width, height, code(br));
        else if (br != tr)
            DrawColourLineXY(x2 - w / 2, y1 - w / 2, cx, cy, code(br), w);
    }
    if (bl) {
        if (bl == tl)
            DrawColourCellTriangle(lowerLeft, 1, width, height, code(bl));
        else if (bl != br)
            DrawColourLineXY(x1 + w / 2, y1 - w / 2, cx, cy, code(bl), w);
    }
    return 0;
}

// Draws a uniform cell of one colour outside the chart. Direct colours make the index its own
// colour code, so the document's colour codes do not change the sample.
void DrawColourSampleCell(HDC dc, const RECT& rect, int colour, int style)
{
    const CCell cell(colour);
    HDC previous = BeginDrawing(dc);
    CChartCellArgs args;
    args.x1 = (short)rect.left;
    // The bottom of the rectangle goes into y1, as the lower-left corner comes first.
    args.y1 = (short)rect.bottom;
    args.x2 = (short)rect.right;
    args.y2 = (short)rect.top;
    args.style = style;
    args.cell = &cell;
    args.directColours = TRUE;
    DrawChartCell(args);
    EndDrawing(previous, FALSE);
}

// Needs a drawing begun by the caller, as DrawColourSampleCell does. The arguments come by value
// and the cell is copied, so the changes made below never reach the caller's cell. A null cell
// draws nothing.
int DrawChartCell(CChartCellArgs args)
{
    if (!args.cell)
        return 0;
    Painter p;
    p.a = args;
    p.document = GetActiveDocument();
    p.type = p.document ? p.document->GetDesignType() : DESIGN_CROSS_STITCH;
    int style = args.style;
    int width = args.x2 - args.x1;
    // Symbols do not fit in fewer than four pixels, so they become colour blocks. At a width of 3,
    // style 4 turns into 1 while style 0 stays and draws its small cross; at 1 or less every style
    // becomes blocks.
    if ((style == 2 || style == 4 || style == 5 || style == 6) && width < 4)
        style = 1;
    if (width <= 1)
        style = 1;
    CCell cell = *args.cell;
    // Kept from before the cell is simplified, because the bead test goes by the quarter the chart
    // really holds.
    int originalTopLeft = cell.GetTopLeft();
    // A knitted cell has one colour: the first filled quarter, going clockwise from the top left.
    if (p.type == DESIGN_KNITTING && !cell.IsUniform())
        cell = CCell(cell.GetTopLeft() ? cell.GetTopLeft()
                     : cell.GetTopRight() ? cell.GetTopRight()
                     : cell.GetBottomRight() ? cell.GetBottomRight()
                                             : cell.GetBottomLeft());
    // A half stitch the key lists on its own stands for one colour of the
    // key: the chart shows it as a whole cell, except as crosses.
    if (style != 0 && p.document && p.document->GetPrintOptions().GetListHalfStitchesSeparately()
        && cell.GetTopLeft() == cell.GetBottomRight() && cell.GetTopRight() == cell.GetBottomLeft()
        && (cell.GetTopLeft() != 0) != (cell.GetTopRight() != 0))
        cell = CCell(cell.GetTopLeft() ? cell.GetTopLeft() : cell.GetTopRight());
    // A bead colour is drawn as a bead on the palette's buttons and the
    // samples (direct colours) as much as in the view.
    if (originalTopLeft && p.type != DESIGN_BEAD && IsBeadColourIndex(originalTopLeft)) {
        int c = p.FullCode(originalTopLeft);
        CPaletteColour* entry = GetActivePaletteColour(originalTopLeft);
        if (style == 0 || style == 1 || style == 3) {
            if (entry && entry->GetBeadLength() != entry->GetBeadDiameter()) {
                // Negative, since y2 lies above y1, so adding it to y1 moves up. With y1 = 20 and
                // y2 = 0 it is -5, and the long bead fills the middle half, from 15 to 5.
                int quarter = (args.y2 - args.y1) / 4;
                FillColourRect(args.x1, args.y1 + quarter, args.x2, args.y2 - quarter, c);
            } else {
                DrawColourCircleFilled(Pt((args.x1 + args.x2) / 2, (args.y1 + args.y2) / 2), Side(args), c);
            }
        } else if (style == 2 || style == 4 || style == 5 || style == 6) {
            COLORREF ink = 0, paper = 0;
            GetCellSymbolColours(style, originalTopLeft, &ink, &paper);
            DrawFrenchKnotSymbolInRect(Pt(args.x1, args.y1), Pt(args.x2, args.y2), GetFrenchKnotSymbolId(c),
                                       p.FullShade(originalTopLeft), ink, paper);
        }
        // A bead is finished here whatever the style, so none of the stitch drawing below is laid
        // over it.
        return 0;
    }
    p.a.cell = &cell;
    switch (style) {
    case 0:
        DrawCrosses(p, cell);
        break;
    case 1:
        // A cell with an empty top-left quarter cannot be filled whole and goes to the part
        // blocks, which skip its empty quarters. Their lines are a fifth of the shorter side wide.
        if (cell.GetTopLeft() && (cell.IsUniform() || p.KnittingLike()))
            FillColourRect(args.x1, args.y1, args.x2, args.y2, p.FullCode(cell.GetTopLeft()));
        else
            DrawPartCellBlocks(Pt(args.x1, args.y1), Pt(args.x2, args.y2), &cell, Side(args) / 5);
        break;
    case 3: {
        int code = p.FullCode(cell.GetTopLeft());
        int x2 = args.x2 - 1, y2 = args.y2 - 1, w = Side(args) / 5;
        // One diagonal in the top-left quarter's colour: stroke 2 rises from the lower left to the
        // upper right, other values fall from the upper left.
        if (GetDisplayStroke() == 2)
            DrawColourLineXY(args.x1, args.y1, x2, y2, code, w);
        else
            DrawColourLineXY(args.x1, y2, x2, args.y1, code, w);
        break;
    }
    case 7:
        // Part cells show nothing in this style, and the paper colour is fetched but not drawn.
        if (cell.IsUniform() || p.KnittingLike()) {
            COLORREF ink = 0, paper = 0;
            GetCellSymbolColours(7, cell.GetTopLeft(), &ink, &paper);
            DrawCellStroke(Pt(args.x1, args.y1), Pt(args.x2, args.y2), 1, p.FullShade(cell.GetTopLeft()), ink);
        }
        break;
    case 2:
    case 4:
    case 5:
    case 6:
        DrawSymbols(p, cell, style);
        break;
    default:
        break;
    }
    return 0;
}

// Reads the palette type once and then answers from the kept value.
int GetPaletteDisplayType()
{
    if (g_paletteDisplayType < 0)
        g_paletteDisplayType = GetPaletteType();
    return g_paletteDisplayType;
}

// Updates the kept value along with the palette type, so that the next GetPaletteDisplayType does
// not return the old style.
void SetPaletteDisplayType(int style)
{
    g_paletteDisplayType = style;
    SetPaletteType(style);
}
