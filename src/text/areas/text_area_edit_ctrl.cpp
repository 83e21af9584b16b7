/*
 * Paints a page text area into an off-screen bitmap, copies that to the window, and turns keys and
 * mouse actions into edits. Two positions, m_anchor and m_focus, bound the selection with both
 * ends included; when they are equal they are the caret. Caret and selection are drawn by
 * inverting pixels, so they are taken off before a position moves and put back afterwards. Most
 * edits run between BeginEdit and EndEdit, which choose between laying out one cell and the whole
 * page. Repaint requests gather in m_changed or m_changedAll until a timer tick or DrawItem paints
 * them.
 */
#include "text/areas/text_area_edit_ctrl.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/menu.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_dc.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"
#include "printing/layout/text_page_area.h"
#include "text/areas/text_area.h"
#include "text/areas/text_area_dialog.h"
#include "text/areas/text_area_repaint.h"
#include "text/areas/text_paragraph.h"
#include "tools/clipboard_exchange.h"

#include <algorithm>

namespace {

// OnTimer tells the blinking of the caret from the gathered repaints by these two ids.
constexpr UINT_PTR kCaretTimer = 1;
constexpr UINT_PTR kRepaintTimer = 2;
// The page's top-left corner lies this far into the control at scroll 0.
constexpr int kPageMargin = 3;

// The high bit of GetKeyState says the key is down; the low bit is the toggle state and must not
// count here.
bool KeyHeld(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CTextAreaEditCtrl, CButton)
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_RBUTTONDOWN()
ON_WM_TIMER()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CTextAreaEditCtrl::~CTextAreaEditCtrl() = default;

void CTextAreaEditCtrl::SetPageArea(CTextPageArea* pageArea)
{
    m_pageArea = pageArea;
    // Every cell gets its paragraph and mark, so that the caret has a
    // character to stand on before the first paint.
    if (pageArea)
        pageArea->NormaliseAll(TRUE);
    m_anchor = CTextPosition(pageArea);
    m_focus = CTextPosition(pageArea);
}

// Without this answer the dialog would use Tab, Enter and the arrow keys for its own navigation,
// and they would not reach OnKeyDown and OnChar.
UINT CTextAreaEditCtrl::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS;
}

// The page in client pixels, partly outside the window once scrolled. A page of 600 by 800
// scrolled down by 100 gives left 3, top -97, right 603, bottom 703: the size stays 600 by 800.
CRect CTextAreaEditCtrl::GetPageBox() const
{
    const CPoint origin = m_dialog ? m_dialog->GetScrollPosition() : CPoint(0, 0);
    const CSize page = m_dialog ? m_dialog->GetPageSizePixels() : CSize(0, 0);
    return CRect(kPageMargin - origin.x, kPageMargin - origin.y, page.cx - origin.x + kPageMargin,
                 page.cy - origin.y + kPageMargin);
}

// The bitmap holds the page at one scroll position and zoom. Comparing the zoom with != is exact
// enough, since m_renderedZoom is a copy of what GetZoom returned at the last Render.
BOOL CTextAreaEditCtrl::IsViewMoved() const
{
    return m_dialog &&
           (m_dialog->GetScrollPosition() != m_renderedOrigin || m_dialog->GetZoom() != m_renderedZoom);
}

void CTextAreaEditCtrl::Render(const CRect* changed)
{
    CRect client;
    GetClientRect(&client);
    CClientDC screen(this);
    // Part of the picture is painted again only over the picture it
    // belongs to.
    if (!m_bitmap || m_bitmapSize != CSize(client.Width(), client.Height()) || IsViewMoved())
        changed = nullptr;
    // The bitmap is at least 1 by 1 even for an empty client area, while m_bitmapSize keeps the
    // true client size. Otherwise the comparison would fail on each call and the bitmap would be
    // made anew.
    if (!m_bitmap || m_bitmapSize != CSize(client.Width(), client.Height())) {
        m_bitmap = std::make_unique<CBitmap>();
        m_bitmap->CreateCompatibleBitmap(&screen, std::max(client.Width(), 1), std::max(client.Height(), 1));
        m_bitmapSize = CSize(client.Width(), client.Height());
    }
    m_changed.SetRectEmpty();
    m_changedAll = FALSE;
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap* old = dc.SelectObject(m_bitmap.get());
    const double zoom = m_dialog ? m_dialog->GetZoom() : 100.0;
    // A zoom of 150 becomes a scale of 1.5 for the painting alone. An early return before the
    // scale goes back to 1.0 would leave the zoom in force for whatever measures text next.
    SetPrintMetricsOverrideScale(zoom / 100.0);
    m_renderedOrigin = m_dialog ? m_dialog->GetScrollPosition() : CPoint(0, 0);
    m_renderedZoom = zoom;
    PaintEditorPage(&dc, m_pageArea, client, GetPageBox(), changed);
    SetPrintMetricsOverrideScale(1.0);
    // Blit selects the same bitmap into a device context of its own, and a bitmap can be in only
    // one at a time, so it must be released here.
    dc.SelectObject(old);
}

// With no rectangle recorded the whole view is painted, so an empty m_changed never means that
// there is nothing to do.
void CTextAreaEditCtrl::RenderPending()
{
    if (m_changedAll || m_changed.IsRectEmpty())
        Render();
    else {
        // A copy is needed: Render empties m_changed before it paints, and a pointer to the member
        // would then point to an empty rectangle.
        const CRect changed = m_changed;
        Render(&changed);
    }
}

void CTextAreaEditCtrl::Blit(HDC target)
{
    if (!m_bitmap)
        Render();
    CRect client;
    GetClientRect(&client);
    CDC source;
    CDC out;
    // The device context belongs to the caller. Without the Detach below, the destructor of the
    // wrapper would delete it.
    out.Attach(target);
    source.CreateCompatibleDC(&out);
    CBitmap* old = source.SelectObject(m_bitmap.get());
    out.BitBlt(0, 0, client.Width(), client.Height(), &source, 0, 0, SRCCOPY);
    source.SelectObject(old);
    out.Detach();
    // The copy has just painted over the caret. The flag has to say so before ToggleCaret, or the
    // caret would be drawn while the flag says it is hidden, and each later HideCaret would go
    // wrong.
    m_caretShown = FALSE;
    ToggleCaret();
}

void CTextAreaEditCtrl::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!m_pageArea || !item)
        return;
    // A partial paint relies on the rest of the picture still being right. A moved view, a layout
    // that is due or a change of unknown extent rules that out.
    if (!m_bitmap || IsViewMoved() || m_pageArea->NeedsLayout() || m_changedAll)
        Render();
    else if (!m_changed.IsRectEmpty()) {
        RenderPending();
        m_repaintPending = FALSE;
    }
    Blit(item->hDC);
}

// Paints at once through a client device context instead of waiting for DrawItem.
void CTextAreaEditCtrl::Refresh()
{
    if (!m_hWnd)
        return;
    RenderPending();
    CClientDC dc(this);
    Blit(dc.m_hDC);
}

void CTextAreaEditCtrl::RequestRepaint()
{
    // The flag carries the request; the empty rectangle passed on adds nothing to m_changed and
    // only brings in the timing of RequestRepaintOf.
    m_changedAll = TRUE;
    RequestRepaintOf(CRect());
}

void CTextAreaEditCtrl::RequestRepaintOf(const CRect& changed)
{
    if (!changed.IsRectEmpty())
        m_changed.UnionRect(&m_changed, &changed);
    // After two timer ticks without a request the next one is painted at once, so the first key
    // after a pause shows without delay. Requests that follow closely are joined into one
    // rectangle and wait for the tick, so fast typing does not paint for each key.
    if (m_quietTicks >= 2) {
        m_quietTicks = 0;
        Refresh();
    }
    else
        m_repaintPending = TRUE;
}

void CTextAreaEditCtrl::OnTimer(UINT_PTR id)
{
    if (id == kRepaintTimer) {
        if (m_repaintPending) {
            m_quietTicks = 0;
            Refresh();
        }
        else
            m_quietTicks++;
        m_repaintPending = FALSE;
    }
    else if (id == kCaretTimer) {
        // Only a caret blinks. A selection stays inverted, and is drawn here only if something hid
        // it.
        if (m_anchor == m_focus || !m_caretShown)
            ToggleCaret();
        if (GetFocus() != this)
            SetFocus();
    }
}

void CTextAreaEditCtrl::OnSetFocus(CWnd*)
{
    SetTimer(kCaretTimer, 500);
}

// Blinking stops, but what is drawn at that moment, caret or selection, stays on the screen.
void CTextAreaEditCtrl::OnKillFocus(CWnd*)
{
    KillTimer(kCaretTimer);
}

// Inverting the same pixels twice restores them. That holds only if the positions, the insert mode
// and the drawn rectangles are the same at both calls, so call HideCaret before changing them.
void CTextAreaEditCtrl::InvertSelection()
{
    if (!m_hWnd || !m_pageArea)
        return;
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    ForEachSelected([&](const CTextPosition& at) {
        if (const CTextChar* c = at.GetChar()) {
            CRect r = c->GetDrawnRect();
            // The insert caret is a bar at the left edge of the character: 2 pixels for a height
            // of 40, and 1 for a height of 12, where the division gives 0. In overtype mode the
            // whole character is inverted.
            if (m_insertMode && m_anchor == m_focus)
                r.right = r.left + std::max(std::min(r.Height() / 20, r.Width()), 1);
            r.IntersectRect(&r, &client);
            if (!r.IsRectEmpty())
                dc.InvertRect(&r);
        }
    });
}

template <typename Visit>
void CTextAreaEditCtrl::ForEachSelected(Visit visit)
{
    CTextPosition at = std::min(m_anchor, m_focus);
    const CTextPosition last = std::max(m_anchor, m_focus);
    for (;;) {
        visit(at);
        if (!(at < last) || at.IsAtEnd())
            break;
        at.MoveForward();
    }
}

void CTextAreaEditCtrl::ToggleCaret()
{
    m_caretShown = !m_caretShown;
    InvertSelection();
}

void CTextAreaEditCtrl::HideCaret()
{
    if (m_caretShown)
        ToggleCaret();
}

void CTextAreaEditCtrl::HitInto(CTextPosition* position, CPoint point)
{
    const CRect page = GetPageBox();
    position->HitTestWindow(point.x, point.y, m_pageArea, page.left, page.top, page.right, page.bottom);
}

// The old caret or selection is inverted away before the hit test replaces the positions it was
// drawn from. Capture keeps the moves and the button release coming when the pointer leaves the
// control.
void CTextAreaEditCtrl::OnLButtonDown(UINT, CPoint point)
{
    if (!m_pageArea)
        return;
    SetFocus();
    HideCaret();
    HitInto(&m_anchor, point);
    m_focus = m_anchor;
    UpdateDialog();
    m_tracking = TRUE;
    SetCapture();
}

// The anchor stays where the button went down and only the focus follows the pointer. m_tracking
// leaves out drags that began in another window.
void CTextAreaEditCtrl::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_tracking || !(flags & MK_LBUTTON))
        return;
    HideCaret();
    HitInto(&m_focus, point);
    UpdateDialog();
    ToggleCaret();
}

void CTextAreaEditCtrl::OnLButtonUp(UINT, CPoint point)
{
    if (!m_tracking)
        return;
    m_tracking = FALSE;
    ReleaseCapture();
    HideCaret();
    HitInto(&m_focus, point);
    UpdateDialog();
    ToggleCaret();
}

void CTextAreaEditCtrl::OnRButtonDown(UINT, CPoint point)
{
    HMENU menu = CreatePopupMenu();
    const UINT selected = HasSelection() ? MF_ENABLED : MF_GRAYED;
    AppendMenu(menu, MF_STRING | selected, TEXT_EDIT_COPY, "Copy");
    AppendMenu(menu, MF_STRING | selected, TEXT_EDIT_CUT, "Cut");
    AppendMenu(menu, MF_STRING | (CanPasteTextArea() ? MF_ENABLED : MF_GRAYED), TEXT_EDIT_PASTE, "Paste");
    AppendMenu(menu, MF_STRING | selected, TEXT_EDIT_DELETE, "Delete");
    // TrackPopupMenu expects screen coordinates. The chosen command goes to the dialog's window if
    // there is a dialog, under the same ids as its buttons.
    ClientToScreen(&point);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN, point.x, point.y, 0, m_dialog ? m_dialog->m_hWnd : m_hWnd, nullptr);
    DestroyMenu(menu);
}

void CTextAreaEditCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (!m_pageArea)
        return;
    const BOOL ctrl = KeyHeld(VK_CONTROL), shift = KeyHeld(VK_SHIFT);
    HideCaret();
    bool moved = true;
    switch (key) {
    case VK_LEFT: m_focus.MoveBack(ctrl); break;
    case VK_RIGHT: m_focus.MoveForward(ctrl); break;
    case VK_UP: m_focus.MoveUp(ctrl); break;
    case VK_DOWN: m_focus.MoveDown(ctrl); break;
    case VK_HOME: m_focus.MoveHome(ctrl); break;
    case VK_END: m_focus.MoveEnd(ctrl); break;
    default: moved = false; break;
    }
    if (moved) {
        // With Shift the anchor stays, so the move extends the selection; without it the selection
        // collapses to the new caret.
        if (!shift)
            m_anchor = m_focus;
        UpdateDialog();
        ScrollIntoView();
        ToggleCaret();
        return;
    }
    switch (key) {
    case VK_BACK:
        // With nothing selected both positions step back one, and DeleteSelection takes the
        // character found there. In "abc" with the caret on c, b goes and the caret is on c again.
        // At the very start there is nothing to step back to.
        if (!HasSelection()) {
            if (m_focus.IsAtStart())
                break;
            m_focus.MoveBack();
            m_anchor = m_focus;
        }
        DeleteSelection();
        break;
    // Shift+Delete cuts, so the copy must come before the text goes.
    case VK_DELETE:
        if (shift)
            Copy();
        DeleteSelection();
        break;
    case VK_CLEAR: DeleteSelection(); break;
    case VK_INSERT:
        if (ctrl)
            Copy();
        else if (shift)
            Paste();
        else {
            // HideCaret above took the caret off in its old width. Changing the mode while it was
            // drawn would invert a different rectangle and leave marks behind.
            m_insertMode = !m_insertMode;
            ToggleCaret();
        }
        break;
    case 'C':
    case 'X':
    case 'V':
        // The clipboard keys every Linux program knows. Passed on, their
        // characters (3, 24, 22) would take the selection away as any
        // control character does: Ctrl+C meant to copy would delete the
        // text it was to copy.
        if (ctrl && !shift) {
            if (key == 'C')
                Copy();
            else if (key == 'X')
                Cut();
            else
                Paste();
            break;
        }
        ToggleCaret();
        CButton::OnKeyDown(key, repeat, flags);
        break;
    // Nothing was edited, so the caret hidden at the top comes back before the button gets the
    // key.
    default:
        ToggleCaret();
        CButton::OnKeyDown(key, repeat, flags);
        break;
    }
}

void CTextAreaEditCtrl::OnChar(UINT code, UINT repeat, UINT)
{
    if (!m_pageArea)
        return;
    HideCaret();
    // Backspace and Delete arrive here too after their keys went down
    // (Delete as the character 127 from some keyboards); they removed their
    // characters there. Passed on, Backspace's character would in overtype
    // mode delete the character at the caret as well, so that one
    // Backspace removed two characters, one the user never asked to lose.
    if (code == 8 || code == 127)
        return;
    // Ctrl+C, Ctrl+X and Ctrl+V arrive as 3, 24 and 22 after their keys
    // ran the clipboard commands.
    if (code == 3 || code == 22 || code == 24)
        return;
    const bool overtype = !m_insertMode && m_anchor == m_focus;
    // Typing within one cell lays out that cell alone.
    BeginEdit(std::min(m_anchor, m_focus), std::max(m_anchor, m_focus));
    // The range to delete ends before last, which therefore moves one past the final character.
    // Overtyping X on the b of "abc" gives "aXc". At a paragraph's end last stays equal to first:
    // nothing is deleted, the paragraphs stay apart and the new character is added.
    if (HasSelection() || overtype) {
        CTextPosition first = std::min(m_anchor, m_focus);
        CTextPosition last = std::max(m_anchor, m_focus);
        if (!overtype || !m_focus.IsAtParagraphEnd())
            last.MoveForward();
        first.DeleteTo(last);
        m_anchor = m_focus = first;
    }
    // Tab, line feed, return and the codes from 32 up are inserted. Other control codes insert
    // nothing.
    if (code == 9 || code == 10 || code == 13 || code >= 32) {
        // InsertChar is given only the character code, so the dialog's font has to be selected in
        // the document's list beforehand.
        if (CTavelDoc* document = GetActiveDocument(); document && m_dialog)
            document->GetFontList().SelectOrAdd(m_dialog->GetCurrentFont());
        // A held key can arrive as one message with a repeat count; a count of 0 still inserts one
        // character.
        for (UINT i = 0; i < std::max(repeat, 1u); i++) {
            m_anchor.InsertChar((int)code);
            m_anchor.MoveForward();
        }
    }
    // Both positions must be valid before EndEdit, which may repaint at once and draw the caret
    // from them.
    m_focus = m_anchor;
    // The new characters need their layout before the caret can follow.
    EndEdit(TRUE);
    UpdateDialog();
}

// The view counts as 3 pixels larger on each side. With a client height of 400 the limit is 403,
// so a character ending at 420 scrolls by 17, and one starting at -20 scrolls by -17.
void CTextAreaEditCtrl::ScrollIntoView()
{
    if (!m_dialog || !m_hWnd)
        return;
    const CTextChar* c = m_focus.GetChar();
    if (!c)
        return;
    CRect client;
    GetClientRect(&client);
    client.InflateRect(kPageMargin, kPageMargin);
    const CRect f = c->GetDrawnRect();
    if (f.bottom > client.bottom)
        m_dialog->ScrollVertBy(f.bottom - client.bottom);
    else if (f.top < client.top)
        m_dialog->ScrollVertBy(f.top - client.top);
    if (f.right > client.right)
        m_dialog->ScrollHorzBy(f.right - client.right);
    else if (f.left < client.left)
        m_dialog->ScrollHorzBy(f.left - client.left);
}

// For changes that may reach beyond one cell. The layout is only marked as due here, not carried
// out.
void CTextAreaEditCtrl::AfterChange()
{
    if (m_pageArea)
        m_pageArea->SetNeedsLayout(TRUE);
    RequestRepaint();
}

// Call it before the text changes, with both ends of the range, and follow it with EndEdit. A
// layout already due also rules out the one-cell way.
void CTextAreaEditCtrl::BeginEdit(const CTextPosition& first, const CTextPosition& last)
{
    // A change inside one cell leaves every other cell's lines as they
    // were: that cell is laid out again, the rows below it move, and only
    // what it can have changed is painted again. That needs the layout
    // from before the change.
    m_editInOneCell = m_pageArea && !m_pageArea->NeedsLayout() && first.area == last.area && first.cell == last.cell;
    if (m_editInOneCell)
        m_editBand.Begin(*m_pageArea, first.area, first.cell);
}

void CTextAreaEditCtrl::EndEdit(BOOL scroll)
{
    if (!m_pageArea)
        return;
    if (m_editInOneCell)
        m_pageArea->MarkCellChanged(m_editBand.GetArea(), m_editBand.GetCell());
    else
        m_pageArea->SetNeedsLayout(TRUE);
    // The order matters: scrolling needs the new place of the caret's character, and the changed
    // rectangle below needs the page box as it is after scrolling. If Layout returns false, the
    // whole view is repainted instead.
    const BOOL laidOut = m_pageArea->Layout();
    if (scroll)
        ScrollIntoView();
    if (m_editInOneCell && laidOut)
        RequestRepaintOf(m_editBand.GetChangedRect(*m_pageArea, GetPageBox()));
    else
        RequestRepaint();
    m_editInOneCell = FALSE;
}

template <typename Change>
void CTextAreaEditCtrl::ChangeSelectedFonts(Change change)
{
    if (!HasSelection() || !m_pageArea)
        return;
    BeginEdit(std::min(m_anchor, m_focus), std::max(m_anchor, m_focus));
    ForEachSelected([&change](const CTextPosition& at) {
        CFontDescription font(*at.GetFontDescription());
        change(font);
        at.SetFontDescription(font);
    });
    EndEdit(FALSE);
}

template <typename Change>
void CTextAreaEditCtrl::ChangeParagraphs(Change change)
{
    if (!m_pageArea)
        return;
    BeginEdit(std::min(m_anchor, m_focus), std::max(m_anchor, m_focus));
    ForEachSelected([&change](const CTextPosition& at) {
        CParagraphStyle style(at.GetParagraphStyle());
        change(style);
        at.SetParagraphStyle(style);
    });
    EndEdit(FALSE);
}

void CTextAreaEditCtrl::SetBold(BOOL bold)
{
    ChangeSelectedFonts([bold](CFontDescription& f) { f.SetBold(bold); });
}

void CTextAreaEditCtrl::SetItalic(BOOL italic)
{
    ChangeSelectedFonts([italic](CFontDescription& f) { f.SetItalic(italic); });
}

void CTextAreaEditCtrl::SetUnderline(BOOL underline)
{
    ChangeSelectedFonts([underline](CFontDescription& f) { f.SetUnderline(underline); });
}

void CTextAreaEditCtrl::SetFaceName(const CString& face)
{
    ChangeSelectedFonts([&face](CFontDescription& f) { f.SetFaceName(face); });
}

void CTextAreaEditCtrl::SetSize(double points)
{
    ChangeSelectedFonts([points](CFontDescription& f) { f.SetSize(points); });
}

// Replaces the whole description, so differences within the selection are lost, unlike with the
// setters above that change one property.
void CTextAreaEditCtrl::SetFontDescription(const CFontDescription& description)
{
    ChangeSelectedFonts([&description](CFontDescription& f) { f = description; });
}

void CTextAreaEditCtrl::SetAlignment(int alignment)
{
    ChangeParagraphs([alignment](CParagraphStyle& s) { s.alignment = alignment; });
}

// Overwrites the alignment along with the rest of the style.
void CTextAreaEditCtrl::SetParagraphStyle(const CParagraphStyle& style)
{
    ChangeParagraphs([&style](CParagraphStyle& s) { s = style; });
}

// Takes over the area: without a page to put it in, it is deleted here, so the caller must not use
// it afterwards.
void CTextAreaEditCtrl::InsertTable(CTextArea* area)
{
    if (!m_pageArea) {
        delete area;
        return;
    }
    HideCaret();
    // A selection is dropped, not deleted: the table goes in at the focus and the selected text
    // stays.
    m_anchor = m_focus;
    // Inserting leaves the position after the table: the caret goes on
    // from there.
    m_anchor.InsertArea(area);
    m_focus = m_anchor;
    AfterChange();
}

void CTextAreaEditCtrl::InsertSymbol(int selector, int symbolId)
{
    if (!m_pageArea)
        return;
    HideCaret();
    m_anchor.InsertSymbol(selector, symbolId);
    m_anchor.MoveForward();
    m_focus = m_anchor;
    // The layout is done at once, not left to the next paint, because ScrollIntoView needs the
    // place of the character after the symbol.
    m_pageArea->SetNeedsLayout(TRUE);
    m_pageArea->Layout();
    ScrollIntoView();
    RequestRepaint();
    UpdateDialog();
}

void CTextAreaEditCtrl::DeleteSelection()
{
    if (!m_pageArea)
        return;
    HideCaret();
    // These are references to the two members, so the assignment after the deletion collapses the
    // selection itself. When both positions are equal they still name different members.
    CTextPosition& later = m_focus < m_anchor ? m_anchor : m_focus;
    CTextPosition& earlier = m_focus < m_anchor ? m_focus : m_anchor;
    // Deleting stops before end, so the later character is included. A caret therefore loses the
    // one character it stands on, and callers that do not want that must check HasSelection first.
    CTextPosition end = later;
    end.MoveForward();
    // The characters from earlier up to and including later go.
    BeginEdit(earlier, later);
    earlier.DeleteTo(end);
    // The later position may stand on deleted text until this line, and EndEdit may draw from it
    // at once.
    later = earlier;
    EndEdit(FALSE);
    UpdateDialog();
}

void CTextAreaEditCtrl::Copy()
{
    if (!m_pageArea)
        return;
    // The copy ends with this method, so the clipboard function has to take what it needs from it
    // before returning.
    CTextPageArea copy;
    if (HasSelection()) {
        CTextPosition end = std::max(m_anchor, m_focus);
        end.MoveForward();
        std::min(m_anchor, m_focus).CopyRangeTo(end, &copy);
    }
    PutTextAreaOnClipboard(&copy);
    // The text stays as it was: no layout is due.
    RequestRepaint();
    // Comes after the clipboard is filled, so that the Paste button is enabled according to the
    // new contents.
    UpdateDialog();
}

void CTextAreaEditCtrl::Cut()
{
    // Copy leaves both positions as they were, so the deletion covers the same text.
    Copy();
    DeleteSelection();
}

void CTextAreaEditCtrl::Paste()
{
    if (!m_pageArea)
        return;
    // Only a selection gives way to the pasted text. With nothing selected
    // the delete would take the character at the caret, or join two
    // paragraphs at a paragraph's end: the user's text would change where
    // nothing was asked of it.
    if (HasSelection())
        DeleteSelection();
    std::unique_ptr<CTextPageArea> pasted(GetTextAreaFromClipboard());
    // The focus is used because DeleteSelection has made both positions equal, or nothing was
    // selected. The anchor follows it after the insertion.
    if (pasted)
        m_focus.InsertPageArea(*pasted);
    m_anchor = m_focus;
    // Pasted text can bring cells of its own, and these need their paragraph and mark before the
    // caret can stand in them.
    m_pageArea->NormaliseAll(TRUE);
    AfterChange();
    UpdateDialog();
}

void CTextAreaEditCtrl::UpdateDialog()
{
    if (!m_dialog)
        return;
    // Font and paragraph come from the focus, the end that moves, even when the selection mixes
    // several.
    m_dialog->ShowFont(*m_focus.GetFontDescription());
    m_dialog->ShowParagraphStyle(m_focus.GetParagraphStyle());
    const BOOL selected = HasSelection();
    EnableDlgItem(m_dialog, TEXT_EDIT_COPY, selected);
    EnableDlgItem(m_dialog, TEXT_EDIT_CUT, selected);
    EnableDlgItem(m_dialog, TEXT_EDIT_DELETE, selected);
    EnableDlgItem(m_dialog, TEXT_EDIT_PASTE, CanPasteTextArea());
}

// Adds the cell and table settings, which UpdateDialog leaves out on the caret moves and edits
// that call it.
void CTextAreaEditCtrl::UpdateDialogAll()
{
    UpdateDialog();
    if (!m_dialog)
        return;
    m_dialog->ShowCellStyle(m_focus.GetCellStyle());
    m_dialog->ShowTableProperties(m_focus.GetTableProperties());
}
