// Pattern lines: where the repeats of a line go, the step of 0 or less
// that is refused before it divides anything, the library's chunks, and
// the pattern line tool stamping the current line at a click.
#include "tools/frame_tool_fixture.h"

#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "motifs/fill_dialog_test_support.h"
#include "motifs/pattern_line.h"
#include "motifs/pattern_line_dlg.h"
#include "chunk_bytes.h"
#include "support/memory_stream.h"

#include <vector>

namespace {

// The first column of every repeat.
std::vector<int> RepeatStarts(const CPatternLineParams& params, int patternLength, int designLength, int clicked)
{
    PatternLineRun run;
    std::vector<int> starts;
    if (!ComputePatternLineRun(params, patternLength, designLength, clicked, &run))
        return starts;
    const int h = patternLength + params.spacing;
    for (int k = run.first; k < run.last; k++)
        starts.push_back(run.start + k * h);
    return starts;
}

CPatternLineParams Params(int repeatCount, int spacing, int endMode)
{
    CPatternLineParams params;
    params.usePattern = 1;
    params.repeatCount = repeatCount;
    params.spacing = spacing;
    params.endMode = endMode;
    return params;
}

TEST(PatternLineRunTest, RepeatsAroundTheClickOrAcrossTheDesign)
{
    struct Case {
        const char* what;
        CPatternLineParams params;
        int pattern, design;
        std::vector<int> starts;
    };
    const Case cases[] = {
        {"three around column 20", Params(3, 1, 1), 4, 100, {15, 20, 25}},
        {"four: the extra one on the left", Params(4, 1, 1), 4, 100, {10, 15, 20, 25}},
        {"End Patterns over 100", Params(0, 0, 1), 10, 100, {-5, 5, 15, 25, 35, 45, 55, 65, 75, 85, 95}},
        {"No End Patterns over 100", Params(0, 0, 2), 10, 100, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {"smallest cover over 100", Params(0, 0, 0), 10, 100, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {"No End Patterns over 105", Params(0, 0, 2), 10, 105, {2, 12, 22, 32, 42, 52, 62, 72, 82, 92}},
        {"End Patterns over 105", Params(0, 0, 1), 10, 105, {-7, 3, 13, 23, 33, 43, 53, 63, 73, 83, 93, 103}},
        // Whole repeats that fill the design exactly once the spacing
        // between them counts: 5 + 1 + 5 + 1 + 5 = 17 and
        // 4 + 2 + 4 + 2 + 4 + 2 + 4 = 22, worked by hand.
        {"No End Patterns, spacing 1, exact fit", Params(0, 1, 2), 5, 17, {0, 6, 12}},
        {"No End Patterns, spacing 2, exact fit", Params(0, 2, 2), 4, 22, {0, 6, 12, 18}},
        // A spacing that cancels the pattern's length makes no step: the
        // line is refused instead of dividing by 0 or running backwards.
        {"step 0", Params(0, -10, 1), 10, 100, {}},
        {"step below 0", Params(0, -14, 2), 10, 100, {}},
        {"step 0 with a count", Params(3, -10, 1), 10, 100, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RepeatStarts(c.params, c.pattern, c.design, 20), c.starts) << c.what;
}

TEST(PatternLineRunTest, TheSpacingComesBeforeTheCountInTheFile)
{
    CPatternLineParams params = Params(5, 2, 1);
    MemoryStream stream;
    params.Write(stream.stream);
    EXPECT_EQ(stream.Bytes(), ChunkBytes()
                                  .Int(1245)
                                  .Int(20)
                                  .Int(1)
                                  .Int(1)
                                  .Int(2)
                                  .Int(5)
                                  .Int(1)
                                  .Int(1246)
                                  .Int(4)
                                  .Int(1)
                                  .Int(-1)
                                  .data);
    RewindStream(stream.stream);
    CPatternLineParams read;
    read.Read(stream.stream);
    EXPECT_EQ(read.spacing, 2);
    EXPECT_EQ(read.repeatCount, 5);

    CPatternLineLibrary library;
    CDesign design;
    design.AllocateGrid(4, 1);
    CPatternLine entry(params, design, "Edges", "Waves");
    library.AddCopy(entry);
    MemoryStream file;
    library.Write(file.stream);
    RewindStream(file.stream);
    CPatternLineLibrary read2;
    read2.Read(file.stream);
    ASSERT_EQ(read2.GetCount(), 1);
    EXPECT_EQ(read2.Find("Edges", "Waves"), 0);
    EXPECT_EQ(read2.Find("edges", "Waves"), -1);
    EXPECT_EQ(read2.GetAt(0)->GetParams().repeatCount, 5);
    EXPECT_EQ(read2.GetAt(0)->GetWidth(), 4);
}

class PatternLineToolTest : public FrameToolTest {
protected:
    void TearDown() override
    {
        GetCurrentPatternLine().params.Reset();
        GetCurrentPatternLine().SetPattern(nullptr);
        FrameToolTest::TearDown();
    }
    int RowsOfColour(int colour)
    {
        int rows = 0;
        for (int y = 0; y < doc->GetHeight(); y++) {
            bool whole = true;
            for (int x = 0; x < doc->GetWidth() && whole; x++)
                whole = *doc->GetCellAt(x, y) == CCell(colour);
            rows += whole;
        }
        return rows;
    }
};

TEST_F(PatternLineToolTest, ASolidBandAndARunOfPatternsAtAClick)
{
    // A solid band 3 cells thick: rows 8, 9 and 10 across the design.
    GetCurrentPatternLine().params.width = 3;
    // The Pattern Line command's dialog, confirmed as it opens, starts the
    // tool with the line unchanged.
    DialogScript script;
    script.On(IDD_PATTERN_LINE, nullptr).On(IDD_PATTERN_LINE, nullptr);
    Command(4185);
    ASSERT_EQ(GetCurrentToolId(), 97);
    Click(5, 8);
    EXPECT_EQ(RowsOfColour(1), 3);
    for (int y : {8, 9, 10})
        EXPECT_EQ(*doc->GetCellAt(doc->GetWidth() - 1, y), CCell(1)) << y;
    EXPECT_EQ(*doc->GetCellAt(0, 7), CCell());
    Command(4144);
    EXPECT_EQ(RowsOfColour(1), 0);

    // Three repeats of a 4-wide pattern, spacing 1, centred on column 20.
    std::unique_ptr<CDesign> pattern(doc->Clone());
    pattern->AllocateGrid(4, 1);
    pattern->SetCellAt(0, 0, CCell(2));
    GetCurrentPatternLine().SetPattern(pattern.get());
    GetCurrentPatternLine().params = Params(3, 1, 1);
    Command(4185);
    Click(20, 4);
    std::vector<int> marked;
    for (int x = 0; x < doc->GetWidth(); x++)
        if (*doc->GetCellAt(x, 4) == CCell(2))
            marked.push_back(x);
    EXPECT_EQ(marked, (std::vector<int>{15, 20, 25}));
}

// In a garment piece a one-colour pattern knits in the current yarn and
// its empty cells in the piece's background colour, here 3, not 0.
TEST_F(PatternLineToolTest, AGarmentPieceKnitsTheEmptyCellsInItsBackground)
{
    doc->SetDesignType(DESIGN_KNITTING);
    Pump();
    CTavelDoc garment{1, TRUE};
    doc->SetGarmentPieceOwner(&garment);
    doc->SetPieceBackgroundColour(3);
    std::unique_ptr<CDesign> pattern(doc->Clone());
    pattern->AllocateGrid(4, 1);
    pattern->SetCellAt(0, 0, CCell(2));
    GetCurrentPatternLine().SetPattern(pattern.get());
    GetCurrentPatternLine().params = Params(1, 0, 1);
    DialogScript script;
    script.On(IDD_PATTERN_LINE, nullptr);
    Command(4185);
    Click(20, 4);
    doc->DetachFromGarmentPiece();
    // One repeat, 4 wide, from the clicked column: columns 20 to 23.
    std::vector<int> row;
    for (int x = 19; x <= 24; x++)
        row.push_back(doc->GetCellAt(x, 4)->GetTopLeft());
    EXPECT_EQ(row, (std::vector<int>{0, GetCurrentThreadColour(), 3, 3, 3, 0}));
}

} // namespace
