#include "motifs/fill_style.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_design_stitch_cell.h"
#include "document/active_document.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "lines/line_editing.h"
#include "motifs/fill_area.h"
#include "palette/palette_bar_colours.h"
#include "stitches/current_stitch_cells.h"
#include "stitches/stitch_code_kinds.h"
#include "stitches/stitch_codes.h"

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

void SolidFill(const CFillArea& area, int colour)
{
    const int width = GetActiveDesignWidth(), height = GetActiveDesignHeight();
    CTavelDoc* document = GetActiveDocument();
    CCell base(colour);
    if (colour != 0 && GetCurrentStitchCode() <= 0x1111 && !document->IsLace())
        base = MakeCellForCurrentStitch(colour);
    const BOOL over1 = CurrentStitchIsOver1();
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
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

// Long stitches along the direction of the current long stitch, one per
// run of the area.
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
    for (int i = 0; i <= width; i++) {
        for (int j = 0; j <= height; j++) {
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

} // namespace

CFillStyle::CFillStyle(const CFillStyle& other) : m_changed(other.m_changed)
{
    m_pattern = other.ClonePattern();
}

CFillStyle& CFillStyle::operator=(const CFillStyle& other)
{
    if (this == &other)
        return *this;
    CDesign* pattern = other.ClonePattern();
    delete m_pattern;
    m_pattern = pattern;
    m_changed = other.m_changed;
    return *this;
}

CFillStyle::~CFillStyle()
{
    delete m_pattern;
}

void CFillStyle::SetPattern(const CDesign* design)
{
    CDesign* pattern = design ? const_cast<CDesign*>(design)->Clone() : nullptr;
    delete m_pattern;
    m_pattern = pattern;
    m_changed = 1;
}

CDesign* CFillStyle::ClonePattern() const
{
    return m_pattern ? m_pattern->Clone() : nullptr;
}

BOOL CFillStyle::TakeChanged()
{
    const BOOL changed = m_changed ? TRUE : FALSE;
    m_changed = 0;
    return changed;
}

void CFillStyle::Apply(CFillArea* area, BOOL erase, BOOL)
{
    CTavelDoc* document = GetActiveDocument();
    if (!area || !document)
        return;
    // The repeated pattern fill comes with the pattern library; until then
    // every fill is solid.
    const int colour = erase ? 0 : GetCurrentThreadColour();
    if (erase || document->GetDesignType() != DESIGN_LONG_STITCH)
        SolidFill(*area, colour);
    else
        LongStitchFill(*area);
}

CFillStyle& GetCurrentFillStyle()
{
    static CFillStyle style;
    return style;
}
