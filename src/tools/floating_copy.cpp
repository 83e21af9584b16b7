#include "tools/floating_copy.h"

#include "chart/design.h"

namespace {
CDesign* g_floatingCopy = nullptr;
} // namespace

CDesign* GetFloatingCopy() { return g_floatingCopy; }

CDesign* ExchangeFloatingCopy(CDesign* design)
{
    CDesign* previous = g_floatingCopy;
    g_floatingCopy = design;
    return previous;
}

void ReplaceFloatingCopy(CDesign* design)
{
    CDesign* previous = ExchangeFloatingCopy(design);
    if (previous != design)
        delete previous;
}

void PasteFloatingDesign(int column, int row, int orientation, int scale, int)
{
    CDesign* active = GetActiveDesign();
    if (!active || !g_floatingCopy)
        return;
    active->StampFloatingCopy(column, row, orientation, scale);
    active->GetAnnotations().Merge(g_floatingCopy->GetAnnotations(), column, row);
}
