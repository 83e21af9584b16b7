// Pattern Line (225): what the pattern line tool lays (a solid band, the
// last line, the clipboard, a motif or a library pattern), its direction,
// how its repeats are counted and spaced and the band's width; the
// pattern-line library listed by group with six previews, and its entries
// made, renamed, saved, copied and deleted. The previews write the dialog
// into the current pattern line as the user goes; Cancel puts back the
// line the dialog opened with. OK starts the pattern line tool.
#pragma once

#include "foundation/base_dialog.h"
#include "motifs/fill_dialog_support.h"
#include "motifs/pattern_line.h"

#include <memory>

constexpr UINT IDD_PATTERN_LINE = 225;
constexpr int PATTERN_LINE_GROUP_COMBO = 1354;
constexpr int PATTERN_LINE_NAME_COMBO = 1355;
constexpr int PATTERN_LINE_PREVIEW = 1346;
constexpr int PATTERN_LINE_SCROLL = 1482;
constexpr int PATTERN_LINE_NUMBER = 1074;
constexpr int PATTERN_LINE_NUMBER_SPIN = 1376;
constexpr int PATTERN_LINE_SPACING = 1136;
constexpr int PATTERN_LINE_SPACING_SPIN = 1138;
constexpr int PATTERN_LINE_WIDTH = 116;
constexpr int PATTERN_LINE_WIDTH_SPIN = 1581;

class CPatternLineDlg : public CHelpDialog {
public:
    explicit CPatternLineDlg(CWnd* parent);
    // The new-entry form: the marked rectangle (view pixels) of the design
    // becomes a new library entry, named first.
    CPatternLineDlg(int x1, int y1, int x2, int y2, CWnd* parent);
    ~CPatternLineDlg() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void LoadFields(const CPatternLineParams& params);
    void StoreFields(CPatternLineParams& params) const;
    void Clamp();
    void UpdateControls();
    int FindSelected();
    CString ComboText(int id);
    void FillLists(int index);
    void LoadSelectedEntry();
    // choosing: a motif may be asked for (not while painting).
    void Apply(BOOL choosing);
    void EditNames(int index, BOOL isNew);
    BOOL ChooseLineMotif();
    void EditColours();
    void SaveAs();
    void DeleteSelected();
    void PatternChosen();
    void RedrawPreview();
    void DrawLargePreview(const DRAWITEMSTRUCT* item);
    void DrawThumbnail(int offset, const DRAWITEMSTRUCT* item);

    std::unique_ptr<CPatternLineLibrary> m_library;
    // What the line is laid with: a FILL_WITH_ value.
    int m_fillMode = 1;
    BOOL m_newEntry = FALSE;
    int m_direction = 1;
    int m_endIndex = -1;
    int m_lengthIndex = 0;
    int m_number = 1;
    int m_spacing = 0;
    int m_width = 1;
    CSampleScroller m_samples;
    BOOL m_exchanging = FALSE;
    BOOL m_applying = FALSE;
    // The current line as the dialog found it, for Cancel.
    CPatternLineParams m_keptParams;
    std::unique_ptr<CDesign> m_keptPattern;
};
