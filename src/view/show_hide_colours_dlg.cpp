// The Show/Hide Colours dialog (496): sixty colour buttons over a list of
// the design's colours, each clicked through normal, faint and invisible,
// and the stitch kinds the choices apply to.
#include "view/display_dialogs.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/base_dialog.h"
#include "palette/show_hide_colour_button.h"
#include "palette/colour_usage_flags.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "shell/help.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kButtonCount = 60;
constexpr int kScrollBar = 2683;
constexpr int kReset = 2684;
constexpr int kOnlyUsed = 2817;
constexpr int kPage = 48;
// Full crosses, part crosses, backstitch, french knots.
constexpr int kKindBoxes[4] = {2655, 2656, 2657, 2658};

// The same three values serve as the shade of a stitch kind in a palette colour and as the state
// of a button.
constexpr int kShadeNormal = 0;
constexpr int kShadeFaint = 1;
constexpr int kShadeInvisible = 2;

// The buttons' ids in list order.
std::array<int, kButtonCount> ButtonIds()
{
    std::array<int, kButtonCount> ids{};
    int i = 0;
    // The ids lie in three runs of 16, 8 and 36, which together fill the 60 places.
    for (int id = 2453; id <= 2468; ++id)
        ids[i++] = id;
    for (int id = 2675; id <= 2682; ++id)
        ids[i++] = id;
    for (int id = 2695; id <= 2730; ++id)
        ids[i++] = id;
    return ids;
}

// The kind numbers follow the order of kKindBoxes, so kind 3, the french knots, falls to the
// default.
int ShadeOfKind(const CPaletteColour& colour, int kind)
{
    switch (kind) {
    case 0: return colour.GetFullStitchShade();
    case 1: return colour.GetPartStitchShade();
    case 2: return colour.GetBackstitchShade();
    default: return colour.GetFrenchKnotShade();
    }
}

// The buttons are a window of sixty onto m_list, starting at m_position. A click changes only the
// button's own state until StoreButtons copies it to m_states, so that has to happen before the
// list or the position changes. The palette colours take the choices only in OnOK, so cancelling
// leaves their shades alone.
class CShowHideColoursDlg : public CBaseDialog {
public:
    explicit CShowHideColoursDlg(CWnd* parent) : CBaseDialog(496, parent) {}

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void BuildList();
    void ShowButtons();
    void StoreButtons();
    void Scroll(int code, int thumb);

    // Null without an active document. m_states then holds only entry 0 and the list stays empty,
    // which is why code working on a list entry uses the pointer without a test.
    CTavelDoc* m_document = nullptr;
    std::array<CShowHideColourButton, kButtonCount> m_buttons;
    // Indexed by colour index; entry 0 unused.
    std::vector<int> m_states;
    // The colour indices on offer, in ascending order; all of them, or only the used ones.
    std::vector<int> m_list;
    // The list entry that the first button shows.
    int m_position = 0;
};

BOOL CShowHideColoursDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_document = GetActiveDocument();
    const std::array<int, kButtonCount> ids = ButtonIds();
    for (int i = 0; i < kButtonCount; ++i)
        m_buttons[(size_t)i].SubclassDlgItem((UINT)ids[(size_t)i], this);
    const int last = m_document ? m_document->GetLastColourIndex() : 0;
    m_states.assign((size_t)last + 1, kShadeNormal);
    bool kindShown[4] = {false, false, false, false};
    if (m_document) {
        // Brings the usage flags up to date before BuildList and ShowButtons ask IsUsed.
        static_cast<CColourUsageFlags&>(*m_document).Recompute();
        for (int index = 1; index <= last; ++index) {
            const CPaletteColour* colour = GetActivePaletteColour(index);
            if (!colour)
                continue;
            // Four shades are reduced to one state: a colour counts as faint or invisible only
            // when all four kinds agree. Shades 2, 2, 2, 2 give invisible, while a mix such as 1,
            // 1, 1, 2 gives normal.
            bool allFaint = true, allInvisible = true;
            for (int kind = 0; kind < 4; ++kind) {
                const int shade = ShadeOfKind(*colour, kind);
                allFaint = allFaint && shade == kShadeFaint;
                allInvisible = allInvisible && shade == kShadeInvisible;
                // A kind's box starts ticked when at least one colour shows that kind, be it
                // normal or faint.
                kindShown[kind] = kindShown[kind] || shade != kShadeInvisible;
            }
            m_states[(size_t)index] = allInvisible ? kShadeInvisible : allFaint ? kShadeFaint : kShadeNormal;
        }
    }
    for (int kind = 0; kind < 4; ++kind)
        CheckDlgButton(kKindBoxes[kind], kindShown[kind] ? BST_CHECKED : BST_UNCHECKED);
    BuildList();
    ShowButtons();
    return TRUE;
}

// Rebuilds the list from the Only Used box and goes back to its top. Button states not yet stored
// have to be saved first, because afterwards the buttons stand for other colours.
void CShowHideColoursDlg::BuildList()
{
    m_list.clear();
    const bool onlyUsed = IsDlgButtonChecked(kOnlyUsed) == BST_CHECKED;
    for (int index = 1; index < (int)m_states.size(); ++index) {
        if (!onlyUsed || static_cast<CColourUsageFlags&>(*m_document).IsUsed(index))
            m_list.push_back(index);
    }
    m_position = 0;
    const int size = (int)m_list.size();
    if (CWnd* bar = GetDlgItem(kScrollBar)) {
        // The scroll range is the number of entries that do not fit: 75 colours give positions 0
        // to 15, and 60 or fewer disable the bar.
        bar->EnableWindow(size > kButtonCount);
        if (size > kButtonCount)
            ::SetScrollRange(bar->m_hWnd, SB_CTL, 0, size - kButtonCount, FALSE);
        ::SetScrollPos(bar->m_hWnd, SB_CTL, 0, TRUE);
    }
}

// Loads the buttons from m_states for the current position, overwriting whatever state they held.
// Buttons past the end of the list are hidden, and an index without a palette colour is drawn
// black.
void CShowHideColoursDlg::ShowButtons()
{
    const CString chart = m_document ? m_document->GetSecondChartName() : CString();
    for (int i = 0; i < kButtonCount; ++i) {
        CShowHideColourButton& button = m_buttons[(size_t)i];
        const int entry = m_position + i;
        if (entry >= (int)m_list.size()) {
            button.ShowWindow(SW_HIDE);
            continue;
        }
        const int index = m_list[(size_t)entry];
        const CPaletteColour* colour = GetActivePaletteColour(index);
        button.SetState(m_states[(size_t)index]);
        button.SetColour(colour ? colour->GetChartRgb(chart) : RGB(0, 0, 0));
        button.SetUsed(static_cast<CColourUsageFlags&>(*m_document).IsUsed(index));
        button.ShowWindow(SW_SHOW);
    }
}

// The reverse of ShowButtons. It stops at the end of the list, so hidden buttons with leftover
// states are not stored. At position 15, button 0 writes the state of the colour in m_list[15].
void CShowHideColoursDlg::StoreButtons()
{
    for (int i = 0; i < kButtonCount && m_position + i < (int)m_list.size(); ++i)
        m_states[(size_t)m_list[(size_t)(m_position + i)]] = m_buttons[(size_t)i].GetState();
}

void CShowHideColoursDlg::Scroll(int code, int thumb)
{
    // The clicks are saved while m_position still tells which colour each button stands for.
    StoreButtons();
    // The last position still fills all the buttons: 75 entries give 15, so a page down from 0
    // asks for 48 and is clamped to 15. A list that fits gives 0.
    const int end = std::max(0, (int)m_list.size() - kButtonCount);
    int position = m_position;
    switch (code) {
    case SB_LINEUP: position -= 1; break;
    case SB_LINEDOWN: position += 1; break;
    case SB_PAGEUP: position -= kPage; break;
    case SB_PAGEDOWN: position += kPage; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = end; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = thumb; break;
    // Other codes, such as the end of a scroll, move nothing.
    default: return;
    }
    position = std::clamp(position, 0, end);
    if (position == m_position)
        return;
    m_position = position;
    if (CWnd* bar = GetDlgItem(kScrollBar))
        ::SetScrollPos(bar->m_hWnd, SB_CTL, position, TRUE);
    ShowButtons();
}

LRESULT CShowHideColoursDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL && m_document) {
        // The high word holds a position only for the two thumb codes; Scroll ignores it for the
        // others.
        Scroll(LOWORD(wParam), (short)HIWORD(wParam));
        return 0;
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

BOOL CShowHideColoursDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED || !m_document)
        return CBaseDialog::OnCommand(wParam, lParam);
    switch (id) {
    case IDHELP:
        ShowContextHelp();
        return TRUE;
    case kReset:
        // Resets every colour, including those the list leaves out. StoreButtons must not run
        // here, as it would put the buttons' old states back over the reset.
        std::fill(m_states.begin(), m_states.end(), kShadeNormal);
        for (int box : kKindBoxes)
            CheckDlgButton(box, BST_CHECKED);
        ShowButtons();
        return TRUE;
    case kOnlyUsed:
        // Stores through the old list first; BuildList then changes which colour each button
        // stands for.
        StoreButtons();
        BuildList();
        ShowButtons();
        return TRUE;
    default:
        return CBaseDialog::OnCommand(wParam, lParam);
    }
}

void CShowHideColoursDlg::OnOK()
{
    if (m_document) {
        // Picks up the clicks made since the last scroll or list change.
        StoreButtons();
        bool kindOn[4];
        for (int kind = 0; kind < 4; ++kind)
            kindOn[kind] = IsDlgButtonChecked(kKindBoxes[kind]) == BST_CHECKED;
        // Runs over all colours and not just the list, so colours filtered out by Only Used are
        // written too, with the state they hold in m_states.
        for (int index = 1; index < (int)m_states.size(); ++index) {
            CPaletteColour* colour = GetActivePaletteColour(index);
            if (!colour)
                continue;
            const int state = m_states[(size_t)index];
            // An unticked kind overrides the colour's state: a faint colour with only the
            // backstitch box cleared gets 1, 1, 2, 1.
            colour->SetFullStitchShade(kindOn[0] ? state : kShadeInvisible);
            colour->SetPartStitchShade(kindOn[1] ? state : kShadeInvisible);
            colour->SetBackstitchShade(kindOn[2] ? state : kShadeInvisible);
            colour->SetFrenchKnotShade(kindOn[3] ? state : kShadeInvisible);
        }
        // The shades are saved with the design.
        SetActiveDocumentChanged(TRUE);
        RequestViewRedraw();
    }
    CBaseDialog::OnOK();
}

} // namespace

BOOL RunShowHideColoursDialog(CWnd* parent)
{
    CShowHideColoursDlg dialog(parent);
    return dialog.DoModal() == IDOK;
}
