// The information bar: the status bar of the main frame, a dialog bar at
// the bottom with two rows of owner-drawn panes (fabric, current colour,
// cursor position and colour, tool prompt, colour count, copy or snap
// settings). There is one; other parts reach it through the free
// functions here.
#pragma once

#include "platform/base/cstring.h"
#include "platform/framework/dialog_bar.h"

#include <memory>

class CSpraySizeDlg;
class CStrandsDlg;

// Pane control ids.
enum InfoBarPane {
    kFabricPane = 8961,
    kCurrentSwatchPane = 8963,
    kCurrentNamePane = 8964,
    kPositionPane = 8965,
    kCursorNamePane = 8966,
    kPromptPane = 8967,
    kCursorSwatchPane = 8968,
    kStitchPane = 8969,
    kColourCountPane = 8970,
    kCopyPane = 8971,
    kSprayHostPane = 8972,
    kStrandsHostPane = 8973,
};

class CInfoBar : public CDialogBar {
public:
    CInfoBar();
    ~CInfoBar() override;

    BOOL Create(CWnd* parent, UINT templateId, UINT style);
    // Twice the system font's character height plus 16; 0 for the design
    // browser and garments.
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

    // Places the panes in the bar's two rows.
    void LayoutPanes();
    // The text a pane shows now ("" for the drawn panes).
    CString GetPaneText(int paneId) const;

    // The strands dialog in its host pane; null when it could not be made.
    CStrandsDlg* GetStrandsDialog() { return m_strands.get(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DrawPane(const struct DRAWITEMSTRUCT* item);

    // The brush size box and the strands dialog in their host panes, made
    // with the bar's window and deleted with the bar.
    std::unique_ptr<CSpraySizeDlg> m_spraySize;
    std::unique_ptr<CStrandsDlg> m_strands;
};

CInfoBar* GetInfoBar();

// Invalidates the bar with erasing and lays the panes out again; FALSE
// without the bar or without an active document.
BOOL RefreshInfoBarAll();
BOOL RefreshColourCountPane();
// The current colour's panes; force repaints the name even unchanged.
void RefreshCurrentColourPanes(BOOL force);
// The cursor panes for the mouse at view pixel (x, y).
void UpdateCursorInfo(BOOL force, int x, int y);
// Paints the text into the cursor colour name pane at once.
void ShowInfoBarText(const CString& text);
// The tool prompt's text and pane.
CString& GetInfoBarPromptText();
HWND GetInfoBarPromptPane();

// Measurement texts for rubber-band feedback, into the caller's buffer:
// in card templates in inches (or centimetres with "Metric"), else in
// cells.
void FormatLengthText(char* out, int size, const char* label, double dx, double dy);
void FormatSizeText(char* out, int size, const char* label, double w, double h);
void FormatSquareSizeText(char* out, int size, const char* label, double w, double h);
void FormatDiameterText(char* out, int size, const char* label, double dx, double dy);
