/*
 * Runs the annotation commands and finishes the mouse drags of the annotation tools. A command
 * records its undo step first and then selects a tool, opens the quick key dialog or removes the
 * quick keys. When a drag ends, its pixel corners become cells, or half cells for arrows, and
 * either open an Add dialog or move the annotation that was remembered for redefining. That
 * annotation is held in one pointer per kind, which must be set before the drag and is read back
 * through a check against the active document's set. Moving an annotation redraws, marks the
 * document changed and posts the command that brings back the edit list.
 */
#include "lines/annotation_tools.h"

#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/message_boxes.h"
#include "lines/annotation_dialogs.h"
#include "lines/annotation_set.h"
#include "lines/quick_key.h"
#include "shell/post_frame_command.h"
#include "tools/current_tool.h"
#include "view/tavel_view.h"

#include <utility>

namespace {

constexpr int kEditAnnotationsCommand = 4176;

// Remembered as plain pointers into the active design's set. The set
// forgets each annotation it deletes, and a change of the active document
// forgets them all; every use still checks that the set holds the
// annotation, so a pointer left behind is never written through.
CTextAnnotation* g_text = nullptr;
CSymbolAnnotation* g_symbol = nullptr;
CAreaAnnotation* g_area = nullptr;
COutsideTextAnnotation* g_outsideText = nullptr;
CArrowAnnotation* g_arrow = nullptr;

CAnnotationSet* ActiveSet()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? &document->GetAnnotations() : nullptr;
}

// Compares addresses only and never reads through the remembered pointer, so it can be called
// after the annotation is gone. The pointer comes in by reference so that a failed search, or
// having no active document, also clears the caller's variable.
template <class T, class Count, class Get>
T* Live(T*& remembered, Count count, Get get)
{
    CAnnotationSet* set = ActiveSet();
    if (remembered && set) {
        for (int i = 0; i < (set->*count)(); ++i)
            if ((set->*get)(i) == remembered)
                return remembered;
    }
    remembered = nullptr;
    return nullptr;
}

// Arrow ends snap to half cells, and callers divide by 2.0 to get cells. Unlike PixelRectToCells,
// this does not sort the corners: their order tells the arrow's two ends apart.
void HalfCells(int& x1, int& y1, int& x2, int& y2)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    x1 = view->PixelToHalfCellX(x1);
    y1 = view->PixelToHalfCellY(y1);
    x2 = view->PixelToHalfCellX(x2);
    y2 = view->PixelToHalfCellY(y2);
}

// A null annotation, as the getters return when the remembered one has gone, causes neither a
// redraw nor a changed document.
template <class T>
void ApplyRect(T* annotation, int x1, int y1, int x2, int y2)
{
    if (!annotation)
        return;
    annotation->SetRect(x1, y1, x2, y2);
    RedrawAll();
    SetActiveDocumentChanged(TRUE);
}

} // namespace

// Turns two dragged corners, in any order, into a cell rectangle whose right and bottom lie one
// past the last cell. A drag from column 9 back to column 5 gives 5 and 10, and a click within
// column 4 gives 4 and 5, so the result is at least one cell wide and high.
void PixelRectToCells(int& x1, int& y1, int& x2, int& y2)
{
    if (CTavelView* view = GetActiveView()) {
        x1 = view->PixelToCellX(x1);
        x2 = view->PixelToCellX(x2);
        y1 = view->PixelToCellY(y1);
        y2 = view->PixelToCellY(y2);
    }
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    // Must follow the sorting: adding 1 to the unsorted 9 and 5 would give 6 and 9 and lose the
    // cells at both ends.
    x2 += 1;
    y2 += 1;
}

namespace {

// The kind's Add dialog on the cells of the rectangle dragged in pixels.
template <class Dialog>
void RunAddDialogOnCells(int x1, int y1, int x2, int y2)
{
    PixelRectToCells(x1, y1, x2, y2);
    Dialog dialog(x1, y1, x2, y2);
    dialog.DoModal();
}

// A redefined annotation moved onto the cells of the rectangle dragged in
// pixels; the annotation edit list comes back either way.
template <class T>
void RedefineOnCells(T* annotation, int x1, int y1, int x2, int y2)
{
    PixelRectToCells(x1, y1, x2, y2);
    ApplyRect(annotation, x1, y1, x2, y2);
    PostFrameCommand(kEditAnnotationsCommand);
}

} // namespace

void SetRedefinedText(CTextAnnotation* annotation) { g_text = annotation; }
void SetRedefinedSymbol(CSymbolAnnotation* annotation) { g_symbol = annotation; }
void SetRedefinedArea(CAreaAnnotation* annotation) { g_area = annotation; }
void SetRedefinedOutsideText(COutsideTextAnnotation* annotation) { g_outsideText = annotation; }
void SetRedefinedArrow(CArrowAnnotation* annotation) { g_arrow = annotation; }

void ClearRedefinedAnnotations()
{
    g_text = nullptr;
    g_symbol = nullptr;
    g_area = nullptr;
    g_outsideText = nullptr;
    g_arrow = nullptr;
}

// The base pointer does not tell the annotation's kind, so each of the five pointers is compared.
// A null argument returns early, and only addresses are compared.
void ForgetRedefinedAnnotation(const CAnnotation* annotation)
{
    if (!annotation)
        return;
    if (g_text == annotation)
        g_text = nullptr;
    if (g_symbol == annotation)
        g_symbol = nullptr;
    if (g_area == annotation)
        g_area = nullptr;
    if (g_outsideText == annotation)
        g_outsideText = nullptr;
    if (g_arrow == annotation)
        g_arrow = nullptr;
}

// Looks at the bare pointers without the check in Live, so after TRUE a getter can still return
// null.
BOOL IsAnyAnnotationRedefined()
{
    return g_text || g_symbol || g_area || g_outsideText || g_arrow ? TRUE : FALSE;
}

// This getter and the four below differ only in the array that the member pointers choose. They
// search anew on each call, so ask again rather than keep the result across anything that may
// delete annotations.
CTextAnnotation* GetRedefinedText()
{
    return Live(g_text, &CAnnotationSet::GetTextCount, &CAnnotationSet::GetText);
}

CSymbolAnnotation* GetRedefinedSymbol()
{
    return Live(g_symbol, &CAnnotationSet::GetSymbolCount, &CAnnotationSet::GetSymbol);
}

CAreaAnnotation* GetRedefinedArea()
{
    return Live(g_area, &CAnnotationSet::GetAreaCount, &CAnnotationSet::GetArea);
}

COutsideTextAnnotation* GetRedefinedOutsideText()
{
    return Live(g_outsideText, &CAnnotationSet::GetOutsideTextCount, &CAnnotationSet::GetOutsideText);
}

CArrowAnnotation* GetRedefinedArrow()
{
    return Live(g_arrow, &CAnnotationSet::GetArrowCount, &CAnnotationSet::GetArrow);
}

void RedefineTextPosition(int x1, int y1, int x2, int y2)
{
    RedefineOnCells(GetRedefinedText(), x1, y1, x2, y2);
}

void RedefineSymbolPosition(int x1, int y1, int x2, int y2)
{
    RedefineOnCells(GetRedefinedSymbol(), x1, y1, x2, y2);
}

void RedefineAreaPosition(int x1, int y1, int x2, int y2)
{
    RedefineOnCells(GetRedefinedArea(), x1, y1, x2, y2);
}

// Does not go through RedefineOnCells because the bands have to be laid out between the move and
// the posted command. The scroll sizes come after the layout, since they depend on the space the
// bands take.
void RedefineOutsideTextPosition(int x1, int y1, int x2, int y2)
{
    PixelRectToCells(x1, y1, x2, y2);
    if (COutsideTextAnnotation* text = GetRedefinedOutsideText()) {
        ApplyRect(text, x1, y1, x2, y2);
        // The rows are laid out again: a text dragged along its edge would
        // otherwise keep its old row and be drawn over the texts already
        // in that row.
        if (CAnnotationSet* set = ActiveSet())
            set->LayoutAllOutsideTexts();
        // Outside texts widen the view.
        if (CTavelView* view = GetActiveView())
            view->UpdateScrollSizes();
    }
    PostFrameCommand(kEditAnnotationsCommand);
}

void RedefineArrowPosition(int x1, int y1, int x2, int y2)
{
    HalfCells(x1, y1, x2, y2);
    // A drag that starts and ends in the same half cell would give an arrow without length. It is
    // dropped before the command is posted, so the edit list does not come back.
    if (x1 == x2 && y1 == y2)
        return;
    if (CArrowAnnotation* arrow = GetRedefinedArrow()) {
        // Dividing by 2.0 keeps the halves: half cells 7 and 12 become 3.5 and 6.0, where integer
        // division would turn 7 into 3.
        arrow->SetRect(x1 / 2.0, y1 / 2.0, x2 / 2.0, y2 / 2.0);
        RedrawAll();
        SetActiveDocumentChanged(TRUE);
    }
    PostFrameCommand(kEditAnnotationsCommand);
}

void AddTextAt(int x1, int y1, int x2, int y2)
{
    RunAddDialogOnCells<CAddTextDlg>(x1, y1, x2, y2);
}

void AddAreaAt(int x1, int y1, int x2, int y2)
{
    RunAddDialogOnCells<CAddAreaDlg>(x1, y1, x2, y2);
}

void AddSymbolAt(int x1, int y1, int x2, int y2)
{
    RunAddDialogOnCells<CAddSymbolDlg>(x1, y1, x2, y2);
}

void AddOutsideTextAt(int x1, int y1, int x2, int y2)
{
    RunAddDialogOnCells<CAddOutsideTextDlg>(x1, y1, x2, y2);
    // The dialog is modal, so by now any new text is in the set and the view can make room for it.
    if (CTavelView* view = GetActiveView())
        view->UpdateScrollSizes();
}

void AddArrowAt(int x1, int y1, int x2, int y2)
{
    HalfCells(x1, y1, x2, y2);
    // No dialog opens for an arrow without length.
    if (x1 == x2 && y1 == y2)
        return;
    CAddArrowDlg dialog(x1 / 2.0, y1 / 2.0, x2 / 2.0, y2 / 2.0);
    dialog.DoModal();
}

// The point stays in pixels here; the set converts it through the active view.
void EditAnnotationAt(int x, int y)
{
    if (CAnnotationSet* set = ActiveSet())
        set->EditAt(x, y);
}

void DeleteAnnotationAt(int x, int y)
{
    if (CAnnotationSet* set = ActiveSet())
        set->DeleteAt(x, y);
}

namespace {

struct ToolCommand {
    int command;
    const char* undoStep;
    int group;
    int tool;
};

// Commands that only select a tool. A new one needs just a row here, as RunAnnotateCommand
// searches the table before it tries the quick key commands.
const ToolCommand kToolCommands[] = {
    {4174, "annotate add text", ANNOTATION_TOOL_GROUP, TOOL_ADD_TEXT},
    {4193, "annotate add outside text", ANNOTATION_TOOL_GROUP, TOOL_ADD_OUTSIDE_TEXT},
    {4175, "annotate add arrows", ANNOTATION_TOOL_GROUP, TOOL_ADD_ARROW},
    {4305, "annotate add area", ANNOTATION_TOOL_GROUP, TOOL_ADD_AREA},
    {kEditAnnotationsCommand, "edit annotations", EDIT_ANNOTATIONS_TOOL_GROUP, TOOL_EDIT_ANNOTATIONS},
};

constexpr int kAddQuickKeyCommand = 4304;
constexpr int kRemoveQuickKeyCommand = 4306;

void RemoveQuickKey()
{
    // Recorded before anything is deleted, and also before the question is asked.
    RecordUndoStep("annotate remove quick key", TRUE);
    CAnnotationSet* set = ActiveSet();
    if (!set || !AskYesNo("Remove Quick Key", "Do you wish to remove the quick key from the design?"))
        return;
    // Takes every annotation that has a group, so all quick keys of the design go at once.
    set->DeleteGrouped();
    SetActiveDocumentChanged(TRUE);
    RedrawAll();
}

} // namespace

// TRUE means that the id belongs here, even if the user then cancels a dialog or answers No; FALSE
// leaves the id to the caller.
BOOL RunAnnotateCommand(int commandId)
{
    for (const ToolCommand& command : kToolCommands) {
        if (command.command == commandId) {
            RecordUndoStep(command.undoStep, TRUE);
            // Editing needs the annotations in sight.
            if (commandId == kEditAnnotationsCommand)
                SetAnnotationsShown(TRUE);
            SelectTool(command.group, command.tool);
            return TRUE;
        }
    }
    if (commandId == kAddQuickKeyCommand) {
        RecordUndoStep("annotate add quick key", TRUE);
        CAddQuickKeyDlg dialog;
        dialog.DoModal();
        return TRUE;
    }
    if (commandId == kRemoveQuickKeyCommand) {
        RemoveQuickKey();
        return TRUE;
    }
    return FALSE;
}

// Only removing a quick key depends on the design: it needs an active document with at least one
// grouped annotation. Any other id, even one RunAnnotateCommand does not handle, gives TRUE.
BOOL IsAnnotateCommandEnabled(int commandId)
{
    if (commandId != kRemoveQuickKeyCommand)
        return TRUE;
    CAnnotationSet* set = ActiveSet();
    return set && set->HasGrouped() ? TRUE : FALSE;
}
