/*
 * Runs a set of dialog pages inside one modal dialog whose template is worked out from the pages
 * themselves. DoModal builds and registers that template, and OnInitDialog fills the tabs and
 * opens the start page. After that, button commands, tab notifications and PSM_ messages lead to
 * SetActivePage, which switches m_active and the visible page. Page windows are made when first
 * needed and then hidden rather than destroyed, so a page without m_hWnd is passed over when data
 * is applied. The pages' hooks can refuse a move, an apply or a cancel.
 */
#include "platform/framework/property_sheet.h"

#include "platform/windows/button.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/tab_ctrl.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/dialog_manager.h"
#include "platform/windows/internal/framework_creation.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace {

constexpr int kTabId = 0x3020;
constexpr int kLineId = 0x3026;
// Sizes here and in BuildTemplate are dialog units, not pixels.
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kMargin = 7;
// Sheets register their own template for the time they run.
constexpr int kSheetTemplateBase = 0x7E00;

} // namespace

// Pages.

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId), m_nCaptionId(captionId)
{
}

BOOL CPropertyPage::CreatePage(CPropertySheet* sheet, const RECT& area)
{
    const DialogTemplate* found = FindDialogTemplate((int)m_nIDHelp);
    if (!found || m_hWnd)
        return FALSE;
    // Works on a copy, so the registered template keeps its own style and place. Without
    // WS_VISIBLE the page stays hidden until SetActivePage shows it.
    DialogTemplate child = *found;
    child.style = (child.style & ~(WS_POPUP | WS_CAPTION | WS_VISIBLE | WS_THICKFRAME | DS_MODALFRAME)) | WS_CHILD;
    child.x = 0;
    child.y = 0;
    m_pSheet = sheet;
    m_pParentWnd = sheet;
    AttachNextWindowTo(this);
    HWND page = CreateDialogFromTemplate(child, sheet->m_hWnd, AfxDlgProc, 0, false);
    // Ended before the result is tested, so a failed creation does not leave this page waiting for
    // some later window.
    AttachNextWindowTo(nullptr);
    if (!page)
        return FALSE;
    ::MoveWindow(page, area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // Copies the controls into the members; a failed check returns FALSE, which stops a page
    // change, Apply or OK on this page.
    return UpdateData(TRUE);
}

// Does nothing, where CDialog::OnOK would end the dialog: closing is the sheet's work. OnApply
// calls it, so an override that stores the page's data serves both OK and Apply.
void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    // Cleared after OnOK, so a SetModified call made in there does not leave the page marked.
    m_bModified = FALSE;
    return TRUE;
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

void CPropertyPage::SetModified(BOOL changed)
{
    m_bModified = changed;
    // Apply stays enabled while some page is still changed: with two modified pages,
    // SetModified(FALSE) on one leaves it on. Before the sheet has a window just the flag is kept.
    if (m_pSheet && m_pSheet->m_hWnd) {
        if (CWnd* apply = m_pSheet->GetDlgItem(ID_APPLY_NOW))
            apply->EnableWindow(changed || std::any_of(m_pSheet->m_pages.begin(), m_pSheet->m_pages.end(),
                                                       [](CPropertyPage* p) { return p->m_bModified != 0; }));
    }
}

// The sheet.

CPropertySheet::CPropertySheet(LPCSTR caption, CWnd* parent, UINT selectPage) : CDialog((UINT)0, parent)
{
    m_caption = caption ? caption : "";
    m_psh.nStartPage = selectPage;
}

CPropertySheet::~CPropertySheet()
{
    // The sheet does not own its pages; those that outlive it must not keep a pointer to it, since
    // SetModified follows m_pSheet.
    for (CPropertyPage* page : m_pages)
        page->m_pSheet = nullptr;
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // Null and a page already in the list are ignored, so a page has a single index.
    if (page && std::find(m_pages.begin(), m_pages.end(), page) == m_pages.end()) {
        m_pages.push_back(page);
        page->m_pSheet = this;
    }
}

void CPropertySheet::RemovePage(int index)
{
    if (index < 0 || index >= (int)m_pages.size())
        return;
    CPropertyPage* page = m_pages[(size_t)index];
    if (page->m_hWnd)
        page->DestroyWindow();
    m_pages.erase(m_pages.begin() + index);
    if (m_active >= (int)m_pages.size())
        m_active = (int)m_pages.size() - 1;
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < (int)m_pages.size() ? m_pages[(size_t)index] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* page) const
{
    auto at = std::find(m_pages.begin(), m_pages.end(), page);
    return at == m_pages.end() ? -1 : (int)(at - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_active);
}

void CPropertySheet::SetTitle(LPCSTR title)
{
    m_caption = title ? title : "";
    if (m_hWnd)
        SetWindowText(m_caption);
}

// Lays the sheet out around the page area. With tabs and a largest page of 200 by 120, the area
// runs from 8, 18 to 208, 138 and the buttons start at y 148. OK, Cancel and Apply stand at x 50,
// 104 and 158, so Apply ends at 208, level with the page. The sheet measures 219 by 169.
void CPropertySheet::BuildTemplate(int templateId)
{
    // The largest page gives the page area.
    int width = 100;
    int height = 60;
    // Sizes come from the templates because page windows are made later. A page without a
    // registered template does not count.
    for (CPropertyPage* page : m_pages) {
        if (const DialogTemplate* found = FindDialogTemplate((int)page->GetTemplateId())) {
            width = std::max(width, found->cx);
            height = std::max(height, found->cy);
        }
    }
    DialogTemplate sheet;
    sheet.id = templateId;
    sheet.caption = m_caption.GetString();
    sheet.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    int top = kMargin;
    int left = kMargin;
    if (!IsWizard()) {
        DialogItemTemplate tab;
        tab.id = kTabId;
        tab.className = WC_TABCONTROL;
        tab.style = WS_TABSTOP;
        tab.x = 4;
        tab.y = 4;
        tab.cx = width + 8;
        tab.cy = height + 20;
        sheet.controls.push_back(tab);
        top = 18;
        left = 8;
    }
    // Still in dialog units; OnInitDialog converts it once there is a window to map against.
    m_pageArea = RECT{left, top, left + width, top + height};
    int buttonsTop = top + height + (IsWizard() ? 14 : 10);
    if (IsWizard()) {
        DialogItemTemplate line;
        line.id = kLineId;
        line.className = WC_STATIC;
        line.style = SS_ETCHEDHORZ;
        line.x = kMargin;
        line.y = top + height + 6;
        line.cx = width;
        line.cy = 1;
        sheet.controls.push_back(line);
    }
    struct ButtonLayout {
        int id;
        const char* text;
        bool hidden;
    };
    std::vector<ButtonLayout> buttons;
    if (IsWizard())
        buttons = {{ID_WIZBACK, "< &Back", false}, {ID_WIZNEXT, "&Next >", false},
                   {ID_WIZFINISH, "Finish", true}, {IDCANCEL, "Cancel", false}};
    else
        buttons = {{IDOK, "OK", false}, {IDCANCEL, "Cancel", false}};
    if (!IsWizard() && !(m_psh.dwFlags & PSH_NOAPPLYNOW))
        buttons.push_back({ID_APPLY_NOW, "&Apply", false});
    if (m_psh.dwFlags & PSH_HASHELP)
        buttons.push_back({IDHELP, "Help", false});
    int totalWidth = left + width + (IsWizard() ? 0 : 4);
    int x = totalWidth - (int)buttons.size() * (kButtonWidth + 4);
    for (const ButtonLayout& layout : buttons) {
        DialogItemTemplate button;
        button.id = layout.id;
        button.className = WC_BUTTON;
        button.text = layout.text;
        button.style = WS_TABSTOP | (layout.id == IDOK || layout.id == ID_WIZNEXT ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        // Finish starts hidden; SetWizardButtons swaps it with Next.
        button.hidden = layout.hidden;
        // Finish shares the place of Next.
        int at = layout.id == ID_WIZFINISH ? x - (kButtonWidth + 4) : x;
        button.x = at;
        button.y = buttonsTop;
        button.cx = kButtonWidth;
        button.cy = kButtonHeight;
        sheet.controls.push_back(button);
        if (layout.id != ID_WIZFINISH)
            x += kButtonWidth + 4;
    }
    sheet.cx = totalWidth + kMargin;
    sheet.cy = buttonsTop + kButtonHeight + kMargin;
    RegisterDialogTemplate(sheet);
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_pages.empty() || m_hWnd)
        return -1;
    static int serial = 0;
    // Cycles through 256 ids, so a sheet opened from within another gets a template of its own;
    // the 257th run takes the first id again.
    int templateId = kSheetTemplateBase + (serial++ % 0x100);
    BuildTemplate(templateId);
    m_nIDHelp = (UINT)templateId;
    INT_PTR result = CDialog::DoModal();
    // The modal run is over: dropping the template and resetting m_active lets the next DoModal
    // lay the sheet out afresh from the pages and flags it then has.
    UnregisterDialogTemplate(templateId);
    m_nIDHelp = 0;
    m_active = -1;
    return result;
}

BOOL CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The page area in pixels of the sheet's dialog units.
    RECT area = m_pageArea;
    ::MapDialogRect(m_hWnd, &area);
    // In pixels from here on, as CreatePage needs it. Mapping twice would scale it twice; DoModal
    // rebuilds the area for each run.
    m_pageArea = area;
    if (!IsWizard()) {
        if (auto* tab = static_cast<CTabCtrl*>(GetDlgItem(kTabId))) {
            for (size_t i = 0; i < m_pages.size(); ++i) {
                // A page without a template still gets a tab, with an empty title, so tab and page
                // indexes stay equal.
                const DialogTemplate* found = FindDialogTemplate((int)m_pages[i]->GetTemplateId());
                tab->InsertItem((int)i, found ? found->caption.c_str() : "");
            }
        }
        if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
            apply->EnableWindow(FALSE);
    }
    // A start page past the end becomes the last: 9 with four pages gives 3. If that page refuses,
    // the first one is tried.
    int start = std::min<int>((int)m_psh.nStartPage, (int)m_pages.size() - 1);
    if (!SetActivePage(start) && start != 0)
        SetActivePage(0);
    if (IsWizard())
        SetWizardButtons(m_wizardButtons);
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page)
{
    return SetActivePage(GetPageIndex(page));
}

// The order matters: the old page agrees to leave, the new one gets its window and agrees to show,
// and then the windows swap. A refusal at any step returns FALSE with the old page still visible.
BOOL CPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= (int)m_pages.size())
        return FALSE;
    // Without a window the request just becomes the start page.
    if (!m_hWnd) {
        m_psh.nStartPage = (UINT)index;
        return TRUE;
    }
    if (index == m_active)
        return TRUE;
    CPropertyPage* current = GetActivePage();
    if (current && current->m_hWnd && !current->OnKillActive())
        return FALSE;
    CPropertyPage* page = m_pages[(size_t)index];
    if (!page->m_hWnd && !page->CreatePage(this, m_pageArea))
        return FALSE;
    int previous = m_active;
    // Set before OnSetActive, so a page that asks for the active page in there finds itself. On
    // refusal the old index returns, though the old page's OnKillActive has already run.
    m_active = index;
    if (!page->OnSetActive()) {
        m_active = previous;
        return FALSE;
    }
    if (current && current->m_hWnd && current != page)
        current->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    if (!IsWizard()) {
        if (auto* tab = static_cast<CTabCtrl*>(GetDlgItem(kTabId)))
            tab->SetCurSel(index);
    }
    return TRUE;
}

void CPropertySheet::SetWizardButtons(DWORD flags)
{
    // Kept even without a window; OnInitDialog applies it later.
    m_wizardButtons = flags;
    if (!m_hWnd)
        return;
    CWnd* back = GetDlgItem(ID_WIZBACK);
    CWnd* next = GetDlgItem(ID_WIZNEXT);
    CWnd* finish = GetDlgItem(ID_WIZFINISH);
    if (back)
        back->EnableWindow((flags & PSWIZB_BACK) != 0);
    // Either finish flag puts Finish in Next's place, but PSWIZB_FINISH is the one that enables
    // it: 0x9 shows a disabled Finish beside an enabled Back.
    bool finishing = (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    if (next) {
        next->ShowWindow(finishing ? SW_HIDE : SW_SHOW);
        next->EnableWindow((flags & PSWIZB_NEXT) != 0);
    }
    if (finish) {
        finish->ShowWindow(finishing ? SW_SHOW : SW_HIDE);
        finish->EnableWindow((flags & PSWIZB_FINISH) != 0);
    }
}

void CPropertySheet::SetFinishText(LPCSTR text)
{
    if (CWnd* finish = GetDlgItem(ID_WIZFINISH)) {
        finish->SetWindowText(text);
        SetWizardButtons(PSWIZB_FINISH | (m_wizardButtons & PSWIZB_BACK));
    }
}

BOOL CPropertySheet::PressButton(int button)
{
    if (!m_hWnd)
        return FALSE;
    // Indexed by the PSBTN_ numbers, so the order must match them: 3 gives IDOK.
    static const int ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
    if (button < 0 || button >= (int)(sizeof ids / sizeof ids[0]))
        return FALSE;
    int id = ids[button];
    CWnd* control = GetDlgItem(id);
    // A button that is not there or cannot be pressed does nothing.
    if (id != IDCANCEL && (!control || !control->IsWindowEnabled() || !control->IsWindowVisible()))
        return FALSE;
    // SendMessage returns after the command was handled. TRUE means the press was delivered, not
    // that a page agreed to it.
    SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), control ? (LPARAM)control->m_hWnd : 0);
    return TRUE;
}

void CPropertySheet::GoByWizard(LRESULT answer, int step)
{
    if (answer == -1)
        return;
    // On page 1, Next with answer 0 aims at 2; if that refuses, 3 is tried, and running off the
    // end leaves the wizard where it was.
    int target = m_active + step;
    if (answer != 0) {
        // Another answer is a template id. An unknown id leaves -1 and nothing moves; if several
        // pages share the id, the last one wins.
        target = -1;
        for (size_t i = 0; i < m_pages.size(); ++i) {
            if ((LRESULT)m_pages[i]->GetTemplateId() == answer)
                target = (int)i;
        }
    }
    // A page that refuses to show is passed over in the same direction.
    while (target >= 0 && target < (int)m_pages.size() && !SetActivePage(target)) {
        if (answer != 0)
            return;
        target += step;
    }
}

namespace {

// The current page is asked first; when it agrees, every page that has
// its window does its part. False when the current page refused.
template <class Result>
bool AskThenEachPage(CPropertyPage* current, const std::vector<CPropertyPage*>& pages,
                     BOOL (CPropertyPage::*ask)(), Result (CPropertyPage::*act)())
{
    if (current && !(current->*ask)())
        return false;
    // Pages without a window have no controls to read. Dropping the result lets OnApply, a BOOL,
    // and OnCancel, a void, share this template.
    for (CPropertyPage* page : pages) {
        if (page->m_hWnd)
            (page->*act)();
    }
    return true;
}

} // namespace

void CPropertySheet::OnApplyNow()
{
    if (!AskThenEachPage(GetActivePage(), m_pages, &CPropertyPage::OnKillActive, &CPropertyPage::OnApply))
        return;
    // A refusal returns above and leaves the button enabled for another try.
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
        apply->EnableWindow(FALSE);
}

void CPropertySheet::OnCancelSheet()
{
    if (!AskThenEachPage(GetActivePage(), m_pages, &CPropertyPage::OnQueryCancel, &CPropertyPage::OnCancel))
        return;
    EndDialog(IDCANCEL);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    int id = LOWORD(wParam);
    // Other notifications of a control go to the base class. With lParam 0 no control sent the
    // command, so there is no notification code to check.
    if (lParam && HIWORD(wParam) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    CPropertyPage* current = GetActivePage();
    switch (id) {
    case ID_WIZBACK:
        if (current)
            GoByWizard(current->OnWizardBack(), -1);
        return TRUE;
    case ID_WIZNEXT:
        if (current)
            GoByWizard(current->OnWizardNext(), +1);
        return TRUE;
    case ID_WIZFINISH:
        // Finish asks OnWizardFinish alone: neither OnKillActive nor OnApply runs on this path.
        if (current && current->OnWizardFinish())
            EndDialog(ID_WIZFINISH);
        return TRUE;
    case IDOK:
        if (AskThenEachPage(current, m_pages, &CPropertyPage::OnKillActive, &CPropertyPage::OnApply))
            EndDialog(IDOK);
        return TRUE;
    case ID_APPLY_NOW:
        OnApplyNow();
        return TRUE;
    case IDCANCEL:
        OnCancelSheet();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->idFrom == (UINT_PTR)kTabId && header->code == TCN_SELCHANGE) {
        auto* tab = static_cast<CTabCtrl*>(GetDlgItem(kTabId));
        // The tab control has already moved its selection when TCN_SELCHANGE arrives, so a refused
        // change sets it back.
        if (tab && !SetActivePage(tab->GetCurSel()))
            tab->SetCurSel(m_active);
        *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case PSM_SETWIZBUTTONS: SetWizardButtons((DWORD)lParam); return 0;
    case PSM_PRESSBUTTON: PressButton((int)wParam); return 0;
    // A page pointer in lParam wins over the index in wParam; a page of another sheet gives FALSE.
    case PSM_SETCURSEL:
        return lParam ? SetActivePage(GetPageIndex(reinterpret_cast<CPropertyPage*>(lParam)))
                      : SetActivePage((int)wParam);
    case PSM_CHANGED:
    case PSM_UNCHANGED:
        for (CPropertyPage* page : m_pages) {
            if (page->m_hWnd == (HWND)wParam)
                page->SetModified(message == PSM_CHANGED);
        }
        return 0;
    default: return CDialog::WindowProc(message, wParam, lParam);
    }
}
