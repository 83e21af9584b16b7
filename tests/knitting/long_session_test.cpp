// A long session with every kind of design open at once, ended with File >
// Exit and No to each question about saving: cross stitch, blackwork with
// a fill style, a motif and a border, a design stitched from its backdrop
// with Chart Spray, a garment whose Back and Sleeve charts were opened and
// closed, a picture knit chart, torchon and bobbin lace and a page layout.
// The program ends with every design closed and its main window gone; the
// sanitizers see every piece chart freed exactly once.
#include "chart/cell.h"
#include "document/active_design.h"
#include "document/open_designs.h"
#include "document/tavel_doc.h"
#include "foundation/import_settings.h"
#include "image/backdrop_picture.h"
#include "image/image_converter.h"
#include "knitting/dialogs/garment_designer_dlg.h"
#include "knitting/panels/garment_dialog_bar.h"
#include "knitting/yarn_chart_fixture.h"
#include "shell/shell_fixture.h"
#include "view/tavel_view.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class LongSessionTest : public ShellTest {
protected:
    // A stroke across the active view from one cell to another along a row,
    // pressed, dragged and released.
    static void Stroke(int fromColumn, int toColumn, int row)
    {
        CTavelView* view = GetActiveView();
        ASSERT_NE(view, nullptr);
        HWND window = view->m_hWnd;
        const int y = view->CellToPixelY(row) + 1;
        SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(view->CellToPixelX(fromColumn) + 1, y));
        for (int column = fromColumn; column <= toColumn; ++column)
            SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(view->CellToPixelX(column) + 1, y));
        SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(view->CellToPixelX(toColumn) + 1, y));
        Pump();
    }
    static void ClickCell(int column, int row) { Stroke(column, column, row); }
};

TEST_F(LongSessionTest, EveryKindOfDesignOpenThenExitWithoutSavingEndsCleanly)
{
    // Whatever a command asks on the way is answered as a user who wants
    // to go on would: file dialogs with the small design written below,
    // the questions about saving with No.
    const std::string small = TestProgramFolder() + "/small.wxs";
    std::string fileAnswer = small;
    std::vector<std::string> saveQuestions;
    std::vector<int> asked;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        switch (request.kind) {
        case ModalKind::MessageBox:
            if (request.text.rfind("Save current changes", 0) == 0) {
                saveQuestions.push_back(request.text);
                return IDNO;
            }
            return IDOK;
        case ModalKind::FileDialog: {
            auto* file = static_cast<FileDialogRequest*>(request.data);
            file->chosen = {WindowsPathFromNative(fileAnswer)};
            return IDOK;
        }
        case ModalKind::Dialog:
            // New Garment, New Picture Knit, Generate Border and Select
            // Fill Style as they propose; the New Design dialogs as the
            // fixture answers them; any other is recorded and cancelled.
            if (request.id == 4759 || request.id == 4754 || request.id == 2231 || request.id == 4496) {
                SimulateClick(GetDlgItem(request.window, IDOK));
                return IDOK;
            }
            if (request.id == 150 || request.id == 151 || request.id == 183 || request.id == 271 ||
                request.id == 330 || request.id == 4517)
                return std::nullopt;
            asked.push_back((int)request.id);
            // A dialog's own loop goes on dispatching the program's
            // messages (paints, timers) until the user answers it.
            Pump();
            return IDCANCEL;
        case ModalKind::DragDrop: return (INT_PTR)0;
        default: return IDCANCEL;
        }
    });

    // Cross stitch: a row of stitches, then written out as the small
    // design the motif is made from.
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* cross = GetActiveDocument();
    ASSERT_NE(cross, nullptr);
    Stroke(2, 8, 3);
    ClickCell(4, 6);
    {
        CTavelDoc scratch(1, TRUE);
        CActiveDocumentScope active(&scratch);
        SetActiveDesignSize(4, 3);
        scratch.SetCellAt(0, 0, CCell(1));
        scratch.SetCellAt(3, 2, CCell(1));
        ASSERT_TRUE(WriteDesignFile(WindowsPathFromNative(small).c_str()));
    }
    // A motif inserted and placed twice, and a motif border drawn.
    ASSERT_TRUE(Choose(4097));
    ClickCell(10, 10);
    ClickCell(20, 12);
    ASSERT_TRUE(Choose(4382));
    Stroke(2, 30, 20);

    // Blackwork with a fill style chosen and a fill.
    ASSERT_TRUE(Choose(4218));
    ASSERT_TRUE(Choose(4504));
    ASSERT_TRUE(Choose(4505));
    ClickCell(5, 5);
    Stroke(1, 12, 2);

    // A photograph (written by ImageMagick) opened and converted with its
    // picture kept as the backdrop, then stitched from the backdrop with
    // Chart Spray.
    const std::string photo = TestProgramFolder() + "/photo.bmp";
    ASSERT_EQ(std::system(("convert -size 30x30 gradient:red-blue -type TrueColor BMP3:" + photo).c_str()), 0);
    SetImportInt("BGSave", 1, 0);
    SetImportDialogsEnabled(FALSE);
    fileAnswer = photo;
    ASSERT_TRUE(Choose(4001));
    SetImportDialogsEnabled(TRUE);
    fileAnswer = small;
    ASSERT_NE(GetActiveDocument()->GetBackdrop(), nullptr);
    ASSERT_TRUE(Choose(4437));
    Stroke(1, 15, 4);
    Stroke(3, 9, 7);

    // A garment in a yarn of the thread list (chosen while a cross stitch
    // design was in front), the Back's and the Sleeve's charts opened, a
    // stitch put in the Back's, and each closed again.
    InstallThreadListYarn({"KnitOutlineDefaults"});
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    for (int piece : {kPieceBack, kPieceSleeve}) {
        SCOPED_TRACE(piece);
        CTavelDoc* chart = ClickGarmentPiece(piece);
        ASSERT_NE(chart, garment);
        ASSERT_EQ(chart->GetGarmentPieceOwner(), garment);
        if (piece == kPieceBack) {
            chart->SetCellAt(chart->GetWidth() / 2, chart->GetHeight() / 2, CCell(2));
            chart->SetChanged(TRUE);
        }
        ASSERT_TRUE(Choose(4070));
        ASSERT_EQ(GetActiveDocument(), garment);
    }
    // Opened once more and left open to the end.
    ASSERT_NE(ClickGarmentPiece(kPieceBack), garment);

    // A picture knit chart, torchon and bobbin lace, and a page layout.
    ASSERT_TRUE(ChooseNewKnitting(4094));
    ClickCell(3, 3);
    ASSERT_TRUE(Choose(4241));
    ASSERT_TRUE(Choose(4302));
    ASSERT_TRUE(Choose(4307));
    // Each design's window comes to the front in turn, as choosing it
    // from the Window menu does.
    for (CTavelDoc* document : OpenDesigns()) {
        frame->ActivateDocument(document);
        Pump();
    }

    // The garment in front again, a measurement of its designer panel
    // being typed when the program is left.
    frame->ActivateDocument(garment);
    Pump();
    {
        CGarmentDesignerDlg* panel = CGarmentDialogBar::GetProgramBar()->GetDesignerPanel();
        ASSERT_NE(panel, nullptr);
        ::SetFocus(::GetDlgItem(panel->m_hWnd, 2600));
    }
    // File > Exit. The Back's chart still open goes back into its garment
    // without a question; the five designs stitched in (the cross stitch,
    // the blackwork, the sprayed design, the garment with the Back's stitch
    // and the picture knit chart) are each asked about and answered No.
    const HWND mainWindow = frame->m_hWnd;
    ASSERT_TRUE(Choose(4009));
    Pump();
    const bool closed = !IsWindow(mainWindow);
    if (closed)
        frame = nullptr;
    EXPECT_TRUE(closed);
    EXPECT_TRUE(OpenDesigns().empty());
    EXPECT_EQ(saveQuestions.size(), 5u);
    // Nothing else was asked on the way but Edit Fill Styles: no piece
    // chart asked for colours.
    EXPECT_EQ(asked, std::vector<int>{4497});
}

} // namespace
