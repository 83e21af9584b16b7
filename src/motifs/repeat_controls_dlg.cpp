/*
 * Keeps the repeat style, spacings, zigzag offsets and scale as dialog members and handles the
 * controls that edit them. LoadRepeatMembers and StoreRepeatMembers copy between these members and
 * a CRepeatSettings. An edit or a spin click reads the controls into the members with UpdateData,
 * calls Validate, writes the members back where needed and then reports through
 * RepeatValuesEdited. Radio clicks take a shorter path that only sets the style and reports it.
 */
#include "motifs/repeat_controls_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "motifs/fill_dialog_support.h"
#include "motifs/repeat_settings.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_styles.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kDiagramIds[6] = {1318, 1319, 1321, 1322, 1323, 1324};

bool IsRepeatEdit(int id)
{
    return id == REPEAT_ACROSS || id == REPEAT_DOWN || id == REPEAT_ZIGZAG_DOWN_EDIT || id == REPEAT_ZIGZAG_RIGHT_EDIT ||
           id == REPEAT_SCALE;
}

} // namespace

CRepeatControlsDlg::CRepeatControlsDlg(UINT templateId, CWnd* parent) : CHelpDialog(templateId, parent) {}

void CRepeatControlsDlg::LoadRepeatMembers(const CRepeatSettings& settings, BOOL withScale)
{
    // The style is a zero-based index into six choices, so an out-of-range stored value is pulled
    // to 0 or 5 before it is compared or used to check a radio button.
    m_style = std::clamp(settings.style, 0, 5);
    m_across = settings.acrossSpacing;
    m_down = settings.downSpacing;
    m_zigZagDown = settings.zigZagDown;
    m_zigZagRight = settings.zigZagRight;
    if (withScale)
        m_scaleText = FormatScaleText(settings.scale);
}

void CRepeatControlsDlg::StoreRepeatMembers(CRepeatSettings& settings) const
{
    settings.zigZagDown = m_zigZagDown;
    settings.zigZagRight = m_zigZagRight;
    settings.acrossSpacing = m_across;
    settings.downSpacing = m_down;
    settings.style = m_style;
    CString scale = m_scaleText;
    // The text holds a percentage and the settings a factor: 150 is stored as 1.5. Dividing by
    // 100.0 keeps the fraction, which integer division would drop.
    settings.scale = ClampScaleText(scale) / 100.0;
}

void CRepeatControlsDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    // Writing the edits sends change notifications while this runs; the flag lets OnRepeatCommand
    // ignore them instead of starting another exchange.
    m_exchanging = TRUE;
    DDX_Text(dx, REPEAT_ACROSS, m_across);
    DDX_Text(dx, REPEAT_DOWN, m_down);
    DDX_Text(dx, REPEAT_ZIGZAG_DOWN_EDIT, m_zigZagDown);
    DDX_Text(dx, REPEAT_ZIGZAG_RIGHT_EDIT, m_zigZagRight);
    DDX_Check(dx, REPEAT_SPECIFY_ORIGIN, m_specifyOrigin);
    DDX_Text(dx, REPEAT_SCALE, m_scaleText);
    m_exchanging = FALSE;
}

void CRepeatControlsDlg::InitRepeatControls()
{
    for (int i = 0; i < 6; ++i) {
        // The diagrams number their styles from 1, while m_style counts from 0.
        m_diagrams[(size_t)i].SetStyle(i + 1);
        m_diagrams[(size_t)i].SubclassDlgItem((UINT)kDiagramIds[i], this);
    }
    CTavelDoc* document = GetActiveDocument();
    // The scale controls are shown only for design type 4.
    if (document && document->GetDesignType() == 4) {
        for (int id : {REPEAT_SCALE, REPEAT_SCALE_SPIN, REPEAT_SCALE_LABEL})
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(SW_SHOW);
    }
    for (int spin : {REPEAT_ACROSS_SPIN, REPEAT_DOWN_SPIN, REPEAT_ZIGZAG_DOWN_SPIN, REPEAT_ZIGZAG_RIGHT_SPIN})
        SendDlgItemMessage(spin, UDM_SETRANGE32, (WPARAM)-100, 100);
    SendDlgItemMessage(REPEAT_SCALE_SPIN, UDM_SETRANGE32, 1, 9999);
}

void CRepeatControlsDlg::ClampRepeatMembers(int minimumAcross, int minimumDown)
{
    // std::clamp needs its low bound no higher than its high one, so the minimum is capped at 100
    // first. A minimum of 130 therefore fixes the value at 100, and a minimum of 20 raises 5 to
    // 20.
    m_across = std::clamp(m_across, std::min(minimumAcross, 100), 100);
    m_down = std::clamp(m_down, std::min(minimumDown, 100), 100);
    m_zigZagDown = ClampRepeatOffset(m_zigZagDown);
    m_zigZagRight = ClampRepeatOffset(m_zigZagRight);
    const int scale = ClampScaleText(m_scaleText);
    // The members can be clamped before the window exists; only the spin positions need it.
    if (!m_hWnd)
        return;
    SendDlgItemMessage(REPEAT_SCALE_SPIN, UDM_SETPOS32, 0, scale);
    SendDlgItemMessage(REPEAT_ACROSS_SPIN, UDM_SETPOS32, 0, m_across);
    SendDlgItemMessage(REPEAT_DOWN_SPIN, UDM_SETPOS32, 0, m_down);
    SendDlgItemMessage(REPEAT_ZIGZAG_DOWN_SPIN, UDM_SETPOS32, 0, m_zigZagDown);
    SendDlgItemMessage(REPEAT_ZIGZAG_RIGHT_SPIN, UDM_SETPOS32, 0, m_zigZagRight);
}

void CRepeatControlsDlg::EnableRepeatControls(BOOL originEnabled)
{
    // Style 3 opens the downward zigzag offset, style 4 the rightward one, and style 5 closes both
    // spacings. The radio buttons are set here from m_style, as DoDataExchange does not transfer
    // them.
    EnableDlgItem(this, REPEAT_SPECIFY_ORIGIN, originEnabled);
    EnableDlgItem(this, REPEAT_ZIGZAG_DOWN_EDIT, m_style == 3);
    EnableDlgItem(this, REPEAT_ZIGZAG_DOWN_SPIN, m_style == 3);
    EnableDlgItem(this, REPEAT_ZIGZAG_RIGHT_EDIT, m_style == 4);
    EnableDlgItem(this, REPEAT_ZIGZAG_RIGHT_SPIN, m_style == 4);
    for (int id : {REPEAT_ACROSS, REPEAT_DOWN, REPEAT_ACROSS_SPIN, REPEAT_DOWN_SPIN})
        EnableDlgItem(this, id, m_style != 5);
    for (int i = 0; i < 6; ++i)
        CheckDlgButton(kRepeatStyleRadios[i], i == m_style ? BST_CHECKED : BST_UNCHECKED);
}

void CRepeatControlsDlg::RedrawLargeSample()
{
    if (CWnd* sample = GetDlgItem(FILL_LARGE_SAMPLE))
        sample->Invalidate(FALSE);
}

BOOL CRepeatControlsDlg::OnRepeatCommand(int id, int code)
{
    const int* radio = std::find(std::begin(kRepeatStyleRadios), std::end(kRepeatStyleRadios), id);
    if (radio != std::end(kRepeatStyleRadios) && code == BN_CLICKED) {
        // The position in the radio table is the style itself: the third id gives style 2.
        m_style = (int)(radio - std::begin(kRepeatStyleRadios));
        RepeatValuesEdited(TRUE);
        return TRUE;
    }
    // Spacings and offsets are taken when their edit loses focus, the scale also at each
    // keystroke.
    if (IsRepeatEdit(id) && (code == EN_KILLFOCUS || (id == REPEAT_SCALE && code == EN_CHANGE))) {
        // Setting the controls' texts must not count as the user's edit.
        if (m_exchanging)
            return TRUE;
        if (!UpdateData(TRUE))
            return TRUE;
        Validate();
        // Texts are rewritten only once focus has left, so a scale being typed is not reformatted
        // under the caret.
        if (code == EN_KILLFOCUS)
            UpdateData(FALSE);
        RepeatValuesEdited(FALSE);
        return TRUE;
    }
    return FALSE;
}

BOOL CRepeatControlsDlg::OnRepeatNotify(const NMHDR* header, LRESULT* result)
{
    if (!header || header->code != UDN_DELTAPOS)
        return FALSE;
    // The notification arrives before the spin moves, and iDelta is the proposed step.
    const int delta = ((const NMUPDOWN*)header)->iDelta;
    int* value = nullptr;
    switch ((int)header->idFrom) {
    case REPEAT_ACROSS_SPIN: value = &m_across; break;
    case REPEAT_DOWN_SPIN: value = &m_down; break;
    case REPEAT_ZIGZAG_DOWN_SPIN: value = &m_zigZagDown; break;
    case REPEAT_ZIGZAG_RIGHT_SPIN: value = &m_zigZagRight; break;
    // The scale is kept as text, so value stays null and the step is applied to the text below.
    case REPEAT_SCALE_SPIN: break;
    default: return FALSE;
    }
    // Reading the edits first makes the step start from what is typed now. If that fails, a result
    // of 1 stops the spin from moving.
    if (!UpdateData(TRUE)) {
        *result = 1;
        return TRUE;
    }
    if (value) {
        *value += delta;
    } else {
        // A text of 150 with a step of -1 becomes "149 %".
        const int scale = ClampScaleText(m_scaleText) + delta;
        m_scaleText.Format("%d %%", scale);
    }
    Validate();
    UpdateData(FALSE);
    RepeatValuesEdited(FALSE);
    // The dialog has set the value itself.
    *result = 1;
    return TRUE;
}

BOOL CRepeatControlsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Repeat controls get the first look; a command they do not handle goes on to the base class.
    if (OnRepeatCommand(LOWORD(wParam), HIWORD(wParam)))
        return TRUE;
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CRepeatControlsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (OnRepeatNotify((const NMHDR*)lParam, result))
        return TRUE;
    return CBaseDialog::OnNotify(wParam, lParam, result);
}
