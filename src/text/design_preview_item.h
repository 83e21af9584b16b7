// The owner-drawn preview of the text dialogs: the item filled white and the
// laid-out design drawn small inside it.
#pragma once

#include "platform/windows/messages.h"

class CDesign;

void DrawDesignPreviewItem(const DRAWITEMSTRUCT& item, CDesign* preview);
