// The design template's aperture transforms, its outside polygon and its
// exchange with a template document's lines and annotations.
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/design_template.h"
#include "document/tavel_doc.h"
#include "foundation/points.h"
#include "lines/line_editing.h"
#include "lines/line_segment.h"
#include "lines/text_annotation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The points as pairs, which compare and print without an operator for
// POINT that every file batched after this one would see.
std::vector<std::pair<long, long>> TemplatePointPairs(const std::vector<POINT>& points)
{
    std::vector<std::pair<long, long>> pairs;
    for (const POINT& point : points)
        pairs.emplace_back(point.x, point.y);
    return pairs;
}

std::vector<ApertureLine> Records(const CDesignTemplate& t)
{
    std::vector<ApertureLine> records;
    for (int i = 0; i < t.GetApertureLineCount(); ++i)
        records.push_back(t.GetApertureRecord(i));
    return records;
}

void AddRecord(CDesignTemplate& t, int x1, int y1, int x2, int y2)
{
    // At 100 cells per inch a cell is 1/100 inch: the record as given.
    t.AddApertureLine(CDoublePoint(x1, y1), CDoublePoint(x2, y2), 100.0, 100.0);
}

TEST(DesignTemplateObject, SnappingGoesAroundEveryCellCorner)
{
    // (0, 0)-(30, 20) in 1/100 inch at 10 cells per inch: (0, 0)-(3, 2)
    // cells, one piece per column, y at 0, 0, 1, 2; the diagonal steps go
    // round their corners.
    CDesignTemplate t;
    AddRecord(t, 0, 0, 30, 20);
    AddRecord(t, 40, 0, 40, 0 + 1); // a point at this scale: dropped
    t.SnapApertureToGrid(10.0, 10.0);
    const std::vector<ApertureLine> expected = {
        {0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 20, 10}, {20, 10, 20, 20}, {20, 20, 30, 20}};
    EXPECT_EQ(Records(t), expected);
    // The same segment drawn the other way gives the same steps reversed.
    CDesignTemplate back;
    AddRecord(back, 30, 20, 0, 0);
    back.SnapApertureToGrid(10.0, 10.0);
    for (const ApertureLine& piece : Records(back))
        EXPECT_TRUE(piece.x1 == piece.x2 || piece.y1 == piece.y2);
    EXPECT_EQ(back.GetApertureLineCount(), 5);
}

TEST(DesignTemplateObject, QuarterTurnsAndTransformsMapEveryEndPoint)
{
    struct Case {
        int orientation;
        ApertureLine expected;
    };
    // A 2 x 3 inch card (200 x 300 in 1/100 inch), segment (10, 20)-(30, 20).
    const Case cases[] = {
        {1, {20, 190, 20, 170}}, // (y, 200 - x)
        {2, {190, 280, 170, 280}}, // (200 - x, 300 - y)
        {3, {280, 10, 280, 30}}, // (300 - y, x)
    };
    for (const Case& c : cases) {
        CDesignTemplate t;
        t.SetWidth(2.0);
        t.SetHeight(3.0);
        AddRecord(t, 10, 20, 30, 20);
        t.RotateQuarterTurns(c.orientation);
        ASSERT_EQ(t.GetApertureLineCount(), 1) << c.orientation;
        EXPECT_EQ(t.GetApertureRecord(0), c.expected) << c.orientation;
        EXPECT_EQ(t.GetWidth(), 2.0);
    }
    // A design of 19 x 29 cells at 10 per inch flipped left to right
    // (orientation 4, (-x, y)): the origin is w = (1900 + 100) / 10 - 1 =
    // 199 and h = 299.
    CDesignTemplate flipped;
    AddRecord(flipped, 10, 20, 30, 40);
    AddRecord(flipped, 50, 5, 50, 5 + 0); // already a point: kept out by the map
    flipped.TransformAperture(19, 29, 4, 1.0);
    EXPECT_EQ(Records(flipped), (std::vector<ApertureLine>{{189, 319, 169, 339}}));
}

TEST(DesignTemplateObject, OutsidePolygonCutsToEachWindowFromItsNearestCorner)
{
    // One square window in a 100 x 100 card: its first end point (40, 40)
    // is nearest the corner (0, 0), so the loop is spliced in there.
    const std::vector<POINT> square = {{40, 40}, {60, 40}, {60, 40}, {60, 60},
                                       {60, 60}, {40, 60}, {40, 60}, {40, 40}};
    const std::vector<POINT> polygon = BuildOutsidePolygon(square, {0, 0}, {100, 100});
    const std::vector<POINT> expected = {{0, 0},   {40, 40}, {40, 40}, {60, 40}, {60, 40},  {60, 60},
                                         {60, 60}, {40, 60}, {40, 60}, {40, 40}, {40, 40},  {0, 0},
                                         {0, 100}, {100, 100}, {100, 0}, {0, 0}};
    EXPECT_EQ(TemplatePointPairs(polygon), TemplatePointPairs(expected));
    // Without windows the card is the rectangle alone.
    EXPECT_EQ(BuildOutsidePolygon({}, {0, 0}, {100, 100}).size(), 5u);
    // Two windows make two cuts: each loop comes back to its own vertex.
    std::vector<POINT> two = square;
    for (POINT p : {POINT{80, 80}, POINT{90, 80}, POINT{90, 80}, POINT{90, 90}, POINT{90, 90}, POINT{80, 90},
                    POINT{80, 90}, POINT{80, 80}})
        two.push_back(p);
    EXPECT_EQ(BuildOutsidePolygon(two, {0, 0}, {100, 100}).size(), 5u + 2 * 11u);
}

class TemplateDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { SetActiveDocument(&doc); }
    void TearDown() override { SetActiveDocument(nullptr); }
    CTavelDoc doc{512, TRUE};
};

TEST_F(TemplateDocumentTest, LinesAndAnnotationsBecomeTheApertureAndItems)
{
    doc.GetPrintOptions().SetFabricCountAcross(10.0);
    doc.GetPrintOptions().SetFabricCountDown(20.0);
    AddLineSymmetricDouble(CDoublePoint(1, 2), CDoublePoint(5, 2), 1, GetThickLineWidth(), FALSE, FALSE);
    CTextAnnotation text;
    text.SetRect(1, 4, 3, 6);
    doc.GetAnnotations().AddText(text);

    CDesignTemplate captured;
    ASSERT_TRUE(captured.CaptureFromActiveDesign());
    // 1/100 inch: x at 10 cells per inch, y at 20.
    EXPECT_EQ(Records(captured), (std::vector<ApertureLine>{{10, 10, 50, 10}}));
    ASSERT_EQ(captured.GetItems().GetTextCount(), 1);
    const CTextAnnotation* item = captured.GetItems().GetText(0);
    EXPECT_DOUBLE_EQ(item->GetLeft(), 10.0);
    EXPECT_DOUBLE_EQ(item->GetTop(), 20.0);
    EXPECT_DOUBLE_EQ(item->GetRight(), 30.0);
    EXPECT_DOUBLE_EQ(item->GetBottom(), 30.0);

    // Put onto a design of 14 per inch: one scale, the count across.
    CTavelDoc design(1, TRUE);
    SetActiveDocument(&design);
    design.GetPrintOptions().SetFabricCountAcross(14.0);
    design.GetPrintOptions().SetFabricCountDown(7.0);
    ASSERT_TRUE(captured.ApplyItemsToActiveDesign());
    ASSERT_EQ(design.GetAnnotations().GetTextCount(), 1);
    const CTextAnnotation* placed = design.GetAnnotations().GetText(0);
    EXPECT_DOUBLE_EQ(placed->GetLeft(), 1.4);
    EXPECT_DOUBLE_EQ(placed->GetTop(), 2.8);
    EXPECT_DOUBLE_EQ(placed->GetBottom(), 4.2);
    EXPECT_EQ(design.GetLineCount(), 0);

    // An empty template document gives nothing.
    CTavelDoc empty(512, TRUE);
    SetActiveDocument(&empty);
    CDesignTemplate none;
    EXPECT_FALSE(none.CaptureFromActiveDesign());
    EXPECT_FALSE(none.ApplyItemsToActiveDesign());
}

TEST_F(TemplateDocumentTest, TheApertureComesBackAsThickLines)
{
    CDesignTemplate t;
    AddRecord(t, 10, 20, 50, 20);
    t.AddApertureAsLines(10);
    ASSERT_EQ(doc.GetLineCount(), 1);
    CLineSegment line;
    doc.GetLine(&line, 0);
    EXPECT_EQ(line.GetStart(), CDoublePoint(1, 2));
    EXPECT_EQ(line.GetEnd(), CDoublePoint(5, 2));
    EXPECT_EQ(line.GetColour(), 1);
    EXPECT_TRUE(line.IsThick());
}

} // namespace

TEST(DesignTemplateObject, TurningOrFlippingTheDesignTurnsItsCard)
{
    // A 20 x 10 design whose card has 10 cells per inch across and 20 down,
    // segment (0, 0)-(50, 0). The design is stamped back at (0, 19) for a
    // quarter turn (1), (19, 9) for a half turn (2) and (19, 0) for a flip
    // (4); the card's origin is that position in 1/100 inch, less one:
    // 19 cells down at 20 per inch is 2000 / 20 - 1 = 99, 19 across at 10
    // per inch 199, 9 down 49.
    struct Case {
        int orientation;
        ApertureLine expected;
        double across, down;
    };
    const Case cases[] = {
        {1, {0, 99, 0, 49}, 20.0, 10.0},     // (y, 99 - x), counts exchanged
        {2, {199, 49, 149, 49}, 10.0, 20.0}, // (199 - x, 49 - y)
        {4, {199, 0, 149, 0}, 10.0, 20.0},   // (199 - x, y)
    };
    for (const Case& c : cases) {
        CTavelDoc doc;
        SetActiveDocument(&doc);
        SetActiveDesignSize(20, 10);
        auto* card = new CDesignTemplate;
        card->SetScaleX(10.0);
        card->SetScaleY(20.0);
        card->SetWidth(2.0);
        card->SetHeight(0.5);
        AddRecord(*card, 0, 0, 50, 0);
        doc.SetDesignTemplate(card);
        doc.Transform(c.orientation, 1);
        EXPECT_EQ(Records(*card), (std::vector<ApertureLine>{c.expected})) << c.orientation;
        EXPECT_EQ(card->GetScaleX(), c.across) << c.orientation;
        EXPECT_EQ(card->GetScaleY(), c.down) << c.orientation;
        EXPECT_EQ(card->GetWidth(), 2.0);
        EXPECT_EQ(card->GetHeight(), 0.5);
        SetActiveDocument(nullptr);
    }
}
