// Font designs from the running program: Text > New makes a font design
// of the size asked, Font Attributes and Alter Character Size reshape it
// with its characters, Save writes a .WFN file and Open reads it into a
// new font design.
#include "chart/cell.h"
#include "lines/line_segment.h"
#include "document/tavel_doc.h"
#include "palette/palette_access.h"
#include "palette/palette_bar.h"
#include "palette/palette_operations.h"
#include "platform/framework/file_dialog.h"
#include "shell/frame_commands.h"
#include "shell/shell_fixture.h"
#include "support/dialog_driving.h"
#include "support/memory_stream.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"
#include "text/stitch_font.h"
#include "text/stitch_font_dlgs.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class StitchFontCommandsTest : public ShellTest {
protected:
    // The Text menu is there while a design is open.
    void SetUp() override
    {
        ShellTest::SetUp();
        if (!HasFatalFailure())
            Command(4000);
    }
    void Command(int id)
    {
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        Pump();
    }
};

// Types the values into the edits (each losing the focus) and presses OK.
ModalHook TypeIntoFontDialog(UINT id, std::vector<std::pair<int, const char*>> typed,
                             std::vector<std::string>* shown = nullptr, std::vector<int> watched = {})
{
    return DriveDialog(id, [typed, shown, watched](HWND dialog) {
        for (const auto& [edit, text] : typed) {
            SetDlgItemText(dialog, edit, text);
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(edit, EN_KILLFOCUS), (LPARAM)GetDlgItem(dialog, edit));
        }
        if (shown)
            for (int control : watched)
                shown->push_back(DialogItemText(dialog, control));
    });
}

} // namespace

TEST_F(StitchFontCommandsTest, NewFontAttributesSizeSaveAndOpen)
{
    std::vector<std::string> shown;
    {
        // 600 and 0 are brought back to 500 and 1 as each edit loses focus.
        ModalRecorder recorder(TypeIntoFontDialog(IDD_CREATE_STITCH_FONT, {{116, "600"}, {118, "0"}, {118, "12"}},
                                                  &shown, {116, 118}));
        ASSERT_TRUE(Choose(4245));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"500", "12"}));
    CTavelDoc* doc = GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->IsStitchFont());
    CStitchFont& font = doc->GetStitchFont();
    EXPECT_EQ(font.GetCellWidth(), 500);
    // Height 12: a base line of 12 / 5 = 2 rows.
    EXPECT_EQ(font.GetBaseLine(), 2);
    EXPECT_EQ(doc->GetWidth(), 12 * 500 + 20);
    EXPECT_EQ(doc->GetHeight(), 8 * 12 + 20);

    // Font Attributes: word spacing 4 and border 3; its Alter Character
    // Size button shows what shrinking by 6 rows at both top and bottom
    // would give, and is cancelled.
    shown.clear();
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            HWND dialog = request.window;
            auto type = [&](int edit, const char* text) {
                SetDlgItemText(dialog, edit, text);
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(edit, EN_KILLFOCUS), (LPARAM)GetDlgItem(dialog, edit));
            };
            if (request.id == IDD_STITCH_FONT_ATTRIBUTES) {
                type(1584, "4");
                // 100, the highest the dialog's fields take, is kept.
                type(1586, "100");
                type(1588, "3");
                SimulateClick(GetDlgItem(dialog, 1346));
                SimulateClick(GetDlgItem(dialog, IDOK));
                return IDOK;
            }
            if (request.id == IDD_ALTER_CHARACTER_SIZE) {
                type(1597, "-6");
                type(1599, "-6");
                shown.push_back(DialogItemText(dialog, 1599));
                shown.push_back(DialogItemText(dialog, 1594));
                SimulateClick(GetDlgItem(dialog, IDCANCEL));
                return IDCANCEL;
            }
            return std::nullopt;
        });
        Command(4250);
    }
    // Cell height 12: up -6 and down -6 would leave 0 rows; down becomes
    // 1 - 12 + 6 = -5 for a height of 1.
    EXPECT_EQ(shown, (std::vector<std::string>{"-5", "500 x 1"}));
    EXPECT_EQ(font.GetWordSpacing(), 4);
    EXPECT_EQ(font.GetSpacing('A', 'B'), 100);
    EXPECT_EQ(font.GetBorder(), 3);
    EXPECT_EQ(doc->GetWidth(), 12 * 500 + 6);
}

TEST_F(StitchFontCommandsTest, SavedFontOpensIntoANewFontDesign)
{
    {
        ModalRecorder recorder(TypeIntoFontDialog(IDD_CREATE_STITCH_FONT, {{116, "4"}, {118, "5"}}));
        ASSERT_TRUE(Choose(4245));
    }
    CTavelDoc* doc = GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    // 'A' sits in column 9, row 2 of 12 x 8 cells of 4 x 5 behind a border
    // of 10: at (10 + 36, 10 + 10).
    EXPECT_EQ(doc->GetWidth(), 12 * 4 + 20);
    doc->SetCellAt(46 + 1, 20 + 2, CCell(3));
    const std::string path = TestProgramFolder() + "/made.wfn";
    int fileDialogs = 0;
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::FileDialog)
                return std::nullopt;
            ++fileDialogs;
            static_cast<FileDialogRequest*>(request.data)->chosen = {path};
            return IDOK;
        });
        Command(4247);
        EXPECT_EQ(fileDialogs, 1);
        EXPECT_FALSE(doc->IsChanged());
        Command(4246);
        EXPECT_EQ(fileDialogs, 2);
    }
    CTavelDoc* opened = GetActiveDocument();
    ASSERT_NE(opened, doc);
    ASSERT_TRUE(opened->IsStitchFont());
    EXPECT_EQ(opened->GetStitchFont().GetCellHeight(), 5);
    EXPECT_EQ(opened->GetWidth(), 12 * 4 + 20);
    CCell cell;
    opened->CopyCellAt(47, 22, &cell);
    EXPECT_TRUE(cell.IsAll(3));
    ASSERT_TRUE(opened->GetStitchFont().HasGlyph('A'));
    EXPECT_EQ(opened->GetStitchFont().GetGlyph('A')->GetStitchedWidth(), 1);

    // Two fonts chosen at once open as two more font designs, each with
    // its own name.
    const std::string copy = TestProgramFolder() + "/made copy.wfn";
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::FileDialog)
                return std::nullopt;
            static_cast<FileDialogRequest*>(request.data)->chosen = {WindowsPathFromNative(path),
                                                                      WindowsPathFromNative(copy)};
            return IDOK;
        });
        Command(4246);
    }
    CTavelDoc* second = GetActiveDocument();
    ASSERT_NE(second, opened);
    ASSERT_TRUE(second->IsStitchFont());
    EXPECT_EQ(std::string(second->GetPathName()), WindowsPathFromNative(copy));
}

// Text > Save and Save As refuse what is not a font, with the two messages
// the save commands use, and tell their sender that nothing was saved.
TEST_F(StitchFontCommandsTest, FontSavesRefuseTemplatesAndDesigns)
{
    CTavelDoc* design = GetActiveDocument();
    ASSERT_NE(design, nullptr);
    const struct {
        int command;
        bool isTemplate;
        const char* message;
    } cases[] = {
        {4247, true, "Incorrect Design Type\nThe current design is a template\nUse the template menu to save the design"},
        {4248, true, "Incorrect Design Type\nThe current design is a template\nUse the template menu to save the design"},
        {4247, false, "Incorrect Design Type\nThe current design is not a font\nUse the file menu to save the design"},
        {4248, false, "Incorrect Design Type\nThe current design is not a font\nUse the file menu to save the design"},
    };
    for (const auto& c : cases) {
        design->SetTemplate(c.isTemplate);
        ExpectMessageBox box(c.message, IDOK);
        EXPECT_FALSE(SendFrameCommand(c.command)) << c.command;
    }
    design->SetTemplate(0);
}

// A font whose save was cancelled or failed stays open with its edits:
// the save question's Yes sends Text > Save, whose answer decides whether
// the window closes.
TEST_F(StitchFontCommandsTest, AFontNotSavedStaysOpenAndChanged)
{
    {
        ModalRecorder recorder(TypeIntoFontDialog(IDD_CREATE_STITCH_FONT, {{116, "4"}, {118, "5"}}));
        ASSERT_TRUE(Choose(4245));
    }
    CTavelDoc* font = GetActiveDocument();
    ASSERT_TRUE(font && font->IsStitchFont());
    font->SetCellAt(47, 22, CCell(3));
    font->SetChanged(TRUE);
    const std::string name = font->UpdateTitle(FALSE);

    // Close, Yes to saving, then the save dialog cancelled.
    int fileDialogs = 0;
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::FileDialog) {
                ++fileDialogs;
                return IDCANCEL;
            }
            if (request.kind == ModalKind::MessageBox && request.text == "Save current changes in font " + name + "?")
                return IDYES;
            return std::nullopt;
        });
        ASSERT_TRUE(Choose(4070));
    }
    EXPECT_EQ(fileDialogs, 1);
    ASSERT_EQ(GetActiveDocument(), font);
    EXPECT_TRUE(font->IsChanged());

    // A file that cannot be written: a folder has its name. The stream says
    // so once; the font keeps its change mark and gets no name.
    std::filesystem::create_directory(TestProgramFolder() + "/taken.wfn");
    const std::string taken = WindowsPathFromNative(TestProgramFolder() + "/taken.wfn");
    {
        FileDialogAnswers files;
        files.answers = {{taken}};
        ModalRecorder recorder(files.Hook());
        ExpectMessageBox box("taken.wfn already exists.\nDo you want to replace it?", IDYES);
        box.Then("Failed to save data to file " + taken, IDOK);
        EXPECT_FALSE(SendFrameCommand(4248));
        EXPECT_EQ(box.Seen().size(), 2u);
    }
    EXPECT_TRUE(font->IsChanged());
    EXPECT_TRUE(font->GetPathName().IsEmpty());
    std::filesystem::remove(TestProgramFolder() + "/taken.wfn");
}

// Save writes a named font in place, but one that must be named again
// (its needs-Save-As flag set) goes through the save dialog first.
TEST_F(StitchFontCommandsTest, FontSaveAsksForANameWhileTheFontNeedsOne)
{
    {
        ModalRecorder recorder(TypeIntoFontDialog(IDD_CREATE_STITCH_FONT, {{116, "4"}, {118, "5"}}));
        ASSERT_TRUE(Choose(4245));
    }
    CTavelDoc* font = GetActiveDocument();
    ASSERT_TRUE(font && font->IsStitchFont());
    const std::string path = WindowsPathFromNative(TestProgramFolder() + "/named.wfn");
    font->SetPathName(path.c_str(), FALSE);
    font->SetChanged(TRUE);
    FileDialogAnswers files;
    files.answers = {{path}};
    ModalRecorder recorder(files.Hook());
    font->SetNeedsSaveAs(TRUE);
    EXPECT_TRUE(SendFrameCommand(4247));
    EXPECT_EQ(files.asked.size(), 1u);
    EXPECT_FALSE(font->IsChanged());
    EXPECT_FALSE(font->NeedsSaveAs());
    // Named and not needing a new name: written where it is, unasked.
    font->SetChanged(TRUE);
    std::filesystem::remove(TestProgramFolder() + "/named.wfn");
    EXPECT_TRUE(SendFrameCommand(4247));
    EXPECT_EQ(files.asked.size(), 1u);
    EXPECT_FALSE(font->IsChanged());
    EXPECT_TRUE(std::filesystem::exists(TestProgramFolder() + "/named.wfn"));
}

// Text > Open shows the opened font's colours on the palette bar: a font
// saved with five colours, the first (12, 34, 56), opens with a bar of five
// buttons in those colours, not the new font design's own.
TEST_F(StitchFontCommandsTest, AnOpenedFontsColoursAreOnThePaletteBar)
{
    {
        ModalRecorder recorder(TypeIntoFontDialog(IDD_CREATE_STITCH_FONT, {{116, "4"}, {118, "5"}}));
        ASSERT_TRUE(Choose(4245));
    }
    SetPaletteColourCount(5, FALSE);
    SetPaletteColourRgb(1, 12, 34, 56);
    const std::string path = TestProgramFolder() + "/colours.wfn";
    auto choosePath = [&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::FileDialog)
            return std::nullopt;
        static_cast<FileDialogRequest*>(request.data)->chosen = {path};
        return IDOK;
    };
    {
        ModalRecorder recorder(choosePath);
        Command(4247);
    }
    {
        ModalRecorder recorder(TypeIntoFontDialog(IDD_CREATE_STITCH_FONT, {{116, "4"}, {118, "5"}}));
        ASSERT_TRUE(Choose(4245));
    }
    ASSERT_NE(GetPaletteBar()->GetColourCount(), 5);
    {
        ModalRecorder recorder(choosePath);
        Command(4246);
    }
    ASSERT_TRUE(GetActiveDocument()->IsStitchFont());
    EXPECT_EQ(GetActiveDocument()->GetPathName().Right(11), CString("colours.wfn"));
    EXPECT_EQ(GetPaletteBar()->GetColourCount(), 5);
    EXPECT_EQ(GetPaletteColourRef(1), RGB(12, 34, 56));
}

// A font of 4 x 5 cells: 'A' sits in column 9, row 2 behind a border of
// 10, at (46, 20). It holds a line on layer 1 along row 21 and its twin on
// layer 2 along row 23, both from column 47 to 49; layer 2 is hidden or
// fixed. Saving the font keeps both lines in the character; a border of
// 12 moves both by (2, 2), to rows 23 and 25 from column 49 to 51; one
// more column on the left of each character (5 wide) puts 'A' at
// 12 + 9 x 5 = 57 and the lines one further in, from 59 to 61 (worked
// by hand). Layer 2's line is still there when the layer is shown.
TEST_F(StitchFontCommandsTest, FontCommandsKeepTheLinesOfHiddenAndFixedLayers)
{
    for (const bool hidden : {true, false}) {
        {
            ModalRecorder recorder(TypeIntoFontDialog(IDD_CREATE_STITCH_FONT, {{116, "4"}, {118, "5"}}));
            ASSERT_TRUE(Choose(4245));
        }
        CTavelDoc* doc = GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->IsStitchFont());
        CStitchFont& font = doc->GetStitchFont();
        for (int layer : {0, 1}) {
            CLineSegment line;
            line.SetStartCell(CShortPoint(47, (short)(21 + 2 * layer)));
            line.SetEndCell(CShortPoint(49, (short)(21 + 2 * layer)));
            line.SetColour(1);
            line.SetLayer(layer);
            doc->AddLine(line);
        }
        doc->SetLayerVisible(1, !hidden);
        doc->SetLayerFixed(1, !hidden);
        doc->ApplyLayerState();
        ASSERT_EQ(doc->GetParkedLineCount(), 1);
        const auto lines = [&]() {
            std::vector<std::vector<int>> out;
            CLineSegment line;
            for (int i = 0; i < doc->GetLineCount(); i++) {
                doc->GetLine(&line, i);
                out.push_back({line.GetStartCell().x, line.GetStartCell().y, line.GetEndCell().x,
                               line.GetEndCell().y, line.GetLayer()});
            }
            for (int i = 0; i < doc->GetParkedLineCount(); i++) {
                doc->GetParkedLine(&line, i);
                out.push_back({line.GetStartCell().x, line.GetStartCell().y, line.GetEndCell().x,
                               line.GetEndCell().y, line.GetLayer()});
            }
            return out;
        };

        MemoryStream saved;
        ASSERT_TRUE(font.Save(saved.stream));
        ASSERT_TRUE(font.HasGlyph('A'));
        EXPECT_EQ(font.GetGlyph('A')->GetChart()->GetLineCount(), 2) << hidden;
        font.SetAttributes(font.GetSpacing('A', 'B'), font.GetWordSpacing(), 12, font.GetCharCount(), FALSE);
        EXPECT_EQ(lines(), (std::vector<std::vector<int>>{{49, 23, 51, 23, 0}, {49, 25, 51, 25, 1}})) << hidden;
        font.AlterCharacterSize(1, 0, 0, 0);
        EXPECT_EQ(lines(), (std::vector<std::vector<int>>{{59, 23, 61, 23, 0}, {59, 25, 61, 25, 1}})) << hidden;
        doc->SetLayerVisible(1, TRUE);
        doc->SetLayerFixed(1, FALSE);
        doc->ApplyLayerState();
        EXPECT_EQ(doc->GetLineCount(), 2) << hidden;
    }
}
