#include "printsettings/knit_design_information_dlg.h"

#include "document/active_document.h"
#include "document/document_parts.h"
#include "document/tavel_doc.h"
#include "knitting/panels/garment_outline_panel.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/dialog.h"
#include "platform/windows/wnd.h"
#include "printing/printer_dc.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_margins.h"
#include "shell/post_frame_command.h"
#include "text/printout_font.h"

namespace {

constexpr int kKnitInfoFontButton = 2710;
constexpr int kKnitInfoTitleFontButton = 2270;
constexpr int kKnitInfoMarginsButton = 1290;
constexpr int kKnitInfoPreviewButton = 1453;
// The framework's print preview, and the preview of the printer
// destination through the program's own preview bar.
constexpr int kKnitInfoFrameworkPreview = 57609;
constexpr int kKnitInfoDestinationPreview = 4917;

CDesignInfo* GarmentInfo()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? GetDocumentInfo(document) : nullptr;
}

} // namespace

CKnitDesignInformationDlg::CKnitDesignInformationDlg(BOOL previewable, CWnd* parent)
    : CHelpDialog(499, parent), m_previewable(previewable)
{
    if (CDesignInfo* info = GarmentInfo()) {
        m_title = info->GetTitle();
        m_copyright = info->GetCopyright();
        m_notes = info->GetNotes();
        m_designer = info->GetDesigner();
    }
}

void CKnitDesignInformationDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, 101, m_title);
    DDX_Text(dx, 106, m_copyright);
    DDX_Text(dx, 102, m_notes);
    DDX_Text(dx, 105, m_designer);
}

void CKnitDesignInformationDlg::StoreTexts()
{
    CDesignInfo* info = GarmentInfo();
    if (!info)
        return;
    // The texts are saved with the garment: a text changed here marks it
    // changed, or closing it would drop the new title without asking. Texts
    // left as they were leave a garment that is only printed unchanged.
    const BOOL changed = info->GetTitle() != m_title || info->GetCopyright() != m_copyright ||
                         info->GetNotes() != m_notes || info->GetDesigner() != m_designer;
    info->SetTitle(m_title);
    info->SetCopyright(m_copyright);
    info->SetNotes(m_notes);
    info->SetDesigner(m_designer);
    if (changed)
        SetActiveDocumentChanged(TRUE);
}

BOOL CKnitDesignInformationDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kKnitInfoFontButton: ChooseSettingsFont("KnitFont", this); return TRUE;
        case kKnitInfoTitleFontButton: ChooseSettingsFont("KnitTitleFont", this); return TRUE;
        case kKnitInfoMarginsButton: EditPrintBorders(m_hWnd); return TRUE;
        case kKnitInfoPreviewButton:
            if (!UpdateData(TRUE))
                return TRUE;
            StoreTexts();
            // Ends as Cancel so that the caller does not print; the
            // preview follows once the posted command arrives.
            PostFrameCommand(m_previewable ? kKnitInfoFrameworkPreview : kKnitInfoDestinationPreview);
            EndDialog(IDCANCEL);
            return TRUE;
        default: break;
        }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CKnitDesignInformationDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    StoreTexts();
    EndDialog(IDOK);
}

void UpdateGarmentPageCount()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    int count = 1;
    if (HDC printer = CreatePrinterDC()) {
        if (CGarmentInstructionsPiece* instructions = document->GetInstructionsPiece()) {
            // The pages the pattern prints on, inside the page's margins.
            count = instructions->PrintPage(CDC::FromHandle(printer), GetPageContentRect(printer), 1, FALSE);
        }
        DeletePrinterDC(printer);
    }
    SetPrintOption(8, 1);
    SetPrintOption(9, count);
}

BOOL RunGarmentPrintSettings(BOOL showDialog, int destination)
{
    if (showDialog) {
        CKnitDesignInformationDlg dialog(destination == 0, AfxGetMainWnd());
        if (dialog.DoModal() != IDOK)
            return FALSE;
    }
    UpdateGarmentPageCount();
    return TRUE;
}
