#include "motifs/solid_fill.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_design_stitch_cell.h"
#include "document/active_document.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "lines/line_editing.h"
#include "lines/line_symmetry.h"
#include "motifs/fill_area.h"
#include "palette/palette_bar_colours.h"
#include "stitches/current_stitch_cells.h"
#include "stitches/stitch_code_kinds.h"
#include "stitches/stitch_codes.h"
#include "tools/area_selection.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kLongStitchWidth = 512;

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

// Whole cells of a solid fill written a run of a row at a time, with the
// outcome of SetActiveDesignCell for each: the same cells, records,
// registration with the design (and its picture) and repainted cells.
// Used only where nothing but the design's own grid takes the cells (no
// items over it, no symmetry); a cell with a stitch record is left to
// SetActiveDesignCell, after the run before it is written.
class WholeCellRunWriter {
public:
    WholeCellRunWriter(CTavelDoc* document, const CCell& base)
        : m_document(document), m_usable(document->GetObjectCount() == 0 && !IsSymmetryActive()),
          m_grid(document->GetGridCells()), m_width(document->GetWidth()),
          m_records(document->MayHoldStitchCells() != FALSE),
          m_knitting(document->GetDesignType() == DESIGN_KNITTING), m_selection(GetActiveAreaSelection()),
          m_source(document->GetDesignType() == DESIGN_CROCHET ? CCell(base.GetTopLeft()) : base),
          m_cells((size_t)std::max(m_width, 0)), m_write((size_t)std::max(m_width, 0))
    {
    }

    // Every whole cell can go in a run without a look at the cell first:
    // no records, selection or knitting mask to mind.
    bool TakesRuns() const { return m_usable && !m_records && !m_knitting && !m_selection.IsActive(); }

    // The whole cells from..to of row y, when TakesRuns.
    void WriteRun(int from, int to, int y)
    {
        Flush();
        m_y = y;
        m_left = from;
        m_count = to - from + 1;
        m_changed = false;
        CCell* row = m_grid + (size_t)y * (size_t)m_width + (size_t)from;
        // Cells compared, kept and written as their four bytes at once, in
        // one pass: a cell that is already the fill's is the same written
        // again.
        const std::uint32_t source = CellBits(m_source);
        std::uint32_t differ = 0;
        for (int i = 0; i < m_count; i++) {
            const std::uint32_t cell = CellBits(row[i]);
            const std::uint32_t kept = cell != source ? source : 0;
            std::memcpy(static_cast<void*>(&m_cells[(size_t)i]), &kept, sizeof kept);
            std::memcpy(static_cast<void*>(&row[i]), &source, sizeof source);
            differ |= cell ^ source;
        }
        m_changed = differ != 0;
        m_written = true;
        Flush();
    }

    // FALSE when (x, y) must go through SetActiveDesignCell; the cell of
    // the run at the row's next column otherwise.
    bool Add(int x, int y)
    {
        if (!m_usable || (m_records && m_document->CChart::GetStitchCellAt(x, y)))
            return false;
        if (m_selection.IsActive() && !m_selection.ContainsCell(x, y)) {
            // Outside the selection nothing is written or repainted.
            Flush();
            return true;
        }
        if (m_count > 0 && (y != m_y || x != m_left + m_count))
            Flush();
        if (m_count == 0) {
            m_y = y;
            m_left = x;
            m_changed = false;
        }
        // Knitting keeps the cells outside its mask, and a cell already
        // the fill's is not written again; both are still repainted.
        const bool write = (!m_knitting || m_document->IsNormal(x, y)) &&
                           m_grid[(size_t)y * (size_t)m_width + (size_t)x] != m_source;
        m_cells[(size_t)m_count] = write ? m_source : CCell();
        m_write[(size_t)m_count] = write;
        m_changed = m_changed || write;
        m_count++;
        return true;
    }

    void Flush()
    {
        if (m_count == 0)
            return;
        if (m_changed) {
            SetActiveDocumentChanged(TRUE);
            CCell* row = m_grid + (size_t)m_y * (size_t)m_width + (size_t)m_left;
            if (!m_written)
                for (int i = 0; i < m_count; i++)
                    if (m_write[(size_t)i])
                        row[i] = m_source;
            // Empty cells are not registered, as a single write of one
            // registers nothing.
            if (m_source != CCell())
                m_document->RegisterCellRow(m_left, m_y, m_cells.data(), m_count);
            SetActiveDocumentChanged(TRUE);
        }
        CTavelView* view = GetActiveView();
        if (view && view->m_hWnd) {
            RECT cells{view->CellToPixelX(m_left), view->CellToPixelY(m_y), view->CellToPixelX(m_left + m_count),
                       view->CellToPixelY(m_y + 1)};
            view->InvalidateRect(&cells, TRUE);
        }
        m_count = 0;
        m_written = false;
    }

private:
    CTavelDoc* m_document;
    const bool m_usable;
    CCell* m_grid;
    const int m_width;
    const bool m_records;
    const bool m_knitting;
    const CAreaSelection& m_selection;
    const CCell m_source;
    // The run: row, first column, cells (those written, else empty) and
    // which of them are written.
    int m_y = 0, m_left = 0, m_count = 0;
    bool m_changed = false;
    // The run already in the grid.
    bool m_written = false;
    std::vector<CCell> m_cells;
    std::vector<char> m_write;
};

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
    left = std::max(left, 0);
    right = std::min(right, width - 1);
    if (left > right)
        return;
    std::vector<BYTE> quarters((size_t)(right - left + 1));
    WholeCellRunWriter writer(document, base);
    const bool runs = !over1 && writer.TakesRuns();
    for (int y = std::max(top, 0); y <= std::min(bottom, height - 1); y++) {
        area.GetCellQuarters(left, y, right - left + 1, quarters.data());
        for (int x = left; x <= right; x++) {
            const int held = quarters[(size_t)(x - left)];
            if (held == 0)
                continue;
            if (over1) {
                SolidFillOver1(area, x, y, colour);
                continue;
            }
            if (held == 15 && runs) {
                // The whole cells looked at eight at a time.
                int last = x;
                while (last + 8 <= right) {
                    std::uint64_t eight;
                    std::memcpy(&eight, &quarters[(size_t)(last + 1 - left)], sizeof eight);
                    if (eight != 0x0F0F0F0F0F0F0F0Full)
                        break;
                    last += 8;
                }
                while (last < right && quarters[(size_t)(last + 1 - left)] == 15)
                    last++;
                writer.WriteRun(x, last, y);
                x = last;
                continue;
            }
            if (held == 15 && writer.Add(x, y))
                continue;
            writer.Flush();
            CCell cell;
            GetActiveDesignCell(&cell, x, y);
            for (int q = 0; q < 4; q++)
                if (held & (1 << q))
                    cell.SetQuarter(q, base.GetQuarter(q));
            SetActiveDesignCell(x, y, &cell, TRUE, TRUE);
        }
        writer.Flush();
    }
}

void SolidFillTo(CDesign* target, const CFillArea& area, int colour)
{
    int left = 0, top = 0, right = -1, bottom = -1;
    area.GetCellBounds(left, top, right, bottom);
    left = std::max(left, 0);
    right = std::min(right, target->GetWidth() - 1);
    if (left > right)
        return;
    std::vector<BYTE> quarters((size_t)(right - left + 1));
    for (int y = std::max(top, 0); y <= std::min(bottom, target->GetHeight() - 1); y++) {
        area.GetCellQuarters(left, y, right - left + 1, quarters.data());
        for (int x = left; x <= right; x++) {
            const int held = quarters[(size_t)(x - left)];
            if (held == 0)
                continue;
            CCell cell = *target->GetCellAt(x, y);
            for (int q = 0; q < 4; q++)
                if (held & (1 << q))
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
