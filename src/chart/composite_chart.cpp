// The items layer: the list of placed items and the operations that place,
// find, fix, tidy, move and copy them.
#include "chart/composite_chart.h"

#include "chart/chart_item.h"
#include "chart/design.h"
#include "view/tavel_view.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "stitches/placed_stitch.h"
#include "text/stitch_text_chart.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// While this is TRUE, GetObjectCount answers 0 for every composite chart, so code that goes
// through it sees the base alone. Code that reads m_items directly still reaches the items.
BOOL g_itemsSuspended = FALSE;
// Guards against re-entry: NormaliseObjects calls FixObject, which calls NormaliseObjects again.
// The inner call returns at once and leaves the list to the outer loops.
BOOL g_normalising = FALSE;

int TypeOf(CPlacedChart* item)
{
    return item ? item->GetTypeId() : 0;
}

} // namespace

// One past the last column: an item at x 10 that is 5 wide answers 15. Without an item the span is
// empty.
int CPlacedObject::GetRight() const
{
    return m_x + (m_item ? m_item->GetWidth() : 0);
}

int CPlacedObject::GetBottom() const
{
    return m_y + (m_item ? m_item->GetHeight() : 0);
}

// The earlier value is kept and put back by the destructor, so nested suspensions end with the
// outermost one.
CCompositeChart::CSuspendItems::CSuspendItems() : m_previous(g_itemsSuspended)
{
    g_itemsSuspended = TRUE;
}

CCompositeChart::CSuspendItems::~CSuspendItems()
{
    g_itemsSuspended = m_previous;
}

CCompositeChart::~CCompositeChart()
{
    // Parked items are owned too; moving them back first lets the one loop in DeleteAllObjects
    // free both lists.
    ParkObjects(TRUE);
    DeleteAllObjects();
    delete m_sharedStitch;
}

void CCompositeChart::DeleteAllObjects()
{
    for (CPlacedObject& entry : m_items)
        delete entry.GetItem();
    m_items.clear();
}

BOOL CCompositeChart::IsActiveDesign()
{
    CDesign* active = GetActiveDesign();
    return active && static_cast<CChart*>(active) == static_cast<CChart*>(this) ? TRUE : FALSE;
}

BOOL CCompositeChart::IsSheet(int i) const
{
    return i >= 0 && i < (int)m_items.size() && TypeOf(m_items[(size_t)i].GetItem()) == ITEM_TYPE_SHEET;
}

BOOL CCompositeChart::IsOutside(int i) const
{
    return i >= 0 && i < (int)m_items.size() && TypeOf(m_items[(size_t)i].GetItem()) == ITEM_TYPE_OUTSIDE;
}

// Takes the entry out without deleting its item, which the caller must have copied or freed. There
// is no range check, and references to this entry and those above it become invalid.
void CCompositeChart::RemoveEntry(int i)
{
    m_items.erase(m_items.begin() + i);
}

// Takes ownership of the item and puts it on top of the stack. A null item is ignored.
void CCompositeChart::AddObject(int x, int y, CPlacedChart* item, int orientation, int scale)
{
    if (!item)
        return;
    // Annotations belong to the base chart: they move there at the placing
    // point and are not turned with the item.
    CAnnotationSet& annotations = item->GetAnnotations();
    if (annotations.HasAny()) {
        m_annotations.Merge(annotations, x, y);
        annotations.DeleteAll();
        // The source keeps none either, or the next rebuild would bring
        // them back into the item.
        if (CChart* source = item->GetSource())
            source->GetAnnotations().DeleteAll();
        RequestViewRedraw();
    }
    item->Transform(orientation, scale, FALSE);
    // (x, y) receives the item's untransformed top-left cell.
    int w = item->GetWidth(), h = item->GetHeight();
    // Width and height are read after the transform, so the shift uses the turned size. An item
    // that is then 5 wide and 3 high, placed at (10, 10) with orientation 2, goes in at (10 - 4,
    // 10 - 2) = (6, 8).
    switch (orientation & 7) {
    case 2:
    case 5:
        x -= w - 1;
        y -= h - 1;
        break;
    case 1:
    case 6:
        y -= h - 1;
        break;
    case 3:
    case 4:
        x -= w - 1;
        break;
    default:
        break;
    }
    m_items.emplace_back(x, y, item);
    DrawObjectBorder((int)m_items.size() - 1);
    MarkChanged();
}

void CCompositeChart::MoveBaseIntoObject()
{
    CObjectChart* item = nullptr;
    {
        // With the items suspended, CopyTo takes the base alone; otherwise the copy would hold the
        // whole visible composition.
        CSuspendItems suspend;
        std::unique_ptr<CChart> copy(new CChart);
        CChart::CopyTo(copy.get());
        // The annotations stay in the base, which keeps them.
        copy->GetAnnotations().DeleteAll();
        item = new CObjectChart(*copy);
        ClearContents();
    }
    AddObject(0, 0, item, 0, 1);
}

int CCompositeChart::GetObjectCount() const
{
    return g_itemsSuspended ? 0 : (int)m_items.size();
}

CPlacedChart* CCompositeChart::GetObject(int i) const
{
    if (i < 0 || i >= GetObjectCount())
        return nullptr;
    return m_items[(size_t)i].GetItem();
}

// The pointer leads into the vector, so it holds only until an entry is added or removed.
CPlacedObject* CCompositeChart::GetObjectEntry(int i)
{
    if (i < 0 || i >= GetObjectCount())
        return nullptr;
    return &m_items[(size_t)i];
}

int CCompositeChart::GetObjectX(int i) const
{
    return i >= 0 && i < GetObjectCount() ? m_items[(size_t)i].GetX() : 0;
}

int CCompositeChart::GetObjectY(int i) const
{
    return i >= 0 && i < GetObjectCount() ? m_items[(size_t)i].GetY() : 0;
}

void CCompositeChart::SetObjectX(int i, int x)
{
    if (i >= 0 && i < GetObjectCount())
        m_items[(size_t)i].SetX(x);
}

void CCompositeChart::SetObjectY(int i, int y)
{
    if (i >= 0 && i < GetObjectCount())
        m_items[(size_t)i].SetY(y);
}

CRect CCompositeChart::GetObjectRect(int i) const
{
    if (i < 0 || i >= GetObjectCount())
        return CRect();
    const CPlacedObject& entry = m_items[(size_t)i];
    return CRect(entry.GetX(), entry.GetY(), entry.GetRight(), entry.GetBottom());
}

void CCompositeChart::GetObjectsBounds(int* left, int* top, int* right, int* bottom, BOOL selectedOnly) const
{
    int count = GetObjectCount();
    // The left and top start high so that the first entry can lower them; a side of 1 cell would
    // be too low a start, so 10000 stands in. On a 100 by 80 base, a single selected item at (10,
    // 5) of 20 by 10 gives 10, 5, 30, 15. The final max keeps the answer at least one cell wide
    // and high: with nothing selected it is 100, 80, 101, 81.
    int l = m_width == 1 ? 10000 : m_width, t = m_height == 1 ? 10000 : m_height, r = 0, b = 0;
    if (count == 0)
        l = t = 0;
    else if (!selectedOnly && m_width > 1 && m_height > 1)
        l = 0, t = 0, r = m_width, b = m_height;
    for (int i = 0; i < count; i++) {
        const CPlacedObject& entry = m_items[(size_t)i];
        if (selectedOnly && !entry.GetItem()->IsSelected())
            continue;
        l = std::min(l, entry.GetX());
        t = std::min(t, entry.GetY());
        r = std::max(r, entry.GetRight());
        b = std::max(b, entry.GetBottom());
    }
    *left = l;
    *top = t;
    *right = std::max(r, l + 1);
    *bottom = std::max(b, t + 1);
}

// Searches from the top down. With visibleCells FALSE, sheets are passed over and a hit anywhere
// in an item's rectangle counts; with TRUE, sheets take part but the cell itself must hold
// something.
int CCompositeChart::FindObjectAt(int x, int y, BOOL visibleCells)
{
    for (int i = GetObjectCount() - 1; i >= 0; i--) {
        const CPlacedObject& entry = m_items[(size_t)i];
        CPlacedChart* item = entry.GetItem();
        if (!visibleCells && item->GetTypeId() == ITEM_TYPE_SHEET)
            continue;
        if (x < entry.GetX() || y < entry.GetY() || x >= entry.GetRight() || y >= entry.GetBottom())
            continue;
        // Empty cells of an item let lower layers show through.
        if (visibleCells && item->GetCellAt(x - entry.GetX(), y - entry.GetY())->IsAll(0))
            continue;
        return i;
    }
    return -1;
}

int CCompositeChart::FindObjectWithStitchCellAt(int x, int y)
{
    for (int i = GetObjectCount() - 1; i >= 0; i--) {
        const CPlacedObject& entry = m_items[(size_t)i];
        if (x < entry.GetX() || y < entry.GetY() || x >= entry.GetRight() || y >= entry.GetBottom())
            continue;
        if (entry.GetItem()->GetStitchCellAt(x - entry.GetX(), y - entry.GetY()))
            return i;
    }
    return -1;
}

int CCompositeChart::FindTextObject(int id) const
{
    for (int i = 0; i < GetObjectCount(); i++) {
        CPlacedChart* item = m_items[(size_t)i].GetItem();
        if (item->GetTypeId() != ITEM_TYPE_STITCH_TEXT)
            continue;
        // The cast relies on the type check above it.
        if (static_cast<CStitchTextChart*>(item)->GetTextId() == id)
            return i;
    }
    return -1;
}

// Merges the item into the base grid and frees it. The following NormaliseObjects may fix or merge
// further entries, so indexes held by a caller can shift by more than one.
BOOL CCompositeChart::FixObject(int i)
{
    // Tested against the list itself, not GetObjectCount, so that fixing works while the items are
    // suspended.
    if (i < 0 || i >= (int)m_items.size())
        return FALSE;
    // A copy, since RemoveEntry would leave a reference pointing at another entry or past the end.
    CPlacedObject entry = m_items[(size_t)i];
    RemoveEntry(i);
    CPlacedChart* item = entry.GetItem();
    int type = item->GetTypeId();
    {
        // Through the chart interface, which reaches the base alone now.
        CSuspendItems suspend;
        PasteChart(item, entry.GetX(), entry.GetY(), 0, 1);
    }
    delete item;
    MarkChanged();
    NormaliseObjects();
    if (type != ITEM_TYPE_SHEET && type != ITEM_TYPE_OUTSIDE && IsActiveDesign() && GetUseObjects())
        RequestViewRedraw();
    return TRUE;
}

// Works from the bottom, so higher items are pasted over lower ones and the picture keeps its
// stacking order. The list is tested afresh on each pass because one fix may remove several
// entries. Returns the number left, 0 on success.
int CCompositeChart::FixAllObjects()
{
    while (!m_items.empty())
        if (!FixObject(0))
            break;
    return (int)m_items.size();
}

void CCompositeChart::DeleteObject(int i)
{
    if (i < 0 || i >= GetObjectCount())
        return;
    delete m_items[(size_t)i].GetItem();
    RemoveEntry(i);
    MarkChanged();
    // With the item gone, a sheet may have become the lowest entry or have met another sheet.
    NormaliseObjects();
}

// Replaces the item by a sheet the size of the grid at (0, 0), in the same place in the stack. The
// list is not normalised here: callers that loop over indexes rely on the entries staying put and
// do it afterwards.
BOOL CCompositeChart::ConvertObjectToSheet(int i)
{
    if (i < 0 || i >= (int)m_items.size() || IsSheet(i))
        return FALSE;
    CPlacedObject& entry = m_items[(size_t)i];
    COverlayChart* sheet = new COverlayChart(m_width, m_height);
    sheet->PasteChart(entry.GetItem(), entry.GetX(), entry.GetY(), 0, 1);
    delete entry.GetItem();
    // Entries do not free their items, so the old one had to be deleted before this assignment.
    entry = CPlacedObject(0, 0, sheet);
    return TRUE;
}

// Finds where new drawing goes: the topmost sheet if no ordinary item lies above it, else a new
// sheet, or the base when there is neither. Outside items do not count as being in the way.
CChart* CCompositeChart::GetDrawingSheet()
{
    if (GetObjectCount() == 0)
        return this;
    for (int i = (int)m_items.size() - 1; i >= 0; i--) {
        int type = m_items[(size_t)i].GetItem()->GetTypeId();
        if (type == ITEM_TYPE_SHEET)
            return m_items[(size_t)i].GetItem();
        if (type == ITEM_TYPE_OUTSIDE)
            continue;
        // An ordinary item on top: new drawing goes onto a sheet above it.
        COverlayChart* sheet = new COverlayChart(m_width, m_height);
        // AddObject appends, so the sheet ends above every entry, and the layer owns it; the
        // caller must not delete the returned chart.
        AddObject(0, 0, sheet, 0, 1);
        return sheet;
    }
    return this;
}

// Tidies the list in order: sheets at the bottom go into the base, outside items are fixed,
// neighbouring sheets become one, and lines on sheets move to the base. Run it after any change to
// the list's order or content.
void CCompositeChart::NormaliseObjects()
{
    if (g_normalising)
        return;
    g_normalising = TRUE;
    while (!m_items.empty() && IsSheet(0))
        FixObject(0);
    for (int i = 0; i < (int)m_items.size();) {
        if (IsOutside(i))
            FixObject(i);
        else
            i++;
    }
    // The index stays put after a merge, so a run of three sheets folds into its lowest in two
    // passes.
    for (int i = 0; i + 1 < (int)m_items.size();) {
        if (!IsSheet(i) || !IsSheet(i + 1)) {
            i++;
            continue;
        }
        CPlacedObject lower = m_items[(size_t)i], upper = m_items[(size_t)i + 1];
        // The upper sheet is pasted over the lower, at its position relative to the lower one.
        lower.GetItem()->PasteChart(upper.GetItem(), upper.GetX() - lower.GetX(), upper.GetY() - lower.GetY(), 0, 1);
        delete upper.GetItem();
        RemoveEntry(i + 1);
    }
    // Lines drawn on sheets belong to the base.
    for (CPlacedObject& entry : m_items) {
        CPlacedChart* item = entry.GetItem();
        if (item->GetTypeId() != ITEM_TYPE_SHEET || item->GetLineCount() == 0)
            continue;
        CLineSegment line;
        for (int k = 0; k < item->GetLineCount(); k++) {
            item->GetLine(&line, k);
            // Sheet lines are in the sheet's own coordinates; the base needs design coordinates.
            line.Offset(entry.GetX(), entry.GetY());
            CChart::AddLine(line);
        }
        item->DeleteLines(FALSE);
    }
    g_normalising = FALSE;
}

void CCompositeChart::LimitObjectCount()
{
    if (!GetUseObjects()) {
        FixAllObjects();
        return;
    }
    int limit = GetMaxObjects();
    int counted = 0;
    int i = (int)m_items.size() - 1;
    // Walks down from the top until enough ordinary items are counted; sheets and outside items
    // use up none of the limit. With five ordinary items alone and a limit of 3, i stops at 1, and
    // the two lowest are fixed.
    for (; i >= 0 && counted < limit; i--)
        if (!IsSheet(i) && !IsOutside(i))
            counted++;
    // i + 1 is the last item examined; the items below it go.
    for (int n = i + 1; n > 0 && !m_items.empty(); n--)
        FixObject(0);
}

// With fix set, the rectangle is what remains: items reaching past it become sheets, and with
// onlyOverlapping those wholly off it are deleted. With fix clear, the rectangle is what is taken:
// with onlyOverlapping, items wholly within it are deleted and those partly in it become sheets.
// Existing sheets are left alone.
void CCompositeChart::FixOrDeleteObjectsOutside(int left, int top, int right, int bottom, BOOL fix,
                                                 BOOL onlyOverlapping)
{
    BOOL changed = FALSE;
    for (int i = 0; i < (int)m_items.size();) {
        if (IsSheet(i)) {
            i++;
            continue;
        }
        const CPlacedObject& entry = m_items[(size_t)i];
        int x0 = entry.GetX(), y0 = entry.GetY(), x1 = entry.GetRight(), y1 = entry.GetBottom();
        bool remove = false, convert = false;
        if (fix) {
            bool overlaps = top < y1 && y0 < bottom && left < x1 && x0 < right;
            // For a rectangle from 0 to 50 both ways, an item spanning 45 to 55 across sticks out
            // and is converted; one spanning 60 to 70 has no overlap and, with onlyOverlapping, is
            // removed.
            if (!onlyOverlapping || overlaps)
                convert = y0 < top || bottom < y1 || x0 < left || right < x1;
            else
                remove = true;
        } else {
            bool notInside = bottom < y1 || y0 < top || right < x1 || x0 < left;
            if (!onlyOverlapping || notInside)
                convert = y0 < bottom && y1 >= top && x0 < right && x1 >= left;
            else
                remove = true;
        }
        if (remove) {
            delete entry.GetItem();
            RemoveEntry(i);
            changed = TRUE;
            // The next entry has moved into this index, so i must not advance.
            continue;
        }
        if (convert) {
            ConvertObjectToSheet(i);
            changed = TRUE;
        }
        i++;
    }
    // Left until the loop is over, because normalising removes entries and would upset the index.
    if (changed) {
        NormaliseObjects();
        RequestViewRedraw();
    }
}

// A width or height of 0 means the current grid's. Sheets must match the grid, so they are rebuilt
// at the new size with their content moved; other items just change position.
void CCompositeChart::ShiftObjects(int dx, int dy, int width, int height)
{
    if (width == 0)
        width = m_width;
    if (height == 0)
        height = m_height;
    for (CPlacedObject& entry : m_items) {
        CPlacedChart* item = entry.GetItem();
        if (item->GetTypeId() == ITEM_TYPE_SHEET) {
            COverlayChart* sheet = new COverlayChart(width, height);
            sheet->PasteChart(item, dx, dy, 0, 1);
            delete item;
            entry = CPlacedObject(0, 0, sheet);
        } else {
            // Positions stop at the edge: an item at 3 shifted by -5 lands at 0, not -2.
            entry.SetX(std::max(entry.GetX() + dx, 0));
            entry.SetY(std::max(entry.GetY() + dy, 0));
        }
        MarkChanged();
    }
    NormaliseObjects();
}

// Moves the entries between the two lists, and ownership with them; clear frees no items. Entries
// go to the end, so restored ones lie above any added in the meantime.
void CCompositeChart::ParkObjects(BOOL restore)
{
    std::vector<CPlacedObject>& from = restore ? m_parked : m_items;
    std::vector<CPlacedObject>& to = restore ? m_items : m_parked;
    to.insert(to.end(), from.begin(), from.end());
    from.clear();
}

void CCompositeChart::TrimObjects()
{
    for (CPlacedObject& entry : m_items) {
        CPlacedChart* item = entry.GetItem();
        if (item->GetTypeId() == ITEM_TYPE_SHEET)
            continue;
        std::unique_ptr<CChart> copy(new CChart);
        item->CopyTo(copy.get());
        int l = 0, t = 0, r = 0, b = 0;
        copy->GetStitchedBounds(&l, &t, &r, &b);
        // Stitches within columns 2 to 6 and rows 1 to 4 give a grid of 4 by 3. Pasting the copy
        // at (-2, -1) and moving the entry by (+2, +1) keeps them on the same design cells.
        if (l < r && t < b && item->AllocateGrid(r - l, b - t)) {
            item->ClearContents();
            // The copy brings the annotations back; they are not doubled.
            item->GetAnnotations().DeleteAll();
            item->PasteChart(copy.get(), -l, -t, 0, 1);
            entry.SetX(entry.GetX() + l);
            entry.SetY(entry.GetY() + t);
            item->ResetSource();
        } else {
            // An item without stitches shrinks to one empty cell but stays in the list, so indexes
            // hold.
            item->AllocateGrid(1, 1);
            item->ClearContents();
        }
    }
}

void CCompositeChart::CopyTo(CCompositeChart& target)
{
    if (&target == this)
        return;
    {
        // The suspension covers both charts, so base is copied to base. The target's old items are
        // dropped afterwards and replaced by clones; parked items are not copied.
        CSuspendItems suspend;
        CChart::CopyTo(&target);
    }
    target.DeleteAllObjects();
    for (int i = 0; i < GetObjectCount(); i++) {
        const CPlacedObject& entry = m_items[(size_t)i];
        target.m_items.emplace_back(entry.GetX(), entry.GetY(), entry.GetItem()->Clone());
    }
}

void CCompositeChart::PasteComposite(const CCompositeChart& constSource, int dx, int dy, int orientation, int scale)
{
    CCompositeChart& source = const_cast<CCompositeChart&>(constSource);
    if (source.GetObjectCount() == 0) {
        PasteChart(&source, dx, dy, orientation, scale);
        return;
    }
    // Without a turn or scaling the items arrive as separate items; otherwise the source is
    // flattened and pasted as one grid.
    if (orientation == 0 && scale == 1) {
        for (int i = 0; i < source.GetObjectCount(); i++) {
            if (source.IsSheet(i))
                continue;
            const CPlacedObject& entry = source.m_items[(size_t)i];
            AddObject(dx + entry.GetX(), dy + entry.GetY(), entry.GetItem()->Clone(), 0, 1);
        }
        return;
    }
    // Flattening consumes the items, so it is done on a copy and the source keeps its own.
    std::unique_ptr<CCompositeChart> flat(new CCompositeChart);
    source.CopyTo(*flat);
    flat->FixAllObjects();
    PasteChart(flat.get(), dx, dy, orientation, scale);
}

void CCompositeChart::MergeComposite(CCompositeChart& source, int dx, int dy, int orientation, int scale)
{
    // Parking hides the source's items alone, where CSuspendItems would hide this chart's as well.
    // They must be back before the loop below, which clones them from the source's list.
    source.ParkObjects(FALSE);
    PasteChart(&source, dx, dy, orientation, scale);
    source.ParkObjects(TRUE);
    for (int i = 0; i < source.GetObjectCount(); i++) {
        const CPlacedObject& entry = source.m_items[(size_t)i];
        AddObject(dx + entry.GetX(), dy + entry.GetY(), entry.GetItem()->Clone(), orientation, scale);
    }
    NormaliseObjects();
}
