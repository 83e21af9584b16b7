/*
 * Holds the outlines that text can be fitted into and serves them to two users, the envelope tool
 * and an owner-drawn list. Each outline is a closed loop of eight points in a unit box. The table
 * counts y upward, GetTextShapePoint hands it out downward for drawing, and
 * LoadTextShapeIntoEnvelope turns it back. The list fills its items in table order, so an item's
 * index is the shape number used by all the lookups. Those lookups answer an unknown shape with an
 * empty name, the origin or zero.
 */
#include "text/text_shapes.h"

#include "foundation/geometry.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "tools/envelope_tool.h"

#include <cmath>

namespace {

// One outline of four sides, each made of three successive points: side 0 has points 0, 1 and 2,
// side 1 has 2, 3 and 4, and side 3 ends back at point 0. Corners are therefore the even points,
// shared by two sides. The starting corner and direction matter as well as the form: "Box" and
// "Reverse Box" cover the same square but run opposite ways.
struct TextShape {
    const char* name;
    double points[8][2];
    // Per side: nonzero for an arc through its three points, zero for two straight strokes between
    // them.
    int kinds[4];
};

// Points as stored: y counts upward from the bottom of the box.
constexpr TextShape kTextShapes[] = {
    {"General", {{0, 0}, {0.5, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}, {0, 0.5}}, {0, 0, 0, 0}},
    {"Box", {{0, 0}, {0.5, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}, {0, 0.5}}, {0, 0, 0, 0}},
    {"Reverse Box", {{1, 0}, {0.5, 0}, {0, 0}, {0, 0.5}, {0, 1}, {0.5, 1}, {1, 1}, {1, 0.5}}, {0, 0, 0, 0}},
    {"Bottom to Top", {{1, 0}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}, {0, 0.5}, {0, 0}, {0.5, 0}}, {0, 0, 0, 0}},
    {"Top to Bottom", {{0, 1}, {0, 0.5}, {0, 0}, {0.5, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 1}}, {0, 0, 0, 0}},
    {"Arc Down", {{0, 1}, {0.5, 0}, {1, 1}, {0.9, 1}, {0.8, 1}, {0.5, 0.4}, {0.2, 1}, {0.1, 1}}, {1, 0, 1, 0}},
    {"Arc Up", {{0.2, 0}, {0.5, 0.6}, {0.8, 0}, {0.9, 0}, {1, 0}, {0.5, 1}, {0, 0}, {0.1, 0}}, {1, 0, 1, 0}},
    {"Circular",
     {{0.49, 0.2}, {0.5, 0.8}, {0.51, 0.2}, {0.51, 0.1}, {0.51, 0}, {0.5, 1}, {0.49, 0}, {0.49, 0.1}},
     {1, 0, 1, 0}},
    {"Circle",
     {{0.1464, 0.1464}, {0.5, 0}, {0.8536, 0.1464}, {1, 0.5}, {0.8536, 0.8536}, {0.5, 1}, {0.1464, 0.8536}, {0, 0.5}},
     {1, 1, 1, 1}},
    {"Triangle", {{0, 0}, {0.5, 0}, {1, 0}, {1, 0.1}, {1, 0.2}, {0.5, 1}, {0, 0.2}, {0, 0.1}}, {0, 0, 0, 0}},
    {"Triangle (Inverted)", {{0, 0.8}, {0.5, 0}, {1, 0.8}, {1, 0.9}, {1, 1}, {0.5, 1}, {0, 1}, {0, 0.9}}, {0, 0, 0, 0}},
    {"Cascade Up", {{0, 0}, {0.5, 0.3}, {1, 0.6}, {1, 0.8}, {1, 1}, {0.5, 0.8}, {0, 0.6}, {0, 0.3}}, {0, 0, 0, 0}},
    {"Cascade Down", {{0, 0.6}, {0.5, 0.3}, {1, 0}, {1, 0.3}, {1, 0.6}, {0.5, 0.8}, {0, 1}, {0, 0.8}}, {0, 0, 0, 0}},
    {"Inflate", {{0, 0.2}, {0.5, 0}, {1, 0.2}, {1, 0.5}, {1, 0.8}, {0.5, 1}, {0, 0.8}, {0, 0.5}}, {1, 0, 1, 0}},
    {"Deflate", {{0, 0}, {0.5, 0.2}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 0.8}, {0, 1}, {0, 0.5}}, {1, 0, 1, 0}},
    {"Inflate Bottom", {{0, 0.2}, {0.5, 0}, {1, 0.2}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}, {0, 0.5}}, {1, 0, 0, 0}},
    {"Deflate Bottom", {{0, 0}, {0.5, 0.2}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}, {0, 0.5}}, {1, 0, 1, 0}},
    {"Inflate Top", {{0, 0}, {0.5, 0}, {1, 0}, {1, 0.5}, {1, 0.8}, {0.5, 1}, {0, 0.8}, {0, 0.5}}, {1, 0, 1, 0}},
    {"Deflate Top", {{0, 0}, {0.5, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 0.8}, {0, 1}, {0, 0.5}}, {1, 0, 1, 0}},
    {"Fade Right", {{0, 0}, {0.5, 0.2}, {1, 0.4}, {1, 0.5}, {1, 0.6}, {0.5, 0.8}, {0, 1}, {0, 0.5}}, {0, 0, 0, 0}},
    {"Fade Left", {{0, 0.4}, {0.5, 0.2}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 0.8}, {0, 0.6}, {0, 0.5}}, {0, 0, 0, 0}},
    {"Fade Up", {{0, 0}, {0.5, 0}, {1, 0}, {0.8, 0.5}, {0.6, 1}, {0.5, 1}, {0.4, 1}, {0.2, 0.5}}, {0, 0, 0, 0}},
    {"Fade Down", {{0.4, 0}, {0.5, 0}, {0.6, 0}, {0.8, 0.5}, {1, 1}, {0.5, 1}, {0, 1}, {0.2, 0.5}}, {0, 0, 0, 0}},
    {"Slant Up", {{0, 0}, {0.5, 0.3}, {1, 0.6}, {1, 0.8}, {1, 1}, {0.5, 0.7}, {0, 0.4}, {0, 0.2}}, {0, 0, 0, 0}},
    {"Slant Down", {{0, 0.6}, {0.5, 0.3}, {1, 0}, {1, 0.2}, {1, 0.4}, {0.5, 0.7}, {0, 1}, {0, 0.8}}, {0, 0, 0, 0}},
};
// Taken from the table, so an added shape is counted by itself. The first five must keep their
// places, though: shape 0 has its own list outline, and shapes 1 to 4 have the arrows.
constexpr int kTextShapeCount = (int)(sizeof kTextShapes / sizeof kTextShapes[0]);

// The list outline of "General": a free octagon.
constexpr double kGeneralListOutline[8][2] = {{0.1, 0.2}, {0.4, 0.1}, {0.7, 0}, {0.8, 0.3},
                                              {0.9, 0.6}, {0.7, 0.7}, {0.5, 0.8}, {0.3, 0.5}};

// Direction arrows of shapes 1 to 4, already y downward.
constexpr double kTextShapeArrows[4][5][2] = {
    {{0.1, 0.5}, {0.9, 0.5}, {0.6, 0.8}, {0.9, 0.5}, {0.6, 0.2}},
    {{0.9, 0.5}, {0.1, 0.5}, {0.4, 0.8}, {0.1, 0.5}, {0.4, 0.2}},
    {{0.5, 0.9}, {0.5, 0.1}, {0.8, 0.4}, {0.5, 0.1}, {0.2, 0.4}},
    {{0.5, 0.1}, {0.5, 0.9}, {0.8, 0.6}, {0.5, 0.9}, {0.2, 0.6}},
};

bool IsTextShape(int shape)
{
    return shape >= 0 && shape < kTextShapeCount;
}

} // namespace

int GetTextShapeCount()
{
    return kTextShapeCount;
}

CString GetTextShapeName(int shape)
{
    return IsTextShape(shape) ? CString(kTextShapes[shape].name) : CString();
}

CDoublePoint GetTextShapePoint(int shape, int k, BOOL forList)
{
    if (!IsTextShape(shape))
        return CDoublePoint(0, 0);
    // The mask wraps the index, so asking for point 8 gives point 0 and closes the loop. General
    // has the same points as Box, and its separate list outline is what tells the two apart in the
    // list.
    const double* p = forList && shape == 0 ? kGeneralListOutline[k & 7] : kTextShapes[shape].points[k & 7];
    // Turns y downward: the stored bottom point (0.5, 0) comes out as (0.5, 1).
    return CDoublePoint(p[0], 1 - p[1]);
}

int GetTextShapeSideKind(int shape, int side)
{
    return IsTextShape(shape) ? kTextShapes[shape].kinds[side & 3] : 0;
}

int GetTextShapeArrowCount(int shape)
{
    // Five points make one unbroken path: along the shaft to the tip, out to one barb, back to the
    // tip and out to the other barb.
    return shape >= 1 && shape <= 4 ? 5 : 0;
}

CDoublePoint GetTextShapeArrowPoint(int shape, int k)
{
    if (GetTextShapeArrowCount(shape) == 0 || k < 0 || k >= 5)
        return CDoublePoint(0, 0);
    // The arrow table starts at shape 1, hence the shift by one. Its y is already downward and is
    // not turned.
    return CDoublePoint(kTextShapeArrows[shape - 1][k][0], kTextShapeArrows[shape - 1][k][1]);
}

void LoadTextShapeIntoEnvelope(int shape)
{
    CDoublePoint points[8];
    BOOL curved[4];
    // The envelope tool turns y downward itself: it takes the points as
    // the table stores them.
    for (int k = 0; k < 8; k++) {
        // FALSE gives General its real square instead of the octagon that is only meant for the
        // list.
        const CDoublePoint p = GetTextShapePoint(shape, k, FALSE);
        points[k] = CDoublePoint(p.x, 1 - p.y);
    }
    for (int side = 0; side < 4; side++)
        curved[side] = GetTextShapeSideKind(shape, side) ? TRUE : FALSE;
    LoadEnvelopeShape(shape, points, curved);
}

void CTextShapeComboBox::Fill(HWND combo)
{
    // Emptying the list first lets it be filled again without doubling the items.
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    // DrawItem takes the item index as the shape number, so the items have to stay in the order
    // they are added; a sorted combo box would draw the wrong shapes.
    for (int i = 0; i < GetTextShapeCount(); i++)
        SendMessage(combo, CB_ADDSTRING, 0, (LPARAM)(const char*)GetTextShapeName(i));
    SendMessage(combo, CB_SETCURSEL, 0, 0);
}

void CTextShapeComboBox::DrawItem(const DRAWITEMSTRUCT* item)
{
    // Windows passes an item index of -1 for an empty combo box, which becomes a negative shape
    // here and is turned away by the check.
    const int shape = (int)item->itemID;
    if (!IsTextShape(shape))
        return;
    HDC dc = item->hDC;
    const RECT& r = item->rcItem;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    // A COLORREF holds blue in its high byte, so 0x808000 is a dark cyan, with white text on it. A
    // disabled item gets no fill here.
    if (!(item->itemState & ODS_DISABLED))
        CDC::FromHandle(dc)->FillSolidRect(&r, selected ? 0x808000 : 0xC0C0C0);
    const CString name = GetTextShapeName(shape);
    SIZE extent{};
    GetTextExtentPoint32(dc, name, name.GetLength(), &extent);
    const COLORREF oldText = SetTextColor(dc, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    TextOut(dc, r.left + kItemHeight + 2, r.top + (kItemHeight - extent.cy) / 2, name, name.GetLength());
    SetTextColor(dc, oldText);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // The outline is drawn in a square one pixel smaller than the item on each side, with the name
    // to its right.
    const int s = kItemHeight - 2;
    auto pixel = [&](const CDoublePoint& p) {
        // The 1.5 is the one-pixel margin plus a half that makes the cast round to the nearest
        // pixel: with s = 20, 0.1464 gives 2.928 + 1.5, so 4.
        return POINT{r.left + (int)(p.x * s + 1.5), r.top + (int)(p.y * s + 1.5)};
    };
    auto line = [&](const CDoublePoint& a, const CDoublePoint& b) {
        const POINT pa = pixel(a), pb = pixel(b);
        MoveToEx(dc, pa.x, pa.y, nullptr);
        LineTo(dc, pb.x, pb.y);
    };
    // An arc uses up a whole side and a straight stroke half of one, so k is even whenever a new
    // side begins. For "Arc Down" k runs 0, 2, 3, 4, 6, 7, and the last stroke asks for point 8,
    // which is point 0 again.
    for (int k = 0; k < 8;) {
        const CDoublePoint a = GetTextShapePoint(shape, k, TRUE), b = GetTextShapePoint(shape, k + 1, TRUE);
        if (GetTextShapeSideKind(shape, k / 2)) {
            const CDoublePoint c = GetTextShapePoint(shape, k + 2, TRUE);
            CEllipseArc arc;
            // The points are scaled to pixels before the arc is fitted, so its results need only
            // the margin and rounding, not the pixel helper. When no arc is found, the three
            // points are joined by straight strokes.
            if (ArcThroughPoints(&arc, CDoublePoint(a.x * s, a.y * s), CDoublePoint(b.x * s, b.y * s),
                                 CDoublePoint(c.x * s, c.y * s), 1.0)) {
                // The arc in steps of at most a few pixels.
                const double span = arc.endAngle - arc.startAngle;
                const int steps = 24;
                for (int i = 0; i <= steps; i++) {
                    const CDoublePoint p = arc.PointAt(arc.startAngle + span * i / steps);
                    const POINT q{r.left + 1 + (int)std::lround(p.x), r.top + 1 + (int)std::lround(p.y)};
                    if (i == 0)
                        MoveToEx(dc, q.x, q.y, nullptr);
                    else
                        LineTo(dc, q.x, q.y);
                }
            } else {
                line(a, b);
                line(b, c);
            }
            k += 2;
        } else {
            line(a, b);
            k += 1;
        }
    }
    // Five points give four strokes; a shape without an arrow has a count of 0 and the loop does
    // not run.
    for (int k = 0; k + 1 < GetTextShapeArrowCount(shape); k++)
        line(GetTextShapeArrowPoint(shape, k), GetTextShapeArrowPoint(shape, (k + 1) % 8));
    // The old pen goes back first, because a pen must not be deleted while it is selected into a
    // device context.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    SetBkMode(dc, oldMode);
}
