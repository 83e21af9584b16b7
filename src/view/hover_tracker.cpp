/*
 * Finds the colour under the mouse pointer and refreshes the tool prompt when it changes. Reset
 * begins a pass by clearing the found colour and the nearest line distance, the tests then
 * overwrite the found colour as they hit, and EndPass compares the result with the colour last
 * shown. A later hit replaces an earlier one, except that a line must also be nearer than the
 * lines before it.
 */
#include "view/hover_tracker.h"

#include "chart/cell.h"
#include "chart/chart.h"
#include "foundation/geometry.h"
#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "lines/line_stitch_drawing.h"
#include "stitches/placed_stitch.h"
#include "tools/tool_feedback.h"
#include "view/tavel_view.h"

#include <algorithm>

CTavelView* CHoverTracker::ActiveTrackerView() const
{
    // The stored pointer position is in the pixels of m_view, so the tests that ask here do
    // nothing once another view is active.
    return m_view && m_view == GetActiveView() ? m_view : nullptr;
}

void CHoverTracker::SetMousePosition(CTavelView* view, int x, int y)
{
    if (x != m_mouseX || y != m_mouseY) {
        m_view = view;
        m_mouseX = x;
        m_mouseY = y;
        m_changed = TRUE;
    }
    if (!view || view != GetActiveView())
        return;
    CChart* chart = GetChart();
    if (!chart)
        return;
    int column = view->PixelToCellX(x), row = view->PixelToCellY(y);
    if (const CCell* cell = chart->GetCellAt(column, row))
        TestCell(column, row, cell);
    if (const CStitchCell* record = chart->GetStitchCellAt(column, row))
        TestStitchCell(column, row, record);
}

void CHoverTracker::Reset()
{
    m_foundColour = 0;
    CTavelView* view = GetActiveView();
    m_bestDistance = view ? GetLinePixelWidth(0, GetThickLineWidth()) / 2.0 + 1.0 : -1.0;
    m_changed = FALSE;
}

void CHoverTracker::TestCell(int column, int row, const CCell* cell)
{
    CTavelView* view = ActiveTrackerView();
    if (!view || !cell)
        return;
    // The right and bottom edges are left out, so a pointer on a shared edge belongs to one cell
    // only.
    if (m_mouseX < view->CellToPixelX(column) || m_mouseX >= view->CellToPixelX(column + 1)
        || m_mouseY < view->CellToPixelY(row) || m_mouseY >= view->CellToPixelY(row + 1))
        return;
    int quarter = CCell::TOP_LEFT;
    if (!cell->IsUniform()) {
        int cx = view->HalfCellToPixelX(2 * column + 1);
        int cy = view->HalfCellToPixelY(2 * row + 1);
        bool above = m_mouseY < cy;
        if (m_mouseX < cx)
            quarter = above ? CCell::TOP_LEFT : CCell::BOTTOM_LEFT;
        else
            quarter = above ? CCell::TOP_RIGHT : CCell::BOTTOM_RIGHT;
    }
    // An empty quarter (0) leaves the colour found earlier in the pass.
    if (int colour = cell->GetQuarter(quarter))
        m_foundColour = colour;
}

void CHoverTracker::TestStitchCell(int column, int row, const CStitchCell* record)
{
    if (!record)
        return;
    // The stitches are combined into a temporary cell so that the quarter test above serves both
    // kinds of record.
    CCell combined = record->ToCell();
    TestCell(column, row, &combined);
}

void CHoverTracker::TestLine(const CLineSegment& segment)
{
    CTavelView* view = ActiveTrackerView();
    if (!view)
        return;
    CShortPoint a, b;
    view->DesignPointToPixel(&a, segment.GetStart());
    view->DesignPointToPixel(&b, segment.GetEnd());
    // The pointer is at least as far from a line as from the line's box: a
    // line whose box lies beyond the nearest distance found so far (and a
    // pixel more, for the rounding of the distance) cannot be nearer. A big
    // design's lines are most of them passed so, without the distance.
    const int outX = std::max({0, std::min<int>(a.x, b.x) - m_mouseX, m_mouseX - std::max<int>(a.x, b.x)});
    const int outY = std::max({0, std::min<int>(a.y, b.y) - m_mouseY, m_mouseY - std::max<int>(a.y, b.y)});
    // With a best distance of 3.0, a box 5 pixels away is skipped, since 5 > 4.0.
    if (std::max(outX, outY) > m_bestDistance + 1.0)
        return;
    double d = PointSegmentDistance(m_mouseX, m_mouseY, a.x, a.y, b.x, b.y);
    // Of lines equally near, the first tested keeps its colour.
    if (d < m_bestDistance) {
        m_bestDistance = d;
        m_foundColour = segment.GetColour();
    }
}

void CHoverTracker::TestLineObject(const CLineObject& object)
{
    if (!ActiveTrackerView())
        return;
    // A result below 1 counts as a miss; no distance is compared, so a hit here also replaces a
    // line's colour.
    int colour = object.HitTest(m_mouseX, m_mouseY);
    if (colour >= 1)
        m_foundColour = colour;
}

void CHoverTracker::TestPlacedStitch(const CPlacedStitch* stitch)
{
    if (!stitch || !ActiveTrackerView())
        return;
    int colour = stitch->HitTest(m_mouseX, m_mouseY);
    if (colour >= 1)
        m_foundColour = colour;
}

void CHoverTracker::EndPass()
{
    // Finding nothing (0) after a colour is a change too, so the prompt is also refreshed when the
    // pointer leaves a coloured spot.
    if (m_foundColour == m_shownColour)
        return;
    m_shownColour = m_foundColour;
    // The prompt rebuilds the information bar's cursor panes with it.
    UpdateToolPrompt(1, -1, -1);
}
