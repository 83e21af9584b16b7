/*
 * Checks how the auto repeat settings are stored as tagged chunks ended by -1. One test compares
 * the written bytes with a record built by hand and then reads the same stream back; the other
 * reads a record that has an unknown chunk and lacks the bead centre.
 */
#include "tools/auto_repeat_settings.h"

#include "../lines/lines_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(AutoRepeatSettingsTest, WritesAndReadsBothChunks)
{
    CAutoRepeatSettings settings;
    EXPECT_FALSE(settings.IsAnyActive());
    settings.SetReflectAcross(1);
    settings.SetRotate(1);
    settings.SetCentreX(21);
    settings.SetCentreY(-4);
    settings.SetCentreXDouble(2.5);
    settings.SetCentreYDouble(-1.25);
    ByteVector expected;
    PutInt(expected, AUTO_REPEAT_TAG_FLAGS);
    // Five 4-byte integers: across, down, rotate, then the centre's x and y.
    PutInt(expected, 20);
    for (int v : {1, 0, 1, 21, -4})
        PutInt(expected, v);
    PutInt(expected, AUTO_REPEAT_TAG_BEAD_CENTRE);
    PutInt(expected, 16);
    for (double d : {2.5, -1.25}) {
        // Copies the bits of the double unchanged, so the comparison is exact.
        long long bits;
        std::memcpy(&bits, &d, 8);
        PutValue(expected, bits, 8);
    }
    PutInt(expected, -1);
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    settings.Write(stream);
    EXPECT_EQ(AllBytes(stream), expected);
    CAutoRepeatSettings back;
    back.Read(stream);
    CloseStream(stream);
    EXPECT_TRUE(back.IsAnyActive());
    EXPECT_EQ(back.GetReflectAcross(), 1);
    EXPECT_EQ(back.GetReflectDown(), 0);
    EXPECT_EQ(back.GetCentreX(), 21);
    EXPECT_EQ(back.GetCentreYDouble(), -1.25);
}

TEST(AutoRepeatSettingsTest, MissingBeadChunkKeepsTheBeadCentre)
{
    ByteVector body;
    for (int v : {0, 1, 0, 6, 8})
        PutInt(body, v);
    ByteVector bytes;
    PutChunk(bytes, AUTO_REPEAT_TAG_FLAGS, body);
    PutChunk(bytes, 9999, ByteVector{1, 2, 3});
    PutInt(bytes, -1);
    CAutoRepeatSettings settings;
    // Set before reading, so that a reader resetting absent values would be noticed.
    settings.SetCentreXDouble(7.5);
    CStream* stream = StreamHolding(bytes);
    settings.Read(stream);
    CloseStream(stream);
    EXPECT_EQ(settings.GetReflectDown(), 1);
    EXPECT_EQ(settings.GetCentreY(), 8);
    EXPECT_EQ(settings.GetCentreXDouble(), 7.5);
    // The shift is in cells and the centre in half cells: 6 + 2 x 2 = 10 and 8 - 2 = 6.
    settings.ShiftCentre(2, -1);
    EXPECT_EQ(settings.GetCentreX(), 10);
    EXPECT_EQ(settings.GetCentreY(), 6);
}
