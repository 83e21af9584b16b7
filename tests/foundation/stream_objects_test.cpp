/*
 * Sends objects through an archive into a stream and back, and pins down the exact bytes on the
 * way. CNoteItem supplies one field of each kind, and the active document scope supplies the
 * document the archive should carry. Later tests use the archive and the memory file directly, to
 * check string length prefixes, buffering, growth and what happens to unflushed data.
 */
#include "foundation/stream_objects.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "platform/base/cobject.h"
#include "platform/base/cstring.h"
#include "platform/framework/archive.h"
#include "platform/framework/memory_file.h"
#include "support/memory_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An item that serialises a few fields and remembers its archive's document.
class CNoteItem : public CObject {
public:
    // Both branches must list the fields in the same order, because the bytes are read back purely
    // by position. The document is noted before the branch, so saving and loading both record it.
    void Serialize(CArchive& archive) override
    {
        seenDocument = archive.m_pDocument;
        if (archive.IsStoring())
            archive << kind << width << scale << name;
        else
            archive >> kind >> width >> scale >> name;
    }
    WORD kind = 0;
    int width = 0;
    double scale = 0;
    CString name;
    CDocument* seenDocument = nullptr;
};

// Joins the parts in order, so that expected and damaged records can be spelled out field by
// field.
std::vector<BYTE> Concat(std::initializer_list<std::vector<BYTE>> parts)
{
    std::vector<BYTE> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// 1.5 as a little-endian double.
const std::vector<BYTE> kOneAndAHalf = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};

} // namespace

TEST(StreamObjectsTest, ObjectIsWrittenAfterWhatTheStreamHoldsAndReadBackWithTheActiveDocument)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope scope(&document);
    CNoteItem item;
    item.kind = 0x0102;
    item.width = -2;
    item.scale = 1.5;
    item.name = "ab";
    MemoryStream stream;
    WriteInt(stream.stream, 7);
    ASSERT_TRUE(SaveObjectToStream(stream.stream, &item));
    EXPECT_EQ(item.seenDocument, &document);
    // Little-endian fields, the string as a one-byte length and its bytes.
    const std::vector<BYTE> expected = Concat({{7, 0, 0, 0}, {2, 1}, {0xFE, 0xFF, 0xFF, 0xFF}, kOneAndAHalf,
                                               {2, 'a', 'b'}});
    EXPECT_EQ(stream.Bytes(), expected);

    // Skips the four bytes of the 7 written first, so that loading starts at the object's own
    // first byte.
    SeekStream(stream.stream, 4);
    CNoteItem loaded;
    ASSERT_TRUE(LoadObjectFromStream(stream.stream, &loaded));
    EXPECT_EQ(loaded.seenDocument, &document);
    EXPECT_EQ(loaded.kind, 0x0102);
    EXPECT_EQ(loaded.width, -2);
    EXPECT_EQ(loaded.scale, 1.5);
    EXPECT_EQ(loaded.name, CString("ab"));
}

TEST(StreamObjectsTest, LongStringsTakeTheWiderLengthForms)
{
    struct Case {
        int length;
        std::vector<BYTE> prefix;
    };
    // Lengths up to 254 take one byte. From 255 on, 0xFF announces a 16-bit length, so 255 becomes
    // FF FF 00. A 16-bit 0xFFFF in turn announces a 32-bit length, so 0x10000 becomes FF, FF FF,
    // 00 00 01 00.
    for (const Case& c : {Case{254, {0xFE}}, Case{255, {0xFF, 0xFF, 0x00}}, Case{0xFFFD, {0xFF, 0xFD, 0xFF}},
                          Case{0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}}}) {
        SCOPED_TRACE(c.length);
        CMemFile file;
        {
            // The inner scope matters: the archive's destructor flushes its buffer, and before
            // that the file's length would fall short.
            CArchive out(&file, CArchive::store);
            out << CString('x', c.length);
        }
        ASSERT_EQ(file.GetLength(), c.prefix.size() + (size_t)c.length);
        EXPECT_EQ(std::vector<BYTE>(file.GetData(), file.GetData() + c.prefix.size()), c.prefix);
        file.SeekToBegin();
        CArchive in(&file, CArchive::load);
        CString text;
        in >> text;
        EXPECT_FALSE(in.IsShort());
        EXPECT_EQ(text.GetLength(), c.length);
    }
    // The characters come back as stored, a zero byte among them.
    CMemFile file;
    {
        CArchive out(&file, CArchive::store);
        // The length 3 is given explicitly, because a string built from the bare literal would end
        // at the zero byte.
        out << CString(std::string("a\0b", 3));
    }
    file.SeekToBegin();
    CArchive in(&file, CArchive::load);
    CString text;
    in >> text;
    EXPECT_EQ(text.GetLength(), 3);
    EXPECT_EQ(text.GetString()[2], 'b');
}

TEST(StreamObjectsTest, DamagedRecordsAreReportedAndNeverReadBeyondTheData)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope scope(&document);
    // Cut inside the double; a string claiming 0xFFFD bytes of which two
    // exist; a wide-character marker; a 64-bit length.
    const std::vector<BYTE> head = Concat({{2, 1}, {0xFE, 0xFF, 0xFF, 0xFF}});
    const std::vector<std::vector<BYTE>> damaged = {
        Concat({head, {0, 0, 0}}),
        Concat({head, kOneAndAHalf, {0xFF, 0xFD, 0xFF, 'a', 'b'}}),
        Concat({head, kOneAndAHalf, {0xFF, 0xFE, 0xFF, 2, 'a', 0, 'b', 0}}),
        Concat({head, kOneAndAHalf, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 'a'}}),
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        MemoryStream stream(damaged[i]);
        CNoteItem loaded;
        EXPECT_FALSE(LoadObjectFromStream(stream.stream, &loaded));
        // The name is the last field, and each record breaks in it or before it, so no part of it
        // may be kept, not even the two bytes present in the second record.
        EXPECT_TRUE(loaded.name.IsEmpty());
    }
    // The object alone is no failure.
    MemoryStream whole(Concat({head, kOneAndAHalf, {0}}));
    CNoteItem loaded;
    // The closing zero byte is the length of an empty name, which makes this record complete.
    EXPECT_TRUE(LoadObjectFromStream(whole.stream, &loaded));
    EXPECT_EQ(loaded.width, -2);
}

TEST(StreamObjectsTest, MemoryFileGrowsInStepsAndArchiveBuffersUntilFull)
{
    CMemFile file(1024);
    {
        CArchive out(&file, CArchive::store, 16);
        for (int i = 0; i < 3; ++i)
            out << i;
        // Twelve bytes wait in the archive's buffer of sixteen.
        EXPECT_EQ(file.GetLength(), 0u);
        // The fourth fills it: sixteen go to the file, four wait.
        out << 3 << 4;
        EXPECT_EQ(file.GetLength(), 16u);
    }
    // Leaving the scope flushed the four waiting bytes: 16 + 4 = 20.
    EXPECT_EQ(file.GetLength(), 20u);
    EXPECT_EQ(file.GetCapacity(), 1024u);
    // The seek leaves a gap from 20 to 1999 that must read as zeros. One byte at offset 2000 makes
    // the length 2001, and the capacity rises by whole steps of 1024 to 2048.
    file.Seek(2000, CFile::begin);
    const BYTE one = 1;
    file.Write(&one, 1);
    EXPECT_EQ(file.GetLength(), 2001u);
    EXPECT_EQ(file.GetCapacity(), 2048u);
    EXPECT_EQ(file.GetData()[1999], 0);
    // Aborted and bNoFlushOnDelete archives write nothing more.
    CMemFile quiet;
    {
        CArchive out(&quiet, CArchive::store | CArchive::bNoFlushOnDelete);
        out << 5;
    }
    {
        CArchive out(&quiet, CArchive::store);
        out << 6;
        out.Abort();
    }
    EXPECT_EQ(quiet.GetLength(), 0u);
}
