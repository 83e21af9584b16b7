// The Stitch Type dialog from the Tools menu of the running program, and
// its settings-only form.
#include "foundation/program_settings.h"
#include "platform/windows/control_messages.h"
#include "shell/shell_fixture.h"
#include "stitches/stitch_type_dlg.h"
#include "support/dialog_driving.h"

namespace {

// Each test starts with the document that is active after command 4093. The static helpers act
// inside the open dialog and pair every change of a control with the notification a user's action
// would raise.
class StitchTypeDialogTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Choose(4093));
        doc = GetActiveDocument();
        ASSERT_NE(doc, nullptr);
    }
    static void Select(HWND dialog, int index)
    {
        HWND combo = GetDlgItem(dialog, IDC_STITCH_TYPE);
        SendMessage(combo, CB_SETCURSEL, index, 0);
        // CB_SETCURSEL raises no CBN_SELCHANGE of its own, so without this message the dialog
        // would not hear of the new selection.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_STITCH_TYPE, CBN_SELCHANGE), (LPARAM)combo);
    }
    static void Describe(HWND dialog, const char* text)
    {
        HWND edit = GetDlgItem(dialog, IDC_STITCH_DESCRIPTION);
        SetWindowText(edit, text);
        // Setting the text moves no focus, so the loss of focus is sent by hand.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_STITCH_DESCRIPTION, EN_KILLFOCUS), (LPARAM)edit);
    }

    CTavelDoc* doc = nullptr;
};

} // namespace

TEST_F(StitchTypeDialogTest, TheChosenTypeAndItsDescriptionGoToTheDesignAndTheImports)
{
    // Read before the dialog opens, because OK replaces the name that the first entry of shown is
    // compared with.
    const std::string name = doc->GetFullStitchName().GetString();
    std::vector<std::string> shown;
    ModalRecorder dialog(DriveDialog(IDD_STITCH_TYPE, [&shown](HWND window) {
        shown.push_back(DialogItemText(window, IDC_STITCH_DESCRIPTION));
        Select(window, 2);
        shown.push_back(DialogItemText(window, IDC_STITCH_DESCRIPTION));
        Describe(window, "Tent to the left");
        // Leaving type 2 and coming back shows that the edited text is kept with its type: the
        // fourth entry must be "Tent to the left", not "Tent Stitch" again.
        Select(window, 0);
        shown.push_back(DialogItemText(window, IDC_STITCH_DESCRIPTION));
        Select(window, 2);
        shown.push_back(DialogItemText(window, IDC_STITCH_DESCRIPTION));
    }));
    ASSERT_TRUE(Choose(4376));
    EXPECT_EQ(shown, (std::vector<std::string>{name, "Tent Stitch",
                                                "Cross Stitch", "Tent to the left"}));
    EXPECT_EQ(doc->GetFullStitchStyle(), 2);
    EXPECT_EQ(doc->GetFullStitchName(), CString("Tent to the left"));
    EXPECT_EQ(GetImportStitchType(), 2);
    EXPECT_EQ(GetImportStitchDescription(), CString("Tent to the left"));
    // The key ends in a single backslash, escaped here. The other test reads "Tent Stitch /" after
    // choosing index 1, so the two tent stitches have separate entries.
    EXPECT_EQ(GetImportStitchMapping("Tent Stitch \\"), CString("Tent to the left"));
}

TEST_F(StitchTypeDialogTest, SettingsOnlyLeavesTheDesignAndCancelKeepsTheImports)
{
    // Style 0 differs from the index 1 chosen below, so a write to the design would show.
    doc->SetFullStitchStyle(0);
    doc->SetFullStitchName("Cross Stitch");
    // Settings only: OK stores the import choice alone.
    {
        // The block ends this recorder's life before the cancelling one is set up.
        ModalRecorder dialog(DriveDialog(IDD_STITCH_TYPE, [](HWND window) { Select(window, 1); }));
        EXPECT_TRUE(AskImportStitchType());
    }
    EXPECT_EQ(doc->GetFullStitchStyle(), 0);
    EXPECT_EQ(GetImportStitchType(), 1);
    EXPECT_EQ(GetImportStitchDescription(), CString("Tent Stitch"));
    // Cancel: a description left in the edit stays stored, nothing else.
    ModalRecorder cancel([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_STITCH_TYPE)
            return std::nullopt;
        Select(request.window, 1);
        Describe(request.window, "Slanted");
        // DriveDialog would click OK, so this hook is written out to answer with Cancel.
        return IDCANCEL;
    });
    EXPECT_FALSE(AskImportStitchType());
    EXPECT_EQ(GetImportStitchType(), 1);
    EXPECT_EQ(GetImportStitchDescription(), CString("Tent Stitch"));
    EXPECT_EQ(GetImportStitchMapping("Tent Stitch /"), CString("Slanted"));
}
