#include "printsettings/print_area_tool.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "printing/print_commands.h"
#include "printsettings/print_settings_session.h"
#include "tools/current_tool.h"
#include "view/tavel_view.h"

#include <algorithm>

namespace {

constexpr int kFirstPrintAreaTool = 99;
constexpr int kLastPrintAreaTool = 103;

} // namespace

BOOL ReleasePrintAreaRectangle(int tool, int ax, int ay, int x, int y)
{
    if (tool < kFirstPrintAreaTool || tool > kLastPrintAreaTool)
        return FALSE;
    CancelCurrentTool();
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view)
        return TRUE;
    const int left = view->PixelToCellX(std::min(ax, x)), right = view->PixelToCellX(std::max(ax, x));
    const int top = view->PixelToCellY(std::min(ay, y)), bottom = view->PixelToCellY(std::max(ay, y));
    document->GetPrintOptions().SetPrintAreaRect({std::max(0, left), std::max(0, top), right + 1, bottom + 1});
    const int destination = tool - kFirstPrintAreaTool;
    if (SetupPrintSettings(TRUE, TRUE, destination, 0) && destination != 0)
        PrintDesign(document->UpdateTitle(FALSE), FALSE, destination);
    return TRUE;
}
