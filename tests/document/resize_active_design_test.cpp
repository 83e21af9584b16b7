// Resizing the active design in a design window that is already shown:
// with redraw the window zooms to fit the new size, as the user's zoom to
// fit does, without it keeps its zoom; either way it starts at the first
// column and row.
#include "document/active_design.h"

#include "document/tavel_doc.h"
#include "view/tavel_view.h"

#include "design_windows.h"

namespace {

class ResizeActiveDesignTest : public DesignWindowsTest {};

TEST_F(ResizeActiveDesignTest, RedrawZoomsTheShownWindowToFit)
{
    auto* document = dynamic_cast<CTavelDoc*>(m_template->OpenDocumentFile(nullptr));
    ASSERT_TRUE(document);
    CTavelView* view = GetActiveView();
    ASSERT_TRUE(view);
    // Each resize starts from a 30 x 30 design at 3 pixels a cell, small
    // enough to need no scroll bars, which would narrow the window.
    auto start = [&] {
        ResizeActiveDesign(30, 30, FALSE, 0, 0, 1);
        view->SetCellWidth(3);
    };
    // Without redraw the zoom stays; with it the 20 x 10 design is zoomed
    // in until it just fits the window (a cell's margin on each side).
    for (BOOL redraw : {FALSE, TRUE}) {
        start();
        ResizeActiveDesign(20, 10, redraw, 0, 0, 1);
        const int width = view->GetCellWidth();
        if (redraw) {
            CRect client;
            view->GetClientRect(&client);
            EXPECT_GT(width, 3);
            EXPECT_LE(22 * width, client.Width());
            EXPECT_LE(12 * view->GetCellHeight(), client.Height());
        } else {
            EXPECT_EQ(width, 3);
        }
        EXPECT_EQ(view->GetFirstColumn(), 0) << redraw;
        EXPECT_EQ(view->GetFirstRow(), 0) << redraw;
        EXPECT_FALSE(document->IsChanged()) << redraw;
    }
}

} // namespace
