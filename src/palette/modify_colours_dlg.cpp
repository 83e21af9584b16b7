/*
 * Lets the user replace the colours of a pattern by colours of the active document or by others of
 * its own, with a live preview. Swatch ids carry the meaning: 256 + t is document colour t, 512 +
 * k is pattern colour k offered as a replacement, and 768 + i is pattern colour i to be replaced.
 * OnInitDialog finds the colours in use and makes the swatches, clicks store a replacement id per
 * source, and OnOK turns these into new entries under the old numbers. The dialog edits the
 * floating copy, so a tool's pattern takes that place while it runs.
 */
#include "palette/modify_colours_dlg.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "motifs/fill_style.h"
#include "motifs/pattern_line.h"
#include "palette/palette_colour.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "platform/windows/window_styles.h"
#include "shell/frame_commands.h"
#include "stitches/placed_stitch.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"
#include "view/colour_codes.h"
#include "view/screen_palette.h"

#include <algorithm>
#include <cstring>

namespace {

// Each range spans 256 ids, and an id minus 256 is its slot in m_swatches. The first id of a range
// gets no swatch, since it would stand for colour 0.
constexpr int kFirstTargetId = 256;
constexpr int kFirstNewColourId = 512;
constexpr int kFirstSourceId = 768;
constexpr int kLastSwatchId = 1023;

// Every quarter colour of a pattern cell, from its stitch record where it
// has one.
CCell PatternCellColours(CDesign* pattern, int x, int y)
{
    // Works on a copy, so the pattern is not changed. Where there is no cell, a default CCell is
    // the base handed to the stitch record.
    const CCell* cell = pattern->GetCellAt(x, y);
    CCell colours = cell ? *cell : CCell();
    if (const CStitchCell* record = pattern->GetStitchCellAt(x, y))
        colours = record->ToCell(colours);
    return colours;
}

// The largest swatch side s, searched upwards from 1, for which
// (width / s) x (height / s - rowsSpare) swatches hold count.
int LargestSwatchSide(int width, int height, int rowsSpare, int count)
{
    int side = 1;
    const int most = std::max(std::max(width, height), 1);
    // For 100 x 50, no spare rows and 8 swatches, side 25 gives 4 x 2 = 8 and holds, while 26
    // gives 3 x 1 and ends the search. Side 1 is returned even when the swatches do not fit, so
    // callers can divide by it.
    while (side < most && (width / (side + 1)) * (height / (side + 1) - rowsSpare) >= count)
        ++side;
    return side;
}

BOOL IsKnittingOrCrochet(CTavelDoc* document)
{
    // The answer becomes the dialog's background flag, which lets empty cells be given a colour.
    return document && (document->GetDesignType() == 2 || document->GetDesignType() == 64) ? TRUE : FALSE;
}

} // namespace

void CModifyColoursSwatch::Create(const RECT& rect, CModifyColoursDlg* owner, int id)
{
    // Set first, because DrawItem draws nothing without an owner.
    m_owner = owner;
    CButton::Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, owner, (UINT)id);
}

void CModifyColoursSwatch::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (m_owner && item)
        m_owner->DrawSwatch((int)item->CtlID, item);
}

CModifyColoursDlg::CModifyColoursDlg(CWnd* parent, BOOL background)
    : CHelpTopicDialog(IDD_MODIFY_COLOURS, parent, "Modify Colours:"), m_background(background)
{
    // -1 stands for a colour that is not in use; OnInitDialog gives each used colour its own
    // source id.
    m_replacement.fill(-1);
}

CModifyColoursDlg::~CModifyColoursDlg() = default;

int CModifyColoursDlg::LastColour() const
{
    // Without a document the result is 0: no document swatches are made, and the pattern's colours
    // are numbered from 1.
    CTavelDoc* document = GetActiveDocument();
    return document ? std::clamp(document->GetLastColourIndex(), 0, 255) : 0;
}

int CModifyColoursDlg::InUseCount() const
{
    return (int)std::count(m_inUse.begin(), m_inUse.end(), TRUE);
}

// Maps a swatch id into one joint numbering: document colours keep their numbers and the pattern's
// used colours follow in order. With last colour 10 and pattern colours 3, 7 and 20 in use, ids
// 519 and 775 both mean colour 7, which has one used colour below it, so both give 10 + 1 + 1 =
// 12. Other ids, 256 among them, give -1.
int CModifyColoursDlg::GetResultIndex(int id) const
{
    if (id > kFirstTargetId && id < kFirstNewColourId)
        return id - kFirstTargetId;
    if (id < kFirstNewColourId || id > kLastSwatchId)
        return -1;
    const int k = id >= kFirstSourceId ? id - kFirstSourceId : id - kFirstNewColourId;
    const int below = (int)std::count(m_inUse.begin(), m_inUse.begin() + k, TRUE);
    return LastColour() + 1 + below;
}

COLORREF CModifyColoursDlg::GetSwatchColour(int resultIndex) const
{
    // A result of -1 is drawn black. Numbers from 256 up do not fit the screen palette and come
    // from m_newColours, so 257 reads element 1.
    if (resultIndex < 0)
        return RGB(0, 0, 0);
    if (resultIndex < 256)
        return ColourIndexToColorRef(resultIndex);
    return m_newColours[(size_t)std::min(resultIndex - 256, 255)];
}

COLORREF CModifyColoursDlg::GetReplacementColour(int i) const
{
    return GetSwatchColour(GetResultIndex(GetReplacement(i)));
}

CRect CModifyColoursDlg::PreviewRect() const
{
    // Stays empty when the control is missing. Both corners are converted, because the swatches
    // are placed in client coordinates.
    RECT rect{};
    if (HWND preview = ::GetDlgItem(m_hWnd, MODIFY_COLOURS_PREVIEW)) {
        ::GetWindowRect(preview, &rect);
        ::ScreenToClient(m_hWnd, (POINT*)&rect.left);
        ::ScreenToClient(m_hWnd, (POINT*)&rect.right);
    }
    return CRect(rect);
}

CRect CModifyColoursDlg::GetSourceRect(int resultIndex) const
{
    // Source swatches fill the space above the preview from the top left, in order of colour
    // number. With 4 columns, rank 5 lands in column 1 of row 1.
    const CRect preview = PreviewRect();
    const int width = preview.Width();
    const int height = preview.top - 2;
    const int side = LargestSwatchSide(width, height, 0, InUseCount());
    const int columns = std::max(width / side, 1);
    const int rank = std::max(resultIndex - LastColour() - 1, 0);
    const int left = preview.left + (rank % columns) * side;
    const int top = 2 + (rank / columns) * side;
    return CRect(left, top, left + side, top + side);
}

CRect CModifyColoursDlg::GetTargetRect(int id) const
{
    const CRect preview = PreviewRect();
    const int left = 2;
    const int width = preview.left - 2 - left;
    const int height = preview.Height();
    const int last = LastColour();
    // Rounding both groups up to whole rows can cost one row more than a single group, and the
    // empty row between them costs another, hence two spare rows.
    const int side = LargestSwatchSide(width, height, 2, InUseCount() + last + 1);
    const int columns = std::max(width / side, 1);
    int position = 0;
    if (id < kFirstNewColourId) {
        position = id - kFirstTargetId - 1;
    } else {
        // Rounds the document colours up to whole rows, then skips one row. With last colour 10
        // and 4 columns this is 12, and the pattern's first colour gets position 12 + 4 = 16, the
        // start of row 4. Rows count upwards from the bottom, so the pattern's colours stand above
        // the document's.
        const int firstFree = (last + columns - 1) / columns * columns;
        position = GetResultIndex(id) - last - 1 + firstFree + columns;
    }
    const int column = position % columns;
    const int row = position / columns;
    return CRect(left + column * side, preview.bottom - (row + 1) * side, left + (column + 1) * side,
                 preview.bottom - row * side);
}

BOOL CModifyColoursDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The tooltip must exist before makeSwatch adds the swatches to it.
    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    m_inUse.fill(FALSE);
    CDesign* pattern = GetFloatingCopy();
    CTavelDoc* document = GetActiveDocument();
    if (pattern) {
        CLineSegment line;
        // Colours of lines and specialty stitches outside 0 to 255 are passed over, for they would
        // index beyond m_inUse.
        for (int i = 0; i < pattern->GetLineCount(); ++i)
            if (pattern->GetLine(&line, i) && line.GetColour() >= 0 && line.GetColour() < 256)
                m_inUse[(size_t)line.GetColour()] = TRUE;
        for (int i = 0; i < pattern->GetSpecialtyStitchCount(); ++i)
            if (CPlacedStitch* stitch = pattern->GetSpecialtyStitch(i); stitch && stitch->GetColour() >= 0 &&
                                                                         stitch->GetColour() < 256)
                m_inUse[(size_t)stitch->GetColour()] = TRUE;
        for (int y = 0; y < pattern->GetHeight(); ++y)
            for (int x = 0; x < pattern->GetWidth(); ++x) {
                const CCell colours = PatternCellColours(pattern, x, y);
                for (int q = 0; q < 4; ++q)
                    m_inUse[colours.GetQuarter(q)] = TRUE;
            }
    }
    // Colour 0 marks an empty quarter. It is remembered for the background step and then cleared,
    // so it gets no swatch.
    const BOOL emptyCells = m_inUse[0];
    m_inUse[0] = FALSE;
    // The background takes the first free colour while the dialog runs,
    // so that empty cells can be given a colour too.
    if (pattern && m_background && emptyCells) {
        // The number has to be unused, so that ClearBackground can tell the quarters filled here
        // from the others. With 1, 2 and 5 in use it is 3; with 1 to 255 all in use the empty
        // cells stay as they are.
        const auto free = std::find(m_inUse.begin() + 1, m_inUse.end(), FALSE);
        if (free != m_inUse.end()) {
            const int background = (int)(free - m_inUse.begin());
            m_inUse[(size_t)background] = TRUE;
            for (int y = 0; y < pattern->GetHeight(); ++y)
                for (int x = 0; x < pattern->GetWidth(); ++x)
                    if (CCell* cell = pattern->GetCellAt(x, y))
                        for (int q = 0; q < 4; ++q)
                            if (cell->GetQuarter(q) == 0)
                                cell->SetQuarter(q, background);
            // A colour entry holds plain RGB, never the palette-relative
            // form a palette screen draws with.
            pattern->GetColourRef(CString(), background).SetChartRgb(CString(), ColourIndexToRgb(COLOUR_FABRIC));
            m_backgroundIndex = background;
        }
    }
    // From here on m_inUse must not change: the swatch places and the joint numbers are both
    // counted from it.
    const int last = LastColour();
    auto makeSwatch = [&](int id, const CRect& rect) {
        auto swatch = std::make_unique<CModifyColoursSwatch>();
        swatch->Create(rect, this, id);
        m_toolTip.AddTool(swatch.get());
        m_swatches[(size_t)(id - kFirstTargetId)] = std::move(swatch);
    };
    for (int t = 1; t <= last; ++t)
        makeSwatch(kFirstTargetId + t, GetTargetRect(kFirstTargetId + t));
    for (int k = 0; k < 256; ++k)
        if (m_inUse[(size_t)k])
            makeSwatch(kFirstNewColourId + k, GetTargetRect(kFirstNewColourId + k));
    const CString displayChart = document ? document->GetSecondChartName() : CString();
    int firstSource = -1;
    for (int i = 0; i < 256; ++i) {
        if (!m_inUse[(size_t)i])
            continue;
        // A colour mapped to its own source id is unchanged, and OnOK skips it.
        m_replacement[(size_t)i] = kFirstSourceId + i;
        const int result = GetResultIndex(kFirstSourceId + i);
        makeSwatch(kFirstSourceId + i, GetSourceRect(result));
        // The pattern cannot be null here, as m_inUse is filled from a pattern only.
        const COLORREF rgb = pattern->GetColour(pattern->GetChartName(), i).GetChartRgb(displayChart);
        // With last colour 250, the fifth used colour gets number 255 and the last screen palette
        // entry; the sixth gets 256 and goes to element 0 of m_newColours.
        if (result < 256)
            SetScreenPaletteEntry(result, GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
        else
            m_newColours[(size_t)std::min(result - 256, 255)] = rgb;
        if (firstSource < 0)
            firstSource = kFirstSourceId + i;
    }
    // Posted, not sent, so that OnCommand selects the first source only after this method has
    // returned.
    if (firstSource >= 0)
        PostMessage(WM_COMMAND, MAKEWPARAM(firstSource, BN_CLICKED), 0);
    return TRUE;
}

void CModifyColoursDlg::RepaintSwatch(int id)
{
    if (id < kFirstTargetId || id > kLastSwatchId)
        return;
    // Slots of colours that are not in use hold no swatch. The background need not be erased,
    // since DrawSwatch fills the whole rectangle.
    if (const auto& swatch = m_swatches[(size_t)(id - kFirstTargetId)]; swatch && swatch->m_hWnd)
        ::InvalidateRect(swatch->m_hWnd, nullptr, FALSE);
}

BOOL CModifyColoursDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Choosing a source only moves the highlight; no replacement changes until a target is
    // clicked.
    if (HIWORD(wParam) == BN_CLICKED && id >= kFirstSourceId && id <= kLastSwatchId) {
        const int old = m_source;
        m_source = id;
        RepaintSwatch(old);
        RepaintSwatch(id);
        return TRUE;
    }
    // Gives the clicked id to the current source. The source swatch is repainted because it shows
    // the replacement and not the original colour. Without a source only the target highlight
    // moves.
    if (HIWORD(wParam) == BN_CLICKED && id >= kFirstTargetId && id < kFirstSourceId) {
        if (m_source >= kFirstSourceId) {
            m_replacement[(size_t)(m_source - kFirstSourceId)] = id;
            ::InvalidateRect(::GetDlgItem(m_hWnd, MODIFY_COLOURS_PREVIEW), nullptr, FALSE);
            RepaintSwatch(m_source);
        }
        const int old = m_target;
        m_target = id;
        RepaintSwatch(old);
        RepaintSwatch(id);
        return TRUE;
    }
    return CHelpTopicDialog::OnCommand(wParam, lParam);
}

void CModifyColoursDlg::DrawSwatch(int id, LPDRAWITEMSTRUCT item)
{
    CDC* dc = CDC::FromHandle(item->hDC);
    RealizeScreenPalette(item->hDC);
    RECT rect = item->rcItem;
    const bool source = id >= kFirstSourceId;
    const bool current = source ? id == m_source : id == m_target;
    // The first fill remains visible as a frame, 2 pixels wide on sources and 1 on targets: white
    // for the current swatch, black for the others.
    dc->FillSolidRect(&rect, current ? RGB(255, 255, 255) : RGB(0, 0, 0));
    ::InflateRect(&rect, source ? -2 : -1, source ? -2 : -1);
    const COLORREF colour = source ? GetReplacementColour(id - kFirstSourceId) : GetSwatchColour(GetResultIndex(id));
    dc->FillSolidRect(&rect, colour);
}

void CModifyColoursDlg::DrawPreview(LPDRAWITEMSTRUCT item)
{
    CDesign* pattern = GetFloatingCopy();
    if (!pattern)
        return;
    COLORREF colours[256];
    // The table is indexed by the pattern's own colour numbers, so the preview shows the
    // replacements while the pattern keeps its entries. Numbers not in use, 0 among them, are
    // white.
    for (int i = 0; i < 256; ++i)
        colours[i] = m_inUse[(size_t)i] ? GetReplacementColour(i) : RGB(255, 255, 255);
    RealizeScreenPalette(item->hDC);
    const RECT& rect = item->rcItem;
    pattern->DrawPreview(CDC::FromHandle(item->hDC), rect.left, rect.top, rect.right, rect.bottom, colours, FALSE,
                         TRUE, FALSE);
}

LRESULT CModifyColoursDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // For WM_DRAWITEM, wParam is the control's id. Messages for the swatches go on to the base
    // class.
    if (message == WM_DRAWITEM && wParam == (WPARAM)MODIFY_COLOURS_PREVIEW && lParam) {
        DrawPreview((LPDRAWITEMSTRUCT)lParam);
        return TRUE;
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

// A source swatch yields the entry of its replacement. The call nests once at most, because a
// replacement other than the source's own id is a target id below 768, or -1, which gives null.
// The pointer leads into the document or the pattern and is not the caller's to free.
const CPaletteColour* CModifyColoursDlg::SwatchEntry(int id) const
{
    CTavelDoc* document = GetActiveDocument();
    CDesign* pattern = GetFloatingCopy();
    if (id >= kFirstSourceId && id <= kLastSwatchId) {
        const int replacement = GetReplacement(id - kFirstSourceId);
        return replacement == id ? (pattern ? &pattern->GetColour(pattern->GetChartName(), id - kFirstSourceId)
                                            : nullptr)
                                 : SwatchEntry(replacement);
    }
    if (id > kFirstTargetId && id < kFirstNewColourId)
        return document ? &document->GetColour(document->GetChartName(), id - kFirstTargetId) : nullptr;
    if (id >= kFirstNewColourId && id < kFirstSourceId)
        return pattern ? &pattern->GetColour(pattern->GetChartName(), id - kFirstNewColourId) : nullptr;
    return nullptr;
}

CString CModifyColoursDlg::GetSwatchTip(int id) const
{
    const CPaletteColour* entry = GetActiveDocument() ? SwatchEntry(id) : nullptr;
    if (!entry)
        return CString();
    CString text;
    entry->Describe(&text);
    // 79 characters and the terminator just fill the 80 bytes of szText in OnNotify.
    return text.GetLength() > 79 ? text.Left(79) : text;
}

BOOL CModifyColoursDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == TTN_NEEDTEXT) {
        auto* tip = reinterpret_cast<TOOLTIPTEXT*>(lParam);
        // With TTF_IDISHWND set, idFrom is the tool's window handle and the id has to be looked
        // up.
        const int id = (tip->uFlags & TTF_IDISHWND) ? ::GetDlgCtrlID((HWND)header->idFrom) : (int)header->idFrom;
        tip->szText[0] = 0;
        // Points at the structure's own buffer, because the CString below is gone when its block
        // ends. The last byte is set by hand, as strncpy writes no terminator when the text fills
        // the space.
        tip->lpszText = tip->szText;
        if (id >= 0 && id <= 1024) {
            const CString text = GetSwatchTip(id);
            std::strncpy(tip->szText, text, sizeof tip->szText - 1);
            tip->szText[sizeof tip->szText - 1] = 0;
        }
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

BOOL CModifyColoursDlg::PreTranslateMessage(MSG* msg)
{
    // The tooltip notices the mouse only through relayed messages, and messages can arrive before
    // it has been created.
    if (m_toolTip.m_hWnd)
        m_toolTip.RelayEvent(msg);
    return CBaseDialog::PreTranslateMessage(msg);
}

void CModifyColoursDlg::ClearBackground()
{
    CDesign* pattern = GetFloatingCopy();
    // An index of 0 or less means that no number was lent to the empty cells, so there is nothing
    // to undo.
    if (!pattern || m_backgroundIndex <= 0)
        return;
    for (int y = 0; y < pattern->GetHeight(); ++y)
        for (int x = 0; x < pattern->GetWidth(); ++x)
            if (CCell* cell = pattern->GetCellAt(x, y))
                for (int q = 0; q < 4; ++q)
                    if (cell->GetQuarter(q) == m_backgroundIndex)
                        cell->SetQuarter(q, 0);
}

void CModifyColoursDlg::OnOK()
{
    CDesign* pattern = GetFloatingCopy();
    CTavelDoc* document = GetActiveDocument();
    if (pattern && document) {
        // The pattern's colours as they were, for replacements by another
        // of its own colours.
        CDesign scratch;
        // Needed for swaps. If 3 becomes 5 and 5 becomes 3, the loop first overwrites entry 3;
        // colour 5 must then take the old entry 3 from the copy, or both would end up as 5.
        scratch.CopyColoursFrom(*pattern);
        for (int i = 0; i < 256; ++i) {
            const int replacement = m_replacement[(size_t)i];
            // Unused colours stop here, so their -1 does not reach the lookups below.
            if (!m_inUse[(size_t)i] || replacement == kFirstSourceId + i)
                continue;
            const CPaletteColour entry = replacement < kFirstNewColourId
                                             ? document->GetColour(CString(), replacement - kFirstTargetId)
                                             : scratch.GetColour(CString(), replacement - kFirstNewColourId);
            pattern->SetColour(CString(), i, entry);
            if (i == m_backgroundIndex)
                pattern->SetPatternBackgroundColour(i);
        }
        // A background that was given no replacement goes back to empty cells. Clicking its own
        // swatch among the targets, 512 plus its number, counts as a replacement and keeps the
        // cells filled.
        if (m_backgroundIndex > 0 && m_replacement[(size_t)m_backgroundIndex] == kFirstSourceId + m_backgroundIndex)
            ClearBackground();
        pattern->AdoptActivePalette();
    }
    EndDialog(IDOK);
}

void CModifyColoursDlg::OnCancel()
{
    // The lent background number is the only change made to the cells so far, so taking it back
    // restores them.
    ClearBackground();
    CBaseDialog::OnCancel();
}

namespace {

// Runs the dialog on a pattern held by a tool's style in the floating
// copy's place, then hands the edited pattern back to the style.
template <typename Style>
void ModifyStylePattern(Style& style, CDesign* pattern, BOOL background)
{
    // A style without a pattern opens no dialog and leaves the floating copy in place.
    if (!pattern)
        return;
    // The previous floating copy, which may be null, is kept here until the dialog is done.
    CDesign* saved = ExchangeFloatingCopy(pattern);
    {
        CModifyColoursDlg dialog(CWnd::FromHandle(GetMainWindowHandle()), background);
        dialog.DoModal();
    }
    // The style gets the pattern whether the dialog ended with OK or Cancel. This must come before
    // the next line, which puts the saved copy back and deletes the pattern.
    style.SetPattern(GetFloatingCopy());
    delete ExchangeFloatingCopy(saved);
}

} // namespace

void ModifyColoursCommand()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    const BOOL background = IsKnittingOrCrochet(document);
    const int tool = GetCurrentToolId();
    // The first case that applies decides: with one of these tools and no fill pattern nothing
    // happens, even if a floating copy exists.
    if (tool == 73 || tool == 148 || tool == 74 || GetCurrentToolMode() == 2) {
        CFillStyle& style = GetCurrentFillStyle();
        ModifyStylePattern(style, style.HasPattern() ? style.ClonePattern() : nullptr, background);
        return;
    }
    if (IsPatternLineTool()) {
        CPatternLineStyle& line = GetCurrentPatternLine();
        ModifyStylePattern(line, line.GetPatternCopy(), background);
        return;
    }
    if (!GetFloatingCopy())
        return;
    // Here the dialog edits the floating copy itself, so no exchange is needed.
    CModifyColoursDlg dialog(CWnd::FromHandle(GetMainWindowHandle()), background);
    dialog.DoModal();
}
