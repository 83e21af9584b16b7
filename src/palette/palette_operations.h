// Changing the number or order of palette colours: the one engine that
// renumbers every stitch of the active design and moves the entries of
// every colour scheme with them, and the operations built on it.
#pragma once

#include "platform/base/windows_types.h"

class CAreaSelection;

// remap[i] is the new index of old colour i (remap[0] is 0). keep[i]
// non-zero moves palette entry i to its new index; without keep every
// entry 1..last moves. With a selection only the stitches inside it change,
// placed objects being fixed into the grid first; lines crossing its border
// change in their parts inside.
void RemapDesignColours(const int remap[256], const int* keep, int newLast, const CAreaSelection* selection);
// The palette gets count colours; FALSE, with nothing changed, when more
// colours are used (reported when warn is set).
BOOL SetPaletteColourCount(int count, BOOL warn);
void RemoveUnusedColours(BOOL showProgress);
// Remove Colour: deletes the current drawing colour and its stitches,
// asking first when the colour is used. With an active area selection
// only its stitches inside go, and the colour stays while it is used
// elsewhere.
void DeleteCurrentColour();
void MoveColour(int from, int to);
void SetLastColourIndexIfChanged(int index);
// The flag that makes remapping report progress steps; returns the old one.
BOOL SetRemapProgress(BOOL on);
