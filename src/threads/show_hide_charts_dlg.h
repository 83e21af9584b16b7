// The Show/Hide Charts dialog: which thread charts the active design's key
// and colour descriptions leave out. The colour-name column takes part as
// the pseudo-chart "Colour Names", stored as the empty name.
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/help_topic_dialog.h"
#include "platform/base/collections.h"
#include "platform/windows/list_box.h"

#include <memory>

class CColourKeyTable;

// The list text that stands for the key's colour-name column.
extern const char* const ColourNamesLabel;

class CShowHideChartsDlg : public CHelpTopicDialog {
public:
    explicit CShowHideChartsDlg(CWnd* parent);
    ~CShowHideChartsDlg() override;

    BOOL IsHidden(const CString& name) const;
    void RemoveHidden(const CString& name);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Refresh();
    // The key's chart columns: from 1, or from 0 when no colour has a name
    // and the name column went with the empty columns.
    int FirstChartColumn() const;
    CString ColumnTitle(int column) const;

    CStringArray m_hiddenCharts;
    std::unique_ptr<CColourKeyTable> m_keyTable;
    CListBox m_shownList;
    CListBox m_hiddenList;
};

// Palette > Show/Hide Charts... over the main window.
void RunShowHideChartsDialog();
