// Design types: the words and file names of each design type bit value,
// the default tools and fabric counts, and what other subsystems ask of a
// type.
#pragma once

#include "platform/base/cstring.h"

// The design type bits: a document's type is one of them.
constexpr int DESIGN_CROSS_STITCH = 1;
constexpr int DESIGN_KNITTING = 2;
constexpr int DESIGN_BLACKWORK = 4;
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

// The row of a design type; types not in the table answer cross stitch's.
struct DesignTypeRow {
    int type;
    const char* typeKey;       // prefix of the fabric count settings
    const char* displayName;   // the bracketed word of the window title
    const char* settingsKey;   // per-type settings and files
    const char* paletteFile;   // default palette in the program folder
    int defaultToolCommand;    // 0: none
};

// The row of type, or null for a type not in the table.
const DesignTypeRow* FindDesignTypeRow(int type);

// The settings key of type; -1 means the active document's type (1 without
// one).
CString* GetDesignTypeKey(CString* out, int type);
// The default palette file of type, in the program folder.
CString* GetDefaultPaletteFile(CString* out, int type);
// The French knot size of the active design: the setting FrenchKnotSize,
// half the setting GimpSize for lace.
int GetActiveKnotSize();
// The first fabric counts a type gets when the settings hold none.
void GetDefaultFabricCounts(int type, double* across, double* down);
