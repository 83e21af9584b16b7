/*
 * Maps menu command ids to actions on the active design's backdrop and reports whether the id was
 * one of its own. Commands that alter the backdrop record their undo step before acting.
 * Reconverting prefers the backdrop and falls back on the picture file the design came from.
 */
#include "shell/backdrop_commands.h"

#include "document/active_backdrop.h"
#include "document/active_document.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "image/image_converter.h"
#include "platform/base/files.h"
#include "document/undo_steps.h"
#include "image/chart_filters.h"
#include "platform/windows/wnd.h"
#include "tools/design_resize.h"

namespace {

// The picture a design was converted from, when it can still be read.
BOOL ReadableSourcePicture(CTavelDoc* document, CString* path, BOOL* keep)
{
    // A null document is accepted and counts as having no picture.
    const CImageConverter* settings = document ? document->GetConversionSettings() : nullptr;
    if (!settings)
        return FALSE;
    *keep = settings->GetSourcePicture(*path);
    // Mode 4 asks for read permission, so a moved or deleted picture gives FALSE; keep may have
    // been written even then.
    return !path->IsEmpty() && crt_access(*path, 4) == 0;
}

// With a backdrop, the backdrop becomes stitches again; without one, the
// picture the design was converted from is converted again.
void RunReconvertCommand(BOOL intoThisDesign)
{
    CTavelDoc* document = GetActiveDocument();
    if (document && document->GetBackdrop()) {
        // Recorded first, so that undo returns to the state before the conversion.
        RecordUndoStep("convert backdrop", TRUE);
        ReconvertActiveBackdrop(intoThisDesign);
        return;
    }
    CString path;
    BOOL keep = FALSE;
    // The picture is opened as a file, which cannot go into the present design; with
    // intoThisDesign and no backdrop nothing happens. The flag 0x20 is added when keep is false.
    if (!intoThisDesign && ReadableSourcePicture(document, &path, &keep))
        OpenDesignFile(path, 16 | (keep ? 0 : 0x20));
}

} // namespace

BOOL CanReconvertActiveDesign()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return FALSE;
    if (document->GetBackdrop())
        return TRUE;
    CString path;
    BOOL keep = FALSE;
    return ReadableSourcePicture(document, &path, &keep);
}

BOOL RunBackdropCommand(int commandId)
{
    switch (commandId) {
    // Paired ids run the same action.
    case 4079: case 4364:
        RecordUndoStep("position backdrop", TRUE);
        PositionActiveBackdrop();
        return TRUE;
    case 4080: case 4365:
        RecordUndoStep("delete backdrop", TRUE);
        DeleteActiveBackdrop();
        return TRUE;
    case 4430: case 4436: {
        RecordUndoStep("rotate/reflect", TRUE);
        CRotateReflectDlg dialog(AfxGetMainWnd(), FALSE, TRUE);
        dialog.DoModal();
        return TRUE;
    }
    case 4140:
        RunFilterCommand();
        return TRUE;
    case 4431:
    case 4433:
        // 4433 converts into this design, 4431 does not.
        RunReconvertCommand(commandId == 4433);
        return TRUE;
    case 4081: case 4367:
        SetActiveBackdropShown(TRUE);
        return TRUE;
    case 4082: case 4366:
        SetActiveBackdropShown(FALSE);
        return TRUE;
    default:
        break;
    }
    // Very Light (2) down to Very Dark (-2), in the Convert and the
    // Backdrop menus.
    if (commandId >= 4083 && commandId <= 4087) {
        // 4083 gives 2, 4085 gives 0 and 4087 gives -2; the second range counts the same way from
        // 4368.
        SetActiveBackdropBrightness(2 - (commandId - 4083));
        return TRUE;
    }
    if (commandId >= 4368 && commandId <= 4372) {
        SetActiveBackdropBrightness(2 - (commandId - 4368));
        return TRUE;
    }
    return FALSE;
}
