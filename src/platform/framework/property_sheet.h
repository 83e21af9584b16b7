// Property sheets: pages of a dialog shown one at a time, under tabs with
// OK, Cancel and Apply, or in wizard mode with Back, Next and Finish. A
// modal sheet asks the modal test hook first (kind Dialog, data: the
// sheet), like every dialog; the hook may press the sheet's buttons.
#pragma once

#include "platform/windows/cdialog.h"

#include <vector>

// Commands of the sheet's buttons.
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025

#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_UNCHANGED (WM_USER + 109)

// PSM_SETWIZBUTTONS flags.
#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008

// PSM_PRESSBUTTON buttons.
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

// Sheet flags (m_psh.dwFlags).
#define PSH_WIZARD 0x00000020
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_HASHELP 0x00000200

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    // Becoming the current page: FALSE keeps the previous one.
    virtual BOOL OnSetActive();
    // Leaving the page: takes the controls' data; FALSE keeps the page.
    virtual BOOL OnKillActive();
    void OnOK() override;
    void OnCancel() override;
    virtual BOOL OnApply();
    virtual BOOL OnQueryCancel();
    // 0 goes to the previous (next) page, -1 stays, another value is the
    // template id of the page to go to.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    // TRUE ends the sheet with ID_WIZFINISH.
    virtual BOOL OnWizardFinish();
    void SetModified(BOOL changed = TRUE);
    BOOL IsModified() const { return m_bModified; }
    CPropertySheet* GetSheet() const { return m_pSheet; }

    // Creates the page as a child of the sheet.
    BOOL CreatePage(CPropertySheet* sheet, const RECT& area);

protected:
    CPropertySheet* m_pSheet = nullptr;
    BOOL m_bModified = FALSE;
    UINT m_nCaptionId = 0;

    friend class CPropertySheet;
};

struct PROPSHEETHEADER {
    DWORD dwFlags = 0;
    UINT nStartPage = 0;
};

class CPropertySheet : public CDialog {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(LPCSTR caption = nullptr, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    PROPSHEETHEADER m_psh;

    void AddPage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return (int)m_pages.size(); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_active; }
    // Moves to the page: the current page's OnKillActive and the new
    // page's OnSetActive may refuse.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    void SetWizardButtons(DWORD flags);
    void SetFinishText(LPCSTR text);
    BOOL PressButton(int button);
    void SetTitle(LPCSTR title);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void BuildTemplate(int templateId);
    void GoByWizard(LRESULT answer, int step);
    void OnApplyNow();
    void OnCancelSheet();

    std::vector<CPropertyPage*> m_pages;
    int m_active = -1;
    CString m_caption;
    RECT m_pageArea{0, 0, 0, 0};
    DWORD m_wizardButtons = PSWIZB_NEXT;

    friend class CPropertyPage;
};
