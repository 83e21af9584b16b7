// The font dialog on a CHOOSEFONT record: the font as a LOGFONT (its
// height for the screen), its size in tenths of a point, and with
// CF_EFFECTS underline, strike-out and a colour of the sixteen basic ones.
#pragma once

#include "platform/gdi/gdi_types.h"

typedef UINT_PTR (*LPCFHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct CHOOSEFONT {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;
    LPLOGFONT lpLogFont;
    int iPointSize;  // tenths of a point
    DWORD Flags;
    COLORREF rgbColors;
    LPARAM lCustData;
    LPCFHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
    HINSTANCE hInstance;
    LPSTR lpszStyle;
    WORD nFontType;
    WORD wReserved;
    int nSizeMin;
    int nSizeMax;
};
typedef CHOOSEFONT* LPCHOOSEFONT;

#define CF_SCREENFONTS 0x00000001
#define CF_PRINTERFONTS 0x00000002
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_SHOWHELP 0x00000004
#define CF_ENABLEHOOK 0x00000008
#define CF_ENABLETEMPLATE 0x00000010
#define CF_INITTOLOGFONTSTRUCT 0x00000040
#define CF_USESTYLE 0x00000080
#define CF_EFFECTS 0x00000100
#define CF_FIXEDPITCHONLY 0x00004000
#define CF_FORCEFONTEXIST 0x00010000
#define CF_SCALABLEONLY 0x00020000
#define CF_TTONLY 0x00040000
#define CF_LIMITSIZE 0x00002000
#define CF_NOSCRIPTSEL 0x00800000

#define BOLD_FONTTYPE 0x0100
#define ITALIC_FONTTYPE 0x0200
#define REGULAR_FONTTYPE 0x0400
#define SCREEN_FONTTYPE 0x2000
#define PRINTER_FONTTYPE 0x4000
#define SIMULATED_FONTTYPE 0x8000

// TRUE with the chosen font in *lpLogFont, its size in iPointSize and,
// with CF_EFFECTS, its colour in rgbColors; FALSE on Cancel, or without a
// LOGFONT (CDERR_INITIALIZATION).
BOOL ChooseFont(LPCHOOSEFONT record);

// The record of a ModalKind::FontDialog request.
struct FontDialogRequest {
    // What was asked: the starting font (from the caller's LOGFONT with
    // CF_INITTOLOGFONTSTRUCT), its size and colour.
    const CHOOSEFONT* record = nullptr;
    LOGFONT initial{};
    int initialPointSize = 0;  // tenths of a point
    COLORREF initialColour = 0;
    DWORD flags = 0;
    bool trueTypeOnly = false;
    bool effects = false;
    // The window of the caller's template and hook (common_dialog.h), or
    // null.
    HWND extraControls = nullptr;

    // The answer, filled with the starting font first: face, weight,
    // italic, underline and strike-out are taken from `chosen` (its height
    // is worked out from the size), the size in tenths of a point, and
    // the colour with CF_EFFECTS.
    LOGFONT chosen{};
    int chosenPointSize = 0;
    COLORREF chosenColour = 0;
};
