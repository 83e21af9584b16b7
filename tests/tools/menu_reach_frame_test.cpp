// Commands that users reach only through the menus and toolbars: the Undo
// menu with its step list, the view tools, Normal View and full screen,
// the knitting grid commands, the chart editors of Palette > Setup, the
// Object menu's alignment and the Satin Stitch button.
#include "design_edit_fixture.h"

#include "chart/chart_item.h"
#include "platform/framework/cmd_ui.h"
#include "shell/command_availability.h"
#include "shell/frame_toolbars.h"

#include <string>
#include <vector>

namespace {

class MenuReachTest : public DesignEditTest {
protected:
    // Whether the frame enables the command where the menus show it.
    bool IsEnabled(int id)
    {
        struct Recorder : CCmdUI {
            int enabled = -1;
            void Enable(BOOL on) override { enabled = on ? 1 : 0; }
        } item;
        item.m_nID = (UINT)id;
        frame->OnUpdateCommandUI(&item);
        return item.enabled != 0;
    }
    HMENU TopLevel(const std::string& text)
    {
        for (int i = 0; i < GetMenuItemCount(Menu()); ++i) {
            char buffer[40] = {};
            GetMenuString(Menu(), (UINT)i, buffer, sizeof buffer, MF_BYPOSITION);
            if (text == buffer)
                return GetSubMenu(Menu(), i);
        }
        return nullptr;
    }
    // The step names the Undo menu lists when the user opens it.
    std::vector<std::string> UndoSteps()
    {
        HMENU undo = TopLevel("&Undo");
        frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)undo, 0);
        std::vector<std::string> names;
        for (UINT id = 4870; id <= 4879; ++id) {
            char buffer[60] = {};
            if (GetMenuString(undo, id, buffer, sizeof buffer, MF_BYCOMMAND) > 0)
                names.push_back(buffer);
        }
        return names;
    }
};

TEST_F(MenuReachTest, EachDesignTypeOffersItsViewGridAndChartCommands)
{
    struct Case {
        int newCommand;
        std::vector<int> present;
        std::vector<int> absent;
    };
    const Case cases[] = {
        // cross stitch: view tools and the chart editors; no grid deletion
        {4093, {4170, 4078, 4074, 4334, 4053, 4054, 4266, 4168, 4747, 4755}, {4194, 4195, 4196, 4197, 4502}},
        // knitting: the grid commands; conversion charts do not apply
        {4094, {4194, 4195, 4196, 4197, 4170, 4053}, {4168, 4502}},
        // blackwork: Change Layer of Fill beside Change Layer by Area
        {4218, {4502, 4503, 4170}, {4194}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ChooseNewKnitting(c.newCommand));
        const std::set<int> ids = MenuIds();
        for (int id : c.present)
            EXPECT_TRUE(ids.count(id)) << "design " << c.newCommand << " lacks " << id;
        for (int id : c.absent)
            EXPECT_FALSE(ids.count(id)) << "design " << c.newCommand << " shows " << id;
    }
}

TEST_F(MenuReachTest, ViewAndGridToolsStartFromTheirMenuItems)
{
    ASSERT_TRUE(Choose(4078));
    EXPECT_EQ(GetCurrentToolId(), 2);
    ASSERT_TRUE(Choose(4074));
    EXPECT_EQ(GetCurrentToolId(), 1);
    ASSERT_TRUE(ChooseNewKnitting(4094));
    ASSERT_TRUE(Choose(4194));
    EXPECT_EQ(GetCurrentToolId(), 119);
    ASSERT_TRUE(Choose(4197));
    EXPECT_EQ(GetCurrentToolId(), 122);
}

TEST_F(MenuReachTest, TheUndoMenuListsTheStepsAndSwitchesUndoOnAndOff)
{
    Click(2, 2);
    Click(3, 3);
    const std::vector<std::string> steps = UndoSteps();
    ASSERT_EQ(steps.size(), 2u);
    HMENU undo = TopLevel("&Undo");
    EXPECT_TRUE(GetMenuState(undo, 4054, MF_BYCOMMAND) & MF_CHECKED);
    // Choosing the first step goes back to before the first stitch.
    ASSERT_TRUE(Choose(4870));
    EXPECT_EQ(*doc->GetCellAt(2, 2), CCell(0));
    EXPECT_EQ(*doc->GetCellAt(3, 3), CCell(0));

    ASSERT_TRUE(Choose(4053));
    EXPECT_TRUE(UndoSteps().empty());
    EXPECT_TRUE(GetMenuState(TopLevel("&Undo"), 4053, MF_BYCOMMAND) & MF_CHECKED);
    ASSERT_TRUE(Choose(4054));
    EXPECT_TRUE(GetMenuState(TopLevel("&Undo"), 4054, MF_BYCOMMAND) & MF_CHECKED);
}

// Object > Align on three 2 x 2 objects at columns 3, 8 and 14, rows 2, 5
// and 9: Left puts every left edge at 3; Space Down places rank r at
// 2 + r x (11 - 2 - 6) / 2 + the heights above it: tops 2, 5 and 9 (the
// span of 3 spare rows shared 1 and 2); Bottom puts every bottom edge at
// 11.
TEST_F(MenuReachTest, ObjectAlignMovesTheSelectedObjects)
{
    CChart source;
    source.AllocateGrid(2, 2);
    source.SetCellAt(0, 0, CCell(1));
    const int places[3][2] = {{3, 2}, {8, 5}, {14, 9}};
    for (const auto& place : places)
        doc->AddObject(place[0], place[1], new CObjectChart(source), 0, 1);
    // Properties has nothing to edit before a text object is selected.
    EXPECT_FALSE(IsEnabled(4428));
    ASSERT_TRUE(doc->SelectObjectsInRect(0, 0, 20, 20));
    EXPECT_FALSE(IsEnabled(4428));
    ASSERT_EQ(doc->GetSelectedObjectCount(), 3);
    ASSERT_TRUE(Choose(4738));
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(doc->GetObjectX(i), 3) << i;
    EXPECT_EQ(LastStepName(), "Align");
    ASSERT_TRUE(Choose(4743));
    EXPECT_EQ(doc->GetObjectY(0), 2);
    EXPECT_EQ(doc->GetObjectY(1), 5);
    EXPECT_EQ(doc->GetObjectY(2), 9);
    ASSERT_TRUE(Choose(4744));
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(doc->GetObjectY(i), 9) << i;
}

TEST_F(MenuReachTest, TheSatinStitchButtonSelectsTheSatinTool)
{
    CStitchesToolBar* stitches = frame->GetStitchesToolBar();
    ASSERT_FALSE(stitches->IsButtonHidden(4521));
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(4521, 0), 0);
    Pump();
    EXPECT_EQ(stitches->GetCurrentToolCommand(), 4521);
    EXPECT_EQ(GetCurrentToolId(), 159);
}

} // namespace
