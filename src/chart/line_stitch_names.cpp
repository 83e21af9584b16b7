/*
 * Picks the word for a line stitch from two tables, with the row found by FindRow and the column
 * by the capitalised flag. The active document is asked again on each call, so no term is
 * remembered and a change of design type shows at the next call.
 */
#include "chart/line_stitch_names.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "stitches/stitch_codes.h"

namespace {

// The values are row numbers of kSingular and kPlural, so the order here and in both tables must
// stay the same.
enum Row { ROW_EMBROIDERY, ROW_GIMP, ROW_LINE, ROW_LONG, ROW_BACK };

// The first match wins, so a template is named before long stitch is looked at. The short form
// passes over gimp and long stitch.
Row FindRow(bool shortForm)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return ROW_BACK;
    int type = document->GetDesignType();
    if (type == 0x800000 || type == 2 || type == 64)
        return ROW_EMBROIDERY;
    if (!shortForm && (type == 2048 || type == 8192))
        return ROW_GIMP;
    if (document->IsTemplate())
        return ROW_LINE;
    if (!shortForm && (type == 0x40000 || IsLongStitchCodeCurrent()))
        return ROW_LONG;
    return ROW_BACK;
}

const char* const kSingular[5][2] = {
    {"embroidery", "Embroidery"}, {"gimp", "Gimp"}, {"Lines", "Line"}, {"long stitch", "Long Stitch"},
    {"backstitch", "Backstitch"}};
const char* const kPlural[5][2] = {
    {"embroidery", "Embroidery"}, {"gimps", "Gimps"}, {"lines", "Lines"}, {"long stitch", "Long Stitch"},
    {"backstitches", "Backstitches"}};

} // namespace

CString GetLineStitchTerm(BOOL capitalised) { return CString(kSingular[FindRow(false)][capitalised ? 1 : 0]); }
CString GetLineStitchTermShort(BOOL capitalised) { return CString(kSingular[FindRow(true)][capitalised ? 1 : 0]); }
CString GetLineStitchTermPlural(BOOL capitalised) { return CString(kPlural[FindRow(false)][capitalised ? 1 : 0]); }
CString GetLineStitchTermPluralShort(BOOL capitalised) { return CString(kPlural[FindRow(true)][capitalised ? 1 : 0]); }
CString GetClothStitchTerm(BOOL capitalised) { return CString(capitalised ? "Cloth Stitch" : "cloth stitch"); }
