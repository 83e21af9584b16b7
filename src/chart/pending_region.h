// Clipboard and view services the object commands call, until the editing
// tools provide them.
#pragma once

#include "platform/windows_types.h"

class CDesign;

BOOL CopyDesignToClipboard(const CDesign* design);
BOOL PasteFromClipboard(CDesign* design, BOOL keepSelection);
void DrawFloatingCopyAt(int column, int row, int orientation, int scale);
