// A design with a backdrop picture opened through File Open: the Convert
// menu's backdrop commands show and hide it, set its brightness, place it
// and delete it after asking, and are marked and enabled by the backdrop's
// state.
#include "shell_fixture.h"
#include "support/dialog_driving.h"

#include "document/undo_manager.h"
#include "image/backdrop_picture.h"
#include "platform/framework/cmd_ui.h"
#include "platform/windows/window_capture.h"
#include "view/tavel_view.h"

namespace {

constexpr COLORREF kBackdropGreen = RGB(0, 160, 0);

// What the update handler says of a command: enabled, checked.
struct BackdropItemState : CCmdUI {
    int enabled = -1, checked = -1;
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    void SetCheck(int check) override { checked = check; }
    void SetText(LPCSTR) override {}
};

} // namespace

class BackdropCommandsTest : public ShellTest {
protected:
    BackdropItemState State(int id)
    {
        BackdropItemState item;
        item.m_nID = (UINT)id;
        frame->OnUpdateCommandUI(&item);
        return item;
    }

    // The colour at the centre of a cell; cell (1, 1) lies under the
    // picture's first pixel.
    COLORREF CellCentre(int column, int row)
    {
        CTavelView* view = GetActiveView();
        Pump();
        view->UpdateWindow();
        WindowImage image = CaptureWindow(view->m_hWnd);
        const int w = view->GetCellWidth(), h = view->GetCellHeight();
        return image.At((column - view->GetFirstColumn()) * w + w / 2, (row - view->GetFirstRow()) * h + h / 2);
    }
    COLORREF ColourUnderPicture() { return CellCentre(1, 1); }
    // An empty cell away from the picture: the design's background.
    COLORREF Background() { return CellCentre(8, 8); }
};

TEST_F(BackdropCommandsTest, ConvertMenuShowsHidesLightensAndDeletesTheBackdrop)
{
    const std::string path = ProgramFile("backdrop.wxs");
    {
        CTavelDoc made(1, TRUE);
        made.AllocateGrid(20, 20);
        auto* picture = new CBackdropPicture(24, nullptr, FALSE);
        picture->SetSize(2, 2, 2, 2);
        picture->SetLeft(1);
        picture->SetTop(1);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                picture->SetPixel(x, y, 0, 160, 0);
        made.SetBackdrop(picture);
        ASSERT_TRUE(WriteDocumentFile(&made, path.c_str()));
    }
    // Without a design, and with one that has no backdrop, nothing applies.
    ASSERT_TRUE(Choose(4093));
    EXPECT_EQ(State(4081).enabled, 0);
    EXPECT_EQ(State(4080).enabled, 0);

    FileDialogAnswers files;
    files.answers = {{path}};
    ModalRecorder recorder(files.Hook());
    ASSERT_TRUE(Choose(4001));
    CTavelDoc* opened = GetActiveDocument();
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened->GetBackdrop(), nullptr);
    // The ordinary designs' set is in the menu, the lace designs' is not.
    const std::set<int> ids = MenuIds();
    for (int id : {4080, 4081, 4082, 4083, 4084, 4085, 4086, 4087})
        EXPECT_TRUE(ids.count(id)) << id;
    EXPECT_FALSE(ids.count(4367));
    EXPECT_EQ(State(4081).enabled, 1);
    EXPECT_EQ(State(4081).checked, 1);
    EXPECT_EQ(State(4082).checked, 0);
    EXPECT_EQ(State(4085).checked, 1);
    EXPECT_EQ(ColourUnderPicture(), kBackdropGreen);

    ASSERT_TRUE(Choose(4082)); // Backdrop Off
    EXPECT_FALSE(opened->GetBackdrop()->IsReady());
    EXPECT_EQ(State(4082).checked, 1);
    EXPECT_EQ(ColourUnderPicture(), Background());
    ASSERT_TRUE(Choose(4081)); // Backdrop On
    EXPECT_EQ(ColourUnderPicture(), kBackdropGreen);

    ASSERT_TRUE(Choose(4087)); // Very Dark: v / 2
    EXPECT_EQ(opened->GetBackdrop()->GetDisplayMode(), -2);
    EXPECT_EQ(State(4087).checked, 1);
    EXPECT_EQ(State(4085).checked, 0);
    EXPECT_EQ(ColourUnderPicture(), RGB(0, 80, 0));
    ASSERT_TRUE(Choose(4085)); // Normal again
    EXPECT_EQ(ColourUnderPicture(), kBackdropGreen);

    // Position Backdrop: a wider picture keeps its aspect.
    std::string original, heightShown;
    BOOL adjustEnabled = TRUE;
    {
        ModalRecorder panel(DriveDialog(4501, [&](HWND dialog) {
            original = DialogItemText(dialog, 4387);
            adjustEnabled = IsWindowEnabled(GetDlgItem(dialog, 2507));
            SetDlgItemText(dialog, 130, "3.0");
            SetDlgItemText(dialog, 134, "4.0");
            heightShown = DialogItemText(dialog, 136);
        }));
        ASSERT_TRUE(Choose(4079));
    }
    EXPECT_EQ(original, "Left 1.0, top 1.0, width 2.0, height 2.0");
    EXPECT_EQ(heightShown, "4.0");
    // The alignments are offered.
    EXPECT_TRUE(adjustEnabled);
    EXPECT_DOUBLE_EQ(opened->GetBackdrop()->GetLeft(), 3.0);
    EXPECT_DOUBLE_EQ(opened->GetBackdrop()->GetWidth(), 4.0);
    EXPECT_DOUBLE_EQ(opened->GetBackdrop()->GetHeight(), 4.0);
    EXPECT_EQ(std::string((const char*)opened->GetStep(opened->GetCurrentStep()).name), "position backdrop");
    EXPECT_EQ(opened->IsChanged(), 1);
    EXPECT_EQ(CellCentre(6, 4), kBackdropGreen);
    EXPECT_EQ(ColourUnderPicture(), Background());

    // Rotate/Reflect Backdrop, 90 degrees (clockwise): the 4 x 4 cells at
    // (3, 1) of the 20 x 20 design go to (20 - 4 - 1, 3).
    {
        ModalRecorder turn(DriveDialog(425, [](HWND dialog) {
            CheckRadioButton(dialog, 2194, 2197, 2195);
        }));
        ASSERT_TRUE(Choose(4430));
    }
    EXPECT_DOUBLE_EQ(opened->GetBackdrop()->GetLeft(), 15.0);
    EXPECT_DOUBLE_EQ(opened->GetBackdrop()->GetTop(), 3.0);
    EXPECT_EQ(std::string((const char*)opened->GetStep(opened->GetCurrentStep()).name), "rotate/reflect");
    EXPECT_EQ(CellCentre(16, 4), kBackdropGreen);

    {
        ExpectMessageBox no("Do you wish to delete the backdrop?", IDNO);
        ASSERT_TRUE(Choose(4080));
    }
    EXPECT_NE(opened->GetBackdrop(), nullptr);
    {
        ExpectMessageBox yes("Do you wish to delete the backdrop?", IDYES);
        ASSERT_TRUE(Choose(4080));
    }
    EXPECT_EQ(opened->GetBackdrop(), nullptr);
    EXPECT_EQ(std::string((const char*)opened->GetStep(opened->GetCurrentStep()).name), "delete backdrop");
    EXPECT_EQ(opened->IsChanged(), 1);
    EXPECT_EQ(State(4081).enabled, 0);
    EXPECT_EQ(CellCentre(16, 4), Background());
}
