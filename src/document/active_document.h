// The active design document: one global pointer with a getter and a
// switcher.
#pragma once

#include "platform/base/windows_types.h"

class CTavelDoc;

// The active document, or null when no design is open.
CTavelDoc* GetActiveDocument();
void SetActiveDocument(CTavelDoc* document);

// Sets the undo manager's on/off state.
void ApplyUndoEnabled(int enabled);
// The undo manager's on/off state.
int IsUndoManagerEnabled();

// Marks the active document changed (or unchanged); nothing without one.
void SetActiveDocumentChanged(BOOL changed);
// The active document's change mark; FALSE without one.
BOOL IsActiveDocumentChanged();

// The active design's size in cells; 1 without a design.
int GetActiveDesignWidth();
int GetActiveDesignHeight();
