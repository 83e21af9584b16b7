/*
 * Keeps a row of text panes along a bar, lays them out, paints them and lets command handlers
 * update them. SetIndicators builds the pane list from command ids, and LayoutPanes turns styles
 * and widths into the rectangles that DrawBar paints and SetPaneText invalidates. During a command
 * update, OnUpdateCmdUI offers the panes to their handlers through an adapter that writes the
 * answers back as pane style or text. Pane id 0 marks the message pane, which takes the window
 * text instead.
 */
#include "platform/framework/status_bar.h"

#include "platform/gdi/cdc.h"
#include "platform/framework/cmd_ui.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/sys_colors.h"
#include "platform/windows/window_dc.h"
#include "resources/string_table.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

namespace {

constexpr int kPaneGap = 2;
constexpr int kTextMargin = 3;

// Translates a command handler's answers into changes of one pane. It relies on m_pOther being a
// CStatusBar and m_nIndex a pane of it, which OnUpdateCmdUI sets up before each update.
class CStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        auto* bar = static_cast<CStatusBar*>(m_pOther);
        // The style is read, changed in one bit and written back, so borders and stretching
        // survive an enable or disable.
        UINT style = bar->GetPaneStyle((int)m_nIndex) & ~SBPS_DISABLED;
        bar->SetPaneStyle((int)m_nIndex, on ? style : style | SBPS_DISABLED);
    }
    void SetCheck(int check) override
    {
        auto* bar = static_cast<CStatusBar*>(m_pOther);
        UINT style = bar->GetPaneStyle((int)m_nIndex) & ~SBPS_POPOUT;
        // A checked command shows as a raised pane; DrawBar swaps the edge colours for this style.
        bar->SetPaneStyle((int)m_nIndex, check ? style | SBPS_POPOUT : style);
    }
    void SetText(LPCSTR text) override { static_cast<CStatusBar*>(m_pOther)->SetPaneText((int)m_nIndex, text); }
};

HFONT BarFont()
{
    return (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
}

} // namespace

CStatusBar::CStatusBar()
{
    SetBorders(0, 2, 0, 0);
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    if (!CreateBar(parent, style, id))
        return FALSE;
    CClientDC dc(this);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, BarFont());
    TEXTMETRIC metrics{};
    ::GetTextMetrics(dc.m_hDC, &metrics);
    ::SelectObject(dc.m_hDC, old);
    // The height can only be measured once the window exists, as it needs a device context with
    // the bar's font. CalcFixedLayout builds the bar's height on it: a font of 13 gives 13 + 2 * 3
    // = 19 plus the borders.
    m_textHeight = std::max<int>(metrics.tmHeight, 8);
    return TRUE;
}

int CStatusBar::TextWidth(const CString& text) const
{
    // Without a window there is no context to measure with, so a width of 7 pixels per character
    // stands in: three characters give 21.
    if (!m_hWnd)
        return text.GetLength() * 7;
    CClientDC dc(const_cast<CStatusBar*>(this));
    HGDIOBJ old = ::SelectObject(dc.m_hDC, BarFont());
    SIZE size{0, 0};
    ::GetTextExtentPoint32(dc.m_hDC, text.GetString(), text.GetLength(), &size);
    ::SelectObject(dc.m_hDC, old);
    return size.cx;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    // Checked before the panes are cleared, so a refused call leaves the old ones in place. A
    // count of 0 is accepted and empties the bar.
    if (count < 0 || (!ids && count > 0))
        return FALSE;
    m_panes.clear();
    for (int i = 0; i < count; ++i) {
        Pane pane;
        pane.id = ids[i];
        if (pane.id == 0) {
            pane.style = SBPS_NOBORDERS | SBPS_STRETCH;
        } else {
            // An id without a string still gets its pane, with empty text and a text width
            // measured from that, so the indexes keep matching the caller's array.
            const char* text = FindResourceString(pane.id);
            pane.text = text ? text : "";
            pane.width = TextWidth(pane.text);
        }
        m_panes.push_back(pane);
    }
    // The first pane stretches when no other does.
    if (!m_panes.empty() && std::none_of(m_panes.begin(), m_panes.end(),
                                         [](const Pane& p) { return (p.style & SBPS_STRETCH) != 0; }))
        m_panes.front().style |= SBPS_STRETCH;
    m_nCount = count;
    LayoutPanes();
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    // With duplicate ids the first pane wins.
    for (size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i].id == id)
            return (int)i;
    }
    return -1;
}

UINT CStatusBar::GetItemID(int index) const
{
    // An index out of range answers 0, which is also the id of the message pane, so 0 alone does
    // not tell the two apart.
    return index >= 0 && index < (int)m_panes.size() ? m_panes[(size_t)index].id : 0;
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const
{
    if (rect)
        *rect = index >= 0 && index < (int)m_panes.size() ? m_panes[(size_t)index].rect : RECT{0, 0, 0, 0};
}

BOOL CStatusBar::SetPaneText(int index, LPCSTR text, BOOL update)
{
    if (index < 0 || index >= (int)m_panes.size())
        return FALSE;
    Pane& pane = m_panes[(size_t)index];
    CString value = text ? text : "";
    // Unchanged text returns before any repaint, which spares flicker when handlers set the same
    // text over and over. New text does not change the pane's width; that takes SetPaneInfo or
    // SetIndicators.
    if (pane.text == value)
        return TRUE;
    pane.text = value;
    if (update && m_hWnd)
        InvalidateRect(&pane.rect, TRUE);
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < (int)m_panes.size() ? m_panes[(size_t)index].text : CString();
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= (int)m_panes.size())
        return;
    Pane& pane = m_panes[(size_t)index];
    pane.id = id;
    pane.style = style;
    // This is the width of the text alone: LayoutPanes adds a margin on both sides, and ignores
    // the width for a stretching pane.
    pane.width = std::max(width, 0);
    LayoutPanes();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    id = GetItemID(index);
    style = GetPaneStyle(index);
    width = index >= 0 && index < (int)m_panes.size() ? m_panes[(size_t)index].width : 0;
}

UINT CStatusBar::GetPaneStyle(int index) const
{
    return index >= 0 && index < (int)m_panes.size() ? m_panes[(size_t)index].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    // An equal style ends here, because a change costs a new layout and a repaint of the whole
    // bar, and command updates write styles repeatedly.
    if (index < 0 || index >= (int)m_panes.size() || m_panes[(size_t)index].style == style)
        return;
    m_panes[(size_t)index].style = style;
    LayoutPanes();
}

CSize CStatusBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    CSize size = CControlBar::CalcFixedLayout(stretch, horizontal);
    size.cy = m_borders.top + m_borders.bottom + m_textHeight + 2 * kTextMargin;
    return size;
}

void CStatusBar::LayoutPanes()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    int top = m_borders.top + 1;
    int bottom = client.bottom - m_borders.bottom - 1;
    int fixed = 0;
    int stretching = 0;
    for (const Pane& pane : m_panes) {
        if (pane.style & SBPS_STRETCH)
            ++stretching;
        else
            fixed += pane.width + 2 * kTextMargin + kPaneGap;
    }
    // Stretching panes share what the fixed ones leave. In a client 400 wide with one stretching
    // pane and two fixed ones of width 30, the fixed part is 2 * (30 + 6 + 2) = 76 and 322 remain.
    // The panes then run 2-324, 326-362 and 364-400. If the fixed panes need more than the client
    // has, a stretching pane shrinks to 0.
    int spare = std::max<int>(client.Width() - fixed - kPaneGap, 0);
    int x = kPaneGap;
    for (Pane& pane : m_panes) {
        int width = (pane.style & SBPS_STRETCH) ? spare / std::max(stretching, 1) : pane.width + 2 * kTextMargin;
        pane.rect = RECT{x, top, x + width, bottom};
        x += width + kPaneGap;
    }
    Invalidate();
}

void CStatusBar::OnSize(UINT type, int cx, int cy)
{
    CControlBar::OnSize(type, cx, cy);
    LayoutPanes();
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // The window text is the message pane's text.
    int index = CommandToIndex(0);
    // Without a pane of id 0 the first pane takes the message; with no panes at all the text goes
    // only to the default handling below.
    if (index < 0 && !m_panes.empty())
        index = 0;
    if (index >= 0)
        SetPaneText(index, reinterpret_cast<LPCSTR>(lParam));
    Default();
    return TRUE;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)m_panes.size();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = m_panes[state.m_nIndex].id;
        // The message pane is the frame's, not a command's.
        if (state.m_nID == 0)
            continue;
        // FALSE is passed whatever the caller asked for, so a pane is not disabled merely because
        // its id has no handler.
        state.DoUpdate(target, FALSE);
    }
    (void)disableIfNoHandler;
}

void CStatusBar::DrawBar(CDC* dc)
{
    CControlBar::DrawBar(dc);
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    HGDIOBJ oldFont = ::SelectObject(dc->m_hDC, BarFont());
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    for (const Pane& pane : m_panes) {
        CRect rect(pane.rect);
        if (!(pane.style & SBPS_NOBORDERS)) {
            // Dark top and left edges with light bottom and right ones look sunken, the normal
            // state; SBPS_POPOUT reverses them.
            COLORREF topLeft = (pane.style & SBPS_POPOUT) ? light : shadow;
            COLORREF bottomRight = (pane.style & SBPS_POPOUT) ? shadow : light;
            dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, topLeft);
            dc->FillSolidRect(rect.left, rect.top, 1, rect.Height(), topLeft);
            dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, bottomRight);
            dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), bottomRight);
        }
        // A disabled pane keeps its frame and its stored text but shows no text, so an indicator
        // can go off and on without being set again.
        if (pane.style & SBPS_DISABLED)
            continue;
        CRect text(rect.left + kTextMargin, rect.top, rect.right - kTextMargin, rect.bottom);
        dc->DrawText(pane.text, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    ::SelectObject(dc->m_hDC, oldFont);
}
