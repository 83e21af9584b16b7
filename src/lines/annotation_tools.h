// The road from a drag in the view to an annotation: converting the
// dragged pixels into cells, and giving an annotation a new place after
// its edit dialog's "Redefine Position".
#pragma once

#include "platform/windows_types.h"

class CTextAnnotation;
class CSymbolAnnotation;
class CAreaAnnotation;
class COutsideTextAnnotation;
class CArrowAnnotation;

// The view's conversions of a pixel to a cell and to a half cell; the
// view installs them. Without them a pixel counts as a cell.
struct AnnotationPixelConverter {
    int (*cellX)(int x) = nullptr;
    int (*cellY)(int y) = nullptr;
    int (*halfCellX)(int x) = nullptr;
    int (*halfCellY)(int y) = nullptr;
};
void SetAnnotationPixelConverter(const AnnotationPixelConverter& converter);

// Pixels to the cell rectangle from the first cell's corner to the corner
// after the last cell, in order.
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
