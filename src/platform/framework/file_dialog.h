// The open and save file dialogs on OPENFILENAME records.
//
// Filters are label and pattern pairs, each string zero-terminated and the
// list ended by an empty string ("Pictures\0*.bmp;*.tif\0\0"). The dialog
// opens in the folder of the path already in the file buffer, else in the
// initial folder, else in the current folder; a name with wildcards there
// shows only the files it matches. On OK the buffer holds the chosen path,
// or with OFN_ALLOWMULTISELECT and several files the folder followed by
// the names, each zero-terminated, the list ended by an empty string.
// With OFN_ENABLETEMPLATE and OFN_ENABLEHOOK the dialog shows the controls
// of the program's template below its own, run by the hook as their dialog
// procedure (WM_INITDIALOG brings the record).
#pragma once

#include "platform/base/windows_types.h"

#include <string>
#include <vector>

typedef UINT_PTR (*LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;  // 1 for the first pair; 0 counts as 1
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
typedef OPENFILENAME* LPOPENFILENAME;

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_EXPLORER 0x00080000
#define OFN_LONGNAMES 0x00200000

// TRUE when the user chose; FALSE on Cancel or failure
// (CommDlgExtendedError tells which: FNERR_BUFFERTOOSMALL puts the size
// needed in the first two bytes of the buffer).
BOOL GetOpenFileName(LPOPENFILENAME record);
// As GetOpenFileName. A name without any dot gets the default extension;
// with OFN_OVERWRITEPROMPT an existing file is only taken when the user
// agrees to replace it.
BOOL GetSaveFileName(LPOPENFILENAME record);

struct FileDialogFilter {
    std::string label;
    std::vector<std::string> patterns;  // "*.bmp", ...
};

// The record of a ModalKind::FileDialog request.
struct FileDialogRequest {
    // What was asked. Paths are Windows paths.
    const OPENFILENAME* record = nullptr;
    bool save = false;
    std::string title;
    std::vector<FileDialogFilter> filters;
    int filterIndex = 1;          // the pair shown first, from 1
    std::string initialFolder;
    std::string initialName;      // the file name offered; may be a pattern
    std::string defaultExtension;
    DWORD flags = 0;
    // The window made from the program's template when the caller asked
    // for one (OFN_ENABLETEMPLATE), so that a hook can use its controls;
    // it lives while the request is asked.
    HWND extraControls = nullptr;

    // The answer: the chosen files (full paths; several only with
    // OFN_ALLOWMULTISELECT) and the filter pair chosen (0 keeps the first
    // one shown).
    std::vector<std::string> chosen;
    int chosenFilterIndex = 0;
};

// The texts the dialog's list of file types shows for the request, read
// from the dialog built as it is built for showing, not shown.
std::vector<std::string> FileDialogShownFilters(const FileDialogRequest& request);

// The filter pair (from 1) the dialog reports chosen when the user picks
// the shown-th entry of its list of file types, read as a shown dialog's
// answer is read, the dialog not shown.
int FileDialogChosenFilterAfterPicking(const FileDialogRequest& request, int shown);

// The detail view's columns after the name (size, type, date) that the
// dialog, built as for showing and shown `width` pixels wide on its start
// folder in detail view, makes narrower than their heading or widest
// entry, by their headings.
std::vector<std::string> FileDialogCutDetailColumns(const FileDialogRequest& request, int width);

// The pairs of a filter list; an empty list for null.
std::vector<FileDialogFilter> ParseFileDialogFilters(LPCSTR filter);
