// CHoverTracker: finds what lies under the mouse from the elements the
// stitch store's hover pass hands it. The least of it so far: it counts
// what one pass handed it; the mouse position and the tool prompt join it
// with the view.
#pragma once

#include "platform/base/windows_types.h"

class CCell;
class CDesign;
class CLineObject;
class CPlacedStitch;
class CLineSegment;
class CStitchCell;

class CHoverTracker {
public:
    virtual ~CHoverTracker() = default;
    virtual CDesign* GetDesign() { return nullptr; }

    void Reset() { m_seen = 0; }
    void RegisterCell(int, int, const CCell&) { ++m_seen; }
    void RegisterStitchCell(int, int, const CStitchCell&) { ++m_seen; }
    void RegisterLine(const CLineSegment&) { ++m_seen; }
    void RegisterLineObject(const CLineObject&) { ++m_seen; }
    void RegisterSpecialtyStitch(const CPlacedStitch&) { ++m_seen; }
    void Finish() { ++m_finished; }

    int GetSeenCount() const { return m_seen; }
    int GetFinishCount() const { return m_finished; }

private:
    int m_seen = 0;
    int m_finished = 0;
};
