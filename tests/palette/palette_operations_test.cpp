/*
 * Checks the palette operations against an active document: counting which colours are in use,
 * resizing and reordering the palette, deleting a colour and replacing one colour by another.
 * Entries are named by their starting number, so after a renumbering the name tells which thread
 * an entry is, while its index tells where it went. A stitch has kept its thread when the entry at
 * its new index still bears the old name. The tests read results back through the document, and
 * where a message box is due they set its expected answer before the call.
 */
#include "palette/palette_operations.h"

#include "chart/cell.h"
#include "foundation/progress_windows.h"
#include "lines/annotation_set.h"
#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "lines/symbol_annotation.h"
#include "palette/colour_usage_flags.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "palette_fixture.h"
#include "platform/windows/message_box.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_codes.h"
#include "support/modal_expectations.h"
#include "tools/area_selection.h"
#include "tools/replace_design_colour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PaletteOperationsTest : public PaletteTest {
protected:
    // The current colours, stitch code and area selection are reached through free functions, not
    // through the fixture, so they are put back here for the next test. This happens before the
    // base class takes away the active document.
    void TearDown() override
    {
        ResetCurrentColours();
        SetCurrentStitchCode(0x1111);
        GetActiveAreaSelection().Clear();
        PaletteTest::TearDown();
    }
    void Stitch(int x, int y, int colour) { Doc().SetCellAt(x, y, CCell(colour)); }
    int At(int x, int y) { return Doc().GetCellAt(x, y)->GetTopLeft(); }
    // Names entries 1 to last as c1, c2 and so on. Index 0 gets no name because real colours start
    // at 1. Calling it again restores both the count and the names after a test has removed an
    // entry.
    void NameColours(int last)
    {
        Doc().SetLastColourIndex(last);
        for (int i = 1; i <= last; ++i) {
            CString name;
            name.Format("c%d", i);
            Colour(i).SetName(name);
        }
    }
    CString Name(int i) { return Colour(i).GetName(); }
};

TEST_F(PaletteOperationsTest, UsageFlagsRecount)
{
    // Colour 7 sits only in part 5 of a stitch cell. It must count as used without counting as a
    // cross stitch, so the total is 2: colours 3 and 7.
    CStitchCell record;
    *record.GetPart(5) = CCell(7);
    Doc().SetStitchCellAt(1, 1, record);
    Stitch(0, 0, 3);
    Doc().Recompute();
    EXPECT_TRUE(Doc().HasCrossStitches(3));
    // An index of -1 asks whether any colour has such stitches.
    EXPECT_TRUE(Doc().HasCrossStitches(-1));
    EXPECT_FALSE(Doc().HasCrossStitches(7));
    EXPECT_TRUE(Doc().IsUsed(7));
    EXPECT_EQ(Doc().GetUsedCount(), 2);
    EXPECT_FALSE(Doc().IsUsed(0));
    EXPECT_FALSE(Doc().HasFrenchKnots(-1));

    // A bit switched on shows at once; one switched off stays shown, its
    // colour's button repainted, until the recount commits.
    std::vector<int> announced;
    // The callback captures nothing, so it reaches the local vector through this static pointer.
    static std::vector<int>* s_announced;
    s_announced = &announced;
    ColourUsageObserver observer;
    observer.redrawPaletteButton = [](int colour) { s_announced->push_back(colour); };
    SetColourUsageObserver(observer);
    Doc().BeginRecount();
    Doc().SetFlag(5, TRUE, USAGE_SINGLE_BACKSTITCH);
    EXPECT_TRUE(Doc().HasSingleBackstitch(5));
    Doc().SetFlag(5, FALSE, USAGE_SINGLE_BACKSTITCH);
    EXPECT_TRUE(Doc().IsUsed(5));
    // Colour 5 is announced twice, once for switching the bit on and once for switching it off.
    EXPECT_EQ(announced, (std::vector<int>{5, 5}));
    // Only colour 3 is marked again in this recount. Colour 7 therefore still shows as used until
    // the commit, and is dropped by it.
    Doc().MarkCell(CCell(3), USAGE_CROSS_STITCH);
    EXPECT_TRUE(Doc().IsUsed(7));
    Doc().CommitRecount();
    // The default observer must be back before the vector goes out of scope, as the callback would
    // otherwise write through a dangling pointer.
    SetColourUsageObserver(ColourUsageObserver());
    EXPECT_FALSE(Doc().IsUsed(5));
    EXPECT_FALSE(Doc().IsUsed(7));
    EXPECT_TRUE(Doc().IsUsed(3));

    // The flags survive a save and load on their own: the second document has no stitches, yet
    // reports colour 3 as its one used colour.
    MemoryStream stream;
    Doc().CColourUsageFlags::Save(stream);
    RewindStream(stream);
    TestDesignDoc other;
    other.CColourUsageFlags::Load(stream);
    EXPECT_TRUE(other.HasCrossStitches(3));
    EXPECT_EQ(other.GetUsedCount(), 1);
}

TEST_F(PaletteOperationsTest, SpecialtyStitchesCountByTheirColour)
{
    // Colours 0 and 300 are not real colours: neither may be counted.
    for (int colour : {4, 0, 300})
        Doc().AppendSpecialtyStitch(CPlacedStitch(1, 1, colour, nullptr), FALSE);
    Doc().Recompute();
    EXPECT_TRUE(Doc().HasSpecialtyStitches(4));
    EXPECT_TRUE(Doc().HasSpecialtyStitches(-1));
    EXPECT_TRUE(Doc().IsUsedAsThread(4));
    EXPECT_FALSE(Doc().HasCrossStitches(4));
    EXPECT_FALSE(Doc().IsUsed(0));
    EXPECT_EQ(Doc().GetUsedCount(), 1);

    // The background recount publishes a new stitch's bit at once and drops
    // the bit of a colour that no stitch uses any more at the commit.
    Doc().BeginRecount();
    // This stitch is handed to the recount but never added to the document, while the document's
    // own stitch of colour 4 is not marked again. The commit goes by what was marked, so 6 stays
    // and 4 goes.
    Doc().MarkPlacedStitch(CPlacedStitch(2, 2, 6, nullptr));
    EXPECT_TRUE(Doc().HasSpecialtyStitches(6));
    EXPECT_TRUE(Doc().HasSpecialtyStitches(4));
    Doc().CommitRecount();
    EXPECT_FALSE(Doc().IsUsed(4));
    EXPECT_TRUE(Doc().HasSpecialtyStitches(6));
}

TEST_F(PaletteOperationsTest, BeadOnlyColourDoesNotCountAsThread)
{
    Doc().BeginRecount();
    Doc().SetFlag(2, TRUE, USAGE_BEAD);
    Doc().CommitRecount();
    EXPECT_EQ(Doc().GetUsedCount(), 1);
    EXPECT_EQ(Doc().GetUsedThreadCount(), 0);
    ColourUsageObserver observer;
    // Colour 1 is declared a bead colour, so the search for a thread colour has to pass over it
    // and settles on 2, which then gets the cross stitch bit.
    observer.isBeadColour = [](int colour) { return colour == 1 ? TRUE : FALSE; };
    SetColourUsageObserver(observer);
    Doc().EnsureOneThreadColourUsed();
    SetColourUsageObserver(ColourUsageObserver());
    EXPECT_TRUE(Doc().HasCrossStitches(2));
}

TEST_F(PaletteOperationsTest, ShrinkingKeepsUsedColoursInOrder)
{
    NameColours(10);
    Stitch(0, 0, 3);
    Stitch(1, 0, 5);
    Stitch(2, 0, 8);
    EXPECT_TRUE(SetPaletteColourCount(10, TRUE));
    // Four places for three used colours leave room for one unused entry, and c1 fills it. The
    // palette becomes c1, c3, c5, c8, so the stitches go from 3, 5, 8 to 2, 3, 4.
    EXPECT_TRUE(SetPaletteColourCount(4, TRUE));
    EXPECT_EQ(Doc().GetLastColourIndex(), 4);
    EXPECT_EQ(At(0, 0), 2);
    EXPECT_EQ(At(1, 0), 3);
    EXPECT_EQ(At(2, 0), 4);
    EXPECT_EQ(Name(1), CString("c1"));
    EXPECT_EQ(Name(2), CString("c3"));
    EXPECT_EQ(Name(4), CString("c8"));

    // Growing adds entries at the end and leaves the existing numbers alone.
    EXPECT_TRUE(SetPaletteColourCount(20, TRUE));
    EXPECT_EQ(Doc().GetLastColourIndex(), 20);
    EXPECT_EQ(At(0, 0), 2);
}

TEST_F(PaletteOperationsTest, TooFewColoursIsRefused)
{
    NameColours(5);
    Stitch(0, 0, 1);
    Stitch(1, 0, 2);
    Stitch(2, 0, 3);
    {
        ExpectMessageBox box("Too few colours selected, there are 3 used in the design", IDOK);
        EXPECT_FALSE(SetPaletteColourCount(2, TRUE));
    }
    EXPECT_EQ(Doc().GetLastColourIndex(), 5);
    // With FALSE as the second argument the refusal comes without a message box, so none is
    // expected here.
    EXPECT_FALSE(SetPaletteColourCount(2, FALSE));
}

TEST_F(PaletteOperationsTest, RemoveUnusedColoursLeavesOneInAnEmptyDesign)
{
    NameColours(6);
    // None of the six colours is used, yet one entry remains: the palette does not shrink to
    // nothing.
    RemoveUnusedColours(TRUE);
    EXPECT_EQ(Doc().GetLastColourIndex(), 1);
}

TEST_F(PaletteOperationsTest, RemoveUnusedColoursShowsItsProgressAndRestoresTheFlag)
{
    NameColours(6);
    Stitch(2, 0, 2);
    Stitch(5, 1, 5);
    RemoveUnusedColours(TRUE);
    EXPECT_EQ(Doc().GetLastColourIndex(), 2);
    EXPECT_EQ(GetProgressWindow(), nullptr) << "the progress box is closed again";
    // The setter returns the previous value, so a FALSE result shows that the flag was already off
    // after the operation.
    EXPECT_FALSE(SetRemapProgress(FALSE)) << "the remap-progress flag is cleared";
}

TEST_F(PaletteOperationsTest, MoveColourShiftsTheColoursBetween)
{
    NameColours(6);
    for (int i = 1; i <= 6; ++i)
        Stitch(i, 0, i);
    // Entry 2 goes to place 5, and entries 3, 4 and 5 each move down by one. Entries 1 and 6 lie
    // outside the range and stay.
    MoveColour(2, 5);
    const char* expected[] = {"", "c1", "c3", "c4", "c5", "c2", "c6"};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(Name(i), CString(expected[i])) << i;
        // Every stitch keeps its thread: the entry now at its index.
        EXPECT_EQ(Name(At(i, 0)), CString("c") + CString(std::to_string(i))) << i;
    }
    // The opposite move undoes the first one exactly.
    MoveColour(5, 2);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(Name(i), CString("c") + CString(std::to_string(i)));
}

TEST_F(PaletteOperationsTest, EverySchemeMovesAndSelectionsLimitTheCells)
{
    NameColours(3);
    // The copy becomes scheme 1. Its first entry is named n1 so that it can be told apart from c1
    // in the original scheme.
    Doc().DuplicatePalette(0);
    Doc().SetPaletteChartName(1, "Night");
    Doc().GetColourRef("Night", 1).SetName("n1");
    Doc().SetChartName("", FALSE);
    Stitch(0, 0, 1);
    Stitch(5, 5, 1);
    CAreaSelection selection;
    selection.SelectRect(10, 10, 0, 0, 3, 3);
    int remap[256];
    // The map starts as the identity, so only the two entries changed below, 1 and 3, trade
    // places.
    for (int i = 0; i < 256; ++i)
        remap[i] = i;
    remap[1] = 3;
    remap[3] = 1;
    RemapDesignColours(remap, nullptr, 3, &selection);
    // The palette entries swap in both schemes, but cells are renumbered only inside the
    // selection. The stitch at (0, 0) follows its thread to 3, while the one at (5, 5) keeps index
    // 1 and so now shows the former c3.
    EXPECT_EQ(At(0, 0), 3);
    EXPECT_EQ(At(5, 5), 1);
    EXPECT_EQ(Name(3), CString("c1"));
    EXPECT_EQ(Doc().GetColour("Night", 3).GetName(), CString("n1"));
    EXPECT_TRUE(Doc().IsChanged());
}

TEST_F(PaletteOperationsTest, LinesKnotsAndAnnotationsCountAndMove)
{
    NameColours(4);
    Doc().AddLine(CLineSegment(CShortPoint(2, 2), CShortPoint(2, 2), 3, FALSE)); // a knot
    Doc().AddLine(CLineSegment(CShortPoint(0, 0), CShortPoint(4, 0), 2, TRUE));
    Doc().AddLineObject(CLineObject(1, 1, 4, 0));
    // A symbol annotation refers to a colour without using it: the count below is 3, for colours
    // 2, 3 and 4. Its index must still follow when the palette is reordered.
    Doc().GetAnnotations().AddSymbol(CSymbolAnnotation(1, SYMBOL_KIND_CROSS));
    Doc().Recompute();
    EXPECT_TRUE(Doc().HasFrenchKnots(3));
    EXPECT_TRUE(Doc().HasFrenchKnots(-1));
    EXPECT_FALSE(Doc().HasCrossStitches(3));
    EXPECT_TRUE(Doc().HasDoubleBackstitch(2));
    // The line object counts as cross stitches of its colour.
    EXPECT_TRUE(Doc().HasCrossStitches(4));
    EXPECT_EQ(Doc().GetUsedCount(), 3);

    MoveColour(1, 4); // 2, 3, 4 move down by one
    CLineSegment line;
    Doc().GetLine(&line, 0);
    EXPECT_EQ(Name(line.GetColour()), CString("c3"));
    Doc().GetLine(&line, 1);
    EXPECT_EQ(Name(line.GetColour()), CString("c2"));
    CLineObject object;
    Doc().GetLineObject(&object, 0);
    EXPECT_EQ(Name(object.GetColour()), CString("c4"));
    EXPECT_EQ(Name(Doc().GetAnnotations().GetSymbol(0)->GetIndex()), CString("c1"));
}

constexpr const char* kColourUsed =
    "The current colour is used in the design ! If it is removed all stitches of that colour will be "
    "deleted.\nDo you wish to continue ?";

TEST_F(PaletteOperationsTest, DeleteCurrentColourRemovesItAndMovesTheOthersDown)
{
    struct Case {
        int pos;
        const char* names[4];  // colours 1..3 after the removal (2 left)
    } cases[] = {{3, {"", "c1", "c2"}}, {1, {"", "c2", "c3"}}, {2, {"", "c1", "c3"}}};
    // The cases share one document, so each pass first brings the palette back to three named
    // colours and lays the three stitches again.
    for (const Case& c : cases) {
        NameColours(3);
        Stitch(0, 0, 1);
        Stitch(1, 0, 2);
        Stitch(2, 0, 3);
        SetCurrentThreadColour(c.pos);
        {
            ExpectMessageBox box(kColourUsed, IDYES);
            DeleteCurrentColour();
        }
        EXPECT_EQ(Doc().GetLastColourIndex(), 2) << c.pos;
        for (int i = 1; i <= 2; ++i)
            EXPECT_EQ(Name(i), CString(c.names[i])) << c.pos << " " << i;
        // The removed colour's stitch is gone; the others keep their thread.
        for (int x = 0; x < 3; ++x) {
            // The stitch in column x started with colour x + 1. With colour 1 removed, columns 1
            // and 2 go from 2 and 3 to 1 and 2, where the entries are now c2 and c3.
            if (x + 1 == c.pos)
                EXPECT_EQ(At(x, 0), 0) << c.pos;
            else
                EXPECT_EQ(Name(At(x, 0)), CString("c") + CString(std::to_string(x + 1))) << c.pos;
        }
    }
}

TEST_F(PaletteOperationsTest, DeleteCurrentColourAsksOnlyForAUsedColourAndNoKeepsIt)
{
    NameColours(3);
    Stitch(0, 0, 2);
    SetCurrentThreadColour(2);
    {
        ExpectMessageBox box(kColourUsed, IDNO);
        DeleteCurrentColour();
    }
    EXPECT_EQ(Doc().GetLastColourIndex(), 3);
    EXPECT_EQ(At(0, 0), 2);

    SetCurrentThreadColour(3);
    DeleteCurrentColour();  // unused: no question
    EXPECT_EQ(Doc().GetLastColourIndex(), 2);
    EXPECT_EQ(At(0, 0), 2);
}

TEST_F(PaletteOperationsTest, DeleteCurrentColourWithASelectionKeepsAColourUsedOutside)
{
    NameColours(3);
    Stitch(0, 0, 2);
    Stitch(8, 8, 2);
    // In half cells: one line crosses the selection's right edge (cells 0
    // to 2, so half cell 6), one ends on it.
    Doc().AddLine(CLineSegment(CShortPoint(2, 2), CShortPoint(10, 2), 2, FALSE));
    // This line ends exactly on the selection's edge at half cell 6, so it lies wholly inside and
    // is deleted.
    Doc().AddLine(CLineSegment(CShortPoint(0, 4), CShortPoint(6, 4), 2, FALSE));
    GetActiveAreaSelection().SelectRect(10, 10, 0, 0, 3, 3);
    SetCurrentThreadColour(2);
    {
        ExpectMessageBox box(kColourUsed, IDYES);
        DeleteCurrentColour();
    }
    EXPECT_EQ(At(0, 0), 0);
    EXPECT_EQ(At(8, 8), 2);
    // The stitch at (8, 8) and the rest of the crossing line still need colour 2, so its entry
    // stays and nothing is renumbered.
    EXPECT_EQ(Doc().GetLastColourIndex(), 3);
    // Only the crossing line's part outside is left.
    ASSERT_EQ(Doc().GetLineCount(), 1);
    CLineSegment line;
    Doc().GetLine(&line, 0);
    // The line from 2 to 10 is cut at the edge, which leaves the piece from 6 to 10.
    EXPECT_EQ(line.GetStartHalf(), CShortPoint(6, 2));
    EXPECT_EQ(line.GetEndHalf(), CShortPoint(10, 2));
    EXPECT_EQ(line.GetColour(), 2);
}

TEST_F(PaletteOperationsTest, DeleteCurrentColourTakesTheBeadColourOfTheBeadTool)
{
    NameColours(3);
    SetCurrentThreadColour(1);
    SetCurrentBeadColour(-1);
    // With this stitch code the drawing colour is the current bead colour, here -1, and not thread
    // colour 1.
    SetCurrentStitchCode(0xFFF7);
    EXPECT_EQ(GetCurrentDrawingColour(), -1);
    // No bead colour chosen: nothing is renumbered.
    DeleteCurrentColour();
    EXPECT_EQ(Doc().GetLastColourIndex(), 3);
    SetCurrentBeadColour(3);
    DeleteCurrentColour();
    EXPECT_EQ(Doc().GetLastColourIndex(), 2);
    // Entry 3, the bead colour, was removed. Had the thread colour been taken, c2 would now be
    // first.
    EXPECT_EQ(Name(1), CString("c1"));
}

TEST_F(PaletteOperationsTest, ReplaceDesignColourReachesEveryKindOfStitch)
{
    NameColours(4);
    Stitch(0, 0, 2);
    Doc().AddLine(CLineSegment(CShortPoint(0, 0), CShortPoint(4, 0), 2, FALSE));
    Doc().AddLine(CLineSegment(CShortPoint(0, 0), CShortPoint(4, 0), 3, FALSE));
    Doc().AddLineObject(CLineObject(1, 1, 2, 0));
    ReplaceDesignColour(2, 4, TRUE);
    EXPECT_EQ(At(0, 0), 4);
    CLineSegment line;
    Doc().GetLine(&line, 0);
    EXPECT_EQ(line.GetColour(), 4);
    CLineObject object;
    Doc().GetLineObject(&object, 0);
    EXPECT_EQ(object.GetColour(), 4);
    EXPECT_TRUE(Doc().IsChanged());

    // Replacing by 0 deletes: the cell is emptied, and the line and line object of colour 4 go.
    // The line of colour 3 survives and moves up to index 0.
    ReplaceDesignColour(4, 0, TRUE);
    EXPECT_EQ(At(0, 0), 0);
    ASSERT_EQ(Doc().GetLineCount(), 1);
    Doc().GetLine(&line, 0);
    EXPECT_EQ(line.GetColour(), 3);
    EXPECT_EQ(Doc().GetLineObjectCount(), 0);
}

} // namespace
