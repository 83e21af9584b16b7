// A garment prints its written pattern wherever it is printed: File >
// Print to File as a picture and as a PDF, and the program's own page loop
// that batch printing uses. The output is read back with poppler and
// ImageMagick.
#include "../shell/shell_fixture.h"

#include "knitting/panels/garment_outline_panel.h"
#include "platform/gdi/printers.h"
#include "printing/print_page_loop.h"
#include "printing/printing_dialog.h"
#include "printsettings/print_accessors.h"
#include "support/dialog_driving.h"
#include "support/pdf_printer_answer.h"
#include "support/pdf_pages.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The words of a text, the pattern's markup and line breaks aside.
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

class GarmentPrintTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetMetric(0);
        garment = NewGarmentLaidOut();
        ASSERT_NE(garment, nullptr);
        pattern = Words(garment->GetInstructionsPiece()->GetText());
        ASSERT_GT(pattern.size(), 100u);
    }
    // The pattern's words, in order, somewhere in what pdftotext reads.
    void ExpectPatternIn(const std::string& pdf)
    {
        const std::string text = CommandOutput("pdftotext '" + pdf + "' - 2>&1");
        const std::vector<std::string> printed = Words(text);
        EXPECT_NE(std::search(printed.begin(), printed.end(), pattern.begin(), pattern.end()), printed.end())
            << "printed:\n"
            << text;
    }
    CTavelDoc* garment = nullptr;
    std::vector<std::string> pattern;
};

} // namespace

// File > Print to File (PDF): the Design Information dialog, then the PDF
// dialog; every page of the pattern is in the file as text.
TEST_F(GarmentPrintTest, PrintToPdfFileWritesTheWholePattern)
{
    const std::string pdf = TestRootFolder() + "/garment.pdf";
    std::remove(pdf.c_str());
    FileDialogAnswers output;
    output.answers = {{WindowsPathFromNative(pdf)}};
    ModalRecorder files(output.Hook());
    ScopedModalHook information(DriveDialog(499, [](HWND) {}));
    ScopedModalHook dialog(DriveDialog(4781, [](HWND window) {
        SendMessage(GetDlgItem(window, 2862), CB_SELECTSTRING, (WPARAM)-1, (LPARAM) "Letter");
        SendMessage(window, WM_COMMAND, MAKEWPARAM(2862, CBN_SELCHANGE), (LPARAM)GetDlgItem(window, 2862));
    }));
    ASSERT_TRUE(Choose(4780));
    const int pages = PdfPageCount(pdf);
    EXPECT_GE(pages, 2);
    // As many pages as the pattern takes on the file's page.
    EXPECT_EQ(pages, GetPrintOption(9));
    ExpectPatternIn(pdf);
}

// The garment's file heads the finished dimensions, as the system writes
// its path: on screen (the pattern's text) and printed.
TEST_F(GarmentPrintTest, TheGarmentsPathIsShownAsTheSystemWritesIt)
{
    const std::string native = TestRootFolder() + "/jumper.wxs";
    garment->SetPathName(WindowsPathFromNative(native).c_str(), FALSE);
    const std::string shown = garment->GetInstructionsPiece()->GetText();
    EXPECT_NE(shown.find(native), std::string::npos) << shown;
    EXPECT_EQ(shown.find("C:\\"), std::string::npos) << shown;
    const std::string pdf = TestRootFolder() + "/garment-path.pdf";
    std::remove(pdf.c_str());
    FileDialogAnswers output;
    output.answers = {{WindowsPathFromNative(pdf)}};
    ModalRecorder files(output.Hook());
    ScopedModalHook information(DriveDialog(499, [](HWND) {}));
    ScopedModalHook dialog(DriveDialog(4781, [](HWND) {}));
    ASSERT_TRUE(Choose(4780));
    const std::string text = CommandOutput("pdftotext '" + pdf + "' - 2>&1");
    EXPECT_NE(text.find("/jumper.wxs"), std::string::npos) << text;
    EXPECT_EQ(text.find("C:\\"), std::string::npos) << text;
    std::remove(pdf.c_str());
}

// File > Print to File as a picture: page 1 of the pattern, 8 by 10 inches
// at 100 dots an inch, is not blank (ImageMagick's mean of a white page is
// 1).
TEST_F(GarmentPrintTest, PrintToPictureFileDrawsThePattern)
{
    const std::string png = TestRootFolder() + "/garment.png";
    std::remove(png.c_str());
    FileDialogAnswers files;
    files.answers = {{WindowsPathFromNative(png)}};
    ModalRecorder fileHook(files.Hook());
    ScopedModalHook information(DriveDialog(499, [](HWND) {}));
    ScopedModalHook drive(DriveDialog(355, [&](HWND window) {
        SetDlgItemText(window, 116, "8");
        SetDlgItemText(window, 118, "10");
        SetDlgItemText(window, 1850, "100 dpi");
        CheckRadioButton(window, 1854, 1857, 1857);
    }));
    ASSERT_TRUE(Choose(4325));
    const std::string mean = CommandOutput("convert '" + png + "' -colorspace gray -format '%[fx:mean]' info: 2>&1");
    ASSERT_FALSE(mean.empty());
    EXPECT_LT(std::stod(mean), 0.995) << mean;
    std::remove(png.c_str());
}

// The program's own page loop, as batch printing runs it for each design:
// the pattern's pages on the printer.
TEST_F(GarmentPrintTest, TheOwnPageLoopPrintsThePattern)
{
    const std::string pdf = TestRootFolder() + "/garment-loop.pdf";
    std::remove(pdf.c_str());
    ModalRecorder printer(PrintDialogToPdfFile(pdf));
    PRINTDLG pd{};
    ASSERT_TRUE(RunPagesPrintDialog(&pd, 1));
    int jobs = 0;
    PrintActiveDesignAsJob(&pd, "Garment", &jobs);
    if (pd.hDC)
        DeleteDC(pd.hDC);
    FreePrintDialogBlocks(&pd);
    EXPECT_EQ(PdfPageCount(pdf), GetPrintOption(9));
    ExpectPatternIn(pdf);
}
