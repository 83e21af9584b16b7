/*
 * Keeps menus as plain trees of items behind handles and turns them into toolkit widgets when a
 * window has to show them. A handle is valid while it stands in one shared set, which IsMenu asks;
 * CMenu is a thin wrapper that hands its handle to the free functions. Edits to the top level of a
 * window's bar show after DrawMenuBar, while a popup is refilled as it opens, after its owner has
 * had WM_INITMENUPOPUP and could change the items. A choice reaches the owner as WM_COMMAND, or
 * the caller as the result of TrackPopupMenu.
 */
#include "platform/windows/menu.h"

#include "platform/windows/message_queue.h"
#include "platform/base/modal_hook.h"
#include "platform/windows/window.h"
#include "platform/windows/wnd.h"
#include "resources/menus.h"

#include "platform/windows/internal/dialog_manager.h"
#include "platform/windows/internal/menu_bar.h"
#include "platform/windows/internal/program_icon.h"
#include "platform/windows/internal/window_text.h"
#include "platform/windows/internal/window_record.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// One entry of a menu. The type bits (MF_POPUP, MF_SEPARATOR) and the state bits (MF_CHECKED,
// MF_GRAYED and so on) share the flags field, so state changes must mask their own bits. The id
// stays 0 for separators and popups, and popup is set for MF_POPUP items alone.
struct MenuItem {
    UINT flags = 0;
    UINT id = 0;
    std::string text;
    HMENU popup = nullptr;
};

// What an HMENU points to. A popup item holds just the handle of its menu, and destroying the
// outer menu destroys the inner one, so a popup should sit in one place at a time.
struct HMENU__ {
    bool popup = false;
    std::vector<MenuItem> items;
    // The window whose system menu this is.
    HWND systemOf = nullptr;
};

namespace {

// Kept for the whole run: the application object, a static too, destroys
// its document templates' menus while statics are going away.
std::set<HMENU>& LiveMenus()
{
    // Allocated and not freed, so the set can still be asked by code that runs during static
    // destruction.
    static auto* menus = new std::set<HMENU>;
    return *menus;
}

// The wrappers FromHandle gives out, one per handle. An entry goes when DestroyMenuTree destroys
// its menu, and a CMenu pointer from FromHandle is dead from then on.
std::map<HMENU, std::unique_ptr<CMenu>>& Wrappers()
{
    static auto* wrappers = new std::map<HMENU, std::unique_ptr<CMenu>>;
    return *wrappers;
}

// The bar widget of each window that shows a menu. The bar is a child of the window's widget and
// can be deleted with it; the QPointer then reads null instead of dangling.
std::map<HWND, QPointer<QMenuBar>>& MenuBars()
{
    static std::map<HWND, QPointer<QMenuBar>> bars;
    return bars;
}

// The state bits GetMenuState reports, next to the type and break bits it adds itself.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT | MFT_RADIOCHECK;

HMENU NewMenu(bool popup)
{
    HMENU menu = new HMENU__;
    menu->popup = popup;
    LiveMenus().insert(menu);
    return menu;
}

// The item by position, or by command anywhere below the menu.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags, HMENU* holder = nullptr, int* position = nullptr)
{
    if (!IsMenu(menu))
        return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size())
            return nullptr;
        if (holder)
            *holder = menu;
        if (position)
            *position = (int)item;
        return &menu->items[item];
    }
    for (size_t i = 0; i < menu->items.size(); ++i) {
        MenuItem& entry = menu->items[i];
        if (!(entry.flags & MF_POPUP) && !(entry.flags & MF_SEPARATOR) && entry.id == item) {
            if (holder)
                *holder = menu;
            if (position)
                *position = (int)i;
            return &entry;
        }
    }
    for (MenuItem& entry : menu->items) {
        if (entry.flags & MF_POPUP) {
            if (MenuItem* found = FindItem(entry.popup, item, flags, holder, position))
                return found;
        }
    }
    return nullptr;
}

// Turns the arguments of the append, insert and modify calls into an item. For example
// MF_BYPOSITION | MF_GRAYED (0x0401) is stored as 0x0001. With MF_POPUP the second argument is a
// menu handle, otherwise a command id; a separator keeps neither id nor text.
MenuItem MakeItem(UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
    MenuItem item;
    // Only the position flag is dropped: the other flags of the old
    // ChangeMenu call share their bits with item states (MF_DELETE is
    // MFT_RADIOCHECK, MF_CHANGE MF_HILITE, MF_APPEND MF_OWNERDRAW, MF_REMOVE
    // MF_DEFAULT).
    item.flags = flags & ~MF_BYPOSITION;
    if (flags & MF_POPUP) {
        item.popup = reinterpret_cast<HMENU>(idOrPopup);
        if (IsMenu(item.popup))
            item.popup->popup = true;
    } else if (!(flags & MF_SEPARATOR)) {
        item.id = (UINT)idOrPopup;
    }
    if (text && !(flags & MF_SEPARATOR))
        item.text = text;
    return item;
}

void DestroyMenuTree(HMENU menu)
{
    // Leaving the live set comes first: the handle is invalid from here on, and a popup met a
    // second time, or already destroyed on its own, fails this erase and is not deleted twice.
    if (!LiveMenus().erase(menu))
        return;
    for (MenuItem& item : menu->items) {
        if (item.flags & MF_POPUP)
            DestroyMenuTree(item.popup);
    }
    // The wrapper does not own its menu, so erasing it does not lead back into DestroyMenu.
    Wrappers().erase(menu);
    delete menu;
}

// Reads the flat table as a nested tree, with a stack of the menus still open. A popup entry goes
// into the innermost open menu and becomes the innermost itself; later entries land in it until an
// end entry closes it. So popup, command, end, popup, end gives a top menu with two popups, the
// first holding the command.
HMENU BuildFromTable(const MenuTable& table)
{
    HMENU top = NewMenu(false);
    std::vector<HMENU> open{top};
    for (size_t i = 0; i < table.count; ++i) {
        const MenuTableItem& entry = table.items[i];
        // This test has to come before the one for MF_POPUP, because a value with all bits set
        // would pass that one too. The size check keeps the top menu on the stack when a table has
        // more ends than popups.
        if (entry.flags == 0xFFFFFFFFu) {
            if (open.size() > 1)
                open.pop_back();
            continue;
        }
        if (entry.flags & MF_POPUP) {
            HMENU popup = NewMenu(true);
            AppendMenu(open.back(), entry.flags, (UINT_PTR)popup, entry.text);
            open.push_back(popup);
        } else {
            AppendMenu(open.back(), entry.flags, entry.id, entry.text);
        }
    }
    return top;
}

// The toolkit shows the accelerator text after a tab apart, as menus do.
QString ActionText(const std::string& text)
{
    return ShownTextFromAnsi(text);
}

void FillQtMenu(QMenu* target, HMENU menu, HWND owner);

// A bar left holding the keyboard, with no menu of it open, lets go: the
// toolkit's bar keeps it after Escape closes a menu, and would then take
// plain letters as the titles' mnemonics.
void ReleaseMenuBarKeyboard(QMenuBar* bar)
{
    // The bar may be gone by now, as the call comes from a timer; the QPointer passed in is null
    // then.
    if (!bar || !bar->hasFocus())
        return;
    // Moving from one title to the next also hides a menu, but opens another. The keyboard stays
    // with the bar in that case.
    if (QAction* active = bar->activeAction(); active && active->menu() && active->menu()->isVisible())
        return;
    // Escape makes the toolkit's bar hand the focus back by its own means. If the owner is
    // disabled, MenuBarInputGate swallows this key and the clearFocus below does the work.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &escape);
    // With no widget to give it back to, the window itself takes it.
    if (bar->hasFocus())
        bar->clearFocus();
}

// Adds exactly one action per item, separators included, in the order of the items. TrackPopupMenu
// relies on this when it finds the chosen item by its index, so an item must not be skipped or
// split here.
void AddItemsTo(QWidget* target, HMENU menu, HWND owner)
{
    bool barLevel = qobject_cast<QMenuBar*>(target) != nullptr;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (item.flags & MF_SEPARATOR) {
            QAction* separator = new QAction(target);
            separator->setSeparator(true);
            target->addAction(separator);
            continue;
        }
        if (item.flags & MF_POPUP) {
            // The submenu starts empty and is filled when it is about to show. The handlers
            // capture handles and the index by value, not the item, because the item vector may
            // change before they run.
            QMenu* sub = new QMenu(ShownTextFromAnsi(item.text), target);
            HMENU popup = item.popup;
            int index = (int)i;
            QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, popup, owner, index]() {
                // Sent, not posted: the owner has to finish updating the popup's items before they
                // are copied into the widget on the next step. FillQtMenu checks the handle again,
                // since the owner may have destroyed the menu meanwhile.
                if (IsWindow(owner))
                    SendMessage(owner, WM_INITMENUPOPUP, (WPARAM)popup, MAKELPARAM(index, 0));
                FillQtMenu(sub, popup, owner);
            });
            // A menu closing is a selection of nothing: the owner's prompt
            // goes back to its idle text.
            if (barLevel) {
                QPointer<QMenuBar> bar = qobject_cast<QMenuBar*>(target);
                QObject::connect(sub, &QMenu::aboutToHide, sub, [owner, bar]() {
                    if (IsWindow(owner))
                        SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
                    // Once the menus are closed the bar gives the keyboard
                    // back, so that letters reach the design, not menus.
                    QTimer::singleShot(0, bar, [bar]() { ReleaseMenuBarKeyboard(bar); });
                });
            }
            // Greyed and disabled look the same here: either bit turns the entry off.
            sub->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            target->addAction(sub->menuAction());
            continue;
        }
        QAction* action = new QAction(ActionText(item.text), target);
        action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        // A radio item is drawn as one of an exclusive group, which shows
        // a dot instead of a tick.
        if (item.flags & MF_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (item.flags & MFT_RADIOCHECK) {
            // The group is a child of its one action and is deleted with it.
            auto* group = new QActionGroup(action);
            group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
            group->addAction(action);
        }
        // The id and flags are copied at the time of building, so the handlers do not touch the
        // item later. Only the low 16 bits of the id travel in the message.
        UINT id = item.id;
        UINT flags = item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        QObject::connect(action, &QAction::triggered, action, [owner, id]() {
            // Posted, so the command runs from the message queue after the toolkit has finished
            // with the click, and may rebuild or destroy the menu it came from.
            if (IsWindow(owner))
                PostMessage(owner, WM_COMMAND, MAKEWPARAM((WORD)id, 0), 0);
        });
        // The owner shows the item's prompt while it is highlighted.
        QObject::connect(action, &QAction::hovered, action, [owner, id, flags, menu]() {
            if (IsWindow(owner))
                SendMessage(owner, WM_MENUSELECT, MAKEWPARAM((WORD)id, (WORD)flags), (LPARAM)menu);
        });
        target->addAction(action);
    }
}

// Empties the widget and fills it again from the data, so changes made since the last opening
// show. A handle that is no longer a menu leaves it empty.
void FillQtMenu(QMenu* target, HMENU menu, HWND owner)
{
    // Actions of the last opening are dropped; submenus made for them too.
    const QList<QAction*> old = target->actions();
    // A submenu's action belongs to the submenu and goes with it, so the submenu is what gets
    // deleted; a plain action is deleted only if this widget made it. Deletion is deferred because
    // a signal of these objects may still be running.
    for (QAction* action : old) {
        target->removeAction(action);
        if (QMenu* sub = action->menu())
            sub->deleteLater();
        else if (action->parent() == target)
            action->deleteLater();
    }
    if (IsMenu(menu))
        AddItemsTo(target, menu, owner);
}

QWidget* WidgetOf(HWND hwnd)
{
    return IsWindow(hwnd) ? hwnd->widget.data() : nullptr;
}

} // namespace

HMENU CreateMenu()
{
    return NewMenu(false);
}

HMENU CreatePopupMenu()
{
    return NewMenu(true);
}

// Looks the pointer up without reading through it, so it can be asked about a handle whose menu
// has been destroyed.
BOOL IsMenu(HMENU menu)
{
    return menu && LiveMenus().count(menu) != 0;
}

BOOL DestroyMenu(HMENU menu)
{
    if (!IsMenu(menu))
        return FALSE;
    // A menu still in a window's bar is taken off it first.
    for (HWND hwnd : AllWindows()) {
        // GetMenu answers null for such a window from now on, and its next DrawMenuBar removes the
        // bar widget.
        if (hwnd->menu == menu)
            hwnd->menu = nullptr;
    }
    DestroyMenuTree(menu);
    return TRUE;
}

// On success a popup becomes part of this menu's tree and is destroyed with it. The handle is
// checked beforehand so that no dead popup enters the tree.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
    if (!IsMenu(menu))
        return FALSE;
    if ((flags & MF_POPUP) && !IsMenu(reinterpret_cast<HMENU>(idOrPopup)))
        return FALSE;
    menu->items.push_back(MakeItem(flags, idOrPopup, text));
    return TRUE;
}

// With MF_BYPOSITION the position is an index; without it, it is the command before which the new
// item goes, and that may lie in a nested popup.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
    if (!IsMenu(menu))
        return FALSE;
    if ((flags & MF_POPUP) && !IsMenu(reinterpret_cast<HMENU>(idOrPopup)))
        return FALSE;
    if (flags & MF_BYPOSITION) {
        // A position past the end appends, as (UINT)-1 does.
        size_t at = std::min<size_t>(position, menu->items.size());
        // With three items, a position of 1 puts the new item second, and (UINT)-1 is cut to 3,
        // the end.
        menu->items.insert(menu->items.begin() + (std::ptrdiff_t)at, MakeItem(flags, idOrPopup, text));
        return TRUE;
    }
    // The holder may be a popup below the menu, so the insert has to use it and not the menu
    // passed in. An unknown command fails here instead of appending.
    HMENU holder = nullptr;
    int at = 0;
    if (!FindItem(menu, position, MF_BYCOMMAND, &holder, &at))
        return FALSE;
    holder->items.insert(holder->items.begin() + at, MakeItem(flags, idOrPopup, text));
    return TRUE;
}

// Replaces the whole item, state included: an item that was checked loses its tick unless flags
// has MF_CHECKED again.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
    MenuItem* item = FindItem(menu, position, flags);
    if (!item)
        return FALSE;
    if ((flags & MF_POPUP) && !IsMenu(reinterpret_cast<HMENU>(idOrPopup)))
        return FALSE;
    // Noted before the item is overwritten. The old popup is destroyed unless the same handle was
    // passed back in, which allows renaming a popup without losing its contents.
    HMENU oldPopup = (item->flags & MF_POPUP) ? item->popup : nullptr;
    *item = MakeItem(flags, idOrPopup, text);
    if (oldPopup && oldPopup != item->popup)
        DestroyMenuTree(oldPopup);
    return TRUE;
}

// A popup held by the item stays a live menu without a parent. Its handle should be fetched with
// GetSubMenu beforehand, and whoever removes the item then has to put it elsewhere or destroy it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    HMENU holder = nullptr;
    int at = 0;
    if (!FindItem(menu, position, flags, &holder, &at))
        return FALSE;
    holder->items.erase(holder->items.begin() + at);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    HMENU holder = nullptr;
    int at = 0;
    MenuItem* item = FindItem(menu, position, flags, &holder, &at);
    if (!item)
        return FALSE;
    // Copied out first, because the erase makes the item pointer invalid. By command the search
    // finds no popup entries, so this matters for deletion by position.
    HMENU popup = (item->flags & MF_POPUP) ? item->popup : nullptr;
    holder->items.erase(holder->items.begin() + at);
    if (popup)
        DestroyMenuTree(popup);
    return TRUE;
}

// The flags serve twice: MF_BYPOSITION says how to find the item and MF_CHECKED is the state to
// set. The radio bit is left as it was. The answer is 8 for an item that was checked, 0 for one
// that was not.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem* entry = FindItem(menu, item, flags);
    if (!entry)
        return (DWORD)-1;
    DWORD previous = entry->flags & MF_CHECKED;
    entry->flags = (entry->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

namespace {

// The title bar offers a close button only while Close of the system menu
// is enabled.
void ShowSystemCloseState(HWND hwnd)
{
    // Concerns top-level windows with WS_SYSMENU; others have no close button of their own to show
    // or hide.
    if (!IsWindow(hwnd) || !hwnd->widget || !hwnd->widget->isWindow() || !(hwnd->style & WS_SYSMENU))
        return;
    const bool offered = IsSystemCloseEnabled(hwnd);
    QWidget* widget = hwnd->widget;
    // Nothing to change: leaving here spares the window the hide and show below.
    if (widget->windowFlags().testFlag(Qt::WindowCloseButtonHint) == offered)
        return;
    // Read before the flag changes, because the toolkit hides a widget whose window flags are set.
    // A window that was visible has to be shown again, and a hidden one must stay hidden.
    const bool visible = widget->isVisible();
    widget->setWindowFlag(Qt::WindowCloseButtonHint, offered);
    if (visible)
        widget->show();
}

} // namespace

// Sets both bits from flags, so MF_ENABLED, being 0, clears them. An item with flags 0x0009
// (checked and greyed) becomes 0x0008, and 0x0001 is returned.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem* entry = FindItem(menu, item, flags);
    if (!entry)
        return (UINT)-1;
    UINT previous = entry->flags & (MF_GRAYED | MF_DISABLED);
    entry->flags = (entry->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    // After the new state is stored, because the title bar is set from what the menu says. This
    // needs the system menu itself to be passed in.
    if (menu->systemOf)
        ShowSystemCloseState(menu->systemOf);
    return previous;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    if (!IsWindow(hwnd))
        return nullptr;
    if (revert) {
        if (hwnd->systemMenu)
            DestroyMenu(hwnd->systemMenu);
        // Cleared before the title bar is updated: without a system menu Close counts as enabled,
        // which brings the close button back. The next call without revert builds a fresh menu.
        hwnd->systemMenu = nullptr;
        ShowSystemCloseState(hwnd);
        return nullptr;
    }
    if (!hwnd->systemMenu) {
        HMENU menu = NewMenu(true);
        // The link back to the window lets EnableMenuItem update the title bar when Close is
        // greyed.
        menu->systemOf = hwnd;
        AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
        hwnd->systemMenu = menu;
    }
    return hwnd->systemMenu;
}

// Close is refused only while the menu has the item and it is greyed or disabled. A window whose
// system menu was not asked for yet, or whose menu has no Close, answers true.
bool IsSystemCloseEnabled(HWND hwnd)
{
    if (!IsWindow(hwnd) || !hwnd->systemMenu)
        return true;
    const UINT state = GetMenuState(hwnd->systemMenu, SC_CLOSE, MF_BYCOMMAND);
    // The "no such item" value is tested first, since with all its bits set it would otherwise
    // read as greyed.
    return state == (UINT)-1 || !(state & (MF_GRAYED | MF_DISABLED));
}

// Ticks one item of a range as a radio item and clears the others. For commands 10 to 12 with
// check 11, items 10 and 12 lose both bits and 11 gains MF_CHECKED | MFT_RADIOCHECK, 0x0208. The
// result says whether the item to check was found; the others are cleared either way.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags)
{
    bool found = false;
    if (flags & MF_BYPOSITION) {
        if (!IsMenu(menu))
            return FALSE;
        for (UINT i = first; i <= last && i < menu->items.size(); ++i) {
            MenuItem& entry = menu->items[i];
            bool on = i == check;
            found = found || on;
            entry.flags = (entry.flags & ~(MF_CHECKED | MFT_RADIOCHECK)) | (on ? MF_CHECKED | MFT_RADIOCHECK : 0);
        }
        return found;
    }
    // Ids of the range that have no item are passed over.
    for (UINT id = first; id <= last && id >= first; ++id) {
        if (MenuItem* entry = FindItem(menu, id, MF_BYCOMMAND)) {
            bool on = id == check;
            found = found || on;
            entry->flags = (entry->flags & ~(MF_CHECKED | MFT_RADIOCHECK)) | (on ? MF_CHECKED | MFT_RADIOCHECK : 0);
        }
        // Leaves before the increment, so a last value of 0xFFFFFFFF does not wrap round to 0.
        if (id == last)
            break;
    }
    return found;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuItem* entry = FindItem(menu, item, flags);
    if (!entry)
        return (UINT)-1;
    UINT state = entry->flags & (kStateFlags | MF_POPUP | MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK);
    // The count takes the bits from 0x0100 up, where flags such as MFT_RADIOCHECK and MF_SEPARATOR
    // lie, so the state is first cut to its low byte. A plain popup with three items gives 0x0310.
    // The count stops at 255; MF_POPUP in the low byte tells a caller how to read the rest.
    if (entry->flags & MF_POPUP)
        state = (state & 0xFF) | ((UINT)std::min<size_t>(entry->popup->items.size(), 0xFF) << 8);
    return state;
}

// Gives the text as stored, with its ampersand and tab. Without a buffer or with no room it
// answers the full length, which a caller can use to size one.
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags)
{
    MenuItem* entry = FindItem(menu, item, flags);
    if (!entry)
        return 0;
    if (!buffer || size <= 0)
        return (int)entry->text.size();
    // One byte is kept for the closing zero: "Open" into a buffer of 3 gives "Op" and returns 2.
    int length = std::min<int>((int)entry->text.size(), size - 1);
    std::memcpy(buffer, entry->text.data(), (size_t)length);
    buffer[length] = 0;
    return length;
}

int GetMenuItemCount(HMENU menu)
{
    return IsMenu(menu) ? (int)menu->items.size() : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    if (!IsMenu(menu) || position < 0 || position >= (int)menu->items.size())
        return (UINT)-1;
    const MenuItem& item = menu->items[(size_t)position];
    if (item.flags & MF_POPUP)
        return (UINT)-1;
    return item.id;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    if (!IsMenu(menu) || position < 0 || position >= (int)menu->items.size())
        return nullptr;
    const MenuItem& item = menu->items[(size_t)position];
    return (item.flags & MF_POPUP) ? item.popup : nullptr;
}

// Holder and position keep their old values when the command is not found.
BOOL FindMenuCommand(HMENU menu, UINT id, HMENU* holder, int* position)
{
    return FindItem(menu, id, MF_BYCOMMAND, holder, position) != nullptr;
}

// A null menu takes the bar off. The window does not take over the menu: the one it had before is
// not destroyed and remains the caller's to deal with.
BOOL SetMenu(HWND hwnd, HMENU menu)
{
    if (!IsWindow(hwnd) || (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        return FALSE;
    if (menu && !IsMenu(menu))
        return FALSE;
    // Stored first, because DrawMenuBar reads the menu back through GetMenu.
    hwnd->menu = menu;
    DrawMenuBar(hwnd);
    FitDialogToMenuBar(hwnd);
    return TRUE;
}

HMENU GetMenu(HWND hwnd)
{
    if (!IsWindow(hwnd) || (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        return nullptr;
    // Checked again on reading, so a handle whose menu has since been destroyed is answered as no
    // menu.
    return IsMenu(hwnd->menu) ? hwnd->menu : nullptr;
}

namespace {

// The child window shown in each window's bar, kept apart from the bar so that DrawMenuBar can put
// its buttons back after a rebuild.
std::map<HWND, HWND>& MenuBarChildren()
{
    static std::map<HWND, HWND> children;
    return children;
}

QToolButton* ChildButton(QWidget* parent, const QIcon& icon, HWND child, UINT command)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    // A click on the button must not take the keyboard focus from the window being worked on.
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty("tavelSysCommand", command);
    // Posted: closing the child rebuilds the bar this button is in.
    QObject::connect(button, &QToolButton::clicked, button, [child, command]() {
        if (IsWindow(child))
            PostMessage(child, WM_SYSCOMMAND, command, 0);
    });
    return button;
}

// While a modal dialog has disabled the window, its menu bar and the
// child's buttons on it take no clicks or keys, as the window's own client
// area does not: the bar is the toolkit's widget, outside the filter that
// holds back input from disabled windows.
class MenuBarInputGate : public QObject {
public:
    MenuBarInputGate(HWND owner, QObject* parent) : QObject(parent), m_owner(owner) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Shortcut:
        case QEvent::Wheel:
            // True swallows the event. Once the owner is gone the gate lets input pass; other
            // events, such as painting, pass in either state.
            return IsWindow(m_owner) && !IsWindowEnabled(m_owner);
        default:
            return false;
        }
    }

private:
    HWND m_owner;
};

// Clicks on a corner button go to the button and not to the bar, so the bar's filter does not see
// them; the buttons need the same gate installed. The gate is found among the bar's children by
// dynamic_cast, as the class has no Q_OBJECT for qobject_cast to use.
void GateInput(QMenuBar* bar, QWidget* widget)
{
    for (QObject* child : bar->children())
        if (auto* gate = dynamic_cast<MenuBarInputGate*>(child))
            widget->installEventFilter(gate);
}

// The child's icon on the left of the bar, its buttons on the right.
void ShowMenuBarChild(QMenuBar* bar, HWND child)
{
    for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
        if (QWidget* old = bar->cornerWidget(corner)) {
            // The bar lets go of the widget but leaves it showing.
            bar->setCornerWidget(nullptr, corner);
            old->hide();
            old->deleteLater();
        }
    }
    // Null or a dead child ends here, with the old corner widgets already taken away.
    if (!IsWindow(child))
        return;
    bar->setCornerWidget(ChildButton(bar, ProgramIcon(), child, SC_MOUSEMENU), Qt::TopLeftCorner);
    auto* buttons = new QWidget(bar);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 2, 0);
    row->setSpacing(0);
    QStyle* style = bar->style();
    row->addWidget(ChildButton(buttons, style->standardIcon(QStyle::SP_TitleBarMinButton), child, SC_MINIMIZE));
    row->addWidget(ChildButton(buttons, style->standardIcon(QStyle::SP_TitleBarNormalButton), child, SC_RESTORE));
    row->addWidget(ChildButton(buttons, style->standardIcon(QStyle::SP_TitleBarCloseButton), child, SC_CLOSE));
    bar->setCornerWidget(buttons, Qt::TopRightCorner);
    GateInput(bar, bar->cornerWidget(Qt::TopLeftCorner));
    for (QToolButton* button : buttons->findChildren<QToolButton*>())
        GateInput(bar, button);
    // Widgets added to a parent that is already visible stay hidden until they are shown.
    for (QWidget* corner : {bar->cornerWidget(Qt::TopLeftCorner), bar->cornerWidget(Qt::TopRightCorner)})
        corner->show();
}

} // namespace

BOOL DrawMenuBar(HWND hwnd)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget)
        return FALSE;
    auto& bars = MenuBars();
    HMENU menu = GetMenu(hwnd);
    // Creates an empty entry when the window has none; the branch without a menu erases it again.
    // The reference must not be used after that erase.
    QPointer<QMenuBar>& bar = bars[hwnd];
    if (!menu) {
        if (bar)
            bar->deleteLater();
        bars.erase(hwnd);
        return TRUE;
    }
    if (!bar) {
        bar = new QMenuBar(widget);
        // Keeps the bar inside the window on desktops that would move it to a shared bar of their
        // own; LayoutMenuBar and the corner buttons need it there.
        bar->setNativeMenuBar(false);
        bar->installEventFilter(new MenuBarInputGate(hwnd, bar.data()));
        QObject::connect(bar.data(), &QObject::destroyed, [hwnd]() { MenuBars().erase(hwnd); });
    }
    bar->clear();
    AddItemsTo(bar, menu, hwnd);
    auto child = MenuBarChildren().find(hwnd);
    ShowMenuBarChild(bar, child != MenuBarChildren().end() ? child->second : nullptr);
    bar->show();
    // Comes last, because the height depends on the titles and the corner widgets just added.
    LayoutMenuBar(hwnd);
    return TRUE;
}

void SetMenuBarChildWindow(HWND hwnd, HWND child)
{
    if (!IsWindow(hwnd))
        return;
    // Recorded even while the window has no bar, so that a bar made later by DrawMenuBar shows the
    // child. When the same child is set again, the buttons are left as they are.
    auto& children = MenuBarChildren();
    HWND shown = children.count(hwnd) ? children[hwnd] : nullptr;
    if (IsWindow(child))
        children[hwnd] = child;
    else
        children.erase(hwnd);
    QMenuBar* bar = MenuBarWidgetOf(hwnd);
    if (!bar || shown == child)
        return;
    ShowMenuBarChild(bar, child);
    LayoutMenuBar(hwnd);
}

// Null both for a window without an entry and for one whose bar widget has been deleted.
QMenuBar* MenuBarWidgetOf(HWND hwnd)
{
    auto found = MenuBars().find(hwnd);
    return found == MenuBars().end() ? nullptr : found->second.data();
}

int LayoutMenuBar(HWND hwnd)
{
    auto found = MenuBars().find(hwnd);
    if (found == MenuBars().end() || !found->second || !WidgetOf(hwnd))
        return 0;
    QMenuBar* bar = found->second;
    int height = bar->sizeHint().height();
    // The place is set by hand, not by a toolkit layout, so this has to run again when the
    // window's width changes. Raising keeps the bar above sibling widgets that overlap it.
    bar->setGeometry(0, 0, hwnd->widget->width(), height);
    bar->raise();
    return height;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    if (!IsMenu(menu))
        return FALSE;
    // Sent before the hook and before the widget is built, so both see the menu as the owner has
    // updated it.
    if (IsWindow(owner))
        SendMessage(owner, WM_INITMENUPOPUP, (WPARAM)menu, 0);
    // 0 stands for no choice throughout, so a command with id 0 cannot be told from a dismissed
    // menu.
    UINT chosen = 0;
    ModalRequest request;
    request.kind = ModalKind::PopupMenu;
    request.owner = owner;
    request.style = flags;
    request.data = menu;
    if (std::optional<INT_PTR> answer = AskModalHook(request)) {
        chosen = (UINT)*answer;
    } else {
        QMenu popup;
        FillQtMenu(&popup, menu, nullptr);
        // The items post to no window here; the choice is read back instead.
        QPoint at(x, y);
        // Alignment moves the left edge: with x 500 and a width of 120, right alignment starts at
        // 380 and centring at 440.
        QSize size = popup.sizeHint();
        if (flags & TPM_RIGHTALIGN)
            at.rx() -= size.width();
        else if (flags & TPM_CENTERALIGN)
            at.rx() -= size.width() / 2;
        QAction* action = popup.exec(at);
        if (action && !action->isSeparator() && !action->menu()) {
            // Find the command of the action by its place in the menu tree.
            std::vector<std::pair<QMenu*, HMENU>> stack{{&popup, menu}};
            while (!stack.empty() && !chosen) {
                auto [qmenu, hmenu] = stack.back();
                stack.pop_back();
                const QList<QAction*> actions = qmenu->actions();
                for (int i = 0; i < actions.size() && i < (int)hmenu->items.size(); ++i) {
                    const MenuItem& item = hmenu->items[(size_t)i];
                    if (actions[i] == action)
                        chosen = item.id;
                    else if (actions[i]->menu() && (item.flags & MF_POPUP))
                        stack.push_back({actions[i]->menu(), item.popup});
                }
            }
        }
    }
    if (flags & TPM_RETURNCMD)
        return (BOOL)chosen;
    if (chosen && IsWindow(owner) && !(flags & TPM_NONOTIFY))
        PostMessage(owner, WM_COMMAND, MAKEWPARAM((WORD)chosen, 0), 0);
    return chosen != 0;
}

BOOL ChooseMenuCommand(HWND hwnd, UINT id)
{
    HMENU menu = GetMenu(hwnd);
    if (!menu)
        return FALSE;
    // The path of popups that leads to the item, top first.
    std::vector<std::pair<HMENU, int>> path;
    // Goes depth first in item order, adding a popup to the path on the way in and taking it off
    // when the command is not below it. A command in the first popup of the menu's third popup
    // leaves the path (third popup, 2), (first popup in it, 0).
    std::function<bool(HMENU)> find = [&](HMENU at) -> bool {
        for (size_t i = 0; i < at->items.size(); ++i) {
            const MenuItem& item = at->items[i];
            if (item.flags & MF_POPUP) {
                path.push_back({item.popup, (int)i});
                if (find(item.popup))
                    return true;
                path.pop_back();
            } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
                return true;
            }
        }
        return false;
    };
    if (!find(menu))
        return FALSE;
    for (const auto& [popup, index] : path) {
        SendMessage(hwnd, WM_INITMENUPOPUP, (WPARAM)popup, MAKELPARAM(index, 0));
        // The owner's handler may have closed the window or rebuilt its menus, so both are checked
        // before the next popup is used.
        if (!IsWindow(hwnd) || !IsMenu(popup))
            return FALSE;
    }
    // Looked up afresh after the messages, because their handlers are what enable, disable or
    // remove items.
    UINT state = GetMenuState(GetMenu(hwnd), id, MF_BYCOMMAND);
    if (state == (UINT)-1 || (state & (MF_GRAYED | MF_DISABLED)))
        return FALSE;
    // Sent and not posted: the command has been carried out by the time TRUE is returned.
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM((WORD)id, 0), 0);
    return TRUE;
}

// The menu returned belongs to the caller. The instance is not used; tables are found by id alone.
HMENU LoadMenu(HINSTANCE, UINT resourceId)
{
    const MenuTable* table = FindMenuTable(resourceId);
    return table ? BuildFromTable(*table) : nullptr;
}

// The handle is checked because an owned menu may already be gone, for instance destroyed together
// with a menu it was put into.
CMenu::~CMenu()
{
    if (m_owned && IsMenu(m_hMenu))
        ::DestroyMenu(m_hMenu);
}

CMenu* CMenu::FromHandle(HMENU menu)
{
    if (!IsMenu(menu))
        return nullptr;
    auto& wrappers = Wrappers();
    // Repeated calls for one handle give the same pointer, until the menu is destroyed.
    auto found = wrappers.find(menu);
    if (found != wrappers.end())
        return found->second.get();
    auto wrapper = std::make_unique<CMenu>();
    wrapper->m_hMenu = menu;
    // Needed because the map deletes the wrapper during the menu's own destruction; an owning one
    // would try to destroy the menu as well.
    wrapper->m_owned = false;
    CMenu* result = wrapper.get();
    wrappers[menu] = std::move(wrapper);
    return result;
}

// Takes over the menu, which the destructor then destroys. Refused while another menu is held, so
// that one is not lost.
BOOL CMenu::Attach(HMENU menu)
{
    if (m_hMenu || !IsMenu(menu))
        return FALSE;
    m_hMenu = menu;
    m_owned = true;
    return TRUE;
}

// Gives the menu up without destroying it; the caller has to see to that.
HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT resourceId)
{
    HMENU menu = ::LoadMenu(nullptr, resourceId);
    if (!menu)
        return FALSE;
    // A wrapper that already holds a menu refuses the new one, which nobody else knows of, so it
    // is destroyed here.
    if (!Attach(menu)) {
        ::DestroyMenu(menu);
        return FALSE;
    }
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    // The handle is taken out first. For a wrapper from FromHandle the next call deletes this very
    // object, so no member may be touched after it.
    HMENU menu = Detach();
    return ::DestroyMenu(menu);
}

// These forward to the free functions. A wrapper without a menu passes null, which fails the
// IsMenu check there and gives the usual failure answer: FALSE, 0, -1 or null.
BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, LPCSTR text) { return ::AppendMenu(m_hMenu, flags, idOrPopup, text); }
BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) { return ::InsertMenu(m_hMenu, position, flags, idOrPopup, text); }
BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) { return ::ModifyMenu(m_hMenu, position, flags, idOrPopup, text); }
BOOL CMenu::RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
BOOL CMenu::DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
UINT CMenu::CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }
UINT CMenu::EnableMenuItem(UINT item, UINT flags) { return ::EnableMenuItem(m_hMenu, item, flags); }
UINT CMenu::GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
int CMenu::GetMenuString(UINT item, LPSTR buffer, int size, UINT flags) const { return ::GetMenuString(m_hMenu, item, buffer, size, flags); }
int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
// The result is a wrapper kept for the popup, not to be deleted by the caller; null when the item
// is not a popup.
CMenu* CMenu::GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    // The first call asks for the length, the second copies. A text of 12 bytes gets a buffer of
    // 13, so nothing is cut off. A missing item gives length 0 and an empty text.
    int length = ::GetMenuString(m_hMenu, item, nullptr, 0, flags);
    std::string buffer((size_t)length + 1, '\0');
    length = ::GetMenuString(m_hMenu, item, buffer.data(), length + 1, flags);
    text = CString(buffer.c_str(), length);
    return length;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect)
{
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->GetSafeHwnd() : nullptr, rect);
}

// The CMenu keeps its ownership: when it goes out of scope the menu is destroyed and taken off the
// window. It has to outlive the window's use of the menu or be detached.
BOOL CWnd::SetMenu(CMenu* menu)
{
    return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr);
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}
