/*
 * Chooses the width word for new line stitches from the current stitch code and the active
 * document's design type. The user's two widths are shared by all documents and start at 1 and 2
 * cells.
 */
#include "stitches/line_width_code.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "stitches/stitch_codes.h"

namespace {

constexpr int kBlackworkDesign = 4;
constexpr int kPunchedCardDesign = 256;

int g_thinWidth = 1;
int g_thickWidth = 2;

BOOL IsDoubleLineCode(int code)
{
    return code == 0xFFFB || code == 0xFFFA || code == 0xFFF8;
}

} // namespace

int GetCurrentLineWidthCode()
{
    const int code = GetCurrentStitchCode();
    CTavelDoc* document = GetActiveDocument();
    const int type = document ? document->GetDesignType() : 0;
    // User widths are whole cells, so they are multiplied by 256: a thick width of 2 gives 512.
    // With no document the type is 0 and the ordinary widths below apply.
    if (type == kBlackworkDesign || type == kPunchedCardDesign)
        return (IsDoubleLineCode(code) ? g_thickWidth : g_thinWidth) * 256;
    switch (code) {
    case 0xFFFB:
    case 0xFFFA:
    case 0xFFF8:
    case 0xFFDF:
    case 0xFFDE:
    case 0xFFDD:
    case 0xFFDC:
    case 0xFFD1:
        return GetThickLineWidth();
    default:
        return GetNormalLineWidth();
    }
}

int GetUserThinWidth()
{
    return g_thinWidth;
}

int GetUserThickWidth()
{
    return g_thickWidth;
}

void SetUserThinWidth(int width)
{
    g_thinWidth = width;
}

void SetUserThickWidth(int width)
{
    g_thickWidth = width;
}
