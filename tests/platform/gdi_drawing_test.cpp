#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "gdi_canvas.h"

namespace {

struct PixelCase {
    const char* name;
    std::function<void(CDC&)> draw;
    std::vector<std::string> expected;
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class PixelRules : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelRules, DrawsExpectedPixels)
{
    GdiCanvas canvas(6, 5);
    GetParam().draw(canvas.dc);
    EXPECT_EQ(canvas.Rows(), GetParam().expected);
}

const PixelCase kPixelCases[] = {
    {"LineLeavesOutLastPixel",
     [](CDC& dc) { dc.MoveTo(0, 0); dc.LineTo(4, 0); },
     {"####..", "......", "......", "......", "......"}},
    {"DiagonalLineLeavesOutLastPixel",
     [](CDC& dc) { dc.MoveTo(0, 0); dc.LineTo(3, 3); },
     {"#.....", ".#....", "..#...", "......", "......"}},
    {"LineBackwardsLeavesOutItsEnd",
     [](CDC& dc) { dc.MoveTo(4, 1); dc.LineTo(1, 1); },
     {"......", "..###.", "......", "......", "......"}},
    {"VerticalLinesLeaveOutTheirEnds",
     [](CDC& dc) {
         dc.MoveTo(1, 0);
         dc.LineTo(1, 3);
         dc.MoveTo(3, 4);
         dc.LineTo(3, 1);
     },
     {".#....", ".#....", ".#.#..", "...#..", "...#.."}},
    {"RectangleLeavesOutRightAndBottomEdges",
     [](CDC& dc) {
         dc.SelectStockObject(NULL_BRUSH);
         dc.Rectangle(0, 0, 4, 3);
     },
     {"####..", "#..#..", "####..", "......", "......"}},
    {"RectangleFillsInsideWithBrush",
     [](CDC& dc) {
         CBrush red(RGB(255, 0, 0));
         dc.SelectObject(&red);
         dc.Rectangle(1, 1, 5, 5);
         dc.SelectStockObject(WHITE_BRUSH);
     },
     {"......", ".####.", ".#rr#.", ".#rr#.", ".####."}},
    {"RectangleWithoutPenFillsOneLess",
     [](CDC& dc) {
         dc.SelectStockObject(NULL_PEN);
         dc.SelectStockObject(BLACK_BRUSH);
         dc.Rectangle(0, 0, 4, 3);
     },
     {"###...", "###...", "......", "......", "......"}},
    {"FillRectLeavesOutRightAndBottom",
     [](CDC& dc) {
         CBrush blue(RGB(0, 0, 255));
         CRect r(1, 1, 3, 4);
         dc.FillRect(&r, &blue);
     },
     {"......", ".bb...", ".bb...", ".bb...", "......"}},
    {"FillSolidRect",
     [](CDC& dc) { dc.FillSolidRect(2, 0, 3, 2, RGB(0, 255, 0)); },
     {"..ggg.", "..ggg.", "......", "......", "......"}},
    {"FrameRectIsOnePixelInside",
     [](CDC& dc) {
         CBrush black(RGB(0, 0, 0));
         CRect r(0, 0, 5, 4);
         dc.FrameRect(&r, &black);
     },
     {"#####.", "#...#.", "#...#.", "#####.", "......"}},
    {"PolylineJoinsWithoutGaps",
     [](CDC& dc) {
         POINT pts[] = {{0, 0}, {3, 0}, {3, 3}};
         dc.Polyline(pts, 3);
     },
     {"####..", "...#..", "...#..", "......", "......"}},
    {"WidePenCoversItsWidth",
     [](CDC& dc) {
         CPen wide(PS_SOLID | PS_GEOMETRIC | PS_ENDCAP_FLAT, 3, RGB(0, 0, 0));
         dc.SelectObject(&wide);
         dc.MoveTo(0, 2);
         dc.LineTo(5, 2);
         dc.SelectStockObject(BLACK_PEN);
     },
     {"......", "#####.", "#####.", "#####.", "......"}},
    {"NullPenDrawsNothing",
     [](CDC& dc) {
         dc.SelectStockObject(NULL_PEN);
         dc.MoveTo(0, 0);
         dc.LineTo(5, 0);
     },
     {"......", "......", "......", "......", "......"}},
    {"SetPixel",
     [](CDC& dc) {
         dc.SetPixel(0, 0, RGB(255, 0, 0));
         dc.SetPixel(5, 4, RGB(0, 0, 255));
         dc.SetPixel(6, 4, RGB(0, 0, 255));  // outside: ignored
     },
     {"r.....", "......", "......", "......", ".....b"}},
    {"InvertRect",
     [](CDC& dc) {
         CRect r(0, 0, 2, 1);
         dc.InvertRect(&r);
     },
     {"##....", "......", "......", "......", "......"}},
    {"PatBltPatCopyAndDstInvert",
     [](CDC& dc) {
         dc.SelectStockObject(BLACK_BRUSH);
         dc.PatBlt(0, 0, 2, 2, PATCOPY);
         dc.PatBlt(1, 1, 2, 2, DSTINVERT);
         dc.PatBlt(4, 0, 2, 1, BLACKNESS);
         dc.PatBlt(4, 0, 1, 1, WHITENESS);
     },
     {"##...#", "#.#...", ".##...", "......", "......"}},
    {"EllipseStaysInsideItsBox",
     [](CDC& dc) {
         dc.SelectStockObject(BLACK_BRUSH);
         dc.Ellipse(0, 0, 5, 5);
     },
     {".###..", "#####.", "#####.", "#####.", ".###.."}},
    {"EllipseOutlineAroundItsBrush",
     [](CDC& dc) {
         CBrush red(RGB(255, 0, 0));
         dc.SelectObject(&red);
         dc.Ellipse(0, 0, 6, 5);
         dc.SelectStockObject(WHITE_BRUSH);
     },
     {".####.", "#rrrr#", "#rrrr#", "#rrrr#", ".####."}},
    {"DottedPenAlternatesRuns",
     [](CDC& dc) {
         CPen dot(PS_DOT, 1, RGB(0, 0, 0));
         dc.SetBkMode(TRANSPARENT);
         dc.SelectObject(&dot);
         dc.MoveTo(0, 0);
         dc.LineTo(6, 0);
         dc.SelectStockObject(BLACK_PEN);
     },
     {"###...", "......", "......", "......", "......"}},
};

INSTANTIATE_TEST_SUITE_P(Gdi, PixelRules, ::testing::ValuesIn(kPixelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GdiRop2, XorLineDrawnTwiceLeavesNoTrace)
{
    GdiCanvas canvas(16, 12);
    // A patterned background, so that XOR must restore every colour.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) canvas.dc.SetPixel(x, y, RGB(x * 16, y * 20, (x ^ y) * 8));
    std::vector<COLORREF> before;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) before.push_back(canvas.dc.GetPixel(x, y));

    CPen pen(PS_SOLID, 1, RGB(128, 128, 128));
    CPen wide(PS_SOLID, 3, RGB(200, 100, 50));
    canvas.dc.SetROP2(R2_XORPEN);
    auto figure = [&] {
        canvas.dc.SelectObject(&pen);
        canvas.dc.MoveTo(1, 1);
        canvas.dc.LineTo(14, 9);
        canvas.dc.LineTo(3, 10);
        canvas.dc.LineTo(1, 1);
        canvas.dc.SelectStockObject(NULL_BRUSH);
        canvas.dc.Rectangle(2, 2, 12, 8);
        canvas.dc.SelectObject(&wide);
        canvas.dc.MoveTo(0, 6);
        canvas.dc.LineTo(15, 4);
    };
    figure();
    int changed = 0;
    for (int y = 0, i = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x, ++i) changed += canvas.dc.GetPixel(x, y) != before[(size_t)i];
    EXPECT_GT(changed, 20);
    figure();
    for (int y = 0, i = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x, ++i) ASSERT_EQ(canvas.dc.GetPixel(x, y), before[(size_t)i]) << x << "," << y;
    canvas.dc.SelectStockObject(BLACK_PEN);
}

// A line of no length drawn with a wide round pen is the pen's dot: the
// pixels whose centres, moved a tenth of a pixel out from the box's
// centre, lie within the ellipse through the box's edges widened by 1.5 %.
// Worked by hand: a width of 5 gives rows of 3, 5, 5, 5 and 3 pixels
// (top row: half = 2.5 x sqrt(1.015 - (2.1 / 2.5)^2) - 0.1 = 1.29, pixels
// 1 to 3 of 0 to 4), a width of 3 rows of 1, 3 and 1. Dots of 5, 3 and 5
// in turn: each takes its own pen's shape.
TEST(GdiLines, RoundPensOfTwoWidthsInTurnEachPutTheirOwnDot)
{
    GdiCanvas canvas(16, 7);
    CPen five(PS_SOLID, 5, RGB(0, 0, 0)), three(PS_SOLID, 3, RGB(0, 0, 0));
    CPen* old = canvas.dc.SelectObject(&five);
    canvas.dc.MoveTo(3, 3);
    canvas.dc.LineTo(3, 3);
    canvas.dc.SelectObject(&three);
    canvas.dc.MoveTo(9, 3);
    canvas.dc.LineTo(9, 3);
    canvas.dc.SelectObject(&five);
    canvas.dc.MoveTo(13, 3);
    canvas.dc.LineTo(13, 3);
    canvas.dc.SelectObject(old);
    EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"................", "..###.......###.", ".#####...#.#####",
                                                       ".#####..########", ".#####...#.#####", "..###.......###.",
                                                       "................"}));
}

TEST(GdiShapes, HugeFiguresDrawOnlyTheirVisibleRows)
{
    // Boxes and pens far larger than the image: only the rows shown are
    // worked out, and what shows is the middle of the figure.
    const int big = 2000000000;
    struct Case {
        const char* name;
        void (*draw)(CDC& dc);
        std::vector<std::string> expected;
    } cases[] = {
        {"ellipse", [](CDC& dc) { dc.Ellipse(-big, -big, big, big); }, {"rrrr", "rrrr"}},
        {"rounded rectangle", [](CDC& dc) { dc.RoundRect(-big, -big, big, big, big, big); }, {"rrrr", "rrrr"}},
        {"arc around the image", [](CDC& dc) { dc.Arc(-big, -big, big, big, 1, 0, 0, 1); }, {"....", "...."}},
        {"wide pen", [](CDC& dc) {
             CPen pen(PS_SOLID, big / 2, RGB(0, 0, 0));
             CPen* old = dc.SelectObject(&pen);
             dc.MoveTo(-big, 1);
             dc.LineTo(big, 1);
             dc.SelectObject(old);
         }, {"####", "####"}},
    };
    CBrush red(RGB(255, 0, 0));
    for (const Case& c : cases) {
        GdiCanvas canvas(4, 2);
        canvas.dc.SelectStockObject(NULL_PEN);
        canvas.dc.SelectObject(&red);
        c.draw(canvas.dc);
        EXPECT_EQ(canvas.Rows(), c.expected) << c.name;
        canvas.dc.SelectStockObject(WHITE_BRUSH);
    }
}

TEST(GdiRop2, ModesMixPenAndDestination)
{
    struct Case {
        int rop;
        COLORREF dst, pen, expected;
    } cases[] = {
        {R2_COPYPEN, RGB(10, 20, 30), RGB(255, 0, 0), RGB(255, 0, 0)},
        {R2_XORPEN, RGB(255, 255, 0), RGB(255, 0, 0), RGB(0, 255, 0)},
        {R2_NOT, RGB(255, 0, 0), RGB(1, 2, 3), RGB(0, 255, 255)},
        {R2_NOTXORPEN, RGB(255, 255, 0), RGB(255, 0, 0), RGB(255, 0, 255)},
        {R2_MASKPEN, RGB(255, 255, 0), RGB(255, 0, 255), RGB(255, 0, 0)},
        {R2_MERGEPEN, RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 255)},
        {R2_NOP, RGB(1, 2, 3), RGB(255, 0, 0), RGB(1, 2, 3)},
        {R2_BLACK, RGB(1, 2, 3), RGB(255, 0, 0), RGB(0, 0, 0)},
        {R2_WHITE, RGB(1, 2, 3), RGB(255, 0, 0), RGB(255, 255, 255)},
        {R2_NOTCOPYPEN, RGB(1, 2, 3), RGB(255, 0, 0), RGB(0, 255, 255)},
        {R2_MASKPENNOT, RGB(255, 255, 0), RGB(255, 255, 255), RGB(0, 0, 255)},
    };
    for (const Case& c : cases) {
        GdiCanvas canvas(3, 1, c.dst);
        CPen pen(PS_SOLID, 1, c.pen);
        canvas.dc.SelectObject(&pen);
        canvas.dc.SetROP2(c.rop);
        canvas.dc.MoveTo(0, 0);
        canvas.dc.LineTo(2, 0);
        EXPECT_EQ(canvas.dc.GetPixel(1, 0), c.expected) << "mode " << c.rop;
        EXPECT_EQ(canvas.dc.GetPixel(2, 0), c.dst) << "mode " << c.rop;
        canvas.dc.SelectStockObject(BLACK_PEN);
    }
}

TEST(GdiPolygon, AlternateAndWindingDifferInTheOverlap)
{
    // A star whose points cross: its centre is inside by winding only.
    auto draw = [](int mode) {
        GdiCanvas canvas(11, 11);
        canvas.dc.SelectStockObject(NULL_PEN);
        canvas.dc.SelectStockObject(BLACK_BRUSH);
        canvas.dc.SetPolyFillMode(mode);
        POINT star[] = {{5, 0}, {8, 10}, {0, 4}, {10, 4}, {2, 10}};
        canvas.dc.Polygon(star, 5);
        return canvas.Rows();
    };
    auto alternate = draw(ALTERNATE), winding = draw(WINDING);
    EXPECT_EQ(alternate[5][5], '.');
    EXPECT_EQ(winding[5][5], '#');
    // Both fill a point of the star.
    EXPECT_EQ(alternate[2][5], '#');
    EXPECT_EQ(winding[2][5], '#');
}

TEST(GdiPolygon, FillExcludesRightAndBottomEdges)
{
    GdiCanvas canvas(6, 5);
    canvas.dc.SelectStockObject(NULL_PEN);
    canvas.dc.SelectStockObject(BLACK_BRUSH);
    POINT square[] = {{1, 1}, {4, 1}, {4, 3}, {1, 3}};
    canvas.dc.Polygon(square, 4);
    EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"......", ".###..", ".###..", "......", "......"}));
}

TEST(GdiObjects, SelectObjectReturnsThePreviousObject)
{
    GdiCanvas canvas(2, 2);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0)), blue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* original = canvas.dc.SelectObject(&red);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->m_hObject, ::GetStockObject(BLACK_PEN));
    EXPECT_EQ(canvas.dc.SelectObject(&blue), &red);
    EXPECT_EQ(canvas.dc.SelectObject(original), &blue);
    CBrush brush(RGB(1, 2, 3));
    CBrush* oldBrush = canvas.dc.SelectObject(&brush);
    EXPECT_EQ(oldBrush->m_hObject, ::GetStockObject(WHITE_BRUSH));
    canvas.dc.SelectObject(oldBrush);
}

TEST(GdiObjects, DeletingASelectedObjectWaitsForItsRelease)
{
    GdiCanvas canvas(3, 1);
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = ::SelectObject(canvas.dc, pen);
    EXPECT_TRUE(::DeleteObject(pen));
    canvas.dc.MoveTo(0, 0);
    canvas.dc.LineTo(2, 0);  // still drawable
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(255, 0, 0));
    ::SelectObject(canvas.dc, old);
    EXPECT_EQ(::GetObjectType(pen), 0u);
    EXPECT_FALSE(::DeleteObject(pen));
}

TEST(GdiObjects, SaveAndRestoreBringBackObjectsAndAttributes)
{
    GdiCanvas canvas(3, 1);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    int saved = canvas.dc.SaveDC();
    canvas.dc.SelectObject(&red);
    canvas.dc.SetROP2(R2_XORPEN);
    canvas.dc.SetTextColor(RGB(1, 2, 3));
    canvas.dc.SaveDC();
    canvas.dc.SetBkMode(TRANSPARENT);
    EXPECT_TRUE(canvas.dc.RestoreDC(saved));
    EXPECT_EQ(canvas.dc.GetCurrentPen()->m_hObject, ::GetStockObject(BLACK_PEN));
    EXPECT_EQ(canvas.dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(canvas.dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(canvas.dc.GetBkMode(), OPAQUE);
    EXPECT_FALSE(canvas.dc.RestoreDC(-1));  // nothing saved any more
}

TEST(GdiObjects, StockObjectsAndGetObject)
{
    LOGPEN lp{};
    ASSERT_EQ(::GetObject(::GetStockObject(WHITE_PEN), sizeof lp, &lp), (int)sizeof lp);
    EXPECT_EQ(lp.lopnColor, RGB(255, 255, 255));
    LOGBRUSH lb{};
    ::GetObject(::GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
    ::GetObject(::GetStockObject(HOLLOW_BRUSH), sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, (UINT)BS_NULL);
    LOGFONT lf{};
    EXPECT_EQ(::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf), (int)sizeof lf);
    EXPECT_TRUE(::DeleteObject(::GetStockObject(BLACK_PEN)));  // stock objects stay
    EXPECT_EQ(::GetObjectType(::GetStockObject(BLACK_PEN)), (DWORD)OBJ_PEN);
    CBitmap bm;
    bm.CreateBitmap(7, 3, 1, 1, nullptr);
    BITMAP info{};
    bm.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 7);
    EXPECT_EQ(info.bmBitsPixel, 1);
}

TEST(GdiMemoryDC, CompatibleBitmapFollowsTheSelectedBitmap)
{
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    EXPECT_EQ(mem.GetDeviceCaps(BITSPIXEL), 1);  // the default bitmap is monochrome
    GdiCanvas canvas(2, 2);
    CBitmap colour;
    colour.CreateCompatibleBitmap(&canvas.dc, 4, 4);
    CBitmap* old = mem.SelectObject(&colour);
    EXPECT_EQ(mem.GetDeviceCaps(BITSPIXEL), 32);
    mem.SetPixel(1, 1, RGB(10, 20, 30));
    EXPECT_EQ(mem.GetPixel(1, 1), RGB(10, 20, 30));
    // A bitmap can be selected into one context at a time.
    CDC other;
    other.CreateCompatibleDC(nullptr);
    EXPECT_EQ(other.SelectObject(&colour), nullptr);
    mem.SelectObject(old);
}

TEST(GdiMemoryDC, MonochromeTargetsTakeBlackOrWhite)
{
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap mono;
    mono.CreateBitmap(4, 1, 1, 1, nullptr);
    CBitmap* old = mem.SelectObject(&mono);
    mem.SetPixel(0, 0, RGB(250, 240, 230));
    mem.SetPixel(1, 0, RGB(20, 30, 40));
    EXPECT_EQ(mem.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(mem.GetPixel(1, 0), RGB(0, 0, 0));
    mem.SelectObject(old);
}

}  // namespace

TEST(GdiLines, DashedLinesFromFarOutsideKeepTheirPattern)
{
    // A dashed pen draws 18 pixels and leaves 6, counted from a line's first
    // pixel (outside the image or not), so pixel x of a row is drawn when
    // (x - x0) mod 24 < 18. Each case names its rows by hand from that rule:
    // a horizontal line, one at 45 degrees (row = column + 3) and a shallow
    // one (a rise of 20 rows over 2000 columns stays on row 10 at columns
    // 0..31), each begun far to the left; the last case draws through a clip
    // of two boxes, which leaves out the columns 12..19.
    auto dashOn = [](long fromFirst) { return fromFirst % 24 < 18; };
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        bool twoBoxes;
        std::function<int(int)> rowAt;  // the row drawn at column x, -1 none
        int firstOfLine;                // the column of the line's first pixel
    } cases[] = {
        {"horizontal", -1000, 1, 30, 1, false, [](int x) { return x < 30 ? 1 : -1; }, -1000},
        {"through and past", -1000, 5, 1000, 5, false, [](int) { return 5; }, -1000},
        {"diagonal", -500, -497, 40, 43, false, [](int x) { return x + 3 < 32 ? x + 3 : -1; }, -500},
        {"shallow", -1000, 0, 1000, 20, false, [](int) { return 10; }, -1000},
        {"clipped to two boxes", -1000, 6, 1000, 6, true, [](int x) { return x >= 12 && x < 20 ? -1 : 6; }, -1000},
    };
    for (const Case& c : cases) {
        GdiCanvas canvas(32, 32);
        if (c.twoBoxes) {
            CRgn left, right;
            left.CreateRectRgn(0, 0, 12, 32);
            right.CreateRectRgn(20, 0, 32, 32);
            left.CombineRgn(&left, &right, RGN_OR);
            canvas.dc.SelectClipRgn(&left);
        }
        CPen pen(PS_DASH, 1, RGB(0, 0, 0));
        CPen* old = canvas.dc.SelectObject(&pen);
        canvas.dc.SetBkMode(TRANSPARENT);
        canvas.dc.MoveTo(c.x0, c.y0);
        canvas.dc.LineTo(c.x1, c.y1);
        canvas.dc.SelectObject(old);
        std::vector<std::string> expected(32, std::string(32, '.'));
        for (int x = 0; x < 32; ++x) {
            const int y = c.rowAt(x);
            if (y >= 0 && dashOn(x - c.firstOfLine)) expected[(size_t)y][(size_t)x] = '#';
        }
        EXPECT_EQ(canvas.Rows(), expected) << c.name;
    }
}

TEST(GdiLines, OpaqueDashGapsTakeTheBackgroundColour)
{
    // PS_DASH is 18 pixels on and 6 off; with an opaque background the
    // gaps are drawn in the background colour. A line along row 1 from
    // column 0 to 40 (40 left out): 18 black, 6 red, 16 black.
    GdiCanvas canvas(41, 3);
    CPen pen(PS_DASH, 1, RGB(0, 0, 0));
    CPen* old = canvas.dc.SelectObject(&pen);
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.SetBkColor(RGB(255, 0, 0));
    canvas.dc.MoveTo(0, 1);
    canvas.dc.LineTo(40, 1);
    canvas.dc.SelectObject(old);
    EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{
                                 std::string(41, '.'),
                                 std::string(18, '#') + std::string(6, 'r') + std::string(16, '#') + ".",
                                 std::string(41, '.'),
                             }));
}

TEST(GdiLines, DashesInAMixModeMixWithWhatTheyCover)
{
    // R2_NOT turns each pixel a dash covers to its opposite whatever the
    // pen's colour: on white, the 18-pixel dashes come out black and the
    // red pen never shows; the transparent gaps leave the white.
    GdiCanvas canvas(41, 3);
    CPen pen(PS_DASH, 1, RGB(255, 0, 0));
    CPen* old = canvas.dc.SelectObject(&pen);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.SetROP2(R2_NOT);
    canvas.dc.MoveTo(0, 1);
    canvas.dc.LineTo(40, 1);
    canvas.dc.SelectObject(old);
    EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{
                                 std::string(41, '.'),
                                 std::string(18, '#') + std::string(6, '.') + std::string(16, '#') + ".",
                                 std::string(41, '.'),
                             }));
}

TEST(GdiLines, PolyPolylineStartsEachLinesDashesAfresh)
{
    // Two dashed lines in one call, each drawn as a line of its own: the
    // second, begun at column 10 after the first's 8 pixels, is drawn at
    // columns 10..27 and again from 34, as (x - 10) mod 24 < 18 says; a
    // pattern carried over from the first line would start it 8 pixels on.
    GdiCanvas canvas(40, 4);
    CPen pen(PS_DASH, 1, RGB(0, 0, 0));
    CPen* old = canvas.dc.SelectObject(&pen);
    canvas.dc.SetBkMode(TRANSPARENT);
    const POINT points[] = {{0, 1}, {8, 1}, {10, 2}, {40, 2}};
    const DWORD counts[] = {2, 2};
    ASSERT_TRUE(PolyPolyline(canvas.dc.m_hDC, points, counts, 2));
    canvas.dc.SelectObject(old);
    EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{
                                 std::string(40, '.'),
                                 std::string(8, '#') + std::string(32, '.'),
                                 std::string(10, '.') + std::string(18, '#') + std::string(6, '.') + std::string(6, '#'),
                                 std::string(40, '.'),
                             }));
    const DWORD tooShort[] = {2, 1};
    EXPECT_FALSE(PolyPolyline(canvas.dc.m_hDC, points, tooShort, 2));
}

namespace {

// floor(a / b) for b > 0.
long FloorDiv(long a, long b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The pixels of a one-pixel line from (x0, y0) to (x1, y1), its end left
// out, in order: a pixel a step along the longer axis; across it the
// line's own coordinate rounded to the nearer pixel, the smaller one where
// the line passes exactly between two. The line's coordinate after i of
// n steps is n0 + i d / n, and the nearer pixel with ties down is
// ceil(that - 1/2) = -floor((n - 2 n n0 - 2 i d) / 2n).
std::vector<POINT> WalkedPixels(int x0, int y0, int x1, int y1)
{
    const long dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::labs(dx) >= std::labs(dy);
    const long n = std::max(std::labs(dx), std::labs(dy));
    const long majorStep = xMajor ? (dx < 0 ? -1 : 1) : (dy < 0 ? -1 : 1);
    const long m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0, d = xMajor ? dy : dx;
    std::vector<POINT> pixels;
    for (long i = 0; i < n; ++i) {
        const long major = m0 + majorStep * i;
        const long minor = -FloorDiv(n - 2 * n * n0 - 2 * i * d, 2 * n);
        pixels.push_back(xMajor ? POINT{major, minor} : POINT{minor, major});
    }
    return pixels;
}

} // namespace

TEST(GdiLines, DashedLinesInEveryDirectionAreTheWalkOfTheirPixels)
{
    // Every line between two points of a set, both ways (the eight
    // directions, steep, shallow and 45 degrees, ties between two pixels,
    // ends inside, on the edge and outside a 40 x 30 canvas), drawn with a
    // dashed pen in one PolyPolyline call, with opaque red gaps and with
    // clear ones, on the whole canvas and through a clip box of (3, 2) to
    // (35, 26): pixel i of the walk (counted from 0) is black when
    // i mod 24 < 18, else red when the gaps are opaque, and only pixels
    // inside the canvas and the clip change.
    const POINT ends[] = {{2, 3},  {6, 5},   {37, 5},  {20, 15}, {0, 0},  {39, 29}, {-6, 12}, {45, 20},
                          {18, -9}, {25, 36}, {11, 27}, {33, 14}, {35, 2}, {3, 26},  {-30, -4}, {70, 33}};
    int drawn = 0;
    for (const POINT& a : ends)
        for (const POINT& b : ends) {
            if (a.x == b.x && a.y == b.y)
                continue;
            for (const bool opaque : {true, false})
                for (const bool clipped : {false, true}) {
                    GdiCanvas canvas(40, 30);
                    const RECT clip = clipped ? RECT{3, 2, 35, 26} : RECT{0, 0, 40, 30};
                    CRgn box;
                    if (clipped) {
                        box.CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom);
                        canvas.dc.SelectClipRgn(&box);
                    }
                    CPen pen(PS_DASH, 1, RGB(0, 0, 0));
                    CPen* old = canvas.dc.SelectObject(&pen);
                    canvas.dc.SetBkMode(opaque ? OPAQUE : TRANSPARENT);
                    canvas.dc.SetBkColor(RGB(255, 0, 0));
                    const POINT points[] = {a, b};
                    const DWORD counts[] = {2};
                    ASSERT_TRUE(PolyPolyline(canvas.dc.m_hDC, points, counts, 1));
                    canvas.dc.SelectObject(old);
                    std::vector<std::string> expected(30, std::string(40, '.'));
                    const std::vector<POINT> walk = WalkedPixels(a.x, a.y, b.x, b.y);
                    for (size_t i = 0; i < walk.size(); ++i) {
                        const POINT p = walk[i];
                        if (p.x < clip.left || p.x >= clip.right || p.y < clip.top || p.y >= clip.bottom)
                            continue;
                        if (i % 24 < 18)
                            expected[(size_t)p.y][(size_t)p.x] = '#';
                        else if (opaque)
                            expected[(size_t)p.y][(size_t)p.x] = 'r';
                    }
                    EXPECT_EQ(canvas.Rows(), expected) << "(" << a.x << ", " << a.y << ") to (" << b.x << ", "
                                                       << b.y << (opaque ? ") opaque" : ") clear")
                                                       << (clipped ? ", clipped" : "");
                    ++drawn;
                }
        }
    EXPECT_EQ(drawn, 16 * 15 * 4);
}

TEST(GdiLines, ManyDashedLinesInOneCallLeaveEachPixelToTheLastLineOverIt)
{
    // 600 dashed lines of two points in one PolyPolyline call, crossing
    // one another over a 64 x 48 canvas and past its edges, with opaque
    // red gaps and with clear ones, on the whole canvas and through a clip
    // box of (5, 4) to (60, 40), and with the viewport's origin at (4, -3)
    // (every line 4 pixels right and 3 up): each pixel shows what the last
    // line whose walk (as above) reaches it put there, black on a dash, red
    // on an opaque gap, nothing on a clear gap.
    std::vector<POINT> points;
    unsigned seed = 12345;
    auto next = [&seed](int span) {
        seed = seed * 1103515245u + 12345u;
        return (int)((seed >> 16) % (unsigned)span);
    };
    while (points.size() < 1200) {
        const POINT a{next(104) - 20, next(88) - 20}, b{next(104) - 20, next(88) - 20};
        if (a.x == b.x && a.y == b.y)
            continue;
        points.push_back(a);
        points.push_back(b);
    }
    const std::vector<DWORD> counts(points.size() / 2, 2);
    for (const bool opaque : {true, false})
        for (const bool clipped : {false, true})
            for (const POINT origin : {POINT{0, 0}, POINT{4, -3}}) {
                GdiCanvas canvas(64, 48);
                const RECT clip = clipped ? RECT{5, 4, 60, 40} : RECT{0, 0, 64, 48};
                CRgn box;
                if (clipped) {
                    box.CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom);
                    canvas.dc.SelectClipRgn(&box);
                }
                canvas.dc.SetViewportOrg(origin.x, origin.y);
                CPen pen(PS_DASH, 1, RGB(0, 0, 0));
                CPen* old = canvas.dc.SelectObject(&pen);
                canvas.dc.SetBkMode(opaque ? OPAQUE : TRANSPARENT);
                canvas.dc.SetBkColor(RGB(255, 0, 0));
                ASSERT_TRUE(PolyPolyline(canvas.dc.m_hDC, points.data(), counts.data(), (DWORD)counts.size()));
                canvas.dc.SelectObject(old);
                std::vector<std::string> expected(48, std::string(64, '.'));
                for (size_t line = 0; line < counts.size(); ++line) {
                    const POINT a = points[2 * line], b = points[2 * line + 1];
                    const std::vector<POINT> walk =
                        WalkedPixels(a.x + origin.x, a.y + origin.y, b.x + origin.x, b.y + origin.y);
                    for (size_t i = 0; i < walk.size(); ++i) {
                        const POINT p = walk[i];
                        if (p.x < clip.left || p.x >= clip.right || p.y < clip.top || p.y >= clip.bottom)
                            continue;
                        if (i % 24 < 18)
                            expected[(size_t)p.y][(size_t)p.x] = '#';
                        else if (opaque)
                            expected[(size_t)p.y][(size_t)p.x] = 'r';
                    }
                }
                EXPECT_EQ(canvas.Rows(), expected) << (opaque ? "opaque" : "clear") << (clipped ? ", clipped" : "")
                                                   << ", origin " << origin.x << ", " << origin.y;
            }
}
