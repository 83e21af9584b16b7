#include "foundation/select_folder_dialog.h"

#include "platform/base/paths.h"
#include "platform/windows/data_exchange.h"

#include <filesystem>
#include <system_error>

namespace {
constexpr UINT kSelectFolderTemplate = 278;
constexpr int kTreeId = 1601;
constexpr int kFolderTextId = 1602;
} // namespace

CSelectFolderDlg::CSelectFolderDlg(CString* result, CWnd* parent, const char* caption)
    : CHelpDialog(kSelectFolderTemplate, parent), m_result(result), m_caption(caption ? caption : ""), m_hasCaption(caption != nullptr)
{
}

void CSelectFolderDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, kTreeId, m_tree);
    DDX_Text(dx, kFolderTextId, m_folderText);
}

BOOL CSelectFolderDlg::OnInitDialog()
{
    // The dialog speaks Windows paths, as the rest of the program does;
    // the tree walks the native folders.
    if (m_startFolder.IsEmpty()) {
        std::error_code error;
        m_folderText = WindowsPathFromNative(std::filesystem::current_path(error).string()).c_str();
    } else {
        m_folderText = m_startFolder;
    }
    BOOL result = CBaseDialog::OnInitDialog();
    if (m_hasCaption)
        SetWindowText(m_caption.GetString());
    m_tree.Initialise();
    m_tree.SetOwnerDialog(this);
    CString start = m_folderText;
    m_tree.SelectFolder(start.GetString(), TRUE);
    // The tree reports the folder it could reach; keep the start text
    // when it names a folder the tree does not hold.
    SetFolderText(start);
    return result;
}

void CSelectFolderDlg::SetFolderText(const CString& path)
{
    m_folderText = path;
    if (m_hWnd)
        SetDlgItemText(kFolderTextId, m_folderText.GetString());
}

void CSelectFolderDlg::OnOK()
{
    if (m_result)
        *m_result = m_folderText;
    EndDialog(IDOK);
}
