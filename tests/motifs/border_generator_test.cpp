// The border generator's layouts: sizes by style and rotation, where each
// piece lands and how it is turned, found through a marker cell in the
// piece's top-left corner of the assembled border.
#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "motifs/border_generator.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Markers = std::set<std::pair<int, int>>;

// A piece of width x height cells of colour 2 with colour 1 in its
// top-left cell.
CDesign* MarkedPiece(int width, int height)
{
    auto* piece = new CDesign;
    piece->AllocateGrid(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            piece->SetCellAt(x, y, CCell(x == 0 && y == 0 ? 1 : 2));
    return piece;
}

Markers MarkersOf(const CDesign& design)
{
    Markers markers;
    for (int y = 0; y < design.GetHeight(); y++)
        for (int x = 0; x < design.GetWidth(); x++)
            if (*const_cast<CDesign&>(design).GetCellAt(x, y) == CCell(1))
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

} // namespace
