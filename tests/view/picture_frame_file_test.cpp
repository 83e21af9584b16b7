// Where a frame's picture comes from: a frame record read from a design
// holds only the bytes the record carries, whatever path it names; a
// picture file the user chooses is read only when it is a regular file of
// a bounded size.
#include "motifs/picture_frame.h"
#include "support/file_bytes.h"
#include "support/memory_stream.h"
#include "support/test_environment.h"

#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

void PutInt(std::vector<BYTE>& out, int value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((BYTE)(value >> (8 * i)));
}

void PutChunk(std::vector<BYTE>& out, int tag, const std::vector<BYTE>& body)
{
    PutInt(out, tag);
    PutInt(out, (int)body.size());
    out.insert(out.end(), body.begin(), body.end());
}

// The body of an older frame record: the path as a 16-bit length and its
// characters, then the width 2.5 (a double, 0x4004000000000000).
std::vector<BYTE> OlderFrameRecord(const std::string& path)
{
    std::vector<BYTE> body = {(BYTE)path.size(), (BYTE)(path.size() >> 8)};
    body.insert(body.end(), path.begin(), path.end());
    const BYTE width[8] = {0, 0, 0, 0, 0, 0, 0x04, 0x40};
    body.insert(body.end(), width, width + 8);
    return body;
}

std::string TestFile(const char* name)
{
    return TestRootFolder() + "/" + name;
}

// A file of size zero bytes that takes no room on the disk.
std::string SparseFile(const char* name, size_t size)
{
    const std::string path = TestFile(name);
    WriteFileBytes(path, "");
    EXPECT_EQ(truncate(path.c_str(), (off_t)size), 0);
    return path;
}

} // namespace

TEST(PictureFrameFile, AnOlderFrameRecordNeverOpensThePathItNames)
{
    const std::string secret = TestFile("private.bmp");
    WriteFileBytes(secret, "the user's own file");
    struct Case {
        const char* what;
        bool withPicture;
    };
    for (const Case& c : {Case{"path alone", false}, Case{"path and picture", true}}) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> bytes;
        PutChunk(bytes, PICTURE_FRAME_TAG_OLD_PATH, OlderFrameRecord(secret));
        if (c.withPicture)
            PutChunk(bytes, PICTURE_FRAME_TAG_IMAGE, {3, 0, 0, 0, 'B', 'M', 7});
        PutInt(bytes, -1);
        MemoryStream stream(bytes);
        CPictureFrame frame;
        ASSERT_TRUE(frame.Load(stream.stream));
        EXPECT_EQ(frame.GetWidth(), 2.5);
        if (c.withPicture)
            EXPECT_EQ(frame.GetImage(), (std::vector<BYTE>{'B', 'M', 7}));
        else
            EXPECT_FALSE(frame.HasImage());
    }
}

TEST(PictureFrameFile, AChosenFileIsReadOnlyWhenRegularAndNotTooLarge)
{
    const std::string picture = TestFile("moulding.png");
    WriteFileBytes(picture, "PNG bytes");
    const std::string largest = SparseFile("largest.png", kMaxFramePictureBytes);
    const std::string tooLarge = SparseFile("too-large.png", kMaxFramePictureBytes + 1);
    // A pipe nobody writes to: opening it for reading waits for a writer.
    const std::string pipe = TestFile("pipe.png");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        size_t bytes;
        const char* extension;
    };
    const Case cases[] = {
        {picture, 9, "png"},
        {largest, kMaxFramePictureBytes, "png"},
        {tooLarge, 0, "png"},
        {pipe, 0, "png"},
        {"/dev/zero", 0, "png"},  // no dot: the extension stays
        {TestRootFolder(), 0, "png"},
        {TestFile("missing.gif"), 0, "gif"},
    };
    CPictureFrame frame;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        frame.SetFromFile(c.path.c_str());
        EXPECT_EQ(frame.GetImage().size(), c.bytes);
        EXPECT_STREQ(frame.GetExtension(), c.extension);
    }
    frame.SetFromFile(picture.c_str());
    EXPECT_EQ(std::string(frame.GetImage().begin(), frame.GetImage().end()), "PNG bytes");
    unlink(pipe.c_str());
    unlink(largest.c_str());
    unlink(tooLarge.c_str());
}
