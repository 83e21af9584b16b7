// CBeadSettings: the weaving pattern, reference bead proportions, bead area
// and lattice origin of a bead design. Saved as chunk 4390 (72 bytes).
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

struct CStream;
class CDesign;
class COutputDevice;
class CPaletteColour;
class CTavelDoc;

constexpr int BEAD_SETTINGS_TAG = 4390;

// The weaving patterns by number, as the names are shown and compared.
extern const char* const BeadPatternNames[7];

class CBeadSettings {
public:
    CBeadSettings() = default;
    virtual ~CBeadSettings() = default;
    CBeadSettings(const CBeadSettings&) = delete;
    CBeadSettings& operator=(const CBeadSettings&) = delete;

    virtual CTavelDoc* GetDocument() { return nullptr; }
    virtual CDesign* GetDesign() = 0;

    // Pattern, rows per offset group and angle together; a number outside
    // 0..6 or an unknown name changes nothing.
    void SetPattern(int pattern);
    void SetPatternByName(const char* name);
    int GetPattern() const { return m_pattern; }
    int GetRowsPerOffsetGroup() const { return m_rowsPerGroup; }
    double GetAngle() const { return m_angle; }
    // Brick patterns run their rows across; the others along columns.
    BOOL IsBrickPattern() const { return m_pattern == 1 || m_pattern == 4 || m_pattern == 6 ? TRUE : FALSE; }

    double GetAspect() const { return m_aspect; }
    void SetAspect(double aspect) { m_aspect = aspect; }
    double GetReferenceLength() const { return m_referenceLength; }
    double GetReferenceDiameter() const { return m_referenceDiameter; }
    void SetReferenceBead(double length, double diameter)
    {
        m_referenceLength = length;
        m_referenceDiameter = diameter;
    }
    double GetBeadCellWidth() const;
    double GetBeadCellHeight() const;
    // Design units to bead units counted from the origin, where one bead
    // is one unit along its length, and back; OffsetInBeadUnits moves a
    // design point by a whole number of beads.
    CDoublePoint DesignToBeadUnits(const CDoublePoint& p) const;
    CDoublePoint BeadUnitsToDesign(const CDoublePoint& u) const;
    CDoublePoint OffsetInBeadUnits(const CDoublePoint& offset, const CDoublePoint& p) const;

    CDoublePoint GetOrigin() const { return m_origin; }
    void OffsetOrigin(double dx, double dy) { m_origin += CDoublePoint(dx, dy); }
    void GetArea(double* left, double* top, double* right, double* bottom) const;
    void SetArea(double left, double top, double right, double bottom);
    CDoublePoint GetAreaSize() const { return CDoublePoint(m_right - m_left, m_bottom - m_top); }
    BOOL IsInside(const CDoublePoint& p) const;
    void Extend(double left, double right, double top, double bottom);
    void CropTo(const CDoublePoint& topLeft, const CDoublePoint& bottomRight);

    // The area fitted to the design's size in beads across and down, the
    // lattice centred in it; the new design size (right, bottom).
    CDoublePoint FitToDesign();
    // The reference bead (colour 1 of the design's chart) into length and
    // diameter, and the active document's first fabric counts from them.
    void SetFabricCountFromBeads();
    // A colour's bead length in design units, and its diameter against the
    // reference bead's.
    double GetBeadLengthScale(const CPaletteColour& colour) const;
    double GetBeadDiameterScale(const CPaletteColour& colour) const;

    // Turned about the origin by sign times the lattice angle (-1 into the
    // lattice frame, +1 back).
    CDoublePoint Rotate(const CDoublePoint& p, int sign) const;
    // Moves the point to the nearest bead centre.
    void SnapToBead(CDoublePoint* point) const;
    // The six neighbour positions of a bead; the result has bit 1 << k for
    // each out[k] the pattern has and the area holds.
    int GetNeighbours(const CDoublePoint& bead, CDoublePoint out[6]) const;
    // Beads of the current bead colour on every bead cell along the line;
    // 1 when the last bead tried was added, else 0.
    int AddBeadLine(const CDoublePoint& from, const CDoublePoint& to);
    // The outlines of the bead cells: on the active view, or on one
    // printed page (cells strictly inside its columns and rows).
    void DrawGrid();
    void PrintGrid(COutputDevice* device, int cellWidth, int cellHeight, int firstColumn, int lastColumn,
                   int firstRow, int lastRow, int originRow);

    BOOL Save(CStream* stream);
    BOOL Load(CStream* stream);

private:
    double RowHeight() const { return m_aspect > 0 ? 1.0 / m_aspect : 1.0; }
    // The row of a lattice-frame y, and whether its beads sit half a bead
    // along.
    int RowOf(double y) const;
    BOOL IsHalfRow(int row) const;
    // Every bead cell centre of the area, in design units.
    template <class Visit>
    void ForEachCell(Visit visit) const;

    CDoublePoint m_origin;
    int m_pattern = 0;
    int m_rowsPerGroup = 1;
    double m_left = 0.0;
    double m_top = 0.0;
    double m_right = 0.0;
    double m_bottom = 0.0;
    double m_angle = 1.57079632675;
    // Set by fitting or loading before a bead design uses them.
    double m_aspect = 1.0;
    double m_referenceLength = 1.0;
    double m_referenceDiameter = 1.0;
};
