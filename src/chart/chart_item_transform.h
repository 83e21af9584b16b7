// The turn, mirror and scaling of a whole chart by an orientation code
// (0..7) and a scale code (k >= 2 enlarges k times, -n reduces n times,
// rounding up), written into another chart: cells, stitch records, lines,
// specialty stitches and line objects. The items layer rebuilds the shown
// content of its items with it.
#pragma once

class CChart;
class CCurve;

// The size of a width x height chart after the transform.
void GetTransformedSize(int width, int height, int orientation, int scale, int* outWidth, int* outHeight);
// target receives source transformed; source is not changed. Curves turn
// with the rest; tallies and annotations are copied as they are.
void TransformChartInto(CChart* source, CChart* target, int orientation, int scale);
// The curve, colour kept, with each point placed as a stamp at cell
// (x, y) with the orientation and scale places it (OrientScaledPoint).
CCurve OrientScaledCurve(const CCurve& curve, int orientation, int scale, double x, double y);
