// Motifs in the running program: Draw Motif reads a motif file chosen in
// the open dialog and each click places a copy; the Motif Border line lays
// copies at even steps along the line drawn; each is one undo step and
// survives saving and reopening.
#include "tools/frame_tool_fixture.h"

#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "motifs/current_motif.h"
#include "motifs/motif_files.h"
#include "support/file_bytes.h"
#include "support/modal_expectations.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDrawMotif = 4036;
constexpr int kMotifBorderLine = 4037;
constexpr int kUndoMotif = 4144;

class MotifFrameTest : public FrameToolTest {
protected:
    // A motif file of width x height cells with colour 2 in its top-left
    // cell, chosen in the open dialog that the next command shows.
    void ChooseMotifFile(int width, int height)
    {
        // In the design's own colours, so that colour 2 stays 2.
        std::unique_ptr<CDesign> copy(doc->Clone());
        CDesign& motif = *copy;
        motif.AllocateGrid(width, height);
        motif.SetCellAt(0, 0, CCell(2));
        path = TestProgramFolder() + "/heart.wsy";
        CStream* stream = OpenStream(path.c_str(), 0x11, FALSE);
        ASSERT_NE(stream, nullptr);
        WriteMotifStream(stream, &motif);
        CloseStream(stream);
        dialog = std::make_unique<ScopedModalHook>([this](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::FileDialog)
                return std::nullopt;
            asked++;
            static_cast<FileDialogRequest*>(request.data)->chosen = {WindowsPathFromNative(path)};
            return IDOK;
        });
    }
    std::vector<std::pair<int, int>> ObjectPlaces()
    {
        std::vector<std::pair<int, int>> places;
        for (int i = 0; i < doc->GetObjectCount(); i++)
            places.push_back({doc->GetObjectX(i), doc->GetObjectY(i)});
        return places;
    }
    std::string path;
    std::unique_ptr<ScopedModalHook> dialog;
    int asked = 0;
};

TEST_F(MotifFrameTest, DrawMotifPlacesACopyAtEachClick)
{
    ChooseMotifFile(3, 2);
    Command(kDrawMotif);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(GetCurrentToolId(), 52);
    Click(5, 4);
    EXPECT_EQ(ObjectPlaces(), (std::vector<std::pair<int, int>>{{5, 4}}));
    EXPECT_EQ(Shown(5, 4), CCell(2));
    EXPECT_EQ(Shown(6, 4), CCell());
    // Saved and reopened, the copy is there.
    const std::string saved = ::testing::TempDir() + "motif_placed.wxs";
    ASSERT_TRUE(WriteDesignFile(saved.c_str()));
    {
        ExpectMessageBox second("The file " + saved + " is already open, do you wish to load a second copy?",
                                IDYES);
        ASSERT_TRUE(OpenDesignFile(saved.c_str(), 0));
    }
    CTavelDoc* reopened = GetActiveDocument();
    ASSERT_NE(reopened, doc);
    CCell shown;
    reopened->CopyCellAt(5, 4, &shown);
    EXPECT_EQ(shown, CCell(2));
}

TEST_F(MotifFrameTest, AMotifBorderLineLaysCopiesAtEvenSteps)
{
    // A 4 x 4 motif with the distance 1: steps of 5 cells. A line of 25
    // cells from (2, 10) gives n = 5 and six copies centred on the line,
    // their top-left cells 2 cells up and left of each point.
    ChooseMotifFile(4, 4);
    Command(kMotifBorderLine);
    EXPECT_EQ(asked, 1);
    Click(2, 10);
    Click(27, 10);
    EXPECT_EQ(ObjectPlaces(), (std::vector<std::pair<int, int>>{{0, 8}, {5, 8}, {10, 8}, {15, 8}, {20, 8}, {25, 8}}));
    Command(kUndoMotif);
    EXPECT_EQ(doc->GetObjectCount(), 0);
}

TEST_F(MotifFrameTest, APointLineGivesTwoCopiesAndArcsRoundTheirCounts)
{
    ChooseMotifFile(10, 10);
    Command(kDrawMotif);
    // A line from a cell to the same cell: n = 1, two copies.
    std::vector<CShortPoint> positions;
    AddMotifPositionsOnLine(positions, CShortPoint(20, 20), CShortPoint(20, 20));
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0], positions[1]);
    // A 10 x 10 motif, distance 1: a horizontal line of 55 cells has six
    // copies 11 cells apart.
    positions.clear();
    AddMotifPositionsOnLine(positions, CShortPoint(10, 5), CShortPoint(65, 5));
    ASSERT_EQ(positions.size(), 6u);
    EXPECT_EQ(view->PixelToCellX(positions[1].x) - view->PixelToCellX(positions[0].x), 11);
    EXPECT_EQ(view->PixelToCellX(positions[0].x), 5);
    // Arc steps: 9 become 8, 18 and 17 become 16, 10 stay 10. The step
    // along the arc is hypot(11, 11); a radius of n * step / pi over half a
    // turn asks for n steps.
    for (auto [asked, placed] : std::vector<std::pair<int, int>>{{9, 8}, {18, 16}, {17, 16}, {10, 10}}) {
        CEllipseArc arc;
        arc.radiusX = arc.radiusY = asked * std::hypot(11.0, 11.0) / 3.1415926535;
        arc.startAngle = 0;
        arc.endAngle = 3.1415926535;
        arc.centreX = arc.centreY = 100;
        positions.clear();
        AddMotifPositionsOnArc(positions, arc);
        EXPECT_EQ((int)positions.size(), placed + 1) << asked;
    }
}

TEST_F(MotifFrameTest, AnOldMotifFileOpensAsADesign)
{
    // Version 4, 2 x 1 cells: part A = 2 alone (the top half), then a
    // full cell of colour 1; the design opened is the motif's size.
    const std::string old = TestProgramFolder() + "/old.wsy";
    const unsigned char bytes[] = {4, 0, 2, 0, 1, 0, 2, 0, 0, 0, 1, 1, 1, 1};
    WriteFileBytes(old, std::string((const char*)bytes, sizeof bytes));
    ASSERT_TRUE(OpenDesignFile(WindowsPathFromNative(old).c_str(), 0));
    CTavelDoc* opened = GetActiveDocument();
    ASSERT_NE(opened, doc);
    EXPECT_EQ(opened->GetWidth(), 2);
    EXPECT_EQ(opened->GetHeight(), 1);
    EXPECT_EQ(*opened->GetCellAt(0, 0), CCell(2, 2, 0, 0));
    EXPECT_EQ(*opened->GetCellAt(1, 0), CCell(1));
}

} // namespace
