// The lines of design information printed around a chart: the title above
// it, the "Design By: " and copyright lines and the notes below it. Each
// either draws or only measures, so the space reserved is the space drawn:
// y is the top of the line's space, the result the y below it. h is the
// line height (0: the font's own), except for DrawTitleLine, where it is
// the width the title is centred across.
#pragma once

#include "platform/base/windows_types.h"

class COutputDevice;

int DrawTitleLine(COutputDevice* device, int y, int h, BOOL draw);
// A garment's title above its written pattern, centred across the width in
// the settings font "KnitTitleFont" in black; nothing without a title.
int DrawKnitTitle(COutputDevice* device, int y, int width, BOOL draw);
int DrawDesignedByLine(COutputDevice* device, int y, int h, BOOL draw);
int DrawCopyrightLine(COutputDevice* device, int y, int h, BOOL draw);
int DrawNotesBlock(COutputDevice* device, int y, int h, BOOL draw);

// The copyright sign's ring, pixel by pixel on the context in the print
// colour: a ring and an inner arc open to the right, centred at
// (x, y - r).
void DrawPrintRing(HDC dc, int x, int y, int r);
// 4 x green + 4 x red + 2 x blue above 1920.
BOOL IsLightColour(COLORREF colour);
