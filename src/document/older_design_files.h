// Design files written before the chunked format: version words 1 to 9,
// a grid of cells by version (one byte, one 16-bit word of four colour
// nibbles, or four bytes per cell, plain or run-length packed), a colour
// map, then coded records (lines, thread numbers, symbols, texts, colours,
// a design template) until the end of the data.
#pragma once

#include "platform/base/windows_types.h"

struct CStream;
class CCell;

// Reads an older design into the active document. The stream stands after
// the version word (and after the four extra bytes of version 9). Bit 1 of
// flags: no redraw while resizing, and the screen's grey levels stay.
// FALSE for a damaged file, without a message of its own (the opener
// reports the file once): a version outside 1..9, a grid larger than the
// data can hold, a packed grid that ends early, a colour outside the colour
// map or a negative count. What was read before the damage stays in the
// design; a packed grid cut short keeps its cells read whole and marks the
// document partly read (partly_read_design.h), so that the user's open
// keeps them.
BOOL ReadOlderDesign(CStream* stream, int version, int flags);

// A cell word of four 4-bit colours turned into the older quarter layout:
// o0 = bits 4-7, o1 = bits 0-3, o2 = bits 8-11, o3 = bits 12-15.
void NibblesToOldCell(WORD word, BYTE out[4]);
// Four bytes of the older quarter layout as a cell.
CCell OldQuartersToCell(const BYTE quarters[4]);
// The index in the 64-colour table of a 6-bit colour code.
int FindOldDesignColour(int code);
