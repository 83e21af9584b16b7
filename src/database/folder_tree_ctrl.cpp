#include "database/folder_tree_ctrl.h"

#include "database/browser/browse_dlg.h"
#include "foundation/select_folder_dialog.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text_encoding.h"
#include "platform/base/volumes.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <set>
#include <string>
#include <vector>

namespace {

CString JoinPath(const CString& folder, const CString& name)
{
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == '\\')
        return folder + name;
    return folder + "\\" + name;
}

// The names of the folder's subfolders (the first one only with
// firstOnly), as the file search names them, with listed telling whether
// the folder could be read. The folder is read by its entries' kinds: a
// file search would ask the disk for the status of every file in it, which
// in a folder of many files costs far more than the tree can afford for
// each folder it shows.
std::vector<CString> ListSubfolderNames(const CString& path, bool firstOnly, bool* listed)
{
    std::vector<CString> names;
    *listed = false;
    const std::string native = ResolveWindowsPath(path);
    if (native.empty())
        return names;
    std::error_code error;
    std::filesystem::directory_iterator entry(native, error);
    if (error)
        return names;
    *listed = true;
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        // Links are followed, as the file search does.
        std::error_code kindError;
        if (!entry->is_directory(kindError))
            continue;
        const std::string name = AnsiFromUtf8(entry->path().filename().string());
        if (name.size() >= MAX_PATH)
            continue;
        names.push_back(name.c_str());
        if (firstOnly)
            break;
    }
    return names;
}

// The names of the folder's subfolders, sorted without regard to case;
// names alike but for case in byte order.
std::vector<CString> SubfolderNames(const CString& path, bool* listed)
{
    std::vector<CString> names = ListSubfolderNames(path, false, listed);
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) {
        const int byLetters = a.CompareNoCase(b);
        return byLetters != 0 ? byLetters < 0 : a.Compare(b) < 0;
    });
    return names;
}

BOOL FolderExists(const CString& path)
{
    if (path.GetLength() == 3)
        return TRUE;
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The timer that asks the disk about the folder nodes not yet in sight.
constexpr UINT_PTR kProbeTimer = 0x7F19;
constexpr UINT kProbeInterval = 10;
constexpr int kProbesPerTick = 24;

bool IsWatchedType(UINT type)
{
    return type == DRIVE_REMOVABLE || type == DRIVE_CDROM;
}

} // namespace

BOOL HasSubfolders(const CString& path)
{
    bool listed = false;
    return ListSubfolderNames(path, true, &listed).empty() ? FALSE : TRUE;
}

BEGIN_MESSAGE_MAP(CFolderTreeCtrl, CTreeCtrl)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, OnItemExpanding)
ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnSelectionChanged)
END_MESSAGE_MAP()

void CFolderTreeCtrl::PreSubclassWindow()
{
    CTreeCtrl::PreSubclassWindow();
    ModifyStyle(0, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
}

LRESULT CFolderTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER) {
        RefreshDrive((int)wParam);
        return 0;
    }
    if (message == WM_TIMER && wParam == kProbeTimer) {
        ProbeNodes(kProbesPerTick);
        return 0;
    }
    // Folders may have been made or removed while the user was elsewhere.
    if (message == WM_SETFOCUS)
        RefreshOpenBranches();
    const LRESULT result = CTreeCtrl::WindowProc(message, wParam, lParam);
    // Scrolling and sizing bring other nodes into sight.
    if ((message == WM_MOUSEWHEEL || message == WM_KEYDOWN || message == WM_SIZE) && !m_unprobed.empty())
        ProbeNodes(0);
    return result;
}

void CFolderTreeCtrl::SetOwnerDialog(CSelectFolderDlg* dialog)
{
    m_selectFolderOwner = dialog;
    m_browseOwner = nullptr;
}

void CFolderTreeCtrl::SetOwnerBrowseDlg(CBrowseDlg* dialog)
{
    m_browseOwner = dialog;
    m_selectFolderOwner = nullptr;
}

void CFolderTreeCtrl::AddPlaceholder(HTREEITEM item)
{
    InsertItem("", 0, 0, item);
}

void CFolderTreeCtrl::DeleteChildren(HTREEITEM item)
{
    while (HTREEITEM child = GetChildItem(item))
        DeleteItem(child);
}

void CFolderTreeCtrl::AddRoot(const CString& text, UINT driveType, const std::string& identity)
{
    HTREEITEM root = InsertItem(text, DriveImage(driveType), DriveImage(driveType));
    if (IsWatchedType(driveType)) {
        WatchedVolume& volume = m_volumes[root];
        volume.driveType = driveType;
        volume.read = !identity.empty();
        volume.identity = identity;
        AddPlaceholder(root);
    } else if (HasSubfolders(text)) {
        AddPlaceholder(root);
    }
}

int CFolderTreeCtrl::DriveImage(UINT driveType)
{
    switch (driveType) {
    case DRIVE_REMOVABLE: return 1;
    case DRIVE_CDROM: return 2;
    case DRIVE_REMOTE: return 3;
    case DRIVE_RAMDISK: return 4;
    default: return 0;
    }
}

int CFolderTreeCtrl::Initialise()
{
    if (!m_images.GetSafeHandle() && m_images.Create(FOLDER_TREE_BITMAP, 16, 1, RGB(255, 0, 255)))
        SetImageList(m_images.GetSafeHandle(), TVSIL_NORMAL);
    DeleteAllItems();
    m_volumes.clear();
    m_unprobed.clear();
    int added = 0;
    const DWORD drives = GetLogicalDrives();
    for (int drive = 0; drive < 26; ++drive) {
        if (!(drives & (1u << drive)))
            continue;
        CString root;
        root.Format("%c:\\", 'A' + drive);
        const UINT type = GetDriveType(root);
        if (type == DRIVE_UNKNOWN || type == DRIVE_NO_ROOT_DIR)
            continue;
        AddRoot(root, type, std::string());
        ++added;
    }
    for (const MountedVolume& volume : GetMountedVolumes()) {
        AddRoot(volume.path.c_str(), volume.driveType, volume.identity);
        ++added;
    }
    return added;
}

CString CFolderTreeCtrl::GetItemPath(HTREEITEM item) const
{
    std::vector<CString> parts;
    for (; item; item = GetParentItem(item))
        parts.push_back(GetItemText(item));
    CString path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        path = path.IsEmpty() ? *it : JoinPath(path, *it);
    return path;
}

HTREEITEM CFolderTreeCtrl::RootOf(HTREEITEM item) const
{
    while (HTREEITEM parent = GetParentItem(item))
        item = parent;
    return item;
}

HTREEITEM CFolderTreeCtrl::FindRoot(const CString& path, int* rootLength) const
{
    HTREEITEM best = nullptr;
    int bestLength = 0;
    for (HTREEITEM root = GetRootItem(); root; root = GetNextSiblingItem(root)) {
        const CString text = GetItemText(root);
        const int length = text.GetLength();
        if (length <= bestLength || path.GetLength() < length || path.Left(length).CompareNoCase(text) != 0)
            continue;
        // A root ends at a folder boundary of the path.
        if (path.GetLength() > length && text[length - 1] != '\\' && path[length] != '\\')
            continue;
        best = root;
        bestLength = length;
    }
    *rootLength = bestLength;
    return best;
}

BOOL CFolderTreeCtrl::VolumeUnchanged(HTREEITEM item)
{
    auto watched = m_volumes.find(RootOf(item));
    if (watched == m_volumes.end())
        return TRUE;
    WatchedVolume& volume = watched->second;
    const CString root = GetItemText(watched->first);
    if (!volume.read) {
        volume.identity = GetVolumeIdentity(root);
        volume.read = true;
    }
    const std::string now = GetVolumeIdentity(root);
    if (now.empty()) {
        volume.identity.clear();
        return FALSE;
    }
    const BOOL unchanged = now == volume.identity || volume.identity.empty();
    volume.identity = now;
    return unchanged;
}

void CFolderTreeCtrl::CollapseToRoot(HTREEITEM item)
{
    HTREEITEM root = RootOf(item);
    Expand(root, TVE_COLLAPSE);
    DeleteChildren(root);
    AddPlaceholder(root);
}

HTREEITEM CFolderTreeCtrl::InsertFolder(HTREEITEM parent, const CString& name, BOOL last)
{
    // Children stay sorted by text; a node filled from a sorted listing
    // takes each one at its end.
    HTREEITEM after = last ? TVI_LAST : TVI_FIRST;
    for (HTREEITEM child = last ? nullptr : GetChildItem(parent); child; child = GetNextSiblingItem(child)) {
        if (GetItemText(child).CompareNoCase(name) > 0)
            break;
        after = child;
    }
    HTREEITEM item = InsertItem(name, FOLDER_TREE_FOLDER_IMAGE, FOLDER_TREE_OPEN_FOLDER_IMAGE, parent, after);
    AddPlaceholder(item);
    m_unprobed.insert(item);
    return item;
}

int CFolderTreeCtrl::FillNode(HTREEITEM item, const CString& path)
{
    bool listed = false;
    const std::vector<CString> names = SubfolderNames(path, &listed);
    if (!listed) {
        if (!GetChildItem(item))
            AddPlaceholder(item);
        return 0;
    }
    // The node was emptied before it is filled.
    const BOOL empty = !GetChildItem(item);
    for (const CString& name : names)
        InsertFolder(item, name, empty);
    if (!m_probesHeld)
        ProbeNodes(0);
    return (int)names.size();
}

HTREEITEM CFolderTreeCtrl::FindChild(HTREEITEM parent, const CString& name) const
{
    // Folders whose names differ only in case can stand side by side: the
    // name as given wins, else the first of them in byte order, the one a
    // path given in another case is taken to mean.
    HTREEITEM found = nullptr;
    CString foundText;
    for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child)) {
        const CString text = GetItemText(child);
        if (text == name)
            return child;
        if (text.CompareNoCase(name) == 0 && (!found || text.Compare(foundText) < 0)) {
            found = child;
            foundText = text;
        }
    }
    return found;
}

BOOL CFolderTreeCtrl::DropIfGone(HTREEITEM item, const CString& path)
{
    if (!VolumeUnchanged(item)) {
        CollapseToRoot(item);
        return TRUE;
    }
    if (!FolderExists(path)) {
        DeleteItem(item);
        return TRUE;
    }
    return FALSE;
}

void CFolderTreeCtrl::OnItemExpanding(NMHDR* header, LRESULT* result)
{
    auto* tree = reinterpret_cast<NMTREEVIEW*>(header);
    HTREEITEM item = tree->itemNew.hItem;
    *result = 0;
    // Expanding reads the folder itself.
    m_unprobed.erase(item);
    const CString path = GetItemPath(item);
    if (DropIfGone(item, path)) {
        *result = 1;
    } else if (tree->action == TVE_EXPAND) {
        DeleteChildren(item);
        if (FillNode(item, path) == 0)
            *result = 1;
    } else {
        DeleteChildren(item);
        AddPlaceholder(item);
    }
}

void CFolderTreeCtrl::ReportSelection(HTREEITEM item)
{
    const CString path = GetItemPath(item);
    if (m_selectFolderOwner)
        m_selectFolderOwner->SetFolderText(path);
    else if (m_browseOwner)
        m_browseOwner->SetFolder(path);
}

void CFolderTreeCtrl::OnSelectionChanged(NMHDR* header, LRESULT* result)
{
    auto* tree = reinterpret_cast<NMTREEVIEW*>(header);
    HTREEITEM item = tree->itemNew.hItem;
    *result = 0;
    if (!item)
        return;
    ReportSelection(item);
    m_unprobed.erase(item);
    const CString path = GetItemPath(item);
    if (DropIfGone(item, path))
        return;
    if (!(GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) || !GetChildItem(item)) {
        const BOOL subfolders = HasSubfolders(path);
        if (subfolders && !GetChildItem(item))
            AddPlaceholder(item);
        else if (!subfolders)
            DeleteChildren(item);
    }
}

BOOL CFolderTreeCtrl::SelectFolder(const char* path, BOOL select)
{
    const CString full = path ? path : "";
    if (full.GetLength() < 3)
        return FALSE;
    int rootLength = 0;
    HTREEITEM node = FindRoot(full, &rootLength);
    if (!node)
        return FALSE;
    CString rest = full.Mid(rootLength);
    while (!rest.IsEmpty() && rest[0] == '\\')
        rest = rest.Mid(1);
    // The folders opened on the way pass through sight before the user
    // sees the tree: only the nodes in sight at the end are asked at once,
    // the others wait for the timer.
    m_probesHeld = true;
    const auto opened = [this](BOOL found) {
        m_probesHeld = false;
        ProbeNodes(0);
        return found;
    };
    while (!rest.IsEmpty()) {
        Expand(node, TVE_EXPAND);
        if (!GetChildItem(node))
            return opened(FALSE);
        const int slash = rest.Find('\\');
        const CString part = slash < 0 ? rest : rest.Left(slash);
        HTREEITEM child = FindChild(node, part);
        if (!child)
            return opened(FALSE);
        node = child;
        rest = slash < 0 ? CString() : rest.Mid(slash + 1);
    }
    Expand(node, TVE_EXPAND);
    if (select) {
        SelectItem(node);
        EnsureVisible(node);
    }
    // The nodes scrolled into sight.
    return opened(TRUE);
}

void CFolderTreeCtrl::Resynchronise(HTREEITEM item, const CString& path)
{
    if (!(GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) || !GetChildItem(item)) {
        // A closed folder is read when it is opened. One shown without
        // subfolders gets its button back until it is asked again, as it
        // comes into sight, since a folder may have been made in it.
        if (!GetChildItem(item)) {
            AddPlaceholder(item);
            m_unprobed.insert(item);
        }
        return;
    }
    bool listed = false;
    const std::vector<CString> names = SubfolderNames(path, &listed);
    std::set<std::string> remembered;
    for (HTREEITEM child = GetChildItem(item); child;) {
        HTREEITEM next = GetNextSiblingItem(child);
        const CString text = GetItemText(child);
        const bool exists = std::any_of(names.begin(), names.end(),
                                        [&](const CString& name) { return name.CompareNoCase(text) == 0; });
        if (!exists) {
            m_unprobed.erase(child);
            DeleteItem(child);
        } else {
            CString lower = text;
            remembered.insert(lower.MakeLower().GetString());
        }
        child = next;
    }
    for (const CString& name : names) {
        CString lower = name;
        if (remembered.insert(lower.MakeLower().GetString()).second)
            InsertFolder(item, name, FALSE);
    }
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        Resynchronise(child, JoinPath(path, GetItemText(child)));
}

void CFolderTreeCtrl::RefreshOpenBranches()
{
    for (HTREEITEM root = GetRootItem(); root; root = GetNextSiblingItem(root)) {
        // A removable volume open on another medium is closed instead.
        if (m_volumes.count(root) && (GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED) && !VolumeUnchanged(root)) {
            CollapseToRoot(root);
            continue;
        }
        Resynchronise(root, GetItemText(root));
    }
    ProbeNodes(0);
}

bool CFolderTreeCtrl::IsInSight(HTREEITEM item) const
{
    RECT client{}, rect{};
    GetClientRect(&client);
    return GetItemRect(item, &rect, FALSE) && rect.bottom > client.top && rect.top < client.bottom;
}

void CFolderTreeCtrl::Probe(HTREEITEM item)
{
    m_unprobed.erase(item);
    // Only the placeholder of a node not opened since is in question.
    HTREEITEM child = GetChildItem(item);
    if (!child || GetNextSiblingItem(child) || !GetItemText(child).IsEmpty() ||
        (GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED))
        return;
    if (!HasSubfolders(GetItemPath(item)))
        DeleteChildren(item);
}

void CFolderTreeCtrl::ProbeNodes(int most)
{
    // The newest nodes first: the user is looking at the folder opened
    // last. Nodes deleted since they were added are forgotten on the way.
    std::vector<HTREEITEM> inSight, others;
    for (auto at = m_unprobed.rbegin(); at != m_unprobed.rend(); ++at) {
        HTREEITEM item = *at;
        TVITEM described{};
        described.mask = TVIF_HANDLE;
        described.hItem = item;
        if (!GetItem(&described))
            others.push_back(item);
        else if (IsInSight(item))
            inSight.push_back(item);
        else if ((int)others.size() < most)
            others.push_back(item);
    }
    for (HTREEITEM item : inSight)
        Probe(item);
    for (HTREEITEM item : others)
        Probe(item);
    if (!m_hWnd)
        return;
    if (m_unprobed.empty())
        KillTimer(kProbeTimer);
    else
        SetTimer(kProbeTimer, kProbeInterval);
}

void CFolderTreeCtrl::RefreshDrive(int drive)
{
    if (drive < 0 || drive >= 26)
        return;
    CString text;
    text.Format("%c:\\", 'A' + drive);
    HTREEITEM root = nullptr;
    for (HTREEITEM each = GetRootItem(); each && !root; each = GetNextSiblingItem(each))
        if (GetItemText(each).CompareNoCase(text) == 0)
            root = each;
    if (!root)
        return;
    if (VolumeUnchanged(root)) {
        Resynchronise(root, text);
        ProbeNodes(0);
        return;
    }
    Expand(root, TVE_COLLAPSE);
    DeleteChildren(root);
    AddPlaceholder(root);
}
