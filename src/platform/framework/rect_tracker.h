// CRectTracker: a rectangle on a window with a frame, resize handles and
// hatching, that answers which part a point hits, shows the matching
// cursor and lets the user move or size it with the mouse.
#pragma once

#include "platform/base/geometry_types.h"
#include "platform/base/windows_types.h"

class CDC;
class CWnd;

class CRectTracker {
public:
    enum StyleFlags {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    enum TrackerHit {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker();
    CRectTracker(LPCRECT rect, UINT style);
    virtual ~CRectTracker() = default;

    CRect m_rect;
    UINT m_nStyle = 0;
    int m_nHandleSize = 4;
    CSize m_sizeMin;

    // Frame, hatching and handles, in the context's logical units.
    void Draw(CDC* dc) const;
    // The rectangle with everything drawn around it.
    void GetTrueRect(LPRECT trueRect) const;
    // Shows the cursor of the part under the mouse; FALSE (nothing set)
    // outside the tracker or for another hit-test area than the client's.
    BOOL SetCursor(CWnd* window, UINT hitTest) const;
    // What the point (client coordinates) hits.
    int HitTest(CPoint point) const;
    // The hit as it acts on a rectangle turned inside out.
    int NormalizeHit(int handle) const;
    // Moves or sizes the rectangle with the mouse from a press at the point
    // until the left button is released (TRUE when the rectangle changed)
    // or Escape, the right button or a lost capture cancels (FALSE, the
    // rectangle as it was). With allowInvert an edge may cross its
    // opposite.
    BOOL Track(CWnd* window, CPoint point, BOOL allowInvert = FALSE, CWnd* clipTo = nullptr);
    // Draws a new rectangle from the point, as Track does for a corner.
    BOOL TrackRubberBand(CWnd* window, CPoint point, BOOL allowInvert = TRUE);

protected:
    // Called with the rectangle being tracked before it is taken, so that
    // derived trackers can constrain it.
    virtual void AdjustRect(int handle, LPRECT rect);
    virtual void OnChangedRect(const CRect& oldRect);
    // Bits 0-7: which of the eight handles show (corners always, edges
    // when the rectangle is large enough to hold them apart).
    virtual UINT GetHandleMask() const;

private:
    CRect HandleRect(int handle) const;
    BOOL TrackHandle(int handle, CWnd* window, CPoint point, BOOL allowInvert);
};
