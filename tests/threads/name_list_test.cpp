/*
 * Checks on an in-memory list that names are told apart by case, that removing an absent name is
 * harmless and that the empty name is an ordinary entry.
 */
#include "threads/name_list.h"

#include <gtest/gtest.h>

namespace {

class TestNameList : public CNameList {
public:
    CTavelDoc* GetOwnerDocument() const override { return nullptr; }
};

TEST(NameList, NamesCompareExactly)
{
    TestNameList list;
    list.Add("DMC");
    EXPECT_TRUE(list.Contains("DMC"));
    EXPECT_FALSE(list.Contains("dmc"));
    list.Add("dmc");
    list.Add("DMC");
    EXPECT_TRUE(list.Contains("dmc"));
    // "DMC" was added twice, yet one Remove must leave none.
    list.Remove("DMC");
    EXPECT_FALSE(list.Contains("DMC"));
    EXPECT_TRUE(list.Contains("dmc"));
    list.Remove("absent");

    list.Add("");
    TestNameList copy;
    copy.Add("other");
    // Copy replaces what the target held, so "other" goes.
    copy.Copy(list);
    EXPECT_TRUE(copy.Contains(""));
    EXPECT_TRUE(copy.Contains("dmc"));
    EXPECT_FALSE(copy.Contains("other"));
    copy.Clear();
    EXPECT_FALSE(copy.Contains(""));
}

} // namespace
