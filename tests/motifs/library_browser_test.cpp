// The library browser in the running program: the filters by library
// name, category and title, the page of 15 thumbnails and its scroll bar,
// a chosen motif becoming the current motif, shape names from the shape
// menu, and adding and renaming entries, where an unreadable file keeps
// the entry it was to replace.
#include "motifs/fill_dialog_fixture.h"
#include "motifs/fill_dialog_test_support.h"

#include "chart/design.h"
#include "foundation/settings_file.h"
#include "foundation/streams.h"
#include "platform/framework/file_dialog.h"
#include "motifs/framing_dlg.h"
#include "motifs/library_browser_dlg.h"
#include "motifs/library_entry_dlgs.h"
#include "motifs/motif_files.h"
#include "motifs/motif_library.h"
#include "motifs/picture_frame.h"
#include "palette/palette_colour.h"
#include "foundation/import_settings.h"
#include "threads/thread_chart.h"
#include "platform/base/paths.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_capture.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"
#include "tools/floating_copy.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

constexpr int kDrawFromLibrary = 4237;
constexpr int kEditMotifLibraryCommand = 4236;

struct BrowserEntryFields {
    const char* library;
    const char* category;
    const char* title;
    int width;
};

// Motifs of width x 1 cells of colour 1.
void WriteMotifLibrary(const std::vector<BrowserEntryFields>& entries)
{
    CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
    library.ReadHeader();
    for (const BrowserEntryFields& fields : entries) {
        CDesign design;
        design.AllocateGrid(fields.width, 1);
        design.SetCellAt(0, 0, CCell(1));
        CMotifLibraryEntry* entry = library.AddNewEntry();
        entry->SetDesign(&design);
        entry->SetLibrary(fields.library);
        entry->SetCategory(fields.category);
        entry->SetTitle(fields.title);
        ASSERT_TRUE(library.AppendDesign(entry));
    }
    ASSERT_TRUE(library.WriteHeader());
}

std::vector<std::string> LibraryEntries()
{
    CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
    library.ReadHeader();
    std::vector<std::string> entries;
    for (int i = 0; i < library.GetCount(); ++i) {
        CMotifLibraryEntry* entry = library.GetAt(i);
        CDesign* design = entry->GetDesign();
        entries.push_back(std::string(entry->GetLibrary()) + "/" + std::string(entry->GetCategory()) + "/" +
                          std::string(entry->GetTitle()) + ":" + std::to_string(design ? design->GetWidth() : -1));
    }
    return entries;
}

// The user types into a filter or name combo.
void TypeIntoCombo(HWND dialog, int id, const char* text)
{
    SetDlgItemText(dialog, id, text);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), (LPARAM)GetDlgItem(dialog, id));
}

// Answers the file dialogs with one path.
struct ChosenFile {
    std::string path;
    std::vector<std::string> captions;
    ModalRecorder recorder{[this](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::FileDialog)
            return std::nullopt;
        captions.push_back(request.caption);
        static_cast<FileDialogRequest*>(request.data)->chosen = {path};
        return IDOK;
    }};
};

// A 1 x 1 PNG picture, byte for byte.
std::string OnePixelPng()
{
    static const unsigned char kPng[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53,
        0xDE, 0x00, 0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x08, 0xD7, 0x63, 0xF8, 0xCF, 0xC0, 0x00,
        0x00, 0x03, 0x01, 0x01, 0x00, 0x18, 0xDD, 0x8D, 0xB0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E,
        0x44, 0xAE, 0x42, 0x60, 0x82};
    return std::string(reinterpret_cast<const char*>(kPng), sizeof kPng);
}

// The top-level window with the caption; null when none is open.
HWND FindWindowTitled(const char* caption)
{
    struct Search {
        const char* caption;
        HWND found;
    } search{caption, nullptr};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* wanted = reinterpret_cast<Search*>(param);
            char text[100] = "";
            GetWindowText(window, text, sizeof text);
            if (std::string(text) != wanted->caption)
                return TRUE;
            wanted->found = window;
            return FALSE;
        },
        (LPARAM)&search);
    return search.found;
}

// A 24-bit bitmap of 4 x 4 pixels, its top two rows red (200, 0, 0) and
// its bottom two blue (0, 0, 200): 14 bytes of file header, 40 of
// information header, rows of 12 bytes stored from the bottom.
std::string RedOverBlueBmp()
{
    const auto le = [](uint32_t v, int n) {
        std::string bytes;
        for (int i = 0; i < n; ++i)
            bytes += (char)((v >> (8 * i)) & 0xFF);
        return bytes;
    };
    std::string rows;
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 4; ++x)
            rows += row < 2 ? std::string("\xC8\x00\x00", 3) : std::string("\x00\x00\xC8", 3);
    return "BM" + le(102, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(4, 4) + le(4, 4) + le(1, 2) + le(24, 2) +
           le(0, 4) + le(48, 4) + le(2835, 4) + le(2835, 4) + le(0, 4) + le(0, 4) + rows;
}

// The native path of a file of the program folder holding bytes.
std::string WriteProgramFile(const char* name, const std::string& bytes)
{
    const std::string native = TestProgramFolder() + name;
    if (std::FILE* file = std::fopen(native.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return native;
}

TEST(LibraryFilterTest, WildcardListsAndAllMatchAsTheyShould)
{
    CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
    // "?" stands for exactly one character: Birds matches Bird?, Birds1
    // and Birdies do not.
    for (const char* name : {"Flowers", "Birds", "Birds1", "Birdies", "flora"}) {
        CMotifLibraryEntry* entry = library.AddNewEntry();
        entry->SetLibrary(name);
        entry->SetCategory("Spring");
        entry->SetTitle(std::string(name) == "Birds" ? "Heart" : "Rose");
    }
    auto titles = [&](const char* lib, const char* category, const char* title) {
        std::vector<std::string> names;
        for (CMotifLibraryEntry* entry : FilterLibraryEntries(library, lib, category, title))
            names.push_back(entry->GetLibrary().GetString());
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(titles("Flo*;Bird?", "<All>", "<All>"), (Names{"Flowers", "Birds", "flora"}));
    EXPECT_EQ(titles("<All>", "<All>", "Heart"), (Names{"Birds"}));
    EXPECT_EQ(titles("<All>", "Summer", "<All>"), (Names{}));
    EXPECT_EQ(titles("<All>", "<All>", "<All>"), (Names{"Flowers", "Birds", "Birds1", "Birdies", "flora"}));
}

TEST(ShapeNameTest, MenuTextsGiveTheirShapeNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&3 Heart", "Heart"}, {"&Line", "Line"}, {"Angled &Square", "Angled Square"}, {"12  Star...", "Star"},
        {"&", ""}};
    for (const auto& [text, name] : cases)
        EXPECT_EQ(std::string(ShapeNameOfMenuText(text)), name) << text;
}

// Each test starts with an empty motif library and no filters kept from
// an earlier one.
class LibraryBrowserTest : public FillDialogTest {
protected:
    void SetUp() override
    {
        FillDialogTest::SetUp();
        ForgetLibraryBrowserState();
    }
    void TearDown() override
    {
        ForgetLibraryBrowserState();
        FillDialogTest::TearDown();
    }
    // The library command's browser, Add with the file at path: the file is
    // refused with a message and the Add dialog stays open until cancelled.
    // Answers the captions of the file dialogs it met.
    std::vector<std::string> AddRefusedFile(int command, const std::string& path)
    {
        ChosenFile file{path};
        ExpectMessageBox refused("The file " + path + " could not be read.", IDOK);
        DialogScript script;
        script.On(IDD_DRAW_LIBRARY, [&](HWND dialog) {
            DialogScript add;
            add.On(
                IDD_ADD_TO_LIBRARY,
                [&](HWND d) {
                    TypeIntoCombo(d, LIBRARY_FILTER_LIBRARY, "L");
                    TypeIntoCombo(d, LIBRARY_FILTER_CATEGORY, "C");
                    SimulateClick(GetDlgItem(d, IDOK));
                    EXPECT_TRUE(IsWindowVisible(d));
                },
                IDCANCEL);
            // A frame's width is asked as the dialog opens.
            add.On(IDD_FRAME_WIDTH, nullptr);
            SimulateClick(GetDlgItem(dialog, LIBRARY_ADD));
        });
        Command(command);
        return file.captions;
    }
    static void ForgetLibraryBrowserState()
    {
        for (const char* name : {"/motifhdr.dat", "/motifdat.dat"})
            std::remove((TestProgramFolder() + name).c_str());
        for (const char* key : {"CrossLibraryMotif", "CrossCategoryMotif", "CrossTitleMotif"})
            DeleteSetting("LibraryDefaults", key);
    }
};

TEST_F(LibraryBrowserTest, AFilteredChoiceBecomesTheCurrentMotif)
{
    WriteMotifLibrary({{"Birdies", "A", "One", 1}, {"Flowers", "A", "Two", 2}, {"Birds", "A", "Three", 3}});
    DialogScript script;
    script.On(IDD_DRAW_LIBRARY, [](HWND dialog) {
        TypeIntoCombo(dialog, LIBRARY_FILTER_LIBRARY, "Flo*;Bird?");
        // Enter applies the filter and leaves the dialog open.
        SimulateClick(GetDlgItem(dialog, IDOK));
        // The library keeps its entries sorted by library name: the first
        // thumbnail showed Birdies' motif and now shows the motif of Birds.
        SimulateClick(GetDlgItem(dialog, LIBRARY_FIRST_THUMBNAIL));
    });
    Command(kDrawFromLibrary);
    ASSERT_NE(GetFloatingCopy(), nullptr);
    EXPECT_EQ(GetFloatingCopy()->GetWidth(), 3);
    // The filter is kept for the next opening.
    EXPECT_EQ(std::string(GetSettingString("LibraryDefaults", "CrossLibraryMotif", "")), "Flo*;Bird?");
}

// The Shape button's menu: the label names the shape the motif will be
// drawn with, "Draw" at first; choosing "&Line" (4037) with a motif chosen
// names Line, closes the browser and starts Motif Lines with that motif.
TEST_F(LibraryBrowserTest, TheShapeMenuNamesTheShapeAndLineStartsMotifLines)
{
    WriteMotifLibrary({{"Flowers", "A", "Two", 2}});
    std::string before, after;
    bool openAfterLine = true;
    DialogScript script;
    script.On(IDD_DRAW_LIBRARY, [&](HWND dialog) {
        before = DialogItemText(dialog, 2239);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(4037, 0), 0);
        after = DialogItemText(dialog, 2239);
        openAfterLine = IsWindowVisible(dialog) != FALSE;
        if (openAfterLine)
            SimulateClick(GetDlgItem(dialog, LIBRARY_FIRST_THUMBNAIL));
    });
    Command(kDrawFromLibrary);
    EXPECT_EQ(before, "Shape to draw with (currently Draw)");
    EXPECT_EQ(after, "Shape to draw with (currently Line)");
    ASSERT_NE(GetFloatingCopy(), nullptr);
    EXPECT_EQ(GetFloatingCopy()->GetWidth(), 2);
    EXPECT_EQ(GetCurrentToolId(), 60);
}

// A chosen motif's colours come into the design named in the thread
// charts it shows: the design's colour 1 is thread 321 of a registered
// chart, and the motif's colour, with no thread number, has the RGB of
// the chart's thread 800, so it is named 800 there.
TEST_F(LibraryBrowserTest, AChosenMotifsNewColoursAreNamedInTheDesignsCharts)
{
    std::ofstream(TestProgramFolder() + "/LIBREDS.LST", std::ios::binary)
        << "0 240 120 321 Red\r\n160 240 120 800 Blue\r\n";
    WriteChartMenuEntry(0, "Lib Reds", 1.0, 1.0, "LIBREDS.LST");
    CThreadChart chart;
    chart.LoadByName("Lib Reds");
    const COLORREF blue = chart.GetRgbByNumber("800");
    ASSERT_NE(blue, chart.GetRgbByNumber("321"));
    doc->GetColourRef(CString(), 1).SetThreadNumber("Lib Reds", "321");
    {
        CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
        library.ReadHeader();
        CDesign design;
        design.AllocateGrid(1, 1);
        design.SetLastColourIndex(1);
        CPaletteColour colour;
        colour.SetChartRgb(CString(), blue);
        design.SetColour(CString(), 1, colour);
        design.SetCellAt(0, 0, CCell(1));
        CMotifLibraryEntry* entry = library.AddNewEntry();
        entry->SetDesign(&design);
        entry->SetLibrary("L");
        entry->SetTitle("dot");
        ASSERT_TRUE(library.AppendDesign(entry));
        ASSERT_TRUE(library.WriteHeader());
    }
    DialogScript script;
    script.On(IDD_DRAW_LIBRARY, [](HWND dialog) { SimulateClick(GetDlgItem(dialog, LIBRARY_FIRST_THUMBNAIL)); });
    Command(kDrawFromLibrary);
    ASSERT_NE(GetFloatingCopy(), nullptr);
    const int index = GetFloatingCopy()->GetCellAt(0, 0)->GetTopLeft();
    ASSERT_GT(index, 4);
    CString number;
    EXPECT_EQ(std::string(*doc->GetColour(CString(), index).GetThreadNumber(&number, "Lib Reds")), "800");
    std::remove((TestProgramFolder() + "/LIBREDS.LST").c_str());
}

// After typing in a filter the first click on a thumbnail chooses it: the
// toolkit reports that the filter lost the focus only after the click,
// and the filter applied then keeps the choice.
TEST_F(LibraryBrowserTest, AClickOnAThumbnailAfterTypingAFilterChoosesIt)
{
    WriteMotifLibrary({{"L", "A", "One", 1}, {"L", "A", "Two", 2}});
    bool okAfterClick = false, okAfterFocusLeft = false;
    DialogScript script;
    script.On(IDD_DRAW_LIBRARY, [&](HWND dialog) {
        HWND title = GetDlgItem(dialog, LIBRARY_FILTER_TITLE);
        TypeIntoCombo(dialog, LIBRARY_FILTER_TITLE, "<All>");
        SimulateClick(GetDlgItem(dialog, LIBRARY_FIRST_THUMBNAIL + 1));
        okAfterClick = IsWindowEnabled(GetDlgItem(dialog, IDOK));
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(LIBRARY_FILTER_TITLE, CBN_KILLFOCUS), (LPARAM)title);
        okAfterFocusLeft = IsWindowEnabled(GetDlgItem(dialog, IDOK));
        SimulateClick(GetDlgItem(dialog, IDOK));
    });
    Command(kDrawFromLibrary);
    EXPECT_TRUE(okAfterClick);
    EXPECT_TRUE(okAfterFocusLeft);
    ASSERT_NE(GetFloatingCopy(), nullptr);
    EXPECT_EQ(GetFloatingCopy()->GetWidth(), 2);
}

// Resting the pointer on a thumbnail shows the motif's size and title; the
// move the toolkit passes on from the thumbnail to the dialog hid the tip.
TEST_F(LibraryBrowserTest, HoveringAThumbnailShowsItsSizeAndTitle)
{
    WriteMotifLibrary({{"Flowers", "Roses", "Rose", 28}});
    std::string shown;
    DialogScript script;
    script.On(IDD_DRAW_LIBRARY, [&shown](HWND dialog) {
        auto* browser = dynamic_cast<CDrawLibraryDlg*>(CWnd::FromHandlePermanent(dialog));
        ASSERT_NE(browser, nullptr);
        browser->GetToolTip().SetDelayTime(0);
        SimulateMouseMove(GetDlgItem(dialog, LIBRARY_FIRST_THUMBNAIL), 5, 5);
        PumpPendingMessages();
        CString text;
        browser->GetToolTip().GetWindowText(text);
        shown = text.GetString();
    }, IDCANCEL);
    Command(kDrawFromLibrary);
    EXPECT_EQ(shown.rfind("28 by 1 (", 0), 0u) << shown;
    ASSERT_GT(shown.size(), std::string("), Rose").size());
    EXPECT_EQ(shown.substr(shown.size() - 7), "), Rose") << shown;
}

TEST_F(LibraryBrowserTest, SixteenEntriesNeedTheScrollBarFifteenDoNot)
{
    for (int count : {15, 16}) {
        SCOPED_TRACE(count);
        std::vector<BrowserEntryFields> entries;
        std::vector<std::string> titles((size_t)count);
        for (int i = 0; i < count; ++i) {
            titles[(size_t)i] = "M" + std::to_string(100 + i);
            entries.push_back({"L", "C", titles[(size_t)i].c_str(), 1 + i});
        }
        std::remove((TestProgramFolder() + "/motifhdr.dat").c_str());
        std::remove((TestProgramFolder() + "/motifdat.dat").c_str());
        WriteMotifLibrary(entries);
        bool visible = false;
        int thumb = -1;
        DialogScript script;
        script.On(
            IDD_DRAW_LIBRARY,
            [&](HWND dialog) {
                HWND bar = GetDlgItem(dialog, LIBRARY_SCROLL);
                visible = IsWindowVisible(bar);
                // At the bottom the last thumbnail shows the last entry.
                SendMessage(dialog, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), (LPARAM)bar);
                thumb = GetScrollPos(bar, SB_CTL);
                SimulateClick(GetDlgItem(dialog, LIBRARY_FIRST_THUMBNAIL + 14));
                SimulateClick(GetDlgItem(dialog, IDOK));
            },
            IDCANCEL);
        Command(kDrawFromLibrary);
        EXPECT_EQ(visible, count == 16);
        // The bar's thumb goes with the page: 16 entries, 15 to a page,
        // end one place down.
        EXPECT_EQ(thumb, count - 15);
        ASSERT_NE(GetFloatingCopy(), nullptr);
        EXPECT_EQ(GetFloatingCopy()->GetWidth(), count);
    }
}

// The title field of Add, a simple combo, is one line inside the dialog
// like the library field above it: made as tall as its list it reached
// below the dialog's edge and the title typed into it could not be seen.
TEST_F(LibraryBrowserTest, TheTitleFieldOfAddIsOneLineInsideTheDialog)
{
    ChosenFile file{WindowsPathFromNative(TestProgramFolder() + "/any.wsy")};
    RECT title{}, library{}, client{};
    DialogScript script;
    script.On(
        IDD_DRAW_LIBRARY,
        [&](HWND dialog) {
            DialogScript add;
            add.On(
                IDD_ADD_TO_LIBRARY,
                [&](HWND d) {
                    GetWindowRect(GetDlgItem(d, LIBRARY_FILTER_TITLE), &title);
                    GetWindowRect(GetDlgItem(d, LIBRARY_FILTER_LIBRARY), &library);
                    GetClientRect(d, &client);
                    MapWindowPoints(d, nullptr, (POINT*)&client, 2);
                },
                IDCANCEL);
            SimulateClick(GetDlgItem(dialog, LIBRARY_ADD));
        },
        IDCANCEL);
    Command(kEditMotifLibraryCommand);
    ASSERT_GT(client.bottom, client.top);
    EXPECT_LE(title.bottom, client.bottom);
    EXPECT_LE(title.bottom - title.top, library.bottom - library.top);
}

namespace {

// A motif file of an empty design `width` cells across and one down.
void WriteEmptyMotifFile(const std::string& native, int width)
{
    CDesign design;
    design.AllocateGrid(width, 1);
    CStream* stream = OpenStream(WindowsPathFromNative(native).c_str(), 0x11, FALSE);
    ASSERT_NE(stream, nullptr);
    WriteMotifStream(stream, &design);
    CloseStream(stream);
}

} // namespace

TEST_F(LibraryBrowserTest, AnUnreadableFileKeepsTheEntryItWasToReplace)
{
    WriteMotifLibrary({{"L", "C", "rose", 2}});
    const std::string motifFile = TestProgramFolder() + "/rose.wsy";
    const std::string missing = WindowsPathFromNative(TestProgramFolder() + "/gone.wsy");
    // Adds the chosen file as L/C/rose, agreeing to overwrite.
    auto addAsRose = [this](const std::string& path, bool readable) {
        ChosenFile file{path};
        ExpectMessageBox asked("A motif already exists with this library, category and title\nDo you wish to "
                               "overwrite it?",
                               IDYES);
        if (!readable)
            asked.Then("The file " + path + " could not be read.", IDOK);
        DialogScript script;
        script.On(IDD_DRAW_LIBRARY, [&](HWND dialog) {
            DialogScript add;
            add.On(
                IDD_ADD_TO_LIBRARY,
                [&](HWND d) {
                    TypeIntoCombo(d, LIBRARY_FILTER_LIBRARY, "L");
                    TypeIntoCombo(d, LIBRARY_FILTER_CATEGORY, "C");
                    SetDlgItemText(d, LIBRARY_FILTER_TITLE, "rose");
                    if (!readable) {
                        // The dialog reports the file and stays open.
                        SimulateClick(GetDlgItem(d, IDOK));
                        EXPECT_TRUE(IsWindowVisible(d));
                    }
                },
                readable ? IDOK : IDCANCEL);
            SimulateClick(GetDlgItem(dialog, LIBRARY_ADD));
        });
        Command(kEditMotifLibraryCommand);
    };
    addAsRose(missing, false);
    EXPECT_EQ(LibraryEntries(), (std::vector<std::string>{"L/C/rose:2"}));

    ASSERT_NO_FATAL_FAILURE(WriteEmptyMotifFile(motifFile, 5));
    addAsRose(WindowsPathFromNative(motifFile), true);
    EXPECT_EQ(LibraryEntries(), (std::vector<std::string>{"L/C/rose:5"}));
}

// The file chosen for Add shows in its field as the system writes it, and
// the field's path, in that form, is the file added.
TEST_F(LibraryBrowserTest, TheFileChosenToAddShowsAsTheSystemWritesIt)
{
    const std::string motifFile = TestProgramFolder() + "/rose.wsy";
    ASSERT_NO_FATAL_FAILURE(WriteEmptyMotifFile(motifFile, 5));
    ChosenFile file{WindowsPathFromNative(motifFile)};
    std::string shown, title;
    DialogScript script;
    script.On(IDD_DRAW_LIBRARY, [&](HWND dialog) {
        DialogScript add;
        add.On(IDD_ADD_TO_LIBRARY, [&](HWND d) {
            shown = DialogItemText(d, LIBRARY_ENTRY_FILE);
            title = DialogItemText(d, LIBRARY_FILTER_TITLE);
            TypeIntoCombo(d, LIBRARY_FILTER_LIBRARY, "L");
            TypeIntoCombo(d, LIBRARY_FILTER_CATEGORY, "C");
        });
        SimulateClick(GetDlgItem(dialog, LIBRARY_ADD));
    });
    Command(kEditMotifLibraryCommand);
    EXPECT_EQ(shown, motifFile);
    EXPECT_EQ(title, "rose");
    EXPECT_EQ(LibraryEntries(), (std::vector<std::string>{"L/C/rose:5"}));
}

// A picture is no motif file: adding one as a motif says so and leaves the
// library as it was, rather than adding an empty motif of one cell.
TEST_F(LibraryBrowserTest, APictureAddedAsAMotifIsRefusedWithAMessage)
{
    WriteMotifLibrary({{"L", "C", "rose", 2}});
    const std::string native = WriteProgramFile("/tulip.png", OnePixelPng());
    AddRefusedFile(kEditMotifLibraryCommand, WindowsPathFromNative(native));
    EXPECT_EQ(LibraryEntries(), (std::vector<std::string>{"L/C/rose:2"}));
    std::remove(native.c_str());
}

TEST_F(LibraryBrowserTest, AFileOfAnotherKindAddedToTheRepeatBorderOrFrameLibraryIsRefused)
{
    // A picture is no repeat and no border; text is no picture.
    // The file dialog is titled "Open Motif" whichever library it adds to.
    struct Case {
        int command;
        int kind;
        const char* name;
        std::string bytes;
        std::vector<const char*> files;
        const char* caption;
    };
    const Case cases[] = {
        {4478, MOTIF_LIBRARY_REPEATS, "/tulip.rpt", OnePixelPng(), {"/rpthdr.dat", "/rptdat.dat"}, "Open Motif"},
        {4383, MOTIF_LIBRARY_BORDERS, "/tulip.bdr", OnePixelPng(), {"/bdrhdr.dat", "/bdrdat.dat"}, "Open Motif"},
        {4767, MOTIF_LIBRARY_FRAMES, "/tulip.png", "not a picture", {"/framehdr.dat", "/framedat.dat"}, "Open Motif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* file : c.files)
            std::remove((TestProgramFolder() + file).c_str());
        const std::string native = WriteProgramFile(c.name, c.bytes);
        EXPECT_EQ(AddRefusedFile(c.command, WindowsPathFromNative(native)), std::vector<std::string>{c.caption});
        CMotifLibrary library(c.kind);
        library.ReadHeader();
        EXPECT_EQ(library.GetCount(), 0);
        std::remove(native.c_str());
        for (const char* file : c.files)
            std::remove((TestProgramFolder() + file).c_str());
    }
}

TEST_F(LibraryBrowserTest, RenamingOntoAnotherEntryAsksAndReplacesIt)
{
    WriteMotifLibrary({{"L", "C", "rose", 2}, {"L", "C", "tulip", 3}});
    ExpectMessageBox asked("A motif already exists with this library, category and title\nDo you wish to overwrite it?",
                           IDYES);
    DialogScript script;
    script.On(IDD_DRAW_LIBRARY, [&](HWND dialog) {
        SimulateClick(GetDlgItem(dialog, LIBRARY_FIRST_THUMBNAIL));
        DialogScript edit;
        edit.On(IDD_EDIT_LIBRARY_ENTRY, [](HWND d) { SetDlgItemText(d, LIBRARY_FILTER_TITLE, "tulip"); });
        SimulateClick(GetDlgItem(dialog, LIBRARY_EDIT));
    });
    Command(kEditMotifLibraryCommand);
    EXPECT_EQ(LibraryEntries(), (std::vector<std::string>{"L/C/tulip:2"}));
}

TEST_F(LibraryBrowserTest, EditAllWithOnlyACategoryMovesTheFilteredEntries)
{
    WriteMotifLibrary({{"Flowers", "A", "rose", 2}, {"Flowers", "B", "tulip", 3}});
    std::string offeredLibrary;
    DialogScript script;
    script.On(IDD_DRAW_LIBRARY, [&](HWND dialog) {
        DialogScript edit;
        edit.On(IDD_EDIT_LIBRARY_ENTRIES, [&](HWND d) {
            char text[64] = "";
            GetDlgItemText(d, LIBRARY_FILTER_LIBRARY, text, sizeof text);
            offeredLibrary = text;
            SetDlgItemText(d, LIBRARY_FILTER_LIBRARY, "");
            SetDlgItemText(d, LIBRARY_FILTER_CATEGORY, "Z");
        });
        SimulateClick(GetDlgItem(dialog, LIBRARY_EDIT_ALL));
    });
    Command(kEditMotifLibraryCommand);
    EXPECT_EQ(offeredLibrary, "Flowers");
    EXPECT_EQ(LibraryEntries(), (std::vector<std::string>{"Flowers/Z/rose:2", "Flowers/Z/tulip:3"}));
}

// Deleting the last entry of a category sets the category filter back to
// "<All>"; the last entry of a library sets the library filter back too.
TEST_F(LibraryBrowserTest, DeletingTheLastEntryOfAFilterSetsItBackToAll)
{
    const struct {
        const char* library;
        const char* category;
        const char* libraryAfter;
        const char* categoryAfter;
    } cases[] = {{"Flowers", "A", "Flowers", "<All>"}, {"Birds", "B", "<All>", "<All>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        ForgetLibraryBrowserState();
        WriteMotifLibrary({{"Flowers", "A", "rose", 2}, {"Flowers", "B", "tulip", 3}, {"Birds", "B", "wren", 4}});
        WriteSettingString("LibraryDefaults", "CrossLibraryMotif", c.library);
        WriteSettingString("LibraryDefaults", "CrossCategoryMotif", c.category);
        ModalRecorder yes([](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::MessageBox)
                return std::nullopt;
            return IDYES;
        });
        std::string library, category;
        DialogScript script;
        script.On(
            IDD_DRAW_LIBRARY,
            [&](HWND dialog) {
                SimulateClick(GetDlgItem(dialog, LIBRARY_FIRST_THUMBNAIL));
                SimulateClick(GetDlgItem(dialog, LIBRARY_DELETE));
                char text[64] = "";
                GetDlgItemText(dialog, LIBRARY_FILTER_LIBRARY, text, sizeof text);
                library = text;
                GetDlgItemText(dialog, LIBRARY_FILTER_CATEGORY, text, sizeof text);
                category = text;
            },
            IDCANCEL);
        Command(kEditMotifLibraryCommand);
        EXPECT_EQ(library, c.libraryAfter);
        EXPECT_EQ(category, c.categoryAfter);
        EXPECT_EQ(LibraryEntries().size(), 2u);
    }
}

// A library whose data file cannot be rewritten keeps its entries, and
// Delete and Delete All say so instead of doing nothing.
TEST_F(LibraryBrowserTest, DeletingFromALibraryWhoseDataFileCannotBeOpenedSaysSo)
{
    WriteMotifLibrary({{"L", "C", "rose", 2}, {"L", "C", "tulip", 3}});
    // A folder where the data file was: it cannot be opened as a file.
    const std::string data = TestProgramFolder() + "/motifdat.dat";
    std::remove(data.c_str());
    ASSERT_TRUE(std::filesystem::create_directory(data));
    for (int button : {LIBRARY_DELETE, LIBRARY_DELETE_ALL}) {
        SCOPED_TRACE(button);
        std::vector<std::string> errors;
        bool meterShown = false;
        ModalRecorder answers([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::MessageBox)
                return std::nullopt;
            if (request.style & MB_YESNO)
                return IDYES;
            errors.push_back(request.text);
            const HWND meter = FindWindowTitled("Deleting Motifs");
            meterShown = meter && IsWindowVisible(meter);
            return IDOK;
        });
        DialogScript script;
        script.On(IDD_DRAW_LIBRARY, [&](HWND dialog) {
            SimulateClick(GetDlgItem(dialog, LIBRARY_FIRST_THUMBNAIL));
            SimulateClick(GetDlgItem(dialog, button));
        }, IDCANCEL);
        Command(kEditMotifLibraryCommand);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("The library was not changed: its file\n", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find("motifdat.dat\ncould not be opened for writing."), std::string::npos) << errors[0];
        // Delete All works under its progress meter, which closes with it.
        EXPECT_EQ(meterShown, button == LIBRARY_DELETE_ALL);
        EXPECT_EQ(FindWindowTitled("Deleting Motifs"), nullptr);
    }
    std::filesystem::remove(data);
    EXPECT_EQ(LibraryEntries(), (std::vector<std::string>{"L/C/rose:-1", "L/C/tulip:-1"}));
}

// Edit Frame Library shows each frame's picture on its thumbnail, whole
// and centred on the light grey of an unselected thumbnail: the square
// picture, red over blue, fills the picture area's shorter side.
TEST_F(LibraryBrowserTest, TheFrameLibraryShowsEachFramesPicture)
{
    {
        CMotifLibrary library(MOTIF_LIBRARY_FRAMES);
        library.ReadHeader();
        CPictureFrame frame;
        const std::string bmp = RedOverBlueBmp();
        frame.SetImage(reinterpret_cast<const BYTE*>(bmp.data()), (int)bmp.size(), "bmp");
        CMotifLibraryEntry* entry = library.AddNewEntry();
        entry->SetFrame(&frame);
        entry->SetLibrary("L");
        entry->SetCategory("C");
        entry->SetTitle("Oak");
        ASSERT_TRUE(library.AppendFrame(entry));
        ASSERT_TRUE(library.WriteHeader());
    }
    WindowImage thumbnail;
    DialogScript script;
    script.On(IDD_DRAW_LIBRARY, [&](HWND dialog) {
        thumbnail = CaptureWindow(GetDlgItem(dialog, LIBRARY_FIRST_THUMBNAIL));
    });
    Command(4767);
    for (const char* file : {"/framehdr.dat", "/framedat.dat"})
        std::remove((TestProgramFolder() + file).c_str());
    ASSERT_GT(thumbnail.width, 20);
    const COLORREF red = RGB(200, 0, 0), blue = RGB(0, 0, 200), grey = RGB(192, 192, 192);
    // Down the middle column: grey (when the area is taller than wide),
    // red, blue, grey again or the title below.
    const int middle = thumbnail.width / 2;
    int firstRed = -1, lastRed = -1, firstBlue = -1, lastBlue = -1;
    for (int y = 0; y < thumbnail.height; ++y) {
        const COLORREF colour = thumbnail.At(middle, y) & 0xFFFFFF;
        if (colour == red) {
            firstRed = firstRed < 0 ? y : firstRed;
            lastRed = y;
        } else if (colour == blue) {
            firstBlue = firstBlue < 0 ? y : firstBlue;
            lastBlue = y;
        }
    }
    ASSERT_GE(firstRed, 0);
    ASSERT_GT(firstBlue, lastRed);
    // Across the middle of the red half: grey, then as many red pixels as
    // the picture is high, then grey, the margins equal within a pixel.
    const int side = lastBlue - firstRed + 1;
    const int row = firstRed + side / 4;
    int left = 0, right = thumbnail.width - 1;
    while (left < thumbnail.width && (thumbnail.At(left, row) & 0xFFFFFF) != red)
        ++left;
    while (right > left && (thumbnail.At(right, row) & 0xFFFFFF) != red)
        --right;
    EXPECT_NEAR(right - left + 1, side, 2);
    EXPECT_NEAR(left, thumbnail.width - 1 - right, 1);
    EXPECT_EQ(thumbnail.At(0, row) & 0xFFFFFF, side < thumbnail.width - 1 ? grey : red);
}

} // namespace
