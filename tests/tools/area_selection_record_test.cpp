// The area selection's record in the design file (chunk 261), written and
// read against literal bytes, and its offset and scaling.
#include "tools/area_selection.h"

#include "../lines/lines_test_support.h"
#include "tools/tool_points.h"

#include <gtest/gtest.h>

TEST(AreaSelectionRecordTest, WritesTheHeaderAndBothChunks)
{
    CAreaSelection selection;
    // The values -2 and 300 show that coordinates are signed 16-bit with the low byte first: they
    // come out below as FE FF and 2C 01.
    selection.SetFreehand({CShortPoint(4, 6), CShortPoint(-2, 300)}, TRUE);
    selection.SetRectangle(2, 3, 4, 5, TRUE);
    // SetRectangle keeps the outline but clears the polygon flag.
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    selection.Write(stream);
    const ByteVector expected = {
        6, 0, 1, 0, 1, 0,             // version, active, invert
        2, 0, 3, 0, 4, 0, 5, 0,       // left, top, right, bottom
        0x51, 0x0F, 0, 0, 16, 0, 0, 0, // chunk 3921, 16 bytes
        0, 0, 0, 0, 2, 0, 0, 0,       // polygon flag 0, two points
        4, 0, 6, 0, 0xFE, 0xFF, 0x2C, 0x01,
        0x52, 0x0F, 0, 0, 4, 0, 0, 0, // chunk 3922, restorable 1
        1, 0, 0, 0,
        0xFF, 0xFF, 0xFF, 0xFF,       // end of chunks
    };
    EXPECT_EQ(AllBytes(stream), expected);

    // The same stream is read back with no seek here, so the read depends on AllBytes leaving the
    // position at the start of the record.
    CAreaSelection back;
    back.Read(stream);
    CloseStream(stream);
    EXPECT_TRUE(back.IsActive());
    EXPECT_TRUE(back.IsInverted());
    EXPECT_FALSE(back.IsFreehand());
    EXPECT_TRUE(back.IsRestorable());
    // The rectangle spans columns 2 to 4 and rows 3 to 5. Cell (3, 4) lies in it and is excluded
    // because the selection is inverted, while column 5 is just past the right edge and so counts
    // as selected.
    EXPECT_FALSE(back.ContainsCell(3, 4));
    EXPECT_TRUE(back.ContainsCell(5, 4));
}

TEST(AreaSelectionRecordTest, ReadsAFreehandOutlineAndSkipsUnknownChunks)
{
    // Version 6, active, not inverted, and a rectangle of zeros, so cell (2, 2) can only be found
    // through the outline chunk.
    ByteVector bytes = {6, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Three bytes is an odd length, so the reader must step over the body by its stated size;
    // otherwise the next tag would be read out of line.
    PutChunk(bytes, 9000, ByteVector{9, 9, 9});
    ByteVector outline;
    PutInt(outline, 1);
    PutInt(outline, 4);
    // A square from 0 to 10 in half cells. Cell (2, 2) has its centre at (5, 5), inside; cell (5,
    // 2) has its centre at (11, 5), just outside.
    for (int v : {0, 0, 10, 0, 10, 10, 0, 10})
        PutValue(outline, v, 2);
    PutChunk(bytes, AREA_SELECTION_TAG_OUTLINE, outline);
    ByteVector restorable;
    // Restorable is 0 while the header's active field is 1, so the result must come from this
    // chunk and not follow active as in version 5.
    PutInt(restorable, 0);
    PutChunk(bytes, AREA_SELECTION_TAG_RESTORABLE, restorable);
    PutInt(bytes, -1);
    CAreaSelection selection;
    CStream* stream = StreamHolding(bytes);
    selection.Read(stream);
    CloseStream(stream);
    EXPECT_TRUE(selection.IsFreehand());
    EXPECT_FALSE(selection.IsRestorable());
    EXPECT_TRUE(selection.ContainsCell(2, 2));
    EXPECT_FALSE(selection.ContainsCell(5, 2));
}

TEST(AreaSelectionRecordTest, OlderRecordsAndDamagedOutlines)
{
    // Version 5: the header alone; restorable follows active.
    ByteVector old = {5, 0, 1, 0, 0, 0, 1, 0, 1, 0, 3, 0, 3, 0};
    CAreaSelection selection;
    // These 14 bytes end with the rectangle 1, 1, 3, 3. No chunk and no end marker follows, so a
    // version 5 read must not depend on one.
    CStream* stream = StreamHolding(old);
    selection.Read(stream);
    CloseStream(stream);
    EXPECT_TRUE(selection.IsActive());
    EXPECT_TRUE(selection.IsRestorable());
    EXPECT_TRUE(selection.ContainsCell(2, 2));
    EXPECT_FALSE(selection.ContainsCell(4, 2));

    // A count far beyond the points the chunk holds reads the points that
    // are there and allocates no more.
    ByteVector bytes = {6, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ByteVector outline;
    PutInt(outline, 1);
    PutInt(outline, 0x7FFFFFFF);
    for (int v : {0, 0, 10, 0, 10, 10})
        PutValue(outline, v, 2);
    PutChunk(bytes, AREA_SELECTION_TAG_OUTLINE, outline);
    PutInt(bytes, -1);
    CAreaSelection damaged;
    stream = StreamHolding(bytes);
    damaged.Read(stream);
    CloseStream(stream);
    EXPECT_TRUE(damaged.IsFreehand());
    // Writing the selection out again shows how many points it kept.
    CStream* out = OpenStream(nullptr, 65, FALSE);
    damaged.Write(out);
    const ByteVector written = AllBytes(out);
    CloseStream(out);
    // Three points came back: 8 + 12 bytes of outline body.
    ASSERT_GT(written.size(), 22u);
    // The header takes 14 bytes and the chunk tag 4, so the chunk length starts at byte 18. The
    // body starts at 22 with the 4-byte polygon flag, which puts the point count at 26.
    EXPECT_EQ(written[18], 20);
    EXPECT_EQ(written[26], 3);

    // A truncated header keeps the selection as it was.
    CAreaSelection untouched;
    // The data stops inside the active field, after its low byte 1. The selection staying inactive
    // shows that a partly read header is not applied.
    stream = StreamHolding(ByteVector{6, 0, 1});
    untouched.Read(stream);
    CloseStream(stream);
    EXPECT_FALSE(untouched.IsActive());
}

TEST(AreaSelectionRecordTest, OffsetMovesRectangleAndOutline)
{
    CAreaSelection selection;
    selection.Offset(3, 3); // nothing while not active
    selection.SetFreehand({CShortPoint(0, 0), CShortPoint(4, 0), CShortPoint(4, 4), CShortPoint(0, 4)}, FALSE);
    EXPECT_TRUE(selection.ContainsCell(1, 1));
    // The offset counts whole cells while the outline is in half cells, so the square 0 to 4 moves
    // to 10 to 14 across and 2 to 6 down. The centre of cell (6, 2), at (13, 5), is then inside.
    selection.Offset(5, 1);
    EXPECT_FALSE(selection.ContainsCell(1, 1));
    EXPECT_TRUE(selection.ContainsCell(6, 2));
}

TEST(AreaSelectionRecordTest, FreehandFromTheToolPoints)
{
    // The tool points are shared by the whole program, so they are cleared before use and again
    // before the checks. The checks therefore also show that the selection keeps its own outline.
    ClearToolPoints();
    for (CShortPoint p : {CShortPoint(2, 2), CShortPoint(8, 2), CShortPoint(8, 8), CShortPoint(2, 8)})
        AddToolPoint(p);
    CAreaSelection selection;
    selection.SetFreehand(TRUE);
    ClearToolPoints();
    EXPECT_TRUE(selection.IsFreehand());
    EXPECT_FALSE(selection.ContainsCell(2, 2));
    EXPECT_TRUE(selection.ContainsCell(0, 0));
}

#include "../view/view_fixture.h"

using AreaSelectionShadeTest = ViewFixture;

TEST_F(AreaSelectionShadeTest, EverythingOutsideTheSelectionIsInverted)
{
    // Cells of 10 pixels on a white canvas; inverting white gives black.
    struct Case {
        const char* name;
        bool freehand;
        bool invert;
        COLORREF inside, outside;
    };
    const Case cases[] = {
        {"rectangle", false, false, RGB(255, 255, 255), RGB(0, 0, 0)},
        {"inverted rectangle", false, true, RGB(0, 0, 0), RGB(255, 255, 255)},
        {"outline", true, false, RGB(255, 255, 255), RGB(0, 0, 0)},
        {"inverted outline", true, true, RGB(0, 0, 0), RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        Canvas canvas(200, 200);
        CAreaSelection selection;
        // Both shapes cover columns 2 to 4 and rows 3 to 5, which is pixels 20 to 50 across and 30
        // to 60 down, so the same sample points serve every case.
        if (c.freehand)
            selection.SetFreehand({CShortPoint(4, 6), CShortPoint(10, 6), CShortPoint(10, 12), CShortPoint(4, 12)},
                                  c.invert);
        else
            selection.SetRectangle(2, 3, 4, 5, c.invert);
        {
            // The inner braces end the section before any pixel is read.
            Section section(canvas);
            selection.ShadeUnselected(&canvas.dc);
        }
        EXPECT_EQ(canvas.At(35, 45), c.inside) << c.name;
        // The three outside samples lie above left, to the right and below, so shading that missed
        // one of these sides would show.
        EXPECT_EQ(canvas.At(5, 5), c.outside) << c.name;
        EXPECT_EQ(canvas.At(150, 45), c.outside) << c.name;
        EXPECT_EQ(canvas.At(35, 150), c.outside) << c.name;
    }
    // No selection: nothing drawn.
    Canvas canvas(200, 200);
    CAreaSelection().ShadeUnselected(&canvas.dc);
    EXPECT_EQ(canvas.Inked(), 0);
}
