// Catalogue pages of a motif library, printed from the library browser of
// the running program to the "PDF File" printer and read back with
// poppler; the grid limits and the fitting of labels.
#include "../shell/shell_fixture.h"

#include "chart/design.h"
#include "motifs/library_browser_dlg.h"
#include "motifs/motif_library.h"
#include "motifs/pattern_library.h"
#include "platform/framework/print_dialog.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/printers.h"
#include "printing/library_printing.h"
#include "support/dialog_driving.h"
#include "support/pdf_pages.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Fills the program folder's motif library with count small designs, all under one library and
// category name, for the browser to list. It returns void because ASSERT_TRUE leaves the function
// by a plain return.
void WriteCatalogueLibrary(int count)
{
    // Both files go first, so that entries left by an earlier library cannot add to the count.
    std::remove((TestProgramFolder() + "/motifhdr.dat").c_str());
    std::remove((TestProgramFolder() + "/motifdat.dat").c_str());
    CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
    library.ReadHeader();
    for (int i = 0; i < count; ++i) {
        // The design lives for one round only, so AppendDesign is called before the round ends.
        CDesign design;
        design.AllocateGrid(4, 4);
        design.SetCellAt(1, 1, CCell(1));
        CMotifLibraryEntry* entry = library.AddNewEntry();
        entry->SetDesign(&design);
        entry->SetLibrary("Garden");
        entry->SetCategory("Roses");
        // Numbering from 100 keeps every title the same length: 45 entries run from Rose100 to
        // Rose144, and a search for one title cannot match inside another.
        entry->SetTitle(("Rose" + std::to_string(100 + i)).c_str());
        ASSERT_TRUE(library.AppendDesign(entry));
    }
    ASSERT_TRUE(library.WriteHeader());
}

} // namespace

TEST(LibraryPrintingTest, LabelsTooWideLoseACharacterEachRound)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const CString label = "Roses in the garden";
    // The widths come from the same context that does the fitting, so the test does not depend on
    // the pixel sizes of a font.
    const int full = dc.GetTextExtent(label).cx;
    // Wide enough: unchanged.
    EXPECT_EQ(std::string(FitPrintedLabel(&dc, label, full + 2).GetString()), "Roses in the garden");
    // One character short: four off and "..." on.
    const int narrower = dc.GetTextExtent("Roses in the ga...").cx + 2;
    // 19 characters become 15 and three dots, 18 in all. This needs "rden" to be wider than the
    // dots, or the full label would still fit.
    EXPECT_EQ(std::string(FitPrintedLabel(&dc, label, narrower).GetString()), "Roses in the ga...");
    // A four-character label that does not fit becomes "...".
    EXPECT_EQ(std::string(FitPrintedLabel(&dc, "Rose", 1).GetString()), "...");
    // With fewer than four characters to take off, the label comes back whole, even though it is
    // too wide.
    EXPECT_EQ(std::string(FitPrintedLabel(&dc, "Ros", 1).GetString()), "Ros");
}

// GoogleTest wants one fixture class per suite name, and LibraryPrintingTest is already used with
// plain TEST.
class LibraryPrintingProgramTest : public ShellTest {};

// The dialogs nest: the toolbar command opens the browser, its hook clicks the print button, and
// the driver of dialog 4452 sets the grid before the print dialog is answered. All hooks must
// therefore stand before the command is sent; shown records the order of events.
TEST_F(LibraryPrintingProgramTest, LibraryBrowserPrintsItsEntriesOnCataloguePages)
{
    WriteCatalogueLibrary(45);
    ASSERT_TRUE(Choose(4093));
    const std::string pdf = TestRootFolder() + "/catalogue.pdf";
    std::remove(pdf.c_str());
    std::vector<std::string> shown;
    ModalRecorder printer([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::FontDialog) {
            shown.push_back("font");
            return IDCANCEL;
        }
        // Other requests get no answer here and are left to the hooks below.
        if (request.kind != ModalKind::PrintDialog)
            return std::nullopt;
        auto* answer = static_cast<PrintDialogRequest*>(request.data);
        shown.push_back("pages " + std::to_string(answer->minPage) + "-" + std::to_string(answer->maxPage));
        answer->printer = PdfPrinterName;
        answer->outputFile = pdf;
        return IDOK;
    });
    ScopedModalHook print(DriveDialog(4452, [&](HWND window) {
        shown.push_back(DialogItemText(window, 1694));
        // Font... chooses the catalogue's font.
        SimulateClick(GetDlgItem(window, 1293));
        SetDlgItemText(window, 1692, "-3");
        // Setting the text moves no focus, so the notification that makes the dialog correct the
        // number is sent by hand.
        SendMessage(window, WM_COMMAND, MAKEWPARAM(1692, EN_KILLFOCUS), 0);
        SetDlgItemText(window, 1690, "25");
        SendMessage(window, WM_COMMAND, MAKEWPARAM(1690, EN_KILLFOCUS), 0);
        shown.push_back(DialogItemText(window, 1692) + " " + DialogItemText(window, 1690) + " " +
                        DialogItemText(window, 1694));
        // Four rows of five: three pages.
        SetDlgItemText(window, 1692, "4");
        SetDlgItemText(window, 1690, "5");
        // One notification has to take in both fields: 4 x 5 is 20 a page, so 3 pages for 45
        // entries, while a row count still at 1 would give 9.
        SendMessage(window, WM_COMMAND, MAKEWPARAM(1690, EN_KILLFOCUS), 0);
        shown.push_back(DialogItemText(window, 1694));
    }));
    ScopedModalHook browser([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_DRAW_LIBRARY)
            return std::nullopt;
        shown.push_back("browser " + std::to_string(IsWindowEnabled(GetDlgItem(request.window, 2250))));
        // The click returns only after the nested dialogs are done; then the browser is cancelled.
        SimulateClick(GetDlgItem(request.window, 2250));
        return IDCANCEL;
    });
    // The Motif toolbar's Draw from Library button.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(4237, 0), 0);
    Pump();
    // 45 entries at 5 x 8: 2 pages; rows of -3 become 1, 25 columns 20.
    EXPECT_EQ(shown, (std::vector<std::string>{"browser 1", "Total pages = 2", "font", "1 20 Total pages = 3", "Total pages = 3",
                                               "pages 1-3"}));
    EXPECT_EQ(PdfPageCount(pdf), 3);
    const std::string first = CommandOutput("pdftotext -f 1 -l 1 '" + pdf + "' - 2>/dev/null");
    // At 20 a page the third page holds the last five entries, Rose140 to Rose144.
    const std::string last = CommandOutput("pdftotext -f 3 -l 3 '" + pdf + "' - 2>/dev/null");
    EXPECT_NE(first.find("Rose100"), std::string::npos) << first;
    EXPECT_NE(first.find("Rose119"), std::string::npos) << first;
    EXPECT_EQ(first.find("Rose120"), std::string::npos) << first;
    // No title contains "Roses", so a match can only be the category.
    EXPECT_NE(first.find("Roses"), std::string::npos);
    EXPECT_NE(first.find("Garden"), std::string::npos);
    EXPECT_NE(last.find("Rose144"), std::string::npos) << last;
    std::remove(pdf.c_str());
}

TEST(LibraryPrintingTest, PatternsOfOneGroupInNaturalOrderMakeTheirOwnPages)
{
    CPatternLibrary library;
    for (const char* name : {"Leaf 10", "Leaf 2", "Leaf 1", "Vine", "Leaf 3", "Bud", "Leaf 20"}) {
        CPattern pattern;
        pattern.SetGroup("Borders");
        pattern.SetName(name);
        library.AddCopy(pattern);
    }
    // Counted in, these would make 37 patterns, two pages at 24 a page.
    for (int i = 0; i < 30; ++i) {
        CPattern pattern;
        pattern.SetGroup("Fills");
        pattern.SetName(("Fill " + std::to_string(i)).c_str());
        library.AddCopy(pattern);
    }
    // The dialog is never shown: its names and page count are ready once it is constructed.
    CPrintPatternsDlg dialog(&library, "Borders", nullptr);
    std::vector<std::string> names;
    for (const CString& name : dialog.GetNames())
        names.push_back(name.GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"Bud", "Leaf 1", "Leaf 2", "Leaf 3", "Leaf 10", "Leaf 20", "Vine"}));
    // Seven patterns at 4 x 6: one page, whatever the library holds.
    EXPECT_EQ(dialog.GetPageCount(), 1);
}
