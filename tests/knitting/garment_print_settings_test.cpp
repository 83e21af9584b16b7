// A garment's print settings are its Design Information: File > Print
// Settings.. edits the texts its written pattern prints with, counts the
// pattern's pages on the printer, and its Preview button opens the print
// preview instead of printing.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/print_dialog.h"
#include "platform/framework/print_preview.h"
#include "platform/gdi/printers.h"
#include "platform/windows/window_capture.h"
#include "printsettings/print_accessors.h"
#include "shell/shell_fixture.h"
#include "support/dialog_driving.h"
#include "support/pdf_pages.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

class GarmentPrintSettingsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        app->SetPrinterDeviceDefaults(DefaultDevMode(PdfPrinterName));
    }

    static ModalHook AnswerGarmentInformation(int button, std::string* titleShown, const char* title)
    {
        return [=](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 499)
                return std::nullopt;
            char caption[64] = {};
            GetWindowText(request.window, caption, sizeof caption);
            *titleShown = std::string(caption) + "|" + DialogItemText(request.window, 101);
            SetDlgItemText(request.window, 101, title);
            SetDlgItemText(request.window, 105, "A. Knitter");
            if (button == IDOK) {
                // Notes long enough to carry the pattern over several pages.
                std::string notes;
                for (int line = 1; line <= 150; ++line)
                    notes += "Note line " + std::to_string(line) + "\r\n";
                SetDlgItemText(request.window, 102, notes.c_str());
            }
            SimulateClick(GetDlgItem(request.window, button));
            return button == IDOK ? IDOK : IDCANCEL;
        };
    }
};

} // namespace

TEST_F(GarmentPrintSettingsTest, CancelKeepsTheTextsAndOkStoresThemWithThePagesThePatternPrintsOn)
{
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    garment->GetDesignInfo().SetTitle("Cabled Jumper");
    SetPrintOption(9, 0);

    std::string shown;
    {
        ScopedModalHook cancel(AnswerGarmentInformation(IDCANCEL, &shown, "Changed"));
        ASSERT_TRUE(Choose(4141));
    }
    EXPECT_EQ(shown, "Design Information|Cabled Jumper");
    EXPECT_STREQ(garment->GetDesignInfo().GetTitle().GetString(), "Cabled Jumper");
    EXPECT_STREQ(garment->GetDesignInfo().GetDesigner().GetString(), "");
    EXPECT_EQ(GetPrintOption(9), 0);

    {
        ScopedModalHook ok(AnswerGarmentInformation(IDOK, &shown, "Aran Cardigan"));
        ASSERT_TRUE(Choose(4141));
    }
    EXPECT_STREQ(garment->GetDesignInfo().GetTitle().GetString(), "Aran Cardigan");
    EXPECT_STREQ(garment->GetDesignInfo().GetDesigner().GetString(), "A. Knitter");
    EXPECT_EQ(GetPrintOption(8), 1);
    const int counted = GetPrintOption(9);

    // The count is the number of pages the pattern really prints on.
    const std::string native = TestRootFolder() + "/garment_pages.pdf";
    ASSERT_TRUE(ChoosePrintToPdfFile(native));
    EXPECT_GE(counted, 3);
    EXPECT_EQ(PdfPageCount(native), counted);
}

// A title given to a new garment in the Design Information that Print to
// File (PDF) shows first is saved with it: closing the garment asks to save
// it, and Yes writes the title into the file. Printing with the texts as
// they were leaves the garment unchanged.
TEST_F(GarmentPrintSettingsTest, ATitleGivenWhilePrintingIsKeptUntilTheGarmentIsSaved)
{
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    ASSERT_FALSE(garment->IsChanged());
    const std::string pdf = TestRootFolder() + "/aran.pdf";
    auto printToPdf = [&](const char* title) {
        std::remove(pdf.c_str());
        FileDialogAnswers output;
        output.answers = {{WindowsPathFromNative(pdf)}};
        ModalRecorder files(output.Hook());
        ScopedModalHook information(DriveDialog(499, [title](HWND dialog) {
            if (title)
                SetDlgItemText(dialog, 101, title);
        }));
        ScopedModalHook pdfDialog(DriveDialog(4781, [](HWND) {}));
        ASSERT_TRUE(Choose(4780));
    };
    printToPdf(nullptr);
    EXPECT_FALSE(garment->IsChanged());
    printToPdf("Aran Cardigan");
    EXPECT_TRUE(garment->IsChanged());

    const std::string native = TestRootFolder() + "/aran.wxs";
    std::remove(native.c_str());
    std::vector<std::string> asked;
    FileDialogAnswers files;
    files.answers = {{WindowsPathFromNative(native)}};
    ModalRecorder save(files.Hook());
    ModalRecorder yes([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::MessageBox)
            return std::nullopt;
        asked.push_back(request.text);
        return IDYES;
    });
    ASSERT_TRUE(Choose(4070));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("Save"), std::string::npos) << asked[0];
    ASSERT_NE(app->OpenDocumentFile(WindowsPathFromNative(native).c_str()), nullptr);
    ASSERT_NE(GetActiveDocument(), nullptr);
    EXPECT_STREQ(GetActiveDocument()->GetDesignInfo().GetTitle().GetString(), "Aran Cardigan");
}

TEST_F(GarmentPrintSettingsTest, PreviewStoresTheTextsAndOpensThePrintPreviewWithoutPrinting)
{
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    std::string shown;
    ScopedModalHook preview(AnswerGarmentInformation(1453, &shown, "Preview Title"));
    ASSERT_TRUE(Choose(4141));
    Pump();
    EXPECT_STREQ(garment->GetDesignInfo().GetTitle().GetString(), "Preview Title");
    EXPECT_TRUE(frame->IsPrintPreview());
    frame->SendMessage(WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(frame->IsPrintPreview());
}

TEST_F(GarmentPrintSettingsTest, ThePrintPreviewLaysThePatternOutAcrossTheWholePage)
{
    ASSERT_NE(NewGarmentLaidOut(), nullptr);
    ASSERT_TRUE(Choose(ID_FILE_PRINT_PREVIEW));
    ASSERT_TRUE(frame->IsPrintPreview());
    CPreviewView* preview = frame->m_pPreviewView;
    ASSERT_NE(preview, nullptr);
    Pump();
    preview->UpdateWindow();
    const WindowImage image = CaptureWindow(preview->m_hWnd);
    ASSERT_GT(image.width, 0);
    // The white page on the grey background, found along its middle row.
    const int middle = image.height / 2;
    int pageLeft = -1, pageRight = -1;
    for (int x = 0; x < image.width; ++x)
        if (image.At(x, middle) == RGB(255, 255, 255)) {
            pageLeft = pageLeft < 0 ? x : pageLeft;
            pageRight = x;
        }
    ASSERT_GT(pageRight - pageLeft, 100);
    int pageTop = -1, pageBottom = -1;
    for (int y = 0; y < image.height; ++y)
        if (image.At(pageLeft + 1, y) == RGB(255, 255, 255)) {
            pageTop = pageTop < 0 ? y : pageTop;
            pageBottom = y;
        }
    // Where the printed words reach: the pattern's long paragraphs wrap
    // near the right margin, and a garment's pattern fills its first page.
    int inkRight = -1, inkBottom = -1;
    for (int y = pageTop; y <= pageBottom; ++y)
        for (int x = pageLeft; x <= pageRight; ++x) {
            const COLORREF c = image.At(x, y);
            if (GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128) {
                inkRight = std::max(inkRight, x);
                inkBottom = std::max(inkBottom, y);
            }
        }
    EXPECT_GT(inkRight - pageLeft, (pageRight - pageLeft) * 6 / 10);
    EXPECT_GT(inkBottom - pageTop, (pageBottom - pageTop) / 2);
    frame->SendMessage(WM_CLOSE, 0, 0);
    Pump();
}
