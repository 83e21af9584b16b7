#include "knitting/dialogs/garment_designer_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "knitting/knit_profile.h"
#include "knitting/panels/garment_panel.h"
#include "knitting/panels/garment_panel_set.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/window_styles.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kUnitsGroup = 1191;
constexpr int kWearerList = 2614;
constexpr int kPieceSetText = 2799;

// The measurement fields in the profile's stored order, with the largest
// value each takes in the unit shown.
constexpr struct {
    int field;
    double largest;
} kMeasureFields[CKnitProfile::kMeasureCount] = {
    {2600, 199.9}, {2601, 199.9}, {2602, 199.9}, {2603, 99.9}, {2604, 99.9}, {2605, 99.9}, {2607, 99.9}, {2625, 99.9},
    {2608, 199.9}, {2628, 99.9},  {2629, 99.9},  {2626, 99.9}, {2631, 99.9}, {2630, 99.9}, {2627, 99.9},
};

double ShownFactor()
{
    return GetMetric() ? 2.54 : 1.0;
}

double ReadNumber(HWND dialog, int id)
{
    char text[64] = {};
    ::GetDlgItemText(dialog, id, text, sizeof text);
    return std::atof(text);
}

void WriteNumber(HWND dialog, int id, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    ::SetDlgItemText(dialog, id, text);
}

} // namespace

UINT GetGarmentDesignerTemplate(int index)
{
    static const UINT kTemplates[] = {4747, 4749, 4774, 4775, 4776};
    if (index >= 0 && index < 5)
        return kTemplates[index];
    return ::GetSystemMetrics(SM_CYSCREEN) > 600 ? 4747 : 4749;
}

CGarmentDesignerDlg::CGarmentDesignerDlg(CWnd* parent) : CGarmentDesignerBaseDlg(GetGarmentDesignerTemplate(-1), parent) {}

BOOL CGarmentDesignerDlg::Create(int templateIndex, CWnd* parent)
{
    return CDialog::Create(GetGarmentDesignerTemplate(templateIndex), parent);
}

BOOL CGarmentDesignerDlg::OnInitDialog()
{
    CGarmentDesignerBaseDlg::OnInitDialog();
    ::SendDlgItemMessage(m_hWnd, kWearerList, CB_SETCURSEL, 0, 0);
    ShowUnitsCaption();
    return TRUE;
}

void CGarmentDesignerDlg::ShowUnitsCaption()
{
    if (m_hWnd)
        ::SetDlgItemText(m_hWnd, kUnitsGroup, GetMetric() ? "Measurements in cm" : "Measurements in inches");
}

void CGarmentDesignerDlg::SetStyle(CKnitStyle* style)
{
    m_style = style;
    ShowUnitsCaption();
}

int CGarmentDesignerDlg::SetProfile(CKnitProfile* profile)
{
    m_profile = profile;
    if (profile && m_hWnd) {
        m_writing = true;
        for (int i = 0; i < CKnitProfile::kMeasureCount; ++i)
            WriteNumber(m_hWnd, kMeasureFields[i].field, profile->GetMeasure(i) * ShownFactor());
        const int wearer = profile->GetWearer();
        ::SendDlgItemMessage(m_hWnd, kWearerList, CB_SETCURSEL, wearer >= 1 && wearer <= 3 ? wearer : 0, 0);
        m_writing = false;
        ClampMeasurements();
    }
    ShowPieceSet();
    return 1;
}

void CGarmentDesignerDlg::ClampMeasurements()
{
    if (!m_hWnd)
        return;
    m_writing = true;
    for (const auto& entry : kMeasureFields)
        WriteNumber(m_hWnd, entry.field, std::clamp(ReadNumber(m_hWnd, entry.field), 0.1, entry.largest));
    m_writing = false;
}

void CGarmentDesignerDlg::ApplyToProfile()
{
    if (!m_profile || !m_hWnd)
        return;
    // The setters take the unit shown.
    void (CKnitProfile::*const setters[CKnitProfile::kMeasureCount])(double) = {
        &CKnitProfile::SetBust,        &CKnitProfile::SetWaist,           &CKnitProfile::SetHip,
        &CKnitProfile::SetBackWaistLength, &CKnitProfile::SetMidBackToWrist, &CKnitProfile::SetUpperArm,
        &CKnitProfile::SetWrist,       &CKnitProfile::SetShoulderToBust,  &CKnitProfile::SetHighHip,
        &CKnitProfile::SetWaistToHip,  &CKnitProfile::SetWaistToHighHip,  &CKnitProfile::SetUnderArmLength,
        &CKnitProfile::SetHeadCircumference, &CKnitProfile::SetWidthAcrossShoulders, &CKnitProfile::SetArmholeDepth};
    for (int i = 0; i < CKnitProfile::kMeasureCount; ++i)
        (m_profile->*setters[i])(ReadNumber(m_hWnd, kMeasureFields[i].field));
    const int wearer = (int)::SendDlgItemMessage(m_hWnd, kWearerList, CB_GETCURSEL, 0, 0);
    m_profile->SetWearer(wearer >= 1 && wearer <= 3 ? wearer : 0);
    m_profile->SaveAsDefault();
    if (CTavelDoc* document = GetActiveDocument()) {
        document->RecalculateGarmentAndRedraw();
        RequestViewRedraw();
    }
    ShowPieceSet();
}

void CGarmentDesignerDlg::ShowPieceSet()
{
    if (!m_hWnd)
        return;
    CTavelDoc* document = GetActiveDocument();
    CString text;
    if (document && document->GetDesignType() == 0x800000 && m_profile) {
        if (!document->GetShapingProblem().IsEmpty())
            text = document->GetShapingProblem() + "\n";
        for (int index = 0; index < kPieceCount; ++index) {
            CGarmentPiece* piece = document->GetPiece(index);
            if (!piece->IsInGarment())
                continue;
            CString name;
            text.AppendFormat("%s: %d stitches, %d rows\n", (const char*)*piece->GetName(&name), piece->GetWidthInStitches(),
                              piece->GetHeightInRows());
        }
    }
    ::SetDlgItemText(m_hWnd, kPieceSetText, text);
}

BOOL CGarmentDesignerDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    const bool measure = std::any_of(std::begin(kMeasureFields), std::end(kMeasureFields),
                                     [id](const auto& entry) { return entry.field == id; });
    if (!m_writing && ((measure && code == EN_KILLFOCUS) || (id == kWearerList && code == CBN_SELCHANGE))) {
        ClampMeasurements();
        ApplyToProfile();
        return TRUE;
    }
    return CGarmentDesignerBaseDlg::OnCommand(wParam, lParam);
}
