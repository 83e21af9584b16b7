// The design-size fields that the Convert Image dialog and the Convert
// Wizard's size page share: a number box with its spin buddy, and two
// unit labels in one place of which only the first shows at first.
#pragma once

#include "resources/template_builders.h"

namespace template_builders {

inline void AddNumberWithSpin(DialogTemplate& dialog, int editId, int spinId, int x, int y)
{
    Add(dialog, Item(editId, WC_EDIT, "", kEdit, x, y, 35, 12));
    Add(dialog, Item(spinId, UPDOWN_CLASS, "", kSpin, x + 35, y, 10, 12));
}

inline void AddUnitLabels(DialogTemplate& dialog, int firstId, const char* first, int secondId, const char* second,
                          int x, int y, int width)
{
    Add(dialog, Item(firstId, WC_STATIC, first, SS_LEFT, x, y, width, 8));
    Add(dialog, Item(secondId, WC_STATIC, second, SS_LEFT, x, y, width, 8), true);
}

} // namespace template_builders
