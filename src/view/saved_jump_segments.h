// The jump segments of a design's last machine sequence, as its file keeps
// them (the machine stitch chunk: a count and four doubles x1, y1, x2, y2 in
// cells per jump). The view draws them over the chart.
#pragma once

#include <vector>

class CTavelDoc;
struct CStream;

struct CJumpSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Reads the collector's chunk list; a count beyond the data ends with the
// data.
std::vector<CJumpSegment> ReadJumpSegments(CStream* collectorChunks);
// The document's saved jumps; none when it keeps no machine stitches.
std::vector<CJumpSegment> GetSavedJumpSegments(const CTavelDoc* document);
