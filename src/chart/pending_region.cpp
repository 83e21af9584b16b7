#include "chart/pending_region.h"

CLineList* CopyLinesInRegionDouble(const CDoublePoint&, const CDoublePoint&, BOOL, BOOL) { return nullptr; }

int PlaceOrientedChartLines(CChart*, int, int, int, int) { return 0; }

BOOL CopyDesignToClipboard(const CDesign*) { return FALSE; }

BOOL PasteFromClipboard(CDesign*, BOOL) { return FALSE; }

void DrawFloatingCopyAt(int, int, int, int) {}
