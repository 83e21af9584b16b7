// Message boxes: the style flags, the results, and the boxes themselves.
// Every box is first offered to the modal test hook (modal_hook.h); only
// when no hook answers is it shown and waited for.
#pragma once

#include "platform/base/windows_types.h"

#include <vector>

// Buttons.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_TYPEMASK = 0x0000000F;

// Icons.
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x000000F0;

// The button that has the focus when the box opens.
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_DEFMASK = 0x00000F00;

// Modality. Every box here is modal to the whole application; the flags are
// kept so that a caller's style reaches the test hook unchanged.
constexpr UINT MB_APPLMODAL = 0x00000000;
constexpr UINT MB_SYSTEMMODAL = 0x00001000;
constexpr UINT MB_TASKMODAL = 0x00002000;
constexpr UINT MB_MODEMASK = 0x00003000;

// Results of message boxes and of modal dialogs.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows text with caption (both Windows-1252; null reads as empty, a null
// caption as "Error") and returns the result of the button pressed.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// The framework's box: owned by the main window, with the application's
// name as caption. The help id is accepted for the callers' sake; there is
// no context help behind it.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
// The same with a string of the program's string table as text.
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = (UINT)-1);

// The caption of AfxMessageBox; the application object sets it to the
// product's name. "tavel" until then.
void SetAfxMessageBoxCaption(LPCSTR caption);
const char* GetAfxMessageBoxCaption();

// The size of the window a box of the text, caption and style takes on the
// screen, for the tests of its layout: the box is shown and hidden at once,
// without waiting for an answer. Nothing before the toolkit starts.
SIZE MessageBoxWindowSize(LPCSTR text, LPCSTR caption, UINT type);

// Sounds the system's alert.
BOOL MessageBeep(UINT type);

// The results of a style's buttons, left to right (an unknown button set
// reads as MB_OK), and the result of the button that has the focus at first
// (MB_DEFBUTTONn beyond the last button gives the first).
std::vector<int> MessageBoxButtons(UINT type);
int MessageBoxDefaultResult(UINT type);

// The answer that changes nothing: what closing the box with Escape gives
// (IDOK for MB_OK, IDCANCEL where there is a Cancel button), and for boxes
// that cannot be closed that way IDNO for MB_YESNO and IDABORT for
// MB_ABORTRETRYIGNORE.
int MessageBoxCancelResult(UINT type);
