// Design types: the words and file names of each design type bit value,
// the default tools and fabric counts, and what other subsystems ask of a
// type.
#pragma once

#include "platform/base/cstring.h"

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
