/*
 * Runs a property sheet in wizard mode whose pages share one converter. Activating a page loads
 * its members from the converter and leaving it saves them back, so later pages can judge from
 * earlier answers whether they apply. The extra Finish button drives the same steps through the
 * remaining pages with the control exchange switched off, and then ends the sheet. Pages must be
 * added before the sheet runs; the sheet owns them and deletes them in its destructor.
 */
#include "image/import_wizard.h"

#include "image/image_converter.h"
#include "image/import_wizard_pages.h"
#include "platform/windows/button.h"
#include "platform/windows/dialog.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "shell/frame_commands.h"
#include "shell/help.h"

IMPLEMENT_DYNAMIC(TVImportWizardPage, CPropertyPage)
IMPLEMENT_DYNAMIC(DLGImportWizard, CPropertySheet)

TVImportWizardPage::TVImportWizardPage(UINT templateId, const char* helpKey)
    : CPropertyPage(templateId), m_helpKey(helpKey)
{
}

void TVImportWizardPage::Attach(DLGImportWizard* sheet, CImageConverter* converter)
{
    m_wizard = sheet;
    m_converter = converter;
}

CString* TVImportWizardPage::GetHelpKey(CString* out)
{
    *out = m_helpKey;
    return out;
}

BOOL TVImportWizardPage::UpdateDataGuarded(BOOL save)
{
    if (m_wizard && m_wizard->IsFinishing())
        return TRUE;
    return UpdateData(save);
}

void TVImportWizardPage::UpdateWizardButtons()
{
    // A page that can advance gets Next, or Finish if it is the last. A last page that cannot
    // advance shows Finish greyed, and other pages lose Next. Back is added except on the first
    // page.
    DWORD flags = 0;
    if (CanAdvance())
        flags = IsLastPage() ? PSWIZB_FINISH : PSWIZB_NEXT;
    else if (IsLastPage())
        flags = PSWIZB_DISABLEDFINISH;
    if (!IsFirstPage())
        flags |= PSWIZB_BACK;
    if (GetSheet())
        GetSheet()->SetWizardButtons(flags);
    // The button does not exist until OnInitDialog has made it, and a sheet without Help never
    // gets one.
    if (m_wizard && m_wizard->GetFinishButton())
        m_wizard->GetFinishButton()->ShowWindow(IsLastPage() ? SW_HIDE : SW_SHOW);
}

BOOL TVImportWizardPage::OnSetActive()
{
    // A page that does not apply refuses to show; the sheet passes it
    // over in the direction the user was going, and nothing changes.
    if (ShouldSkip())
        return FALSE;
    const BOOL shown = CPropertyPage::OnSetActive();
    UpdateWizardButtons();
    LoadFromConverter();
    return shown;
}

BOOL TVImportWizardPage::OnKillActive()
{
    // A page that does not apply writes nothing. The result of the exchange decides whether the
    // page may be left.
    if (!ShouldSkip())
        SaveToConverter();
    return UpdateDataGuarded(TRUE);
}

DLGImportWizard::DLGImportWizard(CImageConverter* converter, LPCSTR caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage), m_converter(converter)
{
    m_psh.dwFlags |= PSH_HASHELP;
}

DLGImportWizard::~DLGImportWizard()
{
    // The sheet lets go of its pages before they are deleted.
    while (GetPageCount() > 0)
        RemovePage(0);
    for (TVImportWizardPage* page : m_wizardPages)
        delete page;
}

// Takes ownership, so the page must come from new. Adding pages through here also keeps the casts
// of GetActivePage to TVImportWizardPage valid.
void DLGImportWizard::AddWizardPage(TVImportWizardPage* page)
{
    AddPage(page);
    m_wizardPages.push_back(page);
    page->Attach(this, m_converter);
}

BOOL DLGImportWizard::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    HWND help = ::GetDlgItem(m_hWnd, IDHELP);
    if (!help)
        return TRUE;
    // The extra Finish mirrors Help: as far from the left edge as Help is
    // from the right, of its size and font.
    RECT helpRect{}, client{};
    ::GetWindowRect(help, &helpRect);
    POINT corners[2] = {{helpRect.left, helpRect.top}, {helpRect.right, helpRect.bottom}};
    ::ScreenToClient(m_hWnd, &corners[0]);
    ::ScreenToClient(m_hWnd, &corners[1]);
    ::GetClientRect(m_hWnd, &client);
    const int width = corners[1].x - corners[0].x, height = corners[1].y - corners[0].y;
    // Mirrored, unless that would cover one of the sheet's own buttons (the
    // sheet's row may leave its spare room on the right): then the first
    // free place beside Help.
    auto covers = [this](const RECT& r) {
        for (int id : {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDCANCEL, IDHELP}) {
            HWND button = ::GetDlgItem(m_hWnd, id);
            RECT b{};
            if (!button || !::GetWindowRect(button, &b))
                continue;
            POINT p[2] = {{b.left, b.top}, {b.right, b.bottom}};
            ::ScreenToClient(m_hWnd, &p[0]);
            ::ScreenToClient(m_hWnd, &p[1]);
            // The strict comparisons let two buttons touch edge to edge without counting as
            // covered.
            if (r.left < p[1].x && p[0].x < r.right && r.top < p[1].y && p[0].y < r.bottom)
                return true;
        }
        return false;
    };
    // In a client area 500 wide with Help at 300 to 375, the mirrored place starts at 500 - 375 =
    // 125. If that is covered, 375 + 6 = 381 is tried and taken, since 381 + 75 = 456 fits. A
    // place reaching past the right edge is refused and the mirrored one stays.
    int left = client.right - corners[1].x;
    if (covers(RECT{left, corners[0].y, left + width, corners[0].y + height})) {
        const int beside = corners[1].x + 6;
        if (beside + width <= client.right)
            left = beside;
    }
    m_finishButton = std::make_unique<CButton>();
    const RECT at{left, corners[0].y, left + width, corners[0].y + height};
    m_finishButton->Create("Finish", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, at, this,
                           IMPORT_WIZARD_FINISH_BUTTON);
    m_finishButton->SendMessage(WM_SETFONT, (WPARAM)::SendMessage(help, WM_GETFONT, 0, 0), TRUE);
    // The active page may have set its buttons before this one existed, so it does so again.
    if (auto* page = static_cast<TVImportWizardPage*>(GetActivePage()))
        page->UpdateWizardButtons();
    return TRUE;
}

void DLGImportWizard::FinishWith(int result)
{
    // The page can veto the end by returning FALSE from OnWizardFinish.
    CPropertyPage* current = GetActivePage();
    if (current && !current->OnWizardFinish())
        return;
    EndDialog(result);
}

void DLGImportWizard::OnExtraFinish()
{
    auto* current = static_cast<TVImportWizardPage*>(GetActivePage());
    if (!current)
        return;
    // The page being left keeps what the user chose on it, radio buttons
    // included: its controls are read before the walk begins.
    if (!current->IsLastPage() && !current->UpdateDataGuarded(TRUE))
        return;
    // Tries the following pages in turn until one accepts activation, so pages that pass
    // themselves over are stepped across.
    auto activateNext = [this]() {
        for (int i = GetActiveIndex() + 1; i < GetPageCount(); ++i)
            if (SetActivePage(i))
                return true;
        return false;
    };
    if (!current->IsLastPage()) {
        // Set only after the current page's controls were read: from here UpdateDataGuarded leaves
        // the controls alone and pages save from their members. The walk ends on the last page,
        // whose load step applies the closing rules.
        m_finishing = TRUE;
        bool moved = activateNext();
        while (moved) {
            auto* page = static_cast<TVImportWizardPage*>(GetActivePage());
            if (!page || page->IsLastPage())
                break;
            page->OnFinishWalk();
            moved = activateNext();
        }
    }
    m_converter->SetRestartFlag(FALSE);
    FinishWith(ID_WIZFINISH);
}

BOOL DLGImportWizard::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == IMPORT_WIZARD_FINISH_BUTTON && HIWORD(wParam) == BN_CLICKED) {
        OnExtraFinish();
        return TRUE;
    }
    if (id == IDHELP) {
        if (auto* page = static_cast<TVImportWizardPage*>(GetActivePage())) {
            CString key;
            ShowHelpKeyword(*page->GetHelpKey(&key));
        }
        return TRUE;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

INT_PTR RunImportWizard(CImageConverter* converter)
{
    DLGImportWizard wizard(converter, "Convert Wizard", CWnd::FromHandle(GetMainWindowHandle()), 0);
    wizard.SetWizardMode();
    AddImportWizardPages(wizard);
    return wizard.DoModal();
}
