// Menus per design type, toolbars per design type and the command states.
#include "shell_fixture.h"
#include "support/file_bytes.h"

#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "platform/base/global_memory.h"
#include "platform/framework/clipboard.h"
#include "platform/framework/cmd_ui.h"
#include "stitches/stitch_codes.h"
#include "stitches/stitch_command.h"
#include "chart/cell.h"
#include "shell/command_availability.h"
#include "foundation/view_settings.h"
#include "palette/strands_bar.h"
#include "platform/windows/control_messages.h"
#include "shell/info_bar.h"
#include "shell/tavel_app.h"
#include "shell/toolbar_buttons_dlg.h"
#include "tools/current_tool.h"
#include "view/colour_codes.h"
#include "view/tavel_view.h"

#include <algorithm>

namespace {

// Records what the update handler set.
struct StateRecorder : CCmdUI {
    int enabled = -1;
    int checked = -1;
    std::string text;
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    void SetCheck(int check) override { checked = check; }
    void SetText(LPCSTR t) override { text = t; }
};

class MenusTest : public ShellTest {
protected:
    StateRecorder StateOf(int id, bool asMenuItem = false)
    {
        StateRecorder item;
        item.m_nID = (UINT)id;
        CMenu dummy;
        if (asMenuItem)
            item.m_pMenu = &dummy;
        frame->OnUpdateCommandUI(&item);
        return item;
    }

    bool HasTopLevel(const char* text) const
    {
        const std::vector<std::string> texts = TopLevelTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // No submenu begins or ends with a separator or holds two in a row.
    static void ExpectTidy(HMENU menu)
    {
        const int count = GetMenuItemCount(menu);
        for (int i = 0; i < count; ++i) {
            const bool separator = !GetSubMenu(menu, i) && (GetMenuState(menu, (UINT)i, MF_BYPOSITION) & MF_SEPARATOR);
            if (separator) {
                EXPECT_NE(i, 0);
                EXPECT_NE(i, count - 1);
                if (i > 0 && !GetSubMenu(menu, i - 1)) {
                    EXPECT_FALSE(GetMenuState(menu, (UINT)(i - 1), MF_BYPOSITION) & MF_SEPARATOR);
                }
            }
            if (HMENU sub = GetSubMenu(menu, i)) {
                EXPECT_GT(GetMenuItemCount(sub), 0);
                ExpectTidy(sub);
            }
        }
    }
};

TEST_F(MenusTest, WithoutADesignTheFrameMenuOffersNewAndOpen)
{
    const std::set<int> ids = MenuIds();
    EXPECT_TRUE(ids.count(4001));
    EXPECT_TRUE(ids.count(4009));
    // Save needs a design; the recent designs, which reopen one, do not.
    for (int id : {4002, 4003, 4004})
        EXPECT_FALSE(ids.count(id)) << id;
    // The New popup heads the File menu with the thirteen kinds of design,
    // a separator, the page layout and the thread organiser.
    HMENU file = GetSubMenu(Menu(), 0);
    char text[50] = {};
    GetMenuString(file, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "New");
    HMENU newMenu = GetSubMenu(file, 0);
    ASSERT_NE(newMenu, nullptr);
    ASSERT_EQ(GetMenuItemCount(newMenu), 16);
    EXPECT_EQ(GetMenuItemID(newMenu, 0), 4093u);
    EXPECT_TRUE(GetMenuState(newMenu, 13, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(newMenu, 14), 4307u);
    EXPECT_EQ(GetMenuItemID(newMenu, 15), 4322u);
    ExpectTidy(Menu());
}

TEST_F(MenusTest, EachDesignTypeShowsTheCommandsThatApplyToIt)
{
    struct Case {
        int newCommand;
        std::vector<int> present;
        std::vector<int> absent;
        const char* typeMenu;
    };
    const Case cases[] = {
        // cross stitch, with its pictures, backstitch sections and outlines
        // and clone tools
        {4093,
         {4002, 4003, 4004, 4228, 4089, 4090, 4134, 4030, 4007, 4169, 4324, 4525, 4526, 4527, 4098, 4770, 4255, 4014,
          4443, 4263, 4018, 4019, 4461, 4147, 4148, 4149, 4239, 4240, 4244},
         {4229, 4201, 4031, 4032, 4290, 4736, 4220, 4221, 4222, 4300, 4301, 4360, 4708, 4709, 4710, 4758}, nullptr},
        // knitting, with embroidery sections and outlines
        {4094, {4229, 4031, 4032, 4030, 4135, 4736, 4220, 4221, 4222, 4223, 4224, 4758},
         {4228, 4201, 4134, 4018, 4019, 4147, 4461}, nullptr},
        // blackwork
        {4218, {4201, 4262, 4134}, {4228, 4229, 4031}, nullptr},
        // needlepoint, hardanger, crochet keep their own menu
        {4180, {4089}, {4134, 4201}, "Needlepoint"},
        {4200, {4089}, {4201}, "Hardanger"},
        {4199, {4031, 4032, 4030, 4135, 4220, 4221, 4222, 4223, 4224}, {4134, 4201, 4736, 4018, 4758}, "Crochet"},
        // punched card: no grid, no flood fill, layers
        {4145, {4201, 4262}, {4089, 4090, 4030}, nullptr},
        // lace: no palette setup, crop and extend stay; gimp sections and
        // its own Draw Motif
        {4302, {4273, 4274, 4089, 4324, 4374, 4437, 4300, 4301, 4360, 4461, 4255},
         {4007, 4063, 4112, 4113, 4169, 4525, 4526, 4527, 4014, 4018, 4098, 4239}, nullptr},
        // long stitch: no drawn shapes or clones; long stitch sections
        {4514, {4089, 4708, 4709, 4710}, {4023, 4025, 4027, 4142, 4018, 4461, 4239}, nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ChooseNewKnitting(c.newCommand));
        const std::set<int> ids = MenuIds();
        for (int id : c.present)
            EXPECT_TRUE(ids.count(id)) << "design " << c.newCommand << " lacks " << id;
        for (int id : c.absent)
            EXPECT_FALSE(ids.count(id)) << "design " << c.newCommand << " shows " << id;
        for (const char* menu : {"Needlepoint", "Hardanger", "Crochet"})
            EXPECT_EQ(HasTopLevel(menu), c.typeMenu && std::string(menu) == c.typeMenu)
                << "design " << c.newCommand << " menu " << menu;
        // Whatever the menu shows applies, and nothing is left greyed for
        // not applying.
        for (int id : ids)
            EXPECT_TRUE(IsCommandAvailable(id)) << "design " << c.newCommand << " shows " << id;
        ExpectTidy(Menu());
        GetActiveDocument()->OnCloseDocument();
        Pump();
    }
}

// Motif > Draw Motif of a lace design asks for a lace motif file, which a
// lace design could not open before the command was on its menu.
TEST_F(MenusTest, DrawMotifOfALaceDesignAsksForALaceMotif)
{
    ASSERT_TRUE(Choose(4302));
    FileDialogAnswers files;
    ModalRecorder recorder(files.Hook());
    ASSERT_TRUE(Choose(4360));
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_FALSE(files.asked[0].save);
    EXPECT_EQ(files.asked[0].filters.at(0).label, "Lace Motif Files (*.LSY)");
}

TEST_F(MenusTest, CommandsAreAvailableByTheirDesignTypes)
{
    // Rows of the availability table that menus alone do not show: spray
    // stitches leave out only page layouts; Acquire and Select Source ask
    // only for the imaging control; Properties and Reduce Jumps apply to
    // every design; Set Stitch Counts to knitting and garments alone.
    const bool imaging = CanUseImagingControl() != FALSE;
    const struct {
        int newCommand;
        int id;
        bool available;
    } cases[] = {
        {4302, 4374, true}, {4302, 4437, true}, {4307, 4374, false}, {4307, 4437, false},
        {4302, 4100, imaging}, {4302, 4101, imaging}, {4093, 4100, imaging},
        {4307, 4528, true}, {4093, 4528, true}, {4093, 4336, true}, {4307, 4336, true},
        {4199, 4736, false}, {4094, 4736, true}, {4093, 4525, true}, {4302, 4525, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ChooseNewKnitting(c.newCommand));
        EXPECT_EQ(IsCommandAvailable(c.id) != FALSE, c.available) << c.id << " in design " << c.newCommand;
        GetActiveDocument()->OnCloseDocument();
        Pump();
    }
}

TEST_F(MenusTest, ThreeRebuildRequestsGiveOneRebuild)
{
    ASSERT_TRUE(Choose(4093));
    int rebuilds = 0;
    PostMenuRebuild();
    PostMenuRebuild();
    PostMenuRebuild();
    MSG msg;
    // Three requests, then one rebuild: the posted 4999s turn into one 4998.
    while (PeekMessage(&msg, frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
        if (LOWORD(msg.wParam) == 4998)
            ++rebuilds;
        DispatchMessage(&msg);
    }
    while (PeekMessage(&msg, frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
        if (LOWORD(msg.wParam) == 4998)
            ++rebuilds;
        DispatchMessage(&msg);
    }
    EXPECT_EQ(rebuilds, 1);
}

// The layer bar checks the current layer's button and the stitches bar the
// current tool's, each alone: the one chosen last from the menu or the bar.
TEST_F(MenusTest, ToolbarsCheckTheCurrentLayerAndToolAlone)
{
    const auto checked = [](CFrameToolBar* bar) {
        std::vector<int> indexes;
        for (int index = 0; index < bar->GetCount(); ++index)
            if (bar->GetButtonStyle(index) & TBBS_CHECKED)
                indexes.push_back(index);
        return indexes;
    };
    ASSERT_TRUE(Choose(4218));
    CLayerToolBar* layers = frame->GetLayerToolBar();
    // The layer buttons' commands, as the bar sends them: layer 2 is button 2.
    SendMessage(frame->m_hWnd, WM_COMMAND, MAKEWPARAM(4202 + 2, 0), 0);
    EXPECT_EQ(checked(layers), std::vector<int>{2});
    SendMessage(frame->m_hWnd, WM_COMMAND, MAKEWPARAM(4202 + 5, 0), 0);
    EXPECT_EQ(checked(layers), std::vector<int>{5});

    CStitchesToolBar* stitches = frame->GetStitchesToolBar();
    const int first = stitches->CommandToIndex((UINT)stitches->GetCurrentToolCommand());
    ASSERT_GE(first, 0);
    EXPECT_EQ(checked(stitches), std::vector<int>{first});
    int other = -1;
    for (int index = 0; index < stitches->GetCount() && other < 0; ++index)
        if (index != first && !(stitches->GetButtonStyle(index) & (TBBS_SEPARATOR | TBBS_HIDDEN)))
            other = index;
    ASSERT_GE(other, 0);
    stitches->SelectToolCommand((int)stitches->GetItemID(other), 0);
    EXPECT_EQ(checked(stitches), std::vector<int>{other});
}

TEST_F(MenusTest, ToolbarsShowTheButtonsOfTheDesignType)
{
    ASSERT_TRUE(Choose(4218));
    EXPECT_FALSE(frame->GetStandardToolBar().IsButtonHidden(4134));
    EXPECT_TRUE(frame->GetStandardToolBar().IsButtonHidden(4030));
    EXPECT_TRUE(frame->GetLayerToolBar()->IsVisible());
    // Strand counts apply to blackwork only: its bar shows there alone.
    EXPECT_TRUE(frame->GetStrandsBar()->IsVisible());
    GetActiveDocument()->OnCloseDocument();
    Pump();

    ASSERT_TRUE(Choose(4093));
    EXPECT_TRUE(frame->GetStandardToolBar().IsButtonHidden(4134));
    EXPECT_FALSE(frame->GetStandardToolBar().IsButtonHidden(4030));
    // The imaging control is there: Acquire is offered.
    EXPECT_FALSE(frame->GetStandardToolBar().IsButtonHidden(4100));
    EXPECT_FALSE(frame->GetLayerToolBar()->IsVisible());
    EXPECT_FALSE(frame->GetStrandsBar()->IsVisible());
    CStitchesToolBar* stitches = frame->GetStitchesToolBar();
    EXPECT_TRUE(stitches->IsVisible());
    EXPECT_FALSE(stitches->IsButtonHidden(4389));
    EXPECT_TRUE(stitches->IsButtonHidden(4219));
    EXPECT_TRUE(stitches->IsButtonHidden(4284));
    EXPECT_EQ(stitches->GetCurrentToolCommand(), 4389);

    ASSERT_TRUE(ChooseNewKnitting(4094));
    for (int id : {4219, 4186, 4187, 4188, 4189, 4190, 4191})
        EXPECT_FALSE(stitches->IsButtonHidden(id)) << id;
    EXPECT_TRUE(stitches->IsButtonHidden(4389));
    EXPECT_EQ(stitches->GetCurrentToolCommand(), 4219);

    ASSERT_TRUE(Choose(4302));
    for (int id : {4284, 4285, 4286, 4287, 4288, 4294, 4418, 4419, 4420, 4421, 4422})
        EXPECT_FALSE(stitches->IsButtonHidden(id)) << id;
    EXPECT_EQ(stitches->GetCurrentToolCommand(), 4284);
}

// A toolbar layout saved while a blackwork design showed its strands bar is
// loaded again for the next ordinary design when the window system reports
// its activation late, after the menus were rebuilt: the bar stays with
// blackwork.
TEST_F(MenusTest, ALateLoadedLayoutDoesNotBringTheStrandsBarToOtherDesigns)
{
    ASSERT_TRUE(Choose(4218));
    CTavelDoc* blackwork = GetActiveDocument();
    ASSERT_TRUE(frame->GetStrandsBar()->IsVisible());
    // Leaving the blackwork design keeps its layout, strands bar shown.
    frame->OnActiveDocumentChanged(blackwork, nullptr);
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* cross = GetActiveDocument();
    ASSERT_EQ(cross->GetDesignType(), 1);
    EXPECT_FALSE(frame->GetStrandsBar()->IsVisible());
    frame->OnActiveDocumentChanged(nullptr, cross);
    EXPECT_FALSE(frame->GetStrandsBar()->IsVisible());
    // The layouts made up here are not left for later tests of the process.
    for (const char* key : {"TS80bLevel", "TS80NullLevel"})
        DeleteSetting("Toolbars", key);
}

TEST_F(MenusTest, DocumentToolbarsHideWithoutADesignAndComeBackAsTheyWere)
{
    ASSERT_TRUE(Choose(4093));
    CDocToolBar& file = frame->GetDocToolBar(CMainFrame::kFileBar);
    CDocToolBar& edit = frame->GetDocToolBar(CMainFrame::kEditBar);
    ASSERT_TRUE(Choose(4275)); // show the File toolbar
    EXPECT_TRUE(file.IsVisible());
    EXPECT_FALSE(edit.IsVisible());
    GetActiveDocument()->OnCloseDocument();
    Pump();
    EXPECT_FALSE(file.IsVisible());
    ASSERT_TRUE(Choose(4093));
    EXPECT_TRUE(file.IsVisible());
    EXPECT_FALSE(edit.IsVisible());
    // The View menu's item is checked by the bar's visibility.
    EXPECT_EQ(StateOf(4275).checked, 1);
    EXPECT_EQ(StateOf(4276).checked, 0);
}

TEST_F(MenusTest, StateRulesEnableDisableAndCheck)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();

    SetGridShown(TRUE);
    EXPECT_EQ(StateOf(4089).checked, 1);
    EXPECT_EQ(StateOf(4090).checked, 0);
    SetGridShown(FALSE);
    EXPECT_EQ(StateOf(4089).checked, 0);
    EXPECT_EQ(StateOf(4090).checked, 1);
    SetGridShown(TRUE);

    // Rectangular aspect: only when the counts differ by more than 1 %.
    document->GetPrintOptions().SetFabricCountAcross(14.0);
    document->GetPrintOptions().SetFabricCountDown(16.0);
    EXPECT_EQ(StateOf(4031).enabled, 1);
    document->GetPrintOptions().SetFabricCountDown(14.1);
    EXPECT_EQ(StateOf(4031).enabled, 0);

    // Save and Save As: not for card templates; template saving only there.
    EXPECT_EQ(StateOf(4002).enabled, 1);
    EXPECT_EQ(StateOf(4068).enabled, 0);
    document->SetTemplate(1);
    EXPECT_EQ(StateOf(4002).enabled, 0);
    EXPECT_EQ(StateOf(4003).enabled, 0);
    EXPECT_EQ(StateOf(4068).enabled, 1);
    document->SetTemplate(0);

    // The work area: palette commands and crop need the whole design.
    EXPECT_EQ(StateOf(4460).enabled, 0);
    EXPECT_EQ(StateOf(4273).enabled, 1);
    EXPECT_EQ(StateOf(4063).enabled, 1);
    document->SetWorkArea(0, 0, 10, 10);
    EXPECT_EQ(StateOf(4460).enabled, 1);
    EXPECT_EQ(StateOf(4273).enabled, 0);
    EXPECT_EQ(StateOf(4063).enabled, 0);
    document->ResetWorkArea();

    // Change to Spray / Change to Fill follows the clone tool.
    SetCurrentTool(4, 40, 0);
    StateRecorder clone = StateOf(4244, true);
    EXPECT_EQ(clone.enabled, 1);
    EXPECT_EQ(clone.text, "Change to Fill");
    SetCurrentTool(4, 42, 0);
    EXPECT_EQ(StateOf(4244, true).text, "Change to Spray");
    SetCurrentTool(4, 1, 0);
    clone = StateOf(4244, true);
    EXPECT_EQ(clone.enabled, 0);
    EXPECT_EQ(clone.text, "");

    // View Designs needs a design window that is not minimised.
    EXPECT_EQ(StateOf(4384).enabled, 1);
    frame->MDIGetActive()->ShowWindow(SW_MINIMIZE);
    EXPECT_EQ(StateOf(4384).enabled, 0);
}

// The fabric chart commands (Edit and Set Up Fabric Charts) are offered
// only when both fabric chart lists are in the program folder; none is
// shipped.
TEST_F(MenusTest, FabricChartCommandsNeedBothFabricListsInstalled)
{
    ASSERT_TRUE(Choose(4093));
    const std::string folder = TestProgramFolder() + "/";
    for (int id : {4308, 4309})
        EXPECT_FALSE(IsCommandAvailable(id)) << id << " without either list";
    WriteFileBytes(folder + "FFLAIR.LST", "");
    for (int id : {4308, 4309})
        EXPECT_FALSE(IsCommandAvailable(id)) << id << " with one list";
    WriteFileBytes(folder + "FSTONE.LST", "");
    for (int id : {4308, 4309})
        EXPECT_TRUE(IsCommandAvailable(id)) << id << " with both lists";
}

TEST_F(MenusTest, CheckMarksFollowWhatTheViewShows)
{
    ASSERT_TRUE(Choose(4093));
    // A cross-stitch design always has square cells.
    EXPECT_EQ(StateOf(4031).checked, 0);
    EXPECT_EQ(StateOf(4032).checked, 1);

    const BOOL alternate = IsAlternateGrid(), jumps = AreJumpsShown();
    for (BOOL on : {TRUE, FALSE}) {
        SetAlternateGrid(on);
        SetJumpsShown(on);
        EXPECT_EQ(StateOf(4501).checked, on ? 1 : 0);
        EXPECT_EQ(StateOf(4523).checked, on ? 1 : 0);
        EXPECT_EQ(StateOf(4524).checked, on ? 0 : 1);
    }
    SetAlternateGrid(alternate);
    SetJumpsShown(jumps);

    // Each snapping command checks only itself once chosen.
    for (int chosen : {4296, 4295, 4290, 4297}) {
        SetSnapMode(chosen);
        for (int id : {4290, 4295, 4296, 4297})
            EXPECT_EQ(StateOf(id).checked, id == chosen ? 1 : 0) << chosen << " " << id;
    }

    // The strands bar's item follows the bar, both ways.
    CStrandsBar* strands = frame->GetStrandsBar();
    ASSERT_TRUE(strands && strands->m_hWnd);
    const bool shown = strands->IsVisible();
    EXPECT_EQ(StateOf(4711).checked, shown ? 1 : 0);
    strands->ToggleVisible();
    EXPECT_EQ(StateOf(4711).checked, shown ? 0 : 1);
    strands->ToggleVisible();
}

// Lace designs choose their snapping from View > Snap to..., whose items
// run None, Pins, Grid, Grid and Pins; other designs have no such submenu.
TEST_F(MenusTest, LaceDesignsSnapFromTheViewMenu)
{
    auto snapItems = [this]() {
        std::vector<int> ids;
        HMENU menu = Menu();
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[100] = {};
            GetMenuString(menu, (UINT)i, text, sizeof text, MF_BYPOSITION);
            if (std::string(text) != "&View")
                continue;
            HMENU view = GetSubMenu(menu, i);
            for (int j = 0; j < GetMenuItemCount(view); ++j) {
                GetMenuString(view, (UINT)j, text, sizeof text, MF_BYPOSITION);
                if (HMENU snap = GetSubMenu(view, j); snap && std::string(text) == "S&nap to...")
                    for (int k = 0; k < GetMenuItemCount(snap); ++k)
                        ids.push_back((int)GetMenuItemID(snap, k));
            }
        }
        return ids;
    };
    ASSERT_TRUE(Choose(4093));
    EXPECT_TRUE(snapItems().empty());
    ASSERT_TRUE(Choose(4302));
    EXPECT_EQ(snapItems(), (std::vector<int>{4290, 4295, 4296, 4297}));
    const int mode = GetSnapMode();
    ASSERT_TRUE(Choose(4295));
    EXPECT_EQ(GetSnapMode(), 2);
    ASSERT_TRUE(Choose(4290));
    EXPECT_EQ(GetSnapMode(), 0);
    SetSnapMode(mode == 0 ? 4290 : mode == 1 ? 4296 : mode == 2 ? 4295 : 4297);
}

TEST_F(MenusTest, AKnittedDesignWithRectangularStitchesChecksRectangular)
{
    ASSERT_TRUE(ChooseNewKnitting(4094));
    CTavelDoc* document = GetActiveDocument();
    document->SetRectangularAspect(1);
    EXPECT_EQ(StateOf(4031).checked, 1);
    EXPECT_EQ(StateOf(4032).checked, 0);
    document->SetRectangularAspect(0);
    EXPECT_EQ(StateOf(4031).checked, 0);
    EXPECT_EQ(StateOf(4032).checked, 1);
}

TEST_F(MenusTest, PasteBlendCropChangeStitchAndMergeFollowTheirConditions)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();

    // Paste needs a design or a picture on the clipboard.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(StateOf(4013).enabled, 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
    SetClipboardData(RegisterClipboardFormat("TavelleDemoData"), block);
    CloseClipboard();
    EXPECT_EQ(StateOf(4013).enabled, 1);

    // Blends mix threads, never a bead.
    SetCurrentStitchCode(0x1111);
    EXPECT_EQ(StateOf(4268).enabled, 1);
    EXPECT_EQ(StateOf(4269).enabled, 1);
    document->GetColourRef(document->GetChartName(), GetCurrentDrawingColour()).SetIsBead(TRUE);
    EXPECT_EQ(StateOf(4268).enabled, 0);
    EXPECT_EQ(StateOf(4269).enabled, 0);
    document->GetColourRef(document->GetChartName(), GetCurrentDrawingColour()).SetIsBead(FALSE);

    // Change Stitch Type: not for lines, beads, or the two special codes.
    struct Case {
        int code;
        int enabled;
    } cases[] = {{0x1111, 1}, {0x0101, 1}, {0xFFF3, 0}, {0xFFD1, 0}, {0xFFFF, 0}, {0xFFF8, 0}};
    for (const Case& c : cases) {
        SetCurrentStitchCode(c.code);
        EXPECT_EQ(StateOf(4440).enabled, c.enabled) << std::hex << c.code;
    }
    SetCurrentStitchCode(0x1111);

    // Merge Conversions needs the settings of a conversion.
    EXPECT_EQ(StateOf(4445).enabled, 0);
}

TEST_F(MenusTest, CropAndExtendAreOffForLaceOutlinesOfFixedSize)
{
    ASSERT_TRUE(Choose(4302));
    CTavelDoc* document = GetActiveDocument();
    for (int shape = 0; shape <= 6; ++shape) {
        document->SetOutlineShape(shape);
        const int expected = shape == 0 || shape == 2 ? 0 : 1;
        EXPECT_EQ(StateOf(4273).enabled, expected) << shape;
        EXPECT_EQ(StateOf(4274).enabled, expected) << shape;
    }
}

TEST_F(MenusTest, TheMenuShowsTheStatesWhenItOpens)
{
    ASSERT_TRUE(Choose(4093));
    GetActiveDocument()->SetTemplate(1);
    SetGridShown(FALSE);
    // Opening the View menu asks the frame for its items' states.
    HMENU menu = Menu();
    HMENU view = nullptr;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[40] = {};
        GetMenuString(menu, (UINT)i, text, sizeof text, MF_BYPOSITION);
        if (std::string(text) == "&View")
            view = GetSubMenu(menu, i);
    }
    ASSERT_NE(view, nullptr);
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)view, 0);
    // Grid On and Off sit in View > Grid, which asks when it opens.
    HMENU grid = nullptr;
    for (int i = 0; i < GetMenuItemCount(view); ++i)
        if (HMENU popup = GetSubMenu(view, i); popup && GetMenuState(popup, 4090, MF_BYCOMMAND) != (UINT)-1)
            grid = popup;
    ASSERT_NE(grid, nullptr);
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)grid, 0);
    EXPECT_TRUE(GetMenuState(grid, 4090, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(grid, 4089, MF_BYCOMMAND) & MF_CHECKED);
    SetGridShown(TRUE);
}

TEST_F(MenusTest, ToolbarLayoutsAreKeptPerKindOfDesign)
{
    ASSERT_TRUE(Choose(4093));
    GetActiveDocument()->OnCloseDocument();
    Pump();
    // Leaving the ordinary design saved its layout.
    EXPECT_EQ(GetSettingInt("Toolbars", "TS80bLevel", 0), 3);
    EXPECT_EQ(GetToolbarProfileName(nullptr), CString("TS80Null"));

    // A load that never finished is not tried again.
    WriteSettingInt("Toolbars", "TS80NullLevel", 3);
    WriteSettingInt("Toolbars", "TS80Null", 1);
    {
        ExpectMessageBox box("Failed to load toolbar status previously - resetting toolbars", IDOK);
        frame->LoadToolbarLayout(nullptr);
    }
    EXPECT_EQ(GetSettingInt("Toolbars", "TS80Null", -1), 0);
    // A finished one loads and clears its marker.
    frame->LoadToolbarLayout(nullptr);
    EXPECT_EQ(GetSettingInt("Toolbars", "TS80Null", -1), 0);
}

// On a palette screen the design's colours are palette-relative while the
// program is in front; when its frame gives way to another program's
// window (no window of its own), they are plain RGB until it comes back.
TEST_F(MenusTest, ThePaletteGivesWayWhileTheProgramIsInTheBackground)
{
    const BOOL trueColour = IsTrueColourScreen();
    SetTrueColourScreen(FALSE);
    const BOOL indexMode = SetPaletteIndexMode(TRUE);
    const auto paletteRelative = [] { return (ColourIndexToColorRef(5) & 0xFF000000) == 0x01000000; };
    EXPECT_TRUE(paletteRelative());
    frame->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(paletteRelative());
    frame->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(paletteRelative());
    SetPaletteIndexMode(indexMode);
    SetTrueColourScreen(trueColour);
}

// Pick Stitch (4263) on a three-quarter stitch (every quarter but the
// bottom right, command 4395 by its menu) makes that stitch the one drawn
// next, not only the checked button; the pick tool stays for the next
// pick.
TEST_F(MenusTest, APickedStitchIsTheStitchDrawnNext)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    document->SetCellAt(5, 5, CCell(1, 1, 1, 0));
    ASSERT_NE(GetRememberedStitchCommand(), 4395);
    ASSERT_TRUE(Choose(4263));
    CTavelView* view = GetActiveView();
    ASSERT_NE(view, nullptr);
    SimulateClickAt(view->m_hWnd, view->CellToPixelX(5) + 2, view->CellToPixelY(5) + 2);
    Pump();
    EXPECT_EQ(frame->GetStitchesToolBar()->GetCurrentToolCommand(), 4395);
    EXPECT_EQ(GetRememberedStitchCommand(), 4395);
    EXPECT_EQ(GetCurrentToolId(), 58);
}

// A new page layout comes up with the bars of its own kind: the design's
// bars are put away as the design's when it opens, and what the user
// changes in the layout stays the layout's.
TEST_F(MenusTest, ANewPageLayoutTakesItsOwnBarsAndLeavesTheDesignItsOwn)
{
    CFrameToolBar& bar = frame->GetStandardToolBar();
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* design = GetActiveDocument();
    ASSERT_TRUE(bar.IsVisible());
    // View > General Toolbar hides the standard bar in the design.
    ASSERT_TRUE(Choose(4260));
    ASSERT_FALSE(bar.IsVisible());
    ASSERT_TRUE(Choose(4307));
    CTavelDoc* layout = GetActiveDocument();
    ASSERT_NE(layout, design);
    ASSERT_EQ(layout->GetDesignType(), 0x4000);
    // The layout shows the bar again.
    if (!bar.IsVisible())
        ASSERT_TRUE(Choose(4260));
    ASSERT_TRUE(bar.IsVisible());
    // The user brings each window to the front in turn.
    const auto bringToFront = [this](CTavelDoc* document) {
        POSITION position = document->GetFirstViewPosition();
        CView* view = document->GetNextView(position);
        ASSERT_NE(view, nullptr);
        frame->MDIActivate(view->GetParentFrame());
        Pump();
        ASSERT_EQ(GetActiveDocument(), document);
    };
    ASSERT_NO_FATAL_FAILURE(bringToFront(design));
    EXPECT_FALSE(bar.IsVisible());
    ASSERT_NO_FATAL_FAILURE(bringToFront(layout));
    EXPECT_TRUE(bar.IsVisible());
}

// Layouts are saved when the design gives way to another kind (here none)
// and when the program closes, but written only when the bars changed; a
// bar the user moves keeps its place across a restart.
TEST_F(MenusTest, ToolbarLayoutsAreWrittenOnlyWhenChangedAndKeepMovedBarsAcrossARestart)
{
    CWinApp* program = AfxGetApp();
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(Choose(4093));
    ASSERT_TRUE(Choose(4070));
    ASSERT_EQ(GetSettingInt("Toolbars", "TS80bLevel", 0), 3);
    // A mark in the design's profile where a save writes 0 (its first bar
    // is docked): it stays while nothing moves.
    program->WriteProfileInt("TS80b-Bar0", "X", 4321);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Choose(4093));
        ASSERT_TRUE(Choose(4070));
    }
    EXPECT_EQ(program->GetProfileInt("TS80b-Bar0", "X", 0), 4321);

    // A saved design, and the standard toolbar dragged by its gripper into
    // the middle of the frame, where it floats; closing the program saves
    // that.
    ASSERT_TRUE(Choose(4093));
    const std::string path = ProgramFile("layout.wxs");
    {
        FileDialogAnswers files;
        files.answers = {{path}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4003));
    }
    CFrameToolBar& standard = frame->GetStandardToolBar();
    ASSERT_FALSE(standard.IsFloating());
    const CPoint grip = standard.GetGripperRect().CenterPoint();
    RECT client{};
    frame->GetClientRect(&client);
    POINT drop{client.right / 2, client.bottom / 2};
    ::ClientToScreen(frame->m_hWnd, &drop);
    ::ScreenToClient(standard.m_hWnd, &drop);
    const LPARAM dropAt = MAKELPARAM((WORD)(short)drop.x, (WORD)(short)drop.y);
    standard.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.x, grip.y));
    standard.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, dropAt);
    standard.SendMessage(WM_LBUTTONUP, 0, dropAt);
    ASSERT_TRUE(standard.IsFloating());
    RECT floated{};
    ::GetWindowRect(standard.GetFloatingWindow(), &floated);
    frame->SendMessage(WM_CLOSE, 0, 0);
    Pump();
    frame = nullptr;
    EXPECT_NE(program->GetProfileInt("TS80b-Bar0", "X", 0), 4321);

    // The next start with the design on the command line: the first timer
    // tick, which the start gives, brings the design's layout back.
    ShellTest::TearDown();
    StartProgram({path});
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(GetActiveDocument(), nullptr);
    CFrameToolBar& restarted = frame->GetStandardToolBar();
    ASSERT_TRUE(restarted.IsFloating());
    RECT restored{};
    ::GetWindowRect(restarted.GetFloatingWindow(), &restored);
    EXPECT_EQ(restored.left, floated.left);
    EXPECT_EQ(restored.top, floated.top);
}

TEST_F(MenusTest, StartUpRestoresTheGridAndJumpStitchDisplay)
{
    const BOOL alternate = IsAlternateGrid(), jumps = AreJumpsShown();
    // The settings say on while the running program shows them off.
    SetAlternateGrid(FALSE);
    SetJumpsShown(FALSE);
    SetAlternateGridSetting(1);
    SetDisplayJumps(1);
    ShellTest::TearDown();
    StartProgram({});
    EXPECT_TRUE(IsAlternateGrid());
    EXPECT_TRUE(AreJumpsShown());
    SetAlternateGrid(alternate);
    SetJumpsShown(jumps);
}

TEST_F(MenusTest, FunctionKeysPostOnlyCommandsThatApply)
{
    ASSERT_TRUE(ChooseNewKnitting(4094)); // knitting: F5 has no command
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    FrameKeyDown(VK_F1 + 4, 1, 0);
    EXPECT_FALSE(PeekMessage(&msg, frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
    FrameKeyDown(VK_F1 + 1, 1, 0);
    ASSERT_TRUE(PeekMessage(&msg, frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), 4219);
}

// F1 to F9 post the command of their column of the function-key table:
// normal designs, knitting (F5 to F9 none) and lace (F1 none: its table
// entry is 0). A command the design kind does not offer is not posted:
// F9's Corner (4291) belongs to lace designs only, so F9 in a cross-stitch
// design posts nothing.
TEST_F(MenusTest, FunctionKeysFollowTheTableOfTheDesignKind)
{
    struct Case {
        int newCommand;
        int commands[9]; // F1 .. F9, -1 none
    } const cases[] = {
        {4093, {4072, 4389, 4137, 4390, 4391, 4392, 4393, 4394, -1}},
        {4094, {4072, 4219, 4189, 4190, -1, -1, -1, -1, -1}},
        {4302, {-1, 4284, 4285, 4286, 4287, 4288, 4294, 4418, 4419}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ChooseNewKnitting(c.newCommand)) << c.newCommand;
        for (int f = 0; f < 9; ++f) {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            const int expected = c.commands[f];
            if (expected != -1)
                ASSERT_TRUE(IsCommandAvailable(expected)) << expected;
            FrameKeyDown(VK_F1 + f, 1, 0);
            const bool posted = PeekMessage(&msg, frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE) != FALSE;
            EXPECT_EQ(posted ? (int)LOWORD(msg.wParam) : -1, expected) << "F" << f + 1 << " in " << c.newCommand;
        }
    }
}

} // namespace

namespace {

TEST_F(MenusTest, ToolbarButtonsDialogSwitchesButtonsOffForEveryDesign)
{
    ASSERT_TRUE(Choose(4093));
    ASSERT_FALSE(frame->GetStandardToolBar().IsButtonHidden(4002));
    int tabs = 0;
    ModalRecorder recorder([&tabs](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 285)
            return std::nullopt;
        auto* dialog = static_cast<CToolbarButtonsDlg*>(request.data);
        tabs = (int)SendMessage(GetDlgItem(request.window, 1643), TCM_GETITEMCOUNT, 0, 0);
        // The General tab lists the standard toolbar with each line's tip.
        const std::vector<int>& commands = dialog->GetCommands(0);
        const auto at = std::find(commands.begin(), commands.end(), 4002);
        EXPECT_NE(at, commands.end());
        const int line = (int)(at - commands.begin());
        char text[100] = {};
        dialog->GetList(0).GetText(line, text);
        EXPECT_STREQ(text, "Save");
        EXPECT_EQ(dialog->GetList(0).GetCheck(line), 1);
        EXPECT_TRUE(dialog->GetList(0).IsEnabled(line));
        // The stitch types a cross-stitch design cannot use are greyed.
        const std::vector<int>& stitches = dialog->GetCommands(1);
        for (int command : {4389, 4219, 4233, 4509}) {
            const auto stitch = std::find(stitches.begin(), stitches.end(), command);
            if (stitch == stitches.end()) {
                ADD_FAILURE() << command << " is not listed";
                continue;
            }
            EXPECT_EQ(dialog->GetList(1).IsEnabled((int)(stitch - stitches.begin())) != FALSE, command == 4389)
                << command;
        }
        dialog->GetList(0).SetCheck(line, 0);
        SendMessage(request.window, WM_COMMAND, IDOK, 0);
        return IDOK;
    });
    ASSERT_TRUE(Choose(4259));
    // No Layers tab in a cross-stitch design.
    EXPECT_EQ(tabs, 16);
    EXPECT_EQ(GetToolbarItemVisible(4002, TRUE), 0);
    EXPECT_TRUE(frame->GetStandardToolBar().IsButtonHidden(4002));
    ASSERT_TRUE(Choose(4218));
    EXPECT_TRUE(frame->GetStandardToolBar().IsButtonHidden(4002));
    SetToolbarItemVisible(4002, TRUE, 1);
}

} // namespace

// A page layout has no stitches to pick: opened from the command line it
// shows the bars a new layout shows, with no empty stitch toolbar row,
// though the layout's saved bar layout is loaded after its menus are built.
TEST_F(MenusTest, ALayoutOnTheCommandLineShowsTheBarsOfANewLayout)
{
    ASSERT_TRUE(Choose(4307));
    ASSERT_EQ(GetActiveDocument()->GetDesignType(), 0x4000);
    auto barsShown = [this] {
        std::vector<bool> shown = {frame->GetStitchesToolBar()->IsVisible() != FALSE,
                                   frame->GetStandardToolBar().IsVisible() != FALSE};
        for (int bar = 0; bar < CMainFrame::kDocBarCount; ++bar)
            shown.push_back(frame->GetDocToolBar((CMainFrame::DocBar)bar).IsVisible() != FALSE);
        return shown;
    };
    const std::vector<bool> fromNew = barsShown();
    EXPECT_FALSE(fromNew[0]);
    const std::string path = ProgramFile("start.wxs");
    {
        FileDialogAnswers files;
        files.answers = {{path}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4003));
    }
    // Closing the program keeps the layouts' bar layout for the next start.
    frame->SendMessage(WM_CLOSE, 0, 0);
    Pump();
    frame = nullptr;
    ASSERT_EQ(GetSettingInt("Toolbars", "TS80PLLevel", 0), 3);

    ShellTest::TearDown();
    StartProgram({path});
    ASSERT_NE(GetActiveDocument(), nullptr);
    ASSERT_EQ(GetActiveDocument()->GetDesignType(), 0x4000);
    EXPECT_EQ(barsShown(), fromNew);
}
