// Whole-design commands of the running program on a design with a hidden
// or a fixed layer: the lines of that layer are moved, trimmed, scaled and
// renumbered with the others, so that showing or unfixing the layer
// afterwards gives the design the same command makes with every layer
// shown. Layer 2 of the user is layer 1 here.
#include "design_edit_fixture.h"

#include "chart/design.h"
#include "chart/layer_state.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "lines/line_segment.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_operations.h"
#include "tools/area_selection.h"
#include "tools/auto_repeat_settings.h"
#include "tools/clipboard_exchange.h"
#include "tools/crop_extend.h"
#include "tools/current_tool.h"
#include "tools/design_resize.h"
#include "tools/floating_copy.h"
#include "tools/replace_design_colour.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kCropTool = 4273, kScaleCommand = 4033;
constexpr const char* kLostPartQuestion = "Part of the design lies outside the area.\nDo you wish to crop anyway ?";

CLineSegment LayerLine(int x1, int y1, int x2, int y2, int colour, int layer)
{
    CLineSegment line;
    line.SetStartCell(CShortPoint((short)x1, (short)y1));
    line.SetEndCell(CShortPoint((short)x2, (short)y2));
    line.SetColour(colour);
    line.SetLayer(layer);
    return line;
}

// Ends in 1/256 cell, colour and layer of every line, visible then parked.
std::vector<std::vector<int>> AllLines(CTavelDoc* doc)
{
    std::vector<std::vector<int>> out;
    CLineSegment line;
    auto take = [&](const CLineSegment& l) {
        out.push_back({l.GetStartFixed().x, l.GetStartFixed().y, l.GetEndFixed().x, l.GetEndFixed().y, l.GetColour(),
                       l.GetLayer()});
    };
    for (int i = 0; i < doc->GetLineCount(); i++)
        take(*doc->GetLine(&line, i));
    for (int i = 0; i < doc->GetParkedLineCount(); i++)
        take(*doc->GetParkedLine(&line, i));
    return out;
}

// The lines of the design and of its placed items that are in the wrong
// list for the layer state: shown while their layer is hidden or fixed,
// or parked while it is shown and not fixed.
int LinesInTheWrongList(CTavelDoc* doc)
{
    int wrong = 0;
    CLineSegment line;
    const auto check = [&](CChart* chart) {
        // The own list as it is: GetLines would fix the items first.
        const std::pair<const CLineList*, bool> lists[] = {{chart->GetOwnLines(), false},
                                                           {chart->GetParkedLines(), true}};
        for (const auto& [list, parked] : lists) {
            for (int i = 0; i < list->GetCount(); i++) {
                list->GetAt(line, i);
                const bool apart = !doc->IsLayerVisible(line.GetLayer()) || doc->IsLayerFixed(line.GetLayer());
                wrong += apart != parked;
            }
        }
    };
    check(doc);
    for (int i = 0; i < doc->GetObjectCount(); i++)
        check(doc->GetObject(i));
    return wrong;
}

// The lines of one layer, visible and parked.
int LinesOnLayer(CTavelDoc* doc, int layer)
{
    int count = 0;
    for (const std::vector<int>& line : AllLines(doc))
        count += line[5] == layer;
    return count;
}

class ParkedLayerCommandsTest : public DesignEditTest {
protected:
    // The view at 10-pixel cells from the top-left again (a crop zooms it
    // to fit), no lines, layer 2 shown and not fixed.
    void ResetViewAndLayers()
    {
        view->SetViewPosition(ViewPosition{kCell, kCell, 0, 0});
        CRect client;
        view->GetClientRect(&client);
        view->UpdateVisibleCells(client.Width(), client.Height());
        doc->DeleteAllLines();
        doc->SetLayerVisible(1, TRUE);
        doc->SetLayerFixed(1, FALSE);
        doc->ApplyLayerState();
    }
};

// What a command left: the grid's size, the lines and the questions asked.
struct Outcome {
    int width = 0, height = 0;
    std::vector<std::vector<int>> lines;
    std::vector<std::string> questions;
};

} // namespace

// For each command: a 30 x 20 design with a stitched cell and lines on
// layers 1 and 2 (a line and a knot on layer 2) is changed once with every
// layer shown, and once each with layer 2 hidden and fixed, the layer
// shown or unfixed afterwards. Every question is answered Yes. The
// outcome with the layer hidden or fixed must be the outcome with it
// shown: the same size, the same lines at the same places in the same
// order, the same questions asked. Straight after each command every line
// is in the list its layer's state puts it in.
TEST_F(ParkedLayerCommandsTest, EveryWholeDesignCommandCarriesTheLinesOfHiddenAndFixedLayers)
{
    // With the lines each command leaves with every layer shown: the crop
    // loses the knot at (20, 15), the deleted columns cut the first line.
    // Some commands add lines of their own before the layer is hidden or
    // fixed (extra), so that what they do to them shows.
    const std::string file = ::testing::TempDir() + "parked_layers.wxs";
    // Two lines in the empty top-right corner, taken with Edit > Copy over
    // cells 22..26 by 0..3.
    const std::vector<CLineSegment> cornerLines = {LayerLine(22, 1, 25, 1, 1, 0), LayerLine(22, 2, 25, 3, 2, 1)};
    const auto copyCorner = [this] {
        Command(4010);
        Drag(22, 0, 26, 3);
    };
    const struct {
        const char* name;
        std::function<void(CTavelDoc*)> run;
        size_t lines;
        std::vector<CLineSegment> extra = {};
        // Lines added to a hidden layer join the list when it is shown, so
        // they come after the shown ones: compared in any order.
        bool anyOrder = false;
        // Lines (ends in 1/256 cell, colour, layer) that must be among
        // those left with every layer shown, worked by hand.
        std::vector<std::vector<int>> has = {};
    } commands[] = {
        {"scale", [](CTavelDoc*) { ResizeDesign(15, 10, FALSE); }, 3},
        {"crop", [](CTavelDoc*) { CropToRect(1, 1, 13, 12); }, 2},
        {"extend", [](CTavelDoc*) { ExtendDesign(3, 1, 2, 0, 0, TRUE); }, 3},
        // Columns 0..4 and rows 14..19 go: the second line is cut, the
        // knot lost.
        {"extend cropping", [](CTavelDoc*) { ExtendDesign(-5, 0, 0, -6, 0, TRUE); }, 2},
        {"centre", [](CTavelDoc*) { CentreDesign(); }, 3},
        {"rotate", [](CTavelDoc* doc) { doc->Transform(1, 1); }, 3},
        {"reflect", [](CTavelDoc* doc) { doc->Transform(4, 1); }, 3},
        {"insert rows", [](CTavelDoc* doc) { doc->InsertRows(4, 2); }, 3},
        {"delete columns", [](CTavelDoc* doc) { doc->DeleteColumns(3, 2); }, 4},
        {"move colour", [](CTavelDoc*) { MoveColour(2, 4); }, 3},
        {"replace colour", [](CTavelDoc*) { ReplaceDesignColour(2, 4, TRUE); }, 3},
        // The second line twice on layer 2: one copy goes.
        {"reduce backstitch",
         [this](CTavelDoc*) {
             ScopedModalHook drive(DriveDialog(255, [](HWND) {}));
             Command(4243);
         },
         3,
         {LayerLine(4, 5, 14, 9, 2, 1)}},
        // Colour 2 is deleted with the line of that colour; 3 becomes 2.
        {"delete colour",
         [](CTavelDoc*) {
             SetCurrentThreadColour(2);
             DeleteCurrentColour();
         },
         2},
        // A line of colour 6 on layer 1 too: colours 4 and 5 go, 6 becomes
        // 4 while 2 and 3, used on layer 2 alone, stay.
        {"remove unused colours", [](CTavelDoc*) { RemoveUnusedColours(FALSE); }, 4, {LayerLine(0, 0, 3, 0, 5, 0)}},
        {"scale then undo",
         [this](CTavelDoc*) {
             RecordUndoStep("scale", TRUE);
             ResizeDesign(15, 10, FALSE);
             Undo();
         },
         3},
        // Edit > Copy over cells 0..15 by 0..10 takes the first two lines
        // whole; stamped with its corner at (12, 8) they come once more:
        // 3 + 2 = 5 lines (worked by hand).
        {"copy and stamp",
         [this](CTavelDoc*) {
             ASSERT_TRUE(CopyAreaToClipboard(view->CellToPixelX(0) + 1, view->CellToPixelY(0) + 1,
                                             view->CellToPixelX(15) + 1, view->CellToPixelY(10) + 1, FALSE, FALSE));
             PasteFloatingDesign(12, 8, 0, 1);
             ReplaceFloatingCopy(nullptr);
         },
         5, {}, true},
        // The same copy stamped with a selection of cells 0..20 by 0..19:
        // the lines, moved by (12, 8), are cut at its right edge, x = 21.
        // Layer 1's (14, 11)-(24, 11) ends at (21, 11); layer 2's
        // (16, 13)-(26, 17) climbs 4 rows in 10 columns and ends at
        // (21, 13 + 5 x 0.4) = (21, 15).
        {"copy and stamp in a selection",
         [this](CTavelDoc*) {
             ASSERT_TRUE(CopyAreaToClipboard(view->CellToPixelX(0) + 1, view->CellToPixelY(0) + 1,
                                             view->CellToPixelX(15) + 1, view->CellToPixelY(10) + 1, FALSE, FALSE));
             GetActiveAreaSelection().SetRectangle(0, 0, 20, 19, FALSE);
             PasteFloatingDesign(12, 8, 0, 1);
             GetActiveAreaSelection().Clear();
             ReplaceFloatingCopy(nullptr);
         },
         5, {}, true,
         {{14 * 256, 11 * 256, 21 * 256, 11 * 256, 1, 0}, {16 * 256, 13 * 256, 21 * 256, 15 * 256, 2, 1}}},
        // The same copy stamped with Auto Repeat reflecting across column
        // 15 (centre 30 in half cells): each line comes with its mirror
        // image x -> 30 - x. Layer 2's (16, 13)-(26, 17) mirrors to
        // (14, 13)-(4, 17): 3 + 4 = 7 lines.
        {"copy and stamp with Auto Repeat",
         [this](CTavelDoc* doc) {
             ASSERT_TRUE(CopyAreaToClipboard(view->CellToPixelX(0) + 1, view->CellToPixelY(0) + 1,
                                             view->CellToPixelX(15) + 1, view->CellToPixelY(10) + 1, FALSE, FALSE));
             CAutoRepeatSettings& repeat = doc->GetAutoRepeatSettings();
             repeat.SetCentreX(30);
             repeat.SetReflectAcross(1);
             PasteFloatingDesign(12, 8, 0, 1);
             repeat.SetReflectAcross(0);
             ReplaceFloatingCopy(nullptr);
         },
         7, {}, true,
         {{16 * 256, 13 * 256, 26 * 256, 17 * 256, 2, 1}, {14 * 256, 13 * 256, 4 * 256, 17 * 256, 2, 1}}},
        // A copy of cells 18..22 by 14..16 holds layer 2's knot at (2, 1);
        // stamped twice at (10, 5), the second knot at (12, 6) takes the
        // place of the first: 3 + 1 = 4 lines.
        {"a knot stamped twice",
         [this](CTavelDoc*) {
             ASSERT_TRUE(CopyAreaToClipboard(view->CellToPixelX(18) + 1, view->CellToPixelY(14) + 1,
                                             view->CellToPixelX(22) + 1, view->CellToPixelY(16) + 1, FALSE, FALSE));
             PasteFloatingDesign(10, 5, 0, 1);
             PasteFloatingDesign(10, 5, 0, 1);
             ReplaceFloatingCopy(nullptr);
         },
         4, {}, true, {{12 * 256, 6 * 256, 12 * 256, 6 * 256, 3, 1}}},
        // Edit > Copy dragged over cells 0..15 by 0..10, then layer 2's
        // state changed (shown becomes hidden, hidden or fixed becomes
        // shown), then a click at (10, 8) stamps the copy as a placed
        // item: the first two lines again, moved by (10, 8). The item's
        // lines are in their lists at once, before the item is fixed.
        {"object stamp after a layer change",
         [this](CTavelDoc* doc) {
             Command(4010);
             Drag(0, 0, 15, 10);
             const bool shown = doc->IsLayerVisible(1) && !doc->IsLayerFixed(1);
             doc->SetLayerVisible(1, !shown);
             doc->SetLayerFixed(1, FALSE);
             doc->ApplyLayerState();
             Click(10, 8);
             ASSERT_EQ(doc->GetObjectCount(), 1);
             EXPECT_EQ(LinesInTheWrongList(doc), 0) << "stamped";
             CancelCurrentTool();
             ReplaceFloatingCopy(nullptr);
         },
         5, {}, true,
         {{12 * 256, 11 * 256, 22 * 256, 11 * 256, 1, 0}, {14 * 256, 13 * 256, 24 * 256, 17 * 256, 2, 1}}},
        // Layer 1's (22, 1)-(25, 1) and layer 2's (22, 2)-(25, 3) copied
        // with Edit > Copy over cells 22..26 by 0..3 (5 wide), then Edit >
        // Transform dragged 5 cells straight down from (22, 2): a quarter
        // turn at scale 5 / 5 = 1. Layer 1's line comes out at (25, 6)-
        // (25, 9), so the turn takes a point (x, y) of the copy to
        // (26 - y, 6 + x), and layer 2's (0, 2)-(3, 3) to (24, 6)-(23, 9)
        // (worked by hand): 3 + 2 + 2 = 7 lines.
        {"transform a copy",
         [this, &copyCorner](CTavelDoc*) {
             copyCorner();
             Command(4142);
             Drag(22, 2, 22, 7);
             CancelCurrentTool();
             ReplaceFloatingCopy(nullptr);
         },
         7,
         cornerLines,
         true,
         {{25 * 256, 6 * 256, 25 * 256, 9 * 256, 1, 0}, {24 * 256, 6 * 256, 23 * 256, 9 * 256, 2, 1}}},
        // The same two lines copied over cells 22..26 by 0..3 (5 x 4),
        // layer 2's state changed as above, then Centre In Area dragged
        // from (21, 6) to (29, 13): the copy's corner goes to
        // 21 + (8 - 4) / 2 = 23 across and 6 + (7 - 3) / 2 = 8 down, so
        // the lines land at (23, 9)-(26, 9) and (23, 10)-(26, 11) (worked
        // by hand), in their lists at once.
        {"centre in area after a layer change",
         [this, &copyCorner](CTavelDoc* doc) {
             copyCorner();
             const bool shown = doc->IsLayerVisible(1) && !doc->IsLayerFixed(1);
             doc->SetLayerVisible(1, !shown);
             doc->SetLayerFixed(1, FALSE);
             doc->ApplyLayerState();
             Command(4443);
             Drag(21, 6, 29, 13);
             ASSERT_EQ(doc->GetObjectCount(), 1);
             EXPECT_EQ(LinesInTheWrongList(doc), 0) << "centred";
             CancelCurrentTool();
             ReplaceFloatingCopy(nullptr);
         },
         7,
         cornerLines,
         true,
         {{23 * 256, 9 * 256, 26 * 256, 9 * 256, 1, 0}, {23 * 256, 10 * 256, 26 * 256, 11 * 256, 2, 1}}},
        // The corner's two lines stamped as an item at (22, 0), taken with
        // Edit > Copy of the Edit Objects tool, layer 2's state changed as
        // above, then Edit > Paste: the pasted item lands at the view's
        // first cell, (0, 0), with its lines at (0, 1)-(3, 1) and
        // (0, 2)-(3, 3), in their lists at once: 3 + 2 + 2 + 2 = 9 lines.
        {"paste an item after a layer change",
         [this, &copyCorner](CTavelDoc* doc) {
             copyCorner();
             Click(22, 0);
             CancelCurrentTool();
             ReplaceFloatingCopy(nullptr);
             ASSERT_EQ(doc->GetObjectCount(), 1);
             Command(4386);
             doc->GetObject(0)->SetSelected(1);
             Command(4010);
             const bool shown = doc->IsLayerVisible(1) && !doc->IsLayerFixed(1);
             doc->SetLayerVisible(1, !shown);
             doc->SetLayerFixed(1, FALSE);
             doc->ApplyLayerState();
             Command(4013);
             ASSERT_EQ(doc->GetObjectCount(), 2);
             EXPECT_EQ(LinesInTheWrongList(doc), 0) << "pasted";
             CancelCurrentTool();
         },
         9,
         cornerLines,
         true,
         {{0, 1 * 256, 3 * 256, 1 * 256, 1, 0}, {0, 2 * 256, 3 * 256, 3 * 256, 2, 1}}},
        {"saved and read",
         [&file](CTavelDoc* doc) {
             ASSERT_TRUE(doc->OnSaveDocument(file.c_str()));
             ASSERT_TRUE(doc->OnOpenDocument(file.c_str()));
         },
         3},
    };
    enum { kShown, kHidden, kFixed };
    for (const auto& command : commands) {
        Outcome outcomes[3];
        for (int state : {kShown, kHidden, kFixed}) {
            while (doc->GetObjectCount() > 0)
                doc->DeleteObject(0);
            SizeDesign(30, 20);
            ResetViewAndLayers();
            SetCell(5, 5, 1);
            for (const CLineSegment& line : command.extra)
                doc->AddLine(line);
            doc->AddLine(LayerLine(2, 3, 12, 3, 1, 0));
            doc->AddLine(LayerLine(4, 5, 14, 9, 2, 1));
            doc->AddLine(LayerLine(20, 15, 20, 15, 3, 1));
            if (state == kHidden)
                doc->SetLayerVisible(1, FALSE);
            if (state == kFixed)
                doc->SetLayerFixed(1, TRUE);
            doc->ApplyLayerState();
            ASSERT_EQ(doc->GetParkedLineCount(), state == kShown ? 0 : LinesOnLayer(doc, 1)) << command.name;
            Outcome& outcome = outcomes[state];
            {
                ModalRecorder answers([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                    if (request.kind != ModalKind::MessageBox)
                        return std::nullopt;
                    outcome.questions.push_back(request.text);
                    return IDYES;
                });
                command.run(doc);
                Pump();
            }
            EXPECT_EQ(LinesInTheWrongList(doc), 0) << command.name << " " << state;
            doc->SetLayerVisible(1, TRUE);
            doc->SetLayerFixed(1, FALSE);
            doc->ApplyLayerState();
            EXPECT_EQ(doc->GetParkedLineCount(), 0) << command.name;
            outcome.width = doc->GetWidth();
            outcome.height = doc->GetHeight();
            outcome.lines = AllLines(doc);
            if (command.anyOrder)
                std::sort(outcome.lines.begin(), outcome.lines.end());
        }
        EXPECT_EQ(outcomes[kShown].lines.size(), command.lines) << command.name;
        for (const std::vector<int>& line : command.has)
            EXPECT_NE(std::find(outcomes[kShown].lines.begin(), outcomes[kShown].lines.end(), line),
                      outcomes[kShown].lines.end())
                << command.name << " " << line[0] << "," << line[1] << "-" << line[2] << "," << line[3];
        for (int state : {kHidden, kFixed}) {
            const char* how = state == kHidden ? " hidden" : " fixed";
            EXPECT_EQ(outcomes[state].width, outcomes[kShown].width) << command.name << how;
            EXPECT_EQ(outcomes[state].height, outcomes[kShown].height) << command.name << how;
            EXPECT_EQ(outcomes[state].lines, outcomes[kShown].lines) << command.name << how;
            EXPECT_EQ(outcomes[state].questions, outcomes[kShown].questions) << command.name << how;
        }
    }
}

// Tools > Scale at 0.5 across (and so down) on a 100 x 40 design: a line
// from column 2 to column 12 on each of layers 1 and 2, layer 2 fixed.
// Both end at column 12 x 0.5 = 6 and start at 2 x 0.5 = 1, on row
// 4 x 0.5 = 2; the design is 50 x 20.
TEST_F(ParkedLayerCommandsTest, ScaleHalvesTheLinesOfAFixedLayerToo)
{
    SizeDesign(100, 40);
    doc->AddLine(LayerLine(2, 4, 12, 4, 1, 0));
    doc->AddLine(LayerLine(2, 4, 12, 4, 2, 1));
    doc->SetLayerFixed(1, TRUE);
    doc->ApplyLayerState();
    {
        ScopedModalHook hook(DriveDialog(4503, [](HWND dialog) { Type(dialog, 111, "0.5"); }));
        Command(kScaleCommand);
    }
    ASSERT_EQ(doc->GetWidth(), 50);
    ASSERT_EQ(doc->GetHeight(), 20);
    ASSERT_EQ(doc->GetParkedLineCount(), 1);
    CLineSegment line;
    for (CLineSegment* l : {doc->GetLine(&line, 0), doc->GetParkedLine(&line, 0)}) {
        EXPECT_DOUBLE_EQ(l->GetStart().x, 1.0) << l->GetLayer();
        EXPECT_DOUBLE_EQ(l->GetEnd().x, 6.0) << l->GetLayer();
        EXPECT_DOUBLE_EQ(l->GetStart().y, 2.0) << l->GetLayer();
    }
}

// The crop tool dragged over 7 x 9 cells (columns 1..7, rows 1..9) of a
// 30 x 20 design: the line from column 2 to 12 on row 3 lies partly
// outside, whether its layer is fixed or hidden, so the question is asked;
// the line moves by (-1, -1) to run from (1, 2) and is cut at the new
// right edge, column 7.
TEST_F(ParkedLayerCommandsTest, CropAsksAboutAndTrimsTheLinesOfFixedAndHiddenLayers)
{
    for (const bool hidden : {false, true}) {
        SizeDesign(30, 20);
        // The crop zoomed the view to fit: 10-pixel cells again.
        ResetViewAndLayers();
        doc->AddLine(LayerLine(2, 3, 12, 3, 2, 1));
        if (hidden)
            doc->SetLayerVisible(1, FALSE);
        else
            doc->SetLayerFixed(1, TRUE);
        doc->ApplyLayerState();
        ASSERT_EQ(doc->GetParkedLineCount(), 1);
        {
            ExpectMessageBox question(kLostPartQuestion, IDYES);
            Command(kCropTool);
            Drag(1, 1, 7, 9);
        }
        ASSERT_EQ(doc->GetWidth(), 7) << hidden;
        ASSERT_EQ(doc->GetHeight(), 9) << hidden;
        // Still parked until the layer is shown and unfixed.
        ASSERT_EQ(doc->GetParkedLineCount(), 1) << hidden;
        CLineSegment line;
        doc->GetParkedLine(&line, 0);
        EXPECT_EQ(line.GetStartCell(), CShortPoint(1, 2)) << hidden;
        EXPECT_EQ(line.GetEndCell(), CShortPoint(7, 2)) << hidden;
    }
}

// A work area over columns 5..14 and rows 5..12 of a 30 x 20 design with
// a line on layer 1 above the area, one on layer 2 inside it and one on
// layer 2 below and right of it. Inside the work area the inner line runs
// from (6 - 5, 6 - 5) = (1, 1) to (10 - 5, 8 - 5) = (5, 3) (worked by
// hand). Layer 2 is hidden or fixed while the work area is set, or hidden
// before it is set and shown in it; once the whole design is back and
// every layer shown, the three lines are where they were.
TEST_F(ParkedLayerCommandsTest, AWorkAreaKeepsTheLinesOfLayersHiddenOrFixedInIt)
{
    const std::vector<std::vector<int>> before{
        {2 * 256, 3 * 256, 12 * 256, 3 * 256, 1, 0},
        {6 * 256, 6 * 256, 10 * 256, 8 * 256, 2, 1},
        {20 * 256, 15 * 256, 25 * 256, 15 * 256, 3, 1},
    };
    enum { kHiddenInIt, kFixedInIt, kHiddenBeforeIt };
    for (const int when : {kHiddenInIt, kFixedInIt, kHiddenBeforeIt}) {
        SizeDesign(30, 20);
        doc->DeleteAllLines();
        doc->SetLayerVisible(1, TRUE);
        doc->SetLayerFixed(1, FALSE);
        doc->ApplyLayerState();
        for (const std::vector<int>& l : before)
            doc->AddLine(LayerLine(l[0] / 256, l[1] / 256, l[2] / 256, l[3] / 256, l[4], l[5]));
        if (when == kHiddenBeforeIt) {
            doc->SetLayerVisible(1, FALSE);
            doc->ApplyLayerState();
        }
        doc->SetWorkArea(5, 5, 14, 12);
        ASSERT_TRUE(doc->HasWorkArea()) << when;
        ASSERT_EQ(doc->GetWidth(), 10) << when;
        ASSERT_EQ(doc->GetHeight(), 8) << when;
        EXPECT_EQ(AllLines(doc), (std::vector<std::vector<int>>{{256, 256, 5 * 256, 3 * 256, 2, 1}})) << when;
        doc->SetLayerVisible(1, when != kHiddenInIt);
        doc->SetLayerFixed(1, when == kFixedInIt);
        doc->ApplyLayerState();
        ASSERT_EQ(doc->GetParkedLineCount(), when == kHiddenBeforeIt ? 0 : 1) << when;
        doc->ResetWorkArea();
        ASSERT_FALSE(doc->HasWorkArea()) << when;
        doc->SetLayerVisible(1, TRUE);
        doc->SetLayerFixed(1, FALSE);
        doc->ApplyLayerState();
        std::vector<std::vector<int>> after = AllLines(doc);
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before) << when;
    }
}

// Lines of different layers are separate stitches, even where they lie on
// each other: a crop adds every line back, and a knot of the hidden layer
// 2 at (7, 5) must not take the place of layer 1's knot there, nor a long
// stitch of layer 2 cut layer 1's run it lies on. Worked by hand: the
// crop from (1, 1) moves everything by (-1, -1), so the knots stand at
// (6, 4) and the runs (2..12, 3) and (5..9, 3) become (1..11, 2) and
// (4..8, 2), whole. A turn keeps both runs whole too: 10 and 4 cells
// long, one each on layers 1 and 2.
TEST_F(ParkedLayerCommandsTest, LinesOfAHiddenLayerStayApartFromTheShownLinesTheyLieOn)
{
    auto hideLayer2 = [this] {
        doc->SetLayerVisible(1, FALSE);
        doc->ApplyLayerState();
    };
    auto showLayer2 = [this] {
        doc->SetLayerVisible(1, TRUE);
        doc->ApplyLayerState();
    };
    SizeDesign(30, 20);
    doc->DeleteAllLines();
    showLayer2();
    doc->AddLine(LayerLine(7, 5, 7, 5, 1, 0));
    doc->AddLine(LayerLine(7, 5, 7, 5, 2, 1));
    hideLayer2();
    ASSERT_TRUE(CropToRect(1, 1, 13, 12));
    showLayer2();
    std::vector<std::vector<int>> lines = AllLines(doc);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::vector<int>>{{6 * 256, 4 * 256, 6 * 256, 4 * 256, 1, 0},
                                                    {6 * 256, 4 * 256, 6 * 256, 4 * 256, 2, 1}}));

    for (const bool turn : {false, true}) {
        SizeDesign(30, 20);
        doc->SetDesignType(0x40000);
        doc->DeleteAllLines();
        showLayer2();
        // Layer 2's run is added while the layer is hidden, so that adding
        // it cannot cut layer 1's.
        doc->AddLine(LayerLine(5, 3, 9, 3, 2, 1));
        hideLayer2();
        doc->AddLine(LayerLine(2, 3, 12, 3, 1, 0));
        if (turn)
            doc->Transform(1, 1);
        else
            ASSERT_TRUE(CropToRect(1, 1, 13, 12));
        showLayer2();
        lines = AllLines(doc);
        std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a[5] < b[5]; });
        ASSERT_EQ(lines.size(), 2u) << turn;
        if (!turn) {
            EXPECT_EQ(lines, (std::vector<std::vector<int>>{{1 * 256, 2 * 256, 11 * 256, 2 * 256, 1, 0},
                                                            {4 * 256, 2 * 256, 8 * 256, 2 * 256, 2, 1}}));
            continue;
        }
        for (const auto& [line, cells] : {std::pair{lines[0], 10}, std::pair{lines[1], 4}})
            EXPECT_EQ(std::abs(line[2] - line[0]) + std::abs(line[3] - line[1]), cells * 256) << line[5];
    }
}

// A colour used only by a line of a hidden layer is not in use while the
// layer is hidden, after a whole-design command as before it: the 2 x 2
// cells of colour 1 stay in the crop and make a cell at half the size, the
// line of colour 3 on hidden layer 2 stays too. Shown again, the line
// uses colour 3. Every question is answered Yes.
TEST_F(ParkedLayerCommandsTest, AColourOnlyOnAHiddenLayerIsNotCountedUsedAfterACommand)
{
    const struct {
        const char* name;
        std::function<void()> run;
    } commands[] = {
        {"crop", [] { CropToRect(1, 1, 13, 12); }},
        {"extend", [] { ExtendDesign(3, 1, 2, 0, 0, TRUE); }},
        {"centre", [] { CentreDesign(); }},
        {"scale", [] { ResizeDesign(15, 10, FALSE); }},
        {"replace colour", [] { ReplaceDesignColour(2, 4, TRUE); }},
    };
    for (const auto& command : commands) {
        SizeDesign(30, 20);
        doc->DeleteAllLines();
        doc->SetLayerVisible(1, TRUE);
        doc->ApplyLayerState();
        for (int x : {4, 5})
            for (int y : {4, 5})
                SetCell(x, y, 1);
        doc->AddLine(LayerLine(4, 3, 12, 3, 3, 1));
        doc->SetLayerVisible(1, FALSE);
        doc->ApplyLayerState();
        doc->Recompute();
        ASSERT_FALSE(doc->IsUsed(3)) << command.name;
        {
            ModalRecorder answers([](const ModalRequest& request) -> std::optional<INT_PTR> {
                return request.kind == ModalKind::MessageBox ? std::optional<INT_PTR>(IDYES) : std::nullopt;
            });
            command.run();
            Pump();
        }
        EXPECT_TRUE(doc->IsUsed(1)) << command.name;
        EXPECT_FALSE(doc->IsUsed(3)) << command.name;
        doc->SetLayerVisible(1, TRUE);
        doc->ApplyLayerState();
        doc->Recompute();
        EXPECT_TRUE(doc->IsUsed(3)) << command.name;
    }
}

// A whole-design command that is declined, or finds nothing to do, leaves
// the design as it was: not marked changed and no undo step listed. Layer
// 2, hidden or fixed, holds a line from (2, 5) to (28, 15): it reaches
// past the crop over columns 1..7, past the 5 columns a Left of -5 cuts,
// and with it the stitching spans columns 2..27 and rows 5..14 of 30 x 20,
// so centring moves by ((30 - 27 - 2) / 2, (20 - 14 - 5) / 2) = (0, 0)
// (worked by hand). 1024 x 1024 cells are 4,194,304 bytes, at the limit:
// one more column passes it and asks. While each question is up, the
// design shows layer 1's line alone: the other stays parked.
TEST_F(ParkedLayerCommandsTest, ADeclinedOrIdleCommandLeavesTheDesignUnchanged)
{
    constexpr int kExtendCommand = 4274, kCentreCommand = 4258;
    const auto extendBy = [this](int field, const char* amount) {
        ScopedModalHook hook(DriveDialog(146, [=](HWND dialog) { Type(dialog, field, amount); }));
        Command(kExtendCommand);
    };
    const std::string sizeWarning = "The design data will exceed 4 Megabytes\nDo you wish to continue?";
    const struct {
        const char* name;
        int width, height;
        bool bead;
        std::string question;
        int answer;
        std::function<void()> run;
    } cases[] = {
        {"crop declined", 30, 20, false, kLostPartQuestion, IDNO,
         [this] {
             Command(kCropTool);
             Drag(1, 1, 7, 9);
         }},
        {"extend's crop declined", 30, 20, false, kLostPartQuestion, IDNO, [&] { extendBy(111, "-5"); }},
        {"size warning declined", 1024, 1024, false, sizeWarning, IDNO, [&] { extendBy(113, "1"); }},
        {"bead crop declined", 30, 20, true, kLostPartQuestion, IDNO, [] { CropBeadDesign(1, 1, 8, 10, 7, 9); }},
        {"bead size warning declined", 1024, 1024, true, sizeWarning, IDNO,
         [] { ExtendBeadDesign(0, 1, 0, 0, TRUE); }},
        {"centre with nothing to move", 30, 20, false, "Do you wish to auto-centre the design within the grid area?", IDYES,
         [this] { Command(kCentreCommand); }},
    };
    for (const auto& command : cases) {
        for (const bool hidden : {true, false}) {
            {
                // Becoming a bead design offers a bead chart: declined.
                ModalRecorder declined;
                doc->SetDesignType(command.bead ? 0x200000 : 0);
                SizeDesign(command.width, command.height);
            }
            if (command.bead)
                doc->SetArea(0, 0, command.width, command.height);
            ResetViewAndLayers();
            doc->AddLine(LayerLine(10, 8, 20, 8, 1, 0));
            doc->AddLine(LayerLine(2, 5, 28, 15, 2, 1));
            doc->SetLayerVisible(1, !hidden);
            doc->SetLayerFixed(1, !hidden);
            doc->ApplyLayerState();
            ASSERT_EQ(doc->GetParkedLineCount(), 1) << command.name;
            doc->SetChanged(FALSE);
            doc->SetChangedSinceUndoStep(FALSE);
            const std::vector<std::vector<int>> before = AllLines(doc);
            std::vector<std::string> asked;
            std::vector<int> shownLines;
            {
                ModalRecorder answers([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                    if (request.kind != ModalKind::MessageBox)
                        return std::nullopt;
                    asked.push_back(request.text);
                    shownLines.push_back(doc->GetLineCount());
                    return command.answer;
                });
                command.run();
                Pump();
            }
            const char* how = hidden ? " hidden" : " fixed";
            EXPECT_EQ(asked, std::vector<std::string>{command.question}) << command.name << how;
            EXPECT_EQ(shownLines, std::vector<int>{1}) << command.name << how;
            EXPECT_EQ(doc->GetWidth(), command.width) << command.name << how;
            EXPECT_EQ(AllLines(doc), before) << command.name << how;
            EXPECT_FALSE(doc->IsChanged()) << command.name << how;
            EXPECT_EQ(doc->GetListedStepCount(), 0) << command.name << how;
        }
    }
    ModalRecorder declined;
    doc->SetDesignType(0);
    Pump();
}

// A floating copy (a motif saved with layer 2 hidden) holds a line from
// (1, 0) to (3, 1) on layer 1 and the same line parked on layer 2. Stamped
// at (10, 5) it lands at (11, 5)-(13, 6); at scale 2 each cell becomes
// 2 x 2, so at (12, 5)-(16, 7) (worked by hand). Turned, the layer-2 line
// lands where its layer-1 twin does. In the design it is parked while
// layer 2 is hidden there and shown with the others when it is not.
TEST_F(ParkedLayerCommandsTest, StampingAFloatingCopyCarriesItsLinesOfHiddenLayers)
{
    const struct {
        int orientation, scale;
        std::vector<int> at; // empty: the layer-1 twin's place
    } stamps[] = {
        {0, 1, {11 * 256, 5 * 256, 13 * 256, 6 * 256}},
        {0, 2, {12 * 256, 5 * 256, 16 * 256, 7 * 256}},
        {1, 1, {}},
        {6, 2, {}},
    };
    for (const auto& stamp : stamps) {
        for (const bool hiddenHere : {true, false}) {
            SizeDesign(30, 20);
            doc->DeleteAllLines();
            doc->SetLayerVisible(1, !hiddenHere);
            doc->ApplyLayerState();
            CDesign* copy = doc->Clone();
            copy->AllocateGrid(4, 2);
            copy->DeleteAllLines();
            copy->SetCellAt(0, 0, CCell(1));
            copy->AddLine(LayerLine(1, 0, 3, 1, 2, 0));
            copy->AddParkedLine(LayerLine(1, 0, 3, 1, 2, 1));
            ReplaceFloatingCopy(copy);
            PasteFloatingDesign(10, 5, stamp.orientation, stamp.scale);
            ReplaceFloatingCopy(nullptr);
            const std::string what =
                std::to_string(stamp.orientation) + "/" + std::to_string(stamp.scale) + (hiddenHere ? " hidden" : "");
            EXPECT_EQ(doc->GetParkedLineCount(), hiddenHere ? 1 : 0) << what;
            doc->SetLayerVisible(1, TRUE);
            doc->ApplyLayerState();
            std::vector<std::vector<int>> lines = AllLines(doc);
            ASSERT_EQ(lines.size(), 2u) << what;
            std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a[5] < b[5]; });
            const std::vector<int> twin(lines[0].begin(), lines[0].begin() + 4);
            const std::vector<int> carried(lines[1].begin(), lines[1].begin() + 4);
            EXPECT_EQ(lines[1][5], 1) << what;
            EXPECT_EQ(carried, stamp.at.empty() ? twin : stamp.at) << what;
            EXPECT_EQ(twin, carried) << what;
        }
    }
}

// Edit > Move over cells (1, 2)..(7, 6) of a 30 x 20 design, put down with
// its corner at (15, 10): the whole block moves by (14, 8), so layer 1's
// line (2, 3)-(5, 3) ends at (16, 11)-(19, 11) (worked by hand). Layer 2,
// hidden or fixed, holds (2, 4)-(5, 4): a fixed layer cannot be edited and
// a move's cut leaves a hidden one alone, so it stays where it was, once.
// The freehand Move (key Y) round the same cells leaves layer 2 alike.
TEST_F(ParkedLayerCommandsTest, AMoveLeavesTheLinesOfHiddenAndFixedLayersOnceWhereTheyWere)
{
    const auto cell = [](int x1, int y1, int x2, int y2) {
        return std::vector<int>{x1 * 256, y1 * 256, x2 * 256, y2 * 256};
    };
    for (const bool freehand : {false, true}) {
        for (const bool hidden : {true, false}) {
            // The moved block stays a placed object: the next round starts
            // without it.
            while (doc->GetObjectCount() > 0)
                doc->DeleteObject(0);
            SizeDesign(30, 20);
            ResetViewAndLayers();
            doc->AddLine(LayerLine(2, 3, 5, 3, 1, 0));
            doc->AddLine(LayerLine(2, 4, 5, 4, 2, 1));
            doc->SetLayerVisible(1, !hidden);
            doc->SetLayerFixed(1, !hidden);
            doc->ApplyLayerState();
            ASSERT_EQ(doc->GetParkedLineCount(), 1);
            Command(4011);
            if (freehand) {
                Key('Y');
                for (CPoint corner : {CPoint(1, 2), CPoint(8, 2), CPoint(8, 7), CPoint(1, 7)})
                    Click(corner.x, corner.y);
                RightClick(1, 7);
            } else {
                Drag(1, 2, 7, 6);
            }
            Click(15, 10);
            CancelCurrentTool();
            ReplaceFloatingCopy(nullptr);
            doc->SetLayerVisible(1, TRUE);
            doc->SetLayerFixed(1, FALSE);
            doc->ApplyLayerState();
            std::vector<std::vector<int>> onLayer[2];
            for (const std::vector<int>& line : AllLines(doc))
                onLayer[line[5]].emplace_back(line.begin(), line.begin() + 4);
            const std::string how = std::string(freehand ? "freehand" : "rectangle") + (hidden ? " hidden" : " fixed");
            // The freehand copy is placed by its outline's snapped points:
            // there only that layer 1's line went, once.
            ASSERT_EQ(onLayer[0].size(), 1u) << how;
            if (freehand)
                EXPECT_NE(onLayer[0][0], cell(2, 3, 5, 3)) << how;
            else
                EXPECT_EQ(onLayer[0][0], cell(16, 11, 19, 11)) << how;
            EXPECT_EQ(onLayer[1], std::vector<std::vector<int>>{cell(2, 4, 5, 4)}) << how;
        }
    }
}

// A copy whose shown list holds a line on layer 2 (one made while every
// list was joined) stamped at (10, 5) into a design where layer 2 is
// hidden: the line (1, 0)-(3, 1) lands at (11, 5)-(13, 6) (worked by hand)
// and is parked there, not shown.
TEST_F(ParkedLayerCommandsTest, AStampedLineOfAHiddenLayerIsParkedWhateverTheCopyHeld)
{
    SizeDesign(30, 20);
    ResetViewAndLayers();
    doc->SetLayerVisible(1, FALSE);
    doc->ApplyLayerState();
    CDesign* copy = doc->Clone();
    copy->AllocateGrid(4, 2);
    copy->DeleteAllLines();
    copy->AddLine(LayerLine(1, 0, 3, 1, 2, 1));
    ReplaceFloatingCopy(copy);
    PasteFloatingDesign(10, 5, 0, 1);
    ReplaceFloatingCopy(nullptr);
    EXPECT_EQ(doc->GetLineCount(), 0);
    EXPECT_EQ(AllLines(doc), (std::vector<std::vector<int>>{{11 * 256, 5 * 256, 13 * 256, 6 * 256, 2, 1}}));
}
