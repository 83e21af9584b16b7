// The chart interface as the items layer redirects it. The base's own
// operations are reached with CChart:: calls that do not go back through
// the interface, or with the items suspended where the base operation
// calls the interface itself.
#include "chart/composite_chart.h"

#include "chart/chart_item.h"
#include "lines/line_list.h"
#include "stitches/placed_stitch.h"
#include "tools/area_selection.h"
#include "view/tavel_view.h"

#include <algorithm>

// Turns an index into the combined list, the grid's own entries first and then each item's in
// layer order, into an owner and an index local to it. The count callback says how many entries
// each owner has. With 3 entries in the grid, 2 in item 0 and 4 in item 1, index 6 becomes 3 after
// the grid and 1 after item 0, so it is entry 1 of item 1.
template <typename Count>
BOOL CCompositeChart::Locate(int index, Count count, int* item, int* local)
{
    // A negative index is refused here because it would pass the test against the grid's count and
    // be taken for one of the grid's own entries.
    if (index < 0)
        return FALSE;
    // An owner of -1 stands for the grid itself, both in the callback's argument and in the item
    // handed back. Callers test for item < 0 before they use it to index m_items.
    int n = count(this, -1);
    if (index < n) {
        *item = -1;
        *local = index;
        return TRUE;
    }
    index -= n;
    for (int i = 0; i < GetObjectCount(); i++) {
        n = count(this, i);
        if (index < n) {
            *item = i;
            *local = index;
            return TRUE;
        }
        index -= n;
    }
    // Past the last entry the outputs are left as they were, so callers must look at the result
    // first.
    return FALSE;
}

namespace {

// The grid's share is asked for with CChart:: on purpose. The plain GetLineCount of this class
// already includes the items, so Locate would take every valid index for one of the grid's own.
// The two counters below follow the same rule.
auto LineCount = [](CCompositeChart* c, int i) {
    return i < 0 ? c->CChart::GetLineCount() : c->GetObject(i)->GetLineCount();
};
auto StitchCount = [](CCompositeChart* c, int i) {
    return i < 0 ? c->CChart::GetSpecialtyStitchCount() : c->GetObject(i)->GetSpecialtyStitchCount();
};
auto LineObjectCount = [](CCompositeChart* c, int i) {
    return i < 0 ? c->CChart::GetLineObjectCount() : c->GetObject(i)->GetLineObjectCount();
};

bool Covers(const CPlacedObject& entry, int x, int y)
{
    // The right and bottom edges are exclusive: an item at column 5 whose right edge is 9 covers
    // columns 5 to 8.
    return x >= entry.GetX() && y >= entry.GetY() && x < entry.GetRight() && y < entry.GetBottom();
}

} // namespace

void CCompositeChart::RemapColours(const int table[256])
{
    {
        // The base's cells stay in the base, under the items.
        CSuspendItems suspend;
        CChart::RemapColours(table);
    }
    // The block above has ended by now, so the items are back in place before they are walked. The
    // other methods that suspend the items for a base call keep the same order.
    for (int i = 0; i < GetObjectCount(); i++)
        GetObject(i)->RemapColours(table);
}

int CCompositeChart::GetUsedLayers(int used[32])
{
    int count = CChart::GetUsedLayers(used);
    for (int i = 0; i < GetObjectCount(); i++) {
        // Each item fills a table of its own, which is then merged into the shared one, so an item
        // that leaves a layer unused cannot clear a mark set by the grid or an earlier item.
        int itemUsed[32];
        count += GetObject(i)->GetUsedLayers(itemUsed);
        for (int k = 0; k < 32; k++)
            used[k] = used[k] || itemUsed[k];
    }
    return count;
}

void CCompositeChart::ParkHiddenLayerLines(const CLayerState* layerState)
{
    {
        CSuspendItems suspend;
        CChart::ParkHiddenLayerLines(layerState);
    }
    for (int i = 0; i < GetObjectCount(); i++)
        GetObject(i)->ParkHiddenLayerLines(layerState);
}

void CCompositeChart::ParkFixedLayerLines(const CLayerState* layerState, BOOL restore)
{
    CChart::ParkFixedLayerLines(layerState, restore);
    for (int i = 0; i < GetObjectCount(); i++)
        GetObject(i)->ParkFixedLayerLines(layerState, restore);
}

// Resizes the grid and keeps every item in proportion. From a width of 100 to 150, an item at
// column 21 that is 15 wide moves to column 31 and becomes 22 wide, as the divisions drop the
// fraction.
void CCompositeChart::Scale(int newWidth, int newHeight, BOOL exact)
{
    if (!IsValidChartSize(newWidth, newHeight))
        return;
    // The old size is the divisor for all items, so it is taken before the base call at the end
    // gives the grid its new one.
    const int gw = m_width, gh = m_height;
    for (int i = 0; i < GetObjectCount(); i++) {
        CPlacedObject& entry = m_items[(size_t)i];
        CPlacedChart* item = entry.GetItem();
        // The product is formed in 64 bits, since a new width times an item's width can go beyond
        // an int before the division brings it back.
        int w = (int)((long long)newWidth * item->GetWidth() / gw);
        int h = (int)((long long)newHeight * item->GetHeight() / gh);
        // A sheet is resized but not moved. The drawing methods hand it design coordinates without
        // a shift, which relies on its place staying put. Other items move in proportion, and one
        // that lay left of or above the grid is brought to 0.
        if (item->GetTypeId() != ITEM_TYPE_SHEET) {
            entry.SetX(std::max((int)((long long)newWidth * entry.GetX() / gw), 0));
            entry.SetY(std::max((int)((long long)newHeight * entry.GetY() / gh), 0));
        }
        item->Scale(w, h, exact);
    }
    // The items have been scaled one by one above, so the base call must see the bare grid and not
    // reach them a second time through the interface.
    CSuspendItems suspend;
    CChart::Scale(newWidth, newHeight, exact);
}

void CCompositeChart::SetCell(int index, const CCell& cell)
{
    if (index < 0 || index >= m_width * m_height)
        return;
    // Cells are numbered row by row: in a grid 40 wide, index 85 is column 5 of row 2.
    SetCellAt(index % m_width, index / m_width, cell);
}

// Writes one cell in design coordinates. A cell with content goes to the drawing sheet alone,
// while an empty one is also written through every item that covers the place and through the
// grid, so nothing beneath shows up after an erase.
void CCompositeChart::SetCellAt(int x, int y, const CCell& cell)
{
    if (cell.IsAll(0)) {
        // Erasing goes through every layer.
        for (int i = 0; i < GetObjectCount(); i++) {
            const CPlacedObject& entry = m_items[(size_t)i];
            if (Covers(entry, x, y))
                entry.GetItem()->SetCellAt(x - entry.GetX(), y - entry.GetY(), cell);
        }
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            CChart::SetCell(x + y * m_width, cell);
    }
    // GetDrawingSheet can answer with this chart itself. That case must use the CChart:: call,
    // because calling SetCellAt on it would come straight back here without end. The methods below
    // that add lines, stitches and line objects make the same distinction.
    CChart* sheet = GetDrawingSheet();
    if (sheet == this) {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            CChart::SetCell(x + y * m_width, cell);
    } else {
        // The coordinates go over unshifted and without a range check, so the sheet has to share
        // the grid's origin and deal with places outside itself.
        sheet->SetCellAt(x, y, cell);
    }
    MarkChanged();
}

CCell* CCompositeChart::GetCellPtr(int index)
{
    if (index < 0 || index >= m_width * m_height)
        return nullptr;
    return GetCellAt(index % m_width, index / m_width);
}

// Finds the cell that shows at a place. The pointer comes from the item found there, or from the
// grid when no item is found, so a write through it changes that one layer and skips the routing
// and the change mark of SetCellAt.
CCell* CCompositeChart::GetCellAt(int x, int y)
{
    int i = FindObjectAt(x, y, TRUE);
    if (i >= 0) {
        const CPlacedObject& entry = m_items[(size_t)i];
        return entry.GetItem()->GetCellAt(x - entry.GetX(), y - entry.GetY());
    }
    return CChart::GetCellAt(x, y);
}

void CCompositeChart::CopyCell(int index, CCell* out)
{
    // An index outside the grid leaves the caller's cell untouched, so it should hold a usable
    // value beforehand.
    if (index >= 0 && index < m_width * m_height)
        CopyCellAt(index % m_width, index / m_width, out);
}

void CCompositeChart::CopyCellAt(int x, int y, CCell* out)
{
    int i = FindObjectAt(x, y, TRUE);
    if (i >= 0) {
        const CPlacedObject& entry = m_items[(size_t)i];
        entry.GetItem()->CopyCellAt(x - entry.GetX(), y - entry.GetY(), out);
        return;
    }
    CChart::CopyCellAt(x, y, out);
}

void CCompositeChart::SetStitchCell(int index, const CStitchCell& record)
{
    if (index < 0 || index >= m_width * m_height)
        return;
    SetStitchCellAt(index % m_width, index / m_width, record);
}

void CCompositeChart::SetStitchCellAt(int x, int y, const CStitchCell& record)
{
    bool inside = x >= 0 && y >= 0 && x < m_width && y < m_height;
    // Whether a record erases is judged by the cell it gives when applied to an empty one. If that
    // is empty too, the record is written through all layers, as SetCellAt does with an empty
    // cell.
    if (record.ToCell(CCell()).IsAll(0)) {
        for (int i = 0; i < GetObjectCount(); i++) {
            const CPlacedObject& entry = m_items[(size_t)i];
            if (Covers(entry, x, y))
                entry.GetItem()->SetStitchCellAt(x - entry.GetX(), y - entry.GetY(), record);
        }
        if (inside)
            CChart::SetStitchCell(x + y * m_width, record);
    }
    CChart* sheet = GetDrawingSheet();
    if (sheet == this) {
        if (inside)
            CChart::SetStitchCell(x + y * m_width, record);
    } else {
        sheet->SetStitchCellAt(x, y, record);
    }
    MarkChanged();
}

CStitchCell* CCompositeChart::GetStitchCell(int index)
{
    if (index < 0 || index >= m_width * m_height)
        return nullptr;
    return GetStitchCellAt(index % m_width, index / m_width);
}

CStitchCell* CCompositeChart::GetStitchCellAt(int x, int y)
{
    // The search is for an item that holds a record here, not for the item whose cell shows, so
    // the record and the cell of one place can come from different layers.
    int i = FindObjectWithStitchCellAt(x, y);
    if (i >= 0) {
        const CPlacedObject& entry = m_items[(size_t)i];
        return entry.GetItem()->GetStitchCellAt(x - entry.GetX(), y - entry.GetY());
    }
    return CChart::GetStitchCellAt(x, y);
}

// The grid's own cells up to the first item the row meets; a cell under an
// item is looked up alone, as GetCellAt looks through its empty cells.
const CCell* CCompositeChart::GetCellRun(int x, int y, int* count)
{
    // The base sets the longest run the grid can offer, and the items only shorten it from there.
    const CCell* cells = CChart::GetCellRun(x, y, count);
    if (!cells)
        return nullptr;
    const int before = ItemFreeRun(x, y, *count);
    // The place lies within an item's rectangle, so the grid's cells may be hidden. A run of one
    // cell is handed out instead, and the caller moves on cell by cell until it is clear of the
    // item.
    if (before == 0) {
        *count = 1;
        return GetCellAt(x, y);
    }
    *count = before;
    return cells;
}

// The grid's row, then each item's part of it from the lowest item up,
// its cells that are not empty over what lies beneath: where items
// overlap the highest one's cell shows, and an empty cell of an item lets
// what is beneath show through, as GetCellAt finds them.
void CCompositeChart::CopyVisibleRow(int y, CCell* out)
{
    if (y < 0 || y >= m_height)
        return;
    CChart::CopyVisibleRow(y, out);
    for (const CPlacedObject& entry : m_items) {
        if (y < entry.GetY() || y >= entry.GetBottom())
            continue;
        // Only the part of the item inside the grid is copied. An item from column -3 to a right
        // edge of 12 starts at design column 0, which is its own column 3.
        const int from = std::max(entry.GetX(), 0), to = std::min(entry.GetRight(), m_width);
        CPlacedChart* item = entry.GetItem();
        for (int x = from; x < to;) {
            int count = 0;
            const CCell* cells = item->GetCellRun(x - entry.GetX(), y - entry.GetY(), &count);
            // An item that offers no cells here is left at once. Going on with a count of 0 would
            // never advance x.
            if (!cells || count < 1)
                break;
            // An item's run may reach past the right edge of the grid, and out has room only for
            // the grid's width to be relied on.
            count = std::min(count, to - x);
            // Eight empty cells together (a drawing sheet is mostly
            // empty) are passed over at once.
            int i = 0;
            for (; count - i >= 8; i += 8) {
                // The bits of eight cells are joined with OR, so a result of 0 proves all eight
                // empty with a single test. Otherwise each cell is looked at alone, since an empty
                // one among them must not cover what is already in out.
                std::uint32_t any = 0;
                for (int k = 0; k < 8; k++)
                    any |= CellBits(cells[i + k]);
                if (any)
                    for (int k = i; k < i + 8; k++)
                        if (cells[k].IsNotAll(0))
                            out[x + k] = cells[k];
            }
            // The last cells, fewer than eight, are handled singly so that the block loop does not
            // read past the end of the run.
            for (; i < count; i++)
                if (cells[i].IsNotAll(0))
                    out[x + i] = cells[i];
            x += count;
        }
    }
}

// Free where the grid and every item over the place hold no record.
int CCompositeChart::GetStitchCellFreeRun(int x, int y)
{
    int count = CChart::GetStitchCellFreeRun(x, y);
    for (const CPlacedObject& entry : m_items) {
        if (count <= 0)
            break;
        if (y < entry.GetY() || y >= entry.GetBottom() || x >= entry.GetRight())
            continue;
        // An item that starts further right ends the run at its left edge, whether or not it holds
        // records there. The answer can therefore be shorter than the stretch that is really free.
        if (x < entry.GetX()) {
            count = std::min(count, entry.GetX() - x);
            continue;
        }
        // The item's own free run; one reaching its right edge leaves the
        // cells past it to the others.
        const int free = entry.GetItem()->GetStitchCellFreeRun(x - entry.GetX(), y - entry.GetY());
        // With an item from column 8 to a right edge of 20 and x at 10, a free run of 4 cuts the
        // count to 4. A run of 10 reaches the edge at 20 and sets no limit, because the item says
        // nothing about the cells beyond it.
        if (x + free < entry.GetRight())
            count = std::min(count, free);
    }
    return count;
}

// Gives how many of the count cells from x lie clear of every item's rectangle. From column 10
// with a count of 50, an item starting at column 18 leaves 8, and one that already covers column
// 10 leaves 0. An item's empty cells count as covered.
int CCompositeChart::ItemFreeRun(int x, int y, int count) const
{
    for (int i = GetObjectCount() - 1; i >= 0 && count > 0; i--) {
        const CPlacedObject& entry = m_items[(size_t)i];
        if (y < entry.GetY() || y >= entry.GetBottom() || x >= entry.GetRight())
            continue;
        count = std::min(count, std::max(entry.GetX() - x, 0));
    }
    return count;
}

// Hands out a line in design coordinates, whichever layer holds it. An index out of range gives a
// default line and not an error, so loops should be bounded by GetLineCount.
CLineSegment* CCompositeChart::GetLine(CLineSegment* out, int index)
{
    int item = 0, local = 0;
    if (!Locate(index, LineCount, &item, &local)) {
        *out = CLineSegment();
        return out;
    }
    if (item < 0)
        return CChart::GetLine(out, local);
    const CPlacedObject& entry = m_items[(size_t)item];
    entry.GetItem()->GetLine(out, local);
    out->Offset(entry.GetX(), entry.GetY());
    return out;
}

void CCompositeChart::SetLine(int index, const CLineSegment& line)
{
    MarkChanged();
    int item = 0, local = 0;
    if (!Locate(index, LineCount, &item, &local))
        return;
    if (item < 0) {
        CChart::SetLine(local, line);
        return;
    }
    const CPlacedObject& entry = m_items[(size_t)item];
    // The shift undoes the one in GetLine, so a line read and written back unchanged stays where
    // it was. It is made on a copy because the caller's line is const.
    CLineSegment shifted = line;
    shifted.Offset(-entry.GetX(), -entry.GetY());
    entry.GetItem()->SetLine(local, shifted);
}

void CCompositeChart::DeleteLine(int index)
{
    MarkChanged();
    int item = 0, local = 0;
    if (!Locate(index, LineCount, &item, &local))
        return;
    if (item < 0)
        CChart::DeleteLine(local);
    else
        GetObject(item)->DeleteLine(local);
}

// The total has to agree with what Locate counts through LineCount, the grid first and then each
// item, so that every index below it finds a line.
int CCompositeChart::GetLineCount()
{
    int count = CChart::GetLineCount();
    for (int i = 0; i < GetObjectCount(); i++)
        count += GetObject(i)->GetLineCount();
    return count;
}

void CCompositeChart::AddLine(const CLineSegment& line)
{
    CChart* sheet = GetDrawingSheet();
    if (sheet == this)
        CChart::AddLine(line);
    else
        sheet->AddLine(line);
    MarkChanged();
}

void CCompositeChart::AddLines(const CLineSegment* lines, int count)
{
    // An empty batch leaves before the drawing sheet is asked for and before the chart is marked
    // as changed.
    if (count <= 0)
        return;
    CChart* sheet = GetDrawingSheet();
    if (sheet == this)
        CChart::AddLines(lines, count);
    else
        sheet->AddLines(lines, count);
    MarkChanged();
}

// Builds a new list in design coordinates that the caller owns and must delete. Asking for the
// selected lines while no selection is active gives all of them.
CLineList* CCompositeChart::CopyLines(BOOL selectedOnly)
{
    CLineList* lines = new CLineList;
    CLineSegment line;
    int count = GetLineCount();
    for (int i = 0; i < count; i++)
        lines->Add(*GetLine(&line, i));
    const CAreaSelection& selection = GetActiveAreaSelection();
    if (!selectedOnly || !selection.IsActive())
        return lines;
    CLineList* inside = new CLineList;
    // The flag 1 keeps the parts inside the selection, where DeleteLines passes 0 to keep those
    // outside. The full list is then no longer needed, so just one list leaves the method.
    selection.ClipLines(lines, inside, 1);
    delete lines;
    return inside;
}

void CCompositeChart::DeleteLines(BOOL selectedOnly)
{
    CChart::DeleteLines(selectedOnly);
    const CAreaSelection& selection = GetActiveAreaSelection();
    for (int i = 0; i < GetObjectCount(); i++) {
        const CPlacedObject& entry = m_items[(size_t)i];
        CPlacedChart* item = entry.GetItem();
        // With no selection to clip against, the item can do the work itself and no coordinates
        // need to be moved.
        if (!selectedOnly || !selection.IsActive()) {
            item->DeleteLines(selectedOnly);
            continue;
        }
        // The selection lies in design cells: an item's lines are clipped
        // where they lie in the design and the parts outside go back.
        CLineList shifted;
        CLineSegment line;
        for (int k = 0; k < item->GetLineCount(); k++) {
            item->GetLine(&line, k);
            line.Offset(entry.GetX(), entry.GetY());
            shifted.Add(line);
        }
        CLineList outside;
        selection.ClipLines(&shifted, &outside, 0);
        // The remaining parts return to the item's own coordinates before they are stored. For an
        // item at 20, 10 the lines were moved by 20, 10 for the clip and go back by -20, -10.
        for (int k = 0; k < outside.GetCount(); k++) {
            outside.GetAt(line, k);
            line.Offset(-entry.GetX(), -entry.GetY());
            outside.SetAt(k, line);
        }
        // The item is emptied without regard to the selection, because the parts to keep are
        // already in outside. Appending them first would delete them as well.
        item->DeleteLines(FALSE);
        item->GetOwnLines()->Append(outside);
    }
}

namespace {

// The area selection's offset set for a while and put back.
class CSelectionOffsetScope {
public:
    // The constructor only remembers the offset. Users set their own value afterwards, and the
    // destructor restores the old one however the method is left. Copying is barred so that it is
    // put back once.
    CSelectionOffsetScope() { GetActiveAreaSelection().GetOffset(&m_x, &m_y); }
    ~CSelectionOffsetScope() { GetActiveAreaSelection().SetOffset(m_x, m_y); }
    CSelectionOffsetScope(const CSelectionOffsetScope&) = delete;
    CSelectionOffsetScope& operator=(const CSelectionOffsetScope&) = delete;

private:
    int m_x = 0;
    int m_y = 0;
};

} // namespace

void CCompositeChart::DeleteAllLines()
{
    CChart::DeleteAllLines();
    for (int i = 0; i < GetObjectCount(); i++)
        GetObject(i)->DeleteAllLines();
}

void CCompositeChart::DeleteAllSpecialtyStitches()
{
    CChart::DeleteAllSpecialtyStitches();
    for (int i = 0; i < GetObjectCount(); i++)
        GetObject(i)->DeleteAllSpecialtyStitches();
}

int CCompositeChart::GetSpecialtyStitchCount()
{
    int count = CChart::GetSpecialtyStitchCount();
    for (int i = 0; i < GetObjectCount(); i++)
        count += GetObject(i)->GetSpecialtyStitchCount();
    return count;
}

// A stitch of an item is handed out as a copy moved to design coordinates. Changes to that copy do
// not reach the item; GetSpecialtyStitchRef is the way to the stitch itself.
CPlacedStitch* CCompositeChart::GetSpecialtyStitch(int index)
{
    int item = 0, local = 0;
    if (!Locate(index, StitchCount, &item, &local))
        return nullptr;
    if (item < 0)
        return CChart::GetSpecialtyStitch(local);
    const CPlacedObject& entry = m_items[(size_t)item];
    CPlacedStitch* stitch = entry.GetItem()->GetSpecialtyStitch(local);
    if (!stitch)
        return nullptr;
    // One copy serves all items. It is made at first need and overwritten by the next call that
    // lands in an item, so callers must not hold two such results at once.
    if (!m_sharedStitch)
        m_sharedStitch = new CPlacedStitch;
    *m_sharedStitch = *stitch;
    m_sharedStitch->Offset(entry.GetX(), entry.GetY());
    return m_sharedStitch;
}

CPlacedStitch* CCompositeChart::FindSpecialtyStitch(const CString& name, int colour)
{
    {
        CSuspendItems suspend;
        // The grid is searched first, so a match there wins over one in an item. Returning from
        // inside the block still ends the suspension.
        if (CPlacedStitch* found = CChart::FindSpecialtyStitch(name, colour))
            return found;
    }
    for (int i = 0; i < GetObjectCount(); i++)
        if (CPlacedStitch* found = GetObject(i)->FindSpecialtyStitch(name, colour))
            return found;
    return nullptr;
}

// Gives the stitch as its layer stores it. For an item that means the item's own coordinates,
// without the shift that GetSpecialtyStitch applies.
CPlacedStitch* CCompositeChart::GetSpecialtyStitchRef(int index)
{
    int item = 0, local = 0;
    if (!Locate(index, StitchCount, &item, &local))
        return nullptr;
    if (item < 0)
        return CChart::GetSpecialtyStitchRef(local);
    return GetObject(item)->GetSpecialtyStitchRef(local);
}

void CCompositeChart::SetSpecialtyStitch(int index, const CPlacedStitch& stitch)
{
    int item = 0, local = 0;
    if (!Locate(index, StitchCount, &item, &local))
        return;
    if (item < 0)
        CChart::SetSpecialtyStitch(local, stitch);
    else
        GetObject(item)->SetSpecialtyStitch(local, stitch);
}

void CCompositeChart::AddSpecialtyStitchEx(const CStitchDefinition* definition, int x1, int y1, int x2, int y2,
                                           int colour, BOOL draw)
{
    // The definition and both ends go to the chosen layer as they are, in design coordinates, as a
    // sheet is taken to start at the grid's origin.
    CChart* sheet = GetDrawingSheet();
    if (sheet == this)
        CChart::AddSpecialtyStitchEx(definition, x1, y1, x2, y2, colour, draw);
    else
        sheet->AddSpecialtyStitchEx(definition, x1, y1, x2, y2, colour, draw);
    MarkChanged();
}

void CCompositeChart::AddSpecialtyStitch(const CStitchDefinition* definition, const CDoublePoint& a,
                                         const CDoublePoint& b, int colour, BOOL draw)
{
    CChart* sheet = GetDrawingSheet();
    if (sheet == this)
        CChart::AddSpecialtyStitch(definition, a, b, colour, draw);
    else
        sheet->AddSpecialtyStitch(definition, a, b, colour, draw);
    MarkChanged();
}

void CCompositeChart::AppendSpecialtyStitch(const CPlacedStitch& stitch, BOOL draw)
{
    CChart* sheet = GetDrawingSheet();
    if (sheet == this)
        CChart::AppendSpecialtyStitch(stitch, draw);
    else
        sheet->AppendSpecialtyStitch(stitch, draw);
    MarkChanged();
}

void CCompositeChart::PlaceSpecialtyStitchAt(const CStitchDefinition* definition, int x, int y, int colour,
                                             BOOL draw)
{
    CChart* sheet = GetDrawingSheet();
    if (sheet == this)
        CChart::PlaceSpecialtyStitchAt(definition, x, y, colour, draw);
    else
        sheet->PlaceSpecialtyStitchAt(definition, x, y, colour, draw);
    MarkChanged();
}

void CCompositeChart::PlaceTurnedSpecialtyStitchAt(const CStitchDefinition* definition, int x, int y, int colour,
                                                   int orientation, int scale, BOOL draw)
{
    CChart* sheet = GetDrawingSheet();
    if (sheet == this)
        CChart::PlaceTurnedSpecialtyStitchAt(definition, x, y, colour, orientation, scale, draw);
    else
        sheet->PlaceTurnedSpecialtyStitchAt(definition, x, y, colour, orientation, scale, draw);
    MarkChanged();
}

void CCompositeChart::DeleteSpecialtyStitchesInRect(int x, int y, int width, int height)
{
    CChart::DeleteSpecialtyStitchesInRect(x, y, width, height);
    for (int i = 0; i < GetObjectCount(); i++) {
        const CPlacedObject& entry = m_items[(size_t)i];
        // Only the corner moves and the size stays. A rectangle at 25, 12 is at 5, 2 for an item
        // placed at 20, 10, and its corner turns negative when it begins left of or above the
        // item.
        entry.GetItem()->DeleteSpecialtyStitchesInRect(x - entry.GetX(), y - entry.GetY(), width, height);
    }
}

namespace {

// The topmost stitch of a chart whose rectangle holds the cell.
int TopmostStitchAt(CChart* chart, int x, int y, bool base)
{
    // For the base the calls are bound to CChart::, so a composite chart is asked about its own
    // stitches alone. Without that, the items' stitches would be found here and the index would
    // not suit CChart::DeleteSpecialtyStitch.
    int count = base ? chart->CChart::GetSpecialtyStitchCount() : chart->GetSpecialtyStitchCount();
    // Later stitches lie over earlier ones, so the search runs from the end and the first hit is
    // the topmost.
    for (int i = count - 1; i >= 0; i--) {
        CPlacedStitch* stitch = base ? chart->CChart::GetSpecialtyStitchRef(i) : chart->GetSpecialtyStitchRef(i);
        if (stitch && stitch->IntersectsRect(x, y, 1, 1))
            return i;
    }
    return -1;
}

} // namespace

// Removes at most one stitch from each layer, the topmost at the cell in the grid and in every
// item, so several can go in one call. The chart is marked only if something was removed.
BOOL CCompositeChart::DeleteSpecialtyStitchAtCell(int x, int y)
{
    BOOL deleted = FALSE;
    int hit = TopmostStitchAt(this, x, y, true);
    if (hit >= 0) {
        CChart::DeleteSpecialtyStitch(hit);
        deleted = TRUE;
    }
    // Each item is asked at its own cell of the point.
    for (int i = 0; i < GetObjectCount(); i++) {
        const CPlacedObject& entry = m_items[(size_t)i];
        CPlacedChart* item = entry.GetItem();
        hit = TopmostStitchAt(item, x - entry.GetX(), y - entry.GetY(), false);
        if (hit >= 0) {
            item->DeleteSpecialtyStitch(hit);
            deleted = TRUE;
        }
    }
    if (deleted)
        MarkChanged();
    return deleted;
}

// Works like DeleteSpecialtyStitchAtCell but from a pixel position and with the stitches' own hit
// test. It returns the combined index of the first stitch removed, or the base's negative answer
// when nothing was hit.
int CCompositeChart::DeleteSpecialtyStitchAt(int px, int py)
{
    int first = CChart::DeleteSpecialtyStitchAt(px, py);
    // This runs through the combined numbering as the items are visited, starting after the grid's
    // own stitches.
    int offset = CChart::GetSpecialtyStitchCount();
    BOOL deleted = FALSE;
    CTavelView* view = GetActiveView();
    for (int i = 0; i < GetObjectCount(); i++) {
        const CPlacedObject& entry = m_items[(size_t)i];
        CPlacedChart* item = entry.GetItem();
        // The distance in pixels from the grid's origin to the item's. Item stitches are
        // hit-tested in their own coordinates, so the point is moved back by it: if the item
        // starts 60 pixels to the right, a click at 200 is tested at 140. Without a view there is
        // no shift.
        const int dx = view ? view->CellToPixelX(entry.GetX()) - view->CellToPixelX(0) : 0;
        const int dy = view ? view->CellToPixelY(entry.GetY()) - view->CellToPixelY(0) : 0;
        for (int k = item->GetSpecialtyStitchCount() - 1; k >= 0; k--) {
            const CPlacedStitch* stitch = item->GetSpecialtyStitchRef(k);
            if (!stitch || !stitch->HitTest(px - dx, py - dy))
                continue;
            // Out of the item before the erase repaints what lies around
            // the place where it was seen.
            CPlacedStitch seen = *stitch;
            seen.Offset(entry.GetX(), entry.GetY());
            item->DeleteSpecialtyStitch(k);
            seen.Draw(TRUE);
            // Only the first removal sets the result. Until then nothing has been taken out, so
            // the counts added to offset are still the original ones and the sum is the index the
            // stitch had before the call.
            if (first < 0)
                first = offset + k;
            deleted = TRUE;
            // One stitch per item is enough, and the stitch pointer and the count belong to the
            // list as it was before the removal.
            break;
        }
        offset += item->GetSpecialtyStitchCount();
    }
    if (deleted) {
        MarkChanged();
        RequestViewRedraw();
    }
    return first;
}

void CCompositeChart::DeleteSpecialtyStitch(int index)
{
    MarkChanged();
    int item = 0, local = 0;
    if (!Locate(index, StitchCount, &item, &local))
        return;
    if (item < 0)
        CChart::DeleteSpecialtyStitch(local);
    else
        GetObject(item)->DeleteSpecialtyStitch(local);
}

int CCompositeChart::TransformSpecialtyStitchesTo(CChart* target, int orientation, int scale, int dx, int dy)
{
    // The old offset has to be saved before it is set to 0 below, and it returns when the method
    // ends.
    CSelectionOffsetScope keep;
    CAreaSelection& selection = GetActiveAreaSelection();
    selection.SetOffset(0, 0);
    int count = CChart::TransformSpecialtyStitchesTo(target, orientation, scale, dx, dy);
    // An item's stitches are turned from where they lie in the design, so
    // the selection tests them there, with no offset.
    for (int i = 0; i < GetObjectCount(); i++) {
        const CPlacedObject& entry = m_items[(size_t)i];
        CPlacedChart* item = entry.GetItem();
        for (int k = 0; k < item->GetSpecialtyStitchCount(); k++, count++) {
            // The stitch is moved on a copy, so the item keeps its own. One at 3, 4 in an item
            // placed at 20, 10 is turned from 23, 14.
            CPlacedStitch inDesign(*item->GetSpecialtyStitch(k));
            inDesign.Offset(entry.GetX(), entry.GetY());
            AppendTransformedStitch(target, inDesign, orientation, scale, dx, dy, selection);
        }
    }
    return count;
}

int CCompositeChart::GetLineObjectCount()
{
    int count = CChart::GetLineObjectCount();
    for (int i = 0; i < GetObjectCount(); i++)
        count += GetObject(i)->GetLineObjectCount();
    return count;
}

CLineObject* CCompositeChart::GetLineObject(CLineObject* out, int index)
{
    int item = 0, local = 0;
    // As with GetLine, an index that finds nothing gives a default object and not an error.
    if (!Locate(index, LineObjectCount, &item, &local)) {
        *out = CLineObject();
        return out;
    }
    if (item < 0)
        return CChart::GetLineObject(out, local);
    const CPlacedObject& entry = m_items[(size_t)item];
    entry.GetItem()->GetLineObject(out, local);
    out->Offset(entry.GetX(), entry.GetY());
    return out;
}

void CCompositeChart::DeleteLineObject(int index)
{
    int item = 0, local = 0;
    if (!Locate(index, LineObjectCount, &item, &local))
        return;
    if (item < 0)
        CChart::DeleteLineObject(local);
    else
        GetObject(item)->DeleteLineObject(local);
}

void CCompositeChart::DeleteAllLineObjects()
{
    CChart::DeleteAllLineObjects();
    for (int i = 0; i < GetObjectCount(); i++)
        GetObject(i)->DeleteAllLineObjects();
}

void CCompositeChart::SetLineObject(int index, const CLineObject& object)
{
    int item = 0, local = 0;
    if (!Locate(index, LineObjectCount, &item, &local))
        return;
    if (item < 0) {
        CChart::SetLineObject(local, object);
        return;
    }
    const CPlacedObject& entry = m_items[(size_t)item];
    // The reverse of the shift in GetLineObject, made on a copy, so the item again stores the
    // object relative to its own corner.
    CLineObject shifted = object;
    shifted.Offset(-entry.GetX(), -entry.GetY());
    entry.GetItem()->SetLineObject(local, shifted);
}

void CCompositeChart::AddLineObject(const CLineObject& object)
{
    CChart* sheet = GetDrawingSheet();
    if (sheet == this)
        CChart::AddLineObject(object);
    else
        sheet->AddLineObject(object);
    MarkChanged();
}

void CCompositeChart::CountColourUse(int used[256])
{
    CChart::CountColourUse(used);
    for (int i = 0; i < GetObjectCount(); i++)
        GetObject(i)->CountColourUse(used);
}

BOOL CCompositeChart::ReplaceColour(int oldColour, int newColour)
{
    // A stitched colour is replaced in every layer, the items' own cells
    // and the sources they are turned from included, so that nothing of
    // it is left under another layer or comes back when an item is turned.
    if (oldColour != 0) {
        // Tells whether any layer changed, which decides about the change mark. The mark is set
        // once for all layers.
        BOOL changed = FALSE;
        {
            CSuspendItems suspend;
            changed = CChart::ReplaceColour(oldColour, newColour);
        }
        // The call stands before the || so that it runs for every item. With changed in front, the
        // items after the first success would be skipped.
        for (int i = 0; i < GetObjectCount(); i++)
            changed = GetObject(i)->ReplaceColour(oldColour, newColour) || changed;
        if (changed)
            MarkChanged();
        return changed;
    }
    // Empty cells are filled where they show, not in every layer, where
    // they would cover what lies beneath.
    BOOL changed = FALSE;
    for (int y = 0; y < m_height; y++) {
        for (int x = 0; x < m_width; x++) {
            // Works on a copy of the visible cell, because the pointer leads into a layer. The new
            // value is written through SetCellAt, which puts it on the drawing sheet and marks the
            // chart, and only when the colour replacement made a difference.
            CCell cell = *GetCellAt(x, y);
            CCell before = cell;
            cell.ReplaceColour(oldColour, newColour);
            if (cell != before) {
                SetCellAt(x, y, cell);
                changed = TRUE;
            }
            // The stitch record is looked up after the cell has been written, so it is judged as
            // it stands now. It too is changed as a copy and stored through SetStitchCellAt, which
            // picks the layer.
            if (const CStitchCell* old = GetStitchCellAt(x, y)) {
                CStitchCell record(*old);
                record.ReplaceColour(oldColour, newColour);
                if (record != *old) {
                    SetStitchCellAt(x, y, record);
                    changed = TRUE;
                }
            }
        }
    }
    return changed;
}

int CCompositeChart::TransformLineObjectsTo(CChart* target, int orientation, int scale, int dx, int dy)
{
    // Saved before the offset is cleared, as in TransformSpecialtyStitchesTo, so the selection is
    // left as it was found.
    CSelectionOffsetScope keep;
    CAreaSelection& selection = GetActiveAreaSelection();
    selection.SetOffset(0, 0);
    int count = CChart::TransformLineObjectsTo(target, orientation, scale, dx, dy);
    // An item's line objects are turned from where they lie in the design,
    // so the selection tests them there, with no offset.
    for (int i = 0; i < GetObjectCount(); i++) {
        const CPlacedObject& entry = m_items[(size_t)i];
        CPlacedChart* item = entry.GetItem();
        CLineObject object;
        for (int k = 0; k < item->GetLineObjectCount(); k++, count++) {
            item->GetLineObject(&object, k);
            object.Offset(entry.GetX(), entry.GetY());
            // The object is turned first and moved by dx, dy afterwards, so that distance is
            // measured in the turned design. The other way round it would be turned and scaled
            // along with the object.
            object.Transform(orientation, scale);
            object.Offset(dx, dy);
            const CIntPoint second = object.GetSecondCell();
            // A null target adds nothing, yet the loop still counts each of the items' line
            // objects. Both of the object's cells must lie in the selection for it to be added.
            if (target && selection.ContainsCell(object.GetX(), object.GetY()) &&
                selection.ContainsCell(second.x, second.y))
                target->AddLineObjectReplacing(object, FALSE);
        }
    }
    return count;
}
