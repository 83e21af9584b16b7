// The browser window: the design browser as a document of its own. The
// view of a browser document holds it as a child, sized to the view. It
// browses design files like the Browse dialog, in a grid of up to six by
// five thumbnails whose size the user picks, opens the selected files,
// and its File button offers printing, thumbnail printing, copying,
// moving, renaming, deleting and batch processing of them.
#pragma once

#include "database/browser/browse_dlg.h"

#include <vector>

class CBrowserWnd : public CBrowseDlg {
public:
    // Creates the window as a child of parent, hidden until shown.
    explicit CBrowserWnd(CWnd* parent);
    ~CBrowserWnd() override;

    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    int GetPreviewSize() const { return m_previewSize; }
    // Places the controls for a client area of cx by cy pixels.
    void Layout(int cx, int cy);
    // The selected items' paths in the list's order.
    std::vector<CString> SelectedPaths() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void UpdateOkButton() override;
    BOOL MayRenderInBackground() const override;
    void OnSize(UINT type, int cx, int cy);
    void OnPreviewSizeChanged();
    void OnFileButton();
    void OnBrowserHelp();
    DECLARE_MESSAGE_MAP()

private:
    void PrintFiles(BOOL usingSettings);
    void CopyOrMoveFiles(BOOL move);
    void RenameFiles();
    void DeleteFiles();
    void BatchProcessFiles();
    // The template's size of a control, in pixels.
    CSize ControlSize(int id) const;

    int m_previewSize;
    int m_columns = 1;
    int m_rows = 1;
    BOOL m_laidOut = FALSE;
    // The template's control sizes, taken before the first layout.
    CSize m_openSize;
    CSize m_previewBoxSize;
    CSize m_scrollBarSize;
};
