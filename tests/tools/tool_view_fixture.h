// A real design document shown in a real design view inside a test-made
// MDI frame, and a mouse that drives the tools the way the view's mouse
// handlers do: presses, drags broken into one event per cell for the
// interpolating tools, releases reported as the tools ask.
#pragma once

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/program_settings.h"
#include "palette/palette_access.h"
#include "palette/palette_bar_colours.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/mdi_frame.h"
#include "platform/framework/win_app.h"
#include "platform/windows/message_queue.h"
#include "stitches/stitch_command.h"
#include "tools/area_selection.h"
#include "tools/current_tool.h"
#include "tools/tool_mouse_event.h"
#include "view/tavel_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// Cells as (x, y) points.
using Cells = std::vector<CPoint>;

class CToolTestChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CToolTestChild)
};

// Every undo step request, with whether the design had already changed
// since the previous request when it was named.
struct UndoRecord {
    std::string name;
    BOOL force;
};
std::vector<UndoRecord>& UndoRecords();
void RecordUndoForTest(const char* name, BOOL force);

// The view's side of the mouse (its left and right press, move, release
// and double click handling), sending ToolMouseEvent as the view does.
class ViewMouse {
public:
    enum Button { NONE = 0, LEFT = 1, RIGHT = 2 };

    void Press(int x, int y, Button button)
    {
        m_last = CPoint(x, y);
        m_known = true;
        m_button = button;
        GetCurrentToolState().dragSuppressed = FALSE;
        if (button == LEFT) {
            // The view forces a new undo step for the painting tools.
            if (GetCurrentToolGroup() == 0)
                UndoRecords().push_back({"<new step>", TRUE});
            ToolMouseEvent(x, y, 1, 0, FALSE);
        } else {
            ToolMouseEvent(x, y, 2, 0, FALSE);
        }
    }
    void Move(int x, int y)
    {
        CTavelView* view = GetActiveView();
        if (GetCurrentToolState().dragSuppressed && m_button != NONE)
            return;
        const int cl = view->PixelToCellX(m_last.x), rl = view->PixelToCellY(m_last.y);
        const int cn = view->PixelToCellX(x), rn = view->PixelToCellY(y);
        const int d = std::abs(cn - cl) + std::abs(rn - rl);
        const int tool = GetCurrentToolId();
        const bool interpolating = tool == 0 || tool == 119 || tool == 120 || tool == 147 || tool == 151 ||
                                   tool == 40 || tool == 24 || tool == 158;
        if (!m_known || d <= 1 || !interpolating) {
            m_last = CPoint(x, y);
            if (DragDue(tool))
                ToolMouseEvent(x, y, m_button == LEFT ? 1 : m_button == RIGHT ? 2 : 0, 0, FALSE);
            ToolMouseEvent(x, y, 0, 0, FALSE);
            return;
        }
        const bool alongX = std::abs(cn - cl) > std::abs(rn - rl);
        const int a0 = alongX ? std::min(cl, cn) : std::min(rl, rn);
        const int a1 = alongX ? std::max(cl, cn) : std::max(rl, rn);
        const bool fromLast = alongX ? cl <= cn : rl <= rn;
        const int otherStart = alongX ? (fromLast ? rl : rn) : (fromLast ? cl : cn);
        const int otherEnd = alongX ? (fromLast ? rn : rl) : (fromLast ? cn : cl);
        for (int a = a0; a <= a1; a++) {
            const int o = otherStart + (a - a0) * (otherEnd - otherStart) / (a1 - a0);
            const int px = view->CellToPixelX(alongX ? a : o), py = view->CellToPixelY(alongX ? o : a);
            ToolMouseEvent(px, py, m_button == LEFT ? 1 : m_button == RIGHT ? 2 : 0, 0, FALSE);
            ToolMouseEvent(px, py, 0, 0, FALSE);
        }
        m_last = CPoint(x, y);
    }
    void Release(int x, int y)
    {
        if (m_button == LEFT) {
            if (IsToolReleaseAsPress())
                ToolMouseEvent(x, y, 1, 0, FALSE);
            else if (IsToolReleaseReported() || GetCurrentToolId() == 24)
                ToolMouseEvent(x, y, 5, 0, FALSE);
        }
        ClearToolReleaseFlags();
        m_button = NONE;
    }
    // A press and its release at one point.
    void Click(int x, int y, Button button = LEFT)
    {
        Press(x, y, button);
        Release(x, y);
    }
    // A press, moves through the points, and the release at the last.
    void Drag(std::vector<CPoint> points, Button button = LEFT)
    {
        Press(points[0].x, points[0].y, button);
        for (std::size_t i = 1; i < points.size(); i++)
            Move(points[i].x, points[i].y);
        Release(points.back().x, points.back().y);
    }

private:
    static bool DragDue(int tool)
    {
        static const int painting[] = {0, 13, 14, 15, 16, 17, 18, 24, 26, 27, 28, 30, 31, 32,
                                       33, 34, 35, 36, 40, 67, 119, 120, 147, 151};
        for (int id : painting)
            if (id == tool)
                return true;
        return GetCurrentToolGroup() == 34 || (tool == 29 && GetCurrentToolGroup() == 0);
    }

    CPoint m_last{0, 0};
    bool m_known = false;
    Button m_button = NONE;
};

// A 40 x 30 cross-stitch design in a view of 20-pixel cells from column
// and row 0, the Full Stitch current and colour 1 the thread colour.
class ToolViewTest : public ::testing::Test {
protected:
    static constexpr int kCell = 20;

    void SetUp() override;
    void TearDown() override;

    // The top-left pixel of a cell, and a pixel inside it.
    static int Px(int column) { return column * kCell; }
    static CPoint Inside(int column, int row) { return CPoint(column * kCell + 7, row * kCell + 7); }
    CCell Cell(int x, int y) { return *doc->GetCellAt(x, y); }
    // The stitched cells, in reading order.
    std::vector<CPoint> StitchedCells();

    CWinApp app{"ToolTest"};
    CMultiDocTemplate* docTemplate = nullptr;
    CMDIFrameWnd* frame = nullptr;
    CTavelDoc* doc = nullptr;
    CTavelView* view = nullptr;
    ViewMouse mouse;
    UndoStepRecorder previousRecorder = nullptr;
};
