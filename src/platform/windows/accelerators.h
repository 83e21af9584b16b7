// Accelerator tables: keys that send a command to a window.
#pragma once

#include "platform/windows/messages.h"

#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// The table of the id (resources/accelerators.h); null when there is none.
HACCEL LoadAccelerators(HINSTANCE instance, UINT resourceId);
int CopyAcceleratorTable(HACCEL table, ACCEL* entries, int count);
// A key message that matches an entry sends WM_COMMAND (high word 1) to
// the window and answers TRUE.
int TranslateAccelerator(HWND hwnd, HACCEL table, const MSG* msg);
