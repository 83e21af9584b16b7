// The File menu through the frame: New of every design type, Open through
// the open dialog, Save, Save As and Save All on real files, Close with the
// save question, and the recent list.
#include "shell_fixture.h"

#include "chart/design_image.h"
#include "document/active_design.h"
#include "foundation/config_file.h"
#include "foundation/streams.h"
#include "image/image_converter.h"
#include "palette/palette_access.h"
#include "palette/palette_bar.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/view.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_box_text.h"
#include "platform/windows/window_capture.h"
#include "platform/windows/window_dc.h"
#include "shell/document_bridge.h"
#include "shell/file_dialogs.h"
#include "shell/frame_commands.h"
#include "shell/product.h"
#include "shell/recent_files.h"
#include "support/design_image_chunks.h"
#include "support/memory_stream.h"
#include "view/navigator_button.h"
#include "view/tavel_view.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

TEST_F(ShellTest, NewOfEachTypeMakesAMaximisedDesignOfThatType)
{
    struct Case {
        int command;
        int type;
    };
    const Case cases[] = {{4093, 1},      {4218, 4},      {4180, 16},      {4145, 256},       {4200, 128},
                          {4199, 64},     {4241, 2048},   {4302, 8192},    {4506, 0x20000},   {4514, 0x40000},
                          {4721, 0x200000}, {4748, 0x800000}, {4094, 2}};
    // A bead design starts with the bead tool and, with no bead colour in
    // its palette, asks for some from the charts: declined here.
    ModalRecorder beadColours([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.id == 162)
            return IDCANCEL;
        return std::nullopt;
    });
    for (const Case& c : cases) {
        ASSERT_TRUE(ChooseNewKnitting(c.command)) << c.command;
        CTavelDoc* document = GetActiveDocument();
        ASSERT_NE(document, nullptr) << c.command;
        EXPECT_EQ(document->GetDesignType(), c.type) << c.command;
        // A garment starts as one cell: its pieces make its size.
        const int expectedWidth = c.type == 0x800000 ? 1 : 100, expectedHeight = c.type == 0x800000 ? 1 : 70;
        EXPECT_EQ(document->GetWidth(), expectedWidth) << c.command;
        EXPECT_EQ(document->GetHeight(), expectedHeight) << c.command;
        CMDIChildWnd* child = frame->MDIGetActive();
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(child->IsMaximized());
        EXPECT_EQ(child->GetActiveView()->GetDocument(), document);
    }
}

TEST_F(ShellTest, SaveAsWritesTheFileAndOpenReadsItBackThroughTheDialog)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* first = GetActiveDocument();
    first->SetCellAt(3, 4, CCell(1));
    const std::string path = ProgramFile("rose.wxs");
    FileDialogAnswers files;
    files.answers = {{path}, {path}};
    ModalRecorder recorder(files.Hook());

    ASSERT_TRUE(Choose(4003));
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_TRUE(files.asked[0].save);
    EXPECT_EQ(files.asked[0].title, "Save");
    EXPECT_EQ(files.asked[0].filters.at(0).label, "Tavelle Files (*.WXS)");
    EXPECT_TRUE(std::filesystem::exists(TestProgramFolder() + "/rose.wxs"));
    EXPECT_EQ(std::string(first->GetPathName()), path);

    // Closing the saved design asks nothing; opening brings it back.
    ASSERT_TRUE(Choose(4070));
    EXPECT_EQ(GetActiveDocument(), nullptr);
    ASSERT_TRUE(Choose(4001));
    ASSERT_EQ(files.asked.size(), 2u);
    EXPECT_FALSE(files.asked[1].save);
    EXPECT_EQ(files.asked[1].title, "Open");
    CTavelDoc* opened = GetActiveDocument();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(std::string(opened->GetPathName()), path);
    EXPECT_EQ(*opened->GetCellAt(3, 4), CCell(1));
    EXPECT_EQ(*opened->GetCellAt(4, 4), CCell());
    EXPECT_STREQ(GetRecentEntry(0, 0), path.c_str());
    // The design's menu lists it as its first recent entry.
    char text[300] = {};
    ASSERT_GT(GetMenuString(Menu(), 4800, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_EQ(std::string(text).substr(0, 3), "&1 ");
}

// A photograph converted into a chart is named by the photograph (its
// title shows the picture's path) but must first be named as a design:
// its first save, Ctrl+S's command, asks for a design file's name,
// offering the picture's name without its extension, so that Save never
// writes over the picture. Once named it is a design file like any other
// and Save writes it in place, asking nothing.
TEST_F(ShellTest, AConvertedPhotographSavedAsADesignSavesInPlaceAfterwards)
{
    const std::string picture = TestProgramFolder() + "/photo.tif";
    ASSERT_EQ(std::system(("convert -size 4x2 xc:red -depth 8 -type TrueColor -compress None " + picture).c_str()), 0);
    const std::string design = ProgramFile("photo chart.wxs");
    FileDialogAnswers files;
    files.answers = {{ProgramFile("photo.tif")}, {design}};
    ModalRecorder recorder(files.Hook());
    SetImportDialogsEnabled(FALSE);
    const bool converted = Choose(4096);
    SetImportDialogsEnabled(TRUE);
    ASSERT_TRUE(converted);
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(std::string(document->GetPathName()), ProgramFile("photo.tif"));
    EXPECT_NE(GetShownWindowTitle(frame->m_hWnd).find(picture), std::string::npos)
        << GetShownWindowTitle(frame->m_hWnd);
    const auto pictureSize = std::filesystem::file_size(picture);
    ASSERT_TRUE(Choose(4002));
    ASSERT_EQ(files.asked.size(), 2u);
    EXPECT_TRUE(files.asked[1].save);
    EXPECT_EQ(files.asked[1].initialName, "photo");
    EXPECT_EQ(std::string(document->GetPathName()), design);
    EXPECT_EQ(std::filesystem::file_size(picture), pictureSize);

    // Drawn on and saved with Ctrl+S's command: no dialog, the file holds
    // the new stitch, and closing asks nothing.
    document->SetCellAt(1, 1, CCell(2));
    document->SetChanged(TRUE);
    ASSERT_TRUE(Choose(4002));
    EXPECT_EQ(files.asked.size(), 2u);
    EXPECT_FALSE(document->IsChanged());
    ASSERT_TRUE(Choose(4070));
    EXPECT_EQ(files.asked.size(), 2u);
    ASSERT_EQ(GetActiveDocument(), nullptr);
    ASSERT_NE(OpenDesignWindow(design.c_str(), 0), nullptr);
    EXPECT_EQ(*GetActiveDocument()->GetCellAt(1, 1), CCell(2));
}

// File > Open of a file the design reader refuses: the window made for it
// stays in front, untitled and without the file's path, with the menus of
// a design while the message holds the program; the design opened before
// keeps its title, and the file is no recent one.
TEST_F(ShellTest, AFileTheReaderRefusesLeavesItsNewWindowUntitledInFront)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* first = GetActiveDocument();
    const std::string title = first->GetTitleText().GetString();
    int number = 0;
    ASSERT_EQ(std::sscanf(title.c_str(), "<untitled %d>", &number), 1);
    const std::string bad = TestProgramFolder() + "/bad.wxs";
    {
        std::ofstream out(bad, std::ios::binary);
        out << "not a design at all, not a design at all";
    }
    const std::vector<std::string> before = TopLevelTexts();
    std::vector<std::string> during;
    CTavelDoc* front = nullptr;
    int messages = 0;
    FileDialogAnswers files;
    files.answers = {{ProgramFile("bad.wxs")}};
    const ModalHook answerFiles = files.Hook();
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::FileDialog)
            return answerFiles(request);
        if (request.kind != ModalKind::MessageBox)
            return std::nullopt;
        ++messages;
        EXPECT_EQ(request.text, "Could not load file " + ProgramFile("bad.wxs") + "!");
        during = TopLevelTexts();
        front = GetActiveDocument();
        return IDOK;
    });
    ASSERT_TRUE(Choose(4001));
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(during, before);
    CTavelDoc* kept = GetActiveDocument();
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, first);
    EXPECT_EQ(front, kept);
    // The next untitled number after the first design's.
    EXPECT_EQ(std::string(kept->GetTitleText().GetString()), "<untitled " + std::to_string(number + 1) + ">");
    EXPECT_TRUE(kept->GetPathName().IsEmpty());
    EXPECT_EQ(std::string(first->GetTitleText().GetString()), title);
    EXPECT_STRNE(GetRecentEntry(0, 0), ProgramFile("bad.wxs").c_str());
    // The user closes it without a question: nothing of it is the user's.
    ASSERT_TRUE(Choose(4070));
    EXPECT_EQ(GetActiveDocument(), first);
}

// Paths read as the system writes them wherever they are shown: the title
// bar, the recent files of the File menu and messages show
// /tmp/.../j1.wxs, the file name in its own case; a file named on the
// command line by a relative path is one recent entry, by its whole path.
TEST_F(ShellTest, PathsAreShownAsTheSystemWritesThemAndKeepTheirCase)
{
    ASSERT_TRUE(Choose(4093));
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndOpen("j1.wxs"));
    const std::string native = TestProgramFolder() + "/j1.wxs";
    const std::string title = GetShownWindowTitle(frame->m_hWnd);
    EXPECT_NE(title.find(native), std::string::npos) << title;
    EXPECT_EQ(title.find("C:"), std::string::npos) << title;
    const std::vector<std::string> fileMenu = SimulateOpenMenuBarPopup(frame->m_hWnd, 0);
    int shown = 0;
    for (const std::string& item : fileMenu) {
        EXPECT_EQ(item.find("C:\\"), std::string::npos) << item;
        shown += item.find(native) != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(MessageBoxShownText(("Could not load file " + ProgramFile("j1.wxs") + "!").c_str()),
              "Could not load file " + native + "!");

    // The next start, from the program folder, with the file's bare name.
    ShellTest::TearDown();
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(TestProgramFolder());
    StartProgram({"j1.wxs"});
    std::filesystem::current_path(started);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(GetActiveDocument(), nullptr);
    EXPECT_EQ(std::string(GetActiveDocument()->GetPathName()), ProgramFile("j1.wxs"));
    EXPECT_STREQ(GetRecentEntry(0, 0), ProgramFile("j1.wxs").c_str());
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(std::string(GetRecentEntry(0, i)).find("j1.wxs"), std::string::npos) << i;
}

// Several designs named on the command line each open in a window of
// their own, the last named in front; the first is not the only one.
TEST_F(ShellTest, EveryDesignNamedOnTheCommandLineOpens)
{
    for (const char* name : {"first.wxs", "second.wxs"}) {
        ASSERT_TRUE(Choose(4093));
        ASSERT_NO_FATAL_FAILURE(SaveCloseAndOpen(name));
        ASSERT_TRUE(Choose(4070));
    }
    ShellTest::TearDown();
    StartProgram({TestProgramFolder() + "/first.wxs", TestProgramFolder() + "/second.wxs"});
    ASSERT_NE(GetActiveDocument(), nullptr);
    EXPECT_EQ(std::string(GetActiveDocument()->GetPathName()), ProgramFile("second.wxs"));
    ASSERT_TRUE(Choose(4070));
    ASSERT_NE(GetActiveDocument(), nullptr);
    EXPECT_EQ(std::string(GetActiveDocument()->GetPathName()), ProgramFile("first.wxs"));
    ASSERT_TRUE(Choose(4070));
    EXPECT_EQ(GetActiveDocument(), nullptr);
}

// File Open takes the open-any-file road: a design already open asks
// before a second copy, "No" opens nothing and reports nothing, and the
// opened design's stitch store starts over, so that idle time draws its
// overview for the navigator.
TEST_F(ShellTest, OpeningAnOpenDesignAsksBeforeASecondCopy)
{
    ASSERT_TRUE(Choose(4093));
    GetActiveDocument()->SetCellAt(3, 4, CCell(1));
    const std::string path = ProgramFile("twice.wxs");
    {
        FileDialogAnswers files;
        files.answers = {{path}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4003));
    }
    auto openAnswering = [&](int answer) {
        ExpectMessageBox box("The file " + path + " is already open, do you wish to load a second copy?", answer);
        FileDialogAnswers files;
        files.answers = {{path}};
        ModalRecorder recorder(files.Hook());
        EXPECT_TRUE(Choose(4001));
        return box.Seen().size();
    };
    CDocTemplate* docTemplate = GetActiveDocument()->GetDocTemplate();
    ASSERT_NE(docTemplate, nullptr);
    EXPECT_EQ(openAnswering(IDNO), 1u);
    EXPECT_EQ(docTemplate->GetDocumentCount(), 1);
    EXPECT_EQ(openAnswering(IDYES), 1u);
    EXPECT_EQ(docTemplate->GetDocumentCount(), 2);
    CTavelDoc* copy = GetActiveDocument();
    EXPECT_EQ(std::string(copy->GetPathName()), path);
    EXPECT_EQ(*copy->GetCellAt(3, 4), CCell(1));
    int calls = 0;
    while (app->OnIdle(5) && calls < 1000)
        ++calls;
    const CDesignImage& overview = *copy;
    EXPECT_NE(overview.GetPixels(), nullptr);
    EXPECT_GT(overview.GetWidth(), 3);
}

// The main frame's captions as they are set, each WM_SETTEXT the frame gets.
std::vector<std::string>* g_frameCaptions = nullptr;
WNDPROC g_frameProcedure = nullptr;

LRESULT RecordFrameCaption(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT && g_frameCaptions && lParam)
        g_frameCaptions->push_back((const char*)lParam);
    return CallWindowProc(g_frameProcedure, hwnd, message, wParam, lParam);
}

TEST_F(ShellTest, AnOpenedDesignIsNamedByItsFileFromItsWindowsFirstCaption)
{
    // The caption reads "Tavelle - <file> - [Cross Stitch]" from the moment
    // the design's window is made, never "<untitled N>" while the file is
    // read, and a second copy is told apart from its first caption on;
    // opening takes no untitled number from the next new design.
    ASSERT_TRUE(Choose(4093));
    int number = 0;
    ASSERT_EQ(std::sscanf(GetActiveDocument()->GetTitleText(), "<untitled %d>", &number), 1);
    GetActiveDocument()->SetCellAt(3, 4, CCell(1));
    const std::string path = ProgramFile("named.wxs");
    {
        FileDialogAnswers files;
        files.answers = {{path}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4003));
    }
    ASSERT_TRUE(Choose(4070));
    ASSERT_EQ(GetActiveDocument(), nullptr);

    std::vector<std::string> captions;
    g_frameCaptions = &captions;
    g_frameProcedure = (WNDPROC)SetWindowLongPtr(frame->m_hWnd, GWLP_WNDPROC, (LONG_PTR)RecordFrameCaption);
    auto open = [&](bool secondCopy) {
        captions.clear();
        FileDialogAnswers files;
        files.answers = {{path}};
        ModalRecorder recorder(files.Hook());
        if (secondCopy) {
            ExpectMessageBox box("The file " + path + " is already open, do you wish to load a second copy?", IDYES);
            EXPECT_TRUE(Choose(4001));
        } else {
            EXPECT_TRUE(Choose(4001));
        }
        Pump();
        return captions;
    };
    const std::vector<std::string> first = open(false);
    const std::vector<std::string> second = open(true);
    SetWindowLongPtr(frame->m_hWnd, GWLP_WNDPROC, (LONG_PTR)g_frameProcedure);
    g_frameCaptions = nullptr;

    const std::string named = "Tavelle - " + path + " - [Cross Stitch]";
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), named);
    for (const std::string& caption : first)
        EXPECT_EQ(caption, named);
    ASSERT_FALSE(second.empty());
    for (const std::string& caption : second)
        EXPECT_EQ(caption, named + " (Copy 2)");
    ASSERT_TRUE(Choose(4093));
    EXPECT_EQ(std::string(GetActiveDocument()->GetTitleText()), "<untitled " + std::to_string(number + 1) + ">");
}

TEST_F(ShellTest, SaveAsOfALaceDesignOffersLaceFilesAndAddsTheirExtension)
{
    ASSERT_TRUE(Choose(4302));
    FileDialogAnswers files;
    files.answers = {{ProgramFile("bobbins")}};
    ModalRecorder recorder(files.Hook());
    ASSERT_TRUE(Choose(4003));
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].filters.at(0).label, "Lace Files (*.WLC)");
    EXPECT_EQ(files.asked[0].filters.at(1).label, "Tavelle Files (*.WXS)");
    EXPECT_TRUE(std::filesystem::exists(TestProgramFolder() + "/bobbins.wlc"));
    EXPECT_EQ(std::string(GetActiveDocument()->GetPathName()), ProgramFile("bobbins.wlc"));
}

// A lace design's caption names its type in brackets, except in the lace
// product, where the type has no display name and the caption no brackets.
TEST_F(ShellTest, TheLaceProductCaptionsALaceDesignWithoutItsType)
{
    struct Case {
        ProductIdentity product;
        const char* type;
    } const cases[] = {{kProductCrossStitch, " - [Lace]"}, {kProductLace, ""}};
    // The program runs as the cross-stitch product again however this ends.
    struct Restore {
        ~Restore() { SetProductIdentity(kProductCrossStitch); }
    } restore;
    for (const Case& c : cases) {
        SetProductIdentity(c.product);
        ASSERT_TRUE(Choose(4302));
        CTavelDoc* lace = GetActiveDocument();
        ASSERT_EQ(lace->GetDesignType(), 8192);
        CString caption;
        EXPECT_EQ(std::string(*lace->GetWindowTitle(&caption)), std::string(lace->GetTitleText()) + c.type);
    }
}

TEST_F(ShellTest, SaveOfAnUntitledDesignRunsSaveAsWithTheNameWithoutItsExtension)
{
    ASSERT_TRUE(Choose(4093));
    GetActiveDocument()->SetPathName(ProgramFile("old.pat").c_str(), FALSE);
    FileDialogAnswers files;
    ModalRecorder recorder(files.Hook());
    // Cancelling the dialog is a save that did not happen.
    EXPECT_FALSE(SendFrameCommand(4002));
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].initialName, "old");
}

// Save As offers the design's name without its extension; a name left with
// an extension a design cannot be saved as is offered with "wxs" in its
// place, a savable one (BMP) is kept. Worked by hand from the paths below.
// A dot in a folder's name is no extension: cutting or replacing at it
// would offer "my.wxs" one folder up instead of "rose" in "my.designs".
TEST_F(ShellTest, SaveAsOffersTheNameWithASavableExtensionAndLeavesFolderDotsAlone)
{
    std::filesystem::create_directory(TestProgramFolder() + "/my.designs");
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    } const cases[] = {
        {"rose.old.pat", "", "rose.wxs"},
        {"rose.bmp.pat", "", "rose.bmp"},
        {"my.designs/rose.pat", "/my.designs", "rose"},
        {"my.designs/rose", "/my.designs", "rose"},
    };
    ASSERT_TRUE(Choose(4093));
    for (const Case& c : cases) {
        GetActiveDocument()->SetPathName(ProgramFile(c.path).c_str(), FALSE);
        FileDialogAnswers files;
        ModalRecorder recorder(files.Hook());
        EXPECT_FALSE(SendFrameCommand(4003));
        ASSERT_EQ(files.asked.size(), 1u) << c.path;
        EXPECT_EQ(files.asked[0].initialName, c.name) << c.path;
        EXPECT_EQ(files.asked[0].initialFolder, WindowsPathFromNative(TestProgramFolder() + c.folder)) << c.path;
    }
    std::filesystem::remove(TestProgramFolder() + "/my.designs");
    // Save writes straight to a path with a savable extension in any letter
    // case; a folder named WXS does not make a picture's path one.
    EXPECT_TRUE(IsSavableExtension("C:\\Designs\\rose.wxs"));
    EXPECT_TRUE(IsSavableExtension("C:\\Designs\\rose.Wxs"));
    EXPECT_FALSE(IsSavableExtension("C:\\WXS\\rose.jpg"));
}

TEST_F(ShellTest, ASaveThatFailsIsReportedAsAFailure)
{
    ASSERT_TRUE(Choose(4093));
    // A folder where the file should be: the file cannot be written.
    std::filesystem::create_directory(TestProgramFolder() + "/taken.wxs");
    const std::string path = ProgramFile("taken.wxs");
    GetActiveDocument()->SetPathName(path.c_str(), FALSE);
    GetActiveDocument()->SetChanged(TRUE);
    {
        // The stream says why and which file, once: the frame adds nothing.
        ExpectMessageBox box("Failed to save data to file " + path, IDOK);
        EXPECT_FALSE(SendFrameCommand(4002));
        EXPECT_EQ(box.Seen().size(), 1u);
    }
    EXPECT_TRUE(GetActiveDocument()->IsChanged());
    CTavelDoc* taken = GetActiveDocument();
    // Save All stops at the design that was not saved and says so.
    ASSERT_TRUE(Choose(4093));
    GetActiveDocument()->SetPathName(ProgramFile("fine.wxs").c_str(), FALSE);
    {
        ExpectMessageBox box("Failed to save data to file " + path, IDOK);
        EXPECT_FALSE(SendFrameCommand(4004));
        EXPECT_EQ(box.Seen().size(), 1u);
    }
    EXPECT_EQ(std::string(GetActiveDocument()->GetPathName()), ProgramFile("fine.wxs"));
    // With every file writable Save All succeeds: each design is written
    // with the stitch it was given, neither is left changed, and the
    // design that was in front is in front again.
    std::filesystem::remove(TestProgramFolder() + "/taken.wxs");
    CTavelDoc* fine = GetActiveDocument();
    taken->SetCellAt(4, 7, CCell(2));
    fine->SetCellAt(7, 4, CCell(1));
    fine->SetChanged(TRUE);
    EXPECT_TRUE(SendFrameCommand(4004));
    EXPECT_EQ(GetActiveDocument(), fine);
    EXPECT_FALSE(taken->IsChanged());
    EXPECT_FALSE(fine->IsChanged());
    EXPECT_TRUE(std::filesystem::exists(TestProgramFolder() + "/taken.wxs"));
    EXPECT_TRUE(std::filesystem::exists(TestProgramFolder() + "/fine.wxs"));
    // Closing asks nothing; each file read back holds its own stitch.
    // (The command was sent straight to the frame: the menus it rebuilt
    // come with the next round of the message loop.)
    Pump();
    ModalRecorder nothingAsked;
    ASSERT_TRUE(Choose(4070));
    ASSERT_TRUE(Choose(4070));
    EXPECT_TRUE(nothingAsked.Requests().empty());
    struct Written {
        const char* name;
        int x, y, colour;
    } written[] = {{"taken.wxs", 4, 7, 2}, {"fine.wxs", 7, 4, 1}};
    for (const Written& w : written) {
        SCOPED_TRACE(w.name);
        CTavelDoc* read = OpenDesignWindow(ProgramFile(w.name).c_str(), 0);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(*read->GetCellAt(w.x, w.y), CCell(w.colour));
        EXPECT_EQ(*read->GetCellAt(w.y, w.x), CCell(0));
        read->OnCloseDocument();
    }
}

// A design file that cannot even be created (its name is longer than any
// file name may be) is reported once, by the writer; Save adds nothing.
TEST_F(ShellTest, ADesignFileThatCannotBeCreatedIsReportedOnce)
{
    ASSERT_TRUE(Choose(4093));
    const std::string path = ProgramFile(std::string(280, 'a') + ".wxs");
    GetActiveDocument()->SetPathName(path.c_str(), FALSE);
    GetActiveDocument()->SetChanged(TRUE);
    // Message boxes cut their text at 255 characters.
    ExpectMessageBox box(("Could not write file " + path + "!").substr(0, 255), IDOK);
    EXPECT_FALSE(SendFrameCommand(4002));
    EXPECT_EQ(box.Seen().size(), 1u);
    EXPECT_TRUE(GetActiveDocument()->IsChanged());
}

TEST_F(ShellTest, TemplatesAndFontsAreNotSavedAsDesigns)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    struct Case {
        int command;
        bool isTemplate;
        int type;
        const char* message;
    };
    const Case cases[] = {
        {4002, true, 1, "Incorrect Design Type\nThe current design is a template\nUse the template menu to save the design"},
        {4003, false, 4096, "Incorrect Design Type\nThe current design is a font\nUse the text menu to save the design"},
        {4068, false, 1, "Incorrect Design Type\nThe current design is not a template\nUse the file menu to save the design"},
    };
    for (const Case& c : cases) {
        document->SetTemplate(c.isTemplate);
        document->SetDesignType(c.type);
        ExpectMessageBox box(c.message, IDOK);
        EXPECT_FALSE(SendFrameCommand(c.command)) << c.command;
    }
    document->SetTemplate(0);
    document->SetDesignType(1);
}

TEST_F(ShellTest, SaveAsOfAGarmentPiecesChartWritesItsOwnFileAndSaveGoesBackIntoThePiece)
{
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    FileDialogAnswers files;
    files.answers = {{ProgramFile("front.wxs")}};
    ModalRecorder recorder(files.Hook());

    // Save asks for no file: the chart goes back into its piece.
    CTavelDoc* chart = ClickGarmentPiece(kPieceFront);
    ASSERT_NE(chart, garment);
    ASSERT_EQ(chart->GetGarmentPieceOwner(), garment);
    chart->SetChanged(TRUE);
    garment->SetChanged(FALSE);
    ASSERT_TRUE(Choose(4002));
    EXPECT_TRUE(files.asked.empty());
    EXPECT_TRUE(garment->IsChanged());
    EXPECT_EQ(chart->GetGarmentPieceOwner(), garment);

    // Save As asks for a file, writes the chart there and leaves the piece.
    garment->SetChanged(FALSE);
    ASSERT_TRUE(Choose(4003));
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_TRUE(files.asked[0].save);
    EXPECT_TRUE(std::filesystem::exists(TestProgramFolder() + "/front.wxs"));
    EXPECT_EQ(std::string(chart->GetPathName()), ProgramFile("front.wxs"));
    EXPECT_EQ(chart->GetGarmentPieceOwner(), nullptr);
    EXPECT_FALSE(garment->IsChanged());
    EXPECT_NE(garment->GetPiece(kPieceFront)->GetChartDocument(), chart);
}

TEST_F(ShellTest, ClosingEverythingPutsAPieceChartBackIntoItsGarmentBeforeAskingAboutTheGarment)
{
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    CTavelDoc* chart = ClickGarmentPiece(kPieceFront);
    ASSERT_NE(chart, garment);
    const int x = chart->GetWidth() / 2, y = chart->GetHeight() / 2;
    ASSERT_TRUE(chart->CCellMask::IsNormal(x, y));
    chart->SetCellAt(x, y, CCell(2));
    chart->SetChanged(TRUE);
    garment->SetChanged(FALSE);
    // With the unchanged garment active, Close All first puts the edited
    // chart back into its piece without a question, so the garment then
    // has a change to ask about; cancelling keeps the garment open.
    ASSERT_TRUE(frame->ActivateDocument(garment));
    {
        ExpectMessageBox box("Save current changes in design " + std::string(garment->UpdateTitle(FALSE)) + "?",
                             IDCANCEL);
        EXPECT_FALSE(frame->CloseAllDocuments());
    }
    ASSERT_EQ(GetActiveDocument(), garment);
    EXPECT_TRUE(garment->IsChanged());
    // Opened again, the piece's chart has the stitch.
    chart = ClickGarmentPiece(kPieceFront);
    ASSERT_NE(chart, garment);
    CCell cell;
    chart->CopyCellAt(x, y, &cell);
    EXPECT_EQ(cell.GetQuarter(0), 2);
}

TEST_F(ShellTest, CloseOfAChangedDesignAsksFirst)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    document->SetChanged(TRUE);
    const std::string question = "Save current changes in design " + std::string(document->UpdateTitle(FALSE)) + "?";
    {
        ExpectMessageBox box(question, IDCANCEL);
        ASSERT_TRUE(Choose(4070));
    }
    EXPECT_EQ(GetActiveDocument(), document);
    {
        ExpectMessageBox box(question, IDNO);
        ASSERT_TRUE(Choose(4070));
    }
    EXPECT_EQ(GetActiveDocument(), nullptr);
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
}

// Closing a design window that is not in front (its own close button sends
// it the close message) asks about that design once; Cancel leaves its
// window open, still changed, and the design that was in front in front,
// with its view; No closes it.
TEST_F(ShellTest, CancelOnClosingABackWindowKeepsItAndTheFrontDesign)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* back = GetActiveDocument();
    CTavelView* backView = GetActiveView();
    ASSERT_NE(backView, nullptr);
    CFrameWnd* backFrame = backView->GetParentFrame();
    ASSERT_NE(backFrame, nullptr);
    back->SetChanged(TRUE);
    ASSERT_TRUE(Choose(4218));
    CTavelDoc* front = GetActiveDocument();
    CTavelView* frontView = GetActiveView();
    ASSERT_NE(front, back);
    const std::string question = "Save current changes in design " + std::string(back->UpdateTitle(FALSE)) + "?";
    {
        ExpectMessageBox box(question, IDCANCEL);
        SendMessage(backFrame->m_hWnd, WM_CLOSE, 0, 0);
        Pump();
        EXPECT_EQ(box.Seen().size(), 1u);
    }
    EXPECT_EQ(frame->GetChildren().size(), 2u);
    EXPECT_TRUE(IsWindow(backFrame->m_hWnd));
    EXPECT_EQ(GetActiveDocument(), front);
    EXPECT_EQ(GetActiveView(), frontView);
    EXPECT_TRUE(back->IsChanged());
    // No closes it after the one question; the front design stays.
    {
        ExpectMessageBox box(question, IDNO);
        SendMessage(backFrame->m_hWnd, WM_CLOSE, 0, 0);
        Pump();
        EXPECT_EQ(box.Seen().size(), 1u);
    }
    ASSERT_EQ(frame->GetChildren().size(), 1u);
    EXPECT_EQ(GetActiveDocument(), front);
    EXPECT_EQ(GetActiveView(), frontView);
}

TEST_F(ShellTest, RecentListsKeepTheirOrderAndTheirCrossedKeys)
{
    for (const char* name : {"a.wxs", "b.wxs", "c.wxs", "d.wxs", "e.wxs"})
        AddToRecentList(0, ProgramFile(name).c_str());
    // A path that differs from entry 2 only in case moves to the top.
    AddToRecentList(0, ProgramFile("C.WXS").c_str());
    const char* expected[] = {"C.WXS", "e.wxs", "d.wxs", "b.wxs", "a.wxs"};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(GetRecentEntry(0, i), ProgramFile(expected[i]).c_str()) << i;
    // A sixth name pushes the oldest out.
    AddToRecentList(0, ProgramFile("f.wxs").c_str());
    EXPECT_STREQ(GetRecentEntry(0, 4), ProgramFile("b.wxs").c_str());

    // Motifs are stored under "palette", palettes under "motif".
    AddToRecentList(1, "C:\\motifs\\leaf.wsy");
    AddToRecentList(3, "C:\\palettes\\warm.tvp");
    EXPECT_EQ(AddToRecentList(6, "C:\\lists\\x.lst"), -1);
    std::ifstream file(TestProgramFolder() + "/tavel.cnf");
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("palette1=C:\\motifs\\leaf.wsy"), std::string::npos);
    EXPECT_NE(content.find("motif1=C:\\palettes\\warm.tvp"), std::string::npos);
}

TEST_F(ShellTest, ARecentEntryThatCannotBeOpenedStillMovesToTheTop)
{
    ASSERT_TRUE(Choose(4093));
    AddToRecentList(0, ProgramFile("gone1.wxs").c_str());
    AddToRecentList(0, ProgramFile("gone2.wxs").c_str());
    ASSERT_STREQ(GetRecentEntry(0, 1), ProgramFile("gone1.wxs").c_str());
    ExpectMessageBox box("Could not load file " + ProgramFile("gone1.wxs") + "!", IDOK);
    ASSERT_TRUE(Choose(4801));
    EXPECT_STREQ(GetRecentEntry(0, 0), ProgramFile("gone1.wxs").c_str());
    EXPECT_STREQ(GetRecentEntry(0, 1), ProgramFile("gone2.wxs").c_str());
}

TEST_F(ShellTest, OpeningSeveralFilesOpensEachInTheDialogsOrder)
{
    // Two saved designs, then both chosen at once.
    for (const char* name : {"one.wxs", "two.wxs"}) {
        ASSERT_TRUE(Choose(4093));
        FileDialogAnswers files;
        files.answers = {{ProgramFile(name)}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4003));
        // Closed, so that opening it asks no question about a second copy.
        ASSERT_TRUE(Choose(4070));
    }
    FileDialogAnswers files;
    files.answers = {{ProgramFile("one.wxs"), ProgramFile("two.wxs")}};
    ModalRecorder recorder(files.Hook());
    ASSERT_TRUE(Choose(4001));
    EXPECT_EQ(std::string(GetActiveDocument()->GetPathName()), ProgramFile("two.wxs"));
    EXPECT_STREQ(GetRecentEntry(0, 0), ProgramFile("two.wxs").c_str());
    EXPECT_STREQ(GetRecentEntry(0, 1), ProgramFile("one.wxs").c_str());
}

TEST_F(ShellTest, CloseAllAsksForEveryChangedDesignAndStopsAtCancel)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* cross = GetActiveDocument();
    cross->SetChanged(TRUE);
    ASSERT_TRUE(Choose(4218));
    CTavelDoc* blackwork = GetActiveDocument();
    blackwork->SetChanged(TRUE);
    const std::string crossTitle(cross->UpdateTitle(FALSE));
    {
        // The active design first, then the others.
        ExpectMessageBox box("Save current changes in design " + std::string(blackwork->UpdateTitle(FALSE)) + "?", IDNO);
        box.Then("Save current changes in design " + crossTitle + "?", IDCANCEL);
        ASSERT_TRUE(Choose(4071));
    }
    ASSERT_EQ(GetActiveDocument(), cross);
    EXPECT_EQ(frame->GetChildren().size(), 1u);
}

} // namespace

// The chunk list of a design file image from offset at, copied into out
// without the design chunk's (235) special colours (738) and colour schemes
// (740): a design file with no palette of its own.
size_t CopyChunksWithoutColours(const std::vector<BYTE>& in, size_t at, std::vector<BYTE>& out, bool insideDesign)
{
    auto readInt = [&](size_t offset) {
        int value = 0;
        if (offset + 4 <= in.size())
            std::memcpy(&value, &in[offset], 4);
        else
            value = -1;
        return value;
    };
    auto appendInt = [&](std::vector<BYTE>& to, int value) {
        const auto* bytes = reinterpret_cast<const BYTE*>(&value);
        to.insert(to.end(), bytes, bytes + 4);
    };
    for (;;) {
        const int tag = readInt(at);
        at += 4;
        if (tag == -1) {
            appendInt(out, -1);
            return at;
        }
        const int length = readInt(at);
        at += 4;
        if (length < 0 || at + (size_t)length > in.size()) {
            appendInt(out, -1);
            return in.size();
        }
        std::vector<BYTE> body(in.begin() + (long)at, in.begin() + (long)at + length);
        at += (size_t)length;
        if (insideDesign && (tag == 738 || tag == 740))
            continue;
        if (!insideDesign && tag == 235) {
            std::vector<BYTE> design;
            CopyChunksWithoutColours(body, 0, design, true);
            body = std::move(design);
        }
        appendInt(out, tag);
        appendInt(out, (int)body.size());
        out.insert(out.end(), body.begin(), body.end());
    }
}

// A copy of the saved design file (a path as the program writes it) under
// the name in the test's program folder, without the colours of its design
// chunk; FALSE when the saved file cannot be read.
bool WriteDesignWithoutColours(const std::string& saved, const std::string& name)
{
    CStream* image = OpenStream(saved.c_str(), 35, FALSE);
    if (!image)
        return false;
    std::vector<BYTE> bytes((size_t)GetStreamLength(image));
    ReadBytes(image, bytes.data(), (int)bytes.size());
    CloseStream(image);
    if (bytes.size() <= 2)
        return false;
    std::vector<BYTE> stripped(bytes.begin(), bytes.begin() + 2);
    CopyChunksWithoutColours(bytes, 2, stripped, false);
    std::ofstream out(TestProgramFolder() + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(stripped.data()), (std::streamsize)stripped.size());
    return out.good();
}

// The centre pixel of the design overview as the palette bar paints it.
COLORREF OverviewCentrePixel()
{
    CNavigatorButton* overview = GetPaletteBar() ? GetPaletteBar()->GetNavigator() : nullptr;
    if (!overview || !overview->m_hWnd)
        return CLR_INVALID;
    RECT client{};
    overview->GetClientRect(&client);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.hwndItem = overview->m_hWnd;
    item.hDC = dc;
    item.rcItem = client;
    overview->DrawItem(&item);
    const COLORREF pixel = GetPixel(dc, client.right / 2, client.bottom / 2);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixel;
}

// A design opened through File Open shows its overview once the idle
// passes have run over it, whether or not the file carries colours: the
// overview no longer waits for an edit to start them.
TEST_F(ShellTest, OpenedDesignsShowTheirOverviewWithOrWithoutColoursOfTheirOwn)
{
    ASSERT_TRUE(Choose(4093));
    GetActiveDocument()->SetCellAt(3, 4, CCell(1));
    const std::string saved = ProgramFile("overview.wxs"), bare = ProgramFile("overview_bare.wxs");
    FileDialogAnswers files;
    files.answers = {{saved}};
    ModalRecorder recorder(files.Hook());
    ASSERT_TRUE(Choose(4003));
    ASSERT_TRUE(Choose(4070));
    ASSERT_TRUE(WriteDesignWithoutColours(saved, "overview_bare.wxs"));

    struct Case {
        std::string path;
        int colours;          // the design's last colour index
        COLORREF background;  // the fabric, at the overview's centre
    };
    // The saved design keeps the 64 generated colours and their white
    // fabric; without colours of its own a design is read over a new
    // design's, which are the same here.
    const Case cases[] = {{saved, 64, RGB(255, 255, 255)}, {bare, 64, RGB(255, 255, 255)}};
    for (const Case& c : cases) {
        files.answers = {{c.path}};
        ASSERT_TRUE(Choose(4001)) << c.path;
        CTavelDoc* opened = GetActiveDocument();
        ASSERT_NE(opened, nullptr);
        ASSERT_EQ(std::string(opened->GetPathName()), c.path);
        EXPECT_EQ(*opened->GetCellAt(3, 4), CCell(1)) << c.path;
        for (int i = 0; i < 1000 && app->OnIdle(5); ++i) {
        }
        Pump();
        // 100 x 70 cells: one pixel per half cell.
        const CDesignImage& picture = *opened;
        EXPECT_EQ(picture.GetWidth(), 200) << c.path;
        EXPECT_EQ(picture.GetHeight(), 140) << c.path;
        EXPECT_EQ(GetPaletteBar()->GetColourCount(), c.colours) << c.path;
        EXPECT_EQ(GetPaletteBar()->GetCreatedButtons(), c.colours) << c.path;
        EXPECT_EQ(OverviewCentrePixel(), c.background) << c.path;
        ASSERT_TRUE(Choose(4070));
    }
}

// A design file without colours of its own opens on those a new design
// starts from: with no palette file in the program folder, white fabric,
// grid lines in light grey, grey and black, and 64 colours; not on black
// fabric and grid lines and 255 colours. A file's own colours still win.
TEST_F(ShellTest, AnOpenedDesignStartsFromANewDesignsColoursWhereItsFileHasNone)
{
    ASSERT_TRUE(Choose(4093));
    SetPaletteColourRgb(-6, 250, 235, 200);
    SetPaletteColourRgb(-5, 10, 120, 10);
    SetPaletteColourRgb(-4, 150, 20, 20);
    SetPaletteColourRgb(-3, 20, 20, 150);
    SetActiveLastColourIndex(20);
    GetActiveDocument()->SetCellAt(3, 4, CCell(1));
    const std::string own = ProgramFile("own_colours.wxs"), bare = ProgramFile("no_colours.wxs");
    FileDialogAnswers files;
    files.answers = {{own}};
    ModalRecorder recorder(files.Hook());
    ASSERT_TRUE(Choose(4003));
    ASSERT_TRUE(Choose(4070));
    ASSERT_TRUE(WriteDesignWithoutColours(own, "no_colours.wxs"));

    struct Case {
        std::string path;
        std::array<COLORREF, 4> special;  // fabric, then the grid lines of every cell, every N and 2N cells
        int lastColour;
    };
    const Case cases[] = {
        {own, {RGB(250, 235, 200), RGB(10, 120, 10), RGB(150, 20, 20), RGB(20, 20, 150)}, 20},
        {bare, {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 0)}, 64},
    };
    for (const Case& c : cases) {
        files.answers = {{c.path}};
        ASSERT_TRUE(Choose(4001)) << c.path;
        CTavelDoc* opened = GetActiveDocument();
        ASSERT_NE(opened, nullptr);
        ASSERT_EQ(std::string(opened->GetPathName()), c.path);
        for (int code = -6; code <= -3; ++code) {
            int r = -1, g = -1, b = -1;
            opened->GetSpecialColourRGB(code, &r, &g, &b);
            EXPECT_EQ(RGB(r, g, b), c.special[(size_t)(code + 6)]) << c.path << " colour " << code;
        }
        EXPECT_EQ(opened->GetLastColourIndex(), c.lastColour) << c.path;
        EXPECT_EQ(opened->GetDesignType(), 1) << c.path;
        EXPECT_FALSE(opened->IsChanged()) << c.path;
        EXPECT_FALSE(opened->IsChangedSinceUndoStep()) << c.path;

        // The view paints the empty cells in the fabric colour (the first
        // paint zooms to fit, the second shows the design).
        CTavelView* view = GetActiveView();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetDocument(), opened);
        for (int paint = 0; paint < 2; ++paint) {
            Pump();
            view->UpdateWindow();
        }
        const WindowImage image = CaptureWindow(view->m_hWnd);
        const int x = (10 - view->GetFirstColumn()) * view->GetCellWidth() + view->GetCellWidth() / 2;
        const int y = (12 - view->GetFirstRow()) * view->GetCellHeight() + view->GetCellHeight() / 2;
        ASSERT_TRUE(x >= 0 && x < image.width && y >= 0 && y < image.height) << c.path;
        EXPECT_EQ(image.At(x, y), c.special[0]) << c.path;
        ASSERT_TRUE(Choose(4070));
    }
    // The recent list of a design's menu opens the same way: its first
    // entry is the file without colours.
    ASSERT_STREQ(GetRecentEntry(0, 0), bare.c_str());
    ASSERT_TRUE(Choose(4093));
    ASSERT_TRUE(Choose(4800));
    CTavelDoc* recent = GetActiveDocument();
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(std::string(recent->GetPathName()), bare);
    int r = -1, g = -1, b = -1;
    recent->GetSpecialColourRGB(-6, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), RGB(255, 255, 255));
}

// Closing the main frame with a design open ends the program's window: the
// design closes and the frame goes without touching itself afterwards (the
// sanitizer stops at any use after it was deleted).
TEST_F(ShellTest, ClosingTheMainFrameClosesItsDesignsAndTheWindow)
{
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(4000, 0), 0);
    Pump();
    ASSERT_NE(GetActiveDocument(), nullptr);
    GetActiveDocument()->SetChanged(FALSE);
    const HWND window = frame->m_hWnd;
    ::SendMessage(window, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetActiveDocument(), nullptr);
    frame = nullptr;
}

// A design file broken off in its print settings opens through File Open
// with its stitches: one message says the file is damaged and what was
// kept, and Save then asks for a new name instead of writing over it.
class DamagedFileTest : public ShellTest {
protected:
    // Opens the file through File Open, its dialog answered by the caller:
    // one message says the file is damaged and names what was kept. The
    // design opened.
    CTavelDoc* OpenDamagedFile(const std::string& path, const std::string& kept)
    {
        ExpectMessageBox box("The file " + path + " is damaged.\nWhat was read before the damage has been kept: " +
                                 kept + ".\nSave the design under a new name to leave the damaged file as it is.",
                             IDOK);
        EXPECT_TRUE(Choose(4001));
        EXPECT_EQ(box.Seen().size(), 1u);
        return GetActiveDocument();
    }
};

TEST_F(DamagedFileTest, ADamagedDesignFileOpensWithItsStitchesAndSaveAsksForANewName)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* made = GetActiveDocument();
    made->SetCellAt(3, 4, CCell(1));
    MemoryStream image;
    ASSERT_TRUE(made->WriteDesign(image.stream));
    const std::vector<BYTE> bytes = image.Bytes();
    made->SetChanged(FALSE);
    ASSERT_TRUE(Choose(4070));
    // The file stops 12 bytes into the print settings, chunk 260.
    ASSERT_GT(TopChunkOffset(bytes, 260), 0u);
    const size_t cut = TopChunkOffset(bytes, 260) + 12;
    const std::string native = TestProgramFolder() + "/damaged.wxs";
    std::ofstream(native, std::ios::binary).write((const char*)bytes.data(), (std::streamsize)cut);
    const std::string path = ProgramFile("damaged.wxs");

    FileDialogAnswers files;
    files.answers = {{path}};
    ModalRecorder recorder(files.Hook());
    CTavelDoc* opened = OpenDamagedFile(path, "the design information, the stitches and colours, the annotations, "
                                              "the stitch library and the page layout");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(*opened->GetCellAt(3, 4), CCell(1));
    EXPECT_EQ(std::string(opened->GetPathName()), path);
    EXPECT_FALSE(opened->IsChanged());
    // Save runs Save As (cancelled here) and the damaged file stays.
    ASSERT_TRUE(Choose(4002));
    ASSERT_EQ(files.asked.size(), 2u);
    EXPECT_TRUE(files.asked[1].save);
    EXPECT_EQ(std::filesystem::file_size(native), cut);
}

// A design the program saved, its image (expanded by the program) damaged
// in one length word or by an early end marker and written back with the
// program's compressor. Each opens through File Open with what came before
// the damage, says so once, and Save asks for a new name, leaving the
// damaged file as it is. A length word 4 bytes short used to let the
// reader walk on inside its chunk and take the -1 that ends the chunk's
// own list for the end of the design: a blank 100 x 70 design opened with
// no word, and Ctrl+S wrote it over the file.
TEST_F(DamagedFileTest, ChunksWhoseLengthsDisagreeWithTheirBodiesOpenAsDamaged)
{
    ASSERT_TRUE(Choose(4093));
    GetActiveDocument()->SetCellAt(3, 4, CCell(1));
    const std::string source = ProgramFile("source.wxs");
    {
        FileDialogAnswers files;
        files.answers = {{source}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4003));
        ASSERT_TRUE(Choose(4070));
    }
    CStream* saved = OpenStream(source.c_str(), 35, FALSE);
    ASSERT_NE(saved, nullptr);
    std::vector<BYTE> image((size_t)GetStreamLength(saved));
    ReadBytes(saved, image.data(), (int)image.size());
    CloseStream(saved);
    // The chunks, found from the format alone (tests/support).
    auto top = [&](int tag) {
        for (const TopChunkAt& chunk : TopChunksOf(image))
            if (chunk.tag == tag)
                return chunk;
        ADD_FAILURE() << "no chunk " << tag;
        return TopChunkAt{};
    };
    auto inside = [&](const TopChunkAt& parent, int tag) {
        for (const TopChunkAt& chunk : ChunksIn(image, parent.offset + 8, parent.offset + 8 + parent.length))
            if (chunk.tag == tag || tag == 0)
                return chunk;
        ADD_FAILURE() << "no chunk " << tag << " in " << parent.tag;
        return TopChunkAt{};
    };
    const TopChunkAt info = top(234), design = top(235), fills = top(263);
    // The design's first chunk, and the first chunk inside its chart (741).
    const TopChunkAt designFirst = inside(design, 0), chartFirst = inside(inside(design, 741), 0);
    auto withLength = [&](size_t chunk, long long length) {
        std::vector<BYTE> bytes = image;
        const int32_t value = (int32_t)length;
        std::memcpy(bytes.data() + chunk + 4, &value, 4);
        return bytes;
    };
    std::vector<BYTE> endAfterInfo(image.begin(), image.begin() + (long)(info.offset + 8 + info.length));
    endAfterInfo.insert(endAfterInfo.end(), 4, 0xFF);

    // What is kept: the parts of the chunks before the damaged one, in the
    // order the file holds them (233 234 235 ... 260 261 262 263).
    const std::string nameOnly = "only the design's name and type", infoOnly = "the design information";
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        std::string kept;
    };
    const Case cases[] = {
        {"the information chunk 4 bytes short", withLength(info.offset, (long long)info.length - 4), nameOnly},
        {"the information chunk 4 bytes long", withLength(info.offset, (long long)info.length + 4), nameOnly},
        {"the fill areas chunk 4 bytes short", withLength(fills.offset, (long long)fills.length - 4),
         "the design information, the stitches and colours, the annotations, the stitch library, the page layout "
         "and the print settings"},
        {"a length in the design chunk at 0x7fffffff", withLength(designFirst.offset, 0x7fffffff), infoOnly},
        {"a length in the design's chart at 0x7fffffff", withLength(chartFirst.offset, 0x7fffffff), infoOnly},
        {"the end marker right after the information", endAfterInfo, infoOnly},
    };
    const std::string native = TestProgramFolder() + "/damaged.wxs";
    const std::string path = ProgramFile("damaged.wxs");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStream* out = OpenStream(path.c_str(), 0x11, TRUE);
        ASSERT_NE(out, nullptr);
        WriteBytes(out, c.bytes.data(), (int)c.bytes.size());
        ASSERT_EQ(CloseStream(out), 0);
        const uintmax_t written = std::filesystem::file_size(native);
        FileDialogAnswers files;
        files.answers = {{path}};
        ModalRecorder recorder(files.Hook());
        CTavelDoc* opened = OpenDamagedFile(path, c.kept);
        ASSERT_NE(opened, nullptr);
        EXPECT_FALSE(opened->IsChanged());
        // Save runs Save As (cancelled here) and the damaged file stays.
        ASSERT_TRUE(Choose(4002));
        ASSERT_EQ(files.asked.size(), 2u);
        EXPECT_TRUE(files.asked[1].save);
        EXPECT_EQ(std::filesystem::file_size(native), written);
        ASSERT_TRUE(Choose(4070));
        EXPECT_EQ(GetActiveDocument(), nullptr);
    }
}

// Damage inside the design chunk, every length word agreeing with its
// body: an inner chunk of a tag no reader knows, an inner chunk shorter
// than its reader needs, the body of another chunk in the design chunk's
// place, and an end marker after the design chunk with the chunks after it
// still there. Each used to open as whole (no objects, defaults, a blank
// design, the later chunks dropped) and Save wrote that over the file;
// each now opens with what came before the damage, and Save asks for a
// new name.
TEST_F(DamagedFileTest, DamageInsideTheDesignChunkOpensAsDamaged)
{
    ASSERT_TRUE(Choose(4093));
    GetActiveDocument()->SetCellAt(3, 4, CCell(1));
    MemoryStream saved;
    ASSERT_TRUE(GetActiveDocument()->WriteDesign(saved.stream));
    const std::vector<BYTE> image = saved.Bytes();
    GetActiveDocument()->SetChanged(FALSE);
    ASSERT_TRUE(Choose(4070));
    // The chunks, found from the format alone (tests/support): the design
    // chunk (235), its objects (751) and holes (744) chunks, and the
    // information chunk (234) before it.
    const TopChunkAt design{TopChunkOffset(image, 235), 235, 0};
    ASSERT_GT(design.offset, 0u);
    uint32_t designLength = 0;
    std::memcpy(&designLength, image.data() + design.offset + 4, 4);
    const size_t designBody = design.offset + 8, designEnd = designBody + designLength;
    const TopChunkAt info{TopChunkOffset(image, 234), 234, 0};
    ASSERT_GT(info.offset, 0u);
    auto inner = [&](int tag) {
        for (const TopChunkAt& chunk : ChunksIn(image, designBody, designEnd))
            if (chunk.tag == tag)
                return chunk;
        ADD_FAILURE() << "no chunk " << tag;
        return TopChunkAt{};
    };
    const TopChunkAt objects = inner(751), holes = inner(744);
    ASSERT_EQ(holes.length, 8u); // two ints
    auto put = [](std::vector<BYTE>& bytes, size_t at, int32_t value) { std::memcpy(bytes.data() + at, &value, 4); };

    std::vector<BYTE> unknownTag = image;
    put(unknownTag, objects.offset, 9751);
    // The holes chunk cut from 8 to 4 bytes, its length and the design
    // chunk's 4 less.
    std::vector<BYTE> shortInner = image;
    shortInner.erase(shortInner.begin() + (long)(holes.offset + 8 + 4), shortInner.begin() + (long)(holes.offset + 16));
    put(shortInner, holes.offset + 4, 4);
    put(shortInner, design.offset + 4, (int32_t)designLength - 4);
    // The design chunk holding the information chunk's body.
    uint32_t infoLength = 0;
    std::memcpy(&infoLength, image.data() + info.offset + 4, 4);
    std::vector<BYTE> otherBody(image.begin(), image.begin() + (long)designBody);
    otherBody.insert(otherBody.end(), image.begin() + (long)(info.offset + 8),
                     image.begin() + (long)(info.offset + 8 + infoLength));
    otherBody.insert(otherBody.end(), image.begin() + (long)designEnd, image.end());
    put(otherBody, design.offset + 4, (int32_t)infoLength);
    std::vector<BYTE> endAfterDesign = image;
    endAfterDesign.insert(endAfterDesign.begin() + (long)designEnd, 4, 0xFF);

    const std::string infoOnly = "the design information";
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        std::string kept;
    };
    const Case cases[] = {
        {"the objects chunk given a tag no reader knows", unknownTag, infoOnly},
        {"the holes chunk 4 bytes short", shortInner, infoOnly},
        {"the information's body in the design chunk", otherBody, infoOnly},
        {"an end marker after the design chunk", endAfterDesign, "the design information and the stitches and colours"},
    };
    const std::string native = TestProgramFolder() + "/damaged.wxs";
    const std::string path = ProgramFile("damaged.wxs");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored plain and in the program's compressed form.
        for (BOOL compressed : {FALSE, TRUE}) {
            SCOPED_TRACE(compressed);
            CStream* out = OpenStream(path.c_str(), 0x11, compressed);
            ASSERT_NE(out, nullptr);
            WriteBytes(out, c.bytes.data(), (int)c.bytes.size());
            ASSERT_EQ(CloseStream(out), 0);
            const uintmax_t written = std::filesystem::file_size(native);
            FileDialogAnswers files;
            files.answers = {{path}};
            ModalRecorder recorder(files.Hook());
            CTavelDoc* opened = OpenDamagedFile(path, c.kept);
            ASSERT_NE(opened, nullptr);
            EXPECT_FALSE(opened->IsChanged());
            // Save runs Save As (cancelled here) and the damaged file stays.
            ASSERT_TRUE(Choose(4002));
            ASSERT_EQ(files.asked.size(), 2u);
            EXPECT_TRUE(files.asked[1].save);
            EXPECT_EQ(std::filesystem::file_size(native), written);
            ASSERT_TRUE(Choose(4070));
            EXPECT_EQ(GetActiveDocument(), nullptr);
        }
    }
}

// An older design file (version 6) whose packed grid stops in its second
// row opens with the first row: one message says the file is damaged, as
// for a damaged newer file, and Save asks for a new name.
TEST_F(DamagedFileTest, AnOlderDesignCutShortInItsGridOpensWithTheRowsRead)
{
    // 2 x 2 cells: a version word, the size, then one (count, value) pair
    // for the whole first row (8 bytes of colour 3) and one for five bytes
    // of the second: one whole cell of colour 4 and a cell cut off.
    const unsigned char bytes[] = {6, 0, 2, 0, 2, 0, 8, 3, 5, 4};
    const std::string native = TestProgramFolder() + "/older.wxs";
    std::ofstream(native, std::ios::binary).write((const char*)bytes, sizeof bytes);
    const std::string path = ProgramFile("older.wxs");
    FileDialogAnswers files;
    files.answers = {{path}};
    ModalRecorder recorder(files.Hook());
    CTavelDoc* opened = OpenDamagedFile(path, "part of the stitches");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetWidth(), 2);
    EXPECT_EQ(*opened->GetCellAt(0, 0), CCell(3));
    EXPECT_EQ(*opened->GetCellAt(1, 0), CCell(3));
    EXPECT_EQ(*opened->GetCellAt(0, 1), CCell(4));
    EXPECT_EQ(*opened->GetCellAt(1, 1), CCell());
    ASSERT_TRUE(Choose(4002));
    ASSERT_EQ(files.asked.size(), 2u);
    EXPECT_TRUE(files.asked[1].save);
    EXPECT_EQ(std::filesystem::file_size(native), sizeof bytes);
}

// File > Open of a chart file its importer finds nothing in: the import
// succeeds and leaves the new empty design, untitled, for the user to close,
// but the file is said not to load (an empty design without a word would
// take a damaged or mistaken file for a read one) and is no recent file.
TEST_F(ShellTest, OpeningAChartTooShortForItsHeaderReportsItAndKeepsTheNewEmptyDesign)
{
    // Seven bytes of garbage and one byte short of the 34 that tell the
    // chart's variant: neither is a chart, whatever the name says.
    const std::vector<std::string> files[] = {{"garbage.pt5", "Garbage"},
                                              {"short.pt5", std::string(33, 'A')}};
    for (const auto& file : files) {
        std::ofstream(TestProgramFolder() + "/" + file[0], std::ios::binary) << file[1];
        FileDialogAnswers answers;
        answers.answers = {{ProgramFile(file[0])}};
        ModalRecorder recorder(answers.Hook());
        ExpectMessageBox box("Could not load file " + ProgramFile(file[0]) + "!", IDOK);
        ASSERT_TRUE(Choose(4001));
        EXPECT_EQ(box.Seen().size(), 1u) << file[0];
        EXPECT_NE(frame->MDIGetActive(), nullptr) << file[0];
        CTavelDoc* kept = GetActiveDocument();
        ASSERT_NE(kept, nullptr) << file[0];
        EXPECT_TRUE(kept->GetPathName().IsEmpty()) << file[0];
        EXPECT_EQ(*kept->GetCellAt(0, 0), CCell()) << file[0];
        EXPECT_STRNE(GetRecentEntry(0, 0), ProgramFile(file[0]).c_str()) << file[0];
        ASSERT_TRUE(Choose(4070));
        EXPECT_EQ(GetActiveDocument(), nullptr) << file[0];
    }
}

namespace {

TEST_F(ShellTest, ImportImageAndTheFirstSaveStartInTheUsersDocuments)
{
    // The documents folder the desktop names (the test environment's), in
    // the Windows form the dialogs take, with its closing backslash.
    const std::string documents = WindowsPathFromNative(TestDocumentsFolder()) + "\\";
    std::vector<std::string> folders;
    ModalRecorder dialogs([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::FileDialog)
            return std::nullopt;
        folders.push_back(static_cast<FileDialogRequest*>(request.data)->initialFolder);
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(4096));
    ASSERT_TRUE(SendFrameCommand(4000));
    ASSERT_NE(GetActiveDocument(), nullptr);
    Pump();
    ASSERT_TRUE(Choose(4002));
    EXPECT_EQ(folders, (std::vector<std::string>{documents, documents}));
}

} // namespace
