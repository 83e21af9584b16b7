// Modify Colours from its command: the pattern's colours replaced by the
// design's or by the pattern's own, the swatches where the layout puts
// them, the knitting background, and what reaches the floating copy.
#include "palette/modify_colours_dlg.h"

#include "motifs/fill_style.h"
#include "motifs/pattern_line.h"
#include "palette/palette_colour.h"
#include "palette/palette_commands.h"
#include "palette_fixture.h"
#include "platform/base/modal_hook.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/window.h"
#include "resources/palette_dialogs.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"
#include "view/colour_codes.h"
#include "view/screen_palette.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class ModifyColoursTest : public PaletteTest {
protected:
    void SetUp() override
    {
        PaletteTest::SetUp();
        RegisterPaletteDialogTemplates();
        SetCurrentTool(4, 57, 0);
    }
    void TearDown() override
    {
        ReplaceFloatingCopy(nullptr);
        PaletteTest::TearDown();
    }

    void DesignColours(int count)
    {
        Doc().SetLastColourIndex(count);
        for (int i = 1; i <= count; ++i)
            Colour(i).SetChartRgb("", RGB(i, 100, 200));
    }

    // A pattern of one row, cell x in the colour of the list (0 empty),
    // pattern colour k with RGB (k, 50, 60) and name "Pk".
    static CDesign* Pattern(const std::vector<int>& cells)
    {
        auto* pattern = new CDesign;
        pattern->AllocateGrid((int)cells.size(), 1);
        int last = 0;
        for (size_t x = 0; x < cells.size(); ++x) {
            pattern->SetCellAt((int)x, 0, CCell(cells[x]));
            last = std::max(last, cells[x]);
        }
        pattern->SetLastColourIndex(last);
        for (int k = 1; k <= last; ++k) {
            pattern->GetColourRef(CString(), k).SetChartRgb("", RGB(k, 50, 60));
            pattern->GetColourRef(CString(), k).SetName(("P" + std::to_string(k)).c_str());
        }
        return pattern;
    }

    // Runs the command with act on the open dialog; false when none opened.
    static bool Run(std::function<void(HWND, CModifyColoursDlg&)> act)
    {
        bool opened = false;
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != IDD_MODIFY_COLOURS)
                return std::nullopt;
            opened = true;
            act(request.window, *static_cast<CModifyColoursDlg*>(request.data));
            return IDCANCEL;
        });
        EXPECT_TRUE(RunPaletteCommand(4143));
        return opened;
    }
};

void ClickSwatch(HWND dialog, int id)
{
    SimulateClick(GetDlgItem(dialog, id));
}

TEST_F(ModifyColoursTest, ReplacementsReachThePatternOnOk)
{
    DesignColours(3);
    ReplaceFloatingCopy(Pattern({1, 2, 3}));
    ASSERT_TRUE(Run([](HWND dialog, CModifyColoursDlg& modify) {
        // Three pattern colours in one row above the preview.
        for (int id : {769, 770, 771})
            ASSERT_NE(GetDlgItem(dialog, id), nullptr);
        EXPECT_EQ(modify.GetSourceRect(modify.GetResultIndex(769)).top,
                  modify.GetSourceRect(modify.GetResultIndex(771)).top);
        EXPECT_LT(modify.GetSourceRect(modify.GetResultIndex(769)).left,
                  modify.GetSourceRect(modify.GetResultIndex(770)).left);
        // The palette along the bottom, one empty row, then the new colours.
        const CRect palette = modify.GetTargetRect(257);
        const CRect fresh = modify.GetTargetRect(513);
        EXPECT_EQ(fresh.bottom, palette.top - palette.Height());
        EXPECT_EQ(fresh.left, palette.left);
        EXPECT_EQ(modify.GetResultIndex(513), 4);
        EXPECT_EQ(modify.GetResultIndex(771), 6);
        // A palette swatch clicked before any pattern colour only moves the
        // target (the posted first selection has not arrived yet).
        EXPECT_EQ(modify.GetCurrentSource(), -1);
        ClickSwatch(dialog, 258);
        EXPECT_EQ(modify.GetCurrentTarget(), 258);
        EXPECT_EQ(modify.GetReplacement(1), 769);
        // Pattern colour 2 becomes its colour 3 as a new colour: one colour
        // in the preview; colour 1 becomes design colour 2.
        ClickSwatch(dialog, 770);
        ClickSwatch(dialog, 515);
        EXPECT_EQ(modify.GetReplacementColour(2), modify.GetReplacementColour(3));
        ClickSwatch(dialog, 769);
        ClickSwatch(dialog, 258);
        EXPECT_EQ(modify.GetReplacementColour(1), ColourIndexToColorRef(2));
        EXPECT_EQ(modify.GetSwatchTip(258), modify.GetSwatchTip(769));
        SimulateClick(GetDlgItem(dialog, IDOK));
    }));
    CDesign* pattern = GetFloatingCopy();
    ASSERT_NE(pattern, nullptr);
    // Renumbered into the design's palette: design colour 2, then the old
    // pattern colour 3 added once as colour 4.
    EXPECT_EQ(pattern->GetCellAt(0, 0)->GetQuarter(0), 2);
    EXPECT_EQ(pattern->GetCellAt(1, 0)->GetQuarter(0), 4);
    EXPECT_EQ(pattern->GetCellAt(2, 0)->GetQuarter(0), 4);
    EXPECT_EQ(Colour(4).GetName(), CString("P3"));
}

TEST_F(ModifyColoursTest, KnittingBackgroundStartsAsTheFabricAndCancelEmptiesIt)
{
    Doc().SetDesignType(2);
    DesignColours(2);
    ReplaceFloatingCopy(Pattern({1, 0, 1}));
    ASSERT_TRUE(Run([](HWND dialog, CModifyColoursDlg& modify) {
        // The first free colour, 2, stands for the empty cells.
        EXPECT_EQ(modify.GetBackgroundIndex(), 2);
        EXPECT_TRUE(modify.IsInUse(2));
        EXPECT_EQ(GetFloatingCopy()->GetCellAt(1, 0)->GetQuarter(0), 2);
        // The fabric's plain RGB, in the pattern and on the swatch's screen
        // palette entry.
        EXPECT_EQ(GetFloatingCopy()->GetColour(CString(), 2).GetChartRgb(""), ColourIndexToRgb(COLOUR_FABRIC));
        EXPECT_EQ(GetScreenPaletteRgb(modify.GetResultIndex(768 + 2)), ColourIndexToRgb(COLOUR_FABRIC));
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
    }));
    EXPECT_EQ(GetFloatingCopy()->GetCellAt(1, 0)->GetQuarter(0), 0);
    EXPECT_EQ(GetFloatingCopy()->GetCellAt(0, 0)->GetQuarter(0), 1);
}

// New colours past index 255 are drawn from the RGB kept for them.
TEST_F(ModifyColoursTest, NewColoursBeyondThePaletteKeepTheirRgb)
{
    DesignColours(250);
    std::vector<int> cells;
    for (int k = 1; k <= 10; ++k)
        cells.push_back(k);
    ReplaceFloatingCopy(Pattern(cells));
    ASSERT_TRUE(Run([](HWND dialog, CModifyColoursDlg& modify) {
        EXPECT_EQ(modify.GetResultIndex(522), 260);
        EXPECT_EQ(modify.GetSwatchColour(260), RGB(10, 50, 60));
        EXPECT_EQ(modify.GetReplacementColour(10), RGB(10, 50, 60));
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
    }));
}

// With a fill tool or the pattern line tool the tool's pattern is edited
// in the floating copy's place; without a pattern nothing opens.
TEST_F(ModifyColoursTest, AFillOrPatternLineToolEditsItsPattern)
{
    struct Case {
        const char* name;
        int tool;
        int mode;
        std::function<void(CDesign*)> set;
        std::function<CDesign*()> get;
    };
    const Case cases[] = {
        {"flood fill", 148, 0, [](CDesign* d) { GetCurrentFillStyle().SetPattern(d); },
         [] { return GetCurrentFillStyle().ClonePattern(); }},
        {"filled shape", 61, 2, [](CDesign* d) { GetCurrentFillStyle().SetPattern(d); },
         [] { return GetCurrentFillStyle().ClonePattern(); }},
        {"pattern line", 97, 0, [](CDesign* d) { GetCurrentPatternLine().SetPattern(d); },
         [] { return GetCurrentPatternLine().GetPatternCopy(); }},
    };
    DesignColours(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCurrentTool(4, c.tool, c.mode);
        c.set(nullptr);
        EXPECT_FALSE(Run([](HWND, CModifyColoursDlg&) {}));
        std::unique_ptr<CDesign> pattern(Pattern({1}));
        c.set(pattern.get());
        CDesign* floating = Pattern({1, 1});
        ReplaceFloatingCopy(floating);
        ASSERT_TRUE(Run([](HWND dialog, CModifyColoursDlg&) {
            EXPECT_EQ(GetFloatingCopy()->GetWidth(), 1);
            ClickSwatch(dialog, 769);
            ClickSwatch(dialog, 258);
            SimulateClick(GetDlgItem(dialog, IDOK));
        }));
        EXPECT_EQ(GetFloatingCopy(), floating) << "the floating copy is put back";
        std::unique_ptr<CDesign> edited(c.get());
        ASSERT_TRUE(edited);
        EXPECT_EQ(edited->GetCellAt(0, 0)->GetQuarter(0), 2);
        c.set(nullptr);
        CancelCurrentTool();
    }
}

} // namespace
