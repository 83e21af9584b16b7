#include "palette/reassign_symbols_dlg.h"

#include "palette_fixture.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_box.h"
#include "platform/base/modal_hook.h"
#include "printsettings/symbol_colours.h"
#include "resources/palette_dialogs.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

SymbolColourChoice g_stored;
SymbolColourChoice g_current;

class ReassignSymbolsTest : public PaletteTest {
protected:
    void SetUp() override
    {
        PaletteTest::SetUp();
        RegisterPaletteDialogTemplates();
        g_current = SymbolColourChoice();
        g_current.bits = 1 | 8;
        g_current.repeat = TRUE;
        g_stored = SymbolColourChoice();
        g_stored.bits = -1;
        SetSymbolColourSource([] { return g_current; });
        SetSymbolColourStore([](const SymbolColourChoice& choice) { g_stored = choice; });
    }
    void TearDown() override
    {
        SetSymbolColourSource(nullptr);
        SetSymbolColourStore(nullptr);
        PaletteTest::TearDown();
    }
};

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

        SimulateClick(GetDlgItem(window, IDC_SYMBOL_BLUE));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_SYMBOL_REPEAT)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDOK)));
        SimulateClick(GetDlgItem(window, IDC_SYMBOL_BLACK));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDOK)));
        SimulateClick(GetDlgItem(window, IDC_SYMBOL_RED));
        SimulateClick(GetDlgItem(window, IDC_SYMBOL_WHITE));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_SYMBOL_REPEAT)));
        SimulateClick(GetDlgItem(window, IDOK));
    }));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(g_stored.bits, 2 | 128);
    EXPECT_TRUE(g_stored.repeat);
}

TEST_F(ReassignSymbolsTest, CancelChangesNothing)
{
    CReassignSymbolsDlg dialog;
    ScopedModalHook hook(OnDialog([&](HWND window) {
        SimulateClick(GetDlgItem(window, IDC_SYMBOL_RED));
        SimulateClick(GetDlgItem(window, IDCANCEL));
    }));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(g_stored.bits, -1);
}

} // namespace
