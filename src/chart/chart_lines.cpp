// The chart's line stitches, French knots and beads: the visible list, the
// parked list of hidden or fixed layers, the long-stitch merge and the
// line statistics.
#include "chart/chart.h"

#include "chart/design.h"
#include "chart/layer_state.h"
#include "chart/line_merge_index.h"
#include "chart/point_object_index.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/geometry.h"
#include "lines/line_list.h"
#include "tools/area_selection.h"
#include "tools/point_transform.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kLongStitchDesign = 0x40000;

bool IsMergeDirection(int d)
{
    return d == LINE_DIR_VERTICAL || d == LINE_DIR_HORIZONTAL || d == LINE_DIR_DIAG_OPPOSITE ||
           d == LINE_DIR_DIAG_EQUAL;
}

bool ValidColour(int c) { return c >= 0 && c < 256; }

} // namespace

CLineSegment* CChart::GetLine(CLineSegment* out, int index)
{
    if (index >= 0 && index < m_lines->GetCount())
        m_lines->GetAt(*out, index);
    return out;
}

void CChart::SetLine(int index, const CLineSegment& line)
{
    if (index >= 0 && index < m_lines->GetCount()) {
        const std::uint64_t before = m_lines->GetChangeCount();
        CLineSegment old;
        m_lines->GetAt(old, index);
        m_lines->SetAt(index, line);
        if (m_pointIndex)
            m_pointIndex->Replaced(*m_lines, before, index, old, line);
        RegisterLineWithDesign(line);
    }
}

void CChart::DeleteLine(int index)
{
    if (index >= 0 && index < m_lines->GetCount())
        m_lines->RemoveAt(index);
}

int CChart::GetLineCount()
{
    return m_lines->GetCount();
}

void CChart::AddLine(const CLineSegment& line)
{
    CTavelDoc* document = GetDocument();
    // A knot has no run to merge; letting it through would cut the long
    // stitch it lies on in two.
    if (document && document->GetDesignType() == kLongStitchDesign && !line.IsZeroLength() &&
        MergeLongStitch(document, line))
        return;
    const std::uint64_t before = m_lines->GetChangeCount();
    m_lines->Add(line);
    if (m_mergeIndex)
        m_mergeIndex->Appended(*m_lines, before, line);
    if (m_pointIndex)
        m_pointIndex->Appended(*m_lines, before, line);
    RegisterLineWithDesign(line);
}

void CChart::AddLines(const CLineSegment* lines, int count)
{
    if (count <= 0)
        return;
    CTavelDoc* document = GetDocument();
    // A long stitch is merged with the runs it overlaps, the lines added
    // before it in the same call among them.
    if (document && document->GetDesignType() == kLongStitchDesign) {
        for (int i = 0; i < count; i++)
            CChart::AddLine(lines[i]);
        return;
    }
    const std::uint64_t before = m_lines->GetChangeCount();
    m_lines->AppendLines(lines, count);
    if (m_mergeIndex) {
        CLineList added;
        added.AppendLines(lines, count);
        m_mergeIndex->Appended(*m_lines, before, added);
    }
    // The point index is not told: it finds the list moved on at its next
    // look-up and walks the list then.
    RegisterLinesWithDesign(lines, count);
}

void CChart::TransformLinesTo(CChart* target, int orientation, int scale, int dx, int dy)
{
    const int count = GetLineCount();
    if (count <= 0)
        return;
    // Without items the chart's own list holds every line, read in place.
    const CLineSegment* own = count == m_lines->GetCount() ? m_lines->GetLines().GetData() : nullptr;
    const BOOL colourMarks = CLineSegment::ColourMarksPointObjects();
    // Unreduced, the mapping is affine with whole-number coefficients, read
    // from where it takes three points. Worked in 1/256 cells it gives each
    // end as the cells' form does (every value on the way a whole number of
    // 1/256 cells, exact in doubles) wherever the result is an int; an end
    // that leaves the int range takes the cells' form.
    const CDoublePoint o = OrientScaledPoint(CDoublePoint(0, 0), orientation, scale, dx, dy);
    const CDoublePoint across = OrientScaledPoint(CDoublePoint(1, 0), orientation, scale, dx, dy);
    const CDoublePoint down = OrientScaledPoint(CDoublePoint(0, 1), orientation, scale, dx, dy);
    const double terms[6] = {across.x - o.x, down.x - o.x, o.x, across.y - o.y, down.y - o.y, o.y};
    bool affine = scale >= 1;
    for (double term : terms)
        affine = affine && std::floor(term) == term && std::fabs(term) < 1e9;
    const long long ax = affine ? (long long)terms[0] : 0, bx = affine ? (long long)terms[1] : 0;
    const long long cx = affine ? (long long)terms[2] * 256 : 0, ay = affine ? (long long)terms[3] : 0;
    const long long by = affine ? (long long)terms[4] : 0, cy = affine ? (long long)terms[5] * 256 : 0;
    auto place = [&](const CIntPoint& p, CIntPoint& out) {
        const long long x = ax * p.x + bx * p.y + cx, y = ay * p.x + by * p.y + cy;
        if (x < INT_MIN || x > INT_MAX || y < INT_MIN || y > INT_MAX)
            return false;
        out = CIntPoint((int)x, (int)y);
        return true;
    };
    std::vector<CLineSegment> placed;
    placed.reserve((size_t)count);
    CLineSegment line;
    for (int i = 0; i < count; i++) {
        if (own)
            line = own[i];
        else
            GetLine(&line, i);
        const BOOL wasPoint = line.IsPointObjectWhere(colourMarks);
        CIntPoint start, end;
        if (affine && place(line.GetStartFixed(), start) && place(line.GetEndFixed(), end)) {
            line.SetStartFixed(start);
            line.SetEndFixed(end);
        } else {
            line.SetStart(OrientScaledPoint(line.GetStart(), orientation, scale, dx, dy));
            line.SetEnd(OrientScaledPoint(line.GetEnd(), orientation, scale, dx, dy));
        }
        if (!wasPoint && line.IsPointObjectWhere(colourMarks))
            continue;
        placed.push_back(line);
    }
    target->AddLines(placed.data(), (int)placed.size());
}

void CChart::ScaleLines(int oldWidth, int oldHeight, int newWidth, int newHeight)
{
    // The parked lines (hidden and fixed layers) are scaled with the grid
    // as well: left as they were, a chart scaled outside a document's
    // joined scope (an item's content, a copy resampled for a transform)
    // brought them back at their old size when their layer was shown.
    if (m_parkedLines->GetCount() > 0) {
        const BOOL marks = CLineSegment::ColourMarksPointObjects();
        m_parkedLines->Rewrite(0, [&](CLineSegment& line) {
            const BOOL wasPoint = line.IsPointObjectWhere(marks);
            line.Scale(oldWidth, oldHeight, newWidth, newHeight, FALSE);
            return wasPoint || !line.IsPointObjectWhere(marks);
        });
    }
    const int count = GetLineCount();
    if (count != m_lines->GetCount()) {
        // Items number their lines after the chart's own: each is reached
        // through the chart interface.
        CLineSegment line;
        for (int i = 0; i < GetLineCount();) {
            GetLine(&line, i);
            const BOOL wasPoint = line.IsPointObject();
            line.Scale(oldWidth, oldHeight, newWidth, newHeight, FALSE);
            if (!wasPoint && line.IsPointObject()) {
                DeleteLine(i);
                continue;
            }
            SetLine(i, line);
            i++;
        }
        return;
    }
    if (count == 0)
        return;
    const BOOL colourMarks = CLineSegment::ColourMarksPointObjects();
    m_lines->Rewrite(0, [&](CLineSegment& line) {
        const BOOL wasPoint = line.IsPointObjectWhere(colourMarks);
        line.Scale(oldWidth, oldHeight, newWidth, newHeight, FALSE);
        return wasPoint || !line.IsPointObjectWhere(colourMarks);
    });
    // The point index is not told, as for AddLines.
    RegisterLinesWithDesign(m_lines->GetLines().GetData(), m_lines->GetCount());
    // A design marks itself changed as each line is set or deleted (a chart
    // of no document has none to mark).
    MarkChanged();
}

namespace {

// TRUE when e lies on the axis line key of direction d: the cheap test
// that GetDirection and ToAxisForm would give, made on the raw ends so
// that a merge can look at every line of a large design. A knot or bead
// on the axis is no run: cutting it would lose it.
bool OnAxisLine(const CLineSegment& e, int d, int key)
{
    const CIntPoint s = e.GetStartFixed();
    const CIntPoint t = e.GetEndFixed();
    const long long dx = (long long)t.x - s.x, dy = (long long)t.y - s.y;
    switch (d) {
    case LINE_DIR_VERTICAL: return dx == 0 && dy != 0 && s.x == key;
    case LINE_DIR_HORIZONTAL: return dx != 0 && dy == 0 && s.y == key;
    case LINE_DIR_DIAG_EQUAL: return dx != 0 && dx == dy && (int)((unsigned)s.x - (unsigned)s.y) == key;
    case LINE_DIR_DIAG_OPPOSITE:
        return dx != 0 && dx == -dy && (int)((unsigned)s.x + (unsigned)s.y) == key;
    default: return false;
    }
}

} // namespace

BOOL CChart::MergeLongStitch(CTavelDoc* document, const CLineSegment& line)
{
    CLineSegment added = line;
    added.Normalize();
    const int d = added.GetDirection();
    if (!IsMergeDirection(d))
        return FALSE;
    // The lines come from the document's design and the pieces go to this
    // chart; in every use the line module makes of the merge the two are
    // the same chart. The design's lines are taken from the last down: a
    // deleted line leaves the lower indices valid and the pieces appended
    // at the end are not looked at again.
    CChart* design = document;
    CLineSegment c = added;
    const int k = c.ToAxisForm(d);
    // Without items the design's index space is its own list, read
    // directly; items are reached through the chart interface.
    const bool direct = design->GetLineCount() == design->m_lines->GetCount();
    // The index follows this chart's own list, so it serves when the
    // design is this chart and has no items.
    CLineMergeIndex* index = nullptr;
    const bool indexable = direct && design == this;
    if (indexable) {
        if (!m_mergeIndex)
            m_mergeIndex.reset(new CLineMergeIndex);
        if (m_mergeIndex->Prepare(*m_lines))
            index = m_mergeIndex.get();
    }
    CLineList pieces;
    bool merged = false;
    const bool apart = CParkedLinesJoined::IsAnyInForce();
    // Cuts design line i, e, when the new line overlaps it. With an id the
    // index follows the change; FALSE when it fell out of step doing so.
    auto cut = [&](int i, CLineSegment e, int id) {
        // While the lines of hidden and fixed layers are joined in, a run of
        // another layer is a separate stitch: whole-design work adds them
        // back among the shown ones, and cutting across layers cut them
        // into each other.
        if ((apart && e.GetLayer() != added.GetLayer()) || !OnAxisLine(e, d, k))
            return true;
        e.Normalize();
        CLineSegment axis = e;
        const int kE = axis.ToAxisForm(d);
        if (!(c.GetStartFixed().y < axis.GetEndFixed().y && c.GetEndFixed().y > axis.GetStartFixed().y))
            return true;
        pieces.RemoveAll();
        if (!merged)
            pieces.Add(added);
        if (c.GetStartFixed().y > axis.GetStartFixed().y) {
            CLineSegment before = axis;
            before.SetEndFixed(c.GetStartFixed());
            before.FromAxisForm(d, kE);
            pieces.Add(before);
        }
        if (c.GetEndFixed().y < axis.GetEndFixed().y) {
            CLineSegment after = axis;
            after.SetStartFixed(c.GetEndFixed());
            after.FromAxisForm(d, kE);
            pieces.Add(after);
        }
        bool inStep = true;
        std::uint64_t stamp = design->m_lines->GetChangeCount();
        design->DeleteLine(i);
        if (id >= 0)
            inStep = index->Removed(*design->m_lines, stamp, id);
        stamp = m_lines->GetChangeCount();
        m_lines->Append(pieces);
        if (id >= 0 && inStep)
            inStep = index->Appended(*m_lines, stamp, pieces);
        merged = true;
        pieces.Draw(FALSE);
        pieces.Draw(TRUE);
        SetActiveDocumentChanged(TRUE);
        return inStep;
    };
    CLineSegment e;
    int walkFrom = (direct ? design->m_lines->GetCount() : design->GetLineCount()) - 1;
    if (index) {
        std::vector<int> ids;
        index->FindOverlapping(d, k, c.GetStartFixed().y, c.GetEndFixed().y, ids);
        walkFrom = -1;
        for (int id : ids) {
            const int i = index->PositionOf(id);
            design->m_lines->GetAt(e, i);
            if (!cut(i, e, id)) {
                // The list changed in a way the index did not follow; the
                // lines below this one were not touched, so walk on there.
                index = nullptr;
                walkFrom = i - 1;
                break;
            }
        }
    }
    for (int i = walkFrom; i >= 0; i--) {
        if (direct)
            design->m_lines->GetAt(e, i);
        else
            design->GetLine(&e, i);
        cut(i, e, -1);
    }
    if (indexable && !index)
        m_mergeIndex->Seen(*m_lines);
    if (!merged)
        return FALSE;
    RegisterLineWithDesign(added);
    return TRUE;
}

CLineList* CChart::CopyLines(BOOL selectedOnly)
{
    const CAreaSelection& selection = GetActiveAreaSelection();
    if (selectedOnly && selection.IsActive()) {
        CLineList* inside = new CLineList;
        selection.ClipLines(m_lines, inside, 1);
        return inside;
    }
    return new CLineList(*m_lines);
}

void CChart::DeleteLines(BOOL selectedOnly)
{
    const CAreaSelection& selection = GetActiveAreaSelection();
    if (!selectedOnly || !selection.IsActive()) {
        m_lines->RemoveAll();
        return;
    }
    CLineList outside;
    selection.ClipLines(m_lines, &outside, 0);
    m_lines->RemoveAll();
    m_lines->Append(outside);
}

void CChart::DeleteAllLines()
{
    m_lines->RemoveAll();
    m_parkedLines->RemoveAll();
}

void CChart::DeleteParkedLines()
{
    m_parkedLines->RemoveAll();
}

int CChart::GetUsedLayers(int used[32])
{
    std::fill(used, used + 32, 0);
    CLineSegment line;
    for (CLineList* list : {m_parkedLines, m_lines}) {
        for (int i = 0; i < list->GetCount(); i++) {
            list->GetAt(line, i);
            if (line.GetLayer() >= 0 && line.GetLayer() < 32)
                used[line.GetLayer()] = 1;
        }
    }
    return m_lines->GetCount();
}

void CChart::ParkHiddenLayerLines(const CLayerState* layerState)
{
    m_lines->Append(*m_parkedLines);
    m_parkedLines->RemoveAll();
    CLineSegment line;
    for (int i = 0; i < GetLineCount();) {
        GetLine(&line, i);
        if (!layerState->IsLayerVisible(line.GetLayer()) || layerState->IsLayerFixed(line.GetLayer())) {
            m_parkedLines->Add(line);
            DeleteLine(i);
        } else {
            i++;
        }
    }
}

void CChart::ParkFixedLayerLines(const CLayerState* layerState, BOOL restore)
{
    CLineSegment line;
    CLineList* from = restore ? m_parkedLines : m_lines;
    CLineList* to = restore ? m_lines : m_parkedLines;
    for (int i = 0; i < from->GetCount();) {
        from->GetAt(line, i);
        int layer = line.GetLayer();
        bool move = restore ? (layerState->IsLayerFixed(layer) && layerState->IsLayerVisible(layer))
                            : layerState->IsLayerFixed(layer) != FALSE;
        if (move) {
            to->Add(line);
            from->RemoveAt(i);
        } else {
            i++;
        }
    }
}

namespace {

// The outermost join scope in force, or null.
CParkedLinesJoined* g_outermostJoin = nullptr;
bool g_movingLines = false;

// Lines moved between the two lists by a join scope are the same design:
// moving them marked the document changed, so that a command declined or
// with nothing to do (a crop answered No, a centred design centred)
// reported a change that was not there and left an undo step that undid
// nothing.
void MoveBetweenLists(CChart* chart, const CLayerState& layers)
{
    g_movingLines = true;
    chart->ParkHiddenLayerLines(&layers);
    g_movingLines = false;
}

} // namespace

CParkedLinesJoined::CParkedLinesJoined(CChart* chart)
{
    if (!chart || !chart->GetDocument() || g_outermostJoin)
        return;
    m_chart = chart;
    g_outermostJoin = this;
    MoveBetweenLists(chart, CLayerState());
}

bool CParkedLinesJoined::IsAnyInForce()
{
    return g_outermostJoin != nullptr;
}

bool CParkedLinesJoined::IsMovingLines()
{
    return g_movingLines;
}

CParkedLinesJoined::~CParkedLinesJoined()
{
    if (!m_chart)
        return;
    g_outermostJoin = nullptr;
    CTavelDoc* document = m_chart->GetDocument();
    if (!document)
        return;
    MoveBetweenLists(m_chart, document->GetLayerState());
    // A recount made while the lines were joined counted colours used only
    // on hidden layers as used (palette marks, status bar): the colours are
    // counted again over what is stitched now.
    if (CDesign* design = dynamic_cast<CDesign*>(m_chart))
        design->Recompute();
}

CLineSegment* CChart::GetParkedLine(CLineSegment* out, int index)
{
    if (index >= 0 && index < m_parkedLines->GetCount())
        m_parkedLines->GetAt(*out, index);
    return out;
}

int CChart::GetParkedLineCount()
{
    return m_parkedLines->GetCount();
}

void CChart::AddParkedLine(const CLineSegment& line)
{
    m_parkedLines->Add(line);
    RegisterLineWithDesign(line);
}

void CChart::InsertLine(int index, const CLineSegment& line)
{
    if (index >= 0) {
        m_lines->InsertAt(index, line);
        RegisterLineWithDesign(line);
    }
}

void CChart::RegisterLineWithDesign(const CLineSegment& line)
{
    if (CDesign* design = GetDesign())
        design->RegisterLine(line);
}

void CChart::RegisterLinesWithDesign(const CLineSegment* lines, int count)
{
    if (CDesign* design = GetDesign())
        design->RegisterLines(lines, count);
}

int CChart::FindPointObjectAt(const CIntPoint& start, int layer)
{
    // Items number their lines after the chart's own: walked through the
    // chart interface.
    const int count = GetLineCount();
    CLineSegment line;
    auto walkFrom = [&](int from) {
        for (int i = from; i < count; i++) {
            GetLine(&line, i);
            if (line.IsPointObject() && line.GetStartFixed() == start && (layer < 0 || line.GetLayer() == layer))
                return i;
        }
        return -1;
    };
    if (count != m_lines->GetCount())
        return walkFrom(0);
    if (!m_pointIndex)
        m_pointIndex.reset(new CPointObjectIndex);
    const int first = m_pointIndex->Find(*m_lines, start);
    if (first < 0 || layer < 0 || GetLine(&line, first)->GetLayer() == layer)
        return first;
    // A knot of another layer stands first at the point: one of this layer
    // comes later if at all.
    return walkFrom(first + 1);
}

CLineList* CChart::GetLines()
{
    if (CDesign* design = GetDesign())
        design->FixAllObjects();
    return m_lines;
}

void CChart::OffsetParkedLines(int dx, int dy)
{
    CLineSegment line;
    for (int i = 0; i < m_parkedLines->GetCount(); i++) {
        m_parkedLines->GetAt(line, i);
        line.Offset(dx, dy);
        m_parkedLines->SetAt(i, line);
    }
}

void CChart::ChangeEachLine(const std::function<void(CLineSegment&)>& change)
{
    CLineSegment line;
    if (GetDesign()) {
        for (int i = 0; i < GetLineCount(); i++) {
            GetLine(&line, i);
            change(line);
            SetLine(i, line);
            MarkChanged();
        }
        return;
    }
    CLineList* lines = GetLines();
    for (int i = 0; i < lines->GetCount(); i++) {
        lines->GetAt(line, i);
        change(line);
        lines->SetAt(i, line);
    }
}

void CChart::OffsetLines(int dx, int dy)
{
    ChangeEachLine([dx, dy](CLineSegment& line) { line.Offset(dx, dy); });
}

void CChart::OffsetLinesBy(double dx, double dy)
{
    ChangeEachLine([dx, dy](CLineSegment& line) { line.Offset(dx, dy); });
}

BOOL CChart::GetLineBounds(int* left, int* top, int* right, int* bottom)
{
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    CLineSegment line;
    for (CLineList* list : {m_lines, m_parkedLines}) {
        for (int i = 0; i < list->GetCount(); i++) {
            list->GetAt(line, i);
            for (CShortPoint p : {line.GetStartCell(), line.GetEndCell()}) {
                minX = std::min<int>(minX, p.x);
                minY = std::min<int>(minY, p.y);
                maxX = std::max<int>(maxX, p.x);
                maxY = std::max<int>(maxY, p.y);
            }
        }
    }
    if (maxX == INT_MIN)
        return FALSE;
    *left = minX;
    *top = minY;
    *right = maxX - 1;
    *bottom = maxY - 1;
    return TRUE;
}

double CChart::GetMeanLineAngle()
{
    const double pi = 3.1415926535;
    int count = GetLineCount();
    if (count == 0)
        return 0;
    std::vector<double> angles;
    int h = 0, v = 0;
    CLineSegment line;
    for (int i = 0; i < count; i++) {
        GetLine(&line, i);
        double a = PointAngle(line.GetEnd(), line.GetStart());
        while (a < 0)
            a += pi;
        while (a >= pi)
            a -= pi;
        if (a < pi / 6 || a > 5 * pi / 6)
            h++;
        if (a > pi / 3 && a < 2 * pi / 3)
            v++;
        angles.push_back(a);
    }
    double sum = 0;
    for (double a : angles)
        sum += v < h ? a + pi / 2 : a;
    double mean = sum / count;
    return v < h ? mean - pi / 2 : mean;
}

void CChart::GetLineLengthsByColour(double normal[256], double thick[256])
{
    std::fill(normal, normal + 256, 0.0);
    std::fill(thick, thick + 256, 0.0);
    CTavelDoc* document = GetDocument();
    bool lace = document && (document->GetDesignType() == 8192 || document->GetDesignType() == 2048);
    std::unique_ptr<CLineList> lines(CopyLines(FALSE));
    CLineSegment line;
    for (int i = 0; i < lines->GetCount(); i++) {
        lines->GetAt(line, i);
        if (line.IsPointObject() || (lace && !line.IsLaceFlagged()) || !ValidColour(line.GetColour()))
            continue;
        double length = PointDistance(line.GetStart(), line.GetEnd());
        (line.IsThick() ? thick : normal)[line.GetColour()] += length;
    }
}

void CChart::CountFrenchKnotsByColour(int counts[256])
{
    std::fill(counts, counts + 256, 0);
    std::unique_ptr<CLineList> lines(CopyLines(FALSE));
    CLineSegment line;
    for (int i = 0; i < lines->GetCount(); i++) {
        lines->GetAt(line, i);
        if (line.IsFrenchKnot() && ValidColour(line.GetColour()))
            counts[line.GetColour()]++;
    }
}

void CChart::CountBeadsByColour(int counts[256])
{
    std::fill(counts, counts + 256, 0);
    std::unique_ptr<CLineList> lines(CopyLines(FALSE));
    CLineSegment line;
    for (int i = 0; i < lines->GetCount(); i++) {
        lines->GetAt(line, i);
        if (line.IsBead() && ValidColour(line.GetColour()))
            counts[line.GetColour()]++;
    }
}

BOOL CChart::IsEmptyOrVerticalLineOnly()
{
    if (!m_specialtyStitches.empty() || !m_lineObjects.empty())
        return FALSE;
    for (int y = 0; y < m_height; y++)
        for (int x = 0; x < m_width; x++)
            if (GetCellAt(x, y)->IsNotAll(0) || GetStitchCellAt(x, y))
                return FALSE;
    if (GetLineCount() == 0)
        return TRUE;
    CLineSegment line;
    GetLine(&line, 0);
    int x = line.GetStartFixed().x;
    if (x % 256 != 0)
        return FALSE;
    for (int i = 0; i < GetLineCount(); i++) {
        GetLine(&line, i);
        if (line.GetStartFixed().x != x || line.GetEndFixed().x != x)
            return FALSE;
    }
    return TRUE;
}
