// Property sheets: a wizard walked back and forth and finished through the
// modal hook, and a tabbed sheet whose OK takes every page's data.
#include "platform/windows/dialog_template.h"
#include "platform/base/modal_hook.h"
#include "platform/framework/property_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs property sheets with no user present. Small dialog templates are registered, the pages
// built on them append their notifications to one shared list, and a modal hook presses the
// sheet's buttons while DoModal runs. A test registers the templates, clears the list, adds the
// pages in order and installs the hook before calling DoModal, because the hook has to be in place
// when the dialog starts. The list compared at the end shows which pages were shown, left and
// finished, and in what order.
constexpr int kFirstPage = 0x7D01;

std::vector<std::string> g_sheetCalls;

void RegisterPages()
{
    for (int i = 0; i < 3; ++i) {
        DialogTemplate page;
        page.id = kFirstPage + i;
        page.caption = "Step " + std::to_string(i + 1);
        page.style = WS_CHILD | DS_CONTROL;
        // The widths come out as 120, 140 and 160 units, so the pages differ in size while their
        // height stays the same.
        page.cx = 120 + 20 * i;
        page.cy = 60;
        DialogItemTemplate edit;
        edit.id = 1000;
        edit.className = "EDIT";
        edit.style = WS_TABSTOP | WS_BORDER;
        edit.x = 5;
        edit.y = 5;
        edit.cx = 80;
        edit.cy = 12;
        page.controls.push_back(edit);
        RegisterDialogTemplate(page);
    }
}

class CStepPage : public CPropertyPage {
public:
    // The step counts from 0 and picks the template, while captions and log entries count from 1:
    // step 0 uses template 0x7D01 and logs "show 1".
    CStepPage(int step, DWORD buttons) : CPropertyPage(kFirstPage + step), m_step(step), m_buttons(buttons) {}

    BOOL OnSetActive() override
    {
        g_sheetCalls.push_back("show " + std::to_string(m_step + 1));
        // The buttons belong to the sheet, so a page sets its own choice whenever it is shown;
        // otherwise those of the page before would stay.
        GetSheet()->SendMessage(PSM_SETWIZBUTTONS, 0, (LPARAM)m_buttons);
        return TRUE;
    }
    BOOL OnKillActive() override
    {
        g_sheetCalls.push_back("leave " + std::to_string(m_step + 1));
        return CPropertyPage::OnKillActive();
    }
    BOOL OnWizardFinish() override
    {
        g_sheetCalls.push_back("finish");
        return TRUE;
    }
    void OnOK() override { g_sheetCalls.push_back("ok " + std::to_string(m_step + 1)); }

private:
    int m_step;
    DWORD m_buttons;
};

TEST(FrameworkPropertySheet, WizardWalksBackAndNextAndFinishesThroughTheHook)
{
    RegisterPages();
    g_sheetCalls.clear();
    CStepPage first(0, PSWIZB_NEXT);
    CStepPage second(1, PSWIZB_BACK | PSWIZB_NEXT);
    CStepPage third(2, PSWIZB_BACK | PSWIZB_FINISH);
    CPropertySheet sheet("New Design");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&third);
    sheet.SetWizardMode();

    std::vector<bool> finishShown;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        // A void pointer must be cast back to the type it was stored as, CDialog here, before the
        // step down to the sheet.
        auto* wizard = static_cast<CPropertySheet*>(static_cast<CDialog*>(request.data));
        EXPECT_EQ(wizard, &sheet);
        EXPECT_EQ(request.caption, "New Design");
        // Back does nothing on the first page.
        EXPECT_FALSE(wizard->PressButton(PSBTN_BACK));
        wizard->SendMessage(PSM_PRESSBUTTON, PSBTN_NEXT, 0);
        // Finish is not offered before the last page.
        EXPECT_FALSE(wizard->PressButton(PSBTN_FINISH));
        wizard->SendMessage(PSM_PRESSBUTTON, PSBTN_BACK, 0);
        wizard->PressButton(PSBTN_NEXT);
        wizard->PressButton(PSBTN_NEXT);
        EXPECT_EQ(wizard->GetActiveIndex(), 2);
        finishShown.push_back(wizard->GetDlgItem(ID_WIZFINISH)->IsWindowVisible() != 0);
        finishShown.push_back(wizard->GetDlgItem(ID_WIZNEXT)->IsWindowVisible() != 0);
        wizard->PressButton(PSBTN_FINISH);
        return IDCANCEL; // the sheet has already ended
    });
    // The result recorded by the Finish button wins over the IDCANCEL that the hook returns.
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(finishShown, (std::vector<bool>{true, false}));
    // The refused Back and Finish presses leave no entry, and finishing does not log "leave 3".
    EXPECT_EQ(g_sheetCalls, (std::vector<std::string>{"show 1", "leave 1", "show 2", "leave 2", "show 1", "leave 1",
                                                 "show 2", "leave 2", "show 3", "finish"}));
}

TEST(FrameworkPropertySheet, TabbedSheetMovesBetweenPagesAndOkAppliesThePagesShown)
{
    RegisterPages();
    g_sheetCalls.clear();
    CStepPage first(0, 0);
    CStepPage second(1, 0);
    CStepPage third(2, 0);
    // The last argument is the starting page counted from 0, so the log begins with "show 2".
    CPropertySheet sheet("Options", nullptr, 1);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&third);
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        auto* options = static_cast<CPropertySheet*>(static_cast<CDialog*>(request.data));
        EXPECT_EQ(options->GetActiveIndex(), 1);
        EXPECT_TRUE(options->SetActivePage(&third));
        EXPECT_FALSE(options->PressButton(PSBTN_BACK));
        options->PressButton(PSBTN_OK);
        return IDCANCEL;
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // OK first leaves the active page, then reaches the shown pages in page order. The first page
    // was not shown, so there is no "ok 1".
    EXPECT_EQ(g_sheetCalls, (std::vector<std::string>{"show 2", "leave 2", "show 3", "leave 3", "ok 2", "ok 3"}));
}

} // namespace
