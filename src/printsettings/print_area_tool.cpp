/*
 * Ends the pointing tools that the Print Settings dialog starts and brings that dialog back. Each
 * handler first checks that the tool id is in its own range and gives FALSE if not. The
 * destination travels inside the tool id: 101 less the first print area id 99 is destination 2. A
 * handler that ends a tool cancels it, sets the help context and then opens the dialog, in that
 * order.
 */
#include "printsettings/print_area_tool.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "printing/print_commands.h"
#include "printsettings/print_settings_session.h"
#include "shell/help.h"
#include "tools/current_tool.h"
#include "view/tavel_view.h"

#include <algorithm>

namespace {

// Ids 3 to 7 and 8 to 12 adjoin, so a sixth destination would make the centre and origin ranges
// overlap.
constexpr int kDestinations = 5;
constexpr int kPrintSettingsCommand = 4141;
constexpr int kManualCentreCommand = 1914;
constexpr int kGridOriginCommand = 1291;

// Back to the Print Settings dialog with the destination the tool carries;
// a confirmed dialog prints to it.
void ReturnToPrintSettings(int destination, int command)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    // Destination 0 ends here even after OK; the others go on to PrintDesign.
    if (SetupPrintSettings(TRUE, TRUE, destination, command) && destination != 0)
        PrintDesign(document->UpdateTitle(FALSE), FALSE, destination);
}

bool IsPrintAreaTool(int tool)
{
    return tool >= kFirstPrintAreaTool && tool < kFirstPrintAreaTool + kDestinations;
}

} // namespace

BOOL ReleasePrintAreaRectangle(int tool, int ax, int ay, int x, int y)
{
    if (!IsPrintAreaTool(tool))
        return FALSE;
    CancelCurrentTool();
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view)
        return TRUE;
    // The drag may run in either direction, so the corners are sorted before they become cells.
    const int left = view->PixelToCellX(std::min(ax, x)), right = view->PixelToCellX(std::max(ax, x));
    const int top = view->PixelToCellY(std::min(ay, y)), bottom = view->PixelToCellY(std::max(ay, y));
    // The far edges are exclusive: columns 3 to 7 become 3 and 8. A drag reaching past the left or
    // top edge is cut at 0.
    document->GetPrintOptions().SetPrintAreaRect({std::max(0, left), std::max(0, top), right + 1, bottom + 1});
    SetHelpContext(kPrintSettingsCommand, nullptr);
    ReturnToPrintSettings(tool - kFirstPrintAreaTool, 0);
    return TRUE;
}

BOOL EndPrintAreaTool(int tool)
{
    if (!IsPrintAreaTool(tool))
        return FALSE;
    CancelCurrentTool();
    SetHelpContext(kPrintSettingsCommand, nullptr);
    ReturnToPrintSettings(tool - kFirstPrintAreaTool, 0);
    return TRUE;
}

BOOL PrintPointToolEvent(int tool, int x, int y, int phase)
{
    const bool centre = tool >= kFirstManualCentreTool && tool < kFirstManualCentreTool + kDestinations;
    const bool origin = tool >= kFirstGridOriginTool && tool < kFirstGridOriginTool + kDestinations;
    if (!centre && !origin)
        return FALSE;
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    // A placing press leaves the tool running, so the point can be placed again until phase 2 ends
    // it. Other phases change nothing but still count as handled.
    if (phase == 1 && document && view) {
        if (centre) {
            document->GetPrintOptions().SetManualCentreX(view->PixelToHalfCellX(x));
            document->GetPrintOptions().SetManualCentreY(view->PixelToHalfCellY(y));
            view->InvalidateRulers();
        } else {
            document->SetGridOriginX(view->PixelToCellX(x));
            document->SetGridOriginY(view->PixelToCellY(y));
            view->Invalidate(FALSE);
        }
        document->SetChanged(TRUE);
    } else if (phase == 2) {
        CancelCurrentTool();
        SetHelpContext(kPrintSettingsCommand, nullptr);
        if (centre)
            ReturnToPrintSettings(tool - kFirstManualCentreTool, kManualCentreCommand);
        else
            ReturnToPrintSettings(tool - kFirstGridOriginTool, kGridOriginCommand);
    }
    return TRUE;
}
