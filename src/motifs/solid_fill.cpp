#include "motifs/solid_fill.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_design_stitch_cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_editing.h"
#include "motifs/fill_area.h"
#include "palette/palette_bar_colours.h"
#include "stitches/current_stitch_cells.h"
#include "stitches/stitch_code_kinds.h"
#include "stitches/stitch_codes.h"

#include <algorithm>

namespace {

constexpr int kLongStitchWidth = 512;

// Memory order of the quarters: top-left, bottom-left, top-right,
// bottom-right, and their half cells.
constexpr int kQuarterColumn[4] = {0, 0, 1, 1};
constexpr int kQuarterRow[4] = {0, 1, 0, 1};

bool CellTouchesArea(const CFillArea& area, int x, int y)
{
    for (int q = 0; q < 4; q++)
        if (area.ContainsHalfCell(2 * x + kQuarterColumn[q], 2 * y + kQuarterRow[q]))
            return true;
    return false;
}

void SolidFillOver1(const CFillArea& area, int x, int y, int colour)
{
    CCell part(colour);
    if (CurrentStitchIsForwardHalfOver1()) {
        part.SetQuarter(CCell::TOP_LEFT, 0);
        part.SetQuarter(CCell::BOTTOM_RIGHT, 0);
    } else if (CurrentStitchIsBackwardHalfOver1()) {
        part.SetQuarter(CCell::BOTTOM_LEFT, 0);
        part.SetQuarter(CCell::TOP_RIGHT, 0);
    }
    CDesign* design = GetActiveDesign();
    const CStitchCell* current = design->GetStitchCellAt(x, y);
    CStitchCell record = current ? *current : CStitchCell();
    auto in = [&](int dx, int dy) { return area.ContainsHalfCell(2 * x + dx, 2 * y + dy); };
    if (CurrentStitchIsVerticalHalfOver1()) {
        if (in(0, 0))
            record.SetPart(CStitchCell::PART_LEFT, part);
        if (in(1, 0))
            record.SetPart(CStitchCell::PART_RIGHT, part);
    } else if (CurrentStitchIsHorizontalHalfOver1()) {
        if (in(0, 0))
            record.SetPart(CStitchCell::PART_TOP, part);
        if (in(0, 1))
            record.SetPart(CStitchCell::PART_BOTTOM, part);
    } else {
        if (in(0, 0))
            record.SetPart(CStitchCell::PART_TL, part);
        if (in(1, 0))
            record.SetPart(CStitchCell::PART_TR, part);
        if (in(0, 1))
            record.SetPart(CStitchCell::PART_BL, part);
        if (in(1, 1))
            record.SetPart(CStitchCell::PART_BR, part);
    }
    SetActiveDesignStitchCell(x, y, &record, TRUE, TRUE);
}

} // namespace

void SolidFill(const CFillArea& area, int colour)
{
    const int width = GetActiveDesignWidth(), height = GetActiveDesignHeight();
    CTavelDoc* document = GetActiveDocument();
    CCell base(colour);
    if (colour != 0 && GetCurrentStitchCode() <= 0x1111 && !document->IsLace())
        base = MakeCellForCurrentStitch(colour);
    const BOOL over1 = CurrentStitchIsOver1();
    // Only the cells the area reaches are looked at: a small fill costs
    // the same on a large design.
    int left = 0, top = 0, right = -1, bottom = -1;
    area.GetCellBounds(left, top, right, bottom);
    for (int y = std::max(top, 0); y <= std::min(bottom, height - 1); y++) {
        for (int x = std::max(left, 0); x <= std::min(right, width - 1); x++) {
            if (!CellTouchesArea(area, x, y))
                continue;
            if (over1) {
                SolidFillOver1(area, x, y, colour);
                continue;
            }
            CCell cell;
            GetActiveDesignCell(&cell, x, y);
            for (int q = 0; q < 4; q++)
                if (area.ContainsHalfCell(2 * x + kQuarterColumn[q], 2 * y + kQuarterRow[q]))
                    cell.SetQuarter(q, base.GetQuarter(q));
            SetActiveDesignCell(x, y, &cell, TRUE, TRUE);
        }
    }
}

void SolidFillTo(CDesign* target, const CFillArea& area, int colour)
{
    int left = 0, top = 0, right = -1, bottom = -1;
    area.GetCellBounds(left, top, right, bottom);
    for (int y = std::max(top, 0); y <= std::min(bottom, target->GetHeight() - 1); y++) {
        for (int x = std::max(left, 0); x <= std::min(right, target->GetWidth() - 1); x++) {
            if (!CellTouchesArea(area, x, y))
                continue;
            CCell cell = *target->GetCellAt(x, y);
            for (int q = 0; q < 4; q++)
                if (area.ContainsHalfCell(2 * x + kQuarterColumn[q], 2 * y + kQuarterRow[q]))
                    cell.SetQuarter(q, colour);
            target->SetCellAt(x, y, cell);
        }
    }
}

void LongStitchFill(const CFillArea& area)
{
    int dx = 0, dy = 0;
    if (CurrentStitchIsHorizontalLong())
        dx = 1;
    else if (CurrentStitchIsVerticalLong() || CurrentStitchIsAnywhereLong())
        dy = 1;
    else if (CurrentStitchIsForwardDiagonalLong())
        dx = 1, dy = -1;
    else if (CurrentStitchIsBackwardDiagonalLong())
        dx = 1, dy = 1;
    else
        return;
    const int width = GetActiveDesignWidth(), height = GetActiveDesignHeight();
    auto g = [&](int i, int j) { return area.ContainsHalfCell(2 * i + dx, 2 * j + dy); };
    const int colour = GetCurrentThreadColour();
    int left = 0, top = 0, right = -1, bottom = -1;
    area.GetCellBounds(left, top, right, bottom);
    // g(i, j) can hold only for a cell next to one the area reaches.
    for (int i = std::max(0, left - 1); i <= std::min(width, right + 1); i++) {
        for (int j = std::max(0, top - 1); j <= std::min(height, bottom + 1); j++) {
            if (!g(i, j) || g(i - dx, j - dy))
                continue;
            int d = i + dx, c = j + dy;
            while (g(d, c))
                d += dx, c += dy;
            AddLineSymmetricHalf(CShortPoint((short)(2 * i), (short)(2 * j)),
                                 CShortPoint((short)(2 * d), (short)(2 * c)), colour, kLongStitchWidth, TRUE, TRUE);
        }
    }
}
