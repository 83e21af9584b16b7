// Where a thumbnail list puts its items: a large cache's ten thousand items
// share a few dozen blocks of 256 places, and a removed item's place is
// taken by the next new one instead of a fresh place.
#include "database_fixture.h"

#include "database/browser/thumbnail_item.h"
#include "database/browser/thumbnail_list.h"

#include <cstddef>

namespace {

TEST(ThumbnailItemPlaces, ItemsFillABlockBackToBackAndTakeBackFreedPlaces)
{
    CThumbnailList list;
    std::vector<const std::byte*> places;
    for (int i = 0; i < 256; ++i)
        places.push_back(reinterpret_cast<const std::byte*>(list.NewItem()));
    int apart = 0;
    for (size_t i = 1; i < places.size(); ++i)
        apart += places[i] != places[i - 1] + sizeof(CThumbnailItem);
    EXPECT_EQ(apart, 0) << "of 255 items, so many are not right after the one before";

    CThumbnailItem* removed = list.GetItem(100);
    list.RemoveAt(100, FALSE);
    EXPECT_EQ(list.NewItem(), removed);
    EXPECT_EQ(list.GetCount(), 256);
}

} // namespace
