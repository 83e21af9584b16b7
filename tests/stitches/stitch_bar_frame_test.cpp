// The stitch bar in the running program: filled from the shipped stitch
// files, its buttons clicked, dragged and right-clicked, its stitches
// placed, chained and deleted with the mouse in the design view, and the
// library dialogs opened from the frame's commands.
#include "chart/design.h"
#include "foundation/streams.h"
#include "foundation/view_settings.h"
#include "lines/line_segment.h"
#include "palette/palette_access.h"
#include "palette/palette_bar_colours.h"
#include "platform/base/folders.h"
#include "platform/framework/drag_drop.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/window_capture.h"
#include "shell/shell_fixture.h"
#include "shell/new_design_defaults.h"
#include "stitches/stitch_codes.h"
#include "stitches/colour_patches.h"
#include "stitches/line_width_code.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_bar.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_code_kinds.h"
#include "stitches/stitch_definition.h"
#include "stitches/stitch_library.h"
#include "stitches/stitch_library_dialogs.h"
#include "stitches/stitch_widths_window.h"
#include "support/dialog_driving.h"
#include "tools/current_tool.h"
#include "view/tavel_view.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::vector<std::string> MenuTexts(HMENU menu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[100] = {};
        GetMenuString(menu, (UINT)i, text, sizeof text, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> LibraryNames(const CStitchLibrary& library)
{
    std::vector<std::string> names;
    for (int i = 0; i < library.GetCount(); i++)
        names.emplace_back(library.GetAt(i)->GetName().GetString());
    return names;
}

CStitchLibrary& ShippedNeedlepoint()
{
    static CStitchLibrary library;
    if (library.GetCount() == 0) {
        CStream* stream = OpenStream((GetShippedDataFolder() + "/needlep.stc").c_str(), 0x23, FALSE);
        library.Load(stream);
        CloseStream(stream);
    }
    return library;
}

int IndexOf(const char* name)
{
    const CStitchLibrary& library = ShippedNeedlepoint();
    for (int i = 0; i < library.GetCount(); i++)
        if (library.GetAt(i)->GetName() == name)
            return i;
    return -1;
}

// A new needlepoint design at 10-pixel cells, colour 1 the thread.
class StitchBarFrameTest : public ShellTest {
protected:
    static constexpr int kCell = 10;

    void SetUp() override
    {
        ShellTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Choose(4180));
        doc = GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        view = ::GetActiveView();
        ASSERT_NE(view, nullptr);
        doc->SetLastColourIndex(2);
        SetCurrentThreadColour(1);
        view->SetViewPosition(ViewPosition{kCell, kCell, 0, 0});
        CRect client;
        view->GetClientRect(&client);
        view->UpdateVisibleCells(client.Width(), client.Height());
        bar = GetStitchBar();
        ASSERT_NE(bar, nullptr);
        Pump();
        // The tests find stitches and buttons by their places in the
        // shipped file: a stitch file an earlier test left changed fails
        // here instead of clicking the wrong button or none.
        ASSERT_EQ(LibraryNames(Library()), LibraryNames(ShippedNeedlepoint()));
    }

    HWND Button(int index) { return bar->GetButton(index)->m_hWnd; }
    // A click on a bar button; a drag of it ends where it began.
    void ClickButton(int index)
    {
        ModalRecorder drags([](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::DragDrop)
                return std::nullopt;
            return (INT_PTR)DROPEFFECT_NONE;
        });
        SimulateClickAt(Button(index), 2, 2);
        Pump();
    }
    // The texts of the menu a right click on a bar button opens, which
    // answers with the command given (0 for none).
    std::vector<std::string> ButtonMenu(int index, int answer)
    {
        std::vector<std::string> items;
        ModalRecorder menu([&items, answer](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::DragDrop)
                return (INT_PTR)DROPEFFECT_NONE;
            if (request.kind != ModalKind::PopupMenu)
                return std::nullopt;
            items = MenuTexts((HMENU)request.data);
            return answer;
        });
        SimulateRightClickAt(Button(index), 2, 2);
        Pump();
        return items;
    }
    static int Px(double cell) { return (int)(cell * kCell); }
    void Send(UINT message, WPARAM buttons, double column, double row)
    {
        view->SendMessage(message, buttons, MAKELPARAM(Px(column), Px(row)));
        Pump();
    }
    CStitchLibrary& Library() { return doc->GetStitchLibrary(); }

    CTavelDoc* doc = nullptr;
    CTavelView* view = nullptr;
    CStitchBar* bar = nullptr;

private:
    // The commands write the needlepoint stitch file, which every later
    // start of the program loads: each test leaves it as it found it.
    ProgramFileKeeper stitchFile{"needlep.stc"};
};

} // namespace

TEST(StitchBarLayoutTest, LargestSquaresThatFitRowsFromTheBottom)
{
    struct Case {
        int width, height, count, columns, buttonWidth, buttonHeight;
    };
    const Case cases[] = {
        // (200 / 40) x (60 / 40) = 5 still holds, 41 does not.
        {60, 200, 5, 1, 60, 40},
        {60, 200, 40, 4, 15, 15},
        {60, 60, 2, 2, 30, 30},
        // Not even squares of 2 fit: one-pixel buttons.
        {3, 3, 5, 3, 1, 1},
    };
    for (const Case& c : cases) {
        const StitchBarLayout layout = LayOutStitchBar(c.width, c.height, c.count);
        EXPECT_EQ(layout.columns, c.columns) << c.count;
        EXPECT_EQ(layout.buttonWidth, c.buttonWidth) << c.count;
        EXPECT_EQ(layout.buttonHeight, c.buttonHeight) << c.count;
    }
}

TEST_F(StitchBarFrameTest, TheBarShowsTheShippedStitchesOfTheDesignType)
{
    ASSERT_GT(ShippedNeedlepoint().GetCount(), 0);
    EXPECT_EQ(LibraryNames(Library()), LibraryNames(ShippedNeedlepoint()));
    EXPECT_EQ(bar->GetCreatedCount(), ShippedNeedlepoint().GetCount());
    EXPECT_EQ(bar->GetToolTipText(0), CString(ShippedNeedlepoint().GetAt(0)->GetName()));
    RECT frameRect{}, barRect{}, first{}, second{};
    frame->GetWindowRect(&frameRect);
    bar->GetWindowRect(&barRect);
    EXPECT_EQ(barRect.right - barRect.left, std::max(40, (int)(frameRect.right - frameRect.left) / 15));
    // Button 0 sits at the bottom of the bar, button 1 beside or above it.
    GetWindowRect(Button(0), &first);
    GetWindowRect(Button(1), &second);
    EXPECT_TRUE(second.top < first.top || second.left > first.left);

    // A cross-stitch design has no stitch bar.
    ASSERT_TRUE(Choose(4093));
    Pump();
    EXPECT_EQ(bar->GetCreatedCount(), 0);
    EXPECT_EQ(bar->GetSelectedIndex(), -1);
    bar->GetWindowRect(&barRect);
    EXPECT_EQ(barRect.right - barRect.left, 0);
}

TEST_F(StitchBarFrameTest, AClickedStitchIsPlacedTurnedAndDeletedWithTheMouse)
{
    const int index = IndexOf("Double Cross Stitch");
    ASSERT_GE(index, 0);
    ClickButton(index);
    EXPECT_EQ(bar->GetSelectedIndex(), index);
    EXPECT_TRUE(CurrentStitchIsBarStitch());
    EXPECT_EQ(GetCurrentToolId(), 38);
    EXPECT_EQ(GetCurrentToolGroup(), 33);

    Send(WM_MOUSEMOVE, 0, 5.5, 5.5);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 5.5, 5.5);
    Send(WM_LBUTTONUP, 0, 5.5, 5.5);
    ASSERT_EQ(doc->GetSpecialtyStitchCount(), 1);
    const CPlacedStitch* placed = doc->GetSpecialtyStitch(0);
    EXPECT_EQ(placed->GetName(), CString("Double Cross Stitch"));
    EXPECT_EQ(CPoint(placed->GetX(), placed->GetY()), CPoint(5, 5));
    EXPECT_EQ(placed->GetColour(), 1);
    // The same cell again replaces it.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 5.5, 5.5);
    Send(WM_LBUTTONUP, 0, 5.5, 5.5);
    EXPECT_EQ(doc->GetSpecialtyStitchCount(), 1);

    // The right button deletes what lies under the stitch's footprint.
    Send(WM_RBUTTONDOWN, MK_RBUTTON, 6.5, 6.5);
    Send(WM_RBUTTONUP, 0, 6.5, 6.5);
    Send(WM_RBUTTONDOWN, MK_RBUTTON, 5.5, 5.5);
    Send(WM_RBUTTONUP, 0, 5.5, 5.5);
    EXPECT_EQ(doc->GetSpecialtyStitchCount(), 0);
}

// A one-cell stitch of the shipped file turned half round (T pressed
// twice) lands on the cell clicked, (5, 5): its corners 0 and 1 turn onto
// -1 and 0 about the cell's corner, one cell up and left, and the turn
// moves them back across their cell.
TEST_F(StitchBarFrameTest, AOneCellStitchTurnedHalfRoundLandsOnTheCellClicked)
{
    const CStitchLibrary& shipped = ShippedNeedlepoint();
    int index = -1;
    for (int i = 0; i < shipped.GetCount() && index < 0; i++)
        if (shipped.GetAt(i)->GetGridWidth() == 1 && shipped.GetAt(i)->GetGridHeight() == 1 &&
            !shipped.GetAt(i)->IsContinuous())
            index = i;
    ASSERT_GE(index, 0);
    ClickButton(index);
    ASSERT_EQ(bar->GetSelectedIndex(), index);
    SimulateKey(view->m_hWnd, 'T');
    SimulateKey(view->m_hWnd, 'T');
    Pump();
    ASSERT_EQ(GetCurrentToolState().orientation, 2);
    Send(WM_MOUSEMOVE, 0, 5.5, 5.5);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 5.5, 5.5);
    Send(WM_LBUTTONUP, 0, 5.5, 5.5);
    ASSERT_EQ(doc->GetSpecialtyStitchCount(), 1);
    const CPlacedStitch* placed = doc->GetSpecialtyStitch(0);
    EXPECT_EQ(CPoint(placed->GetX(), placed->GetY()), CPoint(5, 5)) << placed->GetName().GetString();
    EXPECT_EQ(placed->GetWidth(), 1);
    EXPECT_EQ(placed->GetHeight(), 1);
}

// A stitch marked Spray Stitches is stamped on every cell the held mouse
// moves into; without the mark a drag places only the stitch of the press.
TEST_F(StitchBarFrameTest, ASprayStitchIsStampedAlongTheDrag)
{
    const int index = IndexOf("Double Cross Stitch");
    ASSERT_GE(index, 0);
    CStitchDefinition* stitch = Library().GetAt(index);
    const BOOL spray = stitch->IsSpray();
    for (BOOL on : {TRUE, FALSE}) {
        SCOPED_TRACE(on ? "spray" : "no spray");
        stitch->SetSpray(on);
        ClickButton(index);
        ASSERT_EQ(GetCurrentToolId(), 38);
        doc->DeleteSpecialtyStitchesInRect(0, 0, doc->GetWidth(), doc->GetHeight());
        Send(WM_MOUSEMOVE, 0, 2.5, 5.5);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, 2.5, 5.5);
        for (double column : {3.5, 4.5, 5.5})
            Send(WM_MOUSEMOVE, MK_LBUTTON, column, 5.5);
        Send(WM_LBUTTONUP, 0, 5.5, 5.5);
        std::vector<int> columns;
        for (int i = 0; i < doc->GetSpecialtyStitchCount(); i++)
            columns.push_back(doc->GetSpecialtyStitch(i)->GetX());
        EXPECT_EQ(columns, on ? std::vector<int>({2, 3, 4, 5}) : std::vector<int>({2}));
    }
    stitch->SetSpray(spray);
}

TEST_F(StitchBarFrameTest, AContinuousStitchIsChainedAlongTheDrag)
{
    const int index = IndexOf("Stem Stitch");
    ASSERT_GE(index, 0);
    ClickButton(index);
    EXPECT_EQ(GetCurrentToolGroup(), 4);
    // From half cell 2.5 to 8.5: six stitches of the natural length 1.
    Send(WM_MOUSEMOVE, 0, 2.5, 5.5);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 2.5, 5.5);
    EXPECT_EQ(GetCurrentToolGroup(), 34);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 8.5, 5.5);
    Send(WM_LBUTTONUP, 0, 8.5, 5.5);
    ASSERT_EQ(doc->GetSpecialtyStitchCount(), 6);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(doc->GetSpecialtyStitch(i)->GetX(), 2 + i) << i;
    CDoublePoint chain;
    EXPECT_EQ(*GetStitchChainPoint(&chain), CDoublePoint(8.5, 5.5));
}

TEST_F(StitchBarFrameTest, ButtonsAreMovedByDraggingAndTheMenuRemovesUnusedStitches)
{
    const std::vector<std::string> before = LibraryNames(Library());
    HWND target = Button(3);
    ModalRecorder drops([&target](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::DragDrop)
            return std::nullopt;
        auto* drag = static_cast<DragDropRequest*>(request.data);
        drag->target = target;
        return (INT_PTR)drag->allowed;
    });
    SimulateClickAt(Button(0), 2, 2);
    Pump();
    std::vector<std::string> moved = before;
    moved.erase(moved.begin());
    moved.insert(moved.begin() + 3, before[0]);
    EXPECT_EQ(LibraryNames(Library()), moved);
    EXPECT_EQ(bar->GetSelectedIndex(), 3);
    // The first button, id 0, takes a drop too.
    target = Button(0);
    SimulateClickAt(Button(3), 2, 2);
    Pump();
    EXPECT_EQ(LibraryNames(Library()), before);
    EXPECT_EQ(bar->GetSelectedIndex(), 0);

    // Place one stitch, then remove the others through the button's menu.
    Send(WM_MOUSEMOVE, 0, 4.5, 4.5);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 4.5, 4.5);
    Send(WM_LBUTTONUP, 0, 4.5, 4.5);
    ASSERT_EQ(doc->GetSpecialtyStitchCount(), 1);
    ExpectMessageBox ask("Do you wish to remove unused stitches from the toolbar?", IDYES);
    const std::vector<std::string> items = ButtonMenu(3, 4902);
    EXPECT_EQ(items, (std::vector<std::string>{"Remove Unused Stitches", "Needlepoint Library...", "Change Toolbar..."}));
    EXPECT_EQ(LibraryNames(Library()), (std::vector<std::string>{before[0]}));
    EXPECT_EQ(bar->GetCreatedCount(), 1);
    EXPECT_EQ(bar->GetSelectedIndex(), 0);
}

// Remove All Stitches (4903) asks first: No keeps the bar, Yes empties it.
// Remove Current Stitch (4905) takes the stitch selected on the bar out of
// the design's library.
TEST_F(StitchBarFrameTest, RemoveAllAsksAndRemoveCurrentTakesTheSelectedStitch)
{
    const std::vector<std::string> names = LibraryNames(Library());
    ASSERT_GE(names.size(), 3u);
    ClickButton(1);
    ASSERT_EQ(bar->GetSelectedIndex(), 1);
    frame->SendMessage(WM_COMMAND, 4905, 0);
    Pump();
    std::vector<std::string> left = names;
    left.erase(left.begin() + 1);
    EXPECT_EQ(LibraryNames(Library()), left);
    {
        ExpectMessageBox ask("Do you wish to remove all stitches from the toolbar?", IDNO);
        frame->SendMessage(WM_COMMAND, 4903, 0);
        Pump();
        EXPECT_EQ(ask.Seen().size(), 1u);
    }
    EXPECT_EQ(LibraryNames(Library()), left);
    {
        ExpectMessageBox ask("Do you wish to remove all stitches from the toolbar?", IDYES);
        frame->SendMessage(WM_COMMAND, 4903, 0);
        Pump();
    }
    EXPECT_EQ(Library().GetCount(), 0);
    EXPECT_EQ(bar->GetCreatedCount(), 0);
}

// The button menu's library item is named for the design type: crochet
// (64), hardanger (128), needlepoint otherwise.
TEST_F(StitchBarFrameTest, TheButtonMenuNamesTheLibraryOfTheDesignType)
{
    for (auto [type, item] : {std::pair{64, "Crochet Library..."}, std::pair{128, "Hardanger Library..."},
                              std::pair{16, "Needlepoint Library..."}}) {
        doc->SetDesignType(type);
        EXPECT_EQ(ButtonMenu(0, 0), (std::vector<std::string>{"Remove Unused Stitches", item, "Change Toolbar..."})) << type;
    }
}

TEST_F(StitchBarFrameTest, ToolbarStitchesChoosesTheBarFromTheStitchFile)
{
    const int count = ShippedNeedlepoint().GetCount();
    ASSERT_GE(count, 8);
    ModalRecorder dialog(DriveDialog(IDD_TOOLBAR_STITCHES, [](HWND window) {
        HWND list = GetDlgItem(window, IDC_STITCH_LIST);
        SendMessage(list, LB_SETSEL, FALSE, -1);
        for (int i : {1, 2, 4, 6, 7})
            SendMessage(list, LB_SETSEL, TRUE, i);
    }));
    ASSERT_TRUE(Choose(4192));
    Pump();
    std::vector<std::string> chosen;
    for (int i : {1, 2, 4, 6, 7})
        chosen.emplace_back(ShippedNeedlepoint().GetAt(i)->GetName().GetString());
    EXPECT_EQ(LibraryNames(Library()), chosen);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(std::string(GetToolbarStitch(i).GetString()), chosen[(size_t)i]);
    EXPECT_EQ(std::string(GetToolbarStitch(5).GetString()), "");
    EXPECT_EQ(bar->GetCreatedCount(), 5);
}

namespace {

// The Stitch Library dialog with its first stitch chosen: then runs on
// the dialog, and Close ends it.
ModalHook OnTheFirstStitchOfTheLibrary(std::function<void(HWND)> then)
{
    return [then](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_STITCH_LIBRARY)
            return std::nullopt;
        HWND list = GetDlgItem(request.window, IDC_STITCH_LIST);
        SendMessage(list, LB_SETCURSEL, 0, 0);
        SendMessage(request.window, WM_COMMAND, MAKEWPARAM(IDC_STITCH_LIST, LBN_SELCHANGE), (LPARAM)list);
        PumpPendingMessages();
        then(request.window);
        SimulateClick(GetDlgItem(request.window, IDOK));
        return IDOK;
    };
}

// Properties... of the library's first stitch.
ModalHook PropertiesOfTheFirstStitch()
{
    return OnTheFirstStitchOfTheLibrary(
        [](HWND window) { SimulateClick(GetDlgItem(window, IDC_STITCH_PROPERTIES)); });
}

} // namespace

// The bar's width is the main frame's width / 15, at least 40: 40 for a
// frame 500 wide (500 / 15 = 33), 60 for 900. A tooltip shows the first 79
// characters of a 100-character name. A cross-stitch design made active
// with a stitch selected empties the bar: no width, the selection -1 and
// Full Stitch current again.
TEST_F(StitchBarFrameTest, WidthTooltipAndTheEmptyBarOfOtherDesigns)
{
    for (auto [frameWidth, barWidth] : {std::pair{500, 40}, std::pair{900, 60}}) {
        frame->ShowWindow(SW_RESTORE);
        frame->MoveWindow(0, 0, frameWidth, 600);
        Pump();
        EXPECT_EQ(bar->CalcFixedLayout(FALSE, FALSE).cx, barWidth) << frameWidth;
    }
    const std::string hundred(100, 'n');
    Library().GetAt(1)->SetName(CString(hundred.c_str()));
    EXPECT_EQ(std::string(bar->GetToolTipText(1).GetString()), hundred.substr(0, 79));
    EXPECT_TRUE(bar->GetToolTipText(Library().GetCount()).IsEmpty());

    ClickButton(2);
    ASSERT_EQ(bar->GetSelectedIndex(), 2);
    ASSERT_NE(GetCurrentStitchCode(), 0x1111);
    // File > New without its dialog, as the New toolbar button does.
    SetDefaultDesignType(1);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(4000, 0), 0);
    Pump();
    ASSERT_NE(GetActiveDocument(), doc);
    ASSERT_EQ(GetActiveDocument()->GetDesignType(), 1);
    EXPECT_EQ(bar->CalcFixedLayout(FALSE, FALSE).cx, 0);
    EXPECT_EQ(bar->GetSelectedIndex(), -1);
    EXPECT_EQ(bar->GetCreatedCount(), 0);
    EXPECT_EQ(GetCurrentStitchCode(), 0x1111);
}

TEST_F(StitchBarFrameTest, TheLibraryDialogEditsTheStitchFile)
{
    // "How To Do..." is offered for built-in names only; Delete writes the
    // file at once.
    std::vector<bool> howToDo;
    ModalRecorder dialog(OnTheFirstStitchOfTheLibrary([&howToDo](HWND window) {
        howToDo.push_back(IsWindowEnabled(GetDlgItem(window, IDC_STITCH_HOW_TO_DO)) != FALSE);
        SimulateClick(GetDlgItem(window, IDC_STITCH_DELETE));
    }));
    ASSERT_TRUE(Choose(4179));
    EXPECT_EQ(howToDo, (std::vector<bool>{true}));
    CStitchLibrary file;
    file.LoadStitchFile();
    std::vector<std::string> left = LibraryNames(ShippedNeedlepoint());
    left.erase(left.begin());
    EXPECT_EQ(LibraryNames(file), left);
}

// Stitch Properties from the library dialog, on the file's first stitch
// given the third style and Show Stitches (0x104): it opens with neither
// style checked. Block with Show Stitches checked leaves Outline Symbol
// and Symbol per Colour disabled, and unchecking Show Stitches enables
// them. With both style buttons cleared again and Show Stitches checked,
// OK clears all three style bits: 0x104 & ~0x007 = 0x100, written to the
// stitch file and given to the document's library entry of that name and
// to the stitch placed from it.
TEST_F(StitchBarFrameTest, StitchPropertiesWithNoStyleChosenClearsEveryStyleBit)
{
    CStitchLibrary file;
    file.LoadStitchFile();
    ASSERT_GT(file.GetCount(), 0);
    file.GetAt(0)->SetProperties(0x104);
    file.SaveStitchFile();
    const CString name = file.GetAt(0)->GetName();
    CStitchDefinition* entry = nullptr;
    for (int i = 0; i < Library().GetCount(); i++)
        if (Library().GetAt(i)->GetName() == name)
            entry = Library().GetAt(i);
    ASSERT_NE(entry, nullptr);
    doc->PlaceSpecialtyStitchAt(entry, 3, 3, 1, FALSE);
    ASSERT_EQ(doc->GetSpecialtyStitchCount(), 1);

    bool openedWithNoStyle = false, outlineWithShow = true, outlineWithoutShow = false;
    ModalRecorder properties([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_STITCH_PROPERTIES)
            return std::nullopt;
        HWND dialog = request.window;
        openedWithNoStyle = !IsDlgButtonChecked(dialog, IDC_STYLE_CONTINUOUS) &&
                            !IsDlgButtonChecked(dialog, IDC_STYLE_BLOCK);
        SimulateClick(GetDlgItem(dialog, IDC_STYLE_BLOCK));
        PumpPendingMessages();
        outlineWithShow = IsWindowEnabled(GetDlgItem(dialog, IDC_OUTLINE_SYMBOL)) != FALSE ||
                          IsWindowEnabled(GetDlgItem(dialog, IDC_SYMBOL_PER_COLOUR)) != FALSE;
        SimulateClick(GetDlgItem(dialog, IDC_SHOW_STITCHES));
        PumpPendingMessages();
        outlineWithoutShow = IsWindowEnabled(GetDlgItem(dialog, IDC_OUTLINE_SYMBOL)) != FALSE &&
                             IsWindowEnabled(GetDlgItem(dialog, IDC_SYMBOL_PER_COLOUR)) != FALSE;
        CheckDlgButton(dialog, IDC_SHOW_STITCHES, BST_CHECKED);
        CheckDlgButton(dialog, IDC_STYLE_BLOCK, BST_UNCHECKED);
        SimulateClick(GetDlgItem(dialog, IDOK));
        return IDOK;
    });
    ModalRecorder library(PropertiesOfTheFirstStitch());
    ASSERT_TRUE(Choose(4179));
    EXPECT_TRUE(openedWithNoStyle);
    EXPECT_FALSE(outlineWithShow);
    EXPECT_TRUE(outlineWithoutShow);
    CStitchLibrary written;
    written.LoadStitchFile();
    ASSERT_GT(written.GetCount(), 0);
    EXPECT_EQ(written.GetAt(0)->GetName(), name);
    EXPECT_EQ(written.GetAt(0)->GetProperties(), 0x100u);
    EXPECT_EQ(entry->GetProperties(), 0x100u);
    ASSERT_NE(doc->GetSpecialtyStitch(0)->GetDefinition(), nullptr);
    EXPECT_EQ(doc->GetSpecialtyStitch(0)->GetDefinition()->GetProperties(), 0x100u);
}

// Each check box of Stitch Properties against its property bit, from the
// dialog's table: a Block stitch (0x002) opens with Stretch to Fit and Keep
// Aspect checked (their bits 0x200 and 0x080 are clear: checked means
// clear) and every other box unchecked. Changing one box and pressing OK
// writes 0x002 with that box's bit flipped into the stitch file: Stretch
// to Fit 0x200, Show Stitches 0x100, Outline Symbol 0x010, Symbol per
// Colour 0x020, Spray Stitches 0x008, Scalable 0x040, Keep Aspect 0x080,
// Auto Cut Fabric 0x400, Multiple Scale Only 0x800.
TEST_F(StitchBarFrameTest, StitchPropertiesWritesEachBoxToItsOwnBit)
{
    const struct {
        int box;
        DWORD bit;
        bool checkedAtFirst;
    } boxes[] = {
        {IDC_STRETCH_TO_FIT, 0x200, true},     {IDC_SHOW_STITCHES, 0x100, false},
        {IDC_OUTLINE_SYMBOL, 0x010, false},    {IDC_SYMBOL_PER_COLOUR, 0x020, false},
        {IDC_SPRAY_STITCHES, 0x008, false},    {IDC_SCALABLE, 0x040, false},
        {IDC_KEEP_ASPECT, 0x080, true},        {IDC_AUTO_CUT_FABRIC, 0x400, false},
        {IDC_MULTIPLE_SCALE_ONLY, 0x800, false},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        CStitchLibrary file;
        file.LoadStitchFile();
        ASSERT_GT(file.GetCount(), 0);
        file.GetAt(0)->SetProperties(0x002);
        file.SaveStitchFile();
        std::vector<bool> shown;
        ModalRecorder properties([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != IDD_STITCH_PROPERTIES)
                return std::nullopt;
            HWND dialog = request.window;
            for (const auto& other : boxes)
                shown.push_back(IsDlgButtonChecked(dialog, other.box) == BST_CHECKED);
            CheckDlgButton(dialog, b.box, b.checkedAtFirst ? BST_UNCHECKED : BST_CHECKED);
            SimulateClick(GetDlgItem(dialog, IDOK));
            return IDOK;
        });
        ModalRecorder library(PropertiesOfTheFirstStitch());
        ASSERT_TRUE(Choose(4179));
        std::vector<bool> expected;
        for (const auto& other : boxes)
            expected.push_back(other.checkedAtFirst);
        EXPECT_EQ(shown, expected);
        CStitchLibrary written;
        written.LoadStitchFile();
        ASSERT_GT(written.GetCount(), 0);
        EXPECT_EQ(written.GetAt(0)->GetProperties(), 0x002u ^ b.bit);
    }
}

// How To Do shows the working diagram drawn from the stitch's own lines
// (the diagrams' key: holes black dots, thread red, numbers navy), the
// diagram copied unscaled inside the control's one-pixel frame. By hand
// from needlep.stc: Half Cross Stitch is one segment from (0, 1) to (1, 0)
// of a 1 x 1 grid; at 96 pixels a cell inside a margin of 24 its holes lie
// at (24, 120) and (120, 24), the thread crosses (72, 72), and one number
// goes with it; the picture is 144 pixels square and the control fits it.
// Star Stitch is eight segments from the middle of a 2 x 2 grid, at 96 a
// cell: nine holes at (24 + 96 i, 24 + 96 j), eight numbers.
TEST_F(StitchBarFrameTest, HowToDoShowsTheStitchsOwnDiagram)
{
    struct Case {
        const char* name;
        int size;
        std::vector<std::pair<int, int>> holes;
        std::pair<int, int> thread;
        int numbers;
    };
    const Case cases[] = {
        {"Half Cross Stitch", 144, {{24, 120}, {120, 24}}, {72, 72}, 1},
        {"Star Stitch",
         240,
         {{24, 24}, {120, 24}, {216, 24}, {24, 120}, {120, 120}, {216, 120}, {24, 216}, {120, 216}, {216, 216}},
         {72, 72},
         8},
    };
    const COLORREF black = RGB(0, 0, 0), navy = RGB(0, 0, 128), thread = RGB(0xB0, 0x1E, 0x32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int index = IndexOf(c.name);
        ASSERT_GE(index, 0);
        WindowImage diagram;
        std::string title;
        ModalRecorder dialogs([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            if (request.id == IDD_HOW_TO_DO) {
                PumpPendingMessages();
                char text[100] = "";
                GetWindowText(request.window, text, sizeof text);
                title = text;
                diagram = CaptureWindow(GetDlgItem(request.window, IDC_HOW_TO_DO_DIAGRAM));
                SimulateClick(GetDlgItem(request.window, IDOK));
                return IDOK;
            }
            if (request.id != IDD_STITCH_LIBRARY)
                return std::nullopt;
            HWND list = GetDlgItem(request.window, IDC_STITCH_LIST);
            SendMessage(list, LB_SETCURSEL, (WPARAM)index, 0);
            SendMessage(request.window, WM_COMMAND, MAKEWPARAM(IDC_STITCH_LIST, LBN_SELCHANGE), (LPARAM)list);
            PumpPendingMessages();
            SimulateClick(GetDlgItem(request.window, IDC_STITCH_HOW_TO_DO));
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        });
        ASSERT_TRUE(Choose(4179));
        EXPECT_EQ(title, c.name);
        ASSERT_EQ(diagram.width, c.size + 2);
        ASSERT_EQ(diagram.height, c.size + 2);
        for (const auto& [x, y] : c.holes)
            EXPECT_EQ(diagram.At(x + 1, y + 1) & 0xFFFFFF, black) << x << "," << y;
        EXPECT_EQ(diagram.At(c.thread.first + 1, c.thread.second + 1) & 0xFFFFFF, thread);
        // Inside the control's black frame.
        auto at = [&diagram](int x, int y) { return diagram.At(x, y); };
        EXPECT_EQ(ColourPatches(1, 1, diagram.width - 1, diagram.height - 1, black, at), (int)c.holes.size());
        EXPECT_EQ(ColourPatches(1, 1, diagram.width - 1, diagram.height - 1, navy, at), c.numbers);
    }
}

TEST_F(StitchBarFrameTest, AStitchIsAddedFromADraggedRectangle)
{
    CLineSegment line;
    line.SetStart(CDoublePoint(3, 3));
    line.SetEnd(CDoublePoint(5, 4));
    line.SetColour(1);
    doc->AddLine(line);
    CStitchLibrary before;
    before.LoadStitchFile();
    std::vector<UINT> opened;
    std::string offered;
    bool howToDo = true;
    ModalRecorder dialogs([&opened, &offered, &howToDo](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        opened.push_back(request.id);
        if (request.id == IDD_STITCH_NAME) {
            offered = DialogItemText(request.window, IDC_STITCH_LIST);
            SetDlgItemText(request.window, IDC_STITCH_LIST, "Aardvark Stitch");
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        if (request.id == IDD_STITCH_LIBRARY) {
            // The new stitch, sorted to the front, has no built-in name:
            // "How To Do..." stays disabled on it.
            PumpPendingMessages();
            HWND list = GetDlgItem(request.window, IDC_STITCH_LIST);
            SendMessage(list, LB_SETCURSEL, 0, 0);
            SendMessage(request.window, WM_COMMAND, MAKEWPARAM(IDC_STITCH_LIST, LBN_SELCHANGE), (LPARAM)list);
            PumpPendingMessages();
            howToDo = IsWindowEnabled(GetDlgItem(request.window, IDC_STITCH_HOW_TO_DO)) != FALSE;
        }
        SimulateClick(GetDlgItem(request.window, IDOK));
        return IDOK;
    });
    frame->SendMessage(WM_COMMAND, 4904, 0);
    Pump();
    EXPECT_EQ(GetCurrentToolId(), 116);
    Send(WM_MOUSEMOVE, 0, 2.5, 2.5);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 2.5, 2.5);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 6.5, 5.5);
    Send(WM_LBUTTONUP, 0, 6.5, 5.5);
    // The name is asked while the library dialog opens.
    EXPECT_EQ(opened, (std::vector<UINT>{IDD_STITCH_NAME, IDD_STITCH_LIBRARY}));
    // Named "Stitch %d" with the library's count before it was added.
    EXPECT_EQ(offered, "Stitch " + std::to_string(before.GetCount()));
    EXPECT_FALSE(howToDo);
    CStitchLibrary file;
    file.LoadStitchFile();
    ASSERT_EQ(file.GetCount(), before.GetCount() + 1);
    // Renamed and sorted to the front; its grid is the line's extent.
    const CStitchDefinition& added = *file.GetAt(0);
    EXPECT_EQ(added.GetName(), CString("Aardvark Stitch"));
    EXPECT_EQ(added.GetSegmentCount(), 1);
}

// Display Stitch Widths On: the window stands at the top of the stitch bar,
// whose buttons make room below it; typed and spun widths are kept to
// 1..100 and reach the line tools; Off hides it and On shows it again.
TEST_F(StitchBarFrameTest, StitchWidthsWindowSitsOnTheBarAndKeepsItsWidthsInRange)
{
    frame->SendMessage(WM_COMMAND, 4183, 0);
    Pump();
    CWnd* window = GetStitchWidthsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_TRUE(IsStitchWidthsWindowShown());
    RECT panel{}, client{};
    window->GetWindowRect(&panel);
    bar->GetClientRect(&client);
    bar->ClientToScreen((POINT*)&client);
    bar->ClientToScreen((POINT*)&client.right);
    EXPECT_EQ(panel.top, client.top);
    EXPECT_EQ(panel.right, client.right);
    const int count = bar->GetCreatedCount();
    ASSERT_GT(count, 0);
    const StitchBarLayout layout = LayOutStitchBar(client.right - client.left,
                                                   (client.bottom - client.top) - (panel.bottom - panel.top), count);
    RECT top{};
    GetWindowRect(Button(count - 1), &top);
    EXPECT_GE(top.top, panel.bottom);
    EXPECT_EQ(top.bottom - top.top, layout.buttonHeight);

    const HWND dialog = window->m_hWnd;
    struct Case {
        int edit;
        const char* typed;
        const char* shown;
        int thin, thick;
    };
    const Case cases[] = {
        {STITCH_WIDTHS_SINGLE_EDIT, "0", "1", 1, 2},
        {STITCH_WIDTHS_DOUBLE_EDIT, "150", "100", 1, 100},
        {STITCH_WIDTHS_SINGLE_EDIT, "7", "7", 7, 100},
    };
    for (const Case& c : cases) {
        SetDlgItemText(dialog, c.edit, c.typed);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(c.edit, EN_KILLFOCUS), (LPARAM)GetDlgItem(dialog, c.edit));
        EXPECT_EQ(DialogItemText(dialog, c.edit), c.shown) << c.typed;
        EXPECT_EQ(GetUserThinWidth(), c.thin) << c.typed;
        EXPECT_EQ(GetUserThickWidth(), c.thick) << c.typed;
    }
    // A spin step up from 100 stays at 100; one down from 7 gives 6.
    for (const auto& [spin, position, delta, edit, shown] :
         {std::tuple{STITCH_WIDTHS_DOUBLE_SPIN, 100, 1, STITCH_WIDTHS_DOUBLE_EDIT, "100"},
          std::tuple{STITCH_WIDTHS_SINGLE_SPIN, 7, -1, STITCH_WIDTHS_SINGLE_EDIT, "6"}}) {
        NMUPDOWN change{};
        change.hdr.hwndFrom = GetDlgItem(dialog, spin);
        change.hdr.idFrom = (UINT_PTR)spin;
        change.hdr.code = UDN_DELTAPOS;
        change.iPos = position;
        change.iDelta = delta;
        SendMessage(dialog, WM_NOTIFY, (WPARAM)spin, (LPARAM)&change);
        EXPECT_EQ(DialogItemText(dialog, edit), shown);
    }
    EXPECT_EQ(GetUserThinWidth(), 6);
    EXPECT_EQ(GetUserThickWidth(), 100);

    frame->SendMessage(WM_COMMAND, 4184, 0);
    Pump();
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_FALSE(IsStitchWidthsWindowShown());
    frame->SendMessage(WM_COMMAND, 4183, 0);
    Pump();
    EXPECT_EQ(GetStitchWidthsWindow(), window);
    EXPECT_TRUE(window->IsWindowVisible());
    // Without a design the window goes out of sight.
    doc->SetChanged(FALSE);
    ASSERT_TRUE(Choose(4071)); // Close All
    ASSERT_EQ(GetActiveDocument(), nullptr);
    EXPECT_FALSE(window->IsWindowVisible());
    SetUserThinWidth(1);
    SetUserThickWidth(2);
}
