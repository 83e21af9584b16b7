// CHoverTracker: finds the thread colour under the mouse. The view hands
// it every new mouse position and it looks up the cell there at once; the
// stitch store's hover pass then offers it each line, line object and
// placed stitch, and at the end of the pass it publishes the best colour,
// so that the information bar does not flicker while the pass runs.
#pragma once

#include "platform/base/windows_types.h"

class CCell;
class CChart;
class CLineObject;
class CLineSegment;
class CPlacedStitch;
class CStitchCell;
class CTavelView;

class CHoverTracker {
public:
    virtual ~CHoverTracker() = default;
    // The chart in which cells are looked up.
    virtual CChart* GetChart() = 0;

    void SetMousePosition(CTavelView* view, int x, int y);
    // A new search: nothing found, the best line distance half a thick
    // line on screen plus one pixel.
    void Reset();
    void TestCell(int column, int row, const CCell* cell);
    void TestStitchCell(int column, int row, const CStitchCell* record);
    void TestLine(const CLineSegment& segment);
    void TestLineObject(const CLineObject& object);
    void TestPlacedStitch(const CPlacedStitch* stitch);
    // Publishes the found colour and rebuilds the prompt when it changed.
    void EndPass();
    int GetShownColour() const { return m_shownColour; }
    int GetFoundColour() const { return m_foundColour; }

private:
    // The tracker's view, when it is the active view.
    CTavelView* ActiveTrackerView() const;

    int m_mouseX = 0;
    int m_mouseY = 0;
    int m_shownColour = 0;
    int m_foundColour = 0;
    double m_bestDistance = -1.0;
    BOOL m_changed = FALSE;
    CTavelView* m_view = nullptr;
};
