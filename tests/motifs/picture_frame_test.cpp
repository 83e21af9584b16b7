// A frame of the frames library as the framing settings store it: the
// moulding's width and the picture's extension in chunk 2864, the picture
// file's bytes in chunk 2865, then the end marker.
#include "motifs/picture_frame.h"
#include "motifs/picture_frame_drawing.h"

#include "chunk_bytes.h"
#include "support/memory_stream.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureFrameTest, TheWidthExtensionAndPictureAreStoredAsChunks)
{
    CPictureFrame frame;
    frame.SetWidth(1.5);
    const BYTE picture[3] = {0x89, 'P', 'N'};
    frame.SetImage(picture, 3, "png");
    MemoryStream saved;
    ASSERT_TRUE(frame.Save(saved.stream));
    // By hand: tag, length, then the body. 2864: a double and the
    // extension as a 16-bit length and its characters (8 + 2 + 3 = 13);
    // 2865: the picture's length and bytes (4 + 3 = 7).
    const ChunkBytes expected = ChunkBytes()
                                    .Int(2864)
                                    .Int(13)
                                    .Double(1.5)
                                    .Short(3)
                                    .Raw({'p', 'n', 'g'})
                                    .Int(2865)
                                    .Int(7)
                                    .Int(3)
                                    .Raw({0x89, 'P', 'N'})
                                    .Int(-1);
    EXPECT_EQ(saved.Bytes(), expected.data);

    MemoryStream stored(expected.data);
    CPictureFrame read;
    ASSERT_TRUE(read.Load(stored.stream));
    EXPECT_DOUBLE_EQ(read.GetWidth(), 1.5);
    EXPECT_STREQ(read.GetExtension(), "png");
    EXPECT_EQ(read.GetImage(), std::vector<BYTE>({0x89, 'P', 'N'}));
}

// Small pictures are enlarged before they are tiled: 1024 / the larger
// side + 1 times, at most 15, when either side is under 400 pixels.
TEST(PictureFrameTest, SmallPicturesAreEnlargedUpToFifteenTimes)
{
    struct Case {
        int width, height, factor;
    };
    const Case cases[] = {
        {100, 300, 4},  // 1024 / 300 = 3, plus 1
        {500, 500, 1},  // large enough
        {20, 20, 15},   // 1024 / 20 + 1 = 52, held to 15
        {399, 500, 3},  // one side short: 1024 / 500 + 1
        {400, 400, 1},
        {1, 2000, 1},   // 1024 / 2000 = 0, plus 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramePictureEnlargement(c.width, c.height), c.factor) << c.width << " x " << c.height;
}

} // namespace
