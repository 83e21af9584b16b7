// CDesignExtents: the bounding rectangle of everything stitched in a
// design, in cell edges, with a second, pending rectangle that the stitch
// store's background pass rebuilds so that the extents can also shrink.
// Empty is (-1, -1, -2, -2).
#pragma once

#include "platform/base/windows_types.h"

struct CStream;
class CDesign;
class CLineObject;
class CPlacedStitch;
class CLineSegment;

constexpr int DESIGN_EXTENTS_TAG = 2793;

class CDesignExtents {
public:
    CDesignExtents();
    virtual ~CDesignExtents() = default;
    virtual CDesign* GetDesign() { return nullptr; }

    int GetLeft() const { return m_current[0]; }
    int GetTop() const { return m_current[1]; }
    int GetRight() const { return m_current[2]; }
    int GetBottom() const { return m_current[3]; }
    BOOL IsEmpty() const { return m_current[2] < m_current[0] ? TRUE : FALSE; }
    void GetPending(int* left, int* top, int* right, int* bottom) const;

    void Set(int left, int top, int right, int bottom);
    void ResetPending();
    // Both rectangles emptied, for an edit that moves everything and
    // registers it again at its new place: the old rectangle would still
    // reach where nothing lies now (beyond a design that shrank), and the
    // idle fit would grow the grid back to it before a recount.
    void Clear();
    void Commit();
    // Extents read from a file are a hint until the recount: they are
    // dropped when they reach outside the design's width x height cells,
    // which the idle fit would otherwise grow the grid to first.
    void DropIfOutside(int width, int height);
    void ExtendToPoint(int x, int y);
    void ExtendByCell(int x, int y);
    void ExtendByLine(const CLineSegment& line);
    // The positions of the line object's two cells.
    void ExtendByLineObject(const CLineObject& object);
    // The points (x, y) and (x + width, y + height) of the placed stitch.
    void ExtendBySpecialtyStitch(const CPlacedStitch& stitch);

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    int m_current[4];
    int m_pending[4];
};
