// The usage pages' row order: equal quantities keep the earlier row first
// when decreasing and take the later row first when increasing; every row
// is listed once.
#include "key_table_fixture.h"

#include "threadusage/show_report_dlg.h"

#include <gtest/gtest.h>

namespace {

class UsageOrderTest : public ThreadUsageTest {};

TEST_F(UsageOrderTest, TiesFollowTheOrderOfTheSort)
{
    Thread(1, "Black", "310");
    Thread(2, "Red", "321");
    Thread(3, "Blue", "820");
    Cell(0, 0, CCell(1));
    Cell(1, 0, CCell(2));
    Cell(2, 0, CCell(3));
    CColourKeyTable table(&Doc(), 6);
    ASSERT_EQ(table.BuildThreadRows(), 3);
    table.SetRowValue(0, 2.0);
    table.SetRowValue(1, 5.0);
    table.SetRowValue(2, 2.0);
    EXPECT_EQ(UsageRowOrder(table, 0), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(UsageRowOrder(table, 1), (std::vector<int>{2, 0, 1}));
    EXPECT_TRUE(UsageRowOrder(table, 2).empty());
    // A quantity below nothing (a manual length of -5 m read from a file)
    // still lists every row once, ordered by its value.
    table.SetRowValue(1, -5.0);
    table.SetRowValue(2, 3.0);
    EXPECT_EQ(UsageRowOrder(table, 0), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(UsageRowOrder(table, 1), (std::vector<int>{1, 0, 2}));
}

} // namespace
