#include "lines/annotation_dialogs.h"

#include "document/active_document.h"
#include "lines/annotation_set.h"
#include "lines_test_support.h"
#include "platform/colour_dialog.h"
#include "platform/control_messages.h"
#include "platform/dialog.h"
#include "platform/input_simulation.h"
#include "platform/message_queue.h"
#include "platform/window.h"
#include "resources/dialog_templates.h"
#include "support/modal_expectations.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class AnnotationDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterProgramDialogTemplates(); }

    // Drives the dialog of the template while it is open, then presses OK.
    static ModalHook Drive(UINT templateId, std::function<void(HWND)> act)
    {
        return [templateId, act](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != templateId)
                return std::nullopt;
            act(request.window);
            SimulateClick(GetDlgItem(request.window, 1));
            return IDOK;
        };
    }

    static std::string Text(HWND dialog, int id)
    {
        char text[128] = "";
        GetDlgItemText(dialog, id, text, sizeof(text));
        return text;
    }

    ActiveTestDesign design{1, 20, 20};
    CAnnotationSet& Set() { return design.Document().GetAnnotations(); }
};

TEST_F(AnnotationDialogsTest, AddTextReadsPointSizeAndAlignment)
{
    struct Case {
        const char* size;
        BOOL autoSize;
        double pointSize;
    } cases[] = {{"Auto", TRUE, 8.0}, {"12.5", FALSE, 12.5}, {"big", FALSE, 0.0}};
    for (const Case& c : cases) {
        std::string shownSize;
        int alignment = -1;
        ModalRecorder recorder(Drive(215, [&](HWND window) {
            shownSize = Text(window, 1727);
            alignment = (int)SendDlgItemMessage(window, 2771, CB_GETCURSEL, 0, 0);
            SetDlgItemText(window, 1152, "Rose");
            SetDlgItemText(window, 1727, c.size);
        }));
        CAddTextDlg dialog(8, 10, 3, 2);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shownSize, "auto");
        EXPECT_EQ(alignment, 2);
    }
    ASSERT_EQ(Set().GetTextCount(), 3);
    for (int i = 0; i < 3; ++i) {
        CTextAnnotation* text = Set().GetText(i);
        EXPECT_STREQ(text->GetText().GetString(), "Rose");
        EXPECT_EQ(text->GetAlignment(), 2);
        EXPECT_EQ(text->IsAutoSize(), cases[i].autoSize) << cases[i].size;
        if (!cases[i].autoSize)
            EXPECT_DOUBLE_EQ(text->GetPointSize(), cases[i].pointSize);
        // The rectangle is put in order.
        EXPECT_EQ(text->GetLeft(), 3);
        EXPECT_EQ(text->GetTop(), 2);
        EXPECT_EQ(text->GetRight(), 8);
        EXPECT_EQ(text->GetBottom(), 10);
    }
    EXPECT_TRUE(IsActiveDocumentChanged());
}

TEST_F(AnnotationDialogsTest, AddOutsideTextPlacesAtTheChosenEdge)
{
    ModalRecorder recorder(Drive(231, [&](HWND window) {
        EXPECT_EQ(IsDlgButtonChecked(window, 1404), (UINT)BST_CHECKED);
        SetDlgItemText(window, 1152, "Title");
        SimulateClick(GetDlgItem(window, 1403));
    }));
    CAddOutsideTextDlg dialog(4, 0, 10, 1);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(Set().GetOutsideTextCount(), 1);
    EXPECT_STREQ(Set().GetOutsideText(0)->GetText().GetString(), "Title");
    EXPECT_EQ(Set().GetOutsideText(0)->GetPosition(), 2);
}

TEST_F(AnnotationDialogsTest, AddArrowNamesItsEndsAndStoresTheHeads)
{
    std::string first;
    std::string second;
    ModalRecorder recorder(Drive(214, [&](HWND window) {
        first = Text(window, 1341);
        second = Text(window, 1342);
        SimulateClick(GetDlgItem(window, 1341));
    }));
    CAddArrowDlg dialog(4.5, 2, 1, 2);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(first, "Right");
    EXPECT_EQ(second, "Left");
    ASSERT_EQ(Set().GetArrowCount(), 1);
    CArrowAnnotation* arrow = Set().GetArrow(0);
    EXPECT_EQ(arrow->GetHeads(), 2);
    EXPECT_EQ(arrow->GetLeft(), 4.5);
    EXPECT_EQ(arrow->GetRight(), 1);
}

TEST_F(AnnotationDialogsTest, ArrowEndNamesFollowTheDirection)
{
    struct Case {
        double sx, sy, ex, ey;
        const char* first;
        const char* second;
    } cases[] = {
        {5, 5, 1, 1, "Bottom Right", "Top Left"}, {1, 5, 1, 1, "Bottom", "Top"},
        {1, 5, 5, 1, "Bottom Left", "Top Right"}, {5, 1, 1, 1, "Right", "Left"},
        {1, 1, 1, 1, "", ""},                     {1, 1, 5, 1, "Left", "Right"},
        {5, 1, 1, 5, "Top Right", "Bottom Left"}, {1, 1, 1, 5, "Top", "Bottom"},
        {1, 1, 5, 5, "Top Left", "Bottom Right"},
    };
    for (const Case& c : cases) {
        CString first;
        CString second;
        GetArrowEndNames(c.sx, c.sy, c.ex, c.ey, first, second);
        EXPECT_STREQ(first.GetString(), c.first);
        EXPECT_STREQ(second.GetString(), c.second);
    }
}

TEST_F(AnnotationDialogsTest, AddAreaTakesTheSwatchColour)
{
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::ColourDialog) {
            static_cast<ColourDialogRequest*>(request.data)->chosen = RGB(10, 20, 30);
            return IDOK;
        }
        if (request.kind != ModalKind::Dialog || request.id != 326)
            return std::nullopt;
        SimulateClick(GetDlgItem(request.window, 1041));
        SimulateClick(GetDlgItem(request.window, 1));
        return IDOK;
    });
    CAddAreaDlg dialog(1, 1, 5, 5);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(Set().GetAreaCount(), 1);
    EXPECT_EQ(Set().GetArea(0)->GetColour(), RGB(10, 20, 30));
}

TEST_F(AnnotationDialogsTest, WithoutADesignOkOnlyCloses)
{
    SetActiveDocument(nullptr);
    ModalRecorder recorder(Drive(215, [](HWND window) { SetDlgItemText(window, 1152, "x"); }));
    CAddTextDlg dialog(0, 0, 1, 1);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Set().GetTextCount(), 0);
}

TEST_F(AnnotationDialogsTest, CancelAddsNothing)
{
    ModalRecorder recorder;
    CAddArrowDlg dialog(0, 0, 3, 3);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Set().GetArrowCount(), 0);
}

} // namespace
