// The pattern choice at the top of Fill Style, Edit Fill Styles and
// Pattern Line sits beside the group box on the right; a list reaching
// into the box covers its caption.
#include "motifs/fill_dialog_fixture.h"
#include "motifs/fill_dialog_test_support.h"

#include "motifs/edit_fill_styles_dlg.h"
#include "motifs/fill_style_dlg.h"
#include "motifs/pattern_line_dlg.h"

#include <string>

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

} // namespace
