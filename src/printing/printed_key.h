// The printed key, the legend of a chart: for every thread colour a sample
// of its stitch followed by its names and numbers, with titles and design
// information, laid out by the key builder from the key layout template and
// continued on further key pages. The abbreviated key lists the colours of
// one design page in compact rows under the chart.
#pragma once

#include "platform/base/windows_types.h"

class COutputDevice;

// Lays out the whole key from y and draws the items of key page keyPage
// when draw is set; returns the y below the key on its last key page and
// the number of key pages through keyPages when given. The reserved width
// is the width the key's columns leave free.
int DrawPrintKey(COutputDevice* device, int y, int pageHeight, int reservedWidth, int backstitchWidth, int keyPage,
                 BOOL draw, int* keyPages = nullptr);
// The layout has reached the key page being drawn.
BOOL IsKeyItemOnRequestedPage();

// The sample of a full, half or part stitch in a size x size square at
// (x, y); background, when given, is the colour under the square.
void DrawKeyStitchSwatch(COutputDevice* device, int x, int y, int colour, int size, const COLORREF* background,
                         COLORREF backgroundColour, BOOL risingHalf, BOOL fallingHalf);
// The sample of a line stitch across the rectangle.
void DrawKeyLineSwatch(COutputDevice* device, RECT sample, int colour, BOOL patterned, BOOL coloured, BOOL white);
// The sample of a French knot centred on the point.
void DrawKeyKnotSwatch(COutputDevice* device, POINT centre, int size, int colour, BOOL patterned, BOOL coloured,
                       BOOL white);

// The abbreviated key of the cells left..right - 1, top..bottom - 1 under
// y; returns its height, 0 when the print settings choose none.
int DrawAbbreviatedKey(COutputDevice* device, int y, int backstitchWidth, int left, int top, int right, int bottom,
                       BOOL draw);
