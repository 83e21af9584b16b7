// Printed-output tests draw the design alone: every print option and
// information item off (a new design starts with grid, numbers and title
// on), no grid line numbers or thread quantities, and the design fitted to
// the page, so that each test switches on only what it looks at.
#pragma once

#include "printsettings/print_options.h"

inline void SwitchOffPrintOptions(CPrintOptions& options)
{
    for (int i = 0; i < PRINT_OPTIONS_COUNT; ++i)
        options.SetOption(i, 0);
    for (int i = 0; i < PRINT_INFO_ITEMS_COUNT; ++i)
        options.SetInfoItem(i, 0);
    options.SetPrintGridLineNumbers(FALSE);
    options.SetAddThreadUsage(FALSE);
    options.SetPrintoutSize(0.0);
}
