/*
 * Fills one check list per toolbar from the resource tables and writes the checks back as button
 * visibility when the user confirms. The index into kTabs ties everything together: it picks the
 * toolbar resource, the list control and the command vector. OnInitDialog fills the lists,
 * OnNotify switches between them, and OnOK reads them all. Line n of a list belongs to entry n of
 * the same tab's commands, and both must stay in step.
 */
#include "shell/toolbar_buttons_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/view_settings.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "platform/windows/tab_ctrl.h"
#include "platform/windows/window.h"
#include "resources/string_table.h"
#include "resources/toolbars.h"
#include "shell/command_availability.h"
#include "shell/main_frame.h"

#include <cstring>

namespace {

constexpr int kTabControl = 1643;
// The list of tab n has the id 1644 + n, so the last of the 17 is 1660.
constexpr int kFirstList = 1644;

struct Tab {
    const char* text;
    int resource;
};

const Tab kTabs[CToolbarButtonsDlg::kTabCount] = {
    {"General", 128}, {"Stitch Types", 131}, {"Layers", 239},   {"File", 310},    {"Convert", 427},
    {"Edit", 292},    {"Draw", 294},         {"Motif", 304},    {"Text", 302},    {"Border", 442},
    {"Object", 443},  {"Palette", 298},      {"View", 300},     {"Annotate", 457}, {"Tools", 306},
    {"Window", 308},  {"Page Layout Edit", 463},
};

const char* Suffix(int command)
{
    switch (command) {
    case 4389: return " (cross stitch)";
    case 4219: case 4232: case 4193: return " (knitting)";
    case 4233: return " (crochet)";
    case 4360: case 4354: case 4362: return " (lace)";
    default: return "";
    }
}

} // namespace

CToolbarButtonsDlg::CToolbarButtonsDlg(CWnd* parent) : CHelpDialog(285, parent) {}

// When no toolbar table is found, list and commands both stay empty and OnOK writes nothing for
// the tab.
void CToolbarButtonsDlg::FillList(int tab)
{
    CPlainCheckListBox& list = m_lists[tab];
    list.ResetContent();
    m_commands[tab].clear();
    const ToolbarTable* table = FindToolbarTable((UINT)kTabs[tab].resource);
    if (!table)
        return;
    for (size_t i = 0; i < table->count; ++i) {
        const int command = (int)table->buttons[i];
        const char* text = command > 0 ? FindResourceString((UINT)command) : nullptr;
        if (!text)
            continue;
        // The tool tip follows the last newline.
        const char* tip = std::strrchr(text, '\n');
        // Text such as "Long prompt\nTip" gives "Tip"; without a newline the whole text is used.
        CString line = tip ? tip + 1 : text;
        line += Suffix(command);
        const int index = list.AddString(line);
        list.SetCheck(index, GetToolbarItemVisible(command, tab == 0) ? 1 : 0);
        // A command the design cannot use is listed greyed.
        list.Enable(index, IsCommandAvailable(command));
        // Skipped buttons get neither a line nor an entry. OnOK finds the command by line number,
        // so this relies on AddString appending.
        m_commands[tab].push_back(command);
    }
}

BOOL CToolbarButtonsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CTabCtrl* tabs = static_cast<CTabCtrl*>(GetDlgItem(kTabControl));
    CTavelDoc* document = GetActiveDocument();
    const bool layers = document && (document->GetDesignType() == 4 || document->GetDesignType() == 256);
    int position = 0;
    for (int tab = 0; tab < kTabCount; ++tab) {
        m_lists[tab].SubclassDlgItem((UINT)(kFirstList + tab), this);
        m_lists[tab].EnableChecks();
        FillList(tab);
        // Only the tab is left out: the list is already filled, stays hidden, and OnOK still
        // writes it back unchanged.
        if (tab == 2 && !layers)
            continue;
        if (tabs) {
            TCITEM item{};
            item.mask = TCIF_TEXT | TCIF_PARAM;
            item.pszText = const_cast<char*>(kTabs[tab].text);
            // Positions shift when Layers is left out: File then stands at position 2 but carries
            // 3, its index in kTabs.
            item.lParam = tab;
            tabs->InsertItem(position++, &item);
        }
    }
    if (tabs)
        tabs->SetPadding(CSize(10, 2));
    ShowTab(0);
    return TRUE;
}

// Takes the kTabs index, not the position in the tab control.
void CToolbarButtonsDlg::ShowTab(int tab)
{
    for (int i = 0; i < kTabCount; ++i) {
        if (m_lists[i].m_hWnd)
            m_lists[i].ShowWindow(i == tab ? SW_SHOW : SW_HIDE);
    }
}

BOOL CToolbarButtonsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // This notification comes after the selection has changed, so GetCurSel already gives the new
    // tab.
    if (header && header->idFrom == kTabControl && header->code == TCN_SELCHANGE) {
        CTabCtrl* tabs = static_cast<CTabCtrl*>(GetDlgItem(kTabControl));
        TCITEM item{};
        item.mask = TCIF_PARAM;
        if (tabs && tabs->GetItem(tabs->GetCurSel(), &item))
            ShowTab((int)item.lParam);
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

// Visibility is written only here. The checks are read before the base class closes the dialog,
// and the menu rebuild is posted once all are stored.
void CToolbarButtonsDlg::OnOK()
{
    for (int tab = 0; tab < kTabCount; ++tab) {
        const std::vector<int>& commands = m_commands[tab];
        for (size_t line = 0; line < commands.size(); ++line)
            SetToolbarItemVisible(commands[line], tab == 0, m_lists[tab].GetCheck((int)line) ? 1 : 0);
    }
    PostMenuRebuild();
    CBaseDialog::OnOK();
}
