// CUndoManager: the undo and redo steps of one document, a base of the
// document. Each step holds the name an edit gave before it changed the
// design, and a snapshot of the design as it was then. Up to 100 undo and
// 100 redo steps; a memory limit over all open documents trims the oldest.
#pragma once

#include "chart/design_snapshot.h"
#include "document/undo_line_keeper.h"
#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <memory>

class CTavelDoc;

constexpr int UNDO_STEP_COUNT = 100;
// Commands of the Undo menu.
constexpr UINT ID_UNDO_OFF = 4053;
constexpr UINT ID_UNDO_ON = 4054;
constexpr UINT ID_UNDO_LAST = 4144;
constexpr UINT ID_REDO = 4266;
constexpr UINT ID_UNDO_STEP_FIRST = 4870;
constexpr UINT ID_UNDO_STEP_LAST = 4879;

struct CUndoStep {
    CString name;
    std::unique_ptr<CDesignSnapshot> snapshot;
    // Recorded with the step; nothing reads them back.
    CString pathName;
    CString title;
};

class CUndoManager {
public:
    CUndoManager();
    virtual ~CUndoManager();
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    virtual CTavelDoc* GetDocument() = 0;

    // Names the step of the coming edit; a snapshot is taken when the
    // design changed since the last one and the name differs or force is
    // set. 1 when a snapshot was taken.
    int RecordStep(const char* name, BOOL force);
    // Idle work before the first step: the first snapshot would copy the
    // whole design at the first edit, a pause on a big design; a few of
    // its grid blocks are kept here at a time instead, and the first
    // snapshot shares those still the same. TRUE while there is more.
    BOOL PrepareFirstStep();
    // Back to a step as the Undo menu numbers them; -1 the last edit.
    void Undo(int step);
    void Redo();
    BOOL CanUndo();
    BOOL CanRedo();
    // The Undo menu of the main frame: the checks of Undo On and Off and
    // the names of the last ten steps as commands 4870 to 4879. While a
    // menu opens, its items are read after this; redrawing the bar then
    // would close the menu that is opening.
    void UpdateMenu(BOOL redrawBar = TRUE);
    // The steps the Undo menu lists (at most ten; none with undo off).
    int GetListedStepCount();

    void DropOldestStep();
    void DiscardRedoSteps();
    void TrimToMemoryLimit();

    int GetCurrentStep() const { return m_currentStep; }
    const CUndoStep& GetStep(int index) const { return m_steps[index]; }
    // Memory the snapshots of steps 0 to the current one hold.
    double GetHeldBytes() const;

private:
    // The steps undo can go back to: the current one, and the live design
    // when it changed since that step's snapshot.
    int CountUndoableSteps();
    // The design type changed: the view fits the design again.
    void RefreshAfterRestore(int oldType);
    std::unique_ptr<CDesignSnapshot> TakeSnapshot();

    CUndoStep m_steps[UNDO_STEP_COUNT];
    int m_currentStep = 0;
    CUndoStep m_redoSteps[UNDO_STEP_COUNT];
    int m_redoCount = 0;
    // What PrepareFirstStep kept; gone once the first step is taken: the
    // grids and mask, and the design's own lines, which are kept with the
    // snapshot (KeepLinesOfSnapshot) once they are kept whole.
    std::unique_ptr<CDesignSnapshot> m_prepared;
    CKeptLineList m_preparedLines;
    bool m_linesPrepared = false;
};

// Undoes to a step of the active document (-1: the last edit).
void UndoToStep(int step);
// Redoes the last undone step of the active document.
void RedoUndoStep();
// TRUE while a step is being recorded.
BOOL IsRecordingUndoStep();

// The Undo menu's commands for the main frame: Undo On and Off, Undo Last,
// Redo and the step entries. FALSE for any other command.
BOOL RunUndoCommand(UINT id);
// Whether the active document can undo (4144 and the steps) or redo
// (4266); TRUE for the other undo commands.
BOOL IsUndoCommandEnabled(UINT id);
