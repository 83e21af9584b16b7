// The frame as a user meets it: the keyboard after a menu is closed with
// Escape, the recent files in the File menu, Window > Cascade and Tile, and
// the Window menu's names after a design is reopened as bobbin lace.
#include "shell_fixture.h"

#include "platform/framework/framework_ids.h"
#include "platform/windows/messages.h"
#include "shell/recent_files.h"
#include "stitches/stitch_widths_window.h"
#include "tools/current_tool.h"
#include "support/dialog_driving.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

using MenusWindowsAndKeys = ShellTest;

// The File menu's item texts, separators as "-".
std::vector<std::string> ItemTexts(HMENU menu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[300] = {};
        GetMenuString(menu, (UINT)i, text, sizeof text, MF_BYPOSITION);
        texts.push_back(GetMenuItemID(menu, i) == 0 ? "-" : text);
    }
    return texts;
}

int PositionOf(const std::vector<std::string>& texts, const std::string& start)
{
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i].rfind(start, 0) == 0)
            return (int)i;
    return -1;
}

TEST_F(MenusWindowsAndKeys, AfterEscapeClosesAMenuLettersReachTheDesignNotTheMenuBar)
{
    ASSERT_TRUE(Choose(4093));
    ASSERT_TRUE(SimulateClickMenuBarTitle(frame->m_hWnd, 0));
    Pump();
    ASSERT_EQ(GetOpenMenuBarPopupTitle(frame->m_hWnd), "&File");
    SimulateKeyAtFocus(VK_ESCAPE);
    Pump();
    EXPECT_EQ(GetOpenMenuBarPopupTitle(frame->m_hWnd), "");
    // "t" is a key of the design's tools; the menu bar would open Tools.
    SimulateKeyAtFocus('T');
    Pump();
    EXPECT_EQ(GetOpenMenuBarPopupTitle(frame->m_hWnd), "");
    SimulateKeyAtFocus('V');
    Pump();
    EXPECT_EQ(GetOpenMenuBarPopupTitle(frame->m_hWnd), "");
}

TEST_F(MenusWindowsAndKeys, WhileADialogIsOpenTheFramesMenuBarTakesNoClicks)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* design = GetActiveDocument();
    ASSERT_NE(design, nullptr);
    int dialogsOpened = 0;
    std::string popupWhileOpen = "not looked";
    HWND activeAfterFrameClick = nullptr, dialogWindow = nullptr;
    ScopedModalHook insideTheDialog{[&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 150)
            return std::nullopt;
        if (++dialogsOpened == 1) {
            // A click on File would open a second New dialog over this one,
            // and the child's close button would close the design under it.
            SimulateClickMenuBarTitle(frame->m_hWnd, 0);
            PumpPendingMessages();
            popupWhileOpen = GetOpenMenuBarPopupTitle(frame->m_hWnd);
            SimulateClickMenuBarChildButton(frame->m_hWnd, SC_CLOSE);
            PumpPendingMessages();
            // A click that activates the frame hands the keyboard back to
            // the dialog.
            SetActiveWindow(frame->m_hWnd);
            PumpPendingMessages();
            activeAfterFrameClick = GetActiveWindow();
            dialogWindow = request.window;
        }
        return IDCANCEL;
    }};
    ASSERT_TRUE(Choose(4093));
    EXPECT_EQ(dialogsOpened, 1);
    EXPECT_EQ(popupWhileOpen, "");
    EXPECT_EQ(GetActiveDocument(), design);
    EXPECT_NE(dialogWindow, nullptr);
    EXPECT_EQ(activeAfterFrameClick, dialogWindow);
    // Once the dialog is gone the bar works again.
    ASSERT_TRUE(SimulateClickMenuBarTitle(frame->m_hWnd, 0));
    Pump();
    EXPECT_EQ(GetOpenMenuBarPopupTitle(frame->m_hWnd), "&File");
    SimulateKeyAtFocus(VK_ESCAPE);
    Pump();
}

// With a design the recent designs sit above Exit. Without one they are
// taken out of the menu, as Save As, whose availability they follow, needs
// a design.
TEST_F(MenusWindowsAndKeys, RecentFilesSitAboveExitWithADesignAndGoWithoutOne)
{
    AddToRecentList(0, ProgramFile("a.wxs").c_str());
    AddToRecentList(0, ProgramFile("b.wxs").c_str());
    ASSERT_TRUE(Choose(4093));
    Pump();
    HMENU file = GetSubMenu(Menu(), 0);
    std::vector<std::string> texts = ItemTexts(file);
    const int first = PositionOf(texts, "&1 "), second = PositionOf(texts, "&2 "), exit = PositionOf(texts, "E&xit");
    ASSERT_GE(first, 1);
    ASSERT_EQ(second, first + 1);
    ASSERT_EQ(exit, (int)texts.size() - 1);
    // The entries run on to a separator right above Exit, and one sets
    // them apart from the items above.
    int last = second;
    auto isEntry = [&](int i) { return texts[(size_t)i].size() > 1 && texts[(size_t)i][0] == '&' && std::isdigit((unsigned char)texts[(size_t)i][1]); };
    while (last + 1 < exit && isEntry(last + 1))
        ++last;
    EXPECT_EQ(texts[(size_t)first - 1], "-");
    EXPECT_EQ(last + 2, exit);
    EXPECT_EQ(texts[(size_t)exit - 1], "-");
    EXPECT_NE(texts[(size_t)first].find("b.wxs"), std::string::npos);

    // Closed, the menu is made anew without them.
    ASSERT_TRUE(Choose(4070));
    Pump();
    ASSERT_EQ(GetActiveDocument(), nullptr);
    texts = ItemTexts(GetSubMenu(Menu(), 0));
    EXPECT_EQ(PositionOf(texts, "&1 "), -1);
    EXPECT_EQ(PositionOf(texts, "&2 "), -1);
    for (UINT id = 4800; id <= 4804; ++id) {
        char text[300] = {};
        EXPECT_EQ(GetMenuString(Menu(), id, text, sizeof text, MF_BYCOMMAND), 0) << id;
    }
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "E&xit");
    for (size_t i = 1; i < texts.size(); ++i)
        EXPECT_FALSE(texts[i] == "-" && texts[i - 1] == "-") << i;
}

// A command finishes the current tool first, except the commands that leave
// it alone (grid, zoom, alternate grid among them) and the framework's own
// commands from 16384 on (Window > Cascade); Clear Area is no such command.
TEST_F(MenusWindowsAndKeys, OnlyCommandsOutsideTheToolNeutralSetFinishTheTool)
{
    ASSERT_TRUE(Choose(4093));
    struct Case {
        int command;
        bool keeps;
    } const cases[] = {{4089, true}, {4075, true}, {4501, true}, {ID_WINDOW_CASCADE, true}, {4022, false}};
    for (const Case& c : cases) {
        // The copy tool, from Edit > Copy.
        frame->SendMessage(WM_COMMAND, 4010, 0);
        Pump();
        const int tool = GetCurrentToolId();
        ASSERT_NE(tool, 0);
        frame->SendMessage(WM_COMMAND, (WPARAM)c.command, 0);
        Pump();
        EXPECT_EQ(GetCurrentToolId(), c.keeps ? tool : 0) << c.command;
    }
    // The snap commands of a lace design pass the first step but finish the
    // tool themselves: the copy tool is gone (the lace design's own stitch
    // tool comes back in its place).
    ASSERT_TRUE(Choose(4302));
    frame->SendMessage(WM_COMMAND, 4010, 0);
    Pump();
    const int copyTool = GetCurrentToolId();
    ASSERT_NE(copyTool, 0);
    frame->SendMessage(WM_COMMAND, 4296, 0);
    Pump();
    EXPECT_NE(GetCurrentToolId(), copyTool);
}

TEST_F(MenusWindowsAndKeys, CascadeAndTilePlaceTheDesignWindows)
{
    ASSERT_TRUE(Choose(4093));
    ASSERT_TRUE(Choose(4093));
    const std::vector<CMDIChildWnd*> children = frame->GetChildren();
    ASSERT_EQ(children.size(), 2u);
    ASSERT_TRUE(Choose(ID_WINDOW_CASCADE));
    CRect a, b;
    children[0]->GetWindowRect(&a);
    children[1]->GetWindowRect(&b);
    for (CMDIChildWnd* child : children)
        EXPECT_FALSE(child->IsMaximized());
    // Overlapping, of one size, each a step from the other.
    EXPECT_EQ(a.Size(), b.Size());
    EXPECT_NE(a.TopLeft(), b.TopLeft());
    EXPECT_EQ(a.left - b.left, a.top - b.top);

    ASSERT_TRUE(Choose(ID_WINDOW_TILE_HORZ));
    children[0]->GetWindowRect(&a);
    children[1]->GetWindowRect(&b);
    // Side by side or one above the other, not overlapping.
    CRect overlap;
    EXPECT_FALSE(overlap.IntersectRect(&a, &b));
    EXPECT_GT(a.Width(), 0);
    EXPECT_GT(b.Height(), 0);
}

TEST_F(MenusWindowsAndKeys, ReopeningAsBobbinLaceShowsNoHalfReadWindowAndRenamesTheWindowMenuEntry)
{
    ASSERT_TRUE(Choose(4241));
    const std::string path = ProgramFile("lace.wxs");
    FileDialogAnswers files;
    files.answers = {{path}, {path}};
    ModalRecorder recorder(files.Hook());
    ASSERT_TRUE(Choose(4003));
    ASSERT_TRUE(Choose(4070));
    ASSERT_EQ(GetActiveDocument(), nullptr);

    bool windowShownBehindTheQuestion = true;
    int palettesReadBeforeTheQuestion = -1;
    ScopedModalHook question(DriveDialog(331, [&](HWND dialog) {
        // The bars behind the question show the design read whole, its
        // colours too, not one half read.
        if (CTavelDoc* reading = GetActiveDocument())
            palettesReadBeforeTheQuestion = reading->GetPaletteCount();
        windowShownBehindTheQuestion = false;
        for (CMDIChildWnd* child : frame->GetChildren())
            windowShownBehindTheQuestion = windowShownBehindTheQuestion || child->IsWindowVisible();
        SimulateClick(GetDlgItem(dialog, 1711));
    }));
    ASSERT_TRUE(Choose(4001));
    CTavelDoc* opened = GetActiveDocument();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetDesignType(), 8192);
    EXPECT_GT(palettesReadBeforeTheQuestion, 0);
    EXPECT_EQ(palettesReadBeforeTheQuestion, opened->GetPaletteCount());
    // No half-read design shows behind the question; once read it shows.
    EXPECT_FALSE(windowShownBehindTheQuestion);
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->IsWindowVisible());
    CString title;
    child->GetWindowText(title);
    char entry[300] = {};
    ASSERT_GT(GetMenuString(Menu(), AFX_IDM_FIRST_MDICHILD, entry, sizeof entry, MF_BYCOMMAND), 0);
    EXPECT_EQ(std::string(entry), "&1 " + std::string(title.GetString()));
    EXPECT_NE(std::string(entry).find("Lace"), std::string::npos);

    // Shown again after the question, it cascades with another design.
    ASSERT_TRUE(Choose(4093));
    ASSERT_TRUE(Choose(ID_WINDOW_CASCADE));
    const std::vector<CMDIChildWnd*> children = frame->GetChildren();
    ASSERT_EQ(children.size(), 2u);
    CRect a, b;
    children[0]->GetWindowRect(&a);
    children[1]->GetWindowRect(&b);
    EXPECT_FALSE(children[0]->IsMaximized());
    EXPECT_FALSE(children[1]->IsMaximized());
    EXPECT_NE(a.TopLeft(), b.TopLeft());
    EXPECT_TRUE(children[0]->IsWindowVisible());
    EXPECT_TRUE(children[1]->IsWindowVisible());
}

TEST_F(MenusWindowsAndKeys, DialogsOpenCentredOverTheFrameWithoutAMaximiseButton)
{
    ASSERT_TRUE(Choose(4093));
    CRect owner;
    frame->GetWindowRect(&owner);
    // Rotate/Reflect and Print, each cancelled once seen.
    for (int command : {4373, (int)ID_FILE_PRINT}) {
        SCOPED_TRACE(command);
        bool seen = false;
        CRect placed;
        BOOL maximise = TRUE;
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            seen = true;
            GetWindowRect(request.window, &placed);
            maximise = IsMaximiseButtonOffered(request.window);
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        });
        ASSERT_TRUE(Choose(command));
        ASSERT_TRUE(seen);
        EXPECT_FALSE(maximise);
        EXPECT_NEAR(placed.CenterPoint().x, owner.CenterPoint().x, 1);
        EXPECT_NEAR(placed.CenterPoint().y, owner.CenterPoint().y, 1);
    }
}

} // namespace

TEST_F(MenusWindowsAndKeys, PrintPreviewHidesTheStitchWidthsWindowAndBringsItBack)
{
    ASSERT_TRUE(Choose(4093));
    frame->SendMessage(WM_COMMAND, 4183, 0); // Display Stitch Widths On
    Pump();
    ASSERT_NE(GetStitchWidthsWindow(), nullptr);
    ASSERT_TRUE(GetStitchWidthsWindow()->IsWindowVisible());
    // File > Print Preview, then closed through its bar's Close button.
    bool hidden = false;
    auto previewAndClose = [&] {
        ASSERT_TRUE(Choose(ID_FILE_PRINT_PREVIEW));
        ASSERT_TRUE(frame->IsPrintPreview());
        hidden = !GetStitchWidthsWindow()->IsWindowVisible();
        CWnd* bar = frame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
        ASSERT_NE(bar, nullptr);
        bar->SendMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_CLOSE, BN_CLICKED),
                         (LPARAM)bar->GetDlgItem(AFX_ID_PREVIEW_CLOSE)->m_hWnd);
        Pump();
        ASSERT_FALSE(frame->IsPrintPreview());
    };
    previewAndClose();
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(GetStitchWidthsWindow()->IsWindowVisible());
    // Switched off before the preview, it stays away after it.
    frame->SendMessage(WM_COMMAND, 4184, 0);
    Pump();
    previewAndClose();
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(GetStitchWidthsWindow()->IsWindowVisible());
}

namespace {

using Path = std::vector<std::string>;

// Every path of menu texts that leads to the command, its own text last.
std::vector<Path> MenuPathsTo(HMENU menu, UINT command)
{
    std::vector<Path> paths;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[80] = {};
        GetMenuString(menu, (UINT)i, text, sizeof text, MF_BYPOSITION);
        if (HMENU popup = GetSubMenu(menu, i)) {
            for (Path inner : MenuPathsTo(popup, command)) {
                inner.insert(inner.begin(), text);
                paths.push_back(inner);
            }
        } else if (GetMenuItemID(menu, i) == command) {
            paths.push_back({text});
        }
    }
    return paths;
}

// The first path to the command; empty when the menu does not hold it.
Path MenuPathTo(HMENU menu, UINT command)
{
    const std::vector<Path> paths = MenuPathsTo(menu, command);
    return paths.empty() ? Path{} : paths.front();
}

} // namespace

TEST_F(MenusWindowsAndKeys, ViewMenuGroupsGridAnnotationsAndJumpStitchesInSubmenus)
{
    ASSERT_TRUE(Choose(4093));
    const std::pair<UINT, Path> expected[] = {
        {4089, {"&View", "Gri&d", "Grid &On"}},
        {4090, {"&View", "Gri&d", "Grid O&ff"}},
        {4177, {"&View", "&Annotations", "&On"}},
        {4178, {"&View", "&Annotations", "O&ff"}},
        {4091, {"&View", "&Stitch Display..."}},
    };
    for (const auto& [command, path] : expected)
        EXPECT_EQ(MenuPathTo(Menu(), command), path) << command;
    // Jump stitches belong to designs that a machine stitches.
    for (int command : {4523, 4524})
        EXPECT_TRUE(MenuPathTo(Menu(), (UINT)command).empty() ||
                    MenuPathTo(Menu(), (UINT)command)[1] == "&Jump Stitches")
            << command;
    // A page layout's menu names its own toolbar.
    ASSERT_TRUE(Choose(4307));
    const Path layoutBar = MenuPathTo(Menu(), 4500);
    ASSERT_FALSE(layoutBar.empty());
    EXPECT_EQ(layoutBar.front(), "&View");
    EXPECT_EQ(layoutBar.back(), "Page &Layout Edit Toolbar");
}

// Where the commands of a cross-stitch design sit, by the menu texts a user
// follows to reach them.
TEST_F(MenusWindowsAndKeys, PaletteToolsAndConvertCommandsSitInTheirMenus)
{
    ASSERT_TRUE(Choose(4093));
    const std::pair<UINT, Path> expected[] = {
        {4238, {"Con&vert", "Rando&mise"}},
        {4273, {"&Tools", "Cro&p"}},
        {4274, {"&Tools", "E&xtend..."}},
        {4460, {"&Tools", "Reset Wor&k Area"}},
        {4062, {"&Palette", "&Palette", "Ne&w..."}},
        {4057, {"&Palette", "&Palette", "&Open..."}},
        {4058, {"&Palette", "&Palette", "Sa&ve..."}},
        {4060, {"&Palette", "&Palette", "&Make Default"}},
        {4293, {"&Palette", "&Palette", "Re&fresh Colours..."}},
        {4169, {"&Palette", "&Palette", "Sor&t..."}},
        {4065, {"&Palette", "Set&up", "Edit &Thread Charts..."}},
        {4099, {"&Palette", "Set&up", "Setup Thread C&harts..."}},
        {4516, {"&Palette", "Set&up", "Setup &User Chart..."}},
        {4150, {"&Palette", "Set&up", "Edit S&ymbols..."}},
        {4759, {"&Palette", "Set&up", "Sy&mbol Files..."}},
        {4378, {"&Palette", "Set&up", "Set Chart &Preference..."}},
        {4755, {"&Palette", "Set&up", "Edit Chart T&itles"}},
        {4747, {"&Palette", "Set&up", "Edit Chart &Names"}},
    };
    for (const auto& [command, path] : expected)
        EXPECT_EQ(MenuPathsTo(Menu(), command), std::vector<Path>{path}) << command;
    // The fabric colours are set from the View menu as well as the Palette.
    EXPECT_EQ(MenuPathsTo(Menu(), 4064),
              (std::vector<Path>{{"&View", "F&abric Colours..."}, {"&Palette", "Set &Fabric Colours..."}}));
    // The conversion charts are edited from the Tools menu as well.
    EXPECT_EQ(MenuPathsTo(Menu(), 4168), (std::vector<Path>{{"&Palette", "Set&up", "Edit Con&version Charts..."},
                                                            {"&Tools", "Edit Con&version Charts..."}}));
}

// A page layout's Edit menu moves between its pages and adds and removes
// them, beside the areas it adds.
// Enter repeats the last command the frame ran, and repeating leaves that
// command the one to repeat: View > Zoom In once, then Enter twice, widens
// the cells three times by a quarter, whole pixels (10, 12, 15, 18).
TEST_F(MenusWindowsAndKeys, EnterRepeatsTheLastCommandAgainAndAgain)
{
    ASSERT_TRUE(Choose(4093));
    CTavelView* view = GetActiveView();
    ASSERT_NE(view, nullptr);
    view->SetCellWidth(10);
    ASSERT_EQ(view->GetCellWidth(), 10);
    ASSERT_TRUE(Choose(4075));
    EXPECT_EQ(view->GetCellWidth(), 12);
    for (int expected : {15, 18}) {
        SimulateKey(view->m_hWnd, VK_RETURN);
        Pump();
        EXPECT_EQ(view->GetCellWidth(), expected);
    }
}

TEST_F(MenusWindowsAndKeys, PageLayoutEditMenuHoldsThePageCommands)
{
    ASSERT_TRUE(Choose(4307));
    const std::pair<UINT, Path> expected[] = {
        {4310, {"&Edit", "Add &Design/Key"}},      {4314, {"&Edit", "&Next Page"}},
        {4315, {"&Edit", "Pre&vious Page"}},       {4318, {"&Edit", "&First Page"}},
        {4319, {"&Edit", "&Last Page"}},           {4317, {"&Edit", "&Insert Page..."}},
        {4316, {"&Edit", "Delete Pa&ge"}},         {4336, {"&Edit", "P&roperties..."}},
    };
    for (const auto& [command, path] : expected)
        EXPECT_EQ(MenuPathsTo(Menu(), command), std::vector<Path>{path}) << command;
}
