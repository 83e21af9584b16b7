/*
 * Exercises the CArray template and the ready-made string, pointer and object arrays. Most checks
 * change an array in steps and compare its whole contents with a vector, so each step builds on
 * the one before and their order matters. Growth fills with default elements, and indexes out of
 * range are tried for both reading and writing.
 */
#include "platform/base/collections.h"

#include <gtest/gtest.h>

namespace {

struct Segment {
    double x = 0, y = 0;
    bool operator==(const Segment&) const = default;
};

CArray<int> Ints(std::initializer_list<int> values)
{
    CArray<int> array;
    for (int v : values)
        array.Add(v);
    return array;
}

// A vector lets one EXPECT_EQ compare size and contents together. For a new array GetData() is
// null and the size is 0, which gives an empty vector.
std::vector<int> Values(const CArray<int>& array)
{
    return std::vector<int>(array.GetData(), array.GetData() + array.GetSize());
}

} // namespace

TEST(CollectionsTest, GrowsAndShrinks)
{
    CArray<int> a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetUpperBound(), -1);
    EXPECT_EQ(a.GetData(), nullptr);
    EXPECT_EQ(a.Add(5), 0);
    EXPECT_EQ(a.Add(6), 1);
    a.SetSize(4);
    EXPECT_EQ(a.GetCount(), 4);
    EXPECT_EQ(Values(a), (std::vector<int>{5, 6, 0, 0}));
    // Index 5 in an array of size 4 grows it to 6; the skipped index 4 becomes 0.
    a.SetAtGrow(5, 9);
    EXPECT_EQ(Values(a), (std::vector<int>{5, 6, 0, 0, 0, 9}));
    a.SetAt(2, 7);
    a[3] = 8;
    a.ElementAt(4) += 1;
    EXPECT_EQ(Values(a), (std::vector<int>{5, 6, 7, 8, 1, 9}));
    a.SetSize(2);
    EXPECT_EQ(Values(a), (std::vector<int>{5, 6}));
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
}

TEST(CollectionsTest, InsertRemoveAppendCopy)
{
    CArray<int> a = Ints({1, 2, 3});
    a.InsertAt(1, 9, 2);
    EXPECT_EQ(Values(a), (std::vector<int>{1, 9, 9, 2, 3}));
    a.InsertAt(7, 4); // past the end: the gap is filled with default elements
    EXPECT_EQ(Values(a), (std::vector<int>{1, 9, 9, 2, 3, 0, 0, 4}));
    // Takes out the two gap zeros at indexes 5 and 6; the next call drops the leading 1.
    a.RemoveAt(5, 2);
    a.RemoveAt(0);
    EXPECT_EQ(Values(a), (std::vector<int>{9, 9, 2, 3, 4}));
    CArray<int> b = Ints({7, 8});
    a.InsertAt(2, &b);
    EXPECT_EQ(Values(a), (std::vector<int>{9, 9, 7, 8, 2, 3, 4}));
    EXPECT_EQ(b.Append(b), 2); // appending to itself
    EXPECT_EQ(Values(b), (std::vector<int>{7, 8, 7, 8}));
    a.Copy(b);
    EXPECT_EQ(Values(a), Values(b));
    // The argument refers to storage that growing may move, so its value has to survive the
    // growth. With 7, 8, 7, 8 in the array, a[4] becomes 7 and a[100] becomes 8.
    a.Add(a[0]); // an element of the array itself
    a.SetAtGrow(100, a[1]);
    EXPECT_EQ(a[4], 7);
    EXPECT_EQ(a[100], 8);
}

TEST(CollectionsTest, OutOfRangeIndexesTouchNothing)
{
    CArray<int> a = Ints({1, 2, 3});
    EXPECT_EQ(a.GetAt(3), 0);
    EXPECT_EQ(a.GetAt(-1), 0);
    a[7] = 42;          // goes to a scratch element
    EXPECT_EQ(a[8], 0); // which does not keep it
    a.SetAt(-2, 5);
    a.SetAtGrow(-1, 5);
    a.InsertAt(-1, 5);
    a.RemoveAt(3);
    a.RemoveAt(-1);
    a.RemoveAt(1, -1);
    // A negative size is ignored and does not empty the array.
    a.SetSize(-4);
    EXPECT_EQ(Values(a), (std::vector<int>{1, 2, 3}));
    a.RemoveAt(1, 10); // what exists is removed
    EXPECT_EQ(Values(a), (std::vector<int>{1}));
}

TEST(CollectionsTest, FrameworkArrays)
{
    CStringArray strings;
    strings.Add("one");
    strings.Add(CString("two"));
    strings.InsertAt(0, "zero");
    ASSERT_EQ(strings.GetSize(), 3);
    EXPECT_EQ(strings[0], "zero");
    EXPECT_EQ(strings.GetAt(2), "two");
    strings.ElementAt(1) += "!";
    EXPECT_EQ(strings[1], "one!");
    EXPECT_EQ(strings.GetAt(3), "");

    int a = 1, b = 2;
    CPtrArray pointers;
    pointers.Add(&a);
    pointers.Add(&b);
    EXPECT_EQ(*(int*)pointers.GetAt(1), 2);
    EXPECT_EQ(pointers.GetAt(5), nullptr);

    CStringArray copy;
    copy.Copy(strings);
    CObArray objects;
    // The array holds a pointer, so copy has to outlive its use through objects.
    objects.Add(&copy);
    EXPECT_TRUE(objects[0]->IsKindOf(RUNTIME_CLASS(CStringArray)));

    CArray<Segment> segments;
    segments.Add(Segment{1, 2});
    EXPECT_EQ(segments[0], (Segment{1, 2}));
}
