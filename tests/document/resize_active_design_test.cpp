// Resizing the active design in a design window that is already shown:
// with redraw the window zooms to fit the new size, without it keeps its
// zoom; either way it starts at the first column and row.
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
    // The zoom the window takes when the user zooms a 20 x 10 design to fit.
    ResizeActiveDesign(20, 10, FALSE, 0, 0, 1);
    view->ZoomToFit();
    const int fitted = view->GetCellWidth();
    ASSERT_NE(fitted, 3);

    const struct {
        BOOL redraw;
        int width;
    } cases[] = {{FALSE, 3}, {TRUE, fitted}};
    for (const auto& c : cases) {
        ResizeActiveDesign(200, 200, FALSE, 0, 0, 1);
        view->SetCellWidth(3);
        view->SetFirstColumn(50);
        view->SetFirstRow(40);
        ResizeActiveDesign(20, 10, c.redraw, 0, 0, 1);
        EXPECT_EQ(view->GetCellWidth(), c.width) << c.redraw;
        EXPECT_EQ(view->GetFirstColumn(), 0) << c.redraw;
        EXPECT_EQ(view->GetFirstRow(), 0) << c.redraw;
        EXPECT_FALSE(document->IsChanged()) << c.redraw;
    }
}

} // namespace
