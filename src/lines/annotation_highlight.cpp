// Annotation highlights in XOR on the active view, and each kind's edit
// dialog.
#include "lines/annotation.h"
#include "lines/annotation_edit_dialogs.h"
#include "lines/area_annotation.h"
#include "lines/arrow_annotation.h"
#include "lines/outside_text_annotation.h"
#include "lines/symbol_annotation.h"
#include "lines/text_annotation.h"

#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"

#include <utility>

namespace {

// The four sides in XOR, as thick as a fifth of a cell.
void XorOutline(const CTavelView& view, const CShortPoint& a, const CShortPoint& b)
{
    const int width = view.GetCellWidth() / 5 + 1;
    const CShortPoint ab(a.x, b.y);
    const CShortPoint ba(b.x, a.y);
    DrawColourLine(a, ab, COLOUR_INVERT, width);
    DrawColourLine(ab, b, COLOUR_INVERT, width);
    DrawColourLine(b, ba, COLOUR_INVERT, width);
    DrawColourLine(ba, a, COLOUR_INVERT, width);
}

} // namespace

void CAnnotation::DrawHighlight() const
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    CShortPoint a, b;
    view->DesignPointToPixel(&a, CDoublePoint(GetLeft(), GetTop()));
    view->DesignPointToPixel(&b, CDoublePoint(GetRight(), GetBottom()));
    XorOutline(*view, a, b);
}

void CArrowAnnotation::DrawHighlight() const
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    // The ends rounded to whole cells, the box widened by a cell all round.
    int x1 = view->CellToPixelX((int)(m_x1 + 0.5));
    int y1 = view->CellToPixelY((int)(m_y1 + 0.5));
    int x2 = view->CellToPixelX((int)(m_x2 + 0.5));
    int y2 = view->CellToPixelY((int)(m_y2 + 0.5));
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const int cw = view->GetCellWidth();
    const int ch = view->GetCellHeight();
    XorOutline(*view, CShortPoint((short)(x1 - cw), (short)(y1 - ch)), CShortPoint((short)(x2 + cw), (short)(y2 + ch)));
}

void COutsideTextAnnotation::DrawHighlight() const
{
    // Outside texts lie beyond the clipped design area.
    const BOOL clipped = IsClipRectEnabled();
    EnableClipRect(FALSE);
    CAnnotation::DrawHighlight();
    EnableClipRect(clipped);
}

void CTextAnnotation::Edit()
{
    CEditTextDlg(this).DoModal();
}

void COutsideTextAnnotation::Edit()
{
    CEditOutsideTextDlg(this).DoModal();
}

void CArrowAnnotation::Edit()
{
    CEditArrowDlg(this).DoModal();
}

void CSymbolAnnotation::Edit()
{
    CEditSymbolDlg(this).DoModal();
}

void CAreaAnnotation::Edit()
{
    CEditAreaDlg(this).DoModal();
}
