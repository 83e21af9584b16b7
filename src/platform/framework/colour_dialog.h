// The colour dialog on a CHOOSECOLOR record: a starting colour (with
// CC_RGBINIT) and the caller's 16 custom colours, which the user may
// change.
#pragma once

#include "platform/base/windows_types.h"

typedef UINT_PTR (*LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct CHOOSECOLOR {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;  // 16 colours
    DWORD Flags;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
typedef CHOOSECOLOR* LPCHOOSECOLOR;

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_ENABLETEMPLATE 0x00000020
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

// TRUE with the chosen colour in rgbResult; FALSE on Cancel, or without
// custom colours (CDERR_INITIALIZATION).
BOOL ChooseColor(LPCHOOSECOLOR record);

// The record of a ModalKind::ColourDialog request.
struct ColourDialogRequest {
    // What was asked.
    const CHOOSECOLOR* record = nullptr;
    COLORREF initial = 0;  // black without CC_RGBINIT
    DWORD flags = 0;
    bool fullOpen = false;
    COLORREF customColours[16] = {};
    // The window of the caller's template and hook (common_dialog.h), or
    // null.
    HWND extraControls = nullptr;

    // The answer; the custom colours above are given back as they are
    // left.
    COLORREF chosen = 0;
};
