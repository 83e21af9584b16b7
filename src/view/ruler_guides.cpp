/*
 * Keeps a design's ruler guides, stores them in a stream and runs the dialogs for one guide's
 * position and for the ruler settings. Guides lie in two lists chosen by direction, 1 for vertical
 * and 0 for horizontal, and are found by nearness to a position. Editing a guide finds the
 * nearest, shows its position in the dialog and writes the answer back on OK. The settings dialog
 * works on the caller's settings object and on OK also saves it to the program settings.
 */
#include "view/ruler_guides.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/base_dialog.h"
#include "foundation/dialog_helpers.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "platform/windows/wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void CRulerSettings::Load()
{
    m_measurements = GetRulerMeasurements();
    m_showRuler = GetRulerShowRuler();
    m_showCentre = GetRulerShowCentre();
    m_showGuides = GetRulerShowGuides();
    m_snap = GetRulerSnap();
}

void CRulerSettings::Save() const
{
    SetRulerMeasurements(m_measurements);
    SetRulerShowRuler(m_showRuler);
    SetRulerShowCentre(m_showCentre);
    SetRulerShowGuides(m_showGuides);
    SetRulerSnap(m_snap);
}

// Answers the index of the closest guide, however far away it is, or -1 when the direction has
// none. Of two equally close guides the earlier wins: with guides at 10 and 20, position 15 gives
// index 0.
int CRulerGuides::FindNearestGuide(int direction, double position) const
{
    const std::vector<double>& guides = Guides(direction);
    int nearest = -1;
    for (int i = 0; i < (int)guides.size(); i++) {
        // The test for -1 must stay first, as it keeps guides[nearest] from being read before
        // there is a nearest guide.
        if (nearest < 0 || std::fabs(guides[i] - position) < std::fabs(guides[nearest] - position))
            nearest = i;
    }
    return nearest;
}

void CRulerGuides::RemoveNearestGuide(int direction, double position)
{
    const int nearest = FindNearestGuide(direction, position);
    if (nearest >= 0)
        Guides(direction).erase(Guides(direction).begin() + nearest);
}

// An index out of range gives 0.0, which a guide at the edge gives too, so callers check the index
// or the count first.
double CRulerGuides::GetGuide(int direction, int index) const
{
    const std::vector<double>& guides = Guides(direction);
    return index >= 0 && index < (int)guides.size() ? guides[index] : 0.0;
}

// An index out of range is ignored; the list never grows here.
void CRulerGuides::SetGuide(int direction, int index, double position)
{
    std::vector<double>& guides = Guides(direction);
    if (index >= 0 && index < (int)guides.size())
        guides[index] = position;
}

// Writes the vertical guides' chunk, then the horizontal ones', each as a count followed by that
// many doubles. A direction without guides still gets its chunk, with count 0.
BOOL CRulerGuides::Write(CStream* stream) const
{
    for (int direction : {1, 0}) {
        CChunkWriter chunk(stream, direction ? RULER_GUIDES_TAG_VERTICAL : RULER_GUIDES_TAG_HORIZONTAL);
        const std::vector<double>& guides = Guides(direction);
        WriteInt(stream, (int)guides.size());
        for (double guide : guides)
            WriteDouble(stream, guide);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

// Replaces the present guides. Both lists are emptied first, so a direction whose chunk is absent
// ends up empty; chunks with other tags are passed over.
BOOL CRulerGuides::Read(CStream* stream)
{
    m_horizontal.clear();
    m_vertical.clear();
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == RULER_GUIDES_TAG_VERTICAL || tag == RULER_GUIDES_TAG_HORIZONTAL) {
            std::vector<double>& guides = Guides(tag == RULER_GUIDES_TAG_VERTICAL ? 1 : 0);
            // No more guides than the chunk holds doubles for.
            int count = 0;
            ReadInt(body, &count);
            // With 20 bytes left and a count of 5, 20 / 8 = 2 guides are read. A negative count
            // reads none.
            const int available = (GetStreamLength(body) - TellStream(body)) / (int)sizeof(double);
            for (int i = 0; i < count && i < available; i++) {
                double guide = 0;
                ReadDouble(body, &guide);
                guides.push_back(guide);
            }
        }
    });
    return TRUE;
}

// ---------------------------------------------------------------------------
// The dialogs

namespace {

constexpr int kStitchesEdit = 2779;
constexpr int kStitchesSpin = 2780;
constexpr int kUnitsEdit = 2781;
constexpr int kUnitsSpin = 2782;
constexpr int kUnitLabel = 2783;

constexpr int kShowRulers = 1639;
constexpr int kMeasurements = 1641;
constexpr int kShowCentre = 1642;
constexpr int kShowGuides = 2777;
constexpr int kSnap = 2784;

// Stitches per inch; 14 stands in when no document is active.
double FabricCountAcross()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetPrintOptions().GetFabricCountAcross(TRUE) : 14.0;
}

// Without a document the answer is FALSE, so the list then does offer stitches.
BOOL HasNoStitchesEntry(CTavelDoc* document)
{
    return document && (document->IsPageLayoutType() || document->IsTemplate() || document->IsLace());
}

// The Guide Position dialog: a guide's position in stitches and in the
// measuring unit, each with a spin control, kept in step through the
// fabric count across of the active document.
class CGuidePositionDlg : public CHelpDialog {
public:
    CGuidePositionDlg(double position, CWnd* parent);
    double GetPosition() const { return m_position; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    // Each of these two takes a value in its own unit and refreshes both edits, both spins and
    // m_position; neither calls the other.
    void FromStitches(double stitches);
    void FromUnits(double units);
    double ReadNumber(int id) const;

    double m_position;
    // Decides which field OnOK reads. It is FALSE for page layouts and without a document, exactly
    // when the constructor picks template 4762.
    BOOL m_hasStitches;
};

// The Ruler Settings dialog, on the ruler settings of a view.
class CRulerSettingsDlg : public CHelpDialog {
public:
    CRulerSettingsDlg(CRulerSettings* settings, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    // Centre and measurements follow Show Rulers; Show Guides too when
    // withGuides (a toggle of Show Rulers).
    void EnableByShowRulers(BOOL withGuides);

    // Not owned: the caller's object, which must outlive the dialog and is changed only in OnOK.
    CRulerSettings* m_settings;
    // Page layouts, organisers, card templates and lace have no stitches
    // entry: list index = measurements - 1.
    BOOL m_noStitches = FALSE;
};

} // namespace

BOOL RunRulerSettingsDialog(CRulerSettings* settings, CWnd* parent)
{
    CRulerSettingsDlg dialog(settings, parent);
    return dialog.DoModal() == IDOK;
}

// Answers FALSE both when there is no guide and when the dialog is cancelled, so a caller need
// redraw only on TRUE. The index found is used again after the dialog closes, so the list must not
// change while it is open.
BOOL CRulerGuides::EditNearestGuide(int direction, double position)
{
    const int nearest = FindNearestGuide(direction, position);
    if (nearest < 0)
        return FALSE;
    CGuidePositionDlg dialog(GetGuide(direction, nearest), AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    SetGuide(direction, nearest, dialog.GetPosition());
    return TRUE;
}

// The template and m_hasStitches rest on the same condition, once negated; change them together.
CGuidePositionDlg::CGuidePositionDlg(double position, CWnd* parent)
    : CHelpDialog(!GetActiveDocument() || GetActiveDocument()->IsPageLayoutType() ? 4762 : 519, parent),
      m_position(position), m_hasStitches(GetActiveDocument() && !GetActiveDocument()->IsPageLayoutType())
{
}

BOOL CGuidePositionDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The spins hold whole numbers: tenths of a stitch up to 3000.0 and hundredths of a unit up to
    // 300.00, so 30000 is the limit of both.
    for (int spin : {kStitchesSpin, kUnitsSpin})
        SendDlgItemMessage(spin, UDM_SETRANGE32, 0, 30000);
    SetDlgItemText(kUnitLabel, GetMetric() ? "Centimetres" : "Inches");
    FromStitches(m_position);
    return TRUE;
}

// Text that does not begin with a number reads as 0.
double CGuidePositionDlg::ReadNumber(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return std::atof(text);
}

void CGuidePositionDlg::FromStitches(double stitches)
{
    stitches = std::clamp(stitches, 0.0, 3000.0);
    CString text;
    text.Format("%.1f", stitches);
    // Without the stitches field the value lives here.
    m_position = std::atof(text);
    SetDlgItemText(kStitchesEdit, text);
    SendDlgItemMessage(kStitchesSpin, UDM_SETPOS32, 0, (LPARAM)(int)(stitches * 10 + 0.5));
    double units = stitches / FabricCountAcross();
    if (GetMetric())
        units *= 2.54;
    text.Format("%.2f", units);
    SetDlgItemText(kUnitsEdit, text);
    SendDlgItemMessage(kUnitsSpin, UDM_SETPOS32, 0, (LPARAM)(int)(units * 100 + 0.5));
}

void CGuidePositionDlg::FromUnits(double units)
{
    units = std::clamp(units, 0.0, 300.0);
    CString text;
    text.Format("%.2f", units);
    SetDlgItemText(kUnitsEdit, text);
    SendDlgItemMessage(kUnitsSpin, UDM_SETPOS32, 0, (LPARAM)(int)(units * 100 + 0.5));
    // The count is per inch, so centimetres are divided by 2.54: 5.08 cm * 14 / 2.54 = 28
    // stitches.
    double stitches = units * FabricCountAcross();
    if (GetMetric())
        stitches /= 2.54;
    text.Format("%.1f", stitches);
    m_position = std::atof(text);
    SetDlgItemText(kStitchesEdit, text);
    SendDlgItemMessage(kStitchesSpin, UDM_SETPOS32, 0, (LPARAM)(int)(stitches * 10 + 0.5));
}

BOOL CGuidePositionDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The other field follows only when the edited one loses the focus, so a number is not
    // reformatted while it is being typed.
    if (HIWORD(wParam) == EN_KILLFOCUS) {
        if (LOWORD(wParam) == kStitchesEdit) {
            FromStitches(ReadNumber(kStitchesEdit));
            return TRUE;
        }
        if (LOWORD(wParam) == kUnitsEdit) {
            FromUnits(ReadNumber(kUnitsEdit));
            return TRUE;
        }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CGuidePositionDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    // Spin positions are turned back into values here: a stitch spin at 280 stepped by 1 gives
    // 28.1 stitches. The change is then carried to both fields.
    if (change && change->hdr.code == UDN_DELTAPOS) {
        // The spin's own step is replaced by the recalculated value.
        if (change->hdr.idFrom == kStitchesSpin)
            FromStitches((change->iPos + change->iDelta) / 10.0);
        else if (change->hdr.idFrom == kUnitsSpin)
            FromUnits((change->iPos + change->iDelta) / 100.0);
        else
            return CBaseDialog::OnNotify(wParam, lParam, result);
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CGuidePositionDlg::OnOK()
{
    // The field is read again because Enter can press OK before the edit has lost the focus.
    // Without a stitches field the units are converted by FromUnits, which leaves the result in
    // m_position.
    if (m_hasStitches)
        m_position = ReadNumber(kStitchesEdit);
    else
        FromUnits(ReadNumber(kUnitsEdit));
    CBaseDialog::OnOK();
}

CRulerSettingsDlg::CRulerSettingsDlg(CRulerSettings* settings, CWnd* parent)
    : CHelpDialog(283, parent), m_settings(settings)
{
}

BOOL CRulerSettingsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CTavelDoc* document = GetActiveDocument();
    // Set before the list is filled: the entries, the selection below and the reading in OnOK all
    // depend on it.
    m_noStitches = HasNoStitchesEntry(document);
    // The first entry is measurement 0, which a bead design's rulers count
    // in beads: one entry per value, so the entry chosen is the value kept.
    // Listing "Stitches" after "Beads" too would store inches for
    // "Centimetres" and an unknown 3 for "Inches".
    if (document && document->GetDesignType() == 0x200000)
        SendDlgItemMessage(kMeasurements, CB_ADDSTRING, 0, (LPARAM) "Beads");
    else if (!m_noStitches)
        SendDlgItemMessage(kMeasurements, CB_ADDSTRING, 0, (LPARAM) "Stitches");
    SendDlgItemMessage(kMeasurements, CB_ADDSTRING, 0, (LPARAM) "Centimetres");
    SendDlgItemMessage(kMeasurements, CB_ADDSTRING, 0, (LPARAM) "Inches");
    int measurements = m_settings->GetMeasurements();
    // Measurement 0 has no entry in this list and would select index -1, so the program's own unit
    // is shown instead.
    if (m_noStitches && measurements == 0)
        measurements = GetMetric() ? 1 : 2;
    // Centimetres, measurement 1, is index 0 in the short list and index 1 in the full one.
    SendDlgItemMessage(kMeasurements, CB_SETCURSEL, m_noStitches ? measurements - 1 : measurements);
    CheckDlgButton(kShowCentre, m_settings->GetShowCentre() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kShowRulers, m_settings->GetShowRuler() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kShowGuides, m_settings->GetShowGuides() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kSnap, m_settings->GetSnap() ? BST_CHECKED : BST_UNCHECKED);

    // The gap a hidden check box leaves: the distance of the first two.
    CRect first, second;
    // Measured while both check boxes are still in their template places, before the hiding below.
    GetDlgItem(kShowRulers)->GetWindowRect(&first);
    GetDlgItem(kShowCentre)->GetWindowRect(&second);
    const int gap = second.top - first.top;
    const BOOL pageLayout = document && document->IsPageLayoutType();
    // Snap is offered for page layouts only and the design centre for other designs only; without
    // a document both are hidden.
    if (!document || !pageLayout)
        HideControlAndCloseGap(this, kSnap, gap);
    if (!document || pageLayout)
        HideControlAndCloseGap(this, kShowCentre, gap);
    // Show Guides opens enabled: only toggling Show Rulers greys it.
    EnableByShowRulers(FALSE);
    return TRUE;
}

// Reads the state from the check box itself, so the box must be set before this is called.
void CRulerSettingsDlg::EnableByShowRulers(BOOL withGuides)
{
    const BOOL on = IsDlgButtonChecked(kShowRulers) == BST_CHECKED;
    for (int id : {kShowCentre, kMeasurements})
        EnableDlgItem(this, id, on);
    if (withGuides)
        EnableDlgItem(this, kShowGuides, on);
}

BOOL CRulerSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class sees the click first; the dependent controls are then set from the box's
    // present state.
    if (LOWORD(wParam) == kShowRulers && HIWORD(wParam) == BN_CLICKED) {
        CHelpDialog::OnCommand(wParam, lParam);
        EnableByShowRulers(TRUE);
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CRulerSettingsDlg::OnOK()
{
    // The reverse of the mapping in OnInitDialog: in the short list index 0 is stored as 1,
    // centimetres.
    int index = (int)SendDlgItemMessage(kMeasurements, CB_GETCURSEL);
    if (m_noStitches)
        index++;
    m_settings->SetMeasurements(index);
    // The boxes hidden in OnInitDialog are read as well. They still hold the state they were given
    // there, so OK leaves those settings as they were.
    m_settings->SetShowCentre(IsDlgButtonChecked(kShowCentre) == BST_CHECKED);
    m_settings->SetShowRuler(IsDlgButtonChecked(kShowRulers) == BST_CHECKED);
    m_settings->SetShowGuides(IsDlgButtonChecked(kShowGuides) == BST_CHECKED);
    m_settings->SetSnap(IsDlgButtonChecked(kSnap) == BST_CHECKED);
    // The view's settings thereby also become the program's, which Load hands out again.
    m_settings->Save();
    CBaseDialog::OnOK();
}
