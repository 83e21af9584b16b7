// A page layout used from the running program: areas added by dragging,
// selected, moved and resized with the mouse and its handles, snapped to a
// guide, copied and pasted, centred from the menu; pages inserted; the
// layout saved, reopened and printed to a PDF file that poppler reads.
#include "../shell/shell_fixture.h"
#include "platform/windows/window_capture.h"
#include "printing_test_jobs.h"

#include "document/open_any_file.h"
#include "document/undo_manager.h"
#include "platform/framework/framework_ids.h"
#include "platform/gdi/printers.h"
#include "platform/windows/cursors.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/menu.h"
#include "image/picture_readers.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_area_tool.h"
#include "printing/layout/page_layout.h"
#include "printing/layout/text_page_area.h"
#include "support/dialog_driving.h"
#include "support/pdf_pages.h"
#include "text/areas/text_area_dialog.h"
#include "text/areas/text_paragraph.h"
#include "tools/current_tool.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kMm = 25.4;

} // namespace

class LayoutFrameTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Choose(4307)); // File > New > Page Layout
        view = GetActiveView();
        ASSERT_NE(view, nullptr);
    }
    CPageLayout& Layout() { return GetActiveDocument()->GetPageLayout(); }
    CLayoutPage* Page() { return Layout().GetCurrentPage(); }
    // The pixel inside the cell (millimetre) column, row.
    int Px(int column) const { return view->CellToPixelX(column) + view->GetCellWidth() / 2; }
    int Py(int row) const { return view->CellToPixelY(row) + view->GetCellHeight() / 2; }
    void Drag(int c1, int r1, int c2, int r2)
    {
        SimulateDrag(view->m_hWnd, Px(c1), Py(r1), Px(c2), Py(r2));
        Pump();
    }
    void ClickCell(int column, int row)
    {
        SimulateClickAt(view->m_hWnd, Px(column), Py(row));
        Pump();
    }
    // Edit > Add Text and a rectangle dragged over the millimetres.
    void AddText(const char* text, int c1, int r1, int c2, int r2)
    {
        ScopedModalHook hook(TypeIntoTextAreaDialog(text));
        ASSERT_TRUE(Choose(4312));
        Drag(c1, r1, c2, r2);
    }
    static void ExpectRectMm(const CPageArea* area, double l, double t, double r, double b)
    {
        ASSERT_NE(area, nullptr);
        EXPECT_NEAR(area->GetLeft(), l / kMm, 1e-9);
        EXPECT_NEAR(area->GetTop(), t / kMm, 1e-9);
        EXPECT_NEAR(area->GetRight(), r / kMm, 1e-9);
        EXPECT_NEAR(area->GetBottom(), b / kMm, 1e-9);
    }

    CTavelView* view = nullptr;
};

TEST_F(LayoutFrameTest, AddMoveResizeAndSnapWithTheMouse)
{
    // The menu offers the layout's commands, and the default tool edits areas.
    const std::set<int> ids = MenuIds();
    for (int id : {4310, 4311, 4312, 4010, 4013, 4153, 4465, 4475, 4336, 4337, 4338, 4314, 4317})
        EXPECT_TRUE(ids.count(id)) << id;

    AddText("Hello", 10, 20, 59, 39);
    ASSERT_EQ(Page()->GetAreaCount(), 1);
    // Every millimetre touched is covered.
    ExpectRectMm(Page()->GetArea(0), 10, 20, 60, 40);
    EXPECT_EQ(GetCurrentToolId(), PAGE_AREA_TOOL_ID);
    EXPECT_EQ(std::string(static_cast<CTextPageArea*>(Page()->GetArea(0))->GetPlainText().GetString()), "Hello\n");

    // A click selects it; a drag from inside moves it by whole millimetres.
    ClickCell(30, 30);
    EXPECT_TRUE(Page()->GetArea(0)->GetSelected());
    Drag(30, 30, 40, 35);
    ExpectRectMm(Page()->GetArea(0), 20, 25, 70, 45);

    // The bottom-right handle: 5 pixels away hits it, 6 does not.
    const int hx = view->CellToPixelX(70), hy = view->CellToPixelY(45);
    CPageAreaTool::UpdateHandles(-1, -1);
    EXPECT_EQ(CPageAreaTool::HitHandle(hx + 5, hy - 5), 4);
    EXPECT_EQ(CPageAreaTool::HitHandle(hx + 6, hy), -1);
    // Dragging the bottom handle (5) changes the bottom edge alone.
    SimulateDrag(view->m_hWnd, view->CellToPixelX(45), hy, Px(45), Py(60));
    Pump();
    ExpectRectMm(Page()->GetArea(0), 20, 25, 70, 60);

    // A guide 10 pixels right of the right edge: a move of 3 pixels ends
    // with the right edge on the guide, rounded down to its millimetre.
    const int c = view->GetCellWidth();
    GetActiveDocument()->GetRulerGuides().AddGuide(1, 70 + 10.0 / c);
    SimulateDrag(view->m_hWnd, Px(40), Py(40), Px(40) + 3, Py(40));
    Pump();
    const double shift = 10 / c;
    ExpectRectMm(Page()->GetArea(0), 20 + shift, 25, 70 + shift, 60);
    EXPECT_TRUE(GetActiveDocument()->IsChanged());
}

TEST_F(LayoutFrameTest, TheHandlesOfASelectedAreaShowTheirResizeCursors)
{
    // The area covers 10 to 60 mm across and 20 to 40 mm down; its eight
    // handles run clockwise from the top-left corner, each corner's cursor
    // slanting along its diagonal and each side's across its edge, and the
    // inside moves the area.
    AddText("Hello", 10, 20, 59, 39);
    ASSERT_EQ(Page()->GetAreaCount(), 1);
    ClickCell(30, 30);
    ASSERT_TRUE(Page()->GetArea(0)->GetSelected());
    const struct {
        int column, row;
        LPCSTR cursor;
    } cases[] = {{10, 20, IDC_SIZENWSE}, {35, 20, IDC_SIZENS}, {60, 20, IDC_SIZENESW}, {60, 30, IDC_SIZEWE},
                 {60, 40, IDC_SIZENWSE}, {35, 40, IDC_SIZENS}, {10, 40, IDC_SIZENESW}, {10, 30, IDC_SIZEWE},
                 {30, 25, IDC_SIZEALL}};
    for (const auto& c : cases) {
        SimulateMouseMove(view->m_hWnd, view->CellToPixelX(c.column), view->CellToPixelY(c.row));
        Pump();
        EXPECT_EQ(StandardCursorId(GetCursor()), (UINT_PTR)c.cursor) << c.column << ", " << c.row;
    }
}

TEST_F(LayoutFrameTest, CopyPasteCentreAndPagesFromTheMenus)
{
    AddText("One", 10, 10, 29, 29);
    ClickCell(20, 20);
    ASSERT_EQ(Layout().GetSelectedAreaCount(), 1);
    ASSERT_TRUE(Choose(4010));
    ASSERT_TRUE(Choose(4013));
    ASSERT_EQ(Page()->GetAreaCount(), 2);
    // The pasted area is the selection.
    EXPECT_FALSE(Page()->GetArea(0)->GetSelected());
    EXPECT_TRUE(Page()->GetArea(1)->GetSelected());
    EXPECT_EQ(std::string(static_cast<CTextPageArea*>(Page()->GetArea(1))->GetPlainText().GetString()), "One\n");

    // Centred across the printable width (the grid's millimetres).
    ASSERT_TRUE(Choose(4470));
    const CPageArea* pasted = Page()->GetArea(1);
    const double centre = (pasted->GetLeft() + pasted->GetRight()) / 2;
    EXPECT_NEAR(centre, GetActiveDocument()->GetWidth() / 2.0 / kMm, 1.0 / kMm);

    ASSERT_TRUE(Choose(4153));
    EXPECT_EQ(Page()->GetAreaCount(), 1);

    // Insert Page: two blank pages after the current one.
    ScopedModalHook insert(DriveDialog(352, [](HWND dialog) { SetDlgItemText(dialog, 1828, "2"); }));
    ASSERT_TRUE(Choose(4317));
    EXPECT_EQ(Layout().GetPageCount(), 3);
    EXPECT_EQ(Layout().GetCurrentPageIndex(), 1);
    ASSERT_TRUE(Choose(4318));
    EXPECT_EQ(Layout().GetCurrentPageIndex(), 0);
}

TEST_F(LayoutFrameTest, OrderAndCutFromTheMenusMoveTheSelectedArea)
{
    AddText("One", 10, 10, 29, 29);
    AddText("Two", 40, 10, 59, 29);
    const auto text = [this](int i) {
        return std::string(static_cast<CTextPageArea*>(Page()->GetArea(i))->GetPlainText().GetString());
    };
    ClickCell(20, 20);
    ASSERT_EQ(Layout().GetSelectedAreaCount(), 1);
    ASSERT_TRUE(Choose(4338)); // Move to Front: the first area goes last
    EXPECT_EQ(text(0), "Two\n");
    EXPECT_EQ(text(1), "One\n");
    ASSERT_TRUE(Choose(4337)); // Move to Back: and first again
    EXPECT_EQ(text(0), "One\n");
    EXPECT_EQ(text(1), "Two\n");
    ASSERT_TRUE(Choose(4012)); // Cut: gone from the page, back on Paste
    ASSERT_EQ(Page()->GetAreaCount(), 1);
    EXPECT_EQ(text(0), "Two\n");
    ASSERT_TRUE(Choose(4013));
    ASSERT_EQ(Page()->GetAreaCount(), 2);
    EXPECT_EQ(text(1), "One\n");
}

// The right button over an area offers the area commands; the one chosen
// acts as from the main menu.
TEST_F(LayoutFrameTest, TheRightButtonMenuOfAnAreaMovesItToTheFront)
{
    AddText("One", 10, 10, 29, 29);
    AddText("Two", 40, 10, 59, 29);
    ClickCell(20, 20);
    ASSERT_EQ(Layout().GetSelectedAreaCount(), 1);
    std::vector<UINT> offered;
    ModalRecorder menu([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::PopupMenu)
            return std::nullopt;
        HMENU popup = (HMENU)request.data;
        for (int i = 0; i < GetMenuItemCount(popup); ++i)
            offered.push_back(GetMenuItemID(popup, i));
        return 4338; // Move to Front
    });
    SimulateRightClickAt(view->m_hWnd, Px(20), Py(20));
    Pump();
    EXPECT_NE(std::find(offered.begin(), offered.end(), 4338u), offered.end());
    EXPECT_EQ(std::string(static_cast<CTextPageArea*>(Page()->GetArea(1))->GetPlainText().GetString()), "One\n");
}

TEST_F(LayoutFrameTest, CentreVerticalCentresDownTheSheet)
{
    // The PDF printer prints the whole A4 sheet, portrait: 297 mm down,
    // 210 mm across.
    DEVMODE mode = DefaultDevMode(PdfPrinterName);
    mode.dmPaperSize = DMPAPER_A4;
    mode.dmOrientation = DMORIENT_PORTRAIT;
    mode.dmFields = (mode.dmFields | DM_ORIENTATION | DM_PAPERSIZE) & ~(DWORD)(DM_PAPERLENGTH | DM_PAPERWIDTH);
    app->SetPrinterDeviceDefaults(mode);
    AddText("One", 10, 10, 29, 29);
    ClickCell(20, 20);
    ASSERT_EQ(Layout().GetSelectedAreaCount(), 1);
    ASSERT_TRUE(Choose(4469));
    // Worked by hand: the 20 mm high area's centre at 297 / 2 = 148.5 mm
    // down, so its top at 138.5 mm (within the tenth of a millimetre the
    // printer's whole pixels take); across it stays where it was.
    const CPageArea* area = Page()->GetArea(0);
    EXPECT_NEAR(area->GetTop() * kMm, 138.5, 0.1);
    EXPECT_NEAR(area->GetBottom() * kMm, 158.5, 0.1);
    EXPECT_NEAR(area->GetLeft() * kMm, 10, 1e-9);
    EXPECT_NEAR(area->GetRight() * kMm, 30, 1e-9);
}

TEST_F(LayoutFrameTest, SavedLayoutReopensWithItsPagesAndPrintsToPdf)
{
    AddText("Kestrel", 10, 10, 99, 29);
    Layout().AddPage();
    Page()->AddArea(new CLinePageArea(1, 0.5, 2, 4, 2), FALSE);
    AddText("Plover", 10, 50, 99, 69);
    // A picture from a file: Edit > Add Picture, a rectangle, the file.
    const std::string picture = TestRootFolder() + "/layout-logo.bmp";
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.Attach(::CreateBitmap(100, 60, 1, 32, nullptr));
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 100, 60, RGB(0, 0, 255));
        ASSERT_TRUE(SaveBmpFile(picture.c_str(), dc.m_hDC, 100, 60, TRUE));
        dc.SelectObject(old);
    }
    {
        FileDialogAnswers answer;
        answer.answers = {{WindowsPathFromNative(picture)}};
        ModalRecorder files(answer.Hook());
        ASSERT_TRUE(Choose(4311));
        Drag(10, 80, 59, 109);
    }
    ASSERT_EQ(Page()->GetAreaCount(), 3);
    EXPECT_EQ(Page()->GetArea(2)->GetKind(), PAGE_AREA_PICTURE);
    const std::string path = ProgramFile("layout-saved.wxs");
    ASSERT_TRUE(GetActiveDocument()->OnSaveDocument(path.c_str()));
    GetActiveDocument()->SetChanged(FALSE);
    GetActiveDocument()->OnCloseDocument();
    Pump();

    ASSERT_TRUE(OpenDesignFile(path.c_str(), 0));
    Pump();
    CPageLayout& layout = GetActiveDocument()->GetPageLayout();
    ASSERT_EQ(layout.GetPageCount(), 2);
    EXPECT_EQ(layout.GetCurrentPageIndex(), 1);
    ASSERT_EQ(layout.GetPage(1)->GetAreaCount(), 3);
    EXPECT_EQ(layout.GetPage(1)->GetArea(0)->GetKind(), PAGE_AREA_LINE);
    auto* text = dynamic_cast<CTextPageArea*>(layout.GetPage(0)->GetArea(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->GetPlainText().GetString()), "Kestrel\n");

    const std::string pdf = TestRootFolder() + "/layout.pdf";
    ASSERT_TRUE(ChoosePrintToPdfFile(pdf));
    EXPECT_EQ(PdfPageCount(pdf), 2);
    const std::string first = CommandOutput("pdftotext -f 1 -l 1 '" + pdf + "' - 2>/dev/null");
    const std::string second = CommandOutput("pdftotext -f 2 -l 2 '" + pdf + "' - 2>/dev/null");
    EXPECT_NE(first.find("Kestrel"), std::string::npos) << first;
    EXPECT_EQ(first.find("Plover"), std::string::npos);
    EXPECT_NE(second.find("Plover"), std::string::npos) << second;
    // The picture is an image of the second page only.
    const std::string images = CommandOutput("pdfimages -list '" + pdf + "' 2>/dev/null");
    EXPECT_NE(images.find("\n   2 "), std::string::npos) << images;
    EXPECT_EQ(images.find("\n   1 "), std::string::npos) << images;
}

TEST_F(LayoutFrameTest, DoubleClickEditsTheAreaAndUndoTakesItBack)
{
    AddText("Wren", 10, 10, 49, 29);
    {
        ScopedModalHook hook(TypeIntoTextAreaDialog(" and robin"));
        SimulateDoubleClickAt(view->m_hWnd, Px(30), Py(20));
        Pump();
    }
    auto* text = dynamic_cast<CTextPageArea*>(Page()->GetArea(0));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(std::string(text->GetPlainText().GetString()).find("robin"), std::string::npos);
    // The toolbar's Undo: back to before the edit, then before the area.
    frame->SendMessage(WM_COMMAND, 4144, 0);
    Pump();
    ASSERT_EQ(Page()->GetAreaCount(), 1);
    EXPECT_EQ(std::string(static_cast<CTextPageArea*>(Page()->GetArea(0))->GetPlainText().GetString()), "Wren\n");
    frame->SendMessage(WM_COMMAND, 4144, 0);
    Pump();
    EXPECT_EQ(Page()->GetAreaCount(), 0);
}

// Each drag of an area is an edit of its own for Undo and Redo: two moves
// of a text area added at millimetres 10 to 30, the first 10 mm right
// and the second 5 mm down. Undo (Ctrl+Z, which the toolbar's button
// offers too) takes back the second move only, again the first (the area
// stays on the page), and Redo (Ctrl+Y) moves it again.
TEST_F(LayoutFrameTest, UndoAndRedoTakeBackAndRepeatEachMoveOfAnArea)
{
    AddText("Wren", 10, 10, 29, 29);
    ASSERT_EQ(Page()->GetAreaCount(), 1);
    ExpectRectMm(Page()->GetArea(0), 10, 10, 30, 30);
    ClickCell(20, 20);
    ASSERT_TRUE(Page()->GetArea(0)->GetSelected());
    Drag(20, 20, 30, 20);
    ExpectRectMm(Page()->GetArea(0), 20, 10, 40, 30);
    Drag(30, 20, 30, 25);
    ExpectRectMm(Page()->GetArea(0), 20, 15, 40, 35);
    auto key = [&](char letter) {
        SimulateKey(frame->m_hWnd, (UINT)letter, false, true);
        Pump();
    };
    EXPECT_TRUE(IsUndoCommandEnabled(4144));
    key('Z');
    ASSERT_EQ(Page()->GetAreaCount(), 1);
    ExpectRectMm(Page()->GetArea(0), 20, 10, 40, 30);
    key('Z');
    ASSERT_EQ(Page()->GetAreaCount(), 1);
    ExpectRectMm(Page()->GetArea(0), 10, 10, 30, 30);
    EXPECT_TRUE(IsUndoCommandEnabled(4266));
    key('Y');
    ASSERT_EQ(Page()->GetAreaCount(), 1);
    ExpectRectMm(Page()->GetArea(0), 20, 10, 40, 30);
}

// The Edit menu offers Undo and Redo as the toolbar and Ctrl+Z and Ctrl+Y
// do: after an area is added Undo is offered and takes it away, then Redo
// is offered and brings it back.
TEST_F(LayoutFrameTest, TheEditMenuOffersUndoAndRedo)
{
    AddText("Wren", 10, 10, 29, 29);
    ASSERT_EQ(Page()->GetAreaCount(), 1);
    const auto offered = [&](const char* item) {
        for (const std::string& shown : SimulateOpenMenuBarPopup(frame->m_hWnd, 1))
            if (shown.find(item) != std::string::npos)
                return shown.find("(disabled)") == std::string::npos ? 1 : 0;
        return -1;
    };
    EXPECT_EQ(offered("Undo"), 1);
    frame->SendMessage(WM_COMMAND, 4144, 0);
    Pump();
    EXPECT_EQ(Page()->GetAreaCount(), 0);
    EXPECT_EQ(offered("Redo"), 1);
    frame->SendMessage(WM_COMMAND, 4266, 0);
    Pump();
    EXPECT_EQ(Page()->GetAreaCount(), 1);
}

// An area being moved when the user turns to another design window is
// left where it was: the move is dropped, not finished by the release
// that comes after the user turns back (the rectangle is the one added).
TEST_F(LayoutFrameTest, TurningToAnotherWindowMidMoveDropsTheMove)
{
    AddText("Wren", 10, 10, 29, 29);
    ClickCell(20, 20);
    ASSERT_EQ(Layout().GetSelectedAreaCount(), 1);
    CTavelDoc* layout = GetActiveDocument();
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Px(20), Py(20)));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Px(30), Py(25)));
    ASSERT_NE(CPageAreaTool::State().mode, 0);

    ASSERT_TRUE(Choose(4093)); // File > New > Cross Stitch Design
    ASSERT_NE(GetActiveDocument(), layout);
    EXPECT_EQ(CPageAreaTool::State().mode, 0);
    ASSERT_TRUE(frame->ActivateDocument(layout));
    Pump();
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(Px(30), Py(25)));
    Pump();
    ExpectRectMm(Page()->GetArea(0), 10, 10, 30, 30);
}

// The page's red printable outline is drawn once, where the page now lies:
// after Window > Tile has moved and shrunk the page, nothing of the outline
// of its earlier place stays on the ground beside it.
TEST_F(LayoutFrameTest, TheGroundRoundThePageIsPaintedAgainWhenThePageMoves)
{
    // The columns that hold a run of red (printable outline) pixels down the
    // view: the outline's two sides, and any left over from a paint before.
    auto redSides = [this]() {
        const WindowImage image = CaptureWindow(view->m_hWnd);
        std::set<int> columns;
        for (int x = 0; x < image.width; ++x)
            for (int y = 0; y + 10 < image.height; ++y) {
                bool run = true;
                for (int k = 0; k < 10 && run; ++k)
                    run = image.At(x, y + k) == RGB(255, 0, 0);
                if (run) {
                    columns.insert(x);
                    break;
                }
            }
        return columns;
    };
    ASSERT_EQ(redSides().size(), 2u);
    ASSERT_TRUE(Choose(ID_WINDOW_TILE_HORZ));
    const std::set<int> after = redSides();
    EXPECT_EQ(after.size(), 2u) << "red columns at " << ::testing::PrintToString(after);
}
