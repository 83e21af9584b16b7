// The list view control in report view: columns with widths and
// alignment, items with sub-item texts, data and selection state, and the
// notifications of item changes, column clicks and double clicks.
#include "platform/windows/control_messages.h"
#include "platform/windows/list_view_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"
#include "platform/windows/internal/window_text.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <vector>

namespace {

// The program's own value for a row, stored on column 0 whichever column is involved in a message.
constexpr int kListViewParamRole = Qt::UserRole + 1;
// An item's text as the program gave it, kept where the shown text differs
// (a path shown in the system's form), so that reading it back gives the
// program its own text.
constexpr int kListViewProgramTextRole = Qt::UserRole + 2;

// Per-window state, created by CreateListViewWidget and owned by the window record's control
// pointer.
struct ListViewState : ControlState {
    // The LVCFMT value of each column, indexed by column; SetText and the header take their
    // alignment from it.
    std::vector<int> formats;
    // Kept and handed back on request; nothing in the view is changed by it.
    DWORD extendedStyle = 0;
    // Set while rows are inserted or deleted, so that selection signals raised on the way do not
    // start a report before lastStates matches the rows again.
    bool programmatic = false;
    // The state last reported for each row, in row order. Inserting or deleting a row must shift
    // it in step, or later comparisons would set one row's state against another's.
    std::vector<UINT> lastStates;
};

// The unchecked cast holds because CreateListViewWidget stores a ListViewState as this window's
// control.
ListViewState* ListViewStateOf(HWND hwnd)
{
    return static_cast<ListViewState*>(hwnd->control.get());
}

QTreeWidget* View(HWND hwnd)
{
    return qobject_cast<QTreeWidget*>(hwnd->widget.data());
}

// Builds the LVIS bits from the widget each time, so Qt stays the only holder of the current
// state. Focus is Qt's current item and is independent of selection. A missing row gives 0.
UINT StateOf(QTreeWidget* view, int row)
{
    QTreeWidgetItem* item = view->topLevelItem(row);
    if (!item)
        return 0;
    UINT state = item->isSelected() ? LVIS_SELECTED : 0;
    if (view->currentItem() == item)
        state |= LVIS_FOCUSED;
    return state;
}

// Tells the parent of every item whose state changed since last time.
void ReportStateChanges(HWND hwnd)
{
    QTreeWidget* view = View(hwnd);
    ListViewState* state = ListViewStateOf(hwnd);
    int count = view->topLevelItemCount();
    // Rows not seen before start at 0, neither selected nor focused, so a row already selected is
    // reported as a change.
    state->lastStates.resize((size_t)count, 0);
    // The parent may destroy the window while handling a notification, so the handle is tested
    // again before each row.
    for (int row = 0; row < count && IsWindow(hwnd); ++row) {
        UINT now = StateOf(view, row);
        UINT before = state->lastStates[(size_t)row];
        if (now == before)
            continue;
        // Recorded before the parent is told, so a report started from within its handler does not
        // announce the same change twice.
        state->lastStates[(size_t)row] = now;
        NMLISTVIEW notify{};
        notify.iItem = row;
        notify.uNewState = now;
        notify.uOldState = before;
        notify.uChanged = LVIF_STATE;
        notify.lParam = (LPARAM)view->topLevelItem(row)->data(0, kListViewParamRole).value<qlonglong>();
        NotifyParent(hwnd, &notify.hdr, LVN_ITEMCHANGED);
    }
}

// The mask strips format bits that do not concern justification. Whatever is neither right nor
// centre aligns left.
Qt::Alignment AlignmentOf(int format)
{
    switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Makes a flat tree widget act as a report view. It starts without columns; LVM_INSERTCOLUMN adds
// them.
QWidget* CreateListViewWidget(HWND hwnd, QWidget* parent)
{
    hwnd->control = std::make_unique<ListViewState>();
    auto* view = new QTreeWidget(parent);
    // Without root decoration there is no space for expand arrows, which rows without children do
    // not need.
    view->setRootIsDecorated(false);
    view->setColumnCount(0);
    view->setUniformRowHeights(true);
    view->setSelectionMode((hwnd->style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                         : QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->header()->setSectionsClickable(!(hwnd->style & LVS_NOSORTHEADER));
    // Otherwise Qt would widen the last column to fill the view and override the width the program
    // gave it.
    view->header()->setStretchLastSection(false);
    // One signal may cover many rows, so the handler compares all of them with lastStates to find
    // those that changed.
    QObject::connect(view, &QTreeWidget::itemSelectionChanged, view, [view]() {
        HWND self = WindowFromWidget(view);
        if (self && !ListViewStateOf(self)->programmatic)
            ReportStateChanges(self);
    });
    QObject::connect(view->header(), &QHeaderView::sectionClicked, view, [view](int column) {
        if (HWND self = WindowFromWidget(view)) {
            NMLISTVIEW notify{};
            // A header click belongs to no row; the column goes in iSubItem.
            notify.iItem = -1;
            notify.iSubItem = column;
            NotifyParent(self, &notify.hdr, LVN_COLUMNCLICK);
        }
    });
    QObject::connect(view, &QTreeWidget::itemDoubleClicked, view, [view](QTreeWidgetItem* item, int column) {
        if (HWND self = WindowFromWidget(view)) {
            NMITEMACTIVATE notify{};
            notify.iItem = view->indexOfTopLevelItem(item);
            notify.iSubItem = column;
            NotifyParent(self, &notify.hdr, NM_DBLCLK);
        }
    });
    // Mouse input reaches a Qt scroll area on its viewport, so that widget is tied to the window
    // too.
    AttachInnerWidget(hwnd, view->viewport());
    return view;
}

// Writes one cell: the shown text, the program's own text and the column's alignment. A row or
// column outside the view is ignored, and null text counts as empty.
void SetText(QTreeWidget* view, ListViewState* state, int row, int column, const char* text)
{
    QTreeWidgetItem* item = view->topLevelItem(row);
    if (!item || column < 0 || column >= view->columnCount())
        return;
    QVariant programText;
    item->setText(column, ShownItemText(text ? text : "", &programText));
    // Stored even when invalid, because the cell may still hold the program text of an earlier
    // value, which would otherwise be read back in place of the new one.
    item->setData(column, kListViewProgramTextRole, programText);
    item->setTextAlignment(column, AlignmentOf(state->formats[(size_t)column]));
}

// Handles the list view messages. Rows are the tree's top-level items, and whatever is not
// answered here goes to DefWindowProc.
LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    QTreeWidget* view = View(hwnd);
    ListViewState* state = ListViewStateOf(hwnd);
    if (!view)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // The row or column for messages that carry one in wParam. The cast keeps -1 negative, which
    // LVM_SETITEMSTATE and LVM_GETNEXTITEM rely on.
    int index = (int)(INT_PTR)wParam;
    int count = view->topLevelItemCount();
    switch (message) {
    case LVM_INSERTCOLUMN: {
        const auto* column = reinterpret_cast<const LVCOLUMN*>(lParam);
        if (!column || index < 0)
            return -1;
        int columns = view->columnCount();
        // A position past the end appends: 9 with two columns becomes 2, and 2 is what the caller
        // gets back.
        index = std::min(index, columns);
        // QTreeWidget only grows at the end, so titles and widths are collected, the new one is
        // put in its place, and all are written back. Widths of 50 and 80 with a 60 inserted at 1
        // become 50, 60 and 80.
        QStringList titles;
        for (int i = 0; i < columns; ++i)
            titles << view->headerItem()->text(i);
        titles.insert(index, (column->mask & LVCF_TEXT) && column->pszText ? WidgetTextFromAnsi(column->pszText) : QString());
        int format = (column->mask & LVCF_FMT) ? column->fmt : LVCFMT_LEFT;
        state->formats.insert(state->formats.begin() + index, format);
        std::vector<int> widths;
        for (int i = 0; i < columns; ++i)
            widths.push_back(view->columnWidth(i));
        // A column inserted without a width gets 100 pixels.
        widths.insert(widths.begin() + index, (column->mask & LVCF_WIDTH) ? column->cx : 100);
        // The added column must exist before its label, width and alignment can be set.
        view->setColumnCount(columns + 1);
        view->setHeaderLabels(titles);
        for (int i = 0; i <= columns; ++i) {
            view->setColumnWidth(i, widths[(size_t)i]);
            view->headerItem()->setTextAlignment(i, AlignmentOf(state->formats[(size_t)i]));
        }
        return index;
    }
    case LVM_DELETECOLUMN:
        if (index < 0 || index >= view->columnCount())
            return FALSE;
        state->formats.erase(state->formats.begin() + index);
        view->headerItem()->setText(index, QString());
        view->setColumnHidden(index, true);
        return TRUE;
    case LVM_GETCOLUMNWIDTH:
        return index >= 0 && index < view->columnCount() ? view->columnWidth(index) : 0;
    case LVM_SETCOLUMNWIDTH: {
        if (index < 0 || index >= view->columnCount())
            return FALSE;
        // The signed cast restores the negative autosize values from 16 bits: 0xFFFF becomes -1,
        // LVSCW_AUTOSIZE. Both of these values resize to contents in the same way.
        int width = (int)(SHORT)LOWORD(lParam);
        if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER)
            view->resizeColumnToContents(index);
        else
            view->setColumnWidth(index, width);
        return TRUE;
    }
    case LVM_GETCOLUMN: {
        auto* column = reinterpret_cast<LVCOLUMN*>(lParam);
        if (!column || index < 0 || index >= view->columnCount())
            return FALSE;
        // Only the fields named in the caller's mask are filled in; text also needs a buffer with
        // a positive size.
        if (column->mask & LVCF_WIDTH)
            column->cx = view->columnWidth(index);
        if (column->mask & LVCF_FMT)
            column->fmt = state->formats[(size_t)index];
        if ((column->mask & LVCF_TEXT) && column->pszText && column->cchTextMax > 0)
            CopyTextToBuffer(AnsiFromWidgetText(view->headerItem()->text(index)), (WPARAM)column->cchTextMax,
                             (LPARAM)column->pszText);
        return TRUE;
    }
    case LVM_INSERTITEM: {
        const auto* item = reinterpret_cast<const LVITEM*>(lParam);
        // Only a row's first column can create it; texts for other columns follow through
        // LVM_SETITEMTEXT or LVM_SETITEM.
        if (!item || item->iSubItem != 0)
            return -1;
        // Out-of-range positions are pulled in: 10 with three rows becomes 3, an append. The
        // caller should use the returned row, not the one it asked for.
        int row = std::clamp(item->iItem, 0, count);
        auto* added = new QTreeWidgetItem;
        added->setData(0, kListViewParamRole, QVariant::fromValue<qlonglong>((item->mask & LVIF_PARAM) ? (qlonglong)item->lParam : 0));
        state->programmatic = true;
        // Comes before SetText, which finds its item by row in the view.
        view->insertTopLevelItem(row, added);
        // The new row's entry goes in at the same position, so the rows below keep their own
        // recorded states.
        state->lastStates.insert(state->lastStates.begin() + std::min<size_t>((size_t)row, state->lastStates.size()), 0);
        if (item->mask & LVIF_TEXT)
            SetText(view, state, row, 0, item->pszText);
        state->programmatic = false;
        return row;
    }
    case LVM_SETITEM:
    case LVM_SETITEMTEXT: {
        auto* item = reinterpret_cast<LVITEM*>(lParam);
        // LVM_SETITEM names its row in the structure, LVM_SETITEMTEXT in wParam.
        int row = message == LVM_SETITEM ? (item ? item->iItem : -1) : index;
        if (!item || row < 0 || row >= count)
            return FALSE;
        if (message == LVM_SETITEMTEXT || (item->mask & LVIF_TEXT))
            SetText(view, state, row, item->iSubItem, item->pszText);
        if (message == LVM_SETITEM && (item->mask & LVIF_PARAM))
            view->topLevelItem(row)->setData(0, kListViewParamRole, QVariant::fromValue<qlonglong>((qlonglong)item->lParam));
        // Passes the same structure on, so state and stateMask are applied and reported exactly as
        // for a direct LVM_SETITEMSTATE.
        if (message == LVM_SETITEM && (item->mask & LVIF_STATE))
            return ListViewProc(hwnd, LVM_SETITEMSTATE, (WPARAM)row, lParam);
        return TRUE;
    }
    case LVM_GETITEM:
    case LVM_GETITEMTEXT: {
        auto* item = reinterpret_cast<LVITEM*>(lParam);
        int row = message == LVM_GETITEM ? (item ? item->iItem : -1) : index;
        if (!item || row < 0 || row >= count)
            return message == LVM_GETITEM ? FALSE : 0;
        QTreeWidgetItem* found = view->topLevelItem(row);
        // Reads back the text as the program gave it, which may differ from what is shown. A
        // sub-item outside the columns gives an empty string.
        std::string text = item->iSubItem >= 0 && item->iSubItem < view->columnCount()
                               ? ItemProgramText(found->data(item->iSubItem, kListViewProgramTextRole),
                                                 found->text(item->iSubItem))
                               : std::string();
        LRESULT copied = 0;
        if ((message == LVM_GETITEMTEXT || (item->mask & LVIF_TEXT)) && item->pszText && item->cchTextMax > 0)
            copied = CopyTextToBuffer(text, (WPARAM)item->cchTextMax, (LPARAM)item->pszText);
        // This message answers with the result of the copy and ignores the mask; LVM_GETITEM goes
        // on to the other requested fields and answers TRUE.
        if (message == LVM_GETITEMTEXT)
            return copied;
        if (item->mask & LVIF_PARAM)
            item->lParam = (LPARAM)found->data(0, kListViewParamRole).value<qlonglong>();
        // Only bits named in stateMask come back, so a caller that leaves it 0 reads a state of 0.
        if (item->mask & LVIF_STATE)
            item->state = StateOf(view, row) & item->stateMask;
        return TRUE;
    }
    case LVM_DELETEITEM:
        if (index < 0 || index >= count)
            return FALSE;
        state->programmatic = true;
        // takeTopLevelItem detaches the item and leaves its ownership with the caller, so it has
        // to be deleted here.
        delete view->takeTopLevelItem(index);
        if ((size_t)index < state->lastStates.size())
            state->lastStates.erase(state->lastStates.begin() + index);
        state->programmatic = false;
        return TRUE;
    case LVM_DELETEALLITEMS:
        state->programmatic = true;
        view->clear();
        state->lastStates.clear();
        state->programmatic = false;
        return TRUE;
    case LVM_GETITEMCOUNT:
        return count;
    case LVM_SETITEMSTATE: {
        const auto* item = reinterpret_cast<const LVITEM*>(lParam);
        if (!item)
            return FALSE;
        // An index of -1 addresses all rows. In an empty view last is then -1 and the loop does
        // not run.
        int first = index == -1 ? 0 : index;
        int last = index == -1 ? count - 1 : index;
        if (index != -1 && (index < 0 || index >= count))
            return FALSE;
        // The programmatic flag stays clear, so a selection change here already reports through
        // the signal. The report after the loop finds what is left, such as moved focus;
        // lastStates keeps rows from being announced twice.
        for (int row = first; row <= last; ++row) {
            QTreeWidgetItem* target = view->topLevelItem(row);
            if (item->stateMask & LVIS_SELECTED)
                target->setSelected((item->state & LVIS_SELECTED) != 0);
            // Focus can be given but not taken away, and NoUpdate keeps the selection as it is.
            // Since one item at a time is current, addressing all rows leaves it on the last.
            if ((item->stateMask & LVIS_FOCUSED) && (item->state & LVIS_FOCUSED))
                view->setCurrentItem(target, 0, QItemSelectionModel::NoUpdate);
        }
        // Changes made by the program are reported as well.
        ReportStateChanges(hwnd);
        return TRUE;
    }
    case LVM_GETITEMSTATE:
        return index >= 0 && index < count ? (LRESULT)(StateOf(view, index) & (UINT)lParam) : 0;
    case LVM_GETNEXTITEM: {
        UINT flags = LOWORD(lParam);
        // Begins after the given row, so -1 covers the whole list. A row must meet each flag that
        // is set; with no flags the next row is the answer.
        for (int row = index + 1; row < count; ++row) {
            UINT itemState = StateOf(view, row);
            if ((flags & LVNI_SELECTED) && !(itemState & LVIS_SELECTED))
                continue;
            if ((flags & LVNI_FOCUSED) && !(itemState & LVIS_FOCUSED))
                continue;
            return row;
        }
        return -1;
    }
    case LVM_GETSELECTEDCOUNT:
        return (LRESULT)view->selectedItems().size();
    case LVM_ENSUREVISIBLE:
        if (index < 0 || index >= count)
            return FALSE;
        view->scrollToItem(view->topLevelItem(index));
        return TRUE;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        DWORD previous = state->extendedStyle;
        // A zero mask means all bits. With 0x20 set, mask 0x1 and value 0x1 give 0x21, while mask
        // 0 and value 0x1 give 0x1.
        DWORD mask = wParam ? (DWORD)wParam : 0xFFFFFFFF;
        state->extendedStyle = (previous & ~mask) | ((DWORD)lParam & mask);
        return (LRESULT)previous;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return (LRESULT)state->extendedStyle;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

// Built on the first call; later calls return the same object. It ties the class name to
// ListViewProc and CreateListViewWidget.
const WindowClass& ListViewWindowClass()
{
    static const WindowClass listViewClass{WC_LISTVIEW, ListViewProc, CreateListViewWidget, nullptr, nullptr, 0, false};
    return listViewClass;
}
