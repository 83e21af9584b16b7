/*
 * Edits the lines of a small pattern design with the mouse and shows the design repeated three by
 * three, the middle tile in full colours and its neighbours faded. Render draws everything into
 * m_image and notes where the middle tile lies and how large its cells are; the mouse code needs
 * these values to turn pixels into cells, and DrawItem merely copies the image. Points go from
 * pixels to cells, are snapped, and are kept in units of 1/256 cell. Rendering also makes the
 * design the pattern of the program's current fill style. The canvas owns the image but not the
 * design.
 */
#include "motifs/pattern_edit_canvas.h"

#include "chart/design.h"
#include "foundation/geometry.h"
#include "lines/line_segment.h"
#include "motifs/fill_style.h"
#include "palette/palette_colour.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dc.h"

#include <algorithm>
#include <memory>

namespace {

// In cells: a click has to be closer than a quarter of a cell to a line to hit it.
constexpr double kNearLine = 0.25;

double FixedToCellUnits(int value)
{
    return value / 256.0;
}

} // namespace

CPatternEditCanvas::~CPatternEditCanvas()
{
    DropImage();
}

void CPatternEditCanvas::DropImage()
{
    if (m_image)
        ::DeleteObject(m_image);
    // Null tells DrawItem and the mouse code that the image has to be rendered again.
    m_image = nullptr;
}

// Keeps the bare pointer, so the design must live until another one or null is set. A line being
// drawn is given up, since its start belongs to the old design.
void CPatternEditCanvas::SetDesign(CDesign* design)
{
    m_design = design;
    m_drawing = FALSE;
    DropImage();
    if (m_hWnd)
        Invalidate(FALSE);
}

double CPatternEditCanvas::ToCellX(int pixel) const
{
    const double x = (double)(pixel - m_left) / std::max(m_cellSize, 1);
    // With m_left 100 and cells of 20 pixels, pixel 150 is 2.5 and pixel 90 is held at 0, so a
    // drag outside the tile stays on its edge. The lower limit of 1 prevents a division by zero.
    return std::clamp(x, 0.0, m_design ? (double)m_design->GetWidth() : 0.0);
}

double CPatternEditCanvas::ToCellY(int pixel) const
{
    const double y = (double)(pixel - m_top) / std::max(m_cellSize, 1);
    return std::clamp(y, 0.0, m_design ? (double)m_design->GetHeight() : 0.0);
}

// Rounds to half cells (kind 1), whole cells (kind 2) or 1/256 cell. An x of 1.3 becomes 384, 256
// or 333. Adding 100 before the cast and taking it off afterwards makes small negative values
// round like positive ones, as a cast cuts towards zero.
CIntPoint CPatternEditCanvas::SnapPoint(double x, double y) const
{
    switch (m_owner ? m_owner->GetSnapKind() : 0) {
    case 1:
        return CIntPoint(((int)(2 * x + 100.5) - 100) * 128, ((int)(2 * y + 100.5) - 100) * 128);
    case 2:
        return CIntPoint(((int)(x + 100.5) - 100) * 256, ((int)(y + 100.5) - 100) * 256);
    default:
        return CIntPoint((int)(x * 256 + 0.5), (int)(y * 256 + 0.5));
    }
}

// The index of the line nearest to the point, or -1 when none is within reach. Of two equally near
// lines the one with the lower index wins.
int CPatternEditCanvas::FindLineAt(double x, double y) const
{
    if (!m_design)
        return -1;
    int found = -1;
    double nearest = kNearLine;
    CLineSegment line;
    for (int i = 0; i < m_design->GetLineCount(); ++i) {
        if (!m_design->GetLine(&line, i))
            continue;
        const CIntPoint a = line.GetStartFixed(), b = line.GetEndFixed();
        const double distance = PointSegmentDistance(CDoublePoint(x, y), CDoublePoint(FixedToCellUnits(a.x), FixedToCellUnits(a.y)),
                                                     CDoublePoint(FixedToCellUnits(b.x), FixedToCellUnits(b.y)));
        if (distance < nearest) {
            nearest = distance;
            found = i;
        }
    }
    return found;
}

// Needs a design, which the callers have checked. Without an owner the line is thin and has colour
// 1.
void CPatternEditCanvas::AddLine(const CIntPoint& from, const CIntPoint& to)
{
    CLineSegment line;
    line.SetStartFixed(from);
    line.SetEndFixed(to);
    line.SetColour(m_owner ? m_owner->GetLineColour() : 1);
    line.SetThick(m_owner ? m_owner->IsThickLine() : FALSE);
    m_design->AddLine(line);
}

void CPatternEditCanvas::Render()
{
    DropImage();
    if (!m_design || !m_hWnd)
        return;
    // The rubber line is drawn like the others for the time of the drawing.
    const BOOL rubber = m_drawing && m_lineEnd != m_lineStart;
    // Added before the design is cloned below, so that the tiles show it. It is taken out again at
    // the end, so nothing in between may return early.
    if (rubber)
        AddLine(m_lineStart, m_lineEnd);

    CRect client;
    GetClientRect(&client);
    m_imageWidth = std::max(client.Width(), 1);
    m_imageHeight = std::max(client.Height(), 1);
    HDC screen = ::GetDC(m_hWnd);
    CDC memory;
    memory.Attach(::CreateCompatibleDC(screen));
    // Made from the screen's context: a bitmap compatible with a fresh memory context would be
    // monochrome.
    m_image = ::CreateCompatibleBitmap(screen, m_imageWidth, m_imageHeight);
    ::ReleaseDC(m_hWnd, screen);
    // The bitmap must be deselected again before the end, because it can be in only one device
    // context at a time and DrawItem selects it into its own.
    HGDIOBJ oldBitmap = ::SelectObject(memory.GetSafeHdc(), m_image);
    memory.FillSolidRect(0, 0, m_imageWidth, m_imageHeight, RGB(255, 255, 255));
    // A sunken frame.
    memory.FillSolidRect(0, 0, m_imageWidth, 1, RGB(0, 0, 0));
    memory.FillSolidRect(0, 0, 1, m_imageHeight, RGB(0, 0, 0));
    memory.FillSolidRect(1, m_imageHeight - 2, m_imageWidth - 2, 1, RGB(255, 255, 255));
    memory.FillSolidRect(m_imageWidth - 2, 1, 1, m_imageHeight - 2, RGB(255, 255, 255));
    const CRect area(1, 1, m_imageWidth - 1, m_imageHeight - 1);

    CFillStyle& style = GetCurrentFillStyle();
    style.SetPattern(m_design);
    CDesign* active = GetActiveDesign();
    // The tile origins read below come from this grid; with no active design the pattern itself
    // serves for computing it.
    style.ComputeGrid(active ? active : m_design);
    int originX[3][3], originY[3][3];
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            style.TileOrigin(i, j, originX[i][j], originY[i][j]);
            if (i == 0 && j == 0) {
                minX = maxX = originX[i][j];
                minY = maxY = originY[i][j];
            }
            minX = std::min(minX, originX[i][j]);
            maxX = std::max(maxX, originX[i][j]);
            minY = std::min(minY, originY[i][j]);
            maxY = std::max(maxY, originY[i][j]);
        }
    // Prepare works on a copy, so that the design being edited stays as the user drew it.
    std::unique_ptr<CDesign> copy(m_design->Clone());
    style.Prepare(copy.get());
    // The largest origin is only the start of the last tile, so one tile's size is added to get
    // the full extent in cells.
    maxX += copy->GetWidth();
    maxY += copy->GetHeight();
    const int extentX = std::max(maxX - minX, 1), extentY = std::max(maxY - minY, 1);

    COLORREF normal[256], faded[256];
    for (int i = 0; i < 256; ++i) {
        const COLORREF c = m_design->GetColour(CString(), i).GetChartRgb(CString());
        normal[i] = c;
        // One part colour to three parts white: 0 becomes 191, 100 becomes 216 and 255 stays 255.
        faded[i] = RGB((GetRValue(c) + 765) / 4, (GetGValue(c) + 765) / 4, (GetBValue(c) + 765) / 4);
    }
    // Grows until the tiles no longer fit in one direction, then goes back one step. For 12 by 12
    // cells in an area of 298 by 298 the loop stops at 25 (300 pixels) and 24 is used. If even 4
    // is too large, the result is 3.
    int cellSize = 4;
    while (extentX * cellSize < area.Width() && extentY * cellSize < area.Height())
        ++cellSize;
    cellSize = std::max(cellSize - 1, 1);
    const int offsetX = (area.Width() - extentX * cellSize) / 2 + area.left;
    const int offsetY = (area.Height() - extentY * cellSize) / 2 + area.top;
    HBRUSH grey = (HBRUSH)::GetStockObject(LTGRAY_BRUSH);
    // Starting at the remainder lines the grid up with the cells of the tiles while covering the
    // whole area. Lines that would fall before the area are skipped.
    for (int x = offsetX % cellSize; x < area.right; x += cellSize) {
        const RECT line{x, area.top, x + 1, area.bottom};
        if (x >= area.left)
            ::FillRect(memory.GetSafeHdc(), &line, grey);
    }
    for (int y = offsetY % cellSize; y < area.bottom; y += cellSize) {
        const RECT line{area.left, y, area.right, y + 1};
        if (y >= area.top)
            ::FillRect(memory.GetSafeHdc(), &line, grey);
    }
    copy->SetPreviewNoClip(TRUE);
    auto drawTile = [&](int i, int j, const COLORREF* colours) {
        const int left = (originX[i][j] - minX) * cellSize + offsetX;
        const int top = (originY[i][j] - minY) * cellSize + offsetY;
        copy->DrawPreview(&memory, left, top, left + copy->GetWidth() * cellSize, top + copy->GetHeight() * cellSize,
                          colours, FALSE, TRUE, FALSE);
    };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            drawTile(i, j, i == 1 && j == 1 ? normal : faded);
    // The middle tile is drawn a second time so that faded neighbours do not cover its lines, and
    // so that the values of the last preview read next are those of this tile.
    drawTile(1, 1, normal);
    m_cellSize = std::max(GetLastPreviewCellSize(), 1);
    m_left = GetLastPreviewLeft();
    m_top = GetLastPreviewTop();
    // The red frame round the centre tile.
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
    const RECT frame{m_left - 2, m_top - 2, m_left + copy->GetWidth() * m_cellSize,
                     m_top + copy->GetHeight() * m_cellSize};
    ::FrameRect(memory.GetSafeHdc(), &frame, red);
    ::DeleteObject(red);
    ::SelectObject(memory.GetSafeHdc(), oldBitmap);

    // Takes the rubber line, added last, out of the design again; it becomes a real line only
    // through the mouse messages.
    if (rubber && m_design->GetLineCount() > 0)
        m_design->DeleteLine(m_design->GetLineCount() - 1);
}

void CPatternEditCanvas::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    // The first painting after SetDesign gets here without an image.
    if (!m_image)
        Render();
    if (!m_design || !m_image)
        return;
    CDC source;
    source.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(source.GetSafeHdc(), m_image);
    ::BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, m_imageWidth, m_imageHeight, source.GetSafeHdc(), 0, 0,
             SRCCOPY);
    ::SelectObject(source.GetSafeHdc(), old);
}

void CPatternEditCanvas::RenderAndRepaint()
{
    Render();
    Invalidate(FALSE);
}

LRESULT CPatternEditCanvas::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a design this is an ordinary button. With one, the mouse messages below are not
    // passed on, so the button does not react to clicks itself.
    if (!m_design)
        return CButton::WindowProc(message, wParam, lParam);
    // The casts keep the sign: while the mouse is captured, positions left of or above the window
    // are negative.
    const int px = (short)LOWORD(lParam), py = (short)HIWORD(lParam);
    switch (message) {
    case WM_LBUTTONDOWN: {
        // The conversion to cells needs the tile position that Render finds out.
        if (!m_image)
            Render();
        const CIntPoint p = SnapPoint(ToCellX(px), ToCellY(py));
        // A click while a line is under way ends it there and starts the next from the same point,
        // so single clicks draw a connected run of lines.
        if (m_drawing) {
            m_lineEnd = p;
            if (m_lineEnd != m_lineStart)
                AddLine(m_lineStart, m_lineEnd);
        }
        m_lineStart = m_lineEnd = p;
        m_drawing = TRUE;
        SetCapture();
        RenderAndRepaint();
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_drawing) {
            m_lineEnd = SnapPoint(ToCellX(px), ToCellY(py));
            // With the button held, each new snapped point adds a line, which gives a freehand
            // stroke; with it up, only the rubber line follows the mouse.
            if ((wParam & MK_LBUTTON) && m_lineEnd != m_lineStart) {
                AddLine(m_lineStart, m_lineEnd);
                m_lineStart = m_lineEnd;
            }
            RenderAndRepaint();
        }
        return 0;
    case WM_LBUTTONUP:
        ReleaseCapture();
        if (m_drawing) {
            m_lineEnd = SnapPoint(ToCellX(px), ToCellY(py));
            if (m_lineEnd != m_lineStart) {
                AddLine(m_lineStart, m_lineEnd);
                // m_drawing stays set after the release, so the rubber line goes on from this
                // point until the right button ends it.
                m_lineStart = m_lineEnd;
            }
            RenderAndRepaint();
        }
        return 0;
    case WM_RBUTTONDOWN:
        // Remembered for the release: the click that ends a drawing must not delete a line as
        // well.
        m_rightPressWhileDrawing = m_drawing;
        m_drawing = FALSE;
        RenderAndRepaint();
        return 0;
    case WM_RBUTTONUP:
        if (!m_rightPressWhileDrawing) {
            // A right click with no drawing under way deletes the line nearest to it, if one is
            // within reach.
            const int index = FindLineAt(ToCellX(px), ToCellY(py));
            if (index >= 0)
                m_design->DeleteLine(index);
            m_drawing = FALSE;
            RenderAndRepaint();
        }
        return 0;
    default: return CButton::WindowProc(message, wParam, lParam);
    }
}
