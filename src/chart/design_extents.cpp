/*
 * Tracks how far the stitching reaches by widening a current and a pending rectangle with the same
 * points. Extending can only grow them, so shrinking takes a recount: ResetPending, extending by
 * everything again, then Commit, which copies pending over current. An edit made during the
 * recount reaches both rectangles and so survives the Commit. The getters and Save use the current
 * one, and a change to it repaints the rulers.
 */
#include "chart/design_extents.h"

#include "foundation/streams.h"
#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "stitches/placed_stitch.h"
#include "view/tavel_view.h"

namespace {

void MakeEmpty(int* r)
{
    // Right below left is what marks a rectangle as empty, here -2 < -1.
    r[0] = r[1] = -1;
    r[2] = r[3] = -2;
}

// Widens r to hold the point; TRUE when a value moved.
bool Widen(int* r, int x, int y)
{
    // The first point becomes both corners, so (5, 7) gives (5, 7, 5, 7); merely widening would
    // keep the -1 edges.
    if (r[2] < r[0]) {
        r[0] = r[2] = x;
        r[1] = r[3] = y;
        return true;
    }
    bool changed = false;
    if (x < r[0]) r[0] = x, changed = true;
    if (x > r[2]) r[2] = x, changed = true;
    if (y < r[1]) r[1] = y, changed = true;
    if (y > r[3]) r[3] = y, changed = true;
    return changed;
}

// The rulers mark the extents.
void RepaintRulers()
{
    if (CTavelView* view = GetActiveView())
        view->InvalidateRulers();
}

bool SameRect(const int* a, const int* b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

} // namespace

CDesignExtents::CDesignExtents()
{
    MakeEmpty(m_current);
    MakeEmpty(m_pending);
}

void CDesignExtents::GetPending(int* left, int* top, int* right, int* bottom) const
{
    *left = m_pending[0];
    *top = m_pending[1];
    *right = m_pending[2];
    *bottom = m_pending[3];
}

void CDesignExtents::Set(int left, int top, int right, int bottom)
{
    m_current[0] = left;
    m_current[1] = top;
    m_current[2] = right;
    m_current[3] = bottom;
    RepaintRulers();
}

void CDesignExtents::ResetPending()
{
    MakeEmpty(m_pending);
}

void CDesignExtents::Clear()
{
    // Read before the rectangles are emptied, as the answer would be lost afterwards.
    const bool wasEmpty = IsEmpty();
    MakeEmpty(m_current);
    MakeEmpty(m_pending);
    if (!wasEmpty)
        RepaintRulers();
}

void CDesignExtents::Commit()
{
    if (SameRect(m_current, m_pending))
        return;
    // Pending keeps its values, so the next recount must begin with ResetPending or it could not
    // shrink.
    for (int i = 0; i < 4; i++)
        m_current[i] = m_pending[i];
    RepaintRulers();
}

void CDesignExtents::DropIfOutside(int width, int height)
{
    if (IsEmpty())
        return;
    // Values are edges, so right may equal width. IsEmpty compares only left and right, hence the
    // bottom and top test here.
    if (m_current[0] < 0 || m_current[1] < 0 || m_current[2] > width || m_current[3] > height ||
        m_current[3] < m_current[1]) {
        MakeEmpty(m_current);
        RepaintRulers();
    }
}

void CDesignExtents::ExtendToPoint(int x, int y)
{
    const bool changed = Widen(m_current, x, y);
    Widen(m_pending, x, y);
    if (changed)
        RepaintRulers();
}

void CDesignExtents::ExtendByCell(int x, int y)
{
    ExtendToPoint(x, y);
    // Cell (3, 4) spans the edges (3, 4, 4, 5).
    ExtendToPoint(x + 1, y + 1);
}

void CDesignExtents::ExtendByLine(const CLineSegment& line)
{
    CShortPoint s = line.GetStartCell(), e = line.GetEndCell();
    ExtendToPoint(s.x, s.y);
    ExtendToPoint(e.x, e.y);
}

BOOL CDesignExtents::Save(CStream* stream) const
{
    {
        // The inner scope destroys the chunk writer before the end of chunks is written.
        CChunkWriter chunk(stream, DESIGN_EXTENTS_TAG);
        for (int v : m_current)
            WriteInt(stream, v);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CDesignExtents::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        int v[4];
        // A chunk too short for four values leaves the current rectangle unchanged.
        if (tag == DESIGN_EXTENTS_TAG && ReadInt(chunk, &v[0]) && ReadInt(chunk, &v[1]) && ReadInt(chunk, &v[2]) &&
            ReadInt(chunk, &v[3]))
            Set(v[0], v[1], v[2], v[3]);
    });
    return TRUE;
}

void CDesignExtents::ExtendByLineObject(const CLineObject& object)
{
    CIntPoint second = object.GetSecondCell();
    ExtendToPoint(object.GetX(), object.GetY());
    ExtendToPoint(second.x, second.y);
}

void CDesignExtents::ExtendBySpecialtyStitch(const CPlacedStitch& stitch)
{
    ExtendToPoint(stitch.GetX(), stitch.GetY());
    ExtendToPoint(stitch.GetX() + stitch.GetWidth(), stitch.GetY() + stitch.GetHeight());
}
