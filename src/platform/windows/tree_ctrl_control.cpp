// The tree view control: items reached by handles, expanding with a veto
// through TVN_ITEMEXPANDING, and selection changes reported to the parent.
#include "platform/windows/control_messages.h"
#include "platform/windows/image_list.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/tree_view_messages.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/image_list_data.h"
#include "platform/windows/internal/item_search.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"
#include "platform/windows/internal/window_text.h"

#include <QHeaderView>
#include <QIcon>
#include <QTreeWidget>

#include <unordered_map>

namespace {

// Qt::UserRole and above are free for applications. These values are stored in column 0 of each
// item.
constexpr int kHandleRole = Qt::UserRole + 1;
constexpr int kTreeParamRole = Qt::UserRole + 2;
constexpr int kImageRole = Qt::UserRole + 3;
constexpr int kSelectedImageRole = Qt::UserRole + 4;
// An item's text as the program gave it, kept where the shown text differs
// (a folder tree's root "C:\" shown as "/"), so that reading it back gives
// the program its own text.
constexpr int kProgramTextRole = Qt::UserRole + 5;

// Per-window state of a tree. Qt owns the items; the map only points at them, so an entry must be
// removed before its item is deleted.
struct TreeState : ControlState {
    // Holds each item at every depth by handle, which makes its size the answer to TVM_GETCOUNT.
    std::unordered_map<ULONG_PTR, QTreeWidgetItem*> items;
    // Starts at 1 because 0 means no item. Numbers are not given out again after a deletion, so an
    // old handle cannot come to name a newer item.
    ULONG_PTR nextHandle = 1;
    // Borrowed: set through TVM_SETIMAGELIST and not freed here.
    HIMAGELIST images = nullptr;
    // True while the code changes the tree itself. Expansion signals are then ignored, and
    // selection changes are reported as not made by the mouse.
    bool programmatic = false;
    bool userAction = false;
};

TreeState* TreeStateOf(HWND hwnd)
{
    return static_cast<TreeState*>(hwnd->control.get());
}

QTreeWidget* Tree(HWND hwnd)
{
    return qobject_cast<QTreeWidget*>(hwnd->widget.data());
}

// Accepts null and gives a null handle, so Qt's null answers for a missing parent, child or
// current item can be passed straight in.
HTREEITEM HandleOf(QTreeWidgetItem* item)
{
    return item ? (HTREEITEM)(ULONG_PTR)item->data(0, kHandleRole).value<qulonglong>() : nullptr;
}

// Looks the handle up as a number and never follows it as a pointer, so a stale or foreign handle
// simply gives null.
QTreeWidgetItem* ItemOf(HWND hwnd, HTREEITEM handle)
{
    auto found = TreeStateOf(hwnd)->items.find((ULONG_PTR)handle);
    return found == TreeStateOf(hwnd)->items.end() ? nullptr : found->second;
}

// Removes an item and its whole subtree from the map. It reads the handles out of the items, so it
// must run before they are deleted.
void Forget(HWND hwnd, QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i)
        Forget(hwnd, item->child(i));
    TreeStateOf(hwnd)->items.erase((ULONG_PTR)HandleOf(item));
}

TVITEM Describe(QTreeWidgetItem* item)
{
    TVITEM described{};
    // A selection change may have no old or no new item; the zeroed structure then stands for
    // none.
    if (!item)
        return described;
    described.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    described.hItem = HandleOf(item);
    described.lParam = (LPARAM)item->data(0, kTreeParamRole).value<qlonglong>();
    described.state = (item->isExpanded() ? TVIS_EXPANDED : 0) | (item->isSelected() ? TVIS_SELECTED : 0);
    described.iImage = item->data(0, kImageRole).toInt();
    described.iSelectedImage = item->data(0, kSelectedImageRole).toInt();
    return described;
}

// Asks the parent, then expands or collapses; FALSE when it refused.
BOOL Expand(HWND hwnd, QTreeWidgetItem* item, UINT code, bool alreadyChanged)
{
    // When the user clicked, Qt has already changed the item, so the earlier state is the opposite
    // of what it shows now. A collapsed item just opened reads as expanded, and expanded becomes
    // false here.
    bool expanded = alreadyChanged ? !item->isExpanded() : item->isExpanded();
    bool wantExpanded = code == TVE_EXPAND ? true : code == TVE_COLLAPSE ? false : !expanded;
    // Nothing to do, so the parent is not asked. A change already made by the user always goes on
    // to be asked about.
    if (wantExpanded == expanded && !alreadyChanged)
        return FALSE;
    NMTREEVIEW notify{};
    notify.action = wantExpanded ? TVE_EXPAND : TVE_COLLAPSE;
    notify.itemNew = Describe(item);
    // Reports the state before the change. Describe alone would give the new state after a user's
    // click.
    notify.itemNew.state = expanded ? TVIS_EXPANDED : 0;
    WindowUse use(hwnd);
    bool refused = NotifyParent(hwnd, &notify.hdr, TVN_ITEMEXPANDING) != 0;
    // The parent's handler may have destroyed the window or deleted this item. The item is checked
    // by its handle, since the pointer itself may be dangling.
    if (!IsWindow(hwnd) || !ItemOf(hwnd, notify.itemNew.hItem))
        return FALSE;
    TreeStateOf(hwnd)->programmatic = true;
    // When refused, this undoes what the user's click already did; otherwise it makes the change
    // or confirms it. The flag around it stops the resulting signal from starting another round of
    // questions.
    item->setExpanded(refused ? expanded : wantExpanded);
    TreeStateOf(hwnd)->programmatic = false;
    if (refused)
        return FALSE;
    // Described anew, because the state has changed and the parent may have altered the item while
    // it was asked.
    notify.itemNew = Describe(item);
    NotifyParent(hwnd, &notify.hdr, TVN_ITEMEXPANDED);
    return TRUE;
}

QWidget* CreateTreeWidget(HWND hwnd, QWidget* parent)
{
    // Created before the widget's signals are connected, since their handlers read it.
    hwnd->control = std::make_unique<TreeState>();
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    // The items of a tree view are all one height; told so, the view
    // finds an item's place without measuring every item above it.
    tree->setUniformRowHeights(true);
    // The style is read once, at creation.
    tree->setRootIsDecorated((hwnd->style & TVS_LINESATROOT) != 0);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setExpandsOnDoubleClick(true);
    // The change has already happened when these signals arrive, so Expand is told so and will
    // revert it if the parent refuses. Changes under the programmatic flag are left alone.
    auto onExpandChange = [tree](QTreeWidgetItem* item, UINT code) {
        HWND self = WindowFromWidget(tree);
        if (self && !TreeStateOf(self)->programmatic)
            Expand(self, item, code, true);
    };
    QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [onExpandChange](QTreeWidgetItem* item) { onExpandChange(item, TVE_EXPAND); });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, [onExpandChange](QTreeWidgetItem* item) { onExpandChange(item, TVE_COLLAPSE); });
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [tree](QTreeWidgetItem* now, QTreeWidgetItem* before) {
        HWND self = WindowFromWidget(tree);
        if (!self)
            return;
        NMTREEVIEW notify{};
        // Selection changes made by messages are reported too, unlike in the tab control; the
        // action is what lets the parent tell them apart.
        notify.action = TreeStateOf(self)->programmatic ? TVC_UNKNOWN : TVC_BYMOUSE;
        notify.itemOld = Describe(before);
        notify.itemNew = Describe(now);
        NotifyParent(self, &notify.hdr, TVN_SELCHANGED);
    });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [tree](QTreeWidgetItem*, int) {
        if (HWND self = WindowFromWidget(tree)) {
            NMHDR header{};
            NotifyParent(self, &header, NM_DBLCLK);
        }
    });
    // In a Qt scroll area the mouse events arrive at the viewport and not at the tree widget
    // itself, so the viewport is the inner widget.
    AttachInnerWidget(hwnd, tree->viewport());
    return tree;
}

// The item's icon from the image list: its image, and its selected image
// while selected.
void ShowIcon(HIMAGELIST images, QTreeWidgetItem* item)
{
    item->setIcon(0, ImageListIcon(images, item->data(0, kImageRole).toInt(), item->data(0, kSelectedImageRole).toInt()));
}

// Covers the item and all its descendants, for when the image list changes under an existing tree.
void ShowIcons(HIMAGELIST images, QTreeWidgetItem* item)
{
    ShowIcon(images, item);
    for (int i = 0; i < item->childCount(); ++i)
        ShowIcons(images, item->child(i));
}

// Used for reading back as well as for sorted insertion, so both work with the program's text and
// not with the shown one.
std::string ProgramText(const QTreeWidgetItem* item)
{
    return ItemProgramText(item->data(0, kProgramTextRole), item->text(0));
}

// Writes the fields named in the mask and leaves the rest alone. Insertion and TVM_SETITEM share
// it; neither icon nor notification is dealt with here.
void ApplyItem(QTreeWidgetItem* item, const TVITEM& data)
{
    // A text pointer of -1 is a marker and not an address, so it must not be read.
    if ((data.mask & TVIF_TEXT) && data.pszText && data.pszText != (LPSTR)(INT_PTR)-1) {
        QVariant programText;
        item->setText(0, ShownItemText(data.pszText, &programText));
        // Stored with each new text, so that a program text kept for an earlier one cannot remain.
        item->setData(0, kProgramTextRole, programText);
    }
    if (data.mask & TVIF_PARAM)
        item->setData(0, kTreeParamRole, QVariant::fromValue<qlonglong>((qlonglong)data.lParam));
    if (data.mask & TVIF_IMAGE)
        item->setData(0, kImageRole, data.iImage);
    if (data.mask & TVIF_SELECTEDIMAGE)
        item->setData(0, kSelectedImageRole, data.iSelectedImage);
    // Lets a program show the expander before any child exists and insert the children when
    // TVN_ITEMEXPANDING arrives.
    if (data.mask & TVIF_CHILDREN)
        item->setChildIndicatorPolicy(data.cChildren ? QTreeWidgetItem::ShowIndicator
                                                     : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    // Bold is the one state taken from here; expansion and selection have messages of their own.
    if ((data.mask & TVIF_STATE) && (data.stateMask & TVIS_BOLD)) {
        QFont font = item->font(0);
        font.setBold((data.state & TVIS_BOLD) != 0);
        item->setFont(0, font);
    }
}

LRESULT InsertTreeItem(HWND hwnd, const TVINSERTSTRUCT* insert)
{
    QTreeWidget* tree = Tree(hwnd);
    TreeState* state = TreeStateOf(hwnd);
    if (!insert)
        return 0;
    // Qt keeps top-level items under an invisible root, so they can be inserted like any other
    // children.
    QTreeWidgetItem* parent = tree->invisibleRootItem();
    if (insert->hParent && insert->hParent != TVI_ROOT) {
        parent = ItemOf(hwnd, insert->hParent);
        // An unknown parent refuses the insertion; the item does not end up at the top level.
        if (!parent)
            return 0;
    }
    // Appending is the default. It also applies when the item to insert after is unknown or has
    // another parent.
    int index = parent->childCount();
    if (insert->hInsertAfter == TVI_FIRST) {
        index = 0;
    } else if (insert->hInsertAfter == TVI_SORT) {
        std::string text = (insert->item.mask & TVIF_TEXT) && insert->item.pszText ? insert->item.pszText : "";
        // Finds the place among the present children and does not sort them, so the result is
        // ordered only if they were already.
        index = SortedInsertIndex(parent->childCount(),
                                  [parent](int i) { return ProgramText(parent->child(i)); }, text);
    } else if (insert->hInsertAfter && insert->hInsertAfter != TVI_LAST) {
        QTreeWidgetItem* after = ItemOf(hwnd, insert->hInsertAfter);
        // Qt reports null as the parent of a top-level item, not the invisible root, so the root
        // is turned into null for the comparison. After a sibling at index 2 the new item goes to
        // 3.
        if (after && after->parent() == (parent == tree->invisibleRootItem() ? nullptr : parent))
            index = parent->indexOfChild(after) + 1;
    }
    auto* item = new QTreeWidgetItem;
    ULONG_PTR handle = state->nextHandle++;
    item->setData(0, kHandleRole, QVariant::fromValue<qulonglong>(handle));
    item->setData(0, kTreeParamRole, QVariant::fromValue<qlonglong>(0));
    // Text, data and icon are set before the item joins the tree, so the view never shows it half
    // filled.
    ApplyItem(item, insert->item);
    if (state->images)
        ShowIcon(state->images, item);
    state->programmatic = true;
    parent->insertChild(index, item);
    state->programmatic = false;
    state->items[handle] = item;
    // The handle is never 0, which is kept for failure.
    return (LRESULT)handle;
}

LRESULT TreeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    QTreeWidget* tree = Tree(hwnd);
    TreeState* state = TreeStateOf(hwnd);
    if (!tree)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case TVM_INSERTITEM:
        return InsertTreeItem(hwnd, reinterpret_cast<const TVINSERTSTRUCT*>(lParam));
    case TVM_DELETEITEM: {
        HTREEITEM handle = (HTREEITEM)lParam;
        state->programmatic = true;
        // Null and TVI_ROOT both mean the whole tree. The map is emptied first, so no handle leads
        // to an item that clear is deleting; nextHandle runs on.
        if (!handle || handle == TVI_ROOT) {
            state->items.clear();
            tree->clear();
        } else if (QTreeWidgetItem* item = ItemOf(hwnd, handle)) {
            Forget(hwnd, item);
            // Deleting a QTreeWidgetItem takes it out of the tree and deletes its children, whose
            // map entries Forget has just removed.
            delete item;
        } else {
            // This early return must reset the flag itself, or later clicks by the user would go
            // unreported.
            state->programmatic = false;
            return FALSE;
        }
        state->programmatic = false;
        return TRUE;
    }
    case TVM_EXPAND: {
        QTreeWidgetItem* item = ItemOf(hwnd, (HTREEITEM)lParam);
        // The mask keeps the action and drops other flags that may be combined with it. False as
        // the last argument means that Expand still has to make the change.
        return item ? Expand(hwnd, item, (UINT)wParam & TVE_TOGGLE, false) : FALSE;
    }
    case TVM_GETCOUNT:
        return (LRESULT)state->items.size();
    case TVM_SETIMAGELIST: {
        HIMAGELIST previous = state->images;
        state->images = (HIMAGELIST)lParam;
        int cx = 0, cy = 0;
        // The icon size is left as it was when the list gives none, for instance when the size
        // query fails.
        if (ImageList_GetIconSize(state->images, &cx, &cy))
            tree->setIconSize(QSize(cx, cy));
        // Icons are stored in the items, so each existing one has to be rebuilt from the new list.
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            ShowIcons(state->images, tree->topLevelItem(i));
        return (LRESULT)previous;
    }
    case TVM_GETIMAGELIST:
        return (LRESULT)state->images;
    case TVM_GETNEXTITEM: {
        QTreeWidgetItem* item = ItemOf(hwnd, (HTREEITEM)lParam);
        switch (wParam) {
        case TVGN_ROOT: return (LRESULT)HandleOf(tree->topLevelItem(0));
        case TVGN_CARET: return (LRESULT)HandleOf(tree->currentItem());
        case TVGN_CHILD:
            // The children of the root are the top-level items, so no handle or TVI_ROOT gives the
            // first of them.
            if (!lParam || (HTREEITEM)lParam == TVI_ROOT)
                return (LRESULT)HandleOf(tree->topLevelItem(0));
            return item ? (LRESULT)HandleOf(item->child(0)) : 0;
        // A top-level item has no parent in Qt, which gives 0 and not TVI_ROOT.
        case TVGN_PARENT: return item ? (LRESULT)HandleOf(item->parent()) : 0;
        case TVGN_NEXT:
        case TVGN_PREVIOUS: {
            if (!item)
                return 0;
            QTreeWidgetItem* parent = item->parent() ? item->parent() : tree->invisibleRootItem();
            int index = parent->indexOfChild(item) + (wParam == TVGN_NEXT ? 1 : -1);
            // Stepping off either end gives 0: with 3 siblings, next from index 2 is 3, and
            // previous from 0 is -1.
            return index >= 0 && index < parent->childCount() ? (LRESULT)HandleOf(parent->child(index)) : 0;
        }
        }
        return 0;
    }
    case TVM_SELECTITEM: {
        QTreeWidgetItem* item = ItemOf(hwnd, (HTREEITEM)lParam);
        // Null is allowed and clears the selection; a nonzero handle must name an existing item.
        if (lParam && !item)
            return FALSE;
        // The parent still gets TVN_SELCHANGED for this, with the action TVC_UNKNOWN.
        state->programmatic = true;
        tree->setCurrentItem(item);
        if (item)
            tree->scrollToItem(item);
        state->programmatic = false;
        return TRUE;
    }
    case TVM_GETITEM: {
        auto* data = reinterpret_cast<TVITEM*>(lParam);
        QTreeWidgetItem* item = data ? ItemOf(hwnd, data->hItem) : nullptr;
        if (!item)
            return FALSE;
        TVITEM described = Describe(item);
        if ((data->mask & TVIF_TEXT) && data->pszText && data->cchTextMax > 0)
            CopyTextToBuffer(ProgramText(item), (WPARAM)data->cchTextMax, (LPARAM)data->pszText);
        if (data->mask & TVIF_PARAM)
            data->lParam = described.lParam;
        // A stateMask of zero asks for all the bits Describe provides.
        if (data->mask & TVIF_STATE)
            data->state = described.state & (data->stateMask ? data->stateMask : ~0u);
        if (data->mask & TVIF_IMAGE)
            data->iImage = described.iImage;
        if (data->mask & TVIF_SELECTEDIMAGE)
            data->iSelectedImage = described.iSelectedImage;
        // True for real children and for an indicator forced through TVIF_CHILDREN.
        if (data->mask & TVIF_CHILDREN)
            data->cChildren = item->childCount() > 0 ||
                              item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
        return TRUE;
    }
    case TVM_SETITEM: {
        auto* data = reinterpret_cast<const TVITEM*>(lParam);
        QTreeWidgetItem* item = data ? ItemOf(hwnd, data->hItem) : nullptr;
        if (!item)
            return FALSE;
        ApplyItem(item, *data);
        // The image numbers may just have changed, and the icon is built from them. Without an
        // image list there is nothing to draw.
        if (state->images)
            ShowIcon(state->images, item);
        return TRUE;
    }
    case TVM_ENSUREVISIBLE:
        if (QTreeWidgetItem* item = ItemOf(hwnd, (HTREEITEM)lParam)) {
            // Ancestors are opened under the flag, so the parent is neither asked nor told and
            // cannot refuse.
            state->programmatic = true;
            for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
                up->setExpanded(true);
            state->programmatic = false;
            tree->scrollToItem(item);
            return TRUE;
        }
        return FALSE;
    case TVM_SORTCHILDREN: {
        QTreeWidgetItem* item = lParam && (HTREEITEM)lParam != TVI_ROOT ? ItemOf(hwnd, (HTREEITEM)lParam) : tree->invisibleRootItem();
        if (!item)
            return FALSE;
        // Sorting reorders the existing items and creates none, so handles and the map stay valid.
        item->sortChildren(0, Qt::AscendingOrder);
        return TRUE;
    }
    case TVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        // The caller places the handle in the rectangle's first bytes; it must be read before the
        // result overwrites them.
        QTreeWidgetItem* item = rect ? ItemOf(hwnd, *reinterpret_cast<HTREEITEM*>(lParam)) : nullptr;
        if (!item)
            return FALSE;
        QRect area = tree->visualItemRect(item);
        // With wParam zero the area reaches to the left edge. Only the left side moves: 40 to 99
        // becomes 0 to 99.
        if (!wParam)
            area.setLeft(0);
        // Qt gives the area relative to the viewport, while callers use the control's coordinates.
        area.moveTopLeft(tree->viewport()->mapTo(tree, area.topLeft()));
        *rect = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
        // An item with nothing to show, such as one inside a collapsed parent, has an empty area
        // and gives FALSE.
        return !area.isEmpty();
    }
    case TVM_HITTEST: {
        auto* test = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (!test)
            return 0;
        // The reverse of the mapping in TVM_GETITEMRECT: from the control's coordinates to the
        // viewport's, which itemAt expects.
        QPoint at = tree->viewport()->mapFrom(tree, QPoint(test->pt.x, test->pt.y));
        QTreeWidgetItem* item = tree->itemAt(at);
        test->hItem = HandleOf(item);
        // Only these two answers are given; a hit anywhere on an item counts as its label.
        test->flags = item ? TVHT_ONITEMLABEL : TVHT_NOWHERE;
        return (LRESULT)test->hItem;
    }
    case WM_GETDLGCODE:
        // Keeps arrow keys and typed characters for the tree, where they move the selection and
        // search for items, and away from the dialog's own keyboard handling.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

const WindowClass& TreeViewWindowClass()
{
    // Created once on first use; later calls return the same object.
    static const WindowClass treeClass{WC_TREEVIEW, TreeProc, CreateTreeWidget, nullptr, nullptr, 0, false};
    return treeClass;
}
