// The program's part of a colour, font, print or page setup dialog: the
// controls of its own template (the ...ENABLETEMPLATE flags) and its hook
// procedure (the ...ENABLEHOOK flags). The hook runs as the dialog
// procedure of a window that stands for the dialog: the template's
// controls when there is a template, else an empty window. WM_INITDIALOG
// brings the caller's record in lParam. Shown, the template's controls
// sit below the dialog's own; OK or Cancel of the template that the hook
// leaves alone end the dialog. Platform-internal; includes Qt.
#pragma once

#include "platform/base/modal_hook.h"
#include "platform/base/windows_types.h"
#include "platform/framework/common_dialog.h"
#include "platform/framework/print_dialog.h"

#include <QPageLayout>
#include <QPointer>

#include <functional>
#include <string>

class QDialog;

typedef UINT_PTR (*CommonDialogHookProc)(HWND, UINT, WPARAM, LPARAM);

class CommonDialogExtra {
public:
    CommonDialogExtra() = default;
    ~CommonDialogExtra();
    CommonDialogExtra(const CommonDialogExtra&) = delete;
    CommonDialogExtra& operator=(const CommonDialogExtra&) = delete;

    // templateName null: no template; hook null: no hook. Nothing is made
    // without either. FALSE when the template is missing or its window
    // cannot be made (CDERR_FINDRESFAILURE for the caller to report).
    bool Make(HWND owner, LPCSTR templateName, CommonDialogHookProc hook, LPARAM record);
    // Make from a record's flags and fields: the template when its flag is
    // set, the hook when its flag is set. On failure the common dialogs'
    // error is set (CDERR_NOTEMPLATE without a name, else
    // CDERR_FINDRESFAILURE).
    bool MakeFromRecord(HWND owner, bool templateFlag, LPCSTR templateName, bool hookFlag, CommonDialogHookProc hook,
                        LPARAM record);
    // The window the hook runs (for the modal request); null when none.
    HWND Window() const { return m_window; }
    // Puts the template's controls under the dialog's own widgets for the
    // time the dialog is shown; Release takes them back.
    void Show(QDialog* dialog);
    void Release();

private:
    HWND m_host = nullptr;
    HWND m_window = nullptr;
    QPointer<QDialog> m_shownIn;
    bool m_hasTemplate = false;
};

// A common dialog's run: the modal hook answers when one is set (IDOK
// accepts); else, with the platform started, show() puts the dialog up and
// tells whether the user accepted it. window is the extra controls' window
// and data the dialog's request, both for the hook.
bool RunCommonDialog(ModalKind kind, HWND owner, const char* caption, UINT style, HWND window, void* data,
                     const std::function<bool()>& show, UINT templateId = 0);

// The opening check of every common dialog: the common dialogs' error
// cleared, and given (a record with the blocks it must bring); false with
// CDERR_INITIALIZATION set otherwise.
inline bool CheckCommonDialogRecord(bool given)
{
    SetCommDlgExtendedError(0);
    if (given)
        return true;
    SetCommDlgExtendedError(CDERR_INITIALIZATION);
    return false;
}

// The opening checks of the print and page setup dialogs: those of every
// common dialog, and no printer blocks with a request for the defaults;
// false with the error set otherwise.
template <typename Record>
bool CheckPrinterRecord(Record* record, DWORD returnDefaultFlag)
{
    if (!CheckCommonDialogRecord(record != nullptr))
        return false;
    if ((record->Flags & returnDefaultFlag) && (record->hDevMode || record->hDevNames)) {
        SetCommDlgExtendedError(PDERR_RETDEFFAILURE);
        return false;
    }
    return true;
}

// The printer chosen in a print or page setup dialog, into the record's
// device blocks: mode takes the printer's name and its own size, and new
// DEVNAMES and DEVMODE blocks replace (and free) those in the slots. FALSE,
// with CDERR_MEMALLOCFAILURE set and the slots as they were, when a block
// cannot be made.
bool StoreChosenPrinter(HGLOBAL* namesSlot, HGLOBAL* modeSlot, DEVMODE& mode, const std::string& printer,
                        const std::string& outputFile);

// The orientation and paper of the page layout chosen in a print or page
// setup dialog, into mode: a user paper size in tenths of a millimetre,
// each side kept within 1 to 32767.
void StoreChosenPageLayout(const QPageLayout& layout, DEVMODE& mode);
