// New Design through its dialogs, the File > Template commands with their
// dialogs and files, Change Design Type and Set Fabric Count, all chosen
// from the frame's menus and answered through the dialogs' controls.
#include "shell_fixture.h"

#include "shell/frame_commands.h"
#include "shell/new_design_defaults.h"

#include "chart/design_info.h"
#include "document/active_design.h"
#include "document/design_template.h"
#include "document/design_types.h"
#include "document/document_parts.h"
#include "document/new_design.h"
#include "document/template_list.h"
#include "document/undo_manager.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "foundation/streams.h"
#include "foundation/string_helpers.h"
#include "foundation/view_settings.h"
#include "lines/line_editing.h"
#include "lines/line_segment.h"
#include "lines/text_annotation.h"
#include "palette/palette_access.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "palette/palette_files.h"
#include "shell/program_files.h"
#include "platform/base/date_time.h"
#include "platform/framework/colour_dialog.h"
#include "platform/framework/doc_template.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "platform/windows/window_capture.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

std::string Text(HWND dialog, int id)
{
    char text[128] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

std::string Caption(HWND window)
{
    char text[128] = "";
    GetWindowText(window, text, sizeof text);
    return text;
}

// Types into the field and moves the focus on, as leaving it does.
void TypeAndLeave(HWND dialog, int id, const char* text, int next)
{
    SetFocus(GetDlgItem(dialog, id));
    SetDlgItemText(dialog, id, text);
    SetFocus(GetDlgItem(dialog, next));
}

// Types into an editable combo box, which tells its dialog.
void TypeInCombo(HWND dialog, int id, const char* text)
{
    SetDlgItemText(dialog, id, text);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), (LPARAM)GetDlgItem(dialog, id));
}

// Picks the item of a drop-down list or list box as a click does.
void Pick(HWND dialog, int id, const char* text)
{
    HWND control = GetDlgItem(dialog, id);
    char name[32] = "";
    GetClassName(control, name, sizeof name);
    const bool list = std::string(name) == WC_LISTBOX;
    const int index = (int)SendMessage(control, list ? LB_FINDSTRINGEXACT : CB_FINDSTRINGEXACT, (WPARAM)-1,
                                       (LPARAM)text);
    ASSERT_GE(index, 0) << text;
    SendMessage(control, list ? LB_SETCURSEL : CB_SETCURSEL, (WPARAM)index, 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, list ? LBN_SELCHANGE : CBN_SELCHANGE), (LPARAM)control);
}

// Answers the dialog of the template id: act, then the button.
ModalHook Drive(UINT templateId, std::function<void(HWND)> act, int button = IDOK)
{
    return [=](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != templateId)
            return std::nullopt;
        act(request.window);
        if (IsWindow(request.window))
            SimulateClick(GetDlgItem(request.window, button));
        return button == IDOK ? IDOK : IDCANCEL;
    };
}

int DocumentCount()
{
    int count = 0;
    POSITION position = AfxGetApp()->GetFirstDocTemplatePosition();
    CDocTemplate* docTemplate = AfxGetApp()->GetNextDocTemplate(position);
    for (POSITION doc = docTemplate->GetFirstDocPosition(); doc; docTemplate->GetNextDoc(doc))
        ++count;
    return count;
}

class NewDesignTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The choices live for the whole run: each test starts afresh.
        GetNewDesignChoices() = CNewDesignChoices();
        SetMetric(0);
        SetStitchCountsAreMetric(0);
        // Each New remembers its count for its type: cross stitch starts at
        // its default.
        CString key;
        GetDesignTypeKey(&key, 1);
        SetFabricCounts(key, 0, 14.0, 14.0);
        SetDefaultDesignType(1);
        SetNewDesignWidth(100);
        SetNewDesignHeight(70);
    }
};

TEST_F(NewDesignTest, EachTypeAsksInItsDialogAndTakesItsGauges)
{
    struct Case {
        int command;
        UINT dialog;
        int type;
        const char* title;
        double across;
        double down;
    };
    const Case cases[] = {
        {4093, 150, 1, "New Cross Stitch Design", 14.0, 14.0},
        {4180, 150, 16, "New Needlepoint Design", 14.0, 14.0},
        {4199, 151, 64, "New Crochet Design", 10.0, 10.0},
        {4145, 183, 256, "New Punched Card Design", 14.0, 14.0},
        {4241, 271, 2048, "New Torchon Lace Design", 10.0, 10.0},
        {4302, 330, 8192, "New Lace Design", 10.0, 10.0},
        {4506, 150, 0x20000, "New Rug Design", 14.0, 14.0},
        // A bead design counts beads of its reference bead, palette colour
        // 1: the default palette's is no bead and measures 1 mm either way
        // (the colour entry's default), so 25.4 an inch.
        {4721, 4517, 0x200000, "New Bead Design", 25.4, 25.4},
    };
    // A bead design starts with the bead tool and, with no bead colour in
    // its palette, asks for some from the charts: declined here.
    ModalRecorder beadColours([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.id == 162)
            return IDCANCEL;
        return std::nullopt;
    });
    for (const Case& c : cases) {
        std::string title;
        ModalRecorder recorder(Drive(c.dialog, [&](HWND dialog) {
            title = Caption(dialog);
            TypeAndLeave(dialog, 116, "30", 118);
            TypeAndLeave(dialog, 118, "20", 116);
        }));
        ASSERT_TRUE(Choose(c.command));
        ASSERT_GE(recorder.Requests().size(), 1u) << c.command;
        EXPECT_EQ(recorder.Requests()[0].id, c.dialog) << c.command;
        EXPECT_EQ(title, c.title);
        CTavelDoc* document = GetActiveDocument();
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->GetDesignType(), c.type) << c.command;
        EXPECT_EQ(document->GetWidth(), 30) << c.command;
        EXPECT_EQ(document->GetHeight(), 20) << c.command;
        EXPECT_EQ(document->GetPrintOptions().GetFabricCountAcross(FALSE), c.across) << c.command;
        EXPECT_EQ(document->GetPrintOptions().GetFabricCountDown(FALSE), c.down) << c.command;
    }
}

TEST_F(NewDesignTest, TheSuppliedTemplatesAreOfferedAndMakeDesignsOfTheirSize)
{
    // The template files the program ships. Each design is the card's
    // size in inches times the type's gauge, and its window's bounds are
    // those its name gives, centred on the card: a 3-inch circle on a
    // 5-inch card from 1 to 4 inches (14 to 56 at 14 per inch), an oval 3
    // by 4 inches on a 5 by 7 card from (1, 1.5) to (4, 5.5) inches, a
    // 4-inch tension square in a 6-inch swatch at 10 per inch, a 24 by 36
    // inch hearth rug with a 2-inch border.
    InstallShippedTemplates();
    struct Case {
        int command;
        UINT dialog;
        const char* category;
        const char* line;
        int width, height;
        CRect window;
    };
    const Case cases[] = {
        {4093, 150, "Cards", "Round Card - Circle 3 in", 70, 70, CRect(14, 14, 56, 56)},
        {4093, 150, "Cards", "Oval Card - Oval 3 x 4 in", 70, 98, CRect(14, 21, 56, 77)},
        {4093, 150, "Cards", "Square Card - Square 3 in", 70, 70, CRect(14, 14, 56, 56)},
        {4199, 151, "Swatches", "Tension Swatch - 4 x 4 in", 60, 60, CRect(10, 10, 50, 50)},
        {4506, 150, "Rugs", "Hearth Rug - 24 x 36 in", 336, 504, CRect(28, 28, 308, 476)},
    };
    for (const Case& c : cases) {
        {
            ModalRecorder recorder(Drive(c.dialog, [&](HWND dialog) {
                SimulateClick(GetDlgItem(dialog, 108));
                Pick(dialog, 101, c.category);
                Pick(dialog, 102, c.line);
            }));
            ASSERT_TRUE(Choose(c.command)) << c.line;
        }
        CTavelDoc* design = GetActiveDocument();
        ASSERT_TRUE(design && design->GetDesignTemplate()) << c.line;
        EXPECT_EQ(design->GetWidth(), c.width) << c.line;
        EXPECT_EQ(design->GetHeight(), c.height) << c.line;
        CRect bounds;
        design->GetDesignTemplate()->GetApertureBounds(bounds);
        EXPECT_EQ(bounds, c.window) << c.line;
    }
    // File > Template > New offers the supplied cards' names to build on.
    int cards = -1;
    {
        ModalRecorder recorder(Drive(
            142, [&](HWND dialog) { cards = (int)SendDlgItemMessage(dialog, 101, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Cards"); },
            IDCANCEL));
        Choose(4066);
    }
    EXPECT_GE(cards, 0);
}

// A design from a template is the card's size in inches times the fabric
// count the dialog ends with, while the template keeps the type's gauge
// from the settings as its scale: the 5-inch round card at 18 typed over
// the remembered 14 is truncate(5 x 18) = 90 cells each way, scales 14.
TEST_F(NewDesignTest, ATemplatesDesignTakesTheTypedCountAndTheTemplateTheGauge)
{
    InstallShippedTemplates();
    {
        ModalRecorder recorder(Drive(150, [&](HWND dialog) {
            SimulateClick(GetDlgItem(dialog, 108));
            Pick(dialog, 101, "Cards");
            Pick(dialog, 102, "Round Card - Circle 3 in");
            TypeAndLeave(dialog, 126, "18", 101);
        }));
        ASSERT_TRUE(Choose(4093));
    }
    CTavelDoc* design = GetActiveDocument();
    ASSERT_TRUE(design && design->GetDesignTemplate());
    EXPECT_EQ(design->GetWidth(), 90);
    EXPECT_EQ(design->GetHeight(), 90);
    EXPECT_EQ(design->GetPrintOptions().GetFabricCountAcross(FALSE), 18.0);
    EXPECT_EQ(design->GetDesignTemplate()->GetScaleX(), 14.0);
    EXPECT_EQ(design->GetDesignTemplate()->GetScaleY(), 14.0);
}

TEST_F(NewDesignTest, NewBeadDesignAsksForBeadColoursInOneDialog)
{
    // The new bead design chooses the bead tool twice (the document's own
    // default, then its type's); the second choice arrives while the first
    // one's Add Colours dialog runs its message loop.
    int open = 0, deepest = 0, asked = 0;
    ModalRecorder beadColours([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 162)
            return std::nullopt;
        ++asked;
        deepest = std::max(deepest, ++open);
        Pump();
        --open;
        return IDCANCEL;
    });
    ModalRecorder newDesign(Drive(4517, [](HWND) {}));
    ASSERT_TRUE(Choose(4721));
    Pump();
    ASSERT_NE(GetActiveDocument(), nullptr);
    EXPECT_EQ(GetActiveDocument()->GetDesignType(), 0x200000);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(asked, 1);
}

// A bead design starts with the bead tool, which asks for bead colours
// from the charts when its palette has none: declined.
ModalHook DeclineBeadColours()
{
    return [](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.id == 162)
            return IDCANCEL;
        return std::nullopt;
    };
}

// A palette file "beads" in the program folder whose colour 1 is a bead 2.0
// mm long and 1.5 mm across.
void SaveBeadPalette()
{
    CPaletteColour* bead = GetActivePaletteColour(1);
    ASSERT_NE(bead, nullptr);
    bead->SetIsBead(TRUE);
    bead->SetBeadLength(2.0);
    bead->SetBeadDiameter(1.5);
    CString path;
    GetProgramFilePath(&path, "beads.tvp");
    SavePaletteFile(path);
}

// New Bead Design builds on the palette chosen in its dialog, whose first
// colour is the reference bead, and the printout counts those beads. By
// hand, for the Peyote weave (beads along the columns): 25.4 / 2.0 = 12.7
// beads an inch across, 25.4 / 1.5 = 16.93 down.
TEST_F(NewDesignTest, ANewBeadDesignTakesTheChosenPaletteAndCountsItsBeads)
{
    ASSERT_TRUE(Choose(4093));
    ASSERT_NO_FATAL_FAILURE(SaveBeadPalette());
    GetActiveDocument()->OnCloseDocument();
    Pump();
    ModalRecorder beadColours(DeclineBeadColours());
    ModalRecorder recorder(Drive(4517, [](HWND dialog) {
        Pick(dialog, 2164, "beads");
        Pick(dialog, 1532, "Peyote");
    }));
    ASSERT_TRUE(Choose(4721));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->GetDesignType(), 0x200000);
    EXPECT_DOUBLE_EQ(GetActivePaletteColour(1)->GetBeadLength(), 2.0);
    EXPECT_DOUBLE_EQ(GetActivePaletteColour(1)->GetBeadDiameter(), 1.5);
    EXPECT_NEAR(document->GetPrintOptions().GetFabricCountAcross(FALSE), 12.7, 1e-9);
    EXPECT_NEAR(document->GetPrintOptions().GetFabricCountDown(FALSE), 16.9333, 1e-4);
}

// A bead design read from a file counts the beads of the palette it
// brought, whatever counts were stored with it (14 x 14 here).
TEST_F(NewDesignTest, AnOpenedBeadDesignCountsTheBeadsOfItsPalette)
{
    ModalRecorder beadColours(DeclineBeadColours());
    {
        ModalRecorder recorder(Drive(4517, [](HWND dialog) { Pick(dialog, 1532, "Brick"); }));
        ASSERT_TRUE(Choose(4721));
    }
    ASSERT_NE(GetActiveDocument(), nullptr);
    ASSERT_NO_FATAL_FAILURE(SaveBeadPalette());
    GetActiveDocument()->GetPrintOptions().SetFabricCountAcross(14.0);
    GetActiveDocument()->GetPrintOptions().SetFabricCountDown(14.0);
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndOpen("beads.wxs"));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->GetDesignType(), 0x200000);
    // Brick weave (beads along the rows), by hand: 25.4 / 1.5 = 16.93
    // across, 25.4 / 2.0 = 12.7 down.
    EXPECT_NEAR(document->GetPrintOptions().GetFabricCountAcross(FALSE), 16.9333, 1e-4);
    EXPECT_NEAR(document->GetPrintOptions().GetFabricCountDown(FALSE), 12.7, 1e-9);
}

// The grid angle typed into New Lace Design is the one the configuration
// file keeps for the next run ("new_angle=30" in tavel.cnf), for a
// rectangular grid and for a shaped one.
TEST_F(NewDesignTest, TheLaceGridAngleIsSavedWithANewDesign)
{
    const struct {
        const char* shape;
        const char* angle;
    } cases[] = {{"Rectangular", "30"}, {"Pointed Bookmark", "40"}};
    for (const auto& c : cases) {
        ModalRecorder recorder(Drive(330, [&](HWND dialog) {
            Pick(dialog, 103, c.shape);
            TypeAndLeave(dialog, 1709, c.angle, 118);
        }));
        ASSERT_TRUE(Choose(4302)) << c.shape;
        ASSERT_NE(GetActiveDocument(), nullptr) << c.shape;
        std::ifstream file(TestProgramFolder() + "/tavel.cnf");
        std::string line, saved;
        while (std::getline(file, line))
            if (line.rfind("new_angle=", 0) == 0)
                saved = line.substr(10);
        while (!saved.empty() && (saved.back() == '\r' || saved.back() == '\n'))
            saved.pop_back();
        EXPECT_EQ(saved, c.angle) << c.shape;
    }
}

TEST_F(NewDesignTest, NewDesignsAreNumberedOneAfterAnother)
{
    // A cross stitch design, then a bobbin lace design, which starts anew
    // without a path.
    const std::pair<int, UINT> commands[] = {{4093, 150}, {4302, 330}};
    std::vector<int> numbers;
    for (const auto& [command, dialog] : commands) {
        ModalRecorder recorder(Drive(dialog, [](HWND) {}));
        ASSERT_TRUE(Choose(command));
        ASSERT_NE(GetActiveDocument(), nullptr);
        int number = 0;
        ASSERT_EQ(std::sscanf(GetActiveDocument()->GetTitleText(), "<untitled %d>", &number), 1);
        numbers.push_back(number);
    }
    EXPECT_EQ(numbers[1], numbers[0] + 1);
}

TEST_F(NewDesignTest, UntitledNumbersFollowOnAcrossOpenedFilesAndEveryKindOfNew)
{
    // A design saved to open on the way.
    ASSERT_TRUE(SendFrameCommand(4000));
    const std::string path = ProgramFile("opened.wxs");
    ASSERT_TRUE(GetActiveDocument()->OnSaveDocument(path.c_str()));
    GetActiveDocument()->OnCloseDocument();
    std::vector<int> numbers;
    const auto numberOfActive = [&numbers] {
        int number = -1;
        std::sscanf(GetActiveDocument()->GetTitleText(), "<untitled %d>", &number);
        numbers.push_back(number);
        Pump();
    };
    ASSERT_TRUE(SendFrameCommand(4000));
    numberOfActive();
    ASSERT_NE(app->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(std::string(GetActiveDocument()->GetTitleText()).find("<untitled"), std::string::npos);
    Pump();
    ASSERT_TRUE(SendFrameCommand(4000));
    numberOfActive();
    ASSERT_TRUE(ChooseNewKnitting(4094));
    numberOfActive();
    ASSERT_TRUE(ChooseNewKnitting(4748));
    numberOfActive();
    ASSERT_TRUE(SendFrameCommand(4000));
    numberOfActive();
    ASSERT_EQ(numbers.size(), 5u);
    for (size_t i = 1; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], numbers[0] + (int)i) << i;
    std::remove(path.c_str());
}

TEST_F(NewDesignTest, SetStitchCountsStepsAKnittingTemplatesWindowAlongTheCells)
{
    ASSERT_TRUE(ChooseNewKnitting(4094));
    CTavelDoc* document = GetActiveDocument();
    document->GetPrintOptions().SetFabricCountAcross(2.0);
    document->GetPrintOptions().SetFabricCountDown(2.0);
    // One diagonal edge of the window, an inch each way: (0,0)-(100,100)
    // in hundredths of an inch, two cells by two at 2 stitches an inch.
    auto* designTemplate = new CDesignTemplate;
    designTemplate->AddApertureLine(CDoublePoint(0, 0), CDoublePoint(2, 2), 2.0, 2.0);
    document->SetDesignTemplate(designTemplate);
    {
        ModalRecorder recorder(Drive(170, [](HWND) {}));
        ASSERT_TRUE(Choose(4736));
    }
    // Worked by hand: rows 0-1 and 1-2 each give a diagonal step, each
    // turned into a down and an across edge of half an inch (50).
    std::vector<std::vector<double>> lines;
    for (int i = 0; i < designTemplate->GetApertureLineCount(); ++i) {
        CDoublePoint a, b;
        designTemplate->GetApertureLine(i, &a, &b, 100);
        lines.push_back({a.x, a.y, b.x, b.y});
    }
    EXPECT_EQ(lines, (std::vector<std::vector<double>>{
                         {0, 0, 0, 50}, {0, 50, 50, 50}, {50, 50, 50, 100}, {50, 100, 100, 100}}));
}

TEST_F(NewDesignTest, NewWithoutItsDialogTakesTheGaugeAcrossForBothCounts)
{
    CString key;
    GetDesignTypeKey(&key, 1);
    SetFabricCounts(key, 0, 18.0, 16.0);
    ASSERT_TRUE(SendFrameCommand(4000));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetDesignType(), 1);
    EXPECT_EQ(document->GetWidth(), 100);
    EXPECT_EQ(document->GetHeight(), 70);
    EXPECT_EQ(document->GetPrintOptions().GetFabricCountAcross(FALSE), 18.0);
    EXPECT_EQ(document->GetPrintOptions().GetFabricCountDown(FALSE), 18.0);
}

TEST_F(NewDesignTest, AStartWithoutAFileOpensOnANewDesignOfTheRememberedTypeAndSize)
{
    // The first run stays as the fixture left it; the next start reads
    // blackwork, 30 x 20 from the settings.
    ShellTest::TearDown();
    SetDefaultDesignType(4);
    SetNewDesignWidth(30);
    SetNewDesignHeight(20);
    SaveConfigFile();
    StartProgram({}, true);
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetDesignType(), 4);
    EXPECT_EQ(document->GetWidth(), 30);
    EXPECT_EQ(document->GetHeight(), 20);
    EXPECT_EQ(frame->GetChildren().size(), 1u);
    EXPECT_FALSE(document->IsChanged());
}

// A first start owes the user the chart preference question: the check
// made before the main window stands asks it once, and the list is then
// at its current level (810) with the question marked asked.
TEST_F(NewDesignTest, AFirstStartAsksTheChartPreferenceOnce)
{
    ShellTest::TearDown();
    SetChartDefineLevel(0);
    SetHasSetChartPreference(0);
    int asked = 0;
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::Dialog && request.id == 430) {
                ++asked;
                return IDCANCEL;
            }
            return std::nullopt;
        });
        StartProgram({});
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(GetHasSetChartPreference(), 1);
    EXPECT_EQ(GetChartDefineLevel(), 810);
}

// A start-up design the user has not touched is no change: leaving the
// program asks nothing, whatever the remembered type, once idle time has
// laid the design out and counted its stitches.
TEST_F(NewDesignTest, AnUntouchedStartUpDesignOfEveryTypeAsksNothingOnExit)
{
    for (int type : {1, 2048, 8192, 0x20000, 0x40000}) {
        SCOPED_TRACE(type);
        ShellTest::TearDown();
        SetDefaultDesignType(type);
        SaveConfigFile();
        StartProgram({}, true);
        CTavelDoc* document = GetActiveDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(document->GetDesignType(), type);
        for (int i = 0; i < 20; ++i)
            Pump();
        EXPECT_FALSE(document->IsChanged());
        ModalRecorder asked([](const ModalRequest& request) -> std::optional<INT_PTR> {
            ADD_FAILURE() << "asked: " << request.text;
            return IDNO;
        });
        EXPECT_TRUE(document->SaveModified());
    }
}

TEST_F(NewDesignTest, CellsAndInchesFollowEachOtherThroughTheFabricCount)
{
    struct Case {
        int metric;
        const char* inches;
        const char* cells;
        int widthAt28;
    };
    // 7 inches at 14 give 98 cells; 2.54 cm give 14; doubling the count
    // doubles the cells from the inches, which stay.
    const Case cases[] = {{0, "7", "98", 196}, {1, "2.54", "14", 28}};
    for (const Case& c : cases) {
        SetMetric(c.metric);
        std::string cells, inchesAfter, unit;
        ModalRecorder recorder(Drive(150, [&](HWND dialog) {
            // The count last used is remembered for the type: start at 14.
            TypeAndLeave(dialog, 126, "14", 2053);
            TypeAndLeave(dialog, 1991, c.inches, 2053);
            cells = Text(dialog, 116);
            TypeAndLeave(dialog, 126, "28", 116);
            inchesAfter = Text(dialog, 1991);
            unit = Text(dialog, 2315);
        }));
        ASSERT_TRUE(Choose(4093));
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(std::atof(inchesAfter.c_str()), std::atof(c.inches));
        EXPECT_EQ(unit, c.metric ? "cm" : "Inches");
        ASSERT_NE(GetActiveDocument(), nullptr);
        EXPECT_EQ(GetActiveDocument()->GetWidth(), c.widthAt28);
        EXPECT_EQ(GetActiveDocument()->GetPrintOptions().GetFabricCountAcross(FALSE), 28.0);
    }
}

// A window made after the dialog closed may be given its handle: the next
// New dialog's controls send notices while they are being filled, before
// its opening call, when the fields still hold nothing (a count of 1 made
// the default 100 x 70 cells 1400 x 980). Such a notice is not the closed
// dialog's to act on.
TEST_F(NewDesignTest, TheClosedDialogsHandleActsOnNoLaterNotice)
{
    HWND closed = nullptr;
    {
        ModalRecorder recorder(Drive(150, [&](HWND dialog) { closed = dialog; }));
        ASSERT_TRUE(Choose(4093));
    }
    ASSERT_NE(closed, nullptr);
    CNewDesignChoices& choices = GetNewDesignChoices();
    const int width = choices.width;
    choices.widthInches = 50;
    NewDesignDialogCallback(closed, 1991, nullptr);
    EXPECT_EQ(choices.width, width);
}

TEST_F(NewDesignTest, ALargeDesignAsksFirst)
{
    auto sized = [](const char* side) {
        return Drive(150, [side](HWND dialog) {
            TypeAndLeave(dialog, 116, side, 118);
            TypeAndLeave(dialog, 118, side, 116);
        });
    };
    {
        // 2048 x 2048 x 4 bytes: 16 megabytes, above the 4 that need asking.
        ModalRecorder recorder(sized("2048"));
        ExpectMessageBox box("This will create a design using 16.0 Megabytes\nDo you wish to continue", IDNO);
        Choose(4093);
        EXPECT_EQ(DocumentCount(), 0);
    }
    {
        // 1024 x 1024 is 4 megabytes exactly: made without a question.
        ModalRecorder recorder(sized("1024"));
        ASSERT_TRUE(Choose(4093));
        ASSERT_EQ(DocumentCount(), 1);
        EXPECT_EQ(GetActiveDocument()->GetWidth(), 1024);
    }
}

TEST_F(NewDesignTest, UsingATemplateNeedsALineBeforeOK)
{
    BOOL okFromScratch = FALSE, okWithoutLine = TRUE, sizeEnabled = TRUE;
    ModalRecorder recorder(Drive(
        150,
        [&](HWND dialog) {
            okFromScratch = IsWindowEnabled(GetDlgItem(dialog, IDOK));
            SimulateClick(GetDlgItem(dialog, 108));
            okWithoutLine = IsWindowEnabled(GetDlgItem(dialog, IDOK));
            sizeEnabled = IsWindowEnabled(GetDlgItem(dialog, 116));
        },
        IDCANCEL));
    Choose(4093);
    EXPECT_TRUE(okFromScratch);
    EXPECT_FALSE(okWithoutLine);
    EXPECT_FALSE(sizeEnabled);
    EXPECT_EQ(DocumentCount(), 0);
}

// The card makers' two template sets are shown one at a time: ticking one
// while the other is ticked clears the other, and the category list then
// holds the ticked set's categories ("Fc" and "Im" below, one template
// each, written as their files in the program folder).
TEST_F(NewDesignTest, TickingOneCardMakersSetClearsTheOther)
{
    for (auto [file, category] : {std::pair{"framecft.tpl", "Fc"}, std::pair{"impress.tpl", "Im"}}) {
        CString path;
        GetProgramFilePath(&path, file);
        CStream* stream = OpenStream(path, 17, TRUE);
        ASSERT_TRUE(stream);
        CTemplateList set;
        auto* t = new CDesignTemplate;
        t->SetCategory(category);
        t->SetDescription("Card");
        t->SetKind(0);
        set.Add(t);
        set.WriteFile(stream, 0);
        CloseStream(stream);
    }
    struct Seen {
        UINT framecraft, impress;
        std::string categories;
    };
    std::vector<Seen> seen;
    auto look = [&](HWND dialog) {
        std::string categories;
        const int count = (int)SendDlgItemMessage(dialog, 101, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            char text[64] = "";
            SendDlgItemMessage(dialog, 101, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
            categories += std::string(i ? "," : "") + text;
        }
        seen.push_back({IsDlgButtonChecked(dialog, 1633), IsDlgButtonChecked(dialog, 1634), categories});
    };
    {
        ModalRecorder recorder(Drive(
            150,
            [&](HWND dialog) {
                SimulateClick(GetDlgItem(dialog, 108));
                look(dialog);
                SimulateClick(GetDlgItem(dialog, 1634));
                look(dialog);
                SimulateClick(GetDlgItem(dialog, 1633));
                look(dialog);
            },
            IDCANCEL));
        Choose(4093);
    }
    ASSERT_EQ(seen.size(), 3u);
    // Framecraft's set is shown first when it is there.
    EXPECT_EQ(seen[0].framecraft, (UINT)BST_CHECKED);
    EXPECT_EQ(seen[0].impress, (UINT)BST_UNCHECKED);
    EXPECT_EQ(seen[0].categories, "Fc");
    EXPECT_EQ(seen[1].framecraft, (UINT)BST_UNCHECKED);
    EXPECT_EQ(seen[1].impress, (UINT)BST_CHECKED);
    EXPECT_EQ(seen[1].categories, "Im");
    EXPECT_EQ(seen[2].framecraft, (UINT)BST_CHECKED);
    EXPECT_EQ(seen[2].impress, (UINT)BST_UNCHECKED);
    EXPECT_EQ(seen[2].categories, "Fc");
}

// The template command's dialog 142 filled in: the three names and the
// size.
ModalHook NewTemplateAnswer(const char* width, const char* height, BOOL* okBeforeNames = nullptr)
{
    return Drive(142, [=](HWND dialog) {
        TypeAndLeave(dialog, 116, width, 118);
        TypeAndLeave(dialog, 118, height, 116);
        if (okBeforeNames)
            *okBeforeNames = IsWindowEnabled(GetDlgItem(dialog, IDOK));
        TypeInCombo(dialog, 101, "Cards");
        TypeInCombo(dialog, 102, "Oval");
        TypeInCombo(dialog, 103, "Large");
    });
}

CDesignTemplate* StoredTemplate(CTemplateList& list)
{
    list.Load(512, FALSE, FALSE);
    return list.Find("Cards", "Oval", "Large");
}

TEST_F(NewDesignTest, ATemplateIsMadeSavedOpenedAndUsedForADesign)
{
    BOOL okBeforeNames = TRUE;
    {
        ModalRecorder recorder(NewTemplateAnswer("5", "4", &okBeforeNames));
        ASSERT_TRUE(Choose(4066));
    }
    EXPECT_FALSE(okBeforeNames);
    CTavelDoc* card = GetActiveDocument();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->IsTemplate());
    EXPECT_EQ(card->GetDesignType(), 512);
    EXPECT_EQ(card->GetWidth(), 50);
    EXPECT_EQ(card->GetHeight(), 40);
    EXPECT_EQ(std::string(card->GetPathName()), "Cards - Oval - Large");
    // The window: a rectangle from (1, 1) to (4, 3) inches.
    const CDoublePoint corners[] = {{10, 10}, {40, 10}, {40, 30}, {10, 30}};
    for (int i = 0; i < 4; ++i)
        AddLineSymmetricDouble(corners[i], corners[(i + 1) % 4], 1, GetThickLineWidth(), FALSE, FALSE);
    {
        // A folder where the user's template file goes: Save fails, says
        // so to whoever asked (the question before closing counts it as
        // Cancel) and the template keeps its change mark.
        const std::string taken = TestProgramFolder() + "/user.tpl";
        std::filesystem::create_directory(taken);
        {
            ExpectMessageBox box("Failed to save data to file " + WindowsPathFromNative(taken), IDOK);
            EXPECT_FALSE(SendFrameCommand(4068));
        }
        EXPECT_TRUE(card->IsChanged());
        std::filesystem::remove(taken);
    }
    ASSERT_TRUE(Choose(4068));
    EXPECT_FALSE(card->IsChanged());
    EXPECT_TRUE(std::filesystem::exists(TestProgramFolder() + "/user.tpl"));
    {
        // What a later run of the program reads back.
        CTemplateList list;
        CDesignTemplate* stored = StoredTemplate(list);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->GetWidth(), 5.0);
        EXPECT_EQ(stored->GetHeight(), 4.0);
        ASSERT_EQ(stored->GetApertureLineCount(), 4);
        EXPECT_EQ(stored->GetApertureRecord(0), (ApertureLine{100, 100, 400, 100}));
        EXPECT_EQ(stored->GetApertureRecord(2), (ApertureLine{400, 300, 100, 300}));
    }

    // Open Template: by category and line, the aperture comes back as lines.
    {
        ModalRecorder recorder(Drive(148, [](HWND dialog) {
            Pick(dialog, 101, "Cards");
            Pick(dialog, 102, "Oval - Large");
        }));
        ASSERT_TRUE(Choose(4067));
    }
    CTavelDoc* opened = GetActiveDocument();
    ASSERT_NE(opened, card);
    EXPECT_TRUE(opened->IsTemplate());
    EXPECT_EQ(opened->GetLineCount(), 4);
    EXPECT_EQ(std::string(opened->GetPathName()), "Cards - Oval - Large");
    EXPECT_FALSE(opened->IsChanged());
    // Saved again from its line, it keeps its full three-part name.
    ASSERT_TRUE(Choose(4068));
    {
        CTemplateList list;
        ASSERT_NE(StoredTemplate(list), nullptr);
        EXPECT_EQ(list.GetCount(), 1);
    }

    // A cross-stitch design from the template at 14 per inch.
    {
        ModalRecorder recorder(Drive(150, [](HWND dialog) {
            SimulateClick(GetDlgItem(dialog, 108));
            Pick(dialog, 101, "Cards");
            Pick(dialog, 102, "Oval - Large");
        }));
        ASSERT_TRUE(Choose(4093));
    }
    CTavelDoc* design = GetActiveDocument();
    EXPECT_FALSE(design->IsTemplate());
    EXPECT_EQ(design->GetWidth(), 70);
    EXPECT_EQ(design->GetHeight(), 56);
    ASSERT_NE(design->GetDesignTemplate(), nullptr);
    EXPECT_EQ(design->GetDesignTemplate()->GetScaleX(), 14.0);
    CRect bounds;
    design->GetDesignTemplate()->GetApertureBounds(bounds);
    EXPECT_EQ(bounds, CRect(14, 14, 56, 42));
    {
        // On screen: the outline while the design shows the template; else
        // the card outside the window filled in the template colour.
        CTavelView* view = GetActiveView();
        ASSERT_NE(view, nullptr);
        const COLORREF green = RGB(0, 128, 0);
        design->SetTemplateColour(green);
        auto paint = [&] {
            view->Invalidate(TRUE);
            view->UpdateWindow();
            return CaptureWindow(view->m_hWnd);
        };
        const int middleX = view->CellToPixelX(35), edgeY = view->CellToPixelY(14);
        const int outsideX = view->CellToPixelX(5) + 1, outsideY = view->CellToPixelY(5) + 1;
        const int insideX = view->CellToPixelX(30) + 1, insideY = view->CellToPixelY(30) + 1;
        WindowImage outline = paint();
        EXPECT_EQ(outline.At(middleX, edgeY), green);
        EXPECT_NE(outline.At(outsideX, outsideY), green);
        design->SetShowTemplate(0);
        WindowImage card = paint();
        EXPECT_EQ(card.At(outsideX, outsideY), green);
        EXPECT_NE(card.At(insideX, insideY), green);
    }

    // Deleting it in Open Template saves the files at once and shows the
    // dialog again, now without it.
    int shown = 0, categoriesAfter = -1;
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 148)
                return std::nullopt;
            if (++shown == 1) {
                Pick(request.window, 101, "Cards");
                Pick(request.window, 102, "Oval - Large");
                SimulateClick(GetDlgItem(request.window, 1121));
                return IDCANCEL;
            }
            categoriesAfter = (int)SendDlgItemMessage(request.window, 101, CB_GETCOUNT, 0, 0);
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        });
        ExpectMessageBox box("Do you wish to delete the current template", IDYES);
        ASSERT_TRUE(Choose(4067));
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(categoriesAfter, 0);
    CTemplateList list;
    EXPECT_EQ(StoredTemplate(list), nullptr);
}

TEST_F(NewDesignTest, TemplateSizesInCentimetresAreTwoAndAHalfToTheInch)
{
    // Card templates count 2.5 cm to the inch: 5 cm across are 20 cells at
    // 10 an inch (5 / 2.5 x 10). 10 cm by 15 cm make 40 by 60 cells; with
    // 2.54 they would be 39 by 59.
    SetMetric(1);
    ModalRecorder recorder(NewTemplateAnswer("10", "15"));
    ASSERT_TRUE(Choose(4066));
    ASSERT_NE(GetActiveDocument(), nullptr);
    EXPECT_EQ(GetActiveDocument()->GetWidth(), 40);
    EXPECT_EQ(GetActiveDocument()->GetHeight(), 60);
}

TEST_F(NewDesignTest, ANewTemplateDrawsInOneColourAndWarnsOnceAboutBlockStitches)
{
    // A new design of any kind starts with the default palette's colours;
    // a card template keeps one, in the grid's line colour.
    ASSERT_TRUE(Choose(4093));
    ASSERT_GT(GetActiveLastColourIndex(), 1);
    {
        ModalRecorder recorder(NewTemplateAnswer("5", "4"));
        ASSERT_TRUE(Choose(4066));
    }
    CTavelDoc* card = GetActiveDocument();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->IsTemplate());
    EXPECT_EQ(card->GetLastColourIndex(), 1);
    CString name;
    EXPECT_EQ(std::string(*GetPaletteColourName(&name, 1)), "Template lines");
    EXPECT_EQ(GetPaletteColourRef(1), GetPaletteColourRef(-3));

    // Full stitches from the stitch toolbar: the first cell brings the
    // warning, the next ones and the next template's first do not.
    CTavelView* view = ::GetActiveView();
    ASSERT_NE(view, nullptr);
    view->SetViewPosition(ViewPosition{10, 10, 0, 0});
    CRect client;
    view->GetClientRect(&client);
    view->UpdateVisibleCells(client.Width(), client.Height());
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(4389, 0), 0);
    Pump();
    SetCurrentThreadColour(1);
    {
        ExpectMessageBox box("This is a template design\nAny edits made using block stitches will be lost\n\n"
                             "If you wish to create a design based on a template please select New in the File "
                             "menu.",
                             IDOK);
        SimulateClickAt(view->m_hWnd, 25, 25);
        Pump();
    }
    EXPECT_EQ(card->GetTemplateWarningShown(), 1);
    SimulateClickAt(view->m_hWnd, 45, 25);
    Pump();
    EXPECT_TRUE(card->GetCellAt(2, 2)->IsNotAll(0));
    EXPECT_TRUE(card->GetCellAt(4, 2)->IsNotAll(0));
}

TEST_F(NewDesignTest, ChangeDesignTypeOffersSevenTypesWithoutGaps)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    document->SetCellAt(1, 1, CCell(2));
    BOOL knittingShown = TRUE, crossChecked = FALSE;
    int punchedTop = 0, rugTop = 0, crossTop = 0, needlepointTop = 0;
    auto top = [](HWND dialog, int id) {
        RECT rect{};
        GetWindowRect(GetDlgItem(dialog, id), &rect);
        return (int)rect.top;
    };
    ModalRecorder recorder(Drive(408, [&](HWND dialog) {
        knittingShown = IsWindowVisible(GetDlgItem(dialog, 1327));
        crossChecked = IsDlgButtonChecked(dialog, 1662);
        crossTop = top(dialog, 1662);
        needlepointTop = top(dialog, 1329);
        punchedTop = top(dialog, 1911);
        rugTop = top(dialog, 2471);
        SimulateClick(GetDlgItem(dialog, 2472));
    }));
    ASSERT_TRUE(Choose(4348));
    EXPECT_FALSE(knittingShown);
    EXPECT_TRUE(crossChecked);
    // Rows are placed in whole pixels: the spacing may differ by one or two.
    EXPECT_NEAR(rugTop - punchedTop, needlepointTop - crossTop, 2);
    EXPECT_EQ(document->GetDesignType(), 0x40000);
    EXPECT_EQ(*document->GetCellAt(1, 1), CCell(2));
}

TEST_F(NewDesignTest, FabricCountsShowPer10cmAndAreStoredPerInch)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    document->GetPrintOptions().SetFabricCountAcrossAt(0, 14.0);
    document->GetPrintOptions().SetFabricCountAcrossAt(2, -1.0);
    document->SetChanged(FALSE);
    SetStitchCountsAreMetric(1);
    std::string first, unset, typed, spun;
    ModalRecorder recorder(Drive(210, [&](HWND dialog) {
        first = Text(dialog, 1112);
        unset = Text(dialog, 1122);
        TypeAndLeave(dialog, 1117, "2000", 1112);
        typed = Text(dialog, 1117);
        NMUPDOWN change{};
        change.hdr.hwndFrom = GetDlgItem(dialog, 1113);
        change.hdr.idFrom = 1113;
        change.hdr.code = UDN_DELTAPOS;
        change.iPos = 110;
        change.iDelta = 1;
        SendMessage(dialog, WM_NOTIFY, 1113, (LPARAM)&change);
        spun = Text(dialog, 1112);
    }));
    ASSERT_TRUE(Choose(4108));
    EXPECT_EQ(first, "55.12");
    EXPECT_EQ(unset, "0.0");
    EXPECT_EQ(typed, "1000.0");
    EXPECT_EQ(spun, "55.5");
    EXPECT_DOUBLE_EQ(document->GetPrintOptions().GetFabricCountAcrossAt(0), 14.097);
    EXPECT_DOUBLE_EQ(document->GetPrintOptions().GetFabricCountDownAt(0), 14.097);
    EXPECT_DOUBLE_EQ(document->GetPrintOptions().GetFabricCountAcrossAt(1), 254.0);
    EXPECT_TRUE(document->IsChanged());
}

TEST_F(NewDesignTest, ConvertToCrossStitchKeepsTheSizeOrTheStitches)
{
    struct Case {
        int sizeChoice;
        int metric;
        const char* count;
        int width;
        int height;
        double gauge;
    };
    // 75 x 100 knitting at 7.5 x 10 per inch to 14 per inch: 140 x 140
    // cells keep the size; 55 per 10 cm are 13.97 per inch.
    const Case cases[] = {{0, 0, "14", 140, 140, 14.0},
                          {1, 0, "14", 75, 100, 14.0},
                          {1, 1, "55", 75, 100, 55 / 3.937007874015748}};
    for (const Case& c : cases) {
        SetStitchCountsAreMetric(c.metric);
        ASSERT_TRUE(ChooseNewKnitting(4094));
        CTavelDoc* document = GetActiveDocument();
        ASSERT_EQ(document->GetDesignType(), 2);
        SetActiveDesignSize(75, 100);
        document->GetPrintOptions().SetFabricCountAcross(7.5);
        document->GetPrintOptions().SetFabricCountDown(10.0);
        CTextAnnotation note;
        note.SetRect(1, 1, 3, 2);
        document->GetAnnotations().AddText(note);
        std::string unit;
        ModalRecorder recorder(Drive(241, [&](HWND dialog) {
            unit = Text(dialog, 1434);
            TypeAndLeave(dialog, 1430, c.count, 1432);
            SimulateClick(GetDlgItem(dialog, 1432 + c.sizeChoice));
        }));
        ASSERT_TRUE(Choose(4229));
        EXPECT_EQ(unit, c.metric ? "per 10cm" : "per inch");
        EXPECT_EQ(document->GetDesignType(), 1);
        EXPECT_EQ(document->GetWidth(), c.width);
        EXPECT_EQ(document->GetHeight(), c.height);
        EXPECT_DOUBLE_EQ(document->GetPrintOptions().GetFabricCountAcross(FALSE), c.gauge);
        EXPECT_DOUBLE_EQ(document->GetPrintOptions().GetFabricCountDown(FALSE), c.gauge);
        EXPECT_EQ(document->GetAnnotations().GetTextCount(), 0);
        EXPECT_TRUE(document->IsChanged());
    }
}

TEST_F(NewDesignTest, ConvertToKnittingShowsItsGaugesAndKeepsTheAnnotations)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    SetActiveDesignSize(140, 140);
    document->GetPrintOptions().SetFabricCountAcross(14.0);
    document->GetPrintOptions().SetFabricCountDown(14.0);
    CTextAnnotation note;
    note.SetRect(1, 1, 3, 2);
    document->GetAnnotations().AddText(note);
    std::string across, down;
    ModalRecorder recorder(Drive(242, [&](HWND dialog) {
        across = Text(dialog, 1423);
        down = Text(dialog, 1424);
    }));
    ASSERT_TRUE(Choose(4228));
    // 7.5 and 10 per inch: 30 and 40 per 4 inches.
    EXPECT_EQ(across, "30.0 stitches per 4 inches across.");
    EXPECT_EQ(down, "40.0 stitches per 4 inches down.");
    EXPECT_EQ(document->GetDesignType(), 2);
    EXPECT_EQ(document->GetWidth(), 75);
    EXPECT_EQ(document->GetHeight(), 100);
    EXPECT_EQ(document->GetAnnotations().GetTextCount(), 1);
}

TEST_F(NewDesignTest, EnterInConvertToKnittingConvertsWithoutOpeningTheTensionSquare)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    // Enter, then Cancel should the dialog still be open: only OK converts.
    ModalRecorder recorder(Drive(242, [&](HWND) { SimulateKey(GetFocus(), VK_RETURN); }, IDCANCEL));
    ASSERT_TRUE(Choose(4228));
    for (const ModalRequest& request : recorder.Requests())
        EXPECT_NE(request.id, 233u) << "the tension square opened";
    EXPECT_EQ(document->GetDesignType(), 2);
}

TEST_F(NewDesignTest, ConvertingAndKeepingTheDesignSizeScalesTheStitchesIntoTheNewCount)
{
    // 60 x 45 cross stitch at 14 per inch to knitting at 7.5 x 10 per
    // inch: 32 x 32 stitches. The design keeps its size, so each corner's
    // colour is still at its corner, and nothing is cut off.
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    SetActiveDesignSize(60, 45);
    document->GetPrintOptions().SetFabricCountAcross(14.0);
    document->GetPrintOptions().SetFabricCountDown(14.0);
    if (GetActiveLastColourIndex() < 4)
        SetActiveLastColourIndex(4);
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 60; ++x)
            document->SetCellAt(x, y, CCell(1 + (x >= 30) + 2 * (y >= 22)));
    ModalRecorder recorder(Drive(242, [](HWND) {}));
    ASSERT_TRUE(Choose(4228));
    ASSERT_EQ(document->GetWidth(), 32);
    ASSERT_EQ(document->GetHeight(), 32);
    const struct {
        int x, y, colour;
    } corners[] = {{0, 0, 1}, {31, 0, 2}, {0, 31, 3}, {31, 31, 4}, {10, 10, 1}, {21, 21, 4}};
    for (const auto& c : corners)
        EXPECT_EQ(document->GetCellAt(c.x, c.y)->GetFirstColour(), c.colour) << c.x << "," << c.y;
}

TEST_F(NewDesignTest, AConvertedDesignShowsTheMenusOfItsNewType)
{
    // File > Convert to Knitting is offered on cross stitch only and
    // Convert to Cross Stitch on knitting only: after each conversion the
    // menu offers the way back, not the same conversion again.
    ASSERT_TRUE(Choose(4093));
    ASSERT_TRUE(MenuIds().count(4228));
    {
        ModalRecorder recorder(Drive(242, [](HWND) {}));
        ASSERT_TRUE(Choose(4228));
    }
    Pump();
    ASSERT_EQ(GetActiveDocument()->GetDesignType(), 2);
    EXPECT_FALSE(MenuIds().count(4228));
    EXPECT_TRUE(MenuIds().count(4229));
    {
        ModalRecorder recorder(Drive(241, [](HWND) {}));
        ASSERT_TRUE(Choose(4229));
    }
    Pump();
    ASSERT_EQ(GetActiveDocument()->GetDesignType(), 1);
    EXPECT_TRUE(MenuIds().count(4228));
    EXPECT_FALSE(MenuIds().count(4229));
}

TEST_F(NewDesignTest, UndoingAConversionBringsBackTheMenusTitleAndZoomOfTheOldType)
{
    // Convert to Knitting, then Edit > Undo: the cross-stitch design comes
    // back with the cross-stitch menus (Convert to Knitting offered, not
    // Convert to Cross Stitch), "[Cross Stitch]" in its title and the view
    // fitted to it, whatever zoom the knitting had.
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    SetActiveDesignSize(60, 45);
    {
        ModalRecorder recorder(Drive(242, [](HWND) {}));
        ASSERT_TRUE(Choose(4228));
    }
    Pump();
    ASSERT_EQ(document->GetDesignType(), 2);
    ASSERT_EQ(std::string(document->GetTitle()), std::string(document->GetTitleText()) + " - [Knitting]");
    CTavelView* view = GetActiveView();
    ASSERT_NE(view, nullptr);
    const ViewPosition zoomedIn{30, 30, 5, 5};
    view->SetViewPosition(zoomedIn);

    ASSERT_TRUE(Choose(ID_UNDO_LAST));
    Pump();
    ASSERT_EQ(document->GetDesignType(), 1);
    EXPECT_EQ(document->GetWidth(), 60);
    EXPECT_TRUE(MenuIds().count(4228));
    EXPECT_FALSE(MenuIds().count(4229));
    EXPECT_EQ(std::string(document->GetTitle()), std::string(document->GetTitleText()) + " - [Cross Stitch]");
    ViewPosition undone;
    view->GetViewPosition(&undone);
    EXPECT_NE(undone, zoomedIn);
    view->ZoomToFit();
    ViewPosition fitted;
    view->GetViewPosition(&fitted);
    EXPECT_EQ(undone, fitted);
}

TEST_F(NewDesignTest, TheCountOfConvertStaysWithin1To999)
{
    ASSERT_TRUE(ChooseNewKnitting(4094));
    std::string high, low;
    ModalRecorder recorder(Drive(
        241,
        [&](HWND dialog) {
            TypeAndLeave(dialog, 1430, "5000", 1432);
            high = Text(dialog, 1430);
            TypeAndLeave(dialog, 1430, "1", 1432);
            NMUPDOWN change{};
            change.hdr.hwndFrom = GetDlgItem(dialog, 1431);
            change.hdr.idFrom = 1431;
            change.hdr.code = UDN_DELTAPOS;
            change.iPos = 1;
            change.iDelta = -1;
            SendMessage(dialog, WM_NOTIFY, 1431, (LPARAM)&change);
            low = Text(dialog, 1430);
        },
        IDCANCEL));
    ASSERT_TRUE(Choose(4229));
    EXPECT_EQ(high, "999");
    EXPECT_EQ(low, "1");
    EXPECT_EQ(GetActiveDocument()->GetDesignType(), 2);
}

TEST_F(NewDesignTest, ACountConfirmedWithEnterIsHeldTo1To999)
{
    // Enter confirms without leaving the count's field. A count of 0 kept
    // as typed would size the grid to 0 cells; held to 1, the 75 x 100
    // knitting design at 7.5 x 10 per inch keeps its size at 1 per inch:
    // truncate(75 x 1 / 7.5 + 0.5) = 10 and truncate(100 x 1 / 10 + 0.5)
    // = 10 cells.
    SetStitchCountsAreMetric(0);
    ASSERT_TRUE(ChooseNewKnitting(4094));
    CTavelDoc* document = GetActiveDocument();
    SetActiveDesignSize(75, 100);
    document->GetPrintOptions().SetFabricCountAcross(7.5);
    document->GetPrintOptions().SetFabricCountDown(10.0);
    ModalRecorder recorder(Drive(241, [](HWND dialog) {
        SetFocus(GetDlgItem(dialog, 1430));
        SetDlgItemText(dialog, 1430, "0");
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    }));
    ASSERT_TRUE(Choose(4229));
    EXPECT_EQ(document->GetWidth(), 10);
    EXPECT_EQ(document->GetHeight(), 10);
    EXPECT_DOUBLE_EQ(document->GetPrintOptions().GetFabricCountAcross(FALSE), 1.0);
    EXPECT_DOUBLE_EQ(document->GetPrintOptions().GetFabricCountDown(FALSE), 1.0);
}

TEST_F(NewDesignTest, LayersWithoutLinesCannotBeEditedAndColoursFollowTheirNames)
{
    ASSERT_TRUE(Choose(4218)); // blackwork
    CTavelDoc* document = GetActiveDocument();
    AddLineWithCopiesDouble(CDoublePoint(1, 1), CDoublePoint(4, 1), 1, 0, GetNormalLineWidth(), 0, FALSE, FALSE);
    AddLineWithCopiesDouble(CDoublePoint(1, 2), CDoublePoint(4, 2), 1, 0, GetNormalLineWidth(), 2, FALSE, FALSE);
    BOOL unusedEnabled = TRUE, usedEnabled = FALSE;
    int named = -1;
    ModalRecorder colours([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::ColourDialog)
            return std::nullopt;
        static_cast<ColourDialogRequest*>(request.data)->chosen = RGB(167, 0, 7);
        return IDOK;
    });
    ModalRecorder recorder(Drive(4495, [&](HWND dialog) {
        unusedEnabled = IsWindowEnabled(GetDlgItem(dialog, 2486));
        usedEnabled = IsWindowEnabled(GetDlgItem(dialog, 2487));
        Pick(dialog, 2485, "Stitch Library");
        SimulateClick(GetDlgItem(dialog, 2455)); // layer 2's colour button
        named = (int)SendDlgItemMessage(dialog, 2487, CB_GETCURSEL, 0, 0);
        SimulateClick(GetDlgItem(dialog, 301 + 2)); // layer 2 hidden
    }));
    ASSERT_TRUE(Choose(4201));
    EXPECT_FALSE(unusedEnabled);
    EXPECT_TRUE(usedEnabled);
    EXPECT_EQ(named, 2 + 2); // "Red", the third named colour
    EXPECT_TRUE(document->IsLayerMarked(0));
    EXPECT_EQ((COLORREF)document->GetLayerColour(0), RGB(192, 192, 192));
    EXPECT_FALSE(document->IsLayerMarked(2));
    EXPECT_EQ((COLORREF)document->GetLayerColour(2), RGB(167, 0, 7));
    EXPECT_FALSE(document->IsLayerVisible(2));
    EXPECT_TRUE(document->IsChanged());
}

TEST_F(NewDesignTest, TheSaveDialogOpensTheDesignInformation)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    document->SetChanged(FALSE);
    WriteSettingString("AdvancedUserSettings", "User2", "Stitcher");
    std::string fileName, modified, label1, label2;
    ModalRecorder info(Drive(336, [&](HWND dialog) {
        fileName = Text(dialog, 1736);
        modified = Text(dialog, 1741);
        label1 = Text(dialog, 1772);
        label2 = Text(dialog, 1890);
        SetDlgItemText(dialog, 1756, "Roses");
    }));
    ModalRecorder files([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::FileDialog)
            return std::nullopt;
        auto* file = static_cast<FileDialogRequest*>(request.data);
        EXPECT_NE(file->extraControls, nullptr);
        if (file->extraControls)
            SimulateClick(GetDlgItem(file->extraControls, 4388));
        return IDCANCEL;
    });
    Choose(4003);
    EXPECT_EQ(fileName, "New design");
    EXPECT_EQ(modified, std::string(FormatDate(COleDateTime::GetCurrentTime(), FALSE)));
    EXPECT_EQ(label1, "User Field 1:");
    EXPECT_EQ(label2, "Stitcher");
    EXPECT_EQ(std::string(GetDocumentInfo(document)->GetTitle()), "Roses");
    EXPECT_FALSE(document->IsChanged());
}

TEST_F(NewDesignTest, LaceShapesThatSizeThemselvesDisableTheSizeFields)
{
    struct Shape {
        const char* name;
        BOOL height;
        BOOL width;
    };
    const Shape shapes[] = {{"Circular", FALSE, FALSE},
                            {"Ellipse", FALSE, FALSE},
                            {"6 Section Hexagon", TRUE, FALSE},
                            {"Rectangular", TRUE, TRUE}};
    std::vector<std::pair<BOOL, BOOL>> seen;
    ModalRecorder recorder(Drive(
        330,
        [&](HWND dialog) {
            for (const Shape& shape : shapes) {
                Pick(dialog, 103, shape.name);
                seen.emplace_back(IsWindowEnabled(GetDlgItem(dialog, 118)), IsWindowEnabled(GetDlgItem(dialog, 116)));
            }
        },
        IDCANCEL));
    Choose(4302);
    ASSERT_EQ(seen.size(), std::size(shapes));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, shapes[i].height) << shapes[i].name;
        EXPECT_EQ(seen[i].second, shapes[i].width) << shapes[i].name;
    }
    EXPECT_EQ(DocumentCount(), 0);
}

// Stores a 3 x 2 inch user card "Cards", "Square", "Small" with a window
// from (1, 0.5) to (2, 1.5) inches.
void StoreSquareCard()
{
    CTemplateList list;
    auto* card = new CDesignTemplate;
    card->SetCategory("Cards");
    card->SetDescription("Square");
    card->SetApertureName("Small");
    card->SetKind(1);
    card->SetWidth(3.0);
    card->SetHeight(2.0);
    const CDoublePoint corners[] = {{100, 50}, {200, 50}, {200, 150}, {100, 150}};
    for (int i = 0; i < 4; ++i)
        card->AddApertureLine(corners[i], corners[(i + 1) % 4], 100.0, 100.0);
    list.Add(card);
    list.Save(512);
}

TEST_F(NewDesignTest, RenamingInOpenTemplateStoresAtOnceAndShowsTheNewName)
{
    StoreSquareCard();
    int shown = 0;
    std::string former, categories;
    ModalRecorder rename(Drive(407, [&](HWND dialog) {
        former = Text(dialog, 2047);
        SetDlgItemText(dialog, 101, "Greetings");
    }));
    ModalRecorder open([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 148)
            return std::nullopt;
        if (++shown == 1) {
            Pick(request.window, 101, "Cards");
            Pick(request.window, 102, "Square - Small");
            SimulateClick(GetDlgItem(request.window, 2046));
            return IDCANCEL;
        }
        char text[64] = "";
        SendDlgItemMessage(request.window, 101, CB_GETLBTEXT, 0, (LPARAM)text);
        categories = text;
        SimulateClick(GetDlgItem(request.window, IDCANCEL));
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(4067));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(former, "Cards  Square - Small");
    EXPECT_EQ(categories, "Greetings");
    CTemplateList list;
    list.Load(512, FALSE, FALSE);
    EXPECT_NE(list.Find("Greetings", "Square", "Small"), nullptr);
    EXPECT_EQ(list.Find("Cards", "Square", "Small"), nullptr);
    EXPECT_EQ(DocumentCount(), 0);
}

TEST_F(NewDesignTest, APunchedCardFromATemplateHasHolesOnlyInItsWindow)
{
    StoreSquareCard();
    ModalRecorder recorder(Drive(183, [](HWND dialog) {
        SimulateClick(GetDlgItem(dialog, 108));
        Pick(dialog, 101, "Cards");
        Pick(dialog, 102, "Square - Small");
    }));
    ASSERT_TRUE(Choose(4145));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_EQ(document->GetDesignType(), 256);
    // 14 holes per inch: 42 x 28; the window runs from 14 to 28 across
    // and from 7 to 21 down.
    EXPECT_EQ(document->GetWidth(), 42);
    EXPECT_EQ(document->GetHeight(), 28);
    const CCellMask& mask = *document;
    EXPECT_TRUE(mask.IsNormal(20, 14));
    EXPECT_FALSE(mask.IsNormal(5, 5));
    EXPECT_FALSE(mask.IsNormal(30, 14));
    // "Hide Aperture" is on as well: no outline stays.
    ASSERT_NE(document->GetDesignTemplate(), nullptr);
    EXPECT_EQ(document->GetDesignTemplate()->GetApertureLineCount(), 0);
}

} // namespace
