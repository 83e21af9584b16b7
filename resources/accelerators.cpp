/*
 * Looks up the main frame's keyboard shortcuts by resource id in a fixed table.
 */
#include "resources/accelerators.h"

#include "platform/framework/framework_ids.h"

#include <iterator>

namespace {

// The keys of the main frame, the same for the three product identities.
constexpr ACCEL kFrameKeys[] = {
    {FVIRTKEY | FCONTROL, 'N', 4000}, {FVIRTKEY | FCONTROL, 'O', 4001}, {FVIRTKEY | FCONTROL, 'S', 4002},
    {FVIRTKEY | FCONTROL, 'Z', 4144}, {FVIRTKEY | FCONTROL, 'Y', 4266}, {FVIRTKEY | FCONTROL, 'P', 4005},
    {FVIRTKEY, VK_RETURN, 4458}, {FVIRTKEY | FCONTROL, 'F', 4172}, {FVIRTKEY | FCONTROL | FSHIFT, 'F', 4173},
};

// All three ids point at the same keys, so a change to kFrameKeys reaches every one.
constexpr AcceleratorTable kTables[] = {
    {240, kFrameKeys, std::size(kFrameKeys)},
    {246, kFrameKeys, std::size(kFrameKeys)},
    {256, kFrameKeys, std::size(kFrameKeys)},
};

} // namespace

// The pointer answered refers to static data, so it stays valid and must not be freed.
const AcceleratorTable* FindAcceleratorTable(UINT id)
{
    for (const AcceleratorTable& table : kTables) {
        if (table.id == id)
            return &table;
    }
    return nullptr;
}
