/*
 * Finds the program's fixed texts by numeric id, with a binary search over a constant array whose
 * order is checked at compile time.
 */
#include "resources/string_table.h"

#include <algorithm>
#include <iterator>

namespace {

struct StringEntry {
    UINT id;
    const char* text;
};

// Sorted by id.
constexpr StringEntry kStrings[] = {
    {100, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {2223, "Copy"},
};

static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
                             [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; }),
              "string table must be sorted by id");

} // namespace

const char* FindResourceString(UINT id)
{
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const StringEntry& e, UINT key) { return e.id < key; });
    // lower_bound gives the first id not below the key: 500 lands on 2223, so only the equality
    // test rejects it.
    return it != std::end(kStrings) && it->id == id ? it->text : nullptr;
}
