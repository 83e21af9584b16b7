/*
 * Keeps a design's annotations in five lists, one for each kind, and copies, merges, finds,
 * deletes, measures, saves and loads them. The lists own their elements: what is added is cloned,
 * and what the getters return still belongs to the set. Outside texts also carry a row and a band
 * height, which depend on their neighbours and on the active design, so adding, replacing or
 * loading them ends in a new layout. The frame for outside texts is one value common to all sets.
 * An annotation about to be deleted is first reported to ForgetRedefinedAnnotation, so that no
 * redefine drag keeps a pointer to it.
 */
#include "lines/annotation_set.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "foundation/points.h"
#include "foundation/streams.h"
#include "lines/annotation_tools.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The outside-text frame, shared by every set; empty means the active
// design's grid.
struct OutsideTextFrame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // A reversed or flat frame counts as empty too, not just the initial one of four zeros.
    bool IsEmpty() const { return right <= left || bottom <= top; }
};
// Stays in force for all sets until ClearOutsideTextFrame resets it.
OutsideTextFrame g_frame;

// The list takes ownership of the clone; the caller keeps the annotation passed in.
template <class T>
void AppendClone(std::vector<std::unique_ptr<T>>& target, const T& annotation)
{
    target.push_back(std::unique_ptr<T>(annotation.Clone()));
}

// The pointer is only lent. It outlasts growth of the list, since the elements live on the heap,
// but not the deletion of its annotation.
template <class T>
T* ElementOrNull(const std::vector<std::unique_ptr<T>>& array, int index)
{
    return (index >= 0 && index < (int)array.size()) ? array[(size_t)index].get() : nullptr;
}

// Assigns into the existing object, so pointers to it handed out earlier stay valid. An index out
// of range changes nothing.
template <class T>
void ReplaceElement(std::vector<std::unique_ptr<T>>& array, int index, const T& annotation)
{
    if (index >= 0 && index < (int)array.size())
        *array[(size_t)index] = annotation;
}

// The chunk writer lives until the function returns, so the count and the annotations are both
// written while it is open.
template <class T>
void SaveKind(CStream* stream, int tag, const std::vector<std::unique_ptr<T>>& array)
{
    CChunkWriter chunk(stream, tag);
    WriteInt(stream, (int)array.size());
    for (const auto& annotation : array)
        annotation->Save(stream);
}

// Every saved annotation takes bytes, so a count beyond the chunk's data
// ends with the data instead of making empty annotations.
template <class T>
void LoadKind(CStream* chunk, std::vector<std::unique_ptr<T>>& array)
{
    int count = 0;
    ReadInt(chunk, &count);
    // A negative count loads nothing. Annotations are appended, so a second chunk of the same kind
    // adds to the first.
    for (int i = 0; i < count && GetStreamLength(chunk) - TellStream(chunk) > 0; i++) {
        auto annotation = std::make_unique<T>();
        annotation->Load(chunk);
        array.push_back(std::move(annotation));
    }
}

// Clones what lies inside the rectangle and moves the clones so that its top left corner becomes
// (0, 0): with left 10, an annotation at 12 lands at 2. With remove, the originals leave the
// source.
template <class T>
void CopyInside(std::vector<std::unique_ptr<T>>& target, std::vector<std::unique_ptr<T>>& source, double left,
                double top, double right, double bottom, bool remove)
{
    for (size_t i = 0; i < source.size();) {
        if (source[i]->IsInside(left, top, right, bottom)) {
            AppendClone(target, *source[i]);
            target.back()->Offset(-left, -top);
            if (remove) {
                // Must come before the erase, which frees the annotation the pointer refers to.
                ForgetRedefinedAnnotation(source[i].get());
                source.erase(source.begin() + (long)i);
                // The next element has moved into slot i, so i must not advance or that element
                // would be skipped.
                continue;
            }
        }
        i++;
    }
}

// The fit test of AnyOutside and DeleteOutside on whole cells; an outside
// text is tested only along its edge. The ends are ordered first: an arrow
// drawn right to left or upwards must not pass because its start lies
// inside.
bool DoesNotFit(const CAnnotation& a, int left, int top, int right, int bottom, bool testX, bool testY)
{
    int l = TruncToInt(std::min(a.GetLeft(), a.GetRight()));
    int t = TruncToInt(std::min(a.GetTop(), a.GetBottom()));
    // Rounds a partly covered cell up to a whole one: 9.2 becomes 10, while 10.0 stays 10.
    int r = TruncToInt(std::max(a.GetLeft(), a.GetRight()) + 0.999);
    int b = TruncToInt(std::max(a.GetTop(), a.GetBottom()) + 0.999);
    // Touching a limit still fits: with right 10, an annotation ending at 10.0 passes and one
    // ending at 10.2 does not.
    return (testX && (l < left || r > right)) || (testY && (t < top || b > bottom));
}

// A table index of the layout: values outside the table (or not numbers)
// go to its ends.
int ClampToTable(double v, int size)
{
    if (!(v > 0))
        return 0;
    // Returns size itself, one past the last index, so the result serves as an exclusive end but
    // must not be used as an index unchecked. Comparing before the cast keeps a huge value out of
    // the int conversion.
    if (v >= size)
        return size;
    return (int)v;
}

// Rows and band heights may come from a file: their product is capped
// instead of overflowing.
int BandSpace(const COutsideTextAnnotation& text)
{
    // Multiplied in 64 bits: row 1000000000 with band height 10 gives 10000000000, which is then
    // capped to INT_MAX.
    long long space = (long long)text.GetRow() * text.GetBandHeight();
    return (int)std::clamp(space, (long long)INT_MIN, (long long)INT_MAX);
}

// Tells which axis of an outside text counts: x for those above or below the design, y for the
// others.
bool AlongHorizontalEdge(const COutsideTextAnnotation& text)
{
    return text.GetPosition() == OUTSIDE_TEXT_ABOVE || text.GetPosition() == OUTSIDE_TEXT_BELOW;
}

// Group 0 means the annotation belongs to no group.
template <class T>
bool AnyGrouped(const std::vector<std::unique_ptr<T>>& array)
{
    return std::any_of(array.begin(), array.end(), [](const auto& a) { return a->GetGroup() != 0; });
}

// Every deletion goes through here, so that a redefine drag remembered
// for a deleted annotation is forgotten with it.
template <class T>
void EraseIf(std::vector<std::unique_ptr<T>>& array, const auto& predicate)
{
    // remove_if tests each element exactly once and before anything is moved over it, so the
    // annotation is still alive when it is forgotten. The order of those kept does not change,
    // which FindAt and the layout rely on for ties.
    auto erase = [&](const auto& a) {
        if (!predicate(*a))
            return false;
        ForgetRedefinedAnnotation(a.get());
        return true;
    };
    array.erase(std::remove_if(array.begin(), array.end(), erase), array.end());
}

} // namespace

// Leaving the work to the vectors' own destructors would free the annotations without forgetting a
// remembered redefine drag.
CAnnotationSet::~CAnnotationSet()
{
    DeleteAll();
}

void CAnnotationSet::DeleteAll()
{
    auto all = [](const CAnnotation&) { return true; };
    EraseIf(m_texts, all);
    EraseIf(m_outsideTexts, all);
    EraseIf(m_arrows, all);
    EraseIf(m_symbols, all);
    EraseIf(m_areas, all);
}

void CAnnotationSet::CopyTo(CAnnotationSet& target) const
{
    // Copying onto itself would otherwise delete everything before the first clone is made.
    if (&target == this)
        return;
    target.DeleteAll();
    for (const auto& a : m_texts)
        AppendClone(target.m_texts, *a);
    for (const auto& a : m_outsideTexts)
        AppendClone(target.m_outsideTexts, *a);
    for (const auto& a : m_arrows)
        AppendClone(target.m_arrows, *a);
    for (const auto& a : m_symbols)
        AppendClone(target.m_symbols, *a);
    for (const auto& a : m_areas)
        AppendClone(target.m_areas, *a);
}

// Replaces what this set held by clones of the source's annotations inside the rectangle, in
// coordinates relative to its top left corner. With remove they are taken out of the source. A set
// given itself as source is left alone, because DeleteAll would empty it first.
void CAnnotationSet::ExtractInRect(CAnnotationSet& source, double left, double top, double right, double bottom,
                                   BOOL remove)
{
    if (&source == this)
        return;
    DeleteAll();
    CopyInside(m_texts, source.m_texts, left, top, right, bottom, remove);
    CopyInside(m_outsideTexts, source.m_outsideTexts, left, top, right, bottom, remove);
    CopyInside(m_arrows, source.m_arrows, left, top, right, bottom, remove);
    CopyInside(m_symbols, source.m_symbols, left, top, right, bottom, remove);
    CopyInside(m_areas, source.m_areas, left, top, right, bottom, remove);
}

void CAnnotationSet::CopyInRect(const CAnnotationSet& source, double left, double top, double right, double bottom)
{
    // The cast is harmless to the source's contents because FALSE for remove means its lists are
    // only read.
    ExtractInRect(const_cast<CAnnotationSet&>(source), left, top, right, bottom, FALSE);
}

// Adds moved copies of the other set's annotations after those already here; the other set is not
// changed.
void CAnnotationSet::Merge(const CAnnotationSet& other, double dx, double dy)
{
    if (&other == this) {
        // Merging a set into itself adds a moved copy of what it held.
        CAnnotationSet copy;
        // The snapshot is needed because adding to a list while looping over it would invalidate
        // the loop's iterators.
        CopyTo(copy);
        Merge(copy, dx, dy);
        return;
    }
    for (const auto& a : other.m_texts) {
        CTextAnnotation copy(*a);
        copy.Offset(dx, dy);
        AddText(copy);
    }
    for (const auto& a : other.m_outsideTexts) {
        COutsideTextAnnotation copy(*a);
        copy.Offset(dx, dy);
        // Each addition lays out the outside texts again, so rows brought along from the other set
        // do not survive when a document is active.
        AddOutsideText(copy);
    }
    for (const auto& a : other.m_arrows) {
        CArrowAnnotation copy(*a);
        copy.Offset(dx, dy);
        AddArrow(copy);
    }
    for (const auto& a : other.m_symbols) {
        CSymbolAnnotation copy(*a);
        copy.Offset(dx, dy);
        AddSymbol(copy);
    }
    for (const auto& a : other.m_areas) {
        CAreaAnnotation copy(*a);
        copy.Offset(dx, dy);
        AddArea(copy);
    }
}

void CAnnotationSet::AddText(const CTextAnnotation& annotation) { AppendClone(m_texts, annotation); }
void CAnnotationSet::AddArrow(const CArrowAnnotation& annotation) { AppendClone(m_arrows, annotation); }
void CAnnotationSet::AddSymbol(const CSymbolAnnotation& annotation) { AppendClone(m_symbols, annotation); }
void CAnnotationSet::AddArea(const CAreaAnnotation& annotation) { AppendClone(m_areas, annotation); }

void CAnnotationSet::AddOutsideText(const COutsideTextAnnotation& annotation)
{
    AppendClone(m_outsideTexts, annotation);
    // One new text can change the rows of others, since narrower texts are placed first, so a row
    // for the new one alone would not do.
    LayoutAllOutsideTexts();
}

void CAnnotationSet::ReplaceText(int index, const CTextAnnotation& annotation) { ReplaceElement(m_texts, index, annotation); }
void CAnnotationSet::ReplaceArrow(int index, const CArrowAnnotation& annotation) { ReplaceElement(m_arrows, index, annotation); }
void CAnnotationSet::ReplaceSymbol(int index, const CSymbolAnnotation& annotation) { ReplaceElement(m_symbols, index, annotation); }
void CAnnotationSet::ReplaceArea(int index, const CAreaAnnotation& annotation) { ReplaceElement(m_areas, index, annotation); }

void CAnnotationSet::ReplaceOutsideText(int index, const COutsideTextAnnotation& annotation)
{
    ReplaceElement(m_outsideTexts, index, annotation);
    // The replacement may have another width or side, which can shift the rows on both the old
    // side and the new one.
    LayoutAllOutsideTexts();
}

CTextAnnotation* CAnnotationSet::GetText(int index) const { return ElementOrNull(m_texts, index); }
COutsideTextAnnotation* CAnnotationSet::GetOutsideText(int index) const { return ElementOrNull(m_outsideTexts, index); }
CArrowAnnotation* CAnnotationSet::GetArrow(int index) const { return ElementOrNull(m_arrows, index); }
CSymbolAnnotation* CAnnotationSet::GetSymbol(int index) const { return ElementOrNull(m_symbols, index); }
CAreaAnnotation* CAnnotationSet::GetArea(int index) const { return ElementOrNull(m_areas, index); }

BOOL CAnnotationSet::HasAny() const
{
    return (GetTextCount() + GetOutsideTextCount() + GetArrowCount() + GetSymbolCount() + GetAreaCount()) > 0 ? TRUE
                                                                                                              : FALSE;
}

// Gives a number above the largest group among the texts, and at least 1, as 0 stands for
// ungrouped. Texts in groups 2 and 5 give 6. At INT_MAX the number is returned again instead of
// overflowing.
int CAnnotationSet::NextGroup() const
{
    int largest = 0;
    for (const auto& a : m_texts)
        largest = std::max(largest, a->GetGroup());
    return largest < INT_MAX ? largest + 1 : largest;
}

BOOL CAnnotationSet::HasGrouped() const
{
    return (AnyGrouped(m_texts) || AnyGrouped(m_outsideTexts) || AnyGrouped(m_arrows) || AnyGrouped(m_symbols) ||
            AnyGrouped(m_areas))
               ? TRUE
               : FALSE;
}

// Removes the members of all groups at once; the group number itself makes no difference.
void CAnnotationSet::DeleteGrouped()
{
    auto grouped = [](const CAnnotation& a) { return a.GetGroup() != 0; };
    EraseIf(m_texts, grouped);
    EraseIf(m_outsideTexts, grouped);
    EraseIf(m_arrows, grouped);
    EraseIf(m_symbols, grouped);
    EraseIf(m_areas, grouped);
}

// The order of the loops decides which annotation wins where several overlap: texts come first and
// areas last, so an area is found only where nothing else is hit. Within a kind the earliest in
// the list wins. The result still belongs to the set and is null when nothing is hit.
const CAnnotation* CAnnotationSet::FindAt(double x, double y) const
{
    for (const auto& a : m_texts)
        if (a->HitTest(x, y))
            return a.get();
    for (const auto& a : m_outsideTexts)
        if (a->HitTest(x, y))
            return a.get();
    for (const auto& a : m_arrows)
        if (a->HitTest(x, y))
            return a.get();
    for (const auto& a : m_symbols)
        if (a->HitTest(x, y))
            return a.get();
    for (const auto& a : m_areas)
        if (a->HitTest(x, y))
            return a.get();
    return nullptr;
}

// Returns FALSE both when nothing lies at the point and when the user declines; the set is then
// unchanged.
BOOL CAnnotationSet::DeleteAtPoint(double x, double y)
{
    const CAnnotation* hit = FindAt(x, y);
    if (!hit || !AskYesNo("Delete Annotation", "Do you wish to delete the annotation?"))
        return FALSE;
    bool outside = false;
    // Matches by address alone, so one predicate can run over all five lists and hit is not
    // dereferenced after its annotation is gone.
    auto same = [hit](const CAnnotation& a) { return &a == hit; };
    EraseIf(m_texts, same);
    size_t before = m_outsideTexts.size();
    EraseIf(m_outsideTexts, same);
    // A shorter list shows that the deleted annotation was an outside text; only then can rows
    // have become free and need a new layout.
    outside = m_outsideTexts.size() != before;
    EraseIf(m_arrows, same);
    EraseIf(m_symbols, same);
    EraseIf(m_areas, same);
    if (outside)
        LayoutAllOutsideTexts();
    // A deleted annotation is a change the user must be asked to save.
    SetActiveDocumentChanged(TRUE);
    return TRUE;
}

void CAnnotationSet::LayoutAllOutsideTexts()
{
    // The layout takes its measures from the active design, so without a document the rows stay as
    // they are.
    if (!GetActiveDocument())
        return;
    // The side numbers 0 to 3 are compared directly with the texts' GetPosition().
    for (int side = 0; side < 4; side++)
        LayoutOutsideTexts(side);
}

// Gives each text on one side the row above the highest one already used in the cells it spans,
// narrowest text first. With texts over 0-5, 3-12 and 14-18 above the design, 14-18 gets row 1,
// 0-5 gets row 1 as well, and 3-12 gets row 2 because it shares cells 3 and 4 with 0-5.
void CAnnotationSet::LayoutOutsideTexts(int side)
{
    if (m_outsideTexts.empty())
        return;
    CTavelDoc* document = GetActiveDocument();
    const int band = (document && document->IsTemplate()) ? 10 : 4;
    // Goes to the texts of all sides, not only the one being laid out.
    for (auto& text : m_outsideTexts)
        text->SetBandHeight(band);

    const bool alongX = side == OUTSIDE_TEXT_ABOVE || side == OUTSIDE_TEXT_BELOW;
    // The larger dimension makes the table long enough for either direction, and the minimum of 1
    // keeps it from being empty.
    const int size = std::max(1, std::max(GetActiveDesignWidth(), GetActiveDesignHeight()));
    // For each cell along the edge, the highest row taken so far; 0 means none.
    std::vector<int> highest((size_t)size, 0);
    std::vector<bool> done(m_outsideTexts.size());
    // Texts on other sides count as done from the start, so they are neither picked nor given a
    // row here.
    for (size_t i = 0; i < m_outsideTexts.size(); i++)
        done[i] = m_outsideTexts[i]->GetPosition() != side;

    // The absolute value allows for ends stored in reverse order.
    auto extent = [alongX](const COutsideTextAnnotation& t) {
        return alongX ? std::fabs(t.GetLeft() - t.GetRight()) : std::fabs(t.GetTop() - t.GetBottom());
    };
    for (;;) {
        // The narrowest remaining text first; the earliest among equals.
        int pick = -1;
        for (size_t i = 0; i < m_outsideTexts.size(); i++) {
            if (!done[i] && (pick < 0 || extent(*m_outsideTexts[i]) < extent(*m_outsideTexts[(size_t)pick])))
                pick = (int)i;
        }
        if (pick < 0)
            break;
        COutsideTextAnnotation& text = *m_outsideTexts[(size_t)pick];
        double a = alongX ? text.GetLeft() : text.GetTop();
        double b = alongX ? text.GetRight() : text.GetBottom();
        double lo = std::min(a, b), hi = std::max(a, b);
        int start = ClampToTable(lo, size);
        // The exclusive end, rounded up to take in a partly covered cell: 11.3 gives 12, so cell
        // 11 is the last one covered.
        int end = ClampToTable(hi + 0.999, size);
        int row = 0;
        for (int c = start; c < end; c++)
            row = std::max(row, highest[(size_t)c]);
        // Rows count from 1. A text lying wholly beyond the table covers no cells and gets row 1.
        row += 1;
        // All covered cells rise to the new row, even those that were lower, so later texts go
        // above this one along its whole length.
        for (int c = start; c < end; c++)
            highest[(size_t)c] = row;
        text.SetRow(row);
        // One text is finished in each pass, which is what ends the outer loop.
        done[(size_t)pick] = true;
    }
}

// Rows start at 1, so the outermost row times its band height covers all rows inside it: two rows
// of height 4 need 8. Without texts above the design the result is 0.
int CAnnotationSet::GetTopOutsideTextSpace() const
{
    int space = 0;
    for (const auto& t : m_outsideTexts)
        if (t->GetPosition() == OUTSIDE_TEXT_ABOVE)
            space = std::max(space, BandSpace(*t));
    return space;
}

int CAnnotationSet::GetBottomOutsideTextSpace() const
{
    int space = 0;
    for (const auto& t : m_outsideTexts)
        if (t->GetPosition() == OUTSIDE_TEXT_BELOW)
            space = std::max(space, BandSpace(*t));
    return space;
}

// Counts the space above and below only, not the texts at the left and right. The sum of two
// capped values can exceed an int, hence the wider type.
int CAnnotationSet::GetOutsideTextSpace() const
{
    long long space = (long long)GetTopOutsideTextSpace() + GetBottomOutsideTextSpace();
    return (int)std::clamp(space, (long long)INT_MIN, (long long)INT_MAX);
}

void CAnnotationSet::SetOutsideTextFrame(int left, int top, int right, int bottom)
{
    g_frame = OutsideTextFrame{left, top, right, bottom};
}

// While the frame is empty, the four getters below describe the active design's grid, from (0, 0)
// to its width and height.
void CAnnotationSet::ClearOutsideTextFrame() { g_frame = OutsideTextFrame(); }
int CAnnotationSet::GetFrameLeft() { return g_frame.IsEmpty() ? 0 : g_frame.left; }
int CAnnotationSet::GetFrameTop() { return g_frame.IsEmpty() ? 0 : g_frame.top; }
int CAnnotationSet::GetFrameRight() { return g_frame.IsEmpty() ? GetActiveDesignWidth() : g_frame.right; }
int CAnnotationSet::GetFrameBottom() { return g_frame.IsEmpty() ? GetActiveDesignHeight() : g_frame.bottom; }

// Finds the smallest whole-cell rectangle around the annotations, counting an outside text only
// along its edge. The result is FALSE when neither axis received a value. If only one did, it is
// TRUE and the other axis keeps its reversed start values, so top can exceed bottom.
BOOL CAnnotationSet::GetAnnotationBounds(int& left, int& top, int& right, int& bottom) const
{
    // Minimum and maximum start reversed, so the first value taken replaces both.
    double minX = 1000000.0, minY = 1000000.0, maxX = -1000000.0, maxY = -1000000.0;
    auto takeX = [&](double v) {
        minX = std::min(minX, v);
        maxX = std::max(maxX, v);
    };
    auto takeY = [&](double v) {
        minY = std::min(minY, v);
        maxY = std::max(maxY, v);
    };
    auto takeBoth = [&](const CAnnotation& a) {
        takeX(a.GetLeft());
        takeY(a.GetTop());
        takeX(a.GetRight());
        takeY(a.GetBottom());
    };
    for (const auto& a : m_texts)
        takeBoth(*a);
    for (const auto& a : m_outsideTexts) {
        if (AlongHorizontalEdge(*a)) {
            takeX(a->GetLeft());
            takeX(a->GetRight());
        } else {
            takeY(a->GetTop());
            takeY(a->GetBottom());
        }
    }
    for (const auto& a : m_arrows)
        takeBoth(*a);
    for (const auto& a : m_symbols)
        takeBoth(*a);
    for (const auto& a : m_areas)
        takeBoth(*a);
    // Widens to whole cells: an extent from 3.4 to 7.2 gives 3 and 8.
    left = TruncToInt(minX);
    top = TruncToInt(minY);
    right = TruncToInt(maxX + 0.999);
    bottom = TruncToInt(maxY + 0.999);
    return (minX > maxX && minY > maxY) ? FALSE : TRUE;
}

// Shifts both corners by the same amount, which keeps the sizes and an arrow's direction.
void CAnnotationSet::OffsetAll(double dx, double dy)
{
    auto move = [dx, dy](CAnnotation& a) {
        a.SetRect(a.GetLeft() + dx, a.GetTop() + dy, a.GetRight() + dx, a.GetBottom() + dy);
    };
    for (auto& a : m_texts)
        move(*a);
    for (auto& a : m_outsideTexts)
        move(*a);
    for (auto& a : m_arrows)
        move(*a);
    for (auto& a : m_symbols)
        move(*a);
    for (auto& a : m_areas)
        move(*a);
}

BOOL CAnnotationSet::AnyOutside(int left, int top, int right, int bottom) const
{
    auto outside = [&](const CAnnotation& a) { return DoesNotFit(a, left, top, right, bottom, true, true); };
    for (const auto& a : m_texts)
        if (outside(*a))
            return TRUE;
    for (const auto& a : m_outsideTexts) {
        // Across its edge an outside text lies beyond the design by nature, so testing that axis
        // would report it each time.
        bool alongX = AlongHorizontalEdge(*a);
        if (DoesNotFit(*a, left, top, right, bottom, alongX, !alongX))
            return TRUE;
    }
    for (const auto& a : m_arrows)
        if (outside(*a))
            return TRUE;
    for (const auto& a : m_symbols)
        if (outside(*a))
            return TRUE;
    for (const auto& a : m_areas)
        if (outside(*a))
            return TRUE;
    return FALSE;
}

// Leaves the outside texts alone, so AnyOutside can still be TRUE afterwards on account of one of
// them.
void CAnnotationSet::DeleteOutside(int left, int top, int right, int bottom)
{
    auto outside = [&](const CAnnotation& a) { return DoesNotFit(a, left, top, right, bottom, true, true); };
    EraseIf(m_texts, outside);
    EraseIf(m_arrows, outside);
    EraseIf(m_symbols, outside);
    EraseIf(m_areas, outside);
}

// An area for which Contains holds wins over one that merely overlaps. Among several that contain
// the symbol the earliest in the list decides, among overlapping ones the latest. Without either
// the background is white.
COLORREF CAnnotationSet::GetSymbolBackground(const CSymbolAnnotation& symbol) const
{
    for (const auto& area : m_areas)
        if (area->Contains(symbol))
            return area->GetColour();
    for (auto it = m_areas.rbegin(); it != m_areas.rend(); ++it)
        if ((*it)->Overlaps(symbol))
            return (*it)->GetColour();
    return 0xFFFFFF;
}

// Each kind goes into its own tagged chunk, empty lists included. Load chooses by tag, so the
// order of the chunks does not matter to it.
BOOL CAnnotationSet::Save(CStream* stream) const
{
    SaveKind(stream, ANNOTATION_SET_CHUNK_TEXTS, m_texts);
    SaveKind(stream, ANNOTATION_SET_CHUNK_ARROWS, m_arrows);
    SaveKind(stream, ANNOTATION_SET_CHUNK_OUTSIDE_TEXTS, m_outsideTexts);
    SaveKind(stream, ANNOTATION_SET_CHUNK_SYMBOLS, m_symbols);
    SaveKind(stream, ANNOTATION_SET_CHUNK_AREAS, m_areas);
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CAnnotationSet::Load(CStream* stream)
{
    DeleteAll();
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        switch (tag) {
        case ANNOTATION_SET_CHUNK_TEXTS: LoadKind(chunk, m_texts); break;
        case ANNOTATION_SET_CHUNK_ARROWS: LoadKind(chunk, m_arrows); break;
        case ANNOTATION_SET_CHUNK_OUTSIDE_TEXTS: LoadKind(chunk, m_outsideTexts); break;
        case ANNOTATION_SET_CHUNK_SYMBOLS: LoadKind(chunk, m_symbols); break;
        case ANNOTATION_SET_CHUNK_AREAS: LoadKind(chunk, m_areas); break;
        // Chunks with other tags add nothing to the set.
        default: break;
        }
    });
    // Waits until all chunks are read, because rows depend on the complete list of outside texts.
    LayoutAllOutsideTexts();
    return TRUE;
}
