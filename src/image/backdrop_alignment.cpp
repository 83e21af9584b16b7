// Aligning a backdrop to the design's grid: two point pairs dragged by the
// user, or found in a scanned chart's printed grid by Auto Adjust.
#include "image/backdrop_picture.h"

#include "foundation/message_boxes.h"
#include "view/tavel_view.h"

#include <cmath>

namespace {

CDoublePoint ViewPointInDesign(int x, int y)
{
    CDoublePoint point;
    if (CTavelView* view = GetActiveView())
        view->PixelToDesignPoint(&point, CShortPoint((short)x, (short)y));
    return point;
}

double Distance(const CDoublePoint& a, const CDoublePoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

CDoublePoint CBackdropPicture::DesignToPicture(const CDoublePoint& p) const
{
    // One factor, pixels per cell taken from the width, serves both axes: 1000 pixels over 100
    // cells give 10, so x = 15 in a picture placed at 5 is pixel 100. Without a width the factor
    // is 0 instead of a division by zero.
    const double f = m_width > 0 ? m_pixelWidth / m_width : 0.0;
    return CDoublePoint((p.x - m_left) * f, (p.y - m_top) * f);
}

CDoublePoint CBackdropPicture::PictureToDesign(const CDoublePoint& p) const
{
    const double f = m_pixelWidth > 0 ? m_width / m_pixelWidth : 0.0;
    return CDoublePoint(p.x * f + m_left, p.y * f + m_top);
}

void CBackdropPicture::ResetAdjustment()
{
    DiscardAdjustment();
    m_pair1Set = m_pair2Set = 0;
}

// The grid point is where the picture point should come to lie. The alignment is made from the
// stored tiles again, so setting a pair anew replaces the earlier result instead of adding to it.
void CBackdropPicture::SetPair(int pair, const CDoublePoint& picturePoint, const CDoublePoint& gridPoint)
{
    if (pair == 1) {
        m_picturePoint1 = picturePoint;
        m_gridPoint1 = gridPoint;
        m_pair1Set = 1;
    } else {
        m_picturePoint2 = picturePoint;
        m_gridPoint2 = gridPoint;
        m_pair2Set = 1;
    }
    ApplyAdjustment(1.0);
}

void CBackdropPicture::SetPair1(int x1, int y1, int x2, int y2)
{
    SetPair(1, ViewPointInDesign(x1, y1), ViewPointInDesign(x2, y2));
}

void CBackdropPicture::SetPair2(int x1, int y1, int x2, int y2)
{
    SetPair(2, ViewPointInDesign(x1, y1), ViewPointInDesign(x2, y2));
}

int CBackdropPicture::Level(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_pixelWidth || y >= m_pixelHeight)
        return 0;
    BYTE bgr[3] = {};
    ReadStoredColour(m_tiles, x, y, bgr);
    return m_bitsPerPixel == 24 ? (bgr[0] + bgr[1] + bgr[2]) / 3 : bgr[0];
}

// Averages along a vertical line, so a speck one pixel high weighs only a third. HLevel does the
// same for horizontal lines.
int CBackdropPicture::VLevel(int x, int y) const
{
    return (Level(x, y) + Level(x, y - 1) + Level(x, y + 1)) / 3;
}

int CBackdropPicture::HLevel(int x, int y) const
{
    return (Level(x, y) + Level(x - 1, y) + Level(x + 1, y)) / 3;
}

// Walks out from the point in four directions until the level has fallen by m_gridThreshold: with
// a mean of 240 around the point and a threshold of 20 it stops at 220 or darker. Where no line is
// met, the side of the picture ends the walk.
BOOL CBackdropPicture::FindCellAround(const CDoublePoint& p, CDoublePoint& lo, CDoublePoint& hi) const
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return FALSE;
    const double px = std::trunc(p.x), py = std::trunc(p.y);
    // Tested before the conversion to int, which is undefined for values out of range. The margin
    // keeps the 3 x 3 sample inside the picture.
    if (px <= 1 || py <= 1 || px >= m_pixelWidth - 2 || py >= m_pixelHeight - 2)
        return FALSE;
    const int x0 = (int)px, y0 = (int)py;
    int sum = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            sum += Level(x0 + dx, y0 + dy);
    const int ref = sum / 9;
    int x = x0;
    while (x >= 0 && ref < VLevel(x, y0) + m_gridThreshold)
        --x;
    lo.x = x;
    x = x0;
    while (x < m_pixelWidth && ref < VLevel(x, y0) + m_gridThreshold)
        ++x;
    hi.x = x;
    int y = y0;
    while (y >= 0 && ref < HLevel(x0, y) + m_gridThreshold)
        --y;
    lo.y = y;
    y = y0;
    while (y < m_pixelHeight && ref < HLevel(x0, y) + m_gridThreshold)
        ++y;
    hi.y = y;
    return hi.y < m_pixelHeight - 1;
}

void CBackdropPicture::AutoAdjust(int x, int y)
{
    const int mode = std::abs((int)m_displayMode);
    // At 24 bits the brightness modes squeeze the stored levels to three quarters or half their
    // range, so lines stand out less and need a lower threshold.
    m_gridThreshold = mode == 0 ? 40 : mode == 1 ? 20 : 10;
    const CDoublePoint p = ViewPointInDesign(x, y);
    const double cx = std::trunc(p.x + 0.5), cy = std::trunc(p.y + 0.5);
    DiscardAdjustment();
    CDoublePoint lo, hi;
    FindCellAround(DesignToPicture(p), lo, hi);
    const CDoublePoint k0 = (lo + hi) / 2;
    m_picturePoint1 = m_picturePoint2 = PictureToDesign(k0);
    m_gridPoint1 = m_gridPoint2 = CDoublePoint(cx + 0.5, cy + 0.5);
    m_pair1Set = 1;
    // The second pair comes only from this walk: a pair left from an
    // earlier alignment would make both pairs one point.
    m_pair2Set = 0;
    double horizontalPitch = -1.0, verticalPitch = -1.0;
    int takenAcross = 0, takenDown = 0;
    // Steps from cell to cell, first to the right, then down, both times from the starting cell.
    // The way right supplies the second pair, the way down just the vertical pitch.
    for (int direction = 0; direction < 2; ++direction) {
        const CDoublePoint firstStep =
            direction == 0 ? CDoublePoint(hi.x - lo.x, 0) : CDoublePoint(0, hi.y - lo.y);
        CDoublePoint previous = k0, last = k0;
        int i = 1;
        for (; i <= 99; ++i) {
            // Uses the mean step so far, which follows a tilted grid: with k0 at 100 and the
            // second step's centre at 141, the third looks at 141 + 41 / 2 = 161.5.
            const CDoublePoint guess = i == 1 ? k0 + firstStep : last + (last - k0) / (i - 1);
            CDoublePoint foundLo, foundHi;
            if (!FindCellAround(guess, foundLo, foundHi))
                break;
            const CDoublePoint centre = (foundLo + foundHi) / 2;
            if (i >= 2) {
                const double step = Distance(last, centre);
                const double ratio = step > 0 ? Distance(previous, last) / step : 0.0;
                // A step of 20 pixels followed by one of 30 gives 0.67 and ends the walk, as a
                // missed line would.
                if (ratio < 0.75 || ratio > 4.0 / 3.0)
                    break;
            }
            previous = last;
            last = centre;
            const CDoublePoint found = PictureToDesign(centre);
            if (direction == 0) {
                // Overwritten at each step, so the pair ends on the farthest cell found, where an
                // error of a pixel matters least to angle and scale.
                m_picturePoint2 = found;
                m_gridPoint2 = CDoublePoint(cx + 0.5 + i, cy + 0.5);
                m_pair2Set = 1;
                horizontalPitch = Distance(m_picturePoint1, m_picturePoint2) / i;
            } else {
                verticalPitch = Distance(m_picturePoint1, found) / i;
            }
        }
        (direction == 0 ? takenAcross : takenDown) = i - 1;
    }
    // A poor result is still applied; the message comes after it.
    const BOOL poor = takenAcross < 4 || takenDown < 4;
    // Without both pitches (or with a pitch of nothing) there is no aspect
    // to correct: the squares are taken as they are.
    const double aspect =
        horizontalPitch > 0 && verticalPitch > 0 ? verticalPitch / horizontalPitch : 1.0;
    ApplyAdjustment(std::isfinite(aspect) && aspect > 0 ? aspect : 1.0);
    if (poor)
        ShowError("Failed to get a good recognition of the grid - the results may be poor");
}
