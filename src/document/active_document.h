// The active design document: one global pointer with a getter and a
// switcher, and what other subsystems ask of it.
#pragma once

#include "platform/base/windows_types.h"

class CTavelDoc;

// The active document, or null when no design is open.
CTavelDoc* GetActiveDocument();
// Makes document (null allowed) the active document and returns the
// previous one: the previous document keeps the live area selection, the
// new one's becomes live, and its first view the active view. A quiet
// switch, for a working document made active for a moment, refreshes no
// bars; the loud one, the user's switch of design windows, rebuilds the
// palette and stitch bars, tells the main frame and, when the document
// changed, has it give the caption and menus again.
CTavelDoc* SetActiveDocument(CTavelDoc* document, BOOL quiet = FALSE);

// Makes a document active quietly for its lifetime and the previous one
// active again at its end.
class CActiveDocumentScope {
public:
    explicit CActiveDocumentScope(CTavelDoc* document) : m_previous(SetActiveDocument(document, TRUE)) {}
    ~CActiveDocumentScope() { SetActiveDocument(m_previous, TRUE); }
    CActiveDocumentScope(const CActiveDocumentScope&) = delete;
    CActiveDocumentScope& operator=(const CActiveDocumentScope&) = delete;

private:
    CTavelDoc* m_previous;
};

// Sets the undo manager's on/off state.
void ApplyUndoEnabled(int enabled);
// The undo manager's on/off state.
int IsUndoManagerEnabled();

// Marks the active document changed (or unchanged); nothing without one.
void SetActiveDocumentChanged(BOOL changed);
// The active document's change mark; FALSE without one.
BOOL IsActiveDocumentChanged();

// The active document's path (which also becomes its title) and title.
void SetActiveDocumentPath(const char* path);
// Copies the path, or "" without an active document, into dst.
void GetActiveDocumentPath(char* dst, int size);

// Asks whether to save the active document's changes; FALSE when the user
// cancels or the save failed. TRUE at once without changes.
BOOL QuerySaveActiveDocument();
// Stores a garment piece's chart back into its piece and marks the garment
// changed; FALSE when chart is no piece chart.
BOOL CommitGarmentPieceChart(CTavelDoc* chart);

// The active design's size in cells; 1 without a design.
int GetActiveDesignWidth();
int GetActiveDesignHeight();
