// The Auto Repeat dialog on the active document and the Set Centre tool it
// hands over to.
#include "tool_view_fixture.h"

#include "platform/base/modal_hook.h"
#include "platform/windows/button.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_box.h"
#include "platform/windows/window.h"
#include "resources/dialog_templates.h"
#include "support/modal_expectations.h"
#include "tools/auto_repeat_dialog.h"
#include "tools/auto_repeat_settings.h"

namespace {

// Asks the control itself for its state, so a test sees what the dialog shows and not what the
// settings hold.
bool Checked(HWND dialog, int id)
{
    return SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

} // namespace

TEST_F(ToolViewTest, AutoRepeatDialogStoresTheOptionsOnOkOnly)
{
    RegisterProgramDialogTemplates();
    CAutoRepeatSettings& settings = doc->GetAutoRepeatSettings();
    // Starting with one option on lets the test see a stored option shown as ticked, and later see
    // it cleared as well as another one set.
    settings.SetReflectDown(1);
    bool unchangedWhileOpen = false;
    {
        // Returning nullopt leaves a request unanswered by this recorder; a value answers it. The
        // enclosing braces end this recorder before the Cancel part installs its own.
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != AUTO_REPEAT_TEMPLATE)
                return std::nullopt;
            EXPECT_TRUE(Checked(request.window, AUTO_REPEAT_DOWN));
            EXPECT_FALSE(Checked(request.window, AUTO_REPEAT_ROTATE));
            SimulateClick(GetDlgItem(request.window, AUTO_REPEAT_ROTATE));
            SimulateClick(GetDlgItem(request.window, AUTO_REPEAT_DOWN));
            // Sampled after both clicks but before OK, because once the dialog has returned the
            // settings no longer show whether they changed early.
            unchangedWhileOpen = settings.GetRotate() == 0 && settings.GetReflectDown() == 1;
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        });
        EXPECT_EQ(RunAutoRepeatDialog(), IDOK);
    }
    EXPECT_TRUE(unchangedWhileOpen);
    EXPECT_EQ(settings.GetRotate(), 1);
    EXPECT_EQ(settings.GetReflectDown(), 0);
    EXPECT_EQ(settings.GetReflectAcross(), 0);

    // Cancel leaves the document's settings as they are.
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            // Across is still 0 from the first part, so a 1 after Cancel could only come from this
            // click.
            SimulateClick(GetDlgItem(request.window, AUTO_REPEAT_ACROSS));
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        });
        EXPECT_EQ(RunAutoRepeatDialog(), IDCANCEL);
    }
    EXPECT_EQ(settings.GetReflectAcross(), 0);
}

TEST_F(ToolViewTest, SetCentrePlacesTheCentreOnAGridCrossingOrACellMiddle)
{
    RegisterProgramDialogTemplates();
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, AUTO_REPEAT_ACROSS));
            // Set Centre has to store the ticked options as well as switch tools: Across is
            // expected to be 1 below although OK is never clicked.
            SimulateClick(GetDlgItem(request.window, AUTO_REPEAT_SET_CENTRE));
            return IDOK;
        });
        RunAutoRepeatDialog();
    }
    EXPECT_EQ(GetCurrentToolId(), 142);
    EXPECT_EQ(GetCurrentToolGroup(), 44);
    EXPECT_EQ(doc->GetAutoRepeatSettings().GetReflectAcross(), 1);
    // Half cell (9, 4) under (95, 45): the parities differ, the odd x is
    // lowered to 8.
    mouse.Click(95, 45);
    EXPECT_EQ(doc->GetAutoRepeatSettings().GetCentreX(), 8);
    EXPECT_EQ(doc->GetAutoRepeatSettings().GetCentreY(), 4);
    // The tool gives way after a single click, so the next click stitches instead of moving the
    // centre again.
    EXPECT_EQ(GetCurrentToolId(), 0);
    // The stitches now mirror about grid line 4.
    mouse.Click(Inside(1, 1).x, Inside(1, 1).y);
    // The centre is in half cells. Cell 1 has its middle at 3, which mirrors about 8 to 13, the
    // middle of cell 6. Only Across is on, so the row stays. The exact list also shows that the
    // click placing the centre left no stitch.
    EXPECT_EQ(StitchedCells(), (std::vector<CPoint>{{1, 1}, {6, 1}}));
}
