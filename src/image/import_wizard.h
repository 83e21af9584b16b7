// The Convert Wizard: the question-by-question way to set up a picture
// conversion, a property sheet in wizard mode whose pages each write one
// answer into the converter's settings and pass themselves over when
// their question does not apply. An extra Finish button beside Help
// finishes from any page, letting the pages not yet seen apply their
// rules to the answers given so far.
#pragma once

#include "platform/framework/property_sheet.h"

#include <memory>
#include <vector>

class CImageConverter;
class CButton;
class DLGImportWizard;

// The sheet's results besides ID_WIZFINISH (Finish).
constexpr int IMPORT_WIZARD_USE_DIALOG = 1346;
constexpr int IMPORT_WIZARD_FINISH_BUTTON = 2105;

class TVImportWizardPage : public CPropertyPage {
    DECLARE_DYNAMIC(TVImportWizardPage)
public:
    // helpKey: the topic the Help button shows while the page is up.
    explicit TVImportWizardPage(UINT templateId = 144, const char* helpKey = "Convert Image: Convert Wizard:");

    virtual BOOL IsFirstPage() { return FALSE; }
    virtual BOOL IsLastPage() { return FALSE; }
    virtual BOOL CanAdvance() { return TRUE; }
    CString* GetHelpKey(CString* out);
    virtual BOOL ShouldSkip() { return FALSE; }
    virtual BOOL OnFinishWalk() { return TRUE; }
    virtual void SaveToConverter() {}
    virtual void LoadFromConverter() {}

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    // Exchanges the controls unless the extra Finish button is walking
    // the remaining pages, which is done on the members alone.
    BOOL UpdateDataGuarded(BOOL save);
    // Back, Next or Finish as the page's answers allow, and the extra
    // Finish button on every page but the last.
    void UpdateWizardButtons();

    void Attach(DLGImportWizard* sheet, CImageConverter* converter);
    DLGImportWizard* GetWizard() const { return m_wizard; }

protected:

    CImageConverter* m_converter = nullptr;
    DLGImportWizard* m_wizard = nullptr;

private:
    const char* m_helpKey;
};

class DLGImportWizard : public CPropertySheet {
    DECLARE_DYNAMIC(DLGImportWizard)
public:
    DLGImportWizard(CImageConverter* converter, LPCSTR caption, CWnd* parent, UINT firstPage);
    ~DLGImportWizard() override;

    void AddWizardPage(TVImportWizardPage* page);
    BOOL IsFinishing() const { return m_finishing; }
    // Ends the wizard with the result, as the wizard's own Finish does.
    void FinishWith(int result);
    CButton* GetFinishButton() const { return m_finishButton.get(); }

    BOOL OnInitDialog() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnExtraFinish();

    std::vector<TVImportWizardPage*> m_wizardPages;
    CImageConverter* m_converter;
    std::unique_ptr<CButton> m_finishButton;
    BOOL m_finishing = FALSE;
    int m_result = 0;
};

// Builds the wizard with its eleven pages over the converter and runs it:
// ID_WIZFINISH, IMPORT_WIZARD_USE_DIALOG or what cancelled it.
INT_PTR RunImportWizard(CImageConverter* converter);
