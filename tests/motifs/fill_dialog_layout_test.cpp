// The pattern choice at the top of Fill Style, Edit Fill Styles and
// Pattern Line sits beside the group box on the right; a list reaching
// into the box covers its caption.
#include "motifs/fill_dialog_fixture.h"
#include "motifs/fill_dialog_test_support.h"

#include "motifs/edit_fill_styles_dlg.h"
#include "motifs/fill_style_dlg.h"
#include "motifs/pattern_line_dlg.h"

#include <string>
#include <vector>

namespace {

constexpr int kPatternCombo = 1355;

struct CaptionSearch {
    const char* caption;
    HWND found = nullptr;
};

BOOL FindByCaption(HWND child, LPARAM param)
{
    auto* search = reinterpret_cast<CaptionSearch*>(param);
    char text[64] = "";
    GetWindowText(child, text, sizeof text);
    if (std::string(text) == search->caption) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

class FillDialogLayoutTest : public FillDialogTest {};

TEST_F(FillDialogLayoutTest, ThePatternListStaysClearOfTheBoxBesideIt)
{
    struct Case {
        int command;
        UINT dialog;
        int designType;
        const char* box;
    };
    const Case cases[] = {
        {4135, IDD_FILL_STYLE, 1, "Repeat Style"},
        {4505, IDD_EDIT_FILL_STYLES, 4, "Repeat Style"},
        {4185, IDD_PATTERN_LINE, 1, "Direction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        doc->SetDesignType(c.designType);
        RECT combo{}, box{};
        bool opened = false;
        DialogScript script;
        script.On(
            c.dialog,
            [&](HWND dialog) {
                opened = true;
                GetWindowRect(GetDlgItem(dialog, kPatternCombo), &combo);
                CaptionSearch search{c.box};
                EnumChildWindows(dialog, FindByCaption, (LPARAM)&search);
                ASSERT_NE(search.found, nullptr);
                GetWindowRect(search.found, &box);
            },
            IDCANCEL);
        Command(c.command);
        ASSERT_TRUE(opened);
        EXPECT_LT(combo.right, box.left) << "the list ends at " << combo.right << ", the box starts at " << box.left;
    }
}

// Each repeat style diagram draws squares of a third of its button's
// width, up to three of them down (the zig-zag styles), so the picture
// reaches three thirds of the width below the button's top: it must fit
// the button's height, and the buttons must not overlap, or one style's
// picture runs into the next.
TEST_F(FillDialogLayoutTest, RepeatStyleDiagramsFitTheirButtons)
{
    const int diagrams[] = {1318, 1319, 1321, 1322, 1323, 1324};
    std::vector<RECT> rects;
    DialogScript script;
    script.On(
        IDD_FILL_STYLE,
        [&](HWND dialog) {
            for (int id : diagrams) {
                RECT r{};
                GetWindowRect(GetDlgItem(dialog, id), &r);
                rects.push_back(r);
            }
        },
        IDCANCEL);
    Command(4135);
    ASSERT_EQ(rects.size(), 6u);
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(diagrams[i]);
        const int width = rects[i].right - rects[i].left, height = rects[i].bottom - rects[i].top;
        const int third = (width - 1) / 3;
        EXPECT_LE(3 * third, height);
        if (i > 0)
            EXPECT_LE(rects[i - 1].bottom, rects[i].top);
    }
}

} // namespace
