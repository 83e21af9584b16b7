// A CTavelDoc shown by a real CTavelView in an MDI child frame of a main
// frame made by the test, from a doc template of the three classes, as the
// program makes them. Tests drive the view with the messages a user's
// actions send and read what it painted from the window.
#pragma once

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "palette/palette_access.h"
#include "palette/symbol_set.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/mdi_frame.h"
#include "platform/framework/win_app.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_capture.h"
#include "view/tavel_view.h"
#include "view/view_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

class CViewTestChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CViewTestChild)
};

// Records the keys the view hands to the main frame.
class CViewTestFrame : public CMDIFrameWnd {
public:
    void OnKeyDown(UINT key, UINT, UINT) { keys.push_back((int)key); }
    std::vector<int> keys;
    DECLARE_MESSAGE_MAP()
};

class ViewFrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh design of the size and type, shown at the cell size from the
    // first column and row.
    void MakeDesign(int width, int height, int type = 1);
    void Show(int cell, int column, int row);
    // Paints through WM_PAINT and captures the client area.
    WindowImage Paint();
    CSize Client() const;
    void Send(UINT message, WPARAM wParam, LPARAM lParam);
    void MouseMove(int x, int y, UINT flags = 0);

    CWinApp app{"ViewTest"};
    std::unique_ptr<CSymbolSet> symbols;
    CMultiDocTemplate* docTemplate = nullptr;
    CViewTestFrame* frame = nullptr;
    CTavelDoc* doc = nullptr;
    CTavelView* view = nullptr;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Mostly red: a stitch or line of kRed as its painter shades it.
inline bool Reddish(COLORREF c)
{
    return GetRValue(c) > GetGValue(c) + 60 && GetRValue(c) > GetBValue(c) + 60;
}
