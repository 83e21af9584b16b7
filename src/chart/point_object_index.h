// CPointObjectIndex: where the first French knot or bead of a chart's
// visible line list stands at each point, so that a new knot or bead finds
// the one it replaces without walking the whole list: reading a file of n
// knots stays linear. The index follows the list through its change count;
// an edit it was not told of makes the next look-up walk the list once,
// and a look-up that finds the list unchanged since then builds the index
// afresh.
#pragma once

#include "foundation/points.h"

#include <cstdint>
#include <unordered_map>

class CLineList;
class CLineSegment;

class CPointObjectIndex {
public:
    // The position of the first point object of list starting at start, -1
    // when there is none.
    int Find(const CLineList& list, const CIntPoint& start);

    // After the caller changed list; before is the list's change count
    // before the change.
    void Appended(const CLineList& list, std::uint64_t before, const CLineSegment& line);
    void Replaced(const CLineList& list, std::uint64_t before, int position, const CLineSegment& old,
                  const CLineSegment& line);

private:
    bool InStep(const CLineList& list) const;
    // TRUE when the index was in step with the list before the caller's
    // change; else it is dropped.
    bool Follows(const CLineList& list, std::uint64_t before);
    void Rebuild(const CLineList& list);
    void Drop();

    bool m_valid = false;
    // Whether lines of a colour above 255 counted as point objects when
    // the index was made: that depends on the kind of the active design.
    bool m_colourMarksPoints = false;
    std::uint64_t m_inStepWith = 0;
    // The list's change count when it was last walked or followed whole.
    std::uint64_t m_seen = 0;
    std::unordered_map<std::uint64_t, int> m_first;
};
