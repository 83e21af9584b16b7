/*
 * Keeps a stack of text areas, lays them out in printer pixels and draws that layout scaled into a
 * device rectangle. Changes either mark the whole layout as stale or note single cells; Layout,
 * which Draw calls first, then redoes everything or just those cells and stacks the areas again
 * from the top. The layout is kept with the size and resolution it was made for, and a difference
 * in these also forces a new one. Editing runs on a deep copy that replaces the original on OK.
 * Saving and loading use tagged chunks, and loading also accepts a tag that saving does not write.
 */
#include "printing/layout/text_page_area.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "platform/gdi/cdc.h"
#include "printing/layout/page_layout.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"
#include "printing/printer_dc.h"
#include "text/areas/text_area.h"
#include "text/areas/text_area_dialog.h"
#include "text/areas/text_paragraph.h"
#include "text/areas/text_transform.h"
#include "text/areas/text_units.h"
#include "threads/chunk_reading.h"
#include "view/tavel_view.h"

#include <algorithm>

namespace {

constexpr int kMinStoredAreaBytes = 4;

} // namespace

// Starts with one text area, so that SetPlainText has somewhere to put its text.
CTextPageArea::CTextPageArea() : CPageArea(0, 0, 1, 1)
{
    m_areas.push_back(std::make_unique<CTextArea>());
}

CTextPageArea::CTextPageArea(double left, double top, double right, double bottom) : CTextPageArea()
{
    SetRect(left, top, right, bottom);
}

CTextPageArea::~CTextPageArea() = default;

// The members start from their defaults and the assignment then fills them, so the deep copy is
// written in one place.
CTextPageArea::CTextPageArea(const CTextPageArea& other) : CPageArea(other)
{
    *this = other;
}

CTextPageArea& CTextPageArea::operator=(const CTextPageArea& other)
{
    if (this == &other)
        return *this;
    CPageArea::operator=(other);
    m_laidOut = other.m_laidOut;
    m_editing = other.m_editing;
    m_fitHeight = other.m_fitHeight;
    m_orientation = other.m_orientation;
    m_layoutWidth = other.m_layoutWidth;
    m_layoutHeight = other.m_layoutHeight;
    m_layoutDpiX = other.m_layoutDpiX;
    m_layoutDpiY = other.m_layoutDpiY;
    // A copy is laid out afresh. The changed cells are not copied, because the whole layout this
    // forces covers them and clears the list.
    m_needsLayout = TRUE;
    m_areas.clear();
    for (const auto& a : other.m_areas)
        m_areas.push_back(std::make_unique<CTextArea>(*a));
    return *this;
}

CTextArea* CTextPageArea::GetTextArea(int index) const
{
    return index >= 0 && index < GetAreaCount() ? m_areas[index].get() : nullptr;
}

// Relies on the tops set by Layout, in printer pixels and rising down the stack. With tops 0, 40
// and 90, a y of 60 gives area 1. A y above the first area, or an empty stack, gives 0.
int CTextPageArea::FindAreaAt(int, int y) const
{
    int found = 0;
    for (int i = 0; i < GetAreaCount(); i++) {
        if (m_areas[i]->GetTop() <= y)
            found = i;
    }
    return found;
}

// Takes ownership of the area. An index outside the stack is moved to the nearest end. The layout
// is not marked as stale here; SetNeedsLayout does that.
void CTextPageArea::InsertArea(int index, CTextArea* area)
{
    index = std::clamp(index, 0, GetAreaCount());
    m_areas.emplace(m_areas.begin() + index, area);
}

void CTextPageArea::AddArea(CTextArea* area)
{
    m_areas.emplace_back(area);
}

void CTextPageArea::RemoveArea(int index)
{
    if (index >= 0 && index < GetAreaCount())
        m_areas.erase(m_areas.begin() + index);
}

void CTextPageArea::NormaliseAll(BOOL all)
{
    for (auto& a : m_areas)
        a->Normalise(all);
}

// The test itself empties out cells: RemoveEmptyCells works on each area and an area for which it
// returns FALSE is erased. FALSE from this method means that no area is left.
BOOL CTextPageArea::RemoveEmptyAreas()
{
    m_areas.erase(std::remove_if(m_areas.begin(), m_areas.end(), [](const auto& a) { return !a->RemoveEmptyCells(); }),
                  m_areas.end());
    return !m_areas.empty();
}

void CTextPageArea::SetRotation(int orientation)
{
    // Keeps the value to 0..3 quarter turns: 5 becomes 1 and -1 becomes 3.
    m_orientation = orientation & 3;
    m_needsLayout = TRUE;
}

// The width the text runs across, before turning. In a rectangle 4 inches wide and 2 high,
// orientation 1 gives a content width of 2 and a height of 4.
double CTextPageArea::GetContentWidthInches() const
{
    return m_orientation == 1 || m_orientation == 3 ? GetBottom() - GetTop() : GetRight() - GetLeft();
}

double CTextPageArea::GetContentHeightInches() const
{
    return m_orientation == 1 || m_orientation == 3 ? GetRight() - GetLeft() : GetBottom() - GetTop();
}

void CTextPageArea::SetFont(const CFontDescription& description)
{
    for (auto& a : m_areas)
        a->SetFontForAll(description);
}

void CTextPageArea::SetPlainText(const CString& text)
{
    CTextArea* area = GetTextArea(0);
    CTextCell* cell = area ? area->GetCell(0) : nullptr;
    if (!cell)
        return;
    const char* s = text.GetString();
    const int length = text.GetLength();
    // Characters go to the last paragraph, so an empty cell needs one first. In a cell that has
    // text, the first line continues its last paragraph.
    if (cell->GetParagraphCount() == 0)
        cell->AddParagraph(new CTextParagraph);
    for (int i = 0; i < length; i++) {
        const char c = s[i];
        if (c == '\r' || c == '\n') {
            // CR LF and LF CR are one break.
            if (i + 1 < length && (s[i + 1] == '\r' || s[i + 1] == '\n') && s[i + 1] != c)
                i++;
            cell->AddParagraph(new CTextParagraph);
            continue;
        }
        // The cast keeps characters above 127 from turning negative where char is signed.
        cell->GetParagraph(cell->GetParagraphCount() - 1)->InsertChar(-1, (unsigned char)c);
    }
    m_needsLayout = TRUE;
}

CString CTextPageArea::GetPlainText() const
{
    CString text;
    for (const auto& a : m_areas)
        text += a->GetText();
    return text;
}

void CTextPageArea::SetRect(double left, double top, double right, double bottom)
{
    SetLeft(left);
    SetTop(top);
    SetRight(right);
    SetBottom(bottom);
}

// A cell is noted once however often it changes, so that it is laid out once.
void CTextPageArea::MarkCellChanged(int area, int cell)
{
    const std::pair<int, int> changed(area, cell);
    if (std::find(m_changedCells.begin(), m_changedCells.end(), changed) == m_changedCells.end())
        m_changedCells.push_back(changed);
}

// Without a printer context the stale marks stay set, so a later call tries again.
BOOL CTextPageArea::Layout()
{
    if (m_needsLayout)
        NormaliseAll(TRUE);
    HDC printer = CreatePrinterDC();
    if (!printer)
        return FALSE;
    // The context may be the one a page prints on: borrowed, never
    // attached, so that its owner keeps it.
    CDC* dc = CDC::FromHandle(printer);
    const int dpiX = GetPrintLogPixelsX(dc), dpiY = GetPrintLogPixelsY(dc);
    // The rectangle in printer pixels: 2.5 inches at 600 dpi is 1500.
    const int w = text_units::Truncate((GetRight() - GetLeft()) * dpiX);
    const int h = text_units::Truncate((GetBottom() - GetTop()) * dpiY);
    const bool whole = m_needsLayout || !m_laidOut || w != m_layoutWidth || h != m_layoutHeight ||
                       dpiX != m_layoutDpiX || dpiY != m_layoutDpiY;
    // The short path, for changes inside cells at an unchanged size and resolution. Indexes that
    // no longer lead to a cell are passed over.
    if (!whole && !m_changedCells.empty()) {
        for (const auto& [areaIndex, cellIndex] : m_changedCells) {
            CTextArea* area = GetTextArea(areaIndex);
            CTextCell* cell = area ? area->GetCell(cellIndex) : nullptr;
            if (!cell)
                continue;
            cell->Normalise(TRUE);
            area->LayoutCell(dc, cellIndex);
        }
        // The areas below a taller or lower one move.
        int y = 0;
        for (auto& a : m_areas) {
            a->SetTop(y);
            const CTextCell* last = a->GetCell(a->GetCellCount() - 1);
            y += last ? last->y + last->height : 0;
        }
    }
    // Cleared on both paths, since a whole layout covers the noted cells too.
    m_changedCells.clear();
    if (whole) {
        m_layoutWidth = w;
        m_layoutHeight = h;
        m_layoutDpiX = dpiX;
        m_layoutDpiY = dpiY;
        m_laidOut = TRUE;
        m_needsLayout = FALSE;
        for (auto& a : m_areas)
            a->ClearLayout();
        const CTextTransform frame(m_orientation, w, h);
        int y = 0;
        for (auto& a : m_areas) {
            a->SetTop(y);
            y += a->Layout(dc, frame.GetContentWidth(), frame.GetContentHeight());
        }
        // Turns the stacked height back into inches: 900 pixels at 600 dpi set the bottom 1.5
        // inches below the top. m_layoutHeight still holds the earlier height, so if the new one
        // differs the next call lays out everything again.
        if (m_fitHeight && dpiY > 0) {
            SetBottom(GetTop() + (double)y / dpiY);
            m_fitHeight = FALSE;
            RequestViewRedraw();
        }
    }
    DeletePrinterDC(printer);
    return TRUE;
}

void CTextPageArea::Draw(COutputDevice* device, int left, int top, int right, int bottom)
{
    // Quick redraw shows every area as its placeholder on screen; the text
    // being edited still shows.
    if (!device->IsPrinting() && GetQuickRedrawMode() == 2 && !m_editing) {
        DrawPlaceholder(device, left, top, right, bottom);
        return;
    }
    // The result is not needed: without a printer an earlier layout can still be drawn, and the
    // check below stops when there is none. It also keeps the scale from dividing by zero.
    Layout();
    if (!m_laidOut || m_layoutWidth <= 0)
        return;
    CPrintMetricsOverride saved;
    PushPrintMetricsOverride(&saved, device->GetSafeHdc(), left, top, right, bottom);
    // Text being edited is drawn upright, whatever its orientation.
    const int rotation = m_editing ? 0 : m_orientation;
    const CTextTransform frame(rotation, left, top, right - left, bottom - top);
    // Device units per layout pixel: a layout 1200 pixels wide drawn 300 units wide has scale
    // 0.25.
    double scale = (double)(right - left) / m_layoutWidth;
    // An upright drawing of text turned by 90 or 270 degrees has its sides swapped, so the device
    // height now matches the layout width.
    if (m_editing && (m_orientation == 1 || m_orientation == 3))
        scale = (double)(bottom - top) / m_layoutWidth;
    int y = top;
    // Each area returns the y at which the next one starts.
    for (auto& a : m_areas)
        y = a->Draw(device, frame, left, y, right, bottom, scale, m_editing);
    PopPrintMetricsOverride(&saved);
}

BOOL CTextPageArea::RunDialog(CWnd* parent)
{
    // The dialog changes the copy, so Cancel leaves this area untouched. Taking the copy over also
    // marks the layout as stale.
    CTextPageArea copy(*this);
    CTextAreaDlg dialog(&copy, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    *this = copy;
    return TRUE;
}

void CTextPageArea::Edit()
{
    if (!RunDialog(AfxGetMainWnd()))
        return;
    CTavelDoc* document = GetActiveDocument();
    const int link = GetLinkId();
    // The question appears only for link ids 1, 2 and 3; other areas are edited alone.
    if (document && (link == 1 || link == 2 || link == 3) &&
        AskYesNo("Update Cards", "Do you wish the edits to be repeated across the other (if any) cards?")) {
        // A separate copy is the model, so replacing areas in the layout cannot alter it midway.
        const CTextPageArea model(*this);
        document->GetPageLayout().ReplaceLinkedAreas(model, link);
    }
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
}

BOOL CTextPageArea::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, TEXT_PAGE_AREA_FIRST_TAG);
        SaveCommon(stream);
    }
    WriteCountedChunk(stream, TEXT_PAGE_AREA_AREAS_TAG, m_areas, &CTextArea::Save);
    {
        CChunkWriter chunk(stream, TEXT_PAGE_AREA_ORIENTATION_TAG);
        WriteInt(stream, m_orientation);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CTextPageArea::Load(CStream* stream)
{
    // Forces a whole layout of the loaded text. The areas are cleared as well, so the
    // constructor's area does not stay in front of the loaded ones.
    m_laidOut = FALSE;
    m_areas.clear();
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == TEXT_PAGE_AREA_FIRST_TAG) {
            LoadCommon(body);
        }
        else if (tag == TEXT_PAGE_AREA_AREAS_TAG) {
            const int count = ReadBoundedCount(body, kMinStoredAreaBytes);
            // Stops at the end of the chunk even if the stored count promises more areas.
            for (int i = 0; i < count && TellStream(body) < GetStreamLength(body); i++) {
                auto area = std::make_unique<CTextArea>();
                area->Load(body);
                m_areas.push_back(std::move(area));
            }
        }
        else if (tag == TEXT_PAGE_AREA_OLD_TAG) {
            auto area = std::make_unique<CTextArea>();
            CTextCell* cell = area->GetCell(0);
            const int count = ReadBoundedCount(body, 4);
            for (int i = 0; i < count && TellStream(body) < GetStreamLength(body); i++) {
                auto* paragraph = new CTextParagraph;
                paragraph->Load(body);
                cell->AddParagraph(paragraph);
            }
            m_areas.push_back(std::move(area));
        }
        else if (tag == TEXT_PAGE_AREA_ORIENTATION_TAG) {
            int orientation = 0;
            ReadInt(body, &orientation);
            // Masked as in SetRotation, so a stored value outside 0..3 cannot get in. Without this
            // chunk the orientation stays as it was.
            m_orientation = orientation & 3;
        }
    });
    return TRUE;
}
