/*
 * Edits a text effect in place and shows the owner's text restyled as the controls change. Control
 * values go into three members through TakeValues; Limit brings the stripe count into range and
 * hands on to ApplyAndPreview, which writes the effect and has the owner lay its text out again.
 * The effect is itself the working state, so no earlier one is kept to go back to.
 */
#include "text/text_style_dlg.h"

#include "chart/design.h"
#include "motifs/fill_style_dlg.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "text/stitch_text_dlg.h"
#include "text/text_effect.h"
#include "text/true_type_text.h"

#include <algorithm>
#include <cstdlib>

// The effect is read at once and must not be null; a null owner only leaves the preview without a
// design.
CTextStyleDlg::CTextStyleDlg(CTextEffect* effect, CStitchTextBaseDlg* owner)
    : CHelpDialog(IDD_TEXT_STYLE, owner), m_effect(effect), m_owner(owner)
{
    // Both members run opposite to the effect's flags: 0 is per line or dither, 1 is full text or
    // stripes.
    m_lines = effect->GetIndividualLines() ? 0 : 1;
    m_colouring = effect->GetDither() ? 0 : 1;
    m_stripes = effect->GetStripes();
}

CTextStyleDlg::~CTextStyleDlg() = default;

BOOL CTextStyleDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_sample.SubclassDlgItem(TEXT_STYLE_PREVIEW, this);
    // The list index is later stored as the effect number, so the entries must stay in that order.
    for (int i = 0; i < TEXT_EFFECT_COUNT; i++)
        SendDlgItemMessage(TEXT_STYLE_LIST, CB_ADDSTRING, 0, (LPARAM)(const char*)GetTextEffectName(i));
    SendDlgItemMessage(TEXT_STYLE_LIST, CB_SETCURSEL, (WPARAM)m_effect->GetEffect(), 0);
    CheckRadioButton(TEXT_STYLE_PER_LINE, TEXT_STYLE_FULL_TEXT, m_lines ? TEXT_STYLE_FULL_TEXT : TEXT_STYLE_PER_LINE);
    CheckRadioButton(TEXT_STYLE_DITHER, TEXT_STYLE_STRIPES, m_colouring ? TEXT_STYLE_STRIPES : TEXT_STYLE_DITHER);
    SendDlgItemMessage(TEXT_STYLE_SPIN, UDM_SETRANGE32, TEXT_EFFECT_MIN_STRIPES, TEXT_EFFECT_MAX_STRIPES);
    SetDlgItemInt(TEXT_STYLE_STRIPE_COUNT, (UINT)m_stripes, TRUE);
    // Limit ends in ApplyAndPreview, which takes the effect from the list. The list must therefore
    // be filled and selected by now, or the effect would be reset to 0.
    Limit();
    EnableForStyle();
    return TRUE;
}

void CTextStyleDlg::TakeValues()
{
    m_lines = IsDlgButtonChecked(TEXT_STYLE_FULL_TEXT) == BST_CHECKED ? 1 : 0;
    m_colouring = IsDlgButtonChecked(TEXT_STYLE_DITHER) == BST_CHECKED ? 0 : 1;
    char text[32] = "";
    GetDlgItemText(TEXT_STYLE_STRIPE_COUNT, text, sizeof text);
    // An empty field gives 0 and "12x" gives 12; Limit does the range check.
    m_stripes = (int)std::strtol(text, nullptr, 10);
}

void CTextStyleDlg::Limit()
{
    m_stripes = std::clamp(m_stripes, TEXT_EFFECT_MIN_STRIPES, TEXT_EFFECT_MAX_STRIPES);
    SetDlgItemInt(TEXT_STYLE_STRIPE_COUNT, (UINT)m_stripes, TRUE);
    SendDlgItemMessage(TEXT_STYLE_SPIN, UDM_SETPOS32, 0, m_stripes);
    ApplyAndPreview();
}

void CTextStyleDlg::ApplyAndPreview()
{
    const int selected = (int)SendDlgItemMessage(TEXT_STYLE_LIST, CB_GETCURSEL, 0, 0);
    m_effect->SetEffect(std::max(selected, 0));
    m_effect->SetIndividualLines(m_lines == 0);
    m_effect->SetDither(m_colouring == 0);
    m_effect->SetStripes(m_stripes);
    CTrueTypeTextSettings& trueType = GetCurrentTrueTypeText();
    const BOOL enlarge = trueType.GetEnlargeForTextArt();
    // This setting is shared with the rest of the program, so it is off only while the preview is
    // built. An early return before it is restored would leave it off.
    trueType.SetEnlargeForTextArt(FALSE);
    std::unique_ptr<CDesign> preview(m_owner ? m_owner->BuildText(TRUE) : nullptr);
    if (preview)
        preview->FixAllObjects();
    m_sample.SetDesign(preview.get());
    trueType.SetEnlargeForTextArt(enlarge);
    for (int id : {TEXT_STYLE_STRIPE_COUNT, TEXT_STYLE_SPIN})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(m_colouring == 1 && m_effect->GetEffect() >= 2);
    if (CWnd* fill = GetDlgItem(TEXT_STYLE_FILL_STYLE))
        fill->EnableWindow(m_effect->GetEffect() == 1);
    if (CWnd* preview = GetDlgItem(TEXT_STYLE_PREVIEW))
        preview->Invalidate();
}

void CTextStyleDlg::EnableForStyle()
{
    const int style = m_effect->GetEffect();
    // Effect 0 leaves all these controls disabled, 1 enables only the fill style, and the
    // gradients from 2 up enable the others, the stripe count and spin only when stripes are
    // chosen.
    const BOOL gradient = style >= 2 && style < TEXT_EFFECT_COUNT;
    for (int id : {TEXT_STYLE_PER_LINE, TEXT_STYLE_FULL_TEXT, TEXT_STYLE_DITHER, TEXT_STYLE_STRIPES,
                   TEXT_STYLE_STRIPE_COUNT, TEXT_STYLE_SPIN})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(gradient &&
                                  (id != TEXT_STYLE_STRIPE_COUNT && id != TEXT_STYLE_SPIN ? TRUE : m_colouring == 1));
    if (CWnd* fill = GetDlgItem(TEXT_STYLE_FILL_STYLE))
        fill->EnableWindow(style == 1);
}

BOOL CTextStyleDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == TEXT_STYLE_LIST && code == CBN_SELCHANGE) {
        TakeValues();
        ApplyAndPreview();
        EnableForStyle();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case TEXT_STYLE_PER_LINE:
        case TEXT_STYLE_FULL_TEXT:
        case TEXT_STYLE_DITHER:
        case TEXT_STYLE_STRIPES:
            // No EnableForStyle is needed here, as ApplyAndPreview already updates the stripe
            // controls.
            TakeValues();
            ApplyAndPreview();
            return TRUE;
        case TEXT_STYLE_FILL_STYLE: {
            CFillStyleDlg dialog(0, this);
            dialog.DoModal();
            ApplyAndPreview();
            return TRUE;
        }
        default:
            break;
        }
    }
    if (id == TEXT_STYLE_STRIPE_COUNT && code == EN_KILLFOCUS) {
        TakeValues();
        Limit();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CTextStyleDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (header && header->idFrom == (UINT_PTR)TEXT_STYLE_SPIN && header->code == UDN_DELTAPOS) {
        // The notice arrives before the spin moves. Reading the field first makes a typed number
        // count: 7 typed and a step of 1 make 8. The result of 1 then stops the control from
        // adding the step itself.
        TakeValues();
        m_stripes += ((const NMUPDOWN*)lParam)->iDelta;
        Limit();
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

// Both keep what the controls set.
void CTextStyleDlg::OnOK()
{
    // Enter does not take the focus from the stripe field, so a number just typed may still be
    // unread.
    TakeValues();
    Limit();
    EndDialog(IDOK);
}

void CTextStyleDlg::OnCancel()
{
    TakeValues();
    Limit();
    EndDialog(IDCANCEL);
}
