// The dialogs that add to and rename entries of a motif, repeat, border
// or frame library: Add ... To Library (248) reads one file into a new
// entry, Edit Motif Library (249) renames one entry, Edit Multiple Motifs
// (4451) moves several entries to another library name or category.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"

#include <memory>
#include <vector>

class CMotifLibrary;
class CMotifLibraryEntry;

constexpr UINT IDD_ADD_TO_LIBRARY = 248;
constexpr UINT IDD_EDIT_LIBRARY_ENTRY = 249;
constexpr UINT IDD_EDIT_LIBRARY_ENTRIES = 4451;
constexpr UINT IDD_ADD_FOLDER_TO_LIBRARY = 4450;
constexpr int LIBRARY_ENTRY_FILE = 1478;
constexpr int LIBRARY_ENTRY_BROWSE = 1012;

// The kind's word in captions and settings keys: Motif, Repeat, Border,
// Frame.
const char* LibraryKindWord(int kind);

class CAddMotifToLibraryDlg : public CHelpDialog {
public:
    CAddMotifToLibraryDlg(int kind, double frameWidth, CWnd* parent);
    ~CAddMotifToLibraryDlg() override;

protected:
    // The folder form: every file of the kind in a folder, each titled by
    // its name (dialog 4450).
    CAddMotifToLibraryDlg(int kind, BOOL folder, CWnd* parent);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    BOOL Browse();
    BOOL BrowseFolder();
    void AddFolder();
    void FillCategories(const CString& category);
    void FillTitles();
    // Reads the file into a new entry; FALSE, with the library unchanged,
    // when the file gave nothing.
    BOOL ReadIntoNewEntry(const CString& path, const CString& library, const CString& category,
                          const CString& title);

    std::unique_ptr<CMotifLibrary> m_library;
    BOOL m_browseFirst = TRUE;
    int m_kind;
    double m_frameWidth;
    BOOL m_folder = FALSE;
};

class CAddFolderOfMotifsToLibraryDlg : public CAddMotifToLibraryDlg {
public:
    CAddFolderOfMotifsToLibraryDlg(int kind, CWnd* parent) : CAddMotifToLibraryDlg(kind, TRUE, parent) {}
};

class CEditMotifLibraryDlg : public CHelpDialog {
public:
    CEditMotifLibraryDlg(CMotifLibrary* library, CMotifLibraryEntry* entry, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CMotifLibrary* m_library;
    CMotifLibraryEntry* m_entry;
};

class CEditMultipleMotifsDlg : public CHelpDialog {
public:
    CEditMultipleMotifsDlg(CMotifLibrary* library, std::vector<CMotifLibraryEntry*>* entries, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CMotifLibrary* m_library;
    std::vector<CMotifLibraryEntry*>* m_entries;
};
