// The caret: one per program, owned by a window, shown as an inverted
// block at its position while it is not hidden.
#pragma once

#include "platform/base/windows_types.h"

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
// Hiding nests: the caret shows when as many ShowCaret as HideCaret calls
// were made.
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT point);
UINT GetCaretBlinkTime();
