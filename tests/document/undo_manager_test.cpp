#include "document/undo_manager.h"

#include "chart/cell.h"
#include "chart/chart_item.h"
#include "chart/design_snapshot.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/design_template.h"
#include "document/tavel_doc.h"
#include "document/undo_line_keeper.h"
#include "document/undo_steps.h"
#include "foundation/config_file.h"
#include "foundation/points.h"
#include "foundation/streams.h"
#include "lines/line_segment.h"
#include "palette/design_palette.h"
#include "platform/framework/frame_wnd.h"
#include "platform/windows/menu.h"
#include "platform/windows/wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class UndoManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_document.AllocateGrid(20, 20);
        SetActiveDocument(&m_document);
        ApplyUndoEnabled(TRUE);
        m_memory = GetUndoMemory();
    }
    void TearDown() override
    {
        SetUndoMemory(m_memory);
        ApplyUndoEnabled(TRUE);
        SetActiveDocument(nullptr);
    }

    // What a stitch tool does: names the step, then writes a cell.
    void Edit(const char* name, int x, int colour, BOOL newStroke = TRUE)
    {
        if (newStroke)
            ForceNewUndoStep();
        RecordUndoStep(name, FALSE);
        CCell cell(colour);
        WriteActiveDesignCellAt(x, &cell);
    }
    int CellAt(int x) { return m_document.GetCellAt(x, 0)->GetTopLeft(); }
    std::vector<int> FirstCells(int count)
    {
        std::vector<int> cells;
        for (int x = 0; x < count; ++x)
            cells.push_back(CellAt(x));
        return cells;
    }

    // With an item placed, painting goes onto a drawing sheet above it:
    // three steps, colours 1 to 3 in cells 0 to 2 of the first row.
    void PaintThreeStepsOverAnItem()
    {
        CChart motif;
        motif.AllocateGrid(3, 3);
        motif.SetCellAt(1, 1, CCell(8));
        m_document.AddObject(10, 10, new CObjectChart(motif), 0, 1);
        Edit("paint", 0, 1);
        Edit("paint", 1, 2);
        Edit("paint", 2, 3);
    }

    CTavelDoc m_document;
    int m_memory = 0;
};

TEST_F(UndoManagerTest, ARepeatedNameContinuesItsStepUnlessForced)
{
    Edit("delete", 0, 1);
    Edit("delete", 1, 2, FALSE);
    Edit("delete", 2, 3, FALSE);
    EXPECT_EQ(m_document.GetCurrentStep(), 0);
    Edit("delete", 3, 4, TRUE);
    EXPECT_EQ(m_document.GetCurrentStep(), 1);
    EXPECT_EQ(m_document.GetStep(1).name, "delete");
}

TEST_F(UndoManagerTest, UndoAndRedoRestoreTheDesignExactly)
{
    // A stitch record and a line go back with the cells.
    CStitchCell record;
    record.SetPart4(CCell(9));
    Edit("paint", 0, 1);
    Edit("paint", 1, 2);
    m_document.SetStitchCellAt(5, 5, record);
    m_document.AddLine(CLineSegment(CShortPoint(0, 0), CShortPoint(4, 4), 3, FALSE));
    Edit("paint", 2, 3);
    ASSERT_EQ(FirstCells(3), (std::vector<int>{1, 2, 3}));

    UndoToStep(-1);
    EXPECT_EQ(FirstCells(3), (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(m_document.GetStitchCellAt(5, 5));
    EXPECT_EQ(m_document.GetLineCount(), 1);
    EXPECT_TRUE(m_document.CanRedo());

    UndoToStep(-1);
    EXPECT_EQ(FirstCells(3), (std::vector<int>{1, 0, 0}));
    EXPECT_FALSE(m_document.GetStitchCellAt(5, 5));
    EXPECT_EQ(m_document.GetLineCount(), 0);

    RedoUndoStep();
    RedoUndoStep();
    EXPECT_EQ(FirstCells(3), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(m_document.GetStitchCellAt(5, 5));
    EXPECT_FALSE(m_document.CanRedo());
    // Nothing left to redo: a further request changes nothing.
    RedoUndoStep();
    EXPECT_EQ(FirstCells(3), (std::vector<int>{1, 2, 3}));
}

// What Save would write of the document: its full image.
std::vector<BYTE> UndoTestSavedBytes(CTavelDoc& document)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    document.WriteDesign(stream);
    std::vector<BYTE> bytes((size_t)GetStreamLength(stream));
    RewindStream(stream);
    ReadBytes(stream, bytes.data(), (int)bytes.size());
    CloseStream(stream);
    return bytes;
}

TEST_F(UndoManagerTest, StepsOfLinesStitchesOrBothComeBackExactly)
{
    CChart motif;
    motif.AllocateGrid(3, 3);
    m_document.AddObject(10, 10, new CObjectChart(motif), 0, 1);
    // The drawing sheet that edits go to from now on is made first.
    CCell first(9);
    WriteActiveDesignCellAt(19, &first);
    m_document.SetChanged(TRUE);
    ASSERT_EQ(m_document.GetObjectCount(), 2);
    auto lineCounts = [this] {
        std::vector<std::uint64_t> counts{m_document.GetOwnLines()->GetChangeCount()};
        for (int i = 0; i < m_document.GetObjectCount(); ++i)
            counts.push_back(m_document.GetObject(i)->GetOwnLines()->GetChangeCount());
        return counts;
    };
    const CLineSegment lineA(CShortPoint(0, 0), CShortPoint(4, 4), 3, FALSE);
    const CLineSegment lineB(CShortPoint(2, 7), CShortPoint(9, 7), 5, FALSE);
    const CLineSegment itemLine(CShortPoint(0, 0), CShortPoint(2, 1), 6, FALSE);
    enum { kLines = 1, kCells = 2 };
    struct StepCase {
        const char* name;
        int changes;
        int lineCount; // the design's lines and its item's after the step
    };
    const StepCase steps[] = {
        {"line", kLines, 1},  {"paint", kCells, 1},        {"both", kLines | kCells, 2},
        {"erase", kLines, 1}, {"item line", kLines, 2},    {"paint", kCells, 2},
    };
    std::vector<std::vector<BYTE>> images{UndoTestSavedBytes(m_document)};
    for (int i = 0; i < 6; ++i) {
        ForceNewUndoStep();
        RecordUndoStep(steps[i].name, FALSE);
        if (i == 0)
            m_document.AddLine(lineA);
        if (i == 2)
            m_document.AddLine(lineB);
        if (i == 3)
            m_document.DeleteLine(0);
        if (i == 4)
            m_document.GetObject(0)->AddLine(itemLine);
        if (steps[i].changes & kCells) {
            CCell cell(i + 1);
            WriteActiveDesignCellAt(i, &cell);
        }
        m_document.SetChanged(TRUE);
        ASSERT_EQ(m_document.GetLineCount(), steps[i].lineCount) << i;
        images.push_back(UndoTestSavedBytes(m_document));
    }
    // Step i holds the design before edit i: a step after an edit of
    // stitches alone shares every line list with the one before it.
    for (int i = 1; i < 6; ++i) {
        const CKeptLineLists* kept[2] = {FindSnapshotLines(m_document.GetStep(i - 1).snapshot.get()),
                                         FindSnapshotLines(m_document.GetStep(i).snapshot.get())};
        ASSERT_TRUE(kept[0] && kept[1]) << i;
        const CKeptLineLists& before = *kept[0];
        const CKeptLineLists& after = *kept[1];
        ASSERT_EQ(before.size(), after.size()) << i;
        bool shared = true;
        for (size_t k = 0; k < before.size(); ++k)
            shared = shared && before[k].blocks == after[k].blocks;
        EXPECT_EQ(shared, !(steps[i - 1].changes & kLines)) << i;
    }

    for (int back = 5; back >= 0; --back) {
        std::vector<std::uint64_t> linesBefore = lineCounts();
        UndoToStep(-1);
        EXPECT_EQ(UndoTestSavedBytes(m_document), images[(size_t)back]) << back;
        // Undoing an edit of stitches alone leaves the lines untouched.
        if (!(steps[back].changes & kLines)) {
            EXPECT_EQ(lineCounts(), linesBefore) << back;
        }
    }
    EXPECT_EQ(m_document.GetLineCount(), 0);
    EXPECT_EQ(m_document.GetObject(0)->GetLineCount(), 0);
    for (int forward = 1; forward <= 6; ++forward) {
        RedoUndoStep();
        EXPECT_EQ(UndoTestSavedBytes(m_document), images[(size_t)forward]) << forward;
    }
    // Line B on the drawing sheet, and the item's own line.
    EXPECT_EQ(m_document.GetLineCount(), 2);
    EXPECT_EQ(m_document.GetObject(0)->GetLineCount(), 1);
    EXPECT_EQ(m_document.GetObject(1)->GetLineCount(), 1);
}

TEST_F(UndoManagerTest, ItemsAndTheirDrawingSheetComeBack)
{
    // With an item placed, painting goes onto a drawing sheet above it.
    PaintThreeStepsOverAnItem();
    ASSERT_EQ(m_document.GetObjectCount(), 2);
    UndoToStep(-1);
    EXPECT_EQ(FirstCells(3), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(m_document.GetCellAt(11, 11)->GetTopLeft(), 8);
    UndoToStep(0);
    EXPECT_EQ(FirstCells(3), (std::vector<int>{0, 0, 0}));
    RedoUndoStep();
    RedoUndoStep();
    EXPECT_EQ(FirstCells(3), (std::vector<int>{1, 2, 0}));
    RedoUndoStep();
    EXPECT_EQ(FirstCells(3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m_document.GetObjectCount(), 2);
}

// On a design whose drawing sheet's source is large and never written,
// the first undo reads the sheet back into fresh memory rather than into
// the source's; every undo and redo after it still gives the step's cells.
TEST_F(UndoManagerTest, ALargeDrawingSheetComesBackFromItsFirstUndoOn)
{
    m_document.AllocateGrid(400, 400);
    PaintThreeStepsOverAnItem();
    ASSERT_EQ(m_document.GetObjectCount(), 2);
    for (int round = 0; round < 2; ++round) {
        UndoToStep(-1);
        EXPECT_EQ(FirstCells(3), (std::vector<int>{1, 2, 0})) << round;
        UndoToStep(-1);
        EXPECT_EQ(FirstCells(3), (std::vector<int>{1, 0, 0})) << round;
        EXPECT_EQ(m_document.GetCellAt(11, 11)->GetTopLeft(), 8) << round;
        RedoUndoStep();
        RedoUndoStep();
        EXPECT_EQ(FirstCells(3), (std::vector<int>{1, 2, 3})) << round;
    }
}

// A step whose cell mask is the one before shares what that step kept of
// it; a mask whose points or grid origin moved is kept anew.
TEST_F(UndoManagerTest, EachStepGivesBackItsOwnCellMaskAndGridOrigin)
{
    struct MaskState {
        BOOL inside34, inside56;
        int originX, originY;
    };
    auto maskNow = [this] {
        return MaskState{m_document.IsNormal(3, 4), m_document.IsNormal(5, 6), m_document.GetGridOriginX(),
                         m_document.GetGridOriginY()};
    };
    auto expectMask = [&](MaskState expected, const char* where) {
        MaskState got = maskNow();
        EXPECT_EQ(got.inside34, expected.inside34) << where;
        EXPECT_EQ(got.inside56, expected.inside56) << where;
        EXPECT_EQ(got.originX, expected.originX) << where;
        EXPECT_EQ(got.originY, expected.originY) << where;
    };
    m_document.CCellMask::Set(3, 4, FALSE);
    Edit("paint", 0, 1);
    m_document.CCellMask::Set(5, 6, FALSE);
    m_document.SetGridOriginX(2);
    Edit("paint", 1, 2);
    Edit("paint", 2, 3);
    m_document.MoveGridOrigin(0, 3);
    Edit("paint", 3, 4);
    m_document.CCellMask::Set(5, 6, TRUE);

    UndoToStep(-1);
    expectMask({FALSE, FALSE, 2, 3}, "before the fourth stroke");
    UndoToStep(-1);
    expectMask({FALSE, FALSE, 2, 0}, "before the third stroke");
    UndoToStep(-1);
    expectMask({FALSE, FALSE, 2, 0}, "before the second stroke");
    UndoToStep(-1);
    expectMask({FALSE, TRUE, 0, 0}, "before the first stroke");
    for (int i = 0; i < 4; ++i)
        RedoUndoStep();
    expectMask({FALSE, TRUE, 2, 3}, "after redoing every stroke");
    EXPECT_EQ(FirstCells(4), (std::vector<int>{1, 2, 3, 4}));
}

// A colour added after the last one between strokes: the step recorded
// with it gives it back, although every colour up to the old last one is
// the same as the step before.
TEST_F(UndoManagerTest, AColourAddedBetweenStrokesComesBackWithItsStep)
{
    m_document.SetLastColourIndex(10);
    const int added = 11;
    const COLORREF blue = RGB(0, 0, 200);
    Edit("paint", 0, 1); // recorded without the added colour
    CPaletteColour colour;
    colour.SetChartRgb(CString(), blue);
    m_document.SetColour(CString(), added, colour);
    m_document.SetLastColourIndex(added);
    m_document.SetChanged(TRUE);
    Edit("paint", 1, 2); // recorded with it
    Edit("paint", 2, 3); // recorded with it
    // Changed again after the last step, so that undoing reads the step's
    // colours back instead of keeping the design's.
    colour.SetChartRgb(CString(), RGB(200, 0, 0));
    m_document.SetColour(CString(), added, colour);
    m_document.SetChanged(TRUE);
    UndoToStep(-1);
    EXPECT_EQ(FirstCells(3), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(m_document.GetLastColourIndex(), added);
    EXPECT_EQ(m_document.GetPalette(0)->GetEntry(added).GetChartRgb(CString()), blue);
}

// A stroke that also changed a part of the document outside its cells:
// the Undo right after it keeps the stroke as the step to redo and puts
// back the step before; parts the stroke left alone need no reading, but
// the changed one must come back, and come again with Redo. The expected
// images are what Save wrote before and after each edit; the values are
// the ones set by hand here.
TEST_F(UndoManagerTest, UndoAfterAStrokeBringsBackWhatElseItChanged)
{
    struct PartCase {
        const char* part;
        std::function<void(CTavelDoc&)> change;
        std::function<std::string(CTavelDoc&)> value;
        std::string before, after;
    };
    auto number = [](double value) { return std::to_string(value); };
    const PartCase cases[] = {
        {"full stitch", [](CTavelDoc& d) { d.SetFullStitchName("Half Stitch"); },
         [](CTavelDoc& d) { return std::string(d.GetFullStitchName().GetString()); }, "Cross Stitch", "Half Stitch"},
        {"designer", [](CTavelDoc& d) { d.SetDesigner("A. Stitcher"); },
         [](CTavelDoc& d) { return std::string(d.GetDesigner().GetString()); }, "", "A. Stitcher"},
        {"key columns", [](CTavelDoc& d) { d.GetPrintSettings().SetKeyColumns(7); },
         [](CTavelDoc& d) { return std::to_string(d.GetPrintSettings().GetKeyColumns()); }, "1", "7"},
        {"colour 3",
         [](CTavelDoc& d) {
             CPaletteColour colour;
             colour.SetChartRgb(CString(), RGB(10, 20, 30));
             d.SetColour(CString(), 3, colour);
         },
         [](CTavelDoc& d) { return std::to_string(d.GetColour(CString(), 3).GetChartRgb(CString())); }, "",
         std::to_string(RGB(10, 20, 30))},
        {"garment bust", [](CTavelDoc& d) { d.GetProfile()->SetBust(41.5); },
         // Kept in inches; the user's unit here is the centimetre.
         [number](CTavelDoc& d) { return number(d.GetProfile()->GetBust()); }, "", number(41.5 / 2.54)},
    };
    // A garment design, with the cells the strokes repaint stitched before
    // in colours that stay in use: the strokes leave the design's extents
    // and its record of used colours as they were.
    m_document.SetDesignType(0x800000);
    for (int cell = 0; cell < 10; ++cell)
        Edit("paint", cell, 2, FALSE);
    Edit("paint", 19, 4, FALSE);
    m_document.SetChanged(TRUE);
    int x = 0;
    for (const PartCase& c : cases) {
        ForceNewUndoStep();
        RecordUndoStep("paint", FALSE);
        const std::string old = c.value(m_document);
        if (!c.before.empty()) {
            ASSERT_EQ(old, c.before) << c.part;
        }
        const std::vector<BYTE> before = UndoTestSavedBytes(m_document);
        CCell cell(4);
        WriteActiveDesignCellAt(x, &cell);
        c.change(m_document);
        m_document.SetChanged(TRUE);
        ASSERT_EQ(c.value(m_document), c.after) << c.part;
        const std::vector<BYTE> after = UndoTestSavedBytes(m_document);
        ASSERT_NE(before, after) << c.part;

        UndoToStep(-1);
        EXPECT_EQ(c.value(m_document), old) << c.part;
        EXPECT_EQ(CellAt(x), 2) << c.part;
        EXPECT_EQ(UndoTestSavedBytes(m_document), before) << c.part;
        RedoUndoStep();
        EXPECT_EQ(c.value(m_document), c.after) << c.part;
        EXPECT_EQ(CellAt(x), 4) << c.part;
        EXPECT_EQ(UndoTestSavedBytes(m_document), after) << c.part;
        ++x;
    }
}

// Undo steps share the machine sequence's published values (jumps, colour
// changes, stitch count) instead of writing them, hundreds of thousands of
// jumps on a big design: each step still gives back its own, as the full
// saved bytes show, until the background pass collects again.
TEST_F(UndoManagerTest, EachStepGivesBackItsOwnMachineSequence)
{
    auto collect = [&] {
        m_document.Restart(TRUE);
        while (m_document.RunIdleStep()) {
        }
    };
    // The stroke below stays inside the stitched extents and paints a
    // colour in use, so that the design's own part of the image is the
    // same and the undo reads only the parts that differ.
    m_document.SetCellAt(0, 0, CCell(1));
    m_document.SetCellAt(5, 5, CCell(2));
    m_document.SetCellAt(19, 19, CCell(2));
    collect();
    const CStitchSegmentList before = m_document.GetJumpSegments();
    const int stitchesBefore = m_document.GetStitchCount();
    ASSERT_FALSE(before.empty());
    const std::vector<BYTE> savedBefore = UndoTestSavedBytes(m_document);

    // A stroke apart from the other cells of its colour: one more jump.
    Edit("paint", 12, 1);
    m_document.SetChanged(TRUE);
    collect();
    const CStitchSegmentList after = m_document.GetJumpSegments();
    ASSERT_NE(after, before);
    ASSERT_GT(m_document.GetStitchCount(), stitchesBefore);
    const std::vector<BYTE> savedAfter = UndoTestSavedBytes(m_document);

    UndoToStep(-1);
    EXPECT_EQ(m_document.GetJumpSegments(), before);
    EXPECT_EQ(m_document.GetStitchCount(), stitchesBefore);
    EXPECT_EQ(UndoTestSavedBytes(m_document), savedBefore);
    RedoUndoStep();
    EXPECT_EQ(m_document.GetJumpSegments(), after);
    EXPECT_EQ(UndoTestSavedBytes(m_document), savedAfter);
    // Collected again, the design's values are what they were after the
    // stroke: the shared ones were never changed.
    collect();
    EXPECT_EQ(m_document.GetJumpSegments(), after);
    UndoToStep(-1);
    EXPECT_EQ(m_document.GetJumpSegments(), before);
}

// A stroke inside a work area: the Undo right after it reads the step over
// the document, which drops the work area before reading, so the work
// area's part must be read although the stroke left it alone. The values
// are set by hand: the work area is the 10 x 10 cells from (2, 0) of the
// 20 x 20 design, whose stitches span (2, 0)-(15, 0); the stroke repaints
// area cell (2, 0), inside those extents, in a colour that stays in use,
// so that the design's own part is the same before and after it.
TEST_F(UndoManagerTest, UndoAfterAStrokeInAWorkAreaKeepsTheWorkArea)
{
    m_document.SetCellAt(2, 0, CCell(2));
    m_document.SetCellAt(4, 0, CCell(2));
    m_document.SetCellAt(5, 0, CCell(4));
    m_document.SetCellAt(15, 0, CCell(5));
    m_document.SetWorkArea(2, 0, 11, 9);
    ASSERT_EQ(m_document.GetWidth(), 10);
    ASSERT_EQ(CellAt(2), 2);
    m_document.SetChanged(TRUE);

    Edit("paint", 2, 4);
    m_document.SetChanged(TRUE);
    UndoToStep(-1);
    EXPECT_EQ(CellAt(2), 2);
    ASSERT_TRUE(m_document.HasWorkArea());
    EXPECT_EQ(m_document.GetWidth(), 10);
    EXPECT_EQ(m_document.GetHeight(), 10);

    RedoUndoStep();
    EXPECT_EQ(CellAt(2), 4);
    ASSERT_TRUE(m_document.HasWorkArea());
    // Merged back, the stroke lands at design cell (4, 0) and the design
    // outside the area is whole again.
    m_document.ResetWorkArea();
    ASSERT_EQ(m_document.GetWidth(), 20);
    ASSERT_EQ(m_document.GetHeight(), 20);
    EXPECT_EQ(FirstCells(6), (std::vector<int>{0, 0, 2, 0, 4, 4}));
    EXPECT_EQ(CellAt(15), 5);
}

// A step read back over colour schemes that save as its own keeps them
// only where a read would make them the same: a colour past the last one
// is not in the image, and reads back as the empty colour.
TEST_F(UndoManagerTest, AColourPastTheLastOneReadsBackEmpty)
{
    CPaletteColour red;
    red.SetChartRgb(CString(), RGB(200, 0, 0));
    m_document.SetLastColourIndex(10);
    m_document.SetColour(CString(), 5, red);
    CDesignSnapshot step;
    step.CaptureDocument(&m_document, nullptr);
    m_document.SetColour(CString(), 11, red);
    ASSERT_TRUE(step.RestoreDocument(&m_document));
    const CPaletteColour* past = m_document.ReadPalette(0)->FindEntry(11);
    EXPECT_TRUE(!past || *past == CPaletteColour());
    EXPECT_EQ(m_document.GetLastColourIndex(), 10);
    EXPECT_EQ(m_document.GetColour(CString(), 5).GetChartRgb(CString()), RGB(200, 0, 0));
}

// Colour 5 of the design's first scheme is changed between strokes; each
// step gives back the colour it was recorded with, whether the schemes it
// puts back are those the design has (kept as they are) or not (read).
TEST_F(UndoManagerTest, EachStepGivesBackItsOwnColours)
{
    auto setColour5 = [this](COLORREF rgb) {
        CPaletteColour colour;
        colour.SetChartRgb(CString(), rgb);
        m_document.SetColour(CString(), 5, colour);
        m_document.SetChanged(TRUE);
    };
    auto colour5 = [this] { return m_document.GetPalette(0)->GetEntry(5).GetChartRgb(CString()); };
    const COLORREF red = RGB(200, 0, 0), green = RGB(0, 200, 0), blue = RGB(0, 0, 200);
    setColour5(red);
    m_document.DuplicatePalette(0);
    Edit("paint", 0, 1); // recorded with red
    setColour5(green);
    Edit("paint", 1, 2); // recorded with green
    Edit("paint", 2, 3); // recorded with green

    // Only cells changed since the last step: its schemes are the
    // design's and stay where they are.
    const CDesignPalette* first = m_document.GetPalette(0);
    UndoToStep(-1);
    EXPECT_EQ(m_document.GetPalette(0), first);
    EXPECT_EQ(m_document.GetPaletteCount(), 2);
    EXPECT_EQ(colour5(), green);
    EXPECT_EQ(FirstCells(3), (std::vector<int>{1, 2, 0}));

    // A colour changed since the step: the step's colour comes back.
    RedoUndoStep();
    setColour5(blue);
    UndoToStep(-1);
    EXPECT_EQ(colour5(), green);
    EXPECT_EQ(FirstCells(3), (std::vector<int>{1, 2, 3}));
    for (int i = 0; i < 3; ++i)
        UndoToStep(-1);
    EXPECT_EQ(colour5(), red);
    EXPECT_EQ(FirstCells(3), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(m_document.GetPaletteCount(), 2);
    EXPECT_EQ(m_document.GetPalette(1)->GetEntry(5).GetChartRgb(CString()), red);
    RedoUndoStep();
    EXPECT_EQ(colour5(), green);
    for (int i = 0; i < 3; ++i)
        RedoUndoStep();
    EXPECT_EQ(colour5(), blue);
    EXPECT_EQ(FirstCells(3), (std::vector<int>{1, 2, 3}));
}

TEST_F(UndoManagerTest, ItemsReadBackInPlaceAreExactlyTheStep)
{
    CChart motif;
    motif.AllocateGrid(3, 3);
    motif.SetCellAt(1, 1, CCell(8));
    m_document.AddObject(10, 10, new CObjectChart(motif), 0, 1);
    m_document.AddObject(2, 2, new CObjectChart(motif), 0, 1);
    m_document.SetChanged(TRUE);
    ForceNewUndoStep();
    RecordUndoStep("items", FALSE);

    // The first item is selected and drawn on, with a stitch record; the
    // second gives way to a drawing sheet; a third comes.
    CStitchCell record;
    record.SetPart4(CCell(9));
    CPlacedChart* first = m_document.GetObject(0);
    first->SetSelected(1);
    first->SetCellAt(0, 0, CCell(4));
    first->SetStitchCellAt(2, 2, record);
    m_document.DeleteObject(1);
    m_document.AddObject(0, 0, new COverlayChart(20, 20), 0, 1);
    m_document.AddObject(5, 5, new CObjectChart(motif), 0, 1);
    m_document.SetChanged(TRUE);

    UndoToStep(-1);
    ASSERT_EQ(m_document.GetObjectCount(), 2);
    const int positions[2][2] = {{10, 10}, {2, 2}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CPlacedChart* item = m_document.GetObject(i);
        EXPECT_EQ(item->GetTypeId(), ITEM_TYPE_OBJECT);
        EXPECT_EQ(m_document.GetObjectX(i), positions[i][0]);
        EXPECT_EQ(m_document.GetObjectY(i), positions[i][1]);
        EXPECT_FALSE(item->IsSelected());
        ASSERT_EQ(item->GetWidth(), 3);
        EXPECT_EQ(*item->GetCellAt(1, 1), CCell(8));
        EXPECT_EQ(*item->GetCellAt(0, 0), CCell());
        EXPECT_FALSE(item->GetStitchCellAt(2, 2));
        // The source the item is turned and scaled from is the step's too.
        ASSERT_TRUE(item->GetSource());
        EXPECT_EQ(*item->GetSource()->GetCellAt(1, 1), CCell(8));
        EXPECT_EQ(*item->GetSource()->GetCellAt(0, 0), CCell());
        EXPECT_FALSE(item->GetSource()->GetStitchCellAt(2, 2));
    }
    // Redo brings the edited items back, the record and the sheet with them.
    RedoUndoStep();
    ASSERT_EQ(m_document.GetObjectCount(), 3);
    EXPECT_EQ(*m_document.GetObject(0)->GetCellAt(0, 0), CCell(4));
    EXPECT_TRUE(m_document.GetObject(0)->GetStitchCellAt(2, 2));
    EXPECT_EQ(m_document.GetObject(1)->GetTypeId(), ITEM_TYPE_SHEET);
}

// A long line list: a stroke that adds a line keeps only the list's last
// block anew; undo and redo still give back every line exactly as it was.
// An item's source is what a later turn or scaling starts from: after
// each Undo and Redo it holds the item's cells of that step, also where a
// step left the item as the one before did, and after something wrote into
// the source between two steps.
TEST_F(UndoManagerTest, AnItemsSourceHoldsTheStepsCellsThroughUndoAndRedo)
{
    CChart motif;
    motif.AllocateGrid(3, 3);
    motif.SetCellAt(1, 1, CCell(8));
    m_document.AddObject(10, 10, new CObjectChart(motif), 0, 1);
    m_document.SetChanged(TRUE);
    ForceNewUndoStep();
    RecordUndoStep("items", FALSE);
    m_document.GetObject(0)->SetCellAt(0, 0, CCell(4));
    m_document.SetChanged(TRUE);
    ForceNewUndoStep();
    RecordUndoStep("draw", FALSE);
    // This step changes the design's own cells only.
    m_document.CChart::SetCellAt(15, 15, CCell(3));
    m_document.SetChanged(TRUE);
    ForceNewUndoStep();
    RecordUndoStep("paint", FALSE);
    m_document.GetObject(0)->SetCellAt(2, 2, CCell(6));
    m_document.SetChanged(TRUE);

    // The cells (0, 0), (1, 1) and (2, 2) of the item's source.
    auto source = [&]() {
        CChart* chart = m_document.GetObject(0)->GetSource();
        return chart ? std::vector<int>{chart->GetCellAt(0, 0)->GetTopLeft(), chart->GetCellAt(1, 1)->GetTopLeft(),
                                        chart->GetCellAt(2, 2)->GetTopLeft()}
                     : std::vector<int>{};
    };
    UndoToStep(-1);
    // Written into between the steps "paint" and "draw", which hold the
    // same item.
    m_document.GetObject(0)->GetSource()->SetCellAt(1, 1, CCell(5));
    UndoToStep(-1);
    EXPECT_EQ(source(), (std::vector<int>{4, 8, 0}));
    UndoToStep(-1);
    RedoUndoStep();
    RedoUndoStep();
    EXPECT_EQ(source(), (std::vector<int>{4, 8, 0}));
    UndoToStep(-1);
    UndoToStep(-1);
    EXPECT_EQ(source(), (std::vector<int>{0, 8, 0}));
    RedoUndoStep();
    RedoUndoStep();
    RedoUndoStep();
    EXPECT_EQ(source(), (std::vector<int>{4, 8, 6}));
}

TEST_F(UndoManagerTest, StrokesOnALongLineListComeBackLineForLine)
{
    // Line i runs from half cell (i % 40, i / 40 % 40) one half cell down
    // and right, in colour 1 + i % 7: each expected line below is worked
    // from that rule by hand.
    constexpr int kLines = 9000;
    for (int i = 0; i < kLines; ++i)
        m_document.AddLine(CLineSegment(CShortPoint((short)(i % 40), (short)(i / 40 % 40)),
                                        CShortPoint((short)(i % 40 + 1), (short)(i / 40 % 40 + 1)), 1 + i % 7, FALSE));
    m_document.SetChanged(TRUE);
    auto lineAt = [this](int index) {
        CLineSegment line;
        m_document.GetLines()->GetAt(line, index);
        const CShortPoint a = line.GetStartHalf(), b = line.GetEndHalf();
        return std::vector<int>{a.x, a.y, b.x, b.y, line.GetColour()};
    };
    // A stroke of the line tool: one more line at the end.
    ForceNewUndoStep();
    RecordUndoStep("line", FALSE);
    m_document.AddLine(CLineSegment(CShortPoint(3, 5), CShortPoint(8, 5), 4, FALSE));
    m_document.SetChanged(TRUE);
    // Then line 5000 (half cell (0, 5): 5000 = 125 x 40, 125 % 40 = 5;
    // colour 1 + 5000 % 7 = 3) is moved.
    ForceNewUndoStep();
    RecordUndoStep("move", FALSE);
    ASSERT_EQ(lineAt(5000), (std::vector<int>{0, 5, 1, 6, 3}));
    m_document.GetLines()->SetAt(5000, CLineSegment(CShortPoint(10, 10), CShortPoint(12, 12), 6, FALSE));
    m_document.SetChanged(TRUE);
    // The added line (number 9000) lies in the third block of 4096 lines:
    // the step after it shares the first two blocks with the step before.
    {
        const int step = m_document.GetCurrentStep();
        const CKeptLineLists* before = FindSnapshotLines(m_document.GetStep(step - 1).snapshot.get());
        const CKeptLineLists* after = FindSnapshotLines(m_document.GetStep(step).snapshot.get());
        ASSERT_TRUE(before && after && !before->empty() && !after->empty());
        const CKeptLineList& a = before->front();
        const CKeptLineList& b = after->front();
        ASSERT_EQ(a.blocks.size(), 3u);
        ASSERT_EQ(b.blocks.size(), 3u);
        EXPECT_EQ(a.blocks[0], b.blocks[0]);
        EXPECT_EQ(a.blocks[1], b.blocks[1]);
        EXPECT_NE(a.blocks[2], b.blocks[2]);
    }

    UndoToStep(-1);
    ASSERT_EQ(m_document.GetLineCount(), kLines + 1);
    EXPECT_EQ(lineAt(5000), (std::vector<int>{0, 5, 1, 6, 3}));
    EXPECT_EQ(lineAt(kLines), (std::vector<int>{3, 5, 8, 5, 4}));
    UndoToStep(-1);
    ASSERT_EQ(m_document.GetLineCount(), kLines);
    // Line 0; line 4095 (4095 % 40 = 15, 102 % 40 = 22, colour 1 + 0);
    // line 4096 (16, 22, colour 2); the last, 8999 (39, 224 % 40 = 24,
    // colour 1 + 4 = 5).
    EXPECT_EQ(lineAt(0), (std::vector<int>{0, 0, 1, 1, 1}));
    EXPECT_EQ(lineAt(4095), (std::vector<int>{15, 22, 16, 23, 1}));
    EXPECT_EQ(lineAt(4096), (std::vector<int>{16, 22, 17, 23, 2}));
    EXPECT_EQ(lineAt(5000), (std::vector<int>{0, 5, 1, 6, 3}));
    EXPECT_EQ(lineAt(kLines - 1), (std::vector<int>{39, 24, 40, 25, 5}));
    RedoUndoStep();
    RedoUndoStep();
    ASSERT_EQ(m_document.GetLineCount(), kLines + 1);
    EXPECT_EQ(lineAt(5000), (std::vector<int>{10, 10, 12, 12, 6}));
    EXPECT_EQ(lineAt(kLines), (std::vector<int>{3, 5, 8, 5, 4}));
    EXPECT_EQ(lineAt(4999), (std::vector<int>{39, 4, 40, 5, 2}));
}

TEST_F(UndoManagerTest, AnEditAfterUndoDiscardsTheRedoSteps)
{
    Edit("paint", 0, 1);
    Edit("paint", 1, 2);
    UndoToStep(-1);
    ASSERT_TRUE(m_document.CanRedo());
    Edit("fill", 5, 7);
    EXPECT_FALSE(m_document.CanRedo());
}

TEST_F(UndoManagerTest, AHundredStepsAreKept)
{
    SetUndoMemory(16384);
    for (int i = 0; i <= 100; ++i)
        Edit(("step " + std::to_string(i)).c_str(), i % 20, i % 200 + 1);
    EXPECT_EQ(m_document.GetCurrentStep(), 99);
    EXPECT_EQ(m_document.GetStep(0).name, "step 1");
    EXPECT_EQ(m_document.GetStep(99).name, "step 100");
}

TEST_F(UndoManagerTest, TheMemoryLimitTrimsTheOldestStepsDownToSix)
{
    // Each step changes a cell in every grid block, so that no snapshot
    // shares its grid with another.
    m_document.AllocateGrid(200, 200);
    SetUndoMemory(64);
    for (int i = 0; i < 12; ++i) {
        ForceNewUndoStep();
        RecordUndoStep("paint", FALSE);
        for (int index = 0; index < 200 * 200; index += 1000) {
            CCell cell(i + 1);
            WriteActiveDesignCellAt(index, &cell);
        }
        if (i >= 6) {
            EXPECT_EQ(m_document.GetCurrentStep(), 5) << i;
        }
    }
}

// The first stroke over a placed item makes the drawing sheet it lands on;
// its source is as empty as the new sheet (a sheet holds nothing when it is
// made), and Undo and Redo give back exactly the design before and after.
TEST_F(UndoManagerTest, TheFirstStrokeOverAnItemComesBackExactly)
{
    CChart motif;
    motif.AllocateGrid(3, 3);
    motif.SetCellAt(1, 1, CCell(8));
    m_document.SetCellAt(5, 5, CCell(2));
    m_document.AddLine(CLineSegment(CShortPoint(0, 0), CShortPoint(4, 4), 3, FALSE));
    m_document.AddObject(10, 10, new CObjectChart(motif), 0, 1);
    m_document.SetChanged(TRUE);
    const std::vector<BYTE> before = UndoTestSavedBytes(m_document);
    ASSERT_EQ(m_document.GetObjectCount(), 1);

    Edit("paint", 3, 5);
    ASSERT_EQ(m_document.GetObjectCount(), 2);
    CPlacedChart* sheet = m_document.GetObject(1);
    EXPECT_EQ(sheet->GetTypeId(), ITEM_TYPE_SHEET);
    EXPECT_EQ(*sheet->GetCellAt(3, 0), CCell(5));
    ASSERT_TRUE(sheet->GetSource());
    CChart* source = sheet->GetSource();
    ASSERT_EQ(source->GetWidth(), 20);
    ASSERT_EQ(source->GetHeight(), 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(*source->GetCellAt(x, y), CCell()) << x << "," << y;
    const std::vector<BYTE> after = UndoTestSavedBytes(m_document);

    UndoToStep(-1);
    EXPECT_EQ(m_document.GetObjectCount(), 1);
    EXPECT_EQ(UndoTestSavedBytes(m_document), before);
    RedoUndoStep();
    EXPECT_EQ(UndoTestSavedBytes(m_document), after);
    EXPECT_EQ(*m_document.GetCellAt(3, 0), CCell(5));
}

// The first step of a big design is prepared at idle time, a few blocks of
// its grids and lines at a time. Cells, mask points and lines changed after
// (or while) they were prepared are what the first step holds: its Undo
// gives back the design exactly as it was just before the edit, and Redo
// the edit.
TEST_F(UndoManagerTest, APreparedFirstStepHoldsTheDesignAsItWasAtTheEdit)
{
    // 400 x 400 cells: ten grid blocks of 16384 cells, the last one short;
    // a preparation call packs the mask, or keeps eight blocks.
    struct Case {
        const char* name;
        // Preparation calls before the changes; -1: every idle step until
        // the idle work is done.
        int calls;
        bool lineAfter; // a line added after the preparation
    };
    const Case cases[] = {{"whole", -1, false},      {"whole, a line after", -1, true}, {"grid partly", 2, true},
                          {"mask only", 1, false},   {"none", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTavelDoc document;
        document.AllocateGrid(400, 400);
        SetActiveDocument(&document);
        for (int y = 0; y < 400; y += 7)
            for (int x = 0; x < 400; x += 3)
                document.SetCellAt(x, y, CCell(1 + (x + y) % 5));
        // 5000 lines of the design's own: two blocks of 4096 lines (added
        // before the item, which would take them onto a drawing sheet).
        for (int i = 0; i < 5000; ++i)
            document.AddLine(CLineSegment(CShortPoint((short)(i % 700), (short)(i / 700)),
                                          CShortPoint((short)(i % 700 + 2), (short)(i / 700 + 2)), 1 + i % 9, FALSE));
        CChart motif;
        motif.AllocateGrid(3, 3);
        motif.SetCellAt(1, 1, CCell(8));
        document.AddObject(300, 300, new CObjectChart(motif), 0, 1);
        for (int x = 0; x < 400; x += 4)
            document.CCellMask::Set(x, 0, FALSE);
        for (int call = 0; c.calls < 0 && call < 100000 && document.RunIdleStep(); ++call) {
        }
        for (int call = 0; call < c.calls; ++call)
            EXPECT_TRUE(document.PrepareFirstStep()) << call;
        // Changed after the preparation: a cell of the first block, one of
        // the last (short) block (the design's own grid: drawing would go
        // onto a sheet above the item), the item and the mask.
        document.CChart::SetCellAt(1, 0, CCell(9));
        document.CChart::SetCellAt(399, 399, CCell(7));
        document.GetObject(0)->SetCellAt(0, 0, CCell(6));
        document.CCellMask::Set(1, 0, FALSE);
        if (c.lineAfter)
            document.CChart::AddLine(CLineSegment(CShortPoint(10, 10), CShortPoint(30, 12), 3, FALSE));
        const std::vector<BYTE> before = UndoTestSavedBytes(document);

        ForceNewUndoStep();
        RecordUndoStep("paint", FALSE);
        CCell cell(4);
        WriteActiveDesignCellAt(2, &cell);
        // The edit changes the lines too, so that Undo reads them back.
        document.CChart::AddLine(CLineSegment(CShortPoint(40, 40), CShortPoint(44, 40), 5, FALSE));
        document.SetChanged(TRUE);
        const std::vector<BYTE> after = UndoTestSavedBytes(document);
        ASSERT_NE(before, after);

        UndoToStep(-1);
        EXPECT_EQ(UndoTestSavedBytes(document), before);
        EXPECT_EQ(*document.GetCellAt(1, 0), CCell(9));
        EXPECT_EQ(*document.GetCellAt(399, 399), CCell(7));
        RedoUndoStep();
        EXPECT_EQ(UndoTestSavedBytes(document), after);
        SetActiveDocument(&m_document);
    }
}

TEST_F(UndoManagerTest, DisabledUndoRecordsNothing)
{
    Edit("paint", 0, 1);
    ApplyUndoEnabled(FALSE);
    Edit("paint", 1, 2);
    Edit("fill", 2, 3);
    EXPECT_EQ(m_document.GetCurrentStep(), 0);
    EXPECT_FALSE(m_document.CanUndo());
    ApplyUndoEnabled(TRUE);
    EXPECT_TRUE(m_document.CanUndo());
}

TEST_F(UndoManagerTest, ASnapshotWithoutATemplateLeavesTheCurrentOne)
{
    Edit("paint", 0, 1);
    auto* designTemplate = new CDesignTemplate;
    designTemplate->SetDescription("Oval");
    m_document.SetDesignTemplate(designTemplate);
    Edit("paint", 1, 2);
    UndoToStep(-1);
    UndoToStep(-1);
    ASSERT_TRUE(m_document.GetDesignTemplate());
    EXPECT_EQ(m_document.GetDesignTemplate()->GetDescription(), "Oval");
}

// The main frame's Undo menu: a popup that holds Undo On and Undo Off.
class UndoMenuTest : public UndoManagerTest {
protected:
    void SetUp() override
    {
        UndoManagerTest::SetUp();
        ASSERT_TRUE(m_frame->Create(nullptr, "Undo", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        m_bar = CreateMenu();
        m_popup = CreatePopupMenu();
        AppendMenu(m_popup, MF_STRING, ID_UNDO_ON, "Undo On");
        AppendMenu(m_popup, MF_STRING, ID_UNDO_OFF, "Undo Off");
        AppendMenu(m_popup, MF_STRING, ID_REDO, "Redo");
        AppendMenu(m_bar, MF_POPUP, (UINT_PTR)m_popup, "Undo");
        SetMenu(m_frame->GetSafeHwnd(), m_bar);
        AfxSetMainWnd(m_frame);
    }
    void TearDown() override
    {
        AfxSetMainWnd(nullptr);
        m_frame->DestroyWindow();
        DestroyMenu(m_bar);
        UndoManagerTest::TearDown();
    }
    std::vector<std::string> StepEntries()
    {
        std::vector<std::string> names;
        for (UINT id = ID_UNDO_STEP_FIRST; id <= ID_UNDO_STEP_LAST; ++id) {
            char text[64] = {};
            if (GetMenuString(m_popup, id, text, sizeof text, MF_BYCOMMAND) > 0)
                names.push_back(text);
        }
        return names;
    }
    std::vector<std::string> Names(int first, int last)
    {
        std::vector<std::string> names;
        for (int i = first; i <= last; ++i)
            names.push_back("step " + std::to_string(i));
        return names;
    }

    CFrameWnd* m_frame = new CFrameWnd;
    HMENU m_bar = nullptr;
    HMENU m_popup = nullptr;
};

TEST_F(UndoMenuTest, TheMenuNamesTheLastTenStepsAndUndoesToThem)
{
    for (int i = 0; i <= 11; ++i)
        Edit(("step " + std::to_string(i)).c_str(), i, i + 1);
    ASSERT_EQ(m_document.GetCurrentStep(), 11);
    // The design changed since step 11's snapshot.
    m_document.UpdateMenu();
    EXPECT_EQ(StepEntries(), Names(2, 11));
    EXPECT_EQ(GetMenuState(m_popup, ID_UNDO_ON, MF_BYCOMMAND) & MF_CHECKED, (UINT)MF_CHECKED);

    EXPECT_TRUE(IsUndoCommandEnabled(ID_UNDO_STEP_FIRST));
    EXPECT_TRUE(RunUndoCommand(ID_UNDO_STEP_FIRST));
    // Step 2 holds the design before the edit named "step 2".
    EXPECT_EQ(FirstCells(4), (std::vector<int>{1, 2, 0, 0}));
    EXPECT_EQ(m_document.GetCurrentStep(), 2);
    EXPECT_TRUE(IsUndoCommandEnabled(ID_REDO));
    EXPECT_TRUE(RunUndoCommand(ID_REDO));
    EXPECT_EQ(FirstCells(4), (std::vector<int>{1, 2, 3, 0}));
}

// Past the ten steps the menu lists, Undo Last still takes back one stroke
// at a time.
TEST_F(UndoMenuTest, UndoLastTakesBackOneStepBeyondTheTenListed)
{
    for (int i = 0; i <= 11; ++i)
        Edit(("step " + std::to_string(i)).c_str(), i, i + 1);
    ASSERT_EQ(FirstCells(12), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    ASSERT_TRUE(IsUndoCommandEnabled(ID_UNDO_LAST));
    EXPECT_TRUE(RunUndoCommand(ID_UNDO_LAST));
    EXPECT_EQ(FirstCells(12), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}));
    EXPECT_TRUE(RunUndoCommand(ID_UNDO_LAST));
    EXPECT_EQ(FirstCells(12), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}));
    EXPECT_TRUE(RunUndoCommand(ID_REDO));
    EXPECT_EQ(FirstCells(12), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}));
}

TEST_F(UndoMenuTest, WithoutAChangeSinceTheSnapshotTheMenuEndsAtTheCurrentStep)
{
    for (int i = 0; i <= 11; ++i)
        Edit(("step " + std::to_string(i)).c_str(), i, i + 1);
    m_document.SetChangedSinceUndoStep(FALSE);
    m_document.UpdateMenu();
    EXPECT_EQ(StepEntries(), Names(1, 10));

    EXPECT_TRUE(RunUndoCommand(ID_UNDO_OFF));
    EXPECT_TRUE(StepEntries().empty());
    EXPECT_EQ(GetMenuState(m_popup, ID_UNDO_OFF, MF_BYCOMMAND) & MF_CHECKED, (UINT)MF_CHECKED);
    EXPECT_FALSE(IsUndoCommandEnabled(ID_UNDO_LAST));
}

} // namespace
