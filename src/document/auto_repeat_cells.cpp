#include "document/auto_repeat_cells.h"

#include "chart/cell.h"
#include "chart/composite_chart.h"
#include "tools/auto_repeat_settings.h"

#include <utility>

int GetAutoRepeatCellCopies(const CAutoRepeatSettings& settings, int x, int y,
                            AutoRepeatCellCopy out[MAX_SYMMETRY_STEPS])
{
    SymmetryStep steps[MAX_SYMMETRY_STEPS];
    const int stepCount = GetSymmetrySteps(&settings, steps);
    // The centre moved half a cell up and left, so that a centre on a
    // cell's middle maps that cell onto itself. 64-bit arithmetic: the
    // centre comes from the file. Division truncates towards zero.
    const long long cx = (long long)settings.GetCentreX() - 1;
    const long long cy = (long long)settings.GetCentreY() - 1;
    int count = 0;
    for (int s = 0; s < stepCount; s++) {
        const SymmetryStep& step = steps[s];
        long long col = x, row = y;
        switch (step.rotation) {
        case 1:
            col = y + (cx - cy) / 2;
            row = (cx + cy) / 2 - x;
            break;
        case 2:
            col = cx - x;
            row = cy - y;
            break;
        case 3:
            col = (cx + cy) / 2 - y;
            row = x + (cy - cx) / 2;
            break;
        default:
            break;
        }
        if (step.across)
            col = cx - col;
        if (step.down)
            row = cy - row;
        if (col < -ITEMS_MAX_POSITION || col > ITEMS_MAX_POSITION || row < -ITEMS_MAX_POSITION ||
            row > ITEMS_MAX_POSITION)
            continue;
        out[count++] = AutoRepeatCellCopy{(int)col, (int)row, step};
    }
    return count;
}

CCell TransformCellQuarters(const CCell& cell, const SymmetryStep& step)
{
    // from[k]: the source quarter (memory order TL, BL, TR, BR) that
    // becomes quarter k of the copy.
    static const int turns[4][4] = {{0, 1, 2, 3}, {2, 0, 3, 1}, {3, 2, 1, 0}, {1, 3, 0, 2}};
    const int* from = turns[step.rotation & 3];
    int q[4];
    for (int k = 0; k < 4; k++)
        q[k] = cell.GetQuarter(from[k]);
    if (step.across) {
        std::swap(q[0], q[2]);
        std::swap(q[1], q[3]);
    }
    if (step.down) {
        std::swap(q[0], q[1]);
        std::swap(q[2], q[3]);
    }
    CCell copy;
    for (int k = 0; k < 4; k++)
        copy.SetQuarter(k, q[k]);
    return copy;
}
