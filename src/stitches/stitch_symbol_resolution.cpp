// The symbol a specialty stitch shows in symbol displays, given on first
// need.
#include "stitches/stitch_definition.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "palette/symbol_assignment.h"
#include "palette/symbol_set.h"
#include "stitches/placed_stitch.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr DWORD kSymbolPerColour = 0x020;

// What one paint learnt of the symbols. A search for a free symbol that
// finds none takes nothing, and the ones that succeed only take symbols,
// so once a search has failed every later one fails until the paint is
// over, and no placed stitch's symbol changes: the stitches of a design
// that has run out of symbols then cost a look-up each, not a search.
struct CUnresolvedSymbols {
    bool noFreeSymbol = false;
    // The first symbol of each name, and of each name and colour, in the
    // design's order, learnt once no symbol is free.
    bool shownKnown = false;
    // Keyed by the names' text: a pair of CStrings would compare the
    // strings' addresses through their conversion to a pointer.
    std::map<std::string, int> firstByName;
    std::map<std::pair<std::string, int>, int> firstByNameAndColour;

    void LearnShown(CDesign& design)
    {
        for (int i = 0, n = design.GetSpecialtyStitchCount(); i < n; i++) {
            const CPlacedStitch* stitch = design.GetSpecialtyStitch(i);
            const CStitchDefinition* other = stitch ? stitch->GetDefinition() : nullptr;
            if (!other || other->GetSymbol() == -1)
                continue;
            firstByName.emplace(other->GetName().str(), other->GetSymbol());
            firstByNameAndColour.emplace(std::make_pair(other->GetName().str(), stitch->GetColour()),
                                         other->GetSymbol());
        }
        shownKnown = true;
    }
    int Shown(const CString& name, bool perColour, int colour) const
    {
        if (perColour) {
            const auto found = firstByNameAndColour.find(std::make_pair(name.str(), colour));
            return found == firstByNameAndColour.end() ? -1 : found->second;
        }
        const auto found = firstByName.find(name.str());
        return found == firstByName.end() ? -1 : found->second;
    }

};

CUnresolvedSymbols* g_unresolved = nullptr;

// The first cross-stitch symbol of the set that no colour before last and
// no placed stitch uses; -1 when every one is taken.
int FirstFreeSymbol(CDesign& design, const CSymbolSet& set)
{
    std::vector<int> used;
    for (int k = 1, last = design.GetLastColourIndex(); k < last; k++)
        used.push_back(GetCrossStitchSymbolId(k));
    for (int i = 0, n = design.GetSpecialtyStitchCount(); i < n; i++) {
        const CPlacedStitch* stitch = design.GetSpecialtyStitch(i);
        if (stitch && stitch->GetDefinition())
            used.push_back(stitch->GetDefinition()->GetSymbol());
    }
    std::sort(used.begin(), used.end());
    for (int position = 0, n = set.GetCrossStitchCount(); position < n; position++) {
        const int id = set.GetCrossStitchId(position);
        if (!std::binary_search(used.begin(), used.end(), id))
            return id;
    }
    return -1;
}

} // namespace

CStitchSymbolPaintScope::CStitchSymbolPaintScope()
{
    if (!g_unresolved) {
        g_unresolved = new CUnresolvedSymbols;
        m_owner = true;
    }
}

CStitchSymbolPaintScope::~CStitchSymbolPaintScope()
{
    if (m_owner) {
        delete g_unresolved;
        g_unresolved = nullptr;
    }
}

int CStitchDefinition::ResolveSymbol(int colour) const
{
    CDesign* design = GetActiveDocument() ? GetActiveDesign() : nullptr;
    if (!design)
        return -1;
    const bool perColour = (m_properties & kSymbolPerColour) != 0;
    if (g_unresolved && g_unresolved->noFreeSymbol) {
        if (!g_unresolved->shownKnown)
            g_unresolved->LearnShown(*design);
        return g_unresolved->Shown(m_name, perColour, colour);
    }
    for (int i = 0, n = design->GetSpecialtyStitchCount(); i < n; i++) {
        const CPlacedStitch* stitch = design->GetSpecialtyStitch(i);
        const CStitchDefinition* other = stitch ? stitch->GetDefinition() : nullptr;
        if (!other || other->GetName() != m_name)
            continue;
        if (perColour && stitch->GetColour() != colour)
            continue;
        if (other->GetSymbol() != -1)
            return other->GetSymbol();
    }
    CSymbolSet* set = GetSymbolSet();
    if (!set)
        return -1;
    const int id = FirstFreeSymbol(*design, *set);
    if (id == -1 && g_unresolved)
        g_unresolved->noFreeSymbol = true;
    return id;
}
