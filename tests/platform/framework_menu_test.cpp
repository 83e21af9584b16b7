// Menus and accelerators: tables loaded as menus, items changed by
// command and by position, popup menus answered by the modal hook, and
// keys that become commands.
#include "platform/windows/accelerators.h"
#include "platform/framework/framework_ids.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/base/modal_hook.h"
#include "platform/windows/window.h"
#include "platform/windows/wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests cover menus and accelerator tables as handles and through CMenu. The first changes one
// loaded menu step by step, so each count and position depends on the calls before it. The second
// lets a modal hook choose from a popup menu and looks at how the choice comes back, as a return
// value or as a message to the owner. The third feeds hand-made key messages to an accelerator
// table.
std::string MenuItemText(HMENU menu, UINT item, UINT flags)
{
    // Starts empty for items that have no text; 64 bytes hold at most 63 characters and the
    // terminator.
    char text[64] = "";
    GetMenuString(menu, item, text, sizeof text, flags);
    return text;
}

TEST(FrameworkMenu, TableLoadsAndItemsChangeByCommandAndPosition)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(7240));
    ASSERT_EQ(menu.GetMenuItemCount(), 3);
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(MenuItemText(menu, 0, MF_BYPOSITION), "&File");
    EXPECT_EQ(file->GetMenuItemID(2), 0u); // separator
    EXPECT_EQ(menu.GetMenuItemID(0), (UINT)-1); // popup
    EXPECT_EQ(MenuItemText(menu, ID_APP_EXIT, MF_BYCOMMAND), "E&xit");
    // For a popup the high byte of the state is its item count and the low byte its flags: 0x0410
    // shifted right by 8 gives 4.
    EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION) >> 8, 4u);

    // By command the search reaches into the popups.
    EXPECT_TRUE(menu.InsertMenu(ID_APP_EXIT, MF_BYCOMMAND | MF_STRING, 4009, "&Close"));
    // Exit was the last of four items, at position 3. The new item goes in before it and pushes
    // Exit to 4.
    EXPECT_EQ(file->GetMenuItemID(3), 4009u);
    // Modifying replaces the ID along with the text, so from here on the item is found as 4010 and
    // no longer as 4009.
    EXPECT_TRUE(menu.ModifyMenu(4009, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 4010, "Close &All"));
    EXPECT_EQ(MenuItemText(menu, 4010, MF_BYCOMMAND), "Close &All");
    EXPECT_TRUE(menu.GetMenuState(4010, MF_BYCOMMAND) & MF_GRAYED);
    // CheckMenuItem returns the state before the call, hence unchecked here; EnableMenuItem below
    // answers in the same way.
    EXPECT_EQ(menu.CheckMenuItem(4010, MF_BYCOMMAND | MF_CHECKED), (UINT)MF_UNCHECKED);
    EXPECT_TRUE(menu.GetMenuState(4010, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(menu.EnableMenuItem(4010, MF_BYCOMMAND | MF_ENABLED), (UINT)MF_GRAYED);
    EXPECT_TRUE(menu.RemoveMenu(4010, MF_BYCOMMAND));
    // A missing item gives -1, which must not be read as flags, since every bit is set.
    EXPECT_EQ(menu.GetMenuState(4010, MF_BYCOMMAND), (UINT)-1);
    EXPECT_FALSE(menu.RemoveMenu(4010, MF_BYCOMMAND));

    // Removing a popup keeps it for the caller; deleting destroys it.
    HMENU view = ::GetSubMenu(menu, 1);
    EXPECT_TRUE(menu.RemoveMenu(1, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(view));
    // The popup belongs to the menu again from here, which is why DeleteMenu can destroy it. With
    // two items left after the removal, it lands at position 2.
    EXPECT_TRUE(menu.AppendMenu(MF_POPUP, (UINT_PTR)view, "&View"));
    EXPECT_EQ(MenuItemText(menu, 2, MF_BYPOSITION), "&View");
    EXPECT_TRUE(menu.DeleteMenu(2, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(view));
    EXPECT_EQ(menu.GetMenuItemCount(), 2);
    // Positions past the end append; a bad position changes nothing.
    EXPECT_TRUE(menu.InsertMenu(99, MF_BYPOSITION | MF_SEPARATOR));
    EXPECT_EQ(menu.GetMenuItemCount(), 3);
    // Only positions 0 to 2 exist now, so 7 is refused.
    EXPECT_FALSE(menu.ModifyMenu(7, MF_BYPOSITION | MF_STRING, 1, "x"));
    EXPECT_EQ(LoadMenu(nullptr, 9999), nullptr);
}

TEST(FrameworkMenu, PopupMenuReturnsOrSendsTheChosenCommand)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100),
                               nullptr, 0));
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, 4297, "Snap to Grid and Pins");
    popup.AppendMenu(MF_STRING, 4296, "Snap to Grid");
    UINT seenFlags = 0;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        // Only popup menus are answered, and the answer is the ID of the second item.
        if (request.kind != ModalKind::PopupMenu)
            return std::nullopt;
        seenFlags = request.style;
        EXPECT_EQ(request.data, (void*)popup.m_hMenu);
        return 4296;
    });
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RIGHTALIGN | TPM_RETURNCMD, 10, 10, &owner), 4296);
    EXPECT_EQ(seenFlags, (UINT)(TPM_RIGHTALIGN | TPM_RETURNCMD));
    // Without TPM_RETURNCMD the owner gets the command.
    EXPECT_TRUE(popup.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, &owner));
    MSG msg;
    // The command is posted to the owner's queue, so it has to be fetched; the filter takes
    // WM_COMMAND and nothing else.
    ASSERT_TRUE(PeekMessage(&msg, owner.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), 4296);
    owner.DestroyWindow();
}

TEST(FrameworkMenu, AcceleratorKeysSendTheirCommands)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "Keys", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100),
                                nullptr, 0));
    // The three kinds of entry: a virtual key, a virtual key with Control, and a character. The
    // first two match WM_KEYDOWN, the last WM_CHAR.
    const ACCEL keys[] = {{FVIRTKEY, VK_F2, 4389}, {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW}, {0, '+', 4075}};
    HACCEL table = CreateAcceleratorTable(keys, 3);
    MSG f2{window.m_hWnd, WM_KEYDOWN, VK_F2, 0, 0, {0, 0}};
    MSG n{window.m_hWnd, WM_KEYDOWN, 'N', 0, 0, {0, 0}};
    MSG plus{window.m_hWnd, WM_CHAR, '+', 0, 0, {0, 0}};
    EXPECT_TRUE(TranslateAccelerator(window.m_hWnd, table, &f2));
    // Ctrl+N needs the Control key down.
    EXPECT_FALSE(TranslateAccelerator(window.m_hWnd, table, &n));
    EXPECT_TRUE(TranslateAccelerator(window.m_hWnd, table, &plus));
    // With no buffer the call copies nothing and returns the number of entries.
    EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 3);
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    // The same message worked before, so the failure comes from the destroyed table.
    EXPECT_FALSE(TranslateAccelerator(window.m_hWnd, table, &f2));
    EXPECT_NE(LoadAccelerators(nullptr, 240), nullptr);
    window.DestroyWindow();
}

} // namespace
