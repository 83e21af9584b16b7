/*
 * Tests, edits, converts, saves and loads the colours of a chart square. A stitch cell passes
 * recolouring, the emptiness test and its saved form on to its eight part cells, and ToCell
 * flattens those parts into one plain cell. Memory holds the quarters column by column while
 * sequences and saved bytes use reading order, so code that depends on position goes through the
 * getters or the Quarter names, never a bare loop over the array.
 */
#include "chart/cell.h"

#include "foundation/streams.h"

BOOL CCell::IsUniform() const
{
    return IsAll(m_quarter[0]);
}

BOOL CCell::IsThreeQuarter(BOOL allowEmpty) const
{
    if (IsUniform())
        return FALSE;
    BYTE tl = GetTopLeft(), tr = GetTopRight(), bl = GetBottomLeft(), br = GetBottomRight();
    if (!allowEmpty && (tl == 0 || tr == 0 || bl == 0 || br == 0))
        return FALSE;
    // Any three equal quarters include a left or right column of two, so each side of the test
    // takes one column and looks for a third match. Uniform cells are already gone, which makes
    // this exactly three.
    return ((bl == tl && (br == bl || tr == tl)) || (br == tr && (br == bl || tr == tl))) ? TRUE : FALSE;
}

BOOL CCell::IsCheckered(BOOL allowEmpty) const
{
    BYTE tl = GetTopLeft(), tr = GetTopRight(), bl = GetBottomLeft(), br = GetBottomRight();
    if (!allowEmpty && (tl == 0 || tr == 0 || bl == 0 || br == 0))
        return FALSE;
    // Only neighbours along the sides are compared. Diagonal quarters may differ too, so 1, 2, 3,
    // 4 passes as well as 1, 2, 2, 1.
    return (bl != br && bl != tl && br != tr && tr != tl) ? TRUE : FALSE;
}

void CCell::ReplaceColour(int oldColour, int newColour)
{
    for (BYTE& q : m_quarter) {
        if (q == (BYTE)oldColour)
            q = (BYTE)newColour;
    }
}

// Each quarter goes through the table once, so a table can exchange 3 and 5; two ReplaceColour
// calls in a row would merge them.
void CCell::RemapColours(const int* table)
{
    for (BYTE& q : m_quarter)
        q = (BYTE)(table[q] & 0xff);
}

int CCell::GetFirstColour() const
{
    const BYTE order[4] = {GetTopLeft(), GetTopRight(), GetBottomLeft(), GetBottomRight()};
    for (BYTE q : order) {
        if (q != 0)
            return q;
    }
    return 0;
}

// Overwrites a knit mark, since that lives in the top-right byte.
void CCell::FillFromTopLeft()
{
    m_quarter[TOP_RIGHT] = m_quarter[BOTTOM_LEFT] = m_quarter[BOTTOM_RIGHT] = m_quarter[TOP_LEFT];
}

void CCell::SetKnitMark(int mark)
{
    m_quarter[TOP_RIGHT] = (BYTE)mark;
    m_quarter[BOTTOM_LEFT] = 0;
    m_quarter[BOTTOM_RIGHT] = 0;
}

int CCell::GetKnitMark() const
{
    // A purl mark is read back only in the exact form SetKnitMark leaves;
    // every other cell (also one whose grid was filled from its top-left
    // byte) is a knit stitch.
    if (m_quarter[TOP_RIGHT] == 2 && m_quarter[BOTTOM_LEFT] == 0 && m_quarter[BOTTOM_RIGHT] == 0)
        return 2;
    return 1;
}

CCell CCell::FromTriangles(const BYTE t[4])
{
    BYTE top = t[0], left = t[1], right = t[2], bottom = t[3];
    CCell c;
    // Each quarter touches two triangles and takes the second only when the first is empty.
    c.m_quarter[TOP_LEFT] = left != 0 ? left : top;
    c.m_quarter[TOP_RIGHT] = top != 0 ? top : right;
    c.m_quarter[BOTTOM_RIGHT] = right != 0 ? right : bottom;
    c.m_quarter[BOTTOM_LEFT] = bottom != 0 ? bottom : left;
    // Two matching triangles that share a corner fill half the square, which becomes three
    // quarters of one colour. The first match wins: top and left 5 with right and bottom 7 gives
    // TL, TR and BL 5, BR 7.
    if (left != 0 && left == top)
        c.m_quarter[BOTTOM_LEFT] = left;
    else if (left != 0 && left == bottom)
        c.m_quarter[BOTTOM_RIGHT] = left;
    else if (right != 0 && right == top)
        c.m_quarter[TOP_LEFT] = right;
    else if (right != 0 && right == bottom)
        c.m_quarter[TOP_RIGHT] = right;
    return c;
}

void CCell::ToTriangles(BYTE t[4]) const
{
    BYTE tl = GetTopLeft(), tr = GetTopRight(), bl = GetBottomLeft(), br = GetBottomRight();
    BYTE& top = t[0];
    BYTE& left = t[1];
    BYTE& right = t[2];
    BYTE& bottom = t[3];
    // A triangle is set only when both quarters it touches are set; the cases below overwrite this
    // where it does not fit.
    top = tl != 0 ? tr : 0;
    left = bl != 0 ? tl : 0;
    right = tr != 0 ? br : 0;
    bottom = br != 0 ? bl : 0;
    if (IsThreeQuarter(TRUE)) {
        // True when the odd quarter is BR or TL, so the square splits between top-left and
        // bottom-right; otherwise it is TR or BL and the split runs the other way.
        if ((tl == tr && tl == bl) || (tl != tr && tl != bl)) {
            top = left = tl;
            right = bottom = br;
        } else {
            top = right = tr;
            left = bottom = bl;
        }
    } else if (IsCheckered(TRUE)) {
        // Needed for cells with empty quarters: with only TL and BR set to 5, the assignments
        // above leave all four triangles 0, while these give top and bottom 5.
        left = tr;
        top = br;
        right = bl;
        bottom = tl;
    }
}

bool CStitchCell::operator==(const CStitchCell& s) const
{
    for (int i = 0; i < 8; i++) {
        if (m_part[i] != s.m_part[i])
            return false;
    }
    return true;
}

void CStitchCell::SetPart(int part, const CCell& cell)
{
    // The parts each part overlaps; they are emptied so that no two set
    // parts cover the same area.
    static const int overlaps[8][4] = {
        {4, 6, -1, -1}, {5, 6, -1, -1}, {7, 4, -1, -1}, {7, 5, -1, -1},
        {0, 2, 6, 7},   {3, 1, 6, 7},   {0, 1, 4, 5},   {2, 3, 4, 5},
    };
    part &= 7;
    // Stored before the overlapping parts are emptied, because cell may refer to one of them.
    // Storing an empty cell still empties the overlaps.
    m_part[part] = cell;
    for (int other : overlaps[part]) {
        if (other >= 0)
            m_part[other] = CCell();
    }
}

BOOL CStitchCell::IsEmpty() const
{
    for (const CCell& p : m_part) {
        if (p.IsNotAll(0))
            return FALSE;
    }
    return TRUE;
}

CCell CStitchCell::ToCell(CCell base) const
{
    // Quarter parts, in the order TL, TR, BL, BR: a full or backward half
    // stitch shows its top-left byte, a forward half its top-right byte.
    static const int quarterOf[4] = {CCell::TOP_LEFT, CCell::TOP_RIGHT, CCell::BOTTOM_LEFT, CCell::BOTTOM_RIGHT};
    for (int p = 0; p < 4; p++) {
        const CCell& part = m_part[p];
        if (part.IsAll(0))
            continue;
        // Empty parts were skipped, so base shows through there. A TR quarter of 5 beside a left
        // half of 7 gives TL 7, BL 7, TR 5 and leaves BR as in base.
        base.SetQuarter(quarterOf[p], part.GetTopLeft() != 0 ? part.GetTopLeft() : part.GetTopRight());
    }
    // Halves, top, bottom, left, right: a later half overwrites.
    static const int halves[4][3] = {
        {PART_TOP, CCell::TOP_LEFT, CCell::TOP_RIGHT},
        {PART_BOTTOM, CCell::BOTTOM_LEFT, CCell::BOTTOM_RIGHT},
        {PART_LEFT, CCell::TOP_LEFT, CCell::BOTTOM_LEFT},
        {PART_RIGHT, CCell::TOP_RIGHT, CCell::BOTTOM_RIGHT},
    };
    for (const auto& h : halves) {
        const CCell& part = m_part[h[0]];
        if (part.IsAll(0))
            continue;
        base.SetQuarter(h[1], part.GetTopLeft());
        base.SetQuarter(h[2], part.GetTopLeft());
    }
    return base;
}

// The rotation is applied first, then the mirrors, and with a quarter turn that order changes the
// result. A rotation other than 1, 2 or 3 turns nothing; both mirrors together equal a half turn.
void CStitchCell::Transform(int rotation, BOOL mirrorAcross, BOOL mirrorDown)
{
    CCell old[8];
    for (int i = 0; i < 8; i++)
        old[i] = m_part[i];
    // from[k] is the old part that becomes new part k.
    static const int quarterTurnLeft[8] = {1, 3, 0, 2, 6, 7, 5, 4};
    static const int halfTurn[8] = {3, 2, 1, 0, 5, 4, 7, 6};
    static const int quarterTurnRight[8] = {2, 0, 3, 1, 7, 6, 4, 5};
    const int* from = rotation == 1 ? quarterTurnLeft : rotation == 2 ? halfTurn : rotation == 3 ? quarterTurnRight : nullptr;
    if (from) {
        for (int k = 0; k < 8; k++)
            m_part[k] = old[from[k]];
    }
    auto swap = [this](int a, int b) {
        CCell t = m_part[a];
        m_part[a] = m_part[b];
        m_part[b] = t;
    };
    if (mirrorAcross) {
        swap(0, 1);
        swap(2, 3);
        swap(4, 5);
    }
    if (mirrorDown) {
        swap(0, 2);
        swap(1, 3);
        swap(6, 7);
    }
}

void CStitchCell::ReplaceColour(int oldColour, int newColour)
{
    for (CCell& p : m_part)
        p.ReplaceColour(oldColour, newColour);
}

void CStitchCell::RemapColours(const int* table)
{
    for (CCell& p : m_part)
        p.RemapColours(table);
}

// Saved forms. A cell is the chunk 3831 holding TL, TR, BL, BR, then the
// end marker; a stitch cell is the chunk 2831 holding its eight parts as
// saved cells, then the end marker.

BOOL CCell::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, CELL_CHUNK_TAG);
        // Copied through the getters because the array itself holds BL before TR.
        const BYTE body[4] = {GetTopLeft(), GetTopRight(), GetBottomLeft(), GetBottomRight()};
        WriteBytes(stream, body, 4);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CCell::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        BYTE body[4];
        // A short body is damaged: the cell keeps what it had.
        if (tag == CELL_CHUNK_TAG && ReadBytes(chunk, body, 4) == 4)
            *this = CCell(body[0], body[1], body[2], body[3]);
    });
    return TRUE;
}

BOOL CStitchCell::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, STITCH_CELL_CHUNK_TAG);
        // Empty parts are saved too, as a part is known only by its place in the sequence.
        for (const CCell& part : m_part)
            part.Save(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CStitchCell::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == STITCH_CELL_CHUNK_TAG) {
            // Each part's own end marker stops its Load, so the next begins where it ended. Parts
            // are filled directly, since SetPart would let a later empty part wipe an earlier one.
            for (CCell& part : m_part)
                part.Load(chunk);
        }
    });
    return TRUE;
}
