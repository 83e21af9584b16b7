#include "resources/accelerators.h"

#include "platform/framework/framework_ids.h"

#include <iterator>

namespace {

constexpr ACCEL kFrameKeys[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
    {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
};

constexpr AcceleratorTable kTables[] = {
    {240, kFrameKeys, std::size(kFrameKeys)},
};

} // namespace

const AcceleratorTable* FindAcceleratorTable(UINT id)
{
    for (const AcceleratorTable& table : kTables) {
        if (table.id == id)
            return &table;
    }
    return nullptr;
}
