/*
 * Shows a message with a check box that can suppress it from then on. ShowMessageOnce looks up the
 * flag stored for the message number, runs CMessageDlg unless it is 0, and stores the new flag.
 * The text and the tick pass between members and controls in DoDataExchange.
 */
#include "foundation/message_dialog.h"

#include "foundation/view_settings.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/wnd.h"
#include "shell/frame_commands.h"
#include "shell/product.h"

namespace {
constexpr UINT kMessageTemplate = 531;
constexpr int kTextId = 1754;
constexpr int kCheckId = 2808;
} // namespace

CMessageDlg::CMessageDlg(const CString& text, int messageId, CWnd* parent)
    : CBaseDialog(kMessageTemplate, parent), m_text(text), m_messageId(messageId)
{
}

BOOL CMessageDlg::OnInitDialog()
{
    BOOL result = CBaseDialog::OnInitDialog();
    CString caption;
    GetProductName(&caption);
    SetWindowText(caption.GetString());
    return result;
}

void CMessageDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, kTextId, m_text);
    DDX_Check(dx, kCheckId, m_dontShow);
}

void ShowMessageOnce(const CString& text, int messageId)
{
    if (GetShowMessage(messageId) == 0)
        return;
    CMessageDlg dialog(text, messageId, CWnd::FromHandle(GetMainWindowHandle()));
    // Leaving by any way but OK stores nothing, so the message comes again.
    if (dialog.DoModal() == IDOK)
        SetShowMessage(messageId, dialog.m_dontShow ? 0 : 1);
}
