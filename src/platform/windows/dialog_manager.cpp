/*
 * Builds dialogs from templates, runs them modally or modeless, and turns keys into focus moves
 * and button commands. CreateDialogFromTemplate makes a hidden window, attaches its DialogState,
 * adds the controls and sends WM_INITDIALOG. For a modal dialog RunModalDialog then disables the
 * owners, shows the window and loops until the state is marked ended. EndDialog sets that mark and
 * the result but destroys nothing, so the window outlives the message that ended it. Messages pass
 * through DefDlgProc, where the dialog procedure's return value decides whether default handling
 * follows.
 */
#include "platform/windows/dialog.h"

#include "platform/gdi/gdi.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/base/modal_hook.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/dialog_font.h"
#include "platform/windows/internal/dialog_manager.h"
#include "platform/windows/internal/dialog_state.h"
#include "platform/windows/internal/message_loop.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

LRESULT DialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefDlgProc(hwnd, message, wParam, lParam);
}

QWidget* CreateDialogWidget(HWND hwnd, QWidget* parent)
{
    return CreatePlainWindowWidget(hwnd, parent);
}

// Messages whose answer is the dialog procedure's return value itself.
bool AnswersDirectly(UINT message)
{
    return IsControlColourMessage(message) || message == WM_INITDIALOG;
}

HWND FirstTabStop(HWND dialog)
{
    return GetNextDlgTabItem(dialog, nullptr, FALSE);
}

// The search starts at the control itself, so a dialog is its own answer; HandleDialogKey relies
// on this to leave keys sent straight to a dialog alone.
HWND DialogOf(HWND control)
{
    for (HWND at = control; IsWindow(at); at = at->parent) {
        if (at->dialog)
            return at;
    }
    return nullptr;
}

bool IsPushButton(HWND hwnd)
{
    // The class is checked before the type bits, because other window classes use the same low
    // style bits for their own meanings.
    if (!IsWindow(hwnd) || hwnd->windowClass != &ButtonWindowClass())
        return false;
    DWORD type = hwnd->style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

void PressButton(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    // A disabled button swallows the press, but a missing one does not: the command still goes out
    // with a null handle, so Escape and WM_CLOSE work in a dialog without a Cancel button.
    if (button && !IsWindowEnabled(button))
        return;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM((WORD)id, BN_CLICKED), (LPARAM)button);
}

} // namespace

const WindowClass& DialogWindowClass()
{
    // Dialogs erase with the face colour (COLOR_3DFACE plus one).
    static const WindowClass dialogClass{"#32770", DialogClassProc, CreateDialogWidget, nullptr, (HBRUSH)(ULONG_PTR)16,
                                         0x0008, true};
    return dialogClass;
}

std::optional<INT_PTR> AskModalHookForDialog(HWND dialog, HWND owner, void* object)
{
    ModalRequest request;
    request.kind = ModalKind::Dialog;
    request.owner = owner;
    request.id = (UINT)GetDialogTemplateId(dialog);
    request.window = dialog;
    request.data = object;
    char caption[256] = {};
    GetWindowText(dialog, caption, sizeof caption);
    request.caption = caption;
    return AskModalHook(request);
}

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(hwnd))
        return 0;
    // The dialog procedure called below may destroy the window, and hwnd is read again after it
    // returns.
    WindowUse use(hwnd);
    // The menu bar follows the dialog's width whatever the procedure does.
    if (message == WM_SIZE && hwnd->dialog && hwnd->menu)
        LayoutMenuBar(hwnd);
    if (hwnd->dialog && hwnd->dialogProc) {
        // Cleared for each message so that an answer left by an earlier one is not returned. A
        // message sent to the dialog from inside the procedure clears it too, so the procedure
        // must set its answer after such a call.
        hwnd->dialogResult = 0;
        INT_PTR handled = hwnd->dialogProc(hwnd, message, wParam, lParam);
        // A window destroyed by its own procedure gets no default handling. WM_NCDESTROY is exempt
        // so that the cleanup further down can still be reached.
        if (!IsWindow(hwnd) && message != WM_NCDESTROY)
            return handled;
        // For ordinary messages a nonzero return only means handled, and the answer is taken from
        // dialogResult; for colour messages the return is itself the brush.
        if (handled)
            return AnswersDirectly(message) ? handled : hwnd->dialogResult;
        // A zero answer stops here, so a procedure that returns FALSE for WM_INITDIALOG does not
        // get the TRUE below, which is for dialogs without a procedure.
        if (AnswersDirectly(message))
            return 0;
    }
    switch (message) {
    case WM_CLOSE:
        // Closing becomes a Cancel command and nothing is destroyed here; the dialog procedure
        // decides whether the dialog ends.
        PressButton(hwnd, IDCANCEL);
        return 0;
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
    case WM_NOTIFY:
        return 0;
    case WM_SETFOCUS:
        if (HWND first = FirstTabStop(hwnd))
            SetFocus(first);
        return 0;
    case WM_GETDLGCODE:
        return 0;
    case WM_ERASEBKGND: {
        // The dialog procedure may give its own background brush.
        HBRUSH brush = (HBRUSH)SendMessage(hwnd, WM_CTLCOLORDLG, wParam, (LPARAM)hwnd);
        // Without a brush from the procedure, the erase falls through to DefWindowProc.
        if (!brush)
            break;
        RECT box{};
        GetClipBox((HDC)wParam, &box);
        FillRect((HDC)wParam, &box, brush);
        return 1;
    }
    case WM_NCDESTROY:
        DefWindowProc(hwnd, message, wParam, lParam);
        // The state owns the font and the template's menu. Both pointers are cleared once
        // released, so the handles cannot be released twice.
        if (hwnd->dialog && hwnd->dialog->font) {
            DeleteObject(hwnd->dialog->font);
            hwnd->dialog->font = nullptr;
        }
        if (hwnd->dialog && hwnd->dialog->templateMenu) {
            DestroyMenu(hwnd->dialog->templateMenu);
            hwnd->dialog->templateMenu = nullptr;
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

namespace {

void CentreOverOwner(HWND dialog)
{
    RECT own{};
    GetWindowRect(dialog, &own);
    RECT area{};
    if (IsWindow(dialog->owner)) {
        GetWindowRect(dialog->owner, &area);
    } else {
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect geometry = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
        // QRect's right and bottom are the last pixels inside it, while a RECT's lie one past
        // them, hence the added 1.
        area = RECT{geometry.left(), geometry.top(), geometry.right() + 1, geometry.bottom() + 1};
    }
    // An owner from 100 to 900 and a dialog 300 wide give 100 + (800 - 300) / 2 = 350. A dialog
    // wider than its owner starts to the left of it.
    const int x = area.left + ((area.right - area.left) - (own.right - own.left)) / 2;
    const int y = area.top + ((area.bottom - area.top) - (own.bottom - own.top)) / 2;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

HWND CreateDialogFromTemplate(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC proc, LPARAM param, bool modal)
{
    SIZE base = DialogFontBaseUnits(dialogTemplate.fontName, dialogTemplate.fontSize);
    // The rectangle carries a position and a size, not four edges: after scaling, right and bottom
    // are the client width and height.
    RECT size = DialogUnitsToPixels(RECT{dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx, dialogTemplate.cy}, base);
    // Created hidden whatever the template says, so that controls are added and WM_INITDIALOG runs
    // before anything appears. Modeless dialogs are shown at the end of this function, modal ones
    // by RunModalDialog.
    DWORD style = dialogTemplate.style & ~WS_VISIBLE;
    bool child = (style & WS_CHILD) != 0;
    if (!child)
        style |= WS_POPUP;
    RECT frame{0, 0, size.right, size.bottom};
    AdjustWindowRectEx(&frame, style, FALSE, dialogTemplate.exStyle);
    POINT origin{size.left, size.top};
    // A popup's template position is relative to the owner's client area and must become a screen
    // position; a child's is already relative to its parent.
    if (!child && IsWindow(owner))
        ClientToScreen(owner, &origin);
    // The frame's left and top are zero or negative, so adding them puts the client area, not the
    // outer border, at the template's position.
    origin.x += frame.left;
    origin.y += frame.top;
    if ((dialogTemplate.style & DS_CENTER) && !child) {
        QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 800, 600);
        origin.x = screen.left() + (screen.width() - (frame.right - frame.left)) / 2;
        origin.y = screen.top() + (screen.height() - (frame.bottom - frame.top)) / 2;
    }
    HWND dialog = CreateWindowEx(dialogTemplate.exStyle, "#32770", dialogTemplate.caption.c_str(), style, origin.x,
                                 origin.y, frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                                 nullptr, nullptr);
    if (!dialog)
        return nullptr;
    WindowUse use(dialog);
    auto state = std::make_unique<DialogState>();
    state->modal = modal;
    state->templateId = dialogTemplate.id;
    state->baseUnitX = base.cx;
    state->baseUnitY = base.cy;
    // State and procedure are attached only after CreateWindowEx returns, so the procedure sees
    // none of the messages sent during creation.
    dialog->dialog = std::move(state);
    dialog->dialogProc = proc;
    if (dialog->widget)
        dialog->widget->setFont(DialogFont(dialogTemplate.fontName, dialogTemplate.fontSize));
    LOGFONT log = DialogLogFont(dialogTemplate.fontName, dialogTemplate.fontSize);
    dialog->dialog->font = CreateFontIndirect(&log);
    dialog->font = dialog->dialog->font;

    for (const DialogItemTemplate& item : dialogTemplate.controls) {
        RECT area = DialogUnitsToPixels(RECT{item.x, item.y, item.cx, item.cy}, base);
        // A WS_VISIBLE in the item's own style is ignored; the hidden flag alone decides.
        DWORD itemStyle = (item.style | WS_CHILD) & ~WS_VISIBLE;
        if (!item.hidden)
            itemStyle |= WS_VISIBLE;
        HWND control = CreateWindowEx(item.exStyle, item.className.c_str(), item.text.c_str(), itemStyle, area.left,
                                      area.top, area.right, area.bottom, dialog, (HMENU)(INT_PTR)item.id, nullptr,
                                      nullptr);
        // One control that cannot be made abandons the whole dialog, taking the controls already
        // made with it.
        if (!control) {
            DestroyWindow(dialog);
            return nullptr;
        }
        // The controls share the one font held by the dialog's state, so they must not delete it.
        SendMessage(control, WM_SETFONT, (WPARAM)dialog->dialog->font, FALSE);
        // Stays 0 for classes other than combo and list boxes, whose template items are then
        // ignored.
        UINT add = 0;
        if (control->windowClass == &ComboBoxWindowClass())
            add = CB_ADDSTRING;
        else if (control->windowClass == &ListBoxWindowClass())
            add = LB_ADDSTRING;
        for (const std::string& text : item.items) {
            if (add)
                SendMessage(control, add, 0, (LPARAM)text.c_str());
        }
        if (IsPushButton(control) && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            dialog->dialog->defaultId = item.id;
    }

    // A template whose menu table is missing opens without a menu bar.
    if (dialogTemplate.menuId && !child) {
        if (HMENU menu = LoadMenu(nullptr, (UINT)dialogTemplate.menuId)) {
            // Kept in the state so that WM_NCDESTROY can destroy the menu with the dialog.
            dialog->dialog->templateMenu = menu;
            SetMenu(dialog, menu);
        }
    }

    HWND first = FirstTabStop(dialog);
    RECT placed{};
    GetWindowRect(dialog, &placed);
    // The procedure may move, end or destroy the dialog here, so the window is tested again
    // afterwards. A nonzero answer asks for the default focus on first; zero means the procedure
    // has seen to the focus itself.
    LRESULT setFocus = SendMessage(dialog, WM_INITDIALOG, (WPARAM)first, param);
    if (!IsWindow(dialog))
        return nullptr;
    // A dialog that did not place itself while it started opens centred
    // over its owner (over the screen without one).
    RECT now{};
    GetWindowRect(dialog, &now);
    // Only the top left corner is compared, so a dialog that merely resized itself is still
    // centred, using its new size.
    if (!child && now.left == placed.left && now.top == placed.top)
        CentreOverOwner(dialog);
    if (setFocus && first && IsWindow(first)) {
        SetFocus(first);
        // A control that accepts selection messages gets its whole text selected, so typing
        // replaces it.
        if (SendMessage(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
            SendMessage(first, EM_SETSEL, 0, -1);
    }
    if (!modal && (dialogTemplate.style & WS_VISIBLE) && IsWindow(dialog))
        ShowWindow(dialog, SW_SHOW);
    return IsWindow(dialog) ? dialog : nullptr;
}

void FitDialogToMenuBar(HWND dialog)
{
    if (!IsWindow(dialog) || !dialog->dialog || !dialog->widget)
        return;
    int height = LayoutMenuBar(dialog);
    // Only the change since the last call is applied: a bar growing from 20 to 40 pixels moves
    // each control down 20 and makes the dialog 20 taller, and a removed bar gives a negative
    // delta that undoes the shift.
    int delta = height - dialog->dialog->menuBarHeight;
    if (delta == 0)
        return;
    // Stored before anything moves, so a nested call made during the moves finds no difference and
    // does not shift the controls again.
    dialog->dialog->menuBarHeight = height;
    const std::vector<HWND> children = dialog->children;
    for (HWND child : children) {
        if (!IsWindow(child) || !child->widget)
            continue;
        QPoint at = child->widget->pos();
        PlaceWindow(child, at.x(), at.y() + delta, 0, 0, true, false);
    }
    if (!IsWindow(dialog))
        return;
    RECT outer{};
    GetWindowRect(dialog, &outer);
    SetWindowPos(dialog, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + delta,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    LayoutMenuBar(dialog);
}

namespace {

// The window at the end of the owner's chain of owners and parents.
HWND OutermostOwnerOf(HWND owner)
{
    HWND top = owner;
    // The step limit ends the walk even if the links form a circle. An owner is preferred to a
    // parent where a window has both.
    for (int steps = 0; IsWindow(top) && steps < 64; ++steps) {
        HWND next = top->owner ? top->owner : top->parent;
        if (!IsWindow(next))
            break;
        top = next;
    }
    return top;
}

} // namespace

INT_PTR RunModalDialog(HWND dialog, HWND owner, void* object)
{
    if (!IsWindow(dialog) || !dialog->dialog)
        return -1;
    WindowUse use(dialog);
    DialogState* state = dialog->dialog.get();
    state->modal = true;
    // Remembered so that an owner already disabled, for example by another modal dialog, is still
    // disabled on return.
    bool reenable = IsWindow(owner) && IsWindowEnabled(owner);
    if (reenable)
        EnableWindow(owner, FALSE);
    // The outermost window is kept from input too. A dialog whose owner is
    // hidden (a tool window put away while the user marks an area) would
    // otherwise leave the main window taking clicks and keys behind it: the
    // click that opened the dialog went on to draw in the view, and every
    // key meant for the dialog went to the design.
    HWND outer = OutermostOwnerOf(owner);
    bool reenableOuter = IsWindow(outer) && outer != owner && IsWindowEnabled(outer);
    if (reenableOuter)
        EnableWindow(outer, FALSE);
    // WM_INITDIALOG may already have called EndDialog; such a dialog is never shown and goes
    // straight to its result.
    if (!state->ended && IsWindow(dialog)) {
        ShowWindow(dialog, SW_SHOW);
        // Focus already inside the dialog is kept, since the procedure may have chosen it.
        if (IsWindow(dialog) && !IsChild(dialog, GetFocus()))
            SetFocus(FirstTabStop(dialog));
    }
    if (!state->ended && IsWindow(dialog)) {
        // A hook's answer ends the dialog, unless the hook ended it itself.
        std::optional<INT_PTR> answer = AskModalHookForDialog(dialog, owner, object);
        if (answer && !state->ended) {
            state->ended = true;
            state->result = *answer;
        }
    }
    if (!state->ended && IsWindow(dialog))
        RunMessageLoopUntil([dialog, state]() { return !IsWindow(dialog) || state->ended; });
    // A dialog destroyed without EndDialog has no result and gives -1.
    INT_PTR result = state->ended ? state->result : -1;
    // The owners are enabled before the dialog is destroyed, so an enabled window is there to take
    // over the activation.
    if (reenableOuter && IsWindow(outer))
        EnableWindow(outer, TRUE);
    if (reenable && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    if (reenable && IsWindow(owner))
        SetActiveWindow(owner);
    return result;
}

namespace {

const DialogTemplate* TemplateOf(LPCSTR templateName)
{
    // Only integer ids packed into the pointer are looked up; a real string name finds no
    // template.
    if (!IS_INTRESOURCE(templateName))
        return nullptr;
    return FindDialogTemplate((int)(ULONG_PTR)templateName);
}

} // namespace

INT_PTR DialogBoxParam(HINSTANCE, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    const DialogTemplate* found = TemplateOf(templateName);
    if (!found)
        return -1;
    HWND dialog = CreateDialogFromTemplate(*found, owner, proc, param, true);
    if (!dialog)
        return -1;
    return RunModalDialog(dialog, owner, nullptr);
}

INT_PTR DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    const DialogTemplate* found = TemplateOf(templateName);
    if (!found)
        return nullptr;
    return CreateDialogFromTemplate(*found, owner, proc, param, false);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    return CreateDialogParam(instance, templateName, owner, proc, 0);
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    if (!IsWindow(dialog) || !dialog->dialog)
        return FALSE;
    dialog->dialog->ended = true;
    dialog->dialog->result = result;
    // A modal dialog vanishes at once and is destroyed later by RunModalDialog. A modeless one
    // stays on screen until its creator destroys it.
    if (dialog->dialog->modal)
        ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

int GetDialogTemplateId(HWND dialog)
{
    return IsWindow(dialog) && dialog->dialog ? dialog->dialog->templateId : 0;
}

bool HandleDialogKey(HWND control, UINT virtualKey, bool shift)
{
    HWND dialog = DialogOf(control);
    if (!dialog || dialog == control)
        return false;
    if (virtualKey != VK_RETURN && virtualKey != VK_ESCAPE && virtualKey != VK_TAB && virtualKey != VK_LEFT &&
        virtualKey != VK_RIGHT && virtualKey != VK_UP && virtualKey != VK_DOWN)
        return false;
    MSG msg{control, WM_KEYDOWN, virtualKey, 0, GetTickCount(), POINT{0, 0}};
    // The control sees the key itself, so it can claim some keys and leave others to the dialog.
    // Returning false hands the key back to it.
    LRESULT code = SendMessage(control, WM_GETDLGCODE, virtualKey, (LPARAM)&msg);
    if (code & DLGC_WANTALLKEYS)
        return false;
    WindowUse use(dialog);
    switch (virtualKey) {
    case VK_RETURN:
        // Enter presses the focused push button in preference to the dialog's default one.
        if (IsPushButton(control))
            PressButton(dialog, (int)control->id);
        else
            PressButton(dialog, dialog->dialog->defaultId);
        return true;
    case VK_ESCAPE:
        PressButton(dialog, IDCANCEL);
        return true;
    case VK_TAB: {
        if (code & DLGC_WANTTAB)
            return false;
        HWND next = GetNextDlgTabItem(dialog, control, shift);
        if (next) {
            SetFocus(next);
            if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                SendMessage(next, EM_SETSEL, 0, -1);
        }
        return true;
    }
    default:
        if (code & DLGC_WANTARROWS)
            return false;
        if (code & DLGC_RADIOBUTTON) {
            bool back = virtualKey == VK_LEFT || virtualKey == VK_UP;
            HWND next = GetNextDlgGroupItem(dialog, control, back);
            if (next && next != control) {
                SetFocus(next);
                // Moving by arrow also selects an automatic radio button, as a click would; other
                // controls only get the focus.
                if ((next->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                    SendMessage(next, BM_CLICK, 0, 0);
            }
            return true;
        }
        return false;
    }
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg)
{
    if (!IsWindow(dialog) || !msg || !IsWindow(msg->hwnd))
        return FALSE;
    // Messages for windows outside the dialog are left to the caller, who must dispatch them.
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;
    if (msg->message == WM_KEYDOWN &&
        HandleDialogKey(msg->hwnd, (UINT)msg->wParam, (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0))
        return TRUE;
    // Other messages are dispatched here, so a caller that gets TRUE must not dispatch the message
    // a second time.
    DispatchMessage(msg);
    return TRUE;
}
