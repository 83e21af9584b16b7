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
class CDC;

// Where a drawing into a box put the stitch's grid: its top-left pixel and
// the size of one grid cell in pixels.
struct CCellGridMapping {
    int originX = 0;
    int originY = 0;
    double cellSize = 1.0;
};

// The property bits of a definition.
constexpr DWORD STITCH_CONTINUOUS = 0x001;
constexpr DWORD STITCH_BLOCK = 0x002;
constexpr DWORD STITCH_THIRD_STYLE = 0x004;
constexpr DWORD STITCH_SPRAY = 0x008;
constexpr DWORD STITCH_OUTLINE_SYMBOL = 0x010;
constexpr DWORD STITCH_SYMBOL_PER_COLOUR = 0x020;
constexpr DWORD STITCH_SCALABLE = 0x040;
constexpr DWORD STITCH_NOT_KEEP_ASPECT = 0x080;
constexpr DWORD STITCH_SHOW_STITCHES = 0x100;
constexpr DWORD STITCH_NOT_STRETCH_TO_FIT = 0x200;
constexpr DWORD STITCH_AUTO_CUT_FABRIC = 0x400;
constexpr DWORD STITCH_MULTIPLE_SCALE_ONLY = 0x800;

// The ways a definition draws into a box: thin lines (lists), block
// symbol (stitch bar), the end-point editor.
// A one-pixel black border around the pixels of the box drawn in the
// continuous stitches' green.
void OutlineGreenAreas(HDC dc, int x, int y, int width, int height);

enum StitchBoxMode { STITCH_BOX_LINES = 0, STITCH_BOX_BLOCK = 1, STITCH_BOX_EDITOR = 2 };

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
    // One of those four: 0 min x, 1 min y, 2 max x, 3 max y.
    double GetLineBound(int which) const;

    CLineList* m_lines;
    int m_gridWidth = 1;
    int m_gridHeight = 1;
};

// For as long as it lives (one paint of the view), a definition for which
// no symbol could be found is not searched for again: nothing a paint does
// frees a symbol. Scopes nest; the outermost one forgets what was found.
class CStitchSymbolPaintScope {
public:
    CStitchSymbolPaintScope();
    ~CStitchSymbolPaintScope();
    CStitchSymbolPaintScope(const CStitchSymbolPaintScope&) = delete;
    CStitchSymbolPaintScope& operator=(const CStitchSymbolPaintScope&) = delete;

private:
    bool m_owner = false;
};

class CStitchDefinition : public CStitchGeometry {
public:
    CStitchDefinition();
    CStitchDefinition(const CString& name, const CStitchGeometry& source);

    CStitchDefinition* Clone() const;
    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    DWORD GetProperties() const { return m_properties; }
    void SetProperties(DWORD properties) { m_properties = properties; }
    // Symbol, properties and both points of from; the symbol is forgotten
    // when the two differ in Symbol per Colour.
    void CopyProperties(const CStitchDefinition& from);

    BOOL IsContinuous() const { return Has(STITCH_CONTINUOUS); }
    void SetContinuous(BOOL on) { Set(STITCH_CONTINUOUS, on); }
    BOOL IsBlock() const { return Has(STITCH_BLOCK); }
    BOOL IsThirdStyle() const { return Has(STITCH_THIRD_STYLE); }
    BOOL IsSpray() const { return Has(STITCH_SPRAY); }
    void SetSpray(BOOL on) { Set(STITCH_SPRAY, on); }
    BOOL IsOutlineSymbol() const { return Has(STITCH_OUTLINE_SYMBOL); }
    BOOL IsSymbolPerColour() const { return Has(STITCH_SYMBOL_PER_COLOUR); }
    void SetSymbolPerColour(BOOL on) { Set(STITCH_SYMBOL_PER_COLOUR, on); }
    BOOL IsScalable() const { return Has(STITCH_SCALABLE); }
    // Stored inverted: the bit set means the aspect is not kept.
    BOOL IsKeepAspect() const { return !Has(STITCH_NOT_KEEP_ASPECT); }
    void SetKeepAspect(BOOL on) { Set(STITCH_NOT_KEEP_ASPECT, !on); }
    BOOL IsShowStitches() const { return Has(STITCH_SHOW_STITCHES); }
    void SetShowStitches(BOOL on) { Set(STITCH_SHOW_STITCHES, on); }
    BOOL IsNotStretchToFit() const { return Has(STITCH_NOT_STRETCH_TO_FIT); }
    BOOL IsAutoCutFabric() const { return Has(STITCH_AUTO_CUT_FABRIC); }
    void SetAutoCutFabric(BOOL on) { Set(STITCH_AUTO_CUT_FABRIC, on); }
    // Continuous in a crochet design, where the chain works on free
    // design points.
    BOOL IsCrochetContinuous() const;
    int GetSymbol() const { return m_symbol; }
    CDoublePoint GetStartPoint() const { return m_start; }
    CDoublePoint GetEndPoint() const { return m_end; }
    void SetStartPoint(const CDoublePoint& point) { m_start = point; }
    void SetEndPoint(const CDoublePoint& point) { m_end = point; }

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
    // Draws the stitch centred in a box of the context, one grid cell of
    // margin around it; mapping, when given, receives where the grid went.
    void DrawInBox(CDC* dc, int mode, int x, int y, int width, int height, COLORREF colour,
                   CCellGridMapping* mapping) const;
    // Prints into a box of device units: the lines, or the symbol by print
    // option 3, in ink. colour is the thread colour of the placed stitch;
    // a symbol is given on first need.
    void Print(COutputDevice* device, const CPrintCellMetrics* metrics, int x, int y, int width, int height,
               int colour, COLORREF ink);
    // Draws on the active view with the grid's top-left cell at (x, y): the
    // lines in the colour code, or the symbol by the view's backstitch
    // display, with the outline of an Outline Symbol stitch. colour is the
    // placed stitch's thread colour (-6 as the code erases).
    void DrawOnView(int x, int y, int code, int colour);

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    // How the screen and the printer show the stitch in a display style:
    // TRUE when as its symbol (resolved on first need: always with
    // resolveAlways, else only for an outlined stitch); outline receives
    // the outline to draw as well (the caller owns it), or null.
    BOOL PickSymbolForm(int style, int colour, BOOL resolveAlways, CStitchGeometry** outline);
    BOOL Has(DWORD bit) const { return (m_properties & bit) ? TRUE : FALSE; }
    void Set(DWORD bit, BOOL on) { m_properties = on ? (m_properties | bit) : (m_properties & ~bit); }

    CString m_name;
    DWORD m_properties = 0x232;
    int m_symbol = -1;
    CDoublePoint m_start{-1.0, -1.0};
    CDoublePoint m_end{-1.0, -1.0};
};
