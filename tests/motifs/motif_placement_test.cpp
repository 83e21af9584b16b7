// Placing the current motif from the menus: Insert Design reads any design
// into it and places a copy at each click; Draw Border chooses from the
// border library; Motif Border Settings sets the step and whether copies
// stay objects; the rubber band of a motif shape outlines the copies it
// would place; copies in bead designs go to design points.
#include "tools/frame_tool_fixture.h"

#include "chart/chart_item.h"
#include "document/active_design.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "foundation/view_settings.h"
#include "lines/line_segment.h"
#include "motifs/border_generator.h"
#include "motifs/current_motif.h"
#include "motifs/fill_dialog_test_support.h"
#include "motifs/motif_border_settings_dlg.h"
#include "motifs/motif_files.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/file_dialog.h"
#include "platform/windows/window_capture.h"
#include "support/file_bytes.h"
#include "support/modal_expectations.h"
#include "tools/tool_feedback.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kInsertDesign = 4097;
constexpr int kBrowseInsertDesign = 4252;
constexpr int kDrawBorder = 4381;
constexpr int kMotifBorderSettingsCommand = 4434;
constexpr int kMotifLines = 4037;
constexpr int kUndoPlacement = 4144;
constexpr UINT kLibraryBrowser = 250;

class MotifPlacementTest : public FrameToolTest {
protected:
    void SetUp() override
    {
        FrameToolTest::SetUp();
        distance = GetMotifBorderDistance();
        asObjects = GetMotifBorderAsObjects();
        replaceLines = GetReplaceBackStitch();
    }
    void TearDown() override
    {
        SetMotifBorderDistance(distance);
        SetMotifBorderAsObjects(asObjects);
        SetReplaceBackStitch(replaceLines);
        FrameToolTest::TearDown();
    }
    // The next file dialog chooses the file and records what it asked.
    void AnswerFileDialogWith(const std::string& chosen)
    {
        fileDialog = std::make_unique<ScopedModalHook>([this, chosen](const ModalRequest& request)
                                                           -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::FileDialog)
                return std::nullopt;
            auto* file = static_cast<FileDialogRequest*>(request.data);
            titles.push_back(file->title);
            if (chosen.empty())
                return IDCANCEL;
            file->chosen = {WindowsPathFromNative(chosen)};
            return IDOK;
        });
    }
    // A 4 x 3 design file with colour 2 in its top-left cell and colour 3
    // in its bottom-right one, written from the active design.
    std::string WriteSmallDesign()
    {
        const int width = doc->GetWidth(), height = doc->GetHeight();
        SetActiveDesignSize(4, 3);
        doc->SetCellAt(0, 0, CCell(2));
        doc->SetCellAt(3, 2, CCell(3));
        const std::string file = TestProgramFolder() + "/small.wxs";
        EXPECT_TRUE(WriteDesignFile(WindowsPathFromNative(file).c_str()));
        doc->SetCellAt(0, 0, CCell());
        doc->SetCellAt(3, 2, CCell());
        SetActiveDesignSize(width, height);
        return file;
    }
    // A motif of width x height cells with colour 2 in its top-left cell.
    void UseMotif(int width, int height)
    {
        CDesign* motif = doc->Clone();
        motif->AllocateGrid(width, height);
        motif->SetCellAt(0, 0, CCell(2));
        ReplaceFloatingCopy(motif);
    }
    // A motif shape command as the library browser sends it: with the
    // motif chosen there, no file is asked for.
    void DrawWithCurrentMotif(int command)
    {
        SetMotifFromLibraryFlag(TRUE);
        Command(command);
        SetMotifFromLibraryFlag(FALSE);
    }
    std::vector<std::pair<int, int>> ObjectPlaces()
    {
        std::vector<std::pair<int, int>> places;
        for (int i = 0; i < doc->GetObjectCount(); i++)
            places.push_back({doc->GetObjectX(i), doc->GetObjectY(i)});
        return places;
    }
    std::vector<std::pair<int, int>> PositionCells(const std::vector<CShortPoint>& positions)
    {
        std::vector<std::pair<int, int>> cells;
        for (const CShortPoint& p : positions)
            cells.push_back({view->PixelToCellX(p.x), view->PixelToCellY(p.y)});
        return cells;
    }

    std::unique_ptr<ScopedModalHook> fileDialog;
    std::vector<std::string> titles;
    int distance = 1, asObjects = 1, replaceLines = 0;
};

TEST_F(MotifPlacementTest, InsertDesignPlacesTheChosenDesignAtEachClick)
{
    const std::string file = WriteSmallDesign();
    AnswerFileDialogWith(file);
    Command(kInsertDesign);
    ASSERT_EQ(titles, std::vector<std::string>{"Open"});
    ASSERT_NE(GetCurrentMotif(), nullptr);
    EXPECT_EQ(GetCurrentMotif()->GetWidth(), 4);
    EXPECT_EQ(GetCurrentMotif()->GetHeight(), 3);
    ASSERT_EQ(GetCurrentToolId(), 92);
    // The user's designs are as they were: no second document stays.
    EXPECT_EQ(GetActiveDocument(), doc);
    Click(20, 10);
    EXPECT_EQ(ObjectPlaces(), (std::vector<std::pair<int, int>>{{20, 10}}));
    EXPECT_EQ(Shown(20, 10), CCell(2));
    EXPECT_EQ(Shown(23, 12), CCell(3));
    EXPECT_EQ(Shown(21, 10), CCell());
    // The insertion is one undo step.
    Command(kUndoPlacement);
    EXPECT_EQ(doc->GetObjectCount(), 0);
    EXPECT_EQ(Shown(20, 10), CCell());
}

// A design file holding an item (a 2 x 1 chart of colour 4 placed at
// (1, 1)) is inserted with the item fixed into the motif's cells: the
// motif holds no items, and its cells (1, 1) and (2, 1) take colour 4
// beside the file's own colours 2 and 3.
TEST_F(MotifPlacementTest, InsertDesignFixesTheItemsOfTheChosenDesignIntoTheMotif)
{
    CChart item;
    item.AllocateGrid(2, 1);
    item.SetCellAt(0, 0, CCell(4));
    item.SetCellAt(1, 0, CCell(4));
    doc->AddObject(1, 1, new CObjectChart(item), 0, 1);
    const std::string file = WriteSmallDesign();
    doc->DeleteObject(0);
    AnswerFileDialogWith(file);
    Command(kInsertDesign);
    CDesign* motif = GetCurrentMotif();
    ASSERT_NE(motif, nullptr);
    EXPECT_EQ(motif->GetObjectCount(), 0);
    EXPECT_EQ(*motif->GetCellAt(0, 0), CCell(2));
    EXPECT_EQ(*motif->GetCellAt(1, 1), CCell(4));
    EXPECT_EQ(*motif->GetCellAt(2, 1), CCell(4));
    EXPECT_EQ(*motif->GetCellAt(3, 2), CCell(3));
}

TEST_F(MotifPlacementTest, InsertDesignReadsAnOldMotifFileToo)
{
    // Version 4, 2 x 1 cells: part A = 2 alone (the top half), then a
    // full cell of colour 1.
    const std::string old = TestProgramFolder() + "/old_insert.wsy";
    const unsigned char bytes[] = {4, 0, 2, 0, 1, 0, 2, 0, 0, 0, 1, 1, 1, 1};
    WriteFileBytes(old, std::string((const char*)bytes, sizeof bytes));
    AnswerFileDialogWith(old);
    Command(kInsertDesign);
    ASSERT_NE(GetCurrentMotif(), nullptr);
    EXPECT_EQ(GetCurrentMotif()->GetWidth(), 2);
    EXPECT_EQ(*GetCurrentMotif()->GetCellAt(0, 0), CCell(2, 2, 0, 0));
    EXPECT_EQ(*GetCurrentMotif()->GetCellAt(1, 0), CCell(1));
    EXPECT_EQ(GetCurrentToolId(), 92);
}

TEST_F(MotifPlacementTest, InsertDesignReadsAnotherProgramsChartWithoutAWindow)
{
    // A chart of the plain PAT layout, 3 x 2, built byte by byte: a
    // 264-byte header (height at 1, width at 3, no lines at 7), 100 colour
    // records of 37 bytes (colour 5 is RGB 50, 0, 0), then per row
    // (count, colour - 1) pairs: row 0 three cells of colour 5, row 1
    // three of colour 1; a second plane of part stitches with none; no
    // quarter fills or knots.
    std::string pat(264, '\0');
    pat[1] = 2;
    pat[3] = 3;
    for (int i = 0; i < 100; ++i) {
        std::string record(37, '\0');
        if (i == 4) {
            record[0] = 50;
            record.replace(10, 4, "Rose");
        }
        pat += record;
    }
    pat += std::string("\x03\x04\x03\x00", 4);
    pat += std::string("\x03\x00\x03\x00", 4);
    pat += std::string(4, '\0');
    const std::string chart = TestProgramFolder() + "/other.pat";
    WriteFileBytes(chart, pat);
    const int documents = doc->GetDocTemplate()->GetDocumentCount();
    AnswerFileDialogWith(chart);
    Command(kInsertDesign);
    ASSERT_NE(GetCurrentMotif(), nullptr);
    EXPECT_EQ(GetCurrentMotif()->GetWidth(), 3);
    EXPECT_EQ(GetCurrentMotif()->GetHeight(), 2);
    // The motif takes the chart's colours among the user's design's own,
    // so they are known by their RGB.
    CDesign* motif = GetCurrentMotif();
    const int rose = motif->GetCellAt(0, 0)->GetQuarter(0), black = motif->GetCellAt(0, 1)->GetQuarter(0);
    EXPECT_EQ(motif->GetCurrentSchemeRgb(rose), RGB(50, 0, 0));
    EXPECT_EQ(motif->GetCurrentSchemeRgb(black), RGB(0, 0, 0));
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(*motif->GetCellAt(x, 0), CCell(rose)) << x;
        EXPECT_EQ(*motif->GetCellAt(x, 1), CCell(black)) << x;
    }
    EXPECT_EQ(GetCurrentToolId(), 92);
    // No design window was opened for the chart, and the user's design is
    // the active one still.
    EXPECT_EQ(doc->GetDocTemplate()->GetDocumentCount(), documents);
    EXPECT_EQ(GetActiveDocument(), doc);
}

TEST_F(MotifPlacementTest, BrowseInsertDesignAsksInTheProgramsBrowser)
{
    UseMotif(2, 2);
    std::vector<int> shown;
    ModalRecorder browser([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        shown.push_back((int)request.id);
        return IDCANCEL;
    });
    Command(kBrowseInsertDesign);
    EXPECT_EQ(shown, std::vector<int>{4740});
    EXPECT_EQ(GetCurrentMotif(), nullptr);
}

TEST_F(MotifPlacementTest, AFileThatDoesNotLoadIsReportedAndLeavesNoMotif)
{
    UseMotif(2, 2);
    const std::string bad = TestProgramFolder() + "/broken.wxs";
    WriteFileBytes(bad, std::string("\x0a\x00garbage", 9));
    AnswerFileDialogWith(bad);
    {
        ExpectMessageBox box("Could not load file " + WindowsPathFromNative(bad) + "!", IDOK);
        Command(kInsertDesign);
    }
    EXPECT_EQ(GetCurrentMotif(), nullptr);
    EXPECT_NE(GetCurrentToolId(), 92);
    // Cancel leaves none either.
    UseMotif(2, 2);
    AnswerFileDialogWith("");
    Command(kInsertDesign);
    EXPECT_EQ(GetCurrentMotif(), nullptr);
    EXPECT_EQ(doc->GetObjectCount(), 0);
}

TEST_F(MotifPlacementTest, DrawBorderChoosesFromTheBorderLibrary)
{
    DialogScript script;
    script.On(kLibraryBrowser, nullptr, IDCANCEL);
    Command(kDrawBorder);
    EXPECT_EQ(script.Seen(), std::vector<UINT>{kLibraryBrowser});
    EXPECT_NE(GetCurrentToolId(), 135);
}

// Draw Repeat on the Border toolbar asks for a repeat file under the
// title "Open Motif", names the undo step and places the repeat where the
// user clicks: a 2 x 1 repeat with a full stitch in its left cell, clicked at
// (10, 6), becomes an object there. Cancel starts nothing.
TEST_F(MotifPlacementTest, DrawRepeatPlacesTheChosenRepeatFile)
{
    const std::string file = TestProgramFolder() + "/tile.rpt";
    {
        CDesign repeat;
        repeat.AllocateGrid(2, 1);
        repeat.SetCellAt(0, 0, CCell(1));
        CStream* stream = OpenStream(WindowsPathFromNative(file).c_str(), 0x11, FALSE);
        ASSERT_NE(stream, nullptr);
        ASSERT_TRUE(WriteMotifStream(stream, &repeat));
        CloseStream(stream);
    }
    AnswerFileDialogWith("");
    Command(4486);
    EXPECT_EQ(titles, std::vector<std::string>{"Open Motif"});
    EXPECT_NE(GetCurrentToolId(), 135);
    AnswerFileDialogWith(file);
    Command(4486);
    EXPECT_EQ(std::string((const char*)doc->GetStep(doc->GetCurrentStep()).name), "Draw Repeat");
    ASSERT_EQ(GetCurrentToolId(), 135);
    ASSERT_NE(GetCurrentMotif(), nullptr);
    EXPECT_EQ(GetCurrentMotif()->GetWidth(), 2);
    Click(10, 6);
    EXPECT_EQ(ObjectPlaces(), (std::vector<std::pair<int, int>>{{10, 6}}));
    // Its coloured left cell lands on the click, its empty right one after.
    EXPECT_TRUE(Shown(10, 6).IsUniform() && Shown(10, 6) != CCell());
    EXPECT_EQ(Shown(11, 6), CCell());
}

TEST_F(MotifPlacementTest, ABorderFileWithAPathIsReadAndPlacingStarts)
{
    // A border file is the generator's chunks; one that cannot be opened
    // gives an empty path and starts nothing.
    EXPECT_EQ(OpenBorderFile(-1, (TestProgramFolder() + "/none.bdr").c_str(), TRUE), CString());
    EXPECT_NE(GetCurrentToolId(), 135);
    const std::string file = TestProgramFolder() + "/corners.bdr";
    {
        CBorderGenerator border;
        border.SetStyle(BORDER_CORNERS);
        border.SetRepeatsAcross(3);
        CStream* stream = OpenStream(file.c_str(), 0x11, FALSE);
        ASSERT_NE(stream, nullptr);
        border.Save(stream);
        CloseStream(stream);
    }
    UseMotif(3, 3);
    EXPECT_EQ(OpenBorderFile(-1, file.c_str(), TRUE), CString(file.c_str()));
    ASSERT_NE(GetCurrentBorder(), nullptr);
    EXPECT_EQ(GetCurrentBorder()->GetStyle(), BORDER_CORNERS);
    EXPECT_EQ(GetCurrentBorder()->GetRepeatsAcross(), 3);
    EXPECT_EQ(GetCurrentToolId(), 135);
}

TEST_F(MotifPlacementTest, MotifBorderSettingsKeepsWhatOkWrites)
{
    SetMotifBorderDistance(1);
    SetMotifBorderAsObjects(1);
    std::string shown;
    bool checked = false;
    DialogScript script;
    script.On(IDD_MOTIF_BORDER_SETTINGS, [&](HWND dialog) {
        char text[32] = "";
        GetDlgItemText(dialog, MOTIF_BORDER_DISTANCE, text, sizeof text);
        shown = text;
        checked = IsChecked(dialog, MOTIF_BORDER_AS_OBJECTS);
        TypeIntoField(dialog, MOTIF_BORDER_DISTANCE, "-20");
        SimulateClick(GetDlgItem(dialog, MOTIF_BORDER_AS_OBJECTS));
    });
    Command(kMotifBorderSettingsCommand);
    EXPECT_EQ(shown, "1");
    EXPECT_TRUE(checked);
    EXPECT_EQ(GetMotifBorderDistance(), -20);
    EXPECT_EQ(GetMotifBorderAsObjects(), 0);
    // Cancel writes nothing; the edit takes a distance beyond the spin's.
    script.On(
        IDD_MOTIF_BORDER_SETTINGS, [&](HWND dialog) { TypeIntoField(dialog, MOTIF_BORDER_DISTANCE, "7"); },
        IDCANCEL);
    Command(kMotifBorderSettingsCommand);
    EXPECT_EQ(GetMotifBorderDistance(), -20);
    script.On(IDD_MOTIF_BORDER_SETTINGS, [&](HWND dialog) { TypeIntoField(dialog, MOTIF_BORDER_DISTANCE, "150"); });
    Command(kMotifBorderSettingsCommand);
    EXPECT_EQ(GetMotifBorderDistance(), 150);
    // A distance wider than any design (the largest side is 16383 cells)
    // is refused with the range message and the dialog stays open; 65535
    // once made a 1-cell motif's step 65536, which wrapped to 0.
    {
        ExpectMessageBox box("Please enter an integer between -16383 and 16383.", IDOK);
        script.On(IDD_MOTIF_BORDER_SETTINGS,
                  [&](HWND dialog) { TypeIntoField(dialog, MOTIF_BORDER_DISTANCE, "65535"); });
        Command(kMotifBorderSettingsCommand);
    }
    EXPECT_EQ(GetMotifBorderDistance(), 150);
    script.On(IDD_MOTIF_BORDER_SETTINGS,
              [&](HWND dialog) { TypeIntoField(dialog, MOTIF_BORDER_DISTANCE, "-16383"); });
    Command(kMotifBorderSettingsCommand);
    EXPECT_EQ(GetMotifBorderDistance(), -16383);
}

TEST_F(MotifPlacementTest, AHugeDistanceFromTheSettingsFileStillPlacesBothEnds)
{
    // The settings file may hold any number. A 1 x 1 motif with distance
    // 65535 made the 16-bit step 65536 = 0 and the line divided by it.
    // Kept within a design's side the step is 1 + 16383 = 16384, wider
    // than the 6-cell line, so n = 1: one copy at each end (worked from
    // the line rule: n = 6 / 16384 = 0, raised to 1). The copy's top-left
    // is the centre less half the step, 8192 cells up and left: off the
    // design, beyond what a 16-bit view position holds, so the copies stay
    // up and left of the design rather than wrapping back onto it.
    SetMotifBorderDistance(65535);
    UseMotif(1, 1);
    DrawWithCurrentMotif(kMotifLines);
    Click(20, 20);
    Click(26, 20);
    const auto places = ObjectPlaces();
    ASSERT_EQ(places.size(), 2u);
    for (const auto& [x, y] : places) {
        EXPECT_LT(x, 0);
        EXPECT_LT(y, 0);
    }
}

TEST_F(MotifPlacementTest, CopiesStampedIntoTheGridWhenNotLeftAsObjects)
{
    // Distance -20 with a 10 x 10 motif: the step is raised to 1, so a
    // line of 6 cells gets 7 copies, stamped into the grid.
    SetMotifBorderDistance(-20);
    SetMotifBorderAsObjects(0);
    UseMotif(10, 10);
    DrawWithCurrentMotif(kMotifLines);
    Click(20, 20);
    Click(26, 20);
    EXPECT_EQ(doc->GetObjectCount(), 0);
    // Each copy's top-left cell (colour 2) lies on the line itself.
    for (int x = 20; x <= 26; x++)
        EXPECT_EQ(*doc->GetCellAt(x, 20), CCell(2)) << x;
    EXPECT_EQ(*doc->GetCellAt(27, 20), CCell());
    // A single click of the motif tool still adds an object.
    StartMotifPlacement();
    Click(40, 40);
    EXPECT_EQ(ObjectPlaces(), (std::vector<std::pair<int, int>>{{40, 40}}));
}

TEST_F(MotifPlacementTest, ACopyTakesThePlaceOfTheLinesUnderItWhenAsked)
{
    SetReplaceBackStitch(1);
    UseMotif(4, 4);
    // A line inside where the second copy will lie, one outside all.
    doc->AddLine(CLineSegment(CShortPoint(2 * 9, 2 * 9), CShortPoint(2 * 10, 2 * 9), 3, FALSE));
    doc->AddLine(CLineSegment(CShortPoint(2 * 40, 2 * 40), CShortPoint(2 * 41, 2 * 40), 3, FALSE));
    DrawWithCurrentMotif(kMotifLines);
    // Steps of 5: copies at top-left (3, 8), (8, 8), (13, 8).
    Click(5, 10);
    Click(15, 10);
    EXPECT_EQ(ObjectPlaces(), (std::vector<std::pair<int, int>>{{3, 8}, {8, 8}, {13, 8}}));
    ASSERT_EQ(doc->GetLineCount(), 1);
    CLineSegment kept;
    doc->GetLine(&kept, 0);
    EXPECT_EQ(kept.GetStartHalf(), CShortPoint(80, 80));
}

TEST_F(MotifPlacementTest, TheRubberBandOutlinesEachCopyOnce)
{
    UseMotif(4, 4);
    // A line from a cell to itself places two copies; the band shows one.
    TrackMotifLine(CShortPoint((short)Px(20), (short)Px(20)), CShortPoint((short)Px(20), (short)Px(20)));
    EXPECT_EQ(PositionCells(GetMotifPositions()), (std::vector<std::pair<int, int>>{{18, 18}, {18, 18}}));
    DrawMotifPositionFeedback();
    EXPECT_TRUE(GetMotifPositions().empty());
    // A circle dragged from its centre (30, 30) to (40, 30) is tracked as
    // the full circle on the diameter (20, 30)-(40, 30), begun a quarter
    // turn on: radius 10 and steps of hypot(5, 5) give 9 steps, made 8;
    // the first copy centred on (30, 40), the next on (23, 37).
    TrackMotifArc(CShortPoint((short)Px(20), (short)Px(30)), CShortPoint((short)Px(40), (short)Px(30)),
                  CShortPoint((short)Px(20), (short)Px(30)));
    const auto cells = PositionCells(GetMotifPositions());
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells[0], std::make_pair(28, 38));
    EXPECT_EQ(cells[1], std::make_pair(21, 35));
    EXPECT_EQ(cells[4], std::make_pair(28, 18));
    DrawMotifPositionFeedback();
    // Three points on one line make no arc.
    TrackMotifArc(CShortPoint((short)Px(1), (short)Px(1)), CShortPoint((short)Px(2), (short)Px(1)),
                  CShortPoint((short)Px(3), (short)Px(1)));
    EXPECT_TRUE(GetMotifPositions().empty());
}

TEST_F(MotifPlacementTest, InABeadDesignCopiesGoToDesignPointsNotObjects)
{
    doc->SetDesignType(0x200000);
    ASSERT_EQ(doc->GetDesignType(), 0x200000);
    SetMotifBorderAsObjects(1);
    CDesign* motif = doc->Clone();
    motif->AllocateGrid(2, 2);
    motif->AddLine(CLineSegment(CShortPoint(0, 0), CShortPoint(2, 0), 3, FALSE));
    ReplaceFloatingCopy(motif);
    const int lines = doc->GetLineCount();
    PlaceMotifAt(Px(6), Px(6), TRUE, 0, 1);
    EXPECT_EQ(doc->GetObjectCount(), 0);
    EXPECT_EQ(doc->GetLineCount(), lines + 1);
}

TEST_F(MotifPlacementTest, AMotifLineBeingDrawnOutlinesTheCopiesInsteadOfTheLine)
{
    UseMotif(4, 4);
    view->InvalidateRect(nullptr, FALSE);
    view->UpdateWindow();
    Pump();
    DrawWithCurrentMotif(kMotifLines);
    Click(10, 10);
    Move(20, 10);
    Pump();
    ASSERT_TRUE(IsToolFeedbackShown());
    ToggleToolFeedback(FALSE);
    const WindowImage plain = CaptureWindow(view->m_hWnd);
    ToggleToolFeedback(TRUE);
    const WindowImage shown = CaptureWindow(view->m_hWnd);
    // Steps of 5: copies with top-left cells (8, 8), (13, 8) and (18, 8),
    // each outlined 40 pixels square from its corner.
    for (const CPoint& p : {CPoint(100, 80), CPoint(80, 100), CPoint(120, 100), CPoint(150, 80), CPoint(220, 100)})
        EXPECT_NE(shown.At(p.x, p.y), plain.At(p.x, p.y)) << p.x << "," << p.y;
    // Inside a copy and on the drag between copies nothing is drawn: the
    // line itself is not shown.
    for (const CPoint& p : {CPoint(100, 100), CPoint(125, 105), CPoint(105, 105)})
        EXPECT_EQ(shown.At(p.x, p.y), plain.At(p.x, p.y)) << p.x << "," << p.y;
    // Drawn a second time the band leaves the view as it was.
    ToggleToolFeedback(FALSE);
    EXPECT_EQ(CaptureWindow(view->m_hWnd).pixels, plain.pixels);
    ToggleToolFeedback(TRUE);
    Click(20, 10);
    EXPECT_EQ(ObjectPlaces(), (std::vector<std::pair<int, int>>{{8, 8}, {13, 8}, {18, 8}}));
}

TEST_F(MotifPlacementTest, TheLibraryFlagsComeBackFromTheSettings)
{
    UseMotif(3, 3);
    SetMotifFromLibrary(1);
    SetBorderFromLibrary(1);
    RestoreFromLibraryFlags();
    // With the flag on, Draw Motif keeps the motif and asks for no file.
    AnswerFileDialogWith("");
    EXPECT_TRUE(OpenMotifFile(0, nullptr, TRUE));
    EXPECT_TRUE(titles.empty());
    EXPECT_EQ(GetCurrentToolId(), 52);
    EXPECT_EQ(OpenRepeatFile(0, nullptr, TRUE), CString());
    EXPECT_TRUE(titles.empty());
    EXPECT_EQ(GetCurrentToolId(), 135);
    SetMotifFromLibraryFlag(FALSE);
    SetBorderFromLibraryFlag(FALSE);
    EXPECT_EQ(GetMotifFromLibrary(), 0);
    EXPECT_EQ(GetBorderFromLibrary(), 0);
    EXPECT_FALSE(OpenMotifFile(0, nullptr, TRUE));
    EXPECT_EQ(titles, std::vector<std::string>{"Open Motif"});
}

} // namespace
