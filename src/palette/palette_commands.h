// The main frame's palette and thread chart commands: colour choices from
// the charts, palette files, the palette bar's width, the colour name, the
// chart editors and set-up dialogs, and the strands bar.
#pragma once

#include "platform/base/windows_types.h"

class CFrameWnd;
class CPaletteBar;
class CStrandsBar;

// TRUE when the command is one of these (and has run).
BOOL RunPaletteCommand(int commandId);
// The arrow keys move the palette bar's current colour; FALSE for other
// keys or without a bar.
BOOL MovePaletteSelection(UINT virtualKey);
// Creates the windows of the palette bar (on the left) and the strands
// bar, which the main frame owns, and lets the chart list check ask for a
// chart preference. FALSE when a bar cannot be made.
BOOL CreatePaletteBars(CFrameWnd* frame, CPaletteBar& paletteBar, CStrandsBar& strandsBar);
// Docks the palette bar on the left and the strands bar at the top; the
// frame has accepted docking by then.
void DockPaletteBars(CFrameWnd* frame, CPaletteBar& paletteBar, CStrandsBar& strandsBar);
// The frame's end, before it deletes the bars: the chart list check asks
// no more.
void ReleasePaletteBars();
// The main frame's strands bar; null without the frame.
CStrandsBar* GetStrandsBar();
