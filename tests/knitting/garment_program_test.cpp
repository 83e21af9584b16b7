// A garment design in the running program: File New Garment shows the
// garment bar with the designer panel; a new
// measurement typed into the panel reshapes them; the garment is saved and
// opens again with its measurements.
#include "knitting/dialogs/garment_designer_dlg.h"
#include "knitting/panels/garment_dialog_bar.h"
#include "knitting/panels/garment_panel.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel_set.h"
#include "platform/windows/dialog.h"
#include "shell/shell_fixture.h"
#include "support/memory_stream.h"

#include <algorithm>

#include <string>

namespace {

std::string PanelText(CGarmentDesignerDlg* panel, int id)
{
    char text[1024] = {};
    ::GetDlgItemText(panel->m_hWnd, id, text, sizeof text);
    return text;
}

} // namespace

TEST_F(ShellTest, ANewGarmentShowsItsPiecesInTheBarAndFollowsItsMeasurements)
{
    SetMetric(0);
    CGarmentDialogBar* bar = CGarmentDialogBar::GetProgramBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(Choose(4093));
    EXPECT_EQ(bar->CalcFixedLayout(FALSE, FALSE).cx, 0);

    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    ASSERT_EQ(garment->GetDesignType(), 0x800000);
    CRect barRect;
    bar->GetWindowRect(&barRect);
    EXPECT_GT(barRect.Width(), 100);
    CGarmentDesignerDlg* panel = bar->GetDesignerPanel();
    ASSERT_NE(panel, nullptr);
    // The built-in Woman 34 in a straight Below waist jumper with set-in
    // sleeves at 5.75 x 7.5: 110 stitches and 20 inches (150 rows).
    EXPECT_EQ(PanelText(panel, 2600), "34.0");
    EXPECT_EQ(garment->GetPiece(kPieceFront)->GetWidthInStitches(), 110);
    EXPECT_EQ(garment->GetPiece(kPieceFront)->GetHeightInRows(), 150);
    EXPECT_EQ(garment->GetPiece(kPieceBack)->GetWidthInStitches(), 110);

    // A bust of 40 typed in: 40 x 1.1385 / 2 x 5.75 -> 131 stitches.
    HWND bust = ::GetDlgItem(panel->m_hWnd, 2600);
    ::SetFocus(bust);
    ::SetWindowText(bust, "40");
    ::SetFocus(::GetDlgItem(panel->m_hWnd, 2601));
    Pump();
    EXPECT_EQ(garment->GetProfile()->GetBust(), 40.0);
    EXPECT_EQ(garment->GetPiece(kPieceFront)->GetWidthInStitches(), 131);
    // The panel's values are the user's defaults: the next garment starts
    // from them.
    ASSERT_TRUE(ChooseNewKnitting(4748));
    EXPECT_EQ(GetActiveDocument()->GetProfile()->GetBust(), 40.0);
    GetActiveDocument()->OnCloseDocument();
    Pump();
    ASSERT_EQ(GetActiveDocument(), garment);

    // Saved and opened again: the same garment.
    const std::string path = ProgramFile("jumper.wxs");
    {
        FileDialogAnswers files;
        files.answers = {{path}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4003));
    }
    garment->SetChanged(FALSE);
    garment->OnCloseDocument();
    Pump();
    {
        FileDialogAnswers files;
        files.answers = {{path}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4001));
    }
    CTavelDoc* reopened = GetActiveDocument();
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->GetDesignType(), 0x800000);
    EXPECT_EQ(reopened->GetProfile()->GetBust(), 40.0);
    EXPECT_EQ(reopened->GetPiece(kPieceFront)->GetWidthInStitches(), 131);
    EXPECT_EQ(PanelText(bar->GetDesignerPanel(), 2600), "40.0");
}

TEST_F(ShellTest, AGarmentThatCannotBeShapedSaysWhyWhenOpened)
{
    SetMetric(0);
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    // A Sleeve whose rows per inch are 0, as a damaged or hand-made file
    // may hold: the dialogs refuse such a gauge, so it is set directly.
    garment->GetPiece(kPieceSleeve)->GetKnitDefaults()->SetRowsPerInch1(0.0);
    const std::string path = ProgramFile("nogauge.wxs");
    ASSERT_TRUE(garment->OnSaveDocument(path.c_str()));
    garment->SetChanged(FALSE);
    garment->OnCloseDocument();
    Pump();
    {
        FileDialogAnswers files;
        files.answers = {{path}};
        ExpectMessageBox box("The garment cannot be shaped: the Sleeve has no usable tension.\n"
                             "Set its stitches and rows per inch.",
                             IDOK);
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4001));
    }
    CTavelDoc* reopened = GetActiveDocument();
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->GetDesignType(), 0x800000);
    EXPECT_FALSE(reopened->GetPiece(kPieceFront)->IsInGarment());
    // The written pattern starts with the same reason.
    MemoryStream text;
    reopened->GetInstructionsPiece()->AssembleInstructions(text.stream);
    const std::vector<BYTE> bytes = text.Bytes();
    const std::string first(bytes.begin(), std::find(bytes.begin(), bytes.end(), (BYTE)0));
    EXPECT_EQ(first, "The garment cannot be shaped: the Sleeve has no usable tension.\n"
                     "Set its stitches and rows per inch.");
}

// A garment opened, its Front's chart opened with a click on its panel and
// closed again unchanged: nothing changed, so closing the garment asks
// nothing (any message box would fail the test). A stitch coloured in the
// chart does change the garment.
TEST_F(ShellTest, LookingAtAPiecesChartLeavesTheGarmentUnchanged)
{
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    const std::string path = ProgramFile("unchanged.wxs");
    ASSERT_TRUE(garment->OnSaveDocument(path.c_str()));
    garment->OnCloseDocument();
    Pump();
    auto open = [&]() {
        FileDialogAnswers files;
        files.answers = {{path}};
        ModalRecorder recorder(files.Hook());
        EXPECT_TRUE(Choose(4001));
        frame->RecalcLayout();
        Pump();
        return GetActiveDocument();
    };
    garment = open();
    ASSERT_NE(garment, nullptr);
    ASSERT_FALSE(garment->IsChanged());
    CTavelDoc* chart = ClickGarmentPiece(kPieceFront);
    ASSERT_NE(chart, garment);
    ASSERT_EQ(chart->GetDesignType(), 2);
    ASSERT_TRUE(Choose(4070));
    ASSERT_EQ(GetActiveDocument(), garment);
    EXPECT_FALSE(garment->IsChanged());
    ASSERT_TRUE(Choose(4070));
    ASSERT_EQ(GetActiveDocument(), nullptr);

    // The garment closed while the chart is still open.
    garment = open();
    chart = ClickGarmentPiece(kPieceFront);
    ASSERT_NE(chart, garment);
    frame->ActivateDocument(garment);
    Pump();
    ASSERT_EQ(GetActiveDocument(), garment);
    ASSERT_TRUE(Choose(4070));
    Pump();
    while (CTavelDoc* left = GetActiveDocument()) {
        left->SetChanged(FALSE);
        left->OnCloseDocument();
        Pump();
    }

    garment = open();
    chart = ClickGarmentPiece(kPieceFront);
    ASSERT_NE(chart, garment);
    chart->SetCellAt(chart->GetWidth() / 2, chart->GetHeight() / 2, CCell(2));
    chart->SetChanged(TRUE);
    ASSERT_TRUE(Choose(4070));
    ASSERT_EQ(GetActiveDocument(), garment);
    EXPECT_TRUE(garment->IsChanged());
    garment->SetChanged(FALSE);
    garment->OnCloseDocument();
    Pump();
}

// The designer panel takes the first of its five layouts that is shorter
// than the main frame, and the last when none is; every change of the
// frame's height searches again from the first.
TEST_F(ShellTest, TheDesignerPanelTakesTheFirstLayoutShorterThanTheFrame)
{
    CGarmentDialogBar* bar = CGarmentDialogBar::GetProgramBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(NewGarmentLaidOut(), nullptr);
    struct Case {
        int height;
        int layout;
    } cases[] = {{3000, 4747}, {200, 4776}, {2900, 4747}};
    for (const Case& c : cases) {
        frame->ShowWindow(SW_RESTORE);
        frame->MoveWindow(0, 0, 1200, c.height);
        Pump();
        bar->CalcFixedLayout(FALSE, FALSE);
        CGarmentDesignerDlg* panel = bar->GetDesignerPanel();
        ASSERT_NE(panel, nullptr);
        CRect frameClient, panelClient;
        frame->GetClientRect(&frameClient);
        panel->GetClientRect(&panelClient);
        EXPECT_EQ(GetDialogTemplateId(panel->m_hWnd), c.layout)
            << c.height << ": frame " << frameClient.Height() << ", panel " << panelClient.Height();
    }
}
