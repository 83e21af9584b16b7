// Chart Order (282): the order in which the printed key lists the thread
// charts the design uses, kept in the chart order of its print settings.
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/help_topic_dialog.h"
#include "platform/base/cstring.h"

#include <vector>

class CChartOrderDlg : public CHelpTopicDialog {
public:
    explicit CChartOrderDlg(CWnd* parent);

    // The working order: the used charts first, then the others.
    const std::vector<CString>& GetNames() const { return m_names; }
    int GetUsedCount() const { return m_used; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void Fill(int selection);
    void Move(int step);

    std::vector<CString> m_names;
    int m_used = 0;
};
