/*
 * Looks up the active document anew on each call and passes the request to its print options or
 * print settings. Without a document the getters give 0, null or FALSE and the setters do nothing.
 * The stitch style tests build on GetPrintOption(3), the backstitch tests on BackstitchStyle, and
 * ResetPrintOptionsOf works on the options it is given, with or without a document.
 */
#include "printsettings/print_accessors.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "printsettings/print_options.h"
#include "shell/product.h"

namespace {

// -1 stands for no document; the three backstitch tests turn it into FALSE.
int BackstitchStyle()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetPrintOptions().GetBackstitchStyle() : -1;
}

} // namespace

CPrintSettings* GetActivePrintSettings()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? &document->GetPrintSettings() : nullptr;
}

int GetPrintOption(int index)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return 0;
    if (index == 11 && document->GetCopyright().IsEmpty())
        return 0;
    return document->GetPrintOptions().GetOption(index);
}

int GetPrintInfoItem(int index, BOOL needTitle)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return 0;
    if ((index == 0 || index == 1) && needTitle) {
        // Trimmed in a local copy, so the document's title keeps its spaces; a title of spaces
        // alone counts as blank.
        CString title = document->CDesignInfo::GetTitle();
        title.Trim();
        if (title.IsEmpty())
            return 0;
    }
    return document->GetPrintOptions().GetInfoItem(index);
}

void SetPrintInfoItem(int index, int value)
{
    if (CTavelDoc* document = GetActiveDocument())
        document->GetPrintOptions().SetInfoItem(index, value);
}

void ResetPrintOptions()
{
    if (CTavelDoc* document = GetActiveDocument())
        ResetPrintOptionsOf(document->GetPrintOptions());
}

void ResetPrintOptionsOf(CPrintOptions& options)
{
    // Zeroing comes first; the assignments after each loop set the few entries that start
    // otherwise.
    for (int i = 0; i < PRINT_INFO_ITEMS_COUNT; ++i)
        options.SetInfoItem(i, 0);
    options.SetInfoItem(0, 1);
    options.SetInfoItem(1, 1);
    for (int i = 0; i < PRINT_OPTIONS_COUNT; ++i)
        options.SetOption(i, 0);
    options.SetOption(0, GetProductIdentity() == kProductLace ? 0 : 1);
    options.SetOption(1, 1);
    options.SetOption(3, 4);
    options.SetOption(6, 2);
    options.SetOption(7, 1);
    options.SetOption(10, 1);
    options.SetOption(11, 1);
}

void SetPrintOption(int index, int value)
{
    if (CTavelDoc* document = GetActiveDocument())
        document->GetPrintOptions().SetOption(index, value);
}

BOOL IsPrintStitchStyleColoured()
{
    // Needed because GetPrintOption gives 0 without a document, and 0 is one of the coloured
    // styles. The symbols test needs no such check, as 0 is not in its list.
    if (!GetActiveDocument())
        return FALSE;
    int style = GetPrintOption(3);
    return (style >= 0 && style <= 3) || style == 5 || style == 6 ? TRUE : FALSE;
}

BOOL IsPrintStitchStyleSymbols()
{
    int style = GetPrintOption(3);
    return style == 2 || style == 4 || style == 5 || style == 6 ? TRUE : FALSE;
}

BOOL IsBackstitchPrintColoured()
{
    int style = BackstitchStyle();
    return style == BACKSTITCH_SOLID_COLOUR || style == BACKSTITCH_PATTERN_COLOUR ? TRUE : FALSE;
}

BOOL IsBackstitchPrintPatterned()
{
    int style = BackstitchStyle();
    // A range test: it holds only while the Pattern constants are consecutive, black first and
    // colour last.
    return style >= BACKSTITCH_PATTERN_BLACK && style <= BACKSTITCH_PATTERN_COLOUR ? TRUE : FALSE;
}

BOOL IsBackstitchPrintWhite()
{
    int style = BackstitchStyle();
    return style == BACKSTITCH_SOLID_WHITE || style == BACKSTITCH_PATTERN_WHITE ? TRUE : FALSE;
}
