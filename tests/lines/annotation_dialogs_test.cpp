#include "lines/annotation_dialogs.h"

#include "document/active_document.h"
#include "lines/annotation_edit_dialogs.h"
#include "lines/annotation_set.h"
#include "lines/annotation_tools.h"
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
        if (!cases[i].autoSize) {
            EXPECT_DOUBLE_EQ(text->GetPointSize(), cases[i].pointSize);
        }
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

TEST_F(AnnotationDialogsTest, PixelRectangleBecomesOrderedCells)
{
    int x1 = 7, y1 = 9, x2 = 3, y2 = 2;
    PixelRectToCells(x1, y1, x2, y2);
    EXPECT_EQ(x1, 3);
    EXPECT_EQ(y1, 2);
    EXPECT_EQ(x2, 8);
    EXPECT_EQ(y2, 10);
    // A click without movement gives one cell.
    x1 = x2 = 4;
    y1 = y2 = 5;
    PixelRectToCells(x1, y1, x2, y2);
    EXPECT_EQ(x2 - x1, 1);
    EXPECT_EQ(y2 - y1, 1);
}

TEST_F(AnnotationDialogsTest, AddArrowAtStoresHalfCellsAndIgnoresAClick)
{
    ModalRecorder recorder(Drive(214, [](HWND) {}));
    AddArrowAt(9, 4, 9, 4);
    EXPECT_TRUE(recorder.Requests().empty());
    AddArrowAt(9, 4, 2, 4);
    ASSERT_EQ(Set().GetArrowCount(), 1);
    EXPECT_EQ(Set().GetArrow(0)->GetLeft(), 4.5);
    EXPECT_EQ(Set().GetArrow(0)->GetTop(), 2);
    EXPECT_EQ(Set().GetArrow(0)->GetRight(), 1);
}

TEST_F(AnnotationDialogsTest, EditTextKeepsAlignmentAndRedefineMovesIt)
{
    CTextAnnotation text;
    text.SetText("Old");
    text.SetAlignment(1);
    text.SetAutoSize(FALSE);
    text.SetPointSize(12.5);
    text.SetRect(0, 0, 2, 2);
    Set().AddText(text);
    CTextAnnotation* stored = Set().GetText(0);
    std::string size;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.id != 217)
            return std::nullopt;
        size = Text(request.window, 1727);
        SetDlgItemText(request.window, 1152, "New");
        SimulateClick(GetDlgItem(request.window, 1343));
        return IDOK;
    });
    CEditTextDlg dialog(stored);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(size, "12.5");
    EXPECT_STREQ(stored->GetText().GetString(), "New");
    EXPECT_EQ(stored->GetAlignment(), 1);
    EXPECT_FALSE(stored->IsAutoSize());
    EXPECT_EQ(GetRedefinedText(), stored);
    RedefineTextPosition(4, 1, 9, 3);
    EXPECT_EQ(stored->GetLeft(), 4);
    EXPECT_EQ(stored->GetRight(), 10);
    EXPECT_EQ(stored->GetBottom(), 4);
}

TEST_F(AnnotationDialogsTest, RedefineAfterTheAnnotationWentChangesNothing)
{
    CAreaAnnotation area(RGB(1, 2, 3));
    area.SetRect(0, 0, 1, 1);
    Set().AddArea(area);
    SetRedefinedArea(Set().GetArea(0));
    // Undo, delete or closing replace the set's annotations.
    Set().DeleteAll();
    EXPECT_EQ(GetRedefinedArea(), nullptr);
    RedefineAreaPosition(3, 3, 5, 5);
    EXPECT_EQ(Set().GetAreaCount(), 0);

    Set().AddArea(area);
    SetRedefinedArea(Set().GetArea(0));
    ClearRedefinedAnnotations();
    RedefineAreaPosition(3, 3, 5, 5);
    EXPECT_EQ(Set().GetArea(0)->GetLeft(), 0);
}

TEST_F(AnnotationDialogsTest, EditArrowAndAreaChangeTheirAnnotation)
{
    CArrowAnnotation arrow;
    arrow.SetRect(1, 1, 5, 5);
    arrow.SetHeads(3);
    Set().AddArrow(arrow);
    std::string first;
    {
        ModalRecorder recorder(Drive(216, [&](HWND window) {
            first = Text(window, 1341);
            SimulateClick(GetDlgItem(window, 1342));
        }));
        CEditArrowDlg dialog(Set().GetArrow(0));
        dialog.DoModal();
    }
    EXPECT_EQ(first, "Top Left");
    EXPECT_EQ(Set().GetArrow(0)->GetHeads(), 1);

    CAreaAnnotation area(RGB(9, 9, 9));
    Set().AddArea(area);
    COLORREF shown = 0;
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::ColourDialog) {
                auto* colour = static_cast<ColourDialogRequest*>(request.data);
                shown = colour->initial;
                colour->chosen = RGB(7, 7, 7);
                return IDOK;
            }
            SimulateClick(GetDlgItem(request.window, 1041));
            SimulateClick(GetDlgItem(request.window, 1));
            return IDOK;
        });
        CEditAreaDlg dialog(Set().GetArea(0));
        dialog.DoModal();
    }
    EXPECT_EQ(shown, RGB(9, 9, 9));
    EXPECT_EQ(Set().GetArea(0)->GetColour(), RGB(7, 7, 7));
}

} // namespace
