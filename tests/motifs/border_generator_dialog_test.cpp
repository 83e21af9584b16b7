// Generate Border in the running program: the dialog starts from the
// current border without throwing it away, Cancel leaves it as it was,
// and OK gives the border as the dialog shows it, even when the preview
// had not caught up with the last change.
#include "motifs/fill_dialog_fixture.h"
#include "motifs/fill_dialog_test_support.h"

#include "chart/design.h"
#include "motifs/border_generator.h"
#include "motifs/border_generator_dlg.h"
#include "motifs/library_browser_dlg.h"
#include "motifs/motif_library.h"
#include "platform/windows/window_capture.h"
#include "tools/auto_repeat_settings.h"

namespace {

constexpr int kGenerateBorder = 4382;

class BorderGeneratorDialogTest : public FillDialogTest {
protected:
    void TearDown() override
    {
        SetCurrentBorder(nullptr);
        FillDialogTest::TearDown();
    }
    // A 2 x 1 repeat of colour 1 in the repeat library.
    static void WriteRepeatLibrary()
    {
        CMotifLibrary library(MOTIF_LIBRARY_REPEATS);
        library.ReadHeader();
        CDesign design;
        design.AllocateGrid(2, 1);
        design.SetCellAt(0, 0, CCell(1));
        design.SetCellAt(1, 0, CCell(1));
        CMotifLibraryEntry* entry = library.AddNewEntry();
        entry->SetDesign(&design);
        entry->SetLibrary("Repeats");
        entry->SetTitle("Bar");
        ASSERT_TRUE(library.AppendDesign(entry));
        ASSERT_TRUE(library.WriteHeader());
    }
    // In the open dialog: the library's bar as the straight piece, chosen
    // in the browser, repeated across x down.
    static void ChooseBarRepeated(HWND dialog, const char* across, const char* down)
    {
        DialogScript browser;
        browser.On(IDD_DRAW_LIBRARY, [](HWND b) { SimulateClick(GetDlgItem(b, LIBRARY_FIRST_THUMBNAIL)); });
        SimulateClick(GetDlgItem(dialog, BORDER_SELECT_STRAIGHT));
        SetDlgItemText(dialog, BORDER_REPEATS_ACROSS, across);
        SetDlgItemText(dialog, BORDER_REPEATS_DOWN, down);
    }
    // Generate Border with the library's bar, 1 across and 1 down, drawn
    // as an outline (tool 136).
    void StartDrawOutlineWithTheBar()
    {
        WriteRepeatLibrary();
        DialogScript script;
        script.On(IDD_BORDER_GENERATOR, [&](HWND dialog) {
            ChooseBarRepeated(dialog, "1", "1");
            SimulateClick(GetDlgItem(dialog, BORDER_DRAW_OUTLINE));
        });
        Command(kGenerateBorder);
    }
    // The filled cells of a design, row by row.
    static std::vector<std::string> Rows(const CDesign* design)
    {
        std::vector<std::string> rows;
        auto* cells = const_cast<CDesign*>(design);
        for (int y = 0; y < design->GetHeight(); ++y) {
            std::string row;
            for (int x = 0; x < design->GetWidth(); ++x)
                row += *cells->GetCellAt(x, y) == CCell() ? '.' : '#';
            rows.push_back(row);
        }
        return rows;
    }
    // The border the settings give, built on its own.
    static std::vector<std::string> BuiltRows(const CBorderGenerator& settings, int hideMask)
    {
        std::unique_ptr<CBorderGenerator> border(settings.Clone());
        border->SetHideMask(hideMask);
        border->Build();
        return border->GetAssembledDesign() ? Rows(border->GetAssembledDesign()) : std::vector<std::string>{};
    }
};

TEST_F(BorderGeneratorDialogTest, CancelLeavesTheCurrentBorderAsItWas)
{
    auto* previous = new CBorderGenerator;
    CDesign piece;
    piece.AllocateGrid(3, 1);
    previous->SetStraightPiece(&piece);
    previous->SetRepeatsAcross(0);
    previous->SetSpacingAcross(4);
    SetCurrentBorder(previous);
    std::string repeatsShown;
    bool currentKeptWhileOpen = false;
    DialogScript script;
    script.On(
        IDD_BORDER_GENERATOR,
        [&](HWND dialog) {
            char text[16] = "";
            GetDlgItemText(dialog, BORDER_REPEATS_ACROSS, text, sizeof text);
            repeatsShown = text;
            currentKeptWhileOpen = GetCurrentBorder() == previous;
            SimulateClick(GetDlgItem(dialog, BORDER_STYLE_BUTTON_FIRST + 2));
            SimulateClick(GetDlgItem(dialog, 2768));
            CaptureWindow(GetDlgItem(dialog, BORDER_PREVIEW));
        },
        IDCANCEL);
    Command(kGenerateBorder);
    EXPECT_EQ(repeatsShown, "1");
    EXPECT_TRUE(currentKeptWhileOpen);
    ASSERT_EQ(GetCurrentBorder(), previous);
    EXPECT_EQ(previous->GetStyle(), 0);
    EXPECT_EQ(previous->GetHideMask(), 0);
    EXPECT_EQ(previous->GetSpacingAcross(), 4);
    ASSERT_NE(previous->GetStraightPiece(), nullptr);
    EXPECT_EQ(previous->GetStraightPiece()->GetWidth(), 3);
}

// The labels of the repeat fields grey with the fields: off before a
// piece is chosen, on with a straight piece and Specify Dimensions, off
// again with Draw Outline.
TEST_F(BorderGeneratorDialogTest, TheRepeatLabelsGreyWithTheirFields)
{
    WriteRepeatLibrary();
    std::vector<std::string> seen;
    DialogScript script;
    script.On(
        IDD_BORDER_GENERATOR,
        [&](HWND dialog) {
            auto note = [&](const char* when) {
                std::string states = when;
                for (int id : {BORDER_REPEATS_ACROSS_LABEL, BORDER_REPEATS_ACROSS, BORDER_REPEATS_DOWN_LABEL,
                               BORDER_REPEATS_DOWN})
                    states += IsWindowEnabled(GetDlgItem(dialog, id)) ? " on" : " off";
                seen.push_back(states);
            };
            note("none");
            ChooseBarRepeated(dialog, "1", "1");
            SimulateClick(GetDlgItem(dialog, BORDER_SPECIFY_DIMENSIONS));
            note("dimensions");
            SimulateClick(GetDlgItem(dialog, BORDER_DRAW_OUTLINE));
            note("outline");
        },
        IDCANCEL);
    Command(kGenerateBorder);
    EXPECT_EQ(seen, (std::vector<std::string>{"none off off off off", "dimensions on on on on",
                                              "outline off off off off"}));
}

// Each style button pictures its border in black lines with the part the
// style repeats filled in magenta (0xFF00FF):
// - straight: rings 5 and 15 pixels in, cut into four pieces turning
//   round; the top piece (5..15 down, from the left ring to the cut 15
//   pixels from the right) is magenta, the right piece is not;
// - corners: lines 5 and 15 pixels from every edge; the top side and the
//   top-left corner are magenta, the top-right corner is not;
// - halves and quarters: ellipse rings on the grey stock brush
//   (128, 128, 128) of an unpressed button, cut at the top middle; the
//   left half, or the top-left quarter, is magenta.
// The current style's button (straight, in a new border) is pressed, on
// light grey (192, 192, 192); the others are grey.
TEST_F(BorderGeneratorDialogTest, TheStyleButtonsPictureTheirStyle)
{
    constexpr COLORREF kMagenta = RGB(255, 0, 255), kBlack = RGB(0, 0, 0), kGrey = RGB(128, 128, 128);
    constexpr COLORREF kLightGrey = RGB(192, 192, 192);
    std::vector<std::vector<COLORREF>> seen;
    std::vector<std::vector<COLORREF>> wanted;
    DialogScript script;
    script.On(
        IDD_BORDER_GENERATOR,
        [&](HWND dialog) {
            std::vector<WindowImage> images;
            for (int i = 0; i < 4; ++i)
                images.push_back(CaptureWindow(GetDlgItem(dialog, BORDER_STYLE_BUTTON_FIRST + i)));
            const WindowImage& a = images[0];
            const WindowImage& c = images[1];
            const int w = a.width, h = a.height, cx = (5 + w - 4) / 2, cy = (5 + h - 4) / 2;
            seen = {{a.At(10, 10), a.At(w - 10, 10), a.At(w - 15, 10), a.At(w / 2, h - 10), a.At(w / 2, h / 2)},
                    {c.At(10, 10), c.At(w / 2, 10), c.At(w - 10, 10), c.At(w / 2, 15)},
                    {images[2].At(10, cy), images[2].At(w - 10, cy), images[2].At(cx, 10), images[2].At(cx, cy)},
                    {images[3].At(cx - 4, 10), images[3].At(cx + 4, 10), images[3].At(10, cy - 4),
                     images[3].At(10, cy + 4)}};
            wanted = {{kMagenta, kLightGrey, kBlack, kLightGrey, kLightGrey},
                      {kMagenta, kMagenta, kGrey, kBlack},
                      {kMagenta, kGrey, kBlack, kGrey},
                      {kMagenta, kGrey, kMagenta, kGrey}};
        },
        IDCANCEL);
    Command(kGenerateBorder);
    ASSERT_EQ(seen.size(), 4u);
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], wanted[i]) << "style " << i;
}

TEST_F(BorderGeneratorDialogTest, OkGivesTheBorderAsShownEvenBeforeThePreviewCaughtUp)
{
    WriteRepeatLibrary();
    DialogScript script;
    script.On(IDD_BORDER_GENERATOR, [&](HWND dialog) {
        ChooseBarRepeated(dialog, "3", "2");
        // The preview as the screen shows it; then Hide Top, and OK at
        // once, before the preview's second has passed.
        CaptureWindow(GetDlgItem(dialog, BORDER_PREVIEW));
        SimulateClick(GetDlgItem(dialog, 2768));
    });
    Command(kGenerateBorder);
    CBorderGenerator* border = GetCurrentBorder();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->GetHideMask(), BORDER_HIDE_TOP);
    EXPECT_EQ(border->GetRepeatsAcross(), 3);
    ASSERT_NE(border->GetAssembledDesign(), nullptr);
    // What the border tool stamps has the top side hidden, unlike the
    // preview drawn before the change.
    const std::vector<std::string> stamped = Rows(border->GetAssembledDesign());
    EXPECT_EQ(stamped, BuiltRows(*border, BORDER_HIDE_TOP));
    EXPECT_NE(stamped, BuiltRows(*border, 0));
    EXPECT_EQ(GetCurrentToolId(), 132);
}

// After OK the border tool places the border as shown with its top-left
// cell on the clicked cell; a right click ends the tool. The tool took no
// clicks, so the border never reached the design.
TEST_F(BorderGeneratorDialogTest, AClickPlacesTheBorderAndARightClickEndsTheTool)
{
    WriteRepeatLibrary();
    DialogScript script;
    script.On(IDD_BORDER_GENERATOR, [&](HWND dialog) { ChooseBarRepeated(dialog, "2", "1"); });
    Command(kGenerateBorder);
    ASSERT_EQ(GetCurrentToolId(), 132);
    Click(3, 4);
    // The 2 x 1 bar turned round the corners: 2 x (2 + 0) + 1 = 5 across
    // and 1 x 2 + 1 = 3 down, the middle left empty.
    std::vector<std::string> shown;
    for (int y = 3; y <= 8; ++y) {
        std::string row;
        for (int x = 2; x <= 9; ++x)
            row += Shown(x, y) == CCell() ? '.' : '#';
        shown.push_back(row);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"........",
                                               ".#####..",
                                               ".#...#..",
                                               ".#####..",
                                               "........",
                                               "........"}));
    RightClick(20, 20);
    EXPECT_NE(GetCurrentToolId(), 132);
}

// With Draw Outline the first click fixes a corner and the second places
// the border with the fewest repeats that reach it: from (3, 4) to (12, 9)
// the 2 x 1 bar needs 5 across (2 x 5 + 1 = 11 >= 10) and 3 down
// (2 x 3 + 1 = 7 >= 6).
TEST_F(BorderGeneratorDialogTest, DrawOutlinePlacesTheBorderThatReachesTheSecondClick)
{
    StartDrawOutlineWithTheBar();
    ASSERT_EQ(GetCurrentToolId(), 136);
    Click(3, 4);
    EXPECT_EQ(Shown(3, 4), CCell());
    Click(12, 9);
    CBorderGenerator* border = GetCurrentBorder();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->GetRepeatsAcross(), 5);
    EXPECT_EQ(border->GetRepeatsDown(), 3);
    auto filled = [this](int x, int y) { return !(Shown(x, y) == CCell()); };
    for (int x = 3; x <= 13; ++x)
        EXPECT_TRUE(filled(x, 4)) << x;
    for (int y = 4; y <= 10; ++y)
        EXPECT_TRUE(filled(3, y)) << y;
    EXPECT_FALSE(filled(14, 4));
    EXPECT_FALSE(filled(3, 11));
    EXPECT_FALSE(filled(6, 7));
    // An outline the border fits exactly, from (20, 4) to (30, 10): 11
    // across is 5 repeats (2 x 5 + 1) and 7 down is 3 (2 x 3 + 1); the
    // border reaches the second click and goes no further.
    Click(20, 4);
    Click(30, 10);
    EXPECT_EQ(border->GetRepeatsAcross(), 5);
    EXPECT_EQ(border->GetRepeatsDown(), 3);
    EXPECT_TRUE(filled(30, 4));
    EXPECT_TRUE(filled(20, 10));
    EXPECT_FALSE(filled(31, 4));
    EXPECT_FALSE(filled(20, 11));
}

// Before the second click the rubber band already fits the border to the
// pointer; dragged left and up, the first click is the border's
// bottom-right corner: from (12, 9) to (3, 4) the bar needs 5 across and
// 3 down as above, 11 x 7 cells ending in column 12 and row 9, so the
// border covers columns 2 to 12 and rows 3 to 9 (worked by hand).
TEST_F(BorderGeneratorDialogTest, DrawOutlineFollowsThePointerAndKeepsTheFirstClickAsItsCorner)
{
    StartDrawOutlineWithTheBar();
    ASSERT_EQ(GetCurrentToolId(), 136);
    CBorderGenerator* border = GetCurrentBorder();
    ASSERT_NE(border, nullptr);
    Click(12, 9);
    Move(3, 4);
    Pump();
    EXPECT_EQ(border->GetRepeatsAcross(), 5);
    EXPECT_EQ(border->GetRepeatsDown(), 3);
    EXPECT_EQ(doc->GetObjectCount(), 0);
    Click(3, 4);
    auto filled = [this](int x, int y) { return !(Shown(x, y) == CCell()); };
    EXPECT_TRUE(filled(2, 3));
    EXPECT_TRUE(filled(12, 3));
    EXPECT_TRUE(filled(2, 9));
    EXPECT_TRUE(filled(12, 9));
    EXPECT_FALSE(filled(13, 3));
    EXPECT_FALSE(filled(2, 10));
    EXPECT_FALSE(filled(12, 10));
}

// Clicked pieces are placed as any object is, with the copies Auto Repeat
// asks for: the bar repeated 2 across and 1 down is 6 pieces (2 top, 1
// left, 2 bottom, 1 right), each mirrored across the centre: 12 objects.
TEST_F(BorderGeneratorDialogTest, ClickedPiecesTakeTheirAutoRepeatCopies)
{
    WriteRepeatLibrary();
    CAutoRepeatSettings& repeat = doc->GetAutoRepeatSettings();
    repeat.SetCentreX(40);
    repeat.SetCentreY(40);
    repeat.SetReflectAcross(1);
    DialogScript script;
    script.On(IDD_BORDER_GENERATOR, [&](HWND dialog) { ChooseBarRepeated(dialog, "2", "1"); });
    Command(kGenerateBorder);
    ASSERT_EQ(GetCurrentToolId(), 132);
    Click(3, 4);
    EXPECT_EQ(doc->GetObjectCount(), 12);
    EXPECT_NE(Shown(3, 4), CCell());
    repeat.SetReflectAcross(0);
    RightClick(20, 20);
}

// A border wider than the preview is drawn a pixel a cell, centred by
// integer division and clipped: a straight 2 x 1 repeat of colour 1,
// unrotated, 100 across and 30 down makes an outline 202 wide and 31 high
// whose top row covers columns 0 to 199, bottom row 2 to 201, left side
// columns 0 and 1 of rows 1 to 30 and right side columns 200 and 201 of
// rows 0 to 29. In a preview w x 120 the border's column c shows at
// x = c + (w - 202) / 2, rounded toward zero, and its row r at y = r + 44.
TEST_F(BorderGeneratorDialogTest, ABorderWiderThanThePreviewShowsItsMiddleAPixelACell)
{
    constexpr int across = 100, kDown = 30, kPreviewHeight = 120;
    for (const int kPreviewWidth : {201, 150}) {
        SCOPED_TRACE(kPreviewWidth);
        auto* previous = new CBorderGenerator;
        CDesign piece;
        piece.AllocateGrid(2, 1);
        piece.SetCellAt(0, 0, CCell(1));
        piece.SetCellAt(1, 0, CCell(1));
        previous->SetStraightPiece(&piece);
        previous->SetRotate(0);
        previous->SetRepeatsAcross(across);
        previous->SetRepeatsDown(kDown);
        SetCurrentBorder(previous);
        WindowImage preview;
        char size[64] = "";
        DialogScript script;
        script.On(
            IDD_BORDER_GENERATOR,
            [&](HWND dialog) {
                HWND button = GetDlgItem(dialog, BORDER_PREVIEW);
                MoveWindow(button, 0, 0, kPreviewWidth, kPreviewHeight, TRUE);
                preview = CaptureWindow(button);
                GetDlgItemText(dialog, BORDER_SIZE_TEXT, size, sizeof size);
            },
            IDCANCEL);
        Command(kGenerateBorder);
        const int width = 2 * across + 2;
        EXPECT_EQ(std::string(size), "Width " + std::to_string(width) + ", Height 31");
        ASSERT_EQ(preview.width, kPreviewWidth);
        ASSERT_EQ(preview.height, kPreviewHeight);
        const int left = (kPreviewWidth - width) / 2, top = (kPreviewHeight - (kDown + 1)) / 2;
        auto onOutline = [&](int c, int r) {
            return (r == 0 && c >= 0 && c < 2 * across) || (r == kDown && c >= 2 && c < width) ||
                   (c >= 0 && c < 2 && r >= 1 && r <= kDown) || (c >= 2 * across && c < width && r >= 0 && r < kDown);
        };
        int wrong = 0, coloured = 0;
        for (int y = 0; y < kPreviewHeight; ++y)
            for (int x = 0; x < kPreviewWidth; ++x) {
                const bool painted = preview.At(x, y) != RGB(255, 255, 255);
                coloured += painted;
                if (painted != onOutline(x - left, y - top) && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << ", " << y;
            }
        EXPECT_EQ(wrong, 0);
        // Both long rows cross the whole preview; the sides show only
        // when the border is one column wider than the preview: the left
        // side whole and the right side's first column.
        EXPECT_EQ(coloured, kPreviewWidth == 201 ? 2 * 201 + 3 * (kDown - 1) : 2 * 150);
        SetCurrentBorder(nullptr);
    }
}

} // namespace

namespace {

// Steps a spin control one up (top half) or down (bottom half), as a
// click on its arrow does.
void StepBorderSpin(HWND dialog, int spinId, bool up)
{
    HWND spin = GetDlgItem(dialog, spinId);
    RECT area{};
    GetClientRect(spin, &area);
    SimulateClickAt(spin, area.right / 2, up ? 2 : area.bottom - 2);
}

std::string BorderFieldText(HWND dialog, int id)
{
    char text[64] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

} // namespace

// The repeat and spacing fields step with their spin arrows, and the
// preview follows what was typed or stepped once the dialog's timer has
// ticked its countdown away: the size under it is the size of the border
// those repeats build.
TEST_F(BorderGeneratorDialogTest, ThePreviewFollowsTheRepeatsTypedOrStepped)
{
    WriteRepeatLibrary();
    std::vector<std::string> stepped, sizes;
    DialogScript script;
    script.On(IDD_BORDER_GENERATOR, [&](HWND dialog) {
        const auto settle = [&] {
            for (int i = 0; i < 4; ++i)
                SendMessage(dialog, WM_TIMER, 1, 0);
            UpdateWindow(GetDlgItem(dialog, BORDER_PREVIEW));
            PumpPendingMessages();
            sizes.push_back(BorderFieldText(dialog, BORDER_SIZE_TEXT));
        };
        ChooseBarRepeated(dialog, "3", "2");
        settle();
        StepBorderSpin(dialog, 2086, true);
        stepped.push_back(BorderFieldText(dialog, BORDER_REPEATS_ACROSS));
        settle();
        StepBorderSpin(dialog, 2087, false);
        stepped.push_back(BorderFieldText(dialog, BORDER_REPEATS_DOWN));
        settle();
        StepBorderSpin(dialog, 2775, true);
        stepped.push_back(BorderFieldText(dialog, BORDER_SPACING_ACROSS));
    });
    Command(kGenerateBorder);
    EXPECT_EQ(stepped, (std::vector<std::string>{"4", "1", "1"}));
    // Each size as the border of those repeats builds it on its own.
    const auto built = [](int across, int down) {
        CBorderGenerator border;
        CDesign bar;
        bar.AllocateGrid(2, 1);
        bar.SetCellAt(0, 0, CCell(1));
        bar.SetCellAt(1, 0, CCell(1));
        border.SetStraightPiece(&bar);
        border.SetRepeatsAcross(across);
        border.SetRepeatsDown(down);
        border.Build();
        const CDesign* made = border.GetAssembledDesign();
        return made ? "Width " + std::to_string(made->GetWidth()) + ", Height " + std::to_string(made->GetHeight())
                    : std::string();
    };
    EXPECT_EQ(sizes, (std::vector<std::string>{built(3, 2), built(4, 2), built(4, 1)}));
    EXPECT_NE(sizes[0], sizes[1]);
    EXPECT_NE(sizes[1], sizes[2]);
}
