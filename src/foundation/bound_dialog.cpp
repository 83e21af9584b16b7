/*
 * Runs dialogs from lists of bindings, which tie control ids to starting values and to variables
 * for the results. Bindings are added first; WM_INITDIALOG then stores the object in the window's
 * user data, fills the controls and runs the callback. Later messages and the update methods find
 * the object through the window. Commands and scrolling keep edits and scroll bars in step, while
 * OK or a closing check writes the controls back to the variables. DoModal waits for the dialog to
 * end; with Create the result is only recorded, for PumpMessages to return.
 */
#include "foundation/bound_dialog.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_box.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/window_styles.h"
#include "shell/frame_commands.h"
#include "shell/help.h"
#include "shell/normal_font_setter.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// One flag for all bound dialogs: a command raised while another is being
// handled (a callback that changes a control) is ignored.
bool g_handlingCommand = false;

// Slack for comparing a typed number with a limit computed as steps times step: 3 * 0.1 comes out
// just above 0.3, and a typed 0.3 must not count as below it.
constexpr double kTolerance = 1e-6;
// Notification code of the WM_COMMAND that OnCommand posts to its own dialog after a list or combo
// event.
constexpr int kPostedAgain = 1000;

// Cuts text that is too long and always terminates it; a null text gives an empty string.
void CopyText(char* destination, size_t size, const char* text)
{
    if (size == 0)
        return;
    std::snprintf(destination, size, "%s", text ? text : "");
}

// The added 0.5 absorbs division error: 0.3 / 0.1 comes out just below 3 and would be cut to 2. A
// step of 0 gives 0 instead of a division by zero.
int WholeSteps(double value, double step)
{
    if (step == 0)
        return 0;
    return (int)(value / step + 0.5);
}

// The cast cuts towards zero, so the half takes the value's sign: 2.5 gives 3 and -2.5 gives -3.
int RoundHalfAway(double value)
{
    return (int)(value < 0 ? value - 0.5 : value + 0.5);
}

// Window class names ignore case, hence the comparison without it. A null control belongs to no
// class.
bool IsClass(HWND control, const char* className)
{
    char name[64] = "";
    if (!control || GetClassName(control, name, sizeof(name)) <= 0)
        return false;
    return strcasecmp(name, className) == 0;
}

// The format must take exactly one double; an empty one falls back to %g.
void SetEditDouble(HWND dialog, int editId, const char* format, double value)
{
    char text[128];
    std::snprintf(text, sizeof(text), format[0] ? format : "%g", value);
    SetDlgItemText(dialog, editId, text);
}

// Empty text or text that is no number reads as 0; both callers then hold the result to the
// field's limits.
double ReadEditDouble(HWND dialog, int editId)
{
    char text[20] = "";
    GetDlgItemText(dialog, editId, text, sizeof(text));
    return std::atof(text);
}

int ReadEditInt(HWND dialog, int editId)
{
    char text[40] = "";
    GetDlgItemText(dialog, editId, text, sizeof(text));
    // Where long has 64 bits, a typed 3000000000 would change its value in the cast to int, so it
    // is held to 2147483647 first.
    long value = std::strtol(text, nullptr, 10);
    if (value > 0x7FFFFFFF)
        value = 0x7FFFFFFF;
    if (value < -0x7FFFFFFF - 1)
        value = -0x7FFFFFFF - 1;
    return (int)value;
}

void SetScroll(HWND dialog, int scrollId, int minimum, int maximum, int position)
{
    HWND bar = GetDlgItem(dialog, scrollId);
    if (!bar)
        return;
    // The range goes first because a position is held to the range in force. Only the second call
    // redraws, so the bar is painted once.
    SetScrollRange(bar, SB_CTL, minimum, maximum, FALSE);
    SetScrollPos(bar, SB_CTL, position, TRUE);
}

void FillBoundCombo(HWND dialog, const CComboBinding& binding)
{
    HWND box = GetDlgItem(dialog, binding.controlId);
    if (!box)
        return;
    // Items are appended to what the box holds, so a caller refilling it must clear it first, as
    // UpdateComboItems does.
    for (int i = 0; i < binding.itemCount; ++i)
        SendMessage(box, CB_ADDSTRING, 0, (LPARAM)binding.items[i].text);
    if (binding.selection != kBindingUnchanged)
        SendMessage(box, CB_SETCURSEL, (WPARAM)binding.selection, 0);
    SendMessage(box, CB_SHOWDROPDOWN, FALSE, 0);
}

void FillList(HWND dialog, const CListBinding& binding)
{
    HWND box = GetDlgItem(dialog, binding.controlId);
    if (!box)
        return;
    // Clearing first lets the same function serve both the first filling and UpdateListItems.
    SendMessage(box, LB_RESETCONTENT, 0, 0);
    for (const CBindingText& item : binding.items)
        SendMessage(box, LB_ADDSTRING, 0, (LPARAM)item.text);
    if (binding.selection != kBindingUnchanged)
        SendMessage(box, LB_SETCURSEL, (WPARAM)binding.selection, 0);
}

void FillIntField(HWND dialog, const CIntFieldBinding& binding)
{
    if (binding.value != kBindingUnchanged)
        SetDlgItemInt(dialog, binding.editId, (UINT)binding.value, TRUE);
    SetScroll(dialog, binding.scrollId, binding.minimum, binding.maximum, binding.value);
}

// The edit shows the exact value while the bar works in whole steps: 1.5 with a step of 0.25 puts
// the bar at 6.
void FillDoubleField(HWND dialog, const CDoubleFieldBinding& binding)
{
    SetEditDouble(dialog, binding.editId, binding.format, binding.value);
    SetScroll(dialog, binding.scrollId, binding.minimumSteps, binding.maximumSteps, binding.positionSteps);
}

// Clamps the typed value of an int field and moves its scroll bar.
void FollowIntField(HWND dialog, const CIntFieldBinding& binding)
{
    int value = ReadEditInt(dialog, binding.editId);
    // The edit is rewritten only when the number is out of range, so the caret stays put during
    // normal typing. The command raised by the rewriting is dropped by OnCommand, which is still
    // handling the first one.
    if (value < binding.minimum - kTolerance) {
        value = binding.minimum;
        SetDlgItemInt(dialog, binding.editId, (UINT)value, TRUE);
    } else if (value > binding.maximum + kTolerance) {
        value = binding.maximum;
        SetDlgItemInt(dialog, binding.editId, (UINT)value, TRUE);
    }
    if (HWND bar = GetDlgItem(dialog, binding.scrollId))
        SetScrollPos(bar, SB_CTL, value, TRUE);
}

void FollowDoubleField(HWND dialog, const CDoubleFieldBinding& binding)
{
    double value = ReadEditDouble(dialog, binding.editId);
    // Limits are kept as step counts: 2 steps of 0.5 make a minimum of 1.0, so a typed 0.4 becomes
    // 1.0. A typed 1.3 is left as it is, and the bar goes to the nearest step, 3.
    double minimum = binding.minimumSteps * binding.step;
    double maximum = binding.maximumSteps * binding.step;
    if (value < minimum - kTolerance) {
        value = minimum;
        SetEditDouble(dialog, binding.editId, binding.format, value);
    } else if (value > maximum + kTolerance) {
        value = maximum;
        SetEditDouble(dialog, binding.editId, binding.format, value);
    }
    if (HWND bar = GetDlgItem(dialog, binding.scrollId))
        SetScrollPos(bar, SB_CTL, binding.step != 0 ? RoundHalfAway(value / binding.step) : 0, TRUE);
}

} // namespace

CBindingText::CBindingText(const char* source)
{
    CopyText(text, sizeof(text), source);
}

// For an owner-drawn control, value is the colour that WM_DRAWITEM fills it with. A nonzero closes
// makes a command from the control save and close the dialog.
CCheckBinding::CCheckBinding(int controlId, int checkState, int* target, int closes, int value)
    : value(value), controlId(controlId), checkState(checkState), target(target), closes(closes), label{}
{
}

void CCheckBinding::SetLabel(const char* text)
{
    CopyText(label, sizeof(label), text);
}

CComboBinding::CComboBinding(int controlId, int selection, int* target, const CIntPair& textTarget)
    : controlId(controlId), selection(selection), target(target), textTarget(textTarget)
{
}

// Items beyond kMaxItems are dropped without notice. Returning the binding lets calls be chained.
CComboBinding& CComboBinding::AddItem(const char* text)
{
    if (itemCount < kMaxItems)
        items[itemCount++] = CBindingText(text);
    return *this;
}

// For a list that starts with no selection and reports only its text, not the index.
CListBinding::CListBinding(int controlId, const char* firstItem, const CIntPair& textTarget)
    : CListBinding(controlId, kBindingUnchanged, nullptr, firstItem, textTarget)
{
}

CListBinding::CListBinding(int controlId, int selection, int* target, const char* firstItem,
                           const CIntPair& textTarget)
    : controlId(controlId), selection(selection), target(target), textTarget(textTarget)
{
    if (firstItem)
        AddItem(firstItem);
}

CListBinding& CListBinding::AddItem(const char* text)
{
    items.emplace_back(text);
    return *this;
}

CIntFieldBinding::CIntFieldBinding(int editId, int scrollId, int minimum, int maximum, int value, int* target)
    : editId(editId), scrollId(scrollId), minimum(minimum), maximum(maximum), value(value), target(target)
{
}

// Scroll bars hold whole numbers, so limits and position become step counts: 0.5 to 10 with a step
// of 0.25 gives 2 to 40. The limits are later worked out again from these counts, so they should
// be multiples of the step.
CDoubleFieldBinding::CDoubleFieldBinding(int editId, int scrollId, double minimum, double maximum, double step,
                                         double value, double* target, const char* format)
    : editId(editId), scrollId(scrollId), format{}, step(step), value(value), target(target),
      minimumSteps(WholeSteps(minimum, step)), maximumSteps(WholeSteps(maximum, step)),
      positionSteps(WholeSteps(value, step))
{
    CopyText(this->format, sizeof(this->format), format);
}

// Without a parent the main window is used; without an owner the callback receives this dialog
// object as its context.
CBoundDialog::CBoundDialog(HWND parent, int templateId, BoundDialogCallback callback, void* owner)
    : m_parent(parent ? parent : GetMainWindowHandle()), m_templateId(templateId), m_callback(callback),
      m_context(owner ? owner : this)
{
}

CBoundDialog::~CBoundDialog()
{
    // The window goes first, while its messages can still use this object. WM_NCDESTROY then
    // deletes the font setter and clears the pointer, so the delete below does nothing in that
    // case.
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
    DestroyLoadedMenu();
    delete m_fontSetter;
}

void CBoundDialog::DestroyLoadedMenu()
{
    if (m_menu)
        DestroyMenu(m_menu);
    // Cleared so that the function can be called again, as several paths do, without destroying
    // the menu twice.
    m_menu = nullptr;
}

CBoundDialog& CBoundDialog::AddCheck(const CCheckBinding& binding)
{
    m_checks.push_back(binding);
    return *this;
}

CBoundDialog& CBoundDialog::AddCombo(const CComboBinding& binding)
{
    m_combos.push_back(binding);
    return *this;
}

CBoundDialog& CBoundDialog::AddIntField(const CIntFieldBinding& binding)
{
    m_intFields.push_back(binding);
    return *this;
}

CBoundDialog& CBoundDialog::AddDoubleField(const CDoubleFieldBinding& binding)
{
    m_doubleFields.push_back(binding);
    return *this;
}

CBoundDialog& CBoundDialog::AddList(const CListBinding& binding)
{
    // Each list binding gets its own heap object, so its address stays the same as the vector
    // grows.
    m_lists.push_back(std::make_unique<CListBinding>(binding));
    return *this;
}

// The keyword is cut to 99 characters. An empty or null one makes the Help button show the context
// help instead.
void CBoundDialog::SetHelpKeyword(const char* keyword)
{
    char text[100];
    CopyText(text, sizeof(text), keyword);
    m_helpKeyword = text;
}

int CBoundDialog::DoModal()
{
    // A null m_window tells Close that the dialog is modal and must be ended with EndDialog.
    m_window = nullptr;
    INT_PTR result = DialogBoxParam(nullptr, MAKEINTRESOURCE(m_templateId), m_parent, BoundDialogProc, (LPARAM)this);
    DestroyLoadedMenu();
    // OK and a closing check both end with 1. Cancel gives 0, and so does a dialog that could not
    // be created, for which the call returns -1.
    return result == 1 ? 1 : 0;
}

void CBoundDialog::Create()
{
    // m_window is set only when this call returns, so the callback's first runs, during
    // WM_INITDIALOG, come before that.
    m_window = CreateDialogParam(nullptr, MAKEINTRESOURCE(m_templateId), m_parent, BoundDialogProc, (LPARAM)this);
}

// Handles the messages waiting for the dialog and its controls without blocking, so the caller
// must call it repeatedly. It returns 0 while nothing has closed the dialog, 1 for OK, 2 for
// Cancel, or the id of the closing check. The window remains until it is destroyed.
int CBoundDialog::PumpMessages()
{
    m_result = 0;
    MSG msg;
    // A message handled here may destroy the window; WM_NCDESTROY then clears m_window and the
    // loop stops.
    while (m_window && PeekMessage(&msg, m_window, 0, 0, PM_REMOVE)) {
        // Keys such as Tab, Enter and Escape are dealt with by this call and must not be
        // dispatched a second time.
        if (!IsDialogMessage(m_window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return m_result;
}

void CBoundDialog::Destroy()
{
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
    m_window = nullptr;
    DestroyLoadedMenu();
}

// Gives null before WM_INITDIALOG has stored the pointer and after WM_NCDESTROY has cleared it, so
// callers must test the result.
CBoundDialog* CBoundDialog::FromWindow(HWND dialog)
{
    return reinterpret_cast<CBoundDialog*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
}

void CBoundDialog::FillControls(HWND dialog)
{
    for (const CCheckBinding& binding : m_checks)
        CheckDlgButton(dialog, binding.controlId, (UINT)binding.checkState);
    for (const CComboBinding& binding : m_combos)
        FillBoundCombo(dialog, binding);
    for (const CIntFieldBinding& binding : m_intFields)
        FillIntField(dialog, binding);
    for (const CDoubleFieldBinding& binding : m_doubleFields)
        FillDoubleField(dialog, binding);
    for (const auto& binding : m_lists)
        FillList(dialog, *binding);
}

// Stores the current values without closing the dialog, for use with only the window at hand, as
// in a callback.
void CBoundDialog::SaveFields(HWND dialog)
{
    if (CBoundDialog* self = FromWindow(dialog))
        self->SaveAll(dialog);
}

// Copies the controls to the bound variables. Controls missing from the template and bindings
// without a target are skipped, so those variables keep their values.
void CBoundDialog::SaveAll(HWND dialog)
{
    HWND focus = GetFocus();
    for (const CCheckBinding& binding : m_checks) {
        HWND button = GetDlgItem(dialog, binding.controlId);
        if (!button || !binding.target)
            continue;
        *binding.target = (int)IsDlgButtonChecked(dialog, binding.controlId);
        // A push button holds no tick, so a closing one counts as chosen if it has the focus at
        // the time of saving.
        if (binding.closes && focus == button)
            *binding.target = 1;
    }
    for (const CComboBinding& binding : m_combos) {
        HWND box = GetDlgItem(dialog, binding.controlId);
        if (!box)
            continue;
        int selected = (int)SendMessage(box, CB_GETCURSEL, 0, 0);
        if (selected < 0)
            selected = -1;
        if (binding.target)
            *binding.target = selected;
        if (binding.textTarget.buffer && binding.textTarget.size > 0) {
            std::string text;
            if (selected >= 0) {
                int length = (int)SendMessage(box, CB_GETLBTEXTLEN, (WPARAM)selected, 0);
                if (length > 0) {
                    // Room for the terminator is added for the message to write, and the string is
                    // then cut back to the text itself.
                    text.resize((size_t)length + 1);
                    SendMessage(box, CB_GETLBTEXT, (WPARAM)selected, (LPARAM)text.data());
                    text.resize(std::strlen(text.c_str()));
                }
            } else {
                // With no item selected, the text typed in the combo's own edit is taken.
                int length = GetWindowTextLength(box);
                text.resize((size_t)length + 1);
                GetWindowText(box, text.data(), length + 1);
                text.resize(std::strlen(text.c_str()));
            }
            // Copied even when empty, so old text doesn't stay in the buffer; longer text is cut
            // to the buffer's size.
            CopyText(binding.textTarget.buffer, (size_t)binding.textTarget.size, text.c_str());
        }
    }
    for (CIntFieldBinding& binding : m_intFields) {
        if (!GetDlgItem(dialog, binding.editId) || !binding.target)
            continue;
        int value = ReadEditInt(dialog, binding.editId);
        // The field is held to its limits again before its value is stored, and a corrected number
        // is written back so that the dialog shows what was saved.
        int clamped = value < binding.minimum ? binding.minimum : value > binding.maximum ? binding.maximum : value;
        if (clamped != value)
            SetDlgItemInt(dialog, binding.editId, (UINT)clamped, TRUE);
        *binding.target = clamped;
    }
    for (CDoubleFieldBinding& binding : m_doubleFields) {
        if (!GetDlgItem(dialog, binding.editId) || !binding.target)
            continue;
        double value = ReadEditDouble(dialog, binding.editId);
        double minimum = binding.minimumSteps * binding.step;
        double maximum = binding.maximumSteps * binding.step;
        // Compared without the tolerance used during typing, so the stored value is never outside
        // the computed limits.
        double clamped = value < minimum ? minimum : value > maximum ? maximum : value;
        if (clamped != value)
            SetEditDouble(dialog, binding.editId, binding.format, clamped);
        *binding.target = clamped;
    }
    for (const auto& binding : m_lists) {
        HWND box = GetDlgItem(dialog, binding->controlId);
        if (!box)
            continue;
        int selected = (int)SendMessage(box, LB_GETCURSEL, 0, 0);
        if (selected < 0)
            selected = -1;
        if (binding->target)
            *binding->target = selected;
        if (binding->textTarget.buffer && binding->textTarget.size > 0) {
            std::string text;
            if (selected >= 0) {
                int length = (int)SendMessage(box, LB_GETTEXTLEN, (WPARAM)selected, 0);
                if (length > 0) {
                    text.resize((size_t)length + 1);
                    SendMessage(box, LB_GETTEXT, (WPARAM)selected, (LPARAM)text.data());
                    text.resize(std::strlen(text.c_str()));
                }
            }
            // A list has no typed text to fall back on, so with nothing selected the buffer
            // becomes empty.
            CopyText(binding->textTarget.buffer, (size_t)binding->textTarget.size, text.c_str());
        }
    }
}

// Changes the state and colour but keeps the target, label and closing flag. The repaint is needed
// for an owner-drawn control to show its new colour.
void CBoundDialog::UpdateChecks(HWND dialog, const CCheckBinding& binding)
{
    CBoundDialog* self = FromWindow(dialog);
    if (!self)
        return;
    for (CCheckBinding& own : self->m_checks) {
        if (own.controlId != binding.controlId)
            continue;
        own.checkState = binding.checkState;
        own.value = binding.value;
        CheckDlgButton(dialog, own.controlId, (UINT)own.checkState);
        if (HWND button = GetDlgItem(dialog, own.controlId))
            InvalidateRect(button, nullptr, TRUE);
    }
}

void CBoundDialog::UpdateComboSelection(HWND dialog, const CComboBinding& binding)
{
    CBoundDialog* self = FromWindow(dialog);
    if (!self || binding.selection == kBindingUnchanged)
        return;
    // Only the control changes; the stored binding keeps its starting selection.
    for (const CComboBinding& own : self->m_combos)
        if (own.controlId == binding.controlId)
            SendDlgItemMessage(dialog, own.controlId, CB_SETCURSEL, (WPARAM)binding.selection, 0);
}

void CBoundDialog::UpdateComboItems(HWND dialog, const CComboBinding& binding)
{
    CBoundDialog* self = FromWindow(dialog);
    if (!self)
        return;
    for (CComboBinding& own : self->m_combos) {
        if (own.controlId != binding.controlId)
            continue;
        // Cleared first because FillBoundCombo appends. The variables the combo reports to stay
        // those of the original binding.
        SendDlgItemMessage(dialog, own.controlId, CB_RESETCONTENT, 0, 0);
        own.itemCount = binding.itemCount;
        for (int i = 0; i < binding.itemCount; ++i)
            own.items[i] = binding.items[i];
        own.selection = binding.selection;
        FillBoundCombo(dialog, own);
    }
}

void CBoundDialog::UpdateListItems(HWND dialog, const CListBinding& binding)
{
    CBoundDialog* self = FromWindow(dialog);
    if (!self)
        return;
    for (const auto& own : self->m_lists) {
        if (own->controlId != binding.controlId)
            continue;
        own->items = binding.items;
        own->selection = binding.selection;
        FillList(dialog, *own);
    }
}

void CBoundDialog::UpdateIntFields(HWND dialog, const CIntFieldBinding& binding)
{
    CBoundDialog* self = FromWindow(dialog);
    if (!self)
        return;
    for (CIntFieldBinding& own : self->m_intFields) {
        if (own.editId != binding.editId || own.scrollId != binding.scrollId)
            continue;
        // The new limits are stored before the edit is written, since writing it can raise a
        // command that clamps the number to the stored limits.
        own.value = binding.value;
        own.minimum = binding.minimum;
        own.maximum = binding.maximum;
        SetScroll(dialog, own.scrollId, own.minimum, own.maximum, own.value);
        SetDlgItemInt(dialog, own.editId, (UINT)own.value, TRUE);
    }
}

void CBoundDialog::UpdateDoubleFields(HWND dialog, const CDoubleFieldBinding& binding)
{
    CBoundDialog* self = FromWindow(dialog);
    if (!self)
        return;
    for (CDoubleFieldBinding& own : self->m_doubleFields) {
        if (own.editId != binding.editId || own.scrollId != binding.scrollId)
            continue;
        own.value = binding.value;
        // The counts are taken over as they are but multiplied by this field's own step, so the
        // binding passed in must have been built with the same step.
        own.minimumSteps = binding.minimumSteps;
        own.maximumSteps = binding.maximumSteps;
        own.positionSteps = WholeSteps(own.value, own.step);
        SetScroll(dialog, own.scrollId, own.minimumSteps, own.maximumSteps, own.positionSteps);
        SetEditDouble(dialog, own.editId, own.format, own.value);
    }
}

void CBoundDialog::DisableControl(HWND dialog, int controlId, BOOL disable)
{
    if (HWND control = GetDlgItem(dialog, controlId))
        EnableWindow(control, !disable);
}

void CBoundDialog::HideControl(HWND dialog, int controlId, BOOL hide)
{
    if (HWND control = GetDlgItem(dialog, controlId))
        ShowWindow(control, hide ? SW_HIDE : SW_SHOW);
}

// Accepts digits, one leading sign and, for decimals, one point: "-1.5" passes, "1-5" and "1.2.3"
// don't. Empty text passes, so a field can be cleared before a new number is typed.
BOOL ValidateEditText(HWND edit, BOOL decimal)
{
    char text[40] = "";
    GetWindowText(edit, text, sizeof(text));
    bool valid = true;
    bool point = false;
    for (int i = 0; text[i]; ++i) {
        char c = text[i];
        if (std::isdigit((unsigned char)c))
            continue;
        if (i == 0 && (c == '-' || c == '+'))
            continue;
        if (decimal && c == '.' && !point) {
            point = true;
            continue;
        }
        valid = false;
        break;
    }
    if (!valid) {
        MessageBeep(MB_ICONEXCLAMATION);
        if (SendMessage(edit, EM_CANUNDO, 0, 0))
            SendMessage(edit, EM_UNDO, 0, 0);
    }
    // Emptied after each check, so the next undo takes back only the change made since, not
    // earlier accepted typing.
    SendMessage(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    return valid ? TRUE : FALSE;
}

// Corrects the field first and then runs the callback, which therefore sees a number within its
// limits. OnInitDialog passes -1 to run the callback with no control behind it. TRUE means that
// the id is a closing check and the caller must save and close.
BOOL CBoundDialog::DispatchCommand(HWND dialog, int id)
{
    for (const CIntFieldBinding& binding : m_intFields) {
        if (binding.editId != id)
            continue;
        if (HWND edit = GetDlgItem(dialog, id))
            ValidateEditText(edit, FALSE);
        FollowIntField(dialog, binding);
    }
    for (const CDoubleFieldBinding& binding : m_doubleFields) {
        if (binding.editId != id)
            continue;
        if (HWND edit = GetDlgItem(dialog, id))
            ValidateEditText(edit, TRUE);
        FollowDoubleField(dialog, binding);
    }
    if (m_callback)
        m_callback(dialog, id, m_context);
    for (const CCheckBinding& binding : m_checks)
        if (binding.controlId == id && binding.closes)
            return TRUE;
    return FALSE;
}

// A modal dialog ends here; one made by Create only records the result and leaves the window to
// its owner.
void CBoundDialog::Close(HWND dialog, int result, int modalResult)
{
    m_result = result;
    if (!m_window)
        EndDialog(dialog, modalResult);
}

void CBoundDialog::OnInitDialog(HWND dialog)
{
    // The menu comes before the window is measured below, so that the centring counts the height
    // it adds.
    if (m_menuId != -1) {
        DestroyLoadedMenu();
        m_menu = LoadMenu(nullptr, (UINT)m_menuId);
        // The dialog grows by the bar's height as it takes the menu.
        if (m_menu)
            SetMenu(dialog, m_menu);
    }
    // Stored before the controls are filled, because filling them sends commands that look up the
    // object through the window, as the callback's update calls do.
    SetWindowLongPtr(dialog, GWLP_USERDATA, (LONG_PTR)this);
    FillControls(dialog);
    DispatchCommand(dialog, -1);

    RECT own{};
    GetWindowRect(dialog, &own);
    int width = own.right - own.left;
    int height = own.bottom - own.top;
    RECT area{};
    HWND parent = GetParent(dialog);
    if (!parent)
        parent = m_parent;
    if (parent && GetWindowRect(parent, &area)) {
        // Centres on the parent: one reaching from 100 to 900 and a dialog 200 wide give 100 +
        // (800 - 200) / 2 = 400.
        int x = area.left + ((area.right - area.left) - width) / 2;
        int y = area.top + ((area.bottom - area.top) - height) / 2;
        MoveWindow(dialog, x, y, width, height, TRUE);
    }

    // An empty label keeps the template's text. The callback runs once more afterwards, so it can
    // still replace a label set here.
    for (const CCheckBinding& binding : m_checks)
        if (binding.label[0])
            SetDlgItemText(dialog, binding.controlId, binding.label);
    DispatchCommand(dialog, -1);
    m_fontSetter = new CNormalFontSetter(dialog);
}

void CBoundDialog::OnCommand(HWND dialog, int id, int code, HWND sender)
{
    // OK, Cancel and Help are handled before the flag is tested, so they work even when sent
    // during another command, as the double-click below does.
    if (id == 1) {
        SaveAll(dialog);
        Close(dialog, 1, 1);
        return;
    }
    if (id == 2) {
        Close(dialog, 2, 0);
        return;
    }
    if (id == 9) {
        if (!m_helpKeyword.empty())
            ShowHelpKeyword(m_helpKeyword.c_str());
        else
            ShowContextHelp();
        return;
    }
    if (g_handlingCommand)
        return;
    g_handlingCommand = true;
    if (sender && code != kPostedAgain) {
        bool list = IsClass(sender, WC_LISTBOX);
        bool combo = IsClass(sender, WC_COMBOBOX);
        if ((list && code == LBN_SELCHANGE) || (combo && code == CBN_SELCHANGE)) {
            // The callback runs for this event now, through DispatchCommand, and once more when
            // the posted message arrives.
            PostMessage(dialog, WM_COMMAND, MAKEWPARAM(id, kPostedAgain), (LPARAM)sender);
        } else if (list && code == LBN_DBLCLK) {
            // A double-click in a list acts as OK, provided that the dialog has an OK button.
            if (GetDlgItem(dialog, 1))
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), (LPARAM)GetDlgItem(dialog, 1));
            PostMessage(dialog, WM_COMMAND, MAKEWPARAM(id, kPostedAgain), (LPARAM)sender);
        }
    }
    // The OK sent above may already have ended the dialog.
    if (IsWindow(dialog) && DispatchCommand(dialog, id)) {
        SaveAll(dialog);
        // PumpMessages reports the check's id, while DoModal returns 1 as for OK.
        Close(dialog, id, 1);
    }
    g_handlingCommand = false;
}

void CBoundDialog::OnScroll(HWND dialog, HWND scrollBar, int code)
{
    int position = GetScrollPos(scrollBar, SB_CTL);
    int minimum = 0;
    int maximum = 0;
    GetScrollRange(scrollBar, SB_CTL, &minimum, &maximum);
    // Line-up counts upwards: the arrows of these bars step the value.
    if (code == SB_LINEUP)
        position = position + 1 > maximum ? maximum : position + 1;
    else if (code == SB_LINEDOWN)
        position = position - 1 < minimum ? minimum : position - 1;
    else
        return;
    // Only the arrows get this far; dragging and paging leave bar and edit unchanged. From
    // position 4 with a step of 0.25, one step up writes 1.25 to the edit.
    SetScrollPos(scrollBar, SB_CTL, position, TRUE);
    int scrollId = GetDlgCtrlID(scrollBar);
    for (const CIntFieldBinding& binding : m_intFields)
        if (binding.scrollId == scrollId)
            SetDlgItemInt(dialog, binding.editId, (UINT)position, TRUE);
    for (const CDoubleFieldBinding& binding : m_doubleFields)
        if (binding.scrollId == scrollId)
            SetEditDouble(dialog, binding.editId, binding.format, position * binding.step);
    // Writing the edit above can already have run the callback with the edit's id; this call
    // passes the bar's id.
    if (m_callback)
        m_callback(dialog, scrollId, m_context);
}

INT_PTR CBoundDialog::BoundDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // DoModal and Create pass the object as the creation parameter. Messages that arrive
        // before this one find no object and get the default handling.
        auto* self = reinterpret_cast<CBoundDialog*>(lParam);
        if (!self)
            return TRUE;
        self->OnInitDialog(dialog);
        return TRUE;
    }
    CBoundDialog* self = FromWindow(dialog);
    if (!self)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        self->OnCommand(dialog, LOWORD(wParam), HIWORD(wParam), (HWND)lParam);
        return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // A null handle means one of the window's own scroll bars, which no binding covers.
        if (lParam) {
            self->OnScroll(dialog, (HWND)lParam, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (!item)
            return FALSE;
        // The control is filled with its check binding's value as a colour, or with black if no
        // binding has its id.
        COLORREF colour = RGB(0, 0, 0);
        for (const CCheckBinding& binding : self->m_checks)
            if (binding.controlId == (int)item->CtlID) {
                colour = (COLORREF)binding.value;
                break;
            }
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(item->hDC, &item->rcItem, brush);
        DeleteObject(brush);
        return TRUE;
    }
    // The window's last message: the pointer is removed so that nothing looks up the object
    // through this window again, and m_window is cleared so that neither Destroy nor the
    // destructor destroys it twice.
    case WM_NCDESTROY:
        delete self->m_fontSetter;
        self->m_fontSetter = nullptr;
        SetWindowLongPtr(dialog, GWLP_USERDATA, 0);
        if (self->m_window == dialog)
            self->m_window = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}
