// The quick key: a colour key drawn on the design itself, made of grouped
// annotations (a background area, and per colour a symbol and its thread
// names, in sections for cross stitch, backstitch, French knots and beads).
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/small_controls.h"

#include <vector>

class CAnnotationSet;
class CTavelDoc;

struct QuickKeySettings {
    BOOL crossStitch = TRUE;
    BOOL backstitch = TRUE;
    BOOL frenchKnots = TRUE;
    BOOL beads = TRUE;
    BOOL autoFitText = TRUE;
    BOOL replaceExisting = TRUE;
    int blankBorder = 1;
    COLORREF background = RGB(255, 255, 255);
    int lineCount = 0;
};

// The settings of the last OK of the Add Quick Key dialog.
QuickKeySettings& GetQuickKeySettings();
int GetQuickKeyLineCount();

// The colours of each section of a document's key, in the order of its
// printed key: 0 cross stitch, 1 backstitch, 2 French knots, 3 beads.
struct QuickKeyRows {
    std::vector<int> sections[4];
};
QuickKeyRows GetQuickKeyRows(CTavelDoc* document);
// The number of key lines the chosen sections need; 0 when none has rows.
int CountQuickKeyLines(const QuickKeyRows& rows, const QuickKeySettings& settings);

// Builds the key of the active design into the set, filling the cell
// rectangle (right and bottom exclusive).
void BuildQuickKey(CAnnotationSet* set, int left, int top, int right, int bottom);
// The end of a quick key drag (pixel points).
void AddQuickKeyAt(int x1, int y1, int x2, int y2);

class CAddQuickKeyDlg : public CHelpDialog {
public:
    CAddQuickKeyDlg();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnPrintoutFont();
    DECLARE_MESSAGE_MAP()

private:
    int m_crossStitch = 1;
    int m_backstitch = 1;
    int m_frenchKnots = 1;
    int m_beads = 1;
    int m_autoFit = 1;
    int m_replace = 1;
    int m_border = 1;
    CColourButton m_swatch;
};
