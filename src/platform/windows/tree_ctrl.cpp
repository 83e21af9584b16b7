/*
 * Turns method calls into TVM_ messages for the tree view window and casts the answers back. The
 * class keeps no items of its own: handles come from the control, and text, data and state are
 * read or written through a TVITEM whose mask names the fields concerned. The shorter methods
 * build such a structure and end in the general InsertItem, GetItem, SetItem or GetNextItem. The
 * structures can live on the stack because SendMessage returns only after the control has
 * answered.
 */
#include "platform/windows/tree_ctrl.h"

#include "platform/windows/internal/item_controls.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_TREEVIEW, nullptr, style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* insert)
{
    return (HTREEITEM)SendMessage(TVM_INSERTITEM, 0, (LPARAM)insert);
}

// Leaves the images out of the mask, so the control stores none for the item and the zeroed fields
// are ignored.
HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCT insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT;
    // The cast only fits the field's type; the control copies the text into its item and does not
    // write to it.
    insert.item.pszText = const_cast<LPSTR>(text);
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCT insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPSTR>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return InsertItem(&insert);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item) { return (BOOL)SendMessage(TVM_DELETEITEM, 0, (LPARAM)item); }
// TVI_ROOT in place of an item makes the control drop all its items.
BOOL CTreeCtrl::DeleteAllItems() { return (BOOL)SendMessage(TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT); }
BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) { return (BOOL)SendMessage(TVM_EXPAND, code, (LPARAM)item); }
UINT CTreeCtrl::GetCount() const { return (UINT)SendMessage(TVM_GETCOUNT); }
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const { return (HTREEITEM)SendMessage(TVM_GETNEXTITEM, code, (LPARAM)item); }
// The root query does not depend on an item, so null is passed; an empty tree answers null.
HTREEITEM CTreeCtrl::GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
HTREEITEM CTreeCtrl::GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
// A null item clears the selection; a handle the control does not know gives FALSE.
BOOL CTreeCtrl::SelectItem(HTREEITEM item) { return (BOOL)SendMessage(TVM_SELECTITEM, TVGN_CARET, (LPARAM)item); }
BOOL CTreeCtrl::GetItem(TVITEM* item) const { return (BOOL)SendMessage(TVM_GETITEM, 0, (LPARAM)item); }
BOOL CTreeCtrl::SetItem(TVITEM* item) { return (BOOL)SendMessage(TVM_SETITEM, 0, (LPARAM)item); }

// Returns the text as the program set it, which can differ from what is shown. The buffer starts
// zeroed, so an unknown item gives an empty string.
CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    char buffer[1024] = {};
    TVITEM data = ItemFieldsRequest(&TVITEM::hItem, item, TVIF_TEXT);
    data.pszText = buffer;
    // The buffer's full size, with the terminator, bounds the text that can be returned.
    data.cchTextMax = sizeof buffer;
    GetItem(&data);
    return CString(buffer);
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCSTR text)
{
    TVITEM data = ItemFieldsRequest(&TVITEM::hItem, item, TVIF_TEXT);
    data.pszText = const_cast<LPSTR>(text);
    return SetItem(&data);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    TVITEM data = ItemFieldsRequest(&TVITEM::hItem, item, TVIF_PARAM);
    GetItem(&data);
    return (DWORD_PTR)data.lParam;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR value)
{
    TVITEM data = ItemFieldsRequest(&TVITEM::hItem, item, TVIF_PARAM);
    data.lParam = (LPARAM)value;
    return SetItem(&data);
}

// Also true for an item that was merely marked as having children, before any were inserted.
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const
{
    TVITEM data = ItemFieldsRequest(&TVITEM::hItem, item, TVIF_CHILDREN);
    GetItem(&data);
    return data.cChildren != 0;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const
{
    TVITEM data = ItemFieldsRequest(&TVITEM::hItem, item, TVIF_STATE);
    data.stateMask = mask;
    GetItem(&data);
    // Masked here as well, because the control takes a stateMask of zero to mean all bits; a mask
    // of zero therefore still returns zero.
    return data.state & mask;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM item) { return (BOOL)SendMessage(TVM_ENSUREVISIBLE, 0, (LPARAM)item); }
BOOL CTreeCtrl::SortChildren(HTREEITEM item) { return (BOOL)SendMessage(TVM_SORTCHILDREN, 0, (LPARAM)item); }

// The point is in the control's own coordinates. Over empty space the result is null, and flags,
// when wanted, says so too.
HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const
{
    TVHITTESTINFO test{point, 0, nullptr};
    HTREEITEM item = (HTREEITEM)SendMessage(TVM_HITTEST, 0, (LPARAM)&test);
    if (flags)
        *flags = test.flags;
    return item;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const
{
    // Tested first because the item's handle is written into the rectangle's own memory, where
    // TVM_GETITEMRECT expects it.
    if (!rect)
        return FALSE;
    *reinterpret_cast<HTREEITEM*>(rect) = item;
    // The control replaces the handle with the result. For an unknown item it writes nothing and
    // the handle's bytes remain, so use the rectangle only after TRUE.
    return (BOOL)SendMessage(TVM_GETITEMRECT, (WPARAM)textOnly, (LPARAM)rect);
}

HIMAGELIST CTreeCtrl::SetImageList(HIMAGELIST images, int kind) { return (HIMAGELIST)SendMessage(TVM_SETIMAGELIST, (WPARAM)kind, (LPARAM)images); }
HIMAGELIST CTreeCtrl::GetImageList(int kind) const { return (HIMAGELIST)SendMessage(TVM_GETIMAGELIST, (WPARAM)kind); }
