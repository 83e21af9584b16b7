// The user's commands on the selected items of the items layer: selecting,
// moving and stretching, stacking, fixing, deleting, the clipboard,
// aligning, turning an area into an item and Auto Repeat placing.
#include "chart/composite_chart.h"

#include "chart/chart_item.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "tools/clipboard_exchange.h"
#include "tools/floating_copy.h"
#include "tools/floating_copy_drawing.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <vector>

namespace {

// The Object > Align commands.
constexpr int ALIGN_TOP = 4737;
constexpr int ALIGN_LEFT = 4738;
constexpr int ALIGN_RIGHT = 4739;
// Moves the selection up or down; ALIGN_CENTRE_HORIZONTAL moves it sideways.
constexpr int ALIGN_CENTRE_VERTICAL = 4740;
constexpr int ALIGN_CENTRE_HORIZONTAL = 4741;
constexpr int ALIGN_SPACE_ACROSS = 4742;
constexpr int ALIGN_SPACE_DOWN = 4743;
constexpr int ALIGN_BOTTOM = 4744;

} // namespace

void CCompositeChart::AddObjectWithAutoRepeat(int x, int y, CPlacedChart* item, int orientation, int scale)
{
    AddStampedObject(x, y, item, orientation, scale, TRUE);
}

// Places the item, then, when autoRepeat is set, one clone for each further image that the
// document's Auto Repeat settings ask for. The images are worked out from the entry that AddObject
// has just put at the end of m_items. A null item is ignored, and outside the active design the
// item is placed without images or parking.
void CCompositeChart::AddStampedObject(int x, int y, CPlacedChart* item, int orientation, int scale, BOOL autoRepeat)
{
    if (!item)
        return;
    AddObject(x, y, item, orientation, scale);
    CTavelDoc* document = GetActiveDocument();
    if (!IsActiveDesign() || !document)
        return;
    // The items keep the two lists their copy had when it was taken: a
    // layer shown since stayed parked (not drawn, counted nor sewn) and a
    // layer hidden since stayed on screen, until the next layer change.
    // Once the Auto Repeat images are in, they are parked by the design's
    // layer state, as the other stamps are.
    struct ParkWhenPlaced {
        CTavelDoc* document;
        // Runs at whichever return leaves the method from here on, so the parking also happens
        // when Auto Repeat is off and otherwise comes after the last image.
        ~ParkWhenPlaced() { ParkStampedLinesByLayers(document); }
    } parkAfterwards{document};
    if (!autoRepeat)
        return;
    CAutoRepeatSettings& settings = document->GetAutoRepeatSettings();
    int cx = settings.GetCentreX(), cy = settings.GetCentreY();
    int rotate = settings.GetRotate(), across = settings.GetReflectAcross(), down = settings.GetReflectDown();
    if (!rotate && !across && !down)
        return;
    // Four turns, each with and without the reflection across, already give all eight images.
    // Reflecting down as well would place each of them twice.
    if (rotate && across)
        down = 0;
    // A copy and not a reference, because the AddObject calls in the loop add to m_items while the
    // position and item are still needed.
    const CPlacedObject placed = m_items.back();
    int x0 = placed.GetX(), y0 = placed.GetY();
    for (int u = 0; u < (rotate ? 4 : 1); u++) {
        for (int a = 0; a <= (across ? 1 : 0); a++) {
            for (int d = 0; d <= (down ? 1 : 0); d++) {
                int col = x0, row = y0;
                // The centre is held doubled, so that it can lie between two cells. With cx 20, cy
                // 10 and the item at (3, 4), turn 1 gives (9, 11), turn 2 gives (16, 5) and turn 3
                // gives (10, -2). A reflection is then applied to the turned position: column 3
                // goes to 20 - 3 - 1 = 16.
                switch (u) {
                case 1: col = y0 + (cx - cy) / 2; row = (cx + cy - 2) / 2 - x0; break;
                case 2: col = cx - x0 - 1; row = cy - y0 - 1; break;
                case 3: col = (cx + cy - 2) / 2 - y0; row = x0 + (cy - cx) / 2; break;
                default: break;
                }
                if (a)
                    col = cx - col - 1;
                if (d)
                    row = cy - row - 1;
                // Codes 0 to 3 are the turns and 4 to 7 the reflected turns. Both reflections
                // together equal a half turn, hence code 2; this arises only without rotation,
                // since down is cleared above when rotate and across are both set. A reflection
                // down equals one across plus a half turn, hence the 2 added to u: turn 1
                // reflected down is 4 + 3 = 7.
                int code = u;
                if (a && d)
                    code = 2;
                else if (a)
                    code = 4 + u;
                else if (d)
                    code = 4 + (u + 2) % 4;
                // Code 0 is the item placed at the start, which is already in the list.
                if (code == 0)
                    continue;
                // Each image needs an item of its own, because DeleteSelection deletes the item of
                // each entry it removes.
                AddObject(col, row, placed.GetItem()->Clone(), code, 1);
                if (orientation == 0)
                    DrawFloatingCopyAt(col, row, code, scale);
                else
                    RequestViewRedraw();
            }
        }
    }
}

int CCompositeChart::GetSelectedObjectCount() const
{
    int count = 0;
    for (const CPlacedObject& entry : m_items)
        count += entry.GetItem()->IsSelected() ? 1 : 0;
    return count;
}

void CCompositeChart::ClearSelection()
{
    for (CPlacedObject& entry : m_items)
        entry.GetItem()->SetSelected(0);
}

// Flips the item found at the point and leaves the other items' selection as it is. FALSE means
// that no item was found there and nothing changed.
BOOL CCompositeChart::ToggleSelectionAt(int x, int y)
{
    int i = FindObjectAt(x, y, 0);
    if (i < 0)
        return FALSE;
    CPlacedChart* item = m_items[(size_t)i].GetItem();
    item->SetSelected(!item->IsSelected());
    return TRUE;
}

// Adds to the selection the items that lie wholly inside the rectangle; items selected before stay
// selected. The test expects left <= right and top <= bottom.
BOOL CCompositeChart::SelectObjectsInRect(int left, int top, int right, int bottom)
{
    BOOL any = FALSE;
    for (int i = 0; i < (int)m_items.size(); i++) {
        const CPlacedObject& entry = m_items[(size_t)i];
        if (IsSheet(i) || IsOutside(i))
            continue;
        if (entry.GetX() >= left && entry.GetY() >= top && entry.GetRight() <= right && entry.GetBottom() <= bottom) {
            entry.GetItem()->SetSelected(1);
            any = TRUE;
        }
    }
    // A rectangle that encloses no item counts as a click at its left top corner, which may also
    // deselect an item.
    return any ? TRUE : ToggleSelectionAt(left, top);
}

// Returns FALSE and leaves the four results unset when nothing is selected, so a caller must test
// the result or set them beforehand.
BOOL CCompositeChart::GetSelectedObjectsBounds(int* left, int* top, int* right, int* bottom) const
{
    BOOL any = FALSE;
    for (const CPlacedObject& entry : m_items) {
        if (!entry.GetItem()->IsSelected())
            continue;
        if (!any) {
            *left = entry.GetX();
            *top = entry.GetY();
            *right = entry.GetRight();
            *bottom = entry.GetBottom();
            any = TRUE;
            continue;
        }
        *left = std::min(*left, entry.GetX());
        *top = std::min(*top, entry.GetY());
        *right = std::max(*right, entry.GetRight());
        *bottom = std::max(*bottom, entry.GetBottom());
    }
    return any;
}

// Maps the selection from the old frame l0..b0 to the new frame l1..b1. One item in a frame of
// unchanged size is just put at the new corner and told how far it moved; other cases go through
// the scaling below, including several items moved without stretching.
void CCompositeChart::MoveSelectedObjects(int l0, int t0, int r0, int b0, int l1, int t1, int r1, int b1)
{
    int w0 = r0 - l0, h0 = b0 - t0, w1 = r1 - l1, h1 = b1 - t1;
    if (w0 == w1 && h0 == h1 && GetSelectedObjectCount() == 1) {
        for (CPlacedObject& entry : m_items) {
            if (!entry.GetItem()->IsSelected())
                continue;
            entry.SetX(l1);
            entry.SetY(t1);
            entry.GetItem()->MovedBy(l1 - l0, t1 - t0);
        }
        MarkChanged();
        return;
    }
    // The old width and height are divisors below, so an empty old frame changes nothing.
    if (w0 <= 0 || h0 <= 0)
        return;
    for (CPlacedObject& entry : m_items) {
        CPlacedChart* item = entry.GetItem();
        if (!item->IsSelected())
            continue;
        // Both edges of an item are mapped, and its new size is their difference, so items that
        // touched still touch after rounding. With a frame stretched from 10 to 15 at 0, an item
        // at 3 of width 4 gets the edges 4 and 10, and a neighbour at 7 starts at 10 too. The
        // products are formed in 64 bits.
        long long x = entry.GetX(), y = entry.GetY(), w = item->GetWidth(), h = item->GetHeight();
        int left = (int)(l1 + (x - l0) * w1 / w0);
        int top = (int)(t1 + (y - t0) * h1 / h0);
        int right = (int)(l1 + (x + w - l0) * w1 / w0);
        int bottom = (int)(t1 + (y + h - t0) * h1 / h0);
        entry.SetX(left);
        entry.SetY(top);
        // An item squeezed to no width or height is moved but keeps its size.
        if (right > left && bottom > top)
            item->ScaleTo(right - left, bottom - top);
    }
    MarkChanged();
}

void CCompositeChart::TransformSelection(int orientation, int scale)
{
    for (CPlacedObject& entry : m_items)
        if (entry.GetItem()->IsSelected())
            entry.GetItem()->Transform(orientation, scale, TRUE);
}

// The start of m_items is the back of the stack. The partition is stable, so the selected items
// keep their order among themselves, and so do the others.
void CCompositeChart::SendSelectionToBack()
{
    std::stable_partition(m_items.begin(), m_items.end(),
                          [](const CPlacedObject& entry) { return entry.GetItem()->IsSelected(); });
    // Runs once for each selected item, so with an empty selection the design is not marked as
    // changed here.
    for (int i = GetSelectedObjectCount(); i > 0; i--) {
        RequestViewRedraw();
        MarkChanged();
    }
    NormaliseObjects();
}

// The reverse of SendSelectionToBack: the unselected items go to the start of the list, which
// leaves the selected ones at the end, in front, with the order inside both groups kept.
void CCompositeChart::BringSelectionToFront()
{
    std::stable_partition(m_items.begin(), m_items.end(),
                          [](const CPlacedObject& entry) { return !entry.GetItem()->IsSelected(); });
    for (int i = GetSelectedObjectCount(); i > 0; i--) {
        RequestViewRedraw();
        MarkChanged();
    }
    NormaliseObjects();
}

void CCompositeChart::ConvertSelectionToSheets()
{
    for (int i = 0; i < (int)m_items.size(); i++)
        if (m_items[(size_t)i].GetItem()->IsSelected())
            ConvertObjectToSheet(i);
    NormaliseObjects();
    RequestViewRedraw();
}

void CCompositeChart::DeleteSelection()
{
    // Walks backwards, because removing an entry shifts those after it and a forward walk would
    // pass over the next one. The item is deleted first, while its entry can still be reached by
    // index.
    for (int i = (int)m_items.size() - 1; i >= 0; i--) {
        if (!m_items[(size_t)i].GetItem()->IsSelected())
            continue;
        delete m_items[(size_t)i].GetItem();
        RemoveEntry(i);
        RequestViewRedraw();
        MarkChanged();
    }
    NormaliseObjects();
}

// Builds a separate design with the active design's colours and clones of the selected items, and
// hands that to the clipboard. The layer itself is not changed.
void CCompositeChart::CopySelection()
{
    CDesign copy;
    if (CDesign* active = GetActiveDesign())
        copy.CopyColoursFrom(*active);
    int left, top, right, bottom;
    GetObjectsBounds(&left, &top, &right, &bottom, TRUE);
    // The grid gets at least one cell each way, even when the bounds have no width or height.
    if (!copy.AllocateGrid(std::max(right - left, 1), std::max(bottom - top, 1)))
        return;
    // Positions are stored relative to the corner of the bounds, so that PasteObjects can add its
    // own corner: with left 12, an item at column 20 is stored at 8.
    for (const CPlacedObject& entry : m_items)
        if (entry.GetItem()->IsSelected())
            copy.AddObject(entry.GetX() - left, entry.GetY() - top, entry.GetItem()->Clone(), 0, 1);
    CopyDesignToClipboard(&copy);
}

void CCompositeChart::CutSelection()
{
    // The copy must come first, since DeleteSelection deletes the items that it clones.
    CopySelection();
    DeleteSelection();
}

// Pastes at the first visible column and row of the view, or at 0 where there is no view or the
// value is negative. Once the clipboard has delivered a design, the old selection is cleared, so
// that just the pasted items end up selected.
void CCompositeChart::PasteObjects()
{
    CDesign pasted;
    int bx = 0, by = 0;
    if (CTavelView* view = GetActiveView()) {
        bx = std::max(view->GetFirstVisibleColumn(), 0);
        by = std::max(view->GetFirstVisibleRow(), 0);
    }
    if (PasteFromClipboard(&pasted, TRUE)) {
        ClearSelection();
        CCompositeChart* layer = &pasted;
        // A design without items of its own is wrapped whole into one new item.
        if (layer->m_items.empty()) {
            CObjectChart* item = new CObjectChart(pasted);
            AddObject(bx, by, item, 0, 1);
            item->SetSelected(1);
            RequestViewRedraw();
        } else {
            for (CPlacedObject& entry : layer->m_items) {
                // The items themselves move over, not clones: this layer takes the same pointers,
                // with their positions shifted by the paste corner.
                m_items.emplace_back(bx + entry.GetX(), by + entry.GetY(), entry.GetItem());
                entry.GetItem()->SetSelected(1);
                RequestViewRedraw();
            }
            // The pasted design is destroyed at the end of this method, so it must let go of the
            // items that this layer now holds.
            layer->m_items.clear();
        }
        // The pasted items keep the lists their copy had when it was
        // taken: without this a layer shown since stayed parked (not
        // drawn, counted nor sewn) and one hidden since stayed on screen.
        CTavelDoc* document = GetActiveDocument();
        if (IsActiveDesign() && document)
            ParkStampedLinesByLayers(document);
    }
    MarkChanged();
    NormaliseObjects();
}

// Cuts the area out of the active design, makes it the floating copy and places an item built from
// it, with its Auto Repeat images. The corners may come in either order, as the smaller column and
// row give the position.
void CCompositeChart::PlaceAreaAsObject(int left, int top, int right, int bottom)
{
    CDesign* active = GetActiveDesign();
    if (!active)
        return;
    // The cells are those the view's pixel corners of the rectangle name.
    CDesign* area = new CDesign;
    area->CutRectangle(active, left, top, right, bottom);
    ReplaceFloatingCopy(area);
    // Still reads area after it was handed to ReplaceFloatingCopy, so that call must leave it
    // alive.
    AddObjectWithAutoRepeat(std::min(left, right), std::min(top, bottom), new CObjectChart(*area), 0, 1);
}

BOOL CCompositeChart::IsTextSelected() const
{
    for (const CPlacedObject& entry : m_items)
        if (entry.GetItem()->IsSelected() && entry.GetItem()->IsText())
            return TRUE;
    return FALSE;
}

// One selected item may be text of whatever kind. Two or more must all be stitch font text: two
// such items pass, but one of them beside another sort of text does not.
BOOL CCompositeChart::CanEditSelectedText() const
{
    int selected = 0, text = 0, stitchFont = 0;
    for (const CPlacedObject& entry : m_items) {
        CPlacedChart* item = entry.GetItem();
        if (!item->IsSelected())
            continue;
        selected++;
        text += item->IsText() ? 1 : 0;
        stitchFont += item->GetTypeId() == ITEM_TYPE_STITCH_TEXT ? 1 : 0;
    }
    if (selected == 1)
        return text == 1;
    return selected >= 2 && stitchFont == selected;
}

// Opens only the first selected text in list order, the one furthest back.
void CCompositeChart::EditSelectedText()
{
    for (const CPlacedObject& entry : m_items) {
        if (entry.GetItem()->IsSelected() && entry.GetItem()->IsText()) {
            entry.GetItem()->Edit();
            return;
        }
    }
}

// Aligns to the bounds of the selection itself, except for the two centre commands, which use the
// middle of the design.
void CCompositeChart::AlignSelection(int command)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    if (GetSelectedObjectsBounds(&left, &top, &right, &bottom)) {
        int W = GetWidth(), H = GetHeight();
        // Pointers into m_items, valid because nothing is added or removed while they are in use.
        // Sorting them ranks the items and leaves their stacking order alone.
        std::vector<CPlacedObject*> selected;
        for (CPlacedObject& entry : m_items)
            if (entry.GetItem()->IsSelected())
                selected.push_back(&entry);
        int n = (int)selected.size();
        BOOL across = command == ALIGN_SPACE_ACROSS;
        // At least two items are needed, because the spacing divides by n - 1.
        if ((across || command == ALIGN_SPACE_DOWN) && n >= 2) {
            // Ranked by position; equal positions keep their stacking order.
            std::stable_sort(selected.begin(), selected.end(), [across](CPlacedObject* a, CPlacedObject* b) {
                return across ? a->GetX() < b->GetX() : a->GetY() < b->GetY();
            });
            long long total = 0;
            for (CPlacedObject* entry : selected)
                total += across ? entry->GetItem()->GetWidth() : entry->GetItem()->GetHeight();
            // The free space shared out between the items; it is negative when they are together
            // longer than the bounds, and they then overlap evenly.
            long long gap = across ? right - left - total : bottom - top - total;
            long long before = 0;
            for (int rank = 0; rank < n; rank++) {
                CPlacedObject* entry = selected[(size_t)rank];
                // Multiplying before dividing keeps rounding from adding up. For bounds 0 to 30
                // and widths 4, 6 and 5 the gap is 15, and the positions are 0, 15 / 2 + 4 = 11
                // and 15 + 10 = 25, so the last item still ends at 30.
                int position = (int)((across ? left : top) + rank * gap / (n - 1) + before);
                if (across)
                    entry->SetX(position);
                else
                    entry->SetY(position);
                before += across ? entry->GetItem()->GetWidth() : entry->GetItem()->GetHeight();
            }
        } else {
            for (CPlacedObject* entry : selected) {
                int w = entry->GetItem()->GetWidth(), h = entry->GetItem()->GetHeight();
                switch (command) {
                case ALIGN_TOP: entry->SetY(top); break;
                case ALIGN_LEFT: entry->SetX(left); break;
                case ALIGN_RIGHT: entry->SetX(right - w); break;
                // The shift is the same for each item, so the selection is centred as one block:
                // with H 100 and bounds 10 to 30, each item moves down by 50 - 20 = 30.
                case ALIGN_CENTRE_VERTICAL: entry->SetY(entry->GetY() + H / 2 - (top + bottom) / 2); break;
                case ALIGN_CENTRE_HORIZONTAL: entry->SetX(entry->GetX() + W / 2 - (left + right) / 2); break;
                case ALIGN_BOTTOM: entry->SetY(bottom - h); break;
                default: break;
                }
            }
        }
    }
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
}

// Spacing needs three items, since the first and last stay at the bounds and only those between
// can move. Aligning edges needs two, as one item already lies on its own bounds, while centring
// in the design works with one.
BOOL CCompositeChart::CanAlignSelection(int command) const
{
    int n = GetSelectedObjectCount();
    switch (command) {
    case ALIGN_CENTRE_VERTICAL:
    case ALIGN_CENTRE_HORIZONTAL: return n >= 1;
    case ALIGN_SPACE_ACROSS:
    case ALIGN_SPACE_DOWN: return n >= 3;
    case ALIGN_TOP:
    case ALIGN_LEFT:
    case ALIGN_RIGHT:
    case ALIGN_BOTTOM: return n >= 2;
    default: return FALSE;
    }
}
