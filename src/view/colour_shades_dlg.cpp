// The Colour Shades dialogs (174, and 4511 for long stitches) and the two
// commands that cycle colour shades.
#include "view/display_dialogs.h"

#include "chart/line_stitch_names.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/base_dialog.h"
#include "palette/palette_access.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/tab_ctrl.h"
#include "printsettings/print_accessors.h"
#include "view/tavel_view.h"

#include <algorithm>

namespace {

// Stitch kinds in the order of the dialog's groups.
enum Kind { kFull, kPart, kBackstitch, kKnot, kKindCount };

constexpr int kTabControl = 1305;
constexpr int kBackstitchGroup = 1419;
// The first of each kind's three radio buttons (normal, faint, invisible).
constexpr int kFirstRadio[kKindCount] = {1161, 1164, 1167, 1170};
// The print options that hold a kind's printout shade.
constexpr int kPrintOption[kKindCount] = {14, 15, 17, 16};

constexpr int kNormal = 0;
constexpr int kFaint = 1;
constexpr int kInvisible = 2;

int GetShade(const CPaletteColour& colour, int kind)
{
    switch (kind) {
    case kFull: return colour.GetFullStitchShade();
    case kPart: return colour.GetPartStitchShade();
    case kBackstitch: return colour.GetBackstitchShade();
    default: return colour.GetFrenchKnotShade();
    }
}

void SetShade(CPaletteColour& colour, int kind, int shade)
{
    switch (kind) {
    case kFull: colour.SetFullStitchShade(shade); break;
    case kPart: colour.SetPartStitchShade(shade); break;
    case kBackstitch: colour.SetBackstitchShade(shade); break;
    default: colour.SetFrenchKnotShade(shade); break;
    }
}

void SetAllShades(CPaletteColour& colour, int shade)
{
    for (int kind = 0; kind < kKindCount; ++kind)
        SetShade(colour, kind, shade);
}

// Answers 0 without a document, which leaves the loops that start at 1 with nothing to do.
int LastColourIndex()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetLastColourIndex() : 0;
}

void ChangedAndRedraw()
{
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
}

// Keeps two sets of shades, one for the current colour and one for all colours, behind a single
// set of radio buttons. StoreRadios saves the buttons into the set of the shown tab and ShowRadios
// loads them from it; nothing reaches the palette or the print options before OnOK.
class CColourShadesDlg : public CHelpDialog {
public:
    CColourShadesDlg(UINT templateId, BOOL printout, BOOL longStitches, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    // The long stitch dialog handles the backstitch group alone; the other kinds are skipped
    // wherever buttons are read, shown or applied.
    bool HasKind(int kind) const { return !m_longStitches || kind == kBackstitch; }
    bool OnAllColoursTab() const;
    int ReadRadios(int kind) const;
    void StoreRadios();
    void ShowRadios();

    BOOL m_printout;
    BOOL m_longStitches;
    int m_current[kKindCount] = {kNormal, kNormal, kNormal, kNormal};
    // Here -1 means that the colours differ in this kind. OnOK then leaves each colour's own shade
    // as it is.
    int m_all[kKindCount] = {kNormal, kNormal, kNormal, kNormal};
    // The tab the radios show: 0 the current colour, 1 all colours.
    int m_shownTab = 1;
};

CColourShadesDlg::CColourShadesDlg(UINT templateId, BOOL printout, BOOL longStitches, CWnd* parent)
    : CHelpDialog(templateId, parent), m_printout(printout), m_longStitches(longStitches)
{
    // A print option holds one value for each kind, so both sets start out equal.
    if (printout) {
        for (int kind = 0; kind < kKindCount; ++kind)
            m_current[kind] = m_all[kind] = GetPrintOption(kPrintOption[kind]);
        return;
    }
    const CPaletteColour* current = GetActivePaletteColour(GetCurrentThreadColour());
    for (int kind = 0; kind < kKindCount; ++kind)
        m_current[kind] = m_all[kind] = current ? GetShade(*current, kind) : kNormal;
    // Each colour is compared with the current one, and a single difference makes the kind mixed:
    // with the current colour faint (1) and another normal (0), m_all becomes -1.
    for (int index = 1; index <= LastColourIndex(); ++index) {
        const CPaletteColour* colour = GetActivePaletteColour(index);
        for (int kind = 0; colour && kind < kKindCount; ++kind) {
            if (GetShade(*colour, kind) != m_current[kind])
                m_all[kind] = -1;
        }
    }
}

BOOL CColourShadesDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SetWindowText(m_printout ? "Show/Hide printout colours" : "Show/Hide Colours");
    if (!m_longStitches) {
        const CString word = GetLineStitchTermPlural(TRUE);
        SetDlgItemText(kBackstitchGroup, word.GetString());
    }
    if (CTabCtrl* tabs = static_cast<CTabCtrl*>(GetDlgItem(kTabControl))) {
        // The printout dialog has no current colour tab, so "All Colours" moves up to position 0
        // there.
        if (!m_printout)
            tabs->InsertItem(0, "Current Colour");
        tabs->InsertItem(m_printout ? 0 : 1, "All Colours");
        // The screen dialog opens on the current colour.
        tabs->SetCurSel(0);
    }
    // Must be set before ShowRadios, which picks the set of shades by it. In the printout dialog
    // tab 0 still stands for all colours, hence 1.
    m_shownTab = m_printout ? 1 : 0;
    ShowRadios();
    return TRUE;
}

bool CColourShadesDlg::OnAllColoursTab() const
{
    return m_printout || m_shownTab == 1;
}

// Answers -1 when no button of the group is checked, the same value that marks a mixed kind, so an
// untouched mixed group reads back unchanged.
int CColourShadesDlg::ReadRadios(int kind) const
{
    for (int shade = kNormal; shade <= kInvisible; ++shade) {
        if (IsDlgButtonChecked(kFirstRadio[kind] + shade) == BST_CHECKED)
            return shade;
    }
    return -1;
}

// Must run while m_shownTab still names the tab whose buttons are on screen, or the shades would
// land in the wrong set.
void CColourShadesDlg::StoreRadios()
{
    for (int kind = 0; kind < kKindCount; ++kind) {
        if (!HasKind(kind))
            continue;
        const int shown = ReadRadios(kind);
        // If a mixed kind (-1) is set to faint here, 1 differs from -1 and goes to both sets. If
        // it is left alone, -1 equals -1 and the current colour keeps its shade.
        if (OnAllColoursTab()) {
            // A kind changed for all colours changes the current colour too.
            if (shown != m_all[kind])
                m_current[kind] = shown;
            m_all[kind] = shown;
        } else {
            m_current[kind] = shown;
        }
    }
}

void CColourShadesDlg::ShowRadios()
{
    for (int kind = 0; kind < kKindCount; ++kind) {
        if (!HasKind(kind))
            continue;
        // A value of -1 matches no shade, so all three buttons are cleared.
        const int value = OnAllColoursTab() ? m_all[kind] : m_current[kind];
        for (int shade = kNormal; shade <= kInvisible; ++shade)
            CheckDlgButton(kFirstRadio[kind] + shade, shade == value ? BST_CHECKED : BST_UNCHECKED);
    }
}

BOOL CColourShadesDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == kTabControl && header->code == TCN_SELCHANGE) {
        // The tab control has already switched when this notice arrives, but m_shownTab has not,
        // so the buttons are saved under the old tab first.
        StoreRadios();
        const CTabCtrl* tabs = static_cast<CTabCtrl*>(GetDlgItem(kTabControl));
        m_shownTab = m_printout ? 1 : (tabs ? tabs->GetCurSel() : 0);
        ShowRadios();
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CColourShadesDlg::OnOK()
{
    // The tab on show has not been stored yet, as storing otherwise happens on a tab change.
    StoreRadios();
    if (m_printout) {
        for (int kind = 0; kind < kKindCount; ++kind) {
            if (HasKind(kind) && m_all[kind] >= 0)
                SetPrintOption(kPrintOption[kind], m_all[kind]);
        }
    } else {
        // All colours are written first and the current colour afterwards, so its own choice wins.
        // With all set to normal and the current colour to faint, the loop gives it 0 and the step
        // below 1.
        for (int index = 1; index <= LastColourIndex(); ++index) {
            CPaletteColour* colour = GetActivePaletteColour(index);
            for (int kind = 0; colour && kind < kKindCount; ++kind) {
                if (HasKind(kind) && m_all[kind] >= 0)
                    SetShade(*colour, kind, m_all[kind]);
            }
        }
        if (CPaletteColour* current = GetActivePaletteColour(GetCurrentThreadColour())) {
            for (int kind = 0; kind < kKindCount; ++kind) {
                if (HasKind(kind) && m_current[kind] >= 0)
                    SetShade(*current, kind, m_current[kind]);
            }
        }
        ChangedAndRedraw();
    }
    CBaseDialog::OnOK();
}

} // namespace

BOOL RunColourShadesDialog(BOOL printout, CWnd* parent)
{
    CColourShadesDlg dialog(174, printout, FALSE, parent);
    return dialog.DoModal() == IDOK;
}

BOOL RunLongStitchShadesDialog(BOOL printout, CWnd* parent)
{
    CColourShadesDlg dialog(4511, printout, TRUE, parent);
    return dialog.DoModal() == IDOK;
}

// Moves the whole design one step on, judged by the shade that most of it has now, so that mixed
// shades are levelled by one command.
void CycleAllColourShades()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    const int last = document->GetLastColourIndex();
    if (document->IsLace()) {
        int faint = 0;
        for (int layer = 0; layer <= 8; ++layer)
            faint += document->IsLayerFaint(layer) ? 1 : 0;
        // The larger group is switched over: with 4 of 9 faint, 4 < 5 makes them faint; with 5, 5
        // < 4 fails and they become normal.
        const BOOL makeFaint = faint < 9 - faint;
        for (int layer = 1; layer <= last; ++layer) {
            document->SetLayerFaint(layer, makeFaint);
            document->SetLayerVisible(layer, TRUE);
        }
    } else {
        int count[3] = {0, 0, 0};
        for (int index = 1; index <= last; ++index) {
            // The full stitch shade alone is counted. The clamp keeps an odd stored value inside
            // the three counters.
            if (const CPaletteColour* colour = GetActivePaletteColour(index))
                ++count[std::clamp(colour->GetFullStitchShade(), kNormal, kInvisible)];
        }
        // Normal leads to faint, faint to invisible and invisible back to normal. Counts of 5, 3
        // and 1 give faint. In a tie normal does not lead, so 4, 4 and 0 go to invisible.
        int shade = kNormal;
        if (count[kNormal] > count[kFaint] && count[kNormal] > count[kInvisible])
            shade = kFaint;
        else if (count[kFaint] > count[kInvisible])
            shade = kInvisible;
        // All four kinds get the new shade, so differences between them within a colour are lost.
        for (int index = 1; index <= last; ++index) {
            if (CPaletteColour* colour = GetActivePaletteColour(index))
                SetAllShades(*colour, shade);
        }
    }
    ChangedAndRedraw();
}

// For lace the current layer switches between faint and normal and is made visible; otherwise the
// current colour moves on one shade.
void CycleCurrentColourShade()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    if (document->IsLace()) {
        const int layer = document->GetCurrentLayer();
        document->SetLayerFaint(layer, !document->IsLayerFaint(layer));
        document->SetLayerVisible(layer, TRUE);
    } else if (CPaletteColour* colour = GetActivePaletteColour(GetCurrentThreadColour())) {
        // The next shade follows from the full stitch one and is given to all kinds: 0 to 1, 1 to
        // 2, and 2 to 3 % 3, which is 0.
        SetAllShades(*colour, (std::clamp(colour->GetFullStitchShade(), kNormal, kInvisible) + 1) % 3);
    }
    ChangedAndRedraw();
}
