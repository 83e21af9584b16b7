#include "document/fabric_count_dlg.h"

#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "foundation/string_helpers.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "view/tavel_view.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPerInch = 1109;
constexpr int kPer10cm = 1110;
constexpr int kEdits[] = {1112, 1117, 1122, 1127, 1132, 1137};
// A count per 10 cm is the count per inch divided by this.
constexpr double kInchPer10cm = 0.254;

int TemplateOf()
{
    CTavelDoc* document = GetActiveDocument();
    return document && document->IsLace() ? 295 : 210;
}

} // namespace

CSetFabricCountDlg::CSetFabricCountDlg(CWnd* parent) : CHelpDialog(TemplateOf(), parent), m_unit(GetStitchCountsAreMetric() ? 1 : 0)
{
    CTavelDoc* document = GetActiveDocument();
    for (int i = 0; i < 6; ++i) {
        double count = document ? document->GetPrintOptions().GetFabricCountAcrossAt(i) : -1.0;
        if (m_unit)
            count /= kInchPer10cm;
        m_counts[i] = FormatNumber(count);
    }
}

void CSetFabricCountDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Radio(dx, kPerInch, m_unit);
    for (int i = 0; i < 6; ++i)
        DDX_Text(dx, kEdits[i], m_counts[i]);
}

void CSetFabricCountDlg::Normalise()
{
    for (int i = 0; i < 6; ++i) {
        const double value = std::atof(m_counts[i]);
        // A text that is no number ("nan") counts as below the range.
        if (!(value >= 0.1))
            m_counts[i] = "0.0";
        else if (value >= 1000)
            m_counts[i] = "1000.0";
        if (m_hWnd)
            SendDlgItemMessage(kEdits[i] + 1, UDM_SETPOS32, 0, (LPARAM)std::lround(std::atof(m_counts[i]) * 2));
    }
}

BOOL CSetFabricCountDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    for (int id : kEdits)
        SendDlgItemMessage(id + 1, UDM_SETRANGE32, 0, 10000);
    Normalise();
    UpdateData(FALSE);
    return TRUE;
}

void CSetFabricCountDlg::ConvertAll(double factor)
{
    for (CString& count : m_counts)
        count = FormatNumber(std::atof(count) * factor);
}

BOOL CSetFabricCountDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == EN_KILLFOCUS) {
        for (int edit : kEdits)
            if (id == edit) {
                UpdateData(TRUE);
                Normalise();
                UpdateData(FALSE);
                return TRUE;
            }
    }
    if ((id == kPerInch || id == kPer10cm) && code == BN_CLICKED) {
        const int previous = m_unit;
        UpdateData(TRUE);
        if (m_unit != previous) {
            // UpdateData read the new unit; convert from the one in force.
            ConvertAll(m_unit ? 1 / kInchPer10cm : kInchPer10cm);
            Normalise();
            UpdateData(FALSE);
        }
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CSetFabricCountDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    if (change && change->hdr.code == UDN_DELTAPOS) {
        for (int i = 0; i < 6; ++i)
            if ((int)change->hdr.idFrom == kEdits[i] + 1) {
                UpdateData(TRUE);
                m_counts[i] = FormatNumber((change->iPos + change->iDelta) / 2.0);
                Normalise();
                UpdateData(FALSE);
                // The spinner's position comes from the normalising.
                *result = 1;
                return TRUE;
            }
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CSetFabricCountDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_unit) {
        for (CString& count : m_counts) {
            char text[32];
            std::snprintf(text, sizeof text, "%.3f", std::atof(count) * kInchPer10cm);
            count = text;
        }
    }
    // Enter confirms without leaving the field: what was typed last is
    // held to the fields' range here, in either unit.
    Normalise();
    SetStitchCountsAreMetric(m_unit);
    CTavelDoc* document = GetActiveDocument();
    if (document) {
        for (int i = 0; i < 6; ++i) {
            const double value = std::atof(m_counts[i]);
            document->GetPrintOptions().SetFabricCountAcrossAt(i, value);
            document->GetPrintOptions().SetFabricCountDownAt(i, value);
        }
        document->SaveFabricCounts();
        SetActiveDocumentChanged(TRUE);
        // The rulers measure in the new counts.
        if (CTavelView* view = GetActiveView())
            view->InvalidateRulers();
        // The view is redrawn as well: the picture frame's mount is drawn
        // to the fabric counts and would otherwise show the old size.
        RedrawAll();
    }
    EndDialog(IDOK);
}
