/*
 * Stores a stream's bytes as hexadecimal text under numbered keys with a line count, then reads
 * them back into a new stream, both with data and without.
 */
#include "settings_fixture.h"

#include "foundation/streams.h"

namespace {

using SettingsBinaryTest = SettingsTest;

TEST_F(SettingsBinaryTest, BinaryDataIsStoredAsHexadecimalLines)
{
    CStream* stream = OpenStream(nullptr, 0x41, FALSE);
    ASSERT_NE(stream, nullptr);
    // A line holds 40 bytes as 80 digits, so 41 bytes spill into a second line. The cast wraps:
    // the last byte is 40 * 7 + 200 = 480, kept as 224, or E0.
    for (int i = 0; i < 41; ++i)
        WriteByte(stream, (BYTE)(i * 7 + 200));
    WriteSettingBinary("KnitProfile", "Blob", stream);
    CloseStream(stream);

    EXPECT_EQ(GetSettingInt("KnitProfile", "BlobLines", 0), 2);
    CString first = GetSettingString("KnitProfile", "Blob0", "");
    EXPECT_EQ(first.GetLength(), 80);
    EXPECT_EQ(first.Left(6), "C8CFD6");
    EXPECT_EQ(GetSettingString("KnitProfile", "Blob1", ""), "E0");

    CStream* back = GetSettingBinary("KnitProfile", "Blob");
    ASSERT_NE(back, nullptr);
    for (int i = 0; i < 41; ++i) {
        BYTE byte = 0;
        ASSERT_TRUE(ReadByte(back, &byte)) << i;
        EXPECT_EQ(byte, (BYTE)(i * 7 + 200)) << i;
    }
    BYTE extra = 0;
    EXPECT_FALSE(ReadByte(back, &extra));
    CloseStream(back);

    CStream* empty = OpenStream(nullptr, 0x41, FALSE);
    WriteSettingBinary("KnitProfile", "Empty", empty);
    CloseStream(empty);
    EXPECT_EQ(GetSettingInt("KnitProfile", "EmptyLines", -1), 0);
    CStream* none = GetSettingBinary("KnitProfile", "Empty");
    // A count of 0 still gives a stream, with nothing to read in it, and it must be closed too.
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(ReadByte(none, &extra));
    CloseStream(none);
}

} // namespace
