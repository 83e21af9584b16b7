// What the view asks of its document's design type that the document does
// not answer yet: the stitch-style choice, the allowed display types, the
// half-cell stitch offset, the rectangular aspect and the full-stitch style.
// The least of those rules; they move to the document when it gains them.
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

// Every type but knitting, crochet, the template kinds, punched card,
// lace, rug, bead and garment may choose its stitch style.
BOOL DocumentAllowsStitchStyleChoice(const CTavelDoc* document);
// Display type 0 unless crochet; 3 only cross stitch and needlepoint; 4, 5
// and 6 unless long stitch; 7 never; 8 only long stitch with flag.
BOOL IsDisplayTypeAllowed(const CTavelDoc* document, int displayType, BOOL flag);
// Stitches lie between grid lines half a cell off: long stitch always,
// needlepoint and hardanger without fromSettings or as their settings say.
BOOL DocumentUsesStitchOffset(const CTavelDoc* document, BOOL fromSettings);
BOOL IsPageLayoutType(int designType);
// Knitting, crochet and garments keep the fabric's aspect; the document
// holds no aspect choice yet, so they always do.
BOOL DocumentIsRectangularAspect(const CTavelDoc* document);
// Fabric counts (stitches per inch) across and down, defaults substituted.
double DocumentFabricCountAcross(CTavelDoc* document);
double DocumentFabricCountDown(CTavelDoc* document);
// 1 rising leg only, 2 falling leg only, else both; the document keeps no
// full-stitch style yet, so both legs.
int DocumentFullStitchStyle(const CTavelDoc* document);
