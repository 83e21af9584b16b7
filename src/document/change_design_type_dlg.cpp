/*
 * Offers the design types as one radio group and writes the chosen one to the active document. The
 * constructor turns the document's type into a button index, data exchange carries that index to
 * and from the group, and OnOK turns it back through kTypes.
 */
#include "document/change_design_type_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/control_messages.h"

#include <iterator>

namespace {

// The radio group in its order, with the design type of each.
constexpr int kTypes[] = {1, 16, 128, 4, 256, 2, 64, 2048, 8192, 0x20000, 0x40000};
constexpr int kCrossStitch = 1662;
constexpr int kNeedlepoint = 1329;
// Knitting, crochet, torchon and bobbin lace are not offered here.
constexpr int kHidden[] = {1327, 1913, 1536, 1534};

} // namespace

CChangeDesignTypeDlg::CChangeDesignTypeDlg(CWnd* parent) : CHelpDialog(408, parent)
{
    // With no active document the index stays -1 and no button starts selected; a type without a
    // case starts on the first.
    if (CTavelDoc* document = GetActiveDocument()) {
        switch (document->GetDesignType()) {
        case 4: m_index = 3; break;
        case 16: m_index = 1; break;
        case 128: m_index = 2; break;
        case 256: m_index = 4; break;
        default: m_index = 0; break;
        }
    }
}

void CChangeDesignTypeDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Radio(dx, kCrossStitch, m_index);
}

BOOL CChangeDesignTypeDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    int gap = 0;
    // The distance between these two button tops is one row, handed on for closing up hidden rows;
    // it stays 0 if either is missing.
    if (CWnd* first = GetDlgItem(kCrossStitch); first && GetDlgItem(kNeedlepoint)) {
        CRect top, next;
        first->GetWindowRect(&top);
        GetDlgItem(kNeedlepoint)->GetWindowRect(&next);
        gap = next.top - top.top;
    }
    for (int id : kHidden)
        HideControlAndCloseGap(this, id, gap);
    return TRUE;
}

void CChangeDesignTypeDlg::OnOK()
{
    UpdateData(TRUE);
    CTavelDoc* document = GetActiveDocument();
    // An index of -1 changes nothing, yet the dialog still closes with IDOK.
    if (document && m_index >= 0 && m_index < (int)std::size(kTypes))
        document->SetDesignType(kTypes[m_index], FALSE);
    EndDialog(IDOK);
}
