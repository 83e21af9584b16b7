// Beads on the view and on paper: in a bead design their size is measured
// in the bead grid's units and they lie along the lattice; a symbol fills
// the bead's own rectangle; and a patterned printed line without a symbol
// is drawn as strokes.
#include "view/view_fixture.h"

#include "document/design_types.h"
#include "foundation/program_settings.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "lines/line_stitch_drawing.h"
#include "palette/palette_colour.h"
#include "palette/symbol_set.h"
#include "platform/base/folders.h"
#include "printsettings/print_options.h"
#include "printing/output_device.h"

#include <cstdlib>

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);

// Bead weaving patterns by number.
constexpr int kPeyotePattern = 0;
constexpr int kBrickPattern = 1;
constexpr int kSquarePattern = 2;
constexpr int kTwoDropBrickPattern = 4;

// Where a bead of the test lies: its centre pixel, half its extent along
// the view's x and y axes as the case works it out by hand.
struct BeadExtent {
    int halfAcross; // along x
    int halfDown;   // along y
};

class BeadDrawingTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        oldStitchLines = GetUseOldStitchLines();
    }
    void TearDown() override
    {
        SetUseOldStitchLines(oldStitchLines);
        SetSymbolSet(nullptr);
        ViewFixture::TearDown();
    }

    // A bead design woven in the pattern. Its reference bead, colour 1, is
    // 2 mm long and 1 mm across: the aspect is 0.5, one design unit is the
    // bead's diameter and its length is two units. Colour 2 is a bead of
    // 3 mm by 1 mm: three units long.
    void MakeBeadDesign(int pattern)
    {
        doc->SetDesignType(DESIGN_BEAD);
        CPaletteColour& reference = doc->GetColourRef(doc->GetChartName(), 1);
        reference.SetBeadLength(2.0);
        reference.SetBeadDiameter(1.0);
        CPaletteColour& longer = doc->GetColourRef(doc->GetChartName(), 2);
        longer.SetBeadLength(3.0);
        longer.SetBeadDiameter(1.0);
        doc->SetPattern(pattern);
        // What fitting the area takes from the reference bead (without a
        // palette bar it would read the default colour entry instead).
        doc->SetReferenceBead(2.0, 1.0);
        doc->SetAspect(1.0 / 2.0);
        // The fabric count fitting derives for the column patterns: 25.4 /
        // 2 = 12.7 beads an inch along the length. Measured by it a bead
        // would come out a cell width x 2 x 12.7 / 25.4, one cell, long.
        doc->GetPrintOptions().SetFabricCountAcrossAt(0, 12.7);
    }
    static CLineSegment BeadAt(double x, double y, int colour)
    {
        CLineSegment bead;
        bead.SetStart(CDoublePoint(x, y));
        bead.SetEnd(CDoublePoint(x, y));
        bead.SetColour(colour);
        bead.SetWidth(GetNormalLineWidth());
        bead.SetBeadFlag(TRUE);
        return bead;
    }
    // Inked just inside the extent on both sides of both axes, and paper
    // a few pixels beyond it.
    static void ExpectExtent(Canvas& canvas, int cx, int cy, const BeadExtent& e, int inside, int beyond)
    {
        for (int sign : {-1, 1}) {
            EXPECT_NE(canvas.At(cx + sign * (e.halfAcross - inside), cy), kPaper) << "across " << sign;
            EXPECT_EQ(canvas.At(cx + sign * (e.halfAcross + beyond), cy), kPaper) << "across " << sign;
            EXPECT_NE(canvas.At(cx, cy + sign * (e.halfDown - inside)), kPaper) << "down " << sign;
            EXPECT_EQ(canvas.At(cx, cy + sign * (e.halfDown + beyond)), kPaper) << "down " << sign;
        }
    }

    BOOL oldStitchLines = 0;
};

// A knot symbol whose picture reaches within 6 of its 64 pixels of a side
// and of the top or bottom: drawn 39 pixels long it then inks pixels at
// least 15 from the centre (the first or last 5 of 39 sample columns 0..6
// and 57..63).
int WideKnotSymbol(CSymbolSet& symbols)
{
    for (int position = 0; position < symbols.GetFrenchKnotCount(); ++position) {
        const int id = symbols.GetFrenchKnotId(position);
        const CStitchSymbol* symbol = symbols.GetFrenchKnotSymbol(id);
        if (!symbol)
            continue;
        const BYTE* bits = symbol->GetBits64();
        auto set = [bits](int row, int column) { return (bits[row * 8 + column / 8] & (0x80 >> (column % 8))) != 0; };
        bool sideways = false, upDown = false;
        for (int k = 0; k < 64; ++k)
            for (int edge = 0; edge <= 6; ++edge) {
                sideways = sideways || set(k, edge) || set(k, 63 - edge);
                upDown = upDown || set(edge, k) || set(63 - edge, k);
            }
        if (sideways && upDown)
            return id;
    }
    return -1;
}

} // namespace

// Worked by hand at 20 pixels a cell, the bead at design point (5, 5),
// that is pixel (100, 100). The view draws a bead of a bead design
// int(20 x length in units) - 1 long and int(20 x diameter in units) - 1
// across: the reference bead 2 x 20 - 1 = 39 by 20 - 1 = 19, colour 2
// 3 x 20 - 1 = 59 by 19. The column patterns (Peyote, Square) turn the
// lattice a quarter turn, so their beads lie across; the brick patterns
// keep it unturned and their beads stand upright.
TEST_F(BeadDrawingTest, ViewedBeadsFillTheirSizeInBeadUnitsAlongTheLattice)
{
    Place(20, 0, 0);
    SetUseOldStitchLines(1);
    struct Case {
        int pattern;
        int colour;
        bool across;
        int halfLength; // about half of L: 39 / 2, 59 / 2
    } cases[] = {{kPeyotePattern, 1, true, 19},       {kSquarePattern, 1, true, 19}, {kBrickPattern, 1, false, 19},
                 {kTwoDropBrickPattern, 1, false, 19}, {kPeyotePattern, 2, true, 29}, {kBrickPattern, 2, false, 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " colour " << c.colour);
        MakeBeadDesign(c.pattern);
        // Plain shapes: no outline, no shading.
        view->SetBackstitchDisplayType(1);
        Canvas canvas(200, 200);
        Section section(canvas);
        DrawLine(BeadAt(5, 5, c.colour));
        const BeadExtent extent = c.across ? BeadExtent{c.halfLength, 9} : BeadExtent{9, c.halfLength};
        ExpectExtent(canvas, 100, 100, extent, 2, 3);
        EXPECT_EQ(canvas.At(100, 100), c.colour == 1 ? kRed : kBlue);
    }
}

// The shaded bead: sixteen nested rectangles, the outermost of the full
// length L = 39 and thickness 19 (half: 39 / 2 = 19 and (16 x 19 / 16) / 2
// = 9), turned by the lattice angle less a quarter turn: 0 for Peyote
// (lying across), minus a quarter turn for Brick (upright).
TEST_F(BeadDrawingTest, ShadedBeadsTurnWithTheLatticeAngle)
{
    Place(20, 0, 0);
    SetUseOldStitchLines(0);
    for (int pattern : {kPeyotePattern, kBrickPattern}) {
        SCOPED_TRACE(pattern);
        MakeBeadDesign(pattern);
        view->SetBackstitchDisplayType(0);
        Canvas canvas(200, 200);
        Section section(canvas);
        DrawLine(BeadAt(5, 5, 1));
        const BeadExtent extent = pattern == kPeyotePattern ? BeadExtent{19, 9} : BeadExtent{9, 19};
        ExpectExtent(canvas, 100, 100, extent, 2, 3);
        // Shades of the bead's colour, not the flat colour.
        EXPECT_EQ(canvas.Count(kRed), 0);
    }
}

// In a symbol display the colour's knot symbol fills the bead's 39 x 19
// rectangle centred on (100, 100): from 100 - 39 / 2 = 81 for 39 pixels
// along the bead, from 100 - 19 / 2 = 91 for 19 across. The old square
// of the smaller side never reached 15 pixels from the centre.
TEST_F(BeadDrawingTest, ABeadSymbolFillsTheBeadsRectangle)
{
    CSymbolSet symbols(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
    SetSymbolSet(&symbols);
    const int symbolId = WideKnotSymbol(symbols);
    ASSERT_GE(symbolId, 0);
    Place(20, 0, 0);
    for (int pattern : {kPeyotePattern, kBrickPattern}) {
        SCOPED_TRACE(pattern);
        MakeBeadDesign(pattern);
        doc->GetColourRef(doc->GetChartName(), 1).SetFrenchKnotSymbolId(symbolId);
        view->SetBackstitchDisplayType(2);
        ASSERT_EQ(view->GetBackstitchDisplayType(), 2);
        Canvas canvas(200, 200);
        Section section(canvas);
        DrawLine(BeadAt(5, 5, 1));
        const bool across = pattern == kPeyotePattern;
        const CRect rect = across ? CRect(81, 91, 81 + 39, 91 + 19) : CRect(91, 81, 91 + 19, 81 + 39);
        int inked = 0, outside = 0, far = 0;
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x) {
                if (canvas.At(x, y) == kPaper)
                    continue;
                ++inked;
                outside += !rect.PtInRect(CPoint(x, y));
                far += std::abs(across ? x - 100 : y - 100) >= 15;
            }
        EXPECT_GT(inked, 0);
        EXPECT_EQ(outside, 0);
        EXPECT_GT(far, 0);
    }
}

// On paper a bead of a bead design is int(cell width x units) with no
// pixel taken off: at a device cell of 20, the reference bead is 40 long
// and 20 across, centred on its device point (100, 100); a coloured
// print with print option 3 set draws it as a polygon with an outline of
// (20 + 9) / 10 = 2, option 0 as the shaded bead. Lying across for
// Peyote, upright for Brick.
TEST_F(BeadDrawingTest, PrintedBeadsOfABeadDesignFollowTheBeadSettings)
{
    SetUseOldStitchLines(0);
    for (int option : {1, 0}) {
        for (int pattern : {kPeyotePattern, kBrickPattern}) {
            SCOPED_TRACE(testing::Message() << "option " << option << " pattern " << pattern);
            MakeBeadDesign(pattern);
            doc->GetLines()->RemoveAll();
            doc->GetLines()->Add(BeadAt(5, 5, 1));
            CPageLayoutValues layout;
            layout.cellWidth = layout.cellHeight = 20;
            layout.coloured = TRUE;
            layout.printOption3 = option;
            Canvas printed(200, 200);
            COutputDevice device(&printed.dc);
            PrintLines(&device, layout, 0, 9, 0, 9);
            const BeadExtent extent = pattern == kPeyotePattern ? BeadExtent{20, 10} : BeadExtent{10, 20};
            ExpectExtent(printed, 100, 100, extent, 2, 4);
        }
    }
}

// A patterned print of a line whose colour has no backstitch symbol: one
// stroke of a one-pixel pen per unit of the pen width (256 x 8 / 512 = 4),
// offset across the line from -(4 - 1) / 2 = -1 to 2: rows 19 to 22 for
// a line along row 2 at 10 units a cell, not the band that reaches row 18.
TEST_F(BeadDrawingTest, APatternedLineWithoutASymbolPrintsAsStrokes)
{
    doc->GetColourRef(doc->GetChartName(), 1).SetBackstitchSymbolId(-1);
    CPageLayoutValues layout;
    layout.cellWidth = layout.cellHeight = 10;
    layout.lineUnit = 8;
    layout.coloured = FALSE;
    layout.patterned = TRUE;
    for (bool alongX : {true, false}) {
        SCOPED_TRACE(alongX ? "along x" : "along y");
        doc->GetLines()->RemoveAll();
        CLineSegment line;
        line.SetStart(alongX ? CDoublePoint(1, 2) : CDoublePoint(2, 1));
        line.SetEnd(alongX ? CDoublePoint(8, 2) : CDoublePoint(2, 8));
        line.SetColour(1);
        line.SetWidth(GetNormalLineWidth());
        doc->GetLines()->Add(line);
        Canvas printed(100, 100);
        COutputDevice device(&printed.dc);
        PrintLines(&device, layout, 0, 9, 0, 9);
        // Across the line at 40 along it: the default symbol colour, black.
        auto at = [&](int across) { return alongX ? printed.At(40, across) : printed.At(across, 40); };
        EXPECT_EQ(at(18), kPaper);
        for (int across = 19; across <= 22; ++across)
            EXPECT_EQ(at(across), RGB(0, 0, 0)) << across;
        EXPECT_EQ(at(23), kPaper);
    }
}
