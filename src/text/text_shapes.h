// Text shapes: the 25 preset outlines into which text art bends a rendered
// TrueType text with the envelope tool. An outline is eight control points
// on the sides of a unit box and, per side, whether it is straight or an
// arc through its three points. CTextShapeComboBox draws them in the True
// Type Text dialog's list.
#pragma once

#include "foundation/points.h"
#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

struct DRAWITEMSTRUCT;

int GetTextShapeCount();
CString GetTextShapeName(int shape);
// Point k turned to screen terms (y downward) in the unit box; forList
// gives shape 0's list outline instead.
CDoublePoint GetTextShapePoint(int shape, int k, BOOL forList);
int GetTextShapeSideKind(int shape, int side);
int GetTextShapeArrowCount(int shape);
CDoublePoint GetTextShapeArrowPoint(int shape, int k);

// The envelope tool takes the shape's points and side kinds.
void LoadTextShapeIntoEnvelope(int shape);

// The owner-drawn list of text shapes: items 32 high, each the outline
// and the name.
class CTextShapeComboBox {
public:
    static constexpr int kItemHeight = 32;
    // Fills the combo with the names and selects the first.
    static void Fill(HWND combo);
    static void DrawItem(const DRAWITEMSTRUCT* item);
};
