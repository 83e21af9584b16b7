// The printer settings record the application keeps as its printer
// defaults: the DEVMODE fields the program reads and writes.
#pragma once

#include "platform/windows_types.h"

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1
#define DMPAPER_A4 9

#define DM_ORIENTATION 0x00000001L
#define DM_PAPERSIZE 0x00000002L
#define DM_PAPERLENGTH 0x00000004L
#define DM_PAPERWIDTH 0x00000008L
#define DM_SCALE 0x00000010L
#define DM_COPIES 0x00000100L

struct DEVMODE {
    char dmDeviceName[32];
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    // Tenths of a millimetre.
    short dmPaperLength;
    short dmPaperWidth;
    short dmScale;
    short dmCopies;
};
