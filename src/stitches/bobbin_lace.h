// CBobbinLace: the lace part of a design: its grid sections, the anchor
// that is their common lattice origin and the outline shape they were
// built from. It builds the sections of an outline, rebuilds them for the
// corner tool, adapts them when the design is cropped, extended or fitted,
// and answers the questions of the view, the printer and the lace tools by
// forwarding them to the section at a point. Saved as chunk 4371 (the
// sections, written from the list) and 4373 (anchor and shape).
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

#include <memory>
#include <vector>

struct CStream;
class CDesign;
class CTavelDoc;
class CLaceGrid;
class CRectangularLaceGrid;
class CRotatedRectItem;
class COutputDevice;

constexpr int BOBBIN_LACE_TAG_GRIDS = 4371;
constexpr int BOBBIN_LACE_TAG_ANCHOR = 4373;

// The outline shapes by index, as their names are stored and compared.
extern const char* const BobbinLaceOutlineNames[7];
enum {
    LACE_OUTLINE_BOOKMARK = 0,
    LACE_OUTLINE_RECTANGULAR = 1,
    LACE_OUTLINE_HEXAGON = 2,
    LACE_OUTLINE_CIRCULAR = 3,
    LACE_OUTLINE_ELLIPSE = 4,
    LACE_OUTLINE_CORNER = 5,
    LACE_OUTLINE_INSERT_CORNER = 6,
};

class CBobbinLace {
public:
    CBobbinLace();
    virtual ~CBobbinLace();
    CBobbinLace(const CBobbinLace&) = delete;
    CBobbinLace& operator=(const CBobbinLace&) = delete;

    virtual CTavelDoc* GetDocument() { return nullptr; }
    virtual CDesign* GetDesign() = 0;

    // Replaces the sections by those of the current outline shape, for a
    // lace document's design of at least one cell; else no sections.
    void BuildOutline(int angleDegrees, int size, int multiple);
    int GetOutlineShape() const { return m_outlineShape; }
    void SetOutlineShape(int shape) { m_outlineShape = shape; }
    // One of the shapes by exact name ("Rectangular" is not looked up: it
    // is the shape a design starts with); any other name changes nothing.
    void SetOutlineShapeByName(const char* name);
    // The shapes whose outline is not the design's rectangle.
    BOOL HasShapedOutline() const;

    // Takes ownership.
    void AddGrid(CLaceGrid* grid);
    int GetGridCount() const { return (int)m_grids.size(); }
    CLaceGrid* GetGrid(int index) const;
    BOOL GetGrid(int index, CLaceGrid** out) const;
    void DeleteAllGrids();

    // The first section that contains the point, else the nearest by its
    // edge, else the first; null only without sections.
    CLaceGrid* FindGridAt(const CDoublePoint& point) const;
    CDoublePoint GetAnchor() const { return m_anchor; }
    void SetAnchor(const CDoublePoint& anchor) { m_anchor = anchor; }

    double GetGridAngleAt(const CDoublePoint& point) const;
    double GetFirstGridAngle() const;
    void SetGridAngleAll(double degrees);
    void DrawGrids() const;
    void PrintGrids(COutputDevice* device, int pinDiameter, int cellWidth, int cellHeight, int left, int right,
                    int top, int bottom, int topOrigin) const;

    // The questions of the tools, each asked of the section at the point.
    CLaceGrid* SnapToPin(CDoublePoint* point) const;
    double GetColumnPinSpacingAt(const CDoublePoint& point) const;
    CDoublePoint GetCentreAt(const CDoublePoint& point) const;
    double GetAngularStepAt(const CDoublePoint& point) const;
    BOOL CountPinsAlongColumnAt(const CDoublePoint& from, const CDoublePoint& to, int* count) const;
    BOOL CountPinsAlongRowAt(const CDoublePoint& from, const CDoublePoint& to, int* count) const;
    double LatticeMidpoint(CDoublePoint* from, CDoublePoint* to) const;
    BOOL GetSpiderPoints(CDoublePoint points[5], double size, int step) const;
    CDoublePoint RotateAboutPoint(const CDoublePoint& p, const CDoublePoint& centre, int sign) const;
    CDoublePoint RotateWithAngle(const CDoublePoint& p, const CDoublePoint& centre, double angle, int sign) const;
    // From the point in pins[0] (snapped to its pin), the three pins that
    // close its ground diamond, continuing into a neighbouring section of
    // the same rotation; FALSE when there is none.
    BOOL GetDiamondPins(CDoublePoint pins[4]) const;
    // Readies a line between two lace points: FALSE across sections of
    // different rotation; rings align the points (curved), turned sections
    // turn the end back about the start (changed). Flags are only set.
    BOOL PrepareLine(CDoublePoint* from, CDoublePoint* to, BOOL* changed, BOOL* curved) const;
    BOOL AlignItemRotation(CRotatedRectItem* item) const;

    void CropTo(int left, int top, int right, int bottom);
    void Extend(int left, int right, int top, int bottom, int ringGrowth);
    // Resizes the design to the union of the sections and moves them to
    // its corner; answers the union's top-left.
    CDoublePoint FitDesignToGrids();

    // The corner tool: the outline of the corner between the inside point
    // and the outside point (appended to the tool's design points), and
    // its direction code; 0 without sections.
    int PreviewCorner(const CDoublePoint& inside, const CDoublePoint& outside);
    void InsertCorner(const CDoublePoint& inside, const CDoublePoint& outside, CRectangularLaceGrid** first);

    BOOL Save(CStream* stream);
    BOOL Load(CStream* stream);

    // A torchon design becomes a bobbin lace design of one rectangle.
    void ConvertToBobbinLace();

private:
    std::vector<CLaceGrid*> GridPointers() const;

    std::vector<std::unique_ptr<CLaceGrid>> m_grids;
    CDoublePoint m_anchor;
    int m_outlineShape = 1;
};

// While it lives, the sections take this lace's anchor as their origin
// when they are moved, whichever design is active.
class CLaceAnchorScope {
public:
    explicit CLaceAnchorScope(const CBobbinLace* lace);
    ~CLaceAnchorScope();
    CLaceAnchorScope(const CLaceAnchorScope&) = delete;
    CLaceAnchorScope& operator=(const CLaceAnchorScope&) = delete;

private:
    const CBobbinLace* m_previous;
};
