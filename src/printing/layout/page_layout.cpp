/*
 * Holds a page layout as a list of pages, each owning its areas in drawing order, and draws,
 * saves, loads and rearranges them. Positions are inches from the top left of the printable page,
 * while the document's grid follows the printer's printable size in millimetres. Commands act on
 * the selected areas of the current page; the selection is a flag on each area, not a separate
 * list. Page changes first reset the area tool, then switch the index and refresh the display.
 * Clipboard work goes through temporary pages that belong to no document.
 */
#include "printing/layout/page_layout.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/config_file.h"
#include "foundation/message_boxes.h"
#include "foundation/streams.h"
#include "platform/base/paths.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/layout/design_key_page_area.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_area_tool.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"
#include "printing/printer_dc.h"
#include "shell/help.h"
#include "shell/info_bar.h"
#include "threads/chunk_reading.h"
#include "tools/clipboard_exchange.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// In inches, about a quarter of a millimetre, so neighbours that meet or barely cross through
// rounding do not count as overlapping.
constexpr double kOverlapSlack = 0.01;
constexpr int kMaxGridMm = 9999;
constexpr int kAreaPropertiesCommand = 4336;

void Redraw()
{
    RequestViewRedraw();
}

void RefreshPagePane()
{
    RefreshColourCountPane();
}

// Truncates to whole device units. An edge at 2.5 inches with the origin at 0.5, 600 units to the
// inch and a scale of 0.5 lands at 2 * 600 * 0.5 = 600.
int ToDevice(double inches, double origin, int lp, double scale, BOOL applyScale)
{
    double v = (inches - origin) * lp;
    if (applyScale)
        v *= scale;
    return (int)v;
}

} // namespace

// ---- CLayoutPage ----

CLayoutPage::CLayoutPage(CTavelDoc* document, BOOL syncChart) : m_document(document)
{
    // Making a page may resize the document's grid. Load passes FALSE to avoid doing so for each
    // page it reads, and pages without a document skip it.
    if (syncChart && document && document->IsPageLayoutType())
        SyncChartToPrinter();
}

CLayoutPage::CLayoutPage(const CLayoutPage& other) : m_document(other.m_document)
{
    *this = other;
}

CLayoutPage& CLayoutPage::operator=(const CLayoutPage& other)
{
    // Without this test, assigning a page to itself would clear the areas before they could be
    // copied.
    if (this == &other)
        return *this;
    m_document = other.m_document;
    m_areas.clear();
    // Areas are cloned, so the two pages share none and either can be changed or destroyed alone.
    // The clones go in the same order, which is also the drawing order.
    for (const auto& area : other.m_areas)
        m_areas.emplace_back(area->Clone());
    m_objects = other.m_objects;
    return *this;
}

CLayoutPage::~CLayoutPage() = default;

void CLayoutPage::MarkChanged() const
{
    // Pages built for the clipboard have no document, so changes to them mark nothing.
    if (m_document)
        m_document->SetChanged(TRUE);
}

void CLayoutPage::Clear()
{
    m_areas.clear();
    m_objects.clear();
}

CPageArea* CLayoutPage::GetArea(int index) const
{
    return index >= 0 && index < GetAreaCount() ? m_areas[index].get() : nullptr;
}

// Takes ownership and puts the area last, in front of the others. The area arrives unselected
// whatever its flag was, so a caller that wants it selected must set the flag afterwards, as
// PasteAreas does.
void CLayoutPage::AddArea(CPageArea* area, BOOL deselectOthers)
{
    if (!area)
        return;
    if (deselectOthers)
        for (auto& a : m_areas)
            a->SetSelected(FALSE);
    area->SetSelected(FALSE);
    m_areas.emplace_back(area);
    MarkChanged();
}

// Takes ownership when the index lies between 0 and the area count; the count itself appends. The
// selection flag is kept, which the moves to back and front depend on.
void CLayoutPage::InsertArea(int index, CPageArea* area)
{
    if (!area || index < 0 || index > GetAreaCount())
        return;
    m_areas.emplace(m_areas.begin() + index, area);
    MarkChanged();
}

CPageArea* CLayoutPage::RemoveArea(int index)
{
    if (index < 0 || index >= GetAreaCount())
        return nullptr;
    // The pointer is released before the slot is erased, or erasing would destroy the area. The
    // caller owns the result and must insert it again or delete it.
    CPageArea* area = m_areas[index].release();
    m_areas.erase(m_areas.begin() + index);
    MarkChanged();
    return area;
}

// Puts a copy of the model in place of each area with the given link, keeping that area's own
// position and size. Slots are reused, so the stacking order stays too, but the replaced areas end
// up unselected.
void CLayoutPage::ReplaceLinkedAreas(const CPageArea& model, int linkId)
{
    for (auto& area : m_areas) {
        if (area->GetLinkId() != linkId)
            continue;
        std::unique_ptr<CPageArea> clone(model.Clone());
        clone->SetSelected(FALSE);
        clone->SetLeft(area->GetLeft());
        clone->SetTop(area->GetTop());
        clone->SetRight(area->GetRight());
        clone->SetBottom(area->GetBottom());
        area = std::move(clone);
    }
    MarkChanged();
}

BOOL CLayoutPage::HasOverlappingAreas() const
{
    for (size_t p = 0; p < m_areas.size(); p++) {
        // Starting at p + 1 tests each pair once and never an area against itself.
        for (size_t q = p + 1; q < m_areas.size(); q++) {
            const CPageArea& a = *m_areas[p];
            const CPageArea& b = *m_areas[q];
            // Both axes must overlap by more than the slack. Areas from 0 to 2.005 and from 2.0 to
            // 4 do not: 2.005 - 0.01 = 1.995 is not beyond 2.0.
            if (a.GetRight() - kOverlapSlack > b.GetLeft() && a.GetLeft() + kOverlapSlack < b.GetRight() &&
                a.GetBottom() - kOverlapSlack > b.GetTop() && a.GetTop() + kOverlapSlack < b.GetBottom())
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CLayoutPage::HasAreaOutsidePage() const
{
    if (!m_document)
        return FALSE;
    // One millimetre is allowed past the grid, whose size SyncChartToPrinter rounds down. A grid
    // 200 wide accepts edges up to 201 mm, about 7.91 inches.
    const double w = (m_document->GetWidth() + 1) / LAYOUT_MM_PER_INCH, h = (m_document->GetHeight() + 1) / LAYOUT_MM_PER_INCH;
    for (const auto& a : m_areas) {
        if (a->GetLeft() < 0 || a->GetTop() < 0 || a->GetRight() < 0 || a->GetBottom() < 0 || a->GetLeft() > w ||
            a->GetRight() > w || a->GetTop() > h || a->GetBottom() > h)
            return TRUE;
    }
    return FALSE;
}

// Fits the grid to the printable size, one cell to the millimetre. Without a printer the grid
// stays as it is.
void CLayoutPage::SyncChartToPrinter()
{
    if (!m_document)
        return;
    HDC printer = CreatePrinterDC();
    if (!printer)
        return;
    // A device that reports 0 would otherwise cause a division by zero below.
    const int lpx = std::max(1, ::GetDeviceCaps(printer, LOGPIXELSX));
    const int lpy = std::max(1, ::GetDeviceCaps(printer, LOGPIXELSY));
    // Cuts down to whole millimetres after taking off 0.1. At 600 dots per inch, 4800 dots are
    // 203.2 mm, less 0.1 is 203.1, so 203 cells; exactly 200 mm would give 199. The clamp keeps at
    // least one cell.
    const int w = std::clamp((int)(::GetDeviceCaps(printer, HORZRES) * LAYOUT_MM_PER_INCH / lpx - 0.1), 1, kMaxGridMm);
    const int h = std::clamp((int)(::GetDeviceCaps(printer, VERTRES) * LAYOUT_MM_PER_INCH / lpy - 0.1), 1, kMaxGridMm);
    DeletePrinterDC(printer);
    // DrawPageFrame calls this for each framed drawing, so an unchanged size must leave early, or
    // every redraw would allocate the grid anew and reset the zoom.
    if (w == m_document->GetWidth() && h == m_document->GetHeight())
        return;
    m_document->AllocateGrid(w, h);
    if (CTavelView* view = GetActiveView())
        view->ZoomToFit();
}

void CLayoutPage::DrawPageFrame(COutputDevice* device, double originX, double originY, double scale)
{
    SyncChartToPrinter();
    HDC printer = CreatePrinterDC();
    if (!printer)
        return;
    CDC* dc = device->GetDC();
    const double dx = dc->GetDeviceCaps(LOGPIXELSX), dy = dc->GetDeviceCaps(LOGPIXELSY);
    const double px = std::max(1, ::GetDeviceCaps(printer, LOGPIXELSX));
    const double py = std::max(1, ::GetDeviceCaps(printer, LOGPIXELSY));
    const double offX = dx * scale * originX, offY = dy * scale * originY;
    // Multiplying by scale * dx / px turns printer dots into device pixels: 4800 dots at 600 per
    // inch, drawn at 96 per inch and scale 0.5, make 384. The printable area begins at the
    // layout's origin, shifted by the scrolled offset.
    const RECT printable = {(int)(-offX), (int)(-offY),
                            (int)((int)(::GetDeviceCaps(printer, HORZRES) * scale * dx / px) - offX),
                            (int)((int)(::GetDeviceCaps(printer, VERTRES) * scale * dy / py) - offY)};
    // The paper starts before the printable area by the printer's physical offset, so its corner
    // is moved left and up by that amount.
    const double paperX = ::GetDeviceCaps(printer, PHYSICALOFFSETX) * scale * dx / px + offX;
    const double paperY = ::GetDeviceCaps(printer, PHYSICALOFFSETY) * scale * dy / py + offY;
    const RECT paper = {(int)(-paperX), (int)(-paperY),
                        (int)((int)(::GetDeviceCaps(printer, PHYSICALWIDTH) * scale * dx / px) - paperX),
                        (int)((int)(::GetDeviceCaps(printer, PHYSICALHEIGHT) * scale * dy / py) - paperY)};
    DeletePrinterDC(printer);
    device->FillSolidRect(&paper, RGB(255, 255, 255));
    auto outline = [device](const RECT& r, COLORREF colour) {
        CPen pen(PS_SOLID, 1, colour);
        // The earlier pen is selected back before the lambda ends, because the new pen is
        // destroyed there and must not still be in use by the device.
        CPen* previous = device->SelectPen(&pen);
        device->MoveTo(r.left, r.top);
        device->LineTo(r.right, r.top);
        device->LineTo(r.right, r.bottom);
        device->LineTo(r.left, r.bottom);
        device->LineTo(r.left, r.top);
        device->SelectPen(previous);
    };
    outline(paper, RGB(0, 0, 0));
    outline(printable, RGB(255, 0, 0));
}

void CLayoutPage::Draw(COutputDevice* device, double originX, double originY, double scale, BOOL noFrames,
                       BOOL applyScale)
{
    if (!device || !device->GetDC())
        return;
    if (!noFrames)
        DrawPageFrame(device, originX, originY, scale);
    // The page places its areas itself: no border of a printout applies.
    const double borders[4] = {GetPrintBorderLeft(), GetPrintBorderRight(), GetPrintBorderTop(),
                               GetPrintBorderBottom()};
    SetPrintBorderLeft(0);
    SetPrintBorderRight(0);
    SetPrintBorderTop(0);
    SetPrintBorderBottom(0);
    CDC* dc = device->GetDC();
    // Areas are drawn in list order, so a later one covers an earlier one. Moving to the back or
    // front is therefore just a change of position in the list.
    for (size_t i = 0; i < m_areas.size(); i++) {
        CPageArea* area = m_areas[i].get();
        // Drawing an area may change the coordinate mapping. It is saved and put back around each
        // area, so that the next one and the caller find the mapping they expect.
        const CPoint viewportOrg = dc->GetViewportOrg();
        const CSize viewportExt = dc->GetViewportExt();
        const CPoint windowOrg = dc->GetWindowOrg();
        const CSize windowExt = dc->GetWindowExt();
        SetPrintMetricsOverrideScale(scale);
        const int lpx = GetPrintLogPixelsX(dc), lpy = GetPrintLogPixelsY(dc);
        const int x1 = ToDevice(area->GetLeft(), originX, lpx, scale, applyScale);
        const int y1 = ToDevice(area->GetTop(), originY, lpy, scale, applyScale);
        const int x2 = ToDevice(area->GetRight(), originX, lpx, scale, applyScale);
        const int y2 = ToDevice(area->GetBottom(), originY, lpy, scale, applyScale);
        if (!noFrames) {
            device->MoveTo(x1, y1);
            device->LineTo(x1, y2);
            device->LineTo(x2, y2);
            device->LineTo(x2, y1);
            device->LineTo(x1, y1);
        }
        area->Draw(device, x1, y1, x2, y2);
        dc->SetViewportOrg(viewportOrg);
        dc->SetViewportExt(viewportExt);
        dc->SetWindowOrg(windowOrg);
        dc->SetWindowExt(windowExt);
    }
    // The borders are settings outside this page, so other printing would lose its margins if they
    // stayed at 0.
    SetPrintBorderLeft(borders[0]);
    SetPrintBorderRight(borders[1]);
    SetPrintBorderTop(borders[2]);
    SetPrintBorderBottom(borders[3]);
}

// Picks the smallest area under the point, so one lying within a larger one can still be reached:
// 1 by 2 inches wins over 4 by 4. The search runs from the front and compares strictly, so of
// equal sizes the front one wins.
CPageArea* CLayoutPage::FindAreaAt(double x, double y) const
{
    CPageArea* found = nullptr;
    double smallest = 0;
    for (int i = GetAreaCount() - 1; i >= 0; i--) {
        CPageArea* area = m_areas[i].get();
        if (!area->Contains(x, y))
            continue;
        const double size =
            std::fabs(area->GetRight() - area->GetLeft()) * std::fabs(area->GetBottom() - area->GetTop());
        if (!found || size < smallest) {
            found = area;
            smallest = size;
        }
    }
    return found;
}

// Edits the first area in page order that contains the point, which is the rearmost where several
// overlap. FindAreaAt chooses by size instead, so the two can give different areas.
void CLayoutPage::EditAreaAt(double x, double y)
{
    for (auto& area : m_areas) {
        if (!area->Contains(x, y))
            continue;
        // Help in the area's dialog is the help of Properties, which opens
        // the same dialog.
        SetHelpContext(kAreaPropertiesCommand, nullptr);
        const CString label = "Edit " + area->GetTypeName();
        // The undo step is recorded before the dialog can alter the area.
        RecordUndoStep(label.GetString(), TRUE);
        area->Edit();
        return;
    }
}

BOOL CLayoutPage::Save(CStream* stream) const
{
    {
        // The braces end this chunk before the next one opens, so the chunks follow one another
        // and are not nested.
        CChunkWriter chunk(stream, LAYOUT_PAGE_AREAS_TAG);
        WriteInt(stream, GetAreaCount());
        for (const auto& area : m_areas) {
            // The kind comes ahead of the area's own data because Load needs it to create the
            // right object before that object can read the rest.
            WriteInt(stream, area->GetKind());
            area->Save(stream);
        }
    }
    for (const auto& object : m_objects) {
        CChunkWriter chunk(stream, LAYOUT_PAGE_OBJECT_TAG);
        WriteBytes(stream, object.data(), (int)object.size());
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CLayoutPage::Load(CStream* stream)
{
    Clear();
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == LAYOUT_PAGE_AREAS_TAG) {
            int count = 0;
            ReadInt(body, &count);
            // Every area takes at least its kind and an end marker.
            for (int i = 0; i < count && GetStreamLength(body) - TellStream(body) >= 8; i++) {
                int kind = -1;
                ReadInt(body, &kind);
                // An unknown kind yields no object to read its data, so the start of the next area
                // cannot be found and reading stops. The areas read so far are kept.
                std::unique_ptr<CPageArea> area(CreatePageAreaOfKind(kind));
                if (!area)
                    break;
                area->Load(body);
                m_areas.push_back(std::move(area));
            }
        } else if (tag == LAYOUT_PAGE_OBJECT_TAG) {
            // Object data is held as plain bytes, and Save writes it back in a chunk of its own
            // without interpreting it.
            std::vector<BYTE> object((size_t)std::max(0, GetStreamLength(body)));
            ReadBytes(body, object.data(), (int)object.size());
            m_objects.push_back(std::move(object));
        }
    });
    return TRUE;
}

// ---- CPageLayout ----

CPageLayout::~CPageLayout() = default;

void CPageLayout::Clear()
{
    CPageAreaTool::Reset();
    m_pages.clear();
}

CLayoutPage* CPageLayout::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[index].get() : nullptr;
}

void CPageLayout::AfterPageChange(BOOL redraw)
{
    if (redraw)
        Redraw();
    RefreshPagePane();
}

// Stores the index unchecked and does not redraw, so callers check the range and follow with
// AfterPageChange or a redraw. The tool is reset first because its drag refers to the selection of
// the page being left.
void CPageLayout::SetCurrentPage(int index)
{
    CPageAreaTool::Reset();
    TransferPageItems(m_currentPage, FALSE);
    m_currentPage = index;
    TransferPageItems(m_currentPage, TRUE);
    RefreshPagePane();
}

void CPageLayout::NextPage()
{
    if (m_currentPage >= GetPageCount() - 1)
        return;
    SetCurrentPage(m_currentPage + 1);
    AfterPageChange(TRUE);
}

void CPageLayout::PreviousPage()
{
    if (m_currentPage <= 0)
        return;
    // The stored index can lie past the last page, since Load takes it as read. With 3 pages and
    // index 9, the smaller of 8 and 2 leads to the last page, index 2.
    SetCurrentPage(std::min(m_currentPage - 1, GetPageCount() - 1));
    AfterPageChange(TRUE);
}

void CPageLayout::FirstPage()
{
    if (m_currentPage <= 0)
        return;
    SetCurrentPage(0);
    AfterPageChange(TRUE);
}

void CPageLayout::LastPage()
{
    if (m_currentPage >= GetPageCount() - 1)
        return;
    SetCurrentPage(GetPageCount() - 1);
    AfterPageChange(TRUE);
}

void CPageLayout::AddPage()
{
    InsertPage(GetPageCount(), new CLayoutPage(GetDocument()));
}

void CPageLayout::InsertNewPage(int index)
{
    // Tested before the page is made, as constructing one may already resize the grid.
    if (index < 0 || index > GetPageCount())
        return;
    InsertPage(index, new CLayoutPage(GetDocument()));
}

void CPageLayout::InsertPage(int index, CLayoutPage* page)
{
    // Ownership is taken at once, so a page refused for a bad index is deleted here and the caller
    // must not use it again. An accepted page becomes the current one.
    std::unique_ptr<CLayoutPage> owned(page);
    if (!page || index < 0 || index > GetPageCount())
        return;
    CPageAreaTool::Reset();
    TransferPageItems(m_currentPage, FALSE);
    m_pages.emplace(m_pages.begin() + index, owned.release());
    m_currentPage = index;
    TransferPageItems(m_currentPage, TRUE);
    AfterPageChange(TRUE);
}

void CPageLayout::RemovePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    CPageAreaTool::Reset();
    TransferPageItems(m_currentPage, FALSE);
    m_pages.erase(m_pages.begin() + index);
    // Removing a page before the current one moves the index down with its page: from 3 to 2 when
    // page 1 goes. If the current page itself goes, the one before it becomes current, or the new
    // first page if there was none.
    if (m_currentPage >= index)
        m_currentPage = std::max(0, m_currentPage - 1);
    TransferPageItems(m_currentPage, TRUE);
    AfterPageChange(TRUE);
}

void CPageLayout::TransferPageItems(int, BOOL)
{
    // The page keeps its objects itself: there is no container on this
    // system to hand them to.
}

void CPageLayout::ReplaceLinkedAreas(const CPageArea& model, int linkId)
{
    for (auto& page : m_pages)
        page->ReplaceLinkedAreas(model, linkId);
}

BOOL CPageLayout::Save(CStream* stream)
{
    WriteCountedChunk(stream, LAYOUT_PAGES_TAG, m_pages, &CLayoutPage::Save);
    {
        CChunkWriter chunk(stream, LAYOUT_CURRENT_PAGE_TAG);
        WriteInt(stream, m_currentPage);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

void CPageLayout::AskToStoreShownFiles()
{
    // A layout keeps the copies of its areas' files that its file brought,
    // and an area read from a layout file never stores what it read from
    // the file it names: a layout made elsewhere must not carry files of
    // this disk away in its next save. Yet such an area shows (and prints)
    // that file once it changed, and saving the older copy without a word
    // left the saved layout unlike what was shown, the user's later edits
    // lost once the file is gone. So the user is asked, with the names.
    std::vector<CPageArea*> areas;
    std::vector<std::string> names;
    for (const auto& page : m_pages) {
        for (int i = 0; i < page->GetAreaCount(); i++) {
            CPageArea* area = page->GetArea(i);
            if (!area || !area->ShowsUncarriedFile())
                continue;
            // Areas are collected without exception but names only once, so a file shown by three
            // areas is listed once and stored for all three.
            areas.push_back(area);
            const std::string name = DisplayFormOfPaths(area->GetName().GetString());
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    }
    if (areas.empty())
        return;
    std::string text = "This layout shows these files from this computer:\n";
    for (const std::string& name : names)
        text += "\n" + name;
    text += "\n\nStore what they hold now in the layout?";
    if (!AskYesNo("Save Page Layout", text.c_str()))
        return;
    // Giving an area the name it already has is the whole action here, so the storing rests on
    // what SetName does. The name is passed as a separate CString, not as the area's own member.
    for (CPageArea* area : areas)
        area->SetName(CString(area->GetName()));
}

BOOL CPageLayout::Load(CStream* stream)
{
    Clear();
    BOOL pagesRead = FALSE;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        // Only the first pages chunk counts; another one would append its pages to those already
        // read.
        if (tag == LAYOUT_PAGES_TAG && !pagesRead) {
            pagesRead = TRUE;
            int count = 0;
            ReadInt(body, &count);
            // Every page takes at least its end marker.
            for (int i = 0; i < count && GetStreamLength(body) - TellStream(body) >= 4; i++) {
                // FALSE keeps each page from querying the printer and resizing the grid; that is
                // done once after the loop.
                auto page = std::make_unique<CLayoutPage>(GetDocument(), FALSE);
                page->Load(body);
                m_pages.push_back(std::move(page));
            }
        } else if (tag == LAYOUT_CURRENT_PAGE_TAG) {
            ReadInt(body, &m_currentPage);
        }
    });
    // The grid follows the printer once for all the pages read.
    if (!m_pages.empty() && GetDocument() && GetDocument()->IsPageLayoutType())
        m_pages.front()->SyncChartToPrinter();
    TransferPageItems(m_currentPage, TRUE);
    RefreshPagePane();
    return TRUE;
}

// ---- selection and arrangement ----

CLayoutPage* CPageLayout::SelectionPage() const
{
    return GetCurrentPage();
}

int CPageLayout::GetSelectedAreaCount() const
{
    CLayoutPage* page = SelectionPage();
    int count = 0;
    for (int i = 0; page && i < page->GetAreaCount(); i++)
        if (page->GetArea(i)->GetSelected())
            count++;
    return count;
}

void CPageLayout::DeselectAll()
{
    CLayoutPage* page = SelectionPage();
    for (int i = 0; page && i < page->GetAreaCount(); i++)
        page->GetArea(i)->SetSelected(FALSE);
}

// Gives the smallest rectangle around the selected areas, also when an area's edges are stored in
// reverse. If nothing is selected it returns FALSE and leaves the outputs as they were.
BOOL CPageLayout::GetSelectionBounds(double* minX, double* minY, double* maxX, double* maxY) const
{
    CLayoutPage* page = SelectionPage();
    BOOL any = FALSE;
    double l = 0, t = 0, r = 0, b = 0;
    for (int i = 0; page && i < page->GetAreaCount(); i++) {
        const CPageArea* a = page->GetArea(i);
        if (!a->GetSelected())
            continue;
        const double x0 = std::min(a->GetLeft(), a->GetRight()), x1 = std::max(a->GetLeft(), a->GetRight());
        const double y0 = std::min(a->GetTop(), a->GetBottom()), y1 = std::max(a->GetTop(), a->GetBottom());
        l = any ? std::min(l, x0) : x0;
        t = any ? std::min(t, y0) : y0;
        r = any ? std::max(r, x1) : x1;
        b = any ? std::max(b, y1) : y1;
        any = TRUE;
    }
    if (any) {
        *minX = l;
        *minY = t;
        *maxX = r;
        *maxY = b;
    }
    return any;
}

BOOL CPageLayout::SelectAreasInRect(double left, double top, double right, double bottom)
{
    CLayoutPage* page = SelectionPage();
    if (!page)
        return FALSE;
    BOOL any = FALSE;
    for (int i = 0; i < page->GetAreaCount(); i++) {
        CPageArea* a = page->GetArea(i);
        // Sets the flag both ways, so the new selection replaces the old one.
        a->SetSelected(a->IsInside(left, top, right, bottom));
        any = any || a->GetSelected();
    }
    if (!any) {
        // When the rectangle takes in no area, the one under its top left corner is chosen. This
        // is how a plain click, whose rectangle is empty, selects.
        if (CPageArea* a = page->FindAreaAt(left, top)) {
            a->SetSelected(TRUE);
            any = TRUE;
        }
    }
    return any;
}

// Carries the selected areas from one rectangle to another, keeping their places within it. Going
// from 1..3 to 2..6, an edge at 2 lands at 2 + (2 - 1) * 4 / 2 = 4. The same map serves moves,
// where both rectangles are about the same size.
void CPageLayout::MapSelectedAreas(double fromLeft, double fromTop, double fromRight, double fromBottom,
                                   double toLeft, double toTop, double toRight, double toBottom)
{
    CLayoutPage* page = SelectionPage();
    auto map = [](double v, double from0, double from1, double to0, double to1) {
        // A source with almost no extent cannot be scaled without dividing by about zero, so its
        // edges are only shifted.
        if (std::fabs(from1 - from0) >= 0.00001)
            return to0 + (v - from0) * (to1 - to0) / (from1 - from0);
        return v - from0 + to0;
    };
    for (int i = 0; page && i < page->GetAreaCount(); i++) {
        CPageArea* a = page->GetArea(i);
        if (!a->GetSelected())
            continue;
        a->SetLeft(map(a->GetLeft(), fromLeft, fromRight, toLeft, toRight));
        a->SetRight(map(a->GetRight(), fromLeft, fromRight, toLeft, toRight));
        a->SetTop(map(a->GetTop(), fromTop, fromBottom, toTop, toBottom));
        a->SetBottom(map(a->GetBottom(), fromTop, fromBottom, toTop, toBottom));
        // Dragging a handle past the opposite side gives a target with swapped edges, so the area
        // is normalised once all four edges are set.
        a->Normalize();
    }
}

// Both sizes stay at 1 inch if there is no printer. Otherwise dots are divided by dots per inch,
// 4800 / 600 = 8 inches, and held between 1 and 9999.
void GetPrintablePageInches(double* width, double* height)
{
    *width = *height = 1.0;
    HDC printer = CreatePrinterDC();
    if (!printer)
        return;
    const int lpx = std::max(1, ::GetDeviceCaps(printer, LOGPIXELSX));
    const int lpy = std::max(1, ::GetDeviceCaps(printer, LOGPIXELSY));
    *width = std::clamp((double)::GetDeviceCaps(printer, HORZRES) / lpx, 1.0, 9999.0);
    *height = std::clamp((double)::GetDeviceCaps(printer, VERTRES) / lpy, 1.0, 9999.0);
    DeletePrinterDC(printer);
}

BOOL CPageLayout::CanAlign(UINT command) const
{
    const int n = GetSelectedAreaCount();
    switch (command) {
    // Centring on the page makes sense for a single area. Even spacing needs three, as the outer
    // two stay put, and the remaining commands compare areas with each other and need two.
    case 4469: case 4470: return n >= 1;
    case 4471: case 4472: return n >= 3;
    case 4465: case 4466: case 4467: case 4468: case 4473: case 4474: case 4475: return n >= 2;
    default: return FALSE;
    }
}

void CPageLayout::AlignSelectedAreas(UINT command)
{
    CLayoutPage* page = SelectionPage();
    if (!page || GetSelectedAreaCount() == 0)
        return;
    std::vector<CPageArea*> selected;
    for (int i = 0; i < page->GetAreaCount(); i++)
        if (page->GetArea(i)->GetSelected())
            selected.push_back(page->GetArea(i));
    // The reference for equal sizes is the selected area furthest to the front, not the one
    // selected last. The count test above guarantees that the list is not empty.
    const CPageArea* reference = selected.back();
    const double refWidth = reference->GetRight() - reference->GetLeft();
    const double refHeight = reference->GetBottom() - reference->GetTop();
    double pageWidth = 1, pageHeight = 1;
    GetPrintablePageInches(&pageWidth, &pageHeight);
    const int k = (int)selected.size();
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Bounds and totals are taken before anything moves, so each area is placed against the
    // original selection.
    GetSelectionBounds(&minX, &minY, &maxX, &maxY);
    double totalWidth = 0, totalHeight = 0;
    for (const CPageArea* a : selected) {
        totalWidth += a->GetRight() - a->GetLeft();
        totalHeight += a->GetBottom() - a->GetTop();
    }
    if (command == 4471 || command == 4472) {
        const bool across = command == 4471;
        // Ranked by the leading edge; equal edges keep the page order.
        std::vector<CPageArea*> ranked = selected;
        std::stable_sort(ranked.begin(), ranked.end(), [across](const CPageArea* a, const CPageArea* b) {
            return across ? a->GetLeft() < b->GetLeft() : a->GetTop() < b->GetTop();
        });
        // The space left between the outer edges is shared equally. Widths 1, 2 and 1 across a
        // span of 10 leave 6, so the gap is 3 and the areas start at 0, 4 and 9. Where the areas
        // need more room than the span, the gap is negative and they overlap evenly.
        const double gap = k > 1 ? ((across ? maxX - minX - totalWidth : maxY - minY - totalHeight) / (k - 1)) : 0;
        double before = 0;
        for (int r = 0; r < k; r++) {
            CPageArea* a = ranked[r];
            const double size = across ? a->GetRight() - a->GetLeft() : a->GetBottom() - a->GetTop();
            const double start = (across ? minX : minY) + r * gap + before;
            if (across) {
                a->SetLeft(start);
                a->SetRight(start + size);
            } else {
                a->SetTop(start);
                a->SetBottom(start + size);
            }
            before += size;
        }
    } else {
        for (CPageArea* a : selected) {
            // Sizes are read before the edges move, because setting one edge would change the
            // difference.
            const double w = a->GetRight() - a->GetLeft(), h = a->GetBottom() - a->GetTop();
            switch (command) {
            case 4465:
                a->SetTop(minY);
                a->SetBottom(minY + h);
                break;
            case 4466:
                a->SetTop(maxY - h);
                a->SetBottom(maxY);
                break;
            case 4467:
                a->SetLeft(minX);
                a->SetRight(minX + w);
                break;
            case 4468:
                a->SetLeft(maxX - w);
                a->SetRight(maxX);
                break;
            case 4469: {
                // One shift for all areas centres the selection as a group and keeps its
                // arrangement. On a page 11 inches high, a selection from 1 to 4 shifts by 5.5 -
                // 2.5 = 3 and ends up at 4 to 7.
                const double shift = pageHeight / 2 - (minY + maxY) / 2;
                a->SetTop(a->GetTop() + shift);
                a->SetBottom(a->GetBottom() + shift);
                break;
            }
            case 4470: {
                const double shift = pageWidth / 2 - (minX + maxX) / 2;
                a->SetLeft(a->GetLeft() + shift);
                a->SetRight(a->GetRight() + shift);
                break;
            }
            // The left edge stays and the right one gives way, so areas grow or shrink in place.
            case 4473: a->SetRight(a->GetLeft() + refWidth); break;
            case 4474: a->SetBottom(a->GetTop() + refHeight); break;
            case 4475:
                a->SetRight(a->GetLeft() + refWidth);
                a->SetBottom(a->GetTop() + refHeight);
                break;
            default: break;
            }
        }
    }
    SetActiveDocumentChanged(TRUE);
    Redraw();
}

void CPageLayout::EditSelectedArea()
{
    CLayoutPage* page = SelectionPage();
    if (!page || GetSelectedAreaCount() != 1)
        return;
    for (int i = 0; i < page->GetAreaCount(); i++)
        if (page->GetArea(i)->GetSelected()) {
            page->GetArea(i)->Edit();
            return;
        }
}

// Selected areas go to the start of the list in the order they had, with i as the next free place.
// From A, B, C, D with B and D selected comes B, D, A, C. An area moves only towards the start, so
// those after j keep their index and the loop skips none.
void CPageLayout::MoveSelectedToBack()
{
    CLayoutPage* page = SelectionPage();
    if (!page)
        return;
    int i = 0;
    for (int j = 0; j < page->GetAreaCount(); j++) {
        if (!page->GetArea(j)->GetSelected())
            continue;
        page->InsertArea(i++, page->RemoveArea(j));
        Redraw();
    }
}

// The mirror of MoveSelectedToBack, working from the end so that the order among the selected
// areas survives. A, B, C, D with A and C selected becomes B, D, A, C. The target is a - 1 because
// the list is one shorter once the area has been taken out.
void CPageLayout::MoveSelectedToFront()
{
    CLayoutPage* page = SelectionPage();
    if (!page)
        return;
    int a = page->GetAreaCount();
    for (int n = page->GetAreaCount() - 1; n >= 0; n--) {
        if (!page->GetArea(n)->GetSelected())
            continue;
        page->InsertArea(a - 1, page->RemoveArea(n));
        a--;
        Redraw();
    }
}

void CPageLayout::CopySelectedAreas()
{
    CLayoutPage* page = SelectionPage();
    if (!page)
        return;
    // Having no document, this page neither resizes the grid nor marks anything as changed. It
    // receives clones and deletes them when the function ends.
    CLayoutPage copy(nullptr);
    for (int i = 0; i < page->GetAreaCount(); i++)
        if (page->GetArea(i)->GetSelected())
            copy.AddArea(page->GetArea(i)->Clone(), FALSE);
    CopyPageAreaToClipboard(&copy);
}

void CPageLayout::CutSelectedAreas()
{
    CLayoutPage* page = SelectionPage();
    if (!page)
        return;
    CLayoutPage cut(nullptr);
    for (int i = 0; i < page->GetAreaCount();) {
        if (!page->GetArea(i)->GetSelected()) {
            i++;
            continue;
        }
        // The area itself changes pages here, without a clone. The index stays put because the
        // next area slides into the freed slot.
        cut.AddArea(page->RemoveArea(i), FALSE);
        Redraw();
    }
    CopyPageAreaToClipboard(&cut);
}

void CPageLayout::PasteAreas()
{
    CLayoutPage* page = SelectionPage();
    if (!page)
        return;
    std::unique_ptr<CLayoutPage> pasted(PastePageAreaFromClipboard());
    // The old selection goes even if the clipboard holds no areas. After a paste, just the pasted
    // areas are selected and can be moved at once.
    DeselectAll();
    if (!pasted)
        return;
    while (pasted->GetAreaCount() > 0) {
        // Taking areas from the front of the temporary page keeps their order, and the selection
        // flag is set last because AddArea clears it.
        CPageArea* area = pasted->RemoveArea(0);
        page->AddArea(area, FALSE);
        area->SetSelected(TRUE);
    }
    Redraw();
}

void CPageLayout::DeleteSelectedAreas()
{
    CLayoutPage* page = SelectionPage();
    if (!page)
        return;
    for (int i = 0; i < page->GetAreaCount();) {
        if (!page->GetArea(i)->GetSelected()) {
            i++;
            continue;
        }
        // RemoveArea hands over ownership, so the area must be deleted here. As in cutting, the
        // index advances only past areas that stay.
        delete page->RemoveArea(i);
        Redraw();
    }
}

// ---- tiling and inserting pages ----

void TileDesignArea(CPageLayout& layout, CDesignKeyPageArea* area, int pages)
{
    // The file name and old tile count are what identify the tiles of one set, so both are read
    // before SetTile changes the count.
    const CString name = area->GetName();
    const int oldCount = area->GetTileCount();
    auto tiledArea = [&name](CLayoutPage* page, int count) -> CDesignKeyPageArea* {
        for (int i = 0; page && i < page->GetAreaCount(); i++) {
            auto* a = dynamic_cast<CDesignKeyPageArea*>(page->GetArea(i));
            if (a && a->GetName() == name && a->GetTileCount() == count)
                return a;
        }
        return nullptr;
    };
    // An area already in tiles first loses the pages of its old set, or they would remain beside
    // the new ones. The loop runs backwards so that a removal does not disturb the indexes still
    // to be visited.
    if (oldCount != 1) {
        CLayoutPage* model = layout.GetCurrentPage();
        for (int i = layout.GetPageCount() - 1; i >= 0; i--) {
            CLayoutPage* page = layout.GetPage(i);
            if (page != model && tiledArea(page, oldCount)) {
                layout.RemovePage(i);
                // The model keeps being current.
                for (int j = 0; j < layout.GetPageCount(); j++)
                    if (layout.GetPage(j) == model)
                        layout.SetCurrentPage(j);
            }
        }
    }
    // Done before the page is copied, so that each copy holds a tile with the new count, which the
    // lookup below searches for.
    area->SetTile(1, pages);
    const int modelIndex = layout.GetCurrentPageIndex();
    CLayoutPage* model = layout.GetPage(modelIndex);
    if (!model)
        return;
    for (int i = 2; i <= pages; i++) {
        auto* copy = new CLayoutPage(*model);
        if (CDesignKeyPageArea* tile = tiledArea(copy, pages))
            tile->SetTile(i, pages);
        // The copies follow the model in tile order: with the model at 2 and three tiles, they go
        // to 3 and 4. The model's index was taken beforehand because each insertion makes the new
        // page current; the model pointer stays valid, as the list holds pointers to pages.
        layout.InsertPage(modelIndex + i - 1, copy);
    }
}

void InsertLayoutPages(CPageLayout& layout, int index, int count, BOOL duplicate, int duplicateIndex)
{
    const int first = index;
    for (int n = 0; n < count; n++) {
        CLayoutPage* page = nullptr;
        if (duplicate) {
            CLayoutPage* source = layout.GetPage(duplicateIndex);
            // If there is no page at the index to duplicate, a blank one is inserted, so the
            // number of pages added stays the same.
            page = source ? new CLayoutPage(*source) : new CLayoutPage(layout.GetDocument());
        } else {
            page = new CLayoutPage(layout.GetDocument());
        }
        layout.InsertPage(index, page);
        // An insertion at or before the source pushes it one place on. With the source at 3 and an
        // insertion at 2 it is found at 4 next time; without this, the second copy could come from
        // another page.
        if (duplicate && duplicateIndex >= index)
            duplicateIndex++;
        index++;
    }
    // InsertPage leaves the last new page current, so the view is brought back to the first of
    // them.
    if (count > 0)
        layout.SetCurrentPage(first);
    RequestViewRedraw();
}
