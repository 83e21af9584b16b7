/*
 * Takes printing from the dialogs to a finished PDF: the print and page setup dialogs fill a
 * record, the record yields a printer context, and StartDoc, StartPage, EndPage and EndDoc run on
 * that context in this order. A ModalRecorder with a hook answers each dialog in place of a person
 * and keeps the requests for checking. The printer's choices travel between calls in global memory
 * blocks held by the record, which the tests free themselves, as they delete the contexts.
 * Finished documents are judged from outside, by pdfinfo or by whether the file exists.
 */
#include "platform/framework/cprint_dialog.h"
#include "platform/framework/common_dialog.h"
#include "platform/windows/dialog.h"
#include "platform/windows/dialog_template.h"
#include "platform/framework/file_dialog.h"
#include "platform/base/global_memory.h"
#include "platform/windows/input_simulation.h"
#include "platform/framework/page_setup_dialog.h"
#include "platform/base/paths.h"
#include "platform/framework/print_dialog.h"
#include "platform/framework/print_info.h"
#include "platform/gdi/print_job.h"
#include "platform/gdi/printers.h"
#include "platform/windows/window.h"

#include "support/modal_expectations.h"
#include "support/pdf_pages.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {
// Tests by opening for reading, so a file that exists but cannot be read counts as missing.
bool FileExists(const std::string& path)
{
    return std::ifstream(path).good();
}

// Answers print dialogs with the PDF printer writing to the file, keeping
// what was asked.
struct PdfAnswer {
    // A path in Windows form, since it goes into the request as the dialog's own answer would.
    std::string file;
    DWORD range = PD_ALLPAGES;
    int from = 1, to = 1, copies = 1;
    bool collate = false;
    // The request as the dialog received it, before the answers below overwrite it.
    PrintDialogRequest seen;

    // The hook holds a pointer to this object, so the object must outlive the recorder that uses
    // it; declare it before the recorder.
    ModalHook Hook()
    {
        return [this](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::PrintDialog)
                return std::nullopt;
            auto* print = static_cast<PrintDialogRequest*>(request.data);
            // Copying comes first: after the assignments below, the request would show the answers
            // instead of what the program proposed.
            seen = *print;
            print->printer = PdfPrinterName;
            print->outputFile = file;
            print->range = range;
            print->fromPage = from;
            print->toPage = to;
            print->copies = copies;
            print->collate = collate;
            return IDOK;
        };
    }
};

// Clears the handles after freeing, so the record no longer names freed memory. The device context
// is not touched; whoever asked for one deletes it separately.
void FreeBlocks(PRINTDLG& record)
{
    GlobalFree(record.hDevMode);
    GlobalFree(record.hDevNames);
    record.hDevMode = record.hDevNames = nullptr;
}
}

TEST(PrintJob, TwoPagesThroughTheDialogsContextMakeATwoPagePdf)
{
    const std::string native = TestRootFolder() + "/two pages.pdf";
    PRINTDLG record{};
    record.lStructSize = 66;
    // PD_RETURNDC makes PrintDlg hand back a context in hDC, which the second half of the test
    // prints on.
    record.Flags = PD_RETURNDC | PD_COLLATE;
    record.nFromPage = record.nMinPage = 1;
    record.nToPage = record.nMaxPage = 3;
    record.nCopies = 1;
    PdfAnswer answer;
    answer.file = WindowsPathFromNative(native);
    answer.range = PD_PAGENUMS;
    answer.from = 1;
    answer.to = 2;
    // Two copies are asked for, yet the PDF must hold 2 pages and not 4: the number comes back in
    // nCopies, and the loop below draws each page once.
    answer.copies = 2;
    answer.collate = true;
    ModalRecorder recorder(answer.Hook());

    ASSERT_TRUE(PrintDlg(&record)) << CommDlgExtendedError();
    EXPECT_EQ(recorder.Requests().at(0).caption, "Print");
    EXPECT_FALSE(answer.seen.setupOnly);
    // The record's limit of 3 must reach the dialog, while the answer narrows the range to pages 1
    // to 2.
    EXPECT_EQ(answer.seen.maxPage, 3);
    EXPECT_EQ(answer.seen.toPage, 3);
    EXPECT_TRUE(answer.seen.collate);
    EXPECT_NE(std::find(answer.seen.printers.begin(), answer.seen.printers.end(), PdfPrinterName),
              answer.seen.printers.end());
    // Both bits are masked out and compared together, so the test fails if either the page range
    // or the collate choice is lost.
    EXPECT_EQ(record.Flags & (PD_PAGENUMS | PD_COLLATE), (DWORD)(PD_PAGENUMS | PD_COLLATE));
    EXPECT_EQ(record.nFromPage, 1);
    EXPECT_EQ(record.nToPage, 2);
    EXPECT_EQ(record.nCopies, 2);
    std::string printer, port;
    // For the PDF printer the port name in the block carries the output file, which is how the
    // chosen path gets back to the caller.
    ASSERT_TRUE(ReadDevNamesBlock(record.hDevNames, &printer, &port));
    EXPECT_EQ(printer, PdfPrinterName);
    EXPECT_EQ(port, answer.file);
    ASSERT_NE(record.hDC, nullptr);

    DOCINFO doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = "Rose sampler";
    ASSERT_GT(StartDoc(record.hDC, &doc), 0);
    for (int page = 1; page <= 2; ++page) {
        ASSERT_GT(StartPage(record.hDC), 0);
        // The right edge moves from 300 on page 1 to 500 on page 2, so the two pages have
        // different content.
        Rectangle(record.hDC, 100, 100, 100 + 200 * page, 400);
        ASSERT_GT(EndPage(record.hDC), 0);
    }
    ASSERT_GT(EndDoc(record.hDC), 0);
    DeleteDC(record.hDC);
    FreeBlocks(record);

    // The document is read only after EndDoc. The quotes are needed for the blank in the file
    // name, and 2>&1 puts an error of pdfinfo into the text shown on failure.
    const std::string info = CommandOutput("pdfinfo '" + native + "' 2>&1");
    EXPECT_EQ(PdfInfoField(info, "Pages:"), "2") << info;
    EXPECT_EQ(PdfInfoField(info, "Title:"), "Rose sampler") << info;
}

namespace {
// An abort procedure is a plain function without a user pointer, so its count has to live in a
// global. The test sets it to zero before installing the procedure.
int g_abortCalls = 0;
// Gives TRUE on the first call (1 < 2) and FALSE on the second (2 < 2 fails), which means stop.
BOOL StopAtSecondPage(HDC, int)
{
    return ++g_abortCalls < 2;
}
}

TEST(PrintJob, AnAbortProcedureThatSaysStopAbandonsTheDocument)
{
    const std::string native = TestRootFolder() + "/abandoned.pdf";
    const std::string file = WindowsPathFromNative(native);
    HDC dc = CreatePrinterContext(PdfPrinterName, file.c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    g_abortCalls = 0;
    ASSERT_GT(SetAbortProc(dc, StopAtSecondPage), 0);
    ASSERT_GT(SetAbortProc(dc, StopAtSecondPage), 0) << "a second call replaces the procedure";
    DOCINFO doc{sizeof(DOCINFO), "job", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    EXPECT_GT(EndPage(dc), 0);
    ASSERT_GT(StartPage(dc), 0);
    // The procedure is asked once for each page end, so the second EndPage is the one that reports
    // the stop, and the count of 2 below confirms it.
    EXPECT_EQ(EndPage(dc), SP_APPABORT);
    EXPECT_EQ(g_abortCalls, 2);
    EXPECT_LE(EndDoc(dc), 0) << "the document was abandoned";
    DeleteDC(dc);
    // Abandoning must leave no partial PDF behind, not just return an error.
    EXPECT_FALSE(FileExists(native));
    EXPECT_EQ(SetAbortProc(nullptr, StopAtSecondPage), SP_ERROR);
}

TEST(PrintDialog, DefaultsComeWithoutAsking)
{
    PRINTDLG record{};
    // With PD_RETURNDEFAULT the call fills both blocks for the default printer and shows no
    // dialog, so a recorder without a hook is enough.
    record.Flags = PD_RETURNDEFAULT;
    ModalRecorder recorder;
    ASSERT_TRUE(PrintDlg(&record));
    EXPECT_TRUE(recorder.Requests().empty());
    std::string printer, port;
    ASSERT_TRUE(ReadDevNamesBlock(record.hDevNames, &printer, &port));
    EXPECT_EQ(printer, DefaultPrinterName());
    DEVMODE mode;
    ASSERT_TRUE(ReadDevModeBlock(record.hDevMode, &mode));
    EXPECT_EQ(mode.dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(mode.dmScale, 100);

    // Asking for defaults into blocks already there is refused.
    EXPECT_FALSE(PrintDlg(&record));
    // The handles from the first call must still be in the record for this refusal, so the blocks
    // are freed only afterwards.
    EXPECT_EQ(CommDlgExtendedError(), (DWORD)PDERR_RETDEFFAILURE);
    FreeBlocks(record);
}

TEST(PrintDialog, SetupKeepsThePagesAndAnUnknownPrinterFails)
{
    PRINTDLG record{};
    record.Flags = PD_PRINTSETUP;
    record.nFromPage = record.nMinPage = 1;
    record.nToPage = record.nMaxPage = 4;
    ModalRecorder recorder([](const ModalRequest& request) -> std::optional<INT_PTR> {
        auto* print = static_cast<PrintDialogRequest*>(request.data);
        EXPECT_TRUE(print->setupOnly);
        print->mode.dmOrientation = DMORIENT_LANDSCAPE;
        // Changed on purpose: a setup dialog has no say over pages, so nFromPage must still be 1
        // after the call.
        print->fromPage = 3;
        return IDOK;
    });
    ASSERT_TRUE(PrintDlg(&record));
    EXPECT_EQ(recorder.Requests().at(0).caption, "Print Setup");
    EXPECT_EQ(record.nFromPage, 1);
    // The flags hold no PD_RETURNDC, so no context is made and none needs deleting.
    EXPECT_EQ(record.hDC, nullptr);
    DEVMODE mode;
    ASSERT_TRUE(ReadDevModeBlock(record.hDevMode, &mode));
    EXPECT_EQ(mode.dmOrientation, DMORIENT_LANDSCAPE);

    // The blocks carry the choice into the next dialog.
    PrintDialogRequest seen;
    // Made while the first recorder is still alive; its hook is the one that answers the next
    // dialog. It copies the request before naming a printer that does not exist.
    ModalRecorder unknown([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        auto* print = static_cast<PrintDialogRequest*>(request.data);
        seen = *print;
        print->printer = "No such printer";
        return IDOK;
    });
    EXPECT_FALSE(PrintDlg(&record));
    EXPECT_EQ(seen.mode.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(CommDlgExtendedError(), (DWORD)PDERR_PRINTERNOTFOUND);
    // The failed call leaves the record's blocks to the caller, so they are still freed here.
    FreeBlocks(record);
}

TEST(PrintDialog, DamagedBlocksAreRefused)
{
    PRINTDLG record{};
    // A DEVNAMES is four WORDs, so this asks for 8 + 4 = 12 bytes. GHND zeroes them, and the
    // offsets not set below stay 0.
    record.hDevNames = GlobalAlloc(GHND, sizeof(DEVNAMES) + 4);
    auto* names = static_cast<DEVNAMES*>(GlobalLock(record.hDevNames));
    names->wDeviceOffset = 500;  // outside the block
    names->wOutputOffset = sizeof(DEVNAMES);
    GlobalUnlock(record.hDevNames);
    ModalRecorder recorder;
    EXPECT_FALSE(PrintDlg(&record));
    // The damage must be found before any dialog opens, so nobody is asked for choices that would
    // then be thrown away.
    EXPECT_TRUE(recorder.Requests().empty());
    FreeBlocks(record);
}

namespace {
constexpr int kPrintTemplate = 9538;
constexpr int kPageList = 2282;

// Describes a dialog holding the standard print controls under their IDC_PRINT_ numbers, plus one
// edit field, kPageList, that only the derived class knows.
DialogTemplate PrintTemplate()
{
    DialogTemplate print;
    print.id = kPrintTemplate;
    print.caption = "Print";
    print.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    print.cx = 280;
    print.cy = 160;
    // WS_GROUP on "All" starts the radio group, and the order of the rows gives the index
    // DDX_Radio reports: All 0, Selection 1, Pages 2. Moving a row changes the value the test
    // expects in m_range.
    print.controls = {
        {IDC_PRINT_PRINTER, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 50, 10, 150, 80, 0, {}},
        {IDC_PRINT_ALL, "BUTTON", "&All", BS_AUTORADIOBUTTON | WS_GROUP, 10, 40, 60, 10, 0, {}},
        {IDC_PRINT_SELECTION, "BUTTON", "&Selection", BS_AUTORADIOBUTTON, 10, 52, 60, 10, 0, {}},
        {IDC_PRINT_PAGES, "BUTTON", "Pa&ges", BS_AUTORADIOBUTTON, 10, 64, 60, 10, 0, {}},
        {IDC_PRINT_FROM, "EDIT", "", WS_BORDER, 80, 64, 20, 12, 0, {}},
        {IDC_PRINT_TO, "EDIT", "", WS_BORDER, 110, 64, 20, 12, 0, {}},
        {IDC_PRINT_COPIES, "EDIT", "", WS_BORDER, 200, 40, 30, 12, 0, {}},
        {IDC_PRINT_COLLATE, "BUTTON", "C&ollate", BS_AUTOCHECKBOX, 200, 60, 60, 10, 0, {}},
        {kPageList, "EDIT", "", WS_BORDER, 10, 90, 150, 12, 0, {}},
        {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON, 150, 130, 50, 14, 0, {}},
        {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON, 210, 130, 50, 14, 0, {}},
    };
    return print;
}

// A print dialog of the program's own template with one control of its own.
class ListPrintDialog : public CPrintDialog {
public:
    // FALSE asks for the full print dialog instead of the setup one, and PD_ENABLEPRINTTEMPLATE
    // makes it use the template named in m_pd.
    ListPrintDialog() : CPrintDialog(FALSE, PD_ALLPAGES | PD_RETURNDC | PD_ENABLEPRINTTEMPLATE | PD_NOSELECTION) {}
    CString m_list;
    int m_range = 0;

protected:
    // Exchanges just the extra field and the radio index; the standard choices, such as copies and
    // collate, come back through the record. DDX_Radio is given the first button of the group.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, kPageList, m_list);
        DDX_Radio(dx, IDC_PRINT_ALL, m_range);
    }
};
}

TEST(PrintDialog, TheProgramsTemplateShowsTheStandardControls)
{
    // The template must be registered before DoModal looks it up by number, and it is removed at
    // the end so that later tests do not find it.
    RegisterDialogTemplate(PrintTemplate());
    ListPrintDialog dialog;
    dialog.m_pd.lpPrintTemplateName = MAKEINTRESOURCE(kPrintTemplate);
    dialog.m_pd.nMinPage = 1;
    dialog.m_pd.nMaxPage = 5;
    dialog.m_pd.nToPage = 5;
    dialog.m_pd.nCopies = 1;
    const std::string file = WindowsPathFromNative(TestRootFolder() + "/list.pdf");
    // The PDF printer with its file comes from the record's blocks.
    dialog.m_pd.hDevNames = MakeDevNamesBlock(PdfPrinterName, file, false);
    std::string printerShown;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        // With its own template the dialog is a real window, so the request is of the kind Dialog,
        // and the hook works its controls instead of filling in a PrintDialogRequest.
        EXPECT_EQ(request.kind, ModalKind::Dialog);
        EXPECT_EQ(request.id, (UINT)kPrintTemplate);
        char text[64] = {};
        GetWindowText(GetDlgItem(request.window, IDC_PRINT_PRINTER), text, sizeof text);
        printerShown = text;
        EXPECT_EQ(IsDlgButtonChecked(request.window, IDC_PRINT_ALL), (UINT)BST_CHECKED);
        SetDlgItemText(request.window, IDC_PRINT_COPIES, "3");
        CheckDlgButton(request.window, IDC_PRINT_COLLATE, BST_CHECKED);
        SetDlgItemText(request.window, kPageList, "1,3");
        SimulateClick(GetDlgItem(request.window, IDC_PRINT_PAGES));
        // OK comes last because it reads the controls and ends the dialog; anything entered after
        // it would be lost.
        SimulateClick(GetDlgItem(request.window, IDOK));
        return IDCANCEL;  // too late: OK has ended the dialog
    });
    ASSERT_EQ(dialog.DoModal(), IDOK) << CommDlgExtendedError();
    EXPECT_EQ(printerShown, PdfPrinterName);
    EXPECT_EQ(dialog.m_list, "1,3");
    // "Pages" is the third button of the group, hence 2 when counting from zero.
    EXPECT_EQ(dialog.m_range, 2);
    EXPECT_EQ(dialog.GetCopies(), 3);
    EXPECT_TRUE(dialog.PrintCollate());
    EXPECT_TRUE(dialog.PrintRange());
    EXPECT_EQ(dialog.GetDeviceName(), PdfPrinterName);
    EXPECT_EQ(dialog.GetPortName(), file.c_str());
    ASSERT_NE(dialog.GetPrinterDC(), nullptr);
    // The context belongs to the caller and FreeBlocks does not cover it.
    DeleteDC(dialog.GetPrinterDC());
    FreeBlocks(dialog.m_pd);
    UnregisterDialogTemplate(kPrintTemplate);
}

TEST(PrintInfo, PagesComeFromTheDialogsRecord)
{
    CPrintInfo info;
    info.SetMinPage(1);
    info.SetMaxPage(6);
    // While PD_PAGENUMS is not set, the range is the whole document, from the minimum page 1 to
    // the maximum page 6.
    EXPECT_EQ(info.GetFromPage(), 1u);
    EXPECT_EQ(info.GetToPage(), 6u);
    info.m_pPD->m_pd.Flags |= PD_PAGENUMS;
    info.m_pPD->m_pd.nFromPage = 2;
    info.m_pPD->m_pd.nToPage = 4;
    EXPECT_EQ(info.GetFromPage(), 2u);
    EXPECT_EQ(info.GetToPage(), 4u);
    // The offset is the first page to print less the minimum page: 2 - 1 = 1.
    EXPECT_EQ(info.GetOffsetPage(), 1u);
    EXPECT_EQ(info.m_nCurPage, 1u);
    EXPECT_TRUE(info.m_bContinuePrinting);
}

TEST(PageSetupDialog, ShowsPaperAndMarginsAndReturnsThemTurned)
{
    PAGESETUPDLG record{};
    record.lStructSize = sizeof record;
    record.Flags = PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS;
    // In the order left, top, right, bottom, in hundredths of a millimetre: 10 mm on three sides
    // and 15 mm at the bottom, so a mix-up of the sides would show.
    record.rtMargin = RECT{1000, 1000, 1000, 1500};
    // The lambda is called on the spot: it takes the printer's default mode and sets only the
    // paper, so the expected size does not depend on the default paper.
    record.hDevMode = MakeDevModeBlock([] {
        DEVMODE mode = DefaultDevMode(PdfPrinterName);
        mode.dmPaperSize = DMPAPER_A4;
        return mode;
    }());
    PageSetupDialogRequest seen;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        auto* setup = static_cast<PageSetupDialogRequest*>(request.data);
        seen = *setup;
        setup->mode.dmOrientation = DMORIENT_LANDSCAPE;
        setup->margins.left = 2000;
        return IDOK;
    });
    ASSERT_TRUE(PageSetupDlg(&record));
    EXPECT_EQ(recorder.Requests().at(0).kind, ModalKind::PageSetupDialog);
    EXPECT_EQ(seen.margins.bottom, 1500);
    EXPECT_FALSE(seen.inches);
    EXPECT_EQ(seen.mode.dmPaperSize, DMPAPER_A4);
    // A4 is 210 by 297 mm. Landscape swaps the sides, giving 29700 by 21000 in hundredths of a
    // millimetre.
    EXPECT_EQ(record.ptPaperSize.x, 29700);
    EXPECT_EQ(record.ptPaperSize.y, 21000);
    // The margins do not turn with the paper: left is the answer's 2000, and bottom is still the
    // 1500 passed in.
    EXPECT_EQ(record.rtMargin.left, 2000);
    EXPECT_EQ(record.rtMargin.bottom, 1500);
    DEVMODE mode;
    ASSERT_TRUE(ReadDevModeBlock(record.hDevMode, &mode));
    EXPECT_EQ(mode.dmOrientation, DMORIENT_LANDSCAPE);
    GlobalFree(record.hDevMode);
    GlobalFree(record.hDevNames);

    // In thousandths of an inch, with margins kept on the paper.
    PAGESETUPDLG inches{};
    // Without PSD_MARGINS the record's margins are not used and the dialog starts from defaults:
    // 250 thousandths, a quarter of an inch, at the top.
    inches.Flags = PSD_INTHOUSANDTHSOFINCHES;
    inches.hDevMode = MakeDevModeBlock([] {
        DEVMODE mode = DefaultDevMode(PdfPrinterName);
        mode.dmPaperSize = DMPAPER_LETTER;
        return mode;
    }());
    ModalRecorder wide([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        auto* setup = static_cast<PageSetupDialogRequest*>(request.data);
        seen = *setup;
        // 100 inches on paper 8.5 inches wide: the left margin is cut to the full width, 8500,
        // which leaves 0 for the right one.
        setup->margins.left = 100000;
        return IDOK;
    });
    ASSERT_TRUE(PageSetupDlg(&inches));
    EXPECT_EQ(seen.margins.top, 250);
    EXPECT_EQ(inches.ptPaperSize.x, 8500);
    EXPECT_EQ(inches.ptPaperSize.y, 11000);
    EXPECT_EQ(inches.rtMargin.left, 8500);
    EXPECT_EQ(inches.rtMargin.right, 0);
    EXPECT_TRUE(inches.Flags & PSD_INTHOUSANDTHSOFINCHES);
    GlobalFree(inches.hDevMode);
    GlobalFree(inches.hDevNames);
}

TEST(PrintJob, ThePdfPrinterWithoutAFileAsksForItWhenTheDocumentStarts)
{
    // An empty file name is allowed at this point; the question is put off until StartDoc, so a
    // program can measure and lay out its pages first.
    HDC dc = CreatePrinterContext(PdfPrinterName, "", nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600) << "measurable before any file is named";

    const std::string native = TestRootFolder() + "/asked.pdf";
    std::filesystem::remove(native); // an earlier round's file would be offered for replacing
    std::string title;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        auto* file = static_cast<FileDialogRequest*>(request.data);
        title = file->title;
        // Chosen without an extension, while the test then looks for "asked.pdf", so the extension
        // has to be added on the way.
        file->chosen = {WindowsPathFromNative(TestRootFolder() + "/asked")};
        return IDOK;
    });
    DOCINFO doc{sizeof(DOCINFO), "Asked", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(dc, &doc), 0);
    EXPECT_EQ(title, "Save Print Output As");
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    EXPECT_EQ(PdfInfoField(CommandOutput("pdfinfo '" + native + "' 2>&1"), "Pages:"), "1");

    // A file named in DOCINFO is taken without asking; a cancelled question
    // fails the document.
    dc = CreatePrinterContext(PdfPrinterName, "", nullptr);
    const std::string named = WindowsPathFromNative(TestRootFolder() + "/named.pdf");
    // The record holds only a pointer into this string, so the string must live until StartDoc has
    // been called.
    doc.lpszOutput = named.c_str();
    ASSERT_GT(StartDoc(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    EXPECT_TRUE(FileExists(TestRootFolder() + "/named.pdf"));
    // Still the one request from the first document: the name given in DOCINFO kept the second
    // from asking.
    EXPECT_EQ(recorder.Requests().size(), 1u);

    dc = CreatePrinterContext(PdfPrinterName, "", nullptr);
    // Cleared because a name left here would be taken without a question, and the cancelled case
    // would not be reached.
    doc.lpszOutput = nullptr;
    ModalRecorder cancel;
    // The recorder has no hook, so the file question counts as cancelled, and StartDoc has to fail
    // instead of printing to nowhere.
    EXPECT_EQ(StartDoc(dc, &doc), SP_ERROR);
    DeleteDC(dc);
}
