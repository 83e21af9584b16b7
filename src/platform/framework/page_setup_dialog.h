// The page setup dialog on a PAGESETUPDLG record: paper, orientation and
// margins of a printer. Sizes are in hundredths of a millimetre, or in
// thousandths of an inch with PSD_INTHOUSANDTHSOFINCHES; on return the
// record's flags say which.
#pragma once

#include "platform/gdi/printer_settings.h"

#include <string>

typedef UINT_PTR (*LPPAGESETUPHOOK)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR (*LPPAGEPAINTHOOK)(HWND, UINT, WPARAM, LPARAM);

struct PAGESETUPDLG {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    DWORD Flags;
    POINT ptPaperSize;
    RECT rtMinMargin;
    RECT rtMargin;
    HINSTANCE hInstance;
    LPARAM lCustData;
    LPPAGESETUPHOOK lpfnPageSetupHook;
    LPPAGEPAINTHOOK lpfnPagePaintHook;
    LPCSTR lpPageSetupTemplateName;
    HGLOBAL hPageSetupTemplate;
};
typedef PAGESETUPDLG* LPPAGESETUPDLG;

#define PSD_DEFAULTMINMARGINS 0x00000000
#define PSD_MINMARGINS 0x00000001
#define PSD_MARGINS 0x00000002
#define PSD_INTHOUSANDTHSOFINCHES 0x00000004
#define PSD_INHUNDREDTHSOFMILLIMETERS 0x00000008
#define PSD_DISABLEMARGINS 0x00000010
#define PSD_DISABLEPRINTER 0x00000020
#define PSD_DISABLEORIENTATION 0x00000100
#define PSD_DISABLEPAPER 0x00000200
#define PSD_RETURNDEFAULT 0x00000400
#define PSD_ENABLEPAGESETUPHOOK 0x00002000
#define PSD_ENABLEPAGESETUPTEMPLATE 0x00008000
#define PSD_ENABLEPAGEPAINTHOOK 0x00040000

// TRUE with the paper (ptPaperSize, as turned by the orientation), the
// margins (rtMargin) and the printer blocks; PSD_RETURNDEFAULT fills them
// for the default printer without asking. FALSE on Cancel or failure.
BOOL PageSetupDlg(LPPAGESETUPDLG record);

// The record of a ModalKind::PageSetupDialog request. The hook changes
// the paper, orientation (in `mode`) and margins as the user would.
struct PageSetupDialogRequest {
    const PAGESETUPDLG* record = nullptr;
    DWORD flags = 0;
    bool inches = false;  // sizes in thousandths of an inch, else hundredths of a millimetre
    std::string printer;
    RECT minMargins{};
    // The window of the caller's template and hook (common_dialog.h), or
    // null.
    HWND extraControls = nullptr;

    DEVMODE mode{};
    RECT margins{};
};
