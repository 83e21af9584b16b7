/*
 * Keeps one set of callbacks through which other code reaches the stitch bar without including its
 * header; a callback that is not set leads to no action, or to -1 for the index.
 */
#include "stitches/stitch_bar_requests.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "stitches/stitch_library.h"

namespace {

StitchBarRequests g_requests;

} // namespace

void SetStitchBarRequests(const StitchBarRequests& requests)
{
    g_requests = requests;
}

void RefreshStitchBar()
{
    if (g_requests.refresh)
        g_requests.refresh();
}

int GetSelectedBarIndex()
{
    return g_requests.selectedIndex ? g_requests.selectedIndex() : -1;
}

CStitchDefinition* GetBarStitchAt(int index)
{
    CTavelDoc* document = GetActiveDocument();
    // The handler is tested but not called: it only shows whether a bar exists.
    if (!g_requests.selectedIndex || !document)
        return nullptr;
    return document->GetStitchLibrary().GetAt(index);
}

CStitchDefinition* GetSelectedBarStitch()
{
    return GetBarStitchAt(GetSelectedBarIndex());
}

void InvalidateStitchBar()
{
    if (g_requests.invalidate)
        g_requests.invalidate();
}
