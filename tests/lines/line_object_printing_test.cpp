#include "lines/line_object.h"
#include "palette/symbol_set.h"
#include "platform/base/folders.h"
#include "palette/palette_colour.h"
#include "printing/output_device.h"

#include "view/view_fixture.h"

#include <memory>

namespace {

constexpr COLORREF kPageWhite = RGB(255, 255, 255);
constexpr COLORREF kPrintGreen = RGB(0, 150, 0);

// A line object at cell (1, 1), orientation 0, printed at 40 device units
// a cell: P0 (40, 40), P1 (80, 40), P2 (40, 120), M (40, 80), E (60, 60).
class LineObjectPrintingTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        symbols = std::make_unique<CSymbolSet>(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
        SetSymbolSet(symbols.get());
    }
    void TearDown() override
    {
        SetSymbolSet(nullptr);
        ViewFixture::TearDown();
    }
    void Print(int style, int colour = 1)
    {
        doc->GetPrintOptions().SetOption(3, style);
        COutputDevice device(&canvas.dc);
        CLineObject(1, 1, colour, 0).DrawOnOutput(&device, 40, 40, 35, 35, 0, 0);
    }
    CPaletteColour& Entry(int colour) { return doc->GetColourRef(doc->GetChartName(), colour); }
    // Pixels of the colour at least 3 units inside the triangle.
    int CountInside(COLORREF colour)
    {
        int n = 0;
        for (int y = 43; y < 117; ++y)
            for (int x = 43; x < 80; ++x)
                n += 2 * (x - 40) + (y - 40) < 80 - 8 && canvas.At(x, y) == colour;
        return n;
    }

    std::unique_ptr<CSymbolSet> symbols;
    Canvas canvas{160, 160};
};

} // namespace

TEST_F(LineObjectPrintingTest, EachPrintStyleDrawsItsForm)
{
    // Crosses: three lines of width t x strands / 2 = 10 x 2 / 2; the
    // triangle is not filled.
    Print(0);
    EXPECT_EQ(canvas.At(60, 80), kRed);   // on P1-P2
    EXPECT_EQ(canvas.At(50, 50), kRed);   // on P0-E
    EXPECT_EQ(canvas.At(42, 55), kPageWhite); // inside, off the lines

    canvas.Clear(kPageWhite);
    Print(1);
    EXPECT_EQ(canvas.At(42, 55), kRed);
    EXPECT_EQ(canvas.At(30, 55), kPageWhite);

    // Black/white symbols: a white triangle, the symbol and the outline in
    // the print colour (the symbol has no colour of its own).
    canvas.Clear(kPageWhite);
    doc->GetPrintOptions().SetPrintColour(kPrintGreen);
    Print(4);
    EXPECT_EQ(canvas.Count(kRed), 0);
    EXPECT_GT(CountInside(kPrintGreen), 0);
    EXPECT_EQ(canvas.At(60, 40), kPrintGreen); // the outline along P0-P1

    // Colour symbols: the symbol in the colour on a white triangle.
    canvas.Clear(kPageWhite);
    Print(2);
    EXPECT_GT(CountInside(kRed), 0);

    // Styles above 6 print nothing.
    canvas.Clear(kPageWhite);
    Print(7);
    EXPECT_EQ(canvas.Inked(), 0);
}

TEST_F(LineObjectPrintingTest, BlocksWithBlackWhiteSymbolsTurnSymbolsOnDarkBlocksWhite)
{
    doc->GetPrintOptions().SetPrintColour(kPrintGreen);
    // Blue 0, 0, 200 is dark: R + G + B below 384.
    Print(5, 2);
    EXPECT_GT(CountInside(kPrintGreen), 0);
    EXPECT_EQ(CountInside(kPageWhite), 0);
    canvas.Clear(kPageWhite);
    Print(6, 2);
    EXPECT_GT(CountInside(kPageWhite), 0);
    EXPECT_GT(CountInside(kBlue), 0);
}

TEST_F(LineObjectPrintingTest, PrintShadesFadeOrHideTheObject)
{
    Entry(1).SetPartStitchPrintShade(1);
    Print(1);
    EXPECT_EQ(canvas.At(42, 55), RGB(227, 127, 127));

    canvas.Clear(kPageWhite);
    Entry(1).SetPartStitchPrintShade(2);
    for (int style : {0, 1, 5}) {
        Print(style);
        EXPECT_EQ(canvas.Inked(), 0) << style;
    }
}
