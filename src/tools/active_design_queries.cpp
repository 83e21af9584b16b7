/*
 * Answers questions about the active design by asking the active document or view anew on each
 * call, so nothing is cached here.
 */
#include "tools/active_design_queries.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "view/tavel_view.h"

int DesignType()
{
    const CTavelDoc* document = GetActiveDocument();
    return document ? document->GetDesignType() : 0;
}

bool IsBeadDesign()
{
    return DesignType() == DESIGN_BEAD;
}

bool IsLaceOrTorchon()
{
    const int type = DesignType();
    return type == DESIGN_TORCHON || type == DESIGN_LACE;
}

bool CellInDesign(int column, int row)
{
    // Width and height themselves are excluded: the last cell of a 10 by 10 design is (9, 9).
    return column >= 0 && row >= 0 && column < GetActiveDesignWidth() && row < GetActiveDesignHeight();
}

CPoint CellOf(int x, int y)
{
    CTavelView* view = GetActiveView();
    return view ? CPoint(view->PixelToCellX(x), view->PixelToCellY(y)) : CPoint(0, 0);
}

CPoint CellOf(const CPoint& pixel)
{
    return CellOf(pixel.x, pixel.y);
}
