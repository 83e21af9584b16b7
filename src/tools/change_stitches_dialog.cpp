/*
 * Lets the user remove or convert kinds of stitches throughout the active design.
 * RunChangeStitches records the undo step and runs the main dialog, whose radio buttons become
 * numbered choices. OnOK reads them, passes a copy of each cell in scope through ChangeCell,
 * writes back those that changed, hands backstitch and knots to ChangeLineStitches, and lastly has
 * the second dialog remove what was ticked there. That second dialog only gathers ticks while it
 * is open. It is owned by the main one, so its ticks last until the main dialog is destroyed.
 */
#include "tools/change_stitches_dialog.h"

#include "chart/cell.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/memory.h"
#include "lines/line_colours.h"
#include "platform/windows/wnd.h"
#include "stitches/placed_stitch.h"
#include "tools/area_selection.h"
#include "view/tavel_view.h"

#include <algorithm>

namespace {

constexpr int kSelectMore = 2758;
// First of six text controls with consecutive ids, 2810 to 2815, that show what was picked in More
// Stitches.
constexpr int kFirstKindText = 2810;
constexpr int kKindList = 1349;
// The position here is the kind number used for m_remove, m_kindIndex and the present flags, so
// the order must match in each of them.
const char* const kKindNames[4] = {"Petit Point", "Part Petit Point", "Half Horizontal", "Half Vertical"};

// Each radio group: its buttons in value order and the choice it sets.
struct RadioGroup {
    // A 0 marks a value that has no button. The choice indexes this array directly, so its
    // starting value must have a button.
    int buttons[4];
    int CChangeStitchesDlg::*choice;
};
const RadioGroup kGroups[] = {
    {{1180, 1181, 1182, 2799}, &CChangeStitchesDlg::m_threeQuarter},
    {{1652, 1653, 2305, 0}, &CChangeStitchesDlg::m_doubleBackstitch},
    {{1189, 1190, 0, 0}, &CChangeStitchesDlg::m_knots},
    {{1177, 1178, 1179, 2798}, &CChangeStitchesDlg::m_half},
    {{1171, 1172, 1173, 2797}, &CChangeStitchesDlg::m_quarter},
    {{1650, 1651, 2304, 0}, &CChangeStitchesDlg::m_singleBackstitch},
    {{1192, 1194, 2800, 0}, &CChangeStitchesDlg::m_full},
};

enum { TL = CCell::TOP_LEFT, TR = CCell::TOP_RIGHT, BL = CCell::BOTTOM_LEFT, BR = CCell::BOTTOM_RIGHT };

// A set of quarters that counts as one stitch when they share a colour. Only the first count
// entries are meant.
struct Pattern {
    int quarters[3];
    int count;
};
// In the order they are tried: three-quarter, half, then quarter stitches.
const Pattern kThreeQuarters[] = {{{TL, TR, BL}, 3}, {{TL, TR, BR}, 3}, {{TL, BL, BR}, 3}, {{TR, BL, BR}, 3}};
// Two sides across, two sides down and the two diagonals.
const Pattern kHalves[] = {{{TL, TR}, 2}, {{TL, BL}, 2}, {{TR, BL}, 2}, {{TL, BR}, 2}, {{TR, BR}, 2}, {{BL, BR}, 2}};
const Pattern kQuarters[] = {{{BR}, 1}, {{BL}, 1}, {{TR}, 1}, {{TL}, 1}};

// The colour of the pattern's first quarter when every quarter of it holds
// that colour, else 0.
int MatchColour(const CCell& cell, const Pattern& p)
{
    const int e = cell.GetQuarter(p.quarters[0]);
    // 0 is an empty quarter. Without this test, quarters that are empty together would match as a
    // stitch of colour 0.
    if (e == 0)
        return 0;
    for (int i = 1; i < p.count; i++)
        if (cell.GetQuarter(p.quarters[i]) != e)
            return 0;
    return e;
}

int Opposite(int quarter)
{
    switch (quarter) {
    case TL: return BR;
    case BR: return TL;
    case TR: return BL;
    default: return TR;
    }
}

// kind: 0 three-quarter, 1 half, 2 quarter.
void ApplyToPattern(CCell& cell, const Pattern& p, int kind, int choice, int e)
{
    switch (choice) {
    case 1:
        // The whole cell is cleared, so a quarter of another colour beside the matched pattern
        // goes too.
        cell = CCell();
        break;
    case 2:
        // The whole cell takes the pattern's colour, replacing whatever the other quarters held.
        cell = CCell(e);
        break;
    case 3:
        if (kind == 2) {
            // The two neighbours of the quarter take its colour and the opposite quarter is left
            // as it was. With TL 5 and BR 7, BR is matched first, so TR and BL become 7 and TL
            // stays 5.
            const int q = p.quarters[0];
            if (q == TL || q == BR) {
                cell.SetQuarter(TR, e);
                cell.SetQuarter(BL, e);
            } else {
                cell.SetQuarter(TL, e);
                cell.SetQuarter(BR, e);
            }
        } else if (kind == 1) {
            // Mirrors the cell left to right, so the diagonal TL-BR becomes TR-BL. The copy is
            // needed because each assignment overwrites a quarter that a later one reads. A half
            // made of TL and TR comes out the same if the lower quarters are equal, and then
            // counts as unchanged.
            const CCell c = cell;
            cell.SetQuarter(TL, c.GetQuarter(TR));
            cell.SetQuarter(TR, c.GetQuarter(TL));
            cell.SetQuarter(BL, c.GetQuarter(BR));
            cell.SetQuarter(BR, c.GetQuarter(BL));
        } else {
            // Reduces three quarters to the one facing the gap: for TL, TR and BL the gap is BR,
            // so only TL is kept. A different colour in the gap is dropped.
            int missing = TL;
            for (int q : {TL, TR, BL, BR})
                if (std::find(p.quarters, p.quarters + 3, q) == p.quarters + 3)
                    missing = q;
            const int kept = Opposite(missing);
            const int colour = cell.GetQuarter(kept);
            cell = CCell();
            cell.SetQuarter(kept, colour);
        }
        break;
    default:
        break;
    }
}

bool IsQuarterPart(int part)
{
    // Relies on the four quarter parts being numbered before the top, bottom, left and right ones.
    return part <= CStitchCell::PART_BR;
}

} // namespace

// ---- More Stitches ----

CMoreStitchesDlg::CMoreStitchesDlg(CWnd* parent) : CHelpDialog(513, parent)
{
}

BOOL CMoreStitchesDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The dialog object outlives its windows: a list left bound to an
    // earlier window is let go first.
    if (m_list.m_hWnd)
        m_list.Detach();
    m_list.SubclassDlgItem(kKindList, this);
    m_list.EnableChecks();
    bool present[4] = {false, false, false, false};
    CTavelDoc* document = GetActiveDocument();
    if (document) {
        for (int y = 0; y < document->GetHeight(); y++)
            for (int x = 0; x < document->GetWidth(); x++) {
                const CStitchCell* record = document->GetStitchCellAt(x, y);
                if (!record)
                    continue;
                for (int part = 0; part < 8; part++) {
                    const CCell* c = record->GetPart(part);
                    if (c->IsAll(0))
                        continue;
                    // In a quarter part, one colour throughout is petit point (0) and a mixed or
                    // partly empty one is part petit point (1). Of the other parts, top and bottom
                    // count as horizontal halves (2), left and right as vertical (3).
                    if (IsQuarterPart(part))
                        present[c->IsUniform() ? 0 : 1] = true;
                    else
                        present[part >= CStitchCell::PART_TOP ? 2 : 3] = true;
                }
            }
    }
    for (int k = 0; k < 4; k++) {
        // Kinds the design lacks stay at -1 and take no row. With only kinds 1 and 3 present, they
        // get rows 0 and 1, and the names start at row 2.
        m_kindIndex[k] = -1;
        if (!present[k])
            continue;
        m_kindIndex[k] = m_list.AddString(kKindNames[k]);
        m_list.SetCheck(m_kindIndex[k], m_remove[k] ? 1 : 0);
    }
    m_firstName = m_list.GetCount();
    if (document) {
        CStringArray names;
        document->CollectSpecialtyStitchNames(&names, CString());
        for (int i = 0; i < names.GetSize(); i++) {
            const int index = m_list.AddString(names[i]);
            // Ticks are carried over by name, since rows can differ from one opening to the next.
            for (int k = 0; k < m_names.GetSize(); k++)
                if (m_names[k] == names[i])
                    m_list.SetCheck(index, 1);
        }
    }
    return TRUE;
}

void CMoreStitchesDlg::OnOK()
{
    // A kind that was not listed is reset to FALSE, so a tick from an earlier opening cannot
    // outlast its row.
    for (int k = 0; k < 4; k++)
        m_remove[k] = m_kindIndex[k] >= 0 && m_list.GetCheck(m_kindIndex[k]) ? TRUE : FALSE;
    m_names.RemoveAll();
    for (int i = m_firstName; i < m_list.GetCount(); i++)
        if (m_list.GetCheck(i)) {
            CString name;
            m_list.GetText(i, name);
            m_names.Add(name);
        }
    // The ticks and names must be read before this, while the list is still bound to its window.
    m_list.UnsubclassWindow();
    CBaseDialog::OnOK();
}

int CMoreStitchesDlg::GetChosenKinds(CStringArray& kinds) const
{
    kinds.RemoveAll();
    for (int k = 0; k < 4; k++)
        if (m_remove[k])
            kinds.Add(kKindNames[k]);
    for (int i = 0; i < m_names.GetSize(); i++)
        kinds.Add(m_names[i]);
    return (int)kinds.GetSize();
}

void CMoreStitchesDlg::RemoveChosenStitches()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    if (m_remove[0] || m_remove[1] || m_remove[2] || m_remove[3]) {
        for (int y = 0; y < document->GetHeight(); y++)
            for (int x = 0; x < document->GetWidth(); x++) {
                const CStitchCell* found = document->GetStitchCellAt(x, y);
                if (!found)
                    continue;
                // Parts are cleared in a copy, so the stored record stays intact for the
                // comparison that decides whether to write.
                CStitchCell record = *found;
                for (int part : {0, 2, 3, 1}) {
                    const CCell* c = record.GetPart(part);
                    if (c->IsAll(0))
                        continue;
                    if ((m_remove[0] && c->IsUniform()) || (m_remove[1] && !c->IsUniform()))
                        record.SetPart(part, CCell());
                }
                if (m_remove[2])
                    for (int part : {CStitchCell::PART_TOP, CStitchCell::PART_BOTTOM})
                        if (record.GetPart(part)->IsNotAll(0))
                            record.SetPart(part, CCell());
                if (m_remove[3])
                    for (int part : {CStitchCell::PART_LEFT, CStitchCell::PART_RIGHT})
                        if (record.GetPart(part)->IsNotAll(0))
                            record.SetPart(part, CCell());
                if (!(record == *found))
                    document->SetStitchCellAt(x, y, record.IsEmpty() ? CStitchCell() : record);
            }
    }
    // The index advances only when nothing is deleted, so the stitch that takes the deleted one's
    // place is examined as well.
    for (int n = 0; n < m_names.GetSize(); n++)
        for (int i = 0; i < document->GetSpecialtyStitchCount();) {
            const CPlacedStitch* stitch = document->GetSpecialtyStitch(i);
            if (stitch && stitch->GetName() == m_names[n])
                document->DeleteSpecialtyStitch(i);
            else
                i++;
        }
    RequestViewRedraw();
}

// ---- Change Stitches ----

CChangeStitchesDlg::CChangeStitchesDlg(CWnd* parent)
    : CHelpDialog(4457, parent), m_more(std::make_unique<CMoreStitchesDlg>(parent))
{
}

CChangeStitchesDlg::~CChangeStitchesDlg() = default;

BOOL CChangeStitchesDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    for (const RadioGroup& group : kGroups)
        CheckDlgButton(group.buttons[this->*group.choice], BST_CHECKED);
    for (int i = 0; i < 6; i++)
        SetDlgItemText(kFirstKindText + i, "");
    // The button is enabled if there is a specialty stitch, a line object or at least one stitch
    // record. The scan stops at the first record found.
    bool more = false;
    if (CTavelDoc* document = GetActiveDocument()) {
        more = document->GetSpecialtyStitchCount() > 0 || document->GetLineObjectCount() > 0;
        for (int y = 0; y < document->GetHeight() && !more; y++)
            for (int x = 0; x < document->GetWidth() && !more; x++)
                more = document->GetStitchCellAt(x, y) != nullptr;
    }
    if (CWnd* button = GetDlgItem(kSelectMore))
        button->EnableWindow(more ? TRUE : FALSE);
    return TRUE;
}

void CChangeStitchesDlg::ReadChoices()
{
    // A group with no button checked keeps its former choice.
    for (const RadioGroup& group : kGroups)
        for (int v = 0; v < 4; v++)
            if (group.buttons[v] && IsDlgButtonChecked(group.buttons[v]) == BST_CHECKED)
                this->*group.choice = v;
}

BOOL CChangeStitchesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id == kSelectMore) {
        OnSelectMoreStitches();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CChangeStitchesDlg::OnSelectMoreStitches()
{
    // The result of DoModal is not needed: the choices are replaced only in that dialog's OnOK, so
    // otherwise the earlier ones are shown again. Kinds beyond the sixth are not shown but are
    // still removed.
    m_more->DoModal();
    CStringArray kinds;
    const int count = m_more->GetChosenKinds(kinds);
    for (int i = 0; i < 6; i++)
        SetDlgItemText(kFirstKindText + i, i < count ? kinds[i] : (i == 0 ? CString("None") : CString()));
}

BOOL CChangeStitchesDlg::ChangeCell(CCell& cell) const
{
    const CCell before = cell;
    if (cell.IsAll(0))
        return FALSE;
    // A full stitch is settled here, because it would also match the first three-quarter pattern
    // below.
    if (cell.IsUniform()) {
        const int colour = cell.GetTopLeft();
        if (m_full == 1)
            cell = CCell();
        else if (m_full == 2)
            cell = CCell(0, colour, colour, 0);
        return cell == before ? FALSE : TRUE;
    }
    struct Kind {
        const Pattern* patterns;
        int count;
        int choice;
    };
    const Kind kinds[3] = {{kThreeQuarters, 4, m_threeQuarter}, {kHalves, 6, m_half}, {kQuarters, 4, m_quarter}};
    // Larger patterns go first, as three equal quarters also contain a half and a quarter. The
    // first match decides the cell even when its choice is 0: with TL and TR 5 and BR 7, the half
    // is matched and the quarter choice is never applied to BR.
    for (int k = 0; k < 3; k++)
        for (int i = 0; i < kinds[k].count; i++) {
            const int e = MatchColour(cell, kinds[k].patterns[i]);
            if (e == 0)
                continue;
            ApplyToPattern(cell, kinds[k].patterns[i], k, kinds[k].choice, e);
            return cell == before ? FALSE : TRUE;
        }
    return FALSE;
}

void CChangeStitchesDlg::OnOK()
{
    // Read while the buttons still exist, before the base class closes the dialog.
    ReadChoices();
    CBaseDialog::OnOK();
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CNestedWaitCursor wait;
    if (m_threeQuarter || m_half || m_quarter || m_full) {
        const CAreaSelection& selection = GetActiveAreaSelection();
        for (int x = 0; x < document->GetWidth(); x++)
            for (int y = 0; y < document->GetHeight(); y++) {
                // Without an active selection the whole chart is changed.
                if (selection.IsActive() && !selection.ContainsCell(x, y))
                    continue;
                CCell cell = *document->GetCellAt(x, y);
                if (ChangeCell(cell))
                    SetActiveDesignCell(x, y, &cell, TRUE, TRUE);
            }
    }
    // The values that mean no change differ: 0 for single backstitch and knots, but 1 for double
    // backstitch.
    if (m_singleBackstitch != 0 || m_doubleBackstitch != 1 || m_knots)
        ChangeLineStitches(m_singleBackstitch, m_doubleBackstitch, m_knots);
    m_more->RemoveChosenStitches();
    RequestViewRedraw();
}

void RunChangeStitches()
{
    if (!GetActiveDocument())
        return;
    // Recorded before the dialog runs, because OnOK changes the design before DoModal returns.
    RecordUndoStep("change stitches", TRUE);
    CChangeStitchesDlg dialog(AfxGetMainWnd());
    dialog.DoModal();
}
