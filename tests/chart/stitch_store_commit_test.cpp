// The committed colour usage flags change only when a pass of the stitch
// store commits; registrations go to the working flags.
#include "chart/design.h"
#include "lines/line_segment.h"
#include "palette/colour_usage_flags.h"

#include <gtest/gtest.h>

namespace {

class CommitDesign : public CDesign {
public:
    CommitDesign() { AllocateGrid(4, 4); }
};

std::vector<int> g_announced;

} // namespace

TEST(StitchStoreCommitTest, RegisteredStitchesShowOnlyWhenThePassCommits)
{
    CommitDesign design;
    CStitchStore& store = design;
    ColourUsageObserver observer;
    observer.redrawPaletteButton = [](int colour) { g_announced.push_back(colour); };
    SetColourUsageObserver(observer);

    // Cells and lines written by an edit register at once, into the
    // working flags only.
    design.SetCellAt(1, 1, CCell(3));
    CLineSegment line(CShortPoint(0, 0), CShortPoint(2, 2), 7, FALSE);
    design.CChart::AddLine(line);
    EXPECT_FALSE(store.IsUsed(3));
    EXPECT_FALSE(store.HasSingleBackstitch(7));
    // A line of an unused colour has its palette entry repainted at once.
    EXPECT_EQ(g_announced, std::vector<int>{7});

    store.Restart(TRUE);
    while (store.RunIdleStep()) {
    }
    EXPECT_TRUE(store.HasCrossStitches(3));
    EXPECT_TRUE(store.HasSingleBackstitch(7));

    // Erased: the flags stay as committed until the next pass commits.
    design.SetCellAt(1, 1, CCell());
    store.Restart(TRUE);
    EXPECT_TRUE(store.HasCrossStitches(3));
    while (store.RunIdleStep()) {
    }
    EXPECT_FALSE(store.IsUsed(3));
    SetColourUsageObserver(ColourUsageObserver());
}
