// The Toolbar Buttons dialog: one tab per toolbar with a check list of its
// buttons; the checks say which buttons the toolbars show.
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/small_controls.h"

class CToolbarButtonsDlg : public CHelpDialog {
public:
    static constexpr int kTabCount = 17;
    explicit CToolbarButtonsDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // The list of a tab and the commands of its lines.
    CPlainCheckListBox& GetList(int tab) { return m_lists[tab]; }
    const std::vector<int>& GetCommands(int tab) const { return m_commands[tab]; }
    void ShowTab(int tab);

private:
    void FillList(int tab);

    CPlainCheckListBox m_lists[kTabCount];
    std::vector<int> m_commands[kTabCount];
};
