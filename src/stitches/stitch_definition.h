// CStitchDefinition: a specialty stitch as the user defines it once: a
// grid of cells with line segments on it (the geometry), a name, property
// bits, a symbol and the start and end point at which a chained stitch
// attaches to its neighbours.
#pragma once

#include "foundation/points.h"
#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

struct CStream;
struct CPrintCellMetrics;
class COutputDevice;
class CChart;
class CLineList;
class CLineSegment;

constexpr int STITCH_DEFINITION_TAG_NAMES = 371;
constexpr int STITCH_DEFINITION_TAG_CHART = 372;
constexpr int STITCH_DEFINITION_TAG_NAME = 373;
constexpr int STITCH_DEFINITION_TAG_OLD_PROPERTIES = 374;
constexpr int STITCH_DEFINITION_TAG_POINTS = 375;
constexpr int STITCH_DEFINITION_TAG_HEADER = 376;
constexpr int STITCH_DEFINITION_TAG_GEOMETRY = 377;
constexpr int STITCH_DEFINITION_TAG_OLD_GEOMETRY = 378;

// The shape of a specialty stitch: segments in cells of its grid.
class CStitchGeometry {
public:
    CStitchGeometry();
    ~CStitchGeometry();
    CStitchGeometry(const CStitchGeometry&) = delete;
    CStitchGeometry& operator=(const CStitchGeometry&) = delete;

    void CopyTo(CStitchGeometry& out) const;
    void FromChart(CChart& chart);
    int GetGridWidth() const { return m_gridWidth; }
    int GetGridHeight() const { return m_gridHeight; }
    void SetGridSize(int width, int height);
    int GetSegmentCount() const;
    void GetSegment(CLineSegment* out, int index) const;
    void SetSegment(int index, const CLineSegment& segment);

    // The outline of the shape around its segment end points, as thick
    // segments of colour 0, for symbol display; a new geometry the caller
    // owns, with this grid size.
    CStitchGeometry* BuildOutline() const;
    // Joins each segment with the next when the next continues it in the
    // same direction.
    void MergeCollinear();

    // The body of the geometry chunk: grid size, count, raw segments.
    void WriteBody(CStream* stream) const;
    void ReadBody(CStream* stream);

protected:
    void GetLineBounds(double& minX, double& minY, double& maxX, double& maxY) const;

    CLineList* m_lines;
    int m_gridWidth = 1;
    int m_gridHeight = 1;
};

class CStitchDefinition : public CStitchGeometry {
public:
    CStitchDefinition();
    CStitchDefinition(const CString& name, const CStitchGeometry& source);

    CStitchDefinition* Clone() const;
    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    DWORD GetProperties() const { return m_properties; }
    int GetSymbol() const { return m_symbol; }
    CDoublePoint GetStartPoint() const { return m_start; }
    CDoublePoint GetEndPoint() const { return m_end; }

    void ScaleToGrid(int width, int height);
    double GetMinX() const;
    double GetMinY() const;
    double GetMaxX() const;
    double GetMaxY() const;
    void Translate(double dx, double dy);
    void ComputeEndPoints();
    // Stretches, turns and moves the shape so that its start point lies on
    // a and its end point on b.
    void StretchBetween(const CDoublePoint& a, const CDoublePoint& b);

    // The symbol of the stitch placed in that thread colour: one that a
    // placed stitch of this name shows, else the first cross-stitch symbol
    // no colour and no placed stitch uses; -1 when none.
    int ResolveSymbol(int colour) const;
    // Prints into a box of device units: the lines, or the symbol by print
    // option 3, in ink. colour is the thread colour of the placed stitch;
    // a symbol is given on first need.
    void Print(COutputDevice* device, const CPrintCellMetrics* metrics, int x, int y, int width, int height,
               int colour, COLORREF ink);

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    CString m_name;
    DWORD m_properties = 0x232;
    int m_symbol = -1;
    CDoublePoint m_start{-1.0, -1.0};
    CDoublePoint m_end{-1.0, -1.0};
};
