/*
 * Keeps a document's text areas, places new ones, and draws them. Positions are held in inches and
 * become device pixels in DrawPage. The document owns the list through a shared pointer, the list
 * owns its areas, and the pointers handed out are borrowed. Adding and editing both record an undo
 * step before the dialog can change anything, and mark the document changed when it is accepted.
 */
#include "printing/layout_text_areas.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "printing/output_device.h"
#include "printing/printer_dc.h"
#include "printing/text_page_area.h"
#include "view/tavel_view.h"

#include <algorithm>

namespace {

// A new area spans the width of a letter page's printable area and a
// quarter of its height, below the areas already there.
constexpr double kNewAreaWidth = 6.5;
constexpr double kNewAreaHeight = 2.5;
constexpr double kAreaGap = 0.25;

} // namespace

CLayoutTextAreas::CLayoutTextAreas() = default;
// Defined here, where CTextPageArea is a complete type, as the unique pointers need that to delete
// their areas.
CLayoutTextAreas::~CLayoutTextAreas() = default;

CTextPageArea* CLayoutTextAreas::Get(int index) const
{
    // An index out of range gives null; EditLayoutTextArea relies on this when an empty list makes
    // it ask for -1.
    return index >= 0 && index < GetCount() ? m_areas[index].get() : nullptr;
}

void CLayoutTextAreas::Add(CTextPageArea* area)
{
    m_areas.emplace_back(area);
}

void CLayoutTextAreas::DrawPage(COutputDevice* device) const
{
    if (!device)
        return;
    // Inches times dots per inch: a width of 6.5 at 300 dpi ends at pixel 1950.
    const int dpiX = GetPrintLogPixelsX(device->GetDC()), dpiY = GetPrintLogPixelsY(device->GetDC());
    for (const auto& area : m_areas) {
        area->Draw(device, (int)(area->GetLeft() * dpiX), (int)(area->GetTop() * dpiY),
                   (int)(area->GetRight() * dpiX), (int)(area->GetBottom() * dpiY));
    }
}

CLayoutTextAreas* GetLayoutTextAreas(CTavelDoc* document)
{
    if (!document)
        return nullptr;
    // Held by reference, so that the list made below is stored in the document itself.
    std::shared_ptr<CLayoutTextAreas>& areas = document->LayoutTextAreas();
    if (!areas)
        areas = std::make_shared<CLayoutTextAreas>();
    return areas.get();
}

BOOL AddLayoutTextArea(CWnd* parent)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !document->IsPageLayoutType())
        return FALSE;
    CLayoutTextAreas* areas = GetLayoutTextAreas(document);
    double top = 0.0;
    // Starts below the lowest bottom edge, whatever the order of the areas. The first area runs
    // from 0 to 2.5, the next from 2.75 to 5.25.
    for (int i = 0; i < areas->GetCount(); i++)
        top = std::max(top, areas->Get(i)->GetBottom() + kAreaGap);
    RecordUndoStep("Add Text Area", TRUE);
    // Owned here until the dialog is accepted, so cancelling deletes it and the list stays as it
    // was.
    auto area = std::make_unique<CTextPageArea>(0.0, top, kNewAreaWidth, top + kNewAreaHeight);
    if (!area->Edit(parent))
        return FALSE;
    areas->Add(area.release());
    document->SetChanged(TRUE);
    RequestViewRedraw();
    return TRUE;
}

BOOL EditLayoutTextArea(CWnd* parent)
{
    CTavelDoc* document = GetActiveDocument();
    CLayoutTextAreas* areas = document && document->IsPageLayoutType() ? GetLayoutTextAreas(document) : nullptr;
    CTextPageArea* area = areas ? areas->Get(areas->GetCount() - 1) : nullptr;
    if (!area)
        return FALSE;
    RecordUndoStep("Edit Text Area", TRUE);
    if (!area->Edit(parent))
        return FALSE;
    document->SetChanged(TRUE);
    RequestViewRedraw();
    return TRUE;
}
