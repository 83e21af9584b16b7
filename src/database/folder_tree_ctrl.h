// A tree of the file system's folders, filled one level at a time as the
// user opens them; it reports the selected folder to its owner dialog.
#pragma once

#include "platform/windows/tree_ctrl.h"

class CSelectFolderDlg;

class CFolderTreeCtrl : public CTreeCtrl {
public:
    // Puts the root folder in the tree.
    void Initialise();
    void SetOwnerDialog(CWnd* dialog);
    // Opens the tree down to the folder and selects it.
    void SelectFolder(const char* path, BOOL expand);
    // The folder of an item.
    CString GetItemPath(HTREEITEM item) const;

protected:
    void OnItemExpanding(NMHDR* header, LRESULT* result);
    void OnSelectionChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void FillChildren(HTREEITEM item);
    HTREEITEM FindChild(HTREEITEM parent, const char* name) const;
    CWnd* m_owner = nullptr;
};
