// Menus per design type: the menu of the active design's kind is
// installed, every command that does not apply is taken out, and the bars
// are set up for the design.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "motifs/shape_library.h"
#include "palette/strands_bar.h"
#include "platform/framework/view.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "shell/command_availability.h"
#include "shell/info_bar.h"
#include "shell/main_frame.h"
#include "shell/menu_search.h"
#include "shell/recent_files.h"
#include "shell/tavel_app.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_widths_window.h"
#include "tools/current_tool.h"

#include <cstring>
#include <vector>

namespace {

// Removes separators that stand first or follow another separator, and
// with trimTrailing a separator that stands last.
void TidySeparators(HMENU menu, BOOL trimTrailing)
{
    // The index stays put after a delete because the next item slides into the freed place. Two
    // separators at 0 and 1 are therefore both removed at position 0.
    for (int position = 0; position < GetMenuItemCount(menu);) {
        if (IsMenuSeparator(menu, position) && (position == 0 || IsMenuSeparator(menu, position - 1)))
            DeleteMenu(menu, (UINT)position, MF_BYPOSITION);
        else
            ++position;
    }
    // Counted again after the deletions above. Runs are already down to one separator, so a single
    // check is enough for the end of the menu.
    const int count = GetMenuItemCount(menu);
    if (trimTrailing && count > 0 && IsMenuSeparator(menu, count - 1))
        DeleteMenu(menu, (UINT)(count - 1), MF_BYPOSITION);
}

} // namespace

// Deletes the entry that opens this popup, then climbs: a parent left with no items is removed the
// same way, until no parent is found. DeleteMenu also destroys the popup, so callers must not use
// the submenu handle afterwards.
void RemoveEmptySubmenu(HMENU submenu)
{
    HMENU parent = FindFrameParentMenu(submenu);
    if (!parent)
        return;
    for (int position = 0; position < GetMenuItemCount(parent); ++position) {
        if (GetSubMenu(parent, position) == submenu) {
            DeleteMenu(parent, (UINT)position, MF_BYPOSITION);
            break;
        }
    }
    TidySeparators(parent, FALSE);
    if (GetMenuItemCount(parent) == 0)
        RemoveEmptySubmenu(parent);
}

// Returns TRUE only when the removal emptied the menu holding the command and that menu was passed
// on for removal. Handles and positions the caller holds may then be stale. FALSE covers both a
// plain removal and a command that was not found.
BOOL RemoveCommandFromMenu(HMENU menu, int commandId, BOOL trimTrailing)
{
    HMENU holder = FindMenuWithCommand(menu, commandId);
    if (!holder)
        return FALSE;
    DeleteMenu(holder, (UINT)commandId, MF_BYCOMMAND);
    TidySeparators(holder, trimTrailing);
    if (GetMenuItemCount(holder) == 0) {
        RemoveEmptySubmenu(holder);
        return TRUE;
    }
    return FALSE;
}

// Walks the menu depth first and drops commands that IsCommandAvailable refuses. TRUE means a
// popup was emptied on the way, so the walk stops at every level and the caller must start again
// from the top; FALSE means this menu was walked to its end.
BOOL RemoveUnavailableCommands(HMENU menu)
{
    for (int position = 0; position < GetMenuItemCount(menu);) {
        if (HMENU submenu = GetSubMenu(menu, position)) {
            if (RemoveUnavailableCommands(submenu))
                return TRUE;
            ++position;
            continue;
        }
        const int id = (int)GetMenuItemID(menu, position);
        // Separators report id 0 and are left to the tidying that follows each removal.
        if (id == 0 || IsCommandAvailable(id)) {
            ++position;
            continue;
        }
        if (RemoveCommandFromMenu(menu, id, TRUE))
            return TRUE;
        // Tidying may also have taken a separator ahead of this place. With a separator at 0, the
        // removed command at 1 and another command at 2, the leading separator goes too and the
        // last command lands at 0; staying at 1 would skip it.
        position = position > 0 ? position - 1 : 0;
    }
    return FALSE;
}

void CMainFrame::RemoveAllUnavailableCommands()
{
    // The frame's menu is fetched afresh for each pass because the previous one may have destroyed
    // popups. Every repeat follows the removal of a command, so the passes run out.
    while (HMENU menu = ::GetMenu(m_hWnd)) {
        if (!RemoveUnavailableCommands(menu))
            break;
    }
}

// Looks only at the top level of the frame's menu and needs an exact match, including case and any
// ampersand in the caption.
void CMainFrame::RemoveMenuItemsByText(const char* text)
{
    HMENU menu = ::GetMenu(m_hWnd);
    if (!menu)
        return;
    // Runs backwards so that a deletion does not shift the items still to be visited.
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
        char item[256] = {};
        GetMenuString(menu, (UINT)position, item, sizeof item, MF_BYPOSITION);
        if (strcmp(item, text) == 0)
            DeleteMenu(menu, (UINT)position, MF_BYPOSITION);
    }
}

// Puts the available commands of menu 507 at the top of the menu that holds command 4009. More
// than two go into a "New" popup, two become separate "New ..." items followed by a separator, and
// one becomes a plain "New". With none, nothing is inserted.
void CMainFrame::InsertNewDesignMenu()
{
    HMENU file = FindFrameMenuWithCommand(4009);
    if (!file)
        return;
    HMENU items = LoadMenu(nullptr, 507);
    if (!items)
        return;
    const int count = GetMenuItemCount(items);
    int available = 0;
    for (int i = 0; i < count; ++i) {
        const int id = (int)GetMenuItemID(items, i);
        // GetMenuItemID gives 0 for a separator and -1 for an item that opens a submenu; neither
        // counts as a command.
        if (id != 0 && id != -1 && IsCommandAvailable(id))
            ++available;
    }
    HMENU target = file;
    int position = 0;
    if (available > 2) {
        target = CreatePopupMenu();
        // Once inserted, the popup belongs to the menu above it and is destroyed with it, so it is
        // not freed here.
        InsertMenu(file, 0, MF_BYPOSITION | MF_POPUP, (UINT_PTR)target, "New");
    }
    bool separatorPending = false;
    for (int i = 0; i < count; ++i) {
        const int id = (int)GetMenuItemID(items, i);
        if (id == 0) {
            separatorPending = true;
            continue;
        }
        if (!IsCommandAvailable(id))
            continue;
        // A separator is held back until an available command follows, so a run of them yields one
        // line and a closing one yields none. Outside the popup they are dropped.
        if (separatorPending && available > 2) {
            InsertMenu(target, (UINT)position++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
            separatorPending = false;
        }
        char text[256] = {};
        GetMenuString(items, (UINT)i, text, sizeof text, MF_BYPOSITION);
        CString itemText = text;
        if (available == 2)
            itemText = CString("New ") + text;
        else if (available == 1)
            itemText = "New";
        InsertMenu(target, (UINT)position++, MF_BYPOSITION | MF_STRING, (UINT_PTR)id, itemText);
    }
    // Both commands are in by now, so position is 2 and the line divides them from the items that
    // were there before.
    if (available == 2)
        InsertMenu(target, (UINT)position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    DestroyMenu(items);
}

// Expects every button to be hidden already, as RebuildMenus does just before the call: most cases
// only add the buttons their type needs, and some add none.
void CMainFrame::SetStitchButtonsForType(CTavelDoc* document)
{
    CStitchesToolBar& bar = *m_stitchBar;
    const int type = document->GetDesignType();
    auto show = [&bar](std::initializer_list<int> ids) {
        for (int id : ids)
            bar.ShowToolButton(id, TRUE);
    };
    // Designs that can hold beads: cross stitch and its relatives.
    const bool beads = type == 1 || type == 4 || type == 16 || type == 128 || type == 256 || type == 4096 ||
                       type == 0x200000;
    switch (type) {
    case 0x200000:
        show({4230});
        bar.EnsureCurrentToolVisible(4230);
        break;
    case 512:
    case 1024:
    case 0x10000:
    case 0x80000:
        show({4424, 4425});
        bar.EnsureCurrentToolVisible(4424);
        break;
    case 0x20000:
        show({4389});
        break;
    case 0x40000:
        show({4510, 4511, 4512, 4540, 4541, 4542});
        bar.EnsureCurrentToolVisible(4511);
        break;
    case 0x4000:
    case 0x8000:
        SetCurrentTool(43, 37, 0);
        break;
    case 2048:
        show({4284, 4285, 4286, 4287, 4288, 4294});
        bar.EnsureCurrentToolVisible(4284);
        break;
    case 8192:
        show({4284, 4285, 4286, 4287, 4288, 4294, 4418, 4419, 4420, 4421, 4422});
        bar.EnsureCurrentToolVisible(4284);
        break;
    case 256:
        show({4332, 4390, 4392, 4394, 4138});
        if (beads)
            show({4230});
        // Unlike the other cases, this one leaves the current tool alone unless
        // GetSelectedBarIndex gives -1.
        if (GetSelectedBarIndex() == -1)
            bar.EnsureCurrentToolVisible(4390);
        break;
    case 2:
        show({4219, 4186, 4187, 4188, 4189, 4190, 4191, 4509});
        bar.EnsureCurrentToolVisible(4219);
        break;
    case 64:
        show({4233, 4186, 4187, 4188, 4189, 4190, 4191, 4509});
        bar.EnsureCurrentToolVisible(4233);
        break;
    case 0x400000:
    case 0x800000:
        break;
    // Works the other way round: shows everything, then hides the buttons that belong to the types
    // handled above. Type 16, for example, is in the bead list, so it keeps 4230 and is offered
    // 4390 as its tool.
    default:
        bar.ShowAllToolButtons(TRUE);
        for (int id : {4219, 4233, 4186, 4187, 4188, 4189, 4190, 4191, 4509, 4284, 4285, 4286, 4287, 4288, 4294,
                       4418, 4419, 4420, 4421, 4422})
            bar.ShowToolButton(id, FALSE);
        if (!beads)
            bar.ShowToolButton(4230, FALSE);
        bar.EnsureCurrentToolVisible(type == 1 || type == 4096 ? 4389 : 4390);
        break;
    }
}

// With now FALSE the work is only queued as command 4998, and further requests merge into that one
// while it is pending. With now TRUE the menu, toolbars and stitch buttons are rebuilt at once.
void CMainFrame::RebuildMenus(BOOL now)
{
    if (!now) {
        if (!m_rebuildPending)
            PostMessage(WM_COMMAND, MAKEWPARAM(4998, 0), 0);
        m_rebuildPending = true;
        return;
    }
    // The frame caption follows the design's own title.
    if (CTavelDoc* document = ::GetActiveDocument())
        document->CDocument::SetTitle(document->CDocument::GetTitle());
    // Cleared before the print preview check; otherwise a rebuild skipped there would leave the
    // flag set and block every later queued request.
    m_rebuildPending = false;
    if (IsPrintPreview())
        return;

    CTavelDoc* childDocument = nullptr;
    if (CMDIChildWnd* child = MDIGetActive()) {
        if (CView* view = child->GetActiveView())
            childDocument = dynamic_cast<CTavelDoc*>(view->GetDocument());
    }
    // The design of the active window, quietly, for the rest of the
    // rebuild; without one the active design stays.
    CActiveDocumentScope scope(childDocument ? childDocument : ::GetActiveDocument());
    RefreshStitchBar();
    // The information bar's panes differ between design types.
    RefreshInfoBarAll();
    CTavelDoc* document = ::GetActiveDocument();
    const int type = document ? document->GetDesignType() : 0;
    const bool ordinary = document && type != 0x400000 && type != 0x800000;

    if (ordinary) {
        if (!m_stitchBar->IsVisible())
            RelayoutToolbars();
        m_standardBar.LoadButtons(128);
        if (!CanUseImagingControl()) {
            m_standardBar.HideButton(4100, TRUE);
            m_standardBar.Refresh();
        }
    } else {
        HideStitchWidthsWindow();
        // Remembers whether a bar really went away, so the layout is redone only when needed.
        bool hidden = false;
        for (CFrameToolBar* bar : {static_cast<CFrameToolBar*>(m_layerBar.get()), static_cast<CFrameToolBar*>(m_stitchBar.get())}) {
            if (bar->IsVisible()) {
                bar->SetVisible(FALSE);
                hidden = true;
            }
        }
        if (m_strandsBar->m_hWnd && m_strandsBar->IsVisible()) {
            ShowControlBar(m_strandsBar.get(), FALSE, FALSE);
            hidden = true;
        }
        m_standardBar.LoadButtons(type == 0x800000 ? 465 : GetMainFrameResourceId());
        if (hidden)
            RelayoutToolbars();
    }
    for (DocBar bar : {kFileBar, kEditBar, kDrawBar, kTextBar, kViewsBar, kPaletteBar, kToolsBar, kMotifBar,
                       kWindowBar, kConvertBar, kBorderBar, kObjectBar, kPageLayoutEditBar, kAnnotateBar})
        m_docBars[bar].UpdateForDocument();

    HMENU menu = nullptr;
    if (!document) {
        menu = LoadMenu(nullptr, (UINT)GetMainFrameResourceId());
    } else {
        m_standardBar.HideButton(4136, type == 64);
        m_standardBar.HideButton(4030, type == 4 || type == 256);
        m_standardBar.HideButton(4134, type != 4);
        m_standardBar.Refresh();
        // The order of the tests below matters: a template of a page type gets menu 241, not 324.
        const bool page = type == 0x4000 || type == 0x8000;
        // The browser, like no design, has no chart to edit: it takes the
        // frame's own menu, as it takes the frame's standard toolbar.
        menu = LoadMenu(nullptr, type == 0x400000 ? (UINT)GetMainFrameResourceId()
                                 : type == 0x800000 ? 325 : document->IsTemplate() ? 241 : page ? 324 : 188);
        ShowStitchesToolbar(!(page || type == 0x400000 || type == 0x800000));
        // Comes after UpdateForDocument has run on these bars, so hiding them here has the last
        // word.
        if (page || type == 0x400000 || type == 0x800000) {
            for (DocBar bar : {kEditBar, kDrawBar, kTextBar, kPaletteBar, kMotifBar, kBorderBar, kObjectBar,
                               kAnnotateBar})
                m_docBars[bar].SetVisible(FALSE);
        } else {
            m_docBars[kPageLayoutEditBar].SetVisible(FALSE);
        }
    }
    // If loading failed, the installed menu stays. Otherwise the new menu is installed before the
    // old one is destroyed, so the frame never points at a dead handle; IsMenu skips a handle that
    // is already gone.
    if (menu) {
        MDISetMenu(menu, GetWindowMenuPopup(menu));
        if (m_ownedMenu && m_ownedMenu != menu && IsMenu(m_ownedMenu))
            DestroyMenu(m_ownedMenu);
        m_ownedMenu = menu;
    }
    RebuildRecentMenus();
    // Works on whatever menu the frame has, so it must follow MDISetMenu.
    RemoveAllUnavailableCommands();
    RebuildShapeMenus();

    if (document) {
        m_stitchBar->ShowAllToolButtons(FALSE);
        // Strand counts only mean something in blackwork.
        const bool strands = type == 4;
        if (!strands)
            HideStitchWidthsWindow();
        // Comparing with FALSE turns the BOOL into a true bool, so the bar is toggled only when
        // its state differs from the wanted one.
        if (m_strandsBar->m_hWnd && (m_strandsBar->IsVisible() != FALSE) != strands)
            ShowControlBar(m_strandsBar.get(), strands, FALSE);
        const bool layered = type == 4 || type == 256;
        m_layerBar->SetVisible(layered);
        if (layered)
            m_layerBar->SetCurrentLayer(m_layerBar->GetCurrentLayer());
        SetStitchButtonsForType(document);
        // Tool 37 is kept only for the two page types; moving to another type resets the tool.
        if (GetCurrentToolId() == 37 && type != 0x4000 && type != 0x8000)
            SetCurrentTool(0, 0, 0);
        const char* typeMenus[] = {"Needlepoint", "Hardanger", "Crochet"};
        // Index of the one menu title that stays. Type 64 gives 2, so "Needlepoint" and
        // "Hardanger" go and "Crochet" remains; other types without a title give -1 and lose all
        // three.
        const int keep = type == 16 ? 0 : type == 128 ? 1 : type == 64 ? 2 : -1;
        for (int i = 0; i < 3; ++i) {
            if (i != keep)
                RemoveMenuItemsByText(typeMenus[i]);
        }
    }
    UpdateObjectToolbar();
    InsertNewDesignMenu();
    RefreshToolbars();
    RelayoutToolbars();
    // Windows does not repaint the menu bar by itself when items change after the menu is
    // installed, so this comes after the last edit.
    DrawMenuBar(m_hWnd);
}
