#include "view/view_document_rules.h"

#include "document/tavel_doc.h"
#include "foundation/program_settings.h"

namespace {

int TypeOf(const CTavelDoc* document)
{
    return document ? document->GetDesignType() : DESIGN_CROSS_STITCH;
}

constexpr int kTemplateKinds = 512 | 1024 | 0x10000 | 0x80000;

} // namespace

BOOL DocumentAllowsStitchStyleChoice(const CTavelDoc* document)
{
    int type = TypeOf(document);
    if (type & kTemplateKinds)
        return FALSE;
    switch (type) {
    case DESIGN_KNITTING:
    case DESIGN_CROCHET:
    case 256:
    case DESIGN_TORCHON:
    case DESIGN_LACE:
    case DESIGN_RUG:
    case DESIGN_BEAD:
    case DESIGN_GARMENT:
        return FALSE;
    default:
        return TRUE;
    }
}

BOOL IsDisplayTypeAllowed(const CTavelDoc* document, int displayType, BOOL flag)
{
    int type = TypeOf(document);
    switch (displayType) {
    case 0: return type != DESIGN_CROCHET;
    case 3: return type == DESIGN_CROSS_STITCH || type == DESIGN_NEEDLEPOINT;
    case 4:
    case 5:
    case 6: return type != DESIGN_LONG_STITCH;
    case 7: return FALSE;
    case 8: return type == DESIGN_LONG_STITCH && flag;
    default: return TRUE;
    }
}

BOOL DocumentUsesStitchOffset(const CTavelDoc* document, BOOL fromSettings)
{
    int type = TypeOf(document);
    if (type == DESIGN_LONG_STITCH)
        return TRUE;
    if (type != DESIGN_NEEDLEPOINT && type != DESIGN_HARDANGER)
        return FALSE;
    return !fromSettings || GetStitchOffset(type) ? TRUE : FALSE;
}

BOOL IsPageLayoutType(int designType)
{
    return designType == DESIGN_PAGE_LAYOUT || designType == DESIGN_ORGANISER;
}

BOOL DocumentIsRectangularAspect(const CTavelDoc* document)
{
    int type = TypeOf(document);
    return type == DESIGN_KNITTING || type == DESIGN_CROCHET || type == DESIGN_GARMENT;
}

double DocumentFabricCountAcross(CTavelDoc* document)
{
    return document ? document->GetPrintOptions().GetFabricCountAcross(TRUE) : 14.0;
}

double DocumentFabricCountDown(CTavelDoc* document)
{
    return document ? document->GetPrintOptions().GetFabricCountDown(TRUE) : 14.0;
}

int DocumentFullStitchStyle(const CTavelDoc*)
{
    return 0;
}
