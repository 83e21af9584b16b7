/*
 * Takes blend names apart into their parts and puts parts back together as text. Parts are
 * separated by " + " with its spaces, and a count in brackets stands for repeated neighbours, so
 * "310(2) + 321" means 310, 310, 321. Normalising gives the compact form of a text that may be
 * written out in full.
 */
#include "palette/blend_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const char* text)
{
    CStringArray parts;
    SplitBlendName(text, parts);
    std::vector<std::string> out;
    for (int i = 0; i < parts.GetSize(); ++i)
        out.push_back(parts[i].GetString());
    return out;
}

using Parts = std::vector<std::string>;

TEST(BlendNames, BaseChartName)
{
    CString out;
    EXPECT_EQ(*GetBaseChartName(&out, " DMC + Anchor"), CString("DMC"));
    EXPECT_EQ(*GetBaseChartName(&out, "310(2) + 321"), CString("310"));
    EXPECT_EQ(*GetBaseChartName(&out, "310+321 "), CString("310+321"));
    EXPECT_EQ(*GetBaseChartName(&out, ""), CString(""));
}

TEST(BlendNames, Split)
{
    EXPECT_EQ(Split("310 + 321"), (Parts{"310", "321"}));
    EXPECT_EQ(Split("310 (3)"), (Parts{"310", "310", "310"}));
    EXPECT_EQ(Split("310(2) + 321"), (Parts{"310", "310", "321"}));
    EXPECT_EQ(Split("310+321"), (Parts{"310+321"}));
    // A count of 0 still yields the part once, just as a count of 1 does.
    EXPECT_EQ(Split("310(1) + 5(0)"), (Parts{"310", "5"}));
    EXPECT_EQ(Split(""), Parts{});
    // Damaged texts end the split instead of looping or exhausting memory.
    EXPECT_EQ(Split("(2) + 310"), Parts{});
    EXPECT_EQ(Split("310 + (2)"), (Parts{"310"}));
    // The huge count is cut off at 255 parts.
    EXPECT_EQ(Split("7(999999999999)").size(), 255u);
}

} // namespace

namespace {

TEST(BlendNames, ExpandCompactNormalise)
{
    CString out;
    EXPECT_EQ(*ExpandBlendName(&out, "310(2) + 321"), CString("310 + 310 + 321"));
    CStringArray parts;
    parts.Add("A");
    parts.Add("A");
    parts.Add("B");
    EXPECT_EQ(*CompactBlendName(&out, parts), CString("A(2) + B"));
    parts.SetAt(1, "B");
    parts.SetAt(2, "A");
    // Equal parts are counted together only when adjacent: A, B, A keeps both As apart, so the
    // order survives.
    EXPECT_EQ(*CompactBlendName(&out, parts), CString("A + B + A"));
    EXPECT_EQ(*CompactBlendName(&out, CStringArray()), CString(""));
    EXPECT_EQ(*NormaliseBlendName(&out, "310 + 310 + 310 + 321"), CString("310(3) + 321"));
    EXPECT_EQ(*NormaliseBlendName(&out, "(3) + ("), CString(""));
}

} // namespace
