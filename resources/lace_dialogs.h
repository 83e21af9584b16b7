// Templates of the lace dialogs: the torchon conversion question, the
// grid angle, the sizes of shaped lace grids, the pins of a fan, pin line
// settings, the display of lace elements and the tally size.
#pragma once

void RegisterLaceDialogTemplates();
