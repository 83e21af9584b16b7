// Stitch commands, the current code and the cells and widths derived from
// it.
#include "stitches/current_stitch_cells.h"
#include "stitches/line_width_code.h"
#include "stitches/stitch_code_kinds.h"
#include "stitches/stitch_codes.h"
#include "stitches/stitch_command.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "palette/palette_bar_colours.h"
#include "tools/current_tool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The current tool, stitch, colours and active document live outside the fixture, so they outlast
// a test. Both ends reset them to keep one test's choice out of the next.
class StitchCodesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCurrentToolState();
        ResetCurrentStitch();
        ResetCurrentColours();
        SetActiveDocument(&doc);
    }
    void TearDown() override
    {
        // The document is a member and dies after TearDown, so the global pointer to it is cleared
        // first.
        SetActiveDocument(nullptr);
        ResetCurrentToolState();
        ResetCurrentStitch();
        // LineWidthsByDesignType sets the thin width to 3. The widths are put back separately so
        // that later tests start from 1 and 2.
        SetUserThinWidth(1);
        SetUserThickWidth(2);
    }
    CTavelDoc doc;
};

} // namespace

TEST_F(StitchCodesTest, CommandsSetCodesAndTools)
{
    struct Case {
        int command;
        int code;
        int tool;
        int group;
    };
    const Case cases[] = {
        {4390, 0xFFFF, 13, 0}, {4533, 0xFFFE, 14, 0}, {4394, 0xFFFD, 26, 0}, {4332, 0xFFFC, 27, 0},
        {4425, 0xFFFB, 15, 0}, {4190, 0xFFFA, 16, 0}, {4534, 0xFFF9, 17, 0}, {4286, 0xFFF8, 18, 0},
        {4137, 0xFFF6, 30, 0}, {4234, 0xFFF3, 28, 8}, {4411, 0xFFEC, 32, 0}, {4417, 0xFFE8, 36, 0},
        {4439, 0xFFE2, 31, 0}, {4509, 0xFFE0, 158, 0}, {4511, 0xFFDF, 19, 0}, {4541, 0xFFDC, 23, 0},
        {4510, 0xFFD1, 22, 0}, {4521, 0xFFDB, 159, 0}, {4287, 0xFFF0, 129, 0}, {4407, 0x1010, 0, 0},
        {4219, 0x1111, 0, 0},
    };
    // There is no reset between cases, so each command works on the state the previous one left.
    // The row for 4407, for instance, has to bring the tool from 129 back to 0.
    for (const Case& c : cases) {
        EXPECT_TRUE(SelectStitchCommand(c.command, TRUE)) << c.command;
        EXPECT_EQ(GetCurrentStitchCode(), c.code) << c.command;
        EXPECT_EQ(GetCurrentToolId(), c.tool) << c.command;
        EXPECT_EQ(GetCurrentToolGroup(), c.group) << c.command;
        EXPECT_EQ(GetRememberedStitchCommand(), c.command);
    }
}

// Every stitch command of the special codes and of the quarter masks: the
// code it makes current and the tool it leads to, as the Stitches toolbar
// documents them (the colour check left out).
TEST_F(StitchCodesTest, EveryStitchCommandSetsItsCodeAndTool)
{
    struct Row {
        int code, tool;
        std::vector<int> commands;
    };
    const Row rows[] = {
        {0xFFFF, 13, {4390, 4186, 4532}},
        {0xFFFE, 14, {4391, 4187, 4533}},
        {0xFFFD, 26, {4394}},
        {0xFFFC, 27, {4332}},
        {0xFFFB, 15, {4392, 4425, 4189, 4535}},
        {0xFFFA, 16, {4393, 4190, 4536}},
        {0xFFF9, 17, {4181, 4188, 4534}},
        {0xFFF8, 18, {4182, 4191, 4424, 4537, 4286}},
        {0xFFF7, 29, {4230}},
        {0xFFF6, 30, {4137}},
        {0xFFF5, 150, {4138}},
        {0xFFF3, 28, {4234}},
        {0xFFF2, 124, {4284}},
        {0xFFF1, 125, {4285}},
        {0xFFF0, 129, {4287}},
        {0xFFEF, 131, {4288}},
        {0xFFEE, 130, {4294}},
        {0xFFEC, 32, {4411}},
        {0xFFEB, 33, {4412}},
        {0xFFEA, 34, {4416}},
        {0xFFE9, 35, {4414}},
        {0xFFE8, 36, {4417}},
        {0xFFE7, 145, {4418}},
        {0xFFE6, 146, {4419}},
        {0xFFE5, 126, {4420}},
        {0xFFE4, 127, {4421}},
        {0xFFE3, 128, {4422}},
        {0xFFE2, 31, {4439}},
        {0xFFE0, 158, {4509}},
        {0xFFDF, 19, {4511}},
        {0xFFDE, 20, {4512}},
        {0xFFDD, 21, {4540}},
        {0xFFDC, 23, {4541}},
        {0xFFDB, 159, {4521}},
        {0xFFD1, 22, {4510}},
        {0x0001, 0, {4401}},
        {0x0010, 0, {4402}},
        {0x0100, 0, {4400}},
        {0x1000, 0, {4406}},
        {0x0011, 0, {4399}},
        {0x0110, 0, {4403}},
        {0x1100, 0, {4404}},
        {0x1001, 0, {4405}},
        {0x1010, 0, {4407}},
        {0x0101, 0, {4408}},
        {0x1011, 0, {4395}},
        {0x0111, 0, {4396}},
        {0x1110, 0, {4397}},
        {0x1101, 0, {4398}},
        {0x1111, 0, {4219, 4233, 4389}},
    };
    for (const Row& row : rows)
        for (int command : row.commands) {
            // Every command starts from 4389, which gives code 0x1111 and tool 0. A command that
            // did nothing would keep 0x1111 and fail its row, except in the 0x1111 row itself,
            // where the start and the result are the same.
            SelectStitchCommand(4389, FALSE);
            SelectStitchCommand(command, FALSE);
            EXPECT_EQ(GetCurrentStitchCode(), row.code) << command;
            EXPECT_EQ(GetCurrentToolId(), row.tool) << command;
        }
}

TEST_F(StitchCodesTest, CancellingReturnsToTheRememberedStitchTool)
{
    SelectStitchCommand(4391, TRUE);
    SetCurrentTool(4, 43, 0); // Copy
    EXPECT_EQ(GetCurrentToolId(), 43);
    // Cancelling leads to the tool of the remembered command, here 14 for 4391, and not to tool 0.
    CancelCurrentTool();
    EXPECT_EQ(GetCurrentToolId(), 14);
    // A quarter mask while a selection tool runs ends it.
    SetCurrentTool(4, 88, 0);
    SelectStitchCommand(4401, TRUE);
    EXPECT_EQ(GetCurrentToolId(), 0);
    EXPECT_EQ(GetCurrentToolGroup(), 0);
    EXPECT_EQ(GetCurrentStitchCode(), 0x0001);
}

TEST_F(StitchCodesTest, BreakOrJoinKeepsTheLongStitchCode)
{
    SelectStitchCommand(4512, TRUE);
    // 4542 changes only the tool, from 20 to 24, and leaves the code 0xFFDE that 4512 set. Code
    // and tool can therefore differ, and the two line checks below still hold under tool 24.
    SelectStitchCommand(4542, TRUE);
    EXPECT_EQ(GetCurrentToolId(), 24);
    EXPECT_EQ(GetCurrentStitchCode(), 0xFFDE);
    EXPECT_TRUE(CurrentStitchIsFullLengthLine());
    EXPECT_TRUE(CurrentStitchIsHorizontalLong());
}

TEST_F(StitchCodesTest, PageLayoutDocumentsRestoreTheirOwnCommand)
{
    SelectStitchCommand(4390, TRUE);
    doc.SetDesignType(0x4000);
    // With design type 0x4000 the command -1 does not bring back the remembered 4390. It selects
    // 4913 with its own code and tool, and that becomes the remembered command.
    SelectStitchCommand(-1, FALSE);
    EXPECT_EQ(GetCurrentStitchCode(), 0xFFED);
    EXPECT_EQ(GetCurrentToolId(), 37);
    EXPECT_EQ(GetRememberedStitchCommand(), 4913);
}

TEST_F(StitchCodesTest, LaceCommandsShowTheirLayer)
{
    doc.SetDesignType(8192);
    SelectStitchCommand(4288, TRUE); // Rose Ground
    EXPECT_EQ(doc.GetLayerState().GetCurrentLayer(), 4);
    EXPECT_EQ(GetCurrentToolId(), 131);
    EXPECT_EQ(GetCurrentToolGroup(), 42);
    // In lace designs every code counts as a line, none as a cell stitch.
    SelectStitchCommand(4233, TRUE);
    EXPECT_TRUE(CurrentStitchIsLineOrKnot());
    EXPECT_FALSE(CurrentStitchIsCellStitch());
    EXPECT_FALSE(CurrentStitchIsFullStitch());
}

TEST_F(StitchCodesTest, CellsOfTheCurrentCode)
{
    SetCurrentStitchCode(0x1010);
    // Each hex digit of the mask switches one quarter on, but the digits do not run in the order
    // of the constructor's arguments: 0x1000 is the third argument and 0x0010 the second. So
    // 0x1010 fills the middle two.
    EXPECT_EQ(MakeCellForCurrentStitch(5), CCell(0, 5, 5, 0));
    SetCurrentThreadColour(7);
    // Only the quarters in the mask take the current colour 7. The outer values 1 and 4 stay as
    // they were.
    EXPECT_EQ(ApplyCurrentStitchToCell(CCell(1, 2, 3, 4)), CCell(1, 7, 7, 4));
    SetCurrentStitchCode(0x0111);
    EXPECT_EQ(MakeCellForCurrentStitch(3), CCell(3, 3, 0, 3));
    SetCurrentStitchCode(0xFFE0);
    // The colour is still 7 from above. A knit cell keeps it in the top left value, and the code
    // 0xFFE0 adds the mark 2.
    CCell purl = MakeKnitCellForCurrentStitch();
    EXPECT_EQ(purl.GetTopLeft(), 7);
    EXPECT_EQ(purl.GetKnitMark(), 2);
    SetCurrentStitchCode(0x1111);
    // The full mask does not spread the colour over the four values in a knit cell: it sits in the
    // first and the rest are 0.
    EXPECT_EQ(MakeKnitCellForCurrentStitch(), CCell(7, 0, 0, 0));
}

TEST_F(StitchCodesTest, LineWidthsByDesignType)
{
    doc.SetDesignType(4); // blackwork
    SetUserThinWidth(3);
    SelectStitchCommand(4181, TRUE); // Single Backstitch - Anywhere
    // Width codes are in 1/256 units, so the user's thin width of 3 gives 3 * 256 = 768.
    EXPECT_EQ(GetCurrentLineWidthCode(), 768);
    SelectStitchCommand(4182, TRUE); // Double Backstitch - Anywhere
    // The thick width is not set in this test: 512 is 2 * 256 and rests on the width of 2 that
    // TearDown also restores.
    EXPECT_EQ(GetCurrentLineWidthCode(), 512);
    doc.SetDesignType(1);
    SelectStitchCommand(4510, TRUE); // Anywhere Long Stitch
    EXPECT_EQ(GetCurrentLineWidthCode(), 512);
    SelectStitchCommand(4390, TRUE);
    // The thin width is still 3, but design type 1 does not use it for this command: the result is
    // 256, not 768.
    EXPECT_EQ(GetCurrentLineWidthCode(), 256);
}

TEST_F(StitchCodesTest, UnknownCommandsKeepTheCode)
{
    SelectStitchCommand(4394, TRUE);
    // 12345 belongs to no stitch, so the code 0xFFFD from 4394 has to survive it.
    SelectStitchCommand(12345, TRUE);
    EXPECT_EQ(GetCurrentStitchCode(), 0xFFFD);
    // Satin is listed twice in the tool key table; both give its tool.
    SelectStitchCommand(4521, TRUE);
    EXPECT_EQ(GetCurrentToolId(), 159);
}
