// The colour usage flags as edits register stitches and the stitch store's
// pass commits: a colour turns used at once, and unused at the commit.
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

TEST(StitchStoreCommitTest, NewColoursShowAtOnceAndGoneOnesWhenThePassCommits)
{
    CommitDesign design;
    CStitchStore& store = design;
    g_announced.clear(); // an earlier repeat of this test filled it
    ColourUsageObserver observer;
    observer.redrawPaletteButton = [](int colour) { g_announced.push_back(colour); };
    SetColourUsageObserver(observer);

    // Cells and lines written by an edit register at once: their colours
    // turn used and their palette entries are repainted, each once.
    design.SetCellAt(1, 1, CCell(3));
    design.SetCellAt(2, 1, CCell(3));
    CLineSegment line(CShortPoint(0, 0), CShortPoint(2, 2), 7, FALSE);
    design.CChart::AddLine(line);
    EXPECT_TRUE(store.HasCrossStitches(3));
    EXPECT_TRUE(store.HasSingleBackstitch(7));
    EXPECT_EQ(g_announced, (std::vector<int>{3, 7}));

    store.Restart(TRUE);
    while (store.RunIdleStep()) {
    }
    EXPECT_TRUE(store.HasCrossStitches(3));
    EXPECT_TRUE(store.HasSingleBackstitch(7));

    // Erased: the flags stay as committed until the next pass commits.
    design.SetCellAt(1, 1, CCell());
    design.SetCellAt(2, 1, CCell());
    store.Restart(TRUE);
    EXPECT_TRUE(store.HasCrossStitches(3));
    while (store.RunIdleStep()) {
    }
    EXPECT_FALSE(store.IsUsed(3));
    SetColourUsageObserver(ColourUsageObserver());
}
