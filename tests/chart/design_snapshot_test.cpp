/*
 * Captures a design into a snapshot, passes it through a file stream and recreates designs from
 * it, comparing designs by the bytes they save in full form. The snapshot holds a position and a
 * stream of serialised data, and the tests try it with whole, empty and shortened data. A stream
 * just written has to be rewound before it is loaded.
 */
#include "chart/design_snapshot.h"

#include "chart/design.h"
#include "foundation/streams.h"
#include "palette/palette_colour.h"
#include "support/memory_stream.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// What a design writes of itself in its full form.
std::vector<BYTE> Serialised(CDesign& design)
{
    MemoryStream stream;
    design.Save(stream.stream, FALSE);
    return stream.Bytes();
}

void FillSnapshotDesign(CDesign& design)
{
    design.AllocateGrid(12, 7);
    design.SetCellAt(3, 4, CCell(2));
    // Column 11, row 6 is the last cell of the 12 by 7 grid, so losing the far corner would show
    // in the byte comparison.
    design.SetCellAt(11, 6, CCell(1, 0, 0, 5));
    design.AddLine(CLineSegment(CShortPoint(0, 0), CShortPoint(6, 4), 3, FALSE));
    CPaletteColour red;
    red.SetChartRgb(CString(), RGB(200, 10, 10));
    design.SetColour(CString(), 2, red);
}

} // namespace

TEST(DesignSnapshotTest, SavedSnapshotRecreatesTheCapturedDesign)
{
    CDesign design;
    FillSnapshotDesign(design);
    CDesignSnapshot snapshot;
    snapshot.Capture(&design, 40, 25);

    MemoryStream file;
    snapshot.Save(file.stream);
    RewindStream(file.stream);
    CDesignSnapshot loaded;
    loaded.Load(file.stream);
    EXPECT_EQ(loaded.GetLeft(), 40);
    EXPECT_EQ(loaded.GetTop(), 25);

    // Recreating works with the stream left at its end by loading, and any
    // number of times.
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<CDesign> recreated(loaded.Recreate());
        EXPECT_EQ(recreated->CChart::GetWidth(), 12);
        EXPECT_EQ(recreated->GetCellAt(3, 4)->GetTopLeft(), 2);
        EXPECT_EQ(Serialised(*recreated), Serialised(design));
    }

    // Saved again, the snapshot writes the same bytes.
    MemoryStream second;
    loaded.Save(second.stream);
    EXPECT_EQ(second.Bytes(), file.Bytes());
}

TEST(DesignSnapshotTest, PositionWithoutDataRecreatesAFreshDesign)
{
    MemoryStream file;
    {
        // The block ends the writer's life before the end marker is written, so the marker follows
        // the chunk instead of landing in its body.
        CChunkWriter chunk(file.stream, DESIGN_SNAPSHOT_TAG_POSITION);
        WriteInt(file.stream, 3);
        WriteInt(file.stream, 9);
    }
    WriteEndOfChunks(file.stream);
    RewindStream(file.stream);
    CDesignSnapshot snapshot;
    snapshot.Load(file.stream);
    EXPECT_EQ(snapshot.GetTop(), 9);
    // A position alone still leaves a data stream, of length 0; the pointer is null only after
    // Release, as the last test shows.
    ASSERT_NE(snapshot.GetData(), nullptr);
    EXPECT_EQ(GetStreamLength(snapshot.GetData()), 0);
    std::unique_ptr<CDesign> recreated(snapshot.Recreate());
    CDesign fresh;
    EXPECT_EQ(Serialised(*recreated), Serialised(fresh));
}

TEST(DesignSnapshotTest, DamagedDataRecreatesAsFarAsItIsSound)
{
    CDesign design;
    FillSnapshotDesign(design);
    CDesignSnapshot snapshot;
    snapshot.Capture(&design, 0, 0);
    // Cut the serialised design short.
    SetStreamSize(snapshot.GetData(), GetStreamLength(snapshot.GetData()) / 2);
    // Half a design must still give a design object; how much content survives is left open.
    std::unique_ptr<CDesign> recreated(snapshot.Recreate());
    EXPECT_NE(recreated, nullptr);
    snapshot.Release();
    EXPECT_EQ(snapshot.GetData(), nullptr);
}
