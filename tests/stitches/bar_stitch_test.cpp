// Specialty stitch definitions drawn into boxes, the built-in stitch names,
// the shipped stitch files, and laying the stitch bar's stitch along a line.
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "lines/line_segment.h"
#include "platform/base/folders.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/window_dc.h"
#include "stitches/built_in_stitches.h"
#include "stitches/colour_patches.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_definition.h"
#include "stitches/stitch_library.h"

#include "support/memory_stream.h"
#include "tools/bar_stitch_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Line {
    double x1, y1, x2, y2;
    bool thick = false;
};

std::unique_ptr<CStitchDefinition> MakeStitch(const char* name, int width, int height, std::vector<Line> lines,
                                              DWORD properties)
{
    CChart chart;
    chart.AllocateGrid(width, height);
    for (const Line& l : lines) {
        CLineSegment line;
        line.SetStart(CDoublePoint(l.x1, l.y1));
        line.SetEnd(CDoublePoint(l.x2, l.y2));
        line.SetColour(1);
        line.SetWidth(l.thick ? 512 : 256);
        chart.AddLine(line);
    }
    CStitchGeometry geometry;
    geometry.FromChart(chart);
    auto stitch = std::make_unique<CStitchDefinition>(CString(name), geometry);
    stitch->SetProperties(properties);
    return stitch;
}

// A white 40 x 40 memory picture to draw into.
class Picture {
public:
    explicit Picture(int size = 40) : m_size(size)
    {
        HDC screen = GetDC(nullptr);
        m_dc = CreateCompatibleDC(screen);
        m_bitmap = CreateCompatibleBitmap(screen, size, size);
        ReleaseDC(nullptr, screen);
        m_old = SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, size, size};
        FillRect(m_dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    }
    ~Picture()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    CDC* Dc() { return CDC::FromHandle(m_dc); }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
    int Size() const { return m_size; }

private:
    int m_size;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

constexpr COLORREF kBarWhite = RGB(255, 255, 255);

} // namespace

TEST(StitchDefinitionTest, PropertyBitsAndCopyingThem)
{
    auto stitch = MakeStitch("a", 1, 1, {{0, 0, 1, 1}}, 0);
    stitch->SetKeepAspect(FALSE);
    stitch->SetContinuous(TRUE);
    stitch->SetAutoCutFabric(TRUE);
    EXPECT_EQ(stitch->GetProperties(), 0x481u);
    EXPECT_FALSE(stitch->IsKeepAspect());
    stitch->SetKeepAspect(TRUE);
    EXPECT_EQ(stitch->GetProperties(), 0x401u);

    // A stored symbol is forgotten only when Symbol per Colour differs.
    std::vector<BYTE> bytes = {0x78, 0x01, 0, 0, 42, 0, 0, 0, 1, 0, 'x', 0x22, 0, 0, 0, 7, 0, 0, 0};
    bytes.resize(bytes.size() + 32, 0);
    for (int k = 0; k < 4; k++)
        bytes.push_back(0xFF);
    for (const DWORD from : {0x020u, 0x002u}) {
        MemoryStream memory(bytes);
        CStitchDefinition loaded;
        loaded.Load(memory.stream);
        ASSERT_EQ(loaded.GetSymbol(), 7);
        auto source = MakeStitch("b", 1, 1, {{0, 0, 1, 1}}, from);
        loaded.CopyProperties(*source);
        EXPECT_EQ(loaded.GetProperties(), from);
        EXPECT_EQ(loaded.GetSymbol(), from == 0x020u ? 7 : -1) << from;
        EXPECT_EQ(loaded.GetName(), CString("x"));
    }
}

// End points, scaling to a grid and the definition without segments, as
// worked by hand: the start is segment 0's start, the end the segment end
// farthest from it; 4 x 2 on a 2 x 1 grid doubles every x and y and leaves
// the start and end alone; no segments: bounds 0, points -1, nothing moves.
TEST(StitchDefinitionTest, EndPointsScalingAndTheEmptyDefinition)
{
    auto one = MakeStitch("one", 1, 1, {{0, 0, 1, 1}}, 0);
    EXPECT_EQ(one->GetStartPoint(), CDoublePoint(0, 0));
    EXPECT_EQ(one->GetEndPoint(), CDoublePoint(1, 1));
    auto two = MakeStitch("two", 2, 2, {{0, 0, 1, 0}, {1, 0, 1, 2}}, 0);
    EXPECT_EQ(two->GetStartPoint(), CDoublePoint(0, 0));
    EXPECT_EQ(two->GetEndPoint(), CDoublePoint(1, 2));

    auto scaled = MakeStitch("scaled", 2, 1, {{0.5, 0.25, 1.5, 0.75}}, 0);
    scaled->ScaleToGrid(4, 2);
    EXPECT_EQ(scaled->GetGridWidth(), 4);
    EXPECT_EQ(scaled->GetGridHeight(), 2);
    CLineSegment segment;
    scaled->GetSegment(&segment, 0);
    EXPECT_EQ(segment.GetStart(), CDoublePoint(1, 0.5));
    EXPECT_EQ(segment.GetEnd(), CDoublePoint(3, 1.5));
    EXPECT_EQ(scaled->GetStartPoint(), CDoublePoint(0.5, 0.25));
    EXPECT_EQ(scaled->GetEndPoint(), CDoublePoint(1.5, 0.75));

    CStitchDefinition empty;
    empty.SetGridSize(3, 2);
    EXPECT_EQ(empty.GetMinX(), 0.0);
    EXPECT_EQ(empty.GetMinY(), 0.0);
    EXPECT_EQ(empty.GetMaxX(), 0.0);
    EXPECT_EQ(empty.GetMaxY(), 0.0);
    empty.ComputeEndPoints();
    EXPECT_EQ(empty.GetStartPoint(), CDoublePoint(-1, -1));
    EXPECT_EQ(empty.GetEndPoint(), CDoublePoint(-1, -1));
    empty.StretchBetween(CDoublePoint(0, 0), CDoublePoint(3, 0));
    empty.Translate(1, 1);
    EXPECT_EQ(empty.GetStartPoint(), CDoublePoint(-1, -1));
    EXPECT_EQ(empty.GetEndPoint(), CDoublePoint(-1, -1));
    EXPECT_EQ(empty.GetSegmentCount(), 0);
    EXPECT_EQ(empty.GetGridWidth(), 3);
    std::unique_ptr<CStitchGeometry> outline(empty.BuildOutline());
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->GetSegmentCount(), 0);
    EXPECT_EQ(outline->GetGridWidth(), 3);
    EXPECT_EQ(outline->GetGridHeight(), 2);
}

TEST(StitchDefinitionTest, DrawInBoxCentresTheGridWithAMarginOfOneCell)
{
    auto stitch = MakeStitch("a", 1, 1, {{0, 0.5, 1, 0.5, true}}, 0x002);
    struct Case {
        int mode, size, origin;
        double scale;
    };
    const Case cases[] = {
        {STITCH_BOX_BLOCK, 40, 13, 40.0 / 3},
        // The block symbol grows no larger than 15 pixels a cell.
        {STITCH_BOX_BLOCK, 100, 42, 15.0},
        {STITCH_BOX_LINES, 100, 33, 100.0 / 3},
    };
    for (const Case& c : cases) {
        Picture picture(c.size);
        CCellGridMapping mapping;
        stitch->DrawInBox(picture.Dc(), c.mode, 0, 0, c.size, c.size, RGB(0, 0, 0), &mapping);
        EXPECT_EQ(mapping.originX, c.origin) << c.mode << " " << c.size;
        EXPECT_EQ(mapping.originY, c.origin);
        EXPECT_DOUBLE_EQ(mapping.cellSize, c.scale);
    }
}

TEST(StitchDefinitionTest, BlockSymbolsShowTheStyleAndContinuousOnesAreOutlined)
{
    // A thick line across the middle of a one-cell grid in a 40-pixel box:
    // the cell runs from pixel 13 at 13.33 pixels, so the line's middle is
    // pixel 19.
    struct Case {
        DWORD properties;
        COLORREF colour;
    };
    const Case cases[] = {
        {0x002, RGB(0, 0, 160)},
        {0x042, RGB(128, 0, 0)},
        {0x001, RGB(0, 128, 0)},
    };
    for (const Case& c : cases) {
        auto stitch = MakeStitch("a", 1, 1, {{0, 0.5, 1, 0.5, true}}, c.properties);
        Picture picture;
        stitch->DrawInBox(picture.Dc(), STITCH_BOX_BLOCK, 0, 0, 40, 40, RGB(255, 0, 255), nullptr);
        EXPECT_EQ(picture.At(19, 19), c.colour) << c.properties;
        int y = 19;
        while (y > 0 && picture.At(19, y) == c.colour)
            y--;
        if (c.properties & 0x001) {
            // One black pixel above the green, then the white box.
            EXPECT_EQ(picture.At(19, y), RGB(0, 0, 0));
            EXPECT_EQ(picture.At(19, y - 1), kBarWhite);
        } else {
            EXPECT_EQ(picture.At(19, y), kBarWhite);
        }
    }
    // The thin lines of a list picture, in the given colour.
    auto stitch = MakeStitch("a", 1, 1, {{0, 0.5, 1, 0.5}}, 0x002);
    Picture picture;
    stitch->DrawInBox(picture.Dc(), STITCH_BOX_LINES, 0, 0, 40, 40, RGB(255, 0, 0), nullptr);
    EXPECT_EQ(picture.At(20, 19), RGB(255, 0, 0));
    EXPECT_EQ(picture.At(20, 18), kBarWhite);
}

TEST(BuiltInStitchTest, NamesAreFoundWithoutRegardToCase)
{
    struct Case {
        const char* name;
        int id;
    };
    const Case cases[] = {
        {"chain stitch", 4643},       {"Chain", -1},       {"", -1}, {"Detached Chain Stitch", 4644},
        {"BUTTONHOLE STITCH", 4628}, {"Sheaf Stitch", 4364},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetBuiltInStitchBitmapId(c.name), c.id) << c.name;
        EXPECT_EQ(IsBuiltInStitchName(c.name) != FALSE, c.id != -1) << c.name;
    }
    EXPECT_EQ(LoadBuiltInStitchBitmap("Chain"), nullptr);
}

// Every name How To Do is offered for has its diagram, a picture larger
// than the margins round its grid.
TEST(BuiltInStitchTest, EveryBuiltInNameHasItsDiagram)
{
    for (const BuiltInStitchRow* row = BuiltInStitchTable; row->bitmapId != -1; row++) {
        SCOPED_TRACE(row->name);
        HBITMAP diagram = LoadBuiltInStitchBitmap(row->name);
        ASSERT_NE(diagram, nullptr);
        BITMAP info{};
        GetObject(diagram, sizeof info, &info);
        DeleteObject(diagram);
        EXPECT_GE(info.bmWidth, 80);
        EXPECT_GE(info.bmHeight, 80);
    }
}

namespace {

// A stitch file of the shipped data folder, as the program reads it.
bool LoadShippedStitchFile(const char* file, CStitchLibrary& library)
{
    const std::string path = GetShippedDataFolder() + "/" + file;
    CStream* stream = OpenStream(path.c_str(), 0x23, FALSE);
    if (!stream)
        return false;
    library.Load(stream);
    CloseStream(stream);
    return true;
}

} // namespace

TEST(ShippedStitchFilesTest, EveryShippedStitchHasABuiltInNameAndDraws)
{
    for (const char* file : {"needlep.stc", "crochet.stc", "hardangr.stc"}) {
        SCOPED_TRACE(file);
        CStitchLibrary library;
        ASSERT_TRUE(LoadShippedStitchFile(file, library));
        ASSERT_GE(library.GetCount(), 5);
        for (int i = 0; i < library.GetCount(); i++) {
            const CStitchDefinition& stitch = *library.GetAt(i);
            SCOPED_TRACE(stitch.GetName().GetString());
            EXPECT_TRUE(IsBuiltInStitchName(stitch.GetName()));
            EXPECT_GT(stitch.GetSegmentCount(), 0);
            EXPECT_LE(stitch.GetMaxX(), stitch.GetGridWidth());
            EXPECT_LE(stitch.GetMaxY(), stitch.GetGridHeight());
            EXPECT_NE(stitch.IsContinuous(), stitch.IsBlock());
            if (stitch.IsContinuous()) {
                EXPECT_NE(stitch.GetStartPoint(), stitch.GetEndPoint());
            }
            Picture picture;
            stitch.DrawInBox(picture.Dc(), STITCH_BOX_BLOCK, 0, 0, 40, 40, 0, nullptr);
            int drawn = 0;
            for (int y = 0; y < 40; y++)
                for (int x = 0; x < 40; x++)
                    drawn += picture.At(x, y) != kBarWhite;
            EXPECT_GT(drawn, 10);
        }
    }
}

// The How To Do diagram of each shipped stitch is drawn from the same
// definition the stitch file holds: as many holes (black dots) as the
// segments have distinct ends, and one number (navy) for each segment.
// Hardanger's Satin Stitch shares its name, so its diagram, with
// needlepoint's.
TEST(ShippedStitchFilesTest, EachShippedStitchsDiagramShowsItsHolesAndSegments)
{
    for (const char* file : {"needlep.stc", "crochet.stc", "hardangr.stc"}) {
        CStitchLibrary library;
        ASSERT_TRUE(LoadShippedStitchFile(file, library));
        for (int i = 0; i < library.GetCount(); i++) {
            const CStitchDefinition& stitch = *library.GetAt(i);
            if (std::string(file) == "hardangr.stc" && stitch.GetName() == "Satin Stitch")
                continue;
            SCOPED_TRACE(std::string(file) + ": " + stitch.GetName().GetString());
            std::vector<std::pair<double, double>> ends;
            for (int k = 0; k < stitch.GetSegmentCount(); k++) {
                CLineSegment segment;
                stitch.GetSegment(&segment, k);
                for (const CDoublePoint& end : {segment.GetStart(), segment.GetEnd()})
                    if (std::find(ends.begin(), ends.end(), std::pair(end.x, end.y)) == ends.end())
                        ends.emplace_back(end.x, end.y);
            }
            HBITMAP diagram = LoadBuiltInStitchBitmap(stitch.GetName());
            ASSERT_NE(diagram, nullptr);
            BITMAP info{};
            GetObject(diagram, sizeof info, &info);
            HDC dc = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(dc, diagram);
            auto at = [dc](int x, int y) { return GetPixel(dc, x, y); };
            EXPECT_EQ(ColourPatches(0, 0, info.bmWidth, info.bmHeight, RGB(0, 0, 0), at), (int)ends.size());
            EXPECT_EQ(ColourPatches(0, 0, info.bmWidth, info.bmHeight, RGB(0, 0, 128), at),
                      stitch.GetSegmentCount());
            SelectObject(dc, old);
            DeleteDC(dc);
            DeleteObject(diagram);
        }
    }
}

namespace {

int g_selectedBarStitch = 0;

// An active needlepoint design whose stitch bar offers one stitch.
class BarStitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StitchBarRequests requests;
        requests.selectedIndex = [] { return g_selectedBarStitch; };
        SetStitchBarRequests(requests);
        document.SetDesignType(16);
        document.AllocateGrid(40, 20);
        SetActiveDocument(&document, TRUE);
    }
    void TearDown() override
    {
        SetActiveDocument(nullptr);
        SetStitchBarRequests(StitchBarRequests());
    }
    void Offer(const CStitchDefinition& stitch)
    {
        document.GetStitchLibrary().RemoveAll();
        document.GetStitchLibrary().AddCopy(stitch);
        document.DeleteAllSpecialtyStitches();
    }
    std::vector<CPoint> Cells()
    {
        std::vector<CPoint> cells;
        for (int i = 0; i < document.GetSpecialtyStitchCount(); i++)
            cells.emplace_back(document.GetSpecialtyStitch(i)->GetX(), document.GetSpecialtyStitch(i)->GetY());
        return cells;
    }
    CDoublePoint Chain()
    {
        CDoublePoint point;
        return *GetStitchChainPoint(&point);
    }

    CTavelDoc document;
};

} // namespace

TEST_F(BarStitchTest, BlockStitchesStepInWholeCopies)
{
    Offer(*MakeStitch("block", 2, 1, {{0, 0, 2, 1}}, 0x302));
    EXPECT_EQ(PlaceBarStitches(CDoublePoint(0, 0), CDoublePoint(6, 1)), 1);
    EXPECT_EQ(Cells(), (std::vector<CPoint>{{0, 0}, {2, 0}, {4, 1}, {6, 1}}));
    g_selectedBarStitch = 3;
    EXPECT_EQ(PlaceBarStitches(CDoublePoint(0, 0), CDoublePoint(6, 1)), 0);
    g_selectedBarStitch = 0;
}

TEST_F(BarStitchTest, AutoCutFabricCutsOnlyTheColumnsTheSegmentsReallyCover)
{
    // A 2 x 1 stitch with Auto Cut Fabric (0x400) placed at cell (0, 0)
    // (no view: every pixel is that cell). Its one segment runs from x0 to
    // x1, y 0.2 to 0.8. Worked by hand: a first column is left when the
    // smallest x has a fraction of a half or more, a last one when the
    // largest x has a fraction from 0.001 up to below a half. 0.2 .. 1.8
    // cuts columns 0 and 1; 0.6 .. 1.4 cuts neither (0.6 >= 0.5, 0.4 < 0.5);
    // a largest x of exactly 2.0 has no fraction and keeps the last column.
    struct Case {
        double x0, x1;
        bool cut0, cut1;
    };
    const Case cases[] = {{0.2, 1.8, true, true}, {0.6, 1.4, false, false}, {0.2, 2.0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x0);
        document.CCellMask::Allocate();
        ASSERT_TRUE(document.IsNormal(0, 0));
        Offer(*MakeStitch("cutter", 2, 1, {{c.x0, 0.2, c.x1, 0.8}}, 0x400));
        PlaceSelectedStitchAt(0, 0, 0, 1);
        ASSERT_EQ(document.GetSpecialtyStitchCount(), 1);
        EXPECT_EQ(!document.IsNormal(0, 0), c.cut0);
        EXPECT_EQ(!document.IsNormal(1, 0), c.cut1);
        // Beyond the 2 x 1 footprint nothing is cut.
        EXPECT_TRUE(document.IsNormal(2, 0));
        EXPECT_TRUE(document.IsNormal(0, 1));
    }
}

// The same stitch placed twice at one cell, unturned: the second takes the
// first's place, except in a hardanger design (128), where both stay; a
// turned placement (orientation 2) is added beside the unturned one.
TEST_F(BarStitchTest, PlacingAStitchAgainOnItsCellReplacesItOutsideHardanger)
{
    struct Case {
        int designType;
        int orientation;
        int expected;
    };
    const Case cases[] = {{16, 0, 1}, {128, 0, 2}, {16, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.designType);
        document.SetDesignType(c.designType);
        Offer(*MakeStitch("bar", 2, 1, {{0.2, 0.2, 1.8, 0.8}}, 0));
        PlaceSelectedStitchAt(0, 0, 0, 1);
        PlaceSelectedStitchAt(0, 0, c.orientation, 1);
        EXPECT_EQ(document.GetSpecialtyStitchCount(), c.expected) << c.orientation;
    }
    document.SetDesignType(16);
}

TEST_F(BarStitchTest, ContinuousStitchesChainAlongTheLine)
{
    struct Case {
        const char* name;
        DWORD properties;
        double startX, endX;
        int stitches;
        double chainX;
    };
    const Case cases[] = {
        // Natural length 1: stretched to fit, three stitches of 0.8667.
        {"stretched", 0x001, 0, 1, 3, 2.6},
        // At natural length the rest carries over to the next drag step.
        {"natural", 0x201, 0, 1, 2, 2.0},
        // No natural length at all: steps of a tenth, and the chain ends.
        {"no length", 0x201, 0.5, 0.5, 26, 2.6},
        {"no length stretched", 0x001, 0.5, 0.5, 26, 2.6},
        // Natural length 0.05 at natural length: 2.6 / 0.05 = 52 links of
        // 0.05; the floor of a tenth is for stretched links only.
        {"short natural", 0x201, 0.5, 0.55, 52, 2.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stitch = MakeStitch(c.name, 1, 1, {{0, 0.5, 1, 0.5}}, c.properties);
        stitch->SetStartPoint(CDoublePoint(c.startX, 0.5));
        stitch->SetEndPoint(CDoublePoint(c.endX, 0.5));
        Offer(*stitch);
        SetStitchChainPoint(CDoublePoint(0, 0));
        PlaceBarStitches(CDoublePoint(0, 0), CDoublePoint(2.6, 0));
        EXPECT_EQ(document.GetSpecialtyStitchCount(), c.stitches);
        EXPECT_NEAR(Chain().x, c.chainX, 1e-9);
    }
    // A drag that goes on from the last target goes on from where the
    // chain ended: from 2 to 5 in stitches of 1.
    Offer(*MakeStitch("natural", 1, 1, {{0, 0.5, 1, 0.5}}, 0x201));
    PlaceBarStitches(CDoublePoint(0, 0), CDoublePoint(2.6, 0));
    PlaceBarStitches(CDoublePoint(2.6, 0), CDoublePoint(5.2, 0));
    EXPECT_EQ(document.GetSpecialtyStitchCount(), 5);
    EXPECT_NEAR(Chain().x, 5.0, 1e-9);
    // A stretched copy lies with its start on the chain point.
    const CStitchDefinition* last = document.GetSpecialtyStitch(4)->GetDefinition();
    EXPECT_NEAR(last->GetStartPoint().x + document.GetSpecialtyStitch(4)->GetX(), 4.0, 1e-9);
}
