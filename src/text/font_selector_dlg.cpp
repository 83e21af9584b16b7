/*
 * Tests stitch fonts against the user's criteria and runs the dialog that edits them. OnInitDialog
 * fills the controls from the criteria object, which the caller owns and which must outlive the
 * dialog. Nothing is written back until OnOK, so leaving by another way keeps the old criteria.
 * The code relies on the control numbering: three consecutive radios per question in the order of
 * the answer constants, and each spin button one above its edit.
 */
#include "text/font_selector_dlg.h"

#include "database/browser/thumbnail_item.h"
#include "foundation/dialog_helpers.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// The Yes radio of each question; No and Don't Mind follow it.
constexpr int kCrossStitchYes = 2168;
constexpr int kBackstitchYes = 2171;
constexpr int kPartStitchesYes = 2174;
constexpr int kSeveralColoursYes = 2177;
constexpr int kMinimumEdit = 2180;
constexpr int kMinimumSpin = 2181;
constexpr int kMaximumEdit = 2182;
constexpr int kMaximumSpin = 2183;
constexpr int kNoMaximum = 10000;

// A tri-state answer against a fact: "yes" wants it, "no" refuses it.
bool Passes(int answer, BOOL fact)
{
    if (answer == FONT_CRITERION_YES && !fact)
        return false;
    if (answer == FONT_CRITERION_NO && fact)
        return false;
    // "Either" reaches this line whatever the fact is.
    return true;
}

int AnswerOf(CWnd* dialog, int yes)
{
    const int checked = dialog->GetCheckedRadioButton(yes, yes + 2);
    // The offset from the Yes radio is the answer itself: 2169 - 2168 = 1, which is
    // FONT_CRITERION_NO. With no radio checked the question counts as "either".
    return checked >= yes && checked <= yes + 2 ? checked - yes : FONT_CRITERION_EITHER;
}

void ShowAnswer(CWnd* dialog, int yes, int answer)
{
    // The clamp keeps a stray answer from checking a radio of the next question.
    dialog->CheckRadioButton(yes, yes + 2, yes + std::clamp(answer, 0, 2));
}

} // namespace

BOOL CStitchFontCriteria::Matches(const CThumbnailItem& item) const
{
    // All four questions must pass before the heights are looked at.
    if (!Passes(m_crossStitch, item.HasCrossStitches()) || !Passes(m_backstitch, item.HasLines()) ||
        !Passes(m_partStitches, item.HasPartStitches()) || !Passes(m_severalColours, item.HasSeveralColours()))
        return FALSE;
    // Both bounds are inclusive, and a minimum of 0 sets no lower bound.
    if (m_minimumHeight > 0 && item.GetLetterHeight() < m_minimumHeight)
        return FALSE;
    // A maximum of 98 refuses a height of 99, but a maximum of 99 or more refuses nothing.
    if (m_maximumHeight < FONT_CRITERION_OPEN_HEIGHT && item.GetLetterHeight() > m_maximumHeight)
        return FALSE;
    return TRUE;
}

CFontSelectorDlg::CFontSelectorDlg(CStitchFontCriteria* criteria, CWnd* parent)
    : CHelpDialog(IDD_FONT_SELECTOR, parent), m_criteria(criteria)
{
}

BOOL CFontSelectorDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    ShowAnswer(this, kCrossStitchYes, m_criteria->GetCrossStitch());
    ShowAnswer(this, kBackstitchYes, m_criteria->GetBackstitch());
    ShowAnswer(this, kPartStitchesYes, m_criteria->GetPartStitches());
    ShowAnswer(this, kSeveralColoursYes, m_criteria->GetSeveralColours());
    const int minimum = std::clamp(m_criteria->GetMinimumHeight(), 0, FONT_CRITERION_OPEN_HEIGHT);
    // An open maximum such as the default 999 is shown as 99, the top of the spin range.
    const int maximum = std::clamp(m_criteria->GetMaximumHeight(), 0, FONT_CRITERION_OPEN_HEIGHT);
    const std::pair<int, int> rows[] = {{kMinimumEdit, minimum}, {kMaximumEdit, maximum}};
    for (const auto& [edit, value] : rows) {
        SendDlgItemMessage(edit + 1, UDM_SETRANGE32, 0, FONT_CRITERION_OPEN_HEIGHT);
        SendDlgItemMessage(edit + 1, UDM_SETPOS32, 0, value);
        SetDlgItemInt(edit, (UINT)value, FALSE);
    }
    EnablePartStitchAnswers(TRUE);
    return TRUE;
}

void CFontSelectorDlg::EnablePartStitchAnswers(BOOL enable)
{
    for (int id = kPartStitchesYes; id <= kPartStitchesYes + 2; ++id)
        EnableDlgItem(this, id, enable);
}

BOOL CFontSelectorDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        // Answering No to cross stitch greys the part stitch question; Yes or Don't Mind brings it
        // back.
        if (id == kCrossStitchYes + 1) {
            EnablePartStitchAnswers(FALSE);
            return TRUE;
        }
        if (id == kCrossStitchYes || id == kCrossStitchYes + 2) {
            EnablePartStitchAnswers(TRUE);
            return TRUE;
        }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CFontSelectorDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (header && header->code == UDN_DELTAPOS &&
        ((int)header->idFrom == kMinimumSpin || (int)header->idFrom == kMaximumSpin)) {
        const int edit = (int)header->idFrom - 1;
        // The step starts from the text in the edit, so a typed number counts. The inner clamp
        // acts first: "150" with a step of -1 gives 98, where clamping only the sum would give 99.
        const int stepped = std::clamp(std::clamp(ReadHeight(edit), 0, FONT_CRITERION_OPEN_HEIGHT) +
                                           ((const NMUPDOWN*)lParam)->iDelta,
                                       0, FONT_CRITERION_OPEN_HEIGHT);
        SetDlgItemInt(edit, (UINT)stepped, FALSE);
        // The position is set here, and the nonzero result keeps the control from applying the
        // step a second time.
        SendDlgItemMessage((int)header->idFrom, UDM_SETPOS32, 0, stepped);
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

int CFontSelectorDlg::ReadHeight(int edit)
{
    char text[32] = "";
    GetDlgItemText(edit, text, sizeof text);
    // An empty or non-numeric text reads as 0, "12x" as 12, and a negative number as 0.
    return std::max((int)std::strtol(text, nullptr, 10), 0);
}

void CFontSelectorDlg::OnOK()
{
    m_criteria->SetCrossStitch(AnswerOf(this, kCrossStitchYes));
    m_criteria->SetBackstitch(AnswerOf(this, kBackstitchYes));
    m_criteria->SetPartStitches(AnswerOf(this, kPartStitchesYes));
    m_criteria->SetSeveralColours(AnswerOf(this, kSeveralColoursYes));
    const int first = ReadHeight(kMinimumEdit), second = ReadHeight(kMaximumEdit);
    // The two heights may be typed in either order: 40 and 12 are stored as minimum 12 and maximum
    // 40.
    const int maximum = std::max(first, second);
    m_criteria->SetMinimumHeight(std::min(first, second));
    // 99 or more is stored as kNoMaximum, which Matches treats as open.
    m_criteria->SetMaximumHeight(maximum >= FONT_CRITERION_OPEN_HEIGHT ? kNoMaximum : maximum);
    EndDialog(IDOK);
}
