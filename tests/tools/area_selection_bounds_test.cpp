/*
 * Sets up one selection per table row and checks both the box from GetBounds and its return value.
 * Boxes name their last cell, so a 12 by 7 grid gives 0, 0, 11, 6. An inverted selection still
 * fills in its box but returns FALSE.
 */
#include "tools/area_selection.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct BoundsCase {
    const char* name;
    void (*set)(CAreaSelection&);
    RECT bounds;
    BOOL result;
};

} // namespace

TEST(AreaSelectionBoundsTest, BoundsOfEachKindOfSelection)
{
    CTavelDoc document;
    document.AllocateGrid(12, 7);
    SetActiveDocument(&document);
    const BoundsCase cases[] = {
        {"none is the design", [](CAreaSelection&) {}, {0, 0, 11, 6}, TRUE},
        {"rectangle", [](CAreaSelection& s) { s.SetRectangle(2, 3, 4, 5, FALSE); }, {2, 3, 4, 5}, TRUE},
        {"inverted rectangle", [](CAreaSelection& s) { s.SetRectangle(2, 3, 4, 5, TRUE); }, {2, 3, 4, 5}, FALSE},
        {"cleared inverted", [](CAreaSelection& s) { s.SetRectangle(2, 3, 4, 5, TRUE); s.Clear(); },
         {0, 0, 11, 6}, TRUE},
        // Half cells halved toward zero; the rectangle an earlier
        // selection left is not the outline's.
        {"freehand",
         [](CAreaSelection& s) {
             s.SetRectangle(0, 0, 1, 1, FALSE);
             // In x, -3, 7 and 13 halve to -1, 3 and 6; in y, 9, 2 and 11 halve to 4, 1 and 5.
             // Rounding down would put the left edge at -2.
             s.SetFreehand({CShortPoint(-3, 9), CShortPoint(7, 2), CShortPoint(13, 11)}, FALSE);
         },
         {-1, 1, 6, 5}, TRUE},
    };
    for (const BoundsCase& c : cases) {
        CAreaSelection selection;
        c.set(selection);
        RECT box{};
        EXPECT_EQ(selection.GetBounds(&box), c.result) << c.name;
        EXPECT_EQ(box.left, c.bounds.left) << c.name;
        EXPECT_EQ(box.top, c.bounds.top) << c.name;
        EXPECT_EQ(box.right, c.bounds.right) << c.name;
        EXPECT_EQ(box.bottom, c.bounds.bottom) << c.name;
    }
    // The document is a local, so the active pointer has to be dropped before it is destroyed.
    SetActiveDocument(nullptr);
}
