// Sending and posting messages, the message queue and its pumps, timers,
// and registered message numbers.
#pragma once

#include "platform/windows/messages.h"

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message; it is dispatched from the toolkit's event loop after
// the messages before it, or taken by PeekMessage/GetMessage.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Takes the next queued message (after letting the toolkit deliver its
// pending events); FALSE when there is none.
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for the next message; FALSE for WM_QUIT.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
DWORD GetMessageTime();
DWORD GetTickCount();

// A message number unique to the name for the program's run
// (0xC000 to 0xFFFF).
UINT RegisterWindowMessage(LPCSTR name);

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Lets the toolkit process every pending event and dispatches the queued
// messages; what long operations call to keep windows alive.
void PumpPendingMessages();
