// After a conversion the design's colours are put in the order of their
// threads: by place in the first chart of the key, or, with the colour
// names hidden from the key, by thread number in the second chart.
#include "chart/cell.h"
#include "document/active_document.h"
#include "document/design_windows.h"
#include "document/tavel_doc.h"
#include "image/image_converter.h"
#include "palette/palette_access.h"
#include "palette/palette_operations.h"
#include "printsettings/print_settings.h"
#include "shell/tavel_app.h"
#include "test_chart_settings.h"

#include <fstream>
#include <vector>

namespace {

class PaletteSortTest : public DesignWindowsTest {
protected:
    void SetUp() override
    {
        DesignWindowsTest::SetUp();
        UseRedBlueWhiteTestChart();
        std::ofstream(TestProgramFolder() + "/PICTEST2.LST", std::ios::binary)
            << "0 0 240 10 White\r\n160 240 240 20 Blue\r\n0 240 240 30 Red\r\n";
        WriteChartMenuEntry(1, "Second Chart", 1.0, 1.0, "PICTEST2.LST");
        SaveUserChart("PICTEST2.LST", "Second Chart", "SC", "Cotton", "8m", "Skein", 8.0, 2, 0);
    }
    void MakeDesign()
    {
        NewDesignOfType(1);
        document = GetActiveDocument();
        ASSERT_TRUE(document);
        SetPaletteColourCount(3, FALSE);
        // Colours 1 to 3 are the chart's white, red and blue, numbered 10,
        // 30 and 20 in a second chart; cell x is stitched in colour x + 1.
        const char* threads[3][2] = {{"W1", "10"}, {"R1", "30"}, {"B1", "20"}};
        const int rgb[3][3] = {{255, 255, 255}, {255, 0, 0}, {0, 0, 255}};
        for (int c = 1; c <= 3; ++c) {
            SetPaletteColourRgb(c, rgb[c - 1][0], rgb[c - 1][1], rgb[c - 1][2]);
            SetPaletteColourThreadNumber(c, "Test Chart", threads[c - 1][0]);
            SetPaletteColourThreadNumber(c, "Second Chart", threads[c - 1][1]);
            document->SetCellAt(c - 1, 0, CCell(c));
        }
    }
    // The thread of the test chart that cells 0 to 2 show.
    std::vector<std::string> CellThreads()
    {
        std::vector<std::string> threads;
        for (int x = 0; x < 3; ++x) {
            CString number;
            GetPaletteColourThreadNumber(&number, document->GetCellAt(x, 0)->GetTopLeft(), "Test Chart");
            threads.push_back(number.GetString());
        }
        return threads;
    }
    CTavelDoc* document = nullptr;
};

TEST_F(PaletteSortTest, ColoursFollowTheFirstChartsOrderOrTheSecondChartsNumbers)
{
    struct Case {
        bool namesHidden;
        std::vector<int> colourOfCell;
    };
    // The cells keep their threads; only the colour numbers change.
    for (const Case& c : {Case{false, {3, 1, 2}}, Case{true, {1, 3, 2}}}) {
        SCOPED_TRACE(c.namesHidden);
        MakeDesign();
        if (c.namesHidden)
            document->GetPrintSettings().Add(CString());
        CImageConverter converter(FALSE);
        converter.SetShowProgress(FALSE);
        converter.SortPalette();
        EXPECT_EQ(CellThreads(), (std::vector<std::string>{"W1", "R1", "B1"}));
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(document->GetCellAt(x, 0)->GetTopLeft(), c.colourOfCell[(size_t)x]) << x;
    }
}

} // namespace
