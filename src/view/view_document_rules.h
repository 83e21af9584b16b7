// What the view asks of its document's design type, answered by the
// document's own type predicates; a view without a document answers as for
// a cross-stitch design.
#pragma once

#include "platform/base/windows_types.h"

class CTavelDoc;

// Design type bits the view tests.
constexpr int DESIGN_CROSS_STITCH = 1;
constexpr int DESIGN_KNITTING = 2;
constexpr int DESIGN_NEEDLEPOINT = 16;
constexpr int DESIGN_CROCHET = 64;
constexpr int DESIGN_HARDANGER = 128;
constexpr int DESIGN_PUNCHED_CARD_BIT = 0x100;
constexpr int DESIGN_TORCHON = 2048;
constexpr int DESIGN_STITCH_FONT = 4096;
constexpr int DESIGN_LACE = 8192;
constexpr int DESIGN_PAGE_LAYOUT = 0x4000;
constexpr int DESIGN_ORGANISER = 0x8000;
constexpr int DESIGN_RUG = 0x20000;
constexpr int DESIGN_LONG_STITCH = 0x40000;
constexpr int DESIGN_BEAD = 0x200000;
constexpr int DESIGN_BROWSER = 0x400000;
constexpr int DESIGN_GARMENT = 0x800000;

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
