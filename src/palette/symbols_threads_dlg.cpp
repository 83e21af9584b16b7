/*
 * Runs the dialog in which the user gives each chart colour its thread numbers, its symbol and the
 * symbol's colour. ShowSymbolsAndThreads saves the colours to a stream, prepares the key table and
 * runs the dialog; Build turns the table into controls, and OnCommand writes choices straight into
 * the document, so a cancel has to load the saved colours back. A choice that needs another layout
 * ends the dialog and asks the main window to open it again. Kind, show mode and first row
 * therefore live in file-level variables that outlast the dialog object. Commands and drawing find
 * their colour or symbol by control id alone.
 */
#include "palette/symbols_threads_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "palette/reassign_symbols_dlg.h"
#include "palette/symbol_assignment.h"
#include "palette/symbol_cell_drawing.h"
#include "palette/symbol_grid.h"
#include "palette/symbol_set.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/window_styles.h"
#include "printing/output_device.h"
#include "printsettings/symbol_colours.h"
#include "shell/frame_commands.h"
#include "shell/main_frame.h"
#include "threads/colour_conversions_dlg.h"
#include "threads/show_hide_charts_dlg.h"
#include "threadusage/colour_key_table.h"
#include "view/colour_codes.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kScrollBar = 13;
constexpr int kShowCurrent = 18, kShowUsed = 19, kShowAll = 20;
constexpr int kConversions = 21, kShowHide = 22, kReassign = 23;
constexpr int kFirstSymbolColour = 24;
// Each range starts at a base to which an index is added: rows and edits add the colour, symbol
// cells add the list position. Edits come last, so a test for kFirstEdit or above is enough to
// recognise one.
constexpr int kFirstRow = 1000, kFirstCross = 2000, kFirstKnot = 3000, kFirstLine = 4000, kFirstEdit = 6000;
// Edits of chart columns beyond the twentieth show their text but keep it.
constexpr int kLastStoredEdit = 11119;
// Colours run from 1 to 255; index 0 is never listed, so an id equal to a range's base belongs to
// no colour.
constexpr int kColours = 256;

// The dialog's state for the run.
int g_kind = SYMBOL_KIND_CROSS_STITCHES;
// Holds the control id of the chosen radio button, so it can be compared with a command id
// directly.
int g_showMode = kShowUsed;
BOOL g_threadNames = FALSE;
// Counts listed colours to skip, not a colour index: with colours 3, 8 and 9 listed, 1 starts the
// page at colour 8.
int g_firstRow = 0;
// The colours the key table holds, on every page; Build fills it anew.
std::array<bool, kColours> g_listed{};
// The colours on the present page alone, kept after the dialog closes until the next Build or
// reset.
std::array<bool, kColours> g_shown{};

// The order is tied to the colour bits: entry i goes with SymbolColourToRgb(1 << i), both when
// drawing and when a button is clicked.
const char* const kSymbolColourNames[8] = {"Black", "Red", "Green", "Blue", "Cyan", "Magenta", "Yellow", "White"};

// Such a design is held to backstitch symbols: the kind is forced on opening and the kind buttons
// are left out.
bool IsLaceDesign(CTavelDoc* document)
{
    return document && (document->GetDesignType() == 2048 || document->GetDesignType() == 8192);
}

// Points at the document's own entry for its current chart name, so a write through it changes the
// design. Null without a document or for an index outside 1 to 255.
CPaletteColour* PaletteEntryOf(int colour)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || colour < 1 || colour >= kColours)
        return nullptr;
    return &document->GetColourRef(document->GetChartName(), colour);
}

// Which of the entry's three symbols is meant depends on g_kind at the time of the call, so fetch
// it again after the kind changes.
CSymbolRef* SymbolOf(int colour)
{
    CPaletteColour* entry = PaletteEntryOf(colour);
    if (!entry)
        return nullptr;
    switch (g_kind) {
    case SYMBOL_KIND_LINES: return &entry->GetBackstitchSymbol();
    case SYMBOL_KIND_FRENCH_KNOTS: return &entry->GetFrenchKnotSymbol();
    default: return &entry->GetCrossStitchSymbol();
    }
}

int FirstCellId()
{
    return g_kind == SYMBOL_KIND_LINES ? kFirstLine : g_kind == SYMBOL_KIND_FRENCH_KNOTS ? kFirstKnot : kFirstCross;
}

// Clears every symbol id the symbol set no longer has; TRUE when any was.
bool ClearInvalidSymbols(CTavelDoc* document)
{
    CSymbolSet* set = GetSymbolSet();
    if (!set)
        return false;
    bool cleared = false;
    // The clamp keeps the loop inside the palette whatever last index the document reports.
    const int last = std::clamp(document->GetLastColourIndex(), 0, kColours - 1);
    for (int c = 1; c <= last; ++c) {
        CPaletteColour& entry = document->GetColourRef(document->GetChartName(), c);
        CSymbolRef* refs[3] = {&entry.GetCrossStitchSymbol(), &entry.GetBackstitchSymbol(),
                               &entry.GetFrenchKnotSymbol()};
        for (int k = 0; k < 3; ++k) {
            const int id = refs[k]->GetId();
            // -1 marks a colour without a symbol; looking it up would count as a failure.
            if (id == -1)
                continue;
            if (k == 0)
                set->FindCrossStitchSymbol(id);
            else if (k == 1)
                set->FindBackstitchSymbol(id);
            else
                set->FindFrenchKnotSymbol(id);
            // A failed search returns position 0, which is also a valid position, so only this
            // flag tells them apart. It must be read before the next search.
            if (set->LookupFailed()) {
                refs[k]->SetId(-1);
                cleared = true;
            }
        }
    }
    return cleared;
}

} // namespace

BOOL IsSymbolDialogRowShown(int colour)
{
    return colour >= 0 && colour < kColours && g_shown[(size_t)colour] ? TRUE : FALSE;
}

void ResetSymbolsAndThreadsState()
{
    g_kind = SYMBOL_KIND_CROSS_STITCHES;
    g_showMode = kShowUsed;
    g_threadNames = FALSE;
    g_firstRow = 0;
    g_listed.fill(false);
    g_shown.fill(false);
}

// Returns 1 only when this dialog ends with OK; 0 means no document, a cancel, or a rebuild, even
// if the dialog that follows is accepted.
int ShowSymbolsAndThreads(int firstRow, BOOL threadNamesMode)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return 0;
    g_threadNames = threadNamesMode ? TRUE : FALSE;
    // Done before the colours are saved, so that a cancel does not bring the invalid ids back.
    if (ClearInvalidSymbols(document))
        ShowError("One or more symbols contained invalid references and have been reassigned");
    if (IsLaceDesign(document))
        g_kind = SYMBOL_KIND_LINES;
    CColourKeyTable table(document, 0);
    g_firstRow = std::max(firstRow, 0);
    CStream* snapshot = OpenStream(nullptr, 0x41, FALSE);
    if (snapshot)
        document->SaveColours(snapshot);
    INT_PTR result = 0;
    bool rebuild = false;
    {
        // The inner block destroys the dialog before the colours are loaded back or the reopening
        // message is sent; the rebuild request has to be read while it still exists.
        CSymbolsThreadsDlg dialog(CWnd::FromHandle(GetMainWindowHandle()), &table);
        result = dialog.DoModal();
        rebuild = dialog.WantsRebuild();
    }
    // Only the dialog's own request rebuilds it: a dialog closed from
    // outside with IDCANCEL (also 2) is a cancel, or it would reopen
    // itself without end.
    if (result != IDOK && !rebuild && snapshot) {
        // Saving left the stream at its end, so it goes back to the start before loading. A
        // rebuild skips this step and keeps the changes made so far.
        RewindStream(snapshot);
        document->LoadColours(snapshot, TRUE);
    }
    if (snapshot)
        CloseStream(snapshot);
    if (result == IDOK)
        return 1;
    if (rebuild) {
        // The first row takes the low 15 bits and the thread names mode bit 15: row 12 with names
        // gives 0x800C.
        const LPARAM reopen = (LPARAM)((g_firstRow & 0x7FFF) | (g_threadNames ? 0x8000 : 0));
        if (HWND frame = GetMainWindowHandle())
            SendMessage(frame, 1290, 0, reopen);
    }
    return 0;
}

// With rowsOnly set, only the scroll bar, the edits and the row buttons are created; titles,
// colour and command buttons and the symbol grid stay as they are. The table, the paging and the
// column positions are worked out in both cases.
void CSymbolsThreadsDlg::Build(bool rowsOnly)
{
    CTavelDoc* document = GetActiveDocument();
    const bool names = g_threadNames != FALSE;
    // The table of the show mode.
    switch (g_showMode) {
    case kShowCurrent: m_table->BuildCurrentColour(); break;
    case kShowAll: m_table->Build(TRUE, TRUE, FALSE); break;
    default:
        // Only the used-colours mode depends on the symbol kind; the other two build the same
        // table for all kinds.
        if (g_kind == SYMBOL_KIND_LINES)
            m_table->BuildBackstitchRows();
        else if (g_kind == SYMBOL_KIND_FRENCH_KNOTS)
            m_table->BuildKnotAndBeadRows();
        else
            m_table->BuildStitchRows(225);
        break;
    }
    m_table->RemoveEmptyColumns(document && document->GetPrintSettings().Contains(CString()) ? FALSE : TRUE);
    g_listed.fill(false);
    m_listedCount = 0;
    for (int row = 0; row < m_table->GetRowCount(); ++row) {
        const int colour = m_table->GetRowColour(row);
        // The dialog has one row a colour, so a colour that several table rows carry is counted
        // once, and rows without a valid colour are passed over.
        if (colour > 0 && colour < kColours && !g_listed[(size_t)colour]) {
            g_listed[(size_t)colour] = true;
            ++m_listedCount;
        }
    }

    SetUpUnits(g_kind, names ? 28 : 18, names ? 14 : 8, names ? "Thread Names" : "Symbols and Threads", rowsOnly);

    // Paging.
    g_firstRow = std::clamp(g_firstRow, 0, std::max(m_listedCount, 0));
    const int remaining = m_listedCount - g_firstRow;
    m_listTop = 15 * H / 2 + R + (names ? 0 : 2 * R);
    const int headerY = 15 * H / 2 + (names ? 0 : 2 * H);
    // One spare line follows the last colour if the height allows. With 30 colours and room for
    // 12, the scroll range ends at 30 - 12 + 1 = 19, where the last 11 colours and the spare line
    // fill the page exactly.
    m_rows = std::max(std::min(remaining + 1, (ah - m_listTop) / R), 0);
    int x0 = names ? 7 : 0;
    if (g_firstRow > 0 || m_listedCount >= m_rows) {
        AddRowsScrollBar(x0, kScrollBar, std::max(m_listedCount - m_rows + 1, 0), g_firstRow);
        x0 += 2 * W;
    }
    const bool firstIsName = m_table->HasNameColumn() != FALSE;
    auto widthOf = [&](int column) { return column == 0 && firstIsName ? C : T; };
    int x = x0;
    for (int k = 0; k < m_table->GetColumnCount(); ++k) {
        if (!rowsOnly) {
            CString title;
            m_table->GetColumnTitle(&title, k);
            AddSymbolDialogControl(m_hWnd, WC_STATIC, title, SS_LEFT | SS_LEFTNOWORDWRAP, x, headerY, T, H, -1);
        }
        // The same step is used for the edits below, which keeps each title above its column.
        x += widthOf(k) + 2;
    }
    m_xe = x;

    // Rows.
    m_shownRows.clear();
    g_shown.fill(false);
    int skipped = 0;
    int y = m_listTop;
    // Rows follow ascending colour index, not the order of the table.
    for (int c = 1; c < kColours && (int)m_shownRows.size() < m_rows; ++c) {
        if (!g_listed[(size_t)c])
            continue;
        if (skipped++ < g_firstRow)
            continue;
        // The first row of the page becomes the current one, so scrolling also moves the
        // selection.
        if (m_shownRows.empty())
            m_current = c;
        int ex = x0;
        for (int k = 0; k < m_table->GetColumnCount(); ++k) {
            CString chart, text;
            m_table->GetColumnChartName(&chart, k);
            // The name column belongs to no chart. StoreEdit clears the chart name in the same
            // way, so text is written back to where it was read.
            if (k == 0 && firstIsName)
                chart.Empty();
            GetPaletteColourThreadNumber(&text, c, chart);
            AddSymbolDialogControl(m_hWnd, WC_EDIT, text, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, ex, y, widthOf(k),
                                   R, kFirstEdit + 256 * k + c);
            ex += widthOf(k) + 2;
        }
        // After the columns ex equals m_xe; the gap before the button is where PaintSwatches shows
        // the thread colour.
        if (!names)
            AddSymbolDialogControl(m_hWnd, WC_BUTTON, "", BS_OWNERDRAW | WS_BORDER, ex + R, y, S, R, kFirstRow + c);
        g_shown[(size_t)c] = true;
        m_shownRows.push_back({c, y});
        y += R;
    }
    m_gx = m_xe + R + S + H / 2;
    if (rowsOnly)
        return;

    // Symbol colours.
    if (!names) {
        // The eight buttons must end before the symbol grid, so they shrink when space is short.
        // With m_gx 200 and R 24 they would need 8 * 30 = 240; b becomes 25 * 4 / 5 = 20, and
        // steps of 25 fill the 200.
        int b = R;
        if (m_gx < 8 * (5 * R / 4))
            b = (m_gx / 8) * 4 / 5;
        for (int i = 0; i < 8; ++i)
            AddSymbolDialogControl(m_hWnd, WC_BUTTON, kSymbolColourNames[i], BS_OWNERDRAW, i * b * 5 / 4 + R / 4,
                                   15 * H / 2 + R - 3 * H / 2, b, R, kFirstSymbolColour + i);
    }
    const int buttonHeight = 3 * H / 2 + 2;
    x = W + 2;
    if (!IsLaceDesign(document)) {
        const CString crossName = document && document->GetDesignType() == 1 ? document->GetFullStitchName()
                                                                              : CString("Stitches");
        AddSymbolKindButtons(m_hWnd, crossName, g_kind, x, W, H);
        x += 16 * W;
    }
    const char* const shows[3] = {"Show Current Colour", "Show Used Colours", "Show All Colours"};
    for (int i = 0; i < 3; ++i) {
        HWND radio = AddSymbolDialogControl(m_hWnd, WC_BUTTON, shows[i],
                                            BS_AUTORADIOBUTTON | WS_TABSTOP | (i == 0 ? WS_GROUP : 0), x,
                                            H * (1 + 2 * i), 20 * W, buttonHeight, kShowCurrent + i);
        ::SendMessage(radio, BM_SETCHECK, kShowCurrent + i == g_showMode ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    x += 21 * W;
    if (!names) {
        const char* const texts[3] = {"Colour Conversions...", "Show/Hide Charts...", "Reassign Symbols"};
        for (int i = 0; i < 3; ++i)
            AddSymbolDialogControl(m_hWnd, WC_BUTTON, texts[i],
                                   BS_PUSHBUTTON | WS_BORDER | WS_TABSTOP | (i == 0 ? WS_GROUP : 0), x,
                                   H * (1 + 2 * i), 19 * W, buttonHeight, kConversions + i);
        ::EnableWindow(::GetDlgItem(m_hWnd, kReassign),
                       g_kind == SYMBOL_KIND_CROSS_STITCHES || g_kind == SYMBOL_KIND_LINES);
        x += 20 * W;
    }
    AddEndButtons(x, 6 * W);

    // Thread names mode has no symbol grid, so the window is fitted to the controls made so far.
    if (names) {
        FitDialogToControls(this);
        return;
    }
    m_grid.Build(m_hWnd, g_kind, RECT{m_gx, 8 * H, aw, ah}, H, S, FirstCellId());
}

int CSymbolsThreadsDlg::SymbolIdOf(int colour)
{
    switch (g_kind) {
    case SYMBOL_KIND_LINES: return GetBackstitchSymbolId(colour);
    case SYMBOL_KIND_FRENCH_KNOTS: return GetFrenchKnotSymbolId(colour);
    default: return GetCrossStitchSymbolId(colour);
    }
}

// The reverse of the position lookup in OnCommand. Returns 0, which is no cell's id, when the
// kind's list lacks the symbol; of repeated ids the first position wins.
int CSymbolsThreadsDlg::CellIdOf(int symbolId) const
{
    for (int p = 0; p < CountSymbolsOfKind(g_kind); ++p)
        if (SymbolIdOfKindAt(g_kind, p) == symbolId)
            return FirstCellId() + p;
    return 0;
}

void CSymbolsThreadsDlg::RedrawRow(int colour)
{
    Redraw(kFirstRow + colour);
    // Invalidates the swatch strip of the whole page, not just this row's part. No erasing is
    // needed, since each swatch is filled completely.
    RECT swatch{m_xe + 2, m_listTop, m_xe + 2 + R, m_listTop + m_rows * R};
    ::InvalidateRect(m_hWnd, &swatch, FALSE);
}

// Finds the cell through the colour's present symbol, so it has to be called before a new symbol
// is set.
void CSymbolsThreadsDlg::RedrawCellOf(int colour)
{
    if (colour > 0)
        Redraw(CellIdOf(SymbolIdOf(colour)));
}

void CSymbolsThreadsDlg::StoreEdit(int id)
{
    if (id > kLastStoredEdit)
        return;
    // Undoes the numbering in Build: id 6517 is 517 past the base, so column 2 and colour 5.
    const int k = (id - kFirstEdit) / 256, c = (id - kFirstEdit) % 256;
    if (c < 1 || k >= m_table->GetColumnCount())
        return;
    char text[256] = "";
    ::GetDlgItemText(m_hWnd, id, text, sizeof text);
    CString chart;
    m_table->GetColumnChartName(&chart, k);
    if (k == 0 && m_table->HasNameColumn())
        chart.Empty();
    CString before;
    GetPaletteColourThreadNumber(&before, c, chart);
    // Merely passing through an edit must not count as a change, so equal text is not written.
    if (before != text)
        SetPaletteColourThreadNumber(c, chart, text);
}

BOOL CSymbolsThreadsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Edits report the loss of focus, not a click, so they are handled before the filter for
    // clicks.
    if (id >= kFirstEdit && code == EN_KILLFOCUS) {
        StoreEdit(id);
        return TRUE;
    }
    if (code != BN_CLICKED)
        return CHelpDialog::OnCommand(wParam, lParam);
    if (OnSymbolDialogCommand(id, g_kind, g_firstRow))
        return TRUE;
    switch (id) {
    case kShowCurrent:
    case kShowUsed:
    case kShowAll:
        if (id != g_showMode) {
            // A row offset means nothing in another list, so the new mode starts at its top.
            g_showMode = id;
            g_firstRow = 0;
            EndWith(2);
        }
        return TRUE;
    case kConversions: {
        CColourConversionsDlg dialog(g_kind == SYMBOL_KIND_FRENCH_KNOTS ? 1 : 0, this);
        if (dialog.DoModal() != IDCANCEL)
            EndWith(2);
        return TRUE;
    }
    case kShowHide: {
        CShowHideChartsDlg dialog(this);
        if (dialog.DoModal() != IDCANCEL)
            EndWith(2);
        return TRUE;
    }
    case kReassign: {
        CReassignSymbolsDlg dialog(this);
        if (dialog.DoModal() == IDOK) {
            // Both kinds are reassigned whichever one is on view. French knots have no call here,
            // and Build disables the button for them.
            AssignCrossStitchSymbols(TRUE);
            AssignBackstitchSymbols(TRUE);
            EndWith(2);
        }
        return TRUE;
    }
    default:
        break;
    }
    if (id >= kFirstSymbolColour && id < kFirstSymbolColour + 8) {
        if (CSymbolRef* ref = SymbolOf(m_current)) {
            ref->SetColour(SymbolColourToRgb(1 << (id - kFirstSymbolColour)));
            SetActiveDocumentChanged(TRUE);
        }
        // Any of the eight may gain or lose its black frame, so all are redrawn.
        for (int i = 0; i < 8; ++i)
            Redraw(kFirstSymbolColour + i);
        RedrawRow(m_current);
        return TRUE;
    }
    if (id > kFirstRow && id < kFirstRow + kColours) {
        // The old row is redrawn to lose its frame and, after the switch, the new one to gain it.
        RedrawRow(m_current);
        m_current = id - kFirstRow;
        for (int i = 0; i < 8; ++i)
            Redraw(kFirstSymbolColour + i);
        RedrawRow(m_current);
        return TRUE;
    }
    // An id outside the present kind's cells gives a negative or too large position and goes on to
    // the base class.
    const int position = id - FirstCellId();
    if (position >= 0 && position < CountSymbolsOfKind(g_kind) && m_current > 0) {
        // Two cells change their count of users: the one the colour leaves, redrawn here while its
        // id is still known, and the clicked one, redrawn after the change.
        RedrawCellOf(m_current);
        const int symbolId = SymbolIdOfKindAt(g_kind, position);
        if (g_kind == SYMBOL_KIND_LINES)
            SetColourBackstitchSymbolId(m_current, symbolId);
        else if (g_kind == SYMBOL_KIND_FRENCH_KNOTS)
            SetColourFrenchKnotSymbolId(m_current, symbolId);
        else
            SetColourCrossStitchSymbolId(m_current, symbolId);
        SetActiveDocumentChanged(TRUE);
        RedrawRow(m_current);
        Redraw(id);
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CSymbolsThreadsDlg::Scroll(int code, int position)
{
    const int first = ScrolledFirstRow(code, position, g_firstRow, m_rows, std::max(m_listedCount - m_rows + 1, 0));
    if (first == g_firstRow)
        return;
    // The edits of the page going away keep what was typed in them.
    if (HWND focus = ::GetFocus(); focus && ::GetParent(focus) == m_hWnd) {
        // Only the edit with the focus can hold text not yet stored; the others were stored when
        // they lost it.
        const int focused = ::GetDlgCtrlID(focus);
        if (focused >= kFirstEdit)
            StoreEdit(focused);
    }
    g_firstRow = first;
    // Picks the controls to be replaced. The test must cover exactly what Build creates with
    // rowsOnly set, or old controls would remain under the new ones.
    RebuildRows(
        [](int id) { return id == kScrollBar || id >= kFirstEdit || (id >= kFirstRow && id < kFirstRow + kColours); });
}

LRESULT CSymbolsThreadsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_VSCROLL:
        if ((HWND)lParam == ::GetDlgItem(m_hWnd, kScrollBar))
            Scroll(LOWORD(wParam), (short)HIWORD(wParam));
        return 0;
    case WM_PAINT: {
        // The row swatches lie on the dialog's own face, left of the rows.
        PAINTSTRUCT paint;
        // The begin and end calls are needed even when no swatch is painted, as in thread names
        // mode; otherwise the window stays invalid and WM_PAINT keeps coming.
        HDC dc = ::BeginPaint(m_hWnd, &paint);
        PaintSwatches(dc);
        ::EndPaint(m_hWnd, &paint);
        return 0;
    }
    default:
        return CBaseDialog::WindowProc(message, wParam, lParam);
    }
}

void CSymbolsThreadsDlg::PaintSwatches(HDC dc)
{
    if (g_threadNames)
        return;
    for (const Row& row : m_shownRows) {
        // The same left edge and width as the strip RedrawRow invalidates; change both together.
        RECT swatch{m_xe + 2, row.y, m_xe + 2 + R, row.y + R};
        FillSymbolCell(dc, swatch, ColourIndexToColorRef(row.colour));
    }
}

void CSymbolsThreadsDlg::DrawItem(DRAWITEMSTRUCT* item)
{
    if (!item)
        return;
    const int id = (int)item->CtlID;
    HDC dc = item->hDC;
    const RECT& rect = item->rcItem;
    if (id >= kFirstSymbolColour && id < kFirstSymbolColour + 8) {
        const int i = id - kFirstSymbolColour;
        const CSymbolRef* ref = SymbolOf(m_current);
        const COLORREF colour = SymbolColourToRgb(1 << i);
        // The whole button is filled first, black for the current row's symbol colour and white
        // otherwise; the smaller inner fill then leaves a 2-pixel frame of it.
        FillSymbolCell(dc, rect, ref && ref->GetColour() == colour ? RGB(0, 0, 0) : RGB(255, 255, 255));
        RECT inner{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
        FillSymbolCell(dc, inner, colour);
        return;
    }
    if (id > kFirstRow && id < kFirstRow + kColours) {
        DrawRow(dc, id - kFirstRow, rect);
        return;
    }
    const int position = id - FirstCellId();
    if (position >= 0 && position < CountSymbolsOfKind(g_kind))
        DrawCell(dc, position, rect);
}

// The symbol area of a row, S x R: the button lies 2 pixels left of it.
void CSymbolsThreadsDlg::DrawRow(HDC dc, int colour, const RECT& button)
{
    CSymbolSet* set = GetSymbolSet();
    const CSymbolRef* ref = SymbolOf(colour);
    if (!set || !ref)
        return;
    FillSymbolCell(dc, button, RGB(255, 255, 255));
    const int x = button.left + 2, y = button.top;
    DrawRowSymbol(dc, g_kind, SymbolIdOf(colour), x, y, S, R, ref->GetColour());
    // Drawn last, so that neither the white fill nor the symbol covers the frame.
    if (colour == m_current)
        FrameRowSymbol(dc, x, y, S, R);
}

void CSymbolsThreadsDlg::DrawCell(HDC dc, int position, const RECT& rect)
{
    const int symbolId = SymbolIdOfKindAt(g_kind, position);
    int users = 0;
    // Counts the users among all listed colours, including those on other pages, so the number
    // depends on the show mode. If listed colours 3 and 9 share the symbol, the cell gets 2.
    for (int c = 1; c < kColours; ++c)
        if (g_listed[(size_t)c] && SymbolIdOf(c) == symbolId)
            ++users;
    m_grid.DrawCell(dc, position, rect, users);
}
