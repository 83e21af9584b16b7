// Helpers of the line editing tests: an active design with symmetry
// settings, and the design's visible lines in half cells or 1/256 cell.
#pragma once

#include "lines/line_segment.h"
#include "lines_test_support.h"
#include "tools/area_selection.h"
#include "tools/auto_repeat_settings.h"

#include <array>
#include <vector>

using Quad = std::array<int, 4>;

// A point in half cells.
inline CShortPoint HalfCell(int x, int y) { return CShortPoint((short)x, (short)y); }

// Each visible line as (x1, y1, x2, y2) in half cells.
inline std::vector<Quad> HalfLines(CTavelDoc& doc)
{
    std::vector<Quad> out;
    CLineSegment line;
    for (int i = 0; i < doc.GetLineCount(); i++) {
        doc.GetLine(&line, i);
        CShortPoint s = line.GetStartHalf(), e = line.GetEndHalf();
        out.push_back({s.x, s.y, e.x, e.y});
    }
    return out;
}

// Each visible line as (x1, y1, x2, y2) in 1/256 cell.
inline std::vector<Quad> FixedLines(CTavelDoc& doc)
{
    std::vector<Quad> out;
    CLineSegment line;
    for (int i = 0; i < doc.GetLineCount(); i++) {
        doc.GetLine(&line, i);
        CIntPoint s = line.GetStartFixed(), e = line.GetEndFixed();
        out.push_back({s.x, s.y, e.x, e.y});
    }
    return out;
}

inline CLineSegment LineAt(CTavelDoc& doc, int index)
{
    CLineSegment line;
    doc.GetLine(&line, index);
    return line;
}

// The colour of each visible line.
inline std::vector<int> LineColours(CTavelDoc& doc)
{
    std::vector<int> out;
    for (int i = 0; i < doc.GetLineCount(); i++)
        out.push_back(LineAt(doc, i).GetColour());
    return out;
}

// A line in cells, stored straight into the design.
inline void PutLine(CTavelDoc& doc, double x1, double y1, double x2, double y2, int colour, int width = 256)
{
    CLineSegment line;
    line.SetStart(CDoublePoint(x1, y1));
    line.SetEnd(CDoublePoint(x2, y2));
    line.SetColour(colour);
    line.SetWidth(width);
    doc.CChart::AddLine(line);
}

inline void SetSymmetry(CTavelDoc& doc, int rotate, int across, int down, int cx, int cy)
{
    CAutoRepeatSettings& s = doc.GetAutoRepeatSettings();
    s.SetRotate(rotate);
    s.SetReflectAcross(across);
    s.SetReflectDown(down);
    s.SetCentreX(cx);
    s.SetCentreY(cy);
}

#include "view/tavel_view.h"

// A view of the active design at a cell size, from column and row 0, made
// the active view for the lifetime of the object.
class ActiveTestView {
public:
    explicit ActiveTestView(int cell)
    {
        m_view.SetCellWidth(cell);
        m_view.SetCellHeight(cell);
        m_view.SetFirstColumn(0);
        m_view.SetFirstRow(0);
        SetActiveView(&m_view);
    }
    ~ActiveTestView() { SetActiveView(nullptr); }
    CTavelView& View() { return m_view; }

private:
    CTavelView m_view;
};
