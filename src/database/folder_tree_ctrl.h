// The folder tree of the Select Folder and Browse dialogs: the drives at
// its root (the Linux root is drive C:, and mounted removable, optical and
// network volumes stand beside it at their mount folders), folders filled
// in one level at a time as the user opens them. A node that may have
// subfolders carries one empty placeholder child so that it shows an
// expand button. Whether a new folder node has subfolders is asked of the
// disk only when the node is drawn, expanded or selected: it gets the
// button meanwhile, the nodes in sight are asked at once and the others a
// few at a time on a timer, so that opening a folder of many folders does
// not list every one of them first. Removable and optical volumes are watched for a change
// of medium by their volume identity; their branch is collapsed when it
// changed.
#pragma once

#include "platform/windows/image_list.h"
#include "platform/windows/tree_ctrl.h"

#include <map>
#include <set>
#include <string>

class CBrowseDlg;
class CSelectFolderDlg;

// The tree's images, 16 x 16 each: drives by kind (0 fixed, 1 removable,
// 2 CD-ROM, 3 network, 4 RAM disk), then a folder and a selected folder.
constexpr UINT FOLDER_TREE_BITMAP = 277;
constexpr int FOLDER_TREE_FOLDER_IMAGE = 5;
constexpr int FOLDER_TREE_OPEN_FOLDER_IMAGE = 6;

class CFolderTreeCtrl : public CTreeCtrl {
public:
    CFolderTreeCtrl() = default;

    // Adds the drives; the number added.
    int Initialise();
    // At most one owner is told the selected folder; each setter clears
    // the others.
    void SetOwnerDialog(CSelectFolderDlg* dialog);
    void SetOwnerBrowseDlg(CBrowseDlg* dialog);
    // Expands the tree down to the folder (Windows form) and, with select,
    // selects it; FALSE when some part of the path has no node.
    BOOL SelectFolder(const char* path, BOOL select);
    // The node's full path: the texts from its drive down, joined with a
    // backslash where a text does not end in one.
    CString GetItemPath(HTREEITEM item) const;
    // Brings a drive's branch up to date with the disk (WM_USER's first
    // parameter names the drive: 0 for A).
    void RefreshDrive(int drive);
    // Brings every open branch up to date with the disk, as when the tree
    // gets the focus: folders made since a branch was filled appear, those
    // removed go, and a folder shown without subfolders is asked again.
    void RefreshOpenBranches();

protected:
    void PreSubclassWindow() override;
    void OnItemExpanding(NMHDR* header, LRESULT* result);
    void OnSelectionChanged(NMHDR* header, LRESULT* result);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    static int DriveImage(UINT driveType);
    void AddRoot(const CString& text, UINT driveType, const std::string& identity);
    HTREEITEM RootOf(HTREEITEM item) const;
    // The root node the path lies on: the longest root text it begins with.
    HTREEITEM FindRoot(const CString& path, int* rootLength) const;
    BOOL VolumeUnchanged(HTREEITEM item);
    void CollapseToRoot(HTREEITEM item);
    // Collapses the item's branch when its medium has changed, or removes
    // the item when its folder has gone; FALSE when neither happened.
    BOOL DropIfGone(HTREEITEM item, const CString& path);
    void AddPlaceholder(HTREEITEM item);
    void DeleteChildren(HTREEITEM item);
    int FillNode(HTREEITEM item, const CString& path);
    // last: the children so far all sort before the name.
    HTREEITEM InsertFolder(HTREEITEM parent, const CString& name, BOOL last);
    void Resynchronise(HTREEITEM item, const CString& path);
    HTREEITEM FindChild(HTREEITEM parent, const CString& name) const;
    void ReportSelection(HTREEITEM item);
    // Asks the disk whether an unasked node has subfolders and takes its
    // button away when it has none.
    void Probe(HTREEITEM item);
    bool IsInSight(HTREEITEM item) const;
    // The unasked nodes in sight, then up to most others; the timer runs
    // while any are left.
    void ProbeNodes(int most);

    // Per watched root: its drive type and the identity last seen ("" for
    // no medium; absent until first read).
    struct WatchedVolume {
        UINT driveType = 0;
        bool read = false;
        std::string identity;
    };
    CImageList m_images;
    std::set<HTREEITEM> m_unprobed;
    std::map<HTREEITEM, WatchedVolume> m_volumes;
    CSelectFolderDlg* m_selectFolderOwner = nullptr;
    CBrowseDlg* m_browseOwner = nullptr;
    // While a folder is being opened down to: no node is asked on the way.
    bool m_probesHeld = false;
};

// Whether the folder (Windows form) holds at least one subfolder.
BOOL HasSubfolders(const CString& path);
