// The symbol a specialty stitch shows in symbol displays, given on first
// need.
#include "stitches/stitch_definition.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "palette/symbol_assignment.h"
#include "palette/symbol_set.h"
#include "stitches/placed_stitch.h"

namespace {

constexpr DWORD kSymbolPerColour = 0x020;

BOOL IsUsedByStitch(CDesign& design, int id)
{
    for (int i = 0, n = design.GetSpecialtyStitchCount(); i < n; i++) {
        const CPlacedStitch* stitch = design.GetSpecialtyStitch(i);
        if (stitch && stitch->GetDefinition() && stitch->GetDefinition()->GetSymbol() == id)
            return TRUE;
    }
    return FALSE;
}

} // namespace

int CStitchDefinition::ResolveSymbol(int colour) const
{
    CDesign* design = GetActiveDocument() ? GetActiveDesign() : nullptr;
    if (!design)
        return -1;
    for (int i = 0, n = design->GetSpecialtyStitchCount(); i < n; i++) {
        const CPlacedStitch* stitch = design->GetSpecialtyStitch(i);
        const CStitchDefinition* other = stitch ? stitch->GetDefinition() : nullptr;
        if (!other || other->GetName() != m_name)
            continue;
        if ((m_properties & kSymbolPerColour) && stitch->GetColour() != colour)
            continue;
        if (other->GetSymbol() != -1)
            return other->GetSymbol();
    }
    CSymbolSet* set = GetSymbolSet();
    if (!set)
        return -1;
    const int last = design->GetLastColourIndex();
    for (int position = 0, n = set->GetCrossStitchCount(); position < n; position++) {
        const int id = set->GetCrossStitchId(position);
        BOOL used = FALSE;
        for (int k = 1; k < last && !used; k++)
            used = GetCrossStitchSymbolId(k) == id;
        if (!used && !IsUsedByStitch(*design, id))
            return id;
    }
    return -1;
}
