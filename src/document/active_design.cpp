#include "document/active_design.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "palette/palette_bar_requests.h"

namespace {

void (*g_redrawAll)() = nullptr;

} // namespace

int GetActiveLastColourIndex()
{
    CDesign* design = GetActiveDesign();
    return design ? design->GetLastColourIndex() : 1;
}

int SetActiveLastColourIndex(int index)
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return 0;
    design->SetLastColourIndex(index);
    SetPaletteBarColourCount(index);
    return index;
}

void GetActiveDesignCell(CCell* out, int x, int y)
{
    CDesign* design = GetActiveDesign();
    if (!design || x < 0 || y < 0 || x >= design->GetWidth() || y >= design->GetHeight()) {
        *out = CCell();
        return;
    }
    design->CopyCellAt(x, y, out);
}

void SetActiveDesignCell(int x, int y, const CCell* cell, BOOL, BOOL)
{
    CDesign* design = GetActiveDesign();
    if (!design || x < 0 || y < 0 || x >= design->GetWidth() || y >= design->GetHeight())
        return;
    design->SetCellAt(x, y, *cell);
}

void RedrawAll()
{
    if (g_redrawAll)
        g_redrawAll();
}

void SetRedrawAllHandler(void (*handler)())
{
    g_redrawAll = handler;
}
