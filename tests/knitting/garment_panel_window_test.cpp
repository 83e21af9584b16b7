// A garment design in the running program shows its pieces as panels: a
// click on a piece opens its chart as a knitting design that goes back
// into the piece when closed; the written pattern scrolls without being
// written again, and is written again when the garment changes.
#include "chart/cell.h"
#include "chart/design_info.h"
#include "document/active_document.h"
#include "document/new_design.h"
#include "document/open_designs.h"
#include "foundation/settings_file.h"
#include "foundation/streams.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel_set.h"
#include "knitting/panels/garment_panel_windows.h"
#include "lines/line_segment.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "palette/palette_files.h"
#include "printing/output_device.h"
#include "printing/title_lines.h"
#include "threads/chart_list_item.h"
#include "threads/chart_registry.h"
#include "platform/framework/framework_ids.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/printers.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "shell/program_files.h"
#include "shell/shell_fixture.h"
#include "support/dialog_driving.h"
#include "support/memory_stream.h"
#include "knitting/yarn_chart_fixture.h"
#include "support/pdf_pages.h"
#include "text/font_selection.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// The colour the button paints at (x, y) of a white bitmap, as it paints
// itself for its state.
COLORREF SkinPixelAt(CSkinnedButton* button, BOOL pressed, int x, int y)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(80, 30, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    RECT all{0, 0, 80, 30};
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.itemState = pressed ? ODS_SELECTED : 0;
    item.hwndItem = button->m_hWnd;
    item.hDC = dc.GetSafeHdc();
    item.rcItem = RECT{0, 0, 80, 30};
    button->DrawItem(&item);
    const COLORREF colour = dc.GetPixel(x, y) & 0xFFFFFF;
    dc.SelectObject(old);
    return colour;
}

int CountInside(CTavelDoc* chart)
{
    int inside = 0;
    for (int y = 0; y < chart->GetHeight(); ++y)
        for (int x = 0; x < chart->GetWidth(); ++x)
            inside += chart->CCellMask::IsNormal(x, y) ? 1 : 0;
    return inside;
}

} // namespace

TEST_F(ShellTest, AGarmentShowsItsPiecesAndAClickOpensAPieceChartThatGoesBackIntoThePiece)
{
    SetMetric(0);
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    ASSERT_EQ(garment->GetDesignType(), 0x800000);
    CTavelView* view = GetActiveView();
    ASSERT_NE(view, nullptr);
    CGarmentPanelSet* panels = view->GetGarmentPanels();
    ASSERT_NE(panels, nullptr);
    // The Front has a panel with room; the Dolman of a set-in jumper none.
    COutlinePanel* front = panels->GetPanel(kPieceFront);
    ASSERT_NE(front, nullptr);
    CRect rect;
    front->GetPieceWindow()->GetClientRect(&rect);
    EXPECT_GT(rect.Width(), 10);
    EXPECT_GT(rect.Height(), 10);
    CRect dolman;
    panels->GetPanel(kPieceDolman)->GetWindowRect(&dolman);
    EXPECT_EQ(dolman.Width(), 0);
    // The instructions take two thirds of the view's height.
    CRect client, text;
    view->GetClientRect(&client);
    panels->GetInstructionsPanel()->GetWindowRect(&text);
    EXPECT_EQ(text.Height(), client.Height() - client.Height() / 3);
    // ... from the view's top left corner, over its whole width.
    CRect onScreen = client;
    view->ClientToScreen(&onScreen);
    EXPECT_EQ(text.TopLeft(), onScreen.TopLeft());
    EXPECT_EQ(text.Width(), client.Width());

    CGarmentPiece* piece = garment->GetPiece(kPieceFront);
    SimulateClickAt(front->GetPieceWindow()->m_hWnd, rect.Width() / 2, rect.Height() / 2);
    Pump();
    CTavelDoc* chart = GetActiveDocument();
    ASSERT_NE(chart, garment);
    EXPECT_EQ(chart->GetDesignType(), 2);
    EXPECT_EQ(chart->GetGarmentPieceOwner(), garment);
    // Its window shows the chart, not garment panels.
    ASSERT_NE(GetActiveView(), nullptr);
    EXPECT_EQ(GetActiveView()->GetGarmentPanels(), nullptr);
    EXPECT_EQ(chart->GetWidth(), 110);
    EXPECT_EQ(chart->GetHeight(), piece->GetHeightInRows());
    EXPECT_EQ(CountInside(chart), piece->CountStitches());
    EXPECT_GT(piece->CountStitches(), 0);

    // A stitch in another colour, then the chart's window is closed: the
    // garment keeps it, without a question.
    int x = chart->GetWidth() / 2, y = chart->GetHeight() / 2;
    ASSERT_TRUE(chart->CCellMask::IsNormal(x, y));
    chart->SetCellAt(x, y, CCell(2));
    chart->SetChanged(TRUE);
    garment->SetChanged(FALSE);
    ASSERT_TRUE(Choose(4070));
    Pump();
    EXPECT_EQ(GetActiveDocument(), garment);
    EXPECT_TRUE(garment->IsChanged());
    // The preview shows it from a hidden chart of its own: the chart's
    // window is gone (the only design open is the garment) and the piece's
    // chart has no window. (A closed chart's address may be the next
    // document's, so addresses prove nothing.)
    EXPECT_EQ(OpenDesigns(), std::vector<CTavelDoc*>{garment});
    ASSERT_NE(piece->GetChartDocument(), nullptr);
    EXPECT_EQ(piece->GetChartDocument()->GetFirstViewPosition(), nullptr);
    EXPECT_FALSE(piece->IsChartKept());

    // Opened again, the chart shows the stitch.
    SimulateClickAt(front->GetPieceWindow()->m_hWnd, rect.Width() / 2, rect.Height() / 2);
    Pump();
    chart = GetActiveDocument();
    ASSERT_NE(chart, garment);
    CCell cell;
    chart->CopyCellAt(x, y, &cell);
    EXPECT_EQ(cell.GetQuarter(0), 2);
    chart->CopyCellAt(x, y - 1, &cell);
    EXPECT_EQ(cell.GetQuarter(0), 1);
}

TEST_F(ShellTest, AReshapedPieceChartKeepsItsStitchesAndLinesCentred)
{
    SetMetric(0);
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    COutlinePanel* front = GetActiveView()->GetGarmentPanels()->GetPanel(kPieceFront);
    ASSERT_NE(front, nullptr);
    CRect rect;
    front->GetPieceWindow()->GetClientRect(&rect);
    SimulateClickAt(front->GetPieceWindow()->m_hWnd, rect.Width() / 2, rect.Height() / 2);
    Pump();
    CTavelDoc* chart = GetActiveDocument();
    ASSERT_NE(chart, garment);
    ASSERT_EQ(chart->GetWidth(), 110);
    const int oldHeight = chart->GetHeight();
    // A stitch at (40, 60) and a line from its corner two cells right.
    ASSERT_TRUE(chart->CCellMask::IsNormal(40, 60));
    chart->SetCellAt(40, 60, CCell(2));
    chart->AddLine(CLineSegment(CShortPoint{80, 120}, CShortPoint{84, 120}, 2, FALSE));

    // The garment made wider at 6 stitches per inch (116 across), while the
    // chart's window stays open; the next click rebuilds it.
    for (int piece = 0; piece < kPieceCount; ++piece)
        garment->GetPiece(piece)->GetKnitDefaults()->SetStitchesPerInch1(6.0);
    garment->RecalculateGarmentAndRedraw();
    Pump();
    SimulateClickAt(front->GetPieceWindow()->m_hWnd, rect.Width() / 2, rect.Height() / 2);
    Pump();
    ASSERT_EQ(GetActiveDocument(), chart);
    ASSERT_EQ(chart->GetWidth(), 116);
    const int ox = 3, oy = (chart->GetHeight() - oldHeight) / 2;
    CCell cell;
    chart->CopyCellAt(40 + ox, 60 + oy, &cell);
    EXPECT_EQ(cell.GetQuarter(0), 2);
    ASSERT_EQ(chart->GetLineCount(), 1);
    CLineSegment line;
    chart->GetLine(&line, 0);
    EXPECT_EQ(line.GetStartHalf().x, 80 + 2 * ox);
    EXPECT_EQ(line.GetStartHalf().y, 120 + 2 * oy);
    EXPECT_EQ(line.GetEndHalf().x, 84 + 2 * ox);
}

// A piece's preview sits in a sunken frame: black down the left and along
// the top, white down the right and along the bottom. In a 40 x 30
// rectangle the frame is column 0 and row 0 (black, with the bottom-left
// corner (0, 29)), column 39 and row 29 (white, with the top-right corner
// (39, 0)). The bitmap starts grey, so every pixel read was painted.
TEST_F(ShellTest, APiecePreviewIsFramedAsSunken)
{
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(40, 30, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    RECT all{0, 0, 40, 30};
    dc.FillSolidRect(&all, RGB(128, 128, 128));
    garment->GetPiece(kPieceFront)->Paint(&dc, 0, 0, 40, 30);
    struct Case {
        int x, y;
        COLORREF colour;
    };
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    const Case cases[] = {{0, 0, black},   {0, 15, black},  {0, 29, black},  {20, 0, black},
                          {39, 0, white},  {39, 15, white}, {39, 29, white}, {20, 29, white}};
    for (const Case& c : cases)
        EXPECT_EQ(dc.GetPixel(c.x, c.y) & 0xFFFFFF, c.colour) << c.x << ", " << c.y;
    dc.SelectObject(old);
}

// A piece chart closed at 110 stitches across, the garment then knitted at
// 6 stitches an inch: the preview carries the colour work over to the new
// 116 across, centred (3 more each side: (116 - 110) / 2 = 3; the rows
// stay 150). The garment saved and opened again shows that chart, the
// stitch coloured at (40, 60) now at (43, 60), not the closed one.
TEST_F(ShellTest, AGarmentSavesThePieceChartItsPreviewCarriedToANewSize)
{
    SetMetric(0);
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    CTavelDoc* chart = ClickGarmentPiece(kPieceFront);
    ASSERT_NE(chart, garment);
    ASSERT_EQ(chart->GetWidth(), 110);
    ASSERT_EQ(chart->GetHeight(), 150);
    ASSERT_TRUE(chart->CCellMask::IsNormal(40, 60));
    chart->SetCellAt(40, 60, CCell(2));
    chart->SetChanged(TRUE);
    ASSERT_TRUE(Choose(4070));
    Pump();
    ASSERT_EQ(GetActiveDocument(), garment);
    for (int piece = 0; piece < kPieceCount; ++piece)
        garment->GetPiece(piece)->GetKnitDefaults()->SetStitchesPerInch1(6.0);
    garment->RecalculateGarmentAndRedraw();
    Pump();
    CTavelDoc* preview = garment->GetPiece(kPieceFront)->GetChartDocument();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->GetWidth(), 116);

    const std::string path = ProgramFile("carried.wxs");
    ASSERT_TRUE(garment->OnSaveDocument(path.c_str()));
    garment->SetChanged(FALSE);
    garment->OnCloseDocument();
    Pump();
    {
        FileDialogAnswers files;
        files.answers = {{path}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4001));
    }
    Pump();
    CTavelDoc* reopened = GetActiveDocument();
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->GetDesignType(), 0x800000);
    CTavelDoc* shown = reopened->GetPiece(kPieceFront)->GetChartDocument();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetWidth(), 116);
    EXPECT_EQ(shown->GetHeight(), 150);
    CCell cell;
    shown->CopyCellAt(43, 60, &cell);
    EXPECT_EQ(cell.GetQuarter(0), 2);
}

TEST_F(ShellTest, TheWrittenPatternScrollsWithoutBeingWrittenAgainAndFollowsTheGarment)
{
    SetMetric(0);
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    CGarmentPanelSet* panels = GetActiveView()->GetGarmentPanels();
    ASSERT_NE(panels, nullptr);
    auto* window = static_cast<CGarmentInstructionsButton*>(panels->GetInstructionsPanel()->GetPieceWindow());
    CGarmentInstructionsPiece* instructions = garment->GetInstructionsPiece();
    window->RedrawWindow();
    ::UpdateWindow(window->m_hWnd);
    const std::string& text = instructions->GetText();
    EXPECT_NE(text.find("<b>BACK"), std::string::npos);
    EXPECT_NE(text.find("<b>SLEEVE"), std::string::npos);
    EXPECT_NE(text.find("<b>TO COMPLETE"), std::string::npos);
    // The whole pattern is longer than the window.
    ASSERT_GT(instructions->GetTotalLines(), instructions->GetLinesPerPage());

    // Any paint but a scroll's writes the pattern again: the yarn lengths
    // follow the thread length units set meanwhile ("Yards" shown as
    // "yds"), though the garment was not shaped again.
    const std::string before = text;
    ASSERT_EQ(before.find(" yds, which is"), std::string::npos);
    WriteSettingString("ShowSettings", "Units", "Yards");
    WriteSettingString("ShowSettings", "UnitsPerMetre", "0.9144");
    const int paintedBuilds = instructions->GetBuildCount();
    window->Invalidate(FALSE);
    Pump();
    DeleteSetting("ShowSettings", "Units");
    DeleteSetting("ShowSettings", "UnitsPerMetre");
    EXPECT_GT(instructions->GetBuildCount(), paintedBuilds);
    EXPECT_NE(instructions->GetText().find("Total yarn usage "), std::string::npos);
    EXPECT_NE(instructions->GetText().find(" yds, which is"), std::string::npos);

    // Scrolling reuses the text.
    const int builds = instructions->GetBuildCount();
    window->SendMessage(WM_VSCROLL, SB_LINEDOWN, (LPARAM)window->GetBar()->m_hWnd);
    ::UpdateWindow(window->m_hWnd);
    EXPECT_EQ(window->GetScrollPosition(), 1);
    window->SendMessage(WM_VSCROLL, SB_BOTTOM, (LPARAM)window->GetBar()->m_hWnd);
    ::UpdateWindow(window->m_hWnd);
    EXPECT_EQ(window->GetScrollPosition(), instructions->GetTotalLines() - instructions->GetLinesPerPage() + 1);
    window->SendMessage(WM_VSCROLL, SB_LINEDOWN, (LPARAM)window->GetBar()->m_hWnd);
    EXPECT_EQ(window->GetScrollPosition(), instructions->GetTotalLines() - instructions->GetLinesPerPage() + 1);
    EXPECT_EQ(instructions->GetBuildCount(), builds);

    // The wheel over the text: three lines a notch, held to the bar's range.
    window->SendMessage(WM_VSCROLL, SB_TOP, (LPARAM)window->GetBar()->m_hWnd);
    CRect client;
    window->GetClientRect(&client);
    SimulateWheelAt(window->m_hWnd, client.Width() / 3, client.Height() / 2, -120);
    Pump();
    EXPECT_EQ(window->GetScrollPosition(), 3);
    SimulateWheelAt(window->m_hWnd, client.Width() / 3, client.Height() / 2, -240);
    Pump();
    EXPECT_EQ(window->GetScrollPosition(), 9);
    SimulateWheelAt(window->m_hWnd, client.Width() / 3, client.Height() / 2, 360);
    Pump();
    EXPECT_EQ(window->GetScrollPosition(), 0);
    EXPECT_EQ(instructions->GetBuildCount(), builds);

    // A change of the garment writes it again.
    const std::string unchanged = instructions->GetText();
    garment->GetPiece(kPieceFront)->GetKnitDefaults()->SetStitchesPerInch1(6.0);
    garment->RecalculateGarmentAndRedraw();
    Pump();
    window->RedrawWindow();
    ::UpdateWindow(window->m_hWnd);
    EXPECT_GT(instructions->GetBuildCount(), builds);
    EXPECT_NE(instructions->GetText(), unchanged);
}

namespace {

// The words of a text, markup and line breaks aside.
std::vector<std::string> Words(std::string text)
{
    for (const char* tag : {"<b>", "<i>", "<t>", "<B>", "<I>", "<T>"})
        for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag))
            text.replace(at, 3, " ");
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (c == ' ' || c == '\n' || c == '\0' || c == '\f' || c == '\r' || c == '\t') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    return words;
}

} // namespace

TEST_F(ShellTest, FilePrintWritesTheWrittenPatternToPdf)
{
    SetMetric(0);
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    const std::string native = TestRootFolder() + "/pattern.pdf";
    std::remove(native.c_str());
    FileDialogAnswers output;
    output.answers = {{WindowsPathFromNative(native)}};
    ModalRecorder files(output.Hook());
    ScopedModalHook dialog(DriveDialog(1538, [&](HWND window) {
        SendMessage(GetDlgItem(window, 1139), CB_SELECTSTRING, (WPARAM)-1, (LPARAM)PdfPrinterName);
    }));
    ASSERT_TRUE(Choose(ID_FILE_PRINT));
    const int pages = PdfPageCount(native);
    EXPECT_GE(pages, 1);
    const std::vector<std::string> printed = Words(CommandOutput("pdftotext '" + native + "' - 2>&1"));
    const std::vector<std::string> pattern = Words(garment->GetInstructionsPiece()->GetText());
    ASSERT_GT(pattern.size(), 100u);
    // The pattern's words in order, over the pages.
    auto at = std::search(printed.begin(), printed.end(), pattern.begin(), pattern.end());
    EXPECT_NE(at, printed.end()) << "printed:\n" << CommandOutput("pdftotext '" + native + "' - 2>&1");
}

TEST_F(ShellTest, GarmentPanelsHideToAStripAndTheirSkinnedButtonsFollowTheCursor)
{
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    CTavelView* view = GetActiveView();
    CGarmentPanelSet* panels = view->GetGarmentPanels();
    COutlinePanel* front = panels->GetPanel(kPieceFront);
    ASSERT_NE(front, nullptr);
    CSkinnedButton* showHide = front->GetShowHideButton();
    CSkinnedButton* settings = front->GetPartButton();
    ASSERT_NE(showHide->m_hWnd, nullptr);
    ASSERT_NE(settings->m_hWnd, nullptr);

    // Each button takes the size of its picture: the shipped Hide is 40 x
    // 18 and Settings 56 x 18.
    CString text;
    showHide->GetWindowText(text);
    EXPECT_EQ(text, CString("Hide"));
    CRect rect;
    showHide->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(40, 18));
    settings->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(56, 18));

    // The pictures by state: the plain face is (228, 228, 228), under the
    // cursor (216, 232, 255), pressed (184, 200, 224).
    EXPECT_EQ(SkinPixelAt(settings, FALSE, 4, 4), RGB(228, 228, 228));
    EXPECT_EQ(SkinPixelAt(settings, TRUE, 4, 4), RGB(184, 200, 224));
    // Nothing is drawn beyond the picture.
    EXPECT_EQ(SkinPixelAt(settings, FALSE, 70, 25), RGB(255, 255, 255));
    ::SendMessage(settings->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_TRUE(settings->IsHovered());
    EXPECT_EQ(SkinPixelAt(settings, FALSE, 4, 4), RGB(216, 232, 255));
    // On to the Show/Hide button: Settings loses its highlight.
    ::SendMessage(showHide->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    ::SendMessage(showHide->m_hWnd, WM_SETCURSOR, (WPARAM)showHide->m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_TRUE(showHide->IsHovered());
    EXPECT_FALSE(settings->IsHovered());

    // The tips name what the buttons do.
    CToolTipCtrl* tip = front->GetToolTip();
    tip->SetDelayTime(0);
    auto tipOver = [&](CWnd* button) {
        MSG hover{button->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2), 0, POINT{0, 0}};
        tip->RelayEvent(&hover);
        CString shown;
        tip->GetWindowText(shown);
        return std::string(shown.GetString());
    };
    EXPECT_EQ(tipOver(showHide), "Hide");
    EXPECT_EQ(tipOver(settings), "Settings");

    // Hidden, the Front shrinks to a closed strip at the bottom left with
    // Show, no Settings and no piece window; the open panels share the
    // rest. Positions are taken from the view's top left corner, where
    // the instructions begin.
    CRect client, open;
    view->GetClientRect(&client);
    front->GetWindowRect(&open);
    SimulateClick(showHide->m_hWnd);
    Pump();
    showHide->GetWindowText(text);
    EXPECT_EQ(text, CString("Show"));
    EXPECT_EQ(tipOver(showHide), "Show");
    EXPECT_FALSE(front->IsShown());
    EXPECT_FALSE(front->GetPieceWindow()->IsWindowVisible());
    settings->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 0);
    CRect instructions, strip, back;
    panels->GetInstructionsPanel()->GetWindowRect(&instructions);
    const CPoint origin = instructions.TopLeft();
    front->GetWindowRect(&strip);
    strip.OffsetRect(-origin.x, -origin.y);
    EXPECT_EQ(strip.Size(), front->GetPreferredSize());
    EXPECT_EQ(strip.left, 0);
    EXPECT_EQ(strip.bottom, client.Height());
    panels->GetPanel(kPieceBack)->GetWindowRect(&back);
    back.OffsetRect(-origin.x, -origin.y);
    EXPECT_LE(back.bottom, strip.top);
    // The instructions keep the top two thirds of what the strip leaves.
    EXPECT_EQ(instructions.Height(), strip.top * 2 / 3);

    // Shown again, it has its place among the open panels back.
    SimulateClick(showHide->m_hWnd);
    Pump();
    EXPECT_TRUE(front->IsShown());
    EXPECT_TRUE(front->GetPieceWindow()->IsWindowVisible());
    front->GetWindowRect(&strip);
    EXPECT_EQ(strip, open);
    settings->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(56, 18));
}

TEST_F(ShellTest, ASkinnedButtonCaptionWithAnEAcuteNamesThePlainEFile)
{
    CSkinnedButton plain, accented;
    ASSERT_TRUE(plain.Create("Reglage", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 10, 10), frame, 1));
    ASSERT_TRUE(accented.Create("R\xC3\xA9glage", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 10, 10), frame, 2));
    const std::string file = plain.GetSkinFile("over").GetString();
    const std::string name = "btn_reglage_over.bmp";
    ASSERT_GE(file.size(), name.size());
    EXPECT_EQ(file.substr(file.size() - name.size()), name);
    EXPECT_EQ(std::string(accented.GetSkinFile("over").GetString()), file);
    // No picture of that name: nothing to measure.
    EXPECT_EQ(plain.GetPreferredSize(), CSize(10, 10));
}

TEST_F(ShellTest, APieceChartIsKnittedInThePiecesYarnFromItsThreadChart)
{
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    // A yarn chart of three among the charts of knitting designs, its
    // colours given as hue, saturation and value out of 240; the red yarn
    // (full saturation and value at hue 0) is its third.
    {
        CTavelDoc knitting(2, TRUE);
        CActiveDocumentScope active(&knitting);
        CChartListItem entry;
        entry.m_menuName = "Yarns";
        entry.m_fileName = "YARNS.LST";
        entry.Save(0);
    }
    FILE* file = std::fopen((TestProgramFolder() + "/YARNS.LST").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("0 0 240 W1 White\r\n80 240 120 G7 Green\r\n0 240 240 R3 Red\r\n", file);
    std::fclose(file);
    CPaletteColour yarn;
    yarn.SetName("Red");
    yarn.SetThreadNumber("Yarns", "R3");
    garment->GetPiece(kPieceFront)->GetKnitDefaults()->SetColour1(yarn);
    garment->RecalculateGarmentAndRedraw();
    Pump();
    COutlinePanel* front = GetActiveView()->GetGarmentPanels()->GetPanel(kPieceFront);
    CRect rect;
    front->GetPieceWindow()->GetClientRect(&rect);
    SimulateClickAt(front->GetPieceWindow()->m_hWnd, rect.Width() / 2, rect.Height() / 2);
    Pump();
    CTavelDoc* chart = GetActiveDocument();
    ASSERT_NE(chart, garment);
    EXPECT_EQ(chart->GetPieceBackgroundColour(), 3);
    EXPECT_EQ(chart->GetColour("", 3).GetChartRgb(""), RGB(255, 0, 0));
    CCell cell;
    chart->CopyCellAt(chart->GetWidth() / 2, chart->GetHeight() / 2, &cell);
    EXPECT_EQ(cell.GetQuarter(0), 3);
    EXPECT_EQ(cell.GetQuarter(3), 3);

    // A piece without a yarn knits in the first colour.
    ASSERT_TRUE(Choose(4070));
    Pump();
    COutlinePanel* back = GetActiveView()->GetGarmentPanels()->GetPanel(kPieceBack);
    back->GetPieceWindow()->GetClientRect(&rect);
    SimulateClickAt(back->GetPieceWindow()->m_hWnd, rect.Width() / 2, rect.Height() / 2);
    Pump();
    chart = GetActiveDocument();
    ASSERT_NE(chart, garment);
    EXPECT_EQ(chart->GetPieceBackgroundColour(), 1);
    chart->CopyCellAt(chart->GetWidth() / 2, chart->GetHeight() / 2, &cell);
    EXPECT_EQ(cell.GetQuarter(0), 1);
}

// The garment's yarn total adds up the pieces that are in the garment and
// leaves the others out. Worked by hand from the piece outlines: a Front
// 6 in wide (3 in each side of its centre line) and 4 in long, at 5
// stitches and 7 rows an inch, is a chart of 30 x 28, every row knitted:
// 30 x 28 = 840 stitches, each taking 4.5 stitch widths of yarn:
// 840 / 5 x 4.5 = 756 in = 19.2024 m, 0.55 of a 35 m ball of the yarn (a
// Phildar Altitudes, sold in balls of 35 m). The Back, 10 in square
// (50 x 70 = 3500 stitches, 80.0 m more: 99.2 m in all), is out of the
// garment.
TEST_F(ShellTest, TheGarmentsYarnTotalCountsOnlyThePiecesInTheGarment)
{
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    WriteSettingString("ShowSettings", "Units", "Metres");
    WriteSettingString("ShowSettings", "UnitsPerMetre", "1");
    CPaletteColour yarn;
    yarn.SetName("Red");
    yarn.SetThreadNumber("Phildar Altitudes", "12");
    garment->ResetPieces();
    auto shape = [&](int index, double halfWidth, double length, BOOL inGarment) {
        CGarmentPiece* piece = garment->GetPiece(index);
        CKnitDefaults* defaults = piece->GetKnitDefaults();
        defaults->SetStitchesPerInch1(5.0);
        defaults->SetRowsPerInch1(7.0);
        defaults->SetColour1(yarn);
        const CDoublePoint side(halfWidth, length), centre(0, length), top(halfWidth, 0);
        piece->SetOutlineSegment(&side, &centre, 0);
        piece->SetOutlineSegment(&side, &top, 1);
        piece->SetInGarment(inGarment);
    };
    shape(kPieceFront, 3.0, 4.0, TRUE);
    shape(kPieceBack, 5.0, 10.0, FALSE);
    MemoryStream text;
    garment->GetInstructionsPiece()->WriteYarnSummary(text.stream);
    const std::vector<BYTE> bytes = text.Bytes();
    const std::string total(bytes.begin(), std::find(bytes.begin(), bytes.end(), (BYTE)0));
    EXPECT_EQ(total, "Total yarn usage 19.2 m, which is 0.5 35m Balls");
    DeleteSetting("ShowSettings", "Units");
    DeleteSetting("ShowSettings", "UnitsPerMetre");
}

// A yarn chosen from the thread list while another design was in front
// (as New Garment's Select Wool does) is knitted in, though a knitting
// design's own list does not show its chart. The yarn comes as the
// settings keep it, by chart and number alone; the chart, written here,
// gives T9 hue 0 at full saturation and value out of 240: pure red. The
// piece's preview, its chart (opened without asking for colours) and a
// new picture knit chart in that yarn are all red.
TEST_F(ShellTest, AYarnFromTheThreadListColoursThePiecePreviewsChartsAndPictureKnit)
{
    ASSERT_TRUE(Choose(4093));
    InstallThreadListYarn({"KnitOutlineDefaults", "KnitDefaults"});
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    // The preview's chart.
    CGarmentPiece* front = garment->GetPiece(kPieceFront);
    CTavelDoc* hidden = front->GetChartDocument();
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->GetColour("", hidden->GetPieceBackgroundColour()).GetChartRgb(""), RGB(255, 0, 0));
    // The chart opened by a click: no question on the way.
    CTavelDoc* chart = ClickGarmentPiece(kPieceFront);
    ASSERT_NE(chart, garment);
    const int yarn = chart->GetPieceBackgroundColour();
    EXPECT_EQ(chart->GetColour("", yarn).GetChartRgb(""), RGB(255, 0, 0));
    CString described;
    chart->GetColour("", yarn).Describe(&described);
    EXPECT_EQ(std::string(described.GetString()), "Test Threads T9, Red");
    CCell cell;
    chart->CopyCellAt(chart->GetWidth() / 2, chart->GetHeight() / 2, &cell);
    EXPECT_EQ(cell.GetQuarter(0), yarn);
    ASSERT_TRUE(Choose(4070));
    // A picture knit chart.
    ASSERT_TRUE(ChooseNewKnitting(4094));
    CTavelDoc* knit = GetActiveDocument();
    ASSERT_NE(knit, garment);
    ASSERT_EQ(knit->GetDesignType(), 2);
    const int filled = knit->GetCellAt(0, 0)->GetTopLeft();
    ASSERT_GT(filled, 0);
    EXPECT_EQ(knit->GetColour("", filled).GetChartRgb(""), RGB(255, 0, 0));
}

namespace {

// A piece chart starts in the palette of the current design template: with
// the template's palette file naming (12, 34, 56) as its first colour, a
// piece without a yarn knits in that colour.
TEST_F(ShellTest, APieceChartStartsInTheTemplatesPalette)
{
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    CString file;
    GetProgramFilePath(&file, "garmtpl.tvp");
    {
        CTavelDoc scratch(2, TRUE);
        CActiveDocumentScope active(&scratch);
        SetPaletteColourRgb(1, 12, 34, 56);
        SavePaletteFile(file);
    }
    char saved[sizeof GetNewDesignChoices().palette];
    std::memcpy(saved, GetNewDesignChoices().palette, sizeof saved);
    std::strcpy(GetNewDesignChoices().palette, "garmtpl");
    COutlinePanel* back = GetActiveView()->GetGarmentPanels()->GetPanel(kPieceBack);
    CRect rect;
    back->GetPieceWindow()->GetClientRect(&rect);
    SimulateClickAt(back->GetPieceWindow()->m_hWnd, rect.Width() / 2, rect.Height() / 2);
    Pump();
    std::memcpy(GetNewDesignChoices().palette, saved, sizeof saved);
    CTavelDoc* chart = GetActiveDocument();
    ASSERT_NE(chart, garment);
    EXPECT_EQ(chart->GetPieceBackgroundColour(), 1);
    EXPECT_EQ(chart->GetColour("", 1).GetChartRgb(""), RGB(12, 34, 56));
}

} // namespace

// A printed page starts a new one only when the next line would pass its
// bottom: a page exactly n lines tall holds n lines. The pattern is laid
// out wider than any of its lines, so each line of the text is one printed
// line; the line height is that of "ABCD128" in the pattern's font.
TEST_F(ShellTest, APrintedPatternPageExactlyNLinesTallHoldsNLines)
{
    SetMetric(0);
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    // No title, notes, designer or copyright: only the pattern's lines.
    ASSERT_TRUE(garment->CDesignInfo::GetTitle().IsEmpty());
    ASSERT_TRUE(garment->GetNotes().IsEmpty());
    ASSERT_TRUE(garment->GetDesigner().IsEmpty());
    ASSERT_TRUE(garment->GetCopyright().IsEmpty());
    CGarmentInstructionsPiece* instructions = garment->GetInstructionsPiece();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    int lineHeight = 0;
    {
        CFontSelection font(&dc, 0, "KnitFont", nullptr);
        lineHeight = dc.GetTextExtent("ABCD128").cy;
    }
    ASSERT_GT(lineHeight, 0);
    const int wide = 1000000;
    ASSERT_EQ(instructions->PrintPage(&dc, RECT{0, 0, wide, wide}, 1, FALSE), 1);
    std::string text = instructions->GetText();
    std::replace(text.begin(), text.end(), '\0', '\n');
    if (text.empty() || text.back() != '\n')
        text.push_back('\n');
    const int lines = (int)std::count(text.begin(), text.end(), '\n');
    ASSERT_GT(lines, 20);

    struct Case {
        int height;
        int pages;
    };
    const Case cases[] = {{lines * lineHeight, 1},
                          {lines * lineHeight - 1, 2},
                          {10 * lineHeight, (lines + 9) / 10},
                          {2 * lineHeight, (lines + 1) / 2}};
    for (const Case& c : cases)
        EXPECT_EQ(instructions->PrintPage(&dc, RECT{0, 0, wide, c.height}, 1, FALSE), c.pages) << c.height;
}

// The pattern's lines start right under the title on a drawn page, where
// the count made without drawing put them. The title block is h tall (as
// its drawer measures it), a line lh ("ABCD128" in the pattern's font);
// the pattern opens with a blank line, then its bold first heading: that
// heading's ink is the first below the title, in rows h + lh to
// h + 2 lh - 1. The title is 36 points high, so h >= lh.
TEST_F(ShellTest, ADrawnPatternPageStartsRightUnderItsTitle)
{
    SetMetric(0);
    WriteSettingDouble("KnitTitleFont", "Height", -36.0);
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    garment->GetDesignInfo().SetTitle("Kestrel");
    const int width = 700, height = 600;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(width, height, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    RECT all{0, 0, width, height};
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    int h = 0, lh = 0;
    {
        COutputDevice device(&dc);
        h = DrawKnitTitle(&device, 0, width - 50, FALSE);
        CFontSelection font(&dc, 0, "KnitFont", nullptr);
        lh = dc.GetTextExtent("ABCD128").cy;
    }
    garment->GetInstructionsPiece()->PrintPage(&dc, all, 1, TRUE);
    DeleteSetting("KnitTitleFont", "Height");
    ASSERT_GT(lh, 0);
    ASSERT_GE(h, lh);
    ASSERT_LT(h + 2 * lh, height);
    auto inked = [&](int y) {
        for (int x = 0; x < width; ++x)
            if ((dc.GetPixel(x, y) & 0xFFFFFF) != RGB(255, 255, 255))
                return true;
        return false;
    };
    bool title = false;
    for (int y = 0; y < h; ++y)
        title = title || inked(y);
    EXPECT_TRUE(title);
    int first = h;
    while (first < height && !inked(first))
        ++first;
    EXPECT_GE(first, h + lh);
    EXPECT_LT(first, h + 2 * lh);
    dc.SelectObject(old);
}

// The written pattern wraps at its window's width less a right margin of
// 50 pixels, which also clears the scroll bar's 20 pixels at the right
// edge: the bar is a child of the window, whose face the text is drawn
// across. A window 50 pixels wider than the widest line needs (its text
// to its last word, markup off, with a hyphen, after its indent of half
// the pixels an inch a "<t>"; blanks after the last word go at a break)
// wraps no line: n lines of text are n + 1 lines in all (the count takes
// one more line height). One pixel narrower, that line wraps.
TEST_F(ShellTest, TheWrittenPatternWrapsFiftyPixelsShortOfItsWindowsRightEdge)
{
    SetMetric(0);
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    ASSERT_TRUE(garment->CDesignInfo::GetTitle().IsEmpty());
    ASSERT_TRUE(garment->GetNotes().IsEmpty());
    ASSERT_TRUE(garment->GetDesigner().IsEmpty());
    ASSERT_TRUE(garment->GetCopyright().IsEmpty());
    auto* window = static_cast<CGarmentInstructionsButton*>(
        GetActiveView()->GetGarmentPanels()->GetInstructionsPanel()->GetPieceWindow());
    ASSERT_NE(window->GetBar(), nullptr);
    CGarmentInstructionsPiece* instructions = garment->GetInstructionsPiece();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(2000, 100, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    auto draw = [&](int width) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.hwndItem = window->m_hWnd;
        item.hDC = dc.GetSafeHdc();
        item.rcItem = RECT{0, 0, width, 100};
        window->DrawItem(&item);
        return instructions->GetTotalLines();
    };
    draw(2000);
    std::string text = instructions->GetText();
    std::replace(text.begin(), text.end(), '\0', '\n');
    if (text.empty() || text.back() != '\n')
        text.push_back('\n');
    int lines = 0, widest = 0;
    {
        CFontSelection font(&dc, 0, "KnitFont", nullptr);
        const int indentUnit = dc.GetDeviceCaps(LOGPIXELSX) / 2;
        ASSERT_GT(indentUnit, 0);
        size_t start = 0;
        for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
            std::string line = text.substr(start, end - start);
            int indent = 0;
            while (line.size() >= 3 && strncasecmp(line.c_str(), "<t>", 3) == 0) {
                ++indent;
                line.erase(0, 3);
            }
            while (line.size() >= 3 &&
                   (strncasecmp(line.c_str(), "<b>", 3) == 0 || strncasecmp(line.c_str(), "<i>", 3) == 0))
                line.erase(0, 3);
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            widest = std::max(widest, (int)dc.GetTextExtent((line + "-").c_str()).cx + indent * indentUnit);
            ++lines;
        }
    }
    ASSERT_GT(lines, 20);
    ASSERT_LT(widest + 50, 2000);
    EXPECT_EQ(draw(widest + 50), lines + 1);
    EXPECT_GT(draw(widest + 49), lines + 1);
    dc.SelectObject(old);
}
