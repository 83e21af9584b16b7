// The dialog templates of the whole-design edits: Extend, Scale, Tension
// Square, Insert/Delete Rows/Columns, Rotate/Reflect, Change Stitches, More
// Stitches, Reduce Backstitch Memory, Process Lace Stitch, Auto Shading and
// All Colours.
#pragma once

void RegisterDesignEditDialogTemplates();
