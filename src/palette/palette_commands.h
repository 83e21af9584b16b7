// The main frame's palette and thread chart commands: colour choices from
// the charts, palette files, the palette bar's width, the colour name, the
// chart editors and set-up dialogs, and the strands bar.
#pragma once

#include "platform/base/windows_types.h"

class CFrameWnd;

// TRUE when the command is one of these (and has run).
BOOL RunPaletteCommand(int commandId);
// The arrow keys move the palette bar's current colour; FALSE for other
// keys or without a bar.
BOOL MovePaletteSelection(UINT virtualKey);
// Creates the palette bar (on the left) and the strands bar, and lets the
// chart list check ask for a chart preference. FALSE when a bar cannot be
// made.
BOOL CreatePaletteBars(CFrameWnd* frame);
// Docks the palette bar on the left and the strands bar at the top; the
// frame has accepted docking by then.
void DockPaletteBars(CFrameWnd* frame);
// Deletes the bars made by CreatePaletteBars (the frame's end).
void DestroyPaletteBars();
class CStrandsBar* GetStrandsBar();
