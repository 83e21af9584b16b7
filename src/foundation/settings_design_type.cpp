/*
 * Asks the active document afresh on each call and keeps no copy.
 */
#include "foundation/settings_design_type.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"

int GetActiveDesignTypeForSettings()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetDesignType() : 0;
}
