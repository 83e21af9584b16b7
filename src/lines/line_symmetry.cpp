/*
 * Works out which mirrored and rotated copies of a point the Auto Repeat flags ask for, and where
 * each lies. GetSymmetrySteps lists the steps, and either SymmetryImage overload, integer or
 * double, applies one step about a centre: rotation first, then the mirrors on its result.
 */
#include "lines/line_symmetry.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/wrapping_add.h"
#include "tools/auto_repeat_settings.h"

namespace {

// Wrapping 32-bit subtraction, as the stored coordinates wrap.
int Sub(int a, int b) { return (int)((unsigned)a - (unsigned)b); }

} // namespace

int GetSymmetrySteps(const CAutoRepeatSettings* settings, SymmetryStep out[MAX_SYMMETRY_STEPS])
{
    int rotate = settings && settings->GetRotate() ? 1 : 0;
    int across = settings && settings->GetReflectAcross() ? 1 : 0;
    int down = settings && settings->GetReflectDown() ? 1 : 0;
    // A half turn followed by the across mirror is already the down mirror. Dropping it also keeps
    // the count at 4 * 2 = 8, the size of out; all three together would write 16 steps.
    if (rotate && across)
        down = 0;
    int count = 0;
    for (int i = 0; i <= (rotate ? 3 : 0); i++)
        for (int j = 0; j <= across; j++)
            for (int k = 0; k <= down; k++)
                out[count++] = SymmetryStep{i, j, k};
    return count;
}

CIntPoint SymmetryImage(const SymmetryStep& step, const CIntPoint& c, const CIntPoint& p)
{
    CIntPoint r = p;
    switch (step.rotation) {
    // About centre (10, 10), the point (13, 11) goes to (11, 7) here, to (7, 9) in case 2 and to
    // (9, 13) in case 3.
    case 1:
        r = CIntPoint(WrappingAdd(c.x, Sub(p.y, c.y)), Sub(c.y, Sub(p.x, c.x)));
        break;
    case 2:
        r = CIntPoint(Sub(WrappingAdd(c.x, c.x), p.x), Sub(WrappingAdd(c.y, c.y), p.y));
        break;
    case 3:
        r = CIntPoint(Sub(c.x, Sub(p.y, c.y)), WrappingAdd(c.y, Sub(p.x, c.x)));
        break;
    default:
        break;
    }
    // Mirrors the rotated r, not p: with centre 10, an x of 11 becomes 20 - 11 = 9.
    if (step.across)
        r.x = Sub(WrappingAdd(c.x, c.x), r.x);
    if (step.down)
        r.y = Sub(WrappingAdd(c.y, c.y), r.y);
    return r;
}

CDoublePoint SymmetryImage(const SymmetryStep& step, const CDoublePoint& c, const CDoublePoint& p)
{
    CDoublePoint r = p;
    switch (step.rotation) {
    case 1:
        r = CDoublePoint(c.x + (p.y - c.y), c.y - (p.x - c.x));
        break;
    case 2:
        r = CDoublePoint(2 * c.x - p.x, 2 * c.y - p.y);
        break;
    case 3:
        r = CDoublePoint(c.x - (p.y - c.y), c.y + (p.x - c.x));
        break;
    default:
        break;
    }
    if (step.across)
        r.x = 2 * c.x - r.x;
    if (step.down)
        r.y = 2 * c.y - r.y;
    return r;
}

CAutoRepeatSettings* GetActiveAutoRepeatSettings()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? &document->GetAutoRepeatSettings() : nullptr;
}

BOOL IsSymmetryActive()
{
    CAutoRepeatSettings* settings = GetActiveAutoRepeatSettings();
    return settings && settings->IsAnyActive() ? TRUE : FALSE;
}
