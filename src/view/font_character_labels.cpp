// The character each box of a stitch-font design draws, written in red at
// the box's top-left corner, so that the user sees which box is which
// letter while drawing the font.
#include "view/tavel_view.h"

#include "document/tavel_doc.h"
#include "platform/gdi/cdc.h"
#include "text/font_selection.h"
#include "text/stitch_font.h"
#include "view/drawing_layer.h"

#include <algorithm>

void CTavelView::DrawFontCharacterLabels()
{
    CTavelDoc* document = GetDocument();
    CDC* dc = CDC::FromHandle(GetDrawingDC());
    if (!document || !dc)
        return;
    const CStitchFont& font = document->GetStitchFont();
    // A damaged font's sizes are kept from dividing the design into nothing.
    const long long boxWidth = std::max(1, font.GetCellWidth()), boxHeight = std::max(1, font.GetCellHeight());
    const long long margin = std::max(0, font.GetBorder());
    const int labelWidth = 4 * m_cellWidth < 17 ? 20 : 4 * m_cellWidth;
    const int labelHeight = 2 * m_cellHeight < 11 ? 12 : 2 * m_cellHeight;

    const CTextStyle plain;
    CFontSelection selection(dc, plain, document);
    selection.FitText("Ww", labelWidth, labelHeight);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(RGB(255, 0, 0));
    const long long right = (long long)m_visibleColumns * m_cellWidth, bottom = (long long)m_visibleRows * m_cellHeight;
    const int columns = font.GetColumns(), first = font.GetFirstChar();
    for (int i = 0; i < font.GetRows(); ++i) {
        for (int j = 0; j < columns; ++j) {
            const long long x = (j * boxWidth + margin - m_firstColumn) * m_cellWidth + 2;
            const long long y = (i * boxHeight + margin - m_firstRow) * m_cellHeight;
            // Only the labels that can reach the window are written.
            if (x > right || y > bottom || x + labelWidth < 0 || y + labelHeight < 0)
                continue;
            const char code = (char)(i * columns + j + first);
            if (code != 0)
                dc->TextOut((int)x, (int)y, &code, 1);
        }
    }
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}
