// Centre Marks (374): which of the six centre arrows and four centre marks
// the printout shows, and switching a manual centre off or on again. It
// ends with 1848 when the user chose "Set Manual Centre".
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/help_topic_dialog.h"

class CCentreMarksDlg : public CHelpTopicDialog {
public:
    explicit CCentreMarksDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DrawStyleButton(const DRAWITEMSTRUCT* item);
    void Store();

    int m_arrowStyle = 0;
    int m_markStyle = 0;
    int m_manualCentreOff = 1;
};
