// The editing commands of the Edit Thread Charts dialog's edit modes: the
// cell menu (names, marks, adding, cutting, pasting and deleting entries,
// column breaks and titles), the six colour edits with their spins, Define
// Colour and the Add Colours button of charts with own chart names.
#include "palette/colour_math.h"
#include "platform/framework/colour_dialog.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/menu.h"
#include "threads/chart_name_dialogs.h"
#include "threads/chart_registry.h"
#include "threads/edit_thread_charts_dlg.h"
#include "threads/thread_chart.h"
#include "threads/thread_charts_dialog_ids.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The three lists run in parallel: position i is the same quantity in each, in the order red,
// green, blue, hue, saturation, value. UpdateColourEdits fills its values array in that order too,
// so a change to one list must be made in all of them. The ids are not consecutive, so they can't
// be computed from i.
constexpr int kColourLabels[] = {1058, 1059, 1060, 1061, 1062, 1063};
constexpr int kColourEdits[] = {1038, 1039, 1040, 1041, 1011, 1043};
constexpr int kColourSpins[] = {1044, 1045, 1046, 1047, 1018, 1049};

// The edit of a spin (same position in the lists).
int EditOfSpin(int spin)
{
    for (int i = 0; i < 6; ++i) {
        if (kColourSpins[i] == spin)
            return kColourEdits[i];
    }
    return 0;
}

// Tells which half of the six fields was touched, by edit or spin id, and so which half
// UpdateColourEdits takes as its source. Spin 1045 gives true, so hue, saturation and value are
// recomputed from RGB; edit 1011 gives false, so RGB is recomputed from the other three.
bool IsRgbControl(int id)
{
    return id == 1038 || id == 1039 || id == 1040 || id == 1044 || id == 1045 || id == 1046;
}

} // namespace

void CEditThreadChartsDlg::UpdateControlStates()
{
    // A negative key means no selection. A key can also outlive the entry it named, so it is
    // checked against the grid before the colour controls are enabled.
    const BOOL selected = m_selectedKey >= 0 && IsValidCell(m_selectedKey);
    for (int group : {0, 1, 2}) {
        const int* ids = group == 0 ? kColourLabels : group == 1 ? kColourEdits : kColourSpins;
        for (int i = 0; i < 6; ++i) {
            if (HWND control = ::GetDlgItem(m_hWnd, ids[i]))
                ::EnableWindow(control, selected);
        }
    }
    if (HWND button = ::GetDlgItem(m_hWnd, kAddColoursButton))
        ::ShowWindow(button, m_edit && m_current && m_current->HasOwnChartNames() ? SW_SHOW : SW_HIDE);
}

// Replaces the clipboard with this one entry. The source chart's file name and equivalent charts
// are taken along now, because m_current may be another chart by the time PasteClipboard needs
// them. The caller makes sure that m_current is set.
void CEditThreadChartsDlg::FillClipboard(const CChartEntry& entry)
{
    m_clipboard.RemoveAll();
    m_clipboard.AddCopy(entry);
    m_clipboardFile = m_current->GetFileName();
    m_clipboardCharts.Copy(m_current->GetEquivalentCharts());
}

void CEditThreadChartsDlg::PasteClipboard(int column, int entry)
{
    // An entry's equivalents are placed by its chart's list of equivalent
    // charts; pasted into another chart they would name numbers of the
    // wrong makers unless they move to that chart's places.
    const bool otherChart = m_clipboardFile != m_current->GetFileName();
    for (int i = 0; i < m_clipboard.GetCount(); ++i) {
        // Adding i keeps the clipboard's order: two copies pasted at entry 3 become entries 3 and
        // 4, and the former entry 3 moves on to 5.
        const CChartEntry& copy = *m_clipboard.GetEntry(i);
        m_current->InsertEntryBefore(column, entry + i,
                                     otherChart ? m_current->AdoptEquivalents(copy, m_clipboardCharts) : copy);
    }
}

// Takes one half of the six fields as the source, computes the other half and writes all six back.
// Text without a leading number counts as 0 and values out of range are clamped: 300 typed as red
// becomes 255. In edit mode with an entry selected, the result also goes into the chart.
void CEditThreadChartsDlg::UpdateColourEdits(BOOL fromRgb)
{
    int red = 0, green = 0, blue = 0, hue = 0, saturation = 0, value = 0;
    if (fromRgb) {
        red = std::clamp(atoi(GetText(1038)), 0, 255);
        green = std::clamp(atoi(GetText(1039)), 0, 255);
        blue = std::clamp(atoi(GetText(1040)), 0, 255);
        RgbToHsv(red, green, blue, &hue, &saturation, &value);
    } else {
        hue = std::clamp(atoi(GetText(1041)), 0, 239);
        saturation = std::clamp(atoi(GetText(1011)), 0, 240);
        value = std::clamp(atoi(GetText(1043)), 0, 240);
        HsvToRgb(hue, saturation, value, &red, &green, &blue);
    }
    // The source half is rewritten as well, so a clamped value replaces what was typed and the
    // spins stay level with the edits.
    const int values[6] = {red, green, blue, hue, saturation, value};
    for (int i = 0; i < 6; ++i) {
        ::SendDlgItemMessage(m_hWnd, kColourSpins[i], UDM_SETPOS32, 0, values[i]);
        CString text;
        text.Format("%d", values[i]);
        SetText(kColourEdits[i], text);
    }
    int column = 0, entry = 0;
    if (!m_edit || !SelectedEntry(&column, &entry))
        return;
    m_current->SetEntryRgb(column, entry, red, green, blue);
    // m_slots is indexed by the cell's control id less CHART_FIRST_CELL_ID; an id of 0 is passed
    // over, as it would give an index outside the cells. The slot takes the chart's corrected
    // colour, not the raw values just set.
    if (const int id = GetCellControlId(m_selectedKey))
        m_slots[(size_t)(id - CHART_FIRST_CELL_ID)] = m_current->GetCorrectedRgb(column, entry);
    InvalidateCell(m_selectedKey);
    UpdateSaveButtons();
}

// Fills just the three RGB edits and leaves hue, saturation, value and the spins to
// UpdateColourEdits. That call also stores the colour in the selected entry while in edit mode, so
// this method does more than display.
void CEditThreadChartsDlg::ShowColourInEdits(COLORREF rgb)
{
    CString text;
    text.Format("%d", GetRValue(rgb));
    SetText(1038, text);
    text.Format("%d", GetGValue(rgb));
    SetText(1039, text);
    text.Format("%d", GetBValue(rgb));
    SetText(1040, text);
    UpdateColourEdits(TRUE);
}

void CEditThreadChartsDlg::OnColourEditKillFocus(int id)
{
    UpdateColourEdits(IsRgbControl(id));
}

void CEditThreadChartsDlg::OnColourSpin(int id, int delta)
{
    // The new value goes through the edit's text and so is clamped just like typed input: a red
    // spin at 255 with a delta of 1 writes 256, which UpdateColourEdits brings back to 255 in both
    // edit and spin.
    const int edit = EditOfSpin(id);
    const int position = (int)::SendDlgItemMessage(m_hWnd, id, UDM_GETPOS32, 0, 0);
    CString text;
    text.Format("%d", position + delta);
    SetText(edit, text);
    UpdateColourEdits(IsRgbControl(id));
}

void CEditThreadChartsDlg::OnDefineColour()
{
    int column = 0, entry = 0;
    if (!m_edit || !SelectedEntry(&column, &entry))
        return;
    COLORREF custom[16];
    // The custom colours live in this local array, so they start white each time and are not kept
    // between calls.
    std::fill(std::begin(custom), std::end(custom), RGB(255, 255, 255));
    CHOOSECOLOR record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = m_hWnd;
    record.lpCustColors = custom;
    record.rgbResult = m_current->GetRgb(column, entry);
    record.Flags = CC_RGBINIT | CC_FULLOPEN;
    const COLORREF initial = record.rgbResult;
    // Cancelling, or accepting the colour the entry already had, leaves the chart untouched.
    if (!ChooseColor(&record) || record.rgbResult == initial)
        return;
    const COLORREF chosen = record.rgbResult;
    m_current->SetEntryRgb(column, entry, GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
    // Besides the edits, this refreshes the cell's slot, repaints it and updates the save buttons,
    // through UpdateColourEdits.
    ShowColourInEdits(chosen);
}

void CEditThreadChartsDlg::OnEditNames()
{
    int column = 0, entry = 0;
    if (!SelectedEntry(&column, &entry))
        return;
    // Both dialogs work from this copy, so cancelling leaves the chart's entry as it was. The
    // fabric dialog gets separate values that are copied back on OK; the thread dialog gets the
    // copy itself.
    CChartEntry copy = m_current->GetEntry(column, entry);
    const int ownNames = m_current->HasOwnChartNames();
    if (m_fabric) {
        CFabricInformationDlg dialog(copy.GetChartName(), copy.GetNumber(), copy.GetName(), copy.GetFabricType(),
                                     copy.GetFabricCount(), ownNames, this);
        if (dialog.DoModal() == IDOK) {
            copy.SetChartName(dialog.GetChartName());
            copy.SetNumber(dialog.GetNumber());
            copy.SetName(dialog.GetDescription());
            copy.SetFabricType(dialog.GetFabricType());
            copy.SetFabricCount(dialog.GetCountPerInch());
            m_current->SetEntry(column, entry, copy);
            // Assigning over an entry without content, such as one just added by command 5010,
            // doesn't mark that entry as changed, so the chart is marked here explicitly.
            m_current->SetModified(TRUE);
        }
    } else {
        CThreadColourNamesDlg dialog(&copy, ownNames, this);
        if (dialog.DoModal() == IDOK) {
            m_current->SetEntry(column, entry, copy);
            m_current->SetModified(TRUE);
        }
    }
    LayoutGrid();
}

void CEditThreadChartsDlg::OnAddColoursButton()
{
    if (!m_current)
        return;
    CChartColumn chosen;
    {
        // The nested dialog gathers its colours in chosen. The inner block destroys the dialog
        // before the chart takes the new column.
        CEditThreadChartsDlg nested(0, &chosen, 1, 0, 0, 0, 0, this);
        if (nested.DoModal() != IDOK || chosen.GetCount() == 0) {
            LayoutGrid();
            return;
        }
    }
    m_current->AddColumn(chosen, TRUE);
    m_current->SetModified(TRUE);
    LayoutGrid();
}

// Builds the menu afresh for the current selection; the ids are the cases of RunChartCommand, so
// the two must change together.
void CEditThreadChartsDlg::ShowCellMenu(int x, int y)
{
    if (!m_edit || !m_current)
        return;
    int column = 0, entry = 0;
    const bool selected = SelectedEntry(&column, &entry);
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 5001, "Edit Names");
    CThreadChart* tabChart = GetChart(GetTabChartIndex());
    if (selected && tabChart && GetChartIsTapestry(tabChart->GetName())) {
        const BOOL background = m_current->GetEntry(column, entry).IsBackground();
        AppendMenu(menu, MF_STRING | (background ? MF_CHECKED : 0), 5007,
                   background ? "Clear Background Colour" : "Set Background Colour");
    }
    if (selected) {
        const BOOL variegated = m_current->GetEntry(column, entry).IsVariegated("");
        AppendMenu(menu, MF_STRING | (variegated ? MF_CHECKED : 0), 5015,
                   variegated ? "Clear Variegated" : "Set Variegated");
    }
    AppendMenu(menu, MF_STRING, 5010, "Add Colour");
    AppendMenu(menu, MF_STRING, 5011, "Insert Colour");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, 5006, "Define Colour");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, 5003, "Cut");
    AppendMenu(menu, MF_STRING, 5004, "Copy");
    AppendMenu(menu, MF_STRING | (m_clipboard.GetCount() == 0 ? MF_GRAYED : 0), 5005, "Paste");
    AppendMenu(menu, MF_STRING, 5009, "delete");
    if (selected) {
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        // Add splits after the entry and Insert before it, so each is offered just where both
        // parts keep an entry. In a column of 5, entry 4 gets no Add and entry 0 gets no Insert.
        const CThreadChart* lengths = tabChart ? tabChart : m_current;
        if (entry < lengths->GetColumnLength(column) - 1)
            AppendMenu(menu, MF_STRING, 5002, "Add Column Break");
        if (entry > 0)
            AppendMenu(menu, MF_STRING, 5012, "Insert Column Break");
        if (column > 0)
            AppendMenu(menu, MF_STRING, 5013, "Remove Column Break");
        AppendMenu(menu, MF_STRING, 5014, "Edit Column Title");
    }
    ::TrackPopupMenu(menu, 0, x, y, 0, m_hWnd, nullptr);
    // TrackPopupMenu returns once the menu has closed, and the choice reaches the dialog as a
    // WM_COMMAND message, so the menu is no longer needed here.
    DestroyMenu(menu);
}

// Runs one menu command on the selected entry. Cases that break share the ending, which drops a
// selection that no longer names an entry, lays out the grid and updates the controls. Cases that
// return have done their own refresh or need none.
void CEditThreadChartsDlg::RunChartCommand(int id)
{
    if (!m_current)
        return;
    int column = 0, entry = 0;
    const bool selected = SelectedEntry(&column, &entry);
    // Every command but the column breaks needs the selected entry; a
    // selection that names no entry any more counts as none.
    if (!selected) {
        if (m_selectedKey >= 0)
            m_selectedKey = -1;
        if (id == 5002 || id == 5012 || id == 5013)
            LayoutGrid();
        return;
    }
    switch (id) {
    case 5001:
        OnEditNames();
        return;
    case 5002:
        // Splitting at entry + 1 keeps the selected entry as the last of its column, so its key
        // stays right. With entry 2 of 5 selected, entries 0 to 2 stay and old entry 3 opens the
        // next column.
        m_current->SplitColumn(column, entry + 1);
        break;
    case 5003:
        // RemoveEntry hands back the entry it took out, which goes straight to the clipboard. The
        // selection is then cleared, since the same key would name whichever entry moved up.
        FillClipboard(m_current->RemoveEntry(column, entry));
        ApplyEmptyColumnRule(column);
        m_selectedKey = -1;
        break;
    case 5004:
        FillClipboard(m_current->GetEntry(column, entry));
        return;
    case 5005:
        // The key is not changed, so the selection passes to the pasted entry that now has this
        // position. Command 5011 works the same way, while 5010 inserts after and leaves the
        // selection on the old entry.
        PasteClipboard(column, entry);
        break;
    case 5006:
        OnDefineColour();
        return;
    case 5007: {
        CChartEntry copy = m_current->GetEntry(column, entry);
        copy.SetBackground(!copy.IsBackground());
        m_current->SetEntry(column, entry, copy);
        // SetBackground and SetVariegated set no modified mark of their own, so both toggles mark
        // the chart themselves.
        m_current->SetModified(TRUE);
        LayoutGrid();
        UpdateInfoLines();
        return;
    }
    case 5009:
        m_current->RemoveEntry(column, entry);
        ApplyEmptyColumnRule(column);
        m_selectedKey = -1;
        break;
    case 5010:
        m_current->InsertEntryAfter(column, entry, CChartEntry());
        break;
    case 5011:
        m_current->InsertEntryBefore(column, entry, CChartEntry());
        break;
    case 5012:
        m_current->SplitColumn(column, entry);
        // The selected entry now opens the new column.
        m_selectedKey = (column + 1) * 65536;
        break;
    case 5013:
        if (column > 0) {
            // The previous column's length must be read before the join, which makes that column
            // longer. A key is the column times 65536 plus the entry: entry 1 of column 2, joined
            // to a column of 4, becomes entry 5 of column 1, key 65541.
            const int joined = m_current->GetColumnLength(column - 1);
            m_current->JoinWithPrevious(column);
            m_selectedKey = (column - 1) * 65536 + joined + entry;
        }
        break;
    case 5014: {
        CEnterNewTitleDlg dialog(m_current->GetColumnTitle(column), this);
        if (dialog.DoModal() == IDOK)
            m_current->SetColumnTitle(column, dialog.GetTitle());
        break;
    }
    case 5015: {
        CChartEntry copy = m_current->GetEntry(column, entry);
        copy.SetVariegated(!copy.IsVariegated(""));
        m_current->SetEntry(column, entry, copy);
        m_current->SetModified(TRUE);
        LayoutGrid();
        UpdateInfoLines();
        return;
    }
    default:
        return;
    }
    // A command that moved entries leaves the selection only where it
    // still names an entry.
    if (m_selectedKey >= 0 && !IsValidCell(m_selectedKey))
        m_selectedKey = -1;
    LayoutGrid();
    UpdateControlStates();
}
