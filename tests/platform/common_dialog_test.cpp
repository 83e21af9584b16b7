/*
 * Drives the file, colour and font dialogs through their Windows records without a user. A
 * ModalRecorder takes each request, a hook copies what the dialog was asked and writes a choice
 * into it, and the test then checks the record and buffers that the caller gets back. Hooks and
 * records point to local variables, so those are declared first and outlive the call. Where a test
 * makes a second recorder, the newer one is expected to answer while the older still exists.
 */
#include "platform/framework/colour_dialog.h"
#include "platform/framework/common_dialog.h"
#include "platform/windows/dialog.h"
#include "platform/windows/dialog_template.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/font_dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/base/paths.h"
#include "platform/windows/window.h"

#include "support/modal_expectations.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
// A hook answering file dialogs with the given files, keeping a copy of
// what was asked.
struct FileAnswer {
    // Without files the dialog is cancelled. The index is the file type picked in the list,
    // counted from 1, and 0 leaves it unset.
    explicit FileAnswer(std::vector<std::string> chosen = {}, int index = 0)
        : files(std::move(chosen)), filterIndex(index)
    {
    }
    std::vector<std::string> files;
    int filterIndex = 0;
    FileDialogRequest seen;
    // Runs while the dialog is open, after the request is copied and before it is answered. Tests
    // use it to look at things that exist only during the dialog.
    std::function<void(FileDialogRequest&)> during;

    // The returned hook keeps a pointer to this object, so the FileAnswer has to live as long as
    // the recorder. Declaring it before the recorder ensures that, as locals are destroyed in
    // reverse order.
    ModalHook Hook()
    {
        return [this](const ModalRequest& request) -> std::optional<INT_PTR> {
            // The cast below is valid only for file dialogs. Other requests, such as the replace
            // question during a save, are not answered here.
            if (request.kind != ModalKind::FileDialog)
                return std::nullopt;
            auto* file = static_cast<FileDialogRequest*>(request.data);
            // Copied before anything is chosen, so the tests can still read what was asked after
            // the dialog has returned.
            seen = *file;
            if (during)
                during(*file);
            if (files.empty())
                return IDCANCEL;
            file->chosen = files;
            file->chosenFilterIndex = filterIndex;
            return IDOK;
        };
    }
};

// Pairs of a label and its patterns, each ended by a null, with the literal's own final null
// closing the list. Semicolons separate the patterns of one entry. File types count from 1, so
// type 2 is the lace entry.
const char kDesignFilters[] = "Tavelle Files (*.WXS)\0*.wxs;*.wsy\0Lace Files (*.WLC)\0*.WLC\0"
                              "All Files (*.*)\0*.*\0";

// The record only points to the buffer, so the buffer has to live until the dialog returns. The
// size is passed separately because sizeof here would give that of a pointer.
OPENFILENAME Record(char* buffer, DWORD size, DWORD flags)
{
    OPENFILENAME record{};
    record.lStructSize = 76;
    record.lpstrFilter = kDesignFilters;
    record.lpstrFile = buffer;
    record.nMaxFile = size;
    record.lpstrDefExt = "wxs";
    record.Flags = flags;
    return record;
}

// The dialogs take Windows paths while the standard streams take native ones, so the test folder
// is needed in both forms.
std::string WindowsTestFolder()
{
    return WindowsPathFromNative(TestRootFolder());
}
}

TEST(FileDialog, OpenShowsWhatWasAskedAndReturnsTheChoice)
{
    // A pattern in place of a name is split like a path: the folder part starts the dialog and
    // "*.wxs" becomes the initial name.
    char buffer[260] = "C:\\designs\\*.wxs";
    OPENFILENAME record = Record(buffer, sizeof buffer, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    record.lpstrTitle = "Open";
    // Differs from the type given in the answer, so the check on nFilterIndex below shows that the
    // choice was written back.
    record.nFilterIndex = 2;
    FileAnswer answer{{"C:\\designs\\Rose.wxs"}, 1};
    ModalRecorder recorder(answer.Hook());

    ASSERT_TRUE(GetOpenFileName(&record));
    ASSERT_EQ(recorder.Requests().size(), 1u);
    EXPECT_EQ(recorder.Requests()[0].caption, "Open");
    EXPECT_EQ(recorder.Requests()[0].style, (UINT)(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY));
    EXPECT_FALSE(answer.seen.save);
    EXPECT_EQ(answer.seen.initialFolder, "C:\\designs");
    EXPECT_EQ(answer.seen.initialName, "*.wxs");
    EXPECT_EQ(answer.seen.filterIndex, 2);
    ASSERT_EQ(answer.seen.filters.size(), 3u);
    EXPECT_EQ(answer.seen.filters[0].label, "Tavelle Files (*.WXS)");
    EXPECT_EQ(answer.seen.filters[0].patterns, (std::vector<std::string>{"*.wxs", "*.wsy"}));
    EXPECT_EQ(answer.seen.filters[2].patterns, (std::vector<std::string>{"*.*"}));

    EXPECT_STREQ(buffer, "C:\\designs\\Rose.wxs");
    // "C:\designs\" has 11 characters, so the name starts at offset 11. "Rose." takes 5 more,
    // which puts the extension at 16.
    EXPECT_EQ(record.nFileOffset, 11);
    EXPECT_EQ(record.nFileExtension, 16);
    EXPECT_EQ(record.nFilterIndex, 1u);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST(FileDialog, TheListOfFileTypesShowsEachLabelOnce)
{
    char buffer[260] = "";
    OPENFILENAME record = Record(buffer, sizeof buffer, OFN_FILEMUSTEXIST);
    FileAnswer answer;
    std::vector<std::string> shown;
    // The list texts are taken during the dialog. The answer has no files, so the dialog is then
    // cancelled.
    answer.during = [&](FileDialogRequest& request) { shown = FileDialogShownFilters(request); };
    ModalRecorder recorder(answer.Hook());
    EXPECT_FALSE(GetOpenFileName(&record));
    EXPECT_EQ(shown, (std::vector<std::string>{"Tavelle Files (*.WXS)", "Lace Files (*.WLC)", "All Files (*.*)"}));
}

TEST(FileDialog, StartFolderComesFromTheFileElseTheInitialFolder)
{
    // A folder in the file wins over the initial folder, and a bare name or an empty buffer falls
    // back to it, with its trailing backslash kept as given. For a file in the root the folder
    // stays "C:\", because "C:" alone means the drive's current folder.
    struct Case {
        const char* file;
        const char* initialDir;
        std::string folder;
        std::string name;
    } cases[] = {
        {"C:\\a\\b\\Old.wxs", "C:\\x", "C:\\a\\b", "Old.wxs"},
        {"Old.wxs", "C:\\x\\", "C:\\x\\", "Old.wxs"},
        {"", "C:\\x", "C:\\x", ""},
        {"C:\\top.wxs", nullptr, "C:\\", "top.wxs"},
    };
    for (const Case& c : cases) {
        char buffer[260] = {};
        std::strcpy(buffer, c.file);
        OPENFILENAME record = Record(buffer, sizeof buffer, 0);
        record.lpstrInitialDir = c.initialDir;
        FileAnswer answer;
        ModalRecorder recorder(answer.Hook());
        EXPECT_FALSE(GetOpenFileName(&record));
        EXPECT_EQ(answer.seen.initialFolder, c.folder) << c.file;
        EXPECT_EQ(answer.seen.initialName, c.name) << c.file;
        EXPECT_STREQ(buffer, c.file) << "a cancelled dialog leaves the buffer alone";
    }
}

TEST(FileDialog, SeveralFilesComeAsFolderAndNames)
{
    char buffer[10000] = {};
    OPENFILENAME record = Record(buffer, sizeof buffer, OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST);
    FileAnswer answer{{"C:\\work\\a.wxs", "C:\\work\\b.wsy"}};
    ModalRecorder recorder(answer.Hook());
    ASSERT_TRUE(GetOpenFileName(&record));
    // The explicit length is needed because a string built from the pointer alone would stop at
    // the first null. The folder takes 8 bytes with its null and the names 6 each; one more null
    // ends the list at 21 bytes. The last byte compared is the literal's own null.
    EXPECT_EQ(std::string(buffer, 22), std::string("C:\\work\0a.wxs\0b.wsy\0\0", 22));
    EXPECT_EQ(record.nFileOffset, 8);

    // One file of a multiple selection is a plain path.
    FileAnswer one{{"C:\\work\\a.wxs"}};
    ModalRecorder again(one.Hook());
    ASSERT_TRUE(GetOpenFileName(&record));
    // The buffer still held the list from the first call, with the "b" of the second name at index
    // 14. Comparing 15 bytes shows that a second null has replaced it.
    EXPECT_EQ(std::string(buffer, 15), std::string("C:\\work\\a.wxs\0\0", 15));
}

TEST(FileDialog, TooSmallABufferFailsWithTheSizeNeeded)
{
    // Smaller than the path chosen below, but large enough for the two-byte size that is written
    // in its place.
    char buffer[8] = "x";
    OPENFILENAME record = Record(buffer, sizeof buffer, 0);
    FileAnswer answer{{"C:\\work\\long name.wxs"}};
    ModalRecorder recorder(answer.Hook());
    EXPECT_FALSE(GetOpenFileName(&record));
    EXPECT_EQ(CommDlgExtendedError(), (DWORD)FNERR_BUFFERTOOSMALL);
    WORD needed;
    std::memcpy(&needed, buffer, sizeof needed);
    // "C:\work\" has 8 characters and "long name.wxs" 13; with the closing null that makes 22.
    EXPECT_EQ(needed, 22);
}

TEST(FileDialog, SaveAddsTheDefaultExtensionToANameWithoutDot)
{
    // The file type chosen in the list gives its own extension when its
    // first pattern names one; "*.*" leaves the default.
    struct Case {
        // A dot counts only in the name, so "my.folder" does not stop the extension from being
        // added. Type 2 has the pattern "*.WLC" and gives ".wlc" in lower case. A name that
        // already has an extension keeps it whatever type is chosen.
        std::string chosen;
        std::string result;
        int chosenType = 0;
    } cases[] = {
        {"C:\\work\\Rose", "C:\\work\\Rose.wxs"},
        {"C:\\work\\Rose.bmp", "C:\\work\\Rose.bmp"},
        {"C:\\my.folder\\Rose", "C:\\my.folder\\Rose.wxs"},
        {"C:\\work\\Rose", "C:\\work\\Rose.wxs", 1},
        {"C:\\work\\Rose", "C:\\work\\Rose.wlc", 2},
        {"C:\\work\\Rose", "C:\\work\\Rose.wxs", 3},
        {"C:\\work\\Rose.bmp", "C:\\work\\Rose.bmp", 2},
    };
    for (const Case& c : cases) {
        // The starting text has characters that a Windows file name cannot contain, and the dialog
        // has to open all the same.
        char buffer[260] = "<untitled>";
        OPENFILENAME record = Record(buffer, sizeof buffer, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
        FileAnswer answer{{c.chosen}, c.chosenType};
        ModalRecorder recorder(answer.Hook());
        ASSERT_TRUE(GetSaveFileName(&record));
        EXPECT_TRUE(answer.seen.save);
        // The record has no title, so the dialog supplies its own.
        EXPECT_EQ(answer.seen.title, "Save As");
        EXPECT_EQ(answer.seen.defaultExtension, "wxs");
        EXPECT_STREQ(buffer, c.result.c_str());
    }
    // An empty default extension still takes the chosen type's; none at
    // all adds nothing.
    for (const char* extension : {"", static_cast<const char*>(nullptr)}) {
        char buffer[260] = {};
        OPENFILENAME record = Record(buffer, sizeof buffer, 0);
        record.lpstrDefExt = extension;
        FileAnswer answer{{"C:\\work\\Rose"}, 2};
        ModalRecorder recorder(answer.Hook());
        ASSERT_TRUE(GetSaveFileName(&record));
        // Type 2 is chosen both times, so only the difference between an empty and a null default
        // extension decides the result.
        EXPECT_STREQ(buffer, extension ? "C:\\work\\Rose.wlc" : "C:\\work\\Rose");
    }
}

TEST(FileDialog, SaveOverAFileAsksFirst)
{
    const std::string folder = WindowsTestFolder();
    {
        // The temporary stream closes at the end of this statement, so the file exists before the
        // dialog looks for it.
        std::ofstream(TestRootFolder() + "/old.wxs") << "x";
    }
    for (int reply : {IDNO, IDYES}) {
        char buffer[260] = {};
        OPENFILENAME record = Record(buffer, sizeof buffer, OFN_OVERWRITEPROMPT);
        record.lpstrTitle = "Save Design";
        // The name is chosen without its extension and only "old.wxs" exists, so the question
        // appears only if the extension is added before the check.
        FileAnswer answer{{folder + "\\old"}};
        ModalRecorder recorder(answer.Hook());
        ExpectMessageBox box("old.wxs already exists.\nDo you want to replace it?", reply);
        EXPECT_EQ(GetSaveFileName(&record), reply == IDYES);
        EXPECT_EQ(box.Seen().at(0).caption, "Save Design");
        // Answering No makes the call return FALSE and leaves the buffer as empty as it was.
        EXPECT_EQ(std::string(buffer), reply == IDYES ? folder + "\\old.wxs" : "");
    }
}

namespace {
constexpr int kExtraTemplate = 9340;
constexpr int kInfoButton = 4388;
// Holds the control ids taken from WM_COMMAND, not message numbers. Both variables are global
// because SaveHook is a plain function and cannot capture.
std::vector<UINT> g_hookMessages;
LPARAM g_hookInitParam = 0;

UINT_PTR SaveHook(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        g_hookInitParam = lParam;
    if (message == WM_COMMAND)
        g_hookMessages.push_back(LOWORD(wParam));
    return 0;
}
}

TEST(FileDialog, TheProgramsTemplateAddsControlsRunByTheHook)
{
    DialogTemplate extra;
    extra.id = kExtraTemplate;
    // A child window here, because the controls are placed inside the file dialog; the caption and
    // popup styles of a free-standing dialog are absent.
    extra.style = WS_CHILD | WS_CLIPSIBLINGS;
    extra.cx = 200;
    extra.cy = 20;
    extra.controls = {{kInfoButton, "BUTTON", "Database Information...", BS_PUSHBUTTON | WS_TABSTOP, 5, 3, 100, 14, 0, {}}};
    RegisterDialogTemplate(extra);
    // Clears the global list so that the single id expected below can only come from this test's
    // click.
    g_hookMessages.clear();

    char buffer[260] = {};
    OPENFILENAME record = Record(buffer, sizeof buffer, 0x88866);
    record.lpfnHook = SaveHook;
    record.lpTemplateName = MAKEINTRESOURCE(kExtraTemplate);
    FileAnswer answer{{"C:\\work\\a.wxs"}};
    // The controls exist only while the dialog is open, so the click has to happen here. The
    // lambda returns nothing, which allows ASSERT_NE to leave it before a null window is used.
    answer.during = [](FileDialogRequest& request) {
        ASSERT_NE(request.extraControls, nullptr);
        SimulateClick(GetDlgItem(request.extraControls, kInfoButton));
    };
    ModalRecorder recorder(answer.Hook());
    EXPECT_TRUE(GetSaveFileName(&record));
    EXPECT_EQ(recorder.Requests().at(0).window, answer.seen.extraControls);
    // WM_INITDIALOG carries the address of the caller's own record and not of a copy.
    EXPECT_EQ(g_hookInitParam, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(g_hookMessages, std::vector<UINT>{kInfoButton});
    EXPECT_FALSE(IsWindow(answer.seen.extraControls)) << "the controls go with the dialog";

    // A template that does not exist fails the dialog without asking.
    UnregisterDialogTemplate(kExtraTemplate);
    // Stays empty because the template is looked up before anyone is asked for an answer.
    ModalRecorder none;
    EXPECT_FALSE(GetSaveFileName(&record));
    EXPECT_EQ(CommDlgExtendedError(), (DWORD)CDERR_FINDRESFAILURE);
    EXPECT_TRUE(none.Requests().empty());
}

TEST(ColourDialog, StartsAtTheColourWithTheCustomColoursAndReturnsTheChoice)
{
    COLORREF custom[16];
    for (COLORREF& c : custom)
        c = RGB(255, 255, 255);
    custom[0] = RGB(1, 2, 3);
    CHOOSECOLOR record{};
    record.lStructSize = sizeof record;
    record.rgbResult = RGB(10, 20, 30);
    record.lpCustColors = custom;
    record.Flags = CC_RGBINIT | CC_FULLOPEN;
    ColourDialogRequest seen;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        auto* colour = static_cast<ColourDialogRequest*>(request.data);
        // Copied before the choice is written, so seen keeps the starting colours.
        seen = *colour;
        colour->chosen = RGB(200, 100, 50);
        colour->customColours[5] = RGB(9, 9, 9);
        return IDOK;
    });
    ASSERT_TRUE(ChooseColor(&record));
    EXPECT_EQ(recorder.Requests().at(0).kind, ModalKind::ColourDialog);
    EXPECT_EQ(seen.initial, RGB(10, 20, 30));
    EXPECT_TRUE(seen.fullOpen);
    EXPECT_EQ(seen.customColours[0], RGB(1, 2, 3));
    EXPECT_EQ(seen.customColours[15], RGB(255, 255, 255));
    EXPECT_EQ(record.rgbResult, RGB(200, 100, 50));
    // A custom colour changed in the dialog is written back to the caller's array along with the
    // chosen colour.
    EXPECT_EQ(custom[5], RGB(9, 9, 9));

    // Without CC_RGBINIT the dialog starts at black; Cancel keeps the colour.
    record.Flags = CC_FULLOPEN;
    ModalRecorder cancel([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        seen = *static_cast<ColourDialogRequest*>(request.data);
        return IDCANCEL;
    });
    EXPECT_FALSE(ChooseColor(&record));
    EXPECT_EQ(seen.initial, RGB(0, 0, 0));
    // Still the colour chosen in the first run, although this run started at black.
    EXPECT_EQ(record.rgbResult, RGB(200, 100, 50));
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    // The array of custom colours is required; without it the call fails instead of being
    // cancelled, which the error code tells apart.
    record.lpCustColors = nullptr;
    EXPECT_FALSE(ChooseColor(&record));
    EXPECT_EQ(CommDlgExtendedError(), (DWORD)CDERR_INITIALIZATION);
}

TEST(FontDialog, StartsFromTheLogFontAndGivesTheChoiceWithItsSize)
{
    LOGFONT font{};
    font.lfHeight = -16;  // 12 points on a 96-dpi screen
    font.lfWeight = FW_NORMAL;
    std::strcpy(font.lfFaceName, "Arial");
    CHOOSEFONT record{};
    record.lStructSize = 60;
    record.lpLogFont = &font;
    record.Flags = 0x40143;  // both font kinds, from the LOGFONT, effects, TrueType only
    record.rgbColors = RGB(0, 0, 128);
    record.nFontType = 0xE000;
    FontDialogRequest seen;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        auto* chooser = static_cast<FontDialogRequest*>(request.data);
        seen = *chooser;
        std::strcpy(chooser->chosen.lfFaceName, "Times New Roman");
        chooser->chosen.lfWeight = FW_BOLD;
        chooser->chosen.lfUnderline = 1;
        // Point sizes are in tenths, so this is 24 points.
        chooser->chosenPointSize = 240;
        chooser->chosenColour = RGB(255, 0, 0);
        return IDOK;
    });
    ASSERT_TRUE(ChooseFont(&record));
    EXPECT_EQ(recorder.Requests().at(0).kind, ModalKind::FontDialog);
    EXPECT_STREQ(seen.initial.lfFaceName, "Arial");
    // A height of 16 pixels at 96 dpi is 16 * 72 / 96 = 12 points, or 120 tenths. The negative
    // sign marks a character height and does not affect the size.
    EXPECT_EQ(seen.initialPointSize, 120);
    EXPECT_EQ(seen.initialColour, RGB(0, 0, 128));
    EXPECT_TRUE(seen.trueTypeOnly);
    EXPECT_TRUE(seen.effects);

    EXPECT_STREQ(font.lfFaceName, "Times New Roman");
    // 24 points at 96 dpi is 24 * 96 / 72 = 32 pixels, stored as a negative height again.
    EXPECT_EQ(font.lfHeight, -32);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(font.lfUnderline, 1);
    EXPECT_EQ(record.iPointSize, 240);
    EXPECT_EQ(record.rgbColors, RGB(255, 0, 0));
    // The font type passed in is replaced, and it now reflects the bold weight that was chosen.
    EXPECT_EQ(record.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE);
}

TEST(FontDialog, WithoutEffectsColourAndLinesStayOff)
{
    LOGFONT font{};
    CHOOSEFONT record{};
    record.lpLogFont = &font;
    record.Flags = CF_SCREENFONTS | CF_TTONLY;
    record.rgbColors = RGB(1, 1, 1);
    FontDialogRequest seen;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        auto* chooser = static_cast<FontDialogRequest*>(request.data);
        seen = *chooser;
        // The hook chooses an underline and a colour although effects were not asked for, to show
        // that both are dropped on the way back.
        chooser->chosen.lfUnderline = 1;
        chooser->chosenColour = RGB(255, 0, 0);
        return IDOK;
    });
    ASSERT_TRUE(ChooseFont(&record));
    EXPECT_EQ(seen.initialPointSize, 100) << "without CF_INITTOLOGFONTSTRUCT: 10 points";
    EXPECT_EQ(font.lfUnderline, 0);
    // The size was left at its starting 10 points: 10 * 96 / 72 = 13.33, which becomes 13 pixels.
    EXPECT_EQ(font.lfHeight, -13);
    EXPECT_EQ(record.rgbColors, RGB(1, 1, 1));
    EXPECT_EQ(record.nFontType, SCREEN_FONTTYPE | REGULAR_FONTTYPE);

    ModalRecorder cancel;
    // A value that the dialog would not have produced from its 10-point default, so finding it
    // unchanged shows that Cancel writes nothing to the font.
    font.lfHeight = 5;
    EXPECT_FALSE(ChooseFont(&record));
    EXPECT_EQ(font.lfHeight, 5);
}

// The detail view's size, type and date columns show their texts whole in
// a dialog of an ordinary width (640 pixels): a long file size and a
// date-and-time are never cut to "1.2..." or "16/12/20...". The name
// column takes what is left.
TEST(FileDialog, DetailColumnsShowTheirTextsWhole)
{
    const std::string folder = TestProgramFolder() + "/details";
    std::filesystem::create_directories(folder);
    {
        // The file has to exist before it can be resized. Its long name competes with the other
        // columns for the width.
        std::ofstream(folder + "/a design with a rather long name.wxs") << "x";
    }
    // A file of a hundred and twenty-three million bytes (sparse) gives a
    // size of several figures and a unit.
    std::filesystem::resize_file(folder + "/a design with a rather long name.wxs", 123456789);
    char buffer[260] = {};
    OPENFILENAME record = Record(buffer, sizeof buffer, OFN_FILEMUSTEXIST);
    // Kept in a variable because the record stores only the pointer from c_str(), which has to
    // stay valid until the dialog returns.
    const std::string windows = WindowsPathFromNative(folder);
    record.lpstrInitialDir = windows.c_str();
    FileAnswer answer;
    // Starts with an entry so that the check for an empty list fails if the dialog never runs the
    // callback.
    std::vector<std::string> cut{"not asked"};
    // Gives the columns whose texts do not fit at this width; an empty list means that all are
    // shown whole.
    answer.during = [&](FileDialogRequest& request) { cut = FileDialogCutDetailColumns(request, 640); };
    ModalRecorder recorder(answer.Hook());
    EXPECT_FALSE(GetOpenFileName(&record));
    EXPECT_EQ(cut, std::vector<std::string>{});
    std::filesystem::remove_all(folder);
}
