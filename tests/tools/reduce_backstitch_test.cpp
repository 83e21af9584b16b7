// Reduce Backstitch Memory: the tidying of line lists by the worked
// examples, and the command run from the Tools menu with its dialog and
// its report.
#include "design_edit_fixture.h"

#include "foundation/progress_windows.h"
#include "stitches/placed_stitch.h"
#include "support/activation_watcher.h"
#include "support/sample_stitches.h"
#include "tools/line_stitch_reduction.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// A line between cell points, colour c, width w.
CLineSegment L(int x1, int y1, int x2, int y2, int colour = 1, int width = 256)
{
    CLineSegment line;
    line.SetStartFixed(CIntPoint(x1 * 256, y1 * 256));
    line.SetEndFixed(CIntPoint(x2 * 256, y2 * 256));
    line.SetColour(colour);
    line.SetWidth(width);
    return line;
}

std::string Text(const std::vector<CLineSegment>& lines)
{
    std::string s;
    for (const CLineSegment& l : lines)
        s += "(" + std::to_string(l.GetStartFixed().x / 256) + "," + std::to_string(l.GetStartFixed().y / 256) + ")-(" +
             std::to_string(l.GetEndFixed().x / 256) + "," + std::to_string(l.GetEndFixed().y / 256) + ")c" +
             std::to_string(l.GetColour()) + " ";
    return s;
}

// Each expected list is worked by hand from the merge and removal rules,
// most of them the edge cases the operation is known by (three collinear
// pieces become one, a head-to-head pair merges, a reversed repeat goes
// once, a line on a longer one of another colour splits it round itself).
TEST(LineStitchReduction, WorkedExamples)
{
    struct Case {
        const char* name;
        std::vector<CLineSegment> lines;
        bool merge;
        bool duplicates;
        const char* expected;
    };
    const Case cases[] = {
        {"three collinear become one", {L(0, 0, 1, 0), L(1, 0, 2, 0), L(2, 0, 3, 0)}, true, true, "(0,0)-(3,0)c1 "},
        {"head to head merge", {L(0, 0, 1, 0), L(2, 0, 1, 0)}, true, true, "(0,0)-(2,0)c1 "},
        {"other colour stays apart", {L(0, 0, 1, 0), L(1, 0, 2, 0, 2)}, true, true, "(0,0)-(1,0)c1 (1,0)-(2,0)c2 "},
        {"other width stays apart", {L(0, 0, 1, 0), L(1, 0, 2, 0, 1, 512)}, true, true,
         "(0,0)-(1,0)c1 (1,0)-(2,0)c1 "},
        {"a turn stays apart", {L(0, 0, 1, 0), L(1, 0, 2, 1)}, true, true, "(0,0)-(1,0)c1 (1,0)-(2,1)c1 "},
        {"reversed repeat removed once", {L(0, 0, 1, 1), L(1, 1, 0, 0)}, false, true, "(1,1)-(0,0)c1 "},
        {"inside a longer line", {L(1, 0, 2, 0), L(0, 0, 4, 0)}, false, true, "(0,0)-(4,0)c1 "},
        // Removal compares no colours: a line of another colour lying on a
        // longer one splits it round itself, three lines where there were
        // two; merging cannot join the pieces across the other colour.
        {"other colour on top", {L(0, 0, 4, 0), L(1, 0, 2, 0, 2)}, false, true,
         "(0,0)-(1,0)c1 (1,0)-(2,0)c2 (2,0)-(4,0)c1 "},
        {"other colour on top, merging on", {L(0, 0, 4, 0), L(1, 0, 2, 0, 2)}, true, true,
         "(0,0)-(1,0)c1 (1,0)-(2,0)c2 (2,0)-(4,0)c1 "},
        // The longer line of another colour covers the shorter one, which
        // goes.
        {"covered by another colour", {L(1, 0, 2, 0, 2), L(0, 0, 4, 0)}, false, true, "(0,0)-(4,0)c1 "},
        {"repeat in another colour", {L(0, 0, 1, 1, 2), L(1, 1, 0, 0)}, false, true, "(1,1)-(0,0)c1 "},
        {"same colour inside is split off", {L(0, 0, 4, 0), L(1, 0, 2, 0)}, false, true,
         "(0,0)-(1,0)c1 (1,0)-(2,0)c1 (2,0)-(4,0)c1 "},
        {"split pieces merge back", {L(0, 0, 4, 0), L(1, 0, 2, 0)}, true, true, "(0,0)-(4,0)c1 "},
        {"shared end trims", {L(0, 0, 4, 0), L(0, 0, 1, 0)}, false, true, "(1,0)-(4,0)c1 (0,0)-(1,0)c1 "},
        {"knots of one colour", {L(3, 3, 3, 3), L(3, 3, 3, 3)}, true, true, "(3,3)-(3,3)c1 "},
        // Two knots at one point: the later one goes, whatever its colour.
        {"knots of two colours", {L(3, 3, 3, 3), L(3, 3, 3, 3, 2)}, true, true, "(3,3)-(3,3)c1 "},
        {"merging off", {L(0, 0, 1, 0), L(1, 0, 2, 0)}, false, true, "(0,0)-(1,0)c1 (1,0)-(2,0)c1 "},
    };
    for (const Case& c : cases) {
        LineReductionOptions options;
        options.merge = c.merge;
        options.removeDuplicates = c.duplicates;
        EXPECT_EQ(Text(ReduceLineStitches(c.lines, options)), c.expected) << c.name;
    }
}

TEST(LineStitchReduction, AKnotAndABeadAtOnePointBothStay)
{
    CLineSegment bead = L(2, 2, 2, 2);
    bead.SetBeadFlag(TRUE);
    LineReductionOptions options;
    EXPECT_EQ(ReduceLineStitches({L(2, 2, 2, 2), bead}, options).size(), 2u);
}

// Layer 1 kept apart (a hidden or fixed layer): its lines neither merge
// with, repeat nor trim the lines of other layers, while lines of layers
// 0 and 2 meet as any lines do, and layer 1's own lines meet each other.
// Worked by hand from the merge and removal rules.
TEST(LineStitchReduction, ALayerKeptApartMeetsOnlyItsOwnLines)
{
    const auto on = [](CLineSegment line, int layer) {
        line.SetLayer(layer);
        return line;
    };
    const auto text = [](const std::vector<CLineSegment>& lines) {
        std::string s;
        for (const CLineSegment& l : lines)
            s += Text({l}) + "L" + std::to_string(l.GetLayer()) + " ";
        return s;
    };
    const struct {
        const char* name;
        std::vector<CLineSegment> lines;
        std::uint32_t apart;
        const char* expected;
    } cases[] = {
        {"a repeat on the layer apart", {on(L(2, 3, 8, 3), 0), on(L(2, 3, 8, 3), 1)}, 2,
         "(2,3)-(8,3)c1 L0 (2,3)-(8,3)c1 L1 "},
        {"a repeat, no layer apart", {on(L(2, 3, 8, 3), 0), on(L(2, 3, 8, 3), 1)}, 0, "(2,3)-(8,3)c1 L1 "},
        {"a continuation on the layer apart", {on(L(2, 3, 8, 3), 0), on(L(8, 3, 12, 3), 1)}, 2,
         "(2,3)-(8,3)c1 L0 (8,3)-(12,3)c1 L1 "},
        {"a continuation, no layer apart", {on(L(2, 3, 8, 3), 0), on(L(8, 3, 12, 3), 1)}, 0, "(2,3)-(12,3)c1 L0 "},
        {"inside a line of the layer apart", {on(L(0, 0, 4, 0), 1), on(L(1, 0, 2, 0), 0)}, 2,
         "(0,0)-(4,0)c1 L1 (1,0)-(2,0)c1 L0 "},
        {"layers 0 and 2 still meet", {on(L(2, 3, 8, 3), 0), on(L(8, 3, 12, 3), 2)}, 2, "(2,3)-(12,3)c1 L0 "},
        {"within the layer apart", {on(L(2, 3, 8, 3), 1), on(L(8, 3, 12, 3), 1), on(L(3, 3, 4, 3), 1)}, 2,
         "(2,3)-(12,3)c1 L1 "},
        {"knots at one point", {on(L(3, 3, 3, 3), 0), on(L(3, 3, 3, 3), 1)}, 2,
         "(3,3)-(3,3)c1 L0 (3,3)-(3,3)c1 L1 "},
    };
    for (const auto& c : cases) {
        LineReductionOptions options;
        options.separateLayers = c.apart;
        EXPECT_EQ(text(ReduceLineStitches(c.lines, options)), c.expected) << c.name;
    }
}

using ReduceBackstitchTest = DesignEditTest;

// Tools > Reduce Backstitch Memory with layer 2 (layer 1 here) hidden or
// fixed: its repeat of layer 1's line and its continuation of it stay on
// layer 2, and layer 1's line stays shown (worked by hand: lines of a
// hidden or fixed layer meet only their own layer's).
TEST_F(ReduceBackstitchTest, TheLinesOfAHiddenOrFixedLayerAreReducedOnTheirOwn)
{
    for (const bool hidden : {true, false}) {
        doc->DeleteAllLines();
        doc->SetLayerVisible(1, TRUE);
        doc->SetLayerFixed(1, FALSE);
        doc->ApplyLayerState();
        for (const auto& [line, layer] : {std::pair{L(2, 3, 8, 3), 0}, std::pair{L(2, 3, 8, 3), 1},
                                          std::pair{L(8, 3, 12, 3), 1}}) {
            CLineSegment on = line;
            on.SetLayer(layer);
            doc->AddLine(on);
        }
        doc->SetLayerVisible(1, !hidden);
        doc->SetLayerFixed(1, !hidden);
        doc->ApplyLayerState();
        ASSERT_EQ(doc->GetParkedLineCount(), 2);
        // The view repaints under the report of the saving: by then the
        // lines of layer 2 are parked again, only layer 1's line is shown.
        std::vector<int> shownAtReport;
        {
            ModalRecorder answers([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                if (request.kind != ModalKind::MessageBox)
                    return std::nullopt;
                shownAtReport.push_back(doc->GetLineCount());
                return IDOK;
            });
            ScopedModalHook drive(DriveDialog(255, [](HWND) {}));
            Command(4243);
        }
        EXPECT_EQ(shownAtReport, std::vector<int>{1}) << hidden;
        ASSERT_EQ(doc->GetLineCount(), 1) << hidden;
        CLineSegment line;
        doc->GetLine(&line, 0);
        EXPECT_EQ(Text({line}), "(2,3)-(8,3)c1 ") << hidden;
        EXPECT_EQ(line.GetLayer(), 0) << hidden;
        // Layer 2's two lines continue each other: one line, still parked.
        ASSERT_EQ(doc->GetParkedLineCount(), 1) << hidden;
        doc->GetParkedLine(&line, 0);
        EXPECT_EQ(Text({line}), "(2,3)-(12,3)c1 ") << hidden;
        EXPECT_EQ(line.GetLayer(), 1) << hidden;
    }
}

TEST_F(ReduceBackstitchTest, CommandMergesTheLinesAndReportsTheSaving)
{
    doc->AddLine(L(0, 0, 1, 0));
    doc->AddLine(L(1, 0, 2, 0));
    doc->AddLine(L(2, 0, 3, 0));
    doc->SetChangedSinceUndoStep(TRUE);
    // The dialog counts the three lines it was given while it works.
    std::string total;
    {
        ExpectMessageBox box("66.7% of backstitch memory has been saved", IDOK);
        HWND shown = nullptr;
        ScopedModalHook drive(DriveDialog(255, [&shown](HWND dialog) { shown = dialog; }));
        ModalRecorder reading([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            char text[64] = {};
            if (request.kind == ModalKind::MessageBox && shown && GetDlgItemText(shown, 1540, text, sizeof text))
                total = text;
            return std::nullopt;
        });
        Command(4243);
    }
    EXPECT_EQ(total, "Total 3 Stitches");
    EXPECT_EQ(LastStepName(), "process backstitch");
    ASSERT_EQ(doc->GetLineCount(), 1);
    CLineSegment line;
    doc->GetLine(&line, 0);
    EXPECT_EQ(line.GetEndFixed(), CIntPoint(3 * 256, 0));
    Undo();
    EXPECT_EQ(doc->GetLineCount(), 3);

    // A design without lines saved nothing; a list that grows (duplicates
    // only, a line of another colour inside another splits it round
    // itself: three lines where there were two) reports the -50.0% of the
    // worked example.
    doc->DeleteAllLines();
    {
        ExpectMessageBox box("0.0% of backstitch memory has been saved", IDOK);
        ScopedModalHook drive(DriveDialog(255, [](HWND) {}));
        Command(4243);
    }
    doc->AddLine(L(0, 0, 4, 0));
    doc->AddLine(L(1, 0, 2, 0, 2));
    {
        ExpectMessageBox box("-50.0% of backstitch memory has been saved", IDOK);
        ScopedModalHook drive(DriveDialog(255, [](HWND dialog) { SimulateClick(GetDlgItem(dialog, 1655)); }));
        Command(4243);
    }
    EXPECT_EQ(doc->GetLineCount(), 3);
}

// Lines in 1/256 cell, colour 1, whose directions reduce to different
// straights and which lie on one another within the 0.05 unit a point on a
// segment may be off (distances |2000 y - 3 x| / |(2000, 3)| from the
// line of Q (0,0)-(2000,3), worked by hand):
// - R (0,0)-(667,1) shares Q's start; its far end is 1 / 2000.002, about
//   0.0005 unit, off Q: R lies on Q and goes.
// - R (667,1)-(1334,2), strictly inside Q, shares neither an end nor a
//   direction: its ends are 0.0005 and 2 / 2000.002 = 0.001 unit off Q,
//   so R lies on Q and goes.
// - The same two with Q first: R's ends lie on Q, so Q is cut round R into
//   (0,0)-(667,1) and (1334,2)-(2000,3); those merge with R (directions
//   1/667 against 1/666 radians or so, within 0.001) back into Q.
// - The second case stretched across the 32-bit plane: Q
//   (-2000000000,-3)-(2000000000,3) and R (-666666667,-1)-(666666667,1),
//   whose ends are |4e9 x 2 - 6 x 1333333333| / 4e9 = 2 / 4e9 and
//   |4e9 x 4 - 6 x 2666666667| / 4e9 = 2 / 4e9 unit off Q: R goes.
// Each time one line of two is left, Q: 50.0% saved.
TEST_F(ReduceBackstitchTest, ALineLyingOnAnotherWithinTheSlackGoes)
{
    const auto fixed = [](const std::array<int, 4>& ends) {
        CLineSegment line;
        line.SetStartFixed(CIntPoint(ends[0], ends[1]));
        line.SetEndFixed(CIntPoint(ends[2], ends[3]));
        line.SetColour(1);
        line.SetWidth(256);
        return line;
    };
    const std::array<int, 4> q = {0, 0, 2000, 3}, wide = {-2000000000, -3, 2000000000, 3};
    const struct {
        const char* name;
        std::array<int, 4> first, second, left;
    } cases[] = {
        {"sharing an end", {0, 0, 667, 1}, q, q},
        {"strictly inside", {667, 1, 1334, 2}, q, q},
        {"strictly inside, the longer first", q, {667, 1, 1334, 2}, q},
        {"strictly inside, across the plane", {-666666667, -1, 666666667, 1}, wide, wide},
    };
    for (const auto& row : cases) {
        doc->DeleteAllLines();
        doc->AddLine(fixed(row.first));
        doc->AddLine(fixed(row.second));
        {
            ExpectMessageBox box("50.0% of backstitch memory has been saved", IDOK);
            ScopedModalHook drive(DriveDialog(255, [](HWND) {}));
            Command(4243);
        }
        ASSERT_EQ(doc->GetLineCount(), 1) << row.name;
        CLineSegment line;
        doc->GetLine(&line, 0);
        EXPECT_EQ(line.GetStartFixed(), CIntPoint(row.left[0], row.left[1])) << row.name;
        EXPECT_EQ(line.GetEndFixed(), CIntPoint(row.left[2], row.left[3])) << row.name;
    }
}

// After the lines, the command offers to remove the placed stitches that a
// later one repeats, with a progress box while it looks.
TEST_F(ReduceBackstitchTest, RepeatedNeedlepointStitchesAreRemovedUnderAProgressBox)
{
    const auto tent = MakeDiagonalStitch("tent");
    doc->AppendSpecialtyStitch(CPlacedStitch(2, 2, 1, tent.get()), FALSE);
    doc->AppendSpecialtyStitch(CPlacedStitch(2, 2, 2, tent.get()), FALSE);
    doc->AppendSpecialtyStitch(CPlacedStitch(3, 2, 1, tent.get()), FALSE);
    ActivationWatcher watcher;
    std::vector<std::string> messages;
    ScopedModalHook drive(DriveDialog(255, [](HWND) {}));
    ModalRecorder boxes([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::MessageBox)
            return std::nullopt;
        messages.push_back(request.text);
        if (request.text != "Would you like to search for unrequired needlepoint stitches?")
            return IDOK;
        // The progress box, when it opens, takes the activation from here.
        watcher.Watch();
        return IDYES;
    });
    Command(4243);
    ASSERT_EQ(messages.size(), 3u);
    // One stitch of three repeated at its place: 1 / 3 removed.
    EXPECT_EQ(messages[2], "33.3% of unused needlepoint stitches have been removed");
    EXPECT_EQ(watcher.TemplateIds(), std::vector<int>{149}) << "the progress box showed";
    ASSERT_EQ(doc->GetSpecialtyStitchCount(), 2);
    EXPECT_EQ(doc->GetSpecialtyStitch(0)->GetColour(), 2);
    EXPECT_EQ(GetProgressWindow(), nullptr) << "the box is closed again";
}

TEST_F(ReduceBackstitchTest, ProcessIsDisabledWithBothBoxesCleared)
{
    BOOL enabled = TRUE;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 255)
            return std::nullopt;
        SimulateClick(GetDlgItem(request.window, 1654));
        SimulateClick(GetDlgItem(request.window, 1655));
        enabled = IsWindowEnabled(GetDlgItem(request.window, 1));
        return IDCANCEL;
    });
    Command(4243);
    EXPECT_FALSE(enabled);
}

// Lace designs show the lace stitch dialog; only torchon designs report in
// lace stitch words.
TEST_F(ReduceBackstitchTest, LaceDesignsProcessLaceStitch)
{
    struct Case {
        int type;
        const char* message;
    };
    for (const Case& c : {Case{2048, "0.0% of lace stitch memory has been saved"},
                          Case{8192, "0.0% of backstitch memory has been saved"}}) {
        doc->SetDesignType(c.type);
        ExpectMessageBox box(c.message, IDOK);
        ScopedModalHook drive(DriveDialog(294, [](HWND) {}));
        Command(4299);
        EXPECT_EQ(LastStepName(), "process lace stitch");
    }
}

} // namespace
