// What a page layout file carries of its areas' files, from the running
// program: the design copy and the picture pixels a layout brought are
// saved with it again after it was opened and drawn, and OK in an area's
// dialog without a new file chosen does not take the file the layout names
// into the next save.
#include "../shell/shell_fixture.h"

#include "chart/cell.h"
#include "foundation/streams.h"
#include "printing/layout/design_key_page_area.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_layout.h"
#include "support/dialog_driving.h"
#include "support/file_bytes.h"
#include "support/grey_bitmap.h"
#include "support/modal_expectations.h"
#include "view/tavel_view.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A cross-stitch design of 30 by 20 squares with row 5 in the colour.
void WriteRoseDesignFile(const std::string& native, int colour)
{
    CTavelDoc design(1, TRUE);
    CActiveDocumentScope scope(&design);
    design.AllocateGrid(30, 20);
    for (int x = 0; x < 30; x++)
        design.SetCellAt(x, 5, CCell(colour));
    CStream* stream = OpenStream(native.c_str(), 0x11, FALSE);
    design.WriteDesign(stream);
    CloseStream(stream);
}

class LayoutCarriedCopiesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (HasFatalFailure())
            return;
        designFile = TestProgramFolder() + "/carried-rose.wxs";
        pictureFile = TestProgramFolder() + "/carried-logo.bmp";
        layoutFile = TestProgramFolder() + "/carried-layout.wxs";
    }
    void TearDown() override
    {
        for (const std::string& file : {designFile, pictureFile, layoutFile})
            std::remove(file.c_str());
        ShellTest::TearDown();
    }
    // File > Open of the layout, its page painted as the view shows it.
    void OpenLayout()
    {
        FileDialogAnswers files;
        files.answers = {{WindowsPathFromNative(layoutFile)}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4001));
        CTavelView* view = GetActiveView();
        ASSERT_NE(view, nullptr);
        view->RedrawWindow();
        ::UpdateWindow(view->m_hWnd);
        Pump();
    }
    CPicturePageArea* PictureArea()
    {
        return dynamic_cast<CPicturePageArea*>(GetActiveDocument()->GetPageLayout().GetPage(0)->GetArea(0));
    }
    CDesignKeyPageArea* DesignArea()
    {
        return dynamic_cast<CDesignKeyPageArea*>(GetActiveDocument()->GetPageLayout().GetPage(0)->GetArea(1));
    }
    // The pixel of the view inside millimetre column, row of the page.
    POINT At(int column, int row)
    {
        CTavelView* view = GetActiveView();
        return POINT{view->CellToPixelX(column) + view->GetCellWidth() / 2,
                     view->CellToPixelY(row) + view->GetCellHeight() / 2};
    }
    // A new layout of one page holding the picture (0.1 to 0.9 inch) and
    // the design (1.1 to 1.9 inch).
    void NewLayoutNamingBoth()
    {
        ASSERT_TRUE(Choose(4307));
        CLayoutPage* page = GetActiveDocument()->GetPageLayout().GetPage(0);
        page->AddArea(
            new CPicturePageArea(WindowsPathFromNative(pictureFile).c_str(), 0.1, 0.1, 0.9, 0.9, 0), FALSE);
        page->AddArea(new CDesignKeyPageArea(FALSE, TRUE, WindowsPathFromNative(designFile).c_str(), 1.1, 1.1,
                                             1.9, 1.9),
                      FALSE);
    }
    // A layout of one page holding the picture (0.1 to 0.9 inch) and the
    // design (1.1 to 1.9 inch), saved with both inside and closed.
    void SaveLayoutCarryingBoth()
    {
        WriteRoseDesignFile(designFile, 3);
        WriteFileBytes(pictureFile, FourByFourGreyBmp());
        ASSERT_NO_FATAL_FAILURE(NewLayoutNamingBoth());
        // Shown once, as placing them shows them.
        GetActiveView()->RedrawWindow();
        ::UpdateWindow(GetActiveView()->m_hWnd);
        FileDialogAnswers files;
        files.answers = {{WindowsPathFromNative(layoutFile)}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4003));
        ASSERT_TRUE(Choose(4070));
    }
    // The question Save asks about files shown but not carried, naming
    // them as this system writes paths (the native names the test wrote).
    static std::string StoreQuestion(const std::vector<std::string>& files)
    {
        std::string text = "This layout shows these files from this computer:\n";
        for (const std::string& file : files)
            text += "\n" + file;
        return text + "\n\nStore what they hold now in the layout?";
    }
    // Save answering the question about both files, then the layout opened
    // again with its files gone.
    void SaveAnsweringThenReopenWithoutTheFiles(int answer)
    {
        GetActiveDocument()->SetChanged(TRUE);
        {
            ExpectMessageBox box(StoreQuestion({pictureFile, designFile}), answer);
            ASSERT_TRUE(Choose(4002));
        }
        ASSERT_TRUE(Choose(4070));
        std::remove(designFile.c_str());
        std::remove(pictureFile.c_str());
        ASSERT_NO_FATAL_FAILURE(OpenLayout());
        ASSERT_NE(DesignArea(), nullptr);
        ASSERT_NE(PictureArea(), nullptr);
    }
    std::string designFile, pictureFile, layoutFile;
};

} // namespace

// The copies a layout carries, as its areas hold them.
void ExpectCarriedCopies(CPicturePageArea* picture, CDesignKeyPageArea* design)
{
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(design, nullptr);
    // The 4 x 4 picture and the 30 x 20 design with row 5 in colour 3,
    // as WriteRoseDesignFile and FourByFourGreyBmp wrote them.
    EXPECT_TRUE(picture->HasPixels());
    EXPECT_EQ(picture->GetPictureWidth(), 4);
    EXPECT_EQ(picture->GetPictureHeight(), 4);
    CTavelDoc* doc = design->GetDesign();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetWidth(), 30);
    EXPECT_EQ(doc->GetHeight(), 20);
    ASSERT_NE(doc->GetCellAt(7, 5), nullptr);
    EXPECT_EQ(doc->GetCellAt(7, 5)->GetFirstColour(), 3);
}

// A layout saved with its design and picture, opened (the view reads the
// files again to draw them) and saved once more, still shows both once
// the files are gone.
TEST_F(LayoutCarriedCopiesTest, ALayoutSavedAgainStillCarriesItsDesignAndPicture)
{
    ASSERT_NO_FATAL_FAILURE(SaveLayoutCarryingBoth());
    ASSERT_NO_FATAL_FAILURE(OpenLayout());
    GetActiveDocument()->SetChanged(TRUE);
    ASSERT_TRUE(Choose(4002));
    ASSERT_TRUE(Choose(4070));

    std::remove(designFile.c_str());
    std::remove(pictureFile.c_str());
    ASSERT_NO_FATAL_FAILURE(OpenLayout());
    ExpectCarriedCopies(PictureArea(), DesignArea());
}

// The copies a layout carries outlive Undo and Redo: with the files gone,
// an area moved with the mouse and the move undone (Ctrl+Z), the areas
// still show both, and the layout saved then and opened again still
// carries them; the same after the move is redone (Ctrl+Y).
TEST_F(LayoutCarriedCopiesTest, TheCarriedCopiesOutliveUndoAndRedoOfAMove)
{
    ASSERT_NO_FATAL_FAILURE(SaveLayoutCarryingBoth());
    std::remove(designFile.c_str());
    std::remove(pictureFile.c_str());
    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "move undone and redone" : "move undone");
        ASSERT_NO_FATAL_FAILURE(OpenLayout());
        CTavelView* view = GetActiveView();
        // The picture spans millimetres 2.5 to 22.9: a click selects it and
        // a drag from inside moves it 10 millimetres right, its left edge
        // from 2.54 to whole millimetres (3) and on to 13.
        const POINT from = At(12, 12), to = At(22, 12);
        SimulateClickAt(view->m_hWnd, from.x, from.y);
        Pump();
        SimulateDrag(view->m_hWnd, from.x, from.y, to.x, to.y);
        Pump();
        ASSERT_NE(PictureArea(), nullptr);
        EXPECT_NEAR(PictureArea()->GetLeft(), 13.0 / 25.4, 1e-9);
        SimulateKey(frame->m_hWnd, 'Z', false, true);
        Pump();
        ASSERT_NE(PictureArea(), nullptr);
        EXPECT_NEAR(PictureArea()->GetLeft(), 0.1, 1e-9);
        ExpectCarriedCopies(PictureArea(), DesignArea());
        if (redo) {
            SimulateKey(frame->m_hWnd, 'Y', false, true);
            Pump();
            ASSERT_NE(PictureArea(), nullptr);
            EXPECT_NEAR(PictureArea()->GetLeft(), 13.0 / 25.4, 1e-9);
            ExpectCarriedCopies(PictureArea(), DesignArea());
        }
        ASSERT_TRUE(Choose(4002));
        ASSERT_TRUE(Choose(4070));
        ASSERT_NO_FATAL_FAILURE(OpenLayout());
        ExpectCarriedCopies(PictureArea(), DesignArea());
        ASSERT_TRUE(Choose(4070));
    }
}

// A picture of 600 x 500 pixels (300000) is stored in the layout only when
// the user agrees, and the question is asked when the layout is saved:
// moving its area and taking the move back and forth with Undo and Redo
// asks nothing.
TEST_F(LayoutCarriedCopiesTest, UndoAndRedoAskNothingAboutALargePicture)
{
    WriteFileBytes(pictureFile, GreyBmp(600, 500));
    ASSERT_TRUE(Choose(4307));
    CLayoutPage* page = GetActiveDocument()->GetPageLayout().GetPage(0);
    page->AddArea(new CPicturePageArea(WindowsPathFromNative(pictureFile).c_str(), 0.1, 0.1, 0.9, 0.9, 0), FALSE);
    CTavelView* view = GetActiveView();
    view->RedrawWindow();
    ::UpdateWindow(view->m_hWnd);
    ASSERT_TRUE(PictureArea()->HasPixels());
    std::vector<std::string> asked;
    ModalRecorder boxes([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::MessageBox)
            return std::nullopt;
        asked.push_back(request.text);
        return IDNO;
    });
    const POINT from = At(12, 12), to = At(22, 12);
    SimulateClickAt(view->m_hWnd, from.x, from.y);
    Pump();
    SimulateDrag(view->m_hWnd, from.x, from.y, to.x, to.y);
    Pump();
    EXPECT_NEAR(PictureArea()->GetLeft(), 13.0 / 25.4, 1e-9);
    SimulateKey(frame->m_hWnd, 'Z', false, true);
    Pump();
    EXPECT_NEAR(PictureArea()->GetLeft(), 0.1, 1e-9);
    SimulateKey(frame->m_hWnd, 'Y', false, true);
    Pump();
    EXPECT_NEAR(PictureArea()->GetLeft(), 13.0 / 25.4, 1e-9);
    EXPECT_TRUE(asked.empty()) << asked.front();
    FileDialogAnswers files;
    files.answers = {{WindowsPathFromNative(layoutFile)}};
    ModalRecorder recorder(files.Hook());
    ASSERT_TRUE(Choose(4003));
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "The picture area occupies over 1MB of space, do you wish it copying to the page layout file?"}));
}

// A layout made where its files did not exist names them without carrying
// them. Opened where files of those names exist, a double-click on each
// area and OK in its dialog, nothing changed, leave the next save byte for
// byte what a save right after opening wrote; choosing the file in the
// dialog's browser makes it the user's, and the save carries it.
TEST_F(LayoutCarriedCopiesTest, OkInTheAreaDialogsWithoutAChangeKeepsTheSaveAsItWas)
{
    ASSERT_TRUE(Choose(4307));
    CLayoutPage* page = GetActiveDocument()->GetPageLayout().GetPage(0);
    page->AddArea(
        new CPicturePageArea(WindowsPathFromNative(pictureFile).c_str(), 0.1, 0.1, 0.9, 0.9, 0), FALSE);
    page->AddArea(
        new CDesignKeyPageArea(FALSE, TRUE, WindowsPathFromNative(designFile).c_str(), 1.1, 1.1, 1.9, 1.9), FALSE);
    {
        FileDialogAnswers files;
        files.answers = {{WindowsPathFromNative(layoutFile)}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4003));
        ASSERT_TRUE(Choose(4070));
    }
    WriteRoseDesignFile(designFile, 3);
    WriteFileBytes(pictureFile, FourByFourGreyBmp());
    ASSERT_NO_FATAL_FAILURE(OpenLayout());
    GetActiveDocument()->SetChanged(TRUE);
    {
        ExpectMessageBox box(StoreQuestion({pictureFile, designFile}), IDNO);
        ASSERT_TRUE(Choose(4002));
    }
    const std::string before = ReadFileBytes(layoutFile);
    ASSERT_FALSE(before.empty());

    CTavelView* view = GetActiveView();
    int pictureDialogs = 0, designDialogs = 0;
    {
        ScopedModalHook picture(DriveDialog(333, [&](HWND) { ++pictureDialogs; }));
        ScopedModalHook design(DriveDialog(332, [&](HWND) { ++designDialogs; }));
        // The picture spans millimetres 2.5 to 22.9, the design 27.9 to 48.3.
        const POINT inPicture = At(12, 12), inDesign = At(38, 38);
        SimulateDoubleClickAt(view->m_hWnd, inPicture.x, inPicture.y);
        Pump();
        SimulateDoubleClickAt(view->m_hWnd, inDesign.x, inDesign.y);
        Pump();
    }
    ASSERT_EQ(pictureDialogs, 1);
    ASSERT_EQ(designDialogs, 1);
    view->RedrawWindow();
    ::UpdateWindow(view->m_hWnd);
    GetActiveDocument()->SetChanged(TRUE);
    {
        ExpectMessageBox box(StoreQuestion({pictureFile, designFile}), IDNO);
        ASSERT_TRUE(Choose(4002));
    }
    EXPECT_EQ(ReadFileBytes(layoutFile), before);

    // The picture chosen in the browser is the user's: saved inside.
    {
        FileDialogAnswers files;
        files.answers = {{WindowsPathFromNative(pictureFile)}};
        ModalRecorder recorder(files.Hook());
        ScopedModalHook picture(DriveDialog(333, [](HWND window) { SimulateClick(GetDlgItem(window, 1716)); }));
        const POINT inPicture = At(12, 12);
        SimulateDoubleClickAt(view->m_hWnd, inPicture.x, inPicture.y);
        Pump();
    }
    GetActiveDocument()->SetChanged(TRUE);
    {
        // The design alone is still only named.
        ExpectMessageBox box(StoreQuestion({designFile}), IDNO);
        ASSERT_TRUE(Choose(4002));
    }
    std::remove(pictureFile.c_str());
    ASSERT_TRUE(Choose(4070));
    ASSERT_NO_FATAL_FAILURE(OpenLayout());
    ASSERT_NE(PictureArea(), nullptr);
    EXPECT_TRUE(PictureArea()->HasPixels());
    EXPECT_EQ(PictureArea()->GetPictureWidth(), 4);
}

namespace {

CPicturePageArea* PictureAreaOnPage(int page)
{
    return dynamic_cast<CPicturePageArea*>(GetActiveDocument()->GetPageLayout().GetPage(page)->GetArea(0));
}

CDesignKeyPageArea* DesignAreaOnPage(int page)
{
    return dynamic_cast<CDesignKeyPageArea*>(GetActiveDocument()->GetPageLayout().GetPage(page)->GetArea(1));
}

} // namespace

// With the files gone, a layout opened again carries its design and picture
// in the areas of its first page; Insert Page's duplicate of that page and
// the pages tiling makes of it carry them too (no file is read for a copy),
// show them, and the layout saved and opened again carries them on every
// page.
TEST_F(LayoutCarriedCopiesTest, PagesCopiedAfterReopeningCarryTheDesignAndPicture)
{
    ASSERT_NO_FATAL_FAILURE(SaveLayoutCarryingBoth());
    std::remove(designFile.c_str());
    std::remove(pictureFile.c_str());
    ASSERT_NO_FATAL_FAILURE(OpenLayout());
    CPageLayout& layout = GetActiveDocument()->GetPageLayout();
    {
        // One copy of page 1, after it.
        ScopedModalHook insert(DriveDialog(352, [](HWND dialog) {
            SetDlgItemText(dialog, 1828, "1");
            SimulateClick(GetDlgItem(dialog, 1834));
            SetDlgItemText(dialog, 1835, "1");
        }));
        ASSERT_TRUE(Choose(4317));
    }
    ASSERT_EQ(layout.GetPageCount(), 2);
    ASSERT_NO_FATAL_FAILURE(ExpectCarriedCopies(PictureAreaOnPage(1), DesignAreaOnPage(1)));

    // Tiling page 1's design area: 30 x 20 squares at 14 an inch do not
    // fit its 0.8 inch square, so its print settings offer more pages.
    layout.SetCurrentPage(0);
    CDesignKeyPageArea* model = DesignAreaOnPage(0);
    model->SetPrintoutSize(14);
    int asked = 0;
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::Dialog && request.id == 332) {
                SimulateClick(GetDlgItem(request.window, 1713));
                return IDCANCEL;
            }
            if (request.kind == ModalKind::Dialog && request.id == 152)
                return IDOK;
            if (request.kind == ModalKind::MessageBox && request.caption == "Tile Design Area") {
                ++asked;
                return IDYES;
            }
            return std::nullopt;
        });
        model->Edit();
    }
    ASSERT_EQ(asked, 1);
    const int tiles = model->GetTileCount();
    ASSERT_GT(tiles, 1);
    const int pages = layout.GetPageCount();
    ASSERT_EQ(pages, tiles + 1);
    CTavelView* view = GetActiveView();
    for (int i = 0; i < pages; i++) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        ASSERT_NO_FATAL_FAILURE(ExpectCarriedCopies(PictureAreaOnPage(i), DesignAreaOnPage(i)));
        // Drawn, each page still holds them (nothing read from a file).
        layout.SetCurrentPage(i);
        view->RedrawWindow();
        ::UpdateWindow(view->m_hWnd);
        ASSERT_NO_FATAL_FAILURE(ExpectCarriedCopies(PictureAreaOnPage(i), DesignAreaOnPage(i)));
    }

    ASSERT_TRUE(Choose(4002));
    ASSERT_TRUE(Choose(4070));
    ASSERT_NO_FATAL_FAILURE(OpenLayout());
    ASSERT_EQ(GetActiveDocument()->GetPageLayout().GetPageCount(), pages);
    for (int i = 0; i < pages; i++) {
        SCOPED_TRACE("reopened, page " + std::to_string(i + 1));
        ASSERT_NO_FATAL_FAILURE(ExpectCarriedCopies(PictureAreaOnPage(i), DesignAreaOnPage(i)));
    }
}

// A layout opened after its named design file changed shows the file as it
// is now (row 5 in colour 5, written after the layout was saved with row 5
// in colour 3); saved again it still carries the copy it brought, which
// shows once the file is gone.
TEST_F(LayoutCarriedCopiesTest, ALayoutOpenedAfterItsDesignFileChangedShowsTheFileAndKeepsItsCopy)
{
    ASSERT_NO_FATAL_FAILURE(SaveLayoutCarryingBoth());
    WriteRoseDesignFile(designFile, 5);
    ASSERT_NO_FATAL_FAILURE(OpenLayout());
    ASSERT_NE(DesignArea(), nullptr);
    CTavelDoc* shown = DesignArea()->GetDesign();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->GetCellAt(7, 5), nullptr);
    EXPECT_EQ(shown->GetCellAt(7, 5)->GetFirstColour(), 5);

    GetActiveDocument()->SetChanged(TRUE);
    {
        // The picture file is the very one carried: only the design is named.
        ExpectMessageBox box(StoreQuestion({designFile}), IDNO);
        ASSERT_TRUE(Choose(4002));
    }
    ASSERT_TRUE(Choose(4070));
    std::remove(designFile.c_str());
    std::remove(pictureFile.c_str());
    ASSERT_NO_FATAL_FAILURE(OpenLayout());
    ExpectCarriedCopies(PictureArea(), DesignArea());
}

// Opened after both its files changed (the design's row 5 from colour 3 to
// 5, the picture from 4 x 4 to 8 x 4 pixels), a layout shows the files as
// they are now; Save asks once, naming both, whether to store them. Yes
// stores what is shown: with the files gone, the layout opened again shows
// colour 5 and 8 pixels across. No keeps the copies it carried: colour 3 and
// 4 pixels across.
TEST_F(LayoutCarriedCopiesTest, SaveAsksToStoreChangedFilesTheLayoutShows)
{
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "answered Yes" : "answered No");
        std::remove(layoutFile.c_str());
        ASSERT_NO_FATAL_FAILURE(SaveLayoutCarryingBoth());
        WriteRoseDesignFile(designFile, 5);
        WriteFileBytes(pictureFile, GreyBmp(8, 4));
        ASSERT_NO_FATAL_FAILURE(OpenLayout());
        ASSERT_NE(DesignArea(), nullptr);
        ASSERT_NE(DesignArea()->GetDesign(), nullptr);
        ASSERT_NE(DesignArea()->GetDesign()->GetCellAt(7, 5), nullptr);
        EXPECT_EQ(DesignArea()->GetDesign()->GetCellAt(7, 5)->GetFirstColour(), 5);
        ASSERT_NE(PictureArea(), nullptr);
        EXPECT_EQ(PictureArea()->GetPictureWidth(), 8);
        ASSERT_NO_FATAL_FAILURE(SaveAnsweringThenReopenWithoutTheFiles(answer));
        CTavelDoc* saved = DesignArea()->GetDesign();
        ASSERT_NE(saved, nullptr);
        ASSERT_NE(saved->GetCellAt(7, 5), nullptr);
        EXPECT_EQ(saved->GetCellAt(7, 5)->GetFirstColour(), answer == IDYES ? 5 : 3);
        EXPECT_TRUE(PictureArea()->HasPixels());
        EXPECT_EQ(PictureArea()->GetPictureWidth(), answer == IDYES ? 8 : 4);
        ASSERT_TRUE(Choose(4070));
    }
}

// A layout made where its files did not exist, opened where files of those
// names do: Save asks about both; No stores neither (opened again with the
// files gone, the areas hold no design and no pixels), Yes stores both.
TEST_F(LayoutCarriedCopiesTest, ALayoutThatCarriedNoCopyStoresLocalFilesOnlyWhenAllowed)
{
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "answered Yes" : "answered No");
        std::remove(layoutFile.c_str());
        ASSERT_NO_FATAL_FAILURE(NewLayoutNamingBoth());
        {
            FileDialogAnswers files;
            files.answers = {{WindowsPathFromNative(layoutFile)}};
            ModalRecorder recorder(files.Hook());
            ASSERT_TRUE(Choose(4003));
            ASSERT_TRUE(Choose(4070));
        }
        WriteRoseDesignFile(designFile, 5);
        WriteFileBytes(pictureFile, GreyBmp(8, 4));
        ASSERT_NO_FATAL_FAILURE(OpenLayout());
        ASSERT_NO_FATAL_FAILURE(SaveAnsweringThenReopenWithoutTheFiles(answer));
        if (answer == IDNO) {
            EXPECT_EQ(DesignArea()->GetDesign(), nullptr);
            EXPECT_FALSE(PictureArea()->HasPixels());
        } else {
            ASSERT_NE(DesignArea()->GetDesign(), nullptr);
            ASSERT_NE(DesignArea()->GetDesign()->GetCellAt(7, 5), nullptr);
            EXPECT_EQ(DesignArea()->GetDesign()->GetCellAt(7, 5)->GetFirstColour(), 5);
            EXPECT_EQ(PictureArea()->GetPictureWidth(), 8);
        }
        ASSERT_TRUE(Choose(4070));
    }
}
