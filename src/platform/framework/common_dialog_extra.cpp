/*
 * Carries the caller's template and hook through a common dialog, and stores printer results for
 * the dialogs that need them. Make builds the template window inside a hidden host, with ExtraProc
 * forwarding its messages to the hook. Show moves the host into a Qt dialog and Release takes it
 * out again before that dialog dies. RunCommonDialog chooses between the modal hook and the real
 * dialog.
 */
#include "platform/framework/internal/common_dialog_extra.h"

#include "platform/framework/application_runtime.h"
#include "platform/framework/common_dialog.h"
#include "platform/base/global_memory.h"
#include "platform/gdi/printers.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/message_box.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/dialog_manager.h"
#include "platform/windows/internal/window_record.h"

#include <QDialog>
#include <QLayout>

#include <cstring>
#include <map>

namespace {

// The QPointer turns null when the dialog is deleted, so a late button click finds nothing to end.
struct Binding {
    CommonDialogHookProc hook = nullptr;
    LPARAM record = 0;
    QPointer<QDialog> dialog;
};

// The hooks of the windows that stand for dialogs, by window.
std::map<HWND, Binding>& Bindings()
{
    static std::map<HWND, Binding> bindings;
    return bindings;
}

// Bindings made before the window exists: WM_INITDIALOG comes while it is
// being created.
Binding& PendingBinding()
{
    static Binding pending;
    return pending;
}

// The first WM_INITDIALOG turns the pending binding into one for this window. Messages that arrive
// earlier find no binding and are left unhandled.
INT_PTR ExtraProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& bindings = Bindings();
    if (message == WM_INITDIALOG && !bindings.count(hwnd))
        bindings[hwnd] = PendingBinding();
    auto it = bindings.find(hwnd);
    if (it == bindings.end())
        return FALSE;
    // A copy, because the entry is erased on WM_NCDESTROY before the hook sees that message, and a
    // hook that destroys its window would erase it during the call.
    const Binding binding = it->second;
    if (message == WM_NCDESTROY)
        bindings.erase(it);
    if (message == WM_INITDIALOG)
        lParam = binding.record;
    INT_PTR handled = binding.hook ? (INT_PTR)binding.hook(hwnd, message, wParam, lParam) : FALSE;
    // OK and Cancel of the program's template end the dialog unless the
    // hook took them.
    if (!handled && message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && binding.dialog &&
        (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        if (LOWORD(wParam) == IDOK)
            binding.dialog->accept();
        else
            binding.dialog->reject();
        return TRUE;
    }
    return handled;
}

} // namespace

// Release comes first so that the host is out of the Qt dialog when it is destroyed; its child
// m_window goes with it.
CommonDialogExtra::~CommonDialogExtra()
{
    Release();
    if (m_host && IsWindow(m_host))
        DestroyWindow(m_host);
}

// With neither template nor hook this succeeds and makes no window. Templates are found by integer
// id alone, so one named by a string fails.
bool CommonDialogExtra::Make(HWND owner, LPCSTR templateName, CommonDialogHookProc hook, LPARAM record)
{
    if (!templateName && !hook)
        return true;
    DialogTemplate extra;
    if (templateName) {
        const DialogTemplate* found =
            IS_INTRESOURCE(templateName) ? FindDialogTemplate((int)(UINT_PTR)templateName) : nullptr;
        if (!found)
            return false;
        extra = *found;
        m_hasTemplate = true;
    }
    // A child of a hidden window that stands for the common dialog, as the
    // hook expects of the window it is given.
    extra.style = (extra.style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE | WS_SYSMENU)) |
                  WS_CHILD;
    extra.x = extra.y = 0;
    extra.menuId = 0;
    m_host = CreateWindowEx(0, "TavelWnd", "", WS_POPUP, 0, 0, 1, 1, owner, nullptr, nullptr, nullptr);
    if (!m_host)
        return false;
    // Has to be in place before creation, which already sends WM_INITDIALOG, and is cleared
    // afterwards so that no later window picks up this hook.
    PendingBinding() = Binding{hook, record, nullptr};
    m_window = CreateDialogFromTemplate(extra, m_host, ExtraProc, record, false);
    PendingBinding() = Binding{};
    if (!m_window) {
        DestroyWindow(m_host);
        m_host = nullptr;
        return false;
    }
    RECT area{};
    GetWindowRect(m_window, &area);
    MoveWindow(m_host, 0, 0, area.right - area.left, area.bottom - area.top, FALSE);
    if (m_hasTemplate)
        ShowWindow(m_window, SW_SHOW);
    return true;
}

bool CommonDialogExtra::MakeFromRecord(HWND owner, bool templateFlag, LPCSTR templateName, bool hookFlag,
                                       CommonDialogHookProc hook, LPARAM record)
{
    if (templateFlag && !templateName) {
        SetCommDlgExtendedError(CDERR_NOTEMPLATE);
        return false;
    }
    // A name or hook whose flag is clear is ignored. Any failure in Make, window creation
    // included, is reported as CDERR_FINDRESFAILURE.
    if (!Make(owner, templateFlag ? templateName : nullptr, hookFlag ? hook : nullptr, record)) {
        SetCommDlgExtendedError(CDERR_FINDRESFAILURE);
        return false;
    }
    return true;
}

// Without a template there are no controls to show, so a window made for a hook alone stays out of
// the dialog.
void CommonDialogExtra::Show(QDialog* dialog)
{
    if (!dialog || !m_window || !m_hasTemplate || !IsWindow(m_host) || !m_host->widget)
        return;
    auto it = Bindings().find(m_window);
    if (it != Bindings().end())
        it->second.dialog = dialog;
    QWidget* host = m_host->widget;
    host->setParent(dialog, Qt::Widget);
    if (QLayout* layout = dialog->layout())
        layout->addWidget(host);
    host->show();
    m_shownIn = dialog;
}

// Must run while the dialog still exists, since its destructor would delete the host widget as a
// child. Without a successful Show before it, it does nothing.
void CommonDialogExtra::Release()
{
    if (!m_shownIn)
        return;
    if (IsWindow(m_window)) {
        auto it = Bindings().find(m_window);
        if (it != Bindings().end())
            it->second.dialog = nullptr;
    }
    if (IsWindow(m_host) && m_host->widget) {
        m_host->widget->hide();
        m_host->widget->setParent(nullptr);
    }
    m_shownIn = nullptr;
}

// An answer from the modal hook settles the matter and show is not called; anything but IDOK
// counts as Cancel. Without a started platform the result is also false.
bool RunCommonDialog(ModalKind kind, HWND owner, const char* caption, UINT style, HWND window, void* data,
                     const std::function<bool()>& show, UINT templateId)
{
    ModalRequest modal;
    modal.kind = kind;
    modal.owner = owner;
    modal.caption = caption;
    modal.style = style;
    modal.id = templateId;
    modal.window = window;
    modal.data = data;
    if (std::optional<INT_PTR> answer = AskModalHook(modal))
        return *answer == IDOK;
    return PlatformIsStarted() && show();
}

namespace {

void ReplaceDeviceBlock(HGLOBAL* slot, HGLOBAL block)
{
    if (*slot)
        GlobalFree(*slot);
    *slot = block;
}

} // namespace

// Both blocks are made before either slot is touched, so a failed allocation leaves the caller's
// old handles in place. On success the old blocks are freed, and copies of those handles become
// invalid.
bool StoreChosenPrinter(HGLOBAL* namesSlot, HGLOBAL* modeSlot, DEVMODE& mode, const std::string& printer,
                        const std::string& outputFile)
{
    std::memset(mode.dmDeviceName, 0, CCHDEVICENAME);
    std::strncpy(mode.dmDeviceName, printer.c_str(), CCHDEVICENAME - 1);
    mode.dmSize = sizeof(DEVMODE);
    HGLOBAL names = MakeDevNamesBlock(printer, outputFile, printer == DefaultPrinterName());
    HGLOBAL modeBlock = MakeDevModeBlock(mode);
    if (!names || !modeBlock) {
        GlobalFree(names);
        GlobalFree(modeBlock);
        SetCommDlgExtendedError(CDERR_MEMALLOCFAILURE);
        return false;
    }
    ReplaceDeviceBlock(namesSlot, names);
    ReplaceDeviceBlock(modeSlot, modeBlock);
    return true;
}

// Sizes are stored in tenths of a millimetre, so A4 at 210 by 297 mm gives 2100 by 2970. The
// bounds keep them positive and within a SHORT. Landscape is told by dmOrientation; width and
// length are not swapped.
void StoreChosenPageLayout(const QPageLayout& layout, DEVMODE& mode)
{
    mode.dmOrientation = layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    mode.dmPaperSize = DMPAPER_USER;
    mode.dmPaperWidth = (SHORT)qBound(1, qRound(mm.width() * 10), 32767);
    mode.dmPaperLength = (SHORT)qBound(1, qRound(mm.height() * 10), 32767);
    mode.dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_ORIENTATION;
}
