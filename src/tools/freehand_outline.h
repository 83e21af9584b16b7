// The current tool's freehand outline: the lasso the user drew last, kept
// in cells so that both half-cell and cell points can be tested against
// it. The region operations of the line module ask whether a point lies
// in it.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

#include <vector>

// The outline in cells; it need not be closed (the last point joins the
// first). Fewer than three points leave no outline.
void SetFreehandOutline(const std::vector<CDoublePoint>& outline);
void ClearFreehandOutline();
// The smallest box holding every point of the outline, in cells; FALSE
// (and the box untouched) when there is no outline.
BOOL GetFreehandOutlineBounds(CDoublePoint* topLeft, CDoublePoint* bottomRight);

// FALSE when there is no outline; TRUE within 0.25 cell of the outline or
// inside it (by the sum of the turns seen from the point).
BOOL IsPointInFreehandOutline(const CShortPoint& halfCellPoint);
BOOL IsPointInFreehandOutline(const CDoublePoint& cellPoint);
