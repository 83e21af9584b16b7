// The Print Wizard: the question-by-question way to set up a printout, a
// property sheet in wizard mode whose pages edit a working copy of the
// design's print settings and design information, skip the questions that
// do not apply, and on Finish copy the answers back.
#pragma once

#include "chart/design_info.h"
#include "platform/framework/property_sheet.h"
#include "printsettings/print_settings.h"

#include <vector>

class DLGPrintWizard;

class TVPrintWizardPage : public CPropertyPage {
public:
    explicit TVPrintWizardPage(UINT templateId);

    virtual BOOL IsFirstPage() { return FALSE; }
    virtual BOOL IsLastPage() { return FALSE; }
    virtual BOOL CanAdvance() { return TRUE; }
    virtual BOOL ShouldSkip() { return FALSE; }
    virtual void SaveToSettings() {}
    virtual void LoadFromSettings() {}

    // Back, Next or Finish as the page's answers say.
    void UpdateWizardButtons();
    void Attach(DLGPrintWizard* sheet, CPrintSettings* settings, CDesignInfo* info);

    // A page that should be skipped refuses to show, and the sheet passes
    // it over in the direction the user was going.
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnWizardFinish() override;

protected:
    // The printout holds no design: key only, on the design's pages.
    BOOL KeyOnly() const;

    CPrintSettings* m_settings = nullptr;
    CDesignInfo* m_info = nullptr;
    DLGPrintWizard* m_wizard = nullptr;
    bool m_loaded = false;
};

class DLGPrintWizard : public CPropertySheet {
public:
    DLGPrintWizard(CPrintSettings* target, CDesignInfo* targetInfo, CWnd* parent);
    ~DLGPrintWizard() override;

    void AddWizardPage(TVPrintWizardPage* page);
    // Copies the working settings and information back.
    void CopyBack();
    CPrintSettings& GetWorkingSettings() { return m_workingSettings; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<TVPrintWizardPage*> m_wizardPages;
    CPrintSettings* m_targetSettings;
    CPrintSettings m_workingSettings;
    CDesignInfo* m_targetInfo;
    CDesignInfo m_workingInfo;
};

// Runs the wizard over the active document; TRUE when it ended with
// Finish.
BOOL RunPrintWizard();
