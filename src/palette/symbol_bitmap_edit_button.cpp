/*
 * Edits a one-bit picture inside an owner-drawn button. Mouse input passes through PaintWithMouse
 * to PaintAt, which changes the bits, draws the touched pixels directly and carries them over to
 * the linked controls. The whole-picture operations build a second bit array from the old one,
 * swap it in and leave the drawing to DrawItem. The brush highlight exists on the screen only,
 * never in the bits, so it is erased by repainting its square from them. SetBitmapSize has to come
 * first, as the other methods rely on its width, height and stride.
 */
#include "palette/symbol_bitmap_edit_button.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "palette/palette_colour.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_dc.h"
#include "tools/clipboard_exchange.h"
#include "view/colour_codes.h"
#include "view/screen_palette.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

void FillWithColourCode(HDC dc, const RECT& rect, int colourCode)
{
    HBRUSH brush = CreateSolidBrush(ColourIndexToColorRef(colourCode));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// A client context of the window with the screen palette realised, given
// back when the scope ends.
class CSymbolEditClientDC {
public:
    // GetDC can fail, so users have to test Get for null; the destructor releases only what was
    // obtained.
    explicit CSymbolEditClientDC(HWND window) : m_window(window), m_dc(GetDC(window))
    {
        if (m_dc)
            RealizeScreenPalette(m_dc);
    }
    ~CSymbolEditClientDC()
    {
        if (m_dc)
            ReleaseDC(m_window, m_dc);
    }
    CSymbolEditClientDC(const CSymbolEditClientDC&) = delete;
    CSymbolEditClientDC& operator=(const CSymbolEditClientDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

} // namespace

BEGIN_MESSAGE_MAP(CSymbolBitmapEditButton, CButton)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void CSymbolBitmapEditButton::SetBitmapSize(int width, int height)
{
    // The cell size is not worked out here but in OnCreate and OnSize, so a picture size set later
    // is fitted to the window only at the next size message.
    m_width = std::max(width, 1);
    m_height = height < 1 ? m_width : height;
    // Rows are rounded up to whole 32-bit words: a width of 32 takes 4 bytes, a width of 33 takes
    // 8.
    m_stride = (m_width + 31) / 32 * 4;
    m_bits.assign((size_t)m_stride * (size_t)m_height, 0);
}

// The source must hold stride x height bytes. Null keeps the picture and only repaints it; the
// links are not updated.
void CSymbolBitmapEditButton::SetBits(const BYTE* bits)
{
    if (bits)
        std::copy(bits, bits + m_bits.size(), m_bits.begin());
    Repaint();
}

// Links work in one direction: for edits to travel back, the other control needs its own call.
// Null leaves a place unused.
void CSymbolBitmapEditButton::SetLinks(CSymbolBitmapEditButton* a, CSymbolBitmapEditButton* b,
                                       CSymbolBitmapEditButton* c)
{
    m_links[0] = a;
    m_links[1] = b;
    m_links[2] = c;
}

// Coordinates outside the picture read as clear, which Darken, Lighten and Shift rely on at the
// edges.
BOOL CSymbolBitmapEditButton::PixelOf(const std::vector<BYTE>& bits, int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return FALSE;
    // Pixel x = 10 is in byte 1 of its row under the mask 0x80 >> 2 = 0x20.
    return (bits[(size_t)(y * m_stride + x / 8)] & (0x80 >> (x % 8))) ? TRUE : FALSE;
}

BOOL CSymbolBitmapEditButton::GetPixel(int x, int y) const
{
    return PixelOf(m_bits, x, y);
}

// Does no range check, so callers must clip the coordinates first.
void CSymbolBitmapEditButton::SetPixelBit(std::vector<BYTE>& bits, int x, int y, BOOL set) const
{
    BYTE& byte = bits[(size_t)(y * m_stride + x / 8)];
    const BYTE mask = (BYTE)(0x80 >> (x % 8));
    byte = set ? (BYTE)(byte | mask) : (BYTE)(byte & ~mask);
}

RECT CSymbolBitmapEditButton::PixelRect(int x, int y) const
{
    const int c = m_cellSize;
    // Everything is offset by 1 for the outer frame line. With cells of 8, pixel 2 spans 17 to 25,
    // and the step below makes it 18 to 25, with the right edge exclusive.
    RECT rect{x * c + 1, y * c + 1, (x + 1) * c + 1, (y + 1) * c + 1};
    // With a grid the pixel leaves its grid line showing.
    if (c > 1) {
        ++rect.left;
        ++rect.top;
    }
    return rect;
}

void CSymbolBitmapEditButton::FillPixel(HDC dc, int x, int y, int colourCode) const
{
    FillWithColourCode(dc, PixelRect(x, y), colourCode);
}

// The picture can be changed before the window exists; nothing is drawn then. The background is
// not erased, because DrawItem paints every pixel itself.
void CSymbolBitmapEditButton::Repaint()
{
    if (m_hWnd)
        Invalidate(FALSE);
}

void CSymbolBitmapEditButton::Replace(std::vector<BYTE> bits)
{
    m_bits = std::move(bits);
    Repaint();
}

int CSymbolBitmapEditButton::OnCreate(LPCREATESTRUCT create)
{
    if (create && m_width > 0) {
        // The smaller quotient lets the whole picture fit in both directions: 131 units for 16
        // pixels give (131 - 3) / 16 = 8.
        const int c = std::min((create->cx - 3) / m_width, (create->cy - 3) / m_height);
        m_cellSize = std::max(c, 1);
    }
    return CButton::OnCreate(create);
}

void CSymbolBitmapEditButton::OnSize(UINT, int cx, int cy)
{
    m_visible = cx != 0 && cy != 0;
    // Never below 1, since mouse positions are divided by the cell size.
    if (m_width > 0)
        m_cellSize = std::max(std::min((cx - 1) / m_width, (cy - 1) / m_height), 1);
}

void CSymbolBitmapEditButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || m_width <= 0)
        return;
    // The redraw below paints over the highlight, so its flag has to be cleared along with it.
    HideHighlight();
    HDC dc = item->hDC;
    RealizeScreenPalette(dc);
    const int c = m_cellSize;
    if (c > 1) {
        // Every line in the lightest grid colour, every fourth in the middle
        // one and every eighth in the darkest, each pass over the last.
        const int passes[3][2] = {{COLOUR_GRID_1, 1}, {COLOUR_GRID_2, 4}, {COLOUR_GRID_3, 8}};
        for (const auto& [colour, every] : passes) {
            HPEN pen = CreatePen(PS_SOLID, 1, ColourIndexToColorRef(colour));
            HGDIOBJ old = SelectObject(dc, pen);
            // Runs up to and including the width, as n cells have n + 1 grid lines.
            for (int k = 0; k <= m_width; k += every) {
                MoveToEx(dc, k * c + 1, 1, nullptr);
                LineTo(dc, k * c + 1, m_height * c + 1);
            }
            for (int k = 0; k <= m_height; k += every) {
                MoveToEx(dc, 1, k * c + 1, nullptr);
                LineTo(dc, m_width * c + 1, k * c + 1);
            }
            SelectObject(dc, old);
            DeleteObject(pen);
        }
    }
    // Both brushes are made once for the whole loop, where FillPixel would create and delete one
    // for each pixel.
    HBRUSH ink = CreateSolidBrush(ColourIndexToColorRef(COLOUR_GRID_3));
    HBRUSH clear = CreateSolidBrush(ColourIndexToColorRef(COLOUR_FABRIC));
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const RECT rect = PixelRect(x, y);
            FillRect(dc, &rect, GetPixel(x, y) ? ink : clear);
        }
    }
    DeleteObject(ink);
    DeleteObject(clear);
    // Comes last because the frame overlaps the picture: with 16 cells of 8 its inner line lies at
    // 128, the last column of pixel 15, which fills 122 to 128.
    DrawFrame(dc);
}

void CSymbolBitmapEditButton::DrawFrame(HDC dc)
{
    // The visible flag starts as FALSE and is set by OnSize, so no frame appears before the first
    // size message or at zero size.
    if (!m_visible || !m_hWnd)
        return;
    std::unique_ptr<CSymbolEditClientDC> own;
    if (!dc) {
        own = std::make_unique<CSymbolEditClientDC>(m_hWnd);
        dc = own->Get();
        if (!dc)
            return;
    }
    COLORREF colour = RGB(0, 0, 0);
    // Being the current control takes precedence over having been edited apart.
    if (m_owner && m_owner->GetCurrentEditControl() == this)
        colour = RGB(255, 0, 0);
    else if (m_editedApart)
        colour = RGB(255, 255, 255);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    const int right = m_width * m_cellSize;
    const int bottom = m_height * m_cellSize;
    const RECT outlines[2] = {{0, 0, right + 2, bottom + 2}, {1, 1, right + 1, bottom + 1}};
    for (const RECT& r : outlines) {
        // Four lines, so that the outline's last pixel is drawn as well.
        MoveToEx(dc, r.left, r.top, nullptr);
        LineTo(dc, r.right - 1, r.top);
        LineTo(dc, r.right - 1, r.bottom - 1);
        LineTo(dc, r.left, r.bottom - 1);
        LineTo(dc, r.left, r.top);
    }
    // The pen must be out of the context before it is deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
}

void CSymbolBitmapEditButton::PaintAt(int x, int y, BOOL set, BOOL propagate)
{
    const int b = m_brushSize;
    // An even brush reaches one pixel further right and down: size 3 covers x - 1 to x + 1, size 4
    // covers x - 1 to x + 2, and size 2 covers x and x + 1.
    const int h = (b - 1) / 2;
    std::unique_ptr<CSymbolEditClientDC> dc;
    if (m_hWnd)
        dc = std::make_unique<CSymbolEditClientDC>(m_hWnd);
    for (int i = x - h; i <= x + b - h - 1; ++i) {
        for (int j = y - h; j <= y + b - h - 1; ++j) {
            if (i < 0 || j < 0 || i >= m_width || j >= m_height)
                continue;
            SetPixelBit(m_bits, i, j, set);
            if (dc && dc->Get())
                FillPixel(dc->Get(), i, j, set ? COLOUR_GRID_3 : COLOUR_FABRIC);
            if (!propagate)
                continue;
            // The links paint with propagate off, so controls linked to each other do not send an
            // edit back and forth.
            for (CSymbolBitmapEditButton* link : m_links)
                if (link && !link->IsEditedApart())
                    link->PropagatePixel(i, j, m_width, set, TRUE);
        }
    }
}

void CSymbolBitmapEditButton::PropagatePixel(int x, int y, int sourceWidth, BOOL set, BOOL redraw)
{
    if (sourceWidth <= 0 || m_width <= 0)
        return;
    // The own pixels i with sourceWidth * i / width == x: from
    // ceil(x * width / S) up to ceil((x + 1) * width / S), exclusive.
    const int S = sourceWidth;
    // Growing from 16 to 24, source pixel 0 covers pixels 0 and 1, and pixel 1 covers pixel 2.
    // Shrinking from 24 to 16, source pixel 2 gives the empty range 2 to 2 and is skipped. Both
    // axes divide by the source width, which presumes a square source.
    const int firstX = (x * m_width + S - 1) / S, endX = std::min(((x + 1) * m_width + S - 1) / S, m_width);
    const int firstY = (y * m_height + S - 1) / S, endY = std::min(((y + 1) * m_height + S - 1) / S, m_height);
    for (int j = std::max(firstY, 0); j < endY; ++j) {
        for (int i = std::max(firstX, 0); i < endX; ++i) {
            if (redraw) {
                // PaintAt uses the control's own brush, which would widen each mapped pixel, so it
                // is set to 1 for the call and then restored.
                const int brush = m_brushSize;
                m_brushSize = 1;
                PaintAt(i, j, set, FALSE);
                m_brushSize = brush;
            } else {
                SetPixelBit(m_bits, i, j, set);
            }
        }
    }
}

void CSymbolBitmapEditButton::PropagateAll()
{
    for (CSymbolBitmapEditButton* link : m_links) {
        if (!link || link->IsEditedApart())
            continue;
        // Only the bits are written here, with a single repaint after the loops, instead of
        // opening a window context for every pixel.
        for (int j = 0; j < m_height; ++j)
            for (int i = 0; i < m_width; ++i)
                link->PropagatePixel(i, j, m_width, GetPixel(i, j), FALSE);
        link->Repaint();
    }
}

// Covers the same square as PaintAt, clipped to the picture. Without asHighlight it shows the
// stored bits, which erases a highlight.
void CSymbolBitmapEditButton::PaintFootprint(int x, int y, bool asHighlight)
{
    if (!m_hWnd)
        return;
    CSymbolEditClientDC dc(m_hWnd);
    if (!dc.Get())
        return;
    const int b = m_brushSize;
    const int h = (b - 1) / 2;
    for (int i = std::max(x - h, 0); i <= std::min(x + b - h - 1, m_width - 1); ++i)
        for (int j = std::max(y - h, 0); j <= std::min(y + b - h - 1, m_height - 1); ++j)
            FillPixel(dc.Get(), i, j, asHighlight || GetPixel(i, j) ? COLOUR_GRID_3 : COLOUR_FABRIC);
}

// The square is computed afresh on each call, so mouse position, brush size and cell size must be
// the same when hiding as when showing, or part of the highlight remains.
void CSymbolBitmapEditButton::ToggleHighlight()
{
    m_highlightShown = !m_highlightShown;
    PaintFootprint(m_mouseX / m_cellSize, m_mouseY / m_cellSize, m_highlightShown != FALSE);
}

void CSymbolBitmapEditButton::HideHighlight()
{
    if (m_highlightShown)
        ToggleHighlight();
}

void CSymbolBitmapEditButton::PaintWithMouse(CPoint point, BOOL set)
{
    PaintAt(point.x / m_cellSize, point.y / m_cellSize, set, TRUE);
    // From now on links leave this control out of their propagation, while its own edits still
    // reach links that were not edited apart. This also happens when the click lies outside the
    // picture.
    m_editedApart = TRUE;
    if (m_owner)
        m_owner->SetCurrentEditControl(this);
}

void CSymbolBitmapEditButton::OnLButtonDown(UINT, CPoint point)
{
    PaintWithMouse(point, TRUE);
}

void CSymbolBitmapEditButton::OnRButtonDown(UINT, CPoint point)
{
    PaintWithMouse(point, FALSE);
}

void CSymbolBitmapEditButton::OnLButtonUp(UINT, CPoint) {}

void CSymbolBitmapEditButton::OnRButtonUp(UINT, CPoint) {}

void CSymbolBitmapEditButton::OnMouseMove(UINT flags, CPoint point)
{
    if (flags & MK_LBUTTON)
        PaintWithMouse(point, TRUE);
    else if (flags & MK_RBUTTON)
        PaintWithMouse(point, FALSE);
    // The old highlight has to go before the position changes, because its square is found from
    // the stored coordinates. Painting comes earlier still, so that the erased square already
    // shows the new bits.
    HideHighlight();
    m_mouseX = point.x;
    m_mouseY = point.y;
    ToggleHighlight();
    Default();
}

BOOL CSymbolBitmapEditButton::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // Removes the highlight once the cursor is over a border or another window, where OnMouseMove
    // no longer moves it.
    if (hitTest != HTCLIENT || window != this)
        HideHighlight();
    return CButton::OnSetCursor(window, hitTest, message);
}

// Changes this size only; like Flip, Rotate and Clear it does not propagate to the links.
void CSymbolBitmapEditButton::Mirror()
{
    std::vector<BYTE> result(m_bits.size(), 0);
    for (int j = 0; j < m_height; ++j)
        for (int i = 0; i < m_width; ++i)
            if (GetPixel(i, j))
                SetPixelBit(result, m_width - 1 - i, j, TRUE);
    Replace(std::move(result));
}

void CSymbolBitmapEditButton::Flip()
{
    std::vector<BYTE> result(m_bits.size(), 0);
    for (int j = 0; j < m_height; ++j)
        for (int i = 0; i < m_width; ++i)
            if (GetPixel(i, j))
                SetPixelBit(result, i, m_height - 1 - j, TRUE);
    Replace(std::move(result));
}

void CSymbolBitmapEditButton::Rotate()
{
    std::vector<BYTE> result(m_bits.size(), 0);
    const bool square = m_width == m_height;
    for (int j = 0; j < m_height; ++j) {
        for (int i = 0; i < m_width; ++i) {
            if (!GetPixel(i, j))
                continue;
            // In a 16 x 16 picture, pixel (2, 0) of the top row moves to (15, 2) in the right
            // column. A quarter turn would swap the sides of an oblong picture, so that one is
            // turned by half and keeps its size.
            if (square)
                SetPixelBit(result, m_width - 1 - j, i, TRUE);
            else
                SetPixelBit(result, m_width - 1 - i, m_height - 1 - j, TRUE);
        }
    }
    Replace(std::move(result));
}

void CSymbolBitmapEditButton::Darken()
{
    // Reads the old bits and writes to a copy; in place, pixels just set would spread further in
    // the same pass. A single pixel becomes a 3 x 3 block.
    std::vector<BYTE> result(m_bits.size(), 0);
    for (int j = 0; j < m_height; ++j) {
        for (int i = 0; i < m_width; ++i) {
            bool any = false;
            for (int dj = -1; dj <= 1 && !any; ++dj)
                for (int di = -1; di <= 1 && !any; ++di)
                    any = GetPixel(i + di, j + dj) != FALSE;
            if (any)
                SetPixelBit(result, i, j, TRUE);
        }
    }
    Replace(std::move(result));
    PropagateAll();
}

void CSymbolBitmapEditButton::Lighten()
{
    // Starts fully set and clears every pixel with a clear one in its 3 x 3 neighbourhood. A 3 x 3
    // block shrinks to its centre, and pixels on the picture's edge are always cleared.
    std::vector<BYTE> result(m_bits.size(), 0xFF);
    for (int j = 0; j < m_height; ++j) {
        for (int i = 0; i < m_width; ++i) {
            // A neighbour outside the picture counts as clear.
            bool clearNear = false;
            for (int dj = -1; dj <= 1 && !clearNear; ++dj)
                for (int di = -1; di <= 1 && !clearNear; ++di)
                    clearNear = !GetPixel(i + di, j + dj);
            if (clearNear)
                SetPixelBit(result, i, j, FALSE);
        }
    }
    Replace(std::move(result));
    PropagateAll();
}

// Positive values move right and down. Pixels pushed over the edge are lost, so shifting back does
// not restore them, and the vacated side is clear.
void CSymbolBitmapEditButton::Shift(int dx, int dy)
{
    std::vector<BYTE> result(m_bits.size(), 0);
    for (int j = 0; j < m_height; ++j)
        for (int i = 0; i < m_width; ++i)
            if (GetPixel(i - dx, j - dy))
                SetPixelBit(result, i, j, TRUE);
    Replace(std::move(result));
    PropagateAll();
}

void CSymbolBitmapEditButton::Clear()
{
    std::fill(m_bits.begin(), m_bits.end(), 0);
    Repaint();
}

BOOL CSymbolBitmapEditButton::CopyToClipboard()
{
    // A design of one cell a pixel: set pixels are full stitches of colour
    // 2 (black), clear ones empty cells.
    CDesign design;
    // If the grid cannot be allocated, it returns before the clipboard copy is attempted.
    if (!design.AllocateGrid(m_width, m_height))
        return FALSE;
    design.SetLastColourIndex(3);
    CPaletteColour colour;
    colour.SetChartRgb("", RGB(0, 0, 0));
    design.SetColour("", 2, colour);
    colour.SetChartRgb("", RGB(255, 255, 255));
    design.SetColour("", 0, colour);
    design.SetColour("", 1, colour);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            design.SetCellAt(x, y, GetPixel(x, y) ? CCell(2) : CCell());
    return CopyDesignToClipboard(&design);
}

void CSymbolBitmapEditButton::ReplaceWithClipboard()
{
    CDesign design;
    if (PasteFromClipboard(&design, FALSE)) {
        // A smaller design is centred in the picture, a larger one cut
        // around its centre.
        const int ox = (design.GetWidth() - m_width) / 2;
        const int oy = (design.GetHeight() - m_height) / 2;
        std::vector<BYTE> result(m_bits.size(), 0);
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                // For a design 10 wide in a picture of 16 the offset is -3, so column 3 shows
                // design column 0. For one 20 wide it is 2, and design columns 2 to 17 are used.
                const int cx = x + ox, cy = y + oy;
                if (cx < 0 || cy < 0 || cx >= design.GetWidth() || cy >= design.GetHeight())
                    continue;
                const CCell* cell = design.GetCellAt(cx, cy);
                // Only the top left quarter of a cell is looked at, and any colour other than 0
                // there sets the pixel.
                if (cell && cell->GetQuarter(CCell::TOP_LEFT) != 0)
                    SetPixelBit(result, x, y, TRUE);
            }
        }
        m_bits = std::move(result);
    }
    Repaint();
    PropagateAll();
}
