// What the paint draws over the cells: ruler guides, the area selection's
// shading and the mount, on a 20 x 20 design at 10 pixels a cell from cell
// (0, 0), so that cell (c, r) covers pixels 10c..10c+9, 10r..10r+9.
#include "view_frame_fixture.h"

#include "chart/chart_item.h"
#include "foundation/program_settings.h"
#include "support/memory_stream.h"
#include "text/stitch_font.h"
#include "tools/current_tool.h"

#include <cstring>
#include "tools/area_selection.h"

namespace {

constexpr COLORREF kGuide = RGB(255, 0, 0);
constexpr COLORREF kMount = RGB(0, 200, 0);

// Little-endian chunk bytes: a tag, the body's length, the body.
void AppendOverlayInt(std::vector<BYTE>& bytes, int value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back((BYTE)((unsigned)value >> (8 * i)));
}

void AppendOverlayChunk(std::vector<BYTE>& bytes, int tag, const std::vector<BYTE>& body)
{
    AppendOverlayInt(bytes, tag);
    AppendOverlayInt(bytes, (int)body.size());
    bytes.insert(bytes.end(), body.begin(), body.end());
}

// The design read back with a machine stitch chunk whose jumps chunk gives
// count and then the jumps whose ends (x1, y1, x2, y2 in cells) follow one
// another in ends, as a design file holds them.
bool ReadDesignWithJumps(CTavelDoc* doc, int count, const std::vector<double>& ends)
{
    std::vector<BYTE> jumps;
    AppendOverlayInt(jumps, count);
    for (double value : ends) {
        BYTE raw[8];
        std::memcpy(raw, &value, 8);
        jumps.insert(jumps.end(), raw, raw + 8);
    }
    std::vector<BYTE> collector;
    AppendOverlayChunk(collector, 7233, jumps);
    AppendOverlayChunk(collector, 7235, {0x2A, 0, 0, 0});
    AppendOverlayInt(collector, -1);
    MemoryStream image;
    doc->WriteDesign(image.stream);
    std::vector<BYTE> bytes = image.Bytes();
    // In place of the end marker.
    if (bytes.size() < 4)
        return false;
    bytes.erase(bytes.end() - 4, bytes.end());
    AppendOverlayChunk(bytes, DOC_TAG_MACHINE_STITCHES, collector);
    AppendOverlayInt(bytes, -1);
    image.Replace(bytes);
    return doc->ReadDesign(image.stream, 0) != FALSE;
}

} // namespace

using ViewOverlayTest = ViewFrameTest;

TEST_F(ViewOverlayTest, RulerGuidesCrossTheVisibleDesign)
{
    int shown = GetRulerShowGuides();
    SetRulerShowGuides(1);
    // Vertical guides at x positions (direction 1), one on the left edge;
    // a horizontal one half way down row 2.
    doc->GetRulerGuides().AddGuide(1, 3.0);
    doc->GetRulerGuides().AddGuide(1, 0.0);
    doc->GetRulerGuides().AddGuide(0, 2.5);
    Show(10, 0, 0);
    WindowImage image = Paint();
    EXPECT_EQ(image.At(30, 5), kGuide);
    EXPECT_EQ(image.At(30, 150), kGuide);
    EXPECT_EQ(image.At(0, 150), kGuide);
    EXPECT_EQ(image.At(150, 25), kGuide);
    EXPECT_NE(image.At(31, 150), kGuide);
    // Scrolled five columns on, the guide at 3 lies left of the window and
    // the one at 0 with it; the horizontal one stays.
    Show(10, 5, 0);
    image = Paint();
    for (int x = 0; x < 60; ++x)
        EXPECT_NE(image.At(x, 150), kGuide) << x;
    EXPECT_EQ(image.At(100, 25), kGuide);
    // The setting off: none.
    SetRulerShowGuides(0);
    image = Paint();
    EXPECT_NE(image.At(100, 25), kGuide);
    SetRulerShowGuides(shown);
}

TEST_F(ViewOverlayTest, TheAreaSelectionShadesWhatLiesOutsideIt)
{
    Show(10, 0, 0);
    struct Case {
        BOOL invert;
        COLORREF outside, inside;
    };
    // Cells 2..4 both ways; white cell interiors show black where shaded.
    const Case cases[] = {{FALSE, kBlack, kWhite}, {TRUE, kWhite, kBlack}};
    for (const Case& c : cases) {
        GetActiveAreaSelection().SetRectangle(2, 2, 4, 4, c.invert);
        WindowImage image = Paint();
        EXPECT_EQ(image.At(5, 5), c.outside) << c.invert;
        EXPECT_EQ(image.At(65, 35), c.outside) << c.invert;
        EXPECT_EQ(image.At(35, 35), c.inside) << c.invert;
        EXPECT_EQ(image.At(45, 45), c.inside) << c.invert;
    }
    GetActiveAreaSelection().Clear();
    WindowImage image = Paint();
    EXPECT_EQ(image.At(5, 5), kWhite);
}

TEST_F(ViewOverlayTest, TheMountCoversTheBoardAroundItsOpening)
{
    // 14 stitches an inch (the default count): 10/14 inch is 100 pixels at
    // 10 pixels a cell, 5/14 inch 50. Centred on the 20 x 20 grid, (100,
    // 100): the board spans 50..150, the opening 75..125.
    CFramingSettings& framing = doc->GetFramingSettings();
    framing.SetMountWidth(10.0 / 14);
    framing.SetMountHeight(10.0 / 14);
    framing.SetApertureWidth(5.0 / 14);
    framing.SetApertureHeight(5.0 / 14);
    framing.SetMountColour(kMount);
    framing.SetShowMount(TRUE);
    Show(10, 0, 0);
    WindowImage image = Paint();
    EXPECT_EQ(image.At(51, 100), kMount);
    EXPECT_EQ(image.At(148, 100), kMount);
    EXPECT_EQ(image.At(100, 60), kMount);
    // The pen outlines both edges.
    EXPECT_EQ(image.At(150, 100), kMount);
    EXPECT_EQ(image.At(75, 100), kMount);
    EXPECT_NE(image.At(45, 100), kMount);
    EXPECT_NE(image.At(155, 100), kMount);
    EXPECT_NE(image.At(100, 100), kMount);
    EXPECT_NE(image.At(78, 78), kMount);
    // An oval opening of the same size leaves the square's corners covered.
    framing.SetApertureShape(1);
    image = Paint();
    EXPECT_EQ(image.At(78, 78), kMount);
    EXPECT_NE(image.At(100, 100), kMount);
    EXPECT_NE(image.At(100, 80), kMount);
    // Sizes not set: no mount.
    framing.SetMountWidth(-1.0);
    image = Paint();
    EXPECT_NE(image.At(51, 100), kMount);
    framing.SetShowMount(FALSE);
}

TEST_F(ViewOverlayTest, ItemFramesShowAsTheSettingsAndToolSay)
{
    constexpr COLORREF kFrame = RGB(0, 0, 255);
    int borderOnly = GetShowObjectBorderOnlyWhenEditing();
    int tool = GetCurrentToolId();
    CChart motif;
    motif.AllocateGrid(4, 2);
    doc->AddObject(3, 3, new CObjectChart(motif), 0, 1);
    Show(10, 0, 0);
    // Cells 3..6 by 3..4: the frame runs from pixel 29 one left of column
    // 3 to pixel 71, one past column 7's line with the grid shown, and
    // from 29 to 51 down.
    struct Case {
        int borderOnly;
        int tool;
        bool shown;
    };
    const Case cases[] = {{0, 0, true}, {1, 0, false}, {1, 149, true}};
    for (const Case& c : cases) {
        SetShowObjectBorderOnlyWhenEditing(c.borderOnly);
        SetCurrentTool(0, c.tool, 0);
        WindowImage image = Paint();
        SCOPED_TRACE(c.borderOnly * 1000 + c.tool);
        EXPECT_EQ(image.At(29, 40) == kFrame, c.shown);
        EXPECT_EQ(image.At(71, 40) == kFrame, c.shown);
        EXPECT_EQ(image.At(50, 29) == kFrame, c.shown);
        EXPECT_EQ(image.At(50, 51) == kFrame, c.shown);
        EXPECT_NE(image.At(50, 40), kFrame);
        EXPECT_NE(image.At(28, 40), kFrame);
    }
    SetCurrentTool(0, tool, 0);
    SetShowObjectBorderOnlyWhenEditing(borderOnly);
}

TEST_F(ViewOverlayTest, SavedJumpsAreDashedLinesWhenShown)
{
    int background = GetBackgroundJumps();
    BOOL shown = AreJumpsShown();
    // The machine stitch chunk of a design file: a count of three over two
    // jumps, (2, 3.5) to (12, 3.5) and (15.5, 1) down to (15.5, 18).
    ASSERT_TRUE(ReadDesignWithJumps(doc, 3, {2.0, 3.5, 12.0, 3.5, 15.5, 1.0, 15.5, 18.0}));

    Show(10, 0, 0);
    auto blackAlong = [](const WindowImage& image, bool across, int from, int to, int at) {
        int n = 0;
        for (int i = from; i < to; ++i)
            n += (across ? image.At(i, at) : image.At(at, i)) == kBlack;
        return n;
    };
    SetBackgroundJumps(1);
    SetJumpsShown(TRUE);
    WindowImage image1 = Paint();
    // Dashed: some of each line is black, not all of it; nothing beyond its
    // ends. Ranges stop short of the tenth grid line (black) at pixel 100.
    int across = blackAlong(image1, true, 21, 99, 35);
    EXPECT_GT(across, 20);
    EXPECT_LT(across, 70);
    EXPECT_EQ(blackAlong(image1, true, 125, 150, 35), 0);
    EXPECT_EQ(blackAlong(image1, true, 21, 99, 45), 0);
    int down = blackAlong(image1, false, 11, 99, 155);
    EXPECT_GT(down, 25);
    EXPECT_LT(down, 80);
    // Hidden by the view switch, or by the setting.
    SetJumpsShown(FALSE);
    EXPECT_EQ(blackAlong(Paint(), true, 21, 99, 35), 0);
    SetJumpsShown(TRUE);
    SetBackgroundJumps(0);
    EXPECT_EQ(blackAlong(Paint(), true, 21, 99, 35), 0);
    SetBackgroundJumps(background);
    SetJumpsShown(shown);
}

// A view scrolled five columns on shows the jumps as the unscrolled view
// does 50 pixels further right: a jump that begins left of the window keeps
// its dashes counted from its own start, and one wholly left of it leaves
// nothing. The jumps: (1, 3.5) to (19, 3.5), (0.5, 8.5) to (4.5, 8.5) and
// (12.5, 1) down to (12.5, 18).
TEST_F(ViewOverlayTest, JumpsReachingOutOfTheWindowKeepTheirDashes)
{
    int background = GetBackgroundJumps();
    BOOL shown = AreJumpsShown();
    ASSERT_TRUE(ReadDesignWithJumps(doc, 3, {1.0, 3.5, 19.0, 3.5, 0.5, 8.5, 4.5, 8.5, 12.5, 1.0, 12.5, 18.0}));
    SetBackgroundJumps(1);
    SetJumpsShown(TRUE);
    Show(10, 0, 0);
    const WindowImage whole = Paint();
    Show(10, 5, 0);
    const WindowImage scrolled = Paint();
    // The rows of the two level jumps and the column of the upright one,
    // up to the design's right edge (pixel 150 when scrolled).
    int black = 0;
    for (int x = 0; x < 150; ++x)
        for (int y : {35, 85}) {
            EXPECT_EQ(scrolled.At(x, y) == kBlack, whole.At(x + 50, y) == kBlack) << x << ", " << y;
            black += whole.At(x + 50, y) == kBlack && x % 10 != 0;
        }
    for (int y = 0; y < 200; ++y)
        EXPECT_EQ(scrolled.At(75, y) == kBlack, whole.At(125, y) == kBlack) << y;
    // The long level jump is dashed across the scrolled window.
    EXPECT_GT(black, 30);
    EXPECT_LT(black, 120);
    SetBackgroundJumps(background);
    SetJumpsShown(shown);
}

// A stitch-font design labels each character box with its character, in
// red from two pixels right of the box's top-left corner, while the grid
// shows. The font's boxes are 5 x 7 cells inside a margin of 1, 96
// characters in 12 columns from code 32, so the box of '!' (33, row 0,
// column 1) starts at cell (6, 1), pixel (62, 10), and the box of 'A' (65,
// row 2, column 9) at cell (46, 15), pixel (462, 150); the box of ' ' (32)
// holds no ink. Worked by hand from the font's layout.
TEST_F(ViewOverlayTest, StitchFontBoxesShowTheirCharacters)
{
    MakeDesign(62, 58, 4096);
    CStitchFont& font = doc->GetStitchFont();
    font.SetAttributes(0, 0, 1, 96, FALSE);
    font.SetCellSize(5, 7, 5);
    ASSERT_EQ(doc->GetWidth(), 62);
    ASSERT_EQ(doc->GetHeight(), 58);
    Show(10, 0, 0);
    ASSERT_GE(Client().cx, 510);
    ASSERT_GE(Client().cy, 200);
    auto redIn = [](const WindowImage& image, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += Reddish(image.At(x, y));
        return n;
    };
    const BOOL grid = IsGridShown();
    SetGridShown(TRUE);
    WindowImage image = Paint();
    EXPECT_GT(redIn(image, 62, 10, 102, 30), 0);
    EXPECT_GT(redIn(image, 462, 150, 502, 170), 0);
    EXPECT_EQ(redIn(image, 12, 10, 52, 30), 0);
    // Nothing red left of a label's start or inside a box below its label,
    // and nothing in the margin's row of cells above the '!' box (pixel
    // rows 0 to 9): the labels start below the top margin.
    EXPECT_EQ(redIn(image, 52, 10, 61, 30), 0);
    EXPECT_EQ(redIn(image, 62, 0, 102, 10), 0);
    EXPECT_EQ(redIn(image, 62, 40, 110, 70), 0);
    // Without the grid, no labels.
    SetGridShown(FALSE);
    image = Paint();
    EXPECT_EQ(redIn(image, 0, 0, image.width, image.height), 0);
    SetGridShown(grid);
}
