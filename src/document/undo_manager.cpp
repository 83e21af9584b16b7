/*
 * Keeps a document's history as a row of snapshots and a stack of steps to redo. The slot at
 * m_currentStep holds the newest recorded state, and a step's name stands for the changes made
 * after its snapshot. RecordStep adds to the row, Undo moves the later steps onto the redo stack
 * and Redo moves them back. Whether the document changed since the last step decides what can be
 * undone and whether redo survives. Snapshots share unchanged blocks with the one before, and the
 * first can be prepared in portions ahead of time.
 */
#include "document/undo_manager.h"

#include "chart/chart_item.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "document/undo_line_keeper.h"
#include "foundation/config_file.h"
#include "palette/palette_bar_requests.h"
#include "platform/windows/menu.h"
#include "platform/windows/wnd.h"
#include "shell/main_frame.h"
#include "stitches/stitch_bar_requests.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

// Steps a document keeps whatever the memory limit.
constexpr int kStepsKept = 5;
constexpr int kMenuSteps = 10;

// One flag for all managers; code called during a capture reads it through IsRecordingUndoStep.
BOOL g_recording = FALSE;
// Every living manager, so that the memory limit can be held against the sum over all documents.
std::set<CUndoManager*>& Managers()
{
    static std::set<CUndoManager*> managers;
    return managers;
}

CMenu* FindUndoMenu()
{
    CWnd* frame = AfxGetMainWnd();
    CMenu* bar = frame ? frame->GetMenu() : nullptr;
    if (!bar)
        return nullptr;
    // The menu is known by the command it contains, not by its position, so it is still found when
    // the bar's menus change. Only direct entries of each popup are looked at.
    for (int i = 0; i < bar->GetMenuItemCount(); ++i) {
        CMenu* popup = bar->GetSubMenu(i);
        if (!popup)
            continue;
        for (int j = 0; j < popup->GetMenuItemCount(); ++j)
            if (popup->GetMenuItemID(j) == ID_UNDO_ON)
                return popup;
    }
    return nullptr;
}

// Reads a snapshot back with its line lists. live: a snapshot just taken
// of the document, whose colour schemes it therefore has.
void RestoreUndoSnapshot(CDesignSnapshot& snapshot, CTavelDoc* document, const CDesignSnapshot* live = nullptr)
{
    // The keeper stores a pointer to the lists it is given, so the empty one must outlive it. With
    // it no number is in range, and FillLines leaves the line lists alone.
    static const CKeptLineLists none;
    const CKeptLineLists* lines = FindSnapshotLines(&snapshot);
    CUndoLineKeeper keeper(lines ? *lines : none);
    snapshot.RestoreDocument(document, live && live->HasSameSchemes(snapshot), live);
}

} // namespace

CUndoManager::CUndoManager()
{
    Managers().insert(this);
}

CUndoManager::~CUndoManager()
{
    // Leaving the set first keeps the memory sum of other managers from reaching this one. The
    // empty list of live snapshots then drops all line lists that this manager owns.
    Managers().erase(this);
    ForgetSnapshotLines(this, {});
}

std::unique_ptr<CDesignSnapshot> CUndoManager::TakeSnapshot()
{
    // The current step's snapshot is the best one to share with. The prepared one serves only when
    // there is none, and the local pointer keeps it alive until the capture is done.
    const CDesignSnapshot* newest = m_steps[m_currentStep].snapshot.get();
    // The first snapshot shares what was prepared for it.
    std::unique_ptr<CDesignSnapshot> prepared = std::move(m_prepared);
    m_preparedLines = CKeptLineList();
    m_linesPrepared = false;
    if (!newest)
        newest = prepared.get();
    auto snapshot = std::make_unique<CDesignSnapshot>();
    // Blocks of the grid and line lists that did not change are shared
    // with the newest snapshot.
    CUndoLineKeeper keeper(KeepLinesOfSnapshot(this, snapshot.get()), newest ? FindSnapshotLines(newest) : nullptr);
    // The step Undo keeps to redo is recorded like any other: what the
    // document writes only into files (a layout's copies of its areas'
    // files) stays out of it, and no question is asked while it is taken.
    const BOOL recording = g_recording;
    g_recording = TRUE;
    snapshot->CaptureDocument(GetDocument(), newest);
    // The old value is put back rather than FALSE: RecordStep calls with the flag set and clears
    // it itself, while Undo calls with it clear.
    g_recording = recording;
    return snapshot;
}

// Does a small part of the first snapshot's work per call. TRUE asks for another call; FALSE means
// nothing is left to do or the first snapshot is no longer due, in which case the prepared data is
// dropped.
BOOL CUndoManager::PrepareFirstStep()
{
    CTavelDoc* document = GetDocument();
    if (!IsUndoManagerEnabled() || !document || m_currentStep != 0 || m_steps[0].snapshot) {
        m_prepared.reset();
        m_preparedLines = CKeptLineList();
        m_linesPrepared = false;
        return FALSE;
    }
    if (!m_prepared)
        m_prepared = std::make_unique<CDesignSnapshot>();
    // The grids a capture keeps: the design's and its items'. A few blocks
    // a call, each 64 KB: the copies' first writes are most of the cost.
    constexpr size_t kBlocksPerCall = 8;
    // The budget is shared by all grids and the lines of this call, and each block kept counts it
    // down.
    size_t blocks = kBlocksPerCall;
    std::vector<CChart*> charts{document};
    for (int i = 0; i < document->GetObjectCount(); ++i)
        charts.push_back(document->GetObject(i));
    std::vector<unsigned long long> serials;
    for (CChart* chart : charts)
        serials.push_back(chart->GetGridSerial());
    m_prepared->KeepPreparedGridsOf(serials.data(), serials.size());
    // The mask is packed in one call of its own.
    if (m_prepared->PrepareMask(*document))
        return TRUE;
    for (CChart* chart : charts)
        if (m_prepared->PrepareGrid(chart->GetGridCells(), chart->GetWidth(), chart->GetHeight(),
                                    chart->GetGridSerial(), &blocks))
            return TRUE;
    // The design's own lines (their list is the long one), a few blocks of
    // 4096 a call; kept with the snapshot once whole.
    if (const CLineList* lines = document->GetOwnLines();
        lines && (!m_linesPrepared || m_preparedLines.changeCount != lines->GetChangeCount())) {
        // Lines wait for a call in which the grids used none of the budget.
        m_linesPrepared = false;
        if (blocks < kBlocksPerCall)
            return TRUE;
        if (KeepLinesAhead(*lines, m_preparedLines, &blocks)) {
            // The copy shares its blocks with m_preparedLines. It stands at number 0, but a
            // capture that meets the list at another number still finds it by its change count.
            KeepLinesOfSnapshot(this, m_prepared.get()).assign(1, m_preparedLines);
            m_linesPrepared = true;
        }
        return TRUE;
    }
    // Blocks kept in this call: the next finds whether anything changed.
    return blocks < kBlocksPerCall ? TRUE : FALSE;
}

// Gives 1 when a snapshot was taken, else 0. A changed document with the same name and no force
// records nothing, so repeated actions of one name become a single undo step.
int CUndoManager::RecordStep(const char* name, BOOL force)
{
    if (!IsUndoManagerEnabled())
        return 0;
    CTavelDoc* document = GetDocument();
    g_recording = TRUE;
    int taken = 0;
    int n = m_currentStep;
    // An unchanged document still equals the current step, so that step just takes the new name
    // and the redo steps stay. Only the very first call needs a snapshot here.
    if (!document->IsChangedSinceUndoStep()) {
        m_steps[n].name = name;
        m_steps[n].pathName = document->GetPathName();
        m_steps[n].title = document->GetTitle();
        if (n == 0 && !m_steps[0].snapshot) {
            m_steps[0].snapshot = TakeSnapshot();
            DiscardRedoSteps();
            taken = 1;
        }
    } else if (force || m_steps[n].name != name) {
        // Room is made before the snapshot is taken. The shift moves the newest step down with
        // m_currentStep, so TakeSnapshot still shares with the right one, and n must be read again
        // afterwards.
        if (n == UNDO_STEP_COUNT - 1)
            DropOldestStep();
        std::unique_ptr<CDesignSnapshot> snapshot = TakeSnapshot();
        n = m_currentStep;
        // An empty slot is filled in place, which happens when the document changed before its
        // first step; otherwise the next slot is used.
        if (m_steps[n].snapshot)
            ++n;
        m_currentStep = n;
        m_steps[n].name = name;
        m_steps[n].pathName = document->GetPathName();
        m_steps[n].title = document->GetTitle();
        m_steps[n].snapshot = std::move(snapshot);
        document->SetChangedSinceUndoStep(FALSE);
        DiscardRedoSteps();
        taken = 1;
    }
    g_recording = FALSE;
    TrimToMemoryLimit();
    return taken;
}

// Takes a menu entry number counted from the oldest listed step, or a negative number for the
// latest.
void CUndoManager::Undo(int step)
{
    CTavelDoc* document = GetDocument();
    int n = m_currentStep;
    // From here n is the number of undoable steps, counted as in CountUndoableSteps: the current
    // step is among them only if the document has moved on from it.
    BOOL liveChanged = m_steps[n].snapshot && document->IsChangedSinceUndoStep();
    if (liveChanged)
        ++n;
    if (step < 0) {
        step = n > kMenuSteps ? kMenuSteps - 1 : n - 1;
        if (step < 0)
            return;
    }
    // Turns the entry number into a slot. With 13 undoable steps the menu shows slots 3 to 12, so
    // entry 9 becomes 9 + 3 = 12.
    if (n > kMenuSteps)
        step += n - kMenuSteps;
    if (step >= UNDO_STEP_COUNT || !m_steps[step].snapshot || step > m_currentStep)
        return;
    const CDesignSnapshot* live = nullptr;
    // The present state is in no step yet and would be lost, so it goes to the bottom of the redo
    // stack as the last one to be redone.
    if (m_redoCount == 0 && document->IsChangedSinceUndoStep()) {
        m_redoSteps[0].name.Empty();
        m_redoSteps[0].snapshot = TakeSnapshot();
        m_redoCount = 1;
        live = m_redoSteps[0].snapshot.get();
    }
    // Going from the newest down leaves the step right after the target on top of the stack, where
    // Redo takes it first. The target itself stays in its slot as the current step.
    for (int i = UNDO_STEP_COUNT - 1; i > step; --i) {
        if (!m_steps[i].snapshot || m_redoCount >= UNDO_STEP_COUNT)
            continue;
        m_redoSteps[m_redoCount++] = std::move(m_steps[i]);
        m_steps[i] = CUndoStep();
    }
    // Read before the restore, which may change the type.
    int oldType = document->GetDesignType();
    RestoreUndoSnapshot(*m_steps[step].snapshot, document, live);
    m_currentStep = step;
    RefreshAfterRestore(oldType);
}

void CUndoManager::Redo()
{
    if (!CanRedo())
        return;
    CTavelDoc* document = GetDocument();
    int oldType = document->GetDesignType();
    CUndoStep& next = m_redoSteps[--m_redoCount];
    RestoreUndoSnapshot(*next.snapshot, document);
    RefreshAfterRestore(oldType);
    if (m_currentStep < UNDO_STEP_COUNT - 1)
        ++m_currentStep;
    // The restored step becomes the current one, so the document again equals
    // m_steps[m_currentStep]. The slot on the redo stack is then emptied.
    m_steps[m_currentStep] = std::move(next);
    next = CUndoStep();
}

void CUndoManager::RefreshAfterRestore(int oldType)
{
    CTavelDoc* document = GetDocument();
    RedrawAll();
    // The document now equals the restored snapshot. Left set, the flag would make the next
    // CanRedo throw the redo steps away.
    document->SetChangedSinceUndoStep(FALSE);
    const bool active = document == GetActiveDocument();
    if (active) {
        RebuildPaletteBar();
        RefreshStitchBar();
    }
    // The step may hold another design type (before a conversion): the
    // menus, the title's type name and the view's zoom follow it.
    PostMenuRebuild();
    // A document that was never titled (one without a window) takes no
    // untitled number here.
    if (!document->GetTitleText().IsEmpty())
        document->SetTitleText(document->UpdateTitle(FALSE));
    if (active && document->GetDesignType() != oldType)
        if (CTavelView* view = GetActiveView())
            view->ZoomToFit();
    document->Restart(TRUE);
}

BOOL CUndoManager::CanUndo()
{
    if (!IsUndoManagerEnabled())
        return FALSE;
    if (m_currentStep > 0)
        return TRUE;
    return m_steps[m_currentStep].snapshot && GetDocument()->IsChangedSinceUndoStep() ? TRUE : FALSE;
}

// Asking has an effect: once the document has changed, the redo steps no longer follow from it and
// are discarded here.
BOOL CUndoManager::CanRedo()
{
    if (!IsUndoManagerEnabled())
        return FALSE;
    if (GetDocument()->IsChangedSinceUndoStep())
        DiscardRedoSteps();
    return m_redoCount > 0 ? TRUE : FALSE;
}

int CUndoManager::CountUndoableSteps()
{
    // At step 3 an unchanged document gives 3, since step 3 is the document itself; after a change
    // it gives 4.
    int count = m_currentStep;
    if (m_steps[m_currentStep].snapshot && GetDocument()->IsChangedSinceUndoStep())
        ++count;
    return count;
}

int CUndoManager::GetListedStepCount()
{
    return IsUndoManagerEnabled() ? std::min(CountUndoableSteps(), kMenuSteps) : 0;
}

void CUndoManager::UpdateMenu(BOOL redrawBar)
{
    CMenu* menu = FindUndoMenu();
    if (!menu)
        return;
    for (UINT id = ID_UNDO_STEP_FIRST; id <= ID_UNDO_STEP_LAST; ++id)
        menu->RemoveMenu(id, MF_BYCOMMAND);
    BOOL enabled = IsUndoManagerEnabled();
    menu->CheckMenuItem(ID_UNDO_ON, MF_BYCOMMAND | (enabled ? MF_CHECKED : MF_UNCHECKED));
    menu->CheckMenuItem(ID_UNDO_OFF, MF_BYCOMMAND | (enabled ? MF_UNCHECKED : MF_CHECKED));
    if (enabled) {
        const int count = CountUndoableSteps();
        // Only the last ten steps are listed, numbered from 0. Undo adds the same offset back, so
        // the two must agree.
        int first = std::max(0, count - kMenuSteps);
        for (int i = first; i < count; ++i)
            menu->AppendMenu(MF_STRING, ID_UNDO_STEP_FIRST + (UINT)(i - first), m_steps[i].name);
    }
    if (!redrawBar)
        return;
    if (CWnd* frame = AfxGetMainWnd())
        ::DrawMenuBar(frame->GetSafeHwnd());
}

void CUndoManager::DropOldestStep()
{
    if (!m_steps[0].snapshot && m_currentStep == 0)
        return;
    for (int i = 0; i < UNDO_STEP_COUNT - 1; ++i)
        m_steps[i] = std::move(m_steps[i + 1]);
    m_steps[UNDO_STEP_COUNT - 1] = CUndoStep();
    if (m_currentStep > 0)
        --m_currentStep;
}

void CUndoManager::DiscardRedoSteps()
{
    for (int i = 0; i < m_redoCount; ++i)
        m_redoSteps[i] = CUndoStep();
    m_redoCount = 0;
}

// Redo steps are not counted. Line blocks shared by several snapshots count in part for each
// holder.
double CUndoManager::GetHeldBytes() const
{
    double bytes = 0;
    for (int i = 0; i <= m_currentStep; ++i)
        if (m_steps[i].snapshot)
            bytes += m_steps[i].snapshot->GetHeldBytes() + SnapshotLineBytes(m_steps[i].snapshot.get());
    return bytes;
}

void CUndoManager::TrimToMemoryLimit()
{
    // The sum covers all managers, but only this one's oldest steps are dropped. It is worked out
    // anew after each drop, because shared blocks then weigh more on their remaining holders. The
    // limit is compared in units of 1024 bytes.
    while (m_currentStep > kStepsKept) {
        double total = 0;
        for (const CUndoManager* manager : Managers())
            total += manager->GetHeldBytes();
        if ((double)GetUndoMemory() >= total / 1024)
            return;
        DropOldestStep();
    }
}

void UndoToStep(int step)
{
    if (CTavelDoc* document = GetActiveDocument())
        document->Undo(step);
}

void RedoUndoStep()
{
    if (CTavelDoc* document = GetActiveDocument())
        document->Redo();
}

BOOL IsRecordingUndoStep()
{
    return g_recording;
}

// FALSE tells the caller that the id is not an undo command; TRUE says only that it was one, even
// if no document was there to act on.
BOOL RunUndoCommand(UINT id)
{
    if (id == ID_UNDO_ON || id == ID_UNDO_OFF)
        ApplyUndoEnabled(id == ID_UNDO_ON);
    else if (id == ID_UNDO_LAST)
        UndoToStep(-1);
    else if (id == ID_REDO)
        RedoUndoStep();
    else if (id >= ID_UNDO_STEP_FIRST && id <= ID_UNDO_STEP_LAST)
        UndoToStep((int)(id - ID_UNDO_STEP_FIRST));
    else
        return FALSE;
    return TRUE;
}

BOOL IsUndoCommandEnabled(UINT id)
{
    CTavelDoc* document = GetActiveDocument();
    if (id == ID_UNDO_LAST)
        return document && document->CanUndo();
    // A step entry stands for a step the Undo menu lists.
    if (id >= ID_UNDO_STEP_FIRST && id <= ID_UNDO_STEP_LAST)
        return document && document->CanUndo() && (int)(id - ID_UNDO_STEP_FIRST) < document->GetListedStepCount();
    if (id == ID_REDO)
        return document && document->CanRedo();
    // Other ids, the on and off switches among them, stay enabled even without a document.
    return TRUE;
}
