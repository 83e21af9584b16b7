// Which commands apply to the active design: to its type, to the product
// identity and to what the installation offers. A command that does not
// apply is taken out of the menus and hidden on the toolbars, never greyed.
#pragma once

#include "platform/base/windows_types.h"

BOOL IsCommandAvailable(int commandId);

// What the test asks of the installation beyond the design; the frame
// answers them (the sibling calculator, the PDF library, the imaging
// control), tests may replace them.
struct CommandAvailabilityServices {
    BOOL (*canUseImagingControl)() = nullptr;
    BOOL (*isCalculatorInstalled)() = nullptr;
    BOOL (*canLoadPdfLibrary)() = nullptr;
};
void SetCommandAvailabilityServices(const CommandAvailabilityServices& services);
