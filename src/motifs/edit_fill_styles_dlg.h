// Edit Fill Styles (4497): the pattern library of the active design's
// kind kept up: a group and a pattern picked and shown repeated, their
// repeat settings, stitches and colours changed and saved back (Save,
// Save As), patterns made, renamed and deleted. What is shown is written
// into the current fill style as it is drawn; OK keeps it and may start
// the origin or manual grid tool, Cancel puts back the style the dialog
// opened with.
#pragma once

#include "motifs/fill_dialog_support.h"
#include "motifs/repeat_controls_dlg.h"

#include <memory>

class CPatternLibrary;

constexpr UINT IDD_EDIT_FILL_STYLES = 4497;
constexpr int EDIT_FILL_NAME_CAPTION = 2589;
constexpr int EDIT_FILL_RENAME = 2046;
constexpr int EDIT_FILL_PRINT = 2250;

class CEditFillStylesDlg : public CRepeatControlsDlg {
public:
    explicit CEditFillStylesDlg(CWnd* parent);
    ~CEditFillStylesDlg() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void Validate() override;
    void RepeatValuesEdited(BOOL styleChanged) override;

private:
    int FindCurrent() const;
    void ApplyToFillStyle();
    void LoadFromFillStyle();
    void SelectPatternSettings();
    void EnableControls();
    void FillLists(int index, const CString& group, const CString& name);
    BOOL AskToSavePattern();
    BOOL EditNames(int index, BOOL isNew);
    void PatternListChanged();
    void GroupListChanged();
    void NewPattern();
    void EditPattern();
    void DeletePattern();
    void SavePattern();
    void SavePatternAs();
    void RecolourPattern();
    void DrawSample(int offset, const DRAWITEMSTRUCT* item);
    void DrawLargeSample(const DRAWITEMSTRUCT* item);
    CString ListText(int id);

    std::unique_ptr<CPatternLibrary> m_library;
    BOOL m_changed = FALSE;
    CString m_group;
    CString m_name;
    BOOL m_patternSelected = FALSE;
    int m_flip = 0;
    int m_rotation = 0;
    CString m_nameCaption;
    CSampleScroller m_samples;
    BOOL m_applying = FALSE;
    CFillStyleKeeper m_kept;
};
