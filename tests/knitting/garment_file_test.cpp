// The garment inside the design file and its piece set: which document
// writes chunk 267, what a reopened garment keeps, how elements are routed
// to the pieces, and what a damaged piece record does.
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "knitting/knit_garment.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel_set.h"
#include "support/memory_stream.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int kGarmentType = 0x800000;

// The tags of the chunks from the stream's position to the end marker.
std::vector<int> ChunkTags(CStream* stream)
{
    std::vector<int> tags;
    CStream* body = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &body, &tag)) {
        tags.push_back(tag);
        CloseStream(body);
    }
    return tags;
}

// The top-level chunk tags of a design image.
std::vector<int> TopLevelTags(MemoryStream& image)
{
    RewindStream(image.stream);
    short version = 0;
    ReadShort(image.stream, &version);
    return ChunkTags(image.stream);
}

bool Has(const std::vector<int>& tags, int tag)
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::vector<BYTE> Bytes(std::initializer_list<int> ints)
{
    std::vector<BYTE> bytes(ints.size() * 4);
    int i = 0;
    for (int value : ints)
        std::memcpy(&bytes[4 * i++], &value, 4);
    return bytes;
}

// A garment's chunk list of one chunk: the tag, then the record as its body.
std::vector<BYTE> OneChunkList(int tag, MemoryStream& record)
{
    const std::vector<BYTE> body = record.Bytes();
    std::vector<BYTE> list = Bytes({tag, (int)body.size()});
    list.insert(list.end(), body.begin(), body.end());
    const std::vector<BYTE> end = Bytes({-1});
    list.insert(list.end(), end.begin(), end.end());
    return list;
}

} // namespace

TEST(GarmentDesignFile, OnlyAGarmentDesignWritesChunk267)
{
    CTavelDoc cross(1, TRUE);
    CTavelDoc garment(kGarmentType, TRUE);
    MemoryStream crossImage, garmentImage;
    ASSERT_TRUE(cross.WriteDesign(crossImage.stream));
    ASSERT_TRUE(garment.WriteDesign(garmentImage.stream));
    EXPECT_NE(cross.GetProfile(), nullptr);
    EXPECT_FALSE(Has(TopLevelTags(crossImage), 267));
    EXPECT_TRUE(Has(TopLevelTags(garmentImage), 267));
}

// A design that is no garment makes its garment only when it first reaches
// it; it is then the garment a document always had from its set-up: the
// defaults' record and the shapes worked out (the same garment made and
// shaped at once is the reference).
TEST(GarmentDesignFile, AGarmentReachedLateIsMadeAndShapedAsAtSetUp)
{
    CKnitGarment atOnce;
    atOnce.Create(nullptr);
    atOnce.ResetPieces();
    atOnce.CalculateShapes();

    CTavelDoc cross(1, TRUE);
    EXPECT_EQ(cross.GetRecord(), atOnce.GetRecord());
    EXPECT_FALSE(cross.IsShapingRefused());
    for (int code : {0, 1, 2}) {
        CGarmentSegment expected, reached;
        atOnce.GetPieceSet()->GetOutlineSegment(&expected, code, kToFront);
        cross.GetPieceSet()->GetOutlineSegment(&reached, code, kToFront);
        if (code == 0)
            EXPECT_FALSE(IsSegmentEmpty(reached));
        EXPECT_EQ(reached.a.x, expected.a.x) << code;
        EXPECT_EQ(reached.a.y, expected.a.y) << code;
        EXPECT_EQ(reached.b.x, expected.b.x) << code;
        EXPECT_EQ(reached.b.y, expected.b.y) << code;
    }
}

TEST(GarmentDesignFile, AGarmentReopensWithItsProfileStyleAndPieceTension)
{
    SetMetric(0);
    CTavelDoc written(kGarmentType, TRUE);
    written.GetProfile()->SetBust(40.5);
    written.GetProfile()->SetWearer(CKnitProfile::kMan);
    written.GetProfile()->SetName("Sam");
    written.GetStyle()->SetGarmentType(kCardigan);
    written.GetStyle()->SetNecklineByName("V-neck");
    written.GetStyle()->SetButtonSpacing(2.5);
    written.GetPiece(kPieceSleeve)->GetKnitDefaults()->SetStitchesPerInch1(6.25);
    MemoryStream image;
    ASSERT_TRUE(written.WriteDesign(image.stream));

    CTavelDoc read(1, TRUE);
    RewindStream(image.stream);
    ASSERT_TRUE(read.ReadDesign(image.stream, 0));
    EXPECT_EQ(read.GetDesignType(), kGarmentType);
    EXPECT_EQ(read.GetProfile()->GetBust(), 40.5);
    EXPECT_EQ(read.GetProfile()->GetWearer(), CKnitProfile::kMan);
    EXPECT_EQ(CString("Sam"), read.GetProfile()->GetName());
    EXPECT_EQ(read.GetStyle()->GetGarmentType(), kCardigan);
    EXPECT_EQ(read.GetStyle()->GetNeckline(), kVNeck);
    EXPECT_EQ(read.GetStyle()->GetButtonSpacing(), 2.5);
    EXPECT_EQ(read.GetPiece(kPieceSleeve)->GetKnitDefaults()->GetStitchesPerInch1(), 6.25);

    // Written again, the image is the same byte for byte.
    MemoryStream again;
    ASSERT_TRUE(read.WriteDesign(again.stream));
    EXPECT_EQ(image.Bytes(), again.Bytes());
}

TEST(GarmentDesignFile, AGarmentListWithOnlyTheStyleLeavesProfileAndPiecesAsConstructed)
{
    CKnitGarment source;
    source.Create(nullptr);
    source.GetStyle()->SetBodyLength(kCoat);
    MemoryStream style;
    source.GetStyle()->Write(style.stream);
    const std::vector<BYTE> list = OneChunkList(352, style);

    CKnitGarment garment;
    garment.Create(nullptr);
    const CDoublePoint a(1, 2), b(3, 4);
    garment.GetPieceSet()->SetOutlineSegment(&a, &b, 0, kToBoth);
    garment.GetProfile()->SetMeasureInches(0, 50.0);
    MemoryStream stream(list);
    EXPECT_TRUE(garment.Read(stream.stream));
    EXPECT_EQ(garment.GetStyle()->GetBodyLength(), kCoat);
    EXPECT_EQ(garment.GetProfile()->GetBust(), 50.0);
    CGarmentSegment segment;
    garment.GetPieceSet()->GetOutlineSegment(&segment, 0, kToFront);
    EXPECT_TRUE(IsSegmentEmpty(segment));
    EXPECT_FALSE(garment.GetPiece(kPieceFront)->IsInGarment());
    EXPECT_EQ(garment.GetDocument(), nullptr);
}

TEST(GarmentDesignFile, AGarmentListHoldsProfilePiecesAndStyleAsChunks350To352)
{
    CKnitGarment written;
    written.Create(nullptr);
    MemoryStream image;
    ASSERT_TRUE(written.Write(image.stream));
    RewindStream(image.stream);
    EXPECT_EQ(ChunkTags(image.stream), (std::vector<int>{350, 351, 352}));

    // A list of only the profile's chunk, tagged 350, reaches the profile.
    CKnitProfile profile;
    profile.SetMeasureInches(0, 44.0);
    MemoryStream profileBody;
    profile.Write(profileBody.stream);
    CKnitGarment read;
    read.Create(nullptr);
    MemoryStream stream(OneChunkList(350, profileBody));
    EXPECT_TRUE(read.Read(stream.stream));
    EXPECT_EQ(read.GetProfile()->GetBust(), 44.0);
}

TEST(GarmentPieceSet, AStoredPieceIndexOutsideTheEightIsSkipped)
{
    CKnitGarment garment;
    garment.Create(nullptr);
    // A piece record of the Back holding chunk 631 (chart shown) = 1.
    const std::vector<BYTE> record = Bytes({821, 20, 631, 4, 1, -1, -1});
    for (int index : {8, -1, 0x7fffffff, 1}) {
        std::vector<BYTE> list = Bytes({361, 4 + (int)record.size(), index});
        list.insert(list.end(), record.begin(), record.end());
        const std::vector<BYTE> end = Bytes({-1});
        list.insert(list.end(), end.begin(), end.end());
        MemoryStream stream(list);
        EXPECT_TRUE(garment.GetPieceSet()->Load(stream.stream));
        EXPECT_EQ(garment.GetPiece(kPieceBack)->IsChartShown(), index == 1) << index;
    }
}

TEST(GarmentPieceSet, RoutesEachElementToItsPieces)
{
    CKnitGarment garment;
    garment.Create(nullptr);
    CGarmentPieceSet& set = *garment.GetPieceSet();
    const CDoublePoint a(5, 1), b(2, 3);

    set.SetOutlineSegment(&a, &b, 12, kToBoth);
    EXPECT_TRUE(set.GetPiece(kPieceFront)->IsInGarment());
    EXPECT_TRUE(set.GetPiece(kPieceBack)->IsInGarment());
    CGarmentSegment out{CDoublePoint(9, 9), CDoublePoint(9, 9)};
    set.GetOutlineSegment(&out, 12, 0);
    EXPECT_EQ(out.a.x, 9.0);
    set.GetOutlineSegment(&out, 12, kToBack);
    EXPECT_EQ(out.b.y, 3.0);

    set.SetOption(2, 39, kToBack);
    EXPECT_EQ(set.GetOption(39, kToFront), 0);
    set.SetOption(2, 39, kToFront);
    EXPECT_EQ(set.GetOption(39, kToFront), 2);
    EXPECT_EQ(set.GetOption(80, kToFront), 0);

    set.SetMeasure(4.5, 34);
    EXPECT_TRUE(set.GetPiece(kPieceBreastPocket)->IsInGarment());
    EXPECT_FALSE(set.GetPiece(kPieceHipPocket)->IsInGarment());
    set.SetOutlineSegment(&a, &b, 50, 0);
    set.GetOutlineSegment(&out, 50, 0);
    EXPECT_EQ(out.a.x, 5.0);
    EXPECT_TRUE(set.GetPiece(kPieceDolman)->IsInGarment());
    set.SetOutlineSegment(&a, &b, 99, kToBoth);

    // A dolman garment keeps the body and sleeve elements but leaves those
    // pieces out of it.
    set.ResetAll();
    garment.GetStyle()->SetSleeveStyleByName("Dolman");
    set.SetOutlineSegment(&a, &b, 4, kToBoth);
    set.SetOutlineSegment(&a, &b, 6, 0);
    set.GetOutlineSegment(&out, 6, 0);
    EXPECT_EQ(out.b.x, 2.0);
    EXPECT_FALSE(set.GetPiece(kPieceFront)->IsInGarment());
    EXPECT_FALSE(set.GetPiece(kPieceSleeve)->IsInGarment());
}
