// Sort Palette, driven through its list from the main frame's command: the
// palette takes the chosen order and every stitch follows its colour.
#include "palette/sort_palette_dlg.h"

#include "palette/palette_colour.h"
#include "palette/palette_commands.h"
#include "palette_fixture.h"
#include "platform/base/modal_hook.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "resources/chart_dialogs.h"
#include "resources/palette_dialogs.h"
#include "threads/chart_list_item.h"
#include "threadusage/colour_key_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct SortColour {
    const char* name;
    const char* dmc;    // null: no number
    const char* anchor; // null: no number
    int cells;          // whole stitches of the colour
};

class SortPaletteTest : public PaletteTest {
protected:
    void SetUp() override
    {
        PaletteTest::SetUp();
        RegisterPaletteDialogTemplates();
        RegisterChartDialogTemplates();
        const char* charts[2][2] = {{"DMC", "dmc.lst"}, {"Anchor", "anc.lst"}};
        for (int i = 0; i < 2; ++i) {
            CChartListItem item;
            item.m_menuName = charts[i][0];
            item.m_fileName = charts[i][1];
            item.Save(i);
        }
    }

    // Colour i + 1 of the list; its cells run along the rows from the top.
    void Fill(const std::vector<SortColour>& colours)
    {
        Doc().SetLastColourIndex((int)colours.size());
        int cell = 0;
        for (size_t i = 0; i < colours.size(); ++i) {
            CPaletteColour& colour = Colour((int)i + 1);
            colour.SetName(colours[i].name);
            if (colours[i].dmc)
                colour.SetThreadNumber("DMC", colours[i].dmc);
            if (colours[i].anchor)
                colour.SetThreadNumber("Anchor", colours[i].anchor);
            for (int k = 0; k < colours[i].cells; ++k, ++cell)
                Doc().SetCellAt(cell % 10, cell / 10, CCell((int)i + 1));
        }
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 1; i <= Doc().GetLastColourIndex(); ++i)
            names.push_back((const char*)Colour(i).GetName());
        return names;
    }

    // Runs Sort from the command with the item chosen and OK pressed; the
    // Sort Order dialog, when it opens, is answered by sortOrder.
    std::vector<std::string> ItemsAndSort(int item, std::function<void(HWND)> sortOrder = nullptr)
    {
        std::vector<std::string> items;
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            if (request.id == 454) {
                EXPECT_TRUE(sortOrder) << "the chart order was asked";
                if (sortOrder)
                    sortOrder(request.window);
                return IDCANCEL;
            }
            if (request.id != 192)
                return std::nullopt;
            const int count = (int)SendDlgItemMessage(request.window, 1253, CB_GETCOUNT, 0, 0);
            for (int i = 0; i < count; ++i) {
                char text[64] = "";
                SendDlgItemMessage(request.window, 1253, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
                items.push_back(text);
            }
            SendDlgItemMessage(request.window, 1253, CB_SETCURSEL, (WPARAM)item, 0);
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDCANCEL;
        });
        EXPECT_TRUE(RunPaletteCommand(4169));
        return items;
    }
};

TEST_F(SortPaletteTest, DecreasingUseRenumbersTheStitches)
{
    Fill({{"Red", "321", nullptr, 2}, {"Blue", "820", nullptr, 5}, {"Green", "700", nullptr, 3}});
    const auto items = ItemsAndSort(0);
    EXPECT_EQ(items, (std::vector<std::string>{"Decreasing Use", "Increasing Use", "Name", "Number", "Chart Order"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Blue", "Green", "Red"}));
    // The five blue cells were the first after the red ones: colour 1 now.
    EXPECT_EQ(Doc().GetCellAt(2, 0)->GetQuarter(0), 1);
    EXPECT_EQ(Doc().GetCellAt(0, 0)->GetQuarter(0), 3);
    EXPECT_EQ(Doc().GetCellAt(7, 0)->GetQuarter(3), 2);
}

// The number's value after any leading letters, then the text; with the
// name column hidden the third item is Number.
TEST_F(SortPaletteTest, NumbersSortByValueThenText)
{
    Fill({{"a", "3865", nullptr, 1},
          {"b", "B5200", nullptr, 1},
          {"c", "310", nullptr, 1},
          {"d", "00", nullptr, 1},
          {"e", "0", nullptr, 1}});
    Doc().GetPrintSettings().Add(CString());
    const auto items = ItemsAndSort(2);
    EXPECT_EQ(items, (std::vector<std::string>{"Decreasing Use", "Increasing Use", "Number", "Chart Order"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"e", "d", "c", "a", "b"}));
}

// With two charts the chart order is asked first; cancelling it changes
// nothing, though the Sort dialog closes.
TEST_F(SortPaletteTest, TwoChartsAskTheOrderAndCancelLeavesThePalette)
{
    Fill({{"x", "900", nullptr, 1}, {"y", nullptr, "47", 1}, {"z", "310", nullptr, 1}});
    bool asked = false;
    ItemsAndSort(3, [&](HWND) { asked = true; });
    EXPECT_TRUE(asked);
    EXPECT_EQ(Names(), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(Doc().GetCellAt(0, 0)->GetQuarter(0), 1);
}

// Sort Order lists the chart columns; Move Down on the last does nothing,
// on the first puts Anchor before DMC, and OK sorts the Anchor colour
// first, then the DMC ones by number: y (47), z (310), x (900).
TEST_F(SortPaletteTest, SortOrderMovesTheChartsAndOkSortsByTheirNewOrder)
{
    Fill({{"x", "900", nullptr, 1}, {"y", nullptr, "47", 1}, {"z", "310", nullptr, 1}});
    std::vector<std::vector<std::string>> shown;
    auto titles = [](HWND dialog) {
        std::vector<std::string> list;
        const int count = (int)SendDlgItemMessage(dialog, 2355, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            char text[64] = "";
            SendDlgItemMessage(dialog, 2355, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
            list.push_back(text);
        }
        return list;
    };
    ItemsAndSort(3, [&](HWND dialog) {
        shown.push_back(titles(dialog));
        EXPECT_EQ(SendDlgItemMessage(dialog, 2355, LB_GETCURSEL, 0, 0), LB_ERR) << "nothing selected at first";
        SendDlgItemMessage(dialog, 2355, LB_SETCURSEL, 1, 0);
        SimulateClick(GetDlgItem(dialog, 2357));
        shown.push_back(titles(dialog));
        SendDlgItemMessage(dialog, 2355, LB_SETCURSEL, 0, 0);
        SimulateClick(GetDlgItem(dialog, 2357));
        shown.push_back(titles(dialog));
        EXPECT_EQ(SendDlgItemMessage(dialog, 2355, LB_GETCURSEL, 0, 0), 1);
        SimulateClick(GetDlgItem(dialog, IDOK));
    });
    using Titles = std::vector<std::string>;
    EXPECT_EQ(shown, (std::vector<Titles>{{"DMC", "Anchor"}, {"DMC", "Anchor"}, {"Anchor", "DMC"}}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"y", "z", "x"}));
}

// Rows sort by their first chart in the chart order before their numbers.
TEST(SortPaletteRows, FirstChartsInChartOrderThenNumbers)
{
    GetSettingsCache().Clear();
    TestDesignDoc doc;
    doc.CDesign::AllocateGrid(2, 2);
    for (int i = 0; i < 2; ++i) {
        CChartListItem item;
        item.m_menuName = i == 0 ? "DMC" : "Anchor";
        item.m_fileName = i == 0 ? "dmc.lst" : "anc.lst";
        item.Save(i);
    }
    doc.SetLastColourIndex(4);
    const char* numbers[4][2] = {{nullptr, "47"}, {"900", nullptr}, {nullptr, nullptr}, {"310", nullptr}};
    for (int i = 0; i < 4; ++i) {
        CPaletteColour& colour = doc.GetColourRef(doc.GetChartName(), i + 1);
        if (numbers[i][0])
            colour.SetThreadNumber("DMC", numbers[i][0]);
        if (numbers[i][1])
            colour.SetThreadNumber("Anchor", numbers[i][1]);
    }
    CColourKeyTable table(&doc, 0);
    table.Build(FALSE, TRUE, FALSE);
    table.RemoveEmptyColumns(TRUE);
    ASSERT_EQ(table.GetColumnCount(), 3);
    int colours[5] = {};
    const int anchorFirst[] = {2, 1, -1};
    SortPaletteRows(table, SORT_PALETTE_NUMBER, anchorFirst, 1, colours);
    // The Anchor rows first: the colour without a number counts as the
    // last chart's with an empty number (value -1), before Anchor 47; then
    // DMC 310 and 900.
    EXPECT_EQ(std::vector<int>(colours + 1, colours + 5), (std::vector<int>{3, 1, 4, 2}));
}

} // namespace
