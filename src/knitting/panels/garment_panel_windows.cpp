#include "knitting/panels/garment_panel_windows.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "knitting/knit_garment.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel_set.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/window_styles.h"

#include <algorithm>

namespace {

constexpr UINT kShowHideId = 2099;
constexpr UINT kCommandId = 2100;
constexpr UINT kPieceWindowId = 2101;
constexpr UINT kScrollBarId = 4001;
constexpr int kCaptionHeight = 20;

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

void CGarmentPieceButton::OnLButtonDown(UINT, CPoint)
{
    m_buttonDown = TRUE;
}

void CGarmentPieceButton::OnMouseMove(UINT flags, CPoint)
{
    m_buttonDown = (flags & MK_LBUTTON) != 0 && m_buttonDown;
}

void CGarmentPieceButton::OnLButtonUp(UINT, CPoint)
{
    if (!m_buttonDown)
        return;
    m_buttonDown = FALSE;
    if (m_piece)
        m_piece->OnClick();
}

BEGIN_MESSAGE_MAP(CGarmentInstructionsButton, CGarmentPieceButton)
    ON_WM_SIZE()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CGarmentInstructionsButton::CGarmentInstructionsButton(CGarmentInstructionsPiece* piece) : CGarmentPieceButton(piece) {}

CGarmentInstructionsPiece* CGarmentInstructionsButton::Instructions() const
{
    return static_cast<CGarmentInstructionsPiece*>(m_piece);
}

void CGarmentInstructionsButton::CreateScrollBar()
{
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
    if (m_bar.m_hWnd)
        rect.right -= 20;
    int linesPerPage = 1, totalLines = 1;
    piece->RenderText(dc, rect, FALSE, GetScrollPosition(), 0, &linesPerPage, &totalLines, TRUE);
    piece->SetLineCounts(linesPerPage, totalLines);
    if (m_bar.m_hWnd) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMin = 0;
        info.nMax = piece->GetTotalLines();
        info.nPage = (UINT)piece->GetLinesPerPage();
        m_bar.SetScrollInfo(&info, TRUE);
    }
}

void CGarmentInstructionsButton::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    CGarmentInstructionsPiece* piece = Instructions();
    if (piece && m_bar.m_hWnd) {
        const int p = m_bar.GetScrollPos();
        const int page = piece->GetLinesPerPage(), total = piece->GetTotalLines();
        int next = p;
        switch (code) {
        case SB_LINEUP: next = p - 1; break;
        case SB_LINEDOWN: next = p + 1; break;
        case SB_PAGEUP: next = p - page + 1; break;
        case SB_PAGEDOWN: next = p + page - 1; break;
        case SB_THUMBPOSITION: next = (int)position; break;
        case SB_TOP: next = 0; break;
        case SB_BOTTOM: next = total - page + 1; break;
        default: break;
        }
        next = std::max(0, std::min(next, total - page + 1));
        if (next != p) {
            m_bar.SetScrollPos(next);
            Invalidate(FALSE);
        }
    }
    CButton::OnVScroll(code, position, bar);
}

BEGIN_MESSAGE_MAP(COutlinePanel, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

COutlinePanel::COutlinePanel(CGarmentPiece* piece, bool instructions) : m_piece(piece)
{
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
    if (!Create(AfxRegisterWndClass(0), "Outline window", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                parent, id))
        return FALSE;
    m_window->Create(name, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this, kPieceWindowId);
    if (auto* instructions = dynamic_cast<CGarmentInstructionsButton*>(m_window.get()))
        instructions->CreateScrollBar();
    m_showHide.Create("Hide", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kShowHideId);
    if (m_piece->GetButtonCount() > 0) {
        CString text;
        m_piece->GetButtonText(&text, 0);
        m_command.Create(text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kCommandId);
        if (m_tip.Create(this))
            m_tip.AddTool(&m_command, text);
    }
    return TRUE;
}

void COutlinePanel::LayoutChildren()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    int x = client.right - 2;
    if (m_command.m_hWnd) {
        m_command.MoveWindow(x - 70, 1, 70, kCaptionHeight - 2);
        x -= 72;
    }
    m_showHide.MoveWindow(x - 50, 1, 50, kCaptionHeight - 2);
    const int height = std::max(0, (int)client.bottom - kCaptionHeight);
    m_window->MoveWindow(0, kCaptionHeight, client.Width(), m_shown ? height : 0);
}

void COutlinePanel::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    LayoutChildren();
}

void COutlinePanel::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(0, 0, client.Width(), kCaptionHeight, m_piece->GetCaptionBackColour());
    if (!m_shown)
        dc.FillSolidRect(0, kCaptionHeight, client.Width(), std::max(0, (int)client.bottom - kCaptionHeight),
                         m_piece->GetBackColour());
    CString name;
    m_piece->GetName(&name);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_piece->GetCaptionTextColour());
    dc.TextOut(4, 3, name);
}

BOOL COutlinePanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id == kShowHideId) {
        m_shown = !m_shown;
        m_showHide.SetWindowText(m_shown ? "Hide" : "Show");
        LayoutChildren();
        Invalidate();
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
    }
}

void CGarmentPanelSet::Layout(int width, int height)
{
    std::vector<COutlinePanel*> shown;
    for (auto& panel : m_pieces) {
        if (panel->GetPiece()->IsInGarment())
            shown.push_back(panel.get());
        else
            panel->MoveWindow(0, 0, 0, 0);
    }
    const int textHeight = shown.empty() ? height : height * 2 / 3;
    const int pieceHeight = height - textHeight;
    const int count = (int)shown.size();
    for (int i = 0; i < count; ++i) {
        const int x0 = width * i / count, x1 = width * (i + 1) / count;
        shown[i]->MoveWindow(x0, 0, x1 - x0, pieceHeight);
    }
    if (m_instructions)
        m_instructions->MoveWindow(0, pieceHeight, width, textHeight);
}

void CGarmentPanelSet::RedrawAll()
{
    for (auto& panel : m_pieces)
        if (panel->GetPieceWindow()->m_hWnd)
            panel->GetPieceWindow()->Invalidate(FALSE);
    if (m_instructions && m_instructions->GetPieceWindow()->m_hWnd)
        m_instructions->GetPieceWindow()->Invalidate(FALSE);
}

COutlinePanel* CGarmentPanelSet::GetPanel(int index) const
{
    for (auto& panel : m_pieces)
        if (panel->GetDlgCtrlID() == 2200 + index)
            return panel.get();
    return nullptr;
}
