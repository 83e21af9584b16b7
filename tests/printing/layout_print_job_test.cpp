// One print job's kind does not carry into the next document's: after
// File > Print (Machine) on a machine-embroidery design has printed its
// worksheet, File > Print on a page layout prints the layout's own page.
// Both pages are printed to the "PDF File" printer and read back with
// poppler's pdftotext.
#include "printing_test_jobs.h"

#include "palette/palette_access.h"
#include "platform/framework/framework_ids.h"
#include "printing/layout/design_key_page_area.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_layout.h"
#include "printing/print_page_state.h"
#include "printsettings/print_accessors.h"
#include "support/pdf_pages.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string PdfText(const std::string& pdf)
{
    return CommandOutput("pdftotext -layout '" + pdf + "' - 2>&1");
}

} // namespace

TEST_F(ShellTest, LayoutPrintedAfterAMachineWorksheetPrintsItsOwnPage)
{
    // A machine-embroidery design with ten stitched cells, its worksheet
    // printed through File > Print (Machine).
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* design = GetActiveDocument();
    ASSERT_NE(design, nullptr);
    for (int x = 2; x < 12; ++x)
        design->SetCellAt(x, 3, CCell(1));
    const std::string worksheet = TestRootFolder() + "/worksheet.pdf";
    ASSERT_TRUE(ChoosePrintToPdfFile(worksheet, 4771, 473));
    // The worksheet's information page names the stitch count.
    ASSERT_NE(PdfText(worksheet).find("Total Stitch Count"), std::string::npos) << PdfText(worksheet);
    // The design saved after it, to be shown in a layout's design and key
    // area.
    const std::string saved = ProgramFile("hoop.wxs");
    ASSERT_TRUE(design->OnSaveDocument(saved.c_str()));

    // File > New > Page Layout with one text area, printed with File > Print.
    ASSERT_TRUE(Choose(4307));
    CTavelView* view = GetActiveView();
    ASSERT_NE(view, nullptr);
    {
        ScopedModalHook hook(TypeIntoTextAreaDialog("Kestrel"));
        ASSERT_TRUE(Choose(4312));
        auto px = [&](int column) { return view->CellToPixelX(column) + view->GetCellWidth() / 2; };
        auto py = [&](int row) { return view->CellToPixelY(row) + view->GetCellHeight() / 2; };
        SimulateDrag(view->m_hWnd, px(20), py(20), px(149), py(59));
        Pump();
    }
    ASSERT_EQ(GetActiveDocument()->GetPageLayout().GetCurrentPage()->GetAreaCount(), 1);
    GetActiveDocument()->GetPageLayout().GetCurrentPage()->AddArea(
        new CDesignKeyPageArea(TRUE, TRUE, saved.c_str(), 1, 3, 7, 9), FALSE);
    EXPECT_FALSE(IsMachineWorksheetPrint());
    const std::string layout = TestRootFolder() + "/layout.pdf";
    ASSERT_TRUE(ChoosePrintToPdfFile(layout, ID_FILE_PRINT));
    // One page, the layout's: its text, and nothing of a worksheet in it or
    // in its design and key area.
    EXPECT_EQ(PdfPageCount(layout), 1);
    const std::string text = PdfText(layout);
    EXPECT_NE(text.find("Kestrel"), std::string::npos) << text;
    // (The printed key names the design's area too, so the worksheet is
    // known by its own lines.)
    EXPECT_EQ(text.find("Total Stitch Count"), std::string::npos) << text;
    EXPECT_EQ(text.find("Colour Changes"), std::string::npos) << text;
}

TEST_F(ShellTest, PrintLayoutShowsTheActiveDesignInEveryDesignAreaOfTheLayoutOpened)
{
    // A saved layout of two pages, each with a design area naming a design
    // that is not there.
    const std::string layoutFile = ProgramFile("cards.wxt");
    {
        CTavelDoc saving(0x4000, TRUE);
        CActiveDocumentScope scope(&saving);
        CPageLayout& saved = saving.GetPageLayout();
        saved.GetPage(0)->AddArea(new CDesignKeyPageArea(FALSE, TRUE, "C:\\old\\rose.wxs", 0.5, 0.5, 3, 3), FALSE);
        saved.AddPage();
        ASSERT_EQ(saved.GetPageCount(), 2);
        saved.GetPage(1)->AddArea(new CDesignKeyPageArea(FALSE, TRUE, "C:\\old\\tulip.wxs", 1, 1, 4, 4), FALSE);
        ASSERT_TRUE(saving.OnSaveDocument(layoutFile.c_str()));
    }

    // A design with colour 3 in cell (5, 4), printed in that layout through
    // File > Print Layout; no Page Layout Open dialog comes up.
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* design = GetActiveDocument();
    ASSERT_NE(design, nullptr);
    design->SetCellAt(5, 4, CCell(3));
    const CString designPath = design->GetPathName();
    FileDialogAnswers answer;
    answer.answers = {{layoutFile}};
    ModalRecorder files(answer.Hook());
    ASSERT_TRUE(Choose(4768));
    CTavelDoc* layout = GetActiveDocument();
    ASSERT_NE(layout, design);
    ASSERT_TRUE(layout->IsPageLayoutType());
    ASSERT_EQ(layout->GetPageLayout().GetPageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        auto* area = dynamic_cast<CDesignKeyPageArea*>(layout->GetPageLayout().GetPage(p)->GetArea(0));
        ASSERT_NE(area, nullptr) << p;
        // The copy lies in the program folder, where the next start
        // removes it.
        EXPECT_EQ(std::string(area->GetName().GetString()), ProgramFile("File1.tmp"));
        area->LoadDesign();
        ASSERT_NE(area->GetDesign(), nullptr) << p;
        EXPECT_EQ(*area->GetDesign()->GetCellAt(5, 4), CCell(3)) << p;
    }
    EXPECT_EQ(design->GetPathName(), designPath);
}

// The worksheet's mark goes with its own design only: closing another
// design leaves it, closing its design takes it.
TEST_F(ShellTest, AMachineWorksheetMarkGoesOnlyWithItsOwnDesign)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* design = GetActiveDocument();
    ASSERT_NE(design, nullptr);
    design->SetCellAt(2, 3, CCell(1));
    const std::string worksheet = TestRootFolder() + "/worksheet-mark.pdf";
    ASSERT_TRUE(ChoosePrintToPdfFile(worksheet, 4771, 473));
    ASSERT_TRUE(IsMachineWorksheetPrint());
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* other = GetActiveDocument();
    ASSERT_NE(other, design);
    other->SetChanged(FALSE);
    other->OnCloseDocument();
    Pump();
    ASSERT_EQ(GetActiveDocument(), design);
    EXPECT_TRUE(IsMachineWorksheetPrint());
}

namespace {

// The lines of the text that hold a word, spaces squeezed to one.
std::vector<std::string> LinesWithWords(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line;
        for (size_t i = start; i < end; ++i)
            if (text[i] != ' ' || (!line.empty() && line.back() != ' '))
                line += text[i];
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace

// A layout's key area prints the design's key as the design's own key page
// does: each colour's line with its name and length apart, and the
// design's stitch count below.
TEST_F(ShellTest, ALayoutKeyAreaPrintsTheKeyOfTheDesignsOwnKeyPage)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* design = GetActiveDocument();
    ASSERT_NE(design, nullptr);
    // Three colours over rows of 4, 8 and 12 cells.
    for (int colour = 1; colour <= 3; ++colour)
        for (int x = 0; x < 4 * colour; ++x)
            design->SetCellAt(x, colour * 2, CCell(colour));
    std::vector<std::string> names;
    for (int colour = 1; colour <= 3; ++colour) {
        CString name;
        GetPaletteColourName(&name, colour);
        names.push_back(name.GetString());
    }
    const std::string saved = ProgramFile("keyed.wxs");
    ASSERT_TRUE(design->OnSaveDocument(saved.c_str()));
    // The design's key alone, printed from File > Print.
    SetPrintOption(0, 2);
    const std::string keyPage = TestRootFolder() + "/keypage.pdf";
    ASSERT_TRUE(ChoosePrintToPdfFile(keyPage, ID_FILE_PRINT));
    const std::vector<std::string> expected = LinesWithWords(PdfText(keyPage));
    // A new page layout with a key area for the saved design.
    ASSERT_TRUE(Choose(4307));
    ASSERT_TRUE(GetActiveDocument()->IsPageLayoutType());
    GetActiveDocument()->GetPageLayout().GetCurrentPage()->AddArea(
        new CDesignKeyPageArea(TRUE, FALSE, saved.c_str(), 0.5, 0.5, 7.5, 10), FALSE);
    const std::string layout = TestRootFolder() + "/keyarea.pdf";
    ASSERT_TRUE(ChoosePrintToPdfFile(layout, ID_FILE_PRINT));
    const std::vector<std::string> printed = LinesWithWords(PdfText(layout));
    EXPECT_EQ(printed, expected);
    // Each colour's own line: the name, a space, then the length in cm.
    for (const std::string& name : names) {
        const auto line = std::find_if(printed.begin(), printed.end(),
                                       [&](const std::string& each) { return each.rfind(name + " ", 0) == 0; });
        ASSERT_NE(line, printed.end()) << name;
        EXPECT_NE(line->find(" cm "), std::string::npos) << *line;
    }
    EXPECT_NE(std::find(printed.begin(), printed.end(), "Stitch Count 12 x 5"), printed.end());
}
