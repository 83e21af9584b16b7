/*
 * Edits the texts and print switches that describe a design. The constructor loads them from the
 * print settings and the active design, DoDataExchange moves them to and from the controls, and
 * OnOK writes them back, so cancelling changes nothing in the design. The template chosen at
 * construction decides whether the design area boxes take part. RunDesignInformationDialog picks
 * the variant from the design, and a nested dialog edits the default texts on their own.
 */
#include "printsettings/design_information_dlg.h"

#include "document/active_document.h"
#include "document/document_parts.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "foundation/string_helpers.h"
#include "platform/windows/data_exchange.h"
#include "printsettings/print_accessors.h"

namespace {

constexpr int kDesignAreaBoxes = 111;
constexpr int kDefaultsButton = 1913;

CDesignInfo* ActiveInfo()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? GetDocumentInfo(document) : nullptr;
}

} // namespace

CDesignInformationDlg::CDesignInformationDlg(CWnd* parent) : CDesignInformationDlg(143, parent) {}

CDesignInformationDlg::CDesignInformationDlg(UINT templateId, CWnd* parent)
    : CHelpTopicDialog(templateId, parent, "Print Settings: Design Information:"), m_withArea(templateId == 143)
{
    // These item numbers must match the ones OnOK writes: 0 and 1 for the titles, 3 for the stitch
    // count and 4 to 9 for the six area boxes. Item 2 is not touched here.
    m_titleAboveGrid = GetPrintInfoItem(0, FALSE);
    m_titleAboveKey = GetPrintInfoItem(1, FALSE);
    m_stitchCount = GetPrintInfoItem(3, FALSE);
    for (int i = 0; i < 6; ++i)
        m_designArea[i] = GetPrintInfoItem(4 + i, FALSE);
    // Without an active design the four texts stay empty.
    if (CDesignInfo* info = ActiveInfo()) {
        m_copyright = info->GetCopyright();
        m_designer = info->GetDesigner();
        m_title = info->GetTitle();
        m_notes = info->GetNotes();
    }
}

void CDesignInformationDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Check(dx, 107, m_titleAboveGrid);
    DDX_Check(dx, 108, m_titleAboveKey);
    // The variant without an area skips these controls, and OnOK skips their items too, so the
    // stored switches survive unchanged.
    if (HasDesignArea()) {
        for (int i = 0; i < 6; ++i)
            DDX_Check(dx, kDesignAreaBoxes + i, m_designArea[i]);
        DDX_Check(dx, 110, m_stitchCount);
    }
    DDX_Text(dx, 106, m_copyright);
    DDX_Text(dx, 105, m_designer);
    DDX_Text(dx, 101, m_title);
    DDX_Text(dx, 102, m_notes);
}

BOOL CDesignInformationDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CTavelDoc* document = GetActiveDocument();
    if (HasDesignArea() && document) {
        const CPrintOptions& options = document->GetPrintOptions();
        // One box stands for each fabric count: with two counts, 111 and 112 are shown and 113 to
        // 116 hidden. Hidden boxes are still exchanged, so OnOK stores their switches as they were
        // loaded.
        const int counts = options.CountFabricCounts();
        for (int i = 0; i < 6; ++i) {
            SetDlgItemText(kDesignAreaBoxes + i, FormatNumber(options.GetFabricCountAcrossAt(i)) + "ct");
            if (CWnd* box = GetDlgItem(kDesignAreaBoxes + i))
                box->ShowWindow(i < counts ? SW_SHOW : SW_HIDE);
        }
    }
    return TRUE;
}

BOOL CDesignInformationDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // The nested dialog saves its own values, so its result is not needed. The texts already in
    // this dialog do not change.
    if (id == kDefaultsButton && HIWORD(wParam) == BN_CLICKED) {
        CDesignDefaultsDlg defaults(this);
        defaults.DoModal();
        return TRUE;
    }
    return CHelpTopicDialog::OnCommand(wParam, lParam);
}

void CDesignInformationDlg::OnOK()
{
    // If the exchange fails, the dialog stays open and nothing has been written yet.
    if (!UpdateData(TRUE))
        return;
    SetPrintInfoItem(0, m_titleAboveGrid);
    SetPrintInfoItem(1, m_titleAboveKey);
    if (HasDesignArea()) {
        for (int i = 0; i < 6; ++i)
            SetPrintInfoItem(4 + i, m_designArea[i]);
        SetPrintInfoItem(3, m_stitchCount);
    }
    if (CDesignInfo* info = ActiveInfo()) {
        info->SetCopyright(m_copyright);
        info->SetDesigner(m_designer);
        info->SetTitle(m_title);
        info->SetNotes(m_notes);
    }
    // Set on every OK, without comparing the old and new values.
    SetActiveDocumentChanged(TRUE);
    EndDialog(IDOK);
}

// Differs from its base only in the template, which switches the area part off.
CDesignInformationNoAreaDlg::CDesignInformationNoAreaDlg(CWnd* parent) : CDesignInformationDlg(243, parent) {}

CDesignDefaultsDlg::CDesignDefaultsDlg(CWnd* parent)
    : CHelpDialog(372, parent), m_copyright(GetDefaultCopyright()), m_designer(GetDefaultDesigner()),
      m_notes(GetDefaultNotes())
{
}

void CDesignDefaultsDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, 106, m_copyright);
    DDX_Text(dx, 105, m_designer);
    DDX_Text(dx, 102, m_notes);
}

void CDesignDefaultsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Takes effect at once, even if the dialog that opened this one is then cancelled.
    SetDefaultCopyright(m_copyright);
    SetDefaultDesigner(m_designer);
    SetDefaultNotes(m_notes);
    EndDialog(IDOK);
}

INT_PTR RunDesignInformationDialog(CWnd* parent)
{
    CTavelDoc* document = GetActiveDocument();
    // Without a design there is nothing to edit, and the caller sees the same result as for
    // Cancel.
    if (!document)
        return IDCANCEL;
    const int type = document->GetDesignType();
    // Lace designs and these two types get the variant without area boxes; for them the area
    // switches can be neither seen nor changed here.
    if (type == 2 || type == 64 || document->IsLace()) {
        CDesignInformationNoAreaDlg dialog(parent);
        return dialog.DoModal();
    }
    CDesignInformationDlg dialog(parent);
    return dialog.DoModal();
}
