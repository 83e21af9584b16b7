// Design Information (143; 243 without the design area for knitting,
// crochet and lace designs) from the Print Settings dialog: the design's
// title, notes, designer and copyright and which of them print; Design
// Defaults (372): the texts new designs start with.
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/help_topic_dialog.h"
#include "platform/base/cstring.h"

class CDesignInformationDlg : public CHelpTopicDialog {
public:
    explicit CDesignInformationDlg(CWnd* parent);

protected:
    // The template without the stitch count and design area.
    CDesignInformationDlg(UINT templateId, CWnd* parent);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    bool HasDesignArea() const { return m_withArea; }

    bool m_withArea = true;
    int m_titleAboveGrid = 0;
    int m_titleAboveKey = 0;
    int m_designArea[6] = {};
    CString m_copyright;
    CString m_designer;
    int m_stitchCount = 0;
    CString m_title;
    CString m_notes;
};

class CDesignInformationNoAreaDlg : public CDesignInformationDlg {
public:
    explicit CDesignInformationNoAreaDlg(CWnd* parent);
};

class CDesignDefaultsDlg : public CHelpDialog {
public:
    explicit CDesignDefaultsDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    CString m_copyright;
    CString m_designer;
    CString m_notes;
};

// The Design Information dialog the active design takes; IDOK after OK.
INT_PTR RunDesignInformationDialog(CWnd* parent);
