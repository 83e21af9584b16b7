// Select Stitches (207): how every colour's stitches print: all normally,
// as chosen per stitch kind (print options 14 to 17), or as the screen
// shows them.
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/help_topic_dialog.h"

class CSelectStitchesDlg : public CHelpTopicDialog {
public:
    explicit CSelectStitchesDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void EnableSelect();

    int m_way = 0;
};
