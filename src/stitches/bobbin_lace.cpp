/*
 * Owns the lace grids of a design together with an anchor point and an outline shape. Questions
 * about a place go to the grid found there, and a neutral answer such as 0 or FALSE comes back
 * where there is none. Lines and diamonds may span grids, but only when their rotations agree.
 * Code that needs the anchor gets it through a callback, registered while a CLaceAnchorScope
 * lives. Loading replaces the grids, so grid pointers obtained earlier must not be used
 * afterwards.
 */
#include "stitches/bobbin_lace.h"

#include "chart/design.h"
#include "chart/tally.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "stitches/lace_grid.h"
#include "stitches/lace_grid_list.h"
#include "stitches/lace_grid_lookup.h"

#include <cmath>
#include <cstring>

const char* const BobbinLaceOutlineNames[7] = {
    "Pointed Bookmark", "Rectangular", "6 Section Hexagon", "Circular", "Ellipse", "Corner", "insert_corner",
};

namespace {

const CBobbinLace* g_anchorLace = nullptr;

BOOL ScopedAnchor(CDoublePoint* anchor)
{
    if (!g_anchorLace)
        return FALSE;
    *anchor = g_anchorLace->GetAnchor();
    return TRUE;
}

} // namespace

// Scopes may nest and must end in reverse order, as each puts back the lace that was current
// before it. The lace is not owned and has to outlive the scope.
CLaceAnchorScope::CLaceAnchorScope(const CBobbinLace* lace) : m_previous(g_anchorLace)
{
    g_anchorLace = lace;
    SetScopedLaceAnchor(&ScopedAnchor);
}

CLaceAnchorScope::~CLaceAnchorScope()
{
    g_anchorLace = m_previous;
    // Leaving an inner scope keeps the callback, as the outer lace still needs it.
    if (!m_previous)
        SetScopedLaceAnchor(nullptr);
}

CBobbinLace::CBobbinLace() = default;
CBobbinLace::~CBobbinLace() = default;

// Matches the exact spelling. The rectangular name is passed over just like an unknown one, so
// neither changes the shape.
void CBobbinLace::SetOutlineShapeByName(const char* name)
{
    for (int i = 0; i < 7; ++i)
        if (i != LACE_OUTLINE_RECTANGULAR && std::strcmp(name, BobbinLaceOutlineNames[i]) == 0)
            m_outlineShape = i;
}

BOOL CBobbinLace::HasShapedOutline() const
{
    return m_outlineShape == 0 || (m_outlineShape >= 2 && m_outlineShape <= 4) ? TRUE : FALSE;
}

// Takes ownership of the grid; a null one is ignored. Order matters, because PrepareLine uses the
// first grid that holds a point.
void CBobbinLace::AddGrid(CLaceGrid* grid)
{
    if (grid)
        m_grids.emplace_back(grid);
}

void CBobbinLace::DeleteAllGrids()
{
    m_grids.clear();
}

CLaceGrid* CBobbinLace::GetGrid(int index) const
{
    return index >= 0 && index < GetGridCount() ? m_grids[(size_t)index].get() : nullptr;
}

BOOL CBobbinLace::GetGrid(int index, CLaceGrid** out) const
{
    CLaceGrid* grid = GetGrid(index);
    if (!grid)
        return FALSE;
    *out = grid;
    return TRUE;
}

std::vector<CLaceGrid*> CBobbinLace::GridPointers() const
{
    std::vector<CLaceGrid*> grids;
    grids.reserve(m_grids.size());
    for (const auto& grid : m_grids)
        grids.push_back(grid.get());
    return grids;
}

CLaceGrid* CBobbinLace::FindGridAt(const CDoublePoint& point) const
{
    return FindLaceGridAt(GridPointers(), point);
}

double CBobbinLace::GetGridAngleAt(const CDoublePoint& point) const
{
    CLaceGrid* grid = FindGridAt(point);
    return grid ? grid->GetGridAngle() : 0.0;
}

double CBobbinLace::GetFirstGridAngle() const
{
    return m_grids.empty() ? 0.0 : m_grids.front()->GetGridAngle();
}

void CBobbinLace::SetGridAngleAll(double degrees)
{
    for (const auto& grid : m_grids)
        grid->SetGridAngleDegrees((int)degrees);
}

void CBobbinLace::DrawGrids() const
{
    for (const auto& grid : m_grids)
        grid->Draw();
}

void CBobbinLace::PrintGrids(COutputDevice* device, int pinDiameter, int cellWidth, int cellHeight, int left,
                             int right, int top, int bottom, int topOrigin) const
{
    for (const auto& grid : m_grids)
        grid->Print(device, pinDiameter, cellWidth, cellHeight, left, right, top, bottom, topOrigin);
}

CLaceGrid* CBobbinLace::SnapToPin(CDoublePoint* point) const
{
    CLaceGrid* grid = FindGridAt(*point);
    if (grid)
        grid->SnapToPin(point);
    return grid;
}

double CBobbinLace::GetColumnPinSpacingAt(const CDoublePoint& point) const
{
    CLaceGrid* grid = FindGridAt(point);
    return grid ? grid->GetColumnPinSpacing() : 0.0;
}

CDoublePoint CBobbinLace::GetCentreAt(const CDoublePoint& point) const
{
    CLaceGrid* grid = FindGridAt(point);
    return grid ? grid->GetCentre() : CDoublePoint();
}

double CBobbinLace::GetAngularStepAt(const CDoublePoint& point) const
{
    CLaceGrid* grid = FindGridAt(point);
    return grid ? grid->GetAngularStep() : 0.0;
}

// The grid under from does the counting, even when to lies in another one. Without a grid, count
// is not written.
BOOL CBobbinLace::CountPinsAlongColumnAt(const CDoublePoint& from, const CDoublePoint& to, int* count) const
{
    CLaceGrid* grid = FindGridAt(from);
    return grid ? grid->CountPinsAlongColumn(from, to, count) : FALSE;
}

BOOL CBobbinLace::CountPinsAlongRowAt(const CDoublePoint& from, const CDoublePoint& to, int* count) const
{
    CLaceGrid* grid = FindGridAt(from);
    return grid ? grid->CountPinsAlongRow(from, to, count) : FALSE;
}

double CBobbinLace::LatticeMidpoint(CDoublePoint* from, CDoublePoint* to) const
{
    CLaceGrid* grid = FindGridAt(*from);
    return grid ? grid->LatticeMidpoint(from, to) : 0.0;
}

BOOL CBobbinLace::GetSpiderPoints(CDoublePoint points[5], double size, int step) const
{
    CLaceGrid* grid = FindGridAt(points[0]);
    return grid ? grid->GetSpiderPoints(points, size, step) : FALSE;
}

CDoublePoint CBobbinLace::RotateAboutPoint(const CDoublePoint& p, const CDoublePoint& centre, int sign) const
{
    CLaceGrid* grid = FindGridAt(centre);
    return grid ? grid->RotateAbout(p, centre, sign) : p;
}

// Uses the caller's angle instead of looking up a grid, yet with no grids at all the point comes
// back unturned.
CDoublePoint CBobbinLace::RotateWithAngle(const CDoublePoint& p, const CDoublePoint& centre, double angle,
                                          int sign) const
{
    return m_grids.empty() ? p : CLaceGrid::RotateBy(p, centre, angle, sign);
}

// Snaps pins[0], lets its grid work out the other three, then checks those reported outside. A
// result of 5 has bits 0 and 2 set, so pins[1] and pins[3] are snapped to the grids they lie in,
// which must share the first grid's rotation. On FALSE some pins may already have moved.
BOOL CBobbinLace::GetDiamondPins(CDoublePoint pins[4]) const
{
    CLaceGrid* grid = SnapToPin(&pins[0]);
    if (!grid)
        return FALSE;
    const int outside = grid->GetDiamondPins(pins);
    for (int bit = 0; bit < 3; ++bit) {
        if (!(outside & (1 << bit)))
            continue;
        CLaceGrid* other = SnapToPin(&pins[bit + 1]);
        if (!other || other->GetRotation() != grid->GetRotation())
            return FALSE;
    }
    return TRUE;
}

// changed and curved are set to TRUE but never cleared here, so the caller must start them at
// FALSE. The ends themselves may be rewritten.
BOOL CBobbinLace::PrepareLine(CDoublePoint* from, CDoublePoint* to, BOOL* changed, BOOL* curved) const
{
    CLaceGrid* fromGrid = nullptr;
    CLaceGrid* toGrid = nullptr;
    CLaceGrid* last = nullptr;
    for (const auto& grid : m_grids) {
        last = grid.get();
        if (!fromGrid && grid->ContainsPoint(*from))
            fromGrid = last;
        if (!toGrid && grid->ContainsPoint(*to))
            toGrid = last;
        if (fromGrid && toGrid)
            break;
    }
    auto isRing = [](const CLaceGrid* g) {
        return g && (g->GetKind() == LACE_GRID_CIRCULAR || g->GetKind() == LACE_GRID_ELLIPTICAL);
    };
    // An end outside the grids counts as unrotated, so a line from a rotated grid to open space is
    // refused, while two ends outside pass unchanged.
    const double fromRotation = fromGrid ? fromGrid->GetRotation() : 0.0;
    const double toRotation = toGrid ? toGrid->GetRotation() : 0.0;
    if (fromRotation != toRotation)
        return FALSE;
    if (isRing(fromGrid) && isRing(toGrid) && last) {
        last->AlignToLattice(from, to);
        *curved = TRUE;
        *changed = TRUE;
    }
    // A rotation other than 0 means that both ends lie in grids, and last is then the grid at
    // which the search stopped.
    if (fromRotation != 0 && last) {
        *to = last->RotateAbout(*to, *from, -1);
        *changed = TRUE;
    }
    return TRUE;
}

BOOL CBobbinLace::AlignItemRotation(CRotatedRectItem* item) const
{
    CLaceGrid* grid = FindGridAt(item->GetCentre());
    if (!grid)
        return FALSE;
    item->SetAngle(grid->GetRotationAt(item->GetCentre()));
    return TRUE;
}

BOOL CBobbinLace::Save(CStream* stream)
{
    {
        CChunkWriter chunk(stream, BOBBIN_LACE_TAG_GRIDS);
        WriteLaceGridList(stream, GridPointers());
    }
    {
        CChunkWriter chunk(stream, BOBBIN_LACE_TAG_ANCHOR);
        WriteDoublePoint(stream, m_anchor);
        WriteInt(stream, m_outlineShape);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

// The grids are dropped first, so a stream without a grid chunk leaves none, while the anchor and
// shape keep their values if their chunk is absent.
BOOL CBobbinLace::Load(CStream* stream)
{
    m_grids.clear();
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == BOBBIN_LACE_TAG_GRIDS) {
            std::vector<CLaceGrid*> grids;
            ReadLaceGridList(body, &grids);
            for (CLaceGrid* grid : grids)
                m_grids.emplace_back(grid);
        } else if (tag == BOBBIN_LACE_TAG_ANCHOR) {
            CDoublePoint anchor;
            // The anchor is replaced only when both coordinates were read, so it never mixes old
            // and new values.
            if (ReadFiniteDouble(body, &anchor.x) && ReadFiniteDouble(body, &anchor.y))
                m_anchor = anchor;
            ReadInt(body, &m_outlineShape);
        }
    });
    return TRUE;
}
