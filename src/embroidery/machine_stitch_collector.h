// CMachineStitchCollector: collects the design's stitches per colour as a
// stitching machine would sew them, for the jump count. The least of it so
// far: a collection is begun and ended and what it receives is counted;
// the sequencing joins it with the machine output.
#pragma once

#include "platform/base/windows_types.h"

class CDesign;
class CLineSegment;
class CTavelDoc;

class CMachineStitchCollector {
public:
    virtual ~CMachineStitchCollector() = default;
    virtual CDesign* GetDesign() { return nullptr; }
    virtual CTavelDoc* GetDocument() { return nullptr; }

    void BeginCollection();
    // Counts the cell when it holds the colour in any quarter.
    void AddColourCell(int colour, int x, int y);
    void AddLine(const CLineSegment& line);
    void Step(BOOL first);
    void EndCollection();

    BOOL IsCollecting() const { return m_collecting; }
    int GetCollectedCellCount() const { return m_cells; }
    int GetCollectedLineCount() const { return m_lines; }
    int GetCollectionCount() const { return m_collections; }

private:
    BOOL m_collecting = FALSE;
    int m_cells = 0;
    int m_lines = 0;
    int m_collections = 0;
};
