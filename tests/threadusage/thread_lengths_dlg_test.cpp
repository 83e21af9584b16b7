// Thread Lengths, reached through the Lengths button of Show as the Tools
// menu's Show... command opens it.
#include "key_table_fixture.h"

#include "platform/base/modal_hook.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "resources/thread_usage_dialogs.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "threadusage/manual_thread_lengths.h"
#include "threadusage/show_report_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

class ThreadLengthsDlgTest : public ThreadUsageTest {
protected:
    void SetUp() override
    {
        ThreadUsageTest::SetUp();
        RegisterThreadUsageDialogTemplates();
        Thread(1, "Black", "310");
        Thread(2, "Red", "321");
        Cell(0, 0, CCell(1));
        Cell(1, 0, CCell(2));
    }

    // Opens Show, presses Lengths and acts on Thread Lengths.
    void WithDialog(std::function<void(HWND)> act)
    {
        bool opened = false;
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            if (request.id == 166) {
                SimulateClick(GetDlgItem(request.window, 1953));
                return IDOK;
            }
            if (request.id != 370)
                return std::nullopt;
            opened = true;
            act(request.window);
            return IDOK;
        });
        RunShowReportCommand(nullptr);
        EXPECT_TRUE(opened);
    }

    static void Choose(HWND dialog, int combo, const char* text)
    {
        const LRESULT at = SendDlgItemMessage(dialog, combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text);
        ASSERT_GE(at, 0) << text;
        SendDlgItemMessage(dialog, combo, CB_SETCURSEL, (WPARAM)at, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, combo));
    }
    static void TypeLength(HWND dialog, const char* text)
    {
        SetDlgItemText(dialog, 1958, text);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1958, EN_KILLFOCUS), (LPARAM)GetDlgItem(dialog, 1958));
    }
    // A click on the line of the list: the list takes the focus and the
    // line is selected.
    static void ClickLine(HWND dialog, const char* text)
    {
        HWND list = GetDlgItem(dialog, 2025);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(2025, LBN_SETFOCUS), (LPARAM)list);
        const LRESULT at = SendMessage(list, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text);
        ASSERT_GE(at, 0) << text;
        SendMessage(list, LB_SETCURSEL, (WPARAM)at, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(2025, LBN_SELCHANGE), (LPARAM)list);
    }
    // Manual lengths of DMC threads, in metres.
    void Lengths(std::initializer_list<std::pair<const char*, double>> lengths)
    {
        for (const auto& [number, metres] : lengths) {
            CManualThreadLength entry;
            entry.SetChart("DMC");
            entry.SetNumber(number);
            entry.SetLength(metres);
            Doc().GetManualThreadLengths().Add(entry);
        }
    }
    double LengthOf(const char* number)
    {
        CManualThreadLengthList& list = Doc().GetManualThreadLengths();
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetAt(i).GetNumber() == number)
                return list.GetAt(i).GetLength();
        return -1.0;
    }
};

TEST_F(ThreadLengthsDlgTest, AddsAnEntryAndMarksTheDocumentChanged)
{
    Doc().SetChanged(FALSE);
    WithDialog([](HWND dialog) {
        // The two colours share one chart: one line.
        EXPECT_EQ(SendDlgItemMessage(dialog, 1995, CB_GETCOUNT, 0, 0), 1);
        Choose(dialog, 1995, "DMC");
        EXPECT_EQ(SendDlgItemMessage(dialog, 1960, CB_GETCOUNT, 0, 0), 2);
        Choose(dialog, 1960, "321");
        TypeLength(dialog, "12.5");
        SimulateClick(GetDlgItem(dialog, 1956));
        EXPECT_EQ(SendDlgItemMessage(dialog, 2025, LB_GETCOUNT, 0, 0), 1);
        EXPECT_EQ(DialogItemText(dialog, 1958), "0.0");
    });
    ASSERT_EQ(Doc().GetManualThreadLengths().GetCount(), 1);
    EXPECT_EQ(Doc().GetManualThreadLengths().GetAt(0).GetChart(), "DMC");
    EXPECT_EQ(Doc().GetManualThreadLengths().GetAt(0).GetNumber(), "321");
    EXPECT_EQ(Doc().GetManualThreadLengths().GetAt(0).GetLength(), 12.5);
    EXPECT_TRUE(Doc().IsChanged());
}

TEST_F(ThreadLengthsDlgTest, LengthsAreKeptInRangeAndZeroIsAsked)
{
    WithDialog([](HWND dialog) {
        TypeLength(dialog, "2500");
        EXPECT_EQ(DialogItemText(dialog, 1958), "1000.0");
        TypeLength(dialog, "0.05");
        EXPECT_EQ(DialogItemText(dialog, 1958), "0.0");
        Choose(dialog, 1995, "DMC");
        Choose(dialog, 1960, "310");
        {
            ExpectMessageBox no("You have entered 0 length.\n Is this correct?", IDNO);
            SimulateClick(GetDlgItem(dialog, 1956));
        }
        EXPECT_EQ(SendDlgItemMessage(dialog, 2025, LB_GETCOUNT, 0, 0), 0);
        {
            ExpectMessageBox yes("You have entered 0 length.\n Is this correct?", IDYES);
            SimulateClick(GetDlgItem(dialog, 1956));
        }
        {
            ExpectMessageBox twice(
                "Entry already exists for this Thread. Select from list box below to change length", IDOK);
            SimulateClick(GetDlgItem(dialog, 1956));
        }
    });
    ASSERT_EQ(Doc().GetManualThreadLengths().GetCount(), 1);
    EXPECT_EQ(Doc().GetManualThreadLengths().GetAt(0).GetLength(), 0.0);
}

// A step of the spin moves the length by a tenth, shows it as a number
// and enables Add; the length stays within 0 and 1000. Worked by hand:
// 12.5 is position 125, up one 126 = 12.6; 0.0 down one stays at 0,
// shown "0.0"; 999.9 up one is 1000, shown "1000.0"; 1000.0 up one stays.
TEST_F(ThreadLengthsDlgTest, ASpinStepMovesTheLengthByATenth)
{
    WithDialog([](HWND dialog) {
        const struct {
            const char* typed;
            int step;
            const char* shown;
        } cases[] = {
            {"12.5", 1, "12.6"}, {"12.5", -1, "12.4"}, {"0.0", -1, "0.0"}, {"999.9", 1, "1000.0"}, {"1000.0", 1, "1000.0"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            TypeLength(dialog, c.typed);
            EnableWindow(GetDlgItem(dialog, 1956), FALSE);
            SendSpinStep(dialog, 1959, c.step);
            EXPECT_EQ(DialogItemText(dialog, 1958), c.shown);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1956)));
        }
    });
}

// Update: a click on a line of the list turns Add into Update and shows
// the line's length; the length typed then replaces that entry's, the
// entries stay as many, and the buttons go back as they were. A length of
// 0.0 is asked about, and No keeps the entry as it was.
TEST_F(ThreadLengthsDlgTest, UpdateChangesTheLengthOfTheChosenLine)
{
    Lengths({{"310", 5.0}, {"321", 2.5}});
    Doc().SetChanged(FALSE);
    WithDialog([](HWND dialog) {
        EXPECT_EQ(SendDlgItemMessage(dialog, 2025, LB_GETCOUNT, 0, 0), 2);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1957)));
        ClickLine(dialog, "DMC 321");
        EXPECT_EQ(DialogItemText(dialog, 1956), "Update");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1956)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1957)));
        EXPECT_EQ(DialogItemText(dialog, 1958), "2.5");
        TypeLength(dialog, "12.5");
        SimulateClick(GetDlgItem(dialog, 1956));
        EXPECT_EQ(SendDlgItemMessage(dialog, 2025, LB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(DialogItemText(dialog, 1956), "Add");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1956)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1957)));
        EXPECT_EQ(SendDlgItemMessage(dialog, 2025, LB_GETCURSEL, 0, 0), LB_ERR);
        EXPECT_EQ(DialogItemText(dialog, 1958), "0.0");
        ClickLine(dialog, "DMC 310");
        EXPECT_EQ(DialogItemText(dialog, 1958), "5");
        TypeLength(dialog, "0.0");
        {
            ExpectMessageBox no("You have entered 0 length.\n Is this correct?", IDNO);
            SimulateClick(GetDlgItem(dialog, 1956));
        }
    });
    ASSERT_EQ(Doc().GetManualThreadLengths().GetCount(), 2);
    EXPECT_EQ(LengthOf("321"), 12.5);
    EXPECT_EQ(LengthOf("310"), 5.0);
    // A design whose lengths changed asks to be saved.
    EXPECT_TRUE(Doc().IsChanged());
}

// Remove takes away the entry of the chosen line and no other; with no
// line chosen it says there is nothing to remove.
TEST_F(ThreadLengthsDlgTest, RemoveTakesAwayTheChosenLineOnly)
{
    Lengths({{"310", 5.0}, {"321", 2.5}});
    Doc().SetChanged(FALSE);
    WithDialog([](HWND dialog) {
        ClickLine(dialog, "DMC 310");
        SimulateClick(GetDlgItem(dialog, 1957));
        EXPECT_EQ(SendDlgItemMessage(dialog, 2025, LB_GETCOUNT, 0, 0), 1);
        char text[32] = "";
        SendDlgItemMessage(dialog, 2025, LB_GETTEXT, 0, (LPARAM)text);
        EXPECT_STREQ(text, "DMC 321");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1957)));
        // The list has the focus again, but no line is chosen.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(2025, LBN_SETFOCUS), (LPARAM)GetDlgItem(dialog, 2025));
        {
            ExpectMessageBox nothing("Nothing to remove", IDOK);
            SimulateClick(GetDlgItem(dialog, 1957));
        }
        EXPECT_EQ(SendDlgItemMessage(dialog, 2025, LB_GETCOUNT, 0, 0), 1);
    });
    ASSERT_EQ(Doc().GetManualThreadLengths().GetCount(), 1);
    EXPECT_EQ(Doc().GetManualThreadLengths().GetAt(0).GetNumber(), "321");
    EXPECT_EQ(LengthOf("321"), 2.5);
    EXPECT_TRUE(Doc().IsChanged());
}

} // namespace
