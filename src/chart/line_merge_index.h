// CLineMergeIndex: the straight lines of a chart's visible list grouped by
// the line they lie on and ordered along it, so that a new long stitch
// finds the lines it overlaps without walking the whole list. Every line
// of the list holds an id that grows with its position; the number of
// live ids below an id is the line's position, so removing a line shifts
// no stored entry.
#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class CLineList;
class CLineSegment;

// The axis a straight line lies on and its run along it, as the long-stitch
// merge compares them: the direction class (LINE_DIR_VERTICAL, _HORIZONTAL,
// _DIAG_EQUAL, _DIAG_OPPOSITE), the key of the axis and the run from..to
// of the normalised line in axis form. FALSE for a line of another slope
// and for a knot or bead.
bool GetAxisRun(const CLineSegment& line, int* direction, int* key, int* from, int* to);

class CLineMergeIndex {
public:
    // TRUE when the index answers for list: it is in step with it, or it is
    // rebuilt now because nothing changed the list since the last add saw
    // it. FALSE, the index dropped, when the list was edited from outside
    // just before: one walk of the list is then cheaper than a rebuild.
    bool Prepare(const CLineList& list);
    // The ids of the lines on the axis (direction, key) whose runs overlap
    // from..to by more than a point, highest (last in the list) first.
    void FindOverlapping(int direction, int key, int from, int to, std::vector<int>& ids) const;
    int PositionOf(int id) const;

    // Updates after the caller changed list; before is the list's change
    // count before the change. FALSE, the index dropped, when the list had
    // also been changed in another way.
    bool Removed(const CLineList& list, std::uint64_t before, int id);
    bool Appended(const CLineList& list, std::uint64_t before, const CLineList& lines);
    bool Appended(const CLineList& list, std::uint64_t before, const CLineSegment& line);
    // A merge that walked the list itself has left it as it is now.
    void Seen(const CLineList& list);

private:
    struct Slot {
        std::uint64_t axis = 0;
        int from = 0;
        int to = 0;
        bool onAxis = false;
        bool live = false;
    };
    struct Axis {
        std::set<std::pair<int, int>> runs; // (from, id)
        long long longest = 0;
    };

    // FALSE when the lines need not be added one by one: the index was
    // dropped (out of step) or rebuilt from the list that holds them.
    bool StartAppending(const CLineList& list, std::uint64_t before, int count);
    void AppendOne(const CLineSegment& line);
    void Rebuild(const CLineList& list);
    void Drop();
    void Insert(int id, const CLineSegment& line);
    // Counts the live ids below id.
    int CountBelow(int id) const;
    void AddLive(int id, int delta);

    bool m_valid = false;
    std::uint64_t m_inStepWith = 0;
    std::uint64_t m_seen = 0;
    int m_nextId = 0;
    std::vector<Slot> m_slots;
    std::vector<int> m_tree; // Fenwick tree of live ids, 1-based
    std::unordered_map<std::uint64_t, Axis> m_axes;
};
