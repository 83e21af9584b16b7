// Change Stitches: whole classes of stitches of the active design changed
// at once. Quarter, half, three-quarter and full stitches are left alone,
// removed or converted (within the area selection, with their Auto Repeat
// copies); single and double backstitch change thickness or go; French
// knots can go. More Stitches adds petit point, part petit point,
// horizontal and vertical halves of the stitch records and specialty
// stitches by name to remove from the whole design.
#pragma once

#include "foundation/small_controls.h"
#include "platform/base/collections.h"

#include <memory>

class CCell;

class CMoreStitchesDlg : public CHelpDialog {
public:
    explicit CMoreStitchesDlg(CWnd* parent);
    // The chosen kinds in order, then the chosen names; the count.
    int GetChosenKinds(CStringArray& kinds) const;
    void RemoveChosenStitches();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CPlainCheckListBox m_list;
    // List positions of the four fixed kinds (-1 when not listed) and of
    // the first name.
    int m_kindIndex[4] = {-1, -1, -1, -1};
    int m_firstName = 0;
    BOOL m_remove[4] = {FALSE, FALSE, FALSE, FALSE};
    CStringArray m_names;
};

class CChangeStitchesDlg : public CHelpDialog {
public:
    explicit CChangeStitchesDlg(CWnd* parent);
    ~CChangeStitchesDlg() override;

    // The choice of each group, as the radio buttons number them.
    int m_threeQuarter = 0;
    int m_doubleBackstitch = 1;
    int m_knots = 0;
    int m_half = 0;
    int m_quarter = 0;
    int m_singleBackstitch = 0;
    int m_full = 0;

    // The change of one cell; TRUE when it changed.
    BOOL ChangeCell(CCell& cell) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnSelectMoreStitches();
    void ReadChoices();

    std::unique_ptr<CMoreStitchesDlg> m_more;
};

// Tools > Change Stitches... (4444).
void RunChangeStitches();
