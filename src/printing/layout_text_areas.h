// The text areas of a page-layout document. Page layouts with their pages
// and page areas are not built yet; until they are, a page-layout document
// keeps its text areas here, adds and edits them through the Edit menu's
// "Add Text" and "Properties" and prints them on its first page.
#pragma once

#include "platform/base/windows_types.h"

#include <memory>
#include <vector>

class COutputDevice;
class CTavelDoc;
class CTextPageArea;
class CWnd;

class CLayoutTextAreas {
public:
    CLayoutTextAreas();
    ~CLayoutTextAreas();

    int GetCount() const { return (int)m_areas.size(); }
    CTextPageArea* Get(int index) const;
    // Takes ownership.
    void Add(CTextPageArea* area);
    // Draws every area on a page whose printable area starts at the
    // device's origin, at the device's resolution.
    void DrawPage(COutputDevice* device) const;

private:
    std::vector<std::unique_ptr<CTextPageArea>> m_areas;
};

// The document's text areas, made on first use; null without a document.
CLayoutTextAreas* GetLayoutTextAreas(CTavelDoc* document);

// Edit > Add Text of a page-layout document: the Text Area dialog on a new
// area below the ones the page holds; on OK the area joins the page.
BOOL AddLayoutTextArea(CWnd* parent);
// Edit > Properties: the Text Area dialog on the page's last text area.
BOOL EditLayoutTextArea(CWnd* parent);
