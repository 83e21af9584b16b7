// Design, key and picture areas and the page layout dialogs from the
// running program: Add Design/Key with its file and dialog, Insert Page
// with an out-of-range count, files that have gone missing, and designs
// kept inside layouts that keep designs.
#include "../shell/shell_fixture.h"

#include "document/open_any_file.h"
#include "foundation/streams.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/layout/design_key_page_area.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_layout.h"
#include "printing/layout/page_layout_dialogs.h"
#include "printing/layout/text_page_area.h"
#include "text/areas/text_area.h"
#include "text/areas/text_cell.h"
#include "text/areas/text_paragraph.h"
#include "platform/windows/input_simulation.h"
#include "shell/help.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_settings_session.h"
#include "foundation/program_settings.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"
#include "printing/printer_dc.h"
#include "support/dialog_driving.h"
#include "support/memory_stream.h"
#include "support/pdf_pages.h"
#include "platform/framework/framework_ids.h"
#include "platform/gdi/printers.h"
#include "view/tavel_view.h"
#include "image/picture_cache.h"
#include "platform/windows/window_capture.h"
#include "support/modal_expectations.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A cross-stitch design file with a printout size of its own.
std::string WriteLayoutDesignFile(const std::string& native, int colour)
{
    CTavelDoc design(1, TRUE);
    CActiveDocumentScope scope(&design);
    design.AllocateGrid(30, 20);
    for (int x = 0; x < 30; x++)
        design.SetCellAt(x, 5, CCell(colour));
    design.GetPrintOptions().SetPrintoutSize(14);
    CStream* stream = OpenStream(native.c_str(), 0x11, FALSE);
    design.WriteDesign(stream);
    CloseStream(stream);
    return native;
}

// Pixels of a 200 x 200 white bitmap after the page is drawn on it.
struct PageBitmap {
    PageBitmap()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(200, 200, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 200, 200, RGB(255, 255, 255));
    }
    ~PageBitmap() { dc.SelectObject(old); }
    // The page drawn at 100 pixels an inch, without frames.
    void DrawAt100Dpi(CLayoutPage& layoutPage)
    {
        CPrintMetricsOverride saved;
        PushPrintMetricsOverride(&saved, dc.m_hDC, 0, 0, 200, 200);
        SetPrintMetricsOverrideDpiX(100);
        SetPrintMetricsOverrideDpiY(100);
        {
            COutputDevice device(&dc);
            layoutPage.Draw(&device, 0, 0, 1.0, TRUE, FALSE);
        }
        SetPrintMetricsOverrideDpiX(-1);
        SetPrintMetricsOverrideDpiY(-1);
        PopPrintMetricsOverride(&saved);
    }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// The layout as a file holds it, read into a layout of its own.
std::unique_ptr<CPageLayout> ReadBack(CPageLayout& layout, CTavelDoc* doc)
{
    MemoryStream saved;
    layout.Save(saved.stream);
    RewindStream(saved.stream);
    auto again = std::make_unique<CPageLayout>(doc);
    again->Load(saved.stream);
    return again;
}

} // namespace

TEST(LayoutDialogs, DisplayedFileNameIsThePartAfterTheLastBackslash)
{
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {{"rose.wxs", "rose.wxs"}, {"C:\\designs\\rose.wxs", "rose.wxs"}, {"", ""}, {"C:\\designs\\", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(std::string(DisplayedFileName(c.path).GetString()), c.shown) << c.path;
}

// A design and key area is named by what it shows; one showing neither
// is a "Blank Area".
TEST(LayoutDialogs, DesignAndKeyAreasAreNamedByWhatTheyShow)
{
    const struct {
        BOOL showKey, showDesign;
        const char* name;
    } cases[] = {{TRUE, TRUE, "Design and Key Area"},
                 {FALSE, TRUE, "Design Area"},
                 {TRUE, FALSE, "Key Area"},
                 {FALSE, FALSE, "Blank Area"}};
    for (const auto& c : cases) {
        CDesignKeyPageArea area(c.showKey, c.showDesign, "", 1.0, 1.0, 3.0, 2.0);
        EXPECT_EQ(std::string(area.GetTypeName().GetString()), c.name);
    }
}

// A new text area holds one empty text area, which tidying removes; plain
// text "A", CR LF, "B" makes two paragraphs, "A" and "B", no CR in
// either; turned a quarter, the text runs along the area's height.
TEST(LayoutDialogs, TextAreasStartEmptyTakePlainTextByLinesAndTurn)
{
    CTextPageArea empty(1.0, 1.0, 4.0, 2.5);
    EXPECT_EQ(empty.GetAreaCount(), 1);
    EXPECT_FALSE(empty.RemoveEmptyAreas());
    EXPECT_EQ(empty.GetAreaCount(), 0);

    CTextPageArea area(1.0, 1.0, 4.0, 2.5);
    area.SetPlainText("A\r\nB");
    CTextCell* cell = area.GetTextArea(0)->GetCell(0);
    ASSERT_NE(cell, nullptr);
    std::vector<std::string> paragraphs;
    for (int i = 0; i < cell->GetParagraphCount(); ++i)
        paragraphs.push_back(cell->GetParagraph(i)->GetText().GetString());
    EXPECT_EQ(paragraphs, (std::vector<std::string>{"A", "B"}));
    EXPECT_DOUBLE_EQ(area.GetContentWidthInches(), 3.0);
    area.SetRotation(1);
    EXPECT_DOUBLE_EQ(area.GetContentWidthInches(), 1.5);
}

// The text is laid out at the printer's resolution over the area's size in
// inches, and laid out again when the area is resized: 3 x 1.5 inches are
// 3 x dpi by 1.5 x dpi printer pixels, 2 x 0.75 inches 2 x dpi by 0.75 x dpi.
TEST(LayoutDialogs, TextAreasAreLaidOutAgainAfterAResize)
{
    HDC printer = CreatePrinterDC();
    ASSERT_TRUE(printer);
    const int dpiX = GetPrintLogPixelsX(CDC::FromHandle(printer)), dpiY = GetPrintLogPixelsY(CDC::FromHandle(printer));
    DeletePrinterDC(printer);
    ASSERT_GT(dpiX, 0);
    CTextPageArea area(1.0, 1.0, 4.0, 2.5);
    area.SetPlainText("Rose");
    ASSERT_TRUE(area.NeedsLayout());
    ASSERT_TRUE(area.Layout());
    EXPECT_EQ(area.GetLayoutWidth(), 3 * dpiX);
    EXPECT_EQ(area.GetLayoutHeight(), (int)(1.5 * dpiY));
    EXPECT_FALSE(area.NeedsLayout());
    area.SetRect(1.0, 1.0, 3.0, 1.75);
    ASSERT_TRUE(area.Layout());
    EXPECT_EQ(area.GetLayoutWidth(), 2 * dpiX);
    EXPECT_EQ(area.GetLayoutHeight(), (int)(0.75 * dpiY));
}

TEST(LayoutMissingFiles, AreasWhoseFilesAreGoneDrawTheirPlaceholdersAndTheFilesStayUntouched)
{
    CTavelDoc doc(0x4000, TRUE);
    CActiveDocumentScope scope(&doc);
    const std::string missing = TestRootFolder() + "/gone/never.bmp";
    const std::string missingDesign = TestRootFolder() + "/gone/never.wxs";
    CPageLayout& layout = doc.GetPageLayout();
    ASSERT_EQ(layout.GetPageCount(), 1);
    // Inches at 100 pixels an inch: the picture from 0.1 to 0.9, the design
    // from 1.1 to 1.9.
    layout.GetPage(0)->AddArea(new CPicturePageArea(missing.c_str(), 0.1, 0.1, 0.9, 0.9, 0), FALSE);
    layout.GetPage(0)->AddArea(new CDesignKeyPageArea(FALSE, TRUE, missingDesign.c_str(), 1.1, 1.1, 1.9, 1.9), FALSE);
    std::unique_ptr<CPageLayout> read = ReadBack(layout, &doc);
    CPageLayout& again = *read;
    ASSERT_EQ(again.GetPageCount(), 1);
    ASSERT_EQ(again.GetPage(0)->GetAreaCount(), 2);

    PageBitmap page;
    page.DrawAt100Dpi(*again.GetPage(0));
    // Each placeholder's outline runs along its left edge.
    EXPECT_EQ(page.At(10, 50), RGB(0, 0, 0));
    EXPECT_EQ(page.At(110, 150), RGB(0, 0, 0));
    EXPECT_EQ(page.At(50, 5), RGB(255, 255, 255));
    // Nothing was made where the layout names files.
    EXPECT_NE(std::remove(missing.c_str()), 0);
    EXPECT_NE(std::remove(missingDesign.c_str()), 0);
}

TEST(LayoutMissingFiles, AnAreaReachingBeyondAnyPaperIsReadToTheLargestPaper)
{
    CTavelDoc doc(0x4000, TRUE);
    CActiveDocumentScope scope(&doc);
    // A picture area whose file is gone, from 0.1 to 0.9 inches down and
    // from 0.1 inches across to a right edge of 1e300 inches, as a damaged
    // layout holds it. Read, the edge stops at 1000 inches.
    const std::string missing = TestRootFolder() + "/gone/wide.bmp";
    CPageLayout layout(&doc);
    layout.AddPage();
    layout.GetPage(0)->AddArea(new CPicturePageArea(missing.c_str(), 0.1, 0.1, 1e300, 0.9, 0), FALSE);
    std::unique_ptr<CPageLayout> read = ReadBack(layout, &doc);
    CPageLayout& again = *read;
    ASSERT_EQ(again.GetPageCount(), 1);
    ASSERT_EQ(again.GetPage(0)->GetAreaCount(), 1);
    EXPECT_EQ(again.GetPage(0)->GetArea(0)->GetRight(), 1000);

    // At 100 pixels an inch the placeholder's outline runs down column 10
    // and along row 10 to the right, off the bitmap at 100000.
    PageBitmap page;
    page.DrawAt100Dpi(*again.GetPage(0));
    EXPECT_EQ(page.At(10, 50), RGB(0, 0, 0));
    EXPECT_EQ(page.At(150, 10), RGB(0, 0, 0));
    EXPECT_EQ(page.At(150, 50), RGB(255, 255, 255));
}

TEST(LayoutQuickRedraw, TextAreasDrawTheirPlaceholderInQuickRedrawModeTwo)
{
    CTavelDoc doc(0x4000, TRUE);
    CActiveDocumentScope scope(&doc);
    const int before = GetQuickRedrawMode();
    // A text area from 0.1 to 1.9 inches across, 0.1 to 0.9 down, at 100
    // pixels an inch: its placeholder's outline runs down column 10 at row
    // 50, where its left-aligned text, in the first rows, leaves paper.
    for (int mode : {0, 2}) {
        SetQuickRedrawMode(mode);
        CTextPageArea area(0.1, 0.1, 1.9, 0.9);
        area.SetPlainText("Kestrel");
        PageBitmap page;
        {
            COutputDevice device(&page.dc);
            area.Draw(&device, 10, 10, 190, 90);
        }
        EXPECT_EQ(page.At(10, 50), mode == 2 ? RGB(0, 0, 0) : RGB(255, 255, 255)) << mode;
    }
    SetQuickRedrawMode(before);
}

TEST(LayoutQuickRedraw, PictureAreasDrawTheirPictureUnlessQuickRedrawModeIsTwo)
{
    CTavelDoc doc(0x4000, TRUE);
    CActiveDocumentScope scope(&doc);
    const int before = GetQuickRedrawMode();
    const std::string png = TestRootFolder() + "/quick_blue.png";
    ASSERT_EQ(std::system(("convert -size 40x40 xc:blue '" + png + "'").c_str()), 0);
    // A square blue picture in an area drawn from 10 to 90 pixels: blue
    // inside it (at 50, 30) and paper on the area's left edge; the
    // placeholder of quick redraw mode 2 outlines that edge in black and
    // leaves paper inside above its name.
    const COLORREF kBlue = RGB(0, 0, 255), kPaper = RGB(255, 255, 255), kInk = RGB(0, 0, 0);
    const struct {
        int mode;
        COLORREF inside, edge;
    } cases[] = {{0, kBlue, kPaper}, {1, kBlue, kPaper}, {2, kPaper, kInk}};
    for (const auto& c : cases) {
        SetQuickRedrawMode(c.mode);
        CPicturePageArea area(png.c_str(), 0.1, 0.1, 0.9, 0.9, 0);
        PageBitmap page;
        {
            COutputDevice device(&page.dc);
            area.Draw(&device, 10, 10, 90, 90);
        }
        EXPECT_EQ(page.At(50, 30), c.inside) << c.mode;
        EXPECT_EQ(page.At(10, 50), c.edge) << c.mode;
    }
    SetQuickRedrawMode(before);
    std::remove(png.c_str());
}

TEST(LayoutKeptDesigns, LayoutsKeptInsideLayoutsAreReadOnlyFourDeep)
{
    // Layout n keeps layout n - 1 in its design area, down to a design.
    std::string inner = WriteLayoutDesignFile(TestRootFolder() + "/nest0.wxs", 2);
    for (int n = 1; n <= 6; n++) {
        CTavelDoc layout(0x4000, TRUE);
        CActiveDocumentScope scope(&layout);
        layout.GetPageLayout().GetPage(0)->AddArea(
            new CDesignKeyPageArea(FALSE, TRUE, inner.c_str(), 0, 0, 2, 2), FALSE);
        const std::string path = TestRootFolder() + "/nest" + std::to_string(n) + ".wxs";
        CStream* stream = OpenStream(path.c_str(), 0x11, FALSE);
        layout.WriteDesign(stream);
        CloseStream(stream);
        inner = path;
    }
    // Read without the files: every level comes from the kept copies.
    std::vector<BYTE> bytes;
    {
        CStream* stream = OpenStream(inner.c_str(), 0x23, FALSE);
        ASSERT_NE(stream, nullptr);
        bytes.resize((size_t)GetStreamLength(stream));
        ReadBytes(stream, bytes.data(), (int)bytes.size());
        CloseStream(stream);
    }
    for (int n = 0; n <= 6; n++)
        std::remove((TestRootFolder() + "/nest" + std::to_string(n) + ".wxs").c_str());
    CTavelDoc top(1, TRUE);
    CActiveDocumentScope scope(&top);
    MemoryStream memory(bytes);
    ASSERT_TRUE(top.ReadDesign(memory.stream, 0));
    int depth = 0;
    CTavelDoc* level = &top;
    while (level && level->IsPageLayoutType() && level->GetPageLayout().GetPageCount() > 0) {
        auto* area = dynamic_cast<CDesignKeyPageArea*>(level->GetPageLayout().GetPage(0)->GetArea(0));
        level = area ? area->GetDesign() : nullptr;
        if (level)
            depth++;
    }
    EXPECT_EQ(depth, 4);
}

class LayoutAreasFrameTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Choose(4307));
        view = GetActiveView();
        ASSERT_NE(view, nullptr);
    }
    void DragCells(int c1, int r1, int c2, int r2)
    {
        SimulateDrag(view->m_hWnd, view->CellToPixelX(c1) + 1, view->CellToPixelY(r1) + 1,
                     view->CellToPixelX(c2) + 1, view->CellToPixelY(r2) + 1);
        Pump();
    }
    CLayoutPage* Page() { return GetActiveDocument()->GetPageLayout().GetCurrentPage(); }
    CTavelView* view = nullptr;
};

TEST_F(LayoutAreasFrameTest, DesignAreaShowsTheDesignFittedWithItsOwnSettings)
{
    const std::string native = WriteLayoutDesignFile(TestRootFolder() + "/rose.wxs", 3);
    // Cancelling the file dialog makes nothing.
    {
        FileDialogAnswers none;
        ModalRecorder files(none.Hook());
        GetActiveDocument()->SetChanged(FALSE);
        ASSERT_TRUE(Choose(4310));
        DragCells(10, 10, 80, 80);
        EXPECT_EQ(Page()->GetAreaCount(), 0);
        EXPECT_FALSE(GetActiveDocument()->IsChanged());
    }
    FileDialogAnswers answer;
    answer.answers = {{WindowsPathFromNative(native)}};
    ModalRecorder files(answer.Hook());
    std::string shown;
    ScopedModalHook dialog(DriveDialog(332, [&](HWND window) {
        shown = DialogItemText(window, 1715);
        EXPECT_EQ(IsDlgButtonChecked(window, 1709), BST_CHECKED);
    }));
    ASSERT_TRUE(Choose(4310));
    DragCells(10, 10, 80, 80);
    ASSERT_EQ(Page()->GetAreaCount(), 1);
    EXPECT_EQ(shown, "rose.wxs");
    auto* area = dynamic_cast<CDesignKeyPageArea*>(Page()->GetArea(0));
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->GetShowDesign());
    EXPECT_FALSE(area->GetShowKey());
    EXPECT_EQ(std::string(area->GetTypeName().GetString()), "Design Area");
    EXPECT_EQ(area->GetPrintoutSize(), 0.0);
    ASSERT_NE(area->GetDesign(), nullptr);
    EXPECT_EQ(area->GetDesign()->GetWidth(), 30);
    EXPECT_TRUE(GetActiveDocument()->IsChanged());
    std::remove(native.c_str());
}

// On screen a design area renders its picture once and then only stretches
// it, until an edge changes: dragging the bottom-right handle of the
// selected area from (60, 40) mm to (80, 50) mm drops the picture it had,
// and the next paint renders it again for the new size.
TEST_F(LayoutAreasFrameTest, MovingAnEdgeOfADesignAreaDropsItsScreenPicture)
{
    const std::string native = WriteLayoutDesignFile(TestRootFolder() + "/edges.wxs", 3);
    auto* area = new CDesignKeyPageArea(FALSE, TRUE, native.c_str(), 10 / 25.4, 10 / 25.4, 60 / 25.4, 40 / 25.4);
    Page()->AddArea(area, TRUE);
    SimulateClickAt(view->m_hWnd, view->CellToPixelX(35), view->CellToPixelY(25));
    view->Invalidate();
    Pump();
    ASSERT_TRUE(area->GetSelected());
    ASSERT_TRUE(area->HasCache());
    SimulateDrag(view->m_hWnd, view->CellToPixelX(60), view->CellToPixelY(40), view->CellToPixelX(80),
                 view->CellToPixelY(50));
    EXPECT_NEAR(area->GetRight(), 80 / 25.4, 1e-9);
    EXPECT_NEAR(area->GetBottom(), 50 / 25.4, 1e-9);
    EXPECT_FALSE(area->HasCache());
    Pump();
    EXPECT_TRUE(area->HasCache());
    std::remove(native.c_str());
}

// A double-click on an area opens its dialog with the help of Properties,
// which opens the same dialog.
TEST_F(LayoutAreasFrameTest, DoubleClickOnAnAreaEditsItWithThePropertiesHelp)
{
    Page()->AddArea(new CTextPageArea(10 / 25.4, 10 / 25.4, 40 / 25.4, 40 / 25.4), TRUE);
    int dialogs = 0, help = 0;
    ModalRecorder dialog([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        ++dialogs;
        help = GetHelpContextId();
        return IDCANCEL;
    });
    SimulateDoubleClickAt(view->m_hWnd, view->CellToPixelX(20) + 1, view->CellToPixelY(20) + 1);
    Pump();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(help, 4336);
}

// Settings asked silently, as printing asks them, give a layout's page
// count, marked as counted (option 8).
TEST_F(LayoutAreasFrameTest, SilentPrintSettingsCountTheLayoutsPages)
{
    GetActiveDocument()->GetPageLayout().AddPage();
    SetPrintOption(8, 0);
    SetPrintOption(9, 0);
    EXPECT_TRUE(SetupPrintSettings(FALSE, FALSE, 0, 0));
    EXPECT_EQ(GetPrintOption(8), 1);
    EXPECT_EQ(GetPrintOption(9), 2);
}

TEST_F(LayoutAreasFrameTest, InsertPageBringsTheCountIntoRange)
{
    ScopedModalHook insert(DriveDialog(352, [](HWND window) {
        SetDlgItemText(window, 1828, "250");
        // Before the current page, duplicating a page beyond the last.
        SimulateClick(GetDlgItem(window, 1831));
        SetDlgItemText(window, 1835, "9");
        SimulateClick(GetDlgItem(window, 1834));
    }));
    Page()->AddArea(new CLinePageArea(0, 0, 0, 1, 1), FALSE);
    ASSERT_TRUE(Choose(4317));
    CPageLayout& layout = GetActiveDocument()->GetPageLayout();
    EXPECT_EQ(layout.GetPageCount(), 101);
    EXPECT_EQ(layout.GetCurrentPageIndex(), 0);
    // Page 9 of a one-page layout is page 1: every new page is its copy.
    EXPECT_EQ(layout.GetPage(0)->GetAreaCount(), 1);
    EXPECT_EQ(layout.GetPage(99)->GetAreaCount(), 1);
}

TEST_F(LayoutAreasFrameTest, OpeningATemplateOffersItsDesignsOnceEachForChanging)
{
    const char* first = "C:\\old\\rose.wxs";
    const char* otherCase = "c:\\OLD\\ROSE.wxs";
    Page()->AddArea(new CDesignKeyPageArea(FALSE, TRUE, first, 0, 0, 1, 1), FALSE);
    Page()->AddArea(new CDesignKeyPageArea(FALSE, TRUE, otherCase, 1, 1, 2, 2), FALSE);
    Page()->AddArea(new CDesignKeyPageArea(TRUE, TRUE, first, 2, 2, 3, 3), FALSE);
    const std::string path = ProgramFile("cards.wxt");
    ASSERT_TRUE(GetActiveDocument()->OnSaveDocument(path.c_str()));
    GetActiveDocument()->SetChanged(FALSE);
    GetActiveDocument()->OnCloseDocument();
    Pump();

    const std::string chosen = WindowsPathFromNative(TestRootFolder() + "/tulip.wxs");
    FileDialogAnswers answer;
    answer.answers = {{chosen}};
    ModalRecorder files(answer.Hook());
    std::vector<std::string> listed;
    ScopedModalHook dialog(DriveDialog(453, [&](HWND window) {
        HWND list = GetDlgItem(window, 2349);
        for (int i = 0; i < (int)SendMessage(list, LB_GETCOUNT, 0, 0); i++) {
            char text[260] = {};
            SendMessage(list, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
            listed.push_back(text);
        }
        SimulateClick(GetDlgItem(window, 1766));
    }));
    ASSERT_TRUE(OpenDesignFile(path.c_str(), 0));
    Pump();
    EXPECT_EQ(listed, std::vector<std::string>{first});
    CLayoutPage* page = GetActiveDocument()->GetPageLayout().GetPage(0);
    ASSERT_EQ(page->GetAreaCount(), 3);
    // Only the names that match the listed text exactly change.
    EXPECT_EQ(std::string(page->GetArea(0)->GetName().GetString()), chosen);
    EXPECT_EQ(std::string(page->GetArea(1)->GetName().GetString()), otherCase);
    EXPECT_EQ(std::string(page->GetArea(2)->GetName().GetString()), chosen);
}

TEST_F(LayoutAreasFrameTest, DesignAndKeyAreaPrintsTheDesignInsideItsRectangle)
{
    const std::string native = WriteLayoutDesignFile(TestRootFolder() + "/poppy.wxs", 3);
    Page()->AddArea(new CDesignKeyPageArea(TRUE, TRUE, native.c_str(), 1, 1, 7, 9), FALSE);
    const std::string pdf = TestRootFolder() + "/layout-key.pdf";
    ASSERT_TRUE(ChoosePrintToPdfFile(pdf));
    EXPECT_EQ(PdfPageCount(pdf), 1);
    // At 10 pixels an inch: ink only inside the area's rectangle, from one
    // inch across and down, where the chart's grid begins.
    const std::string pgm = CommandOutput("pdftoppm -r 10 -gray '" + pdf + "' 2>/dev/null");
    int width = 0, height = 0, maximum = 0, offset = 0;
    ASSERT_EQ(std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &width, &height, &maximum, &offset), 3);
    const unsigned char* pixels = reinterpret_cast<const unsigned char*>(pgm.data()) + offset + 1;
    ASSERT_GE(pgm.size(), (size_t)(offset + 1 + width * height));
    int inside = 0, outside = 0;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            if (pixels[y * width + x] > 160)
                continue;
            if (x >= 9 && x <= 70 && y >= 9 && y <= 90)
                inside++;
            else
                outside++;
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    std::remove(native.c_str());
}

TEST_F(LayoutAreasFrameTest, APlacedPictureThatDoesNotReadIsReportedOnceAndAPngIsDrawn)
{
    ClearPictureCache();
    const std::string damaged = TestRootFolder() + "/damaged.png";
    ASSERT_EQ(std::system(("printf 'not a picture' > '" + damaged + "'").c_str()), 0);
    {
        FileDialogAnswers answer;
        answer.answers = {{WindowsPathFromNative(damaged)}};
        ModalRecorder files(answer.Hook());
        ExpectMessageBox box("The picture " + WindowsPathFromNative(damaged) + " cannot be read: its area shows an "
                             "empty frame.",
                             IDOK);
        ASSERT_TRUE(Choose(4311));
        DragCells(10, 10, 80, 80);
        ASSERT_EQ(Page()->GetAreaCount(), 1);
        EXPECT_EQ(box.Seen().size(), 1u);
    }
    // Painted again and again: no message (the test's hook fails any).
    for (int paint = 0; paint < 3; ++paint) {
        view->RedrawWindow();
        ::UpdateWindow(view->m_hWnd);
        Pump();
    }

    // A PNG drawn in the area: blue ink where the area is.
    const std::string png = TestRootFolder() + "/blue.png";
    ASSERT_EQ(std::system(("convert -size 40x40 xc:blue '" + png + "'").c_str()), 0);
    FileDialogAnswers answer;
    answer.answers = {{WindowsPathFromNative(png)}};
    ModalRecorder files(answer.Hook());
    ASSERT_TRUE(Choose(4311));
    DragCells(100, 10, 170, 80);
    ASSERT_EQ(Page()->GetAreaCount(), 2);
    auto* area = dynamic_cast<CPicturePageArea*>(Page()->GetArea(1));
    ASSERT_NE(area, nullptr);
    view->RedrawWindow();
    ::UpdateWindow(view->m_hWnd);
    EXPECT_TRUE(area->HasPixels());
    // The area's middle, 135 mm across and 45 mm down, is blue on screen.
    const WindowImage image = CaptureWindow(view->m_hWnd);
    const COLORREF middle = image.At(view->CellToPixelX(135), view->CellToPixelY(45));
    EXPECT_EQ(middle, RGB(0, 0, 255));
}

// The design of 30 by 20 squares prints at its own 14 squares an inch,
// over 2.1 inches across (30 / 14), in a design area 2 inches wide and 1
// high: it needs several pages, so after its print settings the area
// offers to tile them; on Yes the layout gains a page for each printed
// page after the first, each showing its own printed page. The count is
// the one the area's own print settings took from the design's run.
TEST_F(LayoutAreasFrameTest, PrintSettingsOfADesignNeedingSeveralPagesOfferToTileThem)
{
    const std::string native = WriteLayoutDesignFile(TestRootFolder() + "/tiled.wxs", 3);
    auto* area = new CDesignKeyPageArea(FALSE, TRUE, native.c_str(), 0, 0, 2, 1);
    Page()->AddArea(area, FALSE);
    area->SetPrintoutSize(14);
    int asked = 0;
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
    area->Edit();
    EXPECT_EQ(asked, 1);
    const int pages = area->GetOption(9);
    EXPECT_GT(pages, 1);
    EXPECT_EQ(area->GetTileCount(), pages);
    CPageLayout& layout = GetActiveDocument()->GetPageLayout();
    ASSERT_EQ(layout.GetPageCount(), pages);
    for (int i = 1; i < pages; i++) {
        auto* tile = dynamic_cast<CDesignKeyPageArea*>(layout.GetPage(i)->GetArea(0));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetTileIndex(), i + 1);
    }
    std::remove(native.c_str());
}
