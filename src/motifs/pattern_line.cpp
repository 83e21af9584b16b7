/*
 * Draws a line of pattern repeats, or a plain band of colour, across the active design, previews
 * it, and keeps a library of such lines in a program folder file. DrawCurrentPatternLineAt calls
 * DrawAt on one shared style, which turns the click into a cell, prepares a recoloured working
 * copy, asks ComputePatternLineRun where the repeats go and stamps them one by one. Preview and
 * drawing recolour clones, so the stored pattern keeps its own colours. A library entry joins a
 * design to its CPatternLineParams, whose lengths and repeat count are limited on reading because
 * positions are computed from them later.
 */
#include "motifs/pattern_line.h"

#include "chart/cell.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/streams.h"
#include "foundation/sunken_edge.h"
#include "lines/line_editing.h"
#include "lines/line_segment.h"
#include "motifs/fill_style_sample.h"
#include "motifs/knitting_pattern_colours.h"
#include "motifs/motif_files.h"
#include "motifs/pattern_library.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <memory>

namespace {

constexpr char kPatternLineFile[] = "tavel.lls";

// Every cell of a band of rows (horizontal) or columns across the design.
void FillBand(CDesign* design, BOOL horizontal, int from, int count, const CCell& cell)
{
    // A count of 3 from row 10 paints rows 10, 11 and 12 over the full width; a count of 0 or less
    // paints nothing.
    for (int k = 0; k < count; k++) {
        const int at = from + k;
        if (horizontal) {
            for (int x = 0; x < design->GetWidth(); x++)
                SetActiveDesignCell(x, at, &cell, TRUE, TRUE);
        } else {
            for (int y = 0; y < design->GetHeight(); y++)
                SetActiveDesignCell(at, y, &cell, TRUE, TRUE);
        }
    }
}

// A one-colour pattern in a knitting design comes out in the current
// thread colour on the garment's background, in the design's colours.
BOOL RecolourForKnitting(CDesign* working)
{
    // FALSE makes DrawAt adopt the active palette instead.
    if (!KnitSingleColourPattern(working))
        return FALSE;
    working->CopyColoursFrom(*GetActiveDocument());
    return TRUE;
}

void StampWorkingCopy(CDesign* design, CDesign* working, int c, int r)
{
    for (int j = 0; j < working->GetHeight(); j++) {
        for (int i = 0; i < working->GetWidth(); i++) {
            const int x = c + i, y = r + j;
            // A repeat may begin before the design's first cell or run past its last one; the
            // cells outside are skipped, so it is cut off at the edge.
            if (x < 0 || y < 0 || x >= design->GetWidth() || y >= design->GetHeight())
                continue;
            const CCell cell = *working->GetCellAt(i, j);
            SetActiveDesignCell(x, y, &cell, TRUE, TRUE);
        }
    }
    CLineSegment line;
    for (int k = 0; k < working->GetLineCount(); k++) {
        working->GetLine(&line, k);
        const CShortPoint a = line.GetStartHalf(), b = line.GetEndHalf();
        // Line ends are in half cells, so a shift of c cells adds 2 * c: with c = 5, an end at 3
        // moves to 13.
        AddLineSymmetricHalf(CShortPoint((short)(a.x + 2 * c), (short)(a.y + 2 * r)),
                             CShortPoint((short)(b.x + 2 * c), (short)(b.y + 2 * r)), line.GetColour(),
                             line.GetWidth(), TRUE, TRUE);
    }
}

} // namespace

BOOL CPatternLineParams::Write(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, PATTERN_LINE_TAG_PARAMS);
        // The values carry no tags of their own, so this order must match the list in Read.
        for (int value : {usePattern, horizontal, spacing, repeatCount, endMode})
            WriteInt(stream, value);
    }
    {
        CChunkWriter chunk(stream, PATTERN_LINE_TAG_WIDTH);
        WriteInt(stream, width);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CPatternLineParams::Read(CStream* stream)
{
    // The width has its own chunk; when that is absent, the member keeps the value it had.
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == PATTERN_LINE_TAG_PARAMS)
            for (int* value : {&usePattern, &horizontal, &spacing, &repeatCount, &endMode})
                ReadInt(body, value);
        else if (tag == PATTERN_LINE_TAG_WIDTH)
            ReadInt(body, &width);
    });
    // A damaged file's spacing or width beyond a chart's side would
    // overflow the repeats' positions (the Pattern Line dialog previews an
    // entry as it was read), and no chart shows more repeats than its
    // side. The dialog itself makes at most 100 of each.
    spacing = std::clamp(spacing, -CHART_MAX_SIDE, CHART_MAX_SIDE);
    width = std::clamp(width, -CHART_MAX_SIDE, CHART_MAX_SIDE);
    // A negative count becomes 0, which leaves the number of repeats to endMode.
    repeatCount = std::clamp(repeatCount, 0, CHART_MAX_SIDE);
    return TRUE;
}

// Repeat k starts at start + k * h, for k from first up to but not including last, where h is the
// pattern's length plus the spacing. With a repeat count, repeat 0 lies at the click; without one,
// the click is ignored and the repeats are centred along the design. On FALSE the run is not
// filled in.
BOOL ComputePatternLineRun(const CPatternLineParams& params, int patternLength, int designLength, int clicked,
                           PatternLineRun* run)
{
    const long long s = params.spacing, h = (long long)patternLength + s, L = designLength;
    // The step divides the length below, and a step of 0 or less lays
    // every repeat on the same cells or backwards.
    if (h <= 0)
        return FALSE;
    long long n = params.repeatCount;
    if (n > 0) {
        run->start = clicked;
        // The repeats are spread around the click: 5 gives -2 to 2, and 4 gives -2 to 1, so an
        // even count has one more before the click than after it.
        run->first = (int)-(n / 2);
        run->last = (int)(n - n / 2);
        return TRUE;
    }
    switch (params.endMode) {
    // Rounded up so that the repeats reach both edges, where PATTERN_LINE_NO_END_PATTERNS rounds
    // down to keep them whole. With length 8, spacing 2 and a design of 50, h is 10: 61 / 10 gives
    // 6 here, and 52 / 10 gives 5 there.
    case PATTERN_LINE_SMALLEST_COVER: n = (L + h + s - 1) / h; break;
    case PATTERN_LINE_END_PATTERNS: n = (L + 2 * h + s - 2) / h; break;
    case PATTERN_LINE_NO_END_PATTERNS: n = (L + s) / h; break;
    // An unknown mode keeps n at 0 or below, which the clamp turns into no repeats.
    default: break;
    }
    // More repeats than cells along the design cannot be meant.
    n = std::clamp<long long>(n, 0, L + 2);
    // The repeats take n * h - s cells, since no spacing follows the last one, and half of what
    // remains goes in front. In the example above, 5 repeats start at 1 and end on cell 48 of 0 to
    // 49, while 6 start at -4 and are cut at both ends.
    run->start = (int)((L + s - n * h) / 2);
    run->first = 0;
    run->last = (int)n;
    return TRUE;
}

void CPatternLineStyle::SetPattern(CDesign* design)
{
    // The style owns a clone, so later changes to the caller's design do not reach it. Null
    // removes the pattern, and DrawAt then draws a plain band.
    m_pattern.reset(design ? design->Clone() : nullptr);
}

CDesign* CPatternLineStyle::GetPatternCopy() const
{
    // The caller owns the clone and gets null when no pattern is set.
    return m_pattern ? m_pattern->Clone() : nullptr;
}

void CPatternLineStyle::GetTileOrigin(int i, int j, int& x, int& y) const
{
    // Repeats advance along one axis only; the other coordinate stays 0.
    x = y = 0;
    if (!m_pattern)
        return;
    if (params.horizontal)
        x = i * (m_pattern->GetWidth() + params.spacing);
    else
        y = j * (m_pattern->GetHeight() + params.spacing);
}

void CPatternLineStyle::DrawPreview(CDC* dc, const RECT& area) const
{
    if (!m_pattern || !dc)
        return;
    std::unique_ptr<CDesign> tile(m_pattern->Clone());
    RecolourForKnitting(tile.get());
    RECT rect = area;
    // Saved so that RestoreDC at the end takes the clipping off again.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&rect);
    HDC hdc = dc->GetSafeHdc();
    FillRect(hdc, &rect, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    DrawSunkenEdge(hdc, rect);
    InflateRect(&rect, -1, -1);
    // The first repeat's origin is (0, 0), so the block's bounds hold it.
    const TileOriginOf originOf = [this](int i, int j, int& x, int& y) { GetTileOrigin(i, j, x, y); };
    const CTileBlock block = MeasureTileBlock(originOf);
    // Kept at 1 or more, because with both spans at 0 or less the zoom loop below would not stop
    // at the area's size.
    const int spanX = std::max(block.maxX + tile->GetWidth() - block.minX, 1);
    const int spanY = std::max(block.maxY + tile->GetHeight() - block.minY, 1);
    COLORREF colours[256];
    for (int i = 0; i < 256; i++)
        colours[i] = tile->GetColour(CString(), i).GetChartRgb(CString());
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // Pixels per cell, raised until one direction no longer fits and then taken back by one. A
    // block of 20 by 5 cells in 200 by 100 pixels stops at 11 and uses 10. If even 4 is too large,
    // 3 is used and the clipping cuts what sticks out.
    int s = 4;
    while (spanX * s <= width && spanY * s <= height)
        s++;
    s--;
    const int offsetX = (width - spanX * s) / 2 + rect.left;
    const int offsetY = (height - spanY * s) / 2 + rect.top;
    HBRUSH grey = (HBRUSH)GetStockObject(GRAY_BRUSH);
    // Starts a whole number of cells before the block, far enough to lie left of the area, so that
    // the grid falls on the block's cell borders and still fills the whole width.
    for (int x = offsetX - (width / s + 1) * s; x < rect.right; x += s) {
        RECT line{x, rect.top, x + 1, rect.bottom};
        FillRect(hdc, &line, grey);
    }
    for (int y = offsetY - (height / s + 1) * s; y < rect.bottom; y += s) {
        RECT line{rect.left, y, rect.right, y + 1};
        FillRect(hdc, &line, grey);
    }
    DrawTileBlock(dc, tile.get(), originOf, block, s, offsetX, offsetY, colours);
    dc->RestoreDC(saved);
}

// Each FALSE is returned before a cell is changed, so the caller can use the result to decide
// whether the document was modified.
BOOL CPatternLineStyle::DrawAt(int x, int y)
{
    m_working.reset();
    CTavelView* view = GetActiveView();
    CTavelDoc* document = GetActiveDocument();
    if (!view || !document)
        return FALSE;
    int c = view->PixelToCellX(x), r = view->PixelToCellY(y);
    if (!params.usePattern || !m_pattern) {
        if (params.width <= 0)
            return FALSE;
        // The band starts at the clicked row or column, and its width is capped at the design's
        // size in that direction.
        FillBand(document, params.horizontal, params.horizontal ? r : c,
                 std::min(params.width, params.horizontal ? document->GetHeight() : document->GetWidth()),
                 CCell(GetCurrentThreadColour()));
        return TRUE;
    }
    m_working.reset(m_pattern->Clone());
    if (!RecolourForKnitting(m_working.get()))
        m_working->AdoptActivePalette();
    const BOOL horizontal = params.horizontal;
    PatternLineRun run;
    if (!ComputePatternLineRun(params, horizontal ? m_working->GetWidth() : m_working->GetHeight(),
                               horizontal ? document->GetWidth() : document->GetHeight(), horizontal ? c : r, &run))
        return FALSE;
    // Only the coordinate along the line is replaced; the other one stays at the clicked cell.
    if (horizontal)
        c = run.start;
    else
        r = run.start;
    // The band goes down before the repeats, or it would cover them. It also colours the gaps that
    // the spacing leaves between them.
    if (const int background = m_working->GetPatternBackgroundColour())
        FillBand(document, horizontal, horizontal ? r : c, horizontal ? m_working->GetHeight() : m_working->GetWidth(),
                 CCell(background));
    // This is the same step ComputePatternLineRun used, so it is above 0 here. With a click at 30,
    // a step of 10 and 5 repeats, first is -2 and the stamps land at 10, 20, 30, 40 and 50.
    const int h = (horizontal ? m_working->GetWidth() : m_working->GetHeight()) + params.spacing;
    (horizontal ? c : r) += h * run.first;
    for (int k = run.first; k < run.last; k++) {
        StampWorkingCopy(document, m_working.get(), c, r);
        (horizontal ? c : r) += h;
    }
    return TRUE;
}

CPatternLineStyle& GetCurrentPatternLine()
{
    // One style for the whole program, made on the first call; changes through the reference apply
    // to the next line drawn.
    static CPatternLineStyle style;
    return style;
}

CPatternLine::CPatternLine(const CPatternLineParams& params, CDesign& design, const CString& group,
                           const CString& name)
    : CLibraryDesign(group, name), m_params(params)
{
    design.CopyTo(this);
}

CPatternLine* CPatternLine::CloneEntry()
{
    return new CPatternLine(m_params, *this, GetGroup(), GetName());
}

BOOL CPatternLineLibrary::Load()
{
    // Emptied here as well as in Read, so that a file that cannot be opened leaves an empty
    // library and not the earlier entries.
    m_entries.clear();
    return ReadProgramFolderFile(kPatternLineFile, [this](CStream* stream) { Read(stream); });
}

BOOL CPatternLineLibrary::Save()
{
    return WriteProgramFolderFile(kPatternLineFile, [this](CStream* stream) { Write(stream); });
}

BOOL CPatternLineLibrary::Read(CStream* stream)
{
    m_entries.clear();
    ReadEntries(stream, [this](std::unique_ptr<CPatternLine> entry) { m_entries.push_back(std::move(entry)); });
    return TRUE;
}

BOOL CPatternLineLibrary::Write(CStream* stream)
{
    // There is no held-back list here, so the count is that of m_entries alone.
    WriteEntries(stream, nullptr);
    return TRUE;
}

void CPatternLineLibrary::SetEntryParams(int index, const CPatternLineParams& params)
{
    // Replaces all the parameters at once and leaves group, name and design alone; an index out of
    // range does nothing.
    if (CPatternLine* entry = GetAt(index))
        entry->GetParams() = params;
}

// Works out in cells the area a click would cover, with right and bottom just past the last cell,
// and then converts it to view pixels. A direction without a fixed extent takes the visible
// design's edges instead.
void CPatternLineStyle::GetFeedbackRect(int column, int row, CShortPoint* topLeft, CShortPoint* bottomRight) const
{
    int left = column, top = row, right = column, bottom = row;
    bool fullAcross = false, fullDown = false;
    const bool horizontal = params.horizontal != 0;
    if (m_pattern && params.usePattern) {
        const int width = m_pattern->GetWidth(), height = m_pattern->GetHeight();
        const int n = params.repeatCount;
        right += width;
        bottom += height;
        if (horizontal) {
            if (n > 0) {
                // Follows the placing in ComputePatternLineRun. For column 30, width 8, spacing 2
                // and 5 repeats, left becomes 30 - 20 = 10 and right 38 + 20 = 58, where the last
                // repeat, begun at 50, ends.
                left -= (width + params.spacing) * (n / 2);
                right += (width + params.spacing) * (n - n / 2 - 1);
            } else {
                // Without a count the repeats are spread over the whole design, so the clicked
                // column does not matter.
                fullAcross = true;
            }
        } else if (n > 0) {
            top -= (height + params.spacing) * (n / 2);
            bottom += (height + params.spacing) * (n - n / 2 - 1);
        } else {
            fullDown = true;
        }
    } else if (horizontal) {
        fullAcross = true;
        bottom += params.width;
    } else {
        fullDown = true;
        right += params.width;
    }
    CTavelView* view = GetActiveView();
    if (!view) {
        *topLeft = CShortPoint((short)left, (short)top);
        *bottomRight = CShortPoint((short)right, (short)bottom);
        return;
    }
    short visible[4] = {0, 0, 0, 0};
    view->GetVisibleDesignRect(visible);
    *topLeft = CShortPoint(fullAcross ? visible[0] : (short)view->CellToPixelX(left),
                           fullDown ? visible[1] : (short)view->CellToPixelY(top));
    *bottomRight = CShortPoint(fullAcross ? visible[2] : (short)view->CellToPixelX(right),
                               fullDown ? visible[3] : (short)view->CellToPixelY(bottom));
}

void DrawCurrentPatternLineAt(int x, int y)
{
    // Each line is a step of its own.
    RecordUndoStep("pattern line", TRUE);
    // The undo step is recorded before this call because DrawAt changes cells as it goes.
    if (GetCurrentPatternLine().DrawAt(x, y))
        SetActiveDocumentChanged(TRUE);
}
