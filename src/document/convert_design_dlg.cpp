/*
 * Converts the active design to cross-stitch or knitting with new stitch counts, and on request
 * resamples the grid so that the finished size stays the same. The shared base finds the starting
 * gauges and does the conversion in OnOK. The cross-stitch dialog edits one whole count and turns
 * it into gauges in TakeGauges, while the knitting dialog lets the tension square dialog work on
 * the gauges directly. Gauges are held in stitches per inch throughout; metric figures exist just
 * in the count field.
 */
#include "document/convert_design_dlg.h"

#include "document/active_document.h"
#include "document/design_types.h"
#include "document/new_design.h"
#include "document/tavel_doc.h"
#include "foundation/import_settings.h"
#include "lines/annotation_set.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "knitting/dialogs/tension_square_dlg.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "tools/design_resize.h"
#include "view/tavel_view.h"

#include <cstdio>

namespace {

constexpr int kCount = 1430;
constexpr int kSpin = 1431;
constexpr int kSizeChoice = 1432;
constexpr int kUnit = 1434;
// Stitches per 10 cm to stitches per inch.
constexpr double kPer10cmToPerInch = 3.937007874015748;

} // namespace

CConvertDesignDlg::CConvertDesignDlg(UINT templateId, int targetType, double defaultAcross, double defaultDown,
                                     CWnd* parent)
    : CHelpDialog(templateId, parent), m_targetType(targetType)
{
    CString key;
    GetDesignTypeKey(&key, targetType);
    m_gaugeAcross = m_gaugeDown = -1.0;
    GetFabricCounts(key, 0, &m_gaugeAcross, &m_gaugeDown);
    // Catches both the -1 set above, if no count was found, and a stored count of zero, which
    // would otherwise shrink the grid to nothing in OnOK.
    if (m_gaugeAcross < 0.1)
        m_gaugeAcross = defaultAcross;
    if (m_gaugeDown < 0.1)
        m_gaugeDown = defaultDown;
}

void CConvertDesignDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Radio(dx, kSizeChoice, m_sizeChoice);
}

void CConvertDesignDlg::OnOK()
{
    UpdateData(TRUE);
    CTavelDoc* document = GetActiveDocument();
    if (!document) {
        EndDialog(IDOK);
        return;
    }
    CPrintOptions& options = document->GetPrintOptions();
    // The old counts must be read before the new ones are stored below, as the resampling needs
    // the ratio of the two.
    const double oldAcross = options.GetFabricCountAcross(TRUE), oldDown = options.GetFabricCountDown(TRUE);
    TakeGauges();
    document->SetDesignType(m_targetType, FALSE);
    options.SetFabricCountAcross(m_gaugeAcross);
    options.SetFabricCountDown(m_gaugeDown);
    if (m_targetType == 1)
        document->GetAnnotations().DeleteAll();
    CTavelView* view = GetActiveView();
    if (view)
        view->UpdateCellAspect();
    // Keeping the finished size scales the stitches by new count over old: 100 stitches at 14 per
    // inch become 54 at 7.5 (53.57 rounded). Any other choice keeps the number of stitches, so the
    // finished size changes instead.
    if (m_sizeChoice == 0) {
        const int width = (int)(document->GetWidth() * m_gaugeAcross / oldAcross + 0.5);
        const int height = (int)(document->GetHeight() * m_gaugeDown / oldDown + 0.5);
        // A grid above 4 MB of cells is made only when the user agrees.
        if ((double)width * height * 4 <= 4194304.0 ||
            AskYesNo("Warning", "This will create a very large design\nDo you wish to continue")) {
            // The design keeps its size: its stitches are resampled into
            // the new counts, not cut off at them. A converted design keeps
            // the annotations it still has.
            CAnnotationSet kept;
            // For cross-stitch the annotations were deleted above, so this copy is empty and
            // nothing comes back.
            document->GetAnnotations().CopyTo(kept);
            ResampleActiveDesign(width, height, FALSE);
            kept.CopyTo(document->GetAnnotations());
        }
    }
    if (view)
        view->ZoomToFit();
    SetActiveDocumentChanged(TRUE);
    document->SaveFabricCounts();
    EndDialog(IDOK);
}

CConvertToCrossStitchDlg::CConvertToCrossStitchDlg(CWnd* parent) : CConvertDesignDlg(241, 1, 14.0, 14.0, parent)
{
    const bool metric = GetStitchCountsAreMetric() != 0;
    // A gauge of 14 per inch shows as 55 per 10 cm (55.1 rounded).
    m_count = metric ? (int)(m_gaugeAcross * 10 / 2.54 + 0.5) : (int)(m_gaugeAcross + 0.5);
    m_unit = metric ? "per 10cm" : "per inch";
}

void CConvertToCrossStitchDlg::DoDataExchange(CDataExchange* dx)
{
    CConvertDesignDlg::DoDataExchange(dx);
    DDX_Text(dx, kCount, m_count);
    DDX_Text(dx, kUnit, m_unit);
}

int CConvertToCrossStitchDlg::ClampedCount(int count)
{
    return count < 1 ? 1 : count > 999 ? 999 : count;
}

// Reads the field, adds the step, limits the result to 1 to 999 and writes it to both spinner and
// field, so the two agree. A step of 0 just tidies what was typed.
void CConvertToCrossStitchDlg::ClampCount(int step)
{
    UpdateData(TRUE);
    m_count = ClampedCount(m_count + step);
    SendDlgItemMessage(kSpin, UDM_SETPOS32, 0, m_count);
    UpdateData(FALSE);
}

BOOL CConvertToCrossStitchDlg::OnInitDialog()
{
    CConvertDesignDlg::OnInitDialog();
    SendDlgItemMessage(kSpin, UDM_SETRANGE32, 1, 1000);
    ClampCount(0);
    return TRUE;
}

BOOL CConvertToCrossStitchDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Leaving the field corrects an out-of-range entry at once, so 0 becomes 1.
    if (LOWORD(wParam) == kCount && HIWORD(wParam) == EN_KILLFOCUS) {
        ClampCount(0);
        return TRUE;
    }
    return CConvertDesignDlg::OnCommand(wParam, lParam);
}

BOOL CConvertToCrossStitchDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    if (change && change->hdr.code == UDN_DELTAPOS && change->hdr.idFrom == (UINT_PTR)kSpin) {
        // The field is read again before stepping, so a number just typed is the starting point:
        // 20 with a step of 1 gives 21.
        ClampCount(change->iDelta);
        // The spinner's own step is replaced by the clamped count.
        *result = 1;
        return TRUE;
    }
    return CConvertDesignDlg::OnNotify(wParam, lParam, result);
}

void CConvertToCrossStitchDlg::TakeGauges()
{
    // Enter confirms without leaving the field: the count typed last is
    // held to its range here.
    m_count = ClampedCount(m_count);
    // One count serves both directions. A metric count is then turned back to inches, so 55 per 10
    // cm gives 13.97 per inch.
    m_gaugeAcross = m_gaugeDown = m_count;
    if (GetStitchCountsAreMetric()) {
        m_gaugeAcross /= kPer10cmToPerInch;
        m_gaugeDown /= kPer10cmToPerInch;
    }
}

CConvertToKnittingDlg::CConvertToKnittingDlg(CWnd* parent) : CConvertDesignDlg(242, 2, 7.5, 10.0, parent) {}

BOOL CConvertToKnittingDlg::OnInitDialog()
{
    CConvertDesignDlg::OnInitDialog();
    ShowGaugeTexts();
    return TRUE;
}

BOOL CConvertToKnittingDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == 1002 && HIWORD(wParam) == BN_CLICKED) {
        // The dialog gets the addresses of the gauges, so what it stores there is what OnOK later
        // applies. The texts are refreshed however it was closed.
        CTensionSquareDlg dialog(&m_gaugeAcross, &m_gaugeDown, this);
        dialog.DoModal();
        ShowGaugeTexts();
        return TRUE;
    }
    return CConvertDesignDlg::OnCommand(wParam, lParam);
}

void CConvertToKnittingDlg::ShowGaugeTexts()
{
    SetDlgItemText(1423, FormatGaugeText(m_gaugeAcross, "across"));
    SetDlgItemText(1424, FormatGaugeText(m_gaugeDown, "down"));
}
