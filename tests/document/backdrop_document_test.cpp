// The document's backdrop: owned and replaced as a change, written as chunk
// 231 after the header and read back byte for byte, dropped by a read that
// brings none, kept verbatim when its record cannot be read, taken from the
// older designs' record -15, and carried by undo steps.
#include "document/active_backdrop.h"
#include "document/active_document.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "document/undo_manager.h"
#include "document/undo_steps.h"
#include "foundation/streams.h"
#include "image/backdrop_picture.h"
#include "support/memory_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

std::vector<BYTE> DesignImage(CTavelDoc& document)
{
    MemoryStream memory;
    document.WriteDesign(memory.stream);
    return memory.Bytes();
}

// A 24-bit picture of 4 x 2 cells, 8 x 4 pixels, with a few colours.
CBackdropPicture* SmallBackdrop()
{
    auto* picture = new CBackdropPicture(24, nullptr, FALSE);
    picture->SetSize(4, 2, 8, 4);
    picture->SetPixel(0, 0, 200, 10, 20);
    picture->SetPixel(7, 3, 5, 150, 250);
    picture->SetLeft(1.5);
    return picture;
}

// The top-level tags of an image, and the body of one of them.
std::vector<int> ImageTags(const std::vector<BYTE>& image, int wanted, std::vector<BYTE>* body = nullptr)
{
    MemoryStream memory(image);
    short version = 0;
    ReadShort(memory.stream, &version);
    std::vector<int> tags;
    CStream* chunk = nullptr;
    int tag = 0;
    while (ReadNextChunk(memory.stream, &chunk, &tag)) {
        tags.push_back(tag);
        if (tag == wanted && body) {
            body->resize((size_t)GetStreamLength(chunk));
            ReadBytes(chunk, body->data(), (int)body->size());
        }
        CloseStream(chunk);
    }
    return tags;
}

} // namespace

TEST(BackdropDocumentTest, SettingTheBackdropIsAChange)
{
    CTavelDoc document(1, TRUE);
    document.SetChanged(FALSE);
    document.SetBackdrop(nullptr);
    EXPECT_EQ(document.IsChanged(), 0);
    document.SetBackdrop(SmallBackdrop());
    EXPECT_EQ(document.IsChanged(), 1);
    // Replacing deletes the picture held (the leak checker watches).
    document.SetBackdrop(SmallBackdrop());
    document.SetChanged(FALSE);
    CActiveDocumentScope active(&document);
    ClearActiveBackdrop();
    EXPECT_EQ(document.GetBackdrop(), nullptr);
    EXPECT_EQ(document.IsChanged(), 1);
}

TEST(BackdropDocumentTest, ChunkFollowsTheHeaderAndReadsBackByteForByte)
{
    CTavelDoc document(1, TRUE);
    document.SetBackdrop(SmallBackdrop());
    std::vector<BYTE> body;
    const std::vector<BYTE> image = DesignImage(document);
    std::vector<int> tags = ImageTags(image, 231, &body);
    ASSERT_GE(tags.size(), 3u);
    EXPECT_EQ(tags[0], 233);
    EXPECT_EQ(tags[1], 231);
    EXPECT_EQ(tags[2], 234);
    {
        MemoryStream saved;
        document.GetBackdrop()->Save(saved.stream);
        EXPECT_EQ(body, saved.Bytes());
    }

    CTavelDoc read(1, TRUE);
    MemoryStream in(image);
    ASSERT_TRUE(read.ReadDesign(in.stream, 0));
    ASSERT_NE(read.GetBackdrop(), nullptr);
    EXPECT_DOUBLE_EQ(read.GetBackdrop()->GetLeft(), 1.5);
    int r = 0, g = 0, b = 0;
    ASSERT_TRUE(read.GetBackdrop()->GetPixel(7, 3, &r, &g, &b));
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{5, 150, 250}));
    EXPECT_EQ(DesignImage(read), image);

    // A design without a backdrop read into the same document leaves none.
    CTavelDoc plain(1, TRUE);
    MemoryStream without(DesignImage(plain));
    ASSERT_TRUE(read.ReadDesign(without.stream, 0));
    EXPECT_EQ(read.GetBackdrop(), nullptr);
}

// A record no picture can be made from (16 bits a pixel) is not dropped:
// the file keeps it through a save, until a picture replaces it.
TEST(BackdropDocumentTest, AnUnreadableRecordIsKeptAsItCame)
{
    CTavelDoc document(1, TRUE);
    document.SetBackdrop(SmallBackdrop());
    std::vector<BYTE> image = DesignImage(document);
    std::vector<BYTE> body;
    ImageTags(image, 231, &body);
    // Field 9, bits per pixel, at offset 16 of the record, which follows
    // the version word, chunk 233 and 231's tag and length.
    std::vector<BYTE> header;
    ImageTags(image, 233, &header);
    const size_t bitsAt = 2 + 8 + header.size() + 8 + 16;
    ASSERT_EQ(image[bitsAt], 24);
    image[bitsAt] = 16;
    CTavelDoc read(1, TRUE);
    MemoryStream in(image);
    ASSERT_TRUE(read.ReadDesign(in.stream, 0));
    EXPECT_EQ(read.GetBackdrop(), nullptr);
    EXPECT_EQ(DesignImage(read), image);
    read.SetChanged(FALSE);
    read.SetBackdrop(nullptr);
    EXPECT_EQ(read.IsChanged(), 1);
    std::vector<int> tags = ImageTags(DesignImage(read), 0);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), 231), 0);
}

// Record -15 of an older design holds the picture's own record; the
// records after it are read on.
TEST(BackdropDocumentTest, OlderDesignsCarryTheBackdropAsARecord)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    std::vector<BYTE> file = {8, 0, 1, 0, 1, 0}; // version 8, 1 x 1 cells
    file.insert(file.end(), {4, 0});             // one packed row: 4 zero bytes
    file.insert(file.end(), {2, 0});             // 2 colours
    file.insert(file.end(), {0xF1, 0xFF});       // record -15
    {
        std::unique_ptr<CBackdropPicture> picture(SmallBackdrop());
        MemoryStream record;
        picture->Save(record.stream);
        std::vector<BYTE> bytes = record.Bytes();
        file.insert(file.end(), bytes.begin(), bytes.end());
    }
    // Record -6 kind 4: the designer.
    file.insert(file.end(), {0xFA, 0xFF, 4, 0, 3, 0, 'A', 'n', 'n'});
    MemoryStream in(file);
    EXPECT_TRUE(LoadDesignStream(in.stream, 0));
    ASSERT_NE(document.GetBackdrop(), nullptr);
    EXPECT_EQ(document.GetBackdrop()->GetPixelWidth(), 8);
    EXPECT_EQ(document.GetDesigner(), "Ann");
}

TEST(BackdropDocumentTest, UndoStepsCarryTheBackdrop)
{
    CTavelDoc document(1, TRUE);
    document.AllocateGrid(10, 10);
    SetActiveDocument(&document);
    ApplyUndoEnabled(TRUE);
    RecordUndoStep("import backdrop", TRUE);
    document.SetBackdrop(SmallBackdrop());
    RecordUndoStep("delete backdrop", TRUE);
    document.SetBackdrop(nullptr);
    UndoToStep(-1);
    ASSERT_NE(document.GetBackdrop(), nullptr);
    EXPECT_EQ(document.GetBackdrop()->GetPixelWidth(), 8);
    UndoToStep(-1);
    EXPECT_EQ(document.GetBackdrop(), nullptr);
    RedoUndoStep();
    EXPECT_NE(document.GetBackdrop(), nullptr);
    SetActiveDocument(nullptr);
}
