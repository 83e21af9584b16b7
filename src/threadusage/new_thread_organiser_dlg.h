// New Thread Organiser (template 350): the design whose threads go on the
// cards, cards per page, entries, sides, fonts, texts and logo, with a
// preview of the first page. OK makes a new organiser document, or
// rebuilds the pages of the active one, and fills them with cards. Column
// Widths (351) sets the ratios of the card columns.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"
#include "platform/windows/button.h"
#include "threadusage/thread_organiser_settings.h"

#include <memory>

class CBitmap;
class CLayoutPage;
class CNewThreadOrganiserDlg;

// The owner-drawn preview: a bitmap of one organiser page at the dialog's
// zoom, shown from the dialog's scroll position.
class COrganiserCardPreviewButton : public CButton {
public:
    COrganiserCardPreviewButton();
    ~COrganiserCardPreviewButton() override;
    COrganiserCardPreviewButton(const COrganiserCardPreviewButton&) = delete;
    COrganiserCardPreviewButton& operator=(const COrganiserCardPreviewButton&) = delete;

    void SetDialog(CNewThreadOrganiserDlg* dialog) { m_dialog = dialog; }
    void BuildPreview();
    BOOL HasPreview() const { return m_bitmap != nullptr; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CNewThreadOrganiserDlg* m_dialog = nullptr;
    std::unique_ptr<CBitmap> m_bitmap;
    int m_width = 0, m_height = 0;
    BOOL m_pending = FALSE;
};

class CNewThreadOrganiserDlg : public CHelpDialog {
public:
    // regenerate: the active organiser's own settings, its pages rebuilt.
    CNewThreadOrganiserDlg(CWnd* parent, BOOL regenerate);

    CThreadOrganiserSettings& GetSettings() { return m_settings; }
    // Builds the cards of the dialog's settings on the active organiser.
    void BuildCards(CLayoutPage* page);
    // The zoom text's number as a factor, 0.01..4.
    double GetZoom() const;
    CPoint GetScrollPosition() const;
    void SetScrollRanges(int horizontal, int vertical);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void WriteControls();
    void ReadControls();
    void Validate();
    void CountDesignThreads();
    void RefreshFileNames();
    void SelectDesign();
    void SelectLogo();
    void LoadSettingsFile();
    void SaveSettingsFile();
    void RefreshPreview();
    void ZoomChanged();
    void Scroll(int bar, UINT code, UINT position);
    CString ItemText(int id);

    CThreadOrganiserSettings m_settings;
    BOOL m_regenerate = FALSE;
    int m_threadCount = 0;
    int m_shownZoom = 100;
    COrganiserCardPreviewButton m_preview;
};

// Column Widths on the settings' four ratios; OK writes them back.
class CColumnWidthsDlg : public CHelpDialog {
public:
    CColumnWidthsDlg(CWnd* parent, CThreadOrganiserSettings* settings);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    void Validate();

    CThreadOrganiserSettings* m_settings;
};

// Commands 4322 (a new organiser) and 4323 (regenerating the active one);
// TRUE when the command was one of them.
BOOL RunThreadOrganiserCommand(int id, CWnd* parent);
