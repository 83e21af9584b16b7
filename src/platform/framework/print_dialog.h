// The print and print setup dialogs on a PRINTDLG record. The printer and
// its settings travel in the record's hDevNames and hDevMode blocks
// (printer_settings.h), which the dialog replaces; with PD_RETURNDC it
// also makes a printer context of the chosen printer (the caller deletes
// it). Copies and collation always come back in nCopies and PD_COLLATE:
// the program repeats pages itself.
#pragma once

#include "platform/gdi/printer_settings.h"

#include <string>
#include <vector>

typedef UINT_PTR (*LPPRINTHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR (*LPSETUPHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct PRINTDLG {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    HDC hDC;
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
    LPPRINTHOOKPROC lpfnPrintHook;
    LPSETUPHOOKPROC lpfnSetupHook;
    LPCSTR lpPrintTemplateName;
    LPCSTR lpSetupTemplateName;
    HGLOBAL hPrintTemplate;
    HGLOBAL hSetupTemplate;
};
typedef PRINTDLG* LPPRINTDLG;

#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_NOWARNING 0x00000080
#define PD_RETURNDC 0x00000100
#define PD_RETURNIC 0x00000200
#define PD_RETURNDEFAULT 0x00000400
#define PD_SHOWHELP 0x00000800
#define PD_ENABLEPRINTHOOK 0x00001000
#define PD_ENABLESETUPHOOK 0x00002000
#define PD_ENABLEPRINTTEMPLATE 0x00004000
#define PD_ENABLESETUPTEMPLATE 0x00008000
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000

#define PDERR_RETDEFFAILURE 0x1009
#define PDERR_CREATEICFAILURE 0x100A

// TRUE when the user chose to print (or, with PD_PRINTSETUP, confirmed the
// printer); with PD_RETURNDEFAULT it fills the blocks with the default
// printer without asking. FALSE on Cancel or failure (CommDlgExtendedError).
BOOL PrintDlg(LPPRINTDLG record);

// The record of a ModalKind::PrintDialog request. The hook sees the
// printer and settings the dialog starts with and changes them as the
// user would; what is left in them is the answer.
struct PrintDialogRequest {
    const PRINTDLG* record = nullptr;
    bool setupOnly = false;
    DWORD flags = 0;
    std::vector<std::string> printers;  // what can be chosen
    int minPage = 1;
    int maxPage = 1;
    // The program's own dialog template, with PD_ENABLEPRINTTEMPLATE.
    UINT templateId = 0;
    // The window of the caller's template and hook (common_dialog.h): the
    // print ones, or with PD_PRINTSETUP the setup ones; null without.
    HWND extraControls = nullptr;

    std::string printer;
    std::string outputFile;  // the file the PDF printer writes
    DEVMODE mode{};          // paper and orientation
    DWORD range = PD_ALLPAGES;  // PD_ALLPAGES, PD_PAGENUMS or PD_SELECTION
    int fromPage = 1;
    int toPage = 1;
    int copies = 1;
    bool collate = false;
};

// Fills a record from a request the user accepted: the blocks (the old
// ones freed), range, pages, copies and collation, and with PD_RETURNDC
// the printer context. FALSE (with CommDlgExtendedError) when the printer
// is unknown or its context cannot be made. For dialogs of the program's
// own templates that take the place of the standard one.
BOOL ApplyPrintDialogAnswer(LPPRINTDLG record, const PrintDialogRequest& answer);
// The request a record starts with; false when its blocks are damaged.
bool PrintDialogRequestOf(const PRINTDLG* record, PrintDialogRequest* request);
