// CDesignTemplate: the card, mount or frame a design is made for: the
// card's size in 1/1000 inch, the outline of its window (the aperture) as
// straight segments in 1/100 inch from the card's top-left corner, and the
// template items (texts, outside texts, arrows, symbols) on the card. The
// two scales say how many cells per inch the design using it has.
#pragma once

#include "document/template_title.h"
#include "lines/annotation_set.h"

#include "platform/base/windows_types.h"

#include <vector>

struct CStream;
class CDoublePoint;
class COrientationTransform;
class COutputDevice;
class CRect;

constexpr int DESIGN_TEMPLATE_VERSION = 2850;
constexpr int DESIGN_TEMPLATE_OLD_VERSION = 2849;
constexpr int DESIGN_TEMPLATE_TAG_OLD_FIELDS = 3843;
constexpr int DESIGN_TEMPLATE_TAG_ITEMS = 3844;
constexpr int DESIGN_TEMPLATE_TAG_FIELDS = 3845;

// One aperture segment: x1, y1, x2, y2 in 1/100 inch, 16 bytes stored.
struct ApertureLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const ApertureLine&) const = default;
};

class CDesignTemplate : public CTemplateTitle {
public:
    CDesignTemplate();

    double GetScaleX() const { return m_scaleX; }
    void SetScaleX(double scale) { m_scaleX = scale; }
    double GetScaleY() const { return m_scaleY; }
    void SetScaleY(double scale) { m_scaleY = scale; }
    // Inches.
    double GetWidth() const { return m_width / 1000.0; }
    double GetHeight() const { return m_height / 1000.0; }
    void SetWidth(double inches) { m_width = (int)(inches * 1000); }
    void SetHeight(double inches) { m_height = (int)(inches * 1000); }
    // 1 user template, 0 supplied.
    short GetKind() const { return m_kind; }
    void SetKind(short kind) { m_kind = kind; }

    CAnnotationSet& GetItems() { return m_items; }
    int GetApertureLineCount() const { return (int)m_aperture.size(); }
    const ApertureLine& GetApertureRecord(int index) const { return m_aperture[(size_t)index]; }

    // A segment from two points in cells, at the given cells per inch.
    void AddApertureLine(const CDoublePoint& start, const CDoublePoint& end, double cellsPerInchX,
                         double cellsPerInchY);
    // The segment in cells at one scale for both axes; FALSE past the end.
    BOOL GetApertureLine(int index, CDoublePoint* start, CDoublePoint* end, int cellsPerInch) const;
    void ClearAperture() { m_aperture.clear(); }
    // The point (inches) lies inside the outline; on a segment counts.
    BOOL IsInsideAperture(double xInches, double yInches) const;
    // Bounding box of every end point in cells; (0, 0, 0, 0) without any.
    void GetApertureBounds(CRect& out) const;
    // Sets to 1 each cell of the active design (one byte per cell, row by
    // row) that a segment passes through.
    void MarkApertureCells(char* flags) const;
    // Every segment, at one scale, as a thick line of colour 1 on the
    // active design, without symmetry copies.
    void AddApertureAsLines(int cellsPerInch);

    // Aperture transforms: each maps every end point and drops segments
    // that became a point. Quarter turns (1, 2 or 3) of the card about its
    // own size; the caller swaps width, height and scales for 1 and 3.
    void RotateQuarterTurns(int orientation);
    // The design itself turned or flipped (sizes in cells, 0 for none).
    void TransformAperture(int widthCells, int heightCells, int orientation, double scale);
    // The design's stitches moved by (dx, dy) cells (and turned by the
    // orientation and scale): the aperture moves with them, each shift
    // converted to hundredths of an inch at the template's cells per inch.
    void Reposition(int dxCells, int dyCells, int orientation, double scale);
    // The outline as steps along cell edges at the given cells per inch.
    void SnapApertureToGrid(double cellsPerInchX, double cellsPerInchY);

    // Lines and items of the active template document become the aperture
    // and the items; TRUE when anything was taken.
    BOOL CaptureFromActiveDesign();
    // The items become annotations of the active design; TRUE when any.
    BOOL ApplyItemsToActiveDesign();

    // The aperture over the active view; outline only while the design
    // shows the template, else the card outside the windows filled.
    void DrawInView() const;
    // The same for one printed piece of the grid: pixels per cell, the
    // columns and rows on the page (end exclusive), the pen width.
    void Print(COutputDevice* device, int pixelsX, int pixelsY, int firstColumn, int firstRow, int endColumn,
               int endRow, int penWidth) const;

    BOOL Save(CStream* stream) const;
    // Reads a template's own form; call on a fresh template.
    BOOL Load(CStream* stream);

private:
    BOOL ReadFields(CStream* stream, BOOL oldForm, BOOL skipPoints);
    // Removes segments lying wholly beside and above or below the card.
    void DropOutsideLines();
    void MapAperture(const COrientationTransform& transform);

    CAnnotationSet m_items;
    std::vector<ApertureLine> m_aperture;
    double m_scaleX = 10.0;
    double m_scaleY = 10.0;
    int m_width = 10000;
    int m_height = 10000;
    short m_kind;
};

// The card outside the windows as one polygon: the design rectangle
// (top-left, bottom-left, bottom-right, top-right, top-left) with each
// aperture loop, given as segment end points in pairs, spliced in through
// a zero-width cut at its nearest vertex.
std::vector<POINT> BuildOutsidePolygon(std::vector<POINT> ends, const POINT& topLeft, const POINT& bottomRight);

// The design file's template chunks. Written: chunk 246, the two scales as
// doubles and then the template's own form. Read: the body of chunk 246,
// of 245 (two int32 scales) or of 232 (one int16 scale for both) as a new
// template the caller owns; null for any other tag.
constexpr int DESIGN_TEMPLATE_CHUNK = 246;
constexpr int DESIGN_TEMPLATE_CHUNK_INT_SCALES = 245;
constexpr int DESIGN_TEMPLATE_CHUNK_SHORT_SCALE = 232;
void WriteDesignTemplateChunk(CStream* stream, const CDesignTemplate* designTemplate);
CDesignTemplate* ReadDesignTemplateChunk(CStream* body, int tag);
