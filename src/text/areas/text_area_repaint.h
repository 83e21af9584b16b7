// Painting the editor's picture of a page text area: a white, framed page
// on grey with the text in editing form, whole or only where an edit of
// one cell can have changed pixels.
#pragma once

#include "platform/base/geometry_types.h"
#include "platform/base/windows_types.h"

class CDC;
class CTextPageArea;

// The band of the page that one cell's edit may change: the cell's row
// and its ink before and after the edit, and everything below when the
// row grew or shrank so that what follows moved.
class CCellEditBand {
public:
    // Notes the cell's row and ink from the layout that stands before
    // the edit.
    void Begin(const CTextPageArea& page, int area, int cell);
    int GetArea() const { return m_area; }
    int GetCell() const { return m_cell; }
    // After the cell's new layout: the rectangle, in the units of a page
    // drawn into pageBox, whose pixels may differ. It spans every column
    // and runs to the bottom of everything when the text below moved.
    CRect GetChangedRect(const CTextPageArea& page, const CRect& pageBox) const;

private:
    // The row's top and bottom and the cell's ink, in layout units from
    // the page's top.
    void Measure(const CTextPageArea& page, int* rowTop, int* rowBottom, int* inkTop, int* inkBottom) const;

    int m_area = -1, m_cell = -1;
    int m_rowTop = 0, m_rowBottom = 0, m_inkTop = 0, m_inkBottom = 0;
};

// Paints the editor's picture into dc: client grey, pageBox white with a
// two-pixel black frame, the text drawn for editing. With changed, only
// the pixels inside it are painted; they come out as a whole painting
// leaves them.
void PaintEditorPage(CDC* dc, CTextPageArea* page, const CRect& client, const CRect& pageBox,
                     const CRect* changed = nullptr);
