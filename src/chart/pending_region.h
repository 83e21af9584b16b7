// Line-region services the region operations call, until the line module
// provides them.
#pragma once

#include "foundation/points.h"
#include "platform/windows_types.h"

class CChart;
class CLineList;

CLineList* CopyLinesInRegionDouble(const CDoublePoint& topLeft, const CDoublePoint& bottomRight, BOOL cut,
                                   BOOL freehand);
int PlaceOrientedChartLines(CChart* chart, int orientation, int scale, int column, int row);

class CDesign;

BOOL CopyDesignToClipboard(const CDesign* design);
BOOL PasteFromClipboard(CDesign* design, BOOL keepSelection);
void DrawFloatingCopyAt(int column, int row, int orientation, int scale);
