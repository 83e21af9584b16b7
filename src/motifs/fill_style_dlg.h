// Fill Style (223): what a fill puts into an area (solid colour, the last
// fill style, the clipboard, a motif or a library pattern) and how a
// pattern repeats, with the pattern library of the active design's kind
// listed by group with six previews. Every redraw of the large preview
// writes the dialog into the current fill style; Cancel puts back the
// style the dialog opened with. The new-pattern form first adds the
// rectangle the user dragged over the design to the library.
#pragma once

#include "motifs/fill_dialog_support.h"
#include "motifs/repeat_controls_dlg.h"

#include <memory>

class CDesign;
class CPatternLibrary;

constexpr UINT IDD_FILL_STYLE = 223;
constexpr int FILL_GROUP_COMBO = 1354;
constexpr int FILL_PATTERN_COMBO = 1355;
// The text that says how to fill an empty pattern library.
constexpr int FILL_EMPTY_HINT = 2993;
constexpr int FILL_PREVIEW_SCROLL = 1482;
// The six previews, scroll position + 0 .. + 5.
constexpr int kFillPreviewIds[6] = {2312, 2306, 2307, 2308, 2309, 2310};

// What the dialog fills with.
constexpr int FILL_WITH_CLIPBOARD = 0;
constexpr int FILL_WITH_SOLID = 1;
constexpr int FILL_WITH_LAST = 2;
constexpr int FILL_WITH_MOTIF = 3;
constexpr int FILL_WITH_PATTERN = 4;

class CFillStyleDlg : public CRepeatControlsDlg {
public:
    CFillStyleDlg(int allowSaveAs, CWnd* parent);
    // The new-pattern form: the dragged rectangle (view pixels) becomes a
    // new library pattern, named first.
    CFillStyleDlg(int x1, int y1, int x2, int y2, CWnd* parent);
    ~CFillStyleDlg() override;

    CPatternLibrary& GetLibrary() { return *m_library; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void RepeatValuesEdited(BOOL styleChanged) override;

private:
    void LoadMembers();
    void UpdateControls();
    int FindSelected();
    void FillCombos(int index, const CString& group, const CString& name);
    // An empty library shows how to add patterns in place of the previews.
    void ShowEmptyLibraryHint();
    void LoadSelectedPatternSettings();
    // choosing: a motif may be asked for (not while painting).
    void Commit(BOOL choosing);
    void CommitAndStore();
    BOOL EditNames(int index, BOOL isNew);
    BOOL ChooseDialogMotif();
    void RecolourPattern();
    void SaveAs();
    void RemoveSelected();
    void SelectPreview(int offset);
    void PatternChosen();
    void DrawLargePreview(const DRAWITEMSTRUCT* item);
    void DrawPreview(int offset, const DRAWITEMSTRUCT* item);
    CString ComboText(int id);

    std::unique_ptr<CPatternLibrary> m_library;
    int m_allowSaveAs = 0;
    int m_fillWith = FILL_WITH_SOLID;
    int m_newPatternMode = 0;
    CSampleScroller m_samples{kFillPreviewIds, FILL_PATTERN_COMBO, FILL_PREVIEW_SCROLL};
    BOOL m_committing = FALSE;
    CFillStyleKeeper m_kept;
};
