/*
 * Passes the view's questions about its design on to the document and gives a fixed answer when
 * the pointer is null, so callers need no null check of their own.
 */
#include "view/view_document_rules.h"

#include "document/tavel_doc.h"

// Without a document the view answers as for a cross-stitch design.

BOOL DocumentAllowsStitchStyleChoice(const CTavelDoc* document)
{
    return document ? document->AllowsStitchStyleChoice() : TRUE;
}

BOOL IsDisplayTypeAllowed(const CTavelDoc* document, int displayType, BOOL flag)
{
    if (document)
        return document->IsDisplayTypeAllowed(displayType, flag);
    // With no document, flag plays no part: type 6 is allowed, 7 and 8 are refused.
    return displayType != 7 && displayType != 8;
}

BOOL DocumentUsesStitchOffset(const CTavelDoc* document, BOOL fromSettings)
{
    return document ? document->UsesStitchOffset(fromSettings) : FALSE;
}

BOOL IsPageLayoutType(int designType)
{
    return designType == DESIGN_PAGE_LAYOUT || designType == DESIGN_ORGANISER;
}

BOOL DocumentIsRectangularAspect(const CTavelDoc* document)
{
    return document && document->IsRectangularAspect() ? TRUE : FALSE;
}

double DocumentFabricCountAcross(CTavelDoc* document)
{
    return document ? document->GetPrintOptions().GetFabricCountAcross(TRUE) : 14.0;
}

double DocumentFabricCountDown(CTavelDoc* document)
{
    return document ? document->GetPrintOptions().GetFabricCountDown(TRUE) : 14.0;
}

int DocumentFullStitchStyle(const CTavelDoc* document)
{
    // 0 is neither 1 nor 2, so without a document both legs are drawn.
    return document ? document->GetFullStitchStyle() : 0;
}
