// The "LISTBOX" class: single, multiple and extended selection lists.
#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/check_list_messages.h"
#include "platform/windows/internal/item_search.h"
#include "platform/windows/internal/owner_draw_delegate.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"
#include "platform/windows/internal/window_text.h"

#include <QListWidget>
#include <QScrollBar>

namespace {

// One slot serves two uses: the value set by LB_SETITEMDATA and, in an owner-drawn box without
// strings, the item value itself. In such a box LB_SETITEMDATA therefore also changes what
// LB_GETTEXT hands back.
constexpr int kListItemDataRole = kOwnerItemDataRole;
// The most items a list box holds; adding more answers LB_ERRSPACE.
constexpr int kMaximumItems = 32767;

// Per-window state, created by CreateListWidget and owned by the window record's control pointer.
struct ListState : ControlState {
    // Set while the program itself changes the list, so that the signal handlers do not report the
    // change to the parent as the user's. It is a plain flag, not a count: code that has set it
    // must not call a helper that sets and clears it before its own changes are done.
    bool programmatic = false;
    // Gates the itemChanged notification; LBX_SHOWCHECKS sets it.
    bool checks = false;
    int horizontalExtent = 0;
    // Zero means that no height was set, and LB_GETITEMHEIGHT then answers from the font.
    int itemHeight = 0;
};

// Null when the window's widget is not a QListWidget; ListProc tests for that before it handles a
// message.
QListWidget* List(HWND hwnd)
{
    return qobject_cast<QListWidget*>(hwnd->widget.data());
}

// The unchecked cast holds because CreateListWidget stores a ListState as this window's control.
ListState* ListBoxStateOf(HWND hwnd)
{
    return static_cast<ListState*>(hwnd->control.get());
}

bool ListOwnerDrawn(HWND hwnd)
{
    return (hwnd->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// Owner-drawn boxes without strings keep the value given as their item.
bool ListKeepsStrings(HWND hwnd)
{
    // A box that is not owner-drawn keeps strings whether or not LBS_HASSTRINGS is set; the style
    // matters for owner-drawn boxes alone.
    return !ListOwnerDrawn(hwnd) || (hwnd->style & LBS_HASSTRINGS);
}

// Decides which selection messages apply: LB_SETCURSEL and LB_SELECTSTRING are refused when this
// is true, while LB_SETSEL, LB_SELITEMRANGE, LB_GETSELCOUNT and LB_GETSELITEMS are refused when it
// is false.
bool MultipleSelection(HWND hwnd)
{
    return (hwnd->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

// Works from the program text stored on the item as well as the shown text, so searches and
// LB_GETTEXT see the same string. A row outside the list gives an empty string, because
// QListWidget::item returns null for it.
std::string ListItemText(QListWidget* list, int index)
{
    QListWidgetItem* item = list->item(index);
    return item ? ItemProgramText(item->data(kProgramTextRole), item->text()) : std::string();
}

// Turns the window's style bits into widget settings. Selection mode, scroll bars and item sizing
// are fixed here, while LBS_NOTIFY is read afresh whenever a signal arrives.
QWidget* CreateListWidget(HWND hwnd, QWidget* parent)
{
    // The state must exist before the list can emit signals, since the handlers below dereference
    // it.
    hwnd->control = std::make_unique<ListState>();
    auto* list = new QListWidget(parent);
    // The order settles combined styles: LBS_NOSEL wins over the others, and LBS_EXTENDEDSEL wins
    // over LBS_MULTIPLESEL.
    if (hwnd->style & LBS_NOSEL)
        list->setSelectionMode(QAbstractItemView::NoSelection);
    else if (hwnd->style & LBS_EXTENDEDSEL)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (hwnd->style & LBS_MULTIPLESEL)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    else
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy((hwnd->style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy((hwnd->style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Uniform sizes let Qt measure one item and reuse the result, which would give wrong rows
    // where each item may have its own height.
    list->setUniformItemSizes(!(hwnd->style & LBS_OWNERDRAWVARIABLE));
    if (ListOwnerDrawn(hwnd))
        list->setItemDelegate(new OwnerDrawDelegate(hwnd, ODT_LISTBOX, list));
    // The handler looks the window up from the widget at signal time, and does nothing if there is
    // none. Using the list as context object drops the connection when the list is destroyed.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list]() {
        HWND self = WindowFromWidget(list);
        if (self && !ListBoxStateOf(self)->programmatic && (self->style & LBS_NOTIFY))
            NotifyParent(self, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [list](QListWidgetItem*) {
        HWND self = WindowFromWidget(list);
        if (self && (self->style & LBS_NOTIFY))
            NotifyParent(self, LBN_DBLCLK);
    });
    // Qt raises itemChanged for changes of text, data and flags as well as check marks, so both
    // the programmatic flag and the checks flag have to filter it.
    QObject::connect(list, &QListWidget::itemChanged, list, [list](QListWidgetItem*) {
        HWND self = WindowFromWidget(list);
        if (self && !ListBoxStateOf(self)->programmatic && ListBoxStateOf(self)->checks)
            NotifyParent(self, 40);
    });
    // A Qt scroll area receives its mouse input on the viewport, not on the outer widget, so the
    // viewport has to be tied to the same window.
    AttachInnerWidget(hwnd, list->viewport());
    return list;
}

// Shared by LB_ADDSTRING and LB_INSERTSTRING. The text argument is a string in boxes that keep
// strings and an opaque value elsewhere, where it must not be dereferenced. Returns the row
// actually used.
LRESULT InsertListItem(HWND hwnd, int index, const char* text)
{
    QListWidget* list = List(hwnd);
    if (list->count() >= kMaximumItems)
        return LB_ERRSPACE;
    // An index outside the list means append: with 3 items, -1 becomes 3.
    if (index < 0 || index > list->count())
        index = list->count();
    ListBoxStateOf(hwnd)->programmatic = true;
    bool strings = ListKeepsStrings(hwnd);
    QVariant programText;
    auto* item = new QListWidgetItem(strings ? ShownItemText(text ? text : "", &programText) : QString());
    // Program text is stored only when ShownItemText supplied one; otherwise the role stays unset.
    if (programText.isValid())
        item->setData(kProgramTextRole, programText);
    // Without strings, the pointer's bits are the item's value. String items start with 0 until
    // LB_SETITEMDATA.
    item->setData(kListItemDataRole, QVariant::fromValue<qlonglong>(strings ? 0 : (qlonglong)(LPARAM)text));
    list->insertItem(index, item);
    ListBoxStateOf(hwnd)->programmatic = false;
    return index;
}

// Makes one row both selected and current and scrolls it into view, without notifying the parent.
// An index outside the list clears the selection and the current row.
void SelectOnly(HWND hwnd, int index)
{
    QListWidget* list = List(hwnd);
    ListBoxStateOf(hwnd)->programmatic = true;
    list->clearSelection();
    if (index >= 0 && index < list->count()) {
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        list->scrollToItem(list->item(index));
    } else {
        list->setCurrentRow(-1, QItemSelectionModel::Clear);
    }
    ListBoxStateOf(hwnd)->programmatic = false;
}

// Handles the list box messages. Cases that return have answered completely; those that break, and
// unknown messages, go on to DefWindowProc.
LRESULT ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    QListWidget* list = List(hwnd);
    ListState* state = ListBoxStateOf(hwnd);
    if (!list)
        return DefWindowProc(hwnd, message, wParam, lParam);
    auto text = [list](int index) { return ListItemText(list, index); };
    // The cast turns a wParam of -1 back into a negative index. Both index and valid are worked
    // out for all messages, but mean something only where wParam carries a row.
    int index = (int)(INT_PTR)wParam;
    bool valid = index >= 0 && index < list->count();
    switch (message) {
    case LB_ADDSTRING: {
        const char* item = reinterpret_cast<const char*>(lParam);
        int at = list->count();
        // Only LB_ADDSTRING honours LBS_SORT; LB_INSERTSTRING puts the item where the caller asks.
        if (hwnd->style & LBS_SORT)
            at = SortedInsertIndex(list->count(), text, item ? item : "");
        return InsertListItem(hwnd, at, item);
    }
    case LB_INSERTSTRING:
        // An index equal to the count is allowed and appends; negative ones pass through to
        // InsertListItem, which appends too.
        if (index > list->count())
            return LB_ERR;
        return InsertListItem(hwnd, index, reinterpret_cast<const char*>(lParam));
    case LB_DELETESTRING:
        if (!valid)
            return LB_ERR;
        state->programmatic = true;
        // takeItem only detaches the item and leaves its ownership with the caller, so it has to
        // be deleted here.
        delete list->takeItem(index);
        state->programmatic = false;
        return list->count();
    case LB_RESETCONTENT:
        state->programmatic = true;
        list->clear();
        state->programmatic = false;
        return 0;
    case LB_GETCOUNT:
        return list->count();
    case LB_SETCURSEL:
        if (MultipleSelection(hwnd))
            return LB_ERR;
        // An invalid index, -1 included, clears the selection, and the answer is then LB_ERR even
        // though the clearing took place.
        SelectOnly(hwnd, valid ? index : -1);
        return valid ? index : LB_ERR;
    case LB_GETCURSEL: {
        // With multiple selection this reports the caret row, which need not be selected.
        if (MultipleSelection(hwnd))
            return list->currentRow() < 0 ? LB_ERR : list->currentRow();
        QList<QListWidgetItem*> selected = list->selectedItems();
        return selected.isEmpty() ? LB_ERR : list->row(selected.front());
    }
    case LB_SETSEL: {
        if (!MultipleSelection(hwnd))
            return LB_ERR;
        // The parameters swap roles here: lParam names the row and wParam says whether to select,
        // so valid does not apply. A row of -1 addresses the whole list.
        int target = (int)lParam;
        state->programmatic = true;
        if (target == -1) {
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setSelected(wParam != 0);
        } else if (target >= 0 && target < list->count()) {
            list->item(target)->setSelected(wParam != 0);
        }
        state->programmatic = false;
        return (target == -1 || (target >= 0 && target < list->count())) ? 0 : LB_ERR;
    }
    case LB_SELITEMRANGE: {
        if (!MultipleSelection(hwnd))
            return LB_ERR;
        // Both ends are inclusive and the range is cut at the last item: 2 to 9 in a list of 5
        // touches rows 2, 3 and 4. A first row above the last changes nothing.
        int first = LOWORD(lParam), last = HIWORD(lParam);
        state->programmatic = true;
        for (int i = std::max(0, first); i <= last && i < list->count(); ++i)
            list->item(i)->setSelected(wParam != 0);
        state->programmatic = false;
        return 0;
    }
    case LB_GETSEL:
        if (!valid)
            return LB_ERR;
        return list->item(index)->isSelected() ? 1 : 0;
    case LB_GETSELCOUNT:
        if (!MultipleSelection(hwnd))
            return LB_ERR;
        return (LRESULT)list->selectedItems().size();
    case LB_GETSELITEMS: {
        if (!MultipleSelection(hwnd) || !lParam)
            return LB_ERR;
        int* out = reinterpret_cast<int*>(lParam);
        int written = 0;
        // wParam is the capacity of the caller's int array. With rows 1, 4 and 6 selected and room
        // for 2, it writes 1 and 4 and returns 2.
        for (int i = 0; i < list->count() && written < (int)wParam; ++i) {
            if (list->item(i)->isSelected())
                out[written++] = i;
        }
        return written;
    }
    case LB_GETTEXT: {
        if (!valid || !lParam)
            return LB_ERR;
        // Without strings the caller receives the raw value, so its buffer must hold an LPARAM
        // rather than text.
        if (!ListKeepsStrings(hwnd)) {
            *reinterpret_cast<LPARAM*>(lParam) = (LPARAM)list->item(index)->data(kListItemDataRole).value<qlonglong>();
            return sizeof(LPARAM);
        }
        std::string item = ListItemText(list, index);
        // The message carries no buffer size, so the limit passed is the text's own length plus
        // its terminator. The caller must have sized the buffer accordingly, for instance from
        // LB_GETTEXTLEN plus one.
        return CopyTextToBuffer(item, item.size() + 1, lParam);
    }
    case LB_GETTEXTLEN:
        if (valid && !ListKeepsStrings(hwnd))
            return sizeof(LPARAM);
        return valid ? (LRESULT)ListItemText(list, index).size() : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
        const char* item = reinterpret_cast<const char*>(lParam);
        int found = FindItemText(list->count(), text, index, item ? item : "", message == LB_FINDSTRINGEXACT);
        return found < 0 ? LB_ERR : found;
    }
    case LB_SELECTSTRING: {
        if (MultipleSelection(hwnd))
            return LB_ERR;
        const char* item = reinterpret_cast<const char*>(lParam);
        // Matches as LB_FINDSTRING does, never as the exact form, and leaves the selection alone
        // when nothing is found.
        int found = FindItemText(list->count(), text, index, item ? item : "", false);
        if (found < 0)
            return LB_ERR;
        SelectOnly(hwnd, found);
        return found;
    }
    case LB_SETITEMDATA:
        if (!valid)
            return LB_ERR;
        list->item(index)->setData(kListItemDataRole, QVariant::fromValue<qlonglong>((qlonglong)lParam));
        return 0;
    case LB_GETITEMDATA:
        if (!valid)
            return LB_ERR;
        return (LRESULT)list->item(index)->data(kListItemDataRole).value<qlonglong>();
    case LB_SETTOPINDEX:
        if (!valid)
            return LB_ERR;
        list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
        return 0;
    case LB_GETTOPINDEX: {
        // The point lies just inside the viewport's corner, so it hits the first visible row. With
        // no item there the answer is 0.
        QListWidgetItem* top = list->itemAt(QPoint(1, 1));
        return top ? list->row(top) : 0;
    }
    case LB_SETCARETINDEX:
        if (!valid)
            return LB_ERR;
        state->programmatic = true;
        // NoUpdate moves the caret and leaves the selection as it was.
        list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
        state->programmatic = false;
        return 0;
    case LB_GETCARETINDEX:
        return list->currentRow() < 0 ? 0 : list->currentRow();
    case LB_GETITEMRECT: {
        if (!valid || !lParam)
            return LB_ERR;
        // visualItemRect is relative to the viewport, so the corner is mapped to the list widget.
        // QRect::right() is the last pixel inside while a RECT's right edge is exclusive, hence
        // the added 1: left 0 and width 100 give right() 99 and an edge of 100.
        QRect area = list->visualItemRect(list->item(index));
        area.moveTopLeft(list->viewport()->mapTo(list, area.topLeft()));
        *reinterpret_cast<RECT*>(lParam) = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
        return 0;
    }
    case LB_ITEMFROMPOINT: {
        QPoint at(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // The reverse of the mapping in LB_GETITEMRECT, since itemAt expects viewport coordinates.
        QPoint inside = list->viewport()->mapFrom(list, at);
        QListWidgetItem* item = list->itemAt(inside);
        if (item)
            return MAKELRESULT(list->row(item), 0);
        // A high word of 1 marks a point that hits no item; the low word then names the last row.
        // Five items give 4 and 1, an empty list 0 and 1.
        return MAKELRESULT(list->count() ? list->count() - 1 : 0, 1);
    }
    case LB_SETHORIZONTALEXTENT:
        state->horizontalExtent = (int)wParam;
        return 0;
    case LB_GETHORIZONTALEXTENT:
        return state->horizontalExtent;
    case LB_SETITEMHEIGHT:
        state->itemHeight = (int)LOWORD(lParam);
        // The cast succeeds only for owner-drawn boxes, whose delegate must learn the height;
        // other boxes just remember it.
        if (auto* delegate = dynamic_cast<OwnerDrawDelegate*>(list->itemDelegate()))
            delegate->SetItemHeight(state->itemHeight);
        list->doItemsLayout();
        return 0;
    case LB_GETITEMHEIGHT:
        if (auto* delegate = dynamic_cast<OwnerDrawDelegate*>(list->itemDelegate()))
            return delegate->ItemHeight();
        return state->itemHeight ? state->itemHeight : list->fontMetrics().height() + 1;
    case LBX_SHOWCHECKS:
        state->checks = wParam != 0;
        state->programmatic = true;
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            if (state->checks && !(item->flags() & Qt::ItemIsUserCheckable)) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
        }
        state->programmatic = false;
        return 0;
    case LBX_SETCHECK:
        if (!valid)
            return LB_ERR;
        state->programmatic = true;
        // 1 is checked, 2 is partially checked and anything else is unchecked; LBX_GETCHECK
        // answers with the same numbers.
        list->item(index)->setCheckState(lParam == 1 ? Qt::Checked : lParam == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        state->programmatic = false;
        return 0;
    case LBX_ENABLEITEM: {
        if (!valid)
            return LB_ERR;
        state->programmatic = true;
        QListWidgetItem* item = list->item(index);
        // Changing flags raises itemChanged, which is why the programmatic flag surrounds it.
        item->setFlags(lParam ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
        state->programmatic = false;
        return 0;
    }
    case LBX_ISITEMENABLED:
        // An invalid row counts as not enabled and gives 0, not LB_ERR.
        return valid && (list->item(index)->flags() & Qt::ItemIsEnabled) ? 1 : 0;
    case LBX_GETCHECK:
        if (!valid)
            return 0;
        return list->item(index)->checkState() == Qt::Checked ? 1
             : list->item(index)->checkState() == Qt::PartiallyChecked ? 2 : 0;
    case WM_GETDLGCODE:
        // Asks the dialog to leave arrow keys and typed characters to the list instead of using
        // them for navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        // Breaks rather than returns, so that DefWindowProc still sees the focus change.
        NotifyParent(hwnd, LBN_SETFOCUS);
        break;
    case WM_KILLFOCUS:
        NotifyParent(hwnd, LBN_KILLFOCUS);
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

// The description is built on the first call, and later calls return the same object. It ties the
// class name to ListProc and CreateListWidget.
const WindowClass& ListBoxWindowClass()
{
    static const WindowClass listClass{WC_LISTBOX, ListProc, CreateListWidget, nullptr, nullptr, 0, false};
    return listClass;
}
