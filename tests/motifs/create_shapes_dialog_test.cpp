// Create or Replace Shapes in the running program: the design's line
// stitches become a shape in the unit frame, the button names New or
// Replace as the typed names say, Delete takes shapes and empty groups
// out, and only OK writes the shapes file.
#include "motifs/fill_dialog_fixture.h"
#include "motifs/fill_dialog_test_support.h"

#include "lines/line_segment.h"
#include "motifs/create_shapes_dlg.h"
#include "support/modal_expectations.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Pure geometry is tested by calling ShapeFromLines directly, and the dialog by scripts that run
// while a menu command has it open. A script fills locals captured by reference, which the test
// checks once Command returns. The dialog tests share two design lines drawn in SetUp and one
// shapes file on disk, removed before and after each test so that no test sees another's shapes.
constexpr int kCreateShapesCommand = 4133;
constexpr char kConvertQuestion[] =
    "Do you wish to convert the backstitch in the\ncurrent design to a user defined shape?";

// Plain vectors let a whole outline be compared, and printed on failure, in one EXPECT_EQ.
std::vector<std::vector<double>> SegmentsOf(const CShapeOutline& outline)
{
    std::vector<std::vector<double>> segments;
    for (int i = 0; i < outline.GetCount(); i++) {
        const CDoubleSegment s = outline.GetSegment(i);
        segments.push_back({s.x1, s.y1, s.x2, s.y2});
    }
    return segments;
}

TEST(ShapeFromLinesTest, TheLeftEdgeAtZeroTheBottomAtZeroAndWidthOne)
{
    using Segments = std::vector<std::vector<double>>;
    struct Case {
        const char* what;
        std::vector<CDoubleSegment> lines;
        Segments expected;
    };
    // The largest y becomes 0 and smaller ones go negative. For the two lines the left is 2, the
    // bottom 3 and the width 6 - 2 = 4, so the end (4, 1) becomes ((4 - 2) / 4, (1 - 3) / 4) =
    // (0.5, -0.5). The half-cell end gives (6.5 - 2) / 4 = 1.125, past the unit width.
    const Case cases[] = {
        {"two lines", {{2, 3, 6, 3}, {6, 3, 4, 1}}, {{0, 0, 1, 0}, {1, 0, 0.5, -0.5}}},
        {"a vertical line is scaled by its height", {{5, 1, 5, 4}}, {{0, -1, 0, 0}}},
        // Extents are truncated: the width stays 4.
        {"a half-cell end", {{2, 3, 6.5, 3}}, {{0, 0, 1.125, 0}}},
        {"no lines", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentsOf(ShapeFromLines(c.lines)), c.expected) << c.what;
}

std::string ShapeText(HWND dialog, int id)
{
    char text[64] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// The user types a name; the combo tells the dialog.
void TypeShapeName(HWND dialog, int id, const char* text)
{
    SetDlgItemText(dialog, id, text);
    // Setting a combo's text from code raises no CBN_EDITCHANGE, so it is sent by hand; otherwise
    // the dialog would not hear of the new name.
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), (LPARAM)GetDlgItem(dialog, id));
}

class CreateShapesDialogTest : public FillDialogTest {
protected:
    void SetUp() override
    {
        FillDialogTest::SetUp();
        // A file left by an interrupted run would break the checks that start from no shapes.
        std::remove((TestProgramFolder() + "/tavel.shp").c_str());
        // A fatal failure in the base SetUp returns only from that function, so doc may not be
        // usable here.
        if (HasFatalFailure())
            return;
        // (2, 3)-(6, 3) and (6, 3)-(4, 1), in half cells.
        doc->AddLine(CLineSegment(CShortPoint(4, 6), CShortPoint(12, 6), 1, FALSE));
        // Halved, these are the lines of the "two lines" case above, so the saved shape must have
        // the same segments.
        doc->AddLine(CLineSegment(CShortPoint(12, 6), CShortPoint(8, 2), 1, FALSE));
    }
    void TearDown() override
    {
        std::remove((TestProgramFolder() + "/tavel.shp").c_str());
        FillDialogTest::TearDown();
    }
};

TEST_F(CreateShapesDialogTest, TheDesignsLinesBecomeANamedShapeWithOk)
{
    std::string before, afterNew, afterOneLetter;
    // Both flags start opposite to what is expected, so a script that never ran fails the test.
    bool deleteBefore = true, deleteAfter = false;
    DialogScript script;
    script.On(IDD_CREATE_SHAPES, [&](HWND dialog) {
        TypeShapeName(dialog, CREATE_SHAPES_GROUP, "Mine");
        TypeShapeName(dialog, CREATE_SHAPES_NAME, "Hook");
        before = ShapeText(dialog, CREATE_SHAPES_NEW);
        deleteBefore = IsWindowEnabled(GetDlgItem(dialog, CREATE_SHAPES_DELETE));
        {
            ExpectMessageBox ask(kConvertQuestion, IDYES);
            SimulateClick(GetDlgItem(dialog, CREATE_SHAPES_NEW));
        }
        afterNew = ShapeText(dialog, CREATE_SHAPES_NEW);
        deleteAfter = IsWindowEnabled(GetDlgItem(dialog, CREATE_SHAPES_DELETE));
        // One letter away from the stored "Hook", so a match on part of the name would show up.
        TypeShapeName(dialog, CREATE_SHAPES_NAME, "Hool");
        afterOneLetter = ShapeText(dialog, CREATE_SHAPES_NEW);
    });
    Command(kCreateShapesCommand);
    EXPECT_EQ(before, "New...");
    EXPECT_FALSE(deleteBefore);
    EXPECT_EQ(afterNew, "Replace...");
    EXPECT_TRUE(deleteAfter);
    EXPECT_EQ(afterOneLetter, "New...");
    CShapeLibrary library;
    library.Load();
    // The caller owns the returned outline, hence the unique_ptr.
    std::unique_ptr<CShapeOutline> shape(library.GetShapeByName("Mine", "Hook"));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(SegmentsOf(*shape), (std::vector<std::vector<double>>{{0, 0, 1, 0}, {1, 0, 0.5, -0.5}}));
}

TEST_F(CreateShapesDialogTest, CancelKeepsTheFileAndDeletingTheLastShapeDropsItsGroup)
{
    DialogScript script;
    script.On(
        IDD_CREATE_SHAPES,
        [&](HWND dialog) {
            TypeShapeName(dialog, CREATE_SHAPES_GROUP, "Mine");
            TypeShapeName(dialog, CREATE_SHAPES_NAME, "Hook");
            ExpectMessageBox ask(kConvertQuestion, IDYES);
            SimulateClick(GetDlgItem(dialog, CREATE_SHAPES_NEW));
        },
        IDCANCEL);
    Command(kCreateShapesCommand);
    // SetUp removed the file, so its mere existence would mean that Cancel had written it.
    EXPECT_FALSE(std::filesystem::exists(TestProgramFolder() + "/tavel.shp"));

    // The expected list is empty, so a placeholder entry shows whether the script really read the
    // combo.
    std::vector<std::string> groupsAfterDelete = {"unread"};
    DialogScript again;
    again.On(IDD_CREATE_SHAPES, [&](HWND dialog) {
        TypeShapeName(dialog, CREATE_SHAPES_GROUP, "Mine");
        TypeShapeName(dialog, CREATE_SHAPES_NAME, "Hook");
        {
            // The inner scope ends this expectation before Delete asks its own question.
            ExpectMessageBox ask(kConvertQuestion, IDYES);
            SimulateClick(GetDlgItem(dialog, CREATE_SHAPES_NEW));
        }
        EXPECT_EQ(ComboEntries(dialog, CREATE_SHAPES_GROUP), (std::vector<std::string>{"Mine"}));
        ExpectMessageBox ask("Do you wish to delete the current user defined shape?", IDYES);
        SimulateClick(GetDlgItem(dialog, CREATE_SHAPES_DELETE));
        groupsAfterDelete = ComboEntries(dialog, CREATE_SHAPES_GROUP);
    });
    Command(kCreateShapesCommand);
    EXPECT_EQ(groupsAfterDelete, (std::vector<std::string>{}));
}

} // namespace
