// Save As Machine Format from the File menu of the running program: the
// dialog, the file dialog with the machine formats, the files written per
// section and read back, and a file that cannot be created.
#include "shell/shell_fixture.h"

#include "document/active_design.h"
#include "embroidery/machine_output_settings.h"
#include "embroidery/pcs_writer.h"
#include "embroidery/pes_writer.h"
#include "palette/palette_access.h"
#include "palette/palette_operations.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "lines/line_segment.h"
#include "machine_file_decoders.h"
#include "support/dialog_driving.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "shell/frame_commands.h"
#include "shell/info_bar.h"
#include "platform/framework/file_dialog.h"
#include "support/modal_expectations.h"

#include <filesystem>

namespace {

void DrawSample(CTavelDoc* document)
{
    for (int x = 10; x < 16; ++x)
        document->SetCellAt(x, 10, CCell(1));
    document->SetCellAt(40, 30, CCell(2));
    document->CChart::AddLine(CLineSegment(CShortPoint(20, 20), CShortPoint(60, 20), 3, FALSE));
}

TEST_F(ShellTest, SaveAsMachineFormatWritesTheChosenFormat)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    // A new design's machine settings are the defaults.
    const CMachineOutputSettings& settings = document->GetMachineOutputSettings();
    EXPECT_EQ(settings.GetBackstitchSize(), 14);
    EXPECT_EQ(settings.GetCrossTimes(), 1);
    EXPECT_EQ(settings.GetSingleBackstitchTimes(), 0);
    EXPECT_EQ(settings.GetDoubleBackstitchTimes(), 1);
    EXPECT_EQ(settings.GetFrenchKnotSize(), 100);
    EXPECT_TRUE(settings.GetFileName().IsEmpty());
    DrawSample(document);
    SetDefaultMachineFormat(1);
    const std::string path = ProgramFile("roses.dst");
    FileDialogAnswers files;
    files.answers = {{path}};
    ModalRecorder recorder(files.Hook());
    ScopedModalHook dialog(DriveDialog(428, [](HWND window) {
        // The strands of crosses: 6, so three passes.
        SendDlgItemMessage(window, 2474, CB_SETCURSEL, 2, 0);
    }));
    ASSERT_TRUE(Choose(4377));
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].title, "Save as Machine Output");
    EXPECT_EQ(files.asked[0].filters.at(2).label, "Tajima (*.DST)");
    EXPECT_EQ(GetDefaultMachineFormat(), 3);
    EXPECT_EQ(document->GetMachineOutputSettings().GetCrossTimes(), 2);
    EXPECT_STREQ(document->GetMachineOutputSettings().GetFileName().GetString(), path.c_str());
    const DecodedMachineFile file = DecodeDst(ReadFileBytes(TestProgramFolder() + "/roses.dst"));
    ASSERT_TRUE(file.valid);
    EXPECT_TRUE(file.endRecord);
    // Colours 1, 2 and 3: two changes after the first colour.
    EXPECT_EQ(file.colourChanges, 2);
    EXPECT_GT(file.stitches, 6 * 14);
}

// Before any machine file has been saved for it, Save As Machine Format
// offers the design's own name, without its extension, in the design's
// folder (not the folder a file dialog was last in, the home folder at
// first); once one has been saved, that file.
TEST_F(ShellTest, SaveAsMachineFormatStartsInTheDesignsFolder)
{
    ASSERT_TRUE(Choose(4093));
    DrawSample(GetActiveDocument());
    const std::string folder = TestProgramFolder() + "/Rose designs";
    std::filesystem::create_directories(folder);
    const std::string design = WindowsPathFromNative(folder + "/roses.wxs");
    const std::string machine = WindowsPathFromNative(folder + "/roses.dst");
    {
        FileDialogAnswers files;
        files.answers = {{design}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4003));
    }
    FileDialogAnswers files;
    files.answers = {{machine}, {WindowsPathFromNative(folder + "/roses2.dst")}};
    ModalRecorder recorder(files.Hook());
    ScopedModalHook dialog(DriveDialog(428, [](HWND) {}));
    ASSERT_TRUE(Choose(4377));
    ASSERT_TRUE(Choose(4377));
    ASSERT_EQ(files.asked.size(), 2u);
    EXPECT_EQ(files.asked[0].initialFolder, WindowsPathFromNative(folder));
    EXPECT_EQ(files.asked[0].initialName, "roses");
    EXPECT_EQ(files.asked[1].initialFolder, WindowsPathFromNative(folder));
    EXPECT_EQ(files.asked[1].initialName, "roses.dst");
}

TEST_F(ShellTest, ANameWithoutExtensionIsSavedInTheFormatChosenInTheList)
{
    ASSERT_TRUE(Choose(4093));
    DrawSample(GetActiveDocument());
    SetDefaultMachineFormat(1);
    std::filesystem::remove(TestProgramFolder() + "/flag2");
    HWND machineDialog = nullptr, fileDialogOwner = nullptr;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::FileDialog)
            return std::nullopt;
        fileDialogOwner = request.owner;
        auto* file = static_cast<FileDialogRequest*>(request.data);
        file->chosen = {ProgramFile("flag2")};
        // The user picks the third entry of the list, "Tajima (*.DST)",
        // and the answer is read from the toolkit's dialog as when shown.
        file->chosenFilterIndex = FileDialogChosenFilterAfterPicking(*file, 3);
        return IDOK;
    });
    ScopedModalHook dialog(DriveDialog(428, [&](HWND window) {
        machineDialog = window;
        // The window system may not have reported the dialog active yet.
        SetActiveWindow(AfxGetMainWnd()->m_hWnd);
    }));
    ASSERT_TRUE(Choose(4377));
    EXPECT_FALSE(std::filesystem::exists(TestProgramFolder() + "/flag2"));
    const DecodedMachineFile file = DecodeDst(ReadFileBytes(TestProgramFolder() + "/flag2.dst"));
    ASSERT_TRUE(file.valid);
    EXPECT_TRUE(file.endRecord);
    EXPECT_EQ(GetDefaultMachineFormat(), 3);
    // The file dialog belongs to the dialog it was opened from, so that it
    // opens in front of it, not behind it.
    EXPECT_EQ(fileDialogOwner, machineDialog);
    // The status bar says what was written.
    EXPECT_EQ(std::string(GetInfoBar()->GetPaneText(kPromptPane)), "Wrote flag2.dst (Tajima DST)");
}

TEST_F(ShellTest, SaveAsMachineFormatInSectionsWritesEachSection)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    DrawSample(document);
    document->GetMachineOutputSettings().SetSectionsAcross(2);
    document->GetMachineOutputSettings().SetSectionsDown(2);
    FileDialogAnswers files;
    files.answers = {{ProgramFile("roses.pes")}};
    ModalRecorder recorder(files.Hook());
    ScopedModalHook dialog(DriveDialog(428, [](HWND window) {
        EXPECT_EQ(DialogItemText(window, 2084), "2");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, 2546)));
    }));
    ASSERT_TRUE(Choose(4377));
    for (int section = 1; section <= 4; ++section) {
        const std::string name = TestProgramFolder() + "/roses" + std::to_string(section) + ".pes";
        const DecodedMachineFile file = DecodePes(ReadFileBytes(name));
        EXPECT_TRUE(file.valid) << name;
        EXPECT_EQ(file.label, "roses" + std::to_string(section));
    }
    EXPECT_FALSE(std::filesystem::exists(TestProgramFolder() + "/roses.pes"));
    // Written column by column: sections 1 and 3, then 2 and 4.
    EXPECT_EQ(std::string(GetInfoBar()->GetPaneText(kPromptPane)),
              "Wrote roses1.pes, roses3.pes, roses2.pes and roses4.pes");
}

TEST_F(ShellTest, SectionsSavedWithTheirDesignsLeaveTheDesignWhole)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    DrawSample(document);
    document->GetMachineOutputSettings().SetSectionsAcross(2);
    const int width = document->GetWidth(), height = document->GetHeight(), lines = document->GetLineCount();
    FileDialogAnswers files;
    files.answers = {{ProgramFile("whole.exp")}};
    ModalRecorder recorder(files.Hook());
    ScopedModalHook dialog(DriveDialog(428, [](HWND window) { CheckDlgButton(window, 2520, BST_CHECKED); }));
    ASSERT_TRUE(Choose(4377));
    for (const char* name : {"whole1.exp", "whole2.exp", "whole1.bsq", "whole2.bsq", "whole.bsq"})
        EXPECT_TRUE(std::filesystem::exists(TestProgramFolder() + "/" + name)) << name;
    EXPECT_EQ(document->GetWidth(), width);
    EXPECT_EQ(document->GetHeight(), height);
    EXPECT_EQ(document->GetLineCount(), lines);
    EXPECT_EQ(document->GetCellAt(40, 30)->GetTopLeft(), 2);
    EXPECT_EQ(document->GetCellAt(12, 10)->GetTopLeft(), 1);
    // The design files written beside are not the document's file.
    EXPECT_STREQ(document->GetPathName(), "");
}

TEST_F(ShellTest, AMachineFileThatCannotBeCreatedIsReported)
{
    ASSERT_TRUE(Choose(4093));
    DrawSample(GetActiveDocument());
    const std::string path = ProgramFile("missing/roses.exp");
    FileDialogAnswers files;
    files.answers = {{path}};
    ModalRecorder recorder(files.Hook());
    ScopedModalHook dialog(DriveDialog(428, [](HWND) {}));
    ExpectMessageBox box("Could not create the machine file " + path + "!", IDOK);
    ASSERT_TRUE(Choose(4377));
}

// A machine file saved over an older one when the disk fills part-way (a
// file size limit of 512 bytes, less than either file needs): the user is
// told, the older file keeps every byte and nothing is left beside it.
TEST_F(ShellTest, AMachineFileThatCannotBeWrittenWholeKeepsTheOlderFile)
{
    ASSERT_TRUE(Choose(4093));
    DrawSample(GetActiveDocument());
    const std::string folder = TestProgramFolder() + "/full disk";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const char* name : {"roses.dst", "roses.pes"}) {
        const std::string path = folder + "/" + name;
        const std::string older(4000, 'k');
        WriteFileBytes(path, older);
        FileDialogAnswers files;
        files.answers = {{path}};
        ModalRecorder recorder(files.Hook());
        ScopedModalHook dialog(DriveDialog(428, [](HWND) {}));
        ExpectMessageBox box(std::string(name) + " already exists.\nDo you want to replace it?", IDYES);
        box.Then("Could not write the machine file " + path + "!", IDOK);
        {
            FileSizeLimit full(512);
            ASSERT_TRUE(Choose(4377));
        }
        EXPECT_TRUE(ReadFileBytes(path) == older) << name;
        EXPECT_EQ(CountFolderEntries(folder), 1) << name;
        std::filesystem::remove(path);
    }
}

TEST_F(ShellTest, MachineCountsShowPerTenCentimetresWhenMetric)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    document->GetPrintOptions().SetFabricCountAcross(14);
    document->GetMachineOutputSettings().SetBackstitchSize(14);
    SetStitchCountsAreMetric(1);
    FileDialogAnswers files; // cancelled: the settings stay
    ModalRecorder recorder(files.Hook());
    ScopedModalHook dialog(DriveDialog(428, [](HWND window) {
        EXPECT_EQ(DialogItemText(window, 2137), "55");
        EXPECT_EQ(DialogItemText(window, 2665), "per 10cm");
        SetDlgItemText(window, 2139, "110");
    }));
    ASSERT_TRUE(Choose(4377));
    SetStitchCountsAreMetric(0);
    EXPECT_EQ(document->GetPrintOptions().GetFabricCountAcross(TRUE), 14.0);
    EXPECT_EQ(document->GetMachineOutputSettings().GetBackstitchSize(), 28);
}

TEST_F(ShellTest, CalculateJumpsFillsTheCollector)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    DrawSample(document);
    // No design type's menu keeps the command; it comes from the thread
    // usage report and other parts of the program.
    ASSERT_TRUE(SendFrameCommand(4517));
    // Colour 1's run, colour 2's cell, the line, and the first jump.
    EXPECT_EQ(document->GetJumpCount(), 4);
    EXPECT_EQ(document->GetColourChangeCount(), 3);
}

TEST_F(ShellTest, SatinStitchSettingsReplaceValuesOutOfRange)
{
    ASSERT_TRUE(Choose(4093));
    ScopedModalHook dialog(DriveDialog(4500, [](HWND window) {
        SetDlgItemText(window, 2500, "0");
        SetDlgItemText(window, 2502, "250");
    }));
    ASSERT_TRUE(Choose(4522));
    EXPECT_DOUBLE_EQ(GetSatinPitch(), 0.01);
    EXPECT_DOUBLE_EQ(GetSatinWidth(), 100.0);
}

TEST_F(ShellTest, SectionJoinsAreMarkedOnTheInnerEdgesOnly)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    for (int x = 10; x < 30; ++x)
        document->SetCellAt(x, 10, CCell(1));
    document->GetMachineOutputSettings().SetSectionsAcross(2);
    document->GetMachineOutputSettings().SetSectionsDown(1);
    FileDialogAnswers files;
    files.answers = {{ProgramFile("joins.txt")}};
    ModalRecorder recorder(files.Hook());
    ScopedModalHook dialog(DriveDialog(428, [](HWND) {}));
    ASSERT_TRUE(Choose(4377));
    // A marker is a star: eight stitches of half a cell out and back from
    // its centre. Each section gets the two markers of its inner edge.
    auto stars = [](const std::string& text) {
        int spokes = 0;
        size_t at = 0;
        while ((at = text.find("Stitch:", at)) != std::string::npos) {
            ++spokes;
            ++at;
        }
        return spokes;
    };
    const std::string left = ReadFileBytes(TestProgramFolder() + "/joins1.txt");
    const std::string right = ReadFileBytes(TestProgramFolder() + "/joins2.txt");
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(right.empty());
    // The same sections saved without marks.
    document->GetMachineOutputSettings().SetMarkSectionJoins(FALSE);
    files.answers = {{ProgramFile("plain.txt")}};
    ScopedModalHook again(DriveDialog(428, [](HWND) {}));
    ASSERT_TRUE(Choose(4377));
    const int plainLeft = stars(ReadFileBytes(TestProgramFolder() + "/plain1.txt"));
    const int plainRight = stars(ReadFileBytes(TestProgramFolder() + "/plain2.txt"));
    // Two markers, each the needle put down (a stitch and a tie-in of two),
    // its centre and eight spokes, and a tie-off of two after each: the
    // left section's on its right edge after the design, the right
    // section's on its left edge before it.
    EXPECT_EQ(stars(left) - plainLeft, 2 * (3 + 1 + 8) + 2 * 2);
    EXPECT_EQ(stars(right) - plainRight, 2 * (3 + 1 + 8) + 2 * 2);
}

} // namespace

TEST_F(ShellTest, ReduceJumpsRemovesLoneStitchesAndBridgesGapsAsOneUndoStep)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    // A lone stitch beside one of another colour, and two short columns of a
    // third colour one cell apart.
    document->SetCellAt(40, 30, CCell(3));
    document->SetCellAt(41, 30, CCell(5));
    for (int y = 10; y < 12; ++y) {
        document->SetCellAt(10, y, CCell(4));
        document->SetCellAt(12, y, CCell(4));
    }
    // As the drawing tools leave it: changed since the last undo step.
    document->SetChangedSinceUndoStep(TRUE);
    // Stitches of that colour in the column between them (a bridge may
    // touch the columns corner to corner).
    auto gapStitches = [&] {
        int count = 0;
        for (int y = 9; y <= 12; ++y)
            count += *document->GetCellAt(11, y) == CCell(4);
        return count;
    };

    // Both unticked: nothing changes.
    {
        ScopedModalHook dialog(DriveDialog(478, [](HWND window) {
            EXPECT_EQ(IsDlgButtonChecked(window, 2540), BST_CHECKED);
            EXPECT_EQ(IsDlgButtonChecked(window, 2541), BST_CHECKED);
            CheckDlgButton(window, 2540, BST_UNCHECKED);
            CheckDlgButton(window, 2541, BST_UNCHECKED);
        }));
        ASSERT_TRUE(Choose(4528));
    }
    EXPECT_EQ(*document->GetCellAt(40, 30), CCell(3));
    EXPECT_EQ(gapStitches(), 0);

    {
        ScopedModalHook dialog(DriveDialog(478, [](HWND) {}));
        ASSERT_TRUE(Choose(4528));
    }
    // The lone stitch takes its neighbour's colour, which then has company.
    EXPECT_EQ(*document->GetCellAt(40, 30), CCell(5));
    EXPECT_EQ(*document->GetCellAt(41, 30), CCell(5));
    EXPECT_GE(gapStitches(), 1);

    // One undo puts both back.
    ASSERT_TRUE(Choose(4144));
    EXPECT_EQ(*document->GetCellAt(40, 30), CCell(3));
    EXPECT_EQ(gapStitches(), 0);
}

TEST_F(ShellTest, PecThreadsMatchTheDesignsColoursAsShown)
{
    // Colour 1 shown as DMC 797 Royal Blue (19, 71, 125), colour 2 as DMC
    // 321 Red (199, 43, 59), their floss tables' colours. By hand, over the
    // format's thread table: Royal Blue lies 64 + 100 + 400 = 564 from
    // thread 21 Ultramarine (11, 61, 145), the nearest (Prussian Blue is
    // 1626 away); Red lies 0 + 1764 + 729 = 2493 from thread 51 (199, 1,
    // 86), just nearer than thread 5 Red (237, 23, 31) at 2628. The file's
    // threads read back, through the test's own table, as those colours.
    // Moves written before any colour change sew in colour 1.
    ASSERT_TRUE(Choose(4093));
    SetPaletteColourRgb(1, 19, 71, 125);
    SetPaletteColourRgb(2, 199, 43, 59);
    const std::string native = TestProgramFolder() + "/threads.pes";
    {
        CPesWriter writer(native.c_str());
        writer.WriteJump(0, 0);
        writer.WriteStitch(10, 0);
        writer.WriteColourChange(2);
        writer.WriteStitch(10, 10);
        writer.EndFile();
        ASSERT_TRUE(writer.Close());
    }
    const DecodedMachineFile file = DecodePes(ReadFileBytes(native));
    ASSERT_TRUE(file.valid);
    EXPECT_EQ(file.threads, (std::vector<int>{21, 51}));
    ASSERT_EQ(file.threads.size(), 2u);
    EXPECT_EQ(PecThreadColour(file.threads[0]), 0x0B3D91u);
    EXPECT_EQ(PecThreadColour(file.threads[1]), 0xC70156u);
    // A tie goes to the lower thread. By hand: (209, 88, 0) lies 16 from
    // thread 6 (209, 92, 0) and from thread 36 (209, 84, 0); (107, 187, 52)
    // lies 25 + 1 + 441 = 467 from thread 14 (112, 188, 31) and from thread
    // 37 (102, 186, 73); every other thread of the table is farther.
    SetPaletteColourRgb(3, 209, 88, 0);
    SetPaletteColourRgb(4, 107, 187, 52);
    CPesWriter ties(nullptr);
    EXPECT_EQ(ties.MatchPecThread(3), 6);
    EXPECT_EQ(ties.MatchPecThread(4), 14);
    // Near things, by hand: (17, 18, 8) lies 625 + 1 + 49 = 675 from thread
    // 24 (42, 19, 1) and 289 + 324 + 64 = 677 from thread 20 (0, 0, 0);
    // (31, 0, 201) lies 2209 + 1681 + 3249 = 7139 from thread 55 (78, 41,
    // 144) and 289 + 961 + 5929 = 7179 from thread 1 (14, 31, 124). Every
    // other thread is farther.
    SetPaletteColourRgb(5, 17, 18, 8);
    SetPaletteColourRgb(6, 31, 0, 201);
    CPesWriter near(nullptr);
    EXPECT_EQ(near.MatchPecThread(5), 24);
    EXPECT_EQ(near.MatchPecThread(6), 55);
}

// Thread numbers 0 and 42 are never given: 0 is no thread at all (its
// colour in the format's table is black, the same as thread 20's), and 42
// is left out of the choice. By hand over the table: black lies 0 from
// thread 20 (0, 0, 0); (253, 217, 222), thread 42's own colour, lies 4 +
// 169 + 324 = 497 from thread 57 (255, 204, 204), the nearest of the
// others (29 (240, 240, 240) is 1022 away, 27 (252, 187, 197) 1526).
TEST_F(ShellTest, PecThreadsZeroAndFortyTwoAreNeverGiven)
{
    ASSERT_TRUE(Choose(4093));
    SetPaletteColourRgb(1, 0, 0, 0);
    SetPaletteColourRgb(2, 253, 217, 222);
    CPesWriter writer(nullptr);
    EXPECT_EQ(writer.MatchPecThread(1), 20);
    EXPECT_EQ(writer.MatchPecThread(2), 57);
}

TEST_F(ShellTest, EveryPecThreadsOwnColourReadsBackAsThatThread)
{
    // One block for each of the format's threads 1 to 60 but 42, in a
    // colour of exactly that thread as the format's public table gives it
    // (the test's own copy): every block's thread, looked up in that table,
    // is the colour the design shows.
    ASSERT_TRUE(Choose(4093));
    ASSERT_TRUE(SetPaletteColourCount(59, FALSE));
    std::vector<uint32_t> shown;
    for (int thread = 1; thread <= 60; ++thread) {
        if (thread == 42)
            continue;
        const uint32_t rgb = PecThreadColour(thread);
        shown.push_back(rgb);
        SetPaletteColourRgb((int)shown.size(), (int)(rgb >> 16), (int)(rgb >> 8 & 255), (int)(rgb & 255));
    }
    const std::string native = TestProgramFolder() + "/allthreads.pes";
    {
        CPesWriter writer(native.c_str());
        for (int colour = 1; colour <= (int)shown.size(); ++colour) {
            if (colour > 1)
                writer.WriteColourChange(colour);
            writer.WriteJump(colour * 10, 0);
            writer.WriteStitch(colour * 10, 10);
        }
        writer.EndFile();
        ASSERT_TRUE(writer.Close());
    }
    const DecodedMachineFile file = DecodePes(ReadFileBytes(native));
    ASSERT_TRUE(file.valid);
    ASSERT_EQ(file.threads.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(PecThreadColour(file.threads[i]), shown[i]) << "colour " << i + 1;
}

TEST_F(ShellTest, TheSpinsStepTheirBoxesWithinTheirRanges)
{
    // Each spin steps the number in the box beside it. Sections across and
    // down go from 1 to 10: clicked twelve times up, each box reads 10;
    // twelve times down, 1 (never 0, which would be no section at all).
    // The cross size's spin adds one to the count shown.
    ASSERT_TRUE(Choose(4093));
    int spinsTried = 0;
    ScopedModalHook dialog([&spinsTried](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 428)
            return std::nullopt;
        // Each spin and the box beside it.
        for (auto [id, box] : {std::pair{2544, 2084}, std::pair{2545, 2085}}) {
            HWND spin = GetDlgItem(request.window, id);
            EXPECT_TRUE(spin && IsWindowVisible(spin)) << id;
            if (!spin)
                continue;
            RECT area;
            GetClientRect(spin, &area);
            for (int i = 0; i < 12; ++i)
                SimulateClickAt(spin, area.right / 2, 2);
            EXPECT_EQ(DialogItemText(request.window, box), "10") << id;
            for (int i = 0; i < 12; ++i)
                SimulateClickAt(spin, area.right / 2, area.bottom - 2);
            EXPECT_EQ(DialogItemText(request.window, box), "1") << id;
            ++spinsTried;
        }
        HWND spin = GetDlgItem(request.window, 2138);
        RECT area;
        GetClientRect(spin, &area);
        const int count = std::stoi(DialogItemText(request.window, 2137));
        SimulateClickAt(spin, area.right / 2, 2);
        EXPECT_EQ(DialogItemText(request.window, 2137), std::to_string(count + 1));
        SimulateClick(GetDlgItem(request.window, IDCANCEL));
        return IDCANCEL;
    });
    Choose(4377);
    EXPECT_EQ(spinsTried, 2);
}

// Emptying a number field on the way to typing another raises no message
// while the dialog is open; the information texts keep up with the typing.
TEST_F(ShellTest, SaveAsMachineFormatTakesEmptiedFieldsWithoutAMessage)
{
    ASSERT_TRUE(Choose(4093));
    FileDialogAnswers files; // cancelled: nothing is written
    ModalRecorder recorder(files.Hook());
    std::string sizeBefore, sizeAfter;
    ScopedModalHook dialog(DriveDialog(428, [&](HWND window) {
        sizeBefore = DialogItemText(window, 2547);
        for (int id : {2139, 2137, 2084, 2085}) {
            const std::string kept = DialogItemText(window, id);
            SetDlgItemText(window, id, "");
            SetDlgItemText(window, id, id == 2137 ? "7" : kept.c_str());
        }
        sizeAfter = DialogItemText(window, 2547);
    }));
    ASSERT_TRUE(Choose(4377));
    for (const ModalRequest& request : recorder.Requests())
        EXPECT_NE(request.kind, ModalKind::MessageBox) << request.text;
    // Half the stitches to the inch: the design measures twice as much.
    EXPECT_NE(sizeAfter, sizeBefore);
}

// The size texts of the dialog, worked by hand for a used area 28 cells
// across and 14 down at 14 stitches to the inch, split 2 x 1: the design is
// 28 / 14 = 2 by 14 / 14 = 1 inches; a section is (28 + 2 - 1) / 2 = 14
// cells across (1 inch) and 14 down, plus 3 rows for the join markers when
// joins are marked: 17 / 14 = 1.21 inches. In centimetres: 2 x 2.54 = 5.08,
// 1 x 2.54 = 2.54 and 17 / 14 x 2.54 = 3.084.
TEST_F(ShellTest, SaveAsMachineFormatShowsDesignAndSectionSizes)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    document->SetCellAt(3, 2, CCell(1));
    document->SetCellAt(30, 15, CCell(1));
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(GetActiveDesignUsedArea(&left, &top, &right, &bottom));
    ASSERT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({3, 2, 31, 16}));
    document->GetMachineOutputSettings().SetSectionsAcross(2);
    document->GetMachineOutputSettings().SetMarkSectionJoins(TRUE);
    FileDialogAnswers files; // cancelled: nothing is written
    ModalRecorder recorder(files.Hook());
    std::string design, joined, unjoined;
    ScopedModalHook dialog(DriveDialog(428, [&](HWND window) {
        SetDlgItemText(window, 2137, "14");
        design = DialogItemText(window, 2547);
        joined = DialogItemText(window, 2548);
        CheckDlgButton(window, 2546, BST_UNCHECKED);
        SendMessage(window, WM_COMMAND, MAKEWPARAM(2546, BN_CLICKED), (LPARAM)GetDlgItem(window, 2546));
        unjoined = DialogItemText(window, 2548);
    }));
    for (int metric : {0, 1}) {
        SCOPED_TRACE(metric);
        SetMetric(metric);
        ASSERT_TRUE(Choose(4377));
        EXPECT_EQ(design, metric ? "Design Size: 5.08 cm x 2.54 cm" : "Design Size: 2 ins x 1 ins");
        EXPECT_EQ(joined, metric ? "Maximum Section Size: 2.54 cm x 3.08 cm" : "Maximum Section Size: 1 ins x 1.21 ins");
        EXPECT_EQ(unjoined, metric ? "Maximum Section Size: 2.54 cm x 2.54 cm" : "Maximum Section Size: 1 ins x 1 ins");
        document->GetMachineOutputSettings().SetMarkSectionJoins(TRUE);
    }
}

// Help in Reduce Jumps shows the help of the command that opened it.
TEST_F(ShellTest, ReduceJumpsHelpShowsItsHelp)
{
    ASSERT_TRUE(Choose(4093));
    ExpectMessageBox help("Help is not installed.\n\nThe help pages of this program are not part of this installation.",
                          IDOK);
    ScopedModalHook dialog(DriveDialog(478, [](HWND window) {
        SendMessage(window, WM_COMMAND, MAKEWPARAM(9, BN_CLICKED), (LPARAM)GetDlgItem(window, 9));
    }));
    ASSERT_TRUE(Choose(4528));
    EXPECT_EQ(help.Seen().size(), 1u);
}

// The PCS header's 16 colour entries (red, green, blue, 0 from byte 4):
// the colours used, in the order first used, then the palette's colour of
// the entry's own number. Colour n is shown here as (10 n, 200 - n, n + 5).
// Colours 3 then 1: entries 3, 1, then palette colours 2 to 15. Twenty
// colours 20 down to 1: the first sixteen, 20 to 5.
TEST_F(ShellTest, PcsHeaderListsTheColoursUsedThenThePalettes)
{
    ASSERT_TRUE(Choose(4093));
    ASSERT_TRUE(SetPaletteColourCount(20, FALSE));
    for (int n = 1; n <= 20; ++n)
        SetPaletteColourRgb(n, 10 * n, 200 - n, n + 5);
    const struct {
        const char* name;
        std::vector<int> used;
        std::vector<int> entries;
    } cases[] = {
        {"two.pcs", {3, 1}, {3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"twenty.pcs", {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5}},
    };
    for (const auto& c : cases) {
        const std::string path = TestProgramFolder() + "/" + c.name;
        {
            CPcsWriter writer(path.c_str());
            writer.BeginFile();
            for (int colour : c.used) {
                writer.WriteColourChange(colour);
                writer.WriteStitch(colour, 5);
            }
            writer.EndFile();
            ASSERT_TRUE(writer.Close());
        }
        const std::string bytes = ReadFileBytes(path);
        ASSERT_GT(bytes.size(), 70u) << c.name;
        for (size_t i = 0; i < 16; ++i) {
            const int n = c.entries[i];
            const std::string expected{(char)(10 * n), (char)(200 - n), (char)(n + 5), '\0'};
            EXPECT_EQ(bytes.substr(4 + 4 * i, 4), expected) << c.name << " entry " << i;
        }
        EXPECT_EQ((int)(unsigned char)bytes[68], (int)c.used.size()) << c.name;
    }
}
