// Copy, cut and paste driven through the running program: the Edit
// commands and tool keys from the main frame, the mouse in the view, the
// floating copy turned, mirrored and scaled by keys and commands and
// stamped where the user clicks, within a design and between two.
#include "frame_tool_fixture.h"

#include "document/undo_manager.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "tools/area_selection.h"
#include "tools/auto_repeat_settings.h"
#include "tools/edit_settings_scope.h"
#include "tools/clipboard_exchange.h"
#include "tools/floating_copy_keys.h"
#include "foundation/program_settings.h"
#include "lines/line_segment.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kEditInside = 4020;
constexpr int kUndo = 4144;
constexpr int kRedo = 4266;

class FloatingCopyTest : public FrameToolTest {
protected:
    // A 3 x 2 source at columns 2..4, rows 2..3: the top-left cell holds
    // only its top-left quarter (colour 2), the bottom-right cell is full
    // of colour 3.
    void SetUp() override
    {
        FrameToolTest::SetUp();
        if (HasFatalFailure())
            return;
        doc->SetCellAt(2, 2, CCell(2, 0, 0, 0));
        doc->SetCellAt(4, 3, CCell(3));
    }
    void CopySource()
    {
        Command(kCopy);
        Drag(2, 2, 4, 3);
    }
};

struct OrientationCase {
    const char* name;
    std::vector<int> steps; // keys ('T', 'R', 'J', VK_PRIOR, VK_NEXT) or commands (4109...)
    int orientation;
    int scale;
};

TEST_F(FloatingCopyTest, KeysAndCommandsTurnMirrorAndScaleTheCopy)
{
    const std::vector<OrientationCase> cases = {
        {"rotate four times", {'T', 'T', 'T', 'T'}, 0, 1},
        {"rotate from 5", {'R', 'T', 'T'}, 6, 1},
        {"rotate on through the mirrored half", {'R', 'T', 'T', 'T', 'T'}, 4, 1},
        {"mirror from 6 gives 2", {'J', 'R'}, 2, 1},
        {"flip turns 0 upside down", {'J'}, 6, 1},
        {"Flip command", {4109}, 6, 1},
        {"Mirror command", {4110}, 4, 1},
        {"Rotate command", {4111}, 1, 1},
        {"Make Corner command", {4291}, 5, 1},
        {"scale down twice", {VK_NEXT, VK_NEXT}, 0, -3},
        {"scale up from -2", {VK_NEXT, VK_PRIOR}, 0, 1},
        {"Scale Up and Down commands", {4112, 4112, 4113}, 0, 2},
    };
    CopySource();
    ASSERT_EQ(GetCurrentToolGroup(), 3);
    for (const OrientationCase& c : cases) {
        SCOPED_TRACE(c.name);
        GetCurrentToolState().orientation = 0;
        GetCurrentToolState().scale = 1;
        Move(20, 10);
        for (int step : c.steps) {
            if (step >= 4000)
                Command(step);
            else
                Key((UINT)step);
        }
        EXPECT_EQ(GetCurrentToolState().orientation, c.orientation);
        EXPECT_EQ(GetCurrentToolState().scale, c.scale);
        EXPECT_EQ(GetCurrentToolId(), 43);
    }
}

// Where the copy's cell (2, 1) lands and which quarter its top-left
// quarter moves to, by orientation, when the copy is stamped at (c, r).
struct PlacementCase {
    int orientation;
    int column, row;  // the click
    int farX, farY;   // the full cell of colour 3
    int quarter;      // the CCell byte holding colour 2
};

TEST_F(FloatingCopyTest, EachOrientationStampsWhereTheTurnedCopyFalls)
{
    const std::vector<PlacementCase> cases = {
        {0, 8, 6, 10, 7, CCell::TOP_LEFT},     {1, 14, 6, 15, 4, CCell::BOTTOM_LEFT},
        {2, 20, 6, 18, 5, CCell::BOTTOM_RIGHT}, {3, 26, 6, 25, 8, CCell::TOP_RIGHT},
        {4, 8, 14, 6, 15, CCell::TOP_RIGHT},   {5, 14, 14, 13, 12, CCell::BOTTOM_RIGHT},
        {6, 20, 14, 22, 13, CCell::BOTTOM_LEFT}, {7, 26, 14, 27, 16, CCell::TOP_LEFT},
    };
    CopySource();
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.orientation);
        GetCurrentToolState().orientation = 0;
        if (c.orientation >= 4)
            Key('R');
        for (int i = 0; i < c.orientation % 4; i++)
            Key('T');
        ASSERT_EQ(GetCurrentToolState().orientation, c.orientation);
        Click(c.column, c.row);
        EXPECT_EQ(Shown(c.farX, c.farY), CCell(3));
        const CCell corner = Shown(c.column, c.row);
        EXPECT_EQ(corner.GetQuarter(c.quarter), 2);
        EXPECT_EQ(corner.GetFirstColour(), 2);
    }
    EXPECT_EQ(Shown(2, 2), CCell(2, 0, 0, 0)); // the source stays
}

// Where a corner of the turned and scaled copy falls, set up with the
// user's keys: turned once and enlarged twice, offset (3, 1) from cell
// (10, 10) lands on cell (12, 4); flipped, the design-point offset
// (0.5, 1.5) from (4, 4) lands on (4.5, 2.5).
TEST_F(FloatingCopyTest, OffsetsOfTheTurnedCopyLandWhereTheKeysSay)
{
    CopySource();
    Move(20, 10);
    Key('T');
    Key(VK_PRIOR);
    ASSERT_EQ(GetCurrentToolState().orientation, 1);
    ASSERT_EQ(GetCurrentToolState().scale, 2);
    EXPECT_EQ(OrientedCellToPixel(10, 10, 3, 1), CPoint(view->CellToPixelX(12), view->CellToPixelY(4)));
    Key('T');
    Key('T');
    Key('T');
    Key(VK_NEXT);
    Key('J');
    ASSERT_EQ(GetCurrentToolState().orientation, 6);
    ASSERT_EQ(GetCurrentToolState().scale, 1);
    CShortPoint expected;
    view->DesignPointToPixel(&expected, CDoublePoint(4.5, 2.5));
    EXPECT_EQ(OrientedDesignPointToPixel(4.0, 4.0, 0.5, 1.5), CPoint(expected.x, expected.y));
}

TEST_F(FloatingCopyTest, ScaleUpFillsTwoByTwoAndScaleDownTakesEveryOtherCell)
{
    CopySource();
    Key(VK_PRIOR);
    Click(10, 10);
    // The full cell (2, 1) becomes the block (14..15, 12..13).
    for (int y = 12; y <= 13; y++)
        for (int x = 14; x <= 15; x++)
            EXPECT_EQ(Shown(x, y), CCell(3)) << x << "," << y;
    EXPECT_EQ(Shown(16, 12), CCell());
    Key(VK_NEXT);
    Key(VK_NEXT);
    ASSERT_EQ(GetCurrentToolState().scale, -2);
    Click(30, 10);
    // Only the even cell (0, 0) of the source is taken: (2, 1) is not.
    EXPECT_EQ(Shown(30, 10).GetFirstColour(), 2);
    EXPECT_EQ(Shown(31, 10), CCell());
}

TEST_F(FloatingCopyTest, ReplaceBackstitchTakesAwayTheLinesUnderTheWholePaste)
{
    // The 3 x 2 copy stamped at (10, 10) covers columns 10..12, rows
    // 10..11. Lines in its first and last cells go; one a column past it
    // stays. Ends are in half cells.
    auto line = [](int x, int y) {
        return CLineSegment(CShortPoint((short)x, (short)y), CShortPoint((short)(x + 1), (short)(y + 1)), 2, FALSE);
    };
    doc->AddLine(line(20, 20)); // cell (10, 10)
    doc->AddLine(line(24, 22)); // cell (12, 11), the last column and row
    doc->AddLine(line(26, 22)); // cell (13, 11), outside
    const int replaceBefore = GetReplaceBackStitch();
    SetReplaceBackStitch(1);
    CopySource();
    Click(10, 10);
    SetReplaceBackStitch(replaceBefore);
    ASSERT_EQ(doc->GetLineCount(), 1);
    CLineSegment kept;
    doc->GetLine(&kept, 0);
    EXPECT_EQ(kept.GetStartHalf().x, 26);
    EXPECT_EQ(kept.GetStartHalf().y, 22);
}

// A run of backstitch copied or cut and pasted elsewhere comes out in the
// order it was drawn: the order lines are drawn on top of one another and
// saved and stitched in. Three joined lines inside the copied cells 2..4,
// 2..3 (ends in half cells), pasted with the copy's corner at cell (12, 12):
// moved by 10 cells, 20 half cells.
TEST_F(FloatingCopyTest, ACopiedOrCutRunOfBackstitchPastesInItsOrder)
{
    using Run = std::vector<std::vector<int>>; // x1, y1, x2, y2, colour
    const Run drawn = {{4, 4, 6, 4, 1}, {6, 4, 8, 6, 2}, {8, 6, 10, 6, 3}};
    const Run pasted = {{24, 24, 26, 24, 1}, {26, 24, 28, 26, 2}, {28, 26, 30, 26, 3}};
    auto lines = [&](int from) {
        Run run;
        CLineSegment line;
        for (int i = from; i < doc->GetLineCount(); i++) {
            doc->GetLine(&line, i);
            run.push_back({line.GetStartHalf().x, line.GetStartHalf().y, line.GetEndHalf().x, line.GetEndHalf().y,
                           line.GetColour()});
        }
        return run;
    };
    for (int command : {kCopy, kCut}) {
        doc->DeleteAllLines();
        for (const std::vector<int>& l : drawn)
            doc->AddLine(CLineSegment(CShortPoint((short)l[0], (short)l[1]), CShortPoint((short)l[2], (short)l[3]),
                                      l[4], FALSE));
        Command(command);
        Drag(2, 2, 4, 3);
        if (command == kCopy)
            RightClick(0, 0);
        const int kept = command == kCopy ? 3 : 0;
        ASSERT_EQ(doc->GetLineCount(), kept) << command;
        Command(kPaste);
        Click(12, 12);
        EXPECT_EQ(lines(kept), pasted) << command;
    }
}

TEST_F(FloatingCopyTest, PasteInsideTheAreaSelectionChangesOnlyTheSelection)
{
    CopySource();
    RightClick(0, 0);
    // Edit Inside: the selection is columns 10..11, rows 5..9.
    Command(kEditInside);
    Drag(10, 5, 11, 9);
    ASSERT_TRUE(GetActiveAreaSelection().IsActive());
    Command(kPaste);
    ASSERT_EQ(GetCurrentToolId(), 46);
    Click(10, 6);
    // The copy's cells go into the design's own cells, cut at the selection.
    EXPECT_EQ(*doc->GetCellAt(10, 6), CCell(2, 0, 0, 0));
    EXPECT_EQ(*doc->GetCellAt(12, 7), CCell());
    EXPECT_EQ(doc->GetObjectCount(), 0);
}

TEST_F(FloatingCopyTest, CutEndsWithTheAreaOnTheClipboardAndPasteBringsItBack)
{
    Command(kCut);
    Drag(2, 2, 4, 3);
    EXPECT_EQ(Shown(4, 3), CCell());
    EXPECT_EQ(GetCurrentToolId(), 0);
    EXPECT_TRUE(CanPasteDesign());
    Command(kPaste);
    Click(12, 12);
    EXPECT_EQ(Shown(14, 13), CCell(3));
}

// Another design's view made active while a copy floats under the mouse:
// Copy's floating copy stays and is stamped in the design now active, with
// its own colour (green 0, 200, 0); Move's tool is cancelled instead, and
// its source is neither cut nor stamped.
// Copy/Move Settings (command 4271, dialog 291): OK writes its four boxes
// to the settings, Cancel writes nothing; in a long-stitch design the
// cross-stitch box is hidden and the other two speak of long stitches.
TEST_F(FloatingCopyTest, CopyMoveSettingsDialogWritesItsBoxesOnOkOnly)
{
    SetCopyCrossStitch(1);
    SetCopyBackStitch(1);
    SetCopyAnnotations(1);
    SetReplaceBackStitch(0);
    const auto toggle = [](HWND dialog) {
        for (int box : {1662, 2338, 1759})
            SimulateClick(GetDlgItem(dialog, box));
    };
    {
        ModalRecorder cancelled([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 291)
                return std::nullopt;
            toggle(request.window);
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        });
        Command(4271);
        EXPECT_EQ(cancelled.Requests().size(), 1u);
    }
    EXPECT_EQ(GetCopyCrossStitch(), 1);
    EXPECT_EQ(GetCopyAnnotations(), 1);
    EXPECT_EQ(GetReplaceBackStitch(), 0);
    {
        ScopedModalHook hook(DriveDialog(291, toggle));
        Command(4271);
    }
    EXPECT_EQ(GetCopyCrossStitch(), 0);
    EXPECT_EQ(GetCopyBackStitch(), 1);
    EXPECT_EQ(GetCopyAnnotations(), 0);
    EXPECT_EQ(GetReplaceBackStitch(), 1);

    doc->SetDesignType(0x40000);
    bool crossShown = true;
    std::string back, replace;
    {
        ScopedModalHook hook(DriveDialog(291, [&](HWND dialog) {
            crossShown = IsWindowVisible(GetDlgItem(dialog, 1662)) != FALSE;
            back = DialogItemText(dialog, 1663);
            replace = DialogItemText(dialog, 1759);
        }));
        Command(4271);
    }
    EXPECT_FALSE(crossShown);
    EXPECT_EQ(back, "Copy/Move Long Stitch");
    EXPECT_EQ(replace, "Remove Long Stitch Under Pasted Areas");
    doc->SetDesignType(1);
    SetCopyCrossStitch(1);
    SetCopyAnnotations(1);
    SetReplaceBackStitch(0);
}

// A whole-design copy made inside the edit settings scope copies
// everything, unrepeated, whatever the settings say, and the settings and
// Auto Repeat are back as they were after it.
TEST_F(FloatingCopyTest, EditSettingsScopeCopiesEverythingAndPutsTheSettingsBack)
{
    SetCopyCrossStitch(0);
    SetCopyBackStitch(0);
    SetCopyAnnotations(0);
    SetReplaceBackStitch(1);
    CAutoRepeatSettings& repeat = doc->GetAutoRepeatSettings();
    repeat.SetRotate(1);
    repeat.SetReflectAcross(1);
    repeat.SetCentreX(7);
    {
        CEditSettingsScope scope;
        EXPECT_EQ(GetCopyCrossStitch(), 1);
        EXPECT_EQ(GetCopyBackStitch(), 1);
        EXPECT_EQ(GetCopyAnnotations(), 1);
        EXPECT_EQ(GetReplaceBackStitch(), 0);
        EXPECT_EQ(repeat.GetRotate(), 0);
        EXPECT_EQ(repeat.GetReflectAcross(), 0);
        EXPECT_EQ(repeat.GetCentreX(), 0);
    }
    EXPECT_EQ(GetCopyCrossStitch(), 0);
    EXPECT_EQ(GetCopyBackStitch(), 0);
    EXPECT_EQ(GetCopyAnnotations(), 0);
    EXPECT_EQ(GetReplaceBackStitch(), 1);
    EXPECT_EQ(repeat.GetRotate(), 1);
    EXPECT_EQ(repeat.GetReflectAcross(), 1);
    EXPECT_EQ(repeat.GetCentreX(), 7);
    repeat.SetRotate(0);
    repeat.SetReflectAcross(0);
    repeat.SetCentreX(0);
    SetCopyCrossStitch(1);
    SetCopyBackStitch(1);
    SetCopyAnnotations(1);
    SetReplaceBackStitch(0);
}

TEST_F(FloatingCopyTest, ActivatingAnotherViewKeepsACopyButCancelsAMove)
{
    CTavelDoc* first = doc;
    CTavelView* firstView = view;
    OpenDesign();
    CTavelDoc* second = doc;
    CTavelView* secondView = view;
    ASSERT_NE(second, first);
    const auto activate = [this](CTavelView* to) {
        frame->MDIActivate(to->GetParentFrame());
        Pump();
        doc = GetActiveDocument();
        view = ::GetActiveView();
    };
    activate(firstView);
    ASSERT_EQ(doc, first);
    CopySource();
    ASSERT_EQ(GetCurrentToolGroup(), 3);
    activate(secondView);
    ASSERT_EQ(doc, second);
    ASSERT_NE(GetFloatingCopy(), nullptr);
    EXPECT_EQ(GetCurrentToolId(), 43);
    EXPECT_EQ(GetCurrentToolGroup(), 3);
    Click(5, 5);
    const CCell stamped = Shown(7, 6);
    ASSERT_NE(stamped.GetFirstColour(), 0);
    int r = 0, g = 0, b = 0;
    GetPaletteColourRgb(stamped.GetFirstColour(), &r, &g, &b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 200);
    EXPECT_EQ(b, 0);
    RightClick(0, 0);

    doc->SetCellAt(12, 12, CCell(4));
    Command(4011); // Move
    Drag(12, 12, 12, 12);
    ASSERT_EQ(GetCurrentToolId(), 44);
    ASSERT_EQ(GetCurrentToolGroup(), 3);
    activate(firstView);
    EXPECT_NE(GetCurrentToolId(), 44);
    EXPECT_NE(GetCurrentToolGroup(), 3);
    EXPECT_EQ(second->GetCellAt(12, 12)->GetFirstColour(), 4);
    Click(5, 5);
    EXPECT_EQ(first->GetCellAt(5, 5)->GetFirstColour(), 1) << "the cell tool paints again";
}

TEST_F(FloatingCopyTest, ADesignCopiedInOneDocumentPastesIntoAnother)
{
    CopySource();
    RightClick(0, 0);
    CTavelDoc* first = doc;
    OpenDesign();
    ASSERT_NE(doc, first);
    // The second design's colour 3 is a colour of the user's own, no longer
    // the default palette's thread: the paste brings the copy's own.
    ClearPaletteColour(3);
    SetPaletteColourRgb(3, 10, 10, 10);
    Command(kPaste);
    ASSERT_EQ(GetCurrentToolGroup(), 3);
    Click(5, 5);
    const CCell pasted = Shown(7, 6);
    ASSERT_NE(pasted.GetFirstColour(), 0);
    int r = 0, g = 0, b = 0;
    GetPaletteColourRgb(pasted.GetFirstColour(), &r, &g, &b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 200);
    EXPECT_EQ(b, 0);
}

// Undo after a stroke and a copy, driven as the user does: the Edit
// command names its step before the tool starts, so what the tool then
// stamps or cuts comes off on its own, and the stroke before it on the
// next undo. The stroke is cells 2..4 of row 2 in colour 1.
class CopyUndoTest : public FrameToolTest {
protected:
    void Stroke()
    {
        ASSERT_EQ(GetCurrentToolId(), 0);
        ASSERT_EQ(GetCurrentToolGroup(), 0);
        Drag(2, 2, 4, 2);
        ASSERT_EQ(Shown(4, 2), CCell(1));
    }
    static bool Enabled(int id) { return IsUndoCommandEnabled((UINT)id) != FALSE; }
    // What the design shows: the stroke's end, the stamp's end.
    std::pair<bool, bool> StrokeAndStamp(int stampColumn, int stampRow)
    {
        return {Shown(4, 2) == CCell(1), Shown(stampColumn + 2, stampRow) == CCell(1)};
    }
};

TEST_F(CopyUndoTest, EachUndoTakesOffOneEditAndRedoBringsThemBackInTurn)
{
    struct Case {
        const char* name;
        int command; // Copy stamps where the user clicks; Cut takes the stroke away and Paste stamps it
    };
    const std::vector<Case> cases = {{"copy", kCopy}, {"cut", kCut}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDesign();
        Stroke();
        Command(c.command);
        Drag(2, 2, 4, 2);
        if (c.command == kCut) {
            ASSERT_EQ(Shown(4, 2), CCell());
            Command(kPaste);
        }
        Click(10, 10);
        RightClick(0, 0);
        const bool strokeStays = c.command == kCopy;
        ASSERT_EQ(StrokeAndStamp(10, 10), std::make_pair(strokeStays, true));
        Command(kUndo);
        EXPECT_EQ(StrokeAndStamp(10, 10), std::make_pair(strokeStays, false));
        EXPECT_TRUE(Enabled(kRedo));
        if (c.command == kCut) {
            Command(kUndo); // the cut
            EXPECT_EQ(StrokeAndStamp(10, 10), std::make_pair(true, false));
        }
        Command(kUndo);
        EXPECT_EQ(StrokeAndStamp(10, 10), std::make_pair(false, false));
        EXPECT_FALSE(Enabled(kUndo));
        Command(kRedo);
        EXPECT_EQ(StrokeAndStamp(10, 10), std::make_pair(true, false));
        if (c.command == kCut) {
            Command(kRedo);
            EXPECT_EQ(StrokeAndStamp(10, 10), std::make_pair(false, false));
        }
        Command(kRedo);
        EXPECT_EQ(StrokeAndStamp(10, 10), std::make_pair(strokeStays, true));
        EXPECT_FALSE(Enabled(kRedo));
    }
}

// The stamps of one Copy belong to the Copy's step: one undo takes off
// both, the stroke before it stays.
TEST_F(CopyUndoTest, StampsOfOneCopyComeOffTogetherAndLeaveTheStroke)
{
    Stroke();
    Command(kCopy);
    Drag(2, 2, 4, 2);
    Click(10, 10);
    Click(10, 14);
    RightClick(0, 0);
    ASSERT_EQ(StrokeAndStamp(10, 14), std::make_pair(true, true));
    Command(kUndo);
    EXPECT_EQ(StrokeAndStamp(10, 10), std::make_pair(true, false));
    EXPECT_EQ(StrokeAndStamp(10, 14), std::make_pair(true, false));
    Command(kRedo);
    EXPECT_EQ(StrokeAndStamp(10, 10), std::make_pair(true, true));
    EXPECT_EQ(StrokeAndStamp(10, 14), std::make_pair(true, true));
}

// The copy started with the C key over the design names its step as the
// Edit command does, so one undo takes off the stamp and leaves the stroke.
// (Undo ends the copy tool, so no stamp can follow an undo unnamed.)
TEST_F(CopyUndoTest, AStampOfTheCopyKeyComesOffWithoutTheStroke)
{
    Stroke();
    Move(2, 2);
    Key('C');
    ASSERT_EQ(GetCurrentToolId(), 43);
    // The press at the rectangle's other corner copies it.
    Click(4, 2);
    ASSERT_NE(GetFloatingCopy(), nullptr);
    Click(10, 10);
    ASSERT_EQ(StrokeAndStamp(10, 10), std::make_pair(true, true));
    Command(kUndo);
    EXPECT_EQ(StrokeAndStamp(10, 10), std::make_pair(true, false));
    EXPECT_EQ(GetCurrentToolId(), 0);
    Command(kUndo);
    EXPECT_EQ(StrokeAndStamp(10, 10), std::make_pair(false, false));
}

TEST_F(CopyUndoTest, EditCommandsThatStartAToolNameTheirStep)
{
    const std::vector<std::pair<int, const char*>> cases = {
        {kCopy, "copy"}, {4011, "move"}, {kCut, "cut"}, {kPaste, "paste"}, {4153, "delete"},
        {4014, "fill/remove"}, {kEditInside, "edit area inside"}, {4240, "clone fill"},
        {4019, "delete backstitch section"}, {4018, "change backstitch section"}, {4461, "move backstitch section"},
    };
    Stroke();
    for (const auto& [command, step] : cases) {
        SCOPED_TRACE(step);
        doc->SetChangedSinceUndoStep(TRUE);
        const int before = doc->GetCurrentStep();
        Command(command);
        EXPECT_EQ(doc->GetCurrentStep(), before + 1);
        EXPECT_EQ(std::string((const char*)doc->GetStep(doc->GetCurrentStep()).name), step);
        RightClick(0, 0);
    }
}

} // namespace
