// What the common dialogs (file, colour, font, print, page setup) share:
// the reason of their last failure.
//
// Each of them first offers a ModalRequest of its kind to the modal hook
// (modal_hook.h), its `data` pointing at the kind's request record, which
// shows what was asked and takes the answer:
//
//   ModalKind::FileDialog       FileDialogRequest       (file_dialog.h)
//   ModalKind::ColourDialog     ColourDialogRequest     (colour_dialog.h)
//   ModalKind::FontDialog       FontDialogRequest       (font_dialog.h)
//   ModalKind::PrintDialog      PrintDialogRequest      (print_dialog.h)
//   ModalKind::PageSetupDialog  PageSetupDialogRequest  (page_setup_dialog.h)
//
// A hook fills in the answer part of the record and answers IDOK, or
// answers IDCANCEL. The request's caption is the dialog's title and its
// style the flags the caller gave.
//
// The caller's own template and hook procedure (the ENABLETEMPLATE and
// ENABLEHOOK flags of each record) are acted on: the template's controls
// are made into a window whose dialog procedure is the hook (an empty
// window stands for the dialog with a hook alone), WM_INITDIALOG brings
// the record in lParam, and the request's `window` is that window, so a
// test can work its controls as the user would. Shown, the controls sit
// below the dialog's own. A template that cannot be found fails the
// dialog with CDERR_FINDRESFAILURE (CDERR_NOTEMPLATE without a name).
#pragma once

#include "platform/base/windows_types.h"

#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_MEMALLOCFAILURE 0x0009
#define CDERR_FINDRESFAILURE 0x0006
#define PDERR_NODEFAULTPRN 0x1008
#define PDERR_PRINTERNOTFOUND 0x100B
#define CFERR_NOFONTS 0x2001
#define FNERR_BUFFERTOOSMALL 0x3003

// 0 after a dialog ended with OK or Cancel, else why it failed.
DWORD CommDlgExtendedError();
// Set by the dialogs.
void SetCommDlgExtendedError(DWORD error);
