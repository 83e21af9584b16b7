// CPlacedStitch: one specialty stitch placed on a chart: a private copy of
// its definition, the column and row of its top-left cell and a palette
// colour number.
#pragma once

#include "foundation/points.h"
#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

struct CStream;
struct CPrintCellMetrics;
class COutputDevice;
class CStitchDefinition;

constexpr int PLACED_STITCH_TAG_OLD_POSITION = 1426;
constexpr int PLACED_STITCH_TAG_DEFINITION = 1427;
constexpr int PLACED_STITCH_TAG_OLD_RECT = 1428;
constexpr int PLACED_STITCH_TAG_POSITION = 1429;

class CPlacedStitch {
public:
    CPlacedStitch() = default;
    CPlacedStitch(int x, int y, int colour, const CStitchDefinition* definition);
    // Stretched from a to b, in design cells.
    CPlacedStitch(const CDoublePoint& a, const CDoublePoint& b, int colour, const CStitchDefinition* definition);
    CPlacedStitch(int left, int top, int right, int bottom, int colour, const CStitchDefinition* definition);
    CPlacedStitch(const CPlacedStitch& other);
    CPlacedStitch& operator=(const CPlacedStitch& other);
    ~CPlacedStitch();

    CPlacedStitch* Clone() const;
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    void SetX(int x) { m_x = x; }
    void SetY(int y) { m_y = y; }
    int GetWidth() const;
    int GetHeight() const;
    int GetColour() const { return m_colour; }
    void SetColour(int colour) { m_colour = colour; }
    CStitchDefinition* GetDefinition() const { return m_definition; }
    CString GetName() const;
    BOOL IsEmpty() const;
    BOOL HasNoSegments() const { return IsEmpty(); }

    void Offset(int dx, int dy);
    void Normalise();
    void Reorient(int orientation, int scale);
    BOOL IntersectsRect(int left, int top, int width, int height) const;
    BOOL IsInsideRect(int left, int top, int right, int bottom) const;
    BOOL OverlapsRect(int left, int top, int right, int bottom) const;
    void GetThreadLengths(double* normal, double* thick) const;

    // On the active view: drawing, or erasing (the cells and the other
    // stitches around are repainted); the colour when a segment lies
    // within half a thick line plus one pixel of the view pixel, else 0.
    void Draw(BOOL erase) const;
    int HitTest(int px, int py) const;
    // On a printed page or key, into the stitch's box in device units; a
    // colour hidden for backstitches in print prints nothing.
    void Print(COutputDevice* device, const CPrintCellMetrics* metrics, int x, int y, int width, int height) const;

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    CStitchDefinition* m_definition = nullptr;
    int m_x = 0;
    int m_y = 0;
    int m_colour = 0;
};

// Where the last chain of continuous stitches ended; the chain tool's
// rubber band starts there, and a drag that goes on from the last target
// goes on from it.
CDoublePoint* GetStitchChainPoint(CDoublePoint* out);
void SetStitchChainPoint(const CDoublePoint& point);
// Lays the stitch selected in the stitch bar along the line from from to
// to, in design cells: whole copies for block stitches, a chain of
// stretched copies for continuous ones. 0 without a selected stitch.
int PlaceBarStitches(const CDoublePoint& from, const CDoublePoint& to);
