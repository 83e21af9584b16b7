// The pattern pad in the running program: styles chosen in the fill style
// dialogs land on the bar of a blackwork design, the newest last and each
// display name once; its square grid from the bottom left; a click makes a
// style current with Flood Fill to Backstitch, a drag reorders, hovering
// names the style, and the styles come back after a restart.
#include "motifs/fill_dialog_test_support.h"

#include "chart/design.h"
#include "foundation/streams.h"
#include "foundation/view_settings.h"
#include "motifs/fill_style.h"
#include "motifs/pattern_bar.h"
#include "motifs/pattern_pad.h"
#include "motifs/select_fill_style_dlg.h"
#include "platform/framework/drag_drop.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/window_capture.h"
#include "shell/main_frame.h"
#include "shell/shell_fixture.h"
#include "support/memory_stream.h"
#include "tools/current_tool.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

CFillStyle NamedPadStyle(const char* group, const char* name)
{
    CFillStyle style;
    style.SetGroup(group);
    style.SetName(name);
    return style;
}

// A new blackwork design, whose bar shows.
class PatternPadTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Choose(4218));
        bar = GetPatternBar();
        ASSERT_NE(bar, nullptr);
        Pump();
    }
    void TearDown() override
    {
        SetMaxPatterns(15);
        SetShowPatternToolbar(1);
        GetCurrentFillStyle() = CFillStyle();
        ShellTest::TearDown();
        std::remove((TestProgramFolder() + "/pattpal.dat").c_str());
    }
    std::vector<std::string> Tips() const
    {
        std::vector<std::string> tips;
        for (int i = 0; i < bar->GetCount(); i++)
            tips.emplace_back(bar->GetButton(i)->GetTip().GetString());
        return tips;
    }
    void AddNumbered(int from, int to)
    {
        for (int i = from; i <= to; i++)
            AddToPatternBar(NamedPadStyle("G", std::to_string(i).c_str()));
    }
    HWND Button(int index) { return bar->GetButton(index)->m_hWnd; }
    RECT ButtonRect(int index)
    {
        RECT rect{};
        ::GetWindowRect(Button(index), &rect);
        ::MapWindowPoints(nullptr, bar->m_hWnd, (POINT*)&rect, 2);
        return rect;
    }

    CPatternBar* bar = nullptr;
};

TEST_F(PatternPadTest, TheNewestStyleGoesLastAndTheOldestMakesRoom)
{
    AddNumbered(1, 15);
    AddToPatternBar(NamedPadStyle("G", "new"));
    std::vector<std::string> expected;
    for (int i = 2; i <= 15; i++)
        expected.push_back("G, " + std::to_string(i));
    expected.push_back("G, new");
    EXPECT_EQ(Tips(), expected);
    // A style already on the bar moves to the end.
    AddToPatternBar(NamedPadStyle("G", "5"));
    expected.erase(expected.begin() + 3);
    expected.push_back("G, 5");
    EXPECT_EQ(Tips(), expected);
    EXPECT_EQ(bar->GetCreatedCount(), 15);

    bar->SetMaximum(5);
    EXPECT_EQ(Tips(), (std::vector<std::string>(expected.end() - 5, expected.end())));
    bar->SetMaximum(0);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"G, 5"}));
}

TEST_F(PatternPadTest, TheDialogStoresWhatWasTypedAndTheBarKeepsOneAtLeast)
{
    AddNumbered(1, 8);
    for (const char* typed : {"5", "0"}) {
        DialogScript script;
        script.On(IDD_PATTERN_PAD, [typed](HWND dialog) { SetDlgItemText(dialog, 2254, typed); });
        // View > Pattern Pad..., offered for blackwork designs.
        EXPECT_TRUE(Choose(PATTERN_PAD_COMMAND));
    }
    EXPECT_EQ(GetMaxPatterns(), 0);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"G, 8"}));
}

TEST_F(PatternPadTest, ButtonsAreTheLargestSquaresFromTheBottomLeft)
{
    AddNumbered(1, 7);
    struct Case {
        int width, height;
        RECT first, last;
    };
    const Case cases[] = {
        // 3 x 3 squares of 33 hold 7; 34 gives 2 x 2.
        {100, 100, {0, 67, 33, 100}, {0, 1, 33, 34}},
        // 42 high, one column as wide as the bar.
        {60, 300, {0, 258, 60, 300}, {0, 6, 60, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        RECT client{};
        bar->GetClientRect(&client);
        RECT window{};
        bar->GetWindowRect(&window);
        // The bar's frame keeps its own margin round the client area.
        bar->SetWindowPos(nullptr, 0, 0, c.width + (window.right - window.left) - client.right,
                          c.height + (window.bottom - window.top) - client.bottom, SWP_NOMOVE | SWP_NOZORDER);
        bar->RecalcButtons(TRUE);
        const RECT first = ButtonRect(0), last = ButtonRect(6);
        EXPECT_EQ(std::vector<LONG>({first.left, first.top, first.right, first.bottom}),
                  std::vector<LONG>({c.first.left, c.first.top, c.first.right, c.first.bottom}));
        EXPECT_EQ(std::vector<LONG>({last.left, last.top, last.right, last.bottom}),
                  std::vector<LONG>({c.last.left, c.last.top, c.last.right, c.last.bottom}));
    }
}

TEST_F(PatternPadTest, AChosenStyleShowsOnTheBarAndAClickFillsWithIt)
{
    WriteFillLibrary({{"Blackwork", "Zig", 2, 2}});
    CSize width = bar->CalcFixedLayout(FALSE, FALSE);
    EXPECT_EQ(width.cx, 0);
    DialogScript script;
    script.On(IDD_SELECT_FILL_STYLE, nullptr);
    frame->SendMessage(WM_COMMAND, 4504, 0);
    Pump();
    ASSERT_EQ(Tips(), (std::vector<std::string>{"Blackwork, Zig"}));
    RECT main{};
    frame->GetWindowRect(&main);
    EXPECT_EQ(bar->CalcFixedLayout(FALSE, FALSE).cx, std::max(40, (int)(main.right - main.left) / 15));
    EXPECT_EQ(bar->GetToolTipText(0), CString("Blackwork, Zig"));

    GetCurrentFillStyle() = CFillStyle();
    ModalRecorder noDrag([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::DragDrop)
            return std::nullopt;
        return (INT_PTR)DROPEFFECT_NONE;
    });
    SimulateClickAt(Button(0), 2, 2);
    Pump();
    EXPECT_EQ(std::string(GetCurrentFillStyle().GetDisplayName()), "Blackwork, Zig");
    EXPECT_EQ(GetCurrentToolState().toolId, 74);

    // Hidden by the setting, and for other kinds of design.
    SetShowPatternToolbar(0);
    EXPECT_EQ(bar->CalcFixedLayout(FALSE, FALSE).cx, 0);
    SetShowPatternToolbar(1);
    GetActiveDocument()->SetDesignType(1);
    EXPECT_EQ(bar->CalcFixedLayout(FALSE, FALSE).cx, 0);
}

// The current style's button shows its sample on blue, the others on
// light grey; choosing another style moves the blue with it, though the
// buttons draw their samples again only when something changed.
TEST_F(PatternPadTest, OnlyTheCurrentStylesButtonShowsOnBlue)
{
    // Styles of an empty tile: their samples are all background.
    CDesign tile;
    tile.AllocateGrid(2, 2);
    for (const char* name : {"1", "2"}) {
        CFillStyle style = NamedPadStyle("G", name);
        style.SetPattern(&tile);
        AddToPatternBar(style);
    }
    ModalRecorder noDrag([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::DragDrop)
            return std::nullopt;
        return (INT_PTR)DROPEFFECT_NONE;
    });
    // Inside the button's sunken frame (3 pixels) and the sample's own
    // edge (1 pixel).
    const auto background = [&](int index) { return CaptureWindow(Button(index)).At(6, 6); };
    constexpr COLORREF kBlue = RGB(0, 0, 255), kGrey = RGB(192, 192, 192);
    EXPECT_EQ(background(0), kGrey);
    EXPECT_EQ(background(1), kGrey);
    for (int chosen : {0, 1}) {
        SimulateClickAt(Button(chosen), 2, 2);
        Pump();
        EXPECT_EQ(background(chosen), kBlue) << chosen;
        EXPECT_EQ(background(1 - chosen), kGrey) << chosen;
    }
}

// Resting the pointer on a button shows the style's display name. The
// toolkit also hands a move the button leaves alone on to the bar; that
// move is still over the button and kept the tip from ever showing.
TEST_F(PatternPadTest, HoveringAButtonShowsItsStylesName)
{
    AddNumbered(1, 2);
    Pump();
    CToolTipCtrl& tip = bar->GetToolTip();
    tip.SetDelayTime(0);
    auto shownOver = [&](int index) {
        SimulateMouseMove(Button(index), 3, 3);
        Pump();
        CString text;
        tip.GetWindowText(text);
        return std::string(text.GetString());
    };
    EXPECT_EQ(shownOver(1), "G, 2");
    EXPECT_EQ(shownOver(0), "G, 1");
    // Over the bar above the buttons the tip goes.
    const RECT top = ButtonRect(1);
    ASSERT_GT(top.top, 5);
    SimulateMouseMove(bar->m_hWnd, top.left + 3, top.top - 5);
    Pump();
    CString after;
    tip.GetWindowText(after);
    EXPECT_EQ(std::string(after.GetString()), "");
}

TEST_F(PatternPadTest, DraggingTheFirstButtonOntoTheFourthMovesItThere)
{
    AddNumbered(1, 5);
    HWND target = Button(3);
    ModalRecorder drops([&target](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::DragDrop)
            return std::nullopt;
        static_cast<DragDropRequest*>(request.data)->target = target;
        return (INT_PTR)static_cast<DragDropRequest*>(request.data)->allowed;
    });
    SimulateClickAt(Button(0), 2, 2);
    Pump();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"G, 2", "G, 3", "G, 4", "G, 1", "G, 5"}));
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(::GetDlgCtrlID(Button(i)), i);
    EXPECT_EQ(bar->GetSelected(), 3);
    EXPECT_EQ(std::string(GetCurrentFillStyle().GetDisplayName()), "G, 1");
    EXPECT_EQ(bar->GetToolTipText(3), CString("G, 1"));
}

TEST_F(PatternPadTest, TheStylesComeBackAfterARestartUpToTheMaximum)
{
    AddNumbered(1, 12);
    SetMaxPatterns(10);
    ShellTest::TearDown();
    StartProgram({});
    ASSERT_TRUE(Choose(4218));
    bar = GetPatternBar();
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> expected;
    for (int i = 3; i <= 12; i++)
        expected.push_back("G, " + std::to_string(i));
    EXPECT_EQ(Tips(), expected);
}

TEST_F(PatternPadTest, ADamagedStateFileIsReadAsFarAsItIsSound)
{
    AddNumbered(1, 3);
    MemoryStream saved;
    bar->Save(saved.stream);
    const std::vector<BYTE> bytes = saved.Bytes();
    struct Case {
        const char* what;
        std::vector<BYTE> file;
        std::vector<std::string> tips;
    };
    std::vector<BYTE> bigCount = bytes;
    bigCount[8] = 0x7F; // 127 styles declared, 3 there
    const Case cases[] = {
        {"count beyond the styles", bigCount, {"G, 1", "G, 2", "G, 3"}},
        {"cut inside the chunk", std::vector<BYTE>(bytes.begin(), bytes.end() - 20), {}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (bar->GetCount() > 0)
            bar->RemoveAt(0);
        MemoryStream in(c.file);
        bar->Load(in.stream);
        EXPECT_EQ(Tips(), c.tips);
    }
}

} // namespace
