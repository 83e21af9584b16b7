/*
 * Keeps a modeless cancel box alive during a print job, on the same thread that draws the pages.
 * BeginPrintingDialog disables the owner and creates the box; drawing code calls PollPrintCancel
 * or PrintAbortProc, which dispatch the box's messages; its procedure raises the cancel flag and
 * closes it. EndPrintingDialog closes whatever remains and lowers the flag. PrintPages measures
 * the print area and passes a page-drawing callback to PrintPageLoop.
 */
#include "printing/printing_dialog.h"

#include "platform/framework/print_dialog.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/print_job.h"
#include "platform/windows/dialog.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "printing/print_page_loop.h"
#include "printing/print_page_state.h"
#include "printing/print_pagination.h"
#include "printing/view_page_printing.h"
#include "shell/frame_commands.h"

namespace {

constexpr int kPrintingTemplate = 153;
constexpr int kJobNameText = 10;

// One job at a time, on the user-interface thread.
struct PrintingJobState {
    HWND dialog = nullptr;
    HWND owner = nullptr;
    BOOL ownerWasEnabled = TRUE;
};

PrintingJobState& JobState()
{
    static PrintingJobState state;
    return state;
}

void CloseDialogAndRestoreOwner()
{
    PrintingJobState& state = JobState();
    // The owner is enabled before the dialog is destroyed; if it were still disabled, Windows
    // would activate some other window instead.
    if (state.owner && IsWindow(state.owner))
        EnableWindow(state.owner, state.ownerWasEnabled);
    HWND dialog = state.dialog;
    // Cleared before DestroyWindow, so messages sent during destruction find no current dialog and
    // a second call does nothing.
    state.dialog = nullptr;
    state.owner = nullptr;
    if (dialog && IsWindow(dialog))
        DestroyWindow(dialog);
}

INT_PTR PrintingDlgProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        // Cancel is the only way out while the job runs.
        EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        return TRUE;
    case WM_COMMAND:
        // The only command is Cancel; the renderers see it between rows.
        SetPrintCancelled(TRUE);
        CloseDialogAndRestoreOwner();
        return TRUE;
    default: return FALSE;
    }
}

} // namespace

void BeginPrintingDialog(const char* jobName, HWND owner)
{
    // An earlier job is closed first: overwriting its state would lose the owner's saved enabled
    // state and could leave that window disabled.
    CloseDialogAndRestoreOwner();
    PrintingJobState& state = JobState();
    SetPrintCancelled(FALSE);
    state.owner = owner ? owner : GetMainWindowHandle();
    state.ownerWasEnabled = state.owner ? IsWindowEnabled(state.owner) : TRUE;
    if (state.owner)
        EnableWindow(state.owner, FALSE);
    state.dialog = CreateDialog(nullptr, MAKEINTRESOURCE(kPrintingTemplate), state.owner, PrintingDlgProc);
    if (state.dialog)
        SetDlgItemText(state.dialog, kJobNameText, jobName && *jobName ? jobName : "<untitled>");
}

void EndPrintingDialog()
{
    CloseDialogAndRestoreOwner();
    // A caller that needs the outcome must ask IsPrintJobCancelled before this call.
    SetPrintCancelled(FALSE);
}

HWND GetPrintingDialog()
{
    return JobState().dialog;
}

BOOL IsPrintJobCancelled()
{
    return IsPrintCancelled();
}

BOOL PrintAbortProc(HDC, int)
{
    MSG msg;
    // The handle is read again each time round because a dispatched Cancel clears it; with a null
    // handle PeekMessage would take messages for the whole thread.
    while (!IsPrintCancelled() && JobState().dialog && PeekMessage(&msg, JobState().dialog, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessage(JobState().dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return !IsPrintCancelled();
}

BOOL PollPrintCancel()
{
    if (JobState().dialog)
        PrintAbortProc(nullptr, 0);
    return IsPrintCancelled();
}

BOOL PrintPages(PRINTDLG* pd, const char* title)
{
    if (!pd || !pd->hDC)
        return FALSE;
    int left = 0, top = 0, right = 0, bottom = 0;
    GetPrintArea(&left, &top, &right, &bottom);
    CPrintPageInfo info;
    CalcPrintPageInfo(pd->hDC, &info, right - left, bottom - top);
    return PrintPageLoop(pd, pd->nToPage, [&info](CDC* dc, int page) { PrintViewPage(dc, &info, page, 0, 1.0); },
                         title, GetMainWindowHandle());
}
