// The dialogs of the saved body profiles: Edit Profiles (4756) deletes,
// reorders and renames the entries of "knitprof.dat", Profile Name (502)
// asks for a name among the saved ones.
#pragma once

#include "foundation/base_dialog.h"
#include "knitting/knit_profile_library.h"

class CEditProfilesDlg : public CHelpDialog {
public:
    // Loads its own copy of the library; a missing file leaves it empty.
    explicit CEditProfilesDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void FillList(int index);
    int GetSelected() const;
    void Swap(int first, int second);
    void OnDelete();
    void OnRename();

    CKnitProfileLibrary m_library;
};

class CProfileNameDlg : public CHelpDialog {
public:
    CProfileNameDlg(const CString& initialName, CKnitProfileLibrary* library, CString* result, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_initialName;
    CKnitProfileLibrary* m_library;
    CString* m_result;
};
