// The running program with one new cross-stitch design: the main frame's
// commands, and the user's mouse and keys sent to the design view as the
// toolkit delivers them. Cells are 10 pixels from the design's corner.
#pragma once

#include "chart/cell.h"
#include "chart/design.h"
#include "palette/palette_access.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/messages.h"
#include "shell/shell_fixture.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"
#include "view/tavel_view.h"

// The Edit menu's Copy, Cut and Paste commands.
constexpr int kCopy = 4010;
constexpr int kCut = 4012;
constexpr int kPaste = 4013;

class FrameToolTest : public ShellTest {
protected:
    static constexpr int kCell = 10;

    void SetUp() override
    {
        ShellTest::SetUp();
        if (HasFatalFailure())
            return;
        OpenDesign();
    }
    void TearDown() override
    {
        ReplaceFloatingCopy(nullptr);
        ShellTest::TearDown();
    }

    // A new design made active (by the New command given), with colours 1
    // to 4 red, blue, green and yellow, colour 1 current, at 10-pixel cells.
    void OpenDesign(int newCommand = 4000)
    {
        Command(newCommand);
        doc = GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        view = ::GetActiveView();
        ASSERT_NE(view, nullptr);
        doc->SetLastColourIndex(4);
        SetPaletteColourRgb(1, 255, 0, 0);
        SetPaletteColourRgb(2, 0, 0, 255);
        SetPaletteColourRgb(3, 0, 200, 0);
        SetPaletteColourRgb(4, 250, 250, 0);
        SetCurrentThreadColour(1);
        view->SetViewPosition(ViewPosition{kCell, kCell, 0, 0});
        CRect client;
        view->GetClientRect(&client);
        view->UpdateVisibleCells(client.Width(), client.Height());
    }

    // Colours 1 to last made round beads of 2.5 mm, set first so that no
    // tool asks for a bead colour, and the design made a bead design.
    void MakeRoundBeadDesign(int last)
    {
        for (int colour = 1; colour <= last; colour++) {
            CPaletteColour& bead = doc->GetColourRef(doc->GetChartName(), colour);
            bead.SetIsBead(TRUE);
            bead.SetBeadLength(2.5);
            bead.SetBeadDiameter(2.5);
        }
        doc->SetDesignType(0x200000);
        Pump();
    }
    void Command(int id)
    {
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        Pump();
    }
    void Key(UINT key)
    {
        SimulateKey(view->m_hWnd, key);
        Pump();
    }
    // The centre pixel of a cell.
    static int Px(int cell) { return cell * kCell + kCell / 2; }
    void Move(int column, int row, WPARAM buttons = 0)
    {
        view->SendMessage(WM_MOUSEMOVE, buttons, MAKELPARAM(Px(column), Px(row)));
    }
    void Press(int column, int row)
    {
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Px(column), Px(row)));
    }
    void Release(int column, int row)
    {
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(Px(column), Px(row)));
    }
    void Click(int column, int row)
    {
        Move(column, row);
        Press(column, row);
        Release(column, row);
        Pump();
    }
    void RightClick(int column, int row)
    {
        view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(Px(column), Px(row)));
        view->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(Px(column), Px(row)));
        Pump();
    }
    // A left drag between two pixels of the view.
    void DragPixels(int x1, int y1, int x2, int y2)
    {
        view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x1, y1));
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x1, y1));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x2, y2));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x2, y2));
        Pump();
    }
    // A left drag from one cell to another, moving through the way.
    void Drag(int fromColumn, int fromRow, int toColumn, int toRow)
    {
        Move(fromColumn, fromRow);
        Press(fromColumn, fromRow);
        Move(toColumn, toRow, MK_LBUTTON);
        Release(toColumn, toRow);
        Pump();
    }
    // The cell as shown, objects included.
    CCell Shown(int x, int y)
    {
        CCell cell;
        doc->CopyCellAt(x, y, &cell);
        return cell;
    }

    CTavelDoc* doc = nullptr;
    CTavelView* view = nullptr;
};
