#include "lines/line_list.h"

#include "foundation/geometry.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "lines/change_counted_list.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace {

// Bytes left to read in a stream.
int Remaining(CStream* stream)
{
    int left = GetStreamLength(stream) - TellStream(stream);
    return left > 0 ? left : 0;
}

constexpr int kRawSegmentSize = 20;
// A line as Save writes it: its segment chunk (head and raw segment) and
// the end marker.
constexpr int kUsualLineBytes = 8 + kRawSegmentSize + 4;

std::atomic<std::uint64_t> g_lastListChange{0};
CLineListKeeper* g_lineListKeeper = nullptr;

} // namespace

std::uint64_t TakeListChangeCount()
{
    return g_lastListChange.fetch_add(1, std::memory_order_relaxed) + 1;
}

CLineList::CLineList()
{
    Touch();
}

CLineList::CLineList(const CLineList& other) : CObject()
{
    Touch();
    Append(other);
}

void CLineList::Touch()
{
    m_changeCount = TakeListChangeCount();
}

CLineList& CLineList::operator=(const CLineList& other)
{
    if (this != &other) {
        RemoveAll();
        Append(other);
    }
    return *this;
}

BOOL CLineList::GetAtChecked(int index, CLineSegment& out) const
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    GetAt(out, index);
    return TRUE;
}

namespace {

// Lists shorter than this move their lines down on a removal: the move is
// cheaper than keeping track of gaps.
constexpr int kShortestGappedList = 64;

int LowBit(int i) { return i & -i; }

} // namespace

int CLineList::Slot(int index) const
{
    if (index < 0 || index >= GetCount())
        return -1;
    if (!m_gaps)
        return index;
    if (m_lastIndex >= 0 && index >= m_lastIndex - 1 && index <= m_lastIndex + 1) {
        int slot = m_lastSlot;
        if (index > m_lastIndex)
            for (slot++; m_empty[(size_t)slot]; slot++) {
            }
        else if (index < m_lastIndex)
            for (slot--; m_empty[(size_t)slot]; slot--) {
            }
        m_lastIndex = index;
        m_lastSlot = slot;
        return slot;
    }
    // The lowest slot with index + 1 filled slots up to and including it.
    const int slots = m_lines.GetCount();
    int step = 1;
    while (step * 2 <= slots)
        step *= 2;
    int position = 0;
    int wanted = index + 1;
    for (; step > 0; step /= 2) {
        if (position + step <= slots && m_filled[(size_t)(position + step)] < wanted) {
            position += step;
            wanted -= m_filled[(size_t)position];
        }
    }
    m_lastIndex = index;
    m_lastSlot = position;
    return position;
}

void CLineList::SlotAdded() const
{
    // The new node covers the slots (n - lowbit(n), n]: the one added and
    // the nodes below it that hold the rest of that range.
    const int n = m_lines.GetCount();
    int sum = 1;
    for (int i = n - 1; i > n - LowBit(n); i -= LowBit(i))
        sum += m_filled[(size_t)i];
    m_filled.push_back(sum);
    m_empty.push_back(0);
}

void CLineList::ForgetGaps() const
{
    m_gaps = 0;
    std::vector<unsigned char>().swap(m_empty);
    std::vector<int>().swap(m_filled);
    m_lastIndex = -1;
    m_lastSlot = -1;
}

void CLineList::CloseGaps() const
{
    if (!m_gaps)
        return;
    CLineSegment* lines = m_lines.GetData();
    const int slots = m_lines.GetCount();
    int kept = 0;
    for (int slot = 0; slot < slots; slot++) {
        if (m_empty[(size_t)slot])
            continue;
        if (kept != slot)
            lines[kept] = lines[slot];
        kept++;
    }
    m_lines.SetSize(kept);
    ForgetGaps();
}

void CLineList::RemoveAt(int index)
{
    Touch();
    const int count = GetCount();
    if (index < 0 || index >= count || (!m_gaps && (count < kShortestGappedList || index == count - 1))) {
        CloseGaps();
        m_lines.RemoveAt(index);
        return;
    }
    const int slots = m_lines.GetCount();
    if (!m_gaps) {
        m_empty.assign((size_t)slots, 0);
        m_filled.assign((size_t)slots + 1, 0);
        for (int i = 1; i <= slots; i++) {
            m_filled[(size_t)i] += 1;
            if (int parent = i + LowBit(i); parent <= slots)
                m_filled[(size_t)parent] += m_filled[(size_t)i];
        }
    }
    const int slot = Slot(index);
    m_empty[(size_t)slot] = 1;
    for (int i = slot + 1; i <= slots; i += LowBit(i))
        m_filled[(size_t)i]--;
    m_gaps++;
    m_lastIndex = -1;
    if (m_gaps * 2 > slots)
        CloseGaps();
}

void CLineList::InsertAt(int index, const CLineSegment& line)
{
    Touch();
    CloseGaps();
    if (index >= GetCount())
        m_lines.SetAtGrow(index, line);
    else
        m_lines.InsertAt(index, line);
}

void CLineList::Append(const CLineList& other)
{
    Touch();
    if (other.GetCount() == 0)
        return;
    other.CloseGaps();
    if (!m_gaps) {
        m_lines.Append(other.m_lines);
        return;
    }
    for (int i = 0; i < other.GetCount(); i++) {
        m_lines.Add(other.m_lines.GetAt(i));
        SlotAdded();
    }
}

void CLineList::AppendLines(const CLineSegment* lines, int count)
{
    Touch();
    if (count <= 0)
        return;
    for (int i = 0; i < count; i++) {
        m_lines.Add(lines[i]);
        if (m_gaps)
            SlotAdded();
    }
}

int CLineList::FindLineWithEndpoint(CIntPoint a, CIntPoint b) const
{
    CloseGaps();
    for (int i = GetCount() - 1; i >= 0; i--) {
        const CLineSegment& line = m_lines.GetAt(i);
        CIntPoint s = line.GetStartFixed();
        CIntPoint e = line.GetEndFixed();
        if (s == a || s == b || e == a || e == b)
            return i;
    }
    return -1;
}

int CLineList::FindNearestLine(double x, double y, double tolerance) const
{
    CloseGaps();
    CLineSegment probe;
    probe.SetStart(CDoublePoint(x, y));
    const CIntPoint p = probe.GetStartFixed();
    int tol = TruncToInt(tolerance * 256 + 0.99);
    int best = -1;
    for (int i = 0; i < GetCount(); i++) {
        const CLineSegment& line = m_lines.GetAt(i);
        CIntPoint s = line.GetStartFixed();
        CIntPoint e = line.GetEndFixed();
        // 64-bit box so that a tolerance near the int limits cannot wrap.
        long long px = p.x, py = p.y;
        if (px < (long long)std::min(s.x, e.x) - tol || px > (long long)std::max(s.x, e.x) + tol)
            continue;
        if (py < (long long)std::min(s.y, e.y) - tol || py > (long long)std::max(s.y, e.y) + tol)
            continue;
        int d = TruncToInt(PointSegmentDistance(p, s, e));
        if (d < tol) {
            tol = d;
            best = i;
        }
    }
    return best;
}

void CLineList::GetNearestLacePoint(CDoublePoint& point) const
{
    CloseGaps();
    CDoublePoint result(0.0, 0.0);
    bool taken = false;
    double best = 0.0;
    for (int i = 0; i < GetCount(); i++) {
        const CLineSegment& line = m_lines.GetAt(i);
        if (!line.IsLacePoint())
            continue;
        double d = PointDistance(point, line.GetStart());
        if (!taken || d < best) {
            taken = true;
            best = d;
            result = line.GetStart();
        }
    }
    point = result;
}

BOOL CLineList::HasLineStartAt(CDoublePoint point, CLineSegment& scratch) const
{
    CloseGaps();
    for (int i = 0; i < GetCount(); i++) {
        scratch = m_lines.GetAt(i);
        if (PointDistance(scratch.GetStart(), point) < 0.01)
            return TRUE;
    }
    return FALSE;
}

void CLineList::AddSplit(const CLineSegment& line)
{
    AddSplit(line, GetMaxBSLength());
}

void CLineList::AddSplit(const CLineSegment& line, int maxLen)
{
    const CDoublePoint s = line.GetStart();
    const CDoublePoint e = line.GetEnd();
    int n = 1;
    if (maxLen > 0 && maxLen <= 32768 && line.CompareLength(256LL * (1 + maxLen)) < 0) {
        // Shorter than 1 + maxLen cells: one piece, as the count below
        // gives, told without a square root at every line drawn. The
        // nearest length of whole fixed units lies too far below for the
        // count's rounding to reach the next piece at these lengths.
    } else if (maxLen > 0) {
        double len = PointDistance(s, e);
        n = TruncToInt((len - 1.0) / maxLen) + 1;
        if (n < 1)
            n = 1;
    }
    if (n == 1) {
        Add(line);
        return;
    }
    CLineSegment piece = line;
    const CIntPoint fs = line.GetStartFixed();
    const CIntPoint fe = line.GetEndFixed();
    if (fs.x == fe.x || fs.y == fe.y) {
        // Along one axis the inner cuts fall on whole cells.
        const bool vertical = fs.x == fe.x;
        const double from = vertical ? s.y : s.x;
        const double to = vertical ? e.y : e.x;
        auto cut = [&](int i) { return (double)TruncToInt(from + (to - from) * i / n + 0.5); };
        for (int i = 0; i < n; i++) {
            double a = i == 0 ? from : cut(i);
            double b = i == n - 1 ? to : cut(i + 1);
            if (vertical) {
                piece.SetStart(CDoublePoint(s.x, a));
                piece.SetEnd(CDoublePoint(s.x, b));
            } else {
                piece.SetStart(CDoublePoint(a, s.y));
                piece.SetEnd(CDoublePoint(b, s.y));
            }
            Add(piece);
        }
        return;
    }
    double dx = std::fabs(e.x - s.x);
    double dy = std::fabs(e.y - s.y);
    int minor = std::max(1, TruncToInt(std::min(dx, dy) / maxLen + 0.5));
    int major = std::max(1, TruncToInt(std::max(dx, dy) / maxLen + 0.5));
    n = minor < major / 2 ? (major - 1) / maxLen : minor;
    if (n < 1)
        n = 1;
    for (int i = 0; i < n; i++) {
        piece.SetStart(s + (e - s) * ((double)i / n));
        piece.SetEnd(s + (e - s) * ((double)(i + 1) / n));
        Add(piece);
    }
}

CLineListKeeper* CLineList::SetKeeper(CLineListKeeper* keeper)
{
    CLineListKeeper* previous = g_lineListKeeper;
    g_lineListKeeper = keeper;
    return previous;
}

CLineListKeeper* CLineList::GetKeeper()
{
    return g_lineListKeeper;
}

BOOL CLineList::Save(CStream* stream) const
{
    // A keeper that does not take the list (a negative number) has it
    // written in full.
    if (int kept = g_lineListKeeper ? g_lineListKeeper->KeepLines(*this) : -1; kept >= 0) {
        {
            CChunkWriter chunk(stream, LINE_LIST_KEPT_CHUNK);
            WriteInt(stream, kept);
        }
        WriteEndOfChunks(stream);
        return TRUE;
    }
    CloseGaps();
    {
        CChunkWriter chunk(stream, LINE_LIST_CHUNK);
        WriteInt(stream, GetCount());
        for (int i = 0; i < GetCount(); i++)
            m_lines.GetAt(i).Save(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

namespace {

int IntAt(const BYTE* bytes)
{
    int value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The end of a line saved in the form Save writes, whose segment chunk is
// at start: the segment (with a layer or not), perhaps a style, the end
// marker. 0 for any other form, which the line's own Load reads.
int EndOfUsualLine(const BYTE* bytes, int size, int start, int* layerAt, int* styleAt)
{
    if (size - start < kUsualLineBytes)
        return 0;
    const int tag = IntAt(bytes + start);
    const int length = IntAt(bytes + start + 4);
    if (tag == LINE_CHUNK_SEGMENT && length == kRawSegmentSize) {
        *layerAt = -1;
    } else if (tag == LINE_CHUNK_SEGMENT_LAYER && length == kRawSegmentSize + 2) {
        *layerAt = start + 8 + kRawSegmentSize;
    } else {
        return 0;
    }
    int at = start + 8 + length;
    *styleAt = -1;
    if (size - at >= 16 && IntAt(bytes + at) == LINE_CHUNK_STYLE && IntAt(bytes + at + 4) == 4) {
        *styleAt = at + 8;
        at += 12;
    }
    return size - at >= 4 && IntAt(bytes + at) == -1 ? at + 4 : 0;
}

} // namespace

void CLineList::LoadSavedLines(CStream* chunk, int count)
{
    // The list is empty and has no gaps: lines go straight to the end.
    // Lines in the usual form are read from the chunk's bytes without a
    // chunk stream of their own, and the list is changed once for all.
    int size = 0;
    const BYTE* bytes = GetStreamBytes(chunk, &size);
    // The list is sized once for the lines the data can hold in the usual
    // form, which takes at least kUsualLineBytes; lines in a smaller form
    // are added past that.
    const int room = std::min(count, Remaining(chunk) / kUsualLineBytes);
    if (room > 0)
        m_lines.SetSize(room);
    int loaded = 0;
    // Every saved line takes bytes; a count beyond the data ends with the
    // data instead of adding empty lines.
    for (int i = 0; i < count && Remaining(chunk) > 0; i++) {
        CLineSegment line;
        int layerAt = -1;
        int styleAt = -1;
        const int start = TellStream(chunk);
        if (int end = bytes ? EndOfUsualLine(bytes, size, start, &layerAt, &styleAt) : 0) {
            SeekStream(chunk, start + 8);
            line.LoadRaw(chunk);
            if (layerAt >= 0) {
                short layer;
                std::memcpy(&layer, bytes + layerAt, sizeof layer);
                line.SetLayer(layer);
            }
            if (styleAt >= 0)
                line.SetStyle(IntAt(bytes + styleAt));
            SeekStream(chunk, end);
        } else {
            line.Load(chunk);
        }
        if (loaded < room)
            m_lines.SetAt(loaded, line);
        else
            m_lines.Add(line);
        ++loaded;
    }
    if (loaded < room)
        m_lines.SetSize(loaded);
    Touch();
}

BOOL CLineList::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == LINE_LIST_CHUNK) {
            RemoveAll();
            int count = 0;
            ReadInt(chunk, &count);
            LoadSavedLines(chunk, count);
        } else if (tag == LINE_LIST_KEPT_CHUNK && g_lineListKeeper) {
            int number = 0;
            if (ReadInt(chunk, &number))
                g_lineListKeeper->FillLines(number, *this);
        }
    });
    return TRUE;
}

BOOL CLineList::SaveRaw(CStream* stream) const
{
    CloseGaps();
    WriteInt(stream, GetCount());
    for (int i = 0; i < GetCount(); i++)
        m_lines.GetAt(i).SaveRaw(stream);
    return TRUE;
}

BOOL CLineList::LoadRaw(CStream* stream)
{
    RemoveAll();
    int count = 0;
    ReadInt(stream, &count);
    // A short last record still loads as far as it goes, as a single
    // segment read does; nothing is added past the data.
    int present = (Remaining(stream) + kRawSegmentSize - 1) / kRawSegmentSize;
    count = std::min(count, present);
    for (int i = 0; i < count; i++) {
        CLineSegment line;
        line.LoadRaw(stream);
        Add(line);
    }
    return TRUE;
}
