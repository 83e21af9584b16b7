// Printing and print preview of a design from the running program's File
// menu: the page-list print dialog, collated copies on the "PDF File"
// printer, and the preview with its bar.
#include "../shell/shell_fixture.h"

#include "chart/cell.h"
#include "foundation/settings_file.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/print_dialog.h"
#include "platform/framework/print_preview.h"
#include "platform/gdi/printers.h"
#include "printing/printer_dc.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/window_capture.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "support/dialog_driving.h"
#include "support/pdf_pages.h"
#include "view/tavel_view.h"

#include <cstdio>

namespace {

constexpr COLORREF kPrintRed = RGB(220, 0, 0);

int CountColour(const WindowImage& image, COLORREF colour)
{
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            count += image.At(x, y) == colour;
    return count;
}

} // namespace

class ViewPrintTest : public ShellTest {
protected:
    // A new design with a red block, printed in blocks with its key on a
    // page of its own: two pages.
    CTavelDoc* MakePrintedDesign()
    {
        if (!Choose(4093))
            return nullptr;
        CTavelDoc* doc = GetActiveDocument();
        SetPaletteColourRgb(1, 220, 0, 0);
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 16; ++x)
                doc->SetCellAt(x, y, CCell(1));
        SetPrintOption(0, 1);
        SetPrintOption(1, 1);
        SetPrintOption(3, 1);
        SetPrintInfoItem(2, 1);
        return doc;
    }
};

TEST_F(ViewPrintTest, FilePrintPrintsTheTypedPagesAsCollatedCopies)
{
    ASSERT_NE(MakePrintedDesign(), nullptr);
    // With one page there is no list to type; Cancel prints nothing.
    SetPrintOption(0, 0);
    bool oneListEnabled = true;
    {
        ScopedModalHook cancel([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 1538)
                return std::nullopt;
            oneListEnabled = IsWindowEnabled(GetDlgItem(request.window, 2282)) != FALSE;
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        });
        ASSERT_TRUE(Choose(ID_FILE_PRINT));
    }
    EXPECT_FALSE(oneListEnabled);
    SetPrintOption(0, 1);
    const std::string native = TestRootFolder() + "/printed design.pdf";
    std::remove(native.c_str());
    bool asked = false;
    bool listEnabled = false;
    FileDialogAnswers output;
    output.answers = {{WindowsPathFromNative(native)}};
    ModalRecorder files(output.Hook());
    ScopedModalHook dialog(DriveDialog(1538, [&](HWND window) {
        asked = true;
        listEnabled = IsWindowEnabled(GetDlgItem(window, 2282)) != FALSE;
        SendMessage(GetDlgItem(window, 1139), CB_SELECTSTRING, (WPARAM)-1, (LPARAM)PdfPrinterName);
        SimulateClick(GetDlgItem(window, 1058));
        SetDlgItemText(window, 2282, "2, 1");
        SetDlgItemText(window, 1154, "2");
        CheckDlgButton(window, 1041, BST_CHECKED);
    }));
    ASSERT_TRUE(Choose(ID_FILE_PRINT));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(listEnabled);
    // Pages 2 and 1, twice: four pages.
    EXPECT_EQ(PdfPageCount(native), 4);
}

// The printed key and chart ask for each colour's symbol: colours without
// one are given theirs on the first print, which is a change to save. A
// print that gives none leaves the design as it was.
// The setting "GetUseOldPrint" keeps the standard print dialog: no page
// list (field 2282) is offered; without it File Print offers the list.
TEST_F(ViewPrintTest, TheOldPrintSettingKeepsTheStandardPrintDialogWithoutAPageList)
{
    ASSERT_NE(MakePrintedDesign(), nullptr);
    struct Restore {
        ~Restore() { DeleteSetting("Program Settings", "GetUseOldPrint"); }
    } restore;
    for (int old : {1, 0}) {
        WriteSettingInt("Program Settings", "GetUseOldPrint", old);
        int asked = 0;
        bool pageList = false;
        {
            ScopedModalHook cancel([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                if (request.kind != ModalKind::Dialog && request.kind != ModalKind::PrintDialog)
                    return std::nullopt;
                ++asked;
                pageList = pageList || (request.window && GetDlgItem(request.window, 2282));
                return IDCANCEL;
            });
            Choose(ID_FILE_PRINT);
        }
        EXPECT_EQ(asked, 1) << old;
        EXPECT_EQ(pageList, old == 0) << old;
    }
}

TEST_F(ViewPrintTest, TheFirstPrintGivesTheColoursTheirSymbolsAndMarksTheDesignChangedOnce)
{
    // A design as a user has it: drawn, saved, then printed with the
    // print settings it came with.
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    doc->SetCellAt(3, 4, CCell(1));
    const auto crossSymbol = [doc] { return doc->GetColourRef(doc->GetChartName(), 1).GetCrossStitchSymbol().GetId(); };
    ASSERT_EQ(crossSymbol(), -1);
    const std::string first = TestRootFolder() + "/first print.pdf";
    const std::string second = TestRootFolder() + "/second print.pdf";
    std::remove(first.c_str());
    std::remove(second.c_str());
    FileDialogAnswers files;
    files.answers = {{ProgramFile("printed.wxs")}, {WindowsPathFromNative(first)}, {WindowsPathFromNative(second)}};
    ModalRecorder recorder(files.Hook());
    ASSERT_TRUE(Choose(4003));
    ASSERT_FALSE(doc->IsChanged());
    ScopedModalHook dialog(DriveDialog(1538, [&](HWND window) {
        SendMessage(GetDlgItem(window, 1139), CB_SELECTSTRING, (WPARAM)-1, (LPARAM)PdfPrinterName);
    }));
    ASSERT_TRUE(Choose(ID_FILE_PRINT));
    ASSERT_GT(PdfPageCount(first), 0);
    EXPECT_NE(crossSymbol(), -1);
    EXPECT_TRUE(doc->IsChanged());

    ASSERT_TRUE(Choose(4002));
    ASSERT_FALSE(doc->IsChanged());
    ASSERT_TRUE(Choose(ID_FILE_PRINT));
    ASSERT_GT(PdfPageCount(second), 0);
    EXPECT_FALSE(doc->IsChanged());
    // Closing asks nothing.
    ASSERT_TRUE(Choose(4070));
    EXPECT_EQ(GetActiveDocument(), nullptr);
}

TEST_F(ViewPrintTest, FilePrintPreviewShowsTheChartPageUnderItsBar)
{
    ASSERT_NE(MakePrintedDesign(), nullptr);
    ASSERT_TRUE(Choose(ID_FILE_PRINT_PREVIEW));
    ASSERT_TRUE(frame->IsPrintPreview());
    CPreviewView* preview = frame->m_pPreviewView;
    ASSERT_NE(preview, nullptr);
    CWnd* bar = frame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(bar, nullptr);
    // The view's bar: the framework's buttons and Settings....
    for (int id : {58112, 58113, 58114, 58115, 58116, 58117, 58118, 4141})
        EXPECT_NE(bar->GetDlgItem(id), nullptr) << id;
    // The bar shows above the pages: the preview does not cover it.
    CRect barRect, previewRect;
    bar->GetWindowRect(&barRect);
    preview->GetWindowRect(&previewRect);
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_GT(barRect.Height(), 0);
    EXPECT_GE(previewRect.top, barRect.bottom);

    Pump();
    preview->UpdateWindow();
    const int firstPage = CountColour(CaptureWindow(preview->m_hWnd), kPrintRed);
    EXPECT_GT(firstPage, 50);
    // Page 2 is the key page: no chart cells, only the red colour's small
    // sample in the key.
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_NEXT, BN_CLICKED),
                     (LPARAM)bar->GetDlgItem(AFX_ID_PREVIEW_NEXT)->m_hWnd);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    Pump();
    preview->UpdateWindow();
    const int keyPage = CountColour(CaptureWindow(preview->m_hWnd), kPrintRed);
    EXPECT_GT(keyPage, 0);
    EXPECT_LT(keyPage, firstPage / 4);

    // Close gives the frame back.
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_CLOSE, BN_CLICKED),
                     (LPARAM)bar->GetDlgItem(AFX_ID_PREVIEW_CLOSE)->m_hWnd);
    Pump();
    EXPECT_FALSE(frame->IsPrintPreview());
}

TEST_F(ViewPrintTest, DestinationPreviewsHaveTheirOwnBars)
{
    ASSERT_NE(MakePrintedDesign(), nullptr);
    const struct {
        int command;
        int print;
        int settings;
    } kinds[] = {{4917, 2450, 2445}, {4918, 2449, 2446}, {4919, 2448, 2447}, {5920, 2825, 2824}};
    for (const auto& kind : kinds) {
        frame->SendMessage(WM_COMMAND, (WPARAM)kind.command, 0);
        Pump();
        ASSERT_TRUE(frame->IsPrintPreview()) << kind.command;
        CWnd* bar = frame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
        ASSERT_NE(bar, nullptr);
        EXPECT_NE(bar->GetDlgItem(kind.print), nullptr);
        EXPECT_NE(bar->GetDlgItem(kind.settings), nullptr);
        // The framework's own Print is there but hidden.
        CWnd* standard = bar->GetDlgItem(58116);
        ASSERT_NE(standard, nullptr);
        EXPECT_FALSE(standard->GetStyle() & WS_VISIBLE);
        bar->SendMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_CLOSE, BN_CLICKED),
                         (LPARAM)bar->GetDlgItem(AFX_ID_PREVIEW_CLOSE)->m_hWnd);
        Pump();
        EXPECT_FALSE(frame->IsPrintPreview());
    }
}

TEST_F(ViewPrintTest, PrintSetupMakesTheChosenPaperTheApplicationsPrinter)
{
    ASSERT_NE(MakePrintedDesign(), nullptr);
    bool setupOnly = false;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::PrintDialog)
            return std::nullopt;
        auto* print = static_cast<PrintDialogRequest*>(request.data);
        setupOnly = print->setupOnly;
        print->printer = PdfPrinterName;
        print->mode.dmOrientation = DMORIENT_LANDSCAPE;
        print->mode.dmFields |= DM_ORIENTATION;
        return IDOK;
    });
    ASSERT_TRUE(Choose(4006));
    EXPECT_TRUE(setupOnly);
    DEVMODE mode{};
    ASSERT_TRUE(app->GetPrinterDeviceDefaults(&mode));
    EXPECT_STREQ(mode.dmDeviceName, PdfPrinterName);
    // The printer's pages are now wider than high.
    HDC printer = CreatePrinterDC();
    ASSERT_NE(printer, nullptr);
    EXPECT_GT(GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES));
    DeletePrinterDC(printer);
}
