// The active design document: one global pointer with a getter and a
// switcher.
#pragma once

class CTavelDoc;

// The active document, or null when no design is open.
CTavelDoc* GetActiveDocument();
void SetActiveDocument(CTavelDoc* document);

// Sets the undo manager's on/off state.
void ApplyUndoEnabled(int enabled);
// The undo manager's on/off state.
int IsUndoManagerEnabled();
