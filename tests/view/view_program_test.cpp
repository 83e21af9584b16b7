// The running program shows a design opened through File Open, and its
// view scrolls and zooms with the messages the scroll bars and the View
// menu send: known cells are found where their pixels should be.
#include "../shell/shell_fixture.h"

#include "chart/cell.h"
#include "palette/palette_access.h"
#include "platform/windows/window_capture.h"
#include "view/tavel_view.h"
#include "view/view_colours.h"

namespace {

// The colour at the centre of a cell on a capture of the view.
COLORREF CellColour(const WindowImage& image, const CTavelView* view, int column, int row)
{
    int x = (column - view->GetFirstColumn()) * view->GetCellWidth() + view->GetCellWidth() / 2;
    int y = (row - view->GetFirstRow()) * view->GetCellHeight() + view->GetCellHeight() / 2;
    return image.At(x, y);
}

} // namespace

class ViewProgramTest : public ShellTest {
protected:
    static WindowImage Capture(CTavelView* view)
    {
        Pump();
        view->UpdateWindow();
        return CaptureWindow(view->m_hWnd);
    }
};

TEST_F(ViewProgramTest, AnOpenedDesignScrollsAndZoomsWithItsCells)
{
    // A design saved and closed as a user would, then opened again.
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* made = GetActiveDocument();
    ASSERT_NE(made, nullptr);
    SetPaletteColourRgb(1, 200, 0, 0);
    SetPaletteColourRgb(2, 0, 0, 200);
    made->SetCellAt(10, 12, CCell(1));
    made->SetCellAt(11, 13, CCell(2));
    const std::string path = ProgramFile("screen.wxs");
    FileDialogAnswers files;
    files.answers = {{path}, {path}};
    ModalRecorder recorder(files.Hook());
    ASSERT_TRUE(Choose(4003));
    ASSERT_TRUE(Choose(4070));
    ASSERT_EQ(GetActiveDocument(), nullptr);
    ASSERT_TRUE(Choose(4001));
    CTavelDoc* opened = GetActiveDocument();
    ASSERT_NE(opened, nullptr);
    CTavelView* view = GetActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetDocument(), opened);

    // The first paint zooms to fit; the design shows from the second.
    WindowImage image = Capture(view);
    ASSERT_TRUE(view->IsInitialised());
    int fitted = view->GetCellWidth();
    ASSERT_GE(fitted, 4);
    EXPECT_EQ(CellColour(image, view, 10, 12), kRed);
    EXPECT_EQ(CellColour(image, view, 11, 13), kBlue);
    EXPECT_NE(CellColour(image, view, 11, 12), kRed);

    // View > Zoom In: a quarter larger.
    ASSERT_TRUE(Choose(4075));
    image = Capture(view);
    EXPECT_EQ(view->GetCellWidth(), fitted * 5 / 4);
    EXPECT_EQ(CellColour(image, view, 10, 12), kRed);
    EXPECT_EQ(CellColour(image, view, 11, 13), kBlue);
    EXPECT_NE(CellColour(image, view, 10, 13), kBlue);

    // Zoomed in until the design is wider and taller than the window. The
    // scroll bars to the top left, then a line step down and one right: the
    // red cell moves one cell up and left on the window.
    int zoomsIn = 0;
    for (CRect client; zoomsIn < 6; ++zoomsIn) {
        view->GetClientRect(&client);
        if (opened->GetWidth() * view->GetCellWidth() > client.Width() &&
            opened->GetHeight() * view->GetCellHeight() > client.Height())
            break;
        ASSERT_TRUE(Choose(4075));
    }
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LEFT, 0), 0);
    image = Capture(view);
    ASSERT_GT(opened->GetWidth() * view->GetCellWidth(), (int)image.width);
    ASSERT_GT(opened->GetHeight() * view->GetCellHeight(), (int)image.height);
    int column = view->GetFirstColumn(), row = view->GetFirstRow();
    int x = (10 - column) * view->GetCellWidth() + 2, y = (12 - row) * view->GetCellHeight() + 2;
    ASSERT_EQ(image.At(x, y), kRed);
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    image = Capture(view);
    EXPECT_EQ(view->GetFirstRow(), row + 1);
    EXPECT_EQ(view->GetFirstColumn(), column + 1);
    EXPECT_EQ(image.At(x - view->GetCellWidth(), y - view->GetCellHeight()), kRed);
    EXPECT_NE(image.At(x, y), kRed);

    // View > Zoom Out, one step more than in: smaller than fitted, the
    // cells still in place.
    for (int i = 0; i <= zoomsIn + 1; ++i)
        ASSERT_TRUE(Choose(4076));
    image = Capture(view);
    EXPECT_LT(view->GetCellWidth(), fitted);
    EXPECT_EQ(CellColour(image, view, 10, 12), kRed);
    EXPECT_EQ(CellColour(image, view, 11, 13), kBlue);
}
