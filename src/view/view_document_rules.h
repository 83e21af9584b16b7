// What the view asks of its document's design type, answered by the
// document's own type predicates; a view without a document answers as for
// a cross-stitch design.
#pragma once

#include "document/design_types.h"
#include "platform/base/windows_types.h"

class CTavelDoc;

BOOL DocumentAllowsStitchStyleChoice(const CTavelDoc* document);
BOOL IsDisplayTypeAllowed(const CTavelDoc* document, int displayType, BOOL flag);
// Stitches lie between grid lines half a cell off.
BOOL DocumentUsesStitchOffset(const CTavelDoc* document, BOOL fromSettings);
BOOL IsPageLayoutType(int designType);
// Knitting, crochet and garment designs with the rectangular aspect chosen
// keep the fabric's aspect.
BOOL DocumentIsRectangularAspect(const CTavelDoc* document);
// Fabric counts (stitches per inch) across and down, defaults substituted.
double DocumentFabricCountAcross(CTavelDoc* document);
double DocumentFabricCountDown(CTavelDoc* document);
// 1 rising leg only, 2 falling leg only, else both.
int DocumentFullStitchStyle(const CTavelDoc* document);
