#include "database/folder_tree_ctrl.h"

#include "foundation/select_folder_dialog.h"
#include "platform/base/paths.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Item data: 1 once the item's subfolders are in the tree.
constexpr DWORD_PTR kFilled = 1;

std::vector<std::string> Subfolders(const std::string& path)
{
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(path, std::filesystem::directory_options::skip_permission_denied, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code kindError;
        if (it->is_directory(kindError) && !kindError)
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

BEGIN_MESSAGE_MAP(CFolderTreeCtrl, CTreeCtrl)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, OnItemExpanding)
ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnSelectionChanged)
END_MESSAGE_MAP()

void CFolderTreeCtrl::Initialise()
{
    DeleteAllItems();
    InsertItem("/");
}

void CFolderTreeCtrl::SetOwnerDialog(CWnd* dialog)
{
    m_owner = dialog;
}

CString CFolderTreeCtrl::GetItemPath(HTREEITEM item) const
{
    std::vector<std::string> parts;
    for (; item; item = GetParentItem(item))
        parts.push_back(GetItemText(item).GetString());
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!path.empty() && path.back() != '/')
            path += '/';
        path += *it;
    }
    return CString(path.c_str());
}

HTREEITEM CFolderTreeCtrl::FindChild(HTREEITEM parent, const char* name) const
{
    for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child))
        if (GetItemText(child) == name)
            return child;
    return nullptr;
}

void CFolderTreeCtrl::FillChildren(HTREEITEM item)
{
    if (!item || GetItemData(item) == kFilled)
        return;
    SetItemData(item, kFilled);
    for (const std::string& name : Subfolders(GetItemPath(item).GetString()))
        InsertItem(name.c_str(), item);
}

void CFolderTreeCtrl::SelectFolder(const char* path, BOOL expand)
{
    HTREEITEM item = GetRootItem();
    if (!item || !path)
        return;
    std::filesystem::path folder(path);
    for (const auto& part : folder.relative_path()) {
        std::string name = part.string();
        if (name.empty())
            continue;
        FillChildren(item);
        HTREEITEM child = FindChild(item, name.c_str());
        if (!child)
            break;
        if (expand)
            Expand(item, TVE_EXPAND);
        item = child;
    }
    SelectItem(item);
    EnsureVisible(item);
}

void CFolderTreeCtrl::OnItemExpanding(NMHDR* header, LRESULT* result)
{
    auto* tree = reinterpret_cast<NMTREEVIEW*>(header);
    FillChildren(tree->itemNew.hItem);
    *result = 0;
}

void CFolderTreeCtrl::OnSelectionChanged(NMHDR* header, LRESULT* result)
{
    auto* tree = reinterpret_cast<NMTREEVIEW*>(header);
    if (auto* dialog = dynamic_cast<CSelectFolderDlg*>(m_owner))
        dialog->SetFolderText(WindowsPathFromNative(GetItemPath(tree->itemNew.hItem).GetString()).c_str());
    *result = 0;
}
