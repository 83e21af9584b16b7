// Switching design windows switches the active document: each design keeps
// its own area selection while another one is active.
#include "document/active_document.h"

#include "document/tavel_doc.h"
#include "platform/framework/view.h"
#include "tools/area_selection.h"

#include "design_windows.h"

namespace {

class ActiveDocumentSwitchTest : public DesignWindowsTest {
protected:
    // File New as the framework makes it: a design with its window.
    CTavelDoc* NewDesignWindow()
    {
        auto* document = dynamic_cast<CTavelDoc*>(m_template->OpenDocumentFile(nullptr));
        EXPECT_TRUE(document);
        return document;
    }
    // The user clicks the design's window.
    void Activate(CTavelDoc* document)
    {
        POSITION position = document->GetFirstViewPosition();
        CView* view = document->GetNextView(position);
        m_frame->MDIActivate(view->GetParentFrame());
    }
    static RECT Bounds()
    {
        RECT rect{};
        GetActiveAreaSelection().GetBounds(&rect);
        return rect;
    }
};

TEST_F(ActiveDocumentSwitchTest, EachDesignWindowKeepsItsAreaSelection)
{
    CTavelDoc* first = NewDesignWindow();
    ASSERT_EQ(GetActiveDocument(), first);
    GetActiveAreaSelection().SetRectangle(1, 2, 3, 4, FALSE);

    CTavelDoc* second = NewDesignWindow();
    ASSERT_EQ(GetActiveDocument(), second);
    // The new design has no selection of its own.
    EXPECT_FALSE(GetActiveAreaSelection().IsActive());
    GetActiveAreaSelection().SetRectangle(5, 6, 7, 8, TRUE);

    Activate(first);
    ASSERT_EQ(GetActiveDocument(), first);
    ASSERT_TRUE(GetActiveAreaSelection().IsActive());
    EXPECT_FALSE(GetActiveAreaSelection().IsInverted());
    EXPECT_EQ(Bounds().left, 1);
    EXPECT_EQ(Bounds().top, 2);

    Activate(second);
    ASSERT_EQ(GetActiveDocument(), second);
    EXPECT_TRUE(GetActiveAreaSelection().IsInverted());
    EXPECT_EQ(Bounds().left, 5);
    EXPECT_EQ(Bounds().top, 6);
}

TEST_F(ActiveDocumentSwitchTest, NoDocumentKeepsTheLiveSelectionInThePreviousOne)
{
    CTavelDoc* design = NewDesignWindow();
    GetActiveAreaSelection().SetRectangle(2, 2, 4, 4, FALSE);
    EXPECT_EQ(SetActiveDocument(nullptr, FALSE), design);
    // The globals stay as they were; the document took a copy.
    EXPECT_TRUE(GetActiveAreaSelection().IsActive());
    GetActiveAreaSelection().Clear();
    SetActiveDocument(design, FALSE);
    EXPECT_TRUE(GetActiveAreaSelection().IsActive());
    EXPECT_EQ(Bounds().left, 2);
}

} // namespace
