// Commands name their undo steps as the Undo list shows them, also when
// their dialog is then cancelled: Pattern Line, Font Attributes and the
// clone tools' Change to Fill / Change to Spray.
#include "shell_fixture.h"

#include "document/undo_steps.h"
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

void RecordNamedStep(const char* name, BOOL)
{
    NamedSteps().push_back(name);
}

class UndoStepNamesTest : public ShellTest {
protected:
    // The steps the menu command names, its dialogs cancelled.
    std::vector<std::string> StepsOf(int command)
    {
        NamedSteps().clear();
        ModalRecorder cancelled;
        const UndoStepRecorder previous = SetUndoStepRecorder(RecordNamedStep);
        EXPECT_TRUE(Choose(command)) << command;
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

} // namespace
