// The clipboard, shared with the other programs of the desktop. Text
// (CF_TEXT: Windows-1252 with CR LF line ends) is exchanged as plain text,
// bitmaps (CF_DIB, CF_BITMAP) as pictures, and formats registered by name
// as MIME types of their own, which only copies of this program read.
//
// Data blocks given to SetClipboardData belong to the clipboard from then
// on; blocks from GetClipboardData belong to it too and stay valid until
// the clipboard is opened again.
#pragma once

#include "platform/base/windows_types.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_DIB 8

// Opens the clipboard for the window (null: for the program). FALSE while
// another window has it open or when there is no desktop to talk to.
BOOL OpenClipboard(HWND owner);
// Hands what was put on the clipboard since EmptyClipboard to the desktop.
BOOL CloseClipboard();
// Clears the clipboard and makes the opener its owner; only while open.
BOOL EmptyClipboard();
// Puts the block (an HGLOBAL; an HBITMAP for CF_BITMAP) on the clipboard
// in the format; only while open after EmptyClipboard. Answers the
// handle, or null when it was refused (it is then still the caller's).
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's data in the format (an HGLOBAL; an HBITMAP for
// CF_BITMAP), or null; only while open. CF_DIB and CF_BITMAP are made
// from each other and from pictures of other programs.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
// The number of a private format (0xC000 to 0xFFFF), the same for every
// spelling of the name in any letter case; 0 for an empty name.
UINT RegisterClipboardFormat(LPCSTR name);
