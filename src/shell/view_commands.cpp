// The main frame's View menu commands that act on the active design view
// and the program's display switches.
#include "document/active_redraw.h"
#include "shell/info_bar_refresh.h"
#include "shell/main_frame.h"
#include "tools/tool_mouse_event.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/program_settings.h"
#include "view/display_dialogs.h"
#include "view/ruler_guides.h"
#include "view/tavel_view.h"

// Handled is only ever set to FALSE, for an unknown id, so the caller must preset it to TRUE. A
// known command that lacks its view or document does nothing but still counts as handled. The
// return value is 0 on every path.
int CMainFrame::RunViewCommand(int id, BOOL* handled)
{
    CTavelView* view = ::GetActiveView();
    switch (id) {
    case 4073:
        RedrawAll();
        return 0;
    case 4075:
    case 4076:
    case 4077:
    case 4170:
    case 4327:
    case 4328:
        // One check guards all six commands, since each of them calls the view directly.
        if (!view)
            return 0;
        if (id == 4075)
            view->ZoomIn();
        else if (id == 4076)
            view->ZoomOut();
        else if (id == 4077)
            view->ZoomToFit();
        else if (id == 4170)
            view->ZoomToActualSize();
        else if (id == 4327)
            view->Back();
        else
            view->Forward();
        return 0;
    case 4089:
    case 4090:
        // Paired ids set a state rather than toggle it: 4089 shows the grid, 4090 hides it, and
        // repeating either changes nothing.
        SetGridShown(id == 4089);
        return 0;
    case 4091:
        if (::GetActiveDocument())
            RunStitchDisplayDialog(view, this);
        return 0;
    case 4139:
    case 4774: {
        CTavelDoc* document = ::GetActiveDocument();
        if (!document)
            return 0;
        // Recorded before the dialog opens, so the step precedes whatever the user changes there.
        RecordUndoStep("show/hide colours", TRUE);
        // 4774 opens the colour shades for every design type. For 4139 the type 0x40000 takes
        // precedence over the old-dialog setting and gets the long stitch dialog; other types get
        // the colour shades when the setting is on, otherwise the show/hide dialog.
        if (id == 4774 || (document->GetDesignType() != 0x40000 && GetUseOldShowHideColour()))
            RunColourShadesDialog(FALSE, this);
        else if (document->GetDesignType() == 0x40000)
            RunLongStitchShadesDialog(FALSE, this);
        else
            RunShowHideColoursDialog(this);
        return 0;
    }
    case 4172:
        CycleCurrentColourShade();
        return 0;
    case 4173:
        CycleAllColourShades();
        return 0;
    case 4146:
        RunDisplayPerforationsDialog(this);
        return 0;
    case 4225:
        if (::GetActiveDocument())
            RunPerforationsDialog(this);
        return 0;
    case 4330:
        RunRedrawSettingsDialog(this);
        return 0;
    case 4257:
        if (view)
            RunRulerSettingsDialog(view, this);
        return 0;
    case 4501:
        // A single id serves both directions, so the present state is read and inverted.
        SetAlternateGrid(!IsAlternateGrid());
        return 0;
    case 4523:
    case 4524:
        SetJumpsShown(id == 4523);
        return 0;
    case 4177:
    case 4178:
        SetAnnotationsShown(id == 4177);
        return 0;
    case 4290:
    case 4295:
    case 4296:
    case 4297:
        // The command id itself is passed as the mode, so these four ids must match what
        // SetSnapMode accepts. It is set before the refresh, which would otherwise show the
        // previous mode.
        SetSnapMode(id);
        // The information bar names the mode.
        RefreshInfoBar();
        ToolMouseEvent(0, 0, 0, 0, TRUE);
        return 0;
    default:
        *handled = FALSE;
        return 0;
    }
}
