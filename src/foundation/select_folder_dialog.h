// The Select Folder dialog: a folder tree and the chosen folder's path.
#pragma once

#include "foundation/base_dialog.h"
#include "database/folder_tree_ctrl.h"
#include "platform/base/cstring.h"

class CSelectFolderDlg : public CHelpDialog {
public:
    CSelectFolderDlg(CString* result, CWnd* parent, const char* caption = nullptr);
    void SetStartFolder(const CString& folder) { m_startFolder = folder; }
    // The tree's report of the selected folder.
    void SetFolderText(const CString& path);
    const CString& GetFolderText() const { return m_folderText; }
    CFolderTreeCtrl& GetTree() { return m_tree; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    CString* m_result;
    CString m_startFolder;
    CFolderTreeCtrl m_tree;
    CString m_folderText;
    CString m_caption;
    bool m_hasCaption;
};
