// The Edit Thread Charts dialog driven as a user drives it: tabs, typed
// thread numbers, clicks and drags on the colour cells, the cell menu and
// the names dialogs, OK, Cancel and Save; and the chart set-up and
// preference dialogs around it.
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "platform/framework/colour_dialog.h"
#include "platform/framework/drag_drop.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/list_box.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/tool_tip_messages.h"
#include "resources/chart_dialogs.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "threads/chart_list_item.h"
#include "threads/chart_name_dialogs.h"
#include "threads/chart_preference_dialogs.h"
#include "threads/chart_setup_dialogs.h"
#include "threads/edit_thread_charts_dlg.h"
#include "threads/thread_chart.h"
#include "threads_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Four colours in one column, numbered 1..4, named A..D.
const char kFourColours[] = "0 240 120 1 A\r\n40 240 120 2 B\r\n80 240 120 3 C\r\n160 240 120 4 D\r\n";

class ChartDialogTest : public ThreadsTest {
protected:
    void SetUp() override
    {
        ThreadsTest::SetUp();
        RegisterChartDialogTemplates();
        // The chart list is ours: no rebuild, no preference question.
        SetChartDefineLevel(810);
        SetHasSetChartPreference(1);
        CEditThreadChartsDlg::RememberedChart() = "";
    }

    static void AddChart(int index, const char* name, const char* file, const char* content)
    {
        CChartListItem item;
        item.m_menuName = name;
        item.m_fileName = file;
        item.Save(index);
        WriteProgramFile(file, content);
    }

    static std::vector<std::string> Numbers(const CThreadChart& chart, int column)
    {
        std::vector<std::string> numbers;
        for (int i = 0; i < chart.GetColumnLength(column); ++i)
            numbers.push_back((const char*)chart.GetNumber(column, i));
        return numbers;
    }
};

// Runs the dialog with `act` called on it once it is open (its grid
// built), answering drags, menus and other dialogs through `others`.
INT_PTR RunDialog(CEditThreadChartsDlg& dialog, std::function<void(CEditThreadChartsDlg&)> act,
                  ModalHook others = {})
{
    bool acted = false;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.data == &dialog && !acted) {
            acted = true;
            SendMessage(dialog.m_hWnd, WM_COMMAND, 5008, 0);
            act(dialog);
            // The dialog's own end, when act closed it, wins over this.
            return IDCANCEL;
        }
        if (others)
            return others(request);
        return std::nullopt;
    });
    return dialog.DoModal();
}

HWND CellControlOf(CEditThreadChartsDlg& dialog, int key)
{
    const int id = dialog.GetCellControlId(key);
    return id ? GetDlgItem(dialog.m_hWnd, id) : nullptr;
}

ModalHook DropOnCell(HWND* target)
{
    return [target](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::DragDrop)
            return std::nullopt;
        auto* drag = static_cast<DragDropRequest*>(request.data);
        if (!*target)
            return (INT_PTR)DROPEFFECT_NONE;
        drag->target = *target;
        return (INT_PTR)drag->allowed;
    };
}

} // namespace

TEST_F(ChartDialogTest, AddColoursReturnsTheTypedAndClickedColoursWithTheirChart)
{
    AddChart(0, "DMC", "DMC.LST", kFourColours);
    CChartColumn result;
    CEditThreadChartsDlg dialog(0, &result, 1, 0, 1, 0, 0, nullptr);
    HWND none = nullptr;
    const INT_PTR answer = RunDialog(
        dialog,
        [&](CEditThreadChartsDlg& d) {
            char caption[64] = {};
            GetWindowText(d.m_hWnd, caption, sizeof caption);
            EXPECT_STREQ(caption, "Add Colours");
            // Two typed numbers, one missing: reported once, left alone.
            ExpectMessageBox box("Chart number 9 not found\nPlease re-type or clear", IDOK);
            SetDlgItemText(d.m_hWnd, 1048, "1, 9 ,3");
            SendMessage(d.m_hWnd, WM_COMMAND, MAKEWPARAM(1048, EN_KILLFOCUS), 0);
            char left[32] = {};
            GetDlgItemText(d.m_hWnd, 1048, left, sizeof left);
            EXPECT_STREQ(left, "9");
            EXPECT_EQ(d.GetStripCount(), 2);
            SetDlgItemText(d.m_hWnd, 1048, "");
            // A click on the fourth colour chooses it too.
            SimulateClick(CellControlOf(d, 3));
            EXPECT_EQ(d.IsCellHighlighted(3), 1);
            SimulateClick(GetDlgItem(d.m_hWnd, 1310));
        },
        DropOnCell(&none));
    EXPECT_EQ(answer, IDOK);
    ASSERT_EQ(result.GetCount(), 3);
    EXPECT_EQ(std::string(result.GetEntry(0)->GetNumber()), "1");
    EXPECT_EQ(std::string(result.GetEntry(1)->GetNumber()), "3");
    EXPECT_EQ(std::string(result.GetEntry(2)->GetNumber()), "4");
    EXPECT_EQ(std::string(result.GetEntry(2)->GetChartName()), "DMC");
    EXPECT_EQ(std::string(CEditThreadChartsDlg::RememberedChart()), "DMC");
}

TEST_F(ChartDialogTest, SelectColourHidesTheEditControlsAndEnterDoesNotClose)
{
    AddChart(0, "DMC", "DMC.LST", kFourColours);
    CChartColumn result;
    CEditThreadChartsDlg dialog(0, &result, 0, 0, 1, 0, 0, nullptr);
    HWND none = nullptr;
    RunDialog(
        dialog,
        [&](CEditThreadChartsDlg& d) {
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(d.m_hWnd, 1069)));
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(d.m_hWnd, 1038)));
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(d.m_hWnd, 1048)));
            SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
            EXPECT_TRUE(IsWindow(d.m_hWnd));
            // A double click chooses and closes.
            SimulateDoubleClickAt(CellControlOf(d, 2), 2, 2);
        },
        DropOnCell(&none));
    ASSERT_EQ(result.GetCount(), 1);
    EXPECT_EQ(std::string(result.GetEntry(0)->GetNumber()), "3");
}

TEST_F(ChartDialogTest, ATypedNumberIsShownAndHighlightedAndEnterTakesIt)
{
    // Eight columns of two colours: six columns fit, so "666" in the last
    // one starts out of view.
    std::string chart;
    for (int column = 0; column < 8; ++column) {
        if (column > 0)
            chart += "*\r\n";
        for (int entry = 0; entry < 2; ++entry) {
            const std::string number = column == 7 && entry == 1 ? "666" : std::to_string(10 * column + entry);
            chart += "0 240 120 " + number + " N" + number + "\r\n";
        }
    }
    AddChart(0, "DMC", "DMC.LST", chart.c_str());
    const int key666 = 7 * 65536 + 1;
    for (int add : {1, 0}) {
        SCOPED_TRACE(add ? "Add Colours" : "Select Colour");
        CChartColumn result;
        CEditThreadChartsDlg dialog(0, &result, add, 0, 1, 0, 0, nullptr);
        HWND none = nullptr;
        const INT_PTR answer = RunDialog(
            dialog,
            [&](CEditThreadChartsDlg& d) {
                ASSERT_EQ(d.GetVisibleColumns(), 6);
                EXPECT_EQ(d.GetCellControlId(key666), 0);
                HWND numbers = GetDlgItem(d.m_hWnd, 1048);
                SetFocus(numbers);
                SimulateTyping(numbers, "66");
                EXPECT_EQ(d.GetCellControlId(key666), 0);
                SimulateTyping(numbers, "6");
                EXPECT_NE(d.GetCellControlId(key666), 0);
                EXPECT_EQ(d.IsCellHighlighted(key666), 1);
                EXPECT_EQ(d.IsCellHighlighted(0), 0);
                // Highlighted is not yet chosen.
                EXPECT_EQ(d.GetStripCount(), 0);
                SimulateKey(numbers, VK_RETURN);
            },
            DropOnCell(&none));
        EXPECT_EQ(answer, IDOK);
        ASSERT_EQ(result.GetCount(), 1);
        EXPECT_EQ(std::string(result.GetEntry(0)->GetNumber()), "666");
    }
}

// Eight chart columns of two colours each; the first column's two entries
// share one colour, every other entry has its own.
std::string EightColumnsOfTwo()
{
    std::string chart;
    for (int column = 0; column < 8; ++column) {
        if (column > 0)
            chart += "*\r\n";
        for (int entry = 0; entry < 2; ++entry) {
            const int hue = column == 0 ? 0 : 20 * column + 10 * entry;
            const std::string number = std::to_string(10 * column + entry);
            chart += std::to_string(hue) + " 240 120 " + number + " N" + number + "\r\n";
        }
    }
    return chart;
}

// The grid scrolls by chart column: a line one, a page three, kept within
// the last first column that still fills the six screen columns. With
// eight columns of two entries each taking one screen column, that is
// column 2 (columns 2 to 7 fill the six).
TEST_F(ChartDialogTest, TheGridScrollsByChartColumnUpToTheLastThatFillsTheView)
{
    AddChart(0, "DMC", "DMC.LST", EightColumnsOfTwo().c_str());
    CChartColumn result;
    CEditThreadChartsDlg dialog(0, &result, 1, 0, 1, 0, 0, nullptr);
    std::vector<int> firstColumns;
    std::vector<bool> lastShown;
    RunDialog(dialog, [&](CEditThreadChartsDlg& d) {
        ASSERT_EQ(d.GetVisibleColumns(), 6);
        HWND bar = GetDlgItem(d.m_hWnd, 1071);
        for (int code : {SB_LINERIGHT, SB_PAGERIGHT, SB_LINELEFT, SB_PAGELEFT, SB_RIGHT, SB_LEFT}) {
            SendMessage(d.m_hWnd, WM_HSCROLL, MAKEWPARAM(code, 0), (LPARAM)bar);
            // The first screen column shows the first visible chart column.
            int first = -1;
            for (int column = 0; column < 8 && first < 0; ++column)
                if (d.GetCellControlId(column * 65536) == 4096)
                    first = column;
            firstColumns.push_back(first);
            lastShown.push_back(d.GetCellControlId(7 * 65536 + 1) != 0);
        }
    });
    EXPECT_EQ(firstColumns, (std::vector<int>{1, 2, 1, 0, 2, 0}));
    EXPECT_EQ(lastShown, (std::vector<bool>{false, true, false, false, true, false}));
}

// Choosing many: a click chooses an entry once (a swatch in the strip) or
// unchooses it; each Ctrl-click chooses it once more (another swatch, and
// the count on its cell). Unchoosing takes every swatch of the entry's
// colour out of the strip, also the one another entry of that colour put
// there, whose own count stays.
TEST_F(ChartDialogTest, CtrlClicksCountChoicesAndUnchoosingTakesEverySwatchOfTheColour)
{
    AddChart(0, "DMC", "DMC.LST", EightColumnsOfTwo().c_str());
    CChartColumn result;
    CEditThreadChartsDlg dialog(0, &result, 1, 0, 1, 0, 0, nullptr);
    std::vector<int> counts, strips;
    HWND none = nullptr;
    RunDialog(dialog, [&](CEditThreadChartsDlg& d) {
        const int other = 65536; // column 1, entry 0: a colour of its own
        auto click = [&](int key, bool control) {
            HWND cell = CellControlOf(d, key);
            SimulateModifiersHeld(false, control);
            SendMessage(cell, WM_LBUTTONDOWN, MK_LBUTTON | (control ? MK_CONTROL : 0), MAKELPARAM(2, 2));
            SendMessage(cell, WM_LBUTTONUP, control ? MK_CONTROL : 0, MAKELPARAM(2, 2));
            SimulateModifiersHeld(false, false);
            counts.push_back(d.IsCellHighlighted(0));
            strips.push_back(d.GetStripCount());
        };
        click(0, false);
        click(0, true);
        click(0, true);
        click(other, false);
        click(1, false); // entry 1 of column 0: the same colour as entry 0
        click(0, false);
        EXPECT_EQ(d.IsCellHighlighted(1), 1);
        EXPECT_EQ(d.IsCellHighlighted(other), 1);
    }, DropOnCell(&none));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3, 3, 0}));
    // 3 swatches of entry 0, one of the other colour, one of entry 1;
    // unchoosing entry 0 takes its three and entry 1's: one left.
    EXPECT_EQ(strips, (std::vector<int>{1, 2, 3, 4, 5, 1}));
}

TEST_F(ChartDialogTest, DraggingACellPutsItsEntryInFrontOfTheOneDroppedOn)
{
    struct Case {
        int from;
        int onto;
        std::vector<std::string> order;
    };
    const Case cases[] = {{0, 2, {"2", "1", "3", "4"}}, {3, 1, {"1", "4", "2", "3"}}};
    for (const Case& c : cases) {
        AddChart(0, "DMC", "DMC.LST", kFourColours);
        CChartColumn result;
        CEditThreadChartsDlg dialog(0, &result, 0, 1, 1, 0, 0, nullptr);
        HWND target = nullptr;
        RunDialog(
            dialog,
            [&](CEditThreadChartsDlg& d) {
                target = CellControlOf(d, c.onto);
                SimulateClick(CellControlOf(d, c.from));
                EXPECT_EQ(Numbers(*d.GetCurrentChart(), 0), c.order);
                // The selection follows the moved entry.
                int column = 0, entry = 0;
                CEditThreadChartsDlg::SplitCellKey(d.GetSelectedKey(), &column, &entry);
                EXPECT_EQ(std::string(d.GetCurrentChart()->GetNumber(column, entry)),
                          std::to_string(c.from + 1));
                EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d.m_hWnd, 1069)));
                target = nullptr;
                SimulateClick(GetDlgItem(d.m_hWnd, 1310));
            },
            DropOnCell(&target));
        CThreadChart saved;
        ASSERT_TRUE(saved.LoadByName("DMC"));
        EXPECT_EQ(Numbers(saved, 0), c.order);
    }
}

TEST_F(ChartDialogTest, TheCellMenuRenamesCutsAndPastesAndOkSavesTheListFile)
{
    AddChart(0, "DMC", "DMC.LST", kFourColours);
    CChartColumn result;
    CEditThreadChartsDlg dialog(0, &result, 0, 1, 1, 0, 0, nullptr);
    std::vector<int> menu;
    int choice = 0;
    HWND none = nullptr;
    auto others = [&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::PopupMenu) {
            menu.clear();
            for (int i = 0; i < GetMenuItemCount((HMENU)request.data); ++i)
                menu.push_back((int)GetMenuItemID((HMENU)request.data, i));
            return choice;
        }
        if (request.kind == ModalKind::Dialog && request.id == 164) {
            // The chart name of a catalogue chart cannot be changed.
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(request.window, 1073)));
            SetDlgItemText(request.window, 2793, "Cherry");
            SendMessage(request.window, WM_COMMAND, IDOK, 0);
            return IDOK;
        }
        return DropOnCell(&none)(request);
    };
    RunDialog(
        dialog,
        [&](CEditThreadChartsDlg& d) {
            auto rightClick = [&](int key, int command) {
                choice = command;
                SimulateRightClickAt(CellControlOf(d, key), 2, 2);
                PumpPendingMessages();
            };
            rightClick(1, 5001);
            EXPECT_EQ(std::string(d.GetCurrentChart()->GetEntry(0, 1).GetName()), "Cherry");
            // The first entry has no Insert Column Break, the last no Add.
            rightClick(0, 0);
            EXPECT_EQ(std::count(menu.begin(), menu.end(), 5012), 0);
            EXPECT_EQ(std::count(menu.begin(), menu.end(), 5002), 1);
            EXPECT_EQ(std::count(menu.begin(), menu.end(), 5013), 0);
            // Cut the second entry (the selection goes with it), paste it
            // in front of the fourth.
            rightClick(1, 5003);
            EXPECT_EQ(d.GetSelectedKey(), -1);
            EXPECT_EQ(Numbers(*d.GetCurrentChart(), 0), (std::vector<std::string>{"1", "3", "4"}));
            rightClick(2, 5005);
            EXPECT_EQ(Numbers(*d.GetCurrentChart(), 0), (std::vector<std::string>{"1", "3", "2", "4"}));
            // Insert Column Break on the third entry makes a column "2".
            rightClick(2, 5012);
            EXPECT_EQ(d.GetCurrentChart()->GetColumnCount(), 2);
            // Add Column Break on the first entry breaks after it.
            rightClick(0, 5002);
            EXPECT_EQ(d.GetCurrentChart()->GetColumnCount(), 3);
            SimulateClick(GetDlgItem(d.m_hWnd, 1310));
        },
        others);
    CThreadChart saved;
    ASSERT_TRUE(saved.LoadByName("DMC"));
    ASSERT_EQ(saved.GetColumnCount(), 3);
    EXPECT_EQ(Numbers(saved, 0), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Numbers(saved, 1), (std::vector<std::string>{"3"}));
    EXPECT_EQ(Numbers(saved, 2), (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(std::string(saved.GetEntry(2, 0).GetName()), "Cherry");
}

TEST_F(ChartDialogTest, CancelAsksBeforeChangedChartsAreLost)
{
    AddChart(0, "DMC", "DMC.LST", kFourColours);
    CThreadChart before;
    ASSERT_TRUE(before.LoadByName("DMC"));
    for (int answer : {IDNO, IDYES}) {
        CChartColumn result;
        CEditThreadChartsDlg dialog(0, &result, 0, 1, 1, 0, 0, nullptr);
        HWND none = nullptr;
        RunDialog(
            dialog,
            [&](CEditThreadChartsDlg& d) {
                SimulateClick(CellControlOf(d, 2));
                SetDlgItemText(d.m_hWnd, 1038, "300");
                SendMessage(d.m_hWnd, WM_COMMAND, MAKEWPARAM(1038, EN_KILLFOCUS), 0);
                char red[8] = {};
                GetDlgItemText(d.m_hWnd, 1038, red, sizeof red);
                EXPECT_STREQ(red, "255");
                EXPECT_EQ(GetRValue(d.GetCurrentChart()->GetRgb(0, 2)), 255);
                ExpectMessageBox box("Do you wish to save the changes?", answer);
                SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
            },
            DropOnCell(&none));
        CThreadChart after;
        ASSERT_TRUE(after.LoadByName("DMC"));
        if (answer == IDNO)
            EXPECT_EQ(after.GetRgb(0, 2), before.GetRgb(0, 2));
        else
            EXPECT_EQ(GetRValue(after.GetRgb(0, 2)), 255);
    }
}

TEST_F(ChartDialogTest, SortingInChartOrderAsksBeforeItReadsAnEditedChartAgain)
{
    AddChart(0, "DMC", "DMC.LST", kFourColours);
    CChartColumn result;
    CEditThreadChartsDlg dialog(0, &result, 0, 1, 1, 0, 0, nullptr);
    HWND none = nullptr;
    auto others = [&none](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.id == 434) {
            SendDlgItemMessage(request.window, 1637, CB_SETCURSEL, 0, 0);
            SendMessage(request.window, WM_COMMAND, IDOK, 0);
            return IDCANCEL;
        }
        return DropOnCell(&none)(request);
    };
    RunDialog(
        dialog,
        [&](CEditThreadChartsDlg& d) {
            SimulateClick(CellControlOf(d, 2));
            SetDlgItemText(d.m_hWnd, 1038, "255");
            SendMessage(d.m_hWnd, WM_COMMAND, MAKEWPARAM(1038, EN_KILLFOCUS), 0);
            {
                ExpectMessageBox box("Do you wish to save the changes?", IDYES);
                SimulateClick(GetDlgItem(d.m_hWnd, 2165));
            }
            // Read again from the list file, the edit is there.
            EXPECT_EQ(GetRValue(d.GetCurrentChart()->GetRgb(0, 2)), 255);
            EXPECT_EQ(d.GetSelectedKey(), -1);
            SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        },
        others);
    EXPECT_EQ(CEditThreadChartsDlg::ChartOrder(), 0);
}

TEST_F(ChartDialogTest, DeletingTheSelectedEntryLeavesNoSelectionBehind)
{
    AddChart(0, "DMC", "DMC.LST", "0 240 120 1 A\r\n");
    CChartColumn result;
    CEditThreadChartsDlg dialog(0, &result, 0, 1, 1, 0, 0, nullptr);
    HWND none = nullptr;
    auto others = [&none](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::PopupMenu)
            return 5009;
        return DropOnCell(&none)(request);
    };
    RunDialog(
        dialog,
        [&](CEditThreadChartsDlg& d) {
            SimulateRightClickAt(CellControlOf(d, 0), 2, 2);
            PumpPendingMessages();
            // The chart's last entry gives way to one grey default entry.
            ASSERT_EQ(d.GetCurrentChart()->GetTotalCount(), 1);
            EXPECT_EQ(d.GetCurrentChart()->GetRgb(0, 0), RGB(128, 128, 128));
            EXPECT_EQ(d.GetSelectedKey(), -1);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d.m_hWnd, 1038)));
            // Commands without a selection change nothing.
            SendMessage(d.m_hWnd, WM_COMMAND, 5009, 0);
            EXPECT_EQ(d.GetCurrentChart()->GetTotalCount(), 1);
            ExpectMessageBox box("Do you wish to save the changes?", IDNO);
            SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        },
        others);
}

TEST_F(ChartDialogTest, FabricCountsConvertBetweenInchAndTenCentimetres)
{
    // 14 per inch is 55 per 10 cm; a second click on "10 cm" converts
    // nothing; OK hands back 55 per 10 cm as 13.97 per inch.
    CFabricInformationDlg dialog("Zweigart", "3281", "Aida", "Aida", 14.0, 0, nullptr);
    ModalRecorder recorder([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND d = request.window;
        auto count = [d] {
            char text[16] = {};
            GetDlgItemText(d, 1430, text, sizeof text);
            return std::string(text);
        };
        EXPECT_EQ(count(), "14");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 1073)));
        SimulateClick(GetDlgItem(d, 1666));
        EXPECT_EQ(count(), "55");
        SimulateClick(GetDlgItem(d, 1666));
        EXPECT_EQ(count(), "55");
        SendMessage(d, WM_COMMAND, IDOK, 0);
        return IDOK;
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NEAR(dialog.GetCountPerInch(), 13.97, 1e-9);
}

TEST_F(ChartDialogTest, ChartPreferenceMovesOnlyTheMakersChartsToTheFront)
{
    const char* names[] = {"DMC", "Anchor", "Madeira", "Anchor Pearl", "Anchor"};
    for (int i = 0; i < 5; ++i) {
        CChartListItem item;
        item.m_menuName = names[i];
        item.m_fileName.Format("F%d.LST", i);
        item.Save(i);
    }
    CChartListItem extra;
    extra.m_menuName = "Stale";
    extra.m_fileName = "S.LST";
    extra.Save(7);
    CSetupChartPreferenceDlg dialog(nullptr);
    ModalRecorder recorder([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        SendDlgItemMessage(request.window, 2161, LB_SETCURSEL, 1, 0);
        SendMessage(request.window, WM_COMMAND, IDOK, 0);
        return IDCANCEL;
    });
    dialog.DoModal();
    std::vector<std::string> order;
    for (int i = 0; i < 10; ++i) {
        CChartListItem item;
        if (item.Load(i))
            order.push_back((const char*)item.m_menuName);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Anchor", "Anchor", "DMC", "Madeira", "Anchor Pearl"}));
}

TEST_F(ChartDialogTest, SortChartAnswersNumberUnlessChartOrderIsChosen)
{
    for (int choice : {-1, 0, 1}) {
        int result = 7;
        CSortChartDlg dialog(&result, nullptr);
        ModalRecorder recorder([choice](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            SendDlgItemMessage(request.window, 1637, CB_SETCURSEL, (WPARAM)choice, 0);
            SendMessage(request.window, WM_COMMAND, IDOK, 0);
            return IDOK;
        });
        dialog.DoModal();
        EXPECT_EQ(result, choice == 0 ? 0 : 1) << choice;
    }
}

TEST_F(ChartDialogTest, SetupThreadChartsRewritesTheListWholeAndAddsLstToBareFileNames)
{
    for (int i = 0; i < 15; ++i) {
        CChartListItem item;
        item.m_menuName.Format("Chart %d", i);
        item.m_fileName.Format("C%d.LST", i);
        item.Save(i);
    }
    WriteProgramFile("C0.LST", kFourColours);
    std::vector<std::string> editCaptions;
    ModalRecorder recorder([&editCaptions](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::MessageBox)
            return IDYES;
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND d = request.window;
        if (request.id == 161) {
            char caption[64] = {};
            GetWindowText(d, caption, sizeof caption);
            editCaptions.push_back(caption);
            SetDlgItemText(d, 1022, "Mine");
            SetDlgItemText(d, 1007, "mine");
            SendMessage(d, WM_COMMAND, IDOK, 0);
            return IDCANCEL;
        }
        if (request.id == IDD_EDIT_THREAD_CHARTS) {
            // The new chart takes two colours of the first chart listed.
            SetDlgItemText(d, 1048, "1 3");
            SendMessage(d, WM_COMMAND, 1310, 0);
            return IDCANCEL;
        }
        if (request.id != 160)
            return std::nullopt;
        // Three deletions of the first item, then a new chart at the end.
        for (int i = 0; i < 3; ++i) {
            SendDlgItemMessage(d, 1020, LB_SETCURSEL, 0, 0);
            SendMessage(d, WM_COMMAND, 1014, 0);
        }
        SendMessage(d, WM_COMMAND, 1021, 0);
        // Move Up on the first item changes nothing.
        SendDlgItemMessage(d, 1020, LB_SETCURSEL, 0, 0);
        SendMessage(d, WM_COMMAND, 1051, 0);
        SendMessage(d, WM_COMMAND, IDOK, 0);
        return IDCANCEL;
    });
    CSetupThreadChartsDlg dialog(nullptr, FALSE);
    dialog.DoModal();
    EXPECT_EQ(editCaptions, (std::vector<std::string>{"Create New Thread Chart"}));
    std::vector<std::string> names;
    CChartListItem last;
    for (int i = 0; i < 200; ++i) {
        CChartListItem item;
        if (item.Load(i)) {
            names.push_back((const char*)item.m_menuName);
            last = item;
        }
    }
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names.front(), "Chart 3");
    EXPECT_EQ(names.back(), "Mine");
    EXPECT_EQ(std::string(last.m_fileName), "mine.lst");
    // Items 13 and 14 of the old list are gone.
    CChartListItem stale;
    EXPECT_FALSE(stale.Load(13));
    // The new chart's list file was written with the chosen colours.
    CThreadChart mine;
    ASSERT_TRUE(mine.LoadByName("Mine"));
    EXPECT_EQ(Numbers(mine, 0), (std::vector<std::string>{"1", "3"}));
}

TEST_F(ChartDialogTest, SelectColourChartsChecksExactlyTheListedCharts)
{
    const char* names[] = {"DMC", "Anchor", "Madeira", "DMC Pearl Cotton No 3"};
    for (int i = 0; i < 4; ++i) {
        CChartListItem item;
        item.m_menuName = names[i];
        item.m_fileName.Format("F%d.LST", i);
        item.Save(i);
    }
    struct Case {
        const char* before;
        std::vector<const char*> uncheck;
        const char* after;
    };
    const Case cases[] = {{"DMC,Anchor", {}, "DMC,Anchor"}, {"DMC,Anchor", {"DMC", "Anchor"}, ""}, {"Pearl,Madeira", {}, "Madeira"}};
    for (const Case& c : cases) {
        CString charts = c.before;
        CSelectColourChartsDlg dialog(&charts, nullptr);
        ModalRecorder recorder([&c](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            CCheckListBox& list = static_cast<CSelectColourChartsDlg*>(request.data)->GetList();
            for (const char* name : c.uncheck)
                list.SetCheck(list.FindStringExact(-1, name), 0);
            SendMessage(request.window, WM_COMMAND, IDOK, 0);
            return IDCANCEL;
        });
        dialog.DoModal();
        EXPECT_EQ(std::string(charts), c.after) << c.before;
    }
}

TEST_F(ChartDialogTest, MakerTabsListTheirChartsAndTheInformationLinesCarryTheChartsTexts)
{
    AddChart(0, "DMC", "DMC.LST", kFourColours);
    AddChart(1, "Anchor", "ANCHOR.LST", kFourColours);
    AddChart(2, "DMC Pearl Cotton No 5 skeins", "DMCPC5S.LST", kFourColours);
    AddChart(3, "My Own", "MYOWN.LST", kFourColours);
    CString notice, credit;
    GetChartNotice(&notice, "DMC Pearl Cotton No 5 skeins");
    GetChartCredit(&credit, "DMC Pearl Cotton No 5 skeins");
    CChartColumn result;
    CEditThreadChartsDlg dialog(0, &result, 1, 0, 1, 0, 0, nullptr);
    HWND none = nullptr;
    RunDialog(
        dialog,
        [&](CEditThreadChartsDlg& d) {
            HWND makers = GetDlgItem(d.m_hWnd, 2783);
            HWND charts = GetDlgItem(d.m_hWnd, 1025);
            EXPECT_EQ(TabItemTexts(makers), (std::vector<std::string>{"<All>", "DMC", "Anchor", ""}));
            EXPECT_EQ(TabItemTexts(charts).size(), 4u);
            // The DMC maker lists its two charts, in chart order.
            SendMessage(makers, TCM_SETCURSEL, 1, 0);
            NMHDR change{makers, 2783, (UINT)TCN_SELCHANGE};
            SendMessage(d.m_hWnd, WM_NOTIFY, 2783, (LPARAM)&change);
            EXPECT_EQ(TabItemTexts(charts), (std::vector<std::string>{"DMC", "DMC Pearl Cotton No 5 skeins"}));
            SendMessage(charts, TCM_SETCURSEL, 1, 0);
            NMHDR chart{charts, 1025, (UINT)TCN_SELCHANGE};
            SendMessage(d.m_hWnd, WM_NOTIFY, 1025, (LPARAM)&chart);
            char upper[512] = {}, lower[512] = {};
            GetDlgItemText(d.m_hWnd, 1301, upper, sizeof upper);
            GetDlgItemText(d.m_hWnd, 1300, lower, sizeof lower);
            // The note names the variegated columns; a notice, when the
            // chart has one, takes the lower line and moves the credit up.
            const std::string note = "Columns 24-26 represent variegated threads";
            if (notice.IsEmpty()) {
                EXPECT_EQ(std::string(upper), note);
                EXPECT_EQ(std::string(lower), std::string(credit));
            } else {
                EXPECT_EQ(std::string(lower), std::string(notice));
                EXPECT_EQ(std::string(upper), std::string(credit) + "     " + note);
            }
            SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        },
        DropOnCell(&none));
}

TEST_F(ChartDialogTest, TheRememberedChartOpensOnItsMakersTabEvenWithoutAMaker)
{
    // "My Own" is a chart of the user's, with no catalogue record: its
    // maker tab has no text, and it is selected like DMC's when the chart
    // was the one shown last.
    AddChart(0, "DMC", "DMC.LST", kFourColours);
    AddChart(1, "Anchor", "ANCHOR.LST", kFourColours);
    AddChart(2, "My Own", "MYOWN.LST", kFourColours);
    const struct {
        const char* remembered;
        int makerTab;
        std::vector<std::string> charts;
    } cases[] = {
        {"My Own", 3, {"My Own"}},
        {"DMC", 1, {"DMC"}},
        {"", 0, {"DMC", "Anchor", "My Own"}},
    };
    for (const auto& c : cases) {
        CEditThreadChartsDlg::RememberedChart() = c.remembered;
        CChartColumn result;
        CEditThreadChartsDlg dialog(0, &result, 1, 0, 1, 0, 0, nullptr);
        HWND none = nullptr;
        RunDialog(
            dialog,
            [&](CEditThreadChartsDlg& d) {
                HWND makers = GetDlgItem(d.m_hWnd, 2783);
                EXPECT_EQ((int)SendMessage(makers, TCM_GETCURSEL, 0, 0), c.makerTab) << c.remembered;
                EXPECT_EQ(TabItemTexts(GetDlgItem(d.m_hWnd, 1025)), c.charts) << c.remembered;
                SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
            },
            DropOnCell(&none));
    }
}

// An entry copied from one chart and pasted into another keeps its
// equivalents under the charts they name: the source lists Anchor first,
// the target Sulky first, so the pasted 403 must land at the target's
// Anchor place (added after Sulky), not at its Sulky place.
TEST_F(ChartDialogTest, PastingIntoAnotherChartKeepsEachEquivalentWithItsChart)
{
    AddChunkedChart(0, "DMC", "DMC.LST", {{"310", RGB(0, 0, 0), "403"}}, "Anchor");
    AddChunkedChart(1, "Madeira", "MADEIRA.LST", {{"2400", RGB(0, 0, 0), "2001"}}, "Sulky");
    CChartColumn result;
    CEditThreadChartsDlg dialog(0, &result, 0, 1, 1, 0, 0, nullptr);
    int choice = 0;
    HWND none = nullptr;
    auto others = [&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::PopupMenu)
            return choice;
        return DropOnCell(&none)(request);
    };
    RunDialog(
        dialog,
        [&](CEditThreadChartsDlg& d) {
            choice = 5004;
            SimulateRightClickAt(CellControlOf(d, 0), 2, 2);
            PumpPendingMessages();
            HWND charts = GetDlgItem(d.m_hWnd, 1025);
            SendMessage(charts, TCM_SETCURSEL, 1, 0);
            NMHDR chart{charts, 1025, (UINT)TCN_SELCHANGE};
            SendMessage(d.m_hWnd, WM_NOTIFY, 1025, (LPARAM)&chart);
            choice = 5005;
            SimulateRightClickAt(CellControlOf(d, 0), 2, 2);
            PumpPendingMessages();
            SimulateClick(GetDlgItem(d.m_hWnd, 1310));
        },
        others);
    CThreadChart saved;
    ASSERT_TRUE(saved.LoadByName("Madeira"));
    EXPECT_EQ(Numbers(saved, 0), (std::vector<std::string>{"310", "2400"}));
    EXPECT_EQ(saved.GetEquivalent(0, 0, saved.FindOrAddEquivalentChart("Sulky")), CString());
    EXPECT_EQ(saved.GetEquivalent(0, 0, saved.FindOrAddEquivalentChart("Anchor")), CString("403"));
    EXPECT_EQ(saved.GetEquivalent(0, 1, saved.FindOrAddEquivalentChart("Sulky")), CString("2001"));
}

// Select User Thread Chart lists the charts of the list that are not built
// in ("DMC" is); its OK opens User Chart Setup for the chosen chart. A new
// chart opens with the defaults (unit "Skein", printed unit length "8m",
// 6 strands, 8 metres); OK stores each typed value in its own place, so
// that the next opening shows them back; text that is not an integer in
// Strands is reported and writes nothing.
TEST_F(ChartDialogTest, UserChartSetupStoresEachFieldInItsOwnPlace)
{
    CChartListItem dmc;
    dmc.m_menuName = "DMC";
    dmc.m_fileName = "DMC.LST";
    dmc.Save(0);
    CChartListItem silks;
    silks.m_menuName = "My Silks";
    silks.m_fileName = "SILKS.LST";
    silks.Save(1);
    struct Typed {
        const char *unit, *lengthText, *strands, *length;
    };
    std::vector<std::string> listed, messages;
    std::vector<std::vector<std::string>> shown;
    auto run = [&](const Typed* typed) {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::MessageBox) {
                messages.push_back(request.text);
                return IDOK;
            }
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            HWND d = request.window;
            if (request.id == 4499) {
                listed.clear();
                const int count = (int)SendDlgItemMessage(d, 1020, LB_GETCOUNT, 0, 0);
                for (int i = 0; i < count; ++i) {
                    char text[64] = {};
                    SendDlgItemMessage(d, 1020, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
                    listed.push_back(text);
                }
                SendMessage(d, WM_COMMAND, IDOK, 0);
                return IDCANCEL;
            }
            if (request.id != 472)
                return std::nullopt;
            shown.push_back({DialogItemText(d, 2495), DialogItemText(d, 2502), DialogItemText(d, 2505),
                             DialogItemText(d, 2501)});
            if (typed) {
                SetDlgItemText(d, 2495, typed->unit);
                SetDlgItemText(d, 2502, typed->lengthText);
                SetDlgItemText(d, 2505, typed->strands);
                SetDlgItemText(d, 2501, typed->length);
                SendMessage(d, WM_COMMAND, IDOK, 0);
            }
            return IDCANCEL;
        });
        CSelectUserThreadChartDlg dialog(nullptr);
        dialog.DoModal();
    };
    const Typed notANumber{"Spool", "50m", "two", "50"};
    run(&notANumber);
    EXPECT_EQ(listed, (std::vector<std::string>{"My Silks"}));
    EXPECT_EQ(messages, (std::vector<std::string>{"Please enter an integer."}));
    EXPECT_FALSE(IsUserChart("My Silks"));
    const Typed spools{"Spool", "50m", "1", "50"};
    run(&spools);
    ASSERT_TRUE(IsUserChart("My Silks"));
    CString unit, lengthText;
    EXPECT_EQ(std::string(*GetChartUnitName(&unit, "My Silks")), "Spool");
    EXPECT_EQ(std::string(*GetChartUnitLengthText(&lengthText, "My Silks")), "50m");
    EXPECT_EQ(GetChartStrands("My Silks"), 1);
    EXPECT_DOUBLE_EQ(GetChartUnitLength("My Silks"), 50.0);
    run(nullptr);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], (std::vector<std::string>{"Skein", "8m", "6", "8"}));
    EXPECT_EQ(shown[2], (std::vector<std::string>{"Spool", "50m", "1", "50"}));
}

// With no chart of the user's in the list, Select User Thread Chart lists
// nothing and its OK opens no User Chart Setup. Once there is one, OK in
// User Chart Setup with its defaults untouched stores them as shown: unit
// "Skein", printed unit length "8m", 6 strands, 8 metres.
TEST_F(ChartDialogTest, SelectUserThreadChartWithoutUserChartsOpensNothingAndDefaultsAreStoredAsShown)
{
    CChartListItem dmc;
    dmc.m_menuName = "DMC";
    dmc.m_fileName = "DMC.LST";
    dmc.Save(0);
    int listed = -1, setups = 0;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        if (request.id == 4499) {
            listed = (int)SendDlgItemMessage(request.window, 1020, LB_GETCOUNT, 0, 0);
            SendDlgItemMessage(request.window, 1020, LB_SETCURSEL, 0, 0);
            SendMessage(request.window, WM_COMMAND, IDOK, 0);
            return IDOK;
        }
        if (request.id == 472) {
            setups++;
            SendMessage(request.window, WM_COMMAND, IDOK, 0);
            return IDOK;
        }
        return std::nullopt;
    });
    {
        CSelectUserThreadChartDlg dialog(nullptr);
        dialog.DoModal();
    }
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(setups, 0);

    CChartListItem wools;
    wools.m_menuName = "My Wools";
    wools.m_fileName = "WOOLS.LST";
    wools.Save(1);
    {
        CSelectUserThreadChartDlg dialog(nullptr);
        dialog.DoModal();
    }
    EXPECT_EQ(listed, 1);
    ASSERT_EQ(setups, 1);
    ASSERT_TRUE(IsUserChart("My Wools"));
    CString unit, lengthText;
    EXPECT_EQ(std::string(*GetChartUnitName(&unit, "My Wools")), "Skein");
    EXPECT_EQ(std::string(*GetChartUnitLengthText(&lengthText, "My Wools")), "8m");
    EXPECT_EQ(GetChartStrands("My Wools"), 6);
    EXPECT_DOUBLE_EQ(GetChartUnitLength("My Wools"), 8.0);
}

namespace {

// The six colour texts, Red, Green, Blue, Col, Sat and Int, as shown.
std::vector<std::string> ColourTexts(HWND dialog)
{
    std::vector<std::string> texts;
    for (int id : {1038, 1039, 1040, 1041, 1011, 1043})
        texts.push_back(DialogItemText(dialog, id));
    return texts;
}

void TypeColour(HWND dialog, const char* red, const char* green, const char* blue, const char* hue,
                const char* saturation, const char* intensity)
{
    const char* texts[] = {red, green, blue, hue, saturation, intensity};
    const int ids[] = {1038, 1039, 1040, 1041, 1011, 1043};
    for (int i = 0; i < 6; ++i)
        SetDlgItemText(dialog, ids[i], texts[i]);
}

} // namespace

// Leaving a colour edit or turning a spin recomputes the other three
// values and gives the selected entry its colour at once. Red, Green and
// Blue are read within 0..255, Col within 0..239, Sat and Int within
// 0..240; a spin adds its step to its text and the reading limits it.
TEST_F(ChartDialogTest, TheColourEditsAndSpinsLimitConvertAndColourTheEntryAtOnce)
{
    using Texts = std::vector<std::string>;
    const struct {
        const char* typed[6];
        int control;  // the edit left, or the spin turned
        int step;     // 0: an edit left
        Texts shown;
        COLORREF rgb;
    } cases[] = {
        // Worked by hand: hue 240 reads as 239; sector 5, f = 234,
        // q = (57600 - 240 x 234) x 240 / 57600 = 6, so (255, 0, 6 x 255 / 240 = 6).
        {{"", "", "", "240", "240", "240"}, 1041, 0, {"255", "0", "6", "239", "240", "240"}, RGB(255, 0, 6)},
        // Saturation -3 reads as 0: a grey of value 240, 240 x 255 / 240 = 255;
        // the hue text keeps what was read.
        {{"", "", "", "80", "-3", "240"}, 1011, 0, {"255", "255", "255", "80", "0", "240"}, RGB(255, 255, 255)},
        // Intensity 999 reads as 240; hue 160 is sector 4: (t, p, value) = (0, 0, 255).
        {{"", "", "", "160", "240", "999"}, 1043, 0, {"0", "0", "255", "160", "240", "240"}, RGB(0, 0, 255)},
        // Blue -5 reads as 0; (255, 255, 0) is yellow: hue 40, 240, 240.
        {{"255", "255", "-5", "", "", ""}, 1040, 0, {"255", "255", "0", "40", "240", "240"}, RGB(255, 255, 0)},
        // The Green spin one step up from 20: (10, 21, 30). By hand:
        // r' g' b' = 9, 19, 28; saturation (19 x 240 + 14) / 28 = 163;
        // h = (-10 x 240 + 9) / 19 + 960 = 835, hue (835 + 3) / 6 = 139.
        {{"10", "20", "30", "", "", ""}, 1045, 1, {"10", "21", "30", "139", "163", "28"}, RGB(10, 21, 30)},
        // The Col spin up from 239 writes 240, which reads as 239 again.
        {{"", "", "", "239", "240", "240"}, 1047, 1, {"255", "0", "6", "239", "240", "240"}, RGB(255, 0, 6)},
    };
    AddChart(0, "DMC", "DMC.LST", kFourColours);
    for (const auto& c : cases) {
        CChartColumn result;
        CEditThreadChartsDlg dialog(0, &result, 0, 1, 1, 0, 0, nullptr);
        HWND none = nullptr;
        RunDialog(
            dialog,
            [&](CEditThreadChartsDlg& d) {
                // A chart read from its text form counts as changed: saved
                // first, it starts unchanged.
                SimulateClick(GetDlgItem(d.m_hWnd, 1069));
                SimulateClick(CellControlOf(d, 1));
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d.m_hWnd, 1069))) << c.control;
                TypeColour(d.m_hWnd, c.typed[0], c.typed[1], c.typed[2], c.typed[3], c.typed[4], c.typed[5]);
                if (c.step) {
                    // The spin stands where the last reading put it.
                    const int edit = c.control == 1045 ? 1038 : 1041;
                    SendMessage(d.m_hWnd, WM_COMMAND, MAKEWPARAM(edit, EN_KILLFOCUS), 0);
                    SendSpinStep(d.m_hWnd, c.control, c.step);
                } else {
                    SendMessage(d.m_hWnd, WM_COMMAND, MAKEWPARAM(c.control, EN_KILLFOCUS), 0);
                }
                EXPECT_EQ(ColourTexts(d.m_hWnd), c.shown) << c.control;
                EXPECT_EQ(d.GetCurrentChart()->GetRgb(0, 1), c.rgb) << c.control;
                EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d.m_hWnd, 1069))) << c.control;
                ExpectMessageBox box("Do you wish to save the changes?", IDNO);
                SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
            },
            DropOnCell(&none));
    }
}

// Define Colour offers the entry's colour, fully open, with sixteen white
// custom colours; the colour chosen is the entry's and shows in the edits,
// and leaving an edit afterwards keeps it.
TEST_F(ChartDialogTest, DefineColourGivesTheEntryTheChosenColour)
{
    AddChart(0, "DMC", "DMC.LST", kFourColours);
    CChartColumn result;
    CEditThreadChartsDlg dialog(0, &result, 0, 1, 1, 0, 0, nullptr);
    HWND none = nullptr;
    COLORREF offered = 1;
    ModalHook others = [&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::PopupMenu)
            return 5006;
        if (request.kind == ModalKind::ColourDialog) {
            auto* colour = static_cast<ColourDialogRequest*>(request.data);
            offered = colour->initial;
            EXPECT_TRUE(colour->fullOpen);
            for (COLORREF custom : colour->customColours)
                EXPECT_EQ(custom, RGB(255, 255, 255));
            colour->chosen = RGB(1, 2, 3);
            return IDOK;
        }
        return DropOnCell(&none)(request);
    };
    RunDialog(
        dialog,
        [&](CEditThreadChartsDlg& d) {
            const COLORREF before = d.GetCurrentChart()->GetRgb(0, 2);
            SimulateRightClickAt(CellControlOf(d, 2), 2, 2);
            PumpPendingMessages();
            EXPECT_EQ(offered, before);
            EXPECT_EQ(d.GetCurrentChart()->GetRgb(0, 2), RGB(1, 2, 3));
            SendMessage(d.m_hWnd, WM_COMMAND, MAKEWPARAM(1039, EN_KILLFOCUS), 0);
            EXPECT_EQ(ColourTexts(d.m_hWnd)[0] + "," + ColourTexts(d.m_hWnd)[1] + "," + ColourTexts(d.m_hWnd)[2],
                      "1,2,3");
            EXPECT_EQ(d.GetCurrentChart()->GetRgb(0, 2), RGB(1, 2, 3));
            ExpectMessageBox box("Do you wish to save the changes?", IDNO);
            SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        },
        others);
}

namespace {

// A menu item as shown: its text, "+" in front when checked; empty when
// the menu has no such item.
std::string MenuItemShown(HMENU menu, int id)
{
    char text[64] = "";
    if (GetMenuString(menu, id, text, sizeof text, MF_BYCOMMAND) <= 0)
        return "";
    return std::string((GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) ? "+" : "") + text;
}

} // namespace

// The cell menu's marks and column commands on a tapestry chart of one
// column of ten entries numbered 1..10.
TEST_F(ChartDialogTest, TheCellMenuMarksEntriesAndBreaksAndJoinsColumns)
{
    std::string ten;
    for (int i = 1; i <= 10; ++i)
        ten += "0 240 120 " + std::to_string(i) + " N\r\n";
    AddChart(0, "DMC Tapestry", "DMCTAP.LST", ten.c_str());
    CChartColumn result;
    CEditThreadChartsDlg dialog(0, &result, 0, 1, 1, 0, 0, nullptr);
    HWND none = nullptr;
    int choice = 0;
    std::vector<std::string> shown;  // the mark items' texts, "+" when checked
    auto others = [&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::PopupMenu) {
            shown.clear();
            for (int id : {5007, 5015})
                if (std::string item = MenuItemShown((HMENU)request.data, id); !item.empty())
                    shown.push_back(item);
            return choice;
        }
        if (request.kind == ModalKind::Dialog && request.id == 328) {
            EXPECT_EQ(DialogItemText(request.window, 1477), "");
            SetDlgItemText(request.window, 1477, "Reds");
            SendMessage(request.window, WM_COMMAND, IDOK, 0);
            return IDOK;
        }
        return DropOnCell(&none)(request);
    };
    RunDialog(
        dialog,
        [&](CEditThreadChartsDlg& d) {
            CThreadChart& chart = *d.GetCurrentChart();
            auto rightClick = [&](int column, int entry, int command) {
                choice = command;
                SimulateRightClickAt(CellControlOf(d, column * 65536 + entry), 2, 2);
                PumpPendingMessages();
            };
            using Texts = std::vector<std::string>;
            // The background mark shows as "* " before the cell's label.
            rightClick(0, 2, 5007);
            EXPECT_EQ(shown, (Texts{"Set Background Colour", "Set Variegated"}));
            EXPECT_TRUE(chart.GetEntry(0, 2).IsBackground());
            EXPECT_EQ(std::string(d.GetCellLabel(2)).rfind("* ", 0), 0u) << d.GetCellLabel(2);
            rightClick(0, 2, 5015);
            EXPECT_EQ(shown, (Texts{"+Clear Background Colour", "Set Variegated"}));
            EXPECT_TRUE(chart.GetEntry(0, 2).IsVariegated(""));
            rightClick(0, 2, 5015);
            EXPECT_EQ(shown, (Texts{"+Clear Background Colour", "+Clear Variegated"}));
            EXPECT_FALSE(chart.GetEntry(0, 2).IsVariegated(""));
            // Add Colour puts a grey default after the entry, Insert Colour
            // in front of it: 1 2 3 _ 4 ... then _ 1 2 3 _ 4 ...
            rightClick(0, 2, 5010);
            rightClick(0, 0, 5011);
            ASSERT_EQ(Numbers(chart, 0), (Texts{"", "1", "2", "3", "", "4", "5", "6", "7", "8", "9", "10"}));
            EXPECT_EQ(chart.GetRgb(0, 0), RGB(128, 128, 128));
            rightClick(0, 4, 5009);
            rightClick(0, 0, 5009);
            // Insert Column Break on the fourth of ten: three stay, seven
            // make a new column, untitled so the grid titles it "2".
            rightClick(0, 3, 5012);
            EXPECT_EQ(Numbers(chart, 0), (Texts{"1", "2", "3"}));
            EXPECT_EQ(Numbers(chart, 1), (Texts{"4", "5", "6", "7", "8", "9", "10"}));
            EXPECT_EQ(std::string(chart.GetColumnTitle(1)), "");
            // Edit Column Title names the entry's column.
            rightClick(1, 0, 5014);
            EXPECT_EQ(std::string(chart.GetColumnTitle(1)), "Reds");
            EXPECT_EQ(std::string(chart.GetColumnTitle(0)), "");
            // Remove Column Break joins the column to the one before.
            rightClick(1, 2, 5013);
            EXPECT_EQ(chart.GetColumnCount(), 1);
            EXPECT_EQ(chart.GetColumnLength(0), 10);
            ExpectMessageBox box("Do you wish to save the changes?", IDNO);
            SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        },
        others);
}

// An entry the built-in list names as variegated (DMC 48..126) shows the
// mark checked; clearing it clears only the entry's own flag.
TEST_F(ChartDialogTest, ABuiltInVariegatedThreadStaysVariegatedWhenItsMarkIsCleared)
{
    AddChart(0, "DMC", "DMC.LST", "0 240 120 115 V\r\n");
    CChartColumn result;
    CEditThreadChartsDlg dialog(0, &result, 0, 1, 1, 0, 0, nullptr);
    HWND none = nullptr;
    std::string shown;
    auto others = [&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::PopupMenu) {
            shown = MenuItemShown((HMENU)request.data, 5015);
            return 5015;
        }
        return DropOnCell(&none)(request);
    };
    RunDialog(
        dialog,
        [&](CEditThreadChartsDlg& d) {
            SimulateRightClickAt(CellControlOf(d, 0), 2, 2);
            PumpPendingMessages();
            EXPECT_EQ(shown, "+Clear Variegated");
            CChartEntry entry = d.GetCurrentChart()->GetEntry(0, 0);
            EXPECT_TRUE(entry.IsVariegated(""));
            entry.SetNumber("3");
            EXPECT_FALSE(entry.IsVariegated("")) << "the entry's own flag stays clear";
            ExpectMessageBox box("Do you wish to save the changes?", IDNO);
            SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        },
        others);
}

// Choosing many: a Ctrl-click adds one to the entry's count and a swatch
// to the strip, a plain click on a chosen entry clears it and every
// swatch of its corrected colour, also those another entry of that colour
// put there.
TEST_F(ChartDialogTest, CtrlClicksCountChoicesAndAPlainClickClearsEverySwatchOfTheColour)
{
    // Entries 0 and 1 share one colour, entry 2 has its own.
    AddChart(0, "DMC", "DMC.LST", "0 240 120 1 A\r\n0 240 120 2 B\r\n80 240 120 3 C\r\n");
    CChartColumn result;
    CEditThreadChartsDlg dialog(0, &result, 1, 0, 1, 0, 0, nullptr);
    HWND none = nullptr;
    RunDialog(
        dialog,
        [&](CEditThreadChartsDlg& d) {
            // Pressed with Ctrl held, as the cell's window gets it.
            auto ctrlClick = [&](int key) {
                HWND cell = CellControlOf(d, key);
                SimulateModifiersHeld(false, true);
                SendMessage(cell, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(2, 2));
                SendMessage(cell, WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(2, 2));
                SimulateModifiersHeld(false, false);
            };
            for (int i = 0; i < 3; ++i)
                ctrlClick(1);
            ctrlClick(0);
            ctrlClick(2);
            EXPECT_EQ(d.IsCellHighlighted(1), 3);
            EXPECT_EQ(d.IsCellHighlighted(0), 1);
            EXPECT_EQ(d.GetStripCount(), 5);
            EXPECT_EQ(DialogItemText(d.m_hWnd, 2289), " 5 colours selected");
            // A plain click on entry 0 clears it and takes the four swatches
            // of its colour; entry 1 keeps its count.
            SimulateClick(CellControlOf(d, 0));
            EXPECT_EQ(d.IsCellHighlighted(0), 0);
            EXPECT_EQ(d.IsCellHighlighted(1), 3);
            EXPECT_EQ(d.GetStripCount(), 1);
            EXPECT_EQ(DialogItemText(d.m_hWnd, 2289), " 1 colours selected");
            // A plain click on an unchosen entry chooses it once.
            SimulateClick(CellControlOf(d, 0));
            EXPECT_EQ(d.IsCellHighlighted(0), 1);
            EXPECT_EQ(d.GetStripCount(), 2);
            SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        },
        DropOnCell(&none));
}

// Ten chart columns of one entry each, six shown at a time: the last
// useful first column is 4. Line steps by 1, page by 3, both limited to
// 0..4; the thumb scrolls when released, not while it is dragged.
TEST_F(ChartDialogTest, TheGridScrollsByColumnsWithinTheLastUsefulFirstColumn)
{
    std::string columns;
    for (int i = 1; i <= 10; ++i)
        columns += "0 240 120 " + std::to_string(i) + " N\r\n*\r\n";
    AddChart(0, "DMC", "DMC.LST", columns.c_str());
    CChartColumn result;
    CEditThreadChartsDlg dialog(0, &result, 0, 1, 1, 0, 0, nullptr);
    HWND none = nullptr;
    RunDialog(
        dialog,
        [&](CEditThreadChartsDlg& d) {
            ASSERT_EQ(d.GetCurrentChart()->GetColumnCount(), 10);
            EXPECT_EQ(d.GetVisibleColumns(), 6);
            EXPECT_EQ(d.GetMaxFirstColumn(), 4);
            HWND bar = GetDlgItem(d.m_hWnd, 1071);
            EXPECT_TRUE(IsWindowVisible(bar));
            const struct {
                int code, position, first;
            } steps[] = {
                {SB_LINERIGHT, 0, 1}, {SB_PAGERIGHT, 0, 4}, {SB_PAGERIGHT, 0, 4}, {SB_LINELEFT, 0, 3},
                {SB_THUMBTRACK, 0, 3}, {SB_THUMBPOSITION, 2, 2}, {SB_RIGHT, 0, 4},  {SB_LEFT, 0, 0},
                {SB_PAGELEFT, 0, 0},   {SB_LINELEFT, 0, 0},
            };
            for (const auto& s : steps) {
                SendMessage(d.m_hWnd, WM_HSCROLL, MAKEWPARAM(s.code, s.position), (LPARAM)bar);
                EXPECT_EQ(d.GetCurrentChart()->GetFirstVisibleColumn(), s.first) << s.code;
                // The first screen column shows the first visible chart column.
                EXPECT_NE(CellControlOf(d, s.first * 65536), nullptr) << s.code;
            }
            ExpectMessageBox box("Do you wish to save the changes?", IDNO);
            SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        },
        DropOnCell(&none));
}

// A cell's tool tip is its colour's name, cut to 79 characters.
TEST_F(ChartDialogTest, ACellsToolTipIsItsColourNameCutTo79Characters)
{
    const std::string name(86, 'x');
    const std::string longer = "0 240 120 1 " + name + "yz\r\n0 240 120 2 Short name\r\n";
    AddChart(0, "DMC", "DMC.LST", longer.c_str());
    CChartColumn result;
    CEditThreadChartsDlg dialog(0, &result, 0, 0, 1, 0, 0, nullptr);
    HWND none = nullptr;
    RunDialog(
        dialog,
        [&](CEditThreadChartsDlg& d) {
            // The text the tool tip asks the dialog for, naming its tool by
            // window.
            auto tip = [&](HWND tool) {
                TOOLTIPTEXT request{};
                request.hdr.hwndFrom = nullptr;
                request.hdr.idFrom = (UINT_PTR)tool;
                request.hdr.code = TTN_NEEDTEXT;
                request.uFlags = TTF_IDISHWND;
                SendMessage(d.m_hWnd, WM_NOTIFY, 0, (LPARAM)&request);
                return std::string(request.lpszText ? request.lpszText : "");
            };
            EXPECT_EQ(tip(CellControlOf(d, 0)), std::string(79, 'x'));
            EXPECT_EQ(tip(CellControlOf(d, 1)), "Short name");
            EXPECT_EQ(tip(GetDlgItem(d.m_hWnd, 1048)), "");
            // Resting the pointer on a cell: the dialog's tool tip window
            // takes the text it asked for.
            struct Look {
                HWND owner;
                HWND found;
            } look{d.m_hWnd, nullptr};
            EnumWindows(
                [](HWND window, LPARAM param) -> BOOL {
                    auto* l = reinterpret_cast<Look*>(param);
                    char name[64] = "";
                    GetClassName(window, name, sizeof name);
                    if (std::string(name) != TOOLTIPS_CLASS || GetWindow(window, GW_OWNER) != l->owner)
                        return TRUE;
                    l->found = window;
                    return FALSE;
                },
                (LPARAM)&look);
            ASSERT_NE(look.found, nullptr);
            SendMessage(look.found, TTM_SETDELAYTIME, TTDT_INITIAL, 0);
            SimulateMouseMove(CellControlOf(d, 1), 3, 3);
            PumpPendingMessages();
            char shown[128] = "";
            GetWindowText(look.found, shown, sizeof shown);
            EXPECT_STREQ(shown, "Short name");
            SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        },
        DropOnCell(&none));
}

// Edit Colour Chart, reached with Settings... of Setup Thread Charts:
// leaving a correction field or turning its spin keeps it within
// 0.01..100, OK refuses a missing file or menu name, stores what is typed
// without limiting it and gives a bare file name ".lst"; a registered
// chart keeps its name and file.
TEST_F(ChartDialogTest, EditColourChartLimitsTheCorrectionsItShowsAndStoresWhatOkReads)
{
    CChartListItem mine;
    mine.m_menuName = "Mine";
    mine.m_fileName = "MINE.LST";
    mine.Save(0);
    CChartListItem dmc;
    dmc.m_menuName = "DMC";
    dmc.m_fileName = "DMC.LST";
    dmc.Save(1);
    std::vector<std::string> captions;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND d = request.window;
        if (request.id == 161) {
            char caption[64] = {};
            GetWindowText(d, caption, sizeof caption);
            captions.push_back(caption);
            const bool registered = DialogItemText(d, 1022) == "DMC";
            for (int id : {1022, 1007, 1012})
                EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, id)) != FALSE, !registered) << id;
            if (registered) {
                SendMessage(d, WM_COMMAND, IDCANCEL, 0);
                return IDCANCEL;
            }
            auto spin = [d](int id) { return (int)SendDlgItemMessage(d, id, UDM_GETPOS32, 0, 0); };
            EXPECT_EQ(spin(1017), 100);
            EXPECT_EQ(spin(1018), 100);
            SetDlgItemText(d, 1010, "150");
            SendMessage(d, WM_COMMAND, MAKEWPARAM(1010, EN_KILLFOCUS), (LPARAM)GetDlgItem(d, 1010));
            EXPECT_EQ(DialogItemText(d, 1010), "100");
            EXPECT_EQ(spin(1017), 10000);
            SetDlgItemText(d, 1011, "0.001");
            SendMessage(d, WM_COMMAND, MAKEWPARAM(1011, EN_KILLFOCUS), (LPARAM)GetDlgItem(d, 1011));
            EXPECT_EQ(DialogItemText(d, 1011), "0.01");
            EXPECT_EQ(spin(1018), 1);
            // One step up from position 1: 2 / 100.
            NMUPDOWN change{};
            change.hdr.hwndFrom = GetDlgItem(d, 1018);
            change.hdr.idFrom = 1018;
            change.hdr.code = UDN_DELTAPOS;
            change.iPos = 1;
            change.iDelta = 1;
            SendMessage(d, WM_NOTIFY, 1018, (LPARAM)&change);
            EXPECT_EQ(DialogItemText(d, 1011), "0.02");
            {
                ExpectMessageBox box("A Filename must be specified", IDOK);
                SetDlgItemText(d, 1007, "");
                SendMessage(d, WM_COMMAND, IDOK, 0);
            }
            {
                ExpectMessageBox box("A menu name must be specified", IDOK);
                SetDlgItemText(d, 1007, "mine2");
                SetDlgItemText(d, 1022, "");
                SendMessage(d, WM_COMMAND, IDOK, 0);
            }
            EXPECT_TRUE(IsWindow(d)) << "both refusals keep the dialog open";
            SetDlgItemText(d, 1022, "Mine");
            SetDlgItemText(d, 1010, "0.005");
            SendMessage(d, WM_COMMAND, IDOK, 0);
            return IDOK;
        }
        if (request.id != 160)
            return std::nullopt;
        for (int item : {1, 0}) {
            SendDlgItemMessage(d, 1020, LB_SETCURSEL, item, 0);
            SendMessage(d, WM_COMMAND, 1024, 0);
        }
        SendMessage(d, WM_COMMAND, IDOK, 0);
        return IDOK;
    });
    CSetupThreadChartsDlg dialog(nullptr, FALSE);
    dialog.DoModal();
    EXPECT_EQ(captions, (std::vector<std::string>{"Thread Chart Settings", "Thread Chart Settings"}));
    CChartListItem stored;
    ASSERT_TRUE(stored.Load(0));
    EXPECT_EQ(std::string(stored.m_menuName), "Mine");
    EXPECT_EQ(std::string(stored.m_fileName), "mine2.lst");
    EXPECT_DOUBLE_EQ(stored.m_brightness, 0.005);
    EXPECT_DOUBLE_EQ(stored.m_saturation, 0.02);
}

// Save writes the current chart, Save All every loaded chart; each
// clears the marks that enable the buttons. Esc with a changed chart asks
// under the caption "Charts have changed".
TEST_F(ChartDialogTest, SaveAndSaveAllWriteTheChartsAndClearTheirMarks)
{
    AddChart(0, "DMC", "DMC.LST", kFourColours);
    CChartColumn result;
    CEditThreadChartsDlg dialog(0, &result, 0, 1, 1, 0, 0, nullptr);
    HWND none = nullptr;
    RunDialog(
        dialog,
        [&](CEditThreadChartsDlg& d) {
            HWND save = GetDlgItem(d.m_hWnd, 1069), saveAll = GetDlgItem(d.m_hWnd, 1070);
            // Read from its text form, the chart counts as changed.
            EXPECT_TRUE(IsWindowEnabled(save));
            EXPECT_TRUE(IsWindowEnabled(saveAll));
            SimulateClick(save);
            EXPECT_FALSE(IsWindowEnabled(save));
            EXPECT_FALSE(IsWindowEnabled(saveAll));
            EXPECT_NE(ReadProgramFile("DMC.LST"), kFourColours) << "written in the chunked form";
            SimulateClick(CellControlOf(d, 0));
            SetDlgItemText(d.m_hWnd, 1038, "7");
            SendMessage(d.m_hWnd, WM_COMMAND, MAKEWPARAM(1038, EN_KILLFOCUS), 0);
            EXPECT_TRUE(IsWindowEnabled(save));
            EXPECT_TRUE(IsWindowEnabled(saveAll));
            SimulateClick(saveAll);
            EXPECT_FALSE(IsWindowEnabled(save));
            EXPECT_FALSE(IsWindowEnabled(saveAll));
            SetDlgItemText(d.m_hWnd, 1038, "8");
            SendMessage(d.m_hWnd, WM_COMMAND, MAKEWPARAM(1038, EN_KILLFOCUS), 0);
            ExpectMessageBox box("Do you wish to save the changes?", IDNO);
            SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
            ASSERT_EQ(box.Seen().size(), 1u);
            EXPECT_EQ(box.Seen()[0].caption, "Charts have changed");
        },
        DropOnCell(&none));
    CThreadChart saved;
    ASSERT_TRUE(saved.LoadByName("DMC"));
    EXPECT_EQ(GetRValue(saved.GetRgb(0, 0)), 7) << "the colour Save All wrote, not the one No dropped";
}
