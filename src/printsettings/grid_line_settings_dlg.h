// Grid/Line Settings (376): the printed thickness of the grid lines, the
// backstitch and the centre line, the weight of each grid line class and
// the centre line's colour, all of them configuration values; and the
// start of placing the grid origin (the dialog then ends with 1944).
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/help_topic_dialog.h"
#include "platform/base/cstring.h"

class CGridLineSettingsDlg : public CHelpTopicDialog {
public:
    explicit CGridLineSettingsDlg(CWnd* parent);

    // The named basic colour nearest to the colour (the least sum of the
    // squared differences; the first wins a tie).
    static int NearestNamedColour(COLORREF colour);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    void EnableCentreWidth();
    // Keeps the percentage text at "%d%%" with a value in 1..999.
    void NormalisePercent();
    BOOL Store();

    CString m_percentText;
    int m_backstitchWidth = 1;
    int m_grid1Width = 1;
    int m_grid10Width = 1;
    int m_grid5Width = 1;
    int m_grid1Weight = 0;
    int m_grid5Weight = 0;
    int m_grid10Weight = 0;
    int m_centreLine = 0;
    int m_centreWidth = 0;
    int m_colour = 0;
};
