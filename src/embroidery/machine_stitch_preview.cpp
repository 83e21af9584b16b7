/*
 * Records the needle path the cross and line sequencers write as segments grouped by colour block,
 * then measures and draws it. Generate empties the lists and hands this object to both sequencers
 * as their writer, whose jump, stitch and colour change calls fill the lists and the bounds.
 * m_blocks and m_blockColours grow together, so one index serves both. Segments are kept in cells
 * but the bounds in hundredths of a cell, and the size and drawing code converts between the two.
 * Counts, lengths and drawing read what the last Generate left.
 */
#include "embroidery/machine_stitch_preview.h"

#include "chart/design.h"
#include "document/tavel_doc.h"
#include "embroidery/cross_stitch_sequencer.h"
#include "embroidery/line_stitch_sequencer.h"
#include "embroidery/machine_output_settings.h"
#include "foundation/memory.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "view/drawing_layer.h"

#include <algorithm>
#include <cmath>

namespace {

// Sequencer units per cell. The divisions by 100.0 in WriteJump and WriteStitch turn these units
// back into cells, so they have to change together with it.
constexpr int kPreviewCell = 100;

int Hundredths(double cells)
{
    // The half makes up for what the division by 100 loses: 0.29 * 100 comes out just below 29,
    // which the cast alone would cut to 28.
    return (int)(cells * 100 + 0.5);
}

} // namespace

void CMachineStitchPreview::WriteJump(int x, int y)
{
    // Until a jump has been recorded the path starts at the origin; after that it starts where the
    // writer last stood.
    const int fromX = m_jumps.empty() ? GetOriginX() : GetPreviousX();
    const int fromY = m_jumps.empty() ? GetOriginY() : GetPreviousY();
    m_jumps.push_back({fromX / 100.0, fromY / 100.0, x / 100.0, y / 100.0});
    m_skipNextStitch = TRUE;
}

void CMachineStitchPreview::WriteStitch(int x, int y)
{
    // Set before the early return below, so a stitch that only puts the needle down still makes
    // the next colour change count.
    m_stitchedSinceChange = TRUE;
    // The stitch of length 0 that puts the needle down after every jump
    // draws nothing.
    if (m_skipNextStitch) {
        m_skipNextStitch = FALSE;
        return;
    }
    // Stitches that come before any colour change get a block of their own under colour 0, so
    // back() has a block to return.
    if (m_blocks.empty()) {
        m_blocks.emplace_back();
        m_blockColours.push_back(0);
    }
    const int fromX = m_jumps.empty() ? GetOriginX() : GetPreviousX();
    const int fromY = m_jumps.empty() ? GetOriginY() : GetPreviousY();
    const CStitchSegment segment{fromX / 100.0, fromY / 100.0, x / 100.0, y / 100.0};
    m_blocks.back().push_back(segment);
    RECT box{Hundredths(std::min(segment.x1, segment.x2)), Hundredths(std::min(segment.y1, segment.y2)),
             Hundredths(std::max(segment.x1, segment.x2)), Hundredths(std::max(segment.y1, segment.y2))};
    // An all-zero rectangle stands for bounds not set yet. The first box replaces it instead of
    // being joined to it, or the bounds would always reach back to the origin.
    if (m_bounds.left == 0 && m_bounds.top == 0 && m_bounds.right == 0 && m_bounds.bottom == 0) {
        m_bounds = box;
        return;
    }
    m_bounds.left = std::min(m_bounds.left, box.left);
    m_bounds.top = std::min(m_bounds.top, box.top);
    m_bounds.right = std::max(m_bounds.right, box.right);
    m_bounds.bottom = std::max(m_bounds.bottom, box.bottom);
}

void CMachineStitchPreview::WriteColourChange(int colour)
{
    // Counts a change only when something was stitched since the one before: change, stitches,
    // change, change adds 0, 1 and 0 when nothing was stitched first. The block is opened in every
    // case, so there can be more blocks than counted changes.
    m_colourChanges += m_stitchedSinceChange ? 1 : 0;
    m_stitchedSinceChange = FALSE;
    m_blockColours.push_back(colour);
    m_blocks.emplace_back();
}

void CMachineStitchPreview::Generate(CTavelDoc* document)
{
    CNestedWaitCursor wait;
    m_jumps.clear();
    m_blocks.clear();
    m_blockColours.clear();
    m_bounds = RECT{0, 0, 0, 0};
    m_crossBlocks = 0;
    m_stitchedSinceChange = FALSE;
    m_colourChanges = 0;
    Reset();
    // Without a document the preview stays empty: the counts are 0 and FitInto answers FALSE.
    if (!document)
        return;
    const CMachineOutputSettings& settings = document->GetMachineOutputSettings();
    CDesign* design = document;
    {
        CCrossStitchSequencer crosses(design, this, kPreviewCell, PositiveMod3(settings.GetCrossTimes()) + 1);
        crosses.Run(FALSE);
    }
    // The crosses have to run first: Draw takes the blocks from this index on as line blocks and
    // draws them as plain lines.
    m_crossBlocks = (int)m_blocks.size();
    CLineStitchSequencer lines(design, this, kPreviewCell, kPreviewCell,
                               PositiveMod3(settings.GetSingleBackstitchTimes()),
                               PositiveMod3(settings.GetDoubleBackstitchTimes()), settings.GetFrenchKnotSize());
    lines.Run(FALSE);
}

int CMachineStitchPreview::GetBlockColour(int block) const
{
    // An index out of range gives 0, the same as the block of stitches made before any colour
    // change.
    return block >= 0 && block < (int)m_blockColours.size() ? m_blockColours[(size_t)block] : 0;
}

RECT CMachineStitchPreview::GetBounds() const
{
    return m_bounds;
}

int CMachineStitchPreview::GetBlockStitchCount(int block) const
{
    // One more than the recorded segments, since WriteStitch leaves out the stitch after a jump:
    // 10 segments count as 11 stitches, and a block without segments as 1.
    return block >= 0 && block < (int)m_blocks.size() ? (int)m_blocks[(size_t)block].size() + 1 : 0;
}

int CMachineStitchPreview::GetTotalStitchCount() const
{
    int total = 0;
    for (int block = 0; block < (int)m_blocks.size(); ++block)
        total += GetBlockStitchCount(block);
    return total;
}

double CMachineStitchPreview::GetThreadLength(int block, double fabricCount) const
{
    // Written as a negation so that a fabric count that is not a number gives 0 too, as zero and
    // negative ones do.
    if (block < 0 || block >= (int)m_blocks.size() || !(fabricCount > 0))
        return 0.0;
    double cells = 0.0;
    for (const CStitchSegment& s : m_blocks[(size_t)block])
        cells += std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    // Cells divided by cells per inch give inches of path, which the factor then raises: 84 cells
    // at 14 to the inch are 6 inches of path and 10 of thread.
    return cells * 1.6666666666666667 / fabricCount;
}

double CMachineStitchPreview::GetWidthInches(double fabricCountAcross) const
{
    // The bounds are hundredths of a cell, hence the 100: 1400 units at 14 cells to the inch are 1
    // inch.
    return fabricCountAcross > 0 ? (m_bounds.right - m_bounds.left) / (fabricCountAcross * 100) : 0.0;
}

double CMachineStitchPreview::GetHeightInches(double fabricCountDown) const
{
    return fabricCountDown > 0 ? (m_bounds.bottom - m_bounds.top) / (fabricCountDown * 100) : 0.0;
}

BOOL CMachineStitchPreview::FitInto(const RECT& rect, BOOL trueSize, double fabricCount, int pixelsPerInch,
                                    double* r, int* ox, int* oy) const
{
    const int rw = rect.right - rect.left, rh = rect.bottom - rect.top;
    const int bw = m_bounds.right - m_bounds.left, bh = m_bounds.bottom - m_bounds.top;
    // Bounds without width or height, such as those of a single straight line, give FALSE, and the
    // outputs stay untouched.
    if (rw < 1 || rh < 1 || bw < 1 || bh < 1)
        return FALSE;
    // Bounds units per device unit, so a larger scale makes a smaller picture. The larger of the
    // two ratios lets both sides fit.
    double scale = std::max((double)bw / rw, (double)bh / rh);
    // At 14 cells to the inch and 300 pixels to the inch this is 1400 / 300, about 4.67 units per
    // pixel. When either value is missing the fitting scale stays.
    if (trueSize && pixelsPerInch > 0 && fabricCount > 0)
        scale = 1.0 / (pixelsPerInch / (fabricCount * 100));
    // Centres the picture at k percent of the scale's size. An offset before the rectangle's edge
    // means that the picture sticks out; the integer halving lets an overhang of less than two
    // pixels pass.
    auto offsets = [&](double k) {
        *ox = (int)(rw - bw / scale * k / 100) / 2 + rect.left;
        *oy = (int)(rh - bh / scale * k / 100) / 2 + rect.top;
    };
    offsets(100);
    if (trueSize) {
        // Too large for the rectangle: shrink in steps of 1 %.
        int k = 100;
        while (k > 1 && (*ox < rect.left || *oy < rect.top)) {
            --k;
            offsets(k);
        }
        // Dividing by k makes the scale larger and the picture smaller: at k = 80 the scale grows
        // by a quarter. The offsets already hold for this k.
        scale = scale * 100 / k;
    }
    *r = scale;
    return TRUE;
}

void CMachineStitchPreview::Draw(COutputDevice* device, const RECT& rect, int block, BOOL paletteColours,
                                 const COLORREF colours[256], BOOL trueSize, double fabricCount, int pixelsPerInch,
                                 BOOL blocksStyle, BOOL showGrid, BOOL showJumps) const
{
    double r = 1;
    int ox = 0, oy = 0;
    if (!device || !FitInto(rect, trueSize, fabricCount, pixelsPerInch, &r, &ox, &oy))
        return;
    // Each block is placed by the bounds of the whole design, so a block drawn alone keeps its
    // place in the picture.
    for (int b = 0; b < (int)m_blocks.size(); ++b) {
        if (block >= 0 && b != block)
            continue;
        const int colour = GetBlockColour(b) & 0xFF;
        const COLORREF rgb = paletteColours && colours ? colours[colour] : RGB(0, 0, 0);
        DrawBlock(device, b, rgb, r, ox, oy, blocksStyle, showGrid, b >= m_crossBlocks);
    }
    if (showJumps)
        DrawJumps(device, r, ox, oy);
}

void CMachineStitchPreview::DrawJumps(COutputDevice* device, double r, int ox, int oy) const
{
    CPen pen(PS_DASH, 1, RGB(0, 0, 0));
    CPen* old = device->SelectPen(&pen);
    // Cells per device unit, since r is in hundredths of a cell: r = 5 gives 0.05, or 20 pixels to
    // a cell.
    const double unit = r / 100;
    for (const CStitchSegment& s : m_jumps) {
        // Only stitches widen the bounds, so a jump, such as one from the origin, can run outside
        // the picture.
        device->MoveTo((int)((s.x1 - m_bounds.left / 100.0) / unit + ox), (int)((s.y1 - m_bounds.top / 100.0) / unit + oy));
        device->LineTo((int)((s.x2 - m_bounds.left / 100.0) / unit + ox), (int)((s.y2 - m_bounds.top / 100.0) / unit + oy));
    }
    device->SelectPen(old);
}

void CMachineStitchPreview::DrawBlock(COutputDevice* device, int block, COLORREF colour, double r, int ox, int oy,
                                      BOOL blocksStyle, BOOL showGrid, BOOL isLine) const
{
    const double unit = r / 100;
    auto px = [&](double x) { return (int)((x - m_bounds.left / 100.0) / unit + ox); };
    auto py = [&](double y) { return (int)((y - m_bounds.top / 100.0) / unit + oy); };
    if (showGrid) {
        CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
        CPen* old = device->SelectPen(&pen);
        const int width = m_bounds.right - m_bounds.left, height = m_bounds.bottom - m_bounds.top;
        // One line per cell, counted from the left and top edges of the bounds. The grid is drawn
        // before the block's own stitches, which then cover it.
        for (int x = 0; x <= width; x += 100) {
            device->MoveTo(px((m_bounds.left + x) / 100.0), py(m_bounds.top / 100.0));
            device->LineTo(px((m_bounds.left + x) / 100.0), py(m_bounds.bottom / 100.0));
        }
        for (int y = 0; y <= height; y += 100) {
            device->MoveTo(px(m_bounds.left / 100.0), py((m_bounds.top + y) / 100.0));
            device->LineTo(px(m_bounds.right / 100.0), py((m_bounds.top + y) / 100.0));
        }
        device->SelectPen(old);
    }
    const int u = (int)(1 / unit);
    CPen pen(PS_SOLID, u / 5, colour);
    CBrush brush(colour);
    CPen* oldPen = device->SelectPen(&pen);
    CBrush* oldBrush = device->SelectBrush(&brush);
    for (const CStitchSegment& s : m_blocks[(size_t)block]) {
        const int x1 = px(s.x1), y1 = py(s.y1), x2 = px(s.x2), y2 = py(s.y2);
        if (isLine) {
            device->MoveTo(x1, y1);
            device->LineTo(x2, y2);
        } else if (blocksStyle) {
            // A diagonal stitch fills the rectangle it spans. Stitches run in either direction, so
            // the corners are put in order first.
            RECT box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
            device->FillSolidRect(&box, colour);
        } else {
            DrawThickLine(device, x1, y1, x2, y2, colour, u / 2);
        }
    }
    // The old brush and pen go back before the local ones are destroyed, as a GDI object must not
    // be deleted while it is selected.
    device->SelectBrush(oldBrush);
    device->SelectPen(oldPen);
}
