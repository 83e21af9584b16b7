// The stitched extents a design file carries are a hint until the idle
// recount; the idle handler fits the grid to them before its first recount
// step, so extents reaching outside the design must not make it grow.
#include "chart/design.h"
#include "chart/design_extents.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

TEST(LoadedExtentsTest, ExtentsOutsideTheDesignAreDropped)
{
    struct Case {
        std::vector<int> given, kept; // left, top, right, bottom
    };
    // A design of 10 x 8 cells: the extents are cell edges, 0..10 across
    // and 0..8 down.
    const std::vector<int> empty = {-1, -1, -2, -2};
    const Case cases[] = {
        {{0, 0, 10, 8}, {0, 0, 10, 8}},
        {{2, 3, 5, 6}, {2, 3, 5, 6}},
        {{0, 0, 11, 8}, empty},
        {{0, 0, 10, 9}, empty},
        {{-1, 0, 5, 5}, empty},
        {{0, -1, 5, 5}, empty},
        {{2, 6, 5, 3}, empty}, // upside down
        {empty, empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given[0] << "," << c.given[1] << " " << c.given[2] << "," << c.given[3]);
        CDesignExtents extents;
        extents.Set(c.given[0], c.given[1], c.given[2], c.given[3]);
        extents.DropIfOutside(10, 8);
        EXPECT_EQ(std::vector<int>({extents.GetLeft(), extents.GetTop(), extents.GetRight(), extents.GetBottom()}),
                  c.kept);
    }
}

// Opened as the user opens a file: a 4 x 4 design whose file claims
// extents of 3000 x 2000 cells keeps its size at the first idle fit.
TEST(LoadedExtentsTest, FarExtentsInAFileLeaveTheOpenedDesignItsSize)
{
    CTavelDoc source;
    source.AllocateGrid(4, 4);
    source.SetCellAt(1, 1, CCell(2));
    source.CDesignExtents::Set(0, 0, 3000, 2000);
    const std::string path = ::testing::TempDir() + "far_extents.wxs";
    ASSERT_TRUE(source.OnSaveDocument(path.c_str()));

    CTavelDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str()));
    SetActiveDocument(&loaded);
    loaded.Restart(TRUE);
    loaded.FitGridToContent();
    EXPECT_EQ(loaded.GetWidth(), 4);
    EXPECT_EQ(loaded.GetHeight(), 4);
    SetActiveDocument(nullptr);
    std::remove(path.c_str());
}
