/*
 * Gives the colours of the active design, and the entries of a thread chart, their cross-stitch,
 * backstitch or french knot symbols from the symbol set. The getters return a colour's id and,
 * where it is -1, hand out symbols first. The assigning functions reduce colours to a lightness
 * and symbols to an ink weight, then pair them one colour at a time; in the weight lists -1 marks
 * a symbol that is no longer available. Entries are looked up again for each use instead of being
 * held, because a lookup can grow the list they live in.
 */
#include "palette/symbol_assignment.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "palette/palette_colour.h"
#include "palette/symbol_set.h"
#include "palette/symbols_threads_dlg.h"
#include "printsettings/symbol_colours.h"
#include "threads/chart_entry.h"
#include "threads/thread_chart.h"
#include "threadusage/colour_key_table.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

// The weights add up to 1 and the divisor is 256, so black gives 0 and white 255 / 256, about
// 0.996.
double Lightness(COLORREF rgb)
{
    return (0.4 * GetRValue(rgb) + 0.5 * GetGValue(rgb) + 0.1 * GetBValue(rgb)) / 256;
}

// The active design's colour entry, or null.
CPaletteColour* Entry(CDesign* design, int colour)
{
    return &design->GetColourRef(design->GetChartName(), colour);
}

// Clamped to 0..255, so that a loop from 1 to the result does nothing on a negative index and
// stays within a table of 256 colours.
int LastColour(CDesign* design)
{
    int last = design->GetLastColourIndex();
    return last < 0 ? 0 : last > 255 ? 255 : last;
}

// One colour or chart entry to be given a cross-stitch symbol.
struct Item {
    double lightness; // 0.85 x the lightness
    int id;           // -1 when it has none
};

// Matches cross-stitch symbols to items by darkness; calls give(item,
// position) for every item that gets a symbol.
void MatchCrossStitch(CSymbolSet& set, const std::vector<Item>& items, BOOL reassignAll,
                      const std::function<void(size_t, int)>& give)
{
    int n = set.GetCrossStitchCount();
    if (n == 0)
        return; // no symbol to hand out
    int last = (int)items.size();
    int remaining = n;
    // One ink weight for each symbol position. The square root raises light symbols more than
    // heavy ones: a coverage of 0.25 weighs 0.5, one of 0.81 weighs 0.9.
    std::vector<double> w((size_t)n);
    for (int i = 0; i < n; ++i) {
        w[(size_t)i] = std::sqrt(set.GetCrossStitchCoverage(set.GetCrossStitchId(i)));
        // Symbols of the same weight are dropped while there are more
        // symbols than colours, so that the choice spreads over weights.
        if (i > 0 && remaining > last && std::fabs(w[(size_t)i] - w[(size_t)i - 1]) < 0.0001) {
            w[(size_t)i] = -1;
            // With 5 symbols and 3 items at most 2 symbols are dropped, as the test above fails
            // once remaining is down to 3.
            --remaining;
        }
    }
    std::vector<bool> done(items.size(), false);
    if (!reassignAll) {
        for (size_t c = 0; c < items.size(); ++c) {
            // An item that keeps its symbol also takes it out of the choice, so the items still to
            // be served pick among the others.
            if (items[c].id != -1) {
                w[(size_t)set.FindCrossStitchSymbol(items[c].id)] = -1;
                done[c] = true;
            }
        }
    }
    for (;;) {
        // The most extreme colour chooses first.
        long best = -1;
        // The distance from 0.5 decides whose turn it is. Black has lightness 0 and distance 0.5,
        // white has 0.85 x 0.996 = 0.847 and distance 0.347, so black picks first. The strict
        // comparison leaves a tie to the lower index.
        for (size_t c = 0; c < items.size(); ++c)
            if (!done[c] && (best < 0 || std::fabs(items[c].lightness - 0.5) >
                                             std::fabs(items[(size_t)best].lightness - 0.5)))
                best = (long)c;
        if (best < 0)
            break;
        // Dark items look for heavy symbols: a lightness of 0.2 wants a weight near 0.8.
        double target = 1 - items[(size_t)best].lightness;
        int position = -1;
        for (int i = 0; i < n; ++i)
            if (w[(size_t)i] >= 0 &&
                (position < 0 || std::fabs(target - w[(size_t)i]) < std::fabs(target - w[(size_t)position])))
                position = i;
        // Once the symbols have run out, all remaining items share the first one. The loop still
        // ends, because each round marks one item as done.
        if (position < 0)
            position = 0;
        give((size_t)best, position);
        w[(size_t)position] = -1;
        done[(size_t)best] = true;
    }
}

// After a reassignment of every colour: symbol colours in turn from the
// chosen ones, and with the repeat flag runs of colours sharing a symbol.
void RunSymbolColourCycle(CDesign* design, bool crossStitch)
{
    SymbolColourChoice choice = GetActiveSymbolColourChoice();
    std::vector<int> chosen;
    for (int bit = 1; bit <= 128; bit <<= 1)
        if (choice.bits & bit)
            chosen.push_back(bit);
    // The modulo by q below needs at least one entry, so an empty choice falls back to the colour
    // of bit 1.
    if (chosen.empty())
        chosen.push_back(1);
    int q = (int)chosen.size();
    // Index 0 serves the colours whose dialog row is shown, index 1 the others, so that hidden
    // colours do not advance the cycle of the visible ones.
    int counter[2] = {0, 0};
    int remembered[2] = {-1, -1};
    for (int c = 1; c <= LastColour(design); ++c) {
        int x = IsSymbolDialogRowShown(c) ? 0 : 1;
        CSymbolRef& ref = crossStitch ? Entry(design, c)->GetCrossStitchSymbol() : Entry(design, c)->GetBackstitchSymbol();
        ref.SetColour(SymbolColourToRgb(chosen[(size_t)counter[x]]));
        // With three chosen colours and repeat set, shown colours 1, 2 and 3 get the three symbol
        // colours and all carry the id of colour 1. Colour 4 finds the counter back at 0 and
        // starts the next run with its own id.
        if (counter[x] > 0 && choice.repeat)
            ref.SetId(remembered[x]);
        else
            remembered[x] = ref.GetId();
        counter[x] = (counter[x] + 1) % q;
    }
}

// The colours of the colour key's backstitch rows: single plus double
// backstitch longer than 0.1 cell.
std::vector<bool> BackstitchColours()
{
    std::vector<bool> colours(256, false);
    CColourKeyTable table(GetActiveDocument(), 0);
    table.BuildBackstitchRows();
    for (int row = 0; row < table.GetRowCount(); ++row) {
        int colour = table.GetRowColour(row);
        if (colour >= 0 && colour < 256)
            colours[(size_t)colour] = true;
    }
    return colours;
}

} // namespace

// Colour c is item c - 1, hence the + 1 when a symbol comes back. Colour 0 takes no part.
void AssignCrossStitchSymbols(BOOL reassignAll)
{
    CDesign* design = GetActiveDesign();
    CSymbolSet* set = GetSymbolSet();
    if (!design || !set)
        return;
    std::vector<Item> items;
    for (int c = 1; c <= LastColour(design); ++c) {
        CPaletteColour* entry = Entry(design, c);
        items.push_back({0.85 * Lightness(entry->GetChartRgb("")), entry->GetCrossStitchSymbol().GetId()});
    }
    MatchCrossStitch(*set, items, reassignAll, [&](size_t item, int position) {
        Entry(design, (int)item + 1)->SetCrossStitchSymbolId(set->GetCrossStitchId(position));
        SetActiveDocumentChanged(TRUE);
    });
    // Must follow the matching, since the repeat flag copies the ids just assigned.
    if (reassignAll)
        RunSymbolColourCycle(design, true);
}

// Serves only colours that have a backstitch row in the colour key. Other colours keep the id they
// have, even when everything is reassigned.
void AssignBackstitchSymbols(BOOL reassignAll)
{
    CDesign* design = GetActiveDesign();
    CSymbolSet* set = GetSymbolSet();
    if (!design || !set)
        return;
    int n = set->GetBackstitchCount();
    if (n == 0)
        return;
    int last = LastColour(design);
    // Plain coverage is enough here: the weights are only compared with each other, and a square
    // root would not change their order.
    std::vector<double> w((size_t)n);
    for (int i = 0; i < n; ++i)
        w[(size_t)i] = set->GetBackstitchCoverage(set->GetBackstitchId(i));
    if (!reassignAll) {
        for (int c = 1; c <= last; ++c) {
            int id = Entry(design, c)->GetBackstitchSymbol().GetId();
            if (id != -1)
                w[(size_t)set->FindBackstitchSymbol(id)] = -1;
        }
    }
    const std::vector<bool> rows = BackstitchColours();
    std::vector<bool> done((size_t)last + 1, true);
    int k = 0;
    for (int c = 1; c <= last; ++c) {
        bool has = Entry(design, c)->GetBackstitchSymbol().GetId() != -1;
        // Done from the start are colours without a row and, unless all are reassigned, those that
        // already have a pattern. The rest are counted in k.
        done[(size_t)c] = (!reassignAll && has) || !rows[(size_t)c];
        if (!done[(size_t)c])
            ++k;
    }
    // Only the front of the list that holds k free patterns is considered.
    int m = k;
    // Each taken position met on the way moves the limit out by one. With k = 3, n = 10 and
    // position 1 taken, m becomes 4, and positions 0, 2 and 3 are the three free ones.
    for (int p = 0; p < m && m < n; ++p)
        if (w[(size_t)p] < 0)
            ++m;
    int considered = m < n ? m : n;
    for (;;) {
        int best = -1;
        double bestY = 0;
        for (int c = 1; c <= last; ++c) {
            if (done[(size_t)c])
                continue;
            double y = Lightness(Entry(design, c)->GetChartRgb(""));
            // Equally light colours are served in order of their number.
            if (best < 0 || y > bestY) {
                best = c;
                bestY = y;
            }
        }
        if (best < 0)
            break;
        int position = -1;
        for (int i = 0; i < considered; ++i)
            if (w[(size_t)i] >= 0 && (position < 0 || w[(size_t)i] < w[(size_t)position]))
                position = i;
        // With more colours than free patterns, the surplus colours all get the first pattern.
        if (position < 0)
            position = 0;
        Entry(design, best)->SetBackstitchSymbolId(set->GetBackstitchId(position));
        SetActiveDocumentChanged(TRUE);
        w[(size_t)position] = -1;
        done[(size_t)best] = true;
    }
    if (reassignAll)
        RunSymbolColourCycle(design, false);
}

// Neither marks the document as changed nor runs the symbol colour cycle, whatever reassignAll
// says.
void AssignChartCrossStitchSymbols(CThreadChart* chart, BOOL reassignAll)
{
    CSymbolSet* set = GetSymbolSet();
    if (!chart || !set)
        return;
    std::vector<Item> items;
    int count = chart->GetTotalCount();
    for (int i = 0; i < count; ++i) {
        CChartEntry* entry = chart->GetEntryAt(i);
        // A null entry still gets an item, so that item and entry indices stay equal.
        double y = entry ? (0.4 * entry->GetRed() + 0.5 * entry->GetGreen() + 0.1 * entry->GetBlue()) / 256 : 0;
        items.push_back({0.85 * y, entry ? entry->GetCrossStitchSymbolId() : 0});
    }
    MatchCrossStitch(*set, items, reassignAll, [&](size_t item, int position) {
        if (CChartEntry* entry = chart->GetEntryAt((int)item))
            entry->SetCrossStitchSymbolId(set->GetCrossStitchId(position));
    });
}

namespace {

// The id of a colour's symbol of one kind (symbolOf), the kind's symbols
// given to every colour without one first when this colour has none; 0
// without a design and for a colour outside first..255.
int AssignedSymbolId(int colour, int first, CSymbolRef& (CPaletteColour::*symbolOf)(),
                     void (*assignKind)(BOOL reassignAll))
{
    CDesign* design = GetActiveDesign();
    if (!design || colour < first || colour > 255)
        return 0;
    // FALSE keeps the symbols other colours already have. One call serves the whole kind, so later
    // requests mostly find an id waiting. A backstitch id can still be -1 afterwards, if the
    // colour has no backstitch row.
    if ((Entry(design, colour)->*symbolOf)().GetId() == -1)
        assignKind(FALSE);
    // Assigning may have grown the scheme's entries: the entry is fetched
    // again.
    return (Entry(design, colour)->*symbolOf)().GetId();
}

} // namespace

int GetCrossStitchSymbolId(int colour)
{
    return AssignedSymbolId(colour, 0, &CPaletteColour::GetCrossStitchSymbol, AssignCrossStitchSymbols);
}

int GetBackstitchSymbolId(int colour)
{
    return AssignedSymbolId(colour, 1, &CPaletteColour::GetBackstitchSymbol, AssignBackstitchSymbols);
}

int GetFrenchKnotSymbolId(int colour)
{
    CDesign* design = GetActiveDesign();
    if (!design || colour < 0 || colour > 255)
        return 0;
    CSymbolSet* set = GetSymbolSet();
    CPaletteColour* entry = Entry(design, colour);
    int n = set ? set->GetFrenchKnotCount() : 0;
    // An empty or absent symbol set leaves nothing to assign, and the id is returned as it is,
    // possibly -1.
    if (entry->GetFrenchKnotSymbol().GetId() != -1 || n == 0)
        return entry->GetFrenchKnotSymbol().GetId();
    std::vector<bool> inUse((size_t)n, false);
    int withKnot = 0;
    // Looks at all 256 colours, not just those up to the last index, so a knot symbol held by any
    // of them counts as used.
    for (int c = 0; c <= 255; ++c) {
        int id = Entry(design, c)->GetFrenchKnotSymbol().GetId();
        if (id == -1)
            continue;
        ++withKnot;
        for (int i = 0; i < n; ++i)
            if (set->GetFrenchKnotId(i) == id)
                inUse[(size_t)i] = true;
    }
    int position = -1;
    for (int i = 0; i < n && position < 0; ++i)
        if (!inUse[(size_t)i])
            position = i;
    // With every symbol in use they are shared in turn: 10 colours with a knot and 8 symbols give
    // position 10 % 8 = 2.
    if (position < 0)
        position = withKnot % n;
    // Looking at every colour may have grown the scheme's entries: the
    // entry is fetched again.
    entry = Entry(design, colour);
    entry->SetFrenchKnotSymbolId(set->GetFrenchKnotId(position));
    SetActiveDocumentChanged(TRUE);
    return entry->GetFrenchKnotSymbol().GetId();
}

namespace {

// An id of -1 is accepted and takes the symbol away, which makes the colour eligible for a new one
// at the next request; lower ids are ignored.
void SetSymbolId(int colour, int id, void (CPaletteColour::*set)(int))
{
    CDesign* design = GetActiveDesign();
    if (!design || colour < 0 || colour > 255 || id < -1)
        return;
    (Entry(design, colour)->*set)(id);
    SetActiveDocumentChanged(TRUE);
}

} // namespace

void SetColourCrossStitchSymbolId(int colour, int id)
{
    SetSymbolId(colour, id, &CPaletteColour::SetCrossStitchSymbolId);
}

void SetColourBackstitchSymbolId(int colour, int id)
{
    SetSymbolId(colour, id, &CPaletteColour::SetBackstitchSymbolId);
}

void SetColourFrenchKnotSymbolId(int colour, int id)
{
    SetSymbolId(colour, id, &CPaletteColour::SetFrenchKnotSymbolId);
}
