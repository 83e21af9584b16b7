// The Text dialog from the running program: Text > Cross Stitch Text opens
// it, the user types, picks a font file, places the text with the text
// tool, undoes it, edits the placed characters through Object > Properties,
// and the characters survive saving and reopening the design.
#include "document/tavel_doc.h"
#include "platform/framework/file_dialog.h"
#include "platform/windows/window_capture.h"
#include "shell/document_bridge.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"
#include "text/stitch_font.h"
#include "text/stitch_text_chart.h"
#include "text/stitch_text_dlg.h"
#include "text/stitched_text.h"
#include "tools/frame_tool_fixture.h"

#include <string>

namespace {

// A font of 'A' (3 wide) and 'B' (2 wide) in colour 2, cell 4 x 3.
std::string WriteTextDialogFont()
{
    // The same file name is used by each test, and the path is compared again at the end of the
    // round trip, so it is built in one place.
    const std::string path = TestProgramFolder() + "/letters.wfn";
    CStitchFont font;
    font.SetCellSize(4, 3, 1);
    // Sizing the font gives codes empty glyphs; clearing them leaves just the two letters added
    // below defined.
    font.RemoveAllGlyphs();
    for (const auto& [c, width] : {std::pair<int, int>{'A', 3}, {'B', 2}}) {
        CChart chart;
        chart.AllocateGrid(4, 3);
        // Stitches fill columns 0 to width - 1 of row 1 alone, so a laid-out text is one row high
        // although the cell has three.
        for (int x = 0; x < width; x++)
            chart.SetCellAt(x, 1, CCell(2));
        auto* glyph = new CStitchFontGlyph;
        glyph->SetChart(&chart);
        font.SetGlyph(c, glyph);
    }
    EXPECT_TRUE(font.SaveToFile(path.c_str()));
    return path;
}

// Character and position of each object of the design.
std::vector<std::array<int, 3>> PlacedStitchedCharacters(CDesign* design)
{
    std::vector<std::array<int, 3>> out;
    for (int i = 0; i < design->GetObjectCount(); i++) {
        auto* item = static_cast<CStitchTextChart*>(design->GetObject(i));
        // Other kinds of object are passed over, and the character is read only once the type id
        // matches.
        if (item->GetTypeId() == ITEM_TYPE_STITCH_TEXT)
            out.push_back({item->GetCharacter(), design->GetObjectX(i), design->GetObjectY(i)});
    }
    return out;
}

// The current stitched text and the last typed text outlive a single test, so both are put back to
// empty for the next one.
class StitchTextDialogTest : public FrameToolTest {
protected:
    // No font chosen yet.
    void SetUp() override
    {
        FrameToolTest::SetUp();
        // An empty font path is also how the hook of the first test recognises the first opening
        // of the dialog.
        GetCurrentStitchedText() = CStitchedText();
    }
    void TearDown() override
    {
        GetCurrentStitchedText() = CStitchedText();
        GetLastStitchText() = "";
        FrameToolTest::TearDown();
    }
};

} // namespace

// One hook answers all three openings of the dialog: two from the menu command and one from
// Properties. Variables captured by reference carry what to type in and what was seen out.
TEST_F(StitchTextDialogTest, PlaceUndoEditSaveAndReopen)
{
    const std::string font = WriteTextDialogFont();
    std::string shownText;
    bool okEnabledBeforeFont = true;
    int fileDialogs = 0;
    const char* typed = "AB";
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        // This request arrives while the hook is still inside the click on the font button below,
        // so the hook is entered a second time.
        if (request.kind == ModalKind::FileDialog) {
            ++fileDialogs;
            static_cast<FileDialogRequest*>(request.data)->chosen = {font};
            return IDOK;
        }
        if (request.kind != ModalKind::Dialog || request.id != IDD_STITCH_TEXT)
            return std::nullopt;
        HWND dialog = request.window;
        // Read before the next line overwrites it, to record the text the dialog opened with.
        shownText = DialogItemText(dialog, STITCH_TEXT_EDIT);
        SetDlgItemText(dialog, STITCH_TEXT_EDIT, typed);
        // True for the first opening only, which is why just one file dialog is counted. The text
        // is already typed here, so a disabled OK is due to the font alone.
        if (GetCurrentStitchedText().GetFontPath().IsEmpty()) {
            okEnabledBeforeFont = IsWindowEnabled(GetDlgItem(dialog, IDOK));
            SimulateClick(GetDlgItem(dialog, STITCH_TEXT_SELECT_FONT));
        }
        CheckDlgButton(dialog, STITCH_TEXT_MODIFY_COLOURS, BST_UNCHECKED);
        SimulateClick(GetDlgItem(dialog, IDOK));
        return IDOK;
    });

    ASSERT_TRUE(Choose(4249));
    EXPECT_FALSE(okEnabledBeforeFont);
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_EQ(GetCurrentToolId(), 75);
    ASSERT_NE(GetFloatingCopy(), nullptr);
    // "A" 3 wide, a character space, "B" 2 wide, on one row.
    EXPECT_EQ(GetFloatingCopy()->GetWidth(), 6);
    EXPECT_EQ(GetFloatingCopy()->GetHeight(), 1);

    Click(3, 4);
    // The click gives the left edge of "A"; "B" follows at 3 + 3 + 1 = 7.
    EXPECT_EQ(PlacedStitchedCharacters(doc), (std::vector<std::array<int, 3>>{{'A', 3, 4}, {'B', 7, 4}}));
    // A single undo must take both characters away.
    Command(4144);
    EXPECT_TRUE(PlacedStitchedCharacters(doc).empty());
    // Undo ends the tool; the dialog opens again with the last text.
    ASSERT_TRUE(Choose(4249));
    EXPECT_EQ(shownText, "AB");
    Click(5, 6);
    RightClick(5, 6);
    // Two objects mean the right click placed no further copy.
    ASSERT_EQ(doc->GetObjectCount(), 2);

    // Both characters selected, Properties opens the dialog on "AB".
    for (int i = 0; i < doc->GetObjectCount(); i++)
        doc->GetObject(i)->SetSelected(TRUE);
    // The hook holds a reference to this pointer, so the next opening types the new text.
    typed = "BA";
    Command(4428);
    EXPECT_EQ(shownText, "AB");
    // The edited text keeps its origin: "B" at 5, then "A" at 5 + 2 + 1 = 8.
    EXPECT_EQ(PlacedStitchedCharacters(doc), (std::vector<std::array<int, 3>>{{'B', 5, 6}, {'A', 8, 6}}));

    const std::string saved = TestProgramFolder() + "/stitched.wxs";
    ASSERT_TRUE(WriteDocumentFile(doc, saved.c_str()));
    // The saved design is still open in its window, so the question comes up and must be expected
    // before the file is opened again.
    ExpectMessageBox secondCopy("The file " + saved + " is already open, do you wish to load a second copy?", IDYES);
    CTavelDoc* reopened = OpenDesignWindow(saved.c_str(), 10);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(PlacedStitchedCharacters(reopened), (std::vector<std::array<int, 3>>{{'B', 5, 6}, {'A', 8, 6}}));
    // Object 1 is "A", the last character of "BA", hence the line end. It carries the font path
    // and the whole text, not just its own letter.
    auto* a = static_cast<CStitchTextChart*>(reopened->GetObject(1));
    EXPECT_TRUE(a->IsLineEnd());
    EXPECT_EQ(std::string((const char*)a->GetStitchedText().GetFontPath()), font);
    EXPECT_EQ(std::string((const char*)a->GetStitchedText().GetText()), "BA");
}

TEST_F(StitchTextDialogTest, CharactersTheFontLacksAreRefused)
{
    // With a font already set, OK can be pressed without going through the file dialog.
    GetCurrentStitchedText().SetFontPath(WriteTextDialogFont().c_str());
    ExpectMessageBox box("None of the characters selected are defined within the font", IDOK);
    bool stayedOpen = false;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_STITCH_TEXT)
            return std::nullopt;
        SetDlgItemText(request.window, STITCH_TEXT_EDIT, "xyz");
        SimulateClick(GetDlgItem(request.window, IDOK));
        // Checked after the click has returned and before the hook's own cancel ends the dialog,
        // so it shows that the refusal left it open.
        stayedOpen = IsWindow(request.window) && IsWindowVisible(request.window);
        return IDCANCEL;
    });
    Command(4249);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(GetFloatingCopy(), nullptr);
    EXPECT_NE(GetCurrentToolId(), 75);
}

TEST_F(StitchTextDialogTest, ThePreviewShowsTheTypedTextFramedOnGrey)
{
    GetCurrentStitchedText().SetFontPath(WriteTextDialogFont().c_str());
    const COLORREF grey = RGB(192, 192, 192);
    // Neither starting value can pass the checks at the end, so the test fails if the hook never
    // runs.
    int stitched = -1;
    COLORREF corner = 0;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_STITCH_TEXT)
            return std::nullopt;
        SetDlgItemText(request.window, STITCH_TEXT_EDIT, "AB");
        const WindowImage image = CaptureWindow(GetDlgItem(request.window, STITCH_TEXT_PREVIEW));
        // Inside the 3-pixel sunken frame: grey where the design does not
        // reach (the one-row text leaves the top), the text's stitches
        // elsewhere.
        corner = image.At(4, 4);
        stitched = 0;
        // Counts pixels that are neither the grey surround nor white, leaving out the frame's 3
        // pixels on each side.
        for (int y = 3; y < image.height - 3; ++y)
            for (int x = 3; x < image.width - 3; ++x)
                stitched += image.At(x, y) != grey && image.At(x, y) != RGB(255, 255, 255);
        SimulateClick(GetDlgItem(request.window, IDCANCEL));
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(4249));
    EXPECT_EQ(corner, grey);
    EXPECT_GT(stitched, 0);
}
