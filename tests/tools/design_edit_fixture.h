// The running program with one cross-stitch design of a chosen size, for
// the whole-design edits: their menu commands, their dialogs driven from
// the modal hook, the undo step each names and undoing it.
#pragma once

#include "frame_tool_fixture.h"

#include "document/undo_manager.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"

#include <string>

class DesignEditTest : public FrameToolTest {
protected:
    // An empty width x height design with the whole grid in view.
    void SizeDesign(int width, int height)
    {
        doc->AllocateGrid(width, height);
        doc->FitToDesign(TRUE);
        RequestViewRedraw();
        Pump();
    }
    std::string LastStepName()
    {
        return doc->GetStep(doc->GetCurrentStep()).name.GetString();
    }
    void Undo() { Command(ID_UNDO_LAST); }
    void SetCell(int x, int y, int colour) { doc->SetCellAt(x, y, CCell(colour)); }
    int Colour(int x, int y) { return doc->GetCellAt(x, y)->GetTopLeft(); }
    // Types a number into an edit control of a dialog and leaves the field,
    // as the user does.
    static void Type(HWND dialog, int id, const char* text)
    {
        SetDlgItemText(dialog, id, text);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), (LPARAM)GetDlgItem(dialog, id));
    }
};

// The same with a 30 x 20 design from the start.
class SmallDesignEditTest : public DesignEditTest {
protected:
    void SetUp() override
    {
        DesignEditTest::SetUp();
        if (HasFatalFailure())
            return;
        SizeDesign(30, 20);
    }
};
