// Edit Conversion Charts, from its command: the rows of the colour chart
// by their numbers' leading digits, the equivalents edited in the second
// chart, the swatches, the clipboard table and OK writing the charts back.
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "palette/palette_commands.h"
#include "platform/base/global_memory.h"
#include "platform/framework/clipboard.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "resources/chart_dialogs.h"
#include "support/modal_expectations.h"
#include "threads/chart_list_item.h"
#include "threads/edit_conversion_charts_dlg.h"
#include "threads/thread_chart.h"
#include "threads_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

void Choose(HWND dialog, int list, int item)
{
    SendDlgItemMessage(dialog, list, CB_SETCURSEL, (WPARAM)item, 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, list));
}

class EditConversionChartsTest : public ThreadsTest {
protected:
    void SetUp() override
    {
        ThreadsTest::SetUp();
        RegisterChartDialogTemplates();
        SetChartDefineLevel(810);
        SetHasSetChartPreference(1);
        AddChunkedChart(0, "DMC", "dmc.lst",
                 {{"10", RGB(200, 0, 0), nullptr},
                  {"2", RGB(0, 200, 0), nullptr},
                  {"1", RGB(0, 0, 200), "403"},
                  {"B5200", RGB(250, 250, 250), nullptr},
                  {"Ecru", RGB(240, 230, 200), nullptr}});
        AddChunkedChart(1, "Anchor", "anc.lst", {{"403", RGB(10, 10, 10), nullptr}, {"47", RGB(180, 20, 30), nullptr}});
    }


    // Runs the dialog from its command with the colour list and the
    // conversion list set to the two charts, then lets act use it.
    static void RunOnPair(int colour, int conversion, const std::function<void(HWND, CEditConversionChartsDlg*)>& act)
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != IDD_EDIT_CONVERSION_CHARTS)
                return std::nullopt;
            Choose(request.window, 1218, colour);
            Choose(request.window, 1219, conversion);
            act(request.window, static_cast<CEditConversionChartsDlg*>(request.data));
            return IDCANCEL;
        });
        EXPECT_TRUE(RunPaletteCommand(4168));
    }
};

std::string ConversionText(HWND dialog, int id)
{
    char text[64] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// Typing an equivalent into an edit, as the user does.
void Type(HWND dialog, int id, const char* text)
{
    SetDlgItemText(dialog, id, text);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), (LPARAM)GetDlgItem(dialog, id));
}

std::string ClipboardText()
{
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HGLOBAL block = GetClipboardData(CF_TEXT)) {
        text.assign(static_cast<const char*>(GlobalLock(block)));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

TEST_F(EditConversionChartsTest, EquivalentsAreEditedCopiedAndSaved)
{
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_EDIT_CONVERSION_CHARTS)
            return std::nullopt;
        HWND dialog = request.window;
        auto* owner = static_cast<CEditConversionChartsDlg*>(request.data);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1220)));
        // The same chart twice: still nothing to edit, swatches grey and hidden.
        Choose(dialog, 1218, 0);
        Choose(dialog, 1219, 0);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1189)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 2393)));
        EXPECT_EQ(owner->GetSwatchColour(20), RGB(128, 128, 128));

        Choose(dialog, 1219, 1);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1220)));
        // Leading digits order the rows; numbers without any come first.
        const int labels[] = {1230, 1075, 1076, 1077, 1078, 1079};
        std::vector<std::string> shown;
        for (int id : labels)
            shown.push_back(ConversionText(dialog, id));
        EXPECT_EQ(shown, (std::vector<std::string>{"B5200", "Ecru", "1", "2", "10", ""}));
        EXPECT_EQ(ConversionText(dialog, 1222), "403");
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 2375))) << "1 has an equivalent";
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 2373))) << "B5200 has none";
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 2398))) << "no sixth row";
        // Typing an equivalent shows its colour at once.
        Type(dialog, 1223, "47");
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 2376)));
        CThreadChart anchor;
        anchor.LoadByName("Anchor");
        EXPECT_EQ(owner->GetSwatchColour(23), anchor.GetCorrectedRgb(0, 1));

        SimulateClick(GetDlgItem(dialog, 1189));
        SimulateClick(GetDlgItem(dialog, IDOK));
        return IDCANCEL;
    });
    EXPECT_TRUE(RunPaletteCommand(4168));
    EXPECT_EQ(ClipboardText(), "Conversion chart for DMC to Anchor\r\n"
                               " B5200 ->       \r\n"
                               "  Ecru ->       \r\n"
                               "     1 ->    403\r\n"
                               "     2 ->     47\r\n"
                               "    10 ->       \r\n");
    CThreadChart saved;
    ASSERT_TRUE(saved.LoadByName("DMC"));
    int column = 0, index = 0;
    ASSERT_TRUE(saved.FindByNumber("2", &column, &index));
    EXPECT_EQ(saved.GetEquivalent(column, index, saved.FindOrAddEquivalentChart("Anchor")), CString("47"));
}

// Cancel writes no chart, and a chart longer than 4,096 colours keeps all
// its rows in order.
TEST_F(EditConversionChartsTest, CancelWritesNothingAndLongChartsKeepEveryRow)
{
    std::vector<ListedThread> many;
    std::vector<std::string> numbers;
    for (int i = 4100; i > 0; --i)
        numbers.push_back(std::to_string(i));
    for (const std::string& number : numbers)
        many.push_back({number.c_str(), RGB(1, 2, 3), nullptr});
    AddChunkedChart(2, "Long", "long.lst", many);
    RunOnPair(2, 1, [&](HWND dialog, CEditConversionChartsDlg* owner) {
        EXPECT_EQ(owner->GetRowCount(), 4100);
        SendMessage(dialog, WM_VSCROLL, SB_BOTTOM, (LPARAM)GetDlgItem(dialog, 1231));
        EXPECT_EQ(ConversionText(dialog, 1092), "4100");
        EXPECT_EQ(ConversionText(dialog, 1230), "4081");
        Type(dialog, 1220, "403");
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
    });
    CThreadChart unchanged;
    ASSERT_TRUE(unchanged.LoadByName("Long"));
    int column = 0, index = 0;
    ASSERT_TRUE(unchanged.FindByNumber("4081", &column, &index));
    EXPECT_EQ(unchanged.GetEquivalent(column, index, unchanged.FindOrAddEquivalentChart("Anchor")), CString());
}

// A number listed twice keeps an equivalent for each listing: the edit of
// the first row and the stored equivalent of the second both survive OK.
TEST_F(EditConversionChartsTest, NumberListedTwiceKeepsBothEquivalents)
{
    AddChunkedChart(2, "Twice", "twice.lst", {{"5", RGB(1, 2, 3), nullptr}, {"5", RGB(4, 5, 6), "47"}});
    RunOnPair(2, 1, [&](HWND dialog, CEditConversionChartsDlg*) {
        // Equal keys keep the file order: the first 5 shows no equivalent.
        EXPECT_EQ(ConversionText(dialog, 1220), "");
        EXPECT_EQ(ConversionText(dialog, 1221), "47");
        Type(dialog, 1220, "403");
        SimulateClick(GetDlgItem(dialog, IDOK));
    });
    CThreadChart saved;
    ASSERT_TRUE(saved.LoadByName("Twice"));
    const int anchor = saved.FindOrAddEquivalentChart("Anchor");
    EXPECT_EQ(saved.GetEquivalent(0, 0, anchor), CString("403"));
    EXPECT_EQ(saved.GetEquivalent(0, 1, anchor), CString("47"));
}

} // namespace
