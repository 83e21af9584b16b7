// The Font Selector: what the user asks of a stitch font when browsing
// font files (cross stitch, backstitch, part stitches, several colours, a
// height range), and the dialog that edits it. A browser lists a font file
// only when the facts its thumbnail item recorded match.
#pragma once

#include "foundation/base_dialog.h"

class CThumbnailItem;

constexpr UINT IDD_FONT_SELECTOR = 433;

// The answers of the four yes/no questions.
constexpr int FONT_CRITERION_YES = 0;
constexpr int FONT_CRITERION_NO = 1;
constexpr int FONT_CRITERION_EITHER = 2;
// Heights at or above this mean "no maximum".
constexpr int FONT_CRITERION_OPEN_HEIGHT = 99;

class CStitchFontCriteria {
public:
    int GetCrossStitch() const { return m_crossStitch; }
    void SetCrossStitch(int value) { m_crossStitch = value; }
    int GetBackstitch() const { return m_backstitch; }
    void SetBackstitch(int value) { m_backstitch = value; }
    int GetPartStitches() const { return m_partStitches; }
    void SetPartStitches(int value) { m_partStitches = value; }
    int GetSeveralColours() const { return m_severalColours; }
    void SetSeveralColours(int value) { m_severalColours = value; }
    int GetMinimumHeight() const { return m_minimumHeight; }
    void SetMinimumHeight(int value) { m_minimumHeight = value; }
    int GetMaximumHeight() const { return m_maximumHeight; }
    void SetMaximumHeight(int value) { m_maximumHeight = value; }

    // Whether the font facts of a browser item pass.
    BOOL Matches(const CThumbnailItem& item) const;

private:
    int m_crossStitch = FONT_CRITERION_EITHER;
    int m_backstitch = FONT_CRITERION_EITHER;
    int m_partStitches = FONT_CRITERION_EITHER;
    int m_severalColours = FONT_CRITERION_EITHER;
    int m_minimumHeight = 0;
    int m_maximumHeight = 999;
};

// The browsers' name for it.
using CFontCriteria = CStitchFontCriteria;

class CFontSelectorDlg : public CHelpDialog {
public:
    CFontSelectorDlg(CStitchFontCriteria* criteria, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    void EnablePartStitchAnswers(BOOL enable);
    int ReadHeight(int edit);

    CStitchFontCriteria* m_criteria;
};
