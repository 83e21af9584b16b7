// The grid of colour cells of the Edit Thread Charts dialog: its layout and
// scrolling, painting the cells, selecting entries (one, or many with
// counts), the strip of chosen colours, typing thread numbers and moving
// an entry by dragging its cell onto another.
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "palette/palette_colour.h"
#include "platform/framework/drag_drop.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/message_box.h"
#include "platform/windows/scroll_bar.h"
#include "platform/windows/sys_colors.h"
#include "platform/windows/tab_ctrl.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/window_styles.h"
#include "threads/edit_thread_charts_dlg.h"
#include "threads/thread_chart.h"
#include "threads/thread_charts_dialog_ids.h"
#include "view/drawing_layer.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kScrollBar = 1071;
// Strip swatches have ids no command of the dialog uses.
constexpr int kFirstStripId = 20000;

// Rounds up, so 37 entries over 36 rows need (37 + 35) / 36 = 2 screen columns, while an empty
// column needs none. A divisor of zero or less gives 0 instead of a division fault.
int CeilDiv(int n, int d)
{
    return d > 0 ? (n + d - 1) / d : 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CChartColourCellButton, CDragDropButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CChartColourCellButton::CChartColourCellButton(CEditThreadChartsDlg* dialog) : m_dialog(dialog) {}

// The button's own notifications are handled here, where the key of the entry currently shown in
// the cell is known. TRUE marks them as handled; whatever else arrives goes on to the base class.
BOOL CChartColourCellButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        m_dialog->OnCellClick(m_key);
        return TRUE;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_DOUBLECLICKED) {
        m_dialog->OnCellDoubleClick(m_key);
        return TRUE;
    }
    return CDragDropButton::OnChildNotify(message, wParam, lParam, result);
}

// The press selects the entry at once, then the same press may turn into a drag. The target id is
// cleared beforehand, so a nonzero value afterwards can only have been set during this drag.
void CChartColourCellButton::OnLButtonDown(UINT, CPoint)
{
    m_dialog->OnCellClick(m_key);
    CButtonDragRecord& drag = m_dialog->GetDragRecord();
    drag.draggedId = GetDlgCtrlID();
    drag.targetId = 0;
    RECT rect{};
    GetWindowRect(&rect);
    COleDataSource source;
    // DoDragDrop returns only when the drag is over. OnCellDropped therefore still finds both ids
    // in the record; the two assignments after it matter for a drag that was cancelled or ended on
    // no cell.
    if (source.DoDragDrop(DROPEFFECT_MOVE, &rect) == DROPEFFECT_MOVE && drag.targetId != 0)
        m_dialog->OnCellDropped();
    drag.draggedId = 0;
    drag.targetId = 0;
}

void CChartColourCellButton::OnRButtonDown(UINT, CPoint)
{
    m_dialog->OnCellClick(m_key);
}

// The press has already selected this cell through OnRButtonDown, so the menu acts on the current
// selection. It opens at the cell's top right corner, in screen coordinates.
void CChartColourCellButton::OnRButtonUp(UINT, CPoint)
{
    RECT rect{};
    GetWindowRect(&rect);
    m_dialog->ShowCellMenu(rect.right, rect.top);
}

// Paints the label on the left and the colour swatch on the right, then the selection count and
// the usage marker on top of the swatch. The order matters, as each later part is drawn over the
// earlier ones.
void CChartColourCellButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !m_dialog->IsValidCell(m_key))
        return;
    HDC dc = item->hDC;
    const CString label = m_dialog->GetCellLabel(m_key);
    RECT rect{};
    GetClientRect(&rect);
    SIZE extent{};
    GetTextExtentPoint32(dc, label, label.GetLength(), &extent);
    // The split is at half the cell unless the label needs more. In a cell 60 wide, a label of 20
    // leaves x at 30, one of 40 moves it to 41, and one of 70 stops at 50, where the start of the
    // text is cut off. The swatch thus keeps at least about a sixth of the width.
    int x = rect.right / 2;
    if (rect.right / 2 - 1 < extent.cx)
        x = std::min<int>(extent.cx + 1, rect.right * 5 / 6);
    FillRectOnDC(dc, rect.left, rect.top, x, rect.bottom, GetSysColor(COLOR_BTNFACE));
    TextOut(dc, x - extent.cx - 1, rect.top, label, label.GetLength());
    RECT swatch{x, rect.top, rect.right, rect.bottom};
    // With one choice this is 0 or 1; with many it is the number of times the entry was chosen.
    const int highlighted = m_dialog->IsCellHighlighted(m_key);
    FillRectOnDC(dc, swatch.left, swatch.top, swatch.right, swatch.bottom,
                 highlighted ? RGB(0, 0, 0) : RGB(255, 255, 255));
    // The black or white fill stays visible as a frame one pixel wide around the colour drawn
    // next.
    InflateRect(&swatch, -1, -1);
    const COLORREF colour = m_dialog->GetCellSlotColour(GetDlgCtrlID());
    FillRectOnDC(dc, swatch.left, swatch.top, swatch.right, swatch.bottom, colour);
    if (highlighted > 1) {
        char count[16];
        snprintf(count, sizeof count, "%d", highlighted);
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        // The three channels add up to at most 765, so 384 is about the middle. A grey of 128,
        // 128, 128 gives exactly 384 and gets black digits.
        const bool dark = GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 384;
        const COLORREF oldText = SetTextColor(dc, dark ? RGB(255, 255, 255) : RGB(0, 0, 0));
        DrawText(dc, count, -1, &swatch, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SetTextColor(dc, oldText);
        SetBkMode(dc, oldMode);
    }
    // The corner marker: the design uses this thread, once or more.
    CTavelDoc* document = GetActiveDocument();
    const CString number = m_dialog->GetCellNumber(m_key);
    if (!document || number.IsEmpty())
        return;
    CDesign* design = document;
    const CString chart = m_dialog->GetCellChartName(m_key);
    int uses = 0;
    // Each design colour, up to index 255, is asked for its number in this cell's chart, and the
    // exact matches are counted. This runs for every cell painted, so its cost grows with the
    // number of colours in the design.
    for (int i = 1; i <= design->GetLastColourIndex() && i <= 255; ++i) {
        CString own;
        design->GetColourRef(design->GetChartName(), i).GetThreadNumber(&own, chart);
        uses += own == number ? 1 : 0;
    }
    if (uses == 0)
        return;
    // A fifth of the swatch height, rounded up: a height of 18 gives m = 4 and a marker 6 pixels
    // square. Its black border takes one pixel on each side, leaving 4 pixels of white for one use
    // or red for several.
    const int m = (swatch.bottom - swatch.top + 4) / 5;
    RECT marker{swatch.left, swatch.top, swatch.left + m + 2, swatch.top + m + 2};
    FillRectOnDC(dc, marker.left, marker.top, marker.right, marker.bottom, RGB(0, 0, 0));
    InflateRect(&marker, -1, -1);
    FillRectOnDC(dc, marker.left, marker.top, marker.right, marker.bottom,
                 uses == 1 ? RGB(255, 255, 255) : RGB(255, 0, 0));
}

// The white border of one pixel keeps neighbouring swatches of the strip apart, as they are placed
// edge to edge.
void CChartColourButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    RECT rect{};
    GetClientRect(&rect);
    FillRectOnDC(item->hDC, rect.left, rect.top, rect.right, rect.bottom, RGB(255, 255, 255));
    InflateRect(&rect, -1, -1);
    FillRectOnDC(item->hDC, rect.left, rect.top, rect.right, rect.bottom, m_colour);
}

// The cells are stored by screen column and then row, whereas their control ids run along the
// rows. Loops that stay inside the grid's bounds use the result without a null test.
CChartColourCellButton* CEditThreadChartsDlg::GetCell(int screenColumn, int row)
{
    if (screenColumn < 0 || screenColumn >= CHART_GRID_COLUMNS || row < 0 || row >= CHART_GRID_ROWS)
        return nullptr;
    return m_cells[(size_t)screenColumn][(size_t)row].get();
}

// Creates the windows once, with no size; LayoutGrid gives them their places. The cell and swatch
// objects must exist already. The flag is set before the call to LayoutGrid, which would otherwise
// return without doing anything.
void CEditThreadChartsDlg::BuildGridControls()
{
    if (m_gridBuilt)
        return;
    m_gridBuilt = true;
    for (int c = 0; c < CHART_GRID_COLUMNS; ++c) {
        for (int r = 0; r < CHART_GRID_ROWS; ++r) {
            CChartColourCellButton* cell = GetCell(c, r);
            // The id encodes the position, row by row. GetCellSlotColour and OnCellDropped turn it
            // back into a slot by subtracting the first id, so this formula and theirs must change
            // together.
            cell->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this,
                         (UINT)(CHART_FIRST_CELL_ID + r * CHART_GRID_COLUMNS + c));
            cell->RegisterDropTarget();
        }
        m_titles[(size_t)c].Create("", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(0, 0, 0, 0), this, 0xFFFF);
    }
    // The swatches are created without WS_VISIBLE and stay hidden until UpdateSelectionStrip puts
    // a colour in them.
    for (int i = 0; i < CHART_STRIP_SIZE; ++i)
        m_strip[(size_t)i]->Create("", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 0, 0), this, (UINT)(kFirstStripId + i));
    LayoutGrid();
    UpdateControlStates();
    UpdateInfoLines();
}

// The dialog's font has to be selected first, because a fresh device context measures with the
// system font. The result is at least 1, since callers divide by it.
int CEditThreadChartsDlg::TextHeight()
{
    HDC dc = ::GetDC(m_hWnd);
    TEXTMETRIC metrics{};
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessage(WM_GETFONT, 0, 0));
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    return std::max<int>(1, metrics.tmHeight + 1);
}

// Gives the space for cells in the dialog's client coordinates: inside the tab control's display
// area and above the upper info line, with a margin of 3. Without the tab control the rectangle is
// all zeros.
RECT CEditThreadChartsDlg::GridArea()
{
    RECT area{};
    HWND tabs = ::GetDlgItem(m_hWnd, kChartTabs);
    if (!tabs)
        return area;
    ::GetWindowRect(tabs, &area);
    ScreenToClient(&area);
    if (CTabCtrl* control = static_cast<CTabCtrl*>(CWnd::FromHandle(tabs)))
        control->AdjustRect(FALSE, &area);
    RECT info{};
    if (HWND upper = ::GetDlgItem(m_hWnd, kUpperInfo)) {
        ::GetWindowRect(upper, &info);
        ScreenToClient(&info);
    }
    area.left += 3;
    area.top += 3;
    area.right -= 3;
    area.bottom = info.top - 3;
    // Keeps the height from going negative when the info line is absent or lies above the grid's
    // top; LayoutGrid then still works with one row.
    if (area.bottom < area.top)
        area.bottom = area.top;
    return area;
}

// Pours the chart into the fixed set of cells. Here i is the chart column and j the entry within
// it, while k and r are the place on screen. A chart column longer than the visible rows runs on
// into the next screen column, and every chart column starts in a new one.
void CEditThreadChartsDlg::LayoutGrid()
{
    if (!m_gridBuilt || !m_current)
        return;
    RECT area = GridArea();
    // Integer division makes (6 + 2) / 3 equal 2, so charts whose entries carry their own chart
    // names get 4 wider columns and others get 6.
    m_visibleColumns = std::max(1, m_current->HasOwnChartNames() ? 6 - (6 + 2) / 3 : 6);
    if (m_current->GetMaxColumnLength() == 0)
        m_current->EnsureEntry();
    const int h = TextHeight();
    m_visibleRows = std::clamp((int)(area.bottom - area.top) / h, 1, 36);
    const int cellWidth = (area.right - area.left) / m_visibleColumns;
    // The cell height is worked out before a row is given up for the titles, so that titles get a
    // full row. An area 300 high with text of 17 gives 17 rows of 17 pixels, of which 16 hold
    // entries.
    const int cellHeight = std::max(1, (int)(area.bottom - area.top) / m_visibleRows);
    m_visibleRows = std::max(1, m_visibleRows - 1);
    if (m_multiSelect) {
        const int perRow = std::max(1, (int)(area.right - area.left) / cellHeight);
        // Rows are set aside for the strip at the bottom. With 21 swatches to a row, 0 to 20
        // chosen colours take 2 rows and the 21st makes it 3.
        m_visibleRows = std::max(1, m_visibleRows - (m_stripCount / perRow + 2));
    }
    m_visibleRows = std::min(m_visibleRows, CHART_GRID_ROWS);
    int i = m_current->GetFirstVisibleColumn();
    int j = 0;
    area.top += cellHeight;
    // Scrolling keeps the cell size, so the cell windows stay where they are and only their keys,
    // colours and visibility change. Moving them all is left to the case where the size differs.
    const bool relayout = cellWidth != m_lastCellWidth || cellHeight != m_lastCellHeight;
    m_lastCellWidth = cellWidth;
    m_lastCellHeight = cellHeight;
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ oldFont = SelectObject(dc, (HFONT)SendMessage(WM_GETFONT, 0, 0));
    for (int k = 0; k < CHART_GRID_COLUMNS; ++k) {
        CString title;
        int w = cellWidth / 2;
        // Only the screen column in which a chart column begins shows a title; a continuation has
        // j above 0 and shows none.
        const bool starts = k < m_visibleColumns && i < m_current->GetColumnCount() && j == 0;
        if (starts) {
            title = m_current->GetColumnTitle(i);
            if (title.IsEmpty())
                title.Format("%d", i + 1);
            SIZE extent{};
            GetTextExtentPoint32(dc, title, title.GetLength(), &extent);
            // The title ends at the cell's right edge and takes at least half the cell. A longer
            // text widens the window to the left, even past the cell's own edge.
            w = std::max<int>(extent.cx + 4, cellWidth / 2);
        }
        CStatic& titleWindow = m_titles[(size_t)k];
        if (relayout || w > cellWidth / 2)
            titleWindow.MoveWindow(area.left + k * cellWidth + cellWidth - w, area.top - cellHeight, w, cellHeight);
        titleWindow.ShowWindow(starts ? SW_SHOW : SW_HIDE);
        titleWindow.SetWindowText(title);
        for (int r = 0; r < CHART_GRID_ROWS; ++r) {
            CChartColourCellButton* cell = GetCell(k, r);
            if (relayout) {
                cell->MoveWindow(area.left + k * cellWidth, area.top + r * cellHeight, cellWidth, cellHeight);
                if (!cell->m_toolRegistered && m_toolTip.m_hWnd) {
                    m_toolTip.AddTool(cell);
                    cell->m_toolRegistered = 1;
                }
            }
            // The column index is tested before the column's length is asked for, as i can already
            // be past the last column.
            if (k < m_visibleColumns && r < m_visibleRows && i < m_current->GetColumnCount() &&
                j < m_current->GetColumnLength(i)) {
                m_slots[(size_t)(r * CHART_GRID_COLUMNS + k)] = m_current->GetCorrectedRgb(i, j);
                // The key packs the chart column above the low 16 bits and the entry into them:
                // column 2, entry 5 is 131077. SplitCellKey undoes it, which holds only for entry
                // indexes below 65536.
                cell->m_key = i * 65536 + j;
                ++j;
                cell->ShowWindow(SW_SHOW);
                cell->InvalidateRect(nullptr, TRUE);
            } else {
                cell->ShowWindow(SW_HIDE);
                // Zero is also the key of the very first entry, so a key alone does not tell that
                // a cell is in use. GetCellControlId tests visibility for this reason.
                cell->m_key = 0;
            }
        }
        // Moves on only when the chart column is used up; otherwise j carries over. With 16 rows,
        // a column of 40 entries fills screen columns with 16, 16 and 8, and the next one begins
        // in the fourth.
        if (i < m_current->GetColumnCount() && j >= m_current->GetColumnLength(i)) {
            ++i;
            j = 0;
        }
    }
    SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
    UpdateSaveButtons();
    // Asked only now, because the result depends on the visible rows and columns settled above.
    const int maxFirst = GetMaxFirstColumn();
    if (HWND bar = ::GetDlgItem(m_hWnd, kScrollBar)) {
        ::SetScrollRange(bar, SB_CTL, 0, std::max(0, maxFirst), FALSE);
        ::SetScrollPos(bar, SB_CTL, m_current->GetFirstVisibleColumn(), TRUE);
        ::ShowWindow(bar, maxFirst >= 1 ? SW_SHOW : SW_HIDE);
    }
    // If no scrolling is needed but the view is still scrolled, the hidden bar would leave the
    // first columns out of reach. The second pass starts from column 0 and so does not repeat
    // itself.
    if (maxFirst < 1 && m_current->GetFirstVisibleColumn() != 0) {
        m_current->SetFirstVisibleColumn(0);
        LayoutGrid();
    }
}

// Finds the furthest useful scroll position by adding up screen columns from the last chart column
// backwards. With 6 visible columns of 16 rows and lengths 40, 20 and 50, the last needs 4 and the
// middle 2, which fills the view, so the answer is 1. The last column is accepted even if it does
// not fit whole.
int CEditThreadChartsDlg::GetMaxFirstColumn()
{
    if (!m_current || m_current->GetColumnCount() <= 1)
        return 0;
    const int rows = std::max(1, m_visibleRows);
    int result = m_current->GetColumnCount() - 1;
    int used = CeilDiv(m_current->GetColumnLength(result), rows);
    while (used < m_visibleColumns && result > 0) {
        used += CeilDiv(m_current->GetColumnLength(result - 1), rows);
        if (used > m_visibleColumns)
            break;
        --result;
    }
    return result;
}

// Positions count chart columns, not screen columns. Dragging the thumb falls to the default case,
// so the grid moves when the thumb is let go.
void CEditThreadChartsDlg::OnHScroll(UINT code, UINT position, CScrollBar*)
{
    if (!m_current)
        return;
    HWND bar = ::GetDlgItem(m_hWnd, kScrollBar);
    const int current = bar ? ::GetScrollPos(bar, SB_CTL) : m_current->GetFirstVisibleColumn();
    int next = current;
    switch (code) {
    case SB_LINELEFT: next = current - 1; break;
    case SB_LINERIGHT: next = current + 1; break;
    case SB_PAGELEFT: next = current - 3; break;
    case SB_PAGERIGHT: next = current + 3; break;
    case SB_THUMBPOSITION: next = (int)position; break;
    case SB_LEFT: next = 0; break;
    case SB_RIGHT: next = m_current->GetColumnCount(); break;
    default: break;
    }
    // The steps above may overshoot in either direction, as SB_RIGHT does on purpose; this brings
    // them back into range.
    next = std::clamp(next, 0, std::max(0, GetMaxFirstColumn()));
    if (next != current) {
        m_current->SetFirstVisibleColumn(next);
        LayoutGrid();
    }
}

// Does no checking. A key of -1 splits into column 0 and entry 65535, so the results are to be
// used only for a key that IsValidCell accepts.
void CEditThreadChartsDlg::SplitCellKey(int key, int* column, int* entry)
{
    *column = key / 65536;
    *entry = key & 0xFFFF;
}

// Negative keys stand for no entry. The check is made against the present chart, so a key kept
// from before an edit may fail here or name a different entry.
BOOL CEditThreadChartsDlg::IsValidCell(int key)
{
    if (!m_current || key < 0)
        return FALSE;
    int column = 0, entry = 0;
    SplitCellKey(key, &column, &entry);
    return column < m_current->GetColumnCount() && entry < m_current->GetColumnLength(column);
}

// Leaves both outputs untouched when it returns false.
bool CEditThreadChartsDlg::SelectedEntry(int* column, int* entry)
{
    if (m_selectedKey < 0 || !IsValidCell(m_selectedKey))
        return false;
    SplitCellKey(m_selectedKey, column, entry);
    return true;
}

CString CEditThreadChartsDlg::GetCellLabel(int key)
{
    int column = 0, entry = 0;
    SplitCellKey(key, &column, &entry);
    return IsValidCell(key) ? m_current->GetEntryMarkedLabel(column, entry) : CString();
}

CString CEditThreadChartsDlg::GetCellNumber(int key)
{
    int column = 0, entry = 0;
    SplitCellKey(key, &column, &entry);
    return IsValidCell(key) ? m_current->GetNumber(column, entry) : CString();
}

// Unlike the label and number lookups, this tests only that there is a chart. The key must be
// valid already, as DrawItem has made sure.
CString CEditThreadChartsDlg::GetCellChartName(int key)
{
    if (!m_current)
        return CString();
    int column = 0, entry = 0;
    SplitCellKey(key, &column, &entry);
    return m_current->HasOwnChartNames() ? m_current->GetEntryChartName(column, entry) : m_current->GetName();
}

// A key that no longer names an entry gives a middle grey.
COLORREF CEditThreadChartsDlg::GetEntryCorrectedRgb(int key)
{
    int column = 0, entry = 0;
    SplitCellKey(key, &column, &entry);
    return IsValidCell(key) ? m_current->GetCorrectedRgb(column, entry) : RGB(128, 128, 128);
}

// Takes a control id, not a key, and reads the colour stored by the last LayoutGrid. A changed
// entry colour shows in the grid only after another layout.
COLORREF CEditThreadChartsDlg::GetCellSlotColour(int controlId) const
{
    const int slot = controlId - CHART_FIRST_CELL_ID;
    return slot >= 0 && slot < (int)m_slots.size() ? m_slots[(size_t)slot] : RGB(255, 255, 255);
}

// Returns 0 when the entry is not on screen, which OnNumbersTyped takes as the sign to scroll.
int CEditThreadChartsDlg::GetCellControlId(int key)
{
    for (int r = 0; r < CHART_GRID_ROWS; ++r) {
        for (int c = 0; c < CHART_GRID_COLUMNS; ++c) {
            CChartColourCellButton* cell = GetCell(c, r);
            if (cell->m_hWnd && cell->IsWindowVisible() && cell->m_key == key)
                return CHART_FIRST_CELL_ID + r * CHART_GRID_COLUMNS + c;
        }
    }
    return 0;
}

// No erasing is asked for, because DrawItem covers the whole cell. LayoutGrid gives no cell a
// negative key, so -1 may be passed when nothing is selected.
void CEditThreadChartsDlg::InvalidateCell(int key)
{
    for (int r = 0; r < CHART_GRID_ROWS; ++r) {
        for (int c = 0; c < CHART_GRID_COLUMNS; ++c) {
            CChartColourCellButton* cell = GetCell(c, r);
            if (cell->m_hWnd && cell->m_key == key)
                cell->InvalidateRect(nullptr, FALSE);
        }
    }
}

int CEditThreadChartsDlg::IsCellHighlighted(int key)
{
    if (m_multiSelect) {
        int column = 0, entry = 0;
        SplitCellKey(key, &column, &entry);
        const int count = IsValidCell(key) ? m_current->GetSelectionCount(column, entry) : 0;
        // The entry matched while typing is shown as if chosen once, without changing its count; a
        // real count takes precedence.
        return count == 0 && key == m_foundKey && IsValidCell(key) ? 1 : count;
    }
    return key == m_selectedKey ? 1 : 0;
}

// With many choices, Ctrl adds one to the count, and a plain click switches between none and one,
// so a count of 3 drops to 0. With one choice, the click moves the selection and loads the colour
// into the edit fields.
void CEditThreadChartsDlg::OnCellClick(int key)
{
    if (!IsValidCell(key))
        return;
    int column = 0, entry = 0;
    SplitCellKey(key, &column, &entry);
    if (m_multiSelect) {
        int count = m_current->GetSelectionCount(column, entry);
        if (GetKeyState(VK_CONTROL) < 0)
            ++count;
        else
            count = count == 0 ? 1 : 0;
        m_current->SetSelectionCount(column, entry, count);
        UpdateSelectionStrip(key, count);
        InvalidateCell(key);
        return;
    }
    // The old cell has to be marked for repainting before its key is overwritten, or its frame
    // would stay on screen.
    InvalidateCell(m_selectedKey);
    m_selectedKey = key;
    InvalidateCell(key);
    ShowColourInEdits(m_current->GetRgb(column, entry));
    UpdateControlStates();
}

// The click comes first, so the actions below find the entry selected. Editing opens the colour
// definition, a single choice accepts the dialog, and a multiple choice gets nothing beyond the
// click.
void CEditThreadChartsDlg::OnCellDoubleClick(int key)
{
    OnCellClick(key);
    if (m_edit)
        OnDefineColour();
    else if (!m_multiSelect)
        OnOkButton();
}

// A positive count adds one swatch, whatever its value, as each Ctrl click calls this again. A
// count of zero takes out every swatch of the entry's colour, which is why the search below
// repeats until none is found.
void CEditThreadChartsDlg::UpdateSelectionStrip(int key, int count)
{
    const RECT area = GridArea();
    const int size = TextHeight();
    const int perRow = std::max(1, (int)(area.right - area.left) / size);
    if (count > 0) {
        if (m_stripCount < CHART_STRIP_SIZE) {
            CChartColourButton* swatch = GetStripButton(m_stripCount);
            if (swatch->m_hWnd) {
                // Swatches run from left to right and the rows grow upwards from the bottom. With
                // 21 to a row of size 17, index 21 starts the second row, 34 pixels above the
                // bottom.
                swatch->MoveWindow(area.left + (m_stripCount % perRow) * size,
                                   area.bottom - size - (m_stripCount / perRow) * size, size, size);
                swatch->ShowWindow(SW_SHOW);
            }
            swatch->SetColour(GetEntryCorrectedRgb(key));
            if (swatch->m_hWnd)
                swatch->InvalidateRect(nullptr, TRUE);
            ++m_stripCount;
        }
    } else {
        const COLORREF colour = GetEntryCorrectedRgb(key);
        for (;;) {
            int found = -1;
            for (int s = 0; s < m_stripCount; ++s) {
                if (GetStripButton(s)->GetColour() == colour) {
                    found = s;
                    break;
                }
            }
            if (found < 0)
                break;
            // The colours move down one place while the windows stay put, so the strip has no gap
            // and only its last window needs hiding.
            for (int s = found; s + 1 < m_stripCount; ++s) {
                GetStripButton(s)->SetColour(GetStripButton(s + 1)->GetColour());
                if (GetStripButton(s)->m_hWnd)
                    GetStripButton(s)->InvalidateRect(nullptr, TRUE);
            }
            --m_stripCount;
            if (GetStripButton(m_stripCount)->m_hWnd)
                GetStripButton(m_stripCount)->ShowWindow(SW_HIDE);
        }
    }
    // A full row of swatches is the point at which LayoutGrid sets one more row aside, so the
    // cells make room before the next swatch arrives.
    if (m_stripCount != 0 && m_stripCount % perRow == 0)
        LayoutGrid();
    CString line;
    line.Format(" %d colours selected", m_stripCount);
    SetText(kSelectionCount, line);
}

// Handles the whole field when it loses focus. The guard is needed because the message box, the
// focus change and SetText can bring further notifications in the meantime; OnNumbersTyped
// respects it too. Each way out must clear it again.
void CEditThreadChartsDlg::OnNumbersKillFocus()
{
    if (m_numbersGuard || !m_current)
        return;
    m_numbersGuard = true;
    CString text = GetText(kChartNumbers);
    text.Trim();
    if (text.IsEmpty()) {
        m_numbersGuard = false;
        return;
    }
    auto report = [this](const CString& number) {
        ::MessageBox(m_hWnd, "Chart number " + number + " not found\nPlease re-type or clear", "Invalid Chart Number",
                     MB_OK);
        if (HWND entry = ::GetDlgItem(m_hWnd, kChartNumbers))
            ::SetFocus(entry);
    };
    if (m_multiSelect) {
        CString rejected;
        std::string rest = (const char*)text;
        while (!rest.empty()) {
            // Takes one run of letters and digits and then skips the separators, whatever they
            // are: "310, 666;742" gives three numbers. Each pass removes at least one character,
            // so the loop ends.
            size_t end = 0;
            while (end < rest.size() && std::isalnum((unsigned char)rest[end]))
                ++end;
            const CString token = rest.substr(0, end).c_str();
            size_t next = end;
            while (next < rest.size() && !std::isalnum((unsigned char)rest[next]))
                ++next;
            rest.erase(0, next);
            // Text that begins with a separator gives an empty first token.
            if (token.IsEmpty())
                continue;
            int column = 0, entry = 0;
            if (m_current->FindByNumber(token, &column, &entry)) {
                m_current->SetSelectionCount(column, entry, 1);
                UpdateSelectionStrip(column * 65536 + entry, 1);
                InvalidateCell(column * 65536 + entry);
            } else {
                report(token);
                if (!rejected.IsEmpty())
                    rejected += ",";
                rejected += token;
            }
        }
        // Only the numbers not found remain, joined by commas, ready to be corrected; the field is
        // emptied if all were found.
        SetText(kChartNumbers, rejected);
        InvalidateCell(m_foundKey);
        m_foundKey = -1;
    } else {
        int column = 0, entry = 0;
        // With one choice the whole field is taken as a single number. A match clears the field,
        // while a failed search leaves the text there for retyping.
        if (m_current->FindByNumber(text, &column, &entry)) {
            InvalidateCell(m_selectedKey);
            m_selectedKey = column * 65536 + entry;
            InvalidateCell(m_selectedKey);
            SetText(kChartNumbers, "");
        } else {
            report(text);
        }
    }
    m_numbersGuard = false;
}

// Highlights the entry while its number is still being typed. Scanning back from the end, "310,
// 66" looks up "66", and "310, " still looks up "310".
void CEditThreadChartsDlg::OnNumbersTyped()
{
    if (m_numbersGuard || !m_current || m_edit)
        return;
    // In the choose-many modes the number being typed is the last one.
    const std::string text = (const char*)GetText(kChartNumbers);
    size_t end = text.size();
    while (end > 0 && !std::isalnum((unsigned char)text[end - 1]))
        --end;
    size_t start = end;
    while (start > 0 && std::isalnum((unsigned char)text[start - 1]))
        --start;
    int column = 0, entry = 0;
    const bool found = end > start && m_current->FindByNumber(text.substr(start, end - start).c_str(), &column, &entry);
    const int key = found ? column * 65536 + entry : -1;
    if (found && !GetCellControlId(key)) {
        // The entry's column becomes the first one shown, as far as the
        // scroll bar reaches.
        m_current->SetFirstVisibleColumn(std::min(column, std::max(0, GetMaxFirstColumn())));
        LayoutGrid();
    }
    // The reference lets the same lines serve both modes. With many choices, a number that matches
    // nothing sets the key to -1 and so removes the temporary highlight.
    int& highlighted = m_multiSelect ? m_foundKey : m_selectedKey;
    if (!found && m_multiSelect == 0)
        return; // a one-choice selection stays until a number names another
    InvalidateCell(highlighted);
    highlighted = key;
    InvalidateCell(key);
}

// An emptied column is joined to the one before it. The first column has none before it, so the
// second is joined to it instead, and a sole column is left to EnsureEntry.
void CEditThreadChartsDlg::ApplyEmptyColumnRule(int column)
{
    if (m_current->GetColumnLength(column) == 0) {
        if (column > 0)
            m_current->JoinWithPrevious(column);
        else if (m_current->GetColumnCount() > 1)
            m_current->JoinWithPrevious(1);
    }
    m_current->EnsureEntry();
}

// Moves an entry by removing it and pasting it at the target. The ids are copied and cleared
// first, so the record is empty on every way out.
void CEditThreadChartsDlg::OnCellDropped()
{
    const int sourceId = m_drag.draggedId;
    const int targetId = m_drag.targetId;
    m_drag.draggedId = 0;
    m_drag.targetId = 0;
    auto cellOf = [this](int id) -> CChartColourCellButton* {
        const int slot = id - CHART_FIRST_CELL_ID;
        if (slot < 0 || slot >= CHART_GRID_COLUMNS * CHART_GRID_ROWS)
            return nullptr;
        return GetCell(slot % CHART_GRID_COLUMNS, slot / CHART_GRID_COLUMNS);
    };
    CChartColourCellButton* source = cellOf(sourceId);
    CChartColourCellButton* target = cellOf(targetId);
    if (!source || !target || source == target || !IsValidCell(source->m_key) || !IsValidCell(target->m_key))
        return;
    int sourceColumn = 0, sourceEntry = 0, targetColumn = 0, targetEntry = 0;
    SplitCellKey(source->m_key, &sourceColumn, &sourceEntry);
    SplitCellKey(target->m_key, &targetColumn, &targetEntry);
    // Kept from before the chart changes, as the decision below depends on what was selected at
    // the moment of the drop.
    const int selectedKey = m_selectedKey;
    FillClipboard(m_current->RemoveEntry(sourceColumn, sourceEntry));
    // Removal shifts later entries of the same column up by one. When entry 2 is dropped on entry
    // 5, the target is at index 4 by then.
    if (sourceColumn == targetColumn && sourceEntry < targetEntry)
        --targetEntry;
    PasteClipboard(targetColumn, targetEntry);
    // Counted after the paste, so that a difference later can only come from joining the emptied
    // column.
    const int columnsBefore = m_current->GetColumnCount();
    ApplyEmptyColumnRule(sourceColumn);
    // The selection follows the moved entry; any other selection is
    // dropped rather than left naming a different entry.
    if (selectedKey == source->m_key) {
        int column = targetColumn;
        // Joining a column left of the target shifts the target as well: with source 1 and target
        // 3, the entry ends up in column 2.
        if (m_current->GetColumnCount() < columnsBefore && sourceColumn < targetColumn)
            --column;
        m_selectedKey = column * 65536 + targetEntry;
    } else if (selectedKey >= 0) {
        m_selectedKey = -1;
    }
    // Comes last because the layout rewrites the cells' keys, and the comparison above needs the
    // source cell's old key.
    LayoutGrid();
    UpdateControlStates();
}
