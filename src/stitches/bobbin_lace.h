// CBobbinLace: the lace part of a design: its grid sections, the anchor
// that is their common lattice origin and the outline shape they were
// built from. The saved section list (chunk 4371) is kept as read and
// written back unchanged, since nothing edits the sections yet; the
// sections read from it answer which section lies at a point. The anchor
// and the shape are chunk 4373.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

#include <memory>
#include <vector>

struct CStream;
class CDesign;
class CTavelDoc;
class CLaceGrid;

constexpr int BOBBIN_LACE_TAG_GRIDS = 4371;
constexpr int BOBBIN_LACE_TAG_ANCHOR = 4373;

// The outline shapes by index, as their names are stored and compared.
extern const char* const BobbinLaceOutlineNames[7];

class CBobbinLace {
public:
    CBobbinLace();
    virtual ~CBobbinLace();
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
    // The first section that contains the point, else the nearest by its
    // edge, else null.
    CLaceGrid* FindGridAt(const CDoublePoint& point) const;
    CDoublePoint GetAnchor() const { return m_anchor; }
    void SetAnchor(const CDoublePoint& anchor) { m_anchor = anchor; }
    void MoveAnchor(double dx, double dy) { m_anchor += CDoublePoint(dx, dy); }

    BOOL Save(CStream* stream);
    BOOL Load(CStream* stream);

private:
    void ReadSections();

    std::vector<BYTE> m_sections;
    std::vector<std::unique_ptr<CLaceGrid>> m_grids;
    CDoublePoint m_anchor;
    int m_outlineShape = 1;
};
