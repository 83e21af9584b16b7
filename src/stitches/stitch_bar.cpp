/*
 * Keeps a set of button windows in step with the active document's stitch library and turns
 * clicks, drops and menu commands into tool and library changes. Refresh works out the wanted
 * count, repairs the selection and posts a layout; the layout command arrives in OnCommand and
 * runs RecalcButtons, which makes, destroys and places the windows. The constructor publishes the
 * bar through g_bar and the request handlers, so other code reaches it without holding a pointer.
 * A button's index, its window id and its stitch's library position are the same number, which
 * painting, tooltips and moves rely on.
 */
#include "stitches/stitch_bar.h"

#include "document/active_document.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "foundation/small_controls.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/frame_wnd.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_styles.h"
#include "shell/current_tool_button.h"
#include "shell/main_frame.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_code_kinds.h"
#include "stitches/stitch_command.h"
#include "stitches/stitch_definition.h"
#include "stitches/stitch_library.h"
#include "stitches/stitch_library_dialogs.h"
#include "stitches/stitch_type_dlg.h"
#include "stitches/stitch_widths_window.h"
#include "tools/current_tool.h"
#include "view/screen_palette.h"

#include <algorithm>
#include <cstring>

namespace {

CStitchBar* g_bar = nullptr;

constexpr DWORD kBarExtras = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

// Any other type gets a wanted count of 0 in Refresh, which removes the buttons and brings the
// bar's width to 0.
bool HasStitchBar(int type)
{
    return type == DESIGN_NEEDLEPOINT || type == DESIGN_CROCHET || type == DESIGN_HARDANGER;
}

CStitchLibrary* ActiveLibrary()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? &document->GetStitchLibrary() : nullptr;
}

int ActiveDesignType()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetDesignType() : 0;
}

void RequestRefresh()
{
    if (g_bar)
        g_bar->Refresh();
}

int RequestSelectedIndex()
{
    return g_bar ? g_bar->GetSelectedIndex() : -1;
}

void RequestInvalidate()
{
    // The bar object exists before its window does, so the window is tested as well as the
    // pointer.
    if (g_bar && g_bar->m_hWnd)
        g_bar->InvalidateRect(nullptr, TRUE);
}

bool IsBarMenuCommand(int id)
{
    return id == 4179 || id == 4192 || id == 4902 || id == 4903 || id == 4905;
}

} // namespace

BEGIN_MESSAGE_MAP(CStitchBar, CDragButtonBar)
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CStitchBar::CStitchBar() : CDragButtonBar(STITCH_BAR_LAYOUT_COMMAND)
{
    // The button objects are all made here without windows; RecalcButtons later gives windows to
    // the first m_created of them. They share one drag record, which OnButtonDropped reads and
    // clears.
    for (auto& button : m_buttons) {
        button = std::make_unique<CStitchBarButton>(this);
        button->SetDragRecord(&m_drag);
    }
    g_bar = this;
    StitchBarRequests requests;
    requests.refresh = &RequestRefresh;
    requests.selectedIndex = &RequestSelectedIndex;
    requests.invalidate = &RequestInvalidate;
    SetStitchBarRequests(requests);
}

CStitchBar::~CStitchBar()
{
    // Only the bar that is published now withdraws itself; otherwise destroying an older bar would
    // remove the handlers of a newer one.
    if (g_bar != this)
        return;
    g_bar = nullptr;
    // With empty requests the selected index reads as -1 and refresh and repaint calls do nothing.
    SetStitchBarRequests(StitchBarRequests{});
}

CStitchBarButton* CStitchBar::GetButton(int index)
{
    return index >= 0 && index < STITCH_BAR_BUTTONS ? m_buttons[(size_t)index].get() : nullptr;
}

CSize CStitchBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    CSize size = CDialogBar::CalcFixedLayout(stretch, horizontal);
    RECT frame{};
    if (CMainFrame* main = GetMainFrame(); main && main->m_hWnd)
        main->GetWindowRect(&frame);
    // A fifteenth of the frame's width but at least 40 pixels: 1500 gives 100, while 450 would
    // give 30 and is raised to 40. Without a frame window the rectangle stays empty and the
    // minimum applies.
    size.cx = m_wanted != 0 ? std::max(40, (int)(frame.right - frame.left) / 15) : 0;
    return size;
}

void CStitchBar::OnSetFocus(CWnd*)
{
    // Focus that reaches the bar is handed on, so keyboard input goes to the main frame.
    Default();
    if (CMainFrame* main = GetMainFrame(); main && main->m_hWnd)
        main->SetFocus();
}

void CStitchBar::OnSize(UINT, int, int)
{
    Default();
    // A layout hands the tooltip control to each button it makes, so sizes that arrive before that
    // control has a window post nothing.
    if (m_toolTip.m_hWnd)
        PostLayout();
}

BOOL CStitchBar::OnCommand(WPARAM wParam, LPARAM)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // The layout command is 258 and button ids end at 256, so the two cannot be confused.
    if (id == STITCH_BAR_LAYOUT_COMMAND && code == 0)
        RecalcButtons(FALSE);
    else if (code == 0 && id >= 0 && id < m_created)
        SelectButton(id);
    return TRUE;
}

CString CStitchBar::GetToolTipText(int id) const
{
    CString text;
    if (id < 0 || id >= m_wanted)
        return text;
    // The name is cut to 79 characters, which with the terminator fills the 80-character text
    // buffer of a Win32 tooltip notification.
    if (CStitchLibrary* library = ActiveLibrary())
        if (const CStitchDefinition* stitch = library->GetAt(id))
            text = stitch->GetName().Left(79);
    return text;
}

void CStitchBar::RepaintButton(int index)
{
    // Callers pass old and new selections unchecked; -1 for no selection ends here.
    if (index < 0 || index >= m_created)
        return;
    if (CStitchBarButton* button = GetButton(index); button && button->m_hWnd)
        button->InvalidateRect(nullptr, FALSE);
}

void CStitchBar::Refresh()
{
    CStitchLibrary* library = ActiveLibrary();
    // m_wanted is the goal and m_created what exists; the two can differ until the posted layout
    // has run.
    m_wanted = library && HasStitchBar(ActiveDesignType()) ? std::min(library->GetCount(), STITCH_BAR_BUTTONS) : 0;
    // With selection 5 and only 3 stitches left the selection becomes 2, and with none left -1. A
    // selection that is already -1 stays so.
    if (m_selection >= 0 && m_selection >= m_wanted) {
        m_selection = m_wanted - 1;
        if (m_selection == -1) {
            // The bar's stitch is gone: the stitch tools fall back to the
            // full stitch.
            if (CurrentStitchIsBarStitch())
                SelectStitchCommand(4389, FALSE);
            SetCurrentToolButton(4389, TRUE);
        } else {
            // m_selection is already corrected, so code that asks for the selected bar stitch
            // during this command gets the new one.
            if (CurrentStitchIsBarStitch())
                SelectStitchCommand(4914, FALSE);
            // Bar buttons are passed as negated indexes, which keeps them apart from positive
            // command ids such as 4389.
            SetCurrentToolButton(-m_selection, TRUE);
        }
    }
    if (m_hWnd)
        PostLayout();
}

void CStitchBar::RecalcButtons(BOOL force)
{
    if (!m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    // The panel keeps its size and is pinned to the bar's top right corner; the buttons then share
    // what is left below it.
    if (m_panel && m_panel->m_hWnd) {
        RECT panel{}, screen = client;
        m_panel->GetWindowRect(&panel);
        // The RECT is treated as two points, the lower right corner here and the upper left in the
        // next call.
        ClientToScreen((POINT*)&screen.right);
        ClientToScreen((POINT*)&screen);
        const int w = panel.right - panel.left, h = panel.bottom - panel.top;
        m_panel->SetWindowPos(nullptr, screen.right - w, screen.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
        client.top += h;
    }
    // The arrangement holds references, so the call updates this bar's own count, columns and
    // flag.
    ArrangeBarButtons({this, m_toolTip, m_created, m_columns, m_geometry, m_hadStitches}, m_wanted, client, force,
                      [this](int i) -> CBarDragButton* { return GetButton(i); });
}

void ArrangeBarButtons(const BarButtonArrangement& bar, int wanted, const RECT& area, BOOL force,
                       const std::function<CBarDragButton*(int)>& buttonAt)
{
    bool changed = false;
    while (bar.created != wanted) {
        if (bar.created > wanted) {
            // Windows are removed from the end, and the count rises only after a successful
            // creation, so buttons 0 to created - 1 are the ones with windows.
            buttonAt(--bar.created)->DestroyOnBar(bar.toolTip);
        } else {
            // Without this exit a creation that keeps failing would loop for ever.
            if (!buttonAt(bar.created)->CreateOnBar(bar.bar, (UINT)bar.created, bar.toolTip))
                break;
            bar.created++;
        }
        changed = true;
    }
    if (bar.created == 0) {
        bar.geometry.Forget();
    } else {
        const StitchBarLayout layout = LayOutStitchBar(area.right - area.left, area.bottom - area.top, bar.created);
        bar.columns = layout.columns;
        const int bw = layout.buttonWidth, bh = layout.buttonHeight;
        // Update stands first so that force or changed cannot short-circuit it. The bottom edge is
        // part of the comparison because the rows are measured from there.
        if (bar.geometry.Update(bw, bh, bar.columns, area.bottom) || force || changed) {
            for (int i = 0; i < bar.created; i++) {
                CBarDragButton* button = buttonAt(i);
                // With 3 columns, button 4 goes to column 1 of the second row from the bottom, its
                // top at area.bottom - 2 * bh.
                button->MoveWindow(area.left + (i % bar.columns) * bw, area.bottom - bh - (i / bar.columns) * bh, bw,
                                   bh, FALSE);
                button->InvalidateRect(nullptr, FALSE);
            }
        }
    }
    // The flag changes before the frame is asked to lay out, so a layout that comes back here does
    // not ask again.
    if ((wanted != 0) != bar.hadButtons) {
        bar.hadButtons = wanted != 0;
        if (CMainFrame* main = GetMainFrame())
            main->RecalcLayoutUnlessSuspended();
    }
}

void CStitchBar::SelectButton(int index)
{
    // Invalidating only queues the paint, so the old button is drawn after m_selection has changed
    // and appears unselected.
    RepaintButton(m_selection);
    m_selection = index;
    if (index >= 0 && index < m_created) {
        RepaintButton(index);
        SelectStitchCommand(4914, TRUE);
        SetCurrentToolButton(-index, TRUE);
    }
    if (CMainFrame* main = GetMainFrame(); main && main->m_hWnd)
        main->SetFocus();
}

void CStitchBar::SetSelection(int index)
{
    const int previous = m_selection;
    m_selection = index;
    RepaintButton(previous);
    RepaintButton(index);
}

// Suspending saves the selection and reports -1 until it is resumed. The calls must pair up: a
// second suspend in a row would save -1 over the real selection.
void CStitchBar::SuspendSelection(BOOL suspend)
{
    if (suspend) {
        m_savedSelection = m_selection;
        m_selection = -1;
    } else {
        m_selection = m_savedSelection;
    }
    if (m_savedSelection >= 0 && m_savedSelection < STITCH_BAR_BUTTONS)
        RepaintButton(m_savedSelection);
}

void CStitchBar::AttachPanel(CWnd* panel)
{
    // The bar does not own the panel; null detaches it and gives its space back to the buttons at
    // the next layout.
    m_panel = panel;
    // The popup takes its final size before the layout is posted, since RecalcButtons reads its
    // height.
    if (auto* popup = dynamic_cast<CPopupDialog*>(panel); popup && popup->m_hWnd)
        popup->FitToControls();
    if (CMainFrame* main = GetMainFrame())
        main->RecalcLayoutUnlessSuspended();
    if (m_hWnd)
        PostLayout();
}

int CStitchBar::IndexOfButtonId(int id) const
{
    for (int i = 0; i < m_created; i++)
        if (m_buttons[(size_t)i]->m_hWnd && m_buttons[(size_t)i]->GetDlgCtrlID() == id)
            return i;
    // An id that matches no button window gives 0, the same answer as the first button.
    return 0;
}

void CStitchBar::OnButtonDropped()
{
    const int from = IndexOfButtonId(m_drag.draggedId);
    const int to = IndexOfButtonId(m_drag.targetId);
    // A button dropped on itself moves nothing but is still selected below.
    if (from != to)
        if (CStitchLibrary* library = ActiveLibrary()) {
            library->Move(from, to);
            // Count and geometry are unchanged after a move, so force is needed to get the buttons
            // repainted in their new order.
            RecalcButtons(TRUE);
        }
    SelectButton(to);
    m_drag.draggedId = 0;
    m_drag.targetId = 0;
}

StitchBarLayout LayOutStitchBar(int width, int height, int count)
{
    StitchBarLayout layout;
    if (count <= 0 || width <= 0 || height <= 0)
        return layout;
    int s = 2;
    // The number of squares that fit cannot grow with s, so the first failure ends the search. For
    // 20 buttons in 100 by 300, size 33 gives 9 * 3 = 27 places and 34 only 8 * 2 = 16, so s stays
    // 33.
    while ((height / (s + 1)) * (width / (s + 1)) >= count)
        s++;
    // When even 2-pixel squares do not fit, the grid falls back to one column per pixel.
    if ((height / s) * (width / s) < count)
        s = 1;
    layout.columns = std::max(1, width / s);
    // Dividing the width again shares out what whole squares leave over: size 40 in a width of 100
    // gives 2 columns of 50.
    layout.buttonWidth = width / layout.columns;
    // Rows are rounded up: 20 buttons in 3 columns need 7 rows, and 300 / 7 = 42 is cut to the
    // width of 33.
    layout.buttonHeight = std::min(height / ((count + layout.columns - 1) / layout.columns), layout.buttonWidth);
    return layout;
}

// The buttons.

void CStitchBarButton::OnPressed(int id)
{
    m_bar->SelectButton(id);
}

void CStitchBarButton::OnDropped()
{
    m_bar->OnButtonDropped();
}

HMENU CStitchBarButton::BuildMenu()
{
    // The type changes only the wording of the library entry; its id stays 4179.
    const int type = ActiveDesignType();
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 4902, "Remove Unused Stitches");
    AppendMenu(menu, MF_STRING, 4179,
               type == DESIGN_CROCHET     ? "Crochet Library..."
               : type == DESIGN_HARDANGER ? "Hardanger Library..."
                                          : "Needlepoint Library...");
    AppendMenu(menu, MF_STRING, 4192, "Change Toolbar...");
    return menu;
}

bool CStitchBarButton::IsFrameMenuCommand(int id) const
{
    return IsBarMenuCommand(id);
}

void CStitchBarButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    HDC dc = item->hDC;
    RECT r = item->rcItem;
    const int index = (int)item->CtlID;
    RealizeScreenPalette(dc);
    const bool selected = index == m_bar->GetSelectedIndex();
    // The grey laid over this fill is inset by 2 pixels, so white or black remains as a frame that
    // marks the selection.
    FillRect(dc, &r, (HBRUSH)GetStockObject(selected ? WHITE_BRUSH : BLACK_BRUSH));
    InflateRect(&r, -2, -2);
    HBRUSH grey = CreateSolidBrush(selected ? RGB(192, 192, 192) : RGB(144, 144, 144));
    FillRect(dc, &r, grey);
    DeleteObject(grey);
    // The button holds no stitch pointer; it looks the stitch up at each paint and stays plain
    // grey if there is none.
    CStitchLibrary* library = ActiveLibrary();
    const CStitchDefinition* stitch = library ? library->GetAt(index) : nullptr;
    if (!stitch)
        return;
    CDC* cdc = CDC::FromHandle(dc);
    // Block mode picks its own colour from the kind of stitch, so the black passed here has no
    // effect.
    stitch->DrawInBox(cdc, STITCH_BOX_BLOCK, r.left, r.top, r.right - r.left, r.bottom - r.top, RGB(0, 0, 0),
                      nullptr);
}

// The free functions.

CStitchBar* GetStitchBar()
{
    return g_bar;
}

BOOL CreateStitchBar(CFrameWnd* frame, CStitchBar& bar)
{
    if (!bar.Create(frame, STITCH_BAR_TEMPLATE, 0x1400 | WS_VISIBLE))
        return FALSE;
    bar.SetWindowText("Stitch Bar");
    bar.SetBarStyle(bar.GetBarStyle() | kBarExtras);
    // Docking has to be enabled on the bar before DockControlBar can dock it.
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_RIGHT);
    return TRUE;
}

// A known command returns TRUE even when there is no document or the user answers No; only an
// unknown id gives FALSE.
BOOL RunStitchBarCommand(int id)
{
    CTavelDoc* document = GetActiveDocument();
    switch (id) {
    case 4179:
        RunStitchLibraryDialog();
        return TRUE;
    case 4192:
        RunToolbarStitchesDialog();
        return TRUE;
    case 4902:
        if (document && AskYesNo("Remove Stitches", "Do you wish to remove unused stitches from the toolbar?"))
            document->GetStitchLibrary().RemoveUnused();
        return TRUE;
    case 4903:
        if (document && AskYesNo("Remove Stitches", "Do you wish to remove all stitches from the toolbar?"))
            document->GetStitchLibrary().RemoveAll();
        return TRUE;
    case 4904:
        SetCurrentTool(4, 116, 0);
        return TRUE;
    case 4905:
        if (document)
            document->GetStitchLibrary().RemoveSelectedBarStitch();
        return TRUE;
    case 4376:
        RunStitchTypeCommand();
        return TRUE;
    case 4183:
    case 4184:
        // Both ids open the same window and differ only in the flag: TRUE for 4183, FALSE for
        // 4184.
        ShowStitchWidthsWindow(id == 4183);
        return TRUE;
    default:
        return FALSE;
    }
}
