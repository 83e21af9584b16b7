// The motif pad in the running program: motifs chosen from the motif
// library or added with "Add to Motif Pad" land on the bar, newest last
// and each tip once; the square grid from the bottom left; a click makes
// the motif current with the motif tool, a drag reorders, the menu
// removes one or opens the Motif Pad dialog, and the motifs come back
// after a restart.
#include "motifs/fill_dialog_test_support.h"

#include "chart/design.h"
#include "foundation/program_settings.h"
#include "foundation/view_settings.h"
#include "platform/windows/tool_tip_messages.h"
#include "printsettings/print_options.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "motifs/library_browser_dlg.h"
#include "motifs/motif_bar.h"
#include "motifs/motif_library.h"
#include "platform/framework/drag_drop.h"
#include "platform/windows/input_simulation.h"
#include "shell/shell_fixture.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Captions are read by position, so the list shows the menu's order and an unexpected item would
// show up too. The buffer is cleared for each item, so one without text gives an empty string, not
// the caption before it.
std::vector<std::string> MotifPadMenuTexts(HMENU menu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[100] = {};
        GetMenuString(menu, (UINT)i, text, sizeof text, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

// A motif width x 1 cells of colour 1.
CDesign* MotifOfWidth(int width)
{
    // The caller owns the design. Just the first cell is stitched; the tests tell motifs apart by
    // their width.
    auto* design = new CDesign;
    design->AllocateGrid(width, 1);
    design->SetCellAt(0, 0, CCell(1));
    return design;
}

TEST(MotifTipTest, LongTipsDropTheLibraryThenTheCategoryThenTheSize)
{
    const std::string longName(60, 'x');
    struct Case {
        std::string library, category, title;
        std::string tip;
    };
    // The full tip of the first case has 39 characters and is kept. The second would have 92 and
    // loses its library. The third would have 88, still has 85 without the library, and so loses
    // its category as well. A title of 120 characters stands alone and is not cut.
    const Case cases[] = {
        {"Flowers", "Roses", "Rose", "Flowers, Roses, Rose, 30 by 20 stitches"},
        {longName, "Roses", "Rose", "Roses, Rose, 30 by 20 stitches"},
        {"L", longName, "Rose", "Rose, 30 by 20 stitches"},
        {"L", "C", longName + longName, longName + longName},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(ComposeMotifTip(c.library.c_str(), c.category.c_str(), c.title.c_str(), 30, 20)),
                  c.tip);
}

// A new cross-stitch design, whose motif pad shows.
class MotifPadTest : public ShellTest {
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure has
        // to be asked for here before the program is used.
        ShellTest::SetUp();
        if (HasFatalFailure())
            return;
        // Read before anything below can fail, because TearDown runs after a failed SetUp too and
        // puts this value back.
        metric = GetMetric();
        ASSERT_TRUE(Choose(4093));
        bar = GetMotifBar();
        ASSERT_NE(bar, nullptr);
        Pump();
    }
    // The settings outlast a single test, so those changed here go back to fixed values. The pad
    // file is removed last: the motifs have been saved once ShellTest::TearDown is done, as the
    // restart test relies on, and a file left behind would fill the next test's pad.
    void TearDown() override
    {
        SetMetric(metric);
        SetMaxMotifs(15);
        SetShowMotifToolbar(1);
        SetMotifToolbarAutoAdd(1);
        ReplaceFloatingCopy(nullptr);
        ShellTest::TearDown();
        std::remove((TestProgramFolder() + "/motifpal.dat").c_str());
    }
    std::vector<std::string> Tips() const
    {
        std::vector<std::string> tips;
        for (int i = 0; i < bar->GetCount(); i++)
            tips.emplace_back(bar->GetButton(i)->GetTip().GetString());
        return tips;
    }
    // Motifs "1".."n", motif k k cells wide.
    void AddNumbered(int from, int to)
    {
        // Each design is deleted at the end of its pass, so the tests that read a motif's width
        // later need a pad that does not lean on this pointer.
        for (int i = from; i <= to; i++) {
            std::unique_ptr<CDesign> design(MotifOfWidth(i));
            bar->AddMotifWithTip(design.get(), std::to_string(i).c_str());
        }
    }
    HWND Button(int index) { return bar->GetButton(index)->m_hWnd; }
    // The button's rectangle in the bar's client coordinates. MapWindowPoints takes the RECT as
    // two points, its top-left and bottom-right corners, and converts them from the screen.
    RECT ButtonRect(int index)
    {
        RECT rect{};
        ::GetWindowRect(Button(index), &rect);
        ::MapWindowPoints(nullptr, bar->m_hWnd, (POINT*)&rect, 2);
        return rect;
    }

    CMotifBar* bar = nullptr;
    int metric = 1;
};

TEST_F(MotifPadTest, TheNewestMotifGoesLastAndTheOldestMakesRoom)
{
    // Fifteen motifs fill the pad, so the sixteenth pushes out "1" and leaves "2" to "16".
    AddNumbered(1, 15);
    AddNumbered(16, 16);
    std::vector<std::string> expected;
    for (int i = 2; i <= 16; i++)
        expected.push_back(std::to_string(i));
    EXPECT_EQ(Tips(), expected);
    // The same tip moves to the end without growing the bar.
    AddNumbered(7, 7);
    // The list starts at "2", so "7" stands at index 5.
    expected.erase(expected.begin() + 5);
    expected.push_back("7");
    EXPECT_EQ(Tips(), expected);
    // A smaller maximum drops motifs from the old end at once: "15", "16" and the re-added "7"
    // remain.
    bar->SetMaximum(3);
    EXPECT_EQ(Tips(), (std::vector<std::string>(expected.end() - 3, expected.end())));
}

TEST_F(MotifPadTest, SevenMotifsInSixtyBy200AreThirtyPixelSquares)
{
    AddNumbered(1, 7);
    // The window's borders are the difference between its outer and its client size. Adding them
    // to the wanted size gives a client area of exactly 60 x 200.
    RECT client{}, window{};
    bar->GetClientRect(&client);
    bar->GetWindowRect(&window);
    bar->SetWindowPos(nullptr, 0, 0, 60 + (window.right - window.left) - client.right,
                      200 + (window.bottom - window.top) - client.bottom, SWP_NOMOVE | SWP_NOZORDER);
    bar->RecalcButtons(TRUE);
    // Squares of 30 pixels give 2 columns and 6 rows, room for 12. At 31 pixels there would be 1
    // column of 6, too few for seven motifs. The first two fill the bottom row from the left, and
    // the third begins the row above.
    const std::vector<std::vector<LONG>> expected = {{0, 170, 30, 200}, {30, 170, 60, 200}, {0, 140, 30, 170}};
    for (int i = 0; i < 3; i++) {
        const RECT r = ButtonRect(i);
        EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), expected[(size_t)i]) << i;
    }
}

TEST_F(MotifPadTest, AClickStartsTheMotifToolAndADragMovesTheMotif)
{
    AddNumbered(1, 6);
    // The hook below holds this variable by reference, so changing it later changes how the next
    // drag ends.
    HWND target = Button(4);
    ModalRecorder drops([&target](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::DragDrop)
            return std::nullopt;
        auto* drag = static_cast<DragDropRequest*>(request.data);
        drag->target = target;
        // Returning the allowed effects stands for a drop on the target window; DROPEFFECT_NONE
        // stands for a drag that ends nowhere.
        return target ? (INT_PTR)drag->allowed : (INT_PTR)DROPEFFECT_NONE;
    });
    SimulateClickAt(Button(0), 2, 2);
    Pump();
    // Motif "1" takes the target's index 4, and "2" to "5" each move down one place. The selection
    // follows the motif to its new index.
    EXPECT_EQ(Tips(), (std::vector<std::string>{"2", "3", "4", "5", "1", "6"}));
    EXPECT_EQ(bar->GetSelected(), 4);
    ASSERT_NE(GetFloatingCopy(), nullptr);
    EXPECT_EQ(GetFloatingCopy()->GetWidth(), 1);
    EXPECT_EQ(GetCurrentToolState().toolId, 52);
    // A plain click on the third.
    target = nullptr;
    // After the reordering the third button holds "4", so the current motif becomes 4 cells wide.
    SimulateClickAt(Button(2), 2, 2);
    Pump();
    EXPECT_EQ(GetFloatingCopy()->GetWidth(), 4);
    EXPECT_EQ(bar->GetToolTipText(2), CString("4"));
}

TEST_F(MotifPadTest, TheMenuRemovesAMotifAndTheDialogSetsTheMaximum)
{
    AddNumbered(1, 6);
    std::vector<std::string> items;
    // Answering the popup request with a command number stands for choosing that item. Other kinds
    // of request get no answer here, which leaves the dialog further down to its script.
    ModalRecorder menu([&items](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::PopupMenu)
            return std::nullopt;
        items = MotifPadMenuTexts((HMENU)request.data);
        return MOTIF_PAD_REMOVE_COMMAND;
    });
    SimulateRightClickAt(Button(1), 2, 2);
    Pump();
    EXPECT_EQ(items, (std::vector<std::string>{"Motif Pad...", "Remove Motif"}));
    EXPECT_EQ(Tips(), (std::vector<std::string>{"1", "3", "4", "5", "6"}));
    EXPECT_EQ(bar->GetCreatedCount(), 5);

    DialogScript script;
    // Of the five motifs left, a maximum of 3 keeps the newest three, and the cleared box turns
    // automatic adding off.
    script.On(IDD_MOTIF_PAD, [](HWND dialog) {
        SetDlgItemText(dialog, 2254, "3");
        SendDlgItemMessage(dialog, 1537, BM_SETCHECK, BST_UNCHECKED, 0);
    });
    frame->SendMessage(WM_COMMAND, MOTIF_PAD_COMMAND, 0);
    Pump();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"4", "5", "6"}));
    EXPECT_EQ(GetMaxMotifs(), 3);
    EXPECT_EQ(GetMotifToolbarAutoAdd(), 0);
    // Hidden by the setting.
    EXPECT_GT(bar->CalcFixedLayout(FALSE, FALSE).cx, 0);
    SetShowMotifToolbar(0);
    EXPECT_EQ(bar->CalcFixedLayout(FALSE, FALSE).cx, 0);
}

TEST_F(MotifPadTest, TheLibraryBrowserAddsChosenMotifs)
{
    // Entries left by an earlier test would shift the thumbnails, which are addressed by position
    // below.
    std::remove((TestProgramFolder() + "/motifhdr.dat").c_str());
    std::remove((TestProgramFolder() + "/motifdat.dat").c_str());
    {
        CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
        library.ReadHeader();
        for (const char* title : {"Rose", "Tulip"}) {
            // Rose is 30 cells wide and Tulip 5, so the size in a tip tells which motif it belongs
            // to.
            std::unique_ptr<CDesign> design(MotifOfWidth(title[0] == 'R' ? 30 : 5));
            CMotifLibraryEntry* entry = library.AddNewEntry();
            entry->SetDesign(design.get());
            entry->SetLibrary("Flowers");
            entry->SetCategory("Spring");
            entry->SetTitle(title);
            ASSERT_TRUE(library.AppendDesign(entry));
        }
        // The header records each blob's offset and length, which are known once AppendDesign has
        // written the blob, so it is written after the loop.
        ASSERT_TRUE(library.WriteHeader());
    }
    // Metric off gives sizes in inches. At 14 cells to the inch, 5 cells are 5 / 14 = 0.36 and 1
    // cell is 1 / 14 = 0.07, the numbers expected in the thumbnail's tip.
    SetMetric(0);
    GetActiveDocument()->GetPrintOptions().SetFabricCountAcross(14);
    GetActiveDocument()->GetPrintOptions().SetFabricCountDown(14);
    std::string tip;
    DialogScript script;
    script.On(
        IDD_DRAW_LIBRARY,
        [&tip](HWND dialog) {
            // What the tooltip control asks when the mouse rests on the
            // second thumbnail.
            TOOLTIPTEXT request{};
            HWND thumbnail = GetDlgItem(dialog, LIBRARY_FIRST_THUMBNAIL + 1);
            request.hdr.hwndFrom = nullptr;
            // With TTF_IDISHWND set, idFrom carries the window handle of the thumbnail and not a
            // control number.
            request.hdr.idFrom = (UINT_PTR)thumbnail;
            request.hdr.code = TTN_NEEDTEXT;
            request.uFlags = TTF_IDISHWND;
            SendMessage(dialog, WM_NOTIFY, 0, (LPARAM)&request);
            // The text is copied here because the pointer may lead into the request itself, which
            // ends with this callback.
            tip = request.lpszText ? request.lpszText : "";
            // Add to Motif Pad with the second thumbnail, then the first
            // chosen with OK.
            SimulateClick(GetDlgItem(dialog, LIBRARY_FIRST_THUMBNAIL + 1));
            SimulateClick(GetDlgItem(dialog, LIBRARY_ADD_TO_MOTIF_PAD));
            SimulateClick(GetDlgItem(dialog, LIBRARY_FIRST_THUMBNAIL));
        });
    frame->SendMessage(WM_COMMAND, 4237, 0);
    Pump();
    EXPECT_EQ(tip, "5 by 1 (0.36 ins by 0.07 ins), Tulip");
    // Tulip is added while the dialog is still open, so it comes before Rose, which follows with
    // OK.
    EXPECT_EQ(Tips(), (std::vector<std::string>{"Flowers, Spring, Tulip, 5 by 1 stitches",
                                                "Flowers, Spring, Rose, 30 by 1 stitches"}));
    std::remove((TestProgramFolder() + "/motifhdr.dat").c_str());
    std::remove((TestProgramFolder() + "/motifdat.dat").c_str());
}

TEST_F(MotifPadTest, TheMotifsComeBackAfterARestart)
{
    AddNumbered(1, 4);
    // The base class's TearDown is named outright: the fixture's own would also delete
    // motifpal.dat, the file the motifs come back from. The program has to be started again, since
    // the fixture shuts it down once more after the test.
    ShellTest::TearDown();
    StartProgram({});
    ASSERT_TRUE(Choose(4093));
    // The earlier pointer belonged to the program that was shut down, so the bar is fetched anew.
    bar = GetMotifBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"1", "2", "3", "4"}));
    ASSERT_NE(bar->GetMotifButton(3)->GetDesign(), nullptr);
    EXPECT_EQ(bar->GetMotifButton(3)->GetDesign()->GetWidth(), 4);
}

TEST_F(MotifPadTest, AnOlderPadFileBringsBackEveryMotif)
{
    // The older form of "motifpal.dat": chunk 547 with a count and the
    // designs alone, no tips. Three motifs 1, 2 and 3 cells wide must come
    // back as three motifs in file order, each with the tip "Motif".
    ShellTest::TearDown();
    {
        // Written between shutdown and start, so that the closing program cannot write its own pad
        // over it.
        CStream* file = OpenStream((TestProgramFolder() + "/motifpal.dat").c_str(), 0x11, FALSE);
        ASSERT_NE(file, nullptr);
        {
            // The inner block ends the chunk writer's life before the end mark is written, which
            // keeps that mark outside the chunk.
            CChunkWriter chunk(file, MOTIF_PAD_OLD_STATE_TAG);
            WriteInt(file, 3);
            for (int width = 1; width <= 3; width++) {
                std::unique_ptr<CDesign> design(MotifOfWidth(width));
                design->Save(file, FALSE);
            }
        }
        WriteEndOfChunks(file);
        CloseStream(file);
    }
    StartProgram({});
    ASSERT_TRUE(Choose(4093));
    bar = GetMotifBar();
    ASSERT_NE(bar, nullptr);
    // Adding a motif under a tip already on the pad moves the old one, which would leave a single
    // "Motif" here. Motifs read from the older form must all stay despite their equal tips.
    EXPECT_EQ(Tips(), (std::vector<std::string>{"Motif", "Motif", "Motif"}));
    for (int i = 0; i < bar->GetCount(); i++) {
        ASSERT_NE(bar->GetMotifButton(i)->GetDesign(), nullptr);
        EXPECT_EQ(bar->GetMotifButton(i)->GetDesign()->GetWidth(), i + 1);
    }
}

} // namespace

namespace {

// The dialogs these menus hold open from the menu bar as a user chooses
// them; the caption tells which.
TEST_F(MotifPadTest, TheMenusReachTheirDialogs)
{
    struct Case {
        int command;
        const char* caption;
    };
    const Case cases[] = {{4478, "Edit Repeat Library"}, {4767, "Edit Frame Library"},
                          {4383, "Edit Border Library"},  {4346, "Framing"},
                          {4432, "Motif Pad"},            {4133, "Create or Replace Shapes"},
                          {4185, "Pattern Line"}};
    for (const Case& c : cases) {
        // Empty for each case, so a command that opens no dialog fails here and does not pass on
        // the caption before it.
        std::string caption;
        ModalRecorder recorder([&caption](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            char text[100] = "";
            GetWindowText(request.window, text, sizeof text);
            caption = text;
            // The caption has to be read while the window exists. Cancelling then closes the
            // dialog, so Choose returns and the next command can run.
            return IDCANCEL;
        });
        EXPECT_TRUE(Choose(c.command)) << c.caption;
        EXPECT_EQ(caption, c.caption);
    }
}

} // namespace
