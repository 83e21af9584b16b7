// Machine worksheets from the running program: File > Print (Machine)
// opens the Machine Print dialog, whose choices set the worksheet's pages;
// the worksheet printed to the "PDF File" printer is read back with
// poppler's tools.
#include "shell/shell_fixture.h"

#include "embroidery/machine_file_saving.h"
#include "embroidery/machine_worksheet.h"
#include "foundation/settings_file.h"
#include "machine_file_decoders.h"
#include "palette/palette_access.h"
#include "platform/framework/framework_ids.h"
#include "platform/gdi/printers.h"
#include "platform/windows/window.h"
#include "printing/print_page_state.h"
#include "printsettings/machine_print_options.h"
#include "printsettings/print_accessors.h"
#include "support/dialog_driving.h"
#include "support/file_bytes.h"
#include "support/modal_expectations.h"
#include "support/pdf_pages.h"
#include "worksheet_page.h"

#include <cstdio>
#include <ctime>
#include <map>

namespace {

// A hook for the dialog of the template: act on its window, then click
// Cancel.
ModalHook CancelMachineDialog(UINT templateId, std::function<void(HWND)> act)
{
    return [templateId, act = std::move(act)](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != templateId)
            return std::nullopt;
        act(request.window);
        SimulateClick(GetDlgItem(request.window, IDCANCEL));
        return IDCANCEL;
    };
}

std::string WindowTextOf(HWND window)
{
    char text[128] = "";
    GetWindowText(window, text, sizeof text);
    return text;
}

bool Checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

bool Enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

// Two rows of two colours: ten cells of colour 1 on row 3 and five of
// colour 2 on row 5, from column 2.
void DrawTwoColours(CTavelDoc* document)
{
    for (int x = 2; x < 12; ++x)
        document->SetCellAt(x, 3, CCell(1));
    for (int x = 2; x < 7; ++x)
        document->SetCellAt(x, 5, CCell(2));
}

std::string PdfPageText(const std::string& pdf, int page)
{
    const std::string n = std::to_string(page);
    return CommandOutput("pdftotext -f " + n + " -l " + n + " -layout '" + pdf + "' - 2>&1");
}

} // namespace

TEST_F(ShellTest, MachinePrintDialogKeepsOnePartAndCountsTheWorksheetPages)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(MenuIds().count(4771));
    int dialogs = 0;
    {
        ScopedModalHook dialog(CancelMachineDialog(473, [&](HWND window) {
            ++dialogs;
            EXPECT_EQ(WindowTextOf(window), "Print");
            // The defaults of a new design: every part, on one page.
            EXPECT_TRUE(Checked(window, 2497));
            EXPECT_TRUE(Checked(window, 2496));
            EXPECT_TRUE(Checked(window, 2535));
            EXPECT_TRUE(Enabled(window, 2498));
            // No machine file yet: nothing to name.
            EXPECT_FALSE(Enabled(window, 2530));
            // Unticking the colour changes greys their page of their own.
            SimulateClick(GetDlgItem(window, 2496));
            EXPECT_FALSE(Enabled(window, 2498));
            EXPECT_TRUE(Enabled(window, 2536));
            // With the design and the changes off, the information stays.
            SimulateClick(GetDlgItem(window, 2497));
            EXPECT_FALSE(Checked(window, 2497));
            SimulateClick(GetDlgItem(window, 2535));
            EXPECT_TRUE(Checked(window, 2535));
            EXPECT_FALSE(Enabled(window, 2536));
            // The size's unit only with the size shown.
            SimulateClick(GetDlgItem(window, 2553));
            EXPECT_FALSE(Enabled(window, 2522));
        }));
        // Cancel ends the print: no print dialog follows.
        ASSERT_TRUE(Choose(4771));
    }
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(document->GetPrintSettings().GetMachinePrintOptions().GetPrintDesign());

    // The pages: 1 for the design, the list and information on pages of
    // their own before it, as the user chooses them.
    const struct {
        bool changesApart, informationApart;
        int pages;
    } cases[] = {{false, false, 1}, {true, false, 2}, {false, true, 2}, {true, true, 3}};
    for (const auto& c : cases) {
        ScopedModalHook print(CancelMachineDialog(1538, [](HWND) {}));
        ScopedModalHook dialog(DriveDialog(473, [&](HWND window) {
            CheckDlgButton(window, 2498, c.changesApart ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(window, 2536, c.informationApart ? BST_CHECKED : BST_UNCHECKED);
        }));
        ASSERT_TRUE(Choose(4771));
        EXPECT_EQ(GetPrintOption(8), 1);
        EXPECT_EQ(GetPrintOption(9), c.pages) << c.changesApart << c.informationApart;
    }
    // Show Design Size off: the size is not shown (2).
    {
        ScopedModalHook print(CancelMachineDialog(1538, [](HWND) {}));
        ScopedModalHook dialog(DriveDialog(473, [](HWND window) {
            EXPECT_TRUE(Checked(window, 2498));
            CheckDlgButton(window, 2553, BST_UNCHECKED);
        }));
        ASSERT_TRUE(Choose(4771));
    }
    EXPECT_EQ(document->GetPrintSettings().GetMachinePrintOptions().GetDesignSize(), 2);

    // The worksheet flag stays with the print settings command until the
    // next print: it shows the same dialog, captioned for settings.
    {
        ScopedModalHook dialog(CancelMachineDialog(473, [](HWND window) {
            EXPECT_EQ(WindowTextOf(window), "Print Settings");
            EXPECT_FALSE(Checked(window, 2553));
        }));
        ASSERT_TRUE(Choose(4141));
    }
    EXPECT_TRUE(IsMachineWorksheetPrint());
    // The next print without it prints design pages: the ordinary print
    // settings are asked.
    {
        ScopedModalHook dialog(CancelMachineDialog(152, [](HWND) {}));
        ASSERT_TRUE(Choose(4780));
    }
    EXPECT_FALSE(IsMachineWorksheetPrint());
}

TEST_F(ShellTest, MachineWorksheetPrintsToPdfOnThePagesChosen)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    DrawTwoColours(document);
    document->GetPrintOptions().SetFabricCountAcross(14.0);
    document->GetPrintOptions().SetFabricCountDown(14.0);
    document->GetMachineOutputSettings().SetFileName("C:\\work\\roses.pes");
    const std::string pdf = TestRootFolder() + "/worksheet.pdf";
    std::remove(pdf.c_str());
    FileDialogAnswers output;
    output.answers = {{WindowsPathFromNative(pdf)}};
    ModalRecorder files(output.Hook());
    ScopedModalHook print(DriveDialog(1538, [&](HWND window) {
        SendMessage(GetDlgItem(window, 1139), CB_SELECTSTRING, (WPARAM)-1, (LPARAM)PdfPrinterName);
    }));
    ScopedModalHook dialog(DriveDialog(473, [](HWND window) {
        SetDlgItemText(window, 1477, "Roses Worksheet");
        CheckDlgButton(window, 2498, BST_CHECKED);
        CheckDlgButton(window, 2536, BST_CHECKED);
        // Millimetres.
        SendDlgItemMessage(window, 2522, CB_SETCURSEL, 1, 0);
        // Thread usage in each colour's box.
        CheckDlgButton(window, 2531, BST_CHECKED);
    }));
    ASSERT_TRUE(Choose(4771));
    EXPECT_STREQ(document->GetDesignInfo().GetTitle().GetString(), "Roses Worksheet");
    ASSERT_EQ(PdfPageCount(pdf), 3);

    CString numbers[3];
    for (int colour = 1; colour <= 2; ++colour)
        GetPaletteColourThreadNumber(&numbers[colour], colour, "");
    // Page 1: a box per colour block, each with its stitch count and its
    // thread.
    const std::string list = PdfPageText(pdf, 1);
    EXPECT_NE(list.find("Roses Worksheet"), std::string::npos) << list;
    size_t boxes = 0;
    for (size_t at = list.find("stitches"); at != std::string::npos; at = list.find("stitches", at + 1))
        ++boxes;
    EXPECT_EQ(boxes, 2u) << list;
    EXPECT_EQ(list.find("Design Area"), std::string::npos) << list;
    // Each box names its thread and, with thread usage on, its length in
    // the unit of lengths (centimetres here, the length settings being
    // metric).
    for (int colour = 1; colour <= 2; ++colour)
        EXPECT_NE(list.find(numbers[colour].GetString()), std::string::npos) << numbers[colour].GetString() << list;
    size_t lengths = 0;
    for (size_t at = list.find(" cm\n"); at != std::string::npos; at = list.find(" cm\n", at + 1))
        ++lengths;
    for (size_t at = list.find(" cm "); at != std::string::npos; at = list.find(" cm ", at + 1))
        ++lengths;
    EXPECT_EQ(lengths, 2u) << list;
    // Without thread usage the boxes give no lengths.
    {
        std::remove(pdf.c_str());
        output.answers = {{WindowsPathFromNative(pdf)}};
        ScopedModalHook again(DriveDialog(473, [](HWND window) { CheckDlgButton(window, 2531, BST_UNCHECKED); }));
        ASSERT_TRUE(Choose(4771));
        const std::string bare = PdfPageText(pdf, 1);
        EXPECT_NE(bare.find("stitches"), std::string::npos) << bare;
        EXPECT_EQ(bare.find(" cm"), std::string::npos) << bare;
    }

    // Page 2: the information. The stitched area is 10 by 3 cells at 14 an
    // inch: 18.1 by 5.4 mm.
    const std::string info = PdfPageText(pdf, 2);
    // The machine file's path as the system writes it.
    EXPECT_NE(info.find("Filename: /work/roses.pes"), std::string::npos) << info;
    EXPECT_EQ(info.find("C:\\"), std::string::npos) << info;
    EXPECT_NE(info.find("Design Area 18.1 x 5.4 mm"), std::string::npos) << info;
    EXPECT_NE(info.find("Number of Colours: 2"), std::string::npos) << info;
    // Two colours are one change: the count the DST of the same design
    // holds in its CO field, read by the tests' own decoder.
    EXPECT_NE(info.find("Colour Changes: 1"), std::string::npos) << info;
    const std::string dst = TestRootFolder() + "/worksheet.dst";
    ASSERT_TRUE(SaveMachineFiles(document, dst.c_str(), FALSE));
    EXPECT_EQ(DecodeDst(ReadFileBytes(dst)).headerColourChanges, 1);
    EXPECT_NE(info.find("Total Stitch Count: "), std::string::npos) << info;
    const std::time_t now = std::time(nullptr);
    const std::tm* today = std::localtime(&now);
    char date[40];
    std::snprintf(date, sizeof date, "Date: %d/%d/%d", today->tm_mday, today->tm_mon + 1, today->tm_year + 1900);
    EXPECT_NE(info.find(date), std::string::npos) << info;
    // The list of colours beside the lines: each block's thread number.
    for (int colour = 1; colour <= 2; ++colour)
        EXPECT_NE(info.find(numbers[colour].GetString()), std::string::npos) << numbers[colour].GetString() << info;
    EXPECT_EQ(info.find("stitches"), std::string::npos) << info;

    // Page 3: the design alone, drawn as lines: ink below the title, no
    // list and no information.
    const std::string design = PdfPageText(pdf, 3);
    EXPECT_EQ(design.find("Design Area"), std::string::npos) << design;
    EXPECT_EQ(design.find("stitches"), std::string::npos) << design;
    const std::string gray = CommandOutput("pdftoppm -f 3 -l 3 -r 50 -gray '" + pdf + "' 2>/dev/null");
    // A binary PGM: the header's three values, then one byte a pixel.
    int width = 0, height = 0, maximum = 0, offset = 0;
    ASSERT_EQ(std::sscanf(gray.c_str(), "P5 %d %d %d%n", &width, &height, &maximum, &offset), 3);
    const size_t start = (size_t)offset + 1;
    ASSERT_GE(gray.size(), start + (size_t)width * height);
    int inked = 0;
    for (int y = height / 10; y < height; ++y)
        for (int x = 0; x < width; ++x)
            inked += (unsigned char)gray[start + (size_t)y * width + x] < 128;
    EXPECT_GT(inked, 10);
}

TEST_F(ShellTest, MachinePrintPreviewKeepsTheChoicesAndShowsThePreview)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    DrawTwoColours(document);
    int shown = 0;
    // Preview... stores the values, closes the dialog as a cancel (so no
    // print follows) and opens the print preview.
    ScopedModalHook dialog([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 473)
            return std::nullopt;
        ++shown;
        SetDlgItemText(request.window, 1744, "Hoop 13 x 18");
        SendDlgItemMessage(request.window, 2533, CB_SETCURSEL, 1, 0);
        SimulateClick(GetDlgItem(request.window, 1332));
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(4771));
    Pump();
    EXPECT_EQ(shown, 1);
    EXPECT_STREQ(document->GetDesignInfo().GetNotes().GetString(), "Hoop 13 x 18");
    EXPECT_EQ(document->GetPrintSettings().GetMachinePrintOptions().GetStitchStyle(), 1);
    EXPECT_TRUE(frame->IsPrintPreview());
    EXPECT_TRUE(IsMachineWorksheetPrint());
    frame->SendMessage(WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(frame->IsPrintPreview());
}

// Each colour's box gives its stitch count whole beside the swatch, as
// its other lines are fitted to the box: with the colour list's font set
// large (30 points), 12 colour blocks of 12 to 23 cells still read
// "stitches" 12 times, never cut short to "127 s".
TEST_F(ShellTest, EveryColourBoxOfTheWorksheetGivesItsStitchCountWhole)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_GE(document->GetLastColourIndex(), 12);
    WriteSettingDouble("ColourChanges", "Height", 30.0);
    for (int colour = 1; colour <= 12; ++colour)
        for (int x = 0; x < 11 + colour; ++x)
            document->SetCellAt(x, colour * 2, CCell(colour));
    const std::string pdf = TestRootFolder() + "/worksheet-counts.pdf";
    std::remove(pdf.c_str());
    FileDialogAnswers output;
    output.answers = {{WindowsPathFromNative(pdf)}};
    ModalRecorder files(output.Hook());
    ScopedModalHook print(DriveDialog(1538, [&](HWND window) {
        SendMessage(GetDlgItem(window, 1139), CB_SELECTSTRING, (WPARAM)-1, (LPARAM)PdfPrinterName);
    }));
    ScopedModalHook dialog(DriveDialog(473, [](HWND window) {
        CheckDlgButton(window, 2498, BST_CHECKED);
        CheckDlgButton(window, 2536, BST_CHECKED);
        CheckDlgButton(window, 2528, BST_CHECKED);
    }));
    ASSERT_TRUE(Choose(4771));
    const std::string list = PdfPageText(pdf, 1);
    size_t whole = 0;
    for (size_t at = list.find(" stitches"); at != std::string::npos; at = list.find(" stitches", at + 1))
        ++whole;
    EXPECT_EQ(whole, 12u) << list;
    DeleteSetting("ColourChanges", "Height");
    std::remove(pdf.c_str());
}

TEST_F(ShellTest, MachinePrintKeepsEachInformationChoiceTheUserTurns)
{
    ASSERT_TRUE(Choose(4093));
    // Number of Colours, Colour Changes, Number of Jumps, List of Colours,
    // Total Stitch Count, Layer Stitch Counts, Date, Thread Usage, Jumps.
    const int boxes[] = {2523, 2524, 2525, 2526, 2527, 2528, 2529, 2531, 2532};
    std::map<int, bool> turned;
    {
        ScopedModalHook print(CancelMachineDialog(1538, [](HWND) {}));
        ScopedModalHook dialog(DriveDialog(473, [&](HWND window) {
            for (int id : boxes) {
                turned[id] = !Checked(window, id);
                SimulateClick(GetDlgItem(window, id));
            }
        }));
        ASSERT_TRUE(Choose(4771));
    }
    ScopedModalHook again(CancelMachineDialog(473, [&](HWND window) {
        for (int id : boxes)
            EXPECT_EQ(Checked(window, id), turned[id]) << id;
    }));
    ASSERT_TRUE(Choose(4771));
}

TEST_F(ShellTest, TheWorksheetsDesignStandsAboveItsColourList)
{
    // A row of ten red cells, drawn at true size in the middle of the
    // page's width. Alone on the page the picture is centred in the whole
    // area; with the colour change list below it, it is centred in the
    // area above the list's top: higher up by half the list's height (two
    // lines of text and a picture), more than the picture's own height
    // (one cell, 1/14 in). So every red row of the shared page lies above
    // the first red row of the page without the list.
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    SetPaletteColourRgb(1, 255, 0, 0);
    for (int x = 2; x < 12; ++x)
        document->SetCellAt(x, 3, CCell(1));
    auto redRows = [&](BOOL withList) {
        CMachineWorksheetOptions options;
        options.printColourChanges = withList;
        options.changesOnSeparatePage = FALSE;
        options.printInformation = FALSE;
        WorksheetPage page(options);
        std::pair<int, int> rows{-1, -1};
        for (int y = 0; y < 300; ++y)
            if (page.dc.GetPixel(150, y) == RGB(255, 0, 0)) {
                if (rows.first < 0)
                    rows.first = y;
                rows.second = y;
            }
        return rows;
    };
    const auto alone = redRows(FALSE), shared = redRows(TRUE);
    ASSERT_GE(alone.first, 0);
    ASSERT_GE(shared.first, 0);
    EXPECT_LT(shared.second, alone.first) << shared.first << ".." << shared.second << " / " << alone.first << ".."
                                         << alone.second;
}
