// The envelope tool (tool 80, feedback group 36): bends the floating copy
// into a four-sided outline whose sides may be arcs, previews the mapped
// cells while the outline is edited, and stamps them into the active
// design. Points are kept in 1/256 cell.
#pragma once

#include "foundation/points.h"
#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

// Selects the tool: P0 is placed first, every side curved.
void StartEnvelopeTool();
// The preset outline: control points relative to a box and the four side
// flags. Shape 0 is the free shape, whose corners are clicked one by one.
void LoadEnvelopeShape(int shape, const CDoublePoint relative[8], const BOOL curved[4]);
// A left press or the release that follows a TRUE answer.
BOOL EnvelopeClick(int x, int y);
// The right button and the tool's cancel: stamps a complete outline.
int FinishEnvelope();
// Delete: abandons the outline.
void ResetEnvelope();
// T: the placed middle point near the pointer makes its side straight or
// curved again.
void EnvelopeToggleEdge(int x, int y);
BOOL EnvelopeHover(int x, int y);
void DrawEnvelopeFeedback(int x, int y, BOOL show);
void RefreshEnvelopePreview();
void GetEnvelopePrompt(CString* out);
// Maps the floating copy's cells into the outline: drawn on the view, or
// with stamp written into the active design.
void ApplyEnvelope(BOOL stamp);

// The outline as it stands: 12 points (1/256 cell), 4 side flags, the
// step (-1 none, 0, 2, 4 placing, 12 complete) and the moving point.
struct EnvelopeOutline {
    CIntPoint points[12];
    BOOL curved[4];
    int step;
    int moving;
};
EnvelopeOutline GetEnvelopeOutline();
