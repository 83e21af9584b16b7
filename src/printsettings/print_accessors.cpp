#include "printsettings/print_accessors.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "printsettings/print_options.h"

namespace {

int BackstitchStyle()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetPrintOptions().GetBackstitchStyle() : -1;
}

} // namespace

int GetPrintOption(int index)
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetPrintOptions().GetOption(index) : 0;
}

void SetPrintOption(int index, int value)
{
    if (CTavelDoc* document = GetActiveDocument())
        document->GetPrintOptions().SetOption(index, value);
}

BOOL IsPrintStitchStyleColoured()
{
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
    return style >= BACKSTITCH_PATTERN_BLACK && style <= BACKSTITCH_PATTERN_COLOUR ? TRUE : FALSE;
}

BOOL IsBackstitchPrintWhite()
{
    int style = BackstitchStyle();
    return style == BACKSTITCH_SOLID_WHITE || style == BACKSTITCH_PATTERN_WHITE ? TRUE : FALSE;
}
