// The border generator's layouts: sizes by style and rotation, where each
// piece lands and how it is turned, found through a marker cell in the
// piece's top-left corner of the assembled border.
#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "motifs/border_generator.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

namespace {

using Markers = std::set<std::pair<int, int>>;

// A piece of width x height cells of colour 2 with the marker colour (1
// unless given) in its top-left cell.
CDesign* MarkedPiece(int width, int height, int marker = 1)
{
    auto* piece = new CDesign;
    piece->AllocateGrid(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            piece->SetCellAt(x, y, CCell(x == 0 && y == 0 ? marker : 2));
    return piece;
}

Markers MarkersOf(const CDesign& design, int marker = 1)
{
    Markers markers;
    for (int y = 0; y < design.GetHeight(); y++)
        for (int x = 0; x < design.GetWidth(); x++)
            if (*const_cast<CDesign&>(design).GetCellAt(x, y) == CCell(marker))
                markers.insert({x, y});
    return markers;
}

TEST(BorderGeneratorTest, LayoutsOfTheFourStyles)
{
    struct Case {
        const char* what;
        int style, across, down, spacingAcross, spacingDown, rotate, pieceWidth, pieceHeight;
        int width, height;
        Markers markers;
    };
    const Case cases[] = {
        // Without rotation every piece stands upright: top x = 0, 4, 8;
        // right x = 12 at y = 0, 2; bottom x = 4, 8, 12 at y = 4; left
        // x = 0 at y = 2, 4.
        {"straight, not rotated", BORDER_STRAIGHT, 3, 2, 0, 0, 0, 4, 2, 16, 6,
         {{0, 0}, {4, 0}, {8, 0}, {12, 0}, {12, 2}, {4, 4}, {8, 4}, {12, 4}, {0, 2}, {0, 4}}},
        // Halves 5 x 9, 2 apart: the right half mirrored at x = 7.
        {"halves", BORDER_HALVES, 0, 0, 2, 0, 1, 5, 9, 12, 9, {{0, 0}, {11, 0}}},
        // Quarters 6 x 6, 1 apart, orientations 0, 4, 2, 6: the marker in
        // each outer corner.
        {"quarters", BORDER_QUARTERS, 0, 0, 1, 1, 1, 6, 6, 13, 13, {{0, 0}, {12, 0}, {12, 12}, {0, 12}}},
    };
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    for (const Case& c : cases) {
        CBorderGenerator border;
        border.SetStyle(c.style);
        border.SetRepeatsAcross(c.across);
        border.SetRepeatsDown(c.down);
        border.SetSpacingAcross(c.spacingAcross);
        border.SetSpacingDown(c.spacingDown);
        border.SetRotate(c.rotate);
        std::unique_ptr<CDesign> piece(MarkedPiece(c.pieceWidth, c.pieceHeight));
        if (c.style <= BORDER_CORNERS)
            border.SetStraightPiece(piece.get());
        else
            border.SetCirclePiece(piece.get());
        border.Build();
        ASSERT_NE(border.GetAssembledDesign(), nullptr) << c.what;
        EXPECT_EQ(border.GetWidth(), c.width) << c.what;
        EXPECT_EQ(border.GetHeight(), c.height) << c.what;
        EXPECT_EQ(MarkersOf(*border.GetAssembledDesign()), c.markers) << c.what;
    }
}

TEST(BorderGeneratorTest, RotatedSidesTurnWithTheirSide)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    CBorderGenerator border;
    border.SetRepeatsAcross(3);
    border.SetRepeatsDown(2);
    std::unique_ptr<CDesign> piece(MarkedPiece(4, 2));
    border.SetStraightPiece(piece.get());
    border.Build();
    ASSERT_NE(border.GetAssembledDesign(), nullptr);
    EXPECT_EQ(border.GetWidth(), 14);
    EXPECT_EQ(border.GetHeight(), 10);
    const Markers markers = MarkersOf(*border.GetAssembledDesign());
    // The bottom row at y = 8 is turned a half: each marker in its
    // piece's bottom-right cell, x = 2 + 4 i + 3.
    for (int x : {5, 9, 13})
        EXPECT_TRUE(markers.count({x, 9})) << x;
    // The right column at x = 12 is turned three quarters: footprints
    // 2 x 4 at y = 0 and 4.
    for (int y = 0; y < 8; y++)
        EXPECT_NE(*border.GetAssembledDesign()->GetCellAt(12, y), CCell()) << y;
    // Without pieces nothing is assembled and the size stays.
    CBorderGenerator empty;
    empty.SetStyle(BORDER_CORNERS);
    empty.SetStraightPiece(piece.get());
    empty.Build();
    EXPECT_EQ(empty.GetAssembledDesign(), nullptr);
    EXPECT_EQ(empty.GetWidth(), 0);
}

// Straight and corner pieces: straight 4 x 2 (marker 1), corners 3 x 3
// (marker 3), 2 across and 1 down, 1 cell apart both ways. Worked by hand
// from the layout rule with x0 = y0 = 0.
// Not rotated: width 2*3 + 2*4 + 3*1 = 17, height 2*3 + 1*2 + 2*1 = 10;
// corners upright at (0, 0), xr = 3 + 8 + 3 = 14 -> (14, 0), (0, 3 + 2 + 2)
// = (0, 7) and (14, 7); top pieces at x = 3 + 4i + (i + 1) = 4, 9; the
// right one at (14 + 3 - 4, 3 + 1) = (13, 4), the left one at (0, 4); the
// bottom ones at y = 2*3 + 2 - 2 + 2 = 8.
// Rotated: width 3 + 3 + 8 + 3 = 17, height 3 + 3 + 4 + 2 = 12; the top
// left corner and the top pieces upright as before; the bottom-right
// corner turned a half at (3 + 8 + 3, 3 + 4 + 2) = (14, 9), its marker in
// its bottom-right cell (16, 11); the bottom pieces turned a half at
// (3 + 4i + (i + 1), 2*3 + 4 - 2 + 2) = (4, 10), (9, 10), markers at
// (7, 11), (12, 11). The quarter-turned pieces: the right side's 2 x 4 at
// (14 + 3 - 2, 3 + 1) = (15, 4), the left side's at (0, 4), the top-right
// corner at (14, 0), the bottom-left at (0, 3 + 4 + 2) = (0, 9): each
// marker in a corner of its footprint other than the top-left one.
TEST(BorderGeneratorTest, CornerStylePlacesCornersAndSides)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    std::unique_ptr<CDesign> straight(MarkedPiece(4, 2));
    std::unique_ptr<CDesign> corner(MarkedPiece(3, 3, 3));
    auto build = [&](int rotate) {
        auto border = std::make_unique<CBorderGenerator>();
        border->SetStyle(BORDER_CORNERS);
        border->SetRepeatsAcross(2);
        border->SetRepeatsDown(1);
        border->SetSpacingAcross(1);
        border->SetSpacingDown(1);
        border->SetRotate(rotate);
        border->SetStraightPiece(straight.get());
        border->SetCornerPiece(corner.get());
        border->Build();
        return border;
    };
    {
        SCOPED_TRACE("not rotated");
        const auto border = build(0);
        ASSERT_NE(border->GetAssembledDesign(), nullptr);
        EXPECT_EQ(border->GetWidth(), 17);
        EXPECT_EQ(border->GetHeight(), 10);
        EXPECT_EQ(MarkersOf(*border->GetAssembledDesign()), (Markers{{4, 0}, {9, 0}, {13, 4}, {0, 4}, {4, 8}, {9, 8}}));
        EXPECT_EQ(MarkersOf(*border->GetAssembledDesign(), 3), (Markers{{0, 0}, {14, 0}, {0, 7}, {14, 7}}));
    }
    {
        SCOPED_TRACE("rotated");
        const auto border = build(1);
        ASSERT_NE(border->GetAssembledDesign(), nullptr);
        EXPECT_EQ(border->GetWidth(), 17);
        EXPECT_EQ(border->GetHeight(), 12);
        const Markers sides = MarkersOf(*border->GetAssembledDesign());
        const Markers corners = MarkersOf(*border->GetAssembledDesign(), 3);
        ASSERT_EQ(sides.size(), 6u);
        ASSERT_EQ(corners.size(), 4u);
        for (const auto& at : Markers{{4, 0}, {9, 0}, {7, 11}, {12, 11}})
            EXPECT_EQ(sides.count(at), 1u) << at.first << ", " << at.second;
        for (const auto& at : Markers{{0, 0}, {16, 11}})
            EXPECT_EQ(corners.count(at), 1u) << at.first << ", " << at.second;
        // Footprint corners (left, top, width, height) other than the top-left.
        const auto turnedIn = [](const Markers& markers, int left, int top, int width, int height) {
            const int right = left + width - 1, bottom = top + height - 1;
            return markers.count({right, top}) + markers.count({left, bottom}) + markers.count({right, bottom});
        };
        EXPECT_EQ(turnedIn(sides, 15, 4, 2, 4), 1u);
        EXPECT_EQ(turnedIn(sides, 0, 4, 2, 4), 1u);
        EXPECT_EQ(turnedIn(corners, 14, 0, 3, 3), 1u);
        EXPECT_EQ(turnedIn(corners, 0, 9, 3, 3), 1u);
    }
}

} // namespace
