// The dialogs through which the user sets how the design view shows
// stitches, colours, fabric and perforated paper, and the two commands that
// cycle colour shades. Each dialog stores its values on OK and asks for a
// redraw of the view.
#pragma once

#include "platform/base/windows_types.h"

class CTavelView;
class CWnd;

// Colour shades, normal, faint or invisible, per stitch kind: of the
// current colour or of all colours (dialog 174), or only of long stitches
// (dialog 4511). In printout mode the print options 14 to 17 instead.
// TRUE on OK.
BOOL RunColourShadesDialog(BOOL printout, CWnd* parent);
BOOL RunLongStitchShadesDialog(BOOL printout, CWnd* parent);
// Normal, faint or invisible per colour, for the chosen stitch kinds
// (dialog 496).
BOOL RunShowHideColoursDialog(CWnd* parent);

// The view's stitch, backstitch and palette display styles and its fabric
// (dialog 159; 4515 for long-stitch designs).
BOOL RunStitchDisplayDialog(CTavelView* view, CWnd* parent);

// The design's perforation hole size and spacing (dialog 240), how the
// holes are shown (184), and the redraw quality (371).
BOOL RunPerforationsDialog(CWnd* parent);
BOOL RunDisplayPerforationsDialog(CWnd* parent);
BOOL RunRedrawSettingsDialog(CWnd* parent);

// Ctrl+Shift+F: all colours to the shade most of them do not have yet
// (normal to faint to invisible to normal); lace designs cycle the faint
// flag of their layers. Ctrl+F: the current colour (lace: the current
// layer) one shade on. Both mark the design changed and redraw.
void CycleAllColourShades();
void CycleCurrentColourShade();
