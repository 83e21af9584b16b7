#include "platform/base/text_encoding.h"

#include <gtest/gtest.h>

TEST(TextEncodingTest, RoundTripsEveryByte)
{
    std::string all;
    for (int c = 1; c < 256; ++c)
        all += (char)c;
    EXPECT_EQ(AnsiFromUtf8(Utf8FromAnsi(all)), all);
}

TEST(TextEncodingTest, KnownCharacters)
{
    EXPECT_EQ(Utf8FromAnsi("\x80"), "\xE2\x82\xAC");     // euro sign
    EXPECT_EQ(Utf8FromAnsi("caf\xE9"), "caf\xC3\xA9");   // e acute
    EXPECT_EQ(AnsiFromUtf8("\xE2\x80\x9C" "a" "\xE2\x80\x9D"), "\x93" "a" "\x94");
    EXPECT_EQ(AnsiFromUtf8("\xE4\xB8\xAD"), "?");        // not in the code page
    EXPECT_EQ(AnsiFromUtf8("a\xFF" "b"), "a\xFF" "b");   // malformed byte kept
}
