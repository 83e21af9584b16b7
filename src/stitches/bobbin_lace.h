// CBobbinLace: the lace part of a design: its grid sections, the anchor
// that is their common lattice origin and the outline shape they were
// built from. The sections themselves are kept as the bytes of their saved
// list (chunk 4371) and written back unchanged; the anchor and the shape
// are chunk 4373.
#pragma once

#include "foundation/points.h"
#include "platform/windows_types.h"

#include <vector>

struct CStream;
class CDesign;
class CTavelDoc;

constexpr int BOBBIN_LACE_TAG_GRIDS = 4371;
constexpr int BOBBIN_LACE_TAG_ANCHOR = 4373;

// The outline shapes by index, as their names are stored and compared.
extern const char* const BobbinLaceOutlineNames[7];

class CBobbinLace {
public:
    CBobbinLace() = default;
    virtual ~CBobbinLace() = default;
    CBobbinLace(const CBobbinLace&) = delete;
    CBobbinLace& operator=(const CBobbinLace&) = delete;

    virtual CTavelDoc* GetDocument() { return nullptr; }
    virtual CDesign* GetDesign() = 0;

    int GetOutlineShape() const { return m_outlineShape; }
    void SetOutlineShape(int shape) { m_outlineShape = shape; }
    // One of the shapes by exact name ("Rectangular" is not looked up: it
    // is the shape a design starts with); any other name changes nothing.
    void SetOutlineShapeByName(const char* name);
    // The shapes whose outline is not the design's rectangle.
    BOOL HasShapedOutline() const;

    // The number of sections the saved section list holds.
    int GetGridCount() const;
    CDoublePoint GetAnchor() const { return m_anchor; }
    void SetAnchor(const CDoublePoint& anchor) { m_anchor = anchor; }
    void MoveAnchor(double dx, double dy) { m_anchor += CDoublePoint(dx, dy); }

    BOOL Save(CStream* stream);
    BOOL Load(CStream* stream);

private:
    std::vector<BYTE> m_sections;
    CDoublePoint m_anchor;
    int m_outlineShape = 1;
};
