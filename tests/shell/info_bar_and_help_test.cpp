// The information bar, context help and the application's idle work.
#include "shell_fixture.h"

#include "chart/cell.h"
#include "foundation/program_settings.h"
#include "motifs/fill_area.h"
#include "motifs/fill_area_list.h"
#include "motifs/fill_style.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "palette/palette_operations.h"
#include "platform/framework/help_window.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/window_capture.h"
#include "shell/help.h"
#include "document/active_document.h"
#include "lines/line_segment.h"
#include "document/tavel_doc.h"
#include "shell/info_bar.h"
#include "stitches/stitch_codes.h"
#include "view/tavel_view.h"

#include <filesystem>
#include <set>
#include <string>
#include <fstream>

namespace {

TEST_F(ShellTest, InformationBarSitsAtTheBottomWithItsPanes)
{
    ASSERT_TRUE(Choose(4093));
    CInfoBar* bar = GetInfoBar();
    ASSERT_NE(bar, nullptr);
    CRect client, rect;
    frame->GetClientRect(&client);
    bar->GetWindowRect(&rect);
    frame->ScreenToClient(&rect);
    EXPECT_EQ(rect.bottom, client.bottom);
    EXPECT_EQ(rect.Width(), client.Width());
    EXPECT_EQ(rect.Height(), 2 * GetSystemCharHeight() + 16);
    // Every pane of a cross-stitch design has room; the hosts of the
    // dialogs not built yet have none.
    for (int pane : {kFabricPane, kCurrentSwatchPane, kCurrentNamePane, kPositionPane, kCursorNamePane, kPromptPane,
                     kCursorSwatchPane, kStitchPane, kColourCountPane, kCopyPane}) {
        CRect paneRect;
        ::GetWindowRect(GetDlgItem(bar->m_hWnd, pane), &paneRect);
        EXPECT_GT(paneRect.Width(), 0) << pane;
    }
    SetCopyCrossStitch(1);
    SetCopyBackStitch(1);
    SetCopyAnnotations(0);
    SetReplaceBackStitch(1);
    EXPECT_EQ(std::string(bar->GetPaneText(kCopyPane)), "Copy: XS, BS Replace BS");
    EXPECT_EQ(std::string(bar->GetPaneText(kColourCountPane)).find(" colours used") != std::string::npos, true);
}

// The colour count pane: "%d of %d colours used" with the colours the
// stitches use and the last colour of the palette (colours 3 and 7 of a
// 12-colour palette: "2 of 12"), and a new page layout of one page says
// "Page 1 of 1".
TEST_F(ShellTest, TheColourCountPaneCountsUsedColoursOrPages)
{
    // Without the background jump count, which adds its own numbers.
    const int jumps = GetBackgroundJumps();
    SetBackgroundJumps(0);
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* design = GetActiveDocument();
    ASSERT_TRUE(SetPaletteColourCount(12, FALSE));
    design->SetCellAt(2, 2, CCell(3));
    design->SetCellAt(5, 1, CCell(7));
    design->SetCellAt(6, 1, CCell(7));
    design->Recompute();
    EXPECT_EQ(std::string(GetInfoBar()->GetPaneText(kColourCountPane)), "2 of 12 colours used");
    ASSERT_TRUE(Choose(4307));
    ASSERT_EQ(GetActiveDocument()->GetDesignType(), 0x4000);
    EXPECT_EQ(std::string(GetInfoBar()->GetPaneText(kColourCountPane)), "Page 1 of 1");
    SetBackgroundJumps(jumps);
}

TEST_F(ShellTest, ALaceDesignHidesTheFabricStitchAndCursorColourPanes)
{
    ASSERT_TRUE(Choose(4302));
    CInfoBar* bar = GetInfoBar();
    for (int pane : {kFabricPane, kStitchPane, kCursorNamePane, kCursorSwatchPane}) {
        CRect paneRect;
        ::GetWindowRect(GetDlgItem(bar->m_hWnd, pane), &paneRect);
        EXPECT_EQ(paneRect.Width(), 0) << pane;
    }
    // The copy pane names the snapping, grid and pins as the view starts.
    EXPECT_EQ(std::string(bar->GetPaneText(kCopyPane)), "Snap to Grid and Pins");
}

// A torchon design's pin tool has no button on a cross-stitch design: going
// back to the cross-stitch window from the Window menu, the design draws
// full crosses, as its checked button says, and the prompt pane names them
// instead of the lace tool's hint.
TEST_F(ShellTest, BackOnACrossStitchDesignFromALaceOneItDrawsCrossesAndSaysSo)
{
    ASSERT_TRUE(Choose(4093));
    ASSERT_TRUE(Choose(4241));
    CInfoBar* bar = GetInfoBar();
    const std::string lacePrompt(bar->GetPaneText(kPromptPane));
    ASSERT_EQ(lacePrompt.rfind("Lace Pins", 0), 0u) << lacePrompt;
    // The first window of the list is the cross-stitch design.
    ASSERT_TRUE(Choose(AFX_IDM_FIRST_MDICHILD));
    ASSERT_EQ(GetActiveDocument()->GetDesignType(), 1);
    // Stitch code 0x1111 is the full cross of every quarter.
    EXPECT_EQ(GetCurrentStitchCode(), 0x1111);
    EXPECT_EQ(std::string(bar->GetPaneText(kPromptPane)), "Set crosses,  Left = Draw/Right = Delete");
}

TEST_F(ShellTest, PaneTextIsDrawnAtTheDialogsFontSize)
{
    ASSERT_TRUE(Choose(4093));
    CInfoBar* bar = GetInfoBar();
    // The pane is drawn as the bar asks it to be, on a white bitmap.
    const int width = 400, height = 2 * GetSystemCharHeight() + 16;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(width, height, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    RECT all{0, 0, width, height};
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = kColourCountPane;
    item.hDC = dc.GetSafeHdc();
    item.rcItem = all;
    item.hwndItem = GetDlgItem(bar->m_hWnd, kColourCountPane);
    bar->SendMessage(WM_DRAWITEM, kColourCountPane, (LPARAM)&item);
    // The rows that hold ink of the text, inside the pane's 3-pixel frame.
    int top = height, bottom = -1;
    for (int y = 3; y < height - 3; ++y) {
        for (int x = 3; x < width - 3; ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 300) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    dc.SelectObject(old);
    // The text begins with digits: in an 11-pixel (8 point) font a digit
    // stands about 8 pixels tall; at three fifths of that it stood 5.
    ASSERT_GE(bottom, top);
    EXPECT_GE(bottom - top + 1, 8);
}

TEST_F(ShellTest, TheLaceSnapMenuChecksTheCurrentSnapping)
{
    ASSERT_TRUE(Choose(4302));
    CInfoBar* bar = GetInfoBar();
    for (int mode : {4296, 4297, 4290}) {
        SetSnapMode(mode);
        std::vector<int> checked;
        ModalRecorder menu([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::PopupMenu)
                return std::nullopt;
            HMENU popup = (HMENU)request.data;
            for (int i = 0; i < GetMenuItemCount(popup); i++) {
                if (GetMenuState(popup, (UINT)i, MF_BYPOSITION) & MF_CHECKED)
                    checked.push_back((int)GetMenuItemID(popup, i));
            }
            return 0;
        });
        SimulateClick(GetDlgItem(bar->m_hWnd, kCopyPane));
        Pump();
        EXPECT_EQ(checked, std::vector<int>{mode});
    }
    // The pane names the mode chosen from its menu.
    const std::pair<int, const char*> texts[] = {
        {4296, "Snap to Grid"}, {4295, "Snap to Pins"}, {4290, "No Snapping"}, {4297, "Snap to Grid and Pins"}};
    for (const auto& [command, text] : texts) {
        frame->SendMessage(WM_COMMAND, command, 0);
        EXPECT_EQ(std::string(bar->GetPaneText(kCopyPane)), text);
    }
}

TEST_F(ShellTest, MeasurementsOfCardTemplatesCountTwoAndAHalfCentimetresToTheInch)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    char text[200];
    // Cells without a card template.
    FormatLengthText(text, sizeof text, "Line", 3.0, 4.0);
    EXPECT_STREQ(text, "Line - length 5 (3,4)");
    FormatSizeText(text, sizeof text, "Box", -3.0, 2.0);
    EXPECT_STREQ(text, "Box - width 4, height 3");

    document->SetTemplate(1);
    document->GetPrintOptions().SetFabricCountAcross(14.0);
    document->GetPrintOptions().SetFabricCountDown(14.0);
    SetMetric(0);
    FormatLengthText(text, sizeof text, "Line", 14.0, 0.0);
    EXPECT_STREQ(text, "Line - length 1.00 (1.00,0.00)");
    // 14 per inch is 14 / 2.5 = 5.6 per centimetre (5.51 with 2.54, which
    // would read 1.02 here).
    SetMetric(1);
    FormatLengthText(text, sizeof text, "Line", 5.6, 0.0);
    EXPECT_STREQ(text, "Line - length 1.00 (1.00,0.00)");
    FormatSizeText(text, sizeof text, "Box", 28.0, 11.2);
    EXPECT_STREQ(text, "Box - width 5.00, height 2.00");
    FormatDiameterText(text, sizeof text, "Circle", 2.8, 0.0);
    EXPECT_STREQ(text, "Circle - diameter 1.00");
    SetMetric(0);
}

TEST_F(ShellTest, TheCopyPaneNamesAnnotationsWhereTheDesignCanHaveThem)
{
    SetCopyCrossStitch(0);
    SetCopyBackStitch(1);
    SetCopyAnnotations(1);
    SetReplaceBackStitch(0);
    // Long stitch designs hold annotations; page layouts do not.
    const struct {
        int newCommand;
        const char* text;
    } cases[] = {{4093, "Copy: BS, AN"}, {4514, "Copy: BS, AN"}, {4307, "Copy: BS"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Choose(c.newCommand));
        EXPECT_EQ(std::string(GetInfoBar()->GetPaneText(kCopyPane)), c.text) << c.newCommand;
        GetActiveDocument()->OnCloseDocument();
        Pump();
    }
    SetCopyAnnotations(0);
}

// In a blackwork design the cursor text names the fill style of the area
// under the pointer, after the colour when there is one.
TEST_F(ShellTest, BlackworkCursorTextNamesTheFillStyleUnderThePointer)
{
    ASSERT_TRUE(Choose(4218));
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = ::GetActiveView();
    ASSERT_NE(view, nullptr);
    // Cells 2..5 of rows 2..5, filled with the style "Diaper, Small".
    CFillArea area(2 * document->GetWidth(), 2 * document->GetHeight());
    for (int hy = 4; hy <= 11; ++hy)
        area.SetHalfCellRun(4, 11, hy);
    CFillStyle style;
    style.SetGroup("Diaper");
    style.SetName("Small");
    // As a pattern fill records it: the area under the next identifier,
    // and a line of the pattern drawn in that identifier.
    document->GetFillAreas().SetNextId(1);
    document->GetFillAreas().AddCopy(area, style);
    CLineSegment line;
    line.SetStartCell(CShortPoint(2, 2));
    line.SetEndCell(CShortPoint(5, 2));
    line.SetColour(1);
    line.SetStyle(1);
    document->AddLine(line);
    SetPaletteColourRgb(7, 30, 60, 220);
    document->SetCellAt(3, 3, CCell(7));
    CInfoBar* bar = GetInfoBar();
    auto textAt = [&](int column, int row) {
        SimulateMouseMove(view->m_hWnd, view->CellToPixelX(column) + 2, view->CellToPixelY(row) + 2);
        for (int calls = 0; app->OnIdle(5) && calls < 1000; ++calls) {
        }
        Pump();
        return std::string(bar->GetPaneText(kCursorNamePane));
    };
    const std::string colour = document->GetColour(document->GetChartName(), 7).GetName().GetString();
    ASSERT_FALSE(colour.empty());
    EXPECT_EQ(textAt(4, 4), "Diaper, Small");
    const std::string both = textAt(3, 3);
    EXPECT_NE(both.find(colour), std::string::npos) << both;
    EXPECT_EQ(both.size() >= 15 ? both.substr(both.size() - 15) : both, ", Diaper, Small") << both;
    EXPECT_EQ(textAt(8, 8), "");
}

TEST_F(ShellTest, HelpWithoutHelpFilesSaysThatHelpIsNotInstalled)
{
    ASSERT_TRUE(Choose(4093));
    ResetHelpContext();
    ASSERT_TRUE(Choose(4089));
    EXPECT_EQ(GetHelpContextId(), 4089);
    ExpectMessageBox box("Help is not installed.\n\nThe help pages of this program are not part of this installation.",
                         IDOK);
    ASSERT_TRUE(frame->SendMessage(WM_COMMAND, 4072, 0) == 0);
    // F1's own command leaves the context alone.
    EXPECT_EQ(GetHelpContextId(), 4089);
}

TEST_F(ShellTest, HelpOpensTheHelpWindowAtTheKeywordOfTheLastCommand)
{
    std::ofstream(TestProgramFolder() + "/tv2004e.html")
        << "<html><head><title>Tavelle Help</title></head><body><p>Contents</p>"
           "<h2>Grid On/Off</h2><p>Shows the grid.</p></body></html>";
    ASSERT_TRUE(Choose(4093));
    ASSERT_TRUE(Choose(4089));
    frame->SendMessage(WM_COMMAND, 4072, 0);
    EXPECT_TRUE(IsHelpWindowShown());
    EXPECT_EQ(std::string(GetShownHelpKeyword()), "Grid On/Off:");
    EXPECT_EQ(std::filesystem::path(GetShownHelpFile()).filename(), "tv2004e.html");
    // Help > Contents opens at the start.
    ASSERT_TRUE(Choose(4043));
    EXPECT_EQ(std::string(GetShownHelpKeyword()), "");
    CloseHelpWindow();
}

TEST(Help, ContextsFollowCommandsUnlessSuspended)
{
    ResetHelpContext();
    SetHelpContext(4001, nullptr);
    SuspendHelpContext(TRUE);
    SetHelpContext(4003, nullptr);
    EXPECT_EQ(GetHelpContextId(), 4001);
    SuspendHelpContext(FALSE);
    SetHelpContext(0, "Layers:");
    EXPECT_EQ(GetHelpContextId(), 0);
    EXPECT_STREQ(GetHelpContextKeyword(), "Layers:");
    SetHelpContext(32767, nullptr);
    SetHelpContext(4916, nullptr);
    EXPECT_EQ(GetHelpContextId(), 0);
    // Lace New commands belong to the lace help, the others to the main.
    SetHelpContext(4302, nullptr);
    EXPECT_TRUE(IsLaceHelpContext());
    SetHelpContext(4255, nullptr);
    EXPECT_FALSE(IsLaceHelpContext());
    EXPECT_STREQ(GetMainHelpKeyword(5123), "Draw: User Definable Shapes:");
    EXPECT_STREQ(GetMainHelpKeyword(4001), "Open: Design:");
    // Palette > Thread Names..., Colour Conversions... and Show/Hide
    // Charts... open the pages of what they show.
    EXPECT_STREQ(GetMainHelpKeyword(4525), "Symbols and Threads:");
    EXPECT_STREQ(GetMainHelpKeyword(4526), "Palette: Edit Conversion Charts:");
    EXPECT_STREQ(GetMainHelpKeyword(4527), "Symbols and Threads:");
    EXPECT_STREQ(GetLaceHelpKeyword(4302), "New: Design:");
    ResetHelpContext();
}

TEST(Help, TheKeywordTablesHoldEveryPageOfBothHelpFiles)
{
    // The main help has 284 pages with keywords and the lace help 219; the
    // commands reach each of them with some kind of design open.
    std::set<std::string> main, lace;
    CTavelDoc document;
    for (int type : {0, 1, 2, 4, 16, 64, 128, 0x4000, 8192}) {
        document.SetDesignType(type ? type : 1);
        SetActiveDocument(type ? &document : nullptr);
        for (int id = 2000; id < 7000; ++id) {
            if (*GetMainHelpKeyword(id))
                main.insert(GetMainHelpKeyword(id));
            if (*GetLaceHelpKeyword(id))
                lace.insert(GetLaceHelpKeyword(id));
        }
    }
    EXPECT_EQ(main.size(), 284u);
    EXPECT_EQ(lace.size(), 219u);

    // The stitch toolbar command of the type menus opens its module's page.
    const struct {
        int type;
        const char* main;
        const char* lace;
    } toolbars[] = {
        {128, "Hardanger Toolbar (Hardanger Module Only):", "Hardanger Toolbar (Hardanger Module Only):"},
        {64, "Crochet Toolbar (Knitting & Crochet Module Only):", "Crochet Toolbar (Knitting & Crochet Module Only):"},
        {16, "Needlepoint Toolbar (Needlepoint & Beadwork Module Only):",
         "Needlepoint Toolbar (Needlepoint & Beadwork Module Only):"},
        {8192, "Needlepoint Toolbar (Needlepoint & Beadwork Module Only):",
         "Needlepoint Toolbar (Needlepoint & Beadwork Module Only):"},
    };
    for (const auto& c : toolbars) {
        document.SetDesignType(c.type);
        SetActiveDocument(&document);
        EXPECT_STREQ(GetMainHelpKeyword(4192), c.main) << c.type;
        EXPECT_STREQ(GetLaceHelpKeyword(4192), c.lace) << c.type;
    }
    // A lace design reads these pages of the lace help.
    document.SetDesignType(8192);
    EXPECT_STREQ(GetLaceHelpKeyword(4135), "Fill Style:");
    EXPECT_STREQ(GetLaceHelpKeyword(4179), "Stitch Library (Needlepoint & Beadwork Module Only):");
    EXPECT_STREQ(GetLaceHelpKeyword(4195), "Grid (Knitting & Crochet Module Only):");
    EXPECT_STREQ(GetLaceHelpKeyword(4361), "New: Design:");
    EXPECT_STREQ(GetLaceHelpKeyword(4012), "Cut:");
    SetActiveDocument(nullptr);
}

TEST_F(ShellTest, HelpInALaceDesignOpensTheLaceHelpAtTheCommandsKeyword)
{
    std::ofstream(TestProgramFolder() + "/merrow.html")
        << "<html><head><title>Lace Help</title></head><body><h2>Grid</h2><p>Shows the grid.</p></body></html>";
    ASSERT_TRUE(Choose(4302));
    ASSERT_TRUE(Choose(4089));
    frame->SendMessage(WM_COMMAND, 4072, 0);
    EXPECT_TRUE(IsHelpWindowShown());
    EXPECT_EQ(std::string(GetShownHelpKeyword()), "Grid:");
    EXPECT_EQ(std::filesystem::path(GetShownHelpFile()).filename(), "merrow.html");
    CloseHelpWindow();
}

// The pointer over a stitched cell: once the idle pass has looked, the
// cursor panes name that colour and show its swatch; over an empty cell
// they are empty again.
TEST_F(ShellTest, TheCursorPanesNameTheColourUnderThePointer)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = ::GetActiveView();
    ASSERT_NE(view, nullptr);
    // Colour 7 of the design's own palette, with a colour set here.
    SetPaletteColourRgb(7, 30, 60, 220);
    document->SetCellAt(3, 2, CCell(7));
    CInfoBar* bar = GetInfoBar();
    HWND swatch = GetDlgItem(bar->m_hWnd, kCursorSwatchPane);
    auto pointAt = [&](int column, int row) {
        SimulateMouseMove(view->m_hWnd, view->CellToPixelX(column) + 2, view->CellToPixelY(row) + 2);
        for (int calls = 0; app->OnIdle(5) && calls < 1000; ++calls) {
        }
        Pump();
    };
    pointAt(3, 2);
    const CString name = document->GetColour(document->GetChartName(), 7).GetName();
    ASSERT_FALSE(name.IsEmpty());
    EXPECT_NE(std::string(bar->GetPaneText(kCursorNamePane)).find(name.GetString()), std::string::npos)
        << bar->GetPaneText(kCursorNamePane).GetString();
    EXPECT_EQ(std::string(bar->GetPaneText(kPositionPane)), "X4 Y3");
    const WindowImage image = CaptureWindow(swatch);
    ASSERT_GT(image.width, 8);
    // The view's crosses or blocks: the colour shows in the middle.
    EXPECT_EQ(image.At(image.width / 2, image.height / 2), RGB(30, 60, 220));
    pointAt(5, 5);
    EXPECT_EQ(std::string(bar->GetPaneText(kCursorNamePane)), "");
    EXPECT_EQ(std::string(bar->GetPaneText(kPositionPane)), "X6 Y6");
}

TEST_F(ShellTest, IdleTimeRunsTheActiveDesignsBackgroundWork)
{
    EXPECT_FALSE(app->OnIdle(5));
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    document->SetCellAt(2, 2, CCell(1));
    document->Restart(TRUE);
    int calls = 0;
    while (app->OnIdle(5) && calls < 1000)
        ++calls;
    EXPECT_LT(calls, 1000);
    EXPECT_EQ(document->GetFullPass().GetPhase(), PASS_DONE);
    // While the user edits with Auto Repeat no extra idle time is asked.
    app->MarkActivity();
    document->Restart(TRUE);
    EXPECT_FALSE(app->OnIdle(5));
    EXPECT_NE(app->GetLastActivity(), 0);
}

TEST_F(ShellTest, TheStrandsBoxShowsOnlyInDesignsWhoseStitchesHaveStrands)
{
    // Knitting, crochet, blackwork, punched card and long stitch have no
    // strand counts to choose, so the strands host has no room in them;
    // cross stitch and lace keep it.
    struct Case {
        int type;
        bool shown;
    };
    const Case cases[] = {{1, true}, {8192, true}, {2, false}, {64, false}, {4, false}, {256, false}, {0x40000, false}};
    for (const Case& c : cases) {
        NewDesignOfType(c.type);
        ASSERT_EQ(GetActiveDocument()->GetDesignType(), c.type);
        CInfoBar* bar = GetInfoBar();
        ASSERT_NE(bar, nullptr);
        CRect host;
        ::GetWindowRect(GetDlgItem(bar->m_hWnd, kStrandsHostPane), &host);
        EXPECT_EQ(host.Width() > 0, c.shown) << c.type;
    }
}

} // namespace
