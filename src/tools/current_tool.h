// The current tool: the one global state of the drawing tools. Which tool
// is active, which stage of its gesture it has reached (the feedback
// group), the pixel anchors of the gesture, the floating copy's orientation
// and scale, and the flags the view reads while the mouse moves. Commands
// and dialogs choose a tool with SetCurrentTool; the mouse handler
// (tool_mouse_event.h) advances it; CancelCurrentTool ends it and falls
// back to the tool of the current stitch.
#pragma once

#include "foundation/points.h"
#include "platform/base/geometry_types.h"
#include "platform/base/windows_types.h"

struct CurrentTool {
    int orientation = 0; // 0..3 quarter turns, 4..7 their mirrors
    int group = 0;       // rubber-band kind and gesture stage; 0 none
    int toolId = 0;      // 0: the cell tool of the current stitch
    int snapKind = 0;    // 0 cell centre, 1 cell corner, 2 quarter centre, 3 half cell, 4 and 5 none
    BOOL verifying = FALSE;
    BOOL copyIsMoved = FALSE;
    int mode = 0; // 0 normal, 1 motif, 2 filled, 6 borders; 3..5 while line edits are verified
    CPoint anchor1{0, 0};
    CPoint anchor2{0, 0};
    int scale = 1; // 1 natural, n enlarged, -n reduced; never 0 or -1
    BOOL dragSuppressed = FALSE;
    BOOL releaseAsPress = FALSE;
    BOOL releaseReported = FALSE;
    int savedAnchors[4] = {0, 0, 0, 0};
    int preservedAnchors[4] = {0, 0, 0, 0};
    BOOL cancelling = FALSE;
    // The two placement points of torchon, bobbin-lace and bead designs.
    CDoublePoint placement1;
    CDoublePoint placement2;
    // The copied rectangle's corners in the lattice of the lace section
    // under its centre (in design units when there is none), clockwise
    // from the top-left, and the first of them as the lattice origin.
    CDoublePoint laceCorners[4];
    CDoublePoint laceOrigin;
};

// The record itself, for the tool code that advances it.
CurrentTool& GetCurrentToolState();
// Everything back to the state at start (a test starts afresh).
void ResetCurrentToolState();

// Cancels the running tool, then makes the given one current with its snap
// kind and drag flag.
void SetCurrentTool(int group, int toolId, int mode);
// Ends the running tool and returns to the tool of the remembered stitch
// command; nothing when no tool runs or a cancel is already under way.
void CancelCurrentTool();
// For the tools that act on presses: phase 2 (the other button) cancels
// the tool; true only for a press (phase 1).
bool TakesPress(int phase);
int GetCurrentToolGroup();
int GetCurrentToolId();
int GetCurrentToolMode();
int GetToolAnchorX1();
// Tools 149 and 150.
BOOL IsObjectSelectTool();
// Tool 97.
BOOL IsPatternLineTool();

// The flags the view reads. Drag suppressed: moves with a button held are
// ignored until the next press. Release as press: the next left release is
// sent as a left press (phase 1). Release reported: it is sent as phase 5.
// The view clears the last two after each release.
void SetIgnoreDragAfterCommand(BOOL ignore);
BOOL GetIgnoreDragAfterCommand();
BOOL IsToolReleaseAsPress();
BOOL IsToolReleaseReported();
void ClearToolReleaseFlags();

// SetCurrentTool(group, toolId, 0), then the drag flag cleared: how a
// command or a dialog hands the user a tool.
void SelectTool(int group, int toolId);

// Places the whole floating copy under the mouse with the tool; nothing
// without a floating copy.
void StartWholeDesignCopy(int toolId);
// Cancels, then places a repeat or border from the library (tool 135).
void StartRepeatPlacement();

// Around a change of the view's cell size or first column or row: the
// anchors kept in 1/1000 cell and turned back into pixels.
void SaveToolAnchors();
void RestoreToolAnchors();
// Around growing the design to fit its objects: the anchor pixels kept as
// they are.
void PreserveToolAnchors();
void RestorePreservedToolAnchors();
// A design view became active: a floating copy under the mouse (group 3,
// not Move) stays and takes the new design's palette; any other tool ends.
void OnToolViewActivated();
