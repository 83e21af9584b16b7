/*
 * Lets the user give symbols to the entries of one thread chart in a modal dialog.
 * ShowChartSymbols copies the chart as a backup, then every edit goes straight into the chart
 * itself; Cancel copies the backup over it and OK marks it modified. The chart, stitch kind and
 * first visible row live in file globals, because a change of kind destroys the dialog and a new
 * one has to carry on from them. Build lays out rows and grid, and OnCommand and DrawItem turn
 * control ids back into entries and symbols by subtracting the same id bases.
 */
#include "palette/chart_symbols_dlg.h"

#include "foundation/message_boxes.h"
#include "palette/symbol_assignment.h"
#include "palette/symbol_cell_drawing.h"
#include "palette/symbol_grid.h"
#include "palette/symbol_set.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "platform/windows/window_styles.h"
#include "shell/frame_commands.h"
#include "shell/main_frame.h"
#include "threads/chart_entry.h"
#include "threads/thread_chart.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kChartSymbolsScrollBar = 13;
constexpr int kChartReassign = 23, kChartReset = 24;
// Row controls are numbered by their place on the page, so that no chart
// is too long for the ids: buttons, then the names and the numbers.
constexpr int kChartFirstRowButton = 1000, kChartFirstName = 7000, kChartFirstNumber = 8000;
// Each stitch kind has its own base for the grid cells, so a cell's id less ChartFirstCellId() is
// the symbol's position in the set.
constexpr int kChartFirstCross = 4000, kChartFirstKnot = 5000, kChartFirstLine = 6000;
// Limits the rows of a page so that the id ranges cannot run into each other: names end at 7999,
// just before the first number control at 8000.
constexpr int kChartRowIdSpan = 1000;
constexpr COLORREF kNoSymbolColour = RGB(128, 128, 255);

// The dialog's state for the run.
CThreadChart* g_chartSymbolsChart = nullptr;
int g_chartSymbolsKind = SYMBOL_KIND_CROSS_STITCHES;
// Outlives the dialog object, so that a reopened dialog can start at the same row.
int g_chartSymbolsFirstRow = 0;
// The entries on the page, by row.
std::vector<int> g_chartSymbolsRows;

// The chart as it was when the dialog first opened on it.
CThreadChart& ChartSymbolsBackup()
{
    // Replaced only when ShowChartSymbols gets a chart, so it survives the reopening after a
    // change of kind.
    static CThreadChart backup;
    return backup;
}

CChartEntry* ChartEntry(int entry)
{
    // Also covers the time when no dialog is open: the chart is null then, the getters answer 0
    // and the setters do nothing.
    if (!g_chartSymbolsChart || entry < 0 || entry >= g_chartSymbolsChart->GetTotalCount())
        return nullptr;
    return g_chartSymbolsChart->GetEntryAt(entry);
}

int ChartFirstCellId()
{
    return g_chartSymbolsKind == SYMBOL_KIND_LINES        ? kChartFirstLine
           : g_chartSymbolsKind == SYMBOL_KIND_FRENCH_KNOTS ? kChartFirstKnot
                                                      : kChartFirstCross;
}

// Reads the id that belongs to the current kind; -1 means that the entry has no symbol, while 0
// also comes back for an entry out of range.
int EntrySymbolId(int entry)
{
    switch (g_chartSymbolsKind) {
    case SYMBOL_KIND_LINES: return GetChartEntryBackstitchId(entry);
    case SYMBOL_KIND_FRENCH_KNOTS: return GetChartEntryFrenchKnotId(entry);
    default: return GetChartEntryCrossStitchId(entry);
    }
}

// Writes only the id of the current kind, so an entry's symbols for the other two kinds stay as
// they are. An id of -1 takes the symbol away.
void SetEntrySymbolId(int entry, int id)
{
    switch (g_chartSymbolsKind) {
    case SYMBOL_KIND_LINES: SetChartEntryBackstitchId(entry, id); break;
    case SYMBOL_KIND_FRENCH_KNOTS: SetChartEntryFrenchKnotId(entry, id); break;
    default: SetChartEntryCrossStitchId(entry, id); break;
    }
}

// Clears every id the symbol set no longer has; TRUE when any was.
bool ClearInvalidChartSymbols()
{
    CSymbolSet* set = GetSymbolSet();
    if (!set || !g_chartSymbolsChart)
        return false;
    bool cleared = false;
    for (int entry = 0; entry < g_chartSymbolsChart->GetTotalCount(); ++entry) {
        CChartEntry* e = ChartEntry(entry);
        if (!e)
            continue;
        if (e->GetCrossStitchSymbolId() != -1) {
            // The lookup is made only for the state it leaves behind: LookupFailed has to be asked
            // straight after it, before the next lookup. The result itself is not used.
            set->FindCrossStitchSymbol(e->GetCrossStitchSymbolId());
            if (set->LookupFailed()) {
                e->SetCrossStitchSymbolId(-1);
                cleared = true;
            }
        }
        // The three ids are tested separately, so an entry can lose its backstitch symbol and keep
        // the others.
        if (e->GetBackstitchSymbolId() != -1) {
            set->FindBackstitchSymbol(e->GetBackstitchSymbolId());
            if (set->LookupFailed()) {
                e->SetBackstitchSymbolId(-1);
                cleared = true;
            }
        }
        if (e->GetFrenchKnotSymbolId() != -1) {
            set->FindFrenchKnotSymbol(e->GetFrenchKnotSymbolId());
            if (set->LookupFailed()) {
                e->SetFrenchKnotSymbolId(-1);
                cleared = true;
            }
        }
    }
    return cleared;
}

} // namespace

int GetChartEntryCrossStitchId(int entry)
{
    const CChartEntry* e = ChartEntry(entry);
    return e ? e->GetCrossStitchSymbolId() : 0;
}

int GetChartEntryBackstitchId(int entry)
{
    const CChartEntry* e = ChartEntry(entry);
    return e ? e->GetBackstitchSymbolId() : 0;
}

int GetChartEntryFrenchKnotId(int entry)
{
    const CChartEntry* e = ChartEntry(entry);
    return e ? e->GetFrenchKnotSymbolId() : 0;
}

void SetChartEntryCrossStitchId(int entry, int id)
{
    // -1 is let through because it clears the symbol; anything lower is ignored.
    if (CChartEntry* e = ChartEntry(entry); e && id >= -1)
        e->SetCrossStitchSymbolId(id);
}

void SetChartEntryBackstitchId(int entry, int id)
{
    if (CChartEntry* e = ChartEntry(entry); e && id >= -1)
        e->SetBackstitchSymbolId(id);
}

void SetChartEntryFrenchKnotId(int entry, int id)
{
    if (CChartEntry* e = ChartEntry(entry); e && id >= -1)
        e->SetFrenchKnotSymbolId(id);
}

void ResetChartSymbolsState()
{
    g_chartSymbolsKind = SYMBOL_KIND_CROSS_STITCHES;
    g_chartSymbolsFirstRow = 0;
    g_chartSymbolsChart = nullptr;
}

// A null chart goes on with the chart and backup of the last opening, and gives 0 when there is
// none. Edits need no copying on OK because they are already in the chart.
int ShowChartSymbols(CThreadChart* chart, int firstRow)
{
    if (chart) {
        g_chartSymbolsChart = chart;
        // The copy is taken before the invalid ids are cleared, so Cancel brings those ids back
        // too.
        ChartSymbolsBackup() = *chart;
    }
    if (!g_chartSymbolsChart)
        return 0;
    if (ClearInvalidChartSymbols())
        ShowError("One or more symbols contained invalid references and have been reassigned");
    // Only the lower end is limited here; Build limits the upper end once it knows the number of
    // entries.
    g_chartSymbolsFirstRow = std::max(firstRow, 0);
    INT_PTR result = 0;
    // Copied out of the dialog, which is destroyed at the end of the block. The old dialog is
    // therefore gone before the message below opens the next one.
    bool rebuild = false;
    {
        CChartSymbolsDlg dialog(CWnd::FromHandle(GetMainWindowHandle()));
        result = dialog.DoModal();
        rebuild = dialog.WantsRebuild();
    }
    // SendMessage returns only after the frame has handled the message, so g_chartSymbolsChart
    // must still be set here. This call gives 0 whatever the reopened dialog ends with. The first
    // row travels in the low 15 bits of lParam.
    if (rebuild) {
        // The chart and its backup stay for the reopened dialog.
        if (HWND frame = GetMainWindowHandle())
            SendMessage(frame, 1293, 0, (LPARAM)(g_chartSymbolsFirstRow & 0x7FFF));
        return 0;
    }
    // The global is cleared on OK and Cancel alike, so that no later call works on a chart whose
    // editing has ended; the local pointer serves the last steps.
    CThreadChart* edited = g_chartSymbolsChart;
    g_chartSymbolsChart = nullptr;
    if (result == IDOK) {
        edited->SetModified(TRUE);
        return 1;
    }
    *edited = ChartSymbolsBackup();
    return 0;
}

// With rowsOnly just the scroll bar and the row controls are made, for scrolling; headings,
// buttons and grid are left standing. g_chartSymbolsRows is refilled either way.
void CChartSymbolsDlg::Build(bool rowsOnly)
{
    m_count = g_chartSymbolsChart ? g_chartSymbolsChart->GetTotalCount() : 0;
    SetUpUnits(g_chartSymbolsKind, 18, 8, "Symbols and Threads", rowsOnly);

    // The chart may have fewer entries than the first row asks for. The value may equal m_count,
    // which gives a page without rows.
    g_chartSymbolsFirstRow = std::clamp(g_chartSymbolsFirstRow, 0, std::max(m_count, 0));
    const int remaining = m_count - g_chartSymbolsFirstRow;
    m_listTop = 15 * H / 2 + R;
    // One more than the remaining entries is allowed so that a short chart gets no scroll bar.
    // With room for 20 rows and 10 entries m_rows is 11, and 10 >= 11 fails; with 50 entries
    // m_rows is 20 and the bar runs to 30.
    m_rows = std::clamp(std::min(remaining + 1, (ah - m_listTop) / R), 0, kChartRowIdSpan);
    int x0 = 0;
    if (g_chartSymbolsFirstRow > 0 || m_count >= m_rows) {
        AddRowsScrollBar(x0, kChartSymbolsScrollBar, std::max(m_count - m_rows, 0), g_chartSymbolsFirstRow);
        x0 += 2 * W;
    }
    const int headerY = 15 * H / 2;
    if (!rowsOnly) {
        AddSymbolDialogControl(m_hWnd, WC_STATIC, "", SS_LEFT | SS_LEFTNOWORDWRAP, x0, headerY, T, H, -1);
        AddSymbolDialogControl(m_hWnd, WC_STATIC, "Number", SS_LEFT | SS_LEFTNOWORDWRAP, x0 + C + 2, headerY, T, H,
                               -1);
    }
    const int xe = x0 + C + 2 + T + 2;
    g_chartSymbolsRows.clear();
    int y = m_listTop;
    for (int entry = g_chartSymbolsFirstRow; entry < m_count && (int)g_chartSymbolsRows.size() < m_rows; ++entry) {
        const int row = (int)g_chartSymbolsRows.size();
        // Each build makes the first row of the page the current one, so scrolling moves the
        // selection as well. A page without rows leaves m_current alone.
        if (row == 0)
            m_current = entry;
        const CChartEntry* e = ChartEntry(entry);
        AddSymbolDialogControl(m_hWnd, WC_STATIC, e ? (const char*)e->GetName() : "", SS_LEFT, x0, y, C, R,
                               kChartFirstName + row);
        AddSymbolDialogControl(m_hWnd, WC_STATIC, e ? (const char*)e->GetNumber() : "", SS_LEFT, x0 + C + 2, y, T, R,
                               kChartFirstNumber + row);
        AddSymbolDialogControl(m_hWnd, WC_BUTTON, "", BS_OWNERDRAW | WS_BORDER, xe + R, y, S, R,
                               kChartFirstRowButton + row);
        // Added after the row's controls, so the size of the vector is the number of the next row
        // and the index always matches the control ids.
        g_chartSymbolsRows.push_back(entry);
        y += R;
    }
    m_gx = xe + R + S + H / 2;
    if (rowsOnly)
        return;

    const int buttonHeight = 3 * H / 2 + 2;
    int x = W + 2;
    AddSymbolKindButtons(m_hWnd, "Cross Stitch", g_chartSymbolsKind, x, W, H);
    x += 16 * W;
    // Made for each kind but enabled for cross stitches only, since its command assigns no other
    // symbols.
    AddSymbolDialogControl(m_hWnd, WC_BUTTON, "Reassign Symbols", BS_PUSHBUTTON | WS_BORDER | WS_TABSTOP, x, H,
                           19 * W, buttonHeight, kChartReassign);
    AddSymbolDialogControl(m_hWnd, WC_BUTTON, "Reset Symbols", BS_PUSHBUTTON | WS_BORDER | WS_TABSTOP, x, 3 * H,
                           19 * W, buttonHeight, kChartReset);
    ::EnableWindow(::GetDlgItem(m_hWnd, kChartReassign), g_chartSymbolsKind == SYMBOL_KIND_CROSS_STITCHES);
    x += 20 * W;
    AddEndButtons(x, 8 * W);
    m_grid.Build(m_hWnd, g_chartSymbolsKind, RECT{m_gx, 8 * H, aw, ah}, H, S, ChartFirstCellId());
}

// Tries the commands shared by the symbol dialogs first, then the two buttons, the row buttons and
// the grid cells; what is left goes to the base class.
BOOL CChartSymbolsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // BN_CLICKED is 0, so OK and Cancel raised by the Enter and Escape keys pass this test too.
    if (HIWORD(wParam) != BN_CLICKED)
        return CHelpDialog::OnCommand(wParam, lParam);
    if (OnSymbolDialogCommand(id, g_chartSymbolsKind, g_chartSymbolsFirstRow))
        return TRUE;
    switch (id) {
    case kChartReassign:
        if (AskYesNo("Symbols and Threads", "Do you wish to auto assign the Cross Stitch symbols?")) {
            AssignChartCrossStitchSymbols(g_chartSymbolsChart, TRUE);
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        }
        return TRUE;
    case kChartReset:
        if (AskYesNo("Symbols and Threads", "Do you wish to reset the symbols?")) {
            // Runs over the whole chart and not just the visible page, but clears only the symbols
            // of the kind shown.
            for (int entry = 0; entry < m_count; ++entry)
                SetEntrySymbolId(entry, -1);
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        }
        return TRUE;
    default:
        break;
    }
    // With 20 entries scrolled off, button 1003 gives row 3, which holds entry 23.
    const int row = id - kChartFirstRowButton;
    if (row >= 0 && row < (int)g_chartSymbolsRows.size()) {
        // The old current row has to be found before m_current changes, as the comparison depends
        // on it; its button is redrawn to lose the frame.
        for (int r = 0; r < (int)g_chartSymbolsRows.size(); ++r)
            if (g_chartSymbolsRows[(size_t)r] == m_current)
                Redraw(kChartFirstRowButton + r);
        m_current = g_chartSymbolsRows[(size_t)row];
        Redraw(id);
        return TRUE;
    }
    const int position = id - ChartFirstCellId();
    if (position >= 0 && position < CountSymbolsOfKind(g_chartSymbolsKind)) {
        // The whole window is redrawn, as more than the row changes: the cell of the old symbol
        // loses a user and the cell of the new one gains one.
        SetEntrySymbolId(m_current, SymbolIdOfKindAt(g_chartSymbolsKind, position));
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CChartSymbolsDlg::Scroll(int code, int position)
{
    const int first =
        ScrolledFirstRow(code, position, g_chartSymbolsFirstRow, m_rows, std::max(m_count - m_rows, 0));
    // Scrolling past either end changes nothing, so the rows are not rebuilt.
    if (first == g_chartSymbolsFirstRow)
        return;
    g_chartSymbolsFirstRow = first;
    // Picks exactly the controls that Build makes with rowsOnly. Numbers follow names directly, so
    // one range from 7000 to 8999 covers both; the grid cells from 4000 on are not touched.
    RebuildRows([](int id) {
        return id == kChartSymbolsScrollBar ||
               (id >= kChartFirstRowButton && id < kChartFirstRowButton + kChartRowIdSpan) ||
               (id >= kChartFirstName && id < kChartFirstNumber + kChartRowIdSpan);
    });
}

LRESULT CChartSymbolsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_VSCROLL:
        // Only the bar beside the rows scrolls them; messages of other bars are dropped.
        if ((HWND)lParam == ::GetDlgItem(m_hWnd, kChartSymbolsScrollBar))
            Scroll(LOWORD(wParam), (short)HIWORD(wParam));
        return 0;
    default:
        return CBaseDialog::WindowProc(message, wParam, lParam);
    }
}

// Decodes the id as OnCommand does, so both have to change together.
void CChartSymbolsDlg::DrawItem(DRAWITEMSTRUCT* item)
{
    if (!item)
        return;
    const int id = (int)item->CtlID;
    const int row = id - kChartFirstRowButton;
    if (row >= 0 && row < (int)g_chartSymbolsRows.size()) {
        DrawRow(item->hDC, g_chartSymbolsRows[(size_t)row], item->rcItem);
        return;
    }
    const int position = id - ChartFirstCellId();
    if (position >= 0 && position < CountSymbolsOfKind(g_chartSymbolsKind))
        DrawCell(item->hDC, position, item->rcItem);
}

// A row's button: the entry's swatch, then its symbol of the kind in black,
// or a light blue area while it has none.
void CChartSymbolsDlg::DrawRow(HDC dc, int entry, const RECT& button)
{
    CSymbolSet* set = GetSymbolSet();
    const CChartEntry* e = ChartEntry(entry);
    if (!set || !e)
        return;
    FillSymbolCell(dc, button, RGB(255, 255, 255));
    const int x = button.left, y = button.top;
    const int id = EntrySymbolId(entry);
    // One pixel inside the cell on each side, which leaves a white edge around the colour.
    const RECT area{x + 1, y + 1, x + S - 1, y + R - 1};
    if (id < 0)
        FillSymbolCell(dc, area, kNoSymbolColour);
    else
        DrawRowSymbol(dc, g_chartSymbolsKind, id, x, y, S, R, RGB(0, 0, 0));
    // Drawn last so that the frame lies over the symbol.
    if (entry == m_current)
        FrameRowSymbol(dc, x, y, S, R);
}

void CChartSymbolsDlg::DrawCell(HDC dc, int position, const RECT& rect)
{
    const int symbolId = SymbolIdOfKindAt(g_chartSymbolsKind, position);
    int users = 0;
    // Counting covers the whole chart and stops at 2, so the grid learns only whether a symbol has
    // no user, one or several. With users 3, 8 and 40 the loop ends after entry 8.
    for (int entry = 0; entry < m_count && users < 2; ++entry)
        if (EntrySymbolId(entry) == symbolId)
            ++users;
    m_grid.DrawCell(dc, position, rect, users);
}
