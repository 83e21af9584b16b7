// The road from a drag in the view to an annotation: converting the
// dragged pixels into cells, and giving an annotation a new place after
// its edit dialog's "Redefine Position".
#pragma once

#include "platform/base/windows_types.h"

class CAnnotation;
class CTextAnnotation;
class CSymbolAnnotation;
class CAreaAnnotation;
class COutsideTextAnnotation;
class CArrowAnnotation;

// Pixels of the active view to the cell rectangle from the first cell's
// corner to the corner after the last cell, in order. Without a view a
// pixel counts as a cell.
void PixelRectToCells(int& x1, int& y1, int& x2, int& y2);

// The annotation of each kind whose position is being redefined.
void SetRedefinedText(CTextAnnotation* annotation);
void SetRedefinedSymbol(CSymbolAnnotation* annotation);
void SetRedefinedArea(CAreaAnnotation* annotation);
void SetRedefinedOutsideText(COutsideTextAnnotation* annotation);
void SetRedefinedArrow(CArrowAnnotation* annotation);
// Forgets every remembered annotation: called when annotations are
// deleted or replaced (undo, delete, closing a design).
void ClearRedefinedAnnotations();
// Forgets the annotation wherever it is remembered: the set calls this for
// each annotation it deletes, so no pointer outlives its annotation.
void ForgetRedefinedAnnotation(const CAnnotation* annotation);
// Whether any annotation is remembered, without asking the set: a pointer
// left behind by a deletion shows here.
BOOL IsAnyAnnotationRedefined();
// The remembered annotation when it still belongs to the active design;
// a pointer that no longer does is forgotten and null is returned.
CTextAnnotation* GetRedefinedText();
CSymbolAnnotation* GetRedefinedSymbol();
CAreaAnnotation* GetRedefinedArea();
COutsideTextAnnotation* GetRedefinedOutsideText();
CArrowAnnotation* GetRedefinedArrow();

// The end of a redefine drag (pixel points): the remembered annotation
// takes the new place, then Edit Annotations (4176) is posted.
void RedefineTextPosition(int x1, int y1, int x2, int y2);
void RedefineSymbolPosition(int x1, int y1, int x2, int y2);
void RedefineAreaPosition(int x1, int y1, int x2, int y2);
void RedefineOutsideTextPosition(int x1, int y1, int x2, int y2);
void RedefineArrowPosition(int x1, int y1, int x2, int y2);

// The end of an add drag (pixel points): the kind's Add dialog.
void AddTextAt(int x1, int y1, int x2, int y2);
void AddAreaAt(int x1, int y1, int x2, int y2);
void AddOutsideTextAt(int x1, int y1, int x2, int y2);
void AddArrowAt(int x1, int y1, int x2, int y2);
void AddSymbolAt(int x1, int y1, int x2, int y2);

// The Edit Annotations tool at a pixel of the active view: the edit
// dialog of the first annotation hit, or its deletion once the user agrees.
void EditAnnotationAt(int x, int y);
void DeleteAnnotationAt(int x, int y);

// The Annotate commands of the main frame (4174 Add Text, 4193 Add Outside
// Text, 4175 Add Arrow, 4305 Add Area, 4304 Add Quick Key..., 4306 Remove
// Quick Key..., 4176 Edit Annotations): each names its undo step, then
// chooses its tool or runs its dialog. FALSE for any other command.
BOOL RunAnnotateCommand(int commandId);
// Remove Quick Key is enabled only while the active design has a key;
// the other Annotate commands always are.
BOOL IsAnnotateCommandEnabled(int commandId);

// The tool groups and ids of the annotation tools.
constexpr int ANNOTATION_TOOL_GROUP = 4;
constexpr int EDIT_ANNOTATIONS_TOOL_GROUP = 32;
constexpr int TOOL_ADD_TEXT = 104;
constexpr int TOOL_ADD_AREA = 105;
constexpr int TOOL_ADD_SYMBOL = 106;
constexpr int TOOL_ADD_OUTSIDE_TEXT = 107;
constexpr int TOOL_ADD_ARROW = 108;
constexpr int TOOL_ADD_QUICK_KEY = 109;
constexpr int TOOL_REDEFINE_TEXT = 110;
constexpr int TOOL_REDEFINE_SYMBOL = 111;
constexpr int TOOL_REDEFINE_AREA = 112;
constexpr int TOOL_REDEFINE_OUTSIDE_TEXT = 113;
constexpr int TOOL_REDEFINE_ARROW = 114;
constexpr int TOOL_EDIT_ANNOTATIONS = 115;
