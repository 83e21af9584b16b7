// The "EDIT" class: single-line and multi-line edit boxes with the
// one-step undo buffer of the platform's edit controls.
#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"
#include "platform/windows/internal/window_text.h"

#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>

#include <algorithm>

namespace {

// State kept beside the toolkit's editor for as long as the window holds its control data.
// CreateEditWidget makes it, OnTextChanged updates it on each change signal, and EditProc reads
// and resets it for messages.
struct EditState : ControlState {
    // One-step undo: the text to go back to, while canUndo is set.
    bool canUndo = false;
    // After an undo this holds the text that was undone, so a second undo brings it back.
    std::string undoText;
    // The text after the last change, from which the next undo step starts.
    std::string lastText;
    // Set around changes the code makes itself. The editors signal a change before the setting
    // call returns, so OnTextChanged sees the flag and skips the limit, the undo step and the
    // modified mark.
    bool programmatic = false;
    bool modified = false;
    // Greatest size of typed text, measured on the text with CR LF line ends; 0 means no limit.
    int limit = 0;
};

// The cast is unchecked: it holds only for windows whose control data was made by
// CreateEditWidget.
EditState* EditStateOf(HWND hwnd)
{
    return static_cast<EditState*>(hwnd->control.get());
}

// Null when the window's widget is not a one-line editor. Callers use this test, and the one in
// Multi, to tell the two kinds apart instead of reading ES_MULTILINE again.
QLineEdit* Line(HWND hwnd)
{
    return qobject_cast<QLineEdit*>(hwnd->widget.data());
}

QPlainTextEdit* Multi(HWND hwnd)
{
    return qobject_cast<QPlainTextEdit*>(hwnd->widget.data());
}

// Runs onLine on a one-line control's editor, or onMulti on a multi-line
// one's; a call both editors answer alike takes one generic lambda.
template <class OnLine, class OnMulti = OnLine>
void OnEditor(HWND hwnd, OnLine onLine, OnMulti onMulti)
{
    if (QLineEdit* line = Line(hwnd))
        onLine(line);
    else if (QPlainTextEdit* multi = Multi(hwnd))
        onMulti(multi);
}

template <class OnBoth>
void OnEditor(HWND hwnd, OnBoth onBoth)
{
    OnEditor(hwnd, onBoth, onBoth);
}

// Multi-line text separates lines with CR LF, as the program expects.
std::string EditTextOf(HWND hwnd)
{
    if (QLineEdit* line = Line(hwnd))
        return AnsiFromWidgetText(line->text());
    if (QPlainTextEdit* multi = Multi(hwnd)) {
        QString text = multi->toPlainText();
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return AnsiFromWidgetText(text);
    }
    // With neither editor present the text reads as empty, so lengths come out as 0.
    return std::string();
}

// Replaces the whole text of either editor. This raises textChanged and so runs OnTextChanged
// before returning, which is why callers set programmatic around it.
void PutText(HWND hwnd, const std::string& text)
{
    QString unicode = WidgetTextFromAnsi(text);
    if (QLineEdit* line = Line(hwnd)) {
        line->setText(unicode);
    } else if (QPlainTextEdit* multi = Multi(hwnd)) {
        // The toolkit breaks lines at a lone line feed, so CR LF is reduced to that; EditTextOf
        // puts the CR back on reading.
        unicode.remove(QLatin1Char('\r'));
        multi->setPlainText(unicode);
    }
}

// Sets the text as the program does: no undo step, EN_CHANGE follows.
void SetTextProgrammatically(HWND hwnd, const std::string& text)
{
    EditState* state = EditStateOf(hwnd);
    state->programmatic = true;
    PutText(hwnd, text);
    state->programmatic = false;
    // Read back from the editor, not copied from the argument, because the two can differ: a
    // multi-line "a\nb" reads back as "a\r\nb".
    state->lastText = EditTextOf(hwnd);
}

// Runs on every textChanged signal, from typing and from code alike. A user change that grows the
// text past the limit is rolled back; any other change is recorded and reported to the parent.
// Only growth is refused: with a limit of 5 and 8 characters set by the program, deleting down to
// 7 is accepted, but typing a ninth is not.
void OnTextChanged(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return;
    EditState* state = EditStateOf(hwnd);
    std::string now = EditTextOf(hwnd);
    // The limit holds for what the user types; the program may set more.
    if (!state->programmatic && state->limit > 0 && now.size() > (size_t)state->limit &&
        now.size() > state->lastText.size()) {
        // Taken before PutText, which moves the cursor. Typing x into "abcde" at 2 with a limit of
        // 5 gives 6 characters and cursor 3; after the rollback the cursor goes to 3 - (6 - 5) =
        // 2.
        int cursor = Line(hwnd) ? Line(hwnd)->cursorPosition() : 0;
        state->programmatic = true;
        // Enters OnTextChanged again with programmatic set, so the restored text passes the limit
        // and the parent gets EN_UPDATE and EN_CHANGE before EN_MAXTEXT.
        PutText(hwnd, state->lastText);
        state->programmatic = false;
        if (QLineEdit* line = Line(hwnd))
            line->setCursorPosition(std::max(0, cursor - (int)(now.size() - state->lastText.size())));
        NotifyParent(hwnd, EN_MAXTEXT);
        return;
    }
    if (!state->programmatic) {
        // Only the first change after the step was cleared stores a text. Typing c and then d
        // after "ab" keeps "ab" as the undo text, so one undo takes back both letters.
        if (!state->canUndo) {
            state->undoText = state->lastText;
            state->canUndo = true;
        }
        state->modified = true;
    }
    // Stored before the parent is told, since a handler that sets the text again comes back here
    // and must find the current text as its starting point.
    state->lastText = now;
    WindowUse use(hwnd);
    NotifyParent(hwnd, EN_UPDATE);
    NotifyParent(hwnd, EN_CHANGE);
}

// Character indexes of multi-line text count each line break as two, as
// the CR LF text does; the toolkit counts one.
int WindowsIndexFromToolkit(QPlainTextEdit* multi, int position)
{
    // The block number equals the count of line breaks before the position. In "ab\ncd" the c is
    // at 3 in block 1, giving 4, its index in "ab\r\ncd".
    QTextBlock block = multi->document()->findBlock(position);
    return position + (block.isValid() ? block.blockNumber() : 0);
}

// The inverse of WindowsIndexFromToolkit, found by walking the blocks and comparing the index with
// each line's range in the CR LF text. An index past the end lands at the end of the last line.
int ToolkitIndexFromWindows(QPlainTextEdit* multi, int index)
{
    for (QTextBlock block = multi->document()->begin(); block.isValid(); block = block.next()) {
        int start = block.position() + block.blockNumber();
        // A block's length includes its separator, so one is taken off: "ab" has length 3 and, as
        // the first line, spans 0 to 2.
        int end = start + block.length() - 1;
        if (index <= end || !block.next().isValid())
            return block.position() + std::clamp(index - start, 0, block.length() - 1);
        // An index between CR and LF has no toolkit position of its own and goes to the end of the
        // line: 3 in "ab\r\ncd" becomes 2.
        if (index <= end + 1)
            return block.position() + block.length() - 1;
    }
    return 0;
}

// Gives the selection as indexes into the CR LF text. Without a selection both ends are the cursor
// position, and without an editor both are 0.
void GetSelection(HWND hwnd, int& start, int& end)
{
    start = end = 0;
    if (QLineEdit* line = Line(hwnd)) {
        if (line->hasSelectedText()) {
            start = line->selectionStart();
            end = start + (int)line->selectedText().size();
        } else {
            start = end = line->cursorPosition();
        }
    } else if (QPlainTextEdit* multi = Multi(hwnd)) {
        QTextCursor cursor = multi->textCursor();
        start = WindowsIndexFromToolkit(multi, cursor.selectionStart());
        end = WindowsIndexFromToolkit(multi, cursor.selectionEnd());
    }
}

// Takes indexes into the CR LF text, the same units GetSelection returns, and limits both to the
// text's length before the editor sees them.
void SetSelection(HWND hwnd, int start, int end)
{
    int length = (int)EditTextOf(hwnd).size();
    if (start < 0) {
        // A negative start removes the selection.
        if (QLineEdit* line = Line(hwnd))
            line->deselect();
        else if (QPlainTextEdit* multi = Multi(hwnd)) {
            QTextCursor cursor = multi->textCursor();
            cursor.clearSelection();
            // textCursor() returns a copy, so a changed cursor has no effect on the editor until
            // it is set back.
            multi->setTextCursor(cursor);
        }
        return;
    }
    // A negative end means the end of the text, so 0 and -1 select everything.
    if (end < 0 || end > length)
        end = length;
    start = std::min(start, length);
    if (QLineEdit* line = Line(hwnd)) {
        // An end before the start gives a negative length, which the toolkit takes as a selection
        // running backwards.
        line->setSelection(start, end - start);
    } else if (QPlainTextEdit* multi = Multi(hwnd)) {
        QTextCursor cursor = multi->textCursor();
        // The first setPosition moves the anchor along with the cursor; the second keeps it and
        // moves the cursor alone, which spans the selection. Their order decides which end is the
        // anchor.
        cursor.setPosition(ToolkitIndexFromWindows(multi, start));
        cursor.setPosition(ToolkitIndexFromWindows(multi, end), QTextCursor::KeepAnchor);
        multi->setTextCursor(cursor);
    }
}

class MultiLineEditWidget : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Passes Enter on when the parent is a dialog and ES_WANTRETURN is not set: an ignored key
    // event goes to the parent widget. In other windows Enter starts a new line even without that
    // style.
    void keyPressEvent(QKeyEvent* event) override
    {
        HWND hwnd = WindowFromWidget(this);
        bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && hwnd && !(hwnd->style & ES_WANTRETURN) && (hwnd->parent && hwnd->parent->dialog)) {
            event->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    // Paste and drop take plain text alone, as the program's edit boxes
    // hold nothing else. Data without text (an empty clipboard, a design
    // or a picture copied) inserts nothing: the toolkit's own insertion
    // dereferences an empty text fragment there and ends the program.
    bool canInsertFromMimeData(const QMimeData* source) const override
    {
        return !isReadOnly() && source && source->hasText() && !source->text().isEmpty();
    }

    void insertFromMimeData(const QMimeData* source) override
    {
        // Tested here as well, so refused data inserts nothing however this method is reached.
        if (!canInsertFromMimeData(source))
            return;
        QString text = source->text();
        // Removes the CR of each CR LF pair, so that a pasted line end makes one break and
        // EditTextOf does not add a second CR.
        text.remove(QLatin1Char('\r'));
        insertPlainText(text);
        ensureCursorVisible();
    }
};

// Builds the toolkit editor for a window from its styles and initial text. The change signal is
// connected after the text is set, so creation itself sends no EN_CHANGE and leaves no undo step.
QWidget* CreateEditWidget(HWND hwnd, QWidget* parent)
{
    auto state = std::make_unique<EditState>();
    state->lastText = hwnd->text;
    // In place before the signal is connected, since OnTextChanged reads it without a null check.
    hwnd->control = std::move(state);
    QWidget* widget = nullptr;
    if (hwnd->style & ES_MULTILINE) {
        auto* multi = new MultiLineEditWidget(parent);
        QString text = WidgetTextFromAnsi(hwnd->text);
        text.remove(QLatin1Char('\r'));
        multi->setPlainText(text);
        multi->setReadOnly(hwnd->style & ES_READONLY);
        // Either horizontal style turns wrapping off; otherwise lines wrap at the widget's width.
        multi->setLineWrapMode((hwnd->style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap
                                                                             : QPlainTextEdit::WidgetWidth);
        multi->setVerticalScrollBarPolicy((hwnd->style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        multi->setHorizontalScrollBarPolicy((hwnd->style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
        // The toolkit's own undo history is switched off because EditState keeps the single step
        // that EM_UNDO uses.
        multi->setUndoRedoEnabled(false);
        // Naming the editor as context ends the connection with it. The handle is looked up at
        // each signal, not captured.
        QObject::connect(multi, &QPlainTextEdit::textChanged, multi,
                         [multi]() { OnTextChanged(WindowFromWidget(multi)); });
        // A scrolling editor receives mouse and paint events through its viewport, a separate
        // child widget, so that widget is attached to the window too.
        AttachInnerWidget(hwnd, multi->viewport());
        widget = multi;
    } else {
        auto* line = new QLineEdit(WidgetTextFromAnsi(hwnd->text), parent);
        line->setReadOnly(hwnd->style & ES_READONLY);
        if (hwnd->style & ES_PASSWORD)
            line->setEchoMode(QLineEdit::Password);
        // The pattern also matches an empty text, so the box can be cleared. The editor is the
        // validator's parent and deletes it.
        if (hwnd->style & ES_NUMBER)
            line->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), line));
        if (hwnd->style & ES_CENTER)
            line->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        else if (hwnd->style & ES_RIGHT)
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (!(hwnd->exStyle & WS_EX_CLIENTEDGE) && !(hwnd->style & WS_BORDER))
            line->setFrame(false);
        QObject::connect(line, &QLineEdit::textChanged, line, [line]() { OnTextChanged(WindowFromWidget(line)); });
        widget = line;
    }
    return widget;
}

// Counts lines divided by line breaks, not the rows that wrapping produces: "a\r\nb\r\n" has 3,
// the last one empty.
LRESULT LineCount(HWND hwnd)
{
    if (QPlainTextEdit* multi = Multi(hwnd))
        return std::max(1, multi->document()->blockCount());
    return 1;
}

// The window procedure of the class. Messages handled in full return from their case; the focus
// messages notify the parent and then go on to DefWindowProc, as do messages without a case.
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    EditState* state = EditStateOf(hwnd);
    switch (message) {
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        hwnd->text = text ? text : "";
        // Both flags are cleared before the text is set, so a parent that asks from its EN_CHANGE
        // handler already finds the control unmodified and with nothing to undo.
        state->canUndo = false;
        state->modified = false;
        SetTextProgrammatically(hwnd, hwnd->text);
        return TRUE;
    }
    case WM_GETTEXT:
        // Reads the editor, as hwnd->text is not updated when the user types.
        return CopyTextToBuffer(EditTextOf(hwnd), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return (LRESULT)EditTextOf(hwnd).size();
    case EM_GETSEL: {
        int start = 0, end = 0;
        GetSelection(hwnd, start, end);
        // Either pointer may be null. The return value carries both positions as well, but with
        // only 16 bits for each.
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = (DWORD)start;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = (DWORD)end;
        return MAKELRESULT(start, end);
    }
    case EM_SETSEL:
        // The casts keep the sign, so that -1 reaches SetSelection as a negative number.
        SetSelection(hwnd, (int)(INT_PTR)wParam, (int)lParam);
        return 0;
    case EM_REPLACESEL: {
        const char* text = reinterpret_cast<const char*>(lParam);
        QString insert = WidgetTextFromAnsi(text ? text : "");
        // With a nonzero wParam the insertion counts as typing: it is held to the limit, can be
        // undone and marks the text modified. With zero it does none of these, though the parent
        // is still notified.
        bool undoable = wParam != 0;
        if (!undoable)
            state->programmatic = true;
        if (QLineEdit* line = Line(hwnd))
            line->insert(insert);
        else if (QPlainTextEdit* multi = Multi(hwnd))
            multi->insertPlainText(insert.remove(QLatin1Char('\r')));
        state->programmatic = false;
        state->lastText = EditTextOf(hwnd);
        return 0;
    }
    case EM_CANUNDO:
        return state->canUndo;
    case EM_UNDO:
    case WM_UNDO: {
        if (!state->canUndo)
            return FALSE;
        // The current text and the undo text change places, so undo after undo switches between
        // them: "abc" goes to "ab" and then back to "abc". The current text must be saved before
        // PutText overwrites it.
        std::string back = state->undoText;
        state->undoText = EditTextOf(hwnd);
        // Keeps the limit from refusing a longer text being restored, and leaves the modified mark
        // as it was.
        state->programmatic = true;
        PutText(hwnd, back);
        state->programmatic = false;
        state->lastText = EditTextOf(hwnd);
        if (QLineEdit* line = Line(hwnd))
            line->setCursorPosition((int)line->text().size());
        return TRUE;
    }
    case EM_EMPTYUNDOBUFFER:
        state->canUndo = false;
        return 0;
    case EM_GETMODIFY:
        return state->modified;
    case EM_SETMODIFY:
        state->modified = wParam != 0;
        return 0;
    case EM_SETREADONLY:
        // The style bit and the editor are changed together so that they keep agreeing.
        if (wParam)
            hwnd->style |= ES_READONLY;
        else
            hwnd->style &= ~ES_READONLY;
        OnEditor(hwnd, [wParam](auto* editor) { editor->setReadOnly(wParam != 0); });
        return TRUE;
    case EM_LIMITTEXT:
        // Takes effect at the next growth by typing; the present text stays whole.
        state->limit = (int)wParam;
        return 0;
    case EM_GETLIMITTEXT:
        // Reports 30000 while no limit is set; OnTextChanged enforces none in that case.
        return state->limit ? state->limit : 30000;
    case EM_GETLINECOUNT:
        return LineCount(hwnd);
    case EM_LINEINDEX: {
        QPlainTextEdit* multi = Multi(hwnd);
        if (!multi)
            return 0;
        int line = (int)(INT_PTR)wParam;
        // A negative line number asks for the line with the cursor. A number past the last line
        // gives -1.
        if (line < 0)
            line = multi->textCursor().blockNumber();
        QTextBlock block = multi->document()->findBlockByNumber(line);
        if (!block.isValid())
            return -1;
        // Character index in the CR LF text: one more per line break before.
        return block.position() + line;
    }
    case EM_LINELENGTH: {
        if (QPlainTextEdit* multi = Multi(hwnd)) {
            QTextBlock block = multi->document()->findBlock((int)wParam);
            // The separator counted in a block's length is taken off, so "ab" gives 2.
            return block.isValid() ? block.length() - 1 : 0;
        }
        return (LRESULT)EditTextOf(hwnd).size();
    }
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // A box that takes Enter as a new line still leaves Escape to its
        // dialog, so that Escape cancels from every control.
        const MSG* key = reinterpret_cast<const MSG*>(lParam);
        // The key message is optional. Without one the query is a general question, and a
        // multi-line box with ES_WANTRETURN then asks for all keys.
        bool escape = key && key->message == WM_KEYDOWN && key->wParam == VK_ESCAPE;
        if ((hwnd->style & ES_MULTILINE) && (hwnd->style & ES_WANTRETURN) && !escape)
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_SETFOCUS:
        NotifyParent(hwnd, EN_SETFOCUS);
        break;
    case WM_KILLFOCUS:
        NotifyParent(hwnd, EN_KILLFOCUS);
        break;
    case WM_CUT:
        // Changes made by cut and paste arrive in OnTextChanged without the programmatic flag, so
        // they are limited and undoable like typing.
        OnEditor(hwnd, [](auto* editor) { editor->cut(); });
        return 0;
    case WM_COPY:
        OnEditor(hwnd, [](auto* editor) { editor->copy(); });
        return 0;
    case WM_PASTE:
        OnEditor(hwnd, [](auto* editor) { editor->paste(); });
        return 0;
    case WM_CLEAR:
        OnEditor(hwnd, [](QLineEdit* line) { line->del(); },
                 [](QPlainTextEdit* multi) { multi->textCursor().removeSelectedText(); });
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

const WindowClass& EditWindowClass()
{
    // Made once, on the first call, and kept until the program ends, so the returned reference
    // stays good. It joins the class name to EditProc and CreateEditWidget.
    static const WindowClass editClass{WC_EDIT, EditProc, CreateEditWidget, nullptr, nullptr, 0, false};
    return editClass;
}
