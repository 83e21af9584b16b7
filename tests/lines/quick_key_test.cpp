/*
 * Builds quick keys on the active design and checks the annotations they consist of: one
 * background area, a symbol for each colour, and texts for the colours and section headings. The
 * key's line height is the rectangle's height divided by the number of lines, so the expected
 * positions all follow from that count. The settings are shared by the whole program, and the
 * fixture puts them back to their defaults before and after each test. The last test changes them
 * through the dialog instead of directly.
 */
#include "lines/quick_key.h"

#include "chart/cell.h"
#include "lines/annotation_set.h"
#include "lines/line_segment.h"
#include "lines_test_support.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/window.h"
#include "resources/dialog_templates.h"
#include "support/modal_expectations.h"

#include <gtest/gtest.h>

namespace {

// Every test starts from colours 1 and 2 in cells and colour 3 in a line, which makes a cross
// stitch section of two rows and a backstitch section of one.
class QuickKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialog test opens its dialog from a template, which has to be registered first.
        RegisterProgramDialogTemplates();
        GetQuickKeySettings() = QuickKeySettings();
        CTavelDoc& doc = design.Document();
        // Two cross stitch colours and one backstitch colour.
        *doc.GetCellAt(0, 0) = CCell(1);
        *doc.GetCellAt(1, 0) = CCell(2);
        // A line with length counts as backstitch. One whose ends are the same point counts as a
        // French knot, as the knot test uses.
        doc.AddLine(CLineSegment(CShortPoint{0, 0}, CShortPoint{4, 0}, 3, FALSE));
    }
    void TearDown() override { GetQuickKeySettings() = QuickKeySettings(); }

    // Built before SetUp runs and destroyed after TearDown, so the design is active for the whole
    // test.
    ActiveTestDesign design{1, 10, 10};
    CAnnotationSet& Set() { return design.Document().GetAnnotations(); }
};

TEST_F(QuickKeyTest, LinesFillTheRectangleSectionBySection)
{
    // Each section takes its rows and a blank line, and backstitch a heading too; the blank after
    // the last section is dropped. That is (2 + 1) + (1 + 1 + 1) - 1 = 5 lines, and 14 / 5 = 2.8.
    BuildQuickKey(&Set(), 0, 0, 14, 14);
    // n = 2 + 1 + 1 + 2 - 1 = 5 lines of 2.8 cells.
    ASSERT_EQ(Set().GetAreaCount(), 1);
    ASSERT_EQ(Set().GetSymbolCount(), 3);
    ASSERT_EQ(Set().GetTextCount(), 4);
    // All parts of one key carry the same group number, which is what lets them be told from
    // another key and deleted together.
    int group = Set().GetArea(0)->GetGroup();
    EXPECT_GT(group, 0);
    // Border of 1 square by default.
    EXPECT_EQ(Set().GetArea(0)->GetLeft(), -1);
    EXPECT_EQ(Set().GetArea(0)->GetBottom(), 15);
    const double tops[3] = {0, 2.8, 4 * 2.8};
    const int colours[3] = {1, 2, 3};
    // Kind 0 is cross stitch and 2 is backstitch; the knot test adds 1 for French knots.
    const int kinds[3] = {0, 0, 2};
    for (int i = 0; i < 3; ++i) {
        CSymbolAnnotation* symbol = Set().GetSymbol(i);
        EXPECT_EQ(symbol->GetIndex(), colours[i]);
        EXPECT_EQ(symbol->GetKind(), kinds[i]);
        EXPECT_NEAR(symbol->GetTop(), tops[i], 1e-9);
        EXPECT_EQ(symbol->GetRight(), 5);
        EXPECT_EQ(symbol->GetGroup(), group);
    }
    // Texts in order: two cross stitch lines, the heading on line 3, the
    // backstitch colour on line 4.
    EXPECT_STREQ(Set().GetText(2)->GetText().GetString(), "Backstitch in:");
    EXPECT_NEAR(Set().GetText(2)->GetTop(), 3 * 2.8, 1e-9);
    // A heading has no symbol beside it and starts at the key's left edge, while a colour's text
    // starts where the symbol column ends, at 5.
    EXPECT_EQ(Set().GetText(2)->GetLeft(), 0);
    EXPECT_EQ(Set().GetText(3)->GetLeft(), 5);
    EXPECT_NEAR(Set().GetText(3)->GetBottom(), 14, 1e-9);
}

TEST_F(QuickKeyTest, KnotSectionFollowsBackstitchWithItsHeadingAndKind)
{
    // A French knot of colour 4 besides the fixture's colours: n = 2 + 1 +
    // (1 + 2) + (1 + 2) - 1 = 8 lines of 16 / 8 = 2 cells on a 12 x 16 key.
    design.Document().AddLine(CLineSegment(CShortPoint{6, 6}, CShortPoint{6, 6}, 4, FALSE));
    BuildQuickKey(&Set(), 0, 0, 12, 16);
    ASSERT_EQ(Set().GetSymbolCount(), 4);
    ASSERT_EQ(Set().GetTextCount(), 6);
    // Symbols in building order: colours 1 and 2 on lines 0 and 1, the
    // backstitch on line 4, the knot on line 7 with kind 1.
    const struct {
        int colour, kind;
        double top;
    } symbols[] = {{1, 0, 0}, {2, 0, 2}, {3, 2, 8}, {4, 1, 14}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Set().GetSymbol(i)->GetIndex(), symbols[i].colour) << i;
        EXPECT_EQ(Set().GetSymbol(i)->GetKind(), symbols[i].kind) << i;
        EXPECT_NEAR(Set().GetSymbol(i)->GetTop(), symbols[i].top, 1e-9) << i;
    }
    // The headings on lines 3 and 6, each across the full width.
    EXPECT_STREQ(Set().GetText(2)->GetText().GetString(), "Backstitch in:");
    EXPECT_STREQ(Set().GetText(4)->GetText().GetString(), "French Knots in:");
    EXPECT_NEAR(Set().GetText(4)->GetTop(), 12, 1e-9);
    EXPECT_EQ(Set().GetText(4)->GetLeft(), 0);
    EXPECT_EQ(Set().GetText(4)->GetRight(), 12);
    EXPECT_NEAR(Set().GetText(5)->GetBottom(), 16, 1e-9);
}

TEST_F(QuickKeyTest, SymbolColumnNarrowsWithTheRectangle)
{
    struct Case {
        int width;
        // The right edge of the symbols, which equals the column's width because the key starts at
        // 0.
        double column;
    } cases[] = {{8, 3}, {9, 3}, {5, 1}, {10, 5}};
    for (const Case& c : cases) {
        // Clears the key of the last width, so that symbol 0 belongs to the one just built.
        Set().DeleteAll();
        BuildQuickKey(&Set(), 0, 0, c.width, 10);
        ASSERT_GT(Set().GetSymbolCount(), 0);
        EXPECT_EQ(Set().GetSymbol(0)->GetRight(), c.column) << c.width;
    }
}

TEST_F(QuickKeyTest, ReplaceOffKeepsTheFirstKey)
{
    // The background goes 2 cells beyond the rectangle on each side: 2 - 2 = 0 on the left and 12
    // + 2 = 14 on the right.
    GetQuickKeySettings().blankBorder = 2;
    BuildQuickKey(&Set(), 2, 2, 12, 12);
    EXPECT_EQ(Set().GetArea(0)->GetLeft(), 0);
    EXPECT_EQ(Set().GetArea(0)->GetRight(), 14);
    // With replacing off the second key is built over the first, in the same place but with the
    // next group number.
    GetQuickKeySettings().replaceExisting = FALSE;
    BuildQuickKey(&Set(), 2, 2, 12, 12);
    ASSERT_EQ(Set().GetAreaCount(), 2);
    EXPECT_EQ(Set().GetArea(1)->GetGroup(), Set().GetArea(0)->GetGroup() + 1);
    // Everything in the set belongs to one of the two keys, so deleting what is grouped leaves
    // nothing.
    Set().DeleteGrouped();
    EXPECT_FALSE(Set().HasAny());
}

TEST_F(QuickKeyTest, NoChosenSectionGivesOnlyTheBackground)
{
    QuickKeySettings& settings = GetQuickKeySettings();
    settings.crossStitch = settings.backstitch = settings.frenchKnots = settings.beads = FALSE;
    // The rows are still gathered from the design; it is the settings that keep them out of the
    // count.
    EXPECT_EQ(CountQuickKeyLines(GetQuickKeyRows(&design.Document()), settings), 0);
    BuildQuickKey(&Set(), 0, 0, 10, 10);
    EXPECT_EQ(Set().GetAreaCount(), 1);
    EXPECT_EQ(Set().GetTextCount(), 0);
    EXPECT_EQ(Set().GetSymbolCount(), 0);
}

TEST_F(QuickKeyTest, DialogStoresTheSettingsAndDisablesReplaceWithoutAKey)
{
    // Starts as TRUE, so the check below fails if the handler never looked at the control.
    BOOL replaceEnabled = TRUE;
    // Stands in for the user while DoModal runs. Requests for other dialogs are passed on by
    // returning nullopt.
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.id != 320)
            return std::nullopt;
        // Read before the clicks, while the dialog is still as it opened. No key has been built,
        // so there is nothing to replace.
        replaceEnabled = IsWindowEnabled(GetDlgItem(request.window, 1696));
        // Backstitch is on by default, so one click turns it off. The click on control 1, the OK
        // button, then stores the settings.
        SimulateClick(GetDlgItem(request.window, 1680));
        SimulateClick(GetDlgItem(request.window, 1));
        return IDOK;
    });
    CAddQuickKeyDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(replaceEnabled);
    EXPECT_FALSE(GetQuickKeySettings().backstitch);
    EXPECT_EQ(GetQuickKeySettings().blankBorder, 1);
    // Two cross stitch colours, no other section: 2 + 1 - 1.
    EXPECT_EQ(GetQuickKeyLineCount(), 2);
}

} // namespace
