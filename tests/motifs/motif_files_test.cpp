// Motif files: the older forms with their colour map into the active
// design, their cells built from the four old parts, lines turned from
// bottom-up to top-down half cells, and sizes bounded by the bytes that
// back them; the current form and border files read back as written.
#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "motifs/border_generator.h"
#include "motifs/motif_files.h"
#include "chunk_bytes.h"
#include "support/memory_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class MotifFileTest : public ::testing::Test {
protected:
    void SetUp() override { document.SetLastColourIndex(10); }
    std::unique_ptr<CDesign> Read(const ChunkBytes& file)
    {
        MemoryStream stream(file.data);
        return std::unique_ptr<CDesign>(ReadMotifStream(stream.stream));
    }
    CTavelDoc document{1, TRUE};
    CActiveDocumentScope active{&document};
};

TEST_F(MotifFileTest, OldCellsFromTheirFourParts)
{
    // Version 2, 2 x 1: an empty word and one with colour 1 in every part.
    std::unique_ptr<CDesign> v2 = Read(ChunkBytes().Short(2).Short(2).Short(1).Short(0).Short(0x1111));
    ASSERT_EQ(v2->GetWidth(), 2);
    EXPECT_EQ(*v2->GetCellAt(0, 0), CCell());
    EXPECT_EQ(*v2->GetCellAt(1, 0), CCell(1));
    // Four bytes a cell: part A = 5 alone fills the top half.
    std::unique_ptr<CDesign> v4 = Read(ChunkBytes().Short(4).Short(1).Short(1).Raw({5, 0, 0, 0}));
    EXPECT_EQ(*v4->GetCellAt(0, 0), CCell(5, 5, 0, 0));
}

TEST_F(MotifFileTest, ColoursMapIntoTheActiveDesign)
{
    struct Case {
        std::vector<int> used;
        std::vector<std::pair<int, int>> mapped;
    };
    std::vector<int> all;
    for (int c = 1; c <= 12; c++)
        all.push_back(c);
    const Case cases[] = {
        // 3 stays; 12 takes the highest unused number.
        {{3, 12}, {{3, 3}, {12, 10}}},
        // Nothing free: folded into 1 .. L - 1.
        {all, {{10, 10}, {11, 2}, {12, 3}}},
    };
    for (const Case& c : cases) {
        ChunkBytes file;
        file.Short(4).Short((int)c.used.size()).Short(1);
        for (int colour : c.used)
            file.Raw({(BYTE)colour, (BYTE)colour, (BYTE)colour, (BYTE)colour});
        MemoryStream stream(file.data);
        WORD map[256];
        BuildOldMotifColourMap(stream.stream, map);
        for (auto [from, to] : c.mapped)
            EXPECT_EQ(map[from], to) << from;
    }
}

TEST_F(MotifFileTest, OldLinesCountUpFromTheBottom)
{
    // Version 3, 2 x 3 cells, followed directly by a line record: no
    // extra block. The line (0, 0)-(4, 2) from the bottom-left corner, a
    // thick one in colour 2.
    ChunkBytes file;
    file.Short(3).Short(2).Short(3);
    for (int i = 0; i < 6; i++)
        file.Raw({0, 0, 0, 0});
    file.Short(1).Short(0x4002).Short(0).Short(0).Short(4).Short(2);
    std::unique_ptr<CDesign> motif = Read(file);
    ASSERT_EQ(motif->GetLineCount(), 1);
    CLineSegment line;
    motif->GetLine(&line, 0);
    EXPECT_EQ(line.GetStartHalf(), CShortPoint(0, 6));
    EXPECT_EQ(line.GetEndHalf(), CShortPoint(4, 4));
    EXPECT_EQ(line.GetColour(), 2);
    EXPECT_TRUE(line.IsThick());
}

TEST_F(MotifFileTest, SizesCountOnlyAsFarAsBytesBackThem)
{
    // 16000 x 16000 cells declared, two cells' bytes present: the motif is
    // what those bytes hold, not a quarter of a billion empty cells.
    std::unique_ptr<CDesign> motif =
        Read(ChunkBytes().Short(4).Short(16000).Short(16000).Raw({1, 1, 1, 1, 2, 2, 2, 2}));
    EXPECT_LE((long long)motif->GetWidth() * motif->GetHeight(), 16000);
    // A header cut short, and nonsense sizes, give an empty motif.
    for (const ChunkBytes& file : {ChunkBytes().Short(4).Short(3), ChunkBytes().Short(4).Short(-5).Short(2)}) {
        std::unique_ptr<CDesign> empty = Read(file);
        EXPECT_EQ(empty->GetWidth(), 1);
    }
}

TEST_F(MotifFileTest, CurrentFormAndBorderFilesReadBackAsWritten)
{
    CDesign design;
    design.AllocateGrid(3, 2);
    design.SetCellAt(2, 1, CCell(4));
    MemoryStream stream;
    WriteMotifStream(stream.stream, &design);
    EXPECT_EQ(stream.Bytes()[0], 5);
    RewindStream(stream.stream);
    std::unique_ptr<CDesign> read(ReadMotifStream(stream.stream));
    EXPECT_EQ(read->GetWidth(), 3);
    EXPECT_EQ(*read->GetCellAt(2, 1), CCell(4));

    // A border file without chunk 401 keeps a new generator's flips,
    // hide mask and spacings.
    CBorderGenerator border;
    border.SetStyle(BORDER_CORNERS);
    border.SetRepeatsAcross(3);
    border.SetStraightPiece(&design);
    MemoryStream borderStream;
    borderStream.Replace(ChunkBytes()
                             .Int(395)
                             .Int(36)
                             .Int(3)
                             .Int(2)
                             .Int(1)
                             .Int(0)
                             .Int(0)
                             .Int(1)
                             .Int(0)
                             .Int(1)
                             .Int(0)
                             .Int(-1)
                             .data);
    CBorderGenerator old;
    old.Load(borderStream.stream);
    EXPECT_EQ(old.GetRepeatsAcross(), 3);
    EXPECT_EQ(old.GetStyle(), 1);
    EXPECT_EQ(old.GetDrawOutline(), 1);
    EXPECT_EQ(old.GetRotate(), 0);
    EXPECT_EQ(old.GetFlipBottom(), 1);
    EXPECT_EQ(old.GetHideMask(), 0);
    EXPECT_EQ(old.GetSpacingAcross(), 0);
    MemoryStream saved;
    border.Save(saved.stream);
    RewindStream(saved.stream);
    CBorderGenerator again;
    again.Load(saved.stream);
    EXPECT_EQ(again.GetRepeatsAcross(), 3);
    ASSERT_NE(again.GetStraightPiece(), nullptr);
    EXPECT_EQ(*again.GetStraightPiece()->GetCellAt(2, 1), CCell(4));
}

} // namespace
