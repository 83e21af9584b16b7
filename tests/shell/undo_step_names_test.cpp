// Commands name their undo steps as the Undo list shows them, also when
// their dialog is then cancelled: Pattern Line, Font Attributes and the
// clone tools' Change to Fill / Change to Spray.
#include "shell_fixture.h"

#include "chart/cell.h"
#include "chart/chart_item.h"
#include "document/undo_steps.h"
#include "shell/frame_toolbars.h"
#include "support/dialog_driving.h"
#include "text/stitch_font_dlgs.h"
#include "tools/current_tool.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string>& NamedSteps()
{
    static std::vector<std::string> steps;
    return steps;
}

std::vector<std::string>& UnforcedSteps()
{
    static std::vector<std::string> steps;
    return steps;
}

void RecordNamedStep(const char* name, BOOL force)
{
    NamedSteps().push_back(name);
    if (!force)
        UnforcedSteps().push_back(name);
}

class UndoStepNamesTest : public ShellTest {
protected:
    // The steps the menu command names, its dialogs cancelled.
    // Commands that the menu of the design's type lacks are sent as
    // accelerators and other windows send them (sent = true).
    std::vector<std::string> StepsOf(int command, bool sent = false)
    {
        NamedSteps().clear();
        UnforcedSteps().clear();
        ModalRecorder cancelled;
        const UndoStepRecorder previous = SetUndoStepRecorder(RecordNamedStep);
        if (sent) {
            frame->SendMessage(WM_COMMAND, (WPARAM)command, 0);
            Pump();
        } else {
            EXPECT_TRUE(Choose(command)) << command;
        }
        SetUndoStepRecorder(previous);
        return NamedSteps();
    }
};

TEST_F(UndoStepNamesTest, DialogAndCloneCommandsNameTheirSteps)
{
    ASSERT_TRUE(Choose(4093));
    EXPECT_EQ(StepsOf(4185), std::vector<std::string>{"add pattern lines"});
    // The clone tools swap between painting (40) and rectangles (42).
    SetCurrentTool(4, 40, 0);
    EXPECT_EQ(StepsOf(4244), std::vector<std::string>{"clone fill"});
    EXPECT_EQ(GetCurrentToolId(), 42);
    EXPECT_EQ(StepsOf(4244), std::vector<std::string>{"clone"});
    EXPECT_EQ(GetCurrentToolId(), 40);

    {
        ModalRecorder recorder(DriveDialog(IDD_CREATE_STITCH_FONT, [](HWND) {}));
        ASSERT_TRUE(Choose(4245));
    }
    ASSERT_TRUE(GetActiveDocument()->IsStitchFont());
    EXPECT_EQ(StepsOf(4250), std::vector<std::string>{"font attributes"});
}

// Edit Objects checks no stitch tool, and the Edit commands on the
// selected objects name the Edit menu's own steps: "copy", "cut", "paste",
// "delete".
TEST_F(UndoStepNamesTest, EditObjectsChecksNoStitchToolAndTheObjectEditsNameTheEditSteps)
{
    ASSERT_TRUE(Choose(4093));
    // An object on the design, so that Edit Objects is offered.
    CChart motif;
    motif.AllocateGrid(3, 3);
    motif.SetCellAt(1, 1, CCell(2));
    GetActiveDocument()->AddObject(5, 5, new CObjectChart(motif), 0, 1);
    CStitchesToolBar* stitches = frame->GetStitchesToolBar();
    ASSERT_NE(stitches, nullptr);
    ASSERT_NE(stitches->GetCurrentToolCommand(), CStitchesToolBar::kNoTool);
    EXPECT_EQ(StepsOf(4386), std::vector<std::string>{"edit objects"});
    EXPECT_EQ(stitches->GetCurrentToolCommand(), CStitchesToolBar::kNoTool);
    const struct {
        int command;
        const char* step;
    } edits[] = {{4010, "copy"}, {4012, "cut"}, {4013, "paste"}, {4153, "delete"}};
    for (const auto& edit : edits) {
        ASSERT_EQ(GetCurrentToolId(), 149) << edit.command;
        EXPECT_EQ(StepsOf(edit.command, true), std::vector<std::string>{edit.step}) << edit.command;
    }
}

TEST_F(UndoStepNamesTest, PaletteAndViewCommandsStartANewStepEvenWithNothingChanged)
{
    // Each names a step of its own even right after another one, so that
    // undoing it never undoes the command before it as well.
    ASSERT_TRUE(Choose(4093));
    const std::pair<int, const char*> commands[] = {
        {4055, "define colour"},        {4057, "open palette"},
        {4354, "change name"},          {4064, "set fabric colours"},
        {4231, "set paper colours"},    {4232, "set grid colours"},
        {4007, "symbols and threads"},  {4525, "thread names"},
        {4293, "Refresh Palette Colours"}, {4169, "sort palette"},
        {4171, "colour schemes"},       {4526, "Colour Conversions..."},
        {4056, "select colour"},        {4061, "add colours"},
        {4139, "show/hide colours"},    {4774, "show/hide colours"},
        {4201, "design layers"},        {4108, "stitch counts"},
    };
    for (const auto& [command, name] : commands) {
        SCOPED_TRACE(command);
        EXPECT_EQ(StepsOf(command, true), std::vector<std::string>{name});
        EXPECT_TRUE(UnforcedSteps().empty());
    }
}

} // namespace
