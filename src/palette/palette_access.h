// Reading and changing the colours of the active document's current colour
// scheme by colour index, including the special negative codes (-6 fabric,
// -5..-3 grid lines, -1 cut fabric), and the 64-colour table that seeds new
// palettes and old files. Without an active design the setters change no
// design and the getters give black or empty texts.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

class CPaletteColour;

// The entry of a colour index in the active design's current scheme; null
// without an active design.
CPaletteColour* GetActivePaletteColour(int index);

void SetPaletteColourRgb(int index, int r, int g, int b);
void GetPaletteColourRgb(int index, int* r, int* g, int* b);
COLORREF GetPaletteColourRef(int index);
void SetPaletteColourName(int index, const CString& name);
CString* GetPaletteColourName(CString* out, int index);
// An empty chart name stands for the colour's own name.
void SetPaletteColourThreadNumber(int index, const CString& chart, const CString& number);
CString* GetPaletteColourThreadNumber(CString* out, int index, const CString& chart);
void SetPaletteColourNumberInChart(int index, const CString& chart, const CString& number);
CString* GetPaletteColourNumberInChart(CString* out, int index, const CString& chart);
void ClearPaletteColour(int index);
void ClearAllPaletteColours();
CString* GetPaletteColourFirstChart(CString* out, int index);
CString* GetPaletteColourFirstNumber(CString* out, int index);

// Rows of (red, green, blue), each 0..3, scaled by 83 for use.
extern const BYTE EgaColourTable[64][3];
void SetEgaPalette(int first);
int FindEgaColour(int code);

// Repaints of one palette colour (its palette button and the information
// bar); the palette bar installs the handler.
void SetRefreshColourHandler(void (*handler)(int index));
