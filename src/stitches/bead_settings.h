// CBeadSettings: the weaving pattern, reference bead proportions, bead area
// and lattice origin of a bead design. Saved as chunk 4390 (72 bytes).
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

struct CStream;
class CDesign;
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

    BOOL Save(CStream* stream);
    BOOL Load(CStream* stream);

private:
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
