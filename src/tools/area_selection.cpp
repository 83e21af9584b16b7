/*
 * Keeps one selection as a cell rectangle or a half-cell outline and answers which cells, points
 * and line pieces lie in it. m_polygon picks the shape, m_active switches the tests on and
 * m_invert flips their answer. Cells are looked up in a mask built on demand, while lines are cut
 * by walking half-cell samples through ContainsHalfCellPoint. Code that changes m_outline has to
 * call OutlineChanged, or CellMask would go on serving the old shape.
 */
#include "tools/area_selection.h"

#include "document/active_area_selection.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/geometry.h"
#include "foundation/streams.h"
#include "threads/chunk_reading.h"
#include "lines/line_list.h"
#include "lines/line_rect_clipping.h"
#include "lines/line_segment.h"
#include "tools/area_selection_mask.h"
#include "tools/tool_points.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "view/tavel_view.h"
#include "view/view_draw_scope.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The rectangle three design sizes wide that keeps a line leaving the
// design by up to one design size on each side.
CRect LargeRect()
{
    int w = GetActiveDesignWidth();
    int h = GetActiveDesignHeight();
    return CRect(-w, -h, 2 * w - 1, 2 * h - 1);
}

// Sample k of n along a line from s by d, with or without the half term.
short SampleAt(int s, int d, int k, int n, bool half)
{
    // The product is taken in 64 bits and divided last, truncating toward zero; n must not be 0.
    // With d = 3, n = 10 and k = 3 the half term lifts 9 to 10, so the sample moves by 1 instead
    // of 0. Both forms hit the line's ends exactly at k = 0 and k = n.
    long long v = (long long)d * k + (half ? d / 2 : 0);
    return (short)(s + (int)(v / n));
}

} // namespace

// The old outline stays stored, but clearing m_polygon has it ignored. The corners are not sorted,
// so left must not exceed right, nor top bottom.
void CAreaSelection::SetRectangle(int left, int top, int right, int bottom, BOOL invert)
{
    m_left = (short)left;
    m_top = (short)top;
    m_right = (short)right;
    m_bottom = (short)bottom;
    m_active = 1;
    m_restorable = 1;
    m_polygon = 0;
    m_invert = invert ? 1 : 0;
}

void CAreaSelection::SetFreehand(const std::vector<CShortPoint>& outline, BOOL invert)
{
    m_outline = outline;
    OutlineChanged();
    m_polygon = 1;
    m_active = 1;
    m_restorable = 1;
    m_invert = invert ? 1 : 0;
}

void CAreaSelection::SetFreehand(BOOL invert)
{
    SetFreehand(GetToolPoints(), invert);
    RequestViewRedraw();
}

void CAreaSelection::SelectRect(int, int, int left, int top, int right, int bottom)
{
    // Turns the excluded ends into the inclusive ones SetRectangle stores: 0 to 10 becomes cells 0
    // to 9.
    SetRectangle(left, top, right - 1, bottom - 1, FALSE);
}

BOOL CAreaSelection::GetBounds(RECT* out) const
{
    if (!m_active) {
        *out = RECT{0, 0, GetActiveDesignWidth() - 1, GetActiveDesignHeight() - 1};
        return TRUE;
    }
    // A freehand selection leaves the rectangle as an earlier selection
    // set it; its own extent is that of the outline.
    if (m_polygon && !m_outline.empty()) {
        int left = m_outline[0].x, top = m_outline[0].y, right = left, bottom = top;
        for (const CShortPoint& p : m_outline) {
            left = std::min(left, (int)p.x);
            top = std::min(top, (int)p.y);
            right = std::max(right, (int)p.x);
            bottom = std::max(bottom, (int)p.y);
        }
        *out = RECT{left / 2, top / 2, right / 2, bottom / 2};
    } else {
        *out = RECT{m_left, m_top, m_right, m_bottom};
    }
    // For an inverted selection out has still been filled, with the box of the shape that is left
    // out; FALSE tells the caller so.
    return m_invert ? FALSE : TRUE;
}

BOOL CAreaSelection::WindsAround(const CDoublePoint& p) const
{
    return OutlineWindsAround(m_outline.data(), (int)m_outline.size(), p);
}

BOOL CAreaSelection::OnOutline(const CDoublePoint& p) const
{
    return OutlineEdgeNear(m_outline.data(), (int)m_outline.size(), p);
}

const CAreaSelectionMask& CAreaSelection::CellMask() const
{
    // The pointer is mutable so that a const test can build the mask. The returned reference is
    // good until the outline changes.
    if (!m_cellMask)
        m_cellMask = std::make_shared<const CAreaSelectionMask>(m_outline);
    return *m_cellMask;
}

BOOL CAreaSelection::ContainsCell(int column, int row) const
{
    if (!m_active)
        return TRUE;
    // The offset shifts the tested cell and not the stored shape, so GetBounds and Write take no
    // account of it.
    column += m_offsetX;
    row += m_offsetY;
    BOOL inside;
    if (m_polygon)
        inside = CellMask().Contains(column, row) ? TRUE : FALSE;
    else
        inside = column >= m_left && column <= m_right && row >= m_top && row <= m_bottom;
    return m_invert ? !inside : inside;
}

BOOL CAreaSelection::ContainsHalfCellPoint(int hx, int hy) const
{
    if (!m_active)
        return TRUE;
    hx += 2 * m_offsetX;
    hy += 2 * m_offsetY;
    BOOL inside;
    if (m_polygon) {
        CDoublePoint p(hx, hy);
        if (OnOutline(p))
            return TRUE;
        inside = WindsAround(p);
    } else {
        // A cell covers two half-cell steps, so the far edge lies 2 beyond the doubled index:
        // cells 2 to 4 reach from 4 to 10.
        int x0 = 2 * m_left, x1 = 2 * m_right + 2, y0 = 2 * m_top, y1 = 2 * m_bottom + 2;
        bool inX = hx >= x0 && hx <= x1, inY = hy >= y0 && hy <= y1;
        if (((hx == x0 || hx == x1) && inY) || ((hy == y0 || hy == y1) && inX))
            return TRUE;
        inside = inX && inY;
    }
    return m_invert ? !inside : inside;
}

void CAreaSelection::Samples(const CLineSegment& line, std::vector<CShortPoint>& out) const
{
    CShortPoint s = line.GetStartHalf(), e = line.GetEndHalf();
    int dx = e.x - s.x, dy = e.y - s.y;
    // The larger extent sets the number of samples, so neighbours differ by at most one half cell
    // on either axis. A line from (0, 0) to (10, 3) gets 11 samples, the fourth being (3, 1).
    int n = std::max(std::abs(dx), std::abs(dy));
    out.clear();
    if (n == 0) {
        out.push_back(s);
        return;
    }
    out.reserve((std::size_t)n + 1);
    for (int k = 0; k <= n; k++)
        out.push_back(CShortPoint(SampleAt(s.x, dx, k, n, true), SampleAt(s.y, dy, k, n, true)));
}

void CAreaSelection::ClipLine(const CLineSegment& line, CLineList* out, int mode) const
{
    if (!out)
        return;
    if (!m_active) {
        ClipLineIntoList(line, out, CRect(0, 0, GetActiveDesignWidth() - 1, GetActiveDesignHeight() - 1), mode);
        return;
    }
    if (!m_polygon) {
        // 1 - mode swaps inside and outside for an inverted rectangle. The outline path below
        // needs no swap, since ContainsHalfCellPoint has already applied m_invert.
        int kept = m_invert && mode != KEEP_ALL ? 1 - mode : mode;
        ClipLineIntoList(line, out, CRect(m_left, m_top, m_right, m_bottom), kept);
        return;
    }
    CShortPoint s = line.GetStartHalf(), e = line.GetEndHalf();
    // A single point cannot be cut, and n would be 0 in the sampling below, so one test decides.
    // KEEP_ALL keeps the point either way.
    if (s == e) {
        BOOL inside = ContainsHalfCellPoint(s.x, s.y);
        if ((inside && mode != KEEP_OUTSIDE) || (!inside && mode != KEEP_INSIDE))
            out->Add(line);
        return;
    }
    std::vector<CShortPoint> samples;
    Samples(line, samples);
    const int n = (int)samples.size() - 1;
    std::vector<bool> in(samples.size());
    for (std::size_t k = 0; k < samples.size(); k++)
        in[k] = ContainsHalfCellPoint(samples[k].x, samples[k].y) != FALSE;
    const int dx = e.x - s.x, dy = e.y - s.y;
    auto plain = [&](int k) { return CShortPoint(SampleAt(s.x, dx, k, n, false), SampleAt(s.y, dy, k, n, false)); };
    auto add = [&](CShortPoint a, CShortPoint b) {
        CLineSegment piece = line;
        piece.SetStartHalf(a);
        piece.SetEndHalf(b);
        out->Add(piece);
    };
    int k = 0;
    // Splits the samples into runs. An inside run gives a piece from its first to its last sample,
    // or none if it is a single sample. An outside run reaches back to the inside sample before it
    // and on to the one after it. For in, in, in, out, out, in the pieces are 0 to 2 and 2 to 5.
    while (k <= n) {
        if (in[k]) {
            if (mode == KEEP_OUTSIDE) {
                k++;
                continue;
            }
            int last = k;
            while (last < n && in[last + 1])
                last++;
            if (last > k)
                add(samples[k], samples[last]);
            k = last + 1;
        } else {
            if (mode == KEEP_INSIDE) {
                k++;
                continue;
            }
            int j = k;
            while (j < n && !in[j])
                j++;
            add(plain(k > 0 ? k - 1 : 0), plain(j));
            // If the scan reached the last sample without meeting an inside one, n + 1 ends the
            // loop; staying at j would handle that sample again without end.
            k = in[j] ? j : n + 1;
        }
    }
}

void CAreaSelection::ClipLines(const CLineList* lines, CLineList* out, int mode) const
{
    // Owns the copied list when the caller passes none, so that it is deleted on return.
    std::unique_ptr<CLineList> own;
    if (!lines) {
        CTavelDoc* document = GetActiveDocument();
        if (!document)
            return;
        own.reset(document->CopyLines(FALSE));
        lines = own.get();
    }
    CLineSegment line;
    for (int i = 0; i < lines->GetCount(); i++) {
        lines->GetAt(line, i);
        ClipLine(line, out, mode);
    }
}

void CAreaSelection::AddLine(const CLineSegment& line, BOOL drawNow) const
{
    // Without a selection a line may run beyond the design, as far as LargeRect allows.
    if (!m_active) {
        AddLineClippedToRect(line, LargeRect(), KEEP_INSIDE, drawNow);
        return;
    }
    if (!m_polygon) {
        AddLineClippedToRect(line, CRect(m_left, m_top, m_right, m_bottom), m_invert ? KEEP_OUTSIDE : KEEP_INSIDE,
                             drawNow);
        return;
    }
    if (line.IsZeroLength()) {
        CShortPoint p = line.GetStartHalf();
        if (ContainsHalfCellPoint(p.x, p.y))
            AddLineClippedToRect(line, LargeRect(), KEEP_INSIDE, drawNow);
        return;
    }
    std::vector<CShortPoint> samples;
    Samples(line, samples);
    const int n = (int)samples.size() - 1;
    int k = 0;
    // Adds the inside runs and drops those of a single sample, as ClipLine does. An inverted
    // outline needs no case of its own, because ContainsHalfCellPoint answers for the inverted
    // shape.
    while (k <= n) {
        if (!ContainsHalfCellPoint(samples[k].x, samples[k].y)) {
            k++;
            continue;
        }
        int last = k;
        while (last < n && ContainsHalfCellPoint(samples[last + 1].x, samples[last + 1].y))
            last++;
        if (last > k) {
            CLineSegment piece = line;
            piece.SetStartHalf(samples[k]);
            piece.SetEndHalf(samples[last]);
            AddLineClippedToRect(piece, LargeRect(), KEEP_INSIDE, drawNow);
        }
        k = last + 1;
    }
}

void CAreaSelection::Offset(int dx, int dy)
{
    if (!m_active)
        return;
    m_left = (short)(m_left + dx);
    m_right = (short)(m_right + dx);
    m_top = (short)(m_top + dy);
    m_bottom = (short)(m_bottom + dy);
    // Both shapes move, whichever is in force. The outline counts half cells, so a move by 3 cells
    // is 6 steps here.
    for (CShortPoint& p : m_outline) {
        p.x = (short)(p.x + 2 * dx);
        p.y = (short)(p.y + 2 * dy);
    }
    OutlineChanged();
}

void CAreaSelection::Scale(int newWidth, int newHeight)
{
    if (!m_active)
        return;
    // The factors use the active design's present size, so this has to run before the design takes
    // its new one. From 100 to 150 columns, cell 3 becomes 4.5 + 0.5 = 5. Half cells scale by the
    // same factor.
    const double sx = (double)newWidth / GetActiveDesignWidth();
    const double sy = (double)newHeight / GetActiveDesignHeight();
    auto x = [&](short v) { return (short)(int)(v * sx + 0.5); };
    auto y = [&](short v) { return (short)(int)(v * sy + 0.5); };
    m_left = x(m_left);
    m_right = x(m_right);
    m_top = y(m_top);
    m_bottom = y(m_bottom);
    for (CShortPoint& p : m_outline) {
        p.x = x(p.x);
        p.y = y(p.y);
    }
    OutlineChanged();
}

void CAreaSelection::ShadeUnselected(CDC* dc) const
{
    CTavelView* view = GetActiveView();
    if (!m_active || !dc || !view)
        return;
    CViewDrawScope scope;
    short frame[4];
    view->GetVisibleDesignRect(frame);
    const int left = frame[0], top = frame[1], right = frame[2], bottom = frame[3];
    if (!m_polygon) {
        // Adding 1 to m_right and m_bottom gives the far edges of the last cells. Clamping turns a
        // side beyond the visible frame into an empty band, which the loop below skips.
        const int sl = std::clamp(view->CellToPixelX(m_left), left, right);
        const int st = std::clamp(view->CellToPixelY(m_top), top, bottom);
        const int sr = std::clamp(view->CellToPixelX(m_right + 1), left, right);
        const int sb = std::clamp(view->CellToPixelY(m_bottom + 1), top, bottom);
        if (m_invert) {
            const RECT r{sl, st, sr, sb};
            dc->InvertRect(&r);
            return;
        }
        // The bands must not overlap, since a pixel inverted twice would look unshaded. Hence the
        // side bands cover only the height between st and sb.
        const RECT bands[4] = {{left, top, right, st}, {left, st, sl, sb}, {sr, st, right, sb}, {left, sb, right, bottom}};
        for (const RECT& r : bands)
            if (r.right > r.left && r.bottom > r.top)
                dc->InvertRect(&r);
        return;
    }
    std::vector<POINT> points;
    for (const CShortPoint& p : m_outline)
        points.push_back(POINT{view->HalfCellToPixelX(p.x), view->HalfCellToPixelY(p.y)});
    if (points.empty())
        return;
    if (!m_invert) {
        // The frame around the outline: painted with the alternate rule,
        // the frame less the outline is what changes.
        const POINT last = points.back();
        // The path runs from the last outline point to the frame, round it and back to that same
        // point. The connecting edge is thus passed twice and cancels out under the alternate
        // rule.
        for (POINT p : {POINT{left, top}, POINT{left, bottom}, POINT{right, bottom}, POINT{right, top},
                        POINT{left, top}, last})
            points.push_back(p);
    }
    // XOR with a white brush flips the colour bits, as InvertRect does for the rectangle. The null
    // pen keeps a border from being drawn as well.
    const int oldRop = dc->SetROP2(R2_XORPEN);
    const int oldFill = dc->SetPolyFillMode(ALTERNATE);
    HGDIOBJ oldPen = ::SelectObject(dc->GetSafeHdc(), ::GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = ::SelectObject(dc->GetSafeHdc(), ::GetStockObject(WHITE_BRUSH));
    dc->Polygon(points.data(), (int)points.size());
    ::SelectObject(dc->GetSafeHdc(), oldBrush);
    ::SelectObject(dc->GetSafeHdc(), oldPen);
    dc->SetPolyFillMode(oldFill);
    dc->SetROP2(oldRop);
}

BOOL CAreaSelection::Write(CStream* stream) const
{
    // Read takes these seven shorts by position, so their order and number are part of the file
    // format.
    WriteShort(stream, AREA_SELECTION_VERSION);
    WriteShort(stream, m_active);
    WriteShort(stream, m_invert);
    WriteShort(stream, m_left);
    WriteShort(stream, m_top);
    WriteShort(stream, m_right);
    WriteShort(stream, m_bottom);
    {
        CChunkWriter chunk(stream, AREA_SELECTION_TAG_OUTLINE);
        WriteInt(stream, m_polygon);
        WriteInt(stream, (int)m_outline.size());
        for (const CShortPoint& p : m_outline) {
            WriteShort(stream, p.x);
            WriteShort(stream, p.y);
        }
    }
    {
        CChunkWriter chunk(stream, AREA_SELECTION_TAG_RESTORABLE);
        WriteInt(stream, m_restorable);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CAreaSelection::Read(CStream* stream)
{
    // Filled before the members are touched, so a stream that ends within the header leaves the
    // selection as it was.
    short header[7] = {0, 0, 0, 0, 0, 0, 0};
    for (short& value : header)
        if (!ReadShort(stream, &value))
            return TRUE;
    m_active = header[1];
    m_invert = header[2];
    m_left = header[3];
    m_top = header[4];
    m_right = header[5];
    m_bottom = header[6];
    // Stands for records that have no restorable chunk; the chunk, when read below, replaces it.
    m_restorable = m_active;
    if (header[0] != AREA_SELECTION_VERSION)
        return TRUE;
    m_outline.clear();
    OutlineChanged();
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == AREA_SELECTION_TAG_OUTLINE) {
            int polygon = 0;
            if (ReadInt(chunk, &polygon)) {
                m_polygon = polygon;
                // The count is bounded by the points the chunk holds.
                const int count = ReadBoundedCount(chunk, 4);
                m_outline.reserve((std::size_t)count);
                CShortPoint p;
                // A failed read ends the loop and keeps the points read so far.
                for (int i = 0; i < count && ReadShort(chunk, &p.x) && ReadShort(chunk, &p.y); i++)
                    m_outline.push_back(p);
            }
        } else if (tag == AREA_SELECTION_TAG_RESTORABLE) {
            int restorable = 0;
            if (ReadInt(chunk, &restorable))
                m_restorable = restorable;
        }
    });
    return TRUE;
}

CAreaSelection& GetActiveAreaSelection()
{
    static CAreaSelection selection;
    return selection;
}

void SetAreaSelectionRect(int px1, int py1, int px2, int py2, BOOL inside)
{
    // The active document's own setter does it.
    SetActiveAreaSelection(px1, py1, px2, py2, inside);
}
