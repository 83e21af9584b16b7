// The zoom commands: in and out about the centre, to fit, to a rectangle
// and to the fabric's actual size.
#include "view/tavel_view.h"

#include "document/tavel_doc.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/window_dc.h"
#include "view/view_document_rules.h"

#include <algorithm>

void CTavelView::ZoomIn()
{
    CSize client = ClientSize();
    int cols0 = client.cx / m_cellWidth, rows0 = client.cy / m_cellHeight;
    int width = m_cellWidth;
    // Below 4 the added quarter is lost in rounding, 3 * 5 / 4 being 3, so one pixel is added
    // instead.
    if (width < 4)
        width += 1;
    else if (width < 200)
        width = width * 5 / 4;
    SetCellWidth(width);
    // The counts after the zoom need both new cell sizes, so this comes before them.
    FitCellHeightToAspect();
    int cols1 = client.cx / m_cellWidth, rows1 = client.cy / m_cellHeight;
    // Half the cells lost go to each side, so the middle stays: 400 pixels show 50 columns at
    // width 8 and 40 at width 10, and a first column of 20 becomes 25.
    int c0 = (cols0 - cols1) / 2 + m_firstColumn;
    int r0 = (rows0 - rows1) / 2 + m_firstRow;
    c0 = std::max(std::min(c0, DesignWidth() - cols1), -1);
    r0 = std::max(std::min(r0, DesignHeight() + BottomSpace() - rows1), -(TopSpace() + 1));
    SetFirstColumn(c0);
    SetFirstRow(r0);
    ClampScrollPosition();
    UpdateScrollSizes();
    RequestViewRedraw();
}

void CTavelView::ZoomOut()
{
    CSize client = ClientSize();
    int cols0 = client.cx / m_cellWidth, rows0 = client.cy / m_cellHeight;
    SetCellWidth(m_cellWidth * 4 / 5);
    FitCellHeightToAspect();
    int cols1 = client.cx / m_cellWidth, rows1 = client.cy / m_cellHeight;
    // The reverse of ZoomIn: from width 10 to 8 the 40 columns become 50, and a first column of 25
    // goes back to 20.
    int c0 = m_firstColumn - (cols1 - cols0) / 2;
    int r0 = m_firstRow - (rows1 - rows0) / 2;
    c0 = std::max(std::min(c0, DesignWidth() - cols1), -1);
    r0 = std::max(std::min(r0, DesignHeight() + BottomSpace() - rows1), -(TopSpace() + 1));
    if (c0 != m_firstColumn)
        SetFirstColumn(c0);
    if (r0 != m_firstRow)
        SetFirstRow(r0);
    ClampScrollPosition();
    RequestViewRedraw();
}

void CTavelView::ZoomToFit()
{
    CTavelDoc* document = GetDocument();
    if (document) {
        CSize client = ClientSize();
        double aspect = 1.0;
        if (DocumentIsRectangularAspect(document)) {
            double down = DocumentFabricCountDown(document);
            if (down > 0)
                aspect = DocumentFabricCountAcross(document) / down;
        }
        // The larger outside space is counted on both sides. A design of 100 rows without any
        // needs 102, so 600 pixels give a size of 5 at an aspect of 1.
        int rows = DesignHeight() + 2 * std::max(TopSpace(), BottomSpace()) + 2;
        int fit = (int)(client.cy / (rows * aspect));
        fit = std::min(fit, (int)(client.cx / (DesignWidth() + 2)));
        SetCellWidth(std::clamp(fit, 1, 200));
    }
    SetCellWidth(std::clamp(m_cellWidth, 1, 200));
    FitCellHeightToAspect();
    SetFirstColumn(-1);
    SetFirstRow(-1);
    ClampScrollPosition();
    RequestViewRedraw();
}

BOOL CTavelView::ZoomToRect(int x1, int y1, int x2, int y2)
{
    // Both corners are read as cells before the origin and cell size change; a second corner off
    // the design returns with the view unchanged.
    int c1 = PixelToCellX(x1), r1 = PixelToCellY(y1);
    if (!IsPixelInDesign(x2, y2))
        return FALSE;
    int c2 = PixelToCellX(x2), r2 = PixelToCellY(y2);
    if (c1 > c2)
        std::swap(c1, c2);
    if (r1 > r2)
        std::swap(r1, r2);
    // The ends become exclusive and the span at least three cells, so the divisions below never
    // meet zero: 5..9 ends at 10, 5..6 at 8.
    c2 = c2 - c1 >= 2 ? c2 + 1 : c1 + 3;
    r2 = r2 - r1 >= 2 ? r2 + 1 : r1 + 3;
    SetFirstColumn(c1);
    SetFirstRow(r1);
    CSize client = ClientSize();
    SetCellWidth(std::min(client.cx / (c2 - c1), client.cy / (r2 - r1)));
    FitCellHeightToAspect();
    ClampScrollPosition();
    RequestViewRedraw();
    return TRUE;
}

void CTavelView::ZoomToActualSize()
{
    CTavelDoc* document = GetDocument();
    int dpiX = 96, dpiY = 96;
    if (m_hWnd) {
        CClientDC dc(this);
        dpiX = dc.GetDeviceCaps(LOGPIXELSX);
        dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    }
    double across = DocumentFabricCountAcross(document), down = DocumentFabricCountDown(document);
    // At 96 dots a count of 14 gives 6.86, rounded to 7; a count of 0 leaves the size as it was.
    if (across > 0)
        SetCellWidth(std::max((int)(dpiX / across + 0.5), 1));
    if (down > 0)
        SetCellHeight(std::max((int)(dpiY / down + 0.5), 1));
    ClampScrollPosition();
    RequestViewRedraw();
}
