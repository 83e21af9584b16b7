/*
 * Turns a command id into a running tool. The id is looked up in the shape table, then in the edit
 * table, and last among the three fill commands; the first match makes its tool current.
 * IsShapeCommand accepts the same ids without starting anything. A new table row reaches both
 * functions by itself, but a command handled in the switch has to be added to IsShapeCommand as
 * well.
 */
#include "tools/shape_commands.h"

#include "document/undo_steps.h"
#include "motifs/fill_style.h"
#include "platform/base/cstring.h"
#include "tools/current_tool.h"
#include "tools/flood_fill.h"
#include "tools/shape_tools.h"

namespace {

// polygon is the outline number for SetPolygonToolShape, or -1 for a tool that needs no stored
// outline.
struct ShapeCommand {
    int command;
    int mode;
    const char* word;
    int tool;
    int polygon;
};

// Drawn (mode 0) and filled (mode 2) shapes. Motif borders (mode 1) come
// with the motif libraries.
constexpr ShapeCommand kShapeCommands[] = {
    {4023, 0, "lines", 60, -1},      {4024, 0, "squares", 61, -1},    {4102, 2, "squares", 61, -1},
    {4025, 0, "rectangles", 62, -1}, {4103, 2, "rectangles", 62, -1}, {4026, 0, "diamonds", 63, -1},
    {4104, 2, "diamonds", 63, -1},   {4027, 0, "circles", 64, -1},    {4105, 2, "circles", 64, -1},
    {4028, 0, "ellipses", 65, -1},   {4106, 2, "ellipses", 65, -1},   {4029, 0, "arcs", 66, -1},
    {4107, 2, "arcs", 66, -1},       {4117, 0, "triangles", 94, 0},   {4127, 2, "triangles", 94, 0},
    {4118, 0, "squares", 94, 1},     {4128, 2, "squares", 94, 1},     {4114, 0, "pentagons", 94, 2},
    {4115, 2, "pentagons", 94, 2},   {4119, 0, "hexagons", 94, 3},    {4129, 2, "hexagons", 94, 3},
    {4120, 0, "octagons", 94, 4},    {4130, 2, "octagons", 94, 4},    {4121, 0, "stars", 94, 5},
    {4131, 2, "stars", 94, 5},       {4242, 0, "curves", 123, -1},    {4495, 2, "curves", 123, -1},
};

struct EditToolCommand {
    int command;
    const char* undoName;
    int tool;
};

constexpr EditToolCommand kEditToolCommands[] = {
    {4720, "change stitch colour", 55},
    {4440, "convert stitch type", 72},
    {4503, "change layer", 156},
};

constexpr int kFloodFill = 4030;
constexpr int kFloodFillToLines = 4134;
constexpr int kFillPolyLines = 4132;

const ShapeCommand* FindShapeCommand(int id)
{
    for (const ShapeCommand& row : kShapeCommands)
        if (row.command == id)
            return &row;
    return nullptr;
}

const EditToolCommand* FindEditToolCommand(int id)
{
    for (const EditToolCommand& row : kEditToolCommands)
        if (row.command == id)
            return &row;
    return nullptr;
}

void StartShapeTool(const ShapeCommand& row)
{
    // Command 4105 records "add filled circles" and starts tool 64 in mode 2; 4023 records "add
    // lines".
    CString name = "add ";
    if (row.mode == 2)
        name += "filled ";
    name += row.word;
    RecordUndoStep(name, TRUE);
    // The outline must be in place before the first drag, because drawing a polygon only fits the
    // stored outline to the drag.
    if (row.polygon >= 0)
        SetPolygonToolShape(row.polygon);
    // PolygonTool takes its first press in group 26; poly lines, curves and the dragged shapes
    // take theirs in group 4.
    SetCurrentTool(row.tool == 94 ? 26 : 4, row.tool, row.mode);
    SetIgnoreDragAfterCommand(FALSE);
}

} // namespace

BOOL IsShapeCommand(int commandId)
{
    return FindShapeCommand(commandId) || FindEditToolCommand(commandId) || commandId == kFloodFill ||
                   commandId == kFloodFillToLines || commandId == kFillPolyLines
               ? TRUE
               : FALSE;
}

BOOL RunShapeCommand(int commandId)
{
    if (const ShapeCommand* row = FindShapeCommand(commandId)) {
        StartShapeTool(*row);
        return TRUE;
    }
    if (const EditToolCommand* row = FindEditToolCommand(commandId)) {
        RecordUndoStep(row->undoName, TRUE);
        SelectTool(4, row->tool);
        return TRUE;
    }
    switch (commandId) {
    // No undo step is recorded for the two flood fills here, since FillTool records one for each
    // fill or deletion.
    case kFloodFill:
        SelectTool(4, 148);
        BeginFillColourSelection();
        return TRUE;
    case kFloodFillToLines:
        SelectTool(4, 74);
        return TRUE;
    case kFillPolyLines:
        RecordUndoStep("fill poly lines", GetCurrentFillStyle().TakeChanged());
        // The corners clicked later are added to this same outline, which tool 94 shares.
        SetPolygonToolShape(6);
        SetCurrentTool(4, 93, 2);
        SetIgnoreDragAfterCommand(FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}
