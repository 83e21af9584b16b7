// The Paragraph Style, Cell Style and Table Properties dialogs: clamping,
// spins, which controls show, and OK against Cancel.
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "support/dialog_driving.h"
#include "foundation/program_settings.h"
#include "resources/dialog_templates.h"
#include "support/modal_expectations.h"
#include "text/areas/paragraph_style.h"
#include "text/areas/text_area.h"

#include <gtest/gtest.h>

namespace {

void LoseFocus(HWND dialog, int id)
{
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), (LPARAM)GetDlgItem(dialog, id));
}

void Select(HWND dialog, int id, int index)
{
    SendDlgItemMessage(dialog, id, CB_SETCURSEL, (WPARAM)index, 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, id));
}

class FormatDialogs : public ::testing::Test {
protected:
    // Lengths in inches, as the worked examples give them.
    void SetUp() override
    {
        RegisterProgramDialogTemplates();
        metric = GetMetric();
        SetMetric(0);
    }
    void TearDown() override { SetMetric(metric); }
    int metric = 0;
};

} // namespace

TEST_F(FormatDialogs, ParagraphStyleClampsShowsAndWrites)
{
    CParagraphStyle style;
    style.leftIndent = -0.25;
    ScopedModalHook hook(DriveDialog(346, [](HWND dialog) {
        EXPECT_EQ((int)SendDlgItemMessage(dialog, 1787, UDM_GETPOS32, 0, 0), -3);
        SetDlgItemText(dialog, 1783, "200");
        LoseFocus(dialog, 1783);
        EXPECT_EQ(DialogItemText(dialog, 1783), "144 pt");
        // "(none)" leaves By disabled; Exactly shows the points, not the
        // factor.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1790)));
        Select(dialog, 1778, LINE_EXACTLY);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 1779)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 1776)));
        Select(dialog, 1789, INDENT_HANGING);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1790)));
    }));
    ASSERT_TRUE(style.EditDialog());
    EXPECT_EQ(style.spaceBefore, 144);
    EXPECT_EQ(style.lineRule, LINE_EXACTLY);
    EXPECT_EQ(style.specialIndent, INDENT_HANGING);
    EXPECT_DOUBLE_EQ(style.leftIndent, -0.25);
    EXPECT_DOUBLE_EQ(style.tabInterval, 0.5);
}

// Length spins count tenths of the number shown, rounded to the nearest:
// a factor of 1 stands at 10, tabs every 0.5 inch at 5, a left indent of
// 1.5 inches at 15; the factor and tab spins run 1 to 100 and the indent
// spins -100 to 100 (ten units either way).
TEST_F(FormatDialogs, LengthSpinsCountTenthsOfTheShownNumber)
{
    CParagraphStyle style;
    style.lineFactor = 1.0;
    style.tabInterval = 0.5;
    style.leftIndent = 1.5;
    struct Spin {
        int id, position, low, high;
    };
    const Spin spins[] = {{1777, 10, 1, 100}, {1793, 5, 1, 100}, {1787, 15, -100, 100}, {1788, 0, -100, 100}};
    ScopedModalHook hook(DriveDialog(346, [&](HWND dialog) {
        for (const Spin& s : spins) {
            int low = 0, high = 0;
            SendDlgItemMessage(dialog, s.id, UDM_GETRANGE32, (WPARAM)&low, (LPARAM)&high);
            EXPECT_EQ((int)SendDlgItemMessage(dialog, s.id, UDM_GETPOS32, 0, 0), s.position) << s.id;
            EXPECT_EQ(low, s.low) << s.id;
            EXPECT_EQ(high, s.high) << s.id;
        }
    }));
    ASSERT_TRUE(style.EditDialog());
}

// The Cell Style dialog's width spin runs 1 to 999 tenths of the shown
// number, the default width of 1 inch standing at 10; the width itself is
// still kept to 10 inches.
TEST_F(FormatDialogs, TheCellWidthSpinRunsOneToNineHundredNinetyNine)
{
    CTextArea area;
    area.CreateTable(1, 2);
    CCellStyle style;
    style.autoFit = FALSE;
    int low = 0, high = 0, position = 0;
    std::string clamped;
    ScopedModalHook hook(DriveDialog(349, [&](HWND dialog) {
        SendDlgItemMessage(dialog, 1581, UDM_GETRANGE32, (WPARAM)&low, (LPARAM)&high);
        position = (int)SendDlgItemMessage(dialog, 1581, UDM_GETPOS32, 0, 0);
        SetDlgItemText(dialog, 116, "50");
        LoseFocus(dialog, 116);
        clamped = DialogItemText(dialog, 116);
    }));
    ASSERT_TRUE(style.EditDialog(&area, 0));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 999);
    EXPECT_EQ(position, 10);
    EXPECT_EQ(clamped.substr(0, 2), "10");
    EXPECT_DOUBLE_EQ(area.GetCell(0)->columnWidth, 10.0);
}

TEST_F(FormatDialogs, CancelLeavesTheRecords)
{
    ScopedModalHook hook([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        SetDlgItemText(request.window, 1783, "20");
        Select(request.window, 1796, 3);
        SimulateClick(GetDlgItem(request.window, IDCANCEL));
        return IDCANCEL;
    });
    CParagraphStyle style;
    EXPECT_FALSE(style.EditDialog());
    EXPECT_EQ(style.spaceBefore, 0);
    CTableProperties table;
    EXPECT_FALSE(table.EditDialog());
    EXPECT_EQ(table.borderStyle, TABLE_LINE_NONE);
}

TEST_F(FormatDialogs, CellStyleEnablesByRuleAndAutoFit)
{
    CTextArea area;
    area.CreateTable(2, 2);
    CCellStyle style;
    ScopedModalHook hook(DriveDialog(349, [](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1798)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 116)));
        Select(dialog, 1778, ROW_AT_LEAST);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1798)));
        SetDlgItemText(dialog, 1798, "20000");
        LoseFocus(dialog, 1798);
        EXPECT_EQ(DialogItemText(dialog, 1798), "9999 pt");
        SimulateClick(GetDlgItem(dialog, 1801));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 116)));
        SetDlgItemText(dialog, 116, "2");
    }));
    ASSERT_TRUE(style.EditDialog(&area, 3));
    // Row 1 takes the row settings, column 1 the column settings.
    EXPECT_EQ(area.GetCell(2)->rowRule, ROW_AT_LEAST);
    EXPECT_EQ(area.GetCell(2)->rowPoints, 9999);
    EXPECT_EQ(area.GetCell(0)->rowRule, ROW_AUTO);
    EXPECT_FALSE(area.GetCell(1)->autoFit);
    EXPECT_DOUBLE_EQ(area.GetCell(1)->columnWidth, 2.0);
    EXPECT_TRUE(area.GetCell(0)->autoFit);
}
