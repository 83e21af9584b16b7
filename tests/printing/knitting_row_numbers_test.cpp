// The row numbers of a printed knitting chart, printed from the File menu
// to a PDF file and read back with pdftotext: a knitter's first row is row
// 1, whatever blank border the chart prints with.
#include "../shell/shell_fixture.h"

#include "chart/cell.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "support/bare_print_options.h"
#include "support/dialog_driving.h"
#include "support/pdf_pages.h"

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

// Every number on the page, as pdftotext reads it.
std::set<int> NumbersIn(const std::string& text)
{
    std::set<int> numbers;
    std::istringstream words(text);
    std::string word;
    while (words >> word)
        if (word.find_first_not_of("0123456789") == std::string::npos)
            numbers.insert(std::stoi(word));
    return numbers;
}

} // namespace

TEST_F(ShellTest, AKnittingChartNumbersItsOwnRowsFromOne)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    doc->SetDesignType(2, FALSE);
    // 21 knitted rows of 6 stitches, printed with a blank border of 2
    // squares: 25 rows on the page.
    for (int y = 4; y < 25; ++y)
        for (int x = 3; x < 9; ++x)
            doc->SetCellAt(x, y, CCell(1));
    CPrintOptions& options = doc->GetPrintOptions();
    SwitchOffPrintOptions(options);
    options.SetBlankBorderWidth(2);
    options.SetShowNumbers(TRUE);
    // The bottom row of knitting is row 1 counted from the bottom, row 21
    // counted from the top.
    const struct {
        BOOL fromTop;
        int bottomRow;
    } orders[] = {{FALSE, 1}, {TRUE, 21}};
    for (const auto& order : orders) {
        options.SetNumberFromTop(order.fromTop);
        const std::string pdf = TestRootFolder() + "/knitting-rows.pdf";
        std::remove(pdf.c_str());
        FileDialogAnswers output;
        output.answers = {{WindowsPathFromNative(pdf)}};
        ModalRecorder files(output.Hook());
        ScopedModalHook settings(DriveDialog(152, [](HWND) {}));
        ScopedModalHook dialog(DriveDialog(4781, [](HWND) {}));
        ASSERT_TRUE(Choose(4780));
        // The default numbering: odd rows on the left, even on the right,
        // so every row from 1 to 21 is numbered once, and no border row.
        std::set<int> expected;
        for (int n = 1; n <= 21; ++n)
            expected.insert(n);
        EXPECT_EQ(NumbersIn(CommandOutput("pdftotext '" + pdf + "' - 2>&1")), expected) << order.fromTop;
        std::istringstream lines(CommandOutput("pdftotext -layout '" + pdf + "' - 2>&1"));
        std::string line, lowest;
        while (std::getline(lines, line))
            if (!NumbersIn(line).empty())
                lowest = line;
        EXPECT_EQ(NumbersIn(lowest), std::set<int>{order.bottomRow}) << lowest;
        std::remove(pdf.c_str());
    }
}
