/*
 * Answers both clipboard calls with FALSE and draws nothing.
 */
#include "chart/pending_region.h"

BOOL CopyDesignToClipboard(const CDesign*) { return FALSE; }

BOOL PasteFromClipboard(CDesign*, BOOL) { return FALSE; }

void DrawFloatingCopyAt(int, int, int, int) {}
