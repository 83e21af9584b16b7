// The program's accelerator tables by resource id.
#pragma once

#include "platform/windows/accelerators.h"

#include <cstddef>

struct AcceleratorTable {
    UINT id;
    const ACCEL* entries;
    std::size_t count;
};

// The table with the id, or null when there is none.
const AcceleratorTable* FindAcceleratorTable(UINT id);
