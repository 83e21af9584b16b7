// The printed key and the abbreviated key under a design page. The key
// builder that lays out their items is not part of this version: the key
// takes no room on a page and draws nothing, and a key page stays empty.
#pragma once

#include "platform/base/windows_types.h"

class COutputDevice;

// Lays out the key from y; returns the y below it on the last key page and
// the number of key pages (1) through keyPages when given.
int DrawPrintKey(COutputDevice* device, int y, int pageHeight, int reservedWidth, int backstitchWidth, int keyPage,
                 BOOL draw, int* keyPages = nullptr);
// The height of the abbreviated key of the cells left..right - 1,
// top..bottom - 1.
int DrawAbbreviatedKey(COutputDevice* device, int y, int backstitchWidth, int left, int top, int right, int bottom,
                       BOOL draw);
