/*
 * Finds the lines of a CLineList that overlap a given run on the same vertical, horizontal or
 * 45-degree axis, without walking the whole list. Each line gets an id in list order; ids stay put
 * when other lines are removed, and a Fenwick tree of live flags turns an id back into a list
 * position. The index holds good only for the change count it was last in step with: Prepare
 * checks or builds it, and Removed and Appended carry it across a change when given the count from
 * just before.
 */
#include "chart/line_merge_index.h"

#include "chart/chart.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"

#include <algorithm>
#include <climits>

void CLineMergeIndexDeleter::operator()(CLineMergeIndex* index) const
{
    delete index;
}

// Lines on one axis share a key: (2,5) and (4,7) both give x - y = -3. The diagonal keys are
// computed unsigned so that they wrap rather than overflow. Points and other slopes return false
// with the outputs untouched.
bool GetAxisRun(const CLineSegment& line, int* direction, int* key, int* from, int* to)
{
    const CIntPoint s = line.GetStartFixed();
    const CIntPoint t = line.GetEndFixed();
    // Widened first, since the difference of two ints may not fit in an int.
    const long long dx = (long long)t.x - s.x, dy = (long long)t.y - s.y;
    if (dx == 0 && dy != 0) {
        *direction = LINE_DIR_VERTICAL;
        *key = s.x;
    } else if (dx != 0 && dy == 0) {
        *direction = LINE_DIR_HORIZONTAL;
        *key = s.y;
    } else if (dx != 0 && dx == dy) {
        *direction = LINE_DIR_DIAG_EQUAL;
        *key = (int)((unsigned)s.x - (unsigned)s.y);
    } else if (dx != 0 && dx == -dy) {
        *direction = LINE_DIR_DIAG_OPPOSITE;
        *key = (int)((unsigned)s.x + (unsigned)s.y);
    } else {
        return false;
    }
    CLineSegment axis = line;
    axis.Normalize();
    axis.ToAxisForm(*direction);
    *from = axis.GetStartFixed().y;
    *to = axis.GetEndFixed().y;
    return true;
}

namespace {

std::uint64_t AxisKey(int direction, int key)
{
    // The unsigned cast keeps a negative key from sign-extending into the direction's half.
    return ((std::uint64_t)(unsigned)direction << 32) | (unsigned)key;
}

} // namespace

// Rebuilds only when this change count was noted before, by an earlier call, by Seen or by a
// failed append. Otherwise it notes the count and returns false, so a list that changes between
// calls is not renumbered each time.
bool CLineMergeIndex::Prepare(const CLineList& list)
{
    const std::uint64_t now = list.GetChangeCount();
    if (m_valid && m_inStepWith == now)
        return true;
    if (m_seen == now) {
        Rebuild(list);
        return true;
    }
    Drop();
    m_seen = now;
    return false;
}

void CLineMergeIndex::FindOverlapping(int direction, int key, int from, int to, std::vector<int>& ids) const
{
    ids.clear();
    auto found = m_axes.find(AxisKey(direction, key));
    if (found == m_axes.end())
        return;
    const Axis& axis = found->second;
    // Runs starting at or past `to` cannot overlap; of the others, only
    // those starting within the longest run's length before `from` can
    // still reach past it.
    const long long reach = (long long)from - axis.longest;
    // INT_MIN sorts ahead of the ids, so a run starting exactly at `to` is left out. For 10..20
    // with a longest run of 6, reach is 4: a run 4..10 only touches and is rightly skipped.
    auto it = axis.runs.lower_bound({to, INT_MIN});
    while (it != axis.runs.begin()) {
        --it;
        if (it->first <= reach)
            break;
        if (m_slots[(size_t)it->second].to > from)
            ids.push_back(it->second);
    }
    std::sort(ids.begin(), ids.end(), [](int a, int b) { return a > b; });
}

// Live lines with smaller ids give the position: once id 1 is removed, id 3 stands at 2.
int CLineMergeIndex::PositionOf(int id) const
{
    return CountBelow(id);
}

bool CLineMergeIndex::Removed(const CLineList& list, std::uint64_t before, int id)
{
    if (!m_valid || m_inStepWith != before || id < 0 || id >= m_nextId || !m_slots[(size_t)id].live) {
        Drop();
        return false;
    }
    Slot& slot = m_slots[(size_t)id];
    if (slot.onAxis) {
        auto found = m_axes.find(slot.axis);
        if (found != m_axes.end()) {
            // The axis keeps its longest length, which may now be too large; that only lengthens
            // the scan in FindOverlapping and misses nothing.
            found->second.runs.erase({slot.from, id});
            if (found->second.runs.empty())
                m_axes.erase(found);
        }
    }
    slot.live = false;
    AddLive(id, -1);
    m_inStepWith = list.GetChangeCount();
    return true;
}

bool CLineMergeIndex::Appended(const CLineList& list, std::uint64_t before, const CLineList& lines)
{
    // On false nothing is left to add: the index was dropped, or rebuilt from a list that already
    // holds the new lines.
    if (!StartAppending(list, before, lines.GetCount()))
        return m_valid;
    CLineSegment line;
    for (int i = 0; i < lines.GetCount(); i++) {
        lines.GetAt(line, i);
        AppendOne(line);
    }
    m_inStepWith = list.GetChangeCount();
    return true;
}

bool CLineMergeIndex::Appended(const CLineList& list, std::uint64_t before, const CLineSegment& line)
{
    if (!StartAppending(list, before, 1))
        return m_valid;
    AppendOne(line);
    m_inStepWith = list.GetChangeCount();
    return true;
}

bool CLineMergeIndex::StartAppending(const CLineList& list, std::uint64_t before, int count)
{
    if (!m_valid || m_inStepWith != before) {
        Drop();
        // With the count noted, the next Prepare rebuilds at once if the list has not changed by
        // then.
        m_seen = list.GetChangeCount();
        return false;
    }
    if (m_nextId + count > (int)m_slots.size()) {
        // Out of ids: number the list afresh, with room to grow.
        Rebuild(list);
        return false;
    }
    return true;
}

void CLineMergeIndex::AppendOne(const CLineSegment& line)
{
    const int id = m_nextId++;
    Insert(id, line);
    AddLive(id, 1);
}

void CLineMergeIndex::Seen(const CLineList& list)
{
    if (!(m_valid && m_inStepWith == list.GetChangeCount()))
        Drop();
    m_seen = list.GetChangeCount();
}

void CLineMergeIndex::Rebuild(const CLineList& list)
{
    const int count = list.GetCount();
    // Removed ids are not reused, so spare ones are set aside: 600 lines get 1200 slots, 100 lines
    // get 1024.
    const size_t capacity = std::max<size_t>(1024, 2 * (size_t)count);
    m_axes.clear();
    m_slots.assign(capacity, Slot());
    m_tree.assign(capacity + 1, 0);
    CLineSegment line;
    for (int id = 0; id < count; id++) {
        list.GetAt(line, id);
        Insert(id, line);
        m_tree[(size_t)id + 1] = 1;
    }
    // Fenwick tree built in place from the leaves.
    for (size_t i = 1; i <= capacity; i++) {
        // Adding the lowest set bit gives the parent, so node 6 passes its sum to node 8. Parents
        // lie higher, so each node is complete before it is passed on.
        const size_t parent = i + (i & (~i + 1));
        if (parent <= capacity)
            m_tree[parent] += m_tree[i];
    }
    m_nextId = count;
    m_valid = true;
    m_inStepWith = list.GetChangeCount();
}

void CLineMergeIndex::Drop()
{
    if (!m_valid)
        return;
    m_valid = false;
    m_axes.clear();
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_tree.clear();
    m_tree.shrink_to_fit();
    m_nextId = 0;
}

void CLineMergeIndex::Insert(int id, const CLineSegment& line)
{
    Slot& slot = m_slots[(size_t)id];
    slot.live = true;
    int direction = 0, key = 0;
    slot.onAxis = GetAxisRun(line, &direction, &key, &slot.from, &slot.to);
    // A line off the axes keeps its live slot, because it still counts in the positions of later
    // lines.
    if (!slot.onAxis)
        return;
    slot.axis = AxisKey(direction, key);
    Axis& axis = m_axes[slot.axis];
    axis.runs.insert({slot.from, id});
    axis.longest = std::max(axis.longest, (long long)slot.to - slot.from);
}

int CLineMergeIndex::CountBelow(int id) const
{
    int sum = 0;
    // Clears the lowest set bit each step: for id 6, node 6 covers ids 4..5 and node 4 covers ids
    // 0..3.
    for (size_t i = (size_t)id; i > 0; i -= i & (~i + 1))
        sum += m_tree[i];
    return sum;
}

void CLineMergeIndex::AddLive(int id, int delta)
{
    // Visits the nodes that cover the id: for id 4 these are 5, 6, 8, 16 and so on.
    for (size_t i = (size_t)id + 1; i < m_tree.size(); i += i & (~i + 1))
        m_tree[i] += delta;
}
