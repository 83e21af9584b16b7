// Specialty stitch definitions on the design view: the stitch's lines, or
// its symbol (with the outline of an Outline Symbol stitch) when the
// view's backstitch display shows symbols. The printed form makes the
// same choice through PickSymbolForm.
#include "stitches/stitch_definition.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "foundation/config_file.h"
#include "lines/line_segment.h"
#include "lines/line_stitch_drawing.h"
#include "palette/palette_colour.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"
#include "view/view_draw_scope.h"

#include <memory>

namespace {

// Colour Symbols, Black/White Symbols, Blocks With Symbols, Blocks With
// B/W Symbols.
BOOL IsStitchSymbolStyle(int style)
{
    return style == 2 || style == 4 || style == 5 || style == 6 ? TRUE : FALSE;
}

CShortPoint OffsetPixel(const CTavelView& view, const CDoublePoint& point, int x, int y)
{
    CShortPoint pixel;
    view.DesignPointToPixel(&pixel, CDoublePoint(point.x + x, point.y + y));
    return pixel;
}

} // namespace

// Decides between lines and symbol for both screen and print. TRUE means m_symbol can be drawn.
// The caller owns whatever is left in *outline and has to delete it, even after FALSE, since the
// outline is built before the symbol is known to exist.
BOOL CStitchDefinition::PickSymbolForm(int style, int colour, BOOL resolveAlways, CStitchGeometry** outline)
{
    *outline = nullptr;
    // A stitch set to show its stitches keeps its lines in every style.
    if (!IsStitchSymbolStyle(style) || IsShowStitches())
        return FALSE;
    const bool outlined = (m_gridWidth > 1 || m_gridHeight > 1) && IsOutlineSymbol();
    if (outlined)
        *outline = BuildOutline();
    // Only -1 triggers the lookup. The result stays in m_symbol, so a stitch already drawn on the
    // view can print its symbol although Print does not ask for resolving.
    if ((outlined || resolveAlways) && m_symbol == -1)
        m_symbol = ResolveSymbol(colour);
    return m_symbol >= 0 ? TRUE : FALSE;
}

void CStitchDefinition::DrawOnView(int x, int y, int code, int colour)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    CViewDrawScope scope;
    const int style = view->GetBackstitchDisplayType();
    // The change reaches the outline and the symbol; plain segments below take their colour from
    // the colour argument instead.
    if (style == 4)
        code = COLOUR_GRID_3; // black
    CStitchGeometry* outlined = nullptr;
    const BOOL symbol = PickSymbolForm(style, colour, TRUE, &outlined);
    const std::unique_ptr<CStitchGeometry> outline(outlined);
    CDesign* design = GetActiveDesign();
    CLineSegment segment;
    if (!symbol) {
        // Segments are stored relative to the stitch's own corner. The shift is applied to the
        // local copy, so the definition can be drawn at many positions.
        const CDoublePoint shift(x, y);
        for (int i = 0, n = GetSegmentCount(); i < n; i++) {
            GetSegment(&segment, i);
            segment.SetStart(segment.GetStart() + shift);
            segment.SetEnd(segment.GetEnd() + shift);
            segment.SetColour(colour);
            DrawLineSegment(segment, code, -1);
        }
    } else if (outline) {
        // Positive codes go through the design's backstitch mapping; zero, negative codes and a
        // view without a design use the code as given.
        const ColourIndex lineCode = code > 0 && design ? design->GetBackstitchColourCode(code) : code;
        // Thickness grows with the zoom: a setting of 8 with 20-pixel cells gives 8 * (4 + 1) / 8
        // = 5 pixels.
        const int width = GetScreenBstitchLines() * (view->GetCellWidth() / 5 + 1) / 8;
        for (int i = 0, n = outline->GetSegmentCount(); i < n; i++) {
            outline->GetSegment(&segment, i);
            DrawColourLine(OffsetPixel(*view, segment.GetStart(), x, y), OffsetPixel(*view, segment.GetEnd(), x, y),
                           lineCode, width);
        }
    }
    if (!symbol)
        return;
    // The one-cell square around the stitch's centre, in half cells.
    const int cx = 2 * x + m_gridWidth, cy = 2 * y + m_gridHeight;
    // Half cells let the square sit across a grid line. With x = 3 and a grid 2 wide, cx is 8 and
    // the edges are 7 and 9, which is 3.5 to 4.5 cells. The added pixel moves the top left corner
    // inward.
    const CShortPoint a((short)(view->HalfCellToPixelX(cx - 1) + 1), (short)(view->HalfCellToPixelY(cy - 1) + 1));
    const CShortPoint b((short)view->HalfCellToPixelX(cx + 1), (short)view->HalfCellToPixelY(cy + 1));
    const int shade = design ? design->GetColour(design->GetChartName(), colour).GetBackstitchShade() : 0;
    DrawCrossStitchSymbolInRect(a, b, m_symbol, shade, ColourIndexToRgb(code), ColourIndexToRgb(COLOUR_FABRIC));
}
