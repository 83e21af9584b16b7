// A backdrop in the running program: Palette Spray Stitches over a red and
// a blue half stitches each cell in the palette colour of the picture under
// it (also after a change of stitch kind within a stroke), and Adjust Top
// Left of Position Backdrop aligns the picture by a drag on the view.
#include "chart/cell.h"
#include "document/active_design.h"
#include "image/backdrop_picture.h"
#include "image/image_converter.h"
#include "palette/palette_access.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_operations.h"
#include "stitches/stitch_codes.h"
#include "tools/current_tool.h"
#include "shell/shell_fixture.h"
#include "view/tavel_view.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "platform/framework/cmd_ui.h"
#include "support/dialog_driving.h"
#include "test_chart_settings.h"

namespace {

class BackdropProgramTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        NewDesignOfType(1);
        Pump();
        ResizeActiveDesign(10, 10, FALSE, 0, 0, 1);
        SetPaletteColourCount(2, FALSE);
        SetPaletteColourRgb(1, 255, 0, 0);
        SetPaletteColourRgb(2, 0, 0, 255);
        SetRedBlueBackdrop();
    }
    // 10 x 10 cells of 2 x 2 pixels: the left half red, the right blue.
    static void SetRedBlueBackdrop()
    {
        auto* backdrop = new CBackdropPicture(24, nullptr, FALSE);
        backdrop->SetSize(10, 10, 20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                backdrop->SetPixel(x, y, x < 10 ? 255 : 0, 0, x < 10 ? 0 : 255);
        backdrop->SetReady(TRUE);
        GetActiveDocument()->SetBackdrop(backdrop);
    }
    // A stroke from cell to cell along a row, pressed and released.
    void Stroke(int fromColumn, int toColumn, int row)
    {
        CTavelView* view = GetActiveView();
        ASSERT_TRUE(view);
        const int y = view->CellToPixelY(row) + 1;
        HWND window = view->m_hWnd;
        SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(view->CellToPixelX(fromColumn) + 1, y));
        for (int column = fromColumn; column <= toColumn; ++column)
            SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(view->CellToPixelX(column) + 1, y));
        SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(view->CellToPixelX(toColumn) + 1, y));
        Pump();
    }
    static int ColourAt(int x, int y) { return GetActiveDocument()->GetCellAt(x, y)->GetTopLeft(); }
};

TEST_F(BackdropProgramTest, AStrokeStitchesThePaletteColourUnderEachCell)
{
    ASSERT_TRUE(Choose(4374));
    Stroke(2, 7, 3);
    for (int x = 2; x <= 4; ++x)
        EXPECT_EQ(ColourAt(x, 3), 1) << x;
    for (int x = 5; x <= 7; ++x)
        EXPECT_EQ(ColourAt(x, 3), 2) << x;
    EXPECT_EQ(ColourAt(1, 3), 0);
    EXPECT_EQ(ColourAt(8, 3), 0);
}

// The spray brush of full stitches covers whole cells round the one under
// the mouse: size 3 the 3 x 3 cells about it, size 2 the 2 x 2 cells whose
// bottom-right one it is. Worked by hand from the brush's half cells:
// 2s - 1 of them, every second one, starting s - 1 before the cell's own.
TEST_F(BackdropProgramTest, TheSprayBrushCoversWholeCellsAroundTheCellClicked)
{
    const int brush = GetSprayBrushSize();
    struct Case {
        int size, first, last;
    } cases[] = {{3, 3, 5}, {2, 3, 4}, {1, 4, 4}};
    for (const Case& c : cases) {
        GetActiveDocument()->ClearContents();
        SetSprayBrushSize(c.size);
        ASSERT_TRUE(Choose(4374));
        Stroke(4, 4, 4);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool inside = x >= c.first && x <= c.last && y >= c.first && y <= c.last;
                EXPECT_EQ(ColourAt(x, y) != 0, inside) << c.size << ": " << x << "," << y;
            }
    }
    SetSprayBrushSize(brush);
}

// Chart Spray with a current colour that names no chart takes the threads
// of the first chart of the thread charts' list: the test chart of red R1,
// blue B1 and white W1, also in a knitting design, whose own list is of
// yarns. The palette holds only green and yellow, so the red and blue of
// the picture come in as the chart's R1 and B1, added as colours 3 and 4
// (worked by hand: red is nearest R1, blue nearest B1; palette spraying
// would have given yellow and green).
TEST_F(BackdropProgramTest, ChartSprayWithAColourOfNoChartAddsTheFirstChartsThreads)
{
    UseRedBlueWhiteTestChart();
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        if (type != 1) {
            NewDesignOfType(type);
            Pump();
            ResizeActiveDesign(10, 10, FALSE, 0, 0, 1);
            SetPaletteColourCount(2, FALSE);
            SetRedBlueBackdrop();
        }
        ASSERT_EQ(GetActiveDocument()->GetDesignType(), type);
        SetPaletteColourRgb(1, 0, 255, 0);
        SetPaletteColourRgb(2, 255, 255, 0);
        SetCurrentThreadColour(1);
        CString chart;
        ASSERT_TRUE(GetPaletteColourFirstChart(&chart, 1)->IsEmpty());
        ASSERT_TRUE(Choose(4437));
        Stroke(2, 7, 3);
        EXPECT_EQ(GetActiveLastColourIndex(), 4);
        for (int x = 2; x <= 4; ++x)
            EXPECT_EQ(ColourAt(x, 3), 3) << x;
        for (int x = 5; x <= 7; ++x)
            EXPECT_EQ(ColourAt(x, 3), 4) << x;
        EXPECT_EQ(GetPaletteColourRef(3), RGB(255, 0, 0));
        EXPECT_EQ(GetPaletteColourRef(4), RGB(0, 0, 255));
        // A cross stitch design's colours name the chart's threads.
        if (type == 1) {
            CString number;
            EXPECT_EQ(std::string(*GetPaletteColourThreadNumber(&number, 3, "Test Chart")), "R1");
            EXPECT_EQ(std::string(*GetPaletteColourThreadNumber(&number, 4, "Test Chart")), "B1");
        }
    }
}

TEST_F(BackdropProgramTest, AChangeToQuarterStitchesInAStrokeStitchesEveryQuarter)
{
    ASSERT_TRUE(Choose(4374));
    CTavelView* view = GetActiveView();
    ASSERT_TRUE(view);
    HWND window = view->m_hWnd;
    const int y = view->CellToPixelY(1) + 1;
    SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(view->CellToPixelX(1) + 1, y));
    // The stitch kind changes while the stroke goes on: positions are half
    // cells from now on, twice as many across as cells.
    const int full = GetCurrentStitchCode();
    SetCurrentStitchCode(0xFFF6);
    for (int half : {14, 15, 16, 17, 18, 19})
        SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(view->HalfCellToPixelX(half) + 1, y));
    SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(view->HalfCellToPixelX(19) + 1, y));
    Pump();
    SetCurrentStitchCode(full);
    EXPECT_EQ(ColourAt(1, 1), 1);
    // The top-left quarters of cells 7 to 9, blue.
    for (int x = 7; x <= 9; ++x)
        EXPECT_EQ(ColourAt(x, 1), 2) << x;
}

TEST_F(BackdropProgramTest, AdjustTopLeftAlignsThePictureByADragOnTheView)
{
    int panels = 0;
    ModalRecorder panel([&panels](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 4501)
            return std::nullopt;
        // First the button that starts the drag; the panel opens again
        // after it.
        SimulateClick(GetDlgItem(request.window, ++panels == 1 ? 2507 : IDCANCEL));
        return panels == 1 ? 0 : IDCANCEL;
    });
    ASSERT_TRUE(Choose(4079));
    CTavelView* view = GetActiveView();
    ASSERT_TRUE(view);
    // From the corner of cell (1, 1) to that of cell (4, 1): three cells
    // right, six pixels of the picture.
    HWND window = view->m_hWnd;
    const int y = view->CellToPixelY(1);
    SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(view->CellToPixelX(1), y));
    SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(view->CellToPixelX(4), y));
    SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(view->CellToPixelX(4), y));
    Pump();
    EXPECT_EQ(panels, 2);
    CBackdropPicture* backdrop = GetActiveDocument()->GetBackdrop();
    ASSERT_TRUE(backdrop->IsPairSet(1));
    EXPECT_NEAR(backdrop->GetGridPoint(1).x - backdrop->GetPicturePoint(1).x, 3.0, 0.01);
    // The red half now ends six pixels further right.
    int r, g, b;
    ASSERT_TRUE(backdrop->GetPixel(15, 5, &r, &g, &b));
    EXPECT_EQ(r, 255);
    ASSERT_TRUE(backdrop->GetPixel(16, 5, &r, &g, &b));
    EXPECT_EQ(b, 255);
    EXPECT_EQ(r, 0);
}

TEST_F(BackdropProgramTest, EachAlignmentButtonOfThePanelTakesUpItsTool)
{
    // Adjust Top Left, Adjust Bottom Right and Auto Adjust close the panel
    // and leave their tool (160, 161, 162) for the click on the view.
    for (auto [button, tool] : {std::pair{2507, 160}, std::pair{2508, 161}, std::pair{2632, 162}}) {
        SCOPED_TRACE(button);
        ModalRecorder panel([button = button](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 4501)
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, button));
            return 0;
        });
        ASSERT_TRUE(Choose(4079));
        EXPECT_EQ(GetCurrentToolId(), tool);
    }
}

// Auto Adjust on a clean scan of a printed grid: squares 20 pixels wide and
// 24 high (black lines every 20 columns and every 24 rows of a white 400 x
// 400 picture placed over 40 x 40 cells, 10 pixels a cell). A click in
// cell (5, 6) finds the square from (40, 48) to (60, 72), centre (50, 60),
// and the grid crossing (5, 6), so the first pair maps grid point (5.5,
// 6.5), pixel (55, 65), to the centre. Worked by hand: the pitches are 2
// and 2.4 cells, aspect 1.2, and the adjusted pixel (t, u) shows the
// picture's (50 + 2 (t - 55), 60 + 2.4 (u - 65)): the squares come out 10
// x 10, lines on every tenth column and row (with aspect 1 the rows would
// be 12 apart). Squares taken both ways are many more than four: no
// message.
TEST_F(BackdropProgramTest, AutoAdjustOnAPrintedGridMakesItsSquaresSquare)
{
    ResizeActiveDesign(40, 40, FALSE, 0, 0, 1);
    auto* backdrop = new CBackdropPicture(24, nullptr, FALSE);
    backdrop->SetSize(40, 40, 400, 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const int v = (x % 20 == 0 || y % 24 == 0) ? 0 : 255;
            backdrop->SetPixel(x, y, v, v, v);
        }
    backdrop->SetReady(TRUE);
    GetActiveDocument()->SetBackdrop(backdrop);
    ModalRecorder panel([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 4501)
            return std::nullopt;
        SimulateClick(GetDlgItem(request.window, 2632));
        return 0;
    });
    ASSERT_TRUE(Choose(4079));
    ASSERT_EQ(GetCurrentToolId(), 162);
    CTavelView* view = GetActiveView();
    ASSERT_TRUE(view);
    SimulateClickAt(view->m_hWnd, view->CellToPixelX(5) + 1, view->CellToPixelY(6) + 1);
    Pump();
    backdrop = GetActiveDocument()->GetBackdrop();
    ASSERT_TRUE(backdrop->HasAdjustment());
    auto dark = [backdrop](int x, int y) {
        int r = 255, g = 255, b = 255;
        backdrop->GetPixel(x, y, &r, &g, &b);
        return r + g + b < 3 * 128;
    };
    std::vector<int> rows, columns;
    for (int i = 100; i < 200; ++i) {
        if (dark(55, i))
            rows.push_back(i);
        if (dark(i, 45))
            columns.push_back(i);
    }
    const std::vector<int> tenths = {100, 110, 120, 130, 140, 150, 160, 170, 180, 190};
    EXPECT_EQ(rows, tenths);
    EXPECT_EQ(columns, tenths);
}

} // namespace

TEST_F(BackdropProgramTest, StitchesOverOneThreadAreSprayedByHalfCells)
{
    ASSERT_TRUE(Choose(4374));
    const int full = GetCurrentStitchCode();
    // Full stitch over one: each half cell under the brush is one stitch.
    SetCurrentStitchCode(0xFFEC);
    CTavelView* view = GetActiveView();
    ASSERT_TRUE(view);
    HWND window = view->m_hWnd;
    const int y = view->CellToPixelY(3) + 1;
    SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(view->HalfCellToPixelX(6) + 1, y));
    for (int half = 6; half <= 13; ++half)
        SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(view->HalfCellToPixelX(half) + 1, y));
    SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(view->HalfCellToPixelX(13) + 1, y));
    Pump();
    SetCurrentStitchCode(full);
    // One picture pixel a half cell: half cells 6 to 9 lie on the red
    // half, 10 to 13 on the blue.
    CTavelDoc* design = GetActiveDocument();
    for (int cx = 3; cx <= 6; ++cx) {
        const CStitchCell* record = design->GetStitchCellAt(cx, 3);
        ASSERT_TRUE(record) << cx;
        for (int part : {CStitchCell::PART_TL, CStitchCell::PART_TR})
            EXPECT_EQ(record->GetPart(part)->GetTopLeft(), cx < 5 ? 1 : 2) << cx << " " << part;
        // The lower half cells were not under the brush.
        EXPECT_EQ(record->GetPart(CStitchCell::PART_BL)->GetTopLeft(), 0) << cx;
    }
    EXPECT_FALSE(design->GetStitchCellAt(2, 3) && design->GetStitchCellAt(2, 3)->GetPart(0)->GetTopLeft());
}

namespace {

class ReconvertTest : public BackdropProgramTest {
protected:
    void SetUp() override
    {
        BackdropProgramTest::SetUp();
        UseRedBlueWhiteTestChart();
        SetUseImportWizard(0);
        // The last picture converted was the backdrop's 20 x 20 pixels.
        SetImportInt("ImportWidth", 20, 0);
        SetImportInt("ImportHeight", 20, 0);
    }
    // The command converts the backdrop as the Convert Image dialog shows
    // it, matched to the test chart.
    void Reconvert(int command)
    {
        ScopedModalHook convert(DriveDialog(416, [](HWND dialog) {
            HWND chart = GetDlgItem(dialog, 1073);
            SendMessage(chart, CB_SETCURSEL,
                        (WPARAM)SendMessage(chart, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Test Chart"), 0);
        }));
        // Reconvert is on the Convert menu, Reconvert to this on the
        // Convert toolbar only.
        if (command == 4431)
            ASSERT_TRUE(Choose(command));
        else
            SendMessage(frame->m_hWnd, WM_COMMAND, MAKEWPARAM(command, 0), 0);
        Pump();
    }
    bool IsCommandEnabled(int id)
    {
        struct ReconvertStateRecorder : CCmdUI {
            int enabled = -1;
            void Enable(BOOL on) override { enabled = on ? 1 : 0; }
        } item;
        item.m_nID = (UINT)id;
        frame->OnUpdateCommandUI(&item);
        return item.enabled == 1;
    }
    static COLORREF ShownAt(CTavelDoc* design, int x, int y)
    {
        return GetPaletteColourRef(design->GetCellAt(x, y)->GetTopLeft());
    }
};

TEST_F(ReconvertTest, ReconvertToThisStitchesTheBackdropIntoTheDesign)
{
    CTavelDoc* design = GetActiveDocument();
    // The design keeps the settings of the 20 x 20 pixel picture it was
    // made from at one pixel a stitch; its backdrop spans 10 x 10 cells,
    // so the picture is taken at two pixels a cell.
    auto* kept = new CImageConverter(FALSE);
    kept->SetImportScale(1000);
    kept->SetImportSize(20, 20);
    kept->SetChartName("Test Chart");
    design->SetConversionSettings(kept);
    EXPECT_TRUE(IsCommandEnabled(4433));
    Reconvert(4433);
    ASSERT_EQ(GetActiveDocument(), design);
    EXPECT_EQ(design->GetWidth(), 10);
    // Two pixels a cell: the left five columns red, the right five blue.
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(ShownAt(design, x, 4), x < 5 ? RGB(255, 0, 0) : RGB(0, 0, 255)) << x;
    ASSERT_TRUE(design->GetConversionSettings());
    EXPECT_TRUE(design->NeedsSaveAs());
}

TEST_F(ReconvertTest, ReconvertToThisPutsTheStitchesWhereTheBackdropLies)
{
    CTavelDoc* design = GetActiveDocument();
    // The picture lies 2.6 cells right and 1.4 down: its stitches start
    // at the nearest cell, (3, 1). What was stitched before goes.
    design->GetBackdrop()->SetLeft(2.6);
    design->GetBackdrop()->SetTop(1.4);
    design->SetCellAt(0, 4, CCell(1));
    auto* kept = new CImageConverter(FALSE);
    kept->SetImportScale(1000);
    kept->SetImportSize(20, 20);
    kept->SetChartName("Test Chart");
    design->SetConversionSettings(kept);
    Reconvert(4433);
    ASSERT_EQ(GetActiveDocument(), design);
    ASSERT_EQ(design->GetWidth(), 10);
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(design->GetCellAt(x, 0)->GetTopLeft(), 0) << x;
        if (x < 3)
            EXPECT_EQ(design->GetCellAt(x, 4)->GetTopLeft(), 0) << x;
        else
            EXPECT_EQ(ShownAt(design, x, 4), x < 8 ? RGB(255, 0, 0) : RGB(0, 0, 255)) << x;
    }
}

TEST_F(ReconvertTest, ReconvertMakesANewDesignOfTheBackdropsPixels)
{
    CTavelDoc* design = GetActiveDocument();
    Reconvert(4431);
    CTavelDoc* made = GetActiveDocument();
    ASSERT_NE(made, design);
    ASSERT_EQ(made->GetWidth(), 20);
    ASSERT_EQ(made->GetHeight(), 20);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(ShownAt(made, x, 7), x < 10 ? RGB(255, 0, 0) : RGB(0, 0, 255)) << x;
    // The design it came from is untouched.
    EXPECT_EQ(design->GetCellAt(3, 3)->GetTopLeft(), 0);
}

TEST_F(ReconvertTest, WithoutABackdropOrAPictureThereIsNothingToReconvert)
{
    GetActiveDocument()->SetBackdrop(nullptr);
    EXPECT_FALSE(IsCommandEnabled(4431));
    EXPECT_FALSE(IsCommandEnabled(4433));
}

// The Convert toolbar's Reconvert to this button: its tip, and the prompt
// of its command, the text the backdrop Part gives it ("Reconvert Image to
// this design").
TEST_F(ReconvertTest, TheReconvertToThisButtonNamesItsCommand)
{
    CFrameToolBar& bar = frame->GetDocToolBar(CMainFrame::kConvertBar);
    const int index = bar.CommandToIndex(4433);
    ASSERT_GE(index, 0);
    CRect button;
    bar.GetItemRect(index, &button);
    const CPoint middle = button.CenterPoint();
    EXPECT_EQ(SimulateHover(bar.m_hWnd, middle.x, middle.y), "Reconvert to this");
    CString prompt;
    frame->GetMessageString(4433, prompt);
    EXPECT_EQ(std::string(prompt.GetString()), "Reconvert Image to this design");
}

} // namespace
