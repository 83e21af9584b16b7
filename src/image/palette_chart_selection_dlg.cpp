/*
 * Lets the user move palette and chart names between two source lists and one match list, and
 * packs the match list into a string such as \(P) ROSE#10001. OnInitDialog unpacks that string,
 * FillSources offers what is not yet matched, Add and Remove shift entries, and OnOK packs the
 * result. List items carry a number, the name's position in the caller's combo box, raised by
 * kPaletteBase for palettes. That number tells the two kinds apart and finds the name again, so
 * the caller's lists must keep their order while the dialog is open. CountPaletteColours runs
 * after palette changes to hold their colour total below 256.
 */
#include "image/palette_chart_selection_dlg.h"

#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/message_boxes.h"
#include "palette/palette_files.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "shell/program_files.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kPaletteSource = 1021, kChartSource = 1020, kMatchList = 1994;
constexpr int kAddButton = 2018, kRemoveButton = 2019, kRemoveAllButton = 2001, kCountLabel = 2065;
// Added to a palette's position so that one number holds both kind and place: 9999 or more is a
// palette, less is a chart. The third entry of the caller's palette list gets 9999 + 2 = 10001,
// the third chart plain 2.
constexpr int kPaletteBase = 9999;

// LB_GETTEXTLEN gives a negative value for a bad index, which yields an empty string here. The
// buffer has one byte more than the length for the terminating null.
std::string ListText(HWND list, int index)
{
    const int length = (int)SendMessage(list, LB_GETTEXTLEN, (WPARAM)index, 0);
    if (length < 0)
        return std::string();
    std::vector<char> text((size_t)length + 1, '\0');
    SendMessage(list, LB_GETTEXT, (WPARAM)index, (LPARAM)text.data());
    return text.data();
}

std::string ComboEntry(HWND combo, int index)
{
    const int length = (int)SendMessage(combo, CB_GETLBTEXTLEN, (WPARAM)index, 0);
    if (length < 0)
        return std::string();
    std::vector<char> text((size_t)length + 1, '\0');
    SendMessage(combo, CB_GETLBTEXT, (WPARAM)index, (LPARAM)text.data());
    return text.data();
}

int AddEntry(HWND list, const std::string& text, int number)
{
    // A sorted list box may place the string anywhere, so the number is attached at the index
    // returned. A failed add returns a negative index and gets no number.
    const int at = (int)SendMessage(list, LB_ADDSTRING, 0, (LPARAM)text.c_str());
    if (at >= 0)
        SendMessage(list, LB_SETITEMDATA, (WPARAM)at, (LPARAM)number);
    return at;
}

int InsertEntry(HWND list, int position, const std::string& text, int number)
{
    const int at = (int)SendMessage(list, LB_INSERTSTRING, (WPARAM)position, (LPARAM)text.c_str());
    if (at >= 0)
        SendMessage(list, LB_SETITEMDATA, (WPARAM)at, (LPARAM)number);
    return at;
}

int ItemNumber(HWND list, int index)
{
    return (int)SendMessage(list, LB_GETITEMDATA, (WPARAM)index, 0);
}

// Returns at most 100 indexes per call. LB_GETSELITEMS gives a negative result for a
// single-selection list, which becomes an empty vector.
std::vector<int> SelectedEntries(HWND list)
{
    std::vector<int> selected(100);
    const int count = (int)SendMessage(list, LB_GETSELITEMS, 100, (LPARAM)selected.data());
    selected.resize(count > 0 ? (size_t)count : 0);
    return selected;
}

// These two entries stand for no file, while CountPaletteColours turns each matched palette name
// into a .tvp path, so FillSources does not offer them.
bool IsSpecialPalette(const std::string& name)
{
    return name == "<Current Design>" || name == "<Design Default>";
}

} // namespace

// m_selection changes only in OnOK, so after a cancel it still holds the string passed in.
CPaletteAndChartSelectionDlg::CPaletteAndChartSelectionDlg(HWND callerPalettes, HWND callerCharts,
                                                           const CString& selection, CWnd* parent)
    : CHelpTopicDialog(IDD_PALETTE_CHART_SELECTION, parent, "Convert Image: Colour Match:"), m_selection(selection),
      m_callerPalettes(callerPalettes), m_callerCharts(callerCharts)
{
}

BOOL CPaletteAndChartSelectionDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    HWND match = ::GetDlgItem(m_hWnd, kMatchList);
    std::string copy = m_selection.GetString();
    // Entries are peeled off from the end: \(C) A#2\(P) B#10001 first yields "(P) B" with 10001,
    // is cut to \(C) A#2, and then yields "(C) A" with 2.
    for (size_t slash = copy.rfind('\\'); slash != std::string::npos; slash = copy.rfind('\\')) {
        int number = 0;
        const size_t hash = copy.rfind('#');
        // A '#' before the last backslash belongs to an earlier entry, so an entry without its own
        // keeps the number 0.
        if (hash != std::string::npos && hash > slash) {
            number = std::atoi(copy.c_str() + hash + 1);
            copy.resize(hash);
        }
        if (AddEntry(match, copy.substr(slash + 1), number) >= 0)
            EnableDlgItem(this, kRemoveAllButton, TRUE);
        copy.resize(slash);
    }
    // The label's text serves as the format and must be read before CountPaletteColours overwrites
    // it with the total.
    char format[128] = {};
    GetDlgItemText(kCountLabel, format, sizeof format - 1);
    m_countFormat = format;
    FillSources(TRUE, TRUE);
    // OK stays disabled until Add or Remove leaves something in the match list.
    EnableDlgItem(this, IDOK, FALSE);
    CountPaletteColours();
    return TRUE;
}

void CPaletteAndChartSelectionDlg::FillSources(BOOL palettes, BOOL charts)
{
    HWND match = ::GetDlgItem(m_hWnd, kMatchList);
    struct Source {
        BOOL wanted;
        HWND caller;
        int list;
        const char* prefix;
        int base;
    };
    const Source sources[2] = {{palettes, m_callerPalettes, kPaletteSource, "(P) ", kPaletteBase},
                               {charts, m_callerCharts, kChartSource, "(C) ", 0}};
    for (const Source& source : sources) {
        if (!source.wanted || !source.caller || !::IsWindow(source.caller))
            continue;
        HWND list = ::GetDlgItem(m_hWnd, source.list);
        ::SendMessage(list, LB_RESETCONTENT, 0, 0);
        const int count = (int)::SendMessage(source.caller, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            const std::string name = ComboEntry(source.caller, i);
            // A non-zero base marks the palette source. Skipped entries still advance i, so the
            // numbers remain true positions in the caller's list.
            if (source.base && IsSpecialPalette(name))
                continue;
            const std::string entry = source.prefix + name;
            const int found = (int)::SendMessage(match, LB_FINDSTRING, (WPARAM)-1, (LPARAM)entry.c_str());
            // An entry found in the match list is kept out of the source list, and its number is
            // renewed from the caller's present position instead of the one saved in the selection
            // string.
            if (found >= 0 && ListText(match, found).size() >= entry.size())
                ::SendMessage(match, LB_SETITEMDATA, (WPARAM)found, (LPARAM)(source.base + i));
            else
                AddEntry(list, name, source.base + i);
        }
    }
}

// Adds up the matched palettes by loading each file into a temporary document made active for the
// purpose, since the colour count is read from the active document. Charts add nothing, and
// neither does a file that fails to load.
void CPaletteAndChartSelectionDlg::CountPaletteColours()
{
    m_totalColours = 0;
    HWND match = ::GetDlgItem(m_hWnd, kMatchList);
    CTavelDoc* previous = nullptr;
    CTavelDoc* working = nullptr;
    // The loop head has no step: after a deletion the next entry has moved to index i and must be
    // looked at there.
    for (int i = 0; i < (int)::SendMessage(match, LB_GETCOUNT, 0, 0);) {
        const std::string text = ListText(match, i);
        if (text.find("(P) ") == std::string::npos) {
            ++i;
            continue;
        }
        if (!working) {
            previous = GetActiveDocument();
            working = new CTavelDoc(1, TRUE);
            SetActiveDocument(working, TRUE);
        }
        CString path;
        GetProgramFilePath(&path, CString(text.substr(4).c_str()) + ".tvp");
        if (LoadPaletteFile(path, FALSE)) {
            const int n = GetActiveLastColourIndex();
            // With 200 colours so far, a palette of 55 makes 255 and is kept; one of 56 would make
            // 256 and is dropped from the match list.
            if (m_totalColours + n < 256) {
                m_totalColours += n;
            } else {
                ShowError("No more than 255 colours are allowed in the selected palettes.\nTo remove palettes click "
                          "on them and press the < button");
                ::SendMessage(match, LB_DELETESTRING, (WPARAM)i, 0);
                continue;
            }
        }
        ++i;
    }
    if (working) {
        // The earlier document becomes active again before the working one is deleted, so the
        // active document is not a freed one.
        SetActiveDocument(previous, TRUE);
        delete working;
        SetActiveDocument(GetActiveDocument(), FALSE);
    }
    CString text;
    text.Format(m_countFormat, m_totalColours);
    SetDlgItemText(kCountLabel, text);
}

void CPaletteAndChartSelectionDlg::Add()
{
    if (!m_focusedSource)
        return;
    HWND source = ::GetDlgItem(m_hWnd, m_focusedSource), match = ::GetDlgItem(m_hWnd, kMatchList);
    const std::vector<int> taken = SelectedEntries(source);
    if (taken.empty())
        return;
    for (int index : taken) {
        const std::string text = std::string(m_entryPrefix.GetString()) + ListText(source, index);
        if ((int)::SendMessage(match, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text.c_str()) < 0)
            AddEntry(match, text, ItemNumber(source, index));
    }
    const int matched = (int)::SendMessage(match, LB_GETCOUNT, 0, 0);
    EnableDlgItem(this, kRemoveAllButton, matched > 0);
    EnableDlgItem(this, IDOK, matched > 0);
    if ((int)::SendMessage(match, LB_GETSELCOUNT, 0, 0) > 0)
        EnableDlgItem(this, kRemoveButton, TRUE);
    ::SendMessage(source, LB_SETSEL, FALSE, -1);
    // Deletion waits until the texts and numbers are copied, and runs from the highest index down:
    // deleting entry 2 before entry 5 would move the latter to 4.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        ::SendMessage(source, LB_DELETESTRING, (WPARAM)*it, 0);
    EnableDlgItem(this, kAddButton, FALSE);
    // Kept before the source is cleared, since it decides whether the palettes are recounted.
    const BOOL palettes = m_focusedSource == kPaletteSource;
    m_focusedSource = 0;
    if (palettes)
        CountPaletteColours();
}

// Works from the last selected entry up, so deletions leave the remaining indexes valid. The name
// put back is read from the caller's combo box by position, so no prefix has to be stripped.
void CPaletteAndChartSelectionDlg::Remove()
{
    HWND match = ::GetDlgItem(m_hWnd, kMatchList);
    const std::vector<int> taken = SelectedEntries(match);
    BOOL palette = FALSE;
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        const int k = ItemNumber(match, *it);
        const BOOL isPalette = k >= kPaletteBase;
        HWND caller = isPalette ? m_callerPalettes : m_callerCharts;
        HWND list = ::GetDlgItem(m_hWnd, isPalette ? kPaletteSource : kChartSource);
        const int position = isPalette ? k - kPaletteBase : k;
        // An entry the caller's list no longer names goes back nowhere.
        if (caller && ::IsWindow(caller) && position >= 0 && position < (int)::SendMessage(caller, CB_GETCOUNT, 0, 0)) {
            int at = 0;
            const int count = (int)::SendMessage(list, LB_GETCOUNT, 0, 0);
            // Finds the first entry whose position is not lower, which restores the caller's
            // order: chart 3 returning to a list numbered 0, 1, 4 stops at index 2, before the 4.
            while (at < count && at < position + 1 && ItemNumber(list, at) - (isPalette ? kPaletteBase : 0) < position)
                ++at;
            InsertEntry(list, at, ComboEntry(caller, position), k);
        }
        palette = palette || isPalette;
        ::SendMessage(match, LB_DELETESTRING, (WPARAM)*it, 0);
    }
    const int matched = (int)::SendMessage(match, LB_GETCOUNT, 0, 0);
    EnableDlgItem(this, kRemoveAllButton, matched > 0);
    EnableDlgItem(this, IDOK, matched > 0);
    EnableDlgItem(this, kRemoveButton, FALSE);
    if (palette)
        CountPaletteColours();
}

void CPaletteAndChartSelectionDlg::RemoveAll()
{
    // The match list must be emptied first, because FillSources leaves out the names it finds
    // there.
    SendDlgItemMessage(kMatchList, LB_RESETCONTENT, 0, 0);
    FillSources(TRUE, TRUE);
    EnableDlgItem(this, kRemoveAllButton, FALSE);
    EnableDlgItem(this, kRemoveButton, FALSE);
    EnableDlgItem(this, IDOK, FALSE);
    CountPaletteColours();
}

void CPaletteAndChartSelectionDlg::OnOK()
{
    HWND match = ::GetDlgItem(m_hWnd, kMatchList);
    CString selection;
    // Written bottom to top because OnInitDialog reads the string from its end; an unsorted list
    // so comes back in the same order.
    for (int i = (int)::SendMessage(match, LB_GETCOUNT, 0, 0) - 1; i >= 0; --i) {
        CString entry;
        entry.Format("\\%s#%d", ListText(match, i).c_str(), ItemNumber(match, i));
        selection += entry;
    }
    m_selection = selection;
    CBaseDialog::OnOK();
}

BOOL CPaletteAndChartSelectionDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kPaletteSource || id == kChartSource) {
        if (code == LBN_SETFOCUS) {
            // Only one source keeps a selection, since Add takes entries from m_focusedSource
            // alone and gives them one prefix.
            SendDlgItemMessage(id == kPaletteSource ? kChartSource : kPaletteSource, LB_SETSEL, FALSE, -1);
            m_focusedSource = id;
            m_entryPrefix = id == kPaletteSource ? "(P) " : "(C) ";
            return TRUE;
        }
        if (code == LBN_SELCHANGE) {
            // Set again here because Add clears the source, and a list that still has the focus
            // sends no new LBN_SETFOCUS.
            m_focusedSource = id;
            m_entryPrefix = id == kPaletteSource ? "(P) " : "(C) ";
            EnableDlgItem(this, kAddButton, SendDlgItemMessage(id, LB_GETSELCOUNT, 0, 0) > 0);
            return TRUE;
        }
    }
    if (id == kMatchList) {
        if (code == LBN_SETFOCUS) {
            // Moving to the match list drops the choice in the source; with m_focusedSource at 0,
            // Add does nothing until a source is used again.
            if (m_focusedSource)
                SendDlgItemMessage(m_focusedSource, LB_SETSEL, FALSE, -1);
            EnableDlgItem(this, kAddButton, FALSE);
            m_focusedSource = 0;
            return TRUE;
        }
        if (code == LBN_SELCHANGE) {
            EnableDlgItem(this, kRemoveButton, SendDlgItemMessage(kMatchList, LB_GETSELCOUNT, 0, 0) > 0);
            return TRUE;
        }
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case kAddButton: Add(); return TRUE;
        case kRemoveButton: Remove(); return TRUE;
        case kRemoveAllButton: RemoveAll(); return TRUE;
        default: break;
        }
    }
    return CHelpTopicDialog::OnCommand(wParam, lParam);
}
