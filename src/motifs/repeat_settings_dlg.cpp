/*
 * Edits the repeat of the current fill style in place. An edit leads to RepeatValuesEdited, which
 * redraws the large sample; the draw message commits the members to the fill style and then paints
 * from that style, so the sample shows what would be used. OK commits once more and picks the next
 * tool, while Cancel restores the kept style.
 */
#include "motifs/repeat_settings_dlg.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "motifs/fill_style.h"
#include "motifs/pattern_pad.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/messages.h"
#include "tools/current_tool.h"

#include <algorithm>

// The dialog works on its own clone of the pattern, so handing it back to the style in Commit does
// not depend on the style's copy staying alive.
CRepeatSettingsDlg::CRepeatSettingsDlg(CWnd* parent)
    : CRepeatControlsDlg(IDD_REPEAT_SETTINGS, parent), m_pattern(GetCurrentFillStyle().ClonePattern())
{
    LoadRepeatMembers(GetCurrentFillStyle().GetSettings(), FALSE);
    m_scaleText = "100 %";
}

CRepeatSettingsDlg::~CRepeatSettingsDlg() = default;

void CRepeatSettingsDlg::DoDataExchange(CDataExchange* dx)
{
    CRepeatControlsDlg::DoDataExchange(dx);
    DDX_CBIndex(dx, REPEAT_ROTATION_LIST, m_rotation);
    DDX_Check(dx, REPEAT_FLIP, m_flip);
}

BOOL CRepeatSettingsDlg::OnInitDialog()
{
    CRepeatControlsDlg::OnInitDialog();
    InitRepeatControls();
    // The values are brought into range before UpdateData(FALSE) shows them, so the fields open
    // with the numbers that Commit will store.
    Validate();
    EnableRepeatControls(TRUE);
    UpdateData(FALSE);
    m_changed = 0;
    RedrawLargeSample();
    return TRUE;
}

void CRepeatSettingsDlg::Commit()
{
    CFillStyle& style = GetCurrentFillStyle();
    CRepeatSettings& settings = style.GetSettings();
    StoreRepeatMembers(settings);
    settings.usePattern = 1;
    // A list without a selection gives -1, which the clamp turns into 0, no turn.
    settings.rotation = std::clamp(m_rotation, 0, 3);
    settings.flip = m_flip ? 1 : 0;
    // Without a pattern there is nothing to repeat: the style keeps none.
    if (m_pattern)
        style.SetPattern(m_pattern.get());
}

void CRepeatSettingsDlg::RepeatValuesEdited(BOOL styleChanged)
{
    m_changed = 1;
    if (styleChanged)
        EnableRepeatControls(TRUE);
    RedrawLargeSample();
}

BOOL CRepeatSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if ((id == REPEAT_ROTATION_LIST && code == CBN_SELCHANGE) || (id == REPEAT_FLIP && code == BN_CLICKED)) {
        // When the fields cannot be read, nothing is redrawn, and so nothing is committed either.
        if (UpdateData(TRUE)) {
            Validate();
            RepeatValuesEdited(FALSE);
        }
        return TRUE;
    }
    if (id == FILL_COLOURS_BUTTON && code == BN_CLICKED) {
        UpdateData(TRUE);
        // A null result leaves the present pattern in place.
        if (std::unique_ptr<CDesign> recoloured{RecolourCopy(m_pattern.get(), this)}) {
            m_pattern = std::move(recoloured);
            GetCurrentFillStyle().SetPattern(m_pattern.get());
        }
        RedrawLargeSample();
        return TRUE;
    }
    return CRepeatControlsDlg::OnCommand(wParam, lParam);
}

LRESULT CRepeatSettingsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && (int)item->CtlID == FILL_LARGE_SAMPLE) {
            // The flag keeps a draw message that arrives during Commit from starting a second
            // Commit; such a message just paints.
            if (!m_committing) {
                m_committing = TRUE;
                Commit();
                m_committing = FALSE;
            }
            DrawFillStyleInto(item->hDC, item->rcItem, GetCurrentFillStyle(), TRUE, FALSE);
            return TRUE;
        }
    }
    return CRepeatControlsDlg::WindowProc(message, wParam, lParam);
}

void CRepeatSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    Validate();
    Commit();
    // The manual grid goes first: with style 5 chosen, a ticked origin box has no effect on the
    // tool.
    if (m_style == 5)
        SetCurrentTool(5, 96, 0);
    else if (m_specifyOrigin)
        SetCurrentTool(5, 95, 0);
    if (GetActiveDocument()) {
        AddToPatternBar(GetCurrentFillStyle());
        RefreshPatternBar();
    }
    EndDialog(IDOK);
}

void CRepeatSettingsDlg::OnCancel()
{
    m_kept.Restore();
    CRepeatControlsDlg::OnCancel();
}
