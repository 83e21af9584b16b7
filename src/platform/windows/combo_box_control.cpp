// The "COMBOBOX" class: simple, drop-down and drop-down-list combo boxes.
#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/item_search.h"
#include "platform/windows/internal/owner_draw_delegate.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"
#include "platform/windows/internal/window_text.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

constexpr int kComboItemDataRole = kOwnerItemDataRole;

// Made in CreateComboWidget and kept in the window record. The flag follows showPopup and
// hidePopup; a height of 0 means that none was set.
struct ComboState : ControlState {
    bool dropped = false;
    int itemHeight = 0;
};

// The kind is a number in the low two bits, not a set of flags: CBS_DROPDOWNLIST is 3 and shares a
// bit with CBS_DROPDOWN, 2, so the result has to be compared as a whole.
DWORD ComboType(HWND hwnd)
{
    return hwnd->style & 0x3;
}

bool ComboOwnerDrawn(HWND hwnd)
{
    return (hwnd->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

// Owner-drawn boxes without strings keep the value given as their item.
bool ComboKeepsStrings(HWND hwnd)
{
    return !ComboOwnerDrawn(hwnd) || (hwnd->style & CBS_HASSTRINGS);
}

QComboBox* Combo(HWND hwnd)
{
    // Null when the window has no widget or one of another type; ComboProc then falls back to the
    // default handling.
    return qobject_cast<QComboBox*>(hwnd->widget.data());
}

// The shown text can differ from what the program passed. InsertComboItem then keeps the program's
// text under its own role, and both are looked at here.
std::string ComboItemText(QComboBox* combo, int index)
{
    return ItemProgramText(combo->itemData(index, kProgramTextRole), combo->itemText(index));
}

// The field's text as the program gave it: the chosen item's own text
// while the field shows that item.
std::string ComboFieldText(QComboBox* combo)
{
    const int current = combo->currentIndex();
    if (current >= 0 && combo->currentText() == combo->itemText(current))
        return ComboItemText(combo, current);
    return AnsiFromWidgetText(combo->currentText());
}

class ComboBoxWidget : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // An owner-drawn box has its parent draw the selected item in the
    // field as well.
    void paintEvent(QPaintEvent* event) override
    {
        HWND hwnd = WindowFromWidget(this);
        // In an editable box the line edit fills the field, so only a list-only box has its field
        // drawn by the parent.
        if (!hwnd || !ComboOwnerDrawn(hwnd) || isEditable()) {
            QComboBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        // Draws the box without its label; the field's content is left to the parent.
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        int index = currentIndex();
        UINT state = ODS_COMBOBOXEDIT | (hasFocus() ? ODS_FOCUS | ODS_SELECTED : 0) | (isEnabled() ? 0 : ODS_DISABLED);
        ULONG_PTR data = index >= 0 ? (ULONG_PTR)itemData(index, kComboItemDataRole).value<qlonglong>() : 0;
        // With no item chosen the parent is still asked to draw the field, with index -1 and data
        // 0.
        DrawOwnerItemAt(hwnd, &painter, ODT_COMBOBOX, index >= 0 ? (UINT)index : (UINT)-1, state, field, field, data);
    }

public:
    void showPopup() override
    {
        HWND hwnd = WindowFromWidget(this);
        if (hwnd) {
            // The flag is set and the parent told before the list opens, so that a parent filling
            // the list on CBN_DROPDOWN does so in time. Both happen even when the box is not
            // visible and no popup appears.
            static_cast<ComboState*>(hwnd->control.get())->dropped = true;
            NotifyParent(hwnd, CBN_DROPDOWN);
        }
        if (isVisible())
            QComboBox::showPopup();
    }
    void hidePopup() override
    {
        if (isVisible())
            QComboBox::hidePopup();
        HWND hwnd = WindowFromWidget(this);
        // Hiding may be asked for when nothing is dropped; the flag limits CBN_CLOSEUP to one for
        // each showing. It is cleared before the parent is told, so a nested hide stays silent.
        if (hwnd && static_cast<ComboState*>(hwnd->control.get())->dropped) {
            static_cast<ComboState*>(hwnd->control.get())->dropped = false;
            NotifyParent(hwnd, CBN_CLOSEUP);
        }
    }
};

// No item chosen, with the edit's text, caret and selection as they are:
// choosing no item would empty the edit.
void ClearSelectionKeepingTheText(QComboBox* combo)
{
    // Needs an editable box. Everything is read before the index changes, as that change empties
    // the edit.
    QLineEdit* edit = combo->lineEdit();
    const QString text = edit->text();
    const int caret = edit->cursorPosition();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : -1;
    const int length = (int)edit->selectedText().size();
    combo->blockSignals(true);
    combo->setCurrentIndex(-1);
    edit->setText(text);
    // A caret at the selection's start means it was made from right to left, and a negative length
    // rebuilds it that way: with start 1, length 3 and caret 1, setSelection(4, -3) selects the
    // same three characters and leaves the caret at 1.
    if (start < 0)
        edit->setCursorPosition(caret);
    else if (caret == start)
        edit->setSelection(start + length, -length);
    else
        edit->setSelection(start, length);
    combo->blockSignals(false);
}

QWidget* CreateComboWidget(HWND hwnd, QWidget* parent)
{
    // Comes before the widget, since showPopup and hidePopup use the state without checking for
    // null.
    hwnd->control = std::make_unique<ComboState>();
    auto* combo = new ComboBoxWidget(parent);
    // Simple and drop-down boxes both get an edit; only the drop-down list goes without.
    bool editable = ComboType(hwnd) != CBS_DROPDOWNLIST;
    combo->setEditable(editable);
    // Otherwise Qt would add typed text to the list on Enter, and the program's item indexes would
    // no longer fit.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(30);
    if (ComboOwnerDrawn(hwnd))
        combo->setItemDelegate(new OwnerDrawDelegate(hwnd, ODT_COMBOBOX, combo));
    // Qt emits activated only for a choice by the user, so CB_SETCURSEL sends the parent nothing.
    QObject::connect(combo, &QComboBox::activated, combo, [combo](int) {
        if (HWND self = WindowFromWidget(combo)) {
            NotifyParent(self, CBN_SELCHANGE);
            NotifyParent(self, CBN_SELENDOK);
        }
    });
    if (editable) {
        // A typed text clears the selection, as the field no longer shows
        // the chosen item: kept, a program reading the choice took the old
        // item for what the user typed over it.
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo](const QString&) {
            if (combo->currentIndex() >= 0)
                ClearSelectionKeepingTheText(combo);
            // CBN_EDITUPDATE goes before CBN_EDITCHANGE. Both come only from typing, as textEdited
            // is not emitted when the program sets the text.
            if (HWND self = WindowFromWidget(combo)) {
                NotifyParent(self, CBN_EDITUPDATE);
                NotifyParent(self, CBN_EDITCHANGE);
            }
        });
        combo->lineEdit()->setText(WidgetTextFromAnsi(hwnd->text));
        AttachInnerWidget(hwnd, combo->lineEdit());
    }
    return combo;
}

// Inserts for both CB_ADDSTRING and CB_INSERTSTRING and returns the index really used. An index
// below 0 or past the end appends.
LRESULT InsertComboItem(HWND hwnd, int index, const char* text)
{
    QComboBox* combo = Combo(hwnd);
    std::string item = text ? text : "";
    if (index < 0 || index > combo->count())
        index = combo->count();
    // Kept because the insertion can overwrite the field, as described below.
    QString edit = combo->isEditable() ? combo->currentText() : QString();
    bool strings = ComboKeepsStrings(hwnd);
    combo->blockSignals(true);
    QVariant programText;
    combo->insertItem(index, strings ? ShownItemText(item, &programText) : QString());
    if (programText.isValid())
        combo->setItemData(index, programText, kProgramTextRole);
    // Without strings the pointer value itself is the item, and CB_GETLBTEXT hands it back; with
    // strings the data starts at 0 until CB_SETITEMDATA.
    combo->setItemData(index, QVariant::fromValue<qlonglong>(strings ? 0 : (qlonglong)(LPARAM)text), kComboItemDataRole);
    // Qt chooses the first item put into an empty box, while here a new item must not become the
    // choice. With "abc" in the edit and "one" inserted, the field turns to "one", is emptied by
    // index -1, and gets "abc" back below.
    if (combo->count() == 1 && combo->currentIndex() == 0)
        combo->setCurrentIndex(-1);
    if (combo->isEditable() && combo->currentIndex() < 0)
        combo->setEditText(edit);
    combo->blockSignals(false);
    return index;
}

// Sets the choice silently. Unlike ClearSelectionKeepingTheText, an index of -1 empties the edit
// too.
void SelectIndex(HWND hwnd, int index)
{
    QComboBox* combo = Combo(hwnd);
    combo->blockSignals(true);
    combo->setCurrentIndex(index);
    if (index < 0 && combo->isEditable())
        combo->setEditText(QString());
    combo->blockSignals(false);
}

LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    QComboBox* combo = Combo(hwnd);
    auto* state = static_cast<ComboState*>(hwnd->control.get());
    // The cases below rely on this and use combo without a check.
    if (!combo)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // Sorting and searching compare the program's own texts, not the shown ones.
    auto text = [combo](int index) { return ComboItemText(combo, index); };
    switch (message) {
    case CB_ADDSTRING: {
        const char* item = reinterpret_cast<const char*>(lParam);
        int index = combo->count();
        // Only CB_ADDSTRING sorts; CB_INSERTSTRING puts the item where it is told, whatever the
        // style.
        if (hwnd->style & CBS_SORT)
            index = SortedInsertIndex(combo->count(), text, item ? item : "");
        return InsertComboItem(hwnd, index, item);
    }
    case CB_INSERTSTRING:
        // With 3 items, 3 and -1 both append, and 4 fails.
        if ((int)(INT_PTR)wParam > combo->count())
            return CB_ERR;
        return InsertComboItem(hwnd, (int)(INT_PTR)wParam, reinterpret_cast<const char*>(lParam));
    case CB_DELETESTRING: {
        int index = (int)(INT_PTR)wParam;
        if (index < 0 || index >= combo->count())
            return CB_ERR;
        combo->blockSignals(true);
        combo->removeItem(index);
        combo->blockSignals(false);
        return combo->count();
    }
    case CB_RESETCONTENT:
        combo->blockSignals(true);
        combo->clear();
        if (combo->isEditable())
            combo->setEditText(QString());
        combo->blockSignals(false);
        return CB_OKAY;
    case CB_GETCOUNT:
        return combo->count();
    case CB_GETCURSEL:
        return combo->currentIndex() < 0 ? CB_ERR : combo->currentIndex();
    case CB_SETCURSEL: {
        int index = (int)(INT_PTR)wParam;
        // An index out of range clears the choice and reports CB_ERR, even for -1, where clearing
        // is what was asked.
        if (index < 0 || index >= combo->count()) {
            SelectIndex(hwnd, -1);
            return CB_ERR;
        }
        SelectIndex(hwnd, index);
        return index;
    }
    case CB_GETLBTEXT: {
        int index = (int)(INT_PTR)wParam;
        if (index < 0 || index >= combo->count() || !lParam)
            return CB_ERR;
        // Here the buffer receives a value of LPARAM size instead of text, and CB_GETLBTEXTLEN
        // reports that same size.
        if (!ComboKeepsStrings(hwnd)) {
            *reinterpret_cast<LPARAM*>(lParam) = (LPARAM)combo->itemData(index, kComboItemDataRole).value<qlonglong>();
            return sizeof(LPARAM);
        }
        std::string item = ComboItemText(combo, index);
        // The limit is the text's own length, not the buffer's, so the caller must have room for
        // CB_GETLBTEXTLEN plus 1 bytes.
        return CopyTextToBuffer(item, item.size() + 1, lParam);
    }
    case CB_GETLBTEXTLEN: {
        int index = (int)(INT_PTR)wParam;
        if (index < 0 || index >= combo->count())
            return CB_ERR;
        if (!ComboKeepsStrings(hwnd))
            return sizeof(LPARAM);
        return (LRESULT)ComboItemText(combo, index).size();
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
        const char* item = reinterpret_cast<const char*>(lParam);
        int found = FindItemText(combo->count(), text, (int)(INT_PTR)wParam, item ? item : "",
                                 message == CB_FINDSTRINGEXACT);
        return found < 0 ? CB_ERR : found;
    }
    case CB_SELECTSTRING: {
        const char* item = reinterpret_cast<const char*>(lParam);
        int found = FindItemText(combo->count(), text, (int)(INT_PTR)wParam, item ? item : "", false);
        // When nothing is found, the present choice stays.
        if (found < 0)
            return CB_ERR;
        SelectIndex(hwnd, found);
        return found;
    }
    case CB_SETITEMDATA: {
        int index = (int)(INT_PTR)wParam;
        if (index < 0 || index >= combo->count())
            return CB_ERR;
        // This is also where a box without strings keeps its item, so CB_GETLBTEXT then returns
        // the new value.
        combo->setItemData(index, QVariant::fromValue<qlonglong>((qlonglong)lParam), kComboItemDataRole);
        return CB_OKAY;
    }
    case CB_GETITEMDATA: {
        int index = (int)(INT_PTR)wParam;
        if (index < 0 || index >= combo->count())
            return CB_ERR;
        return (LRESULT)combo->itemData(index, kComboItemDataRole).value<qlonglong>();
    }
    case CB_SHOWDROPDOWN:
        // Comparing with the flag keeps a repeated request from notifying the parent again.
        if (wParam && !state->dropped)
            combo->showPopup();
        else if (!wParam && state->dropped)
            combo->hidePopup();
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return state->dropped;
    case CB_LIMITTEXT:
        // 0 and anything above 32767 mean 32767: 40 stays 40, 50000 becomes 32767. A list-only box
        // has no edit and ignores the limit.
        if (combo->lineEdit())
            combo->lineEdit()->setMaxLength(wParam == 0 || wParam > 32767 ? 32767 : (int)wParam);
        return TRUE;
    case EM_SETSEL:
    case CB_SETEDITSEL:
        if (QLineEdit* edit = combo->lineEdit()) {
            // The dialog manager selects the text of the control it gives
            // the focus with EM_SETSEL, as it reaches a combo box's edit.
            const bool fromEdit = message == EM_SETSEL;
            // EM_SETSEL carries the ends as whole numbers in wParam and lParam, CB_SETEDITSEL as
            // two words in lParam, read as signed so that 0xFFFF is -1.
            int start = fromEdit ? (int)wParam : (SHORT)LOWORD(lParam);
            int end = fromEdit ? (int)lParam : (SHORT)HIWORD(lParam);
            int length = (int)edit->text().size();
            // A negative start removes the selection; a negative or too large end means the end of
            // the text. For "hello", 1 and -1 give setSelection(1, 4), which selects "ello".
            if (start < 0)
                edit->deselect();
            else
                edit->setSelection(start, (end < 0 || end > length ? length : end) - start);
            return TRUE;
        }
        return CB_ERR;
    case CB_GETEDITSEL:
        if (QLineEdit* edit = combo->lineEdit()) {
            // Without a selection both ends are the caret's position. A selection from 1 to 4 is
            // returned as 0x00040001.
            int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            int end = start + (int)edit->selectedText().size();
            return MAKELRESULT(start, end);
        }
        return CB_ERR;
    case CB_SETITEMHEIGHT:
        state->itemHeight = (int)lParam;
        // Only owner-drawn boxes have this delegate; for others the height is just remembered for
        // CB_GETITEMHEIGHT.
        if (auto* delegate = dynamic_cast<OwnerDrawDelegate*>(combo->itemDelegate()))
            delegate->SetItemHeight(state->itemHeight);
        return 0;
    case CB_GETITEMHEIGHT:
        // Without a set height it follows the font: a font height of 16 gives 18.
        return state->itemHeight ? state->itemHeight : combo->fontMetrics().height() + 2;
    case CB_SETDROPPEDWIDTH:
        combo->view()->setMinimumWidth((int)wParam);
        return (LRESULT)wParam;
    case WM_SETTEXT: {
        // Runs first, because the edit is filled from hwnd->text below.
        DefWindowProc(hwnd, message, wParam, lParam);
        if (combo->isEditable()) {
            combo->blockSignals(true);
            combo->setEditText(WidgetTextFromAnsi(hwnd->text));
            combo->blockSignals(false);
            return TRUE;
        }
        return CB_ERR;
    }
    case WM_GETTEXT:
        // Asks the field itself, since typing does not update hwnd->text here.
        return CopyTextToBuffer(ComboFieldText(combo), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return (LRESULT)ComboFieldText(combo).size();
    case WM_GETDLGCODE:
        // DLGC_HASSETSEL makes CDialog::GotoDlgCtrl select the text through EM_SETSEL, which only
        // an editable box can answer.
        return DLGC_WANTCHARS | DLGC_WANTARROWS | (combo->isEditable() ? DLGC_HASSETSEL : 0);
    case WM_SETFOCUS:
        // Focus changes still go on to the default handling after the parent is told.
        NotifyParent(hwnd, CBN_SETFOCUS);
        break;
    case WM_KILLFOCUS:
        NotifyParent(hwnd, CBN_KILLFOCUS);
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

const WindowClass& ComboBoxWindowClass()
{
    // Built on the first call; later calls return the same object, so the reference stays valid.
    static const WindowClass comboClass{WC_COMBOBOX, ComboProc, CreateComboWidget, nullptr, nullptr, 0, false};
    return comboClass;
}
