#include "document/clear_active_design.h"

#include "document/active_area_selection.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "palette/palette_bar.h"
#include "palette/palette_files.h"
#include "printsettings/print_accessors.h"
#include "shell/new_design_defaults.h"
#include "threads/colour_names.h"

namespace {

void ClearDesign(CTavelDoc* document, int width, int height, int angle, int laceB, int laceC)
{
    ResizeActiveDesign(width, height, TRUE, angle, laceB, laceC);
    document->GetAnnotations().DeleteAll();
    ResetActiveDesignInfo();
    ResetPrintOptions();
    // The user's default print settings apply again: the reset alone would
    // take back the options a new design was given from them when its
    // document was made, and Make Default would not reach new designs.
    document->GetPrintSettings().LoadDefaultQuiet();
    for (int i = 0; i < 6; ++i) {
        document->GetPrintOptions().SetFabricCountAcrossAt(i, -1.0);
        document->GetPrintOptions().SetFabricCountDownAt(i, -1.0);
    }
    document->LoadFabricCounts();
    AssignDefaultColourNames();
    document->SetDesignTemplate(nullptr);
    document->SetBackdrop(nullptr);
    document->SetTemplate(FALSE);
    ClearActiveAreaSelection();
}

// A new lace design takes no more colours from its palette than lace
// keeps, so that the palette bar has nothing to cut when it lays them out
// and an untouched design stays unchanged.
void KeepWithinLaceColourLimit(CTavelDoc* document)
{
    if (document->IsLace() && document->GetLastColourIndex() > LACE_COLOUR_LIMIT)
        SetActiveLastColourIndex(LACE_COLOUR_LIMIT);
}

} // namespace

void ClearActiveDesign(int width, int height, const char* paletteFile, BOOL keepTitle)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    ClearDesign(document, width, height, 0, 0, 1);
    // The palette chosen for the new design, else the type's default one.
    if (!paletteFile || !LoadPaletteFile(paletteFile, TRUE))
        LoadDefaultPalette();
    KeepWithinLaceColourLimit(document);
    // Making the title gives an untitled design its number; the number it
    // already has stays, so that new designs are numbered 1, 2, 3 ...
    if (!keepTitle)
        document->UpdateTitle(FALSE);
    document->SetChanged(FALSE);
    document->SetChangedSinceUndoStep(FALSE);
}

void ClearActiveLaceDesign(int width, int height, int angle, int laceB, int laceC)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    ClearDesign(document, width, height, angle ? angle : GetNewDesignAngle(), laceB, laceC);
    LoadDefaultPalette();
    KeepWithinLaceColourLimit(document);
    // Setting the path sets the title too: a design without a path keeps
    // its untitled number.
    if (!document->GetPathName().IsEmpty())
        SetActiveDocumentPath("");
    document->SetChanged(FALSE);
    document->SetChangedSinceUndoStep(FALSE);
}
