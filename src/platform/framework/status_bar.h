// CStatusBar: the bar at the bottom of a frame with panes of text. Pane 0
// usually stretches and shows the frame's messages (the prompts of menu
// items and buttons, "Ready" when idle); the other panes show indicators
// and are updated through CCmdUI.
#pragma once

#include "platform/framework/control_bar.h"
#include "platform/base/cstring.h"

#include <vector>

#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_OWNERDRAW 0x1000
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = 0xE801);
    // One pane per id: ID_SEPARATOR (0) makes the stretching message pane,
    // other ids take the width and text of their string.
    BOOL SetIndicators(const UINT* ids, int count);
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetItemRect(int index, LPRECT rect) const;
    BOOL SetPaneText(int index, LPCSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        CString text;
        RECT rect{0, 0, 0, 0};
    };
    void LayoutPanes();
    int TextWidth(const CString& text) const;
    void DrawBar(CDC* dc) override;
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

    std::vector<Pane> m_panes;
    int m_textHeight = 13;

    DECLARE_MESSAGE_MAP()
};
