/*
 * Shows the pieces of a garment as child panels of the view, each with a caption bar, a show/hide
 * button, room for one command button and an owner-drawn window that the piece paints itself. The
 * panel set creates the panels from the document and tiles them: closed ones along the bottom, the
 * instructions at the top, the other open ones in a grid between. A panel has to be created before
 * it is laid out, and its small buttons first come into being in that layout. Clicks in a piece
 * window go straight to the piece, while the small buttons report to their panel as commands. The
 * shown flag of a panel drives the tiling, the button captions and the tool tips alike.
 */
#include "knitting/panels/garment_panel_windows.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/scroll_step.h"
#include "knitting/knit_garment.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel_set.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/tool_tip_messages.h"
#include "platform/windows/window_styles.h"
#include "foundation/dialog_helpers.h"
#include "foundation/top_down_pixels.h"
#include "image/imaging_loader.h"
#include "platform/imaging/imaging_control.h"
#include "shell/program_files.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr UINT kShowHideId = 2099;
constexpr UINT kCommandId = 2100;
constexpr UINT kPieceWindowId = 2101;
constexpr UINT kScrollBarId = 4001;

} // namespace

BEGIN_MESSAGE_MAP(CGarmentPieceButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CGarmentPieceButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !m_hWnd || !m_piece)
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    const CRect rect = item->rcItem;
    dc->FillSolidRect(&rect, m_piece->GetBackColour());
    m_piece->Paint(dc, rect.left, rect.top, rect.right, rect.bottom);
}

// The base class is not called, so this press takes no mouse capture and leads to no BN_CLICKED.
// The flag alone remembers it until the button goes up.
void CGarmentPieceButton::OnLButtonDown(UINT, CPoint)
{
    m_buttonDown = TRUE;
}

void CGarmentPieceButton::OnMouseMove(UINT flags, CPoint)
{
    // Without capture a release outside the window is never seen here. The first move back in
    // without MK_LBUTTON therefore drops the press, and a drag that began elsewhere cannot start
    // one.
    m_buttonDown = (flags & MK_LBUTTON) != 0 && m_buttonDown;
}

void CGarmentPieceButton::OnLButtonUp(UINT, CPoint)
{
    if (!m_buttonDown)
        return;
    // Cleared before the piece is called, so that messages handled during OnClick find no press
    // pending.
    m_buttonDown = FALSE;
    if (m_piece)
        m_piece->OnClick();
}

// Chains to CGarmentPieceButton, so a click on the text still reaches the piece's OnClick.
BEGIN_MESSAGE_MAP(CGarmentInstructionsButton, CGarmentPieceButton)
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CGarmentInstructionsButton::CGarmentInstructionsButton(CGarmentInstructionsPiece* piece) : CGarmentPieceButton(piece) {}

CGarmentInstructionsPiece* CGarmentInstructionsButton::Instructions() const
{
    // The cast holds because the constructor accepts nothing but an instructions piece.
    return static_cast<CGarmentInstructionsPiece*>(m_piece);
}

void CGarmentInstructionsButton::CreateScrollBar()
{
    // The bar is a child of this window, which must exist by now. It starts with no size and gets
    // its place in OnSize; a second call does nothing.
    if (!m_bar.m_hWnd)
        m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarId);
}

int CGarmentInstructionsButton::GetScrollPosition() const
{
    return m_bar.m_hWnd ? m_bar.GetScrollPos() : 0;
}

void CGarmentInstructionsButton::OnSize(UINT type, int cx, int cy)
{
    CButton::OnSize(type, cx, cy);
    if (m_bar.m_hWnd)
        m_bar.MoveWindow(cx - 20, 0, 20, cy);
}

void CGarmentInstructionsButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    CGarmentInstructionsPiece* piece = Instructions();
    if (!item || !m_hWnd || !piece || !GetActiveDocument())
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    CRect rect = item->rcItem;
    dc->FillSolidRect(&rect, 0xFFFFFF);
    // The whole window, the scroll bar's strip too: the text's right
    // margin of 50 keeps the lines clear of the bar's 20 pixels.
    piece->PaintText(dc, rect, GetScrollPosition());
    if (m_bar.m_hWnd) {
        // SIF_POS is left out, so the bar keeps its position, pulled back if the new range is
        // shorter. With 40 lines in all and 10 to a page, the range 0 to 40 lets the bar reach 40
        // - 10 + 1 = 31.
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMin = 0;
        info.nMax = piece->GetTotalLines();
        info.nPage = (UINT)piece->GetLinesPerPage();
        m_bar.SetScrollInfo(&info, TRUE);
    }
}

void CGarmentInstructionsButton::Scroll(UINT code, int thumb)
{
    CGarmentInstructionsPiece* piece = Instructions();
    if (!piece || !m_bar.m_hWnd)
        return;
    const int p = m_bar.GetScrollPos();
    // Both figures set the limits of the step: 10 lines a page out of 40 give a page step of 9 and
    // a last position of 31, the same end that DrawItem gives the bar.
    const int page = piece->GetLinesPerPage(), total = piece->GetTotalLines();
    // A page keeps one line of the last in view; the thumb moves the text
    // where it is let go, not while it is dragged.
    const int next = ScrolledPosition((int)code, p, thumb, ScrollStep{1, page - 1, 0, total - page + 1, false});
    if (next != p) {
        m_bar.SetScrollPos(next);
        piece->MarkScrolled();
        // No erase is needed, as DrawItem fills the whole rectangle before the text is painted.
        Invalidate(FALSE);
    }
}

void CGarmentInstructionsButton::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    Scroll(code, (int)position);
    CButton::OnVScroll(code, position, bar);
}

BOOL CGarmentInstructionsButton::OnMouseWheel(UINT, short delta, CPoint)
{
    // Three lines a notch, as the design view scrolls its rows.
    Scroll(SB_THUMBPOSITION, GetScrollPosition() - delta / 40);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CSkinnedButton, CButton)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CString CSkinnedButton::GetSkinFile(const char* state)
{
    // The caption picks the picture: "Show" in the state "over" gives btn_show_over.bmp. A button
    // must therefore have its text before it is measured or drawn.
    CString text;
    if (m_hWnd)
        GetWindowText(text);
    std::string name;
    const std::string caption = text.GetString();
    for (size_t i = 0; i < caption.size(); ++i) {
        // Plain char may be signed, and then the tests against 0xC3 and 233 would never match and
        // tolower could get a negative value.
        const unsigned char c = (unsigned char)caption[i];
        if (c == 0xC3 && i + 1 < caption.size() && (unsigned char)caption[i + 1] == 0xA9) {
            name += 'e'; // an e acute written as UTF-8
            ++i;
        } else if (c == 233) {
            // The same letter as a single byte, as in Latin-1.
            name += 'e';
        } else {
            name += (char)std::tolower(c);
        }
    }
    CString path;
    GetProgramFilePath(&path, ("btn_" + name + "_" + state + ".bmp").c_str());
    return path;
}

CSize CSkinnedButton::GetPreferredSize()
{
    // The "click" picture gives the size for all three states. Load returns 0 on success; if it
    // fails, or there is no control, the button is 10 by 10.
    CLead* control = AfxGetMainWnd() ? GetPictureControl() : nullptr;
    if (!control || control->Load(GetSkinFile("click")) != 0)
        return CSize(10, 10);
    return CSize((int)control->GetBitmapWidth(), (int)control->GetBitmapHeight());
}

void CSkinnedButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    CLead* control = AfxGetMainWnd() ? GetPictureControl() : nullptr;
    if (!control)
        return;
    // Pressed wins over hovered.
    const char* state = (item->itemState & ODS_SELECTED) ? "click" : m_hovered ? "over" : "off";
    // The control serves here just to decode the file, so it is kept from repainting meanwhile. It
    // is switched back on below whether or not the picture loads.
    control->SetAutoRepaint(FALSE);
    std::vector<std::uint32_t> pixels;
    if (control->Load(GetSkinFile(state)) == 0 && control->GetPixelsBgrx(pixels)) {
        const int width = (int)control->GetBitmapWidth(), height = (int)control->GetBitmapHeight();
        // The drawing call gets a bare pointer, so the buffer must really hold the whole picture:
        // 24 by 18 needs 432 values. The casts make the product in size_t, not int.
        if (width > 0 && height > 0 && pixels.size() >= (size_t)width * (size_t)height) {
            const RECT at{item->rcItem.left, item->rcItem.top, item->rcItem.left + width, item->rcItem.top + height};
            DrawTopDownPixels(item->hDC, at, pixels.data(), width, height);
        }
    }
    control->SetAutoRepaint(TRUE);
}

void CSkinnedButton::OnMouseMove(UINT flags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    // During a press CButton holds the capture, so points outside the client area arrive too and
    // end the hover. Otherwise no move comes after the cursor leaves, and the panel's OnSetCursor
    // calls ClearHover instead.
    const BOOL hovered = client.PtInRect(point);
    if (hovered != m_hovered) {
        m_hovered = hovered;
        Invalidate(TRUE);
    }
    CButton::OnMouseMove(flags, point);
}

void CSkinnedButton::ClearHover()
{
    if (!m_hovered)
        return;
    m_hovered = FALSE;
    if (m_hWnd)
        Invalidate(TRUE);
}

BEGIN_MESSAGE_MAP(COutlinePanel, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

COutlinePanel::COutlinePanel(CGarmentPiece* piece, bool instructions) : m_piece(piece)
{
    // The flag must be true just for a piece that really is a CGarmentInstructionsPiece, as the
    // static_cast checks nothing.
    if (instructions)
        m_window = std::make_unique<CGarmentInstructionsButton>(static_cast<CGarmentInstructionsPiece*>(piece));
    else
        m_window = std::make_unique<CGarmentPieceButton>(piece);
}

COutlinePanel::~COutlinePanel() = default;

BOOL COutlinePanel::CreatePanel(CWnd* parent, UINT id)
{
    CString name;
    m_piece->GetName(&name);
    if (!Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent, id))
        return FALSE;
    if (m_tip.Create(this))
        m_tip.Activate(TRUE);
    m_window->Create(name, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this, kPieceWindowId);
    // Has to follow the window's creation, since the bar is its child.
    if (auto* instructions = dynamic_cast<CGarmentInstructionsButton*>(m_window.get()))
        instructions->CreateScrollBar();
    return TRUE;
}

int COutlinePanel::TextHeight(const char* text, int* width)
{
    CClientDC dc(this);
    const CSize size = dc.GetTextExtent(text, (int)std::strlen(text));
    if (width)
        *width = size.cx;
    return size.cy;
}

CSize COutlinePanel::GetPreferredSize()
{
    if (!m_window || !m_hWnd)
        return CSize(0, 0);
    int outlineWidth = 0, showWidth = 0;
    const int outlineHeight = TextHeight("Outline Window", &outlineWidth);
    const int showHeight = TextHeight("Show", &showWidth);
    // The size of a closed panel. Texts 100 and 35 wide and 16 high each give 118 by 52.
    return CSize(std::max(outlineWidth, showWidth) + 18, outlineHeight + showHeight + 20);
}

void COutlinePanel::Layout()
{
    if (!m_hWnd || !m_window->m_hWnd)
        return;
    // Done once, on the first layout. LPSTR_TEXTCALLBACK makes the tip ask for its text each time
    // through OnNotify, so it follows the shown state.
    if (!m_buttonsCreated) {
        m_command.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this, kCommandId);
        m_showHide.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this, kShowHideId);
        if (m_tip.m_hWnd) {
            m_tip.AddTool(&m_command, LPSTR_TEXTCALLBACK);
            m_tip.AddTool(&m_showHide, LPSTR_TEXTCALLBACK);
        }
        m_buttonsCreated = TRUE;
    }
    const int th = TextHeight("Outline window");
    CRect area;
    GetClientRect(&area);
    area.DeflateRect(5, 5);
    // Clears the caption bar that OnPaint draws: with text 16 high the bar ends at 22 and the
    // buttons start at 5 + 16 + 6 = 27.
    area.top += th + 6;
    int x = area.left;
    // The text comes before the measuring, because GetPreferredSize finds the picture by the
    // caption.
    m_showHide.SetWindowText(m_shown ? "Hide" : "Show");
    const CSize showSize = m_showHide.GetPreferredSize();
    m_showHide.MoveWindow(x, area.top, showSize.cx, showSize.cy);
    x += showSize.cx + 6;
    // At most the piece's first button is offered; a closed panel or a piece without buttons
    // shrinks the command button to nothing.
    const int parts = m_shown ? std::min(m_piece->GetButtonCount(), 1) : 0;
    if (parts > 0) {
        CString name;
        m_piece->GetButtonText(&name, 0);
        m_command.SetWindowText(name);
        const CSize size = m_command.GetPreferredSize();
        m_command.MoveWindow(x, area.top, size.cx, size.cy);
        x += size.cx + 2;
    } else {
        m_command.MoveWindow(0, 0, 0, 0);
    }
    // Continuing with text 16 high, a client area of 200 by 150 leaves the piece window at (9,
    // 55), 182 wide and 86 high.
    area.top += th + 8;
    area.DeflateRect(4, 4);
    // A panel moved to zero size would end up with left at 9 and right at -9, so negative extents
    // are cut to 0.
    if (area.right < area.left)
        area.right = area.left;
    if (area.bottom < area.top)
        area.bottom = area.top;
    m_window->MoveWindow(area.left, area.top, area.Width(), area.Height());
}

void COutlinePanel::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // Creating the panel can send a size message before the piece window exists.
    if (!m_window->m_hWnd)
        return;
    if (m_shown)
        Layout();
    else
        m_window->MoveWindow(0, 0, 0, 0);
}

void COutlinePanel::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CString caption;
    m_piece->GetName(&caption);
    CRect bar = client;
    // An unnamed piece still gets a bar of normal height, and the bar never reaches below the
    // client area.
    bar.bottom = std::min(client.bottom, client.top + TextHeight(caption.IsEmpty() ? "Outline window" : caption) + 6);
    DrawFramedText(&dc, caption, &bar, FALSE, m_piece->GetCaptionBackColour(), m_piece->GetCaptionTextColour());
    CRect rest(client.left, bar.bottom, client.right, client.bottom);
    if (rest.Height() > 0)
        Draw3DFrameFilled(&dc, &rest, m_piece->GetBackColour());
}

// Child windows pass WM_SETCURSOR to their parent first, so the panel hears of the cursor over its
// children as well as over itself.
BOOL COutlinePanel::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // The small buttons learn here that the cursor has left them.
    for (CSkinnedButton* button : {&m_command, &m_showHide})
        if (button->m_hWnd && (!window || window->m_hWnd != button->m_hWnd))
            button->ClearHover();
    return CWnd::OnSetCursor(window, hitTest, message);
}

BOOL COutlinePanel::PreTranslateMessage(MSG* msg)
{
    // Lets the tip see the mouse messages bound for the small buttons.
    if (m_tip.m_hWnd)
        m_tip.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

BOOL COutlinePanel::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == TTN_NEEDTEXT) {
        auto* tip = reinterpret_cast<TOOLTIPTEXT*>(lParam);
        // Tools added by window carry a window handle in idFrom, which is turned back into the
        // control id.
        const int id = (tip->uFlags & TTF_IDISHWND) ? ::GetDlgCtrlID((HWND)header->idFrom) : (int)header->idFrom;
        CString text;
        if (id == (int)kShowHideId)
            text = m_shown ? "Hide" : "Show";
        else if (id == (int)kCommandId)
            m_piece->GetButtonText(&text, 0);
        else
            return CWnd::OnNotify(wParam, lParam, result);
        // Copied into the structure's own buffer, because the local string is gone by the time the
        // tip reads it.
        std::strncpy(tip->szText, text.GetString(), sizeof tip->szText - 1);
        tip->szText[sizeof tip->szText - 1] = 0;
        tip->lpszText = tip->szText;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

BOOL COutlinePanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id == kShowHideId) {
        // Flipped before the view is asked for a layout, so that the tiling and captions work from
        // the new state.
        m_shown = !m_shown;
        if (CTavelView* view = GetActiveView())
            view->LayoutChildPanels();
        m_window->ShowWindow(m_shown ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && id == kCommandId) {
        m_piece->OnButton(0);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CGarmentPanelSet::Create(CWnd* view, CTavelDoc* document)
{
    if (!view || !document)
        return;
    // The panels keep using these pieces when they paint and lay out, so the pieces must outlive
    // them. Missing pieces are skipped, so an index is found again by the id 2200 + index, not by
    // its place in m_pieces.
    for (int index = 0; index < kPieceCount; ++index) {
        CGarmentPiece* piece = document->GetPiece(index);
        if (!piece)
            continue;
        auto panel = std::make_unique<COutlinePanel>(piece, false);
        if (panel->CreatePanel(view, 2200 + (UINT)index))
            m_pieces.push_back(std::move(panel));
    }
    if (CGarmentInstructionsPiece* instructions = document->GetInstructionsPiece()) {
        m_instructions = std::make_unique<COutlinePanel>(instructions, true);
        if (!m_instructions->CreatePanel(view, 2209))
            m_instructions.reset();
        else
            m_instructions->SetValue(1); // the main panel
    }
}

void CGarmentPanelSet::Layout(int width, int height)
{
    if (width < 1 || height < 1)
        return;
    // Closed panels line up from the bottom left, a row at a time.
    int x = 0, y = height;
    // y is the top of the highest closed row, so 0 to y stays free for open panels. In a view 300
    // by 400, panels of 118 by 52 go to (0, 348) and (118, 348); a third would end at 354 and
    // starts a new row at (0, 296).
    auto placeClosed = [&](COutlinePanel* panel) {
        const CSize size = panel->GetPreferredSize();
        if (x > 0 && x + size.cx > width)
            x = 0;
        if (x == 0)
            y -= size.cy;
        panel->MoveWindow(x, y, size.cx, size.cy);
        panel->Invalidate();
        x += size.cx;
    };
    std::vector<COutlinePanel*> open;
    for (auto& panel : m_pieces) {
        if (!panel->GetPiece()->IsInGarment())
            continue;
        if (panel->IsShown())
            open.push_back(panel.get());
        else
            placeClosed(panel.get());
    }
    const int k = (int)open.size();
    int top = 0;
    // Comes after the closed pieces, whose rows settle y. With y at 348 the open instructions get
    // all 348 when no other panel is open, else 232. When closed they may take a further row
    // themselves, so the rest is worked out afterwards.
    if (m_instructions) {
        if (m_instructions->IsShown()) {
            const int textHeight = k == 0 ? y : y * 2 / 3;
            m_instructions->MoveWindow(0, 0, width, textHeight);
            top = textHeight;
        } else {
            placeClosed(m_instructions.get());
        }
    }
    const int rest = std::max(0, y - top);
    if (k > 0) {
        // The largest square cell that gives every open panel a place,
        // with rows half as tall as the cells.
        int side = width, columns = 1, rows = 1;
        // Both counts are rounded up. For three panels in 300 by 400 the loop stops at a side of
        // 199, with 2 columns and 2 rows.
        while (columns * rows < k && side > 1) {
            --side;
            columns = (width + side - 1) / side;
            rows = (rest / 2 + side - 1) / side;
        }
        // With less than 2 pixels of height the row count comes out as 0, which would break the
        // divisions below.
        rows = std::max(rows, 1);
        // The grid can overshoot, so the columns are counted again. Two panels in 300 by 600 stop
        // at 2 by 2, and this makes it one column with panels of 300 by 300.
        columns = std::max((k + rows - 1) / rows, 1);
        const int panelWidth = width / columns, panelHeight = rest / rows;
        for (int n = 0; n < k; ++n) {
            // Filled row by row. Columns are measured from the right edge, so pixels lost in the
            // division stay free on the left.
            const int row = n / columns, column = n % columns;
            open[n]->MoveWindow(width - (columns - column) * panelWidth, top + row * panelHeight, panelWidth,
                                panelHeight);
        }
    }
    // Needed although moving a panel may already have laid it out: OnSize skips the buttons of a
    // closed panel, and an unchanged size sends no message at all.
    for (auto& panel : m_pieces) {
        if (!panel->GetPiece()->IsInGarment())
            panel->MoveWindow(0, 0, 0, 0);
        else
            panel->Layout();
    }
    if (m_instructions)
        m_instructions->Layout();
}

void CGarmentPanelSet::RedrawAll()
{
    // Repaints the piece windows but not the frames and captions around them.
    for (auto& panel : m_pieces)
        if (panel->GetPieceWindow()->m_hWnd)
            panel->GetPieceWindow()->Invalidate(FALSE);
    if (m_instructions && m_instructions->GetPieceWindow()->m_hWnd)
        m_instructions->GetPieceWindow()->Invalidate(FALSE);
}

COutlinePanel* CGarmentPanelSet::GetPanel(int index) const
{
    // Null if the index had no piece or its panel could not be created. The set still owns the
    // panel it returns.
    for (auto& panel : m_pieces)
        if (panel->GetDlgCtrlID() == 2200 + index)
            return panel.get();
    return nullptr;
}
