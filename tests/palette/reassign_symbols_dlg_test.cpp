/*
 * Drives the dialog that picks the colours for chart symbols, and checks what it stores in the
 * print options and how symbols are then reassigned. Each test installs a modal hook before
 * opening the dialog, and the hook's callback clicks the controls while the dialog is up. The
 * tests then compare the stored colour bits, or the symbols of the palette entries, with the boxes
 * that were left ticked.
 */
#include "palette/reassign_symbols_dlg.h"

#include "palette_fixture.h"
#include "support/modal_expectations.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_box.h"
#include "platform/base/modal_hook.h"
#include "palette/palette_colour.h"
#include "palette/symbol_assignment.h"
#include "palette/symbol_set.h"
#include "platform/base/folders.h"
#include "printsettings/print_options.h"
#include "platform/windows/cmd_target.h"
#include "platform/windows/wnd.h"
#include "resources/palette_dialogs.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class ReassignSymbolsTest : public PaletteTest {
protected:
    // The base set-up must run first, because the print options belong to the document it creates.
    // Two colour bits are set, 1 for Black and 8 for Blue, so that the Repeat box starts out
    // enabled.
    void SetUp() override
    {
        PaletteTest::SetUp();
        RegisterPaletteDialogTemplates();
        Options().SetSymbolColours(1 | 8);
        Options().SetRepeatSymbolColours(TRUE);
    }
    CPrintOptions& Options() { return Doc().GetPrintOptions(); }
};

// Builds a hook that runs the given action on the dialog's window. Other modal requests are passed
// over with an empty result, which leaves message boxes to their own expectations. The IDCANCEL
// returned here does not override a click on OK: the tests that click OK still get IDOK from the
// dialog.
ModalHook OnDialog(std::function<void(HWND)> act)
{
    return [act](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        act(request.window);
        return IDCANCEL;
    };
}

TEST_F(ReassignSymbolsTest, BoxesEnableOkAndRepeatAndOkStoresTheChoice)
{
    CReassignSymbolsDlg dialog;
    ScopedModalHook hook(OnDialog([&](HWND window) {
        EXPECT_EQ(IsDlgButtonChecked(window, IDC_SYMBOL_BLACK), 1u);
        EXPECT_EQ(IsDlgButtonChecked(window, IDC_SYMBOL_BLUE), 1u);
        EXPECT_EQ(IsDlgButtonChecked(window, IDC_SYMBOL_RED), 0u);
        EXPECT_EQ(IsDlgButtonChecked(window, IDC_SYMBOL_REPEAT), 1u);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_SYMBOL_REPEAT)));

        // Black alone is left. Repeating needs at least two colours to go through, so its box is
        // disabled, while OK needs just one and stays enabled.
        SimulateClick(GetDlgItem(window, IDC_SYMBOL_BLUE));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_SYMBOL_REPEAT)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDOK)));
        // With no colour ticked there is nothing to assign, so OK is disabled.
        SimulateClick(GetDlgItem(window, IDC_SYMBOL_BLACK));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDOK)));
        SimulateClick(GetDlgItem(window, IDC_SYMBOL_RED));
        SimulateClick(GetDlgItem(window, IDC_SYMBOL_WHITE));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_SYMBOL_REPEAT)));
        SimulateClick(GetDlgItem(window, IDOK));
    }));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Red is bit 2 and White bit 128, giving 130. The Repeat choice is kept although its box was
    // disabled for a while.
    EXPECT_EQ(Options().GetSymbolColours(), 2 | 128);
    EXPECT_TRUE(Options().GetRepeatSymbolColours());
}

TEST_F(ReassignSymbolsTest, CancelChangesNothing)
{
    CReassignSymbolsDlg dialog;
    ScopedModalHook hook(OnDialog([&](HWND window) {
        // The tick is made in the dialog and then dropped by Cancel, so the stored bits stay 1 and
        // 8.
        SimulateClick(GetDlgItem(window, IDC_SYMBOL_RED));
        SimulateClick(GetDlgItem(window, IDCANCEL));
    }));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Options().GetSymbolColours(), 1 | 8);
    EXPECT_TRUE(Options().GetRepeatSymbolColours());
}

TEST_F(ReassignSymbolsTest, HelpIsAnsweredAndOkReassignsInTheChosenColours)
{
    // Two colours without symbols, and the shipped symbols.
    CSymbolSet set(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
    // The set is a local object registered by address, so it has to be unregistered at the end of
    // the test, before it is destroyed.
    SetSymbolSet(&set);
    Doc().SetLastColourIndex(2);
    // An id of -1 means no symbol, so any other id afterwards proves that one was assigned.
    SetColourCrossStitchSymbolId(1, -1);
    SetColourCrossStitchSymbolId(2, -1);
    ScopedModalHook hook(OnDialog([&](HWND window) {
        CWnd* dialog = CWnd::FromHandle(window);
        AFX_CMDHANDLERINFO info{};
        // Passing a handler info structure asks whether command 9, the standard Help button id,
        // has a handler, without running it.
        EXPECT_TRUE(dialog->OnCmdMsg(9, CN_COMMAND, nullptr, &info));
        {
            // Without the help pages installed, Help says so.
            ExpectMessageBox box(
                "Help is not installed.\n\nThe help pages of this program are not part of this installation.", IDOK);
            SimulateClick(GetDlgItem(window, 9));
        }
        // Help must leave the dialog open, as the test goes on to use it.
        EXPECT_TRUE(IsWindow(window));
        SimulateClick(GetDlgItem(window, IDC_SYMBOL_BLUE)); // Black alone
        SimulateClick(GetDlgItem(window, IDOK));
    }));
    EXPECT_TRUE(RunReassignSymbols(nullptr));
    EXPECT_EQ(Options().GetSymbolColours(), 1);
    for (int colour : {1, 2}) {
        const CPaletteColour& entry = Doc().GetColourRef(Doc().GetChartName(), colour);
        EXPECT_NE(entry.GetCrossStitchSymbol().GetId(), -1) << colour;
        EXPECT_EQ(entry.GetCrossStitchSymbol().GetColour(), RGB(0, 0, 0)) << colour;
    }
    SetSymbolSet(nullptr);
}

TEST_F(ReassignSymbolsTest, EachColourBoxDrawsTheSymbolsInItsColour)
{
    // The eight symbol colours and their RGB as the user's guide lists
    // them; each chosen alone (Black ticked off) colours every symbol.
    CSymbolSet set(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
    SetSymbolSet(&set);
    Doc().SetLastColourIndex(2);
    const struct {
        int box;
        COLORREF rgb;
    } cases[] = {{IDC_SYMBOL_RED, RGB(255, 0, 0)},    {IDC_SYMBOL_GREEN, RGB(0, 255, 0)},
                 {IDC_SYMBOL_BLUE, RGB(0, 0, 255)},   {IDC_SYMBOL_CYAN, RGB(0, 255, 255)},
                 {IDC_SYMBOL_MAGENTA, RGB(255, 0, 255)}, {IDC_SYMBOL_YELLOW, RGB(255, 255, 0)},
                 {IDC_SYMBOL_WHITE, RGB(255, 255, 255)}};
    for (const auto& c : cases) {
        // The previous pass stored its own colour, so each pass starts again from Black alone.
        Options().SetSymbolColours(1);
        ScopedModalHook hook(OnDialog([&](HWND window) {
            // Ticking the new colour before unticking Black keeps at least one box ticked
            // throughout, so OK stays enabled.
            SimulateClick(GetDlgItem(window, c.box));
            SimulateClick(GetDlgItem(window, IDC_SYMBOL_BLACK));
            SimulateClick(GetDlgItem(window, IDOK));
        }));
        EXPECT_TRUE(RunReassignSymbols(nullptr)) << c.box;
        for (int colour : {1, 2}) {
            const CPaletteColour& entry = Doc().GetColourRef(Doc().GetChartName(), colour);
            // With one colour ticked, both palette entries must get their symbols in it. For the
            // Cyan box, for example, that is RGB(0, 255, 255).
            EXPECT_EQ(entry.GetCrossStitchSymbol().GetColour(), c.rgb) << c.box << " colour " << colour;
        }
    }
    SetSymbolSet(nullptr);
}

} // namespace
