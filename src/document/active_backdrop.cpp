/*
 * Looks up the active document's backdrop afresh for each command, acts on it and asks for a
 * redraw where the picture on screen may differ. The setters first compare with the present state,
 * so that repeating a value costs no repaint.
 */
#include "document/active_backdrop.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "image/backdrop_picture.h"
#include "platform/gdi/cdc.h"
#include "view/tavel_view.h"

namespace {

CBackdropPicture* ActiveBackdrop()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetBackdrop() : nullptr;
}

} // namespace

void ClearActiveBackdrop()
{
    // Asks for no redraw itself; DeleteActiveBackdrop adds that after the user's Yes.
    if (CTavelDoc* document = GetActiveDocument())
        document->SetBackdrop(nullptr);
}

BOOL PositionActiveBackdrop()
{
    CBackdropPicture* backdrop = ActiveBackdrop();
    if (!backdrop || !backdrop->RunPositionPanel())
        return FALSE;
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
    return TRUE;
}

void ReconvertActiveBackdrop(BOOL intoThisDesign)
{
    if (CBackdropPicture* backdrop = ActiveBackdrop()) {
        backdrop->ConvertToDesign(intoThisDesign);
        RequestViewRedraw();
    }
}

BOOL DeleteActiveBackdrop()
{
    if (!ActiveBackdrop() || !AskYesNo("Delete Backdrop", "Do you wish to delete the backdrop?"))
        return FALSE;
    ClearActiveBackdrop();
    RequestViewRedraw();
    return TRUE;
}

void SetActiveBackdropShown(BOOL shown)
{
    CBackdropPicture* backdrop = ActiveBackdrop();
    // The ready flag serves as the shown state. The argument is brought to TRUE or FALSE first,
    // since a BOOL of 5 would otherwise never equal it.
    if (!backdrop || backdrop->IsReady() == (shown ? TRUE : FALSE))
        return;
    backdrop->SetReady(shown);
    RequestViewRedraw();
}

void SetActiveBackdropBrightness(int level)
{
    CBackdropPicture* backdrop = ActiveBackdrop();
    if (!backdrop || backdrop->GetDisplayMode() == level)
        return;
    backdrop->SetDisplayMode(level);
    RequestViewRedraw();
}

void DrawActiveBackdrop(CDC* dc)
{
    CBackdropPicture* backdrop = ActiveBackdrop();
    if (backdrop && dc && backdrop->IsReady())
        backdrop->Paint(dc->GetSafeHdc());
}
