// A path in a message is shown in the system's own form whatever it
// follows (the start of the text, a blank, a tab, a line end, a quote of
// either kind, an opening bracket of any kind) and ends at a line end, a
// tab or a double quote: a backslash after those is no longer the path's.
// The expected texts are written out by hand.
#include "platform/base/paths.h"

#include <gtest/gtest.h>

#include <string>

TEST(PathDisplayBoundaries, EveryOpeningCharacterAndEveryEndOfAPath)
{
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Cannot open (C:\\home\\ann\\rose.wxs)", "Cannot open (/home/ann/rose.wxs)"},
        {"Cannot open [C:\\home\\ann\\rose.wxs]", "Cannot open [/home/ann/rose.wxs]"},
        {"Cannot open <C:\\home\\ann\\rose.wxs>", "Cannot open </home/ann/rose.wxs>"},
        {"Cannot open 'C:\\home\\ann\\rose.wxs'", "Cannot open '/home/ann/rose.wxs'"},
        {"Cannot open \"C:\\home\\ann\\rose.wxs\"", "Cannot open \"/home/ann/rose.wxs\""},
        {"Cannot open\tC:\\home\\ann\\rose.wxs", "Cannot open\t/home/ann/rose.wxs"},
        {"Cannot open\rC:\\home\\ann\\rose.wxs", "Cannot open\r/home/ann/rose.wxs"},
        {"Cannot open\nC:\\home\\ann\\rose.wxs", "Cannot open\n/home/ann/rose.wxs"},
        {"C:\\home\\ann\\rose.wxs", "/home/ann/rose.wxs"},
        // Not after a letter, a digit, a colon or a closing bracket.
        {"x(C:\\a\\b)", "x(/a/b)"},
        {"xC:\\a\\b", "xC:\\a\\b"},
        {"1C:\\a\\b", "1C:\\a\\b"},
        {")C:\\a\\b", ")C:\\a\\b"},
        {"{C:\\a\\b", "{C:\\a\\b"},
        // The path ends at a tab, a carriage return, a line feed or a
        // double quote; a single quote does not end it.
        {"C:\\a\\b.wxs\tc\\d", "/a/b.wxs\tc\\d"},
        {"C:\\a\\b.wxs\rc\\d", "/a/b.wxs\rc\\d"},
        {"C:\\a\\b.wxs\nc\\d", "/a/b.wxs\nc\\d"},
        {"C:\\a\\b.wxs\"c\\d", "/a/b.wxs\"c\\d"},
        {"C:\\a\\b.wxs'c\\d", "/a/b.wxs'c/d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayFormOfPaths(c.text), std::string(c.shown)) << c.text;
}
