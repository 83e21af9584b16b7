// Grid line numbers on a printed chart, read back from the PDF with
// poppler's pdftotext.
#include "../shell/shell_fixture.h"

#include "chart/cell.h"
#include "document/active_design.h"
#include "document/tavel_doc.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "support/pdf_pages.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class PrintedGridNumbersTest : public ShellTest {};

// The last row and column lines of a chart whose size is a multiple of ten
// take their numbers like every other tenth line. Printed at 10 squares an
// inch with the default blank border of two squares round the chart (so
// the last lines are inside the printed grid), each number stands twice
// per line: a column number above and below, a row number left and right.
// Counted by hand:
//   40 across x 30 down: "30" = column 30 (2) + row 30 (2) = 4,
//                        "40" = column 40 only = 2;
//   30 across x 40 down: "30" = column 30 (2) + row 30 (2) = 4,
//                        "40" = row 40 only = 2;
// and "20" = column 20 + row 20 = 4 in both. Poppler's pdftotext finds the
// words; only those from the column numbers above the chart to those below
// it are counted (the key below has numbers of its own).
TEST_F(PrintedGridNumbersTest, TheLastRowAndColumnLinesOfATenfoldChartTakeTheirNumbers)
{
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{40, 30}, Case{30, 40}}) {
        SCOPED_TRACE(std::to_string(c.width) + " across x " + std::to_string(c.height) + " down");
        ASSERT_TRUE(Choose(4093));
        CTavelDoc* doc = GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        SetActiveDesignSize(c.width, c.height);
        doc->SetCellAt(0, 0, CCell(1));
        doc->SetCellAt(c.width - 1, c.height - 1, CCell(1));
        CPrintOptions& options = doc->GetPrintOptions();
        options.SetPrintGridLineNumbers(TRUE);
        options.SetPrintoutSize(10.0);
        ASSERT_EQ(options.GetBlankBorderWidth(), 2);
        SetPrintOption(4, 0);
        const std::string pdf = TestRootFolder() + "/last_lines.pdf";
        ASSERT_TRUE(ChoosePrintToPdfFile(pdf));
        const std::vector<PdfWordBox> found = PageOneWordBoxes(pdf);
        // Column 0's number below the chart is the lowest "0" of the grid.
        double below = -1;
        for (const PdfWordBox& word : found)
            if (word.text == "0")
                below = std::max(below, word.y);
        ASSERT_GT(below, 0);
        std::map<std::string, int> numbers;
        for (const PdfWordBox& word : found)
            if (word.y <= below + 1)
                ++numbers[word.text];
        EXPECT_EQ(numbers["0"], 4);
        EXPECT_EQ(numbers["20"], 4);
        EXPECT_EQ(numbers["30"], 4);
        EXPECT_EQ(numbers["40"], 2);
        EXPECT_EQ(numbers["50"], 0);
    }
}
