/*
 * Turns a dialog template into a window tied to a CDialog object and runs it modally or modeless.
 * Both ways go through CreateFromTemplate, which has the next window made attach to this object
 * and passes AfxDlgProc as the dialog procedure; that one forwards WM_INITDIALOG to OnInitDialog,
 * which fills the controls. OK and Cancel reach OnOK and OnCancel through the message map and end
 * the dialog with their id.
 */
#include "platform/windows/cdialog.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/message_queue.h"

#include "platform/windows/internal/dialog_manager.h"
#include "platform/windows/internal/dialog_state.h"
#include "platform/windows/internal/framework_creation.h"
#include "platform/windows/internal/window_record.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

// Only names that are really integer ids are understood; a real string gives 0.
UINT TemplateIdOf(LPCSTR templateName)
{
    return IS_INTRESOURCE(templateName) ? (UINT)(ULONG_PTR)templateName : 0;
}

} // namespace

INT_PTR AfxDlgProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* object = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog));
    return object ? object->OnInitDialog() : TRUE;
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent)
{
}

CDialog::CDialog(LPCSTR templateName, CWnd* parent) : m_nIDHelp(TemplateIdOf(templateName)), m_pParentWnd(parent)
{
}

// The parent's top-level window while the parent has a live window, otherwise the main window, or
// null when there is none.
HWND CDialog::OwnerWindow() const
{
    if (m_pParentWnd && IsWindow(m_pParentWnd->m_hWnd))
        return m_pParentWnd->GetTopLevelParent()->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : nullptr;
}

BOOL CDialog::CreateFromTemplate(bool modal)
{
    const DialogTemplate* found = FindDialogTemplate((int)m_nIDHelp);
    if (!found || m_hWnd)
        return FALSE;
    // The framework attaches this object to the next window made, which
    // is the dialog window itself; its controls come after.
    AttachNextWindowTo(this);
    // A modeless dialog gets the given parent's own window, not its top-level one as a modal
    // dialog does.
    HWND dialog = CreateDialogFromTemplate(*found, modal ? OwnerWindow() : (m_pParentWnd ? m_pParentWnd->m_hWnd : OwnerWindow()),
                                           AfxDlgProc, 0, modal);
    // Withdraws the request, so that after a failed creation this object is not attached to some
    // unrelated later window.
    AttachNextWindowTo(nullptr);
    return dialog != nullptr;
}

INT_PTR CDialog::DoModal()
{
    if (!CreateFromTemplate(true))
        return -1;
    HWND dialog = m_hWnd;
    return RunModalDialog(dialog, OwnerWindow(), this);
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDHelp = templateId;
    m_pParentWnd = parent;
    return CreateFromTemplate(false);
}

BOOL CDialog::Create(LPCSTR templateName, CWnd* parent)
{
    return Create(TemplateIdOf(templateName), parent);
}

void CDialog::EndDialog(int result)
{
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A refused value leaves the dialog open.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::NextDlgCtrl() const
{
    HWND next = GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE);
    if (next)
        ::SetFocus(next);
}

void CDialog::PrevDlgCtrl() const
{
    HWND previous = GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE);
    if (previous)
        ::SetFocus(previous);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (!control)
        return;
    ::SetFocus(control->m_hWnd);
    // Only controls that report a selectable text get EM_SETSEL; 0 to -1 selects all of it.
    if (::SendMessage(control->m_hWnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        ::SendMessage(control->m_hWnd, EM_SETSEL, 0, -1);
}

void CDialog::SetDefID(UINT id)
{
    if (!IsWindow(m_hWnd) || !m_hWnd->dialog)
        return;
    // The old button is looked up before defaultId is overwritten, so that it loses its default
    // look.
    HWND previous = ::GetDlgItem(m_hWnd, m_hWnd->dialog->defaultId);
    if (previous)
        ::SendMessage(previous, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    m_hWnd->dialog->defaultId = (int)id;
    HWND button = ::GetDlgItem(m_hWnd, (int)id);
    if (button)
        ::SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

DWORD CDialog::GetDefID() const
{
    if (!IsWindow(m_hWnd) || !m_hWnd->dialog)
        return 0;
    // The high word tells a real answer from the 0 above: id 1 gives 0x534B0001, and even id 0
    // gives a nonzero result.
    return MAKELONG((WORD)m_hWnd->dialog->defaultId, 0x534B);
}

void CDialog::MapDialogRect(LPRECT rect) const
{
    ::MapDialogRect(m_hWnd, rect);
}
