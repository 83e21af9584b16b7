// Scroll sizes, the scroll bars, the wheel and moving the painted image.
#include "view/tavel_view.h"

#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "palette/palette_bar.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/window_dc.h"

#include <algorithm>
#include <climits>

namespace {

// Set while UpdateScrollSizes runs: the sizing it causes must not clamp.
BOOL g_scrollSizing = FALSE;
// Set by ScrollContents after it has moved pixels on the screen. While it is set the next scroll
// repaints everything, as the strip uncovered last may be unpainted and would be copied along. One
// flag serves all views.
BOOL g_movedSincePaint = FALSE;

// A negative position becomes 0 and one past INT_MAX stops there, so the narrowing cast cannot
// wrap.
LONG ClampToLong(long long value)
{
    return (LONG)std::clamp<long long>(value, 0, INT_MAX);
}

} // namespace

BOOL IsMovedSincePaint()
{
    return g_movedSincePaint;
}

void ClearMovedSincePaint()
{
    g_movedSincePaint = FALSE;
}

BOOL IsScrollSizing()
{
    return g_scrollSizing;
}

void CTavelView::UpdateScrollSizes()
{
    // The former value is put back at the end, so a nested call does not clear the flag for the
    // outer one.
    BOOL wasSizing = g_scrollSizing;
    g_scrollSizing = TRUE;
    // No cap at 32000 pixels: with it the thumb could not reach the cells
    // beyond that many pixels of a large design at a high zoom. The
    // platform's bars take 32-bit positions.
    long long width = (long long)(DesignWidth() + 2) * m_cellWidth;
    long long height = (long long)(DesignHeight() + TopSpace() + BottomSpace() + 2) * m_cellHeight;
    SetScrollSizes(MM_TEXT, SIZE{ClampToLong(width), ClampToLong(height)});
    InvalidateRulers();
    g_scrollSizing = wasSizing;
}

void CTavelView::UpdateScrollBars()
{
    if (!m_hWnd)
        return;
    // Bar position 0 stands for column -1 and, downwards, for row -(TopSpace() + 1). With two rows
    // of top space and cells 10 high, row 0 is at 30.
    long long x = (long long)(m_firstColumn + 1) * m_cellWidth;
    long long y = (long long)(m_firstRow + TopSpace() + 1) * m_cellHeight;
    ::SetScrollPos(m_hWnd, SB_HORZ, (int)ClampToLong(x), TRUE);
    ::SetScrollPos(m_hWnd, SB_VERT, (int)ClampToLong(y), TRUE);
    InvalidateRulers();
    // The overview frames the part shown now.
    RedrawNavigatorButton();
}

void CTavelView::ClampScrollPosition()
{
    if (!GetDocument())
        return;
    CSize client = ClientSize();
    int width = DesignWidth(), height = DesignHeight();
    int c0 = std::max(m_firstColumn, -1);
    // If the columns from c0 on do not fill the window, the start is drawn back: 100 columns of 10
    // pixels in a window of 400, starting at 70, start at 60 instead.
    if ((long long)(width - c0) * m_cellWidth < client.cx)
        c0 = width - client.cx / m_cellWidth;
    // A start below -1 means the design is narrower than the window, and halving it centres the
    // design: 20 columns where 40 fit give -20, then -10.
    if (c0 < -1)
        c0 /= 2;
    int m = -(TopSpace() + 1);
    int r0 = std::max(m_firstRow, m);
    int bottom = height + BottomSpace();
    if ((long long)(bottom - r0) * m_cellHeight < client.cy)
        r0 = bottom - client.cy / m_cellHeight;
    // The midpoint with m centres the rows: 20 rows where 40 fit, without outside rows, give -20,
    // then (-1 - 20) / 2 = -10.
    if (r0 < m)
        r0 = (m + r0) / 2;
    m_firstColumn = c0;
    m_firstRow = r0;
}

// The clamp works on the members, so the value is written to one for the trial and the old one put
// back. The caller gets the origin the clamp would allow.
int CTavelView::TryOrigin(int CTavelView::*origin, int value)
{
    int saved = this->*origin;
    this->*origin = value;
    ClampScrollPosition();
    int result = this->*origin;
    this->*origin = saved;
    return result;
}

int CTavelView::TryRow(int row)
{
    return TryOrigin(&CTavelView::m_firstRow, row);
}

int CTavelView::TryColumn(int column)
{
    return TryOrigin(&CTavelView::m_firstColumn, column);
}

BOOL CTavelView::OnScroll(UINT code, UINT position, BOOL doScroll)
{
    if (!doScroll)
        return TRUE;
    CSize client = ClientSize();
    int width = DesignWidth(), height = DesignHeight();
    int m = -(TopSpace() + 1);
    int pos = (int)std::min<UINT>(position, INT_MAX);
    // The high byte is the vertical bar's code and the low byte the horizontal one's; 0xFF means
    // that bar takes no part.
    UINT vertical = HIBYTE(code);
    if (vertical != 0xFF) {
        int row = m_firstRow;
        switch (vertical & 0x0F) {
        case SB_LINEUP: row = m_firstRow - 1; break;
        case SB_LINEDOWN: row = m_firstRow + 1; break;
        case SB_PAGEUP: row = m_firstRow - client.cy / m_cellHeight; break;
        case SB_PAGEDOWN: row = m_firstRow + client.cy / m_cellHeight; break;
        // Undoes the sum in UpdateScrollBars: position 30 with cells 10 high and m = -3 is row 0.
        case SB_THUMBPOSITION: row = pos / m_cellHeight + m; break;
        case SB_THUMBTRACK:
            // Without smooth scrolling a drag moves nothing until SB_THUMBPOSITION comes at its
            // end.
            if (GetSmoothScrolling())
                row = pos / m_cellHeight + m;
            break;
        case SB_TOP: row = m; break;
        case SB_BOTTOM: row = height + BottomSpace() + 1; break;
        default: break;
        }
        // The lower limit is applied last, so it wins when the design is shorter than the window.
        row = std::max(std::min(row, height + BottomSpace() + 1 - m_visibleRows), m);
        row = TryRow(row);
        if (row != m_firstRow) {
            ::SetScrollPos(m_hWnd, SB_VERT, (int)ClampToLong((long long)(row - m) * m_cellHeight), TRUE);
            // Taken before SetFirstRow changes the row it is measured from; positive when the
            // image moves up.
            int dy = (row - m_firstRow) * m_cellHeight;
            SetFirstRow(row);
            InvalidateRulers();
            ScrollContents(0, dy);
        }
    }
    UINT horizontal = LOBYTE(code);
    if (horizontal != 0xFF) {
        int column = m_firstColumn;
        switch (horizontal & 0x0F) {
        case SB_LINELEFT: column = m_firstColumn - 1; break;
        case SB_LINERIGHT: column = m_firstColumn + 1; break;
        case SB_PAGELEFT: column = m_firstColumn - client.cx / m_cellWidth; break;
        case SB_PAGERIGHT: column = m_firstColumn + client.cx / m_cellWidth; break;
        case SB_THUMBPOSITION: column = pos / m_cellWidth - 1; break;
        case SB_THUMBTRACK:
            if (GetSmoothScrolling())
                column = pos / m_cellWidth - 1;
            break;
        case SB_LEFT: column = -1; break;
        case SB_RIGHT: column = width + 1; break;
        default: break;
        }
        column = std::max(std::min(column, width + 1 - m_visibleColumns), -1);
        column = TryColumn(column);
        if (column != m_firstColumn) {
            ::SetScrollPos(m_hWnd, SB_HORZ, (int)ClampToLong((long long)(column + 1) * m_cellWidth), TRUE);
            int dx = (column - m_firstColumn) * m_cellWidth;
            SetFirstColumn(column);
            InvalidateRulers();
            ScrollContents(dx, 0);
        }
    }
    return FALSE;
}

BOOL CTavelView::OnMouseWheel(UINT, short delta, CPoint)
{
    // One wheel notch is 120, so three rows; a positive delta goes up, from row 10 to row 7.
    int row = m_firstRow - delta / 40;
    row = std::max(std::min(row, DesignHeight() + 1 - m_visibleRows), -1);
    row = TryRow(row);
    if (row != m_firstRow) {
        // The bar counts from the rows of outside texts above the design,
        // as the bar's own messages do.
        ::SetScrollPos(m_hWnd, SB_VERT, (int)ClampToLong((long long)(row + TopSpace() + 1) * m_cellHeight), TRUE);
        int dy = (row - m_firstRow) * m_cellHeight;
        SetFirstRow(row);
        // The rulers' numbers move with the rows, as they do for the bars.
        InvalidateRulers();
        ScrollContents(0, dy);
    }
    return FALSE;
}

void CTavelView::ScrollContents(int dx, int dy)
{
    CSize client = ClientSize();
    if (!m_hWnd)
        return;
    // Copying serves only a move along one axis by less than the window: a diagonal move would
    // uncover two strips, and one is invalidated below.
    if (g_movedSincePaint || !GetSmoothScrolling() || std::abs(dx) >= client.cx || std::abs(dy) >= client.cy
        || (dx != 0 && dy != 0)) {
        Invalidate(TRUE);
        RequestViewRedraw();
        return;
    }
    int w = m_visibleColumns * m_cellWidth + 2;
    int h = m_visibleRows * m_cellHeight + 2;
    CClientDC dc(this);
    HDC hdc = dc.GetSafeHdc();
    RECT strip{0, 0, 0, 0};
    if (dx < 0) {
        BitBlt(hdc, -dx, 0, w + dx, h, hdc, 0, 0, SRCCOPY);
        strip = RECT{0, 0, -dx, h};
    } else if (dx > 0) {
        BitBlt(hdc, 0, 0, w - dx, h, hdc, dx, 0, SRCCOPY);
        // With w = 402 and dx = 10, 392 pixel columns move left and 390 to 402 are repainted, the
        // last two copied ones among them.
        strip = RECT{w - dx - 2, 0, w, h};
    } else if (dy < 0) {
        BitBlt(hdc, 0, -dy, w, h + dy, hdc, 0, 0, SRCCOPY);
        strip = RECT{0, 0, w, -dy};
    } else if (dy > 0) {
        BitBlt(hdc, 0, 0, w, h - dy, hdc, 0, dy, SRCCOPY);
        strip = RECT{0, h - dy - 2, w, h};
    }
    InvalidateRect(&strip, TRUE);
    g_movedSincePaint = TRUE;
}

BOOL CTavelView::CentreOnPixel(int x, int y, BOOL onlyInside)
{
    if ((onlyInside && !IsPixelInDesign(x, y)) || !GetDocument())
        return FALSE;
    CSize client = ClientSize();
    int width = DesignWidth();
    int height = DesignHeight() + BottomSpace();
    // Near the right or bottom edge the design may not fill the window, so only the cells it still
    // has there are counted.
    int columns = std::min(client.cx / m_cellWidth, width - m_firstColumn);
    int rows = std::min(client.cy / m_cellHeight, height - m_firstRow);
    int column = std::max(std::min(PixelToCellX(x) - columns / 2, width - columns), -1);
    int row = std::max(std::min(PixelToCellY(y) - rows / 2, height - rows), -(TopSpace() + 1));
    if (column == m_firstColumn && row == m_firstRow)
        return FALSE;
    int dx = 0, dy = 0;
    // An axis on which the whole design fits keeps its origin, and its distance stays 0.
    if ((long long)client.cx < (long long)DesignWidth() * m_cellWidth) {
        dx = (column - m_firstColumn) * m_cellWidth;
        SetFirstColumn(column);
    }
    if ((long long)client.cy < (long long)DesignHeight() * m_cellHeight) {
        dy = (row - m_firstRow) * m_cellHeight;
        SetFirstRow(row);
    }
    InvalidateRulers();
    ScrollContents(dx, dy);
    return TRUE;
}
