#include "tools/crop_extend.h"

#include "chart/chart_item.h"
#include "chart/design.h"
#include "chart/layer_state.h"
#include "chart/tally.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/design_template.h"
#include "document/tavel_doc.h"
#include "image/backdrop_picture.h"
#include "motifs/fill_area_list.h"
#include "foundation/bound_dialog.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "lines/annotation_set.h"
#include "lines/line_region.h"
#include "lines/line_segment.h"
#include "platform/windows/wnd.h"
#include "printsettings/print_options.h"
#include "tools/active_design_queries.h"
#include "tools/area_selection.h"
#include "tools/auto_repeat_settings.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr long long kSizeLimit = 4194304;
constexpr const char* kSizeWarning = "The design data will exceed 4 Megabytes\nDo you wish to continue?";

bool ExceedsLimit(long long width, long long height)
{
    return width * height * 4 > kSizeLimit;
}

// The question asked when a design grows past the limit: only a design
// that was within it asks.
bool ConfirmGrowth(int width, int height, long long newWidth, long long newHeight)
{
    if (ExceedsLimit(width, height) || !ExceedsLimit(newWidth, newHeight))
        return true;
    return AskYesNo("Warning", kSizeWarning) != FALSE;
}

bool AnyTallyOutside(CDesign* design, int left, int top, int right, int bottom)
{
    for (int i = 0; i < design->GetTallyCount(); i++) {
        const CDoubleBounds b = design->GetTally(i).GetBounds();
        if (b.left < left || b.top < top || b.right > right || b.bottom > bottom)
            return true;
    }
    return false;
}

// Whether every line lies inside the rectangle, those of hidden and fixed
// layers too. They are read where they are parked: joined in before the
// question, they were painted by any repaint behind it, a hidden layer's
// lines shown and a fixed layer's drawn as ordinary ones.
bool AllLinesInside(CDesign* design, int left, int top, int right, int bottom)
{
    if (!design->AreLinesInside(left, top, right, bottom))
        return false;
    const long long l = CellsToFixed(left), t = CellsToFixed(top), r = CellsToFixed(right), b = CellsToFixed(bottom);
    CLineSegment line;
    for (int i = 0; i < design->GetParkedLineCount(); i++) {
        design->GetParkedLine(&line, i);
        for (CIntPoint p : {line.GetStartFixed(), line.GetEndFixed()})
            if (p.x < l || p.x > r || p.y < t || p.y > b)
                return false;
    }
    return true;
}

// Whether cropping to the rectangle loses anything, in the order the
// checks are made.
bool AnythingOutside(CDesign* design, int left, int top, int right, int bottom)
{
    for (int i = 0; i < design->GetObjectCount(); i++) {
        const CRect r = design->GetObjectRect(i);
        if (r.left < left || r.right > right || r.top < top || r.bottom > bottom)
            return true;
    }
    const int width = design->GetWidth(), height = design->GetHeight();
    // A ring-shaped lace outline is cropped by grid points, not cells: its
    // cells are not asked about.
    const bool ringOutline = IsRingLaceOutline();
    const CUsedSquareTest used(design);
    // Each row beside the rectangle, or all of it above and below.
    const int keptLeft = std::clamp(left, 0, width), keptRight = std::clamp(right, keptLeft, width);
    for (int y = 0; !ringOutline && y < height; y++) {
        if (y < top || y >= bottom) {
            if (used.AnyInRow(y, 0, width))
                return true;
        } else if (used.AnyInRow(y, 0, keptLeft) || used.AnyInRow(y, keptRight, width)) {
            return true;
        }
    }
    return !AllLinesInside(design, left, top, right, bottom) ||
           design->AnyLineObjectOutside(left, top, right, bottom) ||
           design->AnySpecialtyStitchOutside(left, top, right, bottom) ||
           design->GetAnnotations().AnyOutside(left, top, right, bottom) ||
           AnyTallyOutside(design, left, top, right, bottom);
}

bool ConfirmCrop(CDesign* design, int left, int top, int right, int bottom)
{
    if (!AnythingOutside(design, left, top, right, bottom))
        return true;
    return AskYesNo("Crop", "Part of the design lies outside the area.\nDo you wish to crop anyway ?") != FALSE;
}

// The lines of the active design keep only their parts inside the grid;
// every line counts, whatever the area selection holds.
void TrimLinesToGrid(int width, int height)
{
    CAreaSelection& selection = GetActiveAreaSelection();
    const CAreaSelection kept = selection;
    selection.Clear();
    TrimLinesAtRect(0, 0, width, height, FALSE, FALSE);
    selection = kept;
}

// The view either fits the design or keeps showing the same stitches after
// (left, top) cells were added before them.
void FollowWithView(int left, int top, BOOL zoomToFit)
{
    CTavelView* view = GetActiveView();
    if (view && zoomToFit) {
        view->ZoomToFit();
    } else if (view) {
        view->SetFirstColumn(view->GetFirstColumn() + left);
        view->SetFirstRow(view->GetFirstRow() + top);
        view->UpdateScrollSizes();
    }
    RequestViewRedraw();
}

// The card's window stays round the stitches it was placed round.
void MoveTemplateAperture(CTavelDoc* document, int dx, int dy)
{
    if (CDesignTemplate* card = document->GetDesignTemplate())
        card->Reposition(dx, dy, 0, 1);
}

void UpdateExtentsAndColours(CDesign* design)
{
    int l = 0, t = 0, r = 0, b = 0;
    GetActiveDesignUsedArea(&l, &t, &r, &b);
    design->Recompute();
}

// Moves the parked objects back into the items layer, moved by whole
// cells.
// The cells a negative extension cuts from the near and the far side of
// one axis of size cells, so that at least one stays. Bead designs cut
// fractions of a cell.
template <typename Amount>
void KeepOneCellOfAxis(Amount& nearCut, Amount& farCut, int size)
{
    if (nearCut >= size)
        nearCut = size - 1;
    if (nearCut + farCut >= size)
        farCut = size - nearCut - 1;
}

void ResumeObjects(CDesign* design, int dx, int dy, int width, int height)
{
    design->ParkObjects(TRUE);
    if (design->GetObjectCount() > 0)
        design->ShiftObjects(dx, dy, width, height);
}

// The kept rectangle may reach beyond the old grid (the crop tool keeps
// at least 3 x 3 cells): the source reads empty cells there. Every kept
// square goes through the chart, read through the composite chart when
// placed objects lie on the source.
void CopyKeptCellsOneByOne(CTavelDoc* document, CChart* source, bool composite, int left, int top, int width,
                           int height)
{
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            document->CChart::SetCellAt(x, y,
                                        composite ? *source->GetCellAt(left + x, top + y)
                                                  : *source->CChart::GetCellAt(left + x, top + y));
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            if (const CStitchCell* record = composite ? source->GetStitchCellAt(left + x, top + y)
                                                      : source->CChart::GetStitchCellAt(left + x, top + y))
                document->SetStitchCellAt(x, y, *record);
}

// Row by row from a grid with nothing placed on it, when nothing placed
// lies on the document's either, drawing goes to the design itself and its
// new grid is still empty: only stitched cells and records go through the
// chart, so that a large grid costs little more than its stitches. FALSE,
// with nothing written, when the document is not in that state.
bool CopyKeptRows(CTavelDoc* document, CChart& source, int left, int top, int width, int height)
{
    if (document->GetObjectCount() != 0 || document->GetDrawingSheet() != document ||
        document->GetWidth() != width || document->GetHeight() != height || document->MayHoldStitchCells())
        return false;
    const int sourceWidth = source.GetWidth(), sourceHeight = source.GetHeight();
    const int fromX = std::max(left, 0), toX = std::min(left + width, sourceWidth);
    const int fromY = std::max(top, 0), toY = std::min(top + height, sourceHeight);
    const CCell* cells = source.GetGridCells();
    const CCell empty;
    for (int sy = fromY; sy < toY; sy++) {
        const CCell* row = cells + (size_t)sy * sourceWidth;
        if (toX <= fromX || AreCellsEmpty(row + fromX, (size_t)(toX - fromX)))
            continue;
        for (int sx = fromX; sx < toX; sx++)
            if (!(row[sx] == empty))
                document->CChart::SetCell((sx - left) + (sy - top) * width, row[sx]);
    }
    if (!source.MayHoldStitchCells())
        return true;
    for (int sy = fromY; sy < toY; sy++)
        for (int sx = fromX; sx < toX; sx++)
            if (const CStitchCell* record = source.CChart::GetStitchCellAt(sx, sy))
                document->SetStitchCellAt(sx - left, sy - top, *record);
    return true;
}

} // namespace

void CopyKeptCells(CTavelDoc* document, CDesign* source, int left, int top, int width, int height, BOOL bulk)
{
    // With no placed object on it the source is its own grid.
    const bool plain = source->GetObjectCount() == 0;
    if (bulk && plain && CopyKeptRows(document, *source, left, top, width, height))
        return;
    CopyKeptCellsOneByOne(document, source, !plain, left, top, width, height);
}

BOOL IsRingLaceOutline()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || document->GetDesignType() != DESIGN_LACE)
        return FALSE;
    const int shape = document->GetOutlineShape();
    return shape == 3 || shape == 4 ? TRUE : FALSE;
}

void ShiftDesignContents(int dx, int dy)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || (dx == 0 && dy == 0))
        return;
    // Lines of hidden or fixed layers move too, or they would come back
    // off their stitches.
    CParkedLinesJoined parked(document);
    document->OffsetLines(dx, dy);
    GetActiveAreaSelection().Offset(dx, dy);
    // A picture being traced stays under the stitches traced from it.
    if (CBackdropPicture* backdrop = document->GetBackdrop())
        backdrop->Offset(dx, dy);
    document->OffsetLineObjects(dx, dy);
    document->OffsetSpecialtyStitches(dx, dy);
    document->GetAnnotations().OffsetAll(dx, dy);
    document->CCellMask::Shift(dx, dy);
    document->MoveGridOrigin(dx, dy);
    document->GetAutoRepeatSettings().ShiftCentre(dx, dy);
    // The printed chart keeps its centre on the same stitch.
    document->GetPrintOptions().ShiftManualCentre(dx, dy);
    document->OffsetTallies(dx, dy);
    document->GetFillAreas().MoveAll(dx, dy);
}

void ShiftDesignContentsBy(double dx, double dy)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CParkedLinesJoined parked(document);
    document->OffsetLinesBy(dx, dy);
    document->GetAnnotations().OffsetAll(std::trunc(dx), std::trunc(dy));
    document->OffsetTalliesBy(dx, dy);
}

BOOL CropToRect(int left, int top, int right, int bottom)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || right <= left || bottom <= top || !IsValidChartSize(right - left, bottom - top))
        return FALSE;
    const int width = document->GetWidth(), height = document->GetHeight();
    if (!ConfirmCrop(document, left, top, right, bottom))
        return FALSE;
    // The lines of hidden and fixed layers are moved and trimmed with the
    // others. Left parked, a fixed layer's line would reach past the new
    // grid, and a hidden layer's would come back outside it when shown.
    CParkedLinesJoined parked(document);
    // A crop to the whole grid of a design without stitch records keeps
    // every cell where it is: the grid is neither made again nor copied.
    const bool wholeGrid =
        left == 0 && top == 0 && right == width && bottom == height && !document->MayHoldStitchCells();
    // The new grid is made before anything changes: without the memory
    // for it the design stays as it was.
    CChart grid;
    if (!wholeGrid && !grid.AllocateGrid(right - left, bottom - top))
        return FALSE;
    CNestedWaitCursor wait;
    document->FixOrDeleteObjectsOutside(left, top, right, bottom, TRUE, TRUE);
    document->ParkObjects(FALSE);
    CAreaSelection& selection = GetActiveAreaSelection();
    const CAreaSelection keptSelection = selection;
    selection.Clear();

    // The design takes the new grid and the old one is read from where it
    // stands: with the placed objects parked it is all the design shows,
    // so nothing else of the design is copied.
    SetActiveDocumentChanged(TRUE);
    if (!wholeGrid)
        document->SwapGrid(grid);
    const int bands[4][4] = {
        {0, 0, width, top}, {0, 0, left, height}, {right, 0, width - right, height}, {0, bottom, width, height - bottom}};
    for (const auto& band : bands)
        if (band[2] > 0 && band[3] > 0)
            document->DeleteSpecialtyStitchesInRect(band[0], band[1], band[2], band[3]);
    for (const auto& band : bands) {
        if (band[2] > 0 && band[3] > 0) {
            document->DeleteLineObjectsInRect(band[0], band[1], band[2], band[3]);
            document->DeleteTalliesInRect(band[0], band[1], band[2], band[3]);
        }
    }
    document->GetAnnotations().DeleteOutside(left, top, right, bottom);

    if (!wholeGrid && !CopyKeptRows(document, grid, left, top, right - left, bottom - top))
        CopyKeptCellsOneByOne(document, &grid, false, left, top, right - left, bottom - top);
    grid.AllocateGrid(1, 1);

    selection = keptSelection;
    ShiftDesignContents(-left, -top);
    document->FitToDesign(FALSE);
    TrimLinesToGrid(right - left, bottom - top);

    if (CTavelView* view = GetActiveView())
        view->ZoomToFit();
    UpdateExtentsAndColours(document);
    document->CTorchonPinSet::Refresh();
    // The lace sections are cut to the kept rectangle and move with it.
    document->CBobbinLace::CropTo(left, top, right, bottom);
    ResumeObjects(document, -left, -top, 0, 0);
    MoveTemplateAperture(document, -left, -top);
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
    return TRUE;
}

BOOL CropToUsedArea(int margin)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return FALSE;
    int l = 0, t = 0, r = 0, b = 0;
    if (GetActiveDesignUsedArea(&l, &t, &r, &b)) {
        // The used area's right and bottom come exclusive.
        --r;
        --b;
    } else {
        l = t = r = b = 0;
    }
    return CropToRect(std::max(l - margin, 0), std::max(t - margin, 0), std::min(r + margin, document->GetWidth()),
                      std::min(b + margin, document->GetHeight()));
}

void CropToPixelRect(int px1, int py1, int px2, int py2)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (document && IsRingLaceOutline()) {
        // The ring outlines crop by grid points: the values are cells.
        CropToRect(px1, py1, px2, py2);
        return;
    }
    if (!document || !view || !view->IsPixelInDesign(px2, py2))
        return;
    int left = view->PixelToCellX(px1), top = view->PixelToCellY(py1);
    int right = view->PixelToCellX(px2), bottom = view->PixelToCellY(py2);
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    left = std::max(left, 0);
    top = std::max(top, 0);
    right++;
    bottom++;
    if (right - left < 3)
        right = left + 3;
    if (bottom - top < 3)
        bottom = top + 3;
    CropToRect(left, top, right, bottom);
}

BOOL ExtendDesign(int left, int right, int top, int bottom, int ringGrowth, BOOL zoomToFit)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return FALSE;
    int width = document->GetWidth(), height = document->GetHeight();
    if (!ConfirmGrowth(width, height, (long long)left + width + right, (long long)top + height + bottom))
        return FALSE;
    int cl = std::max(-left, 0), cr = std::max(-right, 0), ct = std::max(-top, 0), cb = std::max(-bottom, 0);
    KeepOneCellOfAxis(cl, cr, width);
    KeepOneCellOfAxis(ct, cb, height);
    if (cl || cr || ct || cb) {
        if (!CropToRect(cl, ct, width - cr, height - cb))
            return FALSE;
        left += cl;
        right = std::max(right + cr, 0);
        top += ct;
        bottom = std::max(bottom + cb, 0);
        width = document->GetWidth();
        height = document->GetHeight();
    }
    if (left == 0 && right == 0 && top == 0 && bottom == 0 && ringGrowth == 0)
        return TRUE;
    const int newWidth = left + width + right, newHeight = top + height + bottom;
    if (!IsValidChartSize(newWidth, newHeight))
        return FALSE;
    // Joined once the questions (the size, the crop's) are answered.
    CParkedLinesJoined parked(document);

    CNestedWaitCursor wait;
    document->ParkObjects(FALSE);
    std::unique_ptr<CDesign> clone(document->Clone());
    document->AllocateGrid(newWidth, newHeight);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            document->CChart::SetCellAt(left + x, top + y, *clone->GetCellAt(x, y));
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            if (const CStitchCell* record = clone->GetStitchCellAt(x, y))
                document->SetStitchCellAt(left + x, top + y, *record);
    clone.reset();
    document->FitToDesign(FALSE);
    ShiftDesignContents(left, top);
    UpdateExtentsAndColours(document);
    document->CTorchonPinSet::Refresh();
    // The lace sections move with the stitches; rings grow or shrink.
    document->CBobbinLace::Extend(left, right, top, bottom, ringGrowth);
    document->CBeadSettings::Extend(left, right, top, bottom);
    MoveTemplateAperture(document, left, top);
    ResumeObjects(document, left, top, newWidth, newHeight);
    SetActiveDocumentChanged(TRUE);
    FollowWithView(left, top, zoomToFit);
    return TRUE;
}

BOOL CentreDesign()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !AskYesNo("Centre Design", "Do you wish to auto-centre the design within the grid area?"))
        return FALSE;
    CNestedWaitCursor wait;
    // The lines of hidden and fixed layers are centred with the rest.
    CParkedLinesJoined parked(document);
    int l = 0, t = 0, r = 0, b = 0;
    if (!GetActiveDesignUsedArea(&l, &t, &r, &b))
        return TRUE;
    // r and b come exclusive; the centring counts the last used cell.
    --r;
    --b;
    const int width = document->GetWidth(), height = document->GetHeight();
    const int dx = (width - r - l) / 2, dy = (height - b - t) / 2;
    if (dx == 0 && dy == 0)
        return TRUE;
    document->ParkObjects(FALSE);
    // Moving every cell and record at once leaves the same grid as moving
    // them one by one from the far side.
    std::unique_ptr<CDesign> clone(document->Clone());
    document->AllocateGrid(width, height);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const int sx = x - dx, sy = y - dy;
            if (sx < 0 || sy < 0 || sx >= width || sy >= height)
                continue;
            document->CChart::SetCellAt(x, y, *clone->GetCellAt(sx, sy));
            if (const CStitchCell* record = clone->GetStitchCellAt(sx, sy))
                document->SetStitchCellAt(x, y, *record);
        }
    }
    clone.reset();
    ShiftDesignContents(dx, dy);
    UpdateExtentsAndColours(document);
    SetActiveDocumentChanged(TRUE);
    ResumeObjects(document, dx, dy, 0, 0);
    RequestViewRedraw();
    return TRUE;
}

void CropBeadToPixels(int px1, int py1, int px2, int py2)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view)
        return;
    CDoublePoint a, b;
    view->PixelToDesignPoint(&a, CShortPoint((short)px1, (short)py1));
    view->PixelToDesignPoint(&b, CShortPoint((short)px2, (short)py2));
    if (a.x > b.x)
        std::swap(a.x, b.x);
    if (a.y > b.y)
        std::swap(a.y, b.y);
    const int w = std::max(1, (int)std::ceil(b.x - a.x)), h = std::max(1, (int)std::ceil(b.y - a.y));
    const double mx = (w - (b.x - a.x)) / 2, my = (h - (b.y - a.y)) / 2;
    a = CDoublePoint(a.x - mx, a.y - my);
    b = CDoublePoint(b.x + mx, b.y + my);
    if (CropBeadDesign(a.x, a.y, b.x, b.y, w, h))
        document->CBeadSettings::CropTo(a, b);
}

BOOL CropBeadDesign(double left, double top, double right, double bottom, int newWidth, int newHeight)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !IsValidChartSize(newWidth, newHeight))
        return FALSE;
    const int l = (int)left, t = (int)top, r = (int)right, b = (int)bottom;
    if ((!AllLinesInside(document, l, t, r, b) || document->GetAnnotations().AnyOutside(l, t, r, b)) &&
        !AskYesNo("Crop", "Part of the design lies outside the area.\nDo you wish to crop anyway ?"))
        return FALSE;
    CParkedLinesJoined parked(document);
    CNestedWaitCursor wait;
    // Placed objects sit on whole cells: they move by the whole cells the
    // content moves and come back into the items layer.
    document->ParkObjects(FALSE);
    CAreaSelection& selection = GetActiveAreaSelection();
    const CAreaSelection keptSelection = selection;
    selection.Clear();
    SetActiveDesignSize(newWidth, newHeight);
    document->GetAnnotations().DeleteOutside(l, t, r, b);
    selection = keptSelection;
    ShiftDesignContentsBy(-left, -top);
    document->FitToDesign(FALSE);
    selection.Clear();
    TrimLinesAtRectDouble(CDoublePoint(0, 0), CDoublePoint(right - left, bottom - top), FALSE, FALSE);
    selection = keptSelection;
    ResumeObjects(document, -(int)std::trunc(left), -(int)std::trunc(top), 0, 0);
    if (CTavelView* view = GetActiveView())
        view->ZoomToFit();
    UpdateExtentsAndColours(document);
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
    return TRUE;
}

BOOL ExtendBeadDesign(int left, int right, int top, int bottom, BOOL zoomToFit)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return FALSE;
    const double cw = document->GetBeadCellWidth(), ch = document->GetBeadCellHeight();
    const double ml = left * cw, mt = top * ch;
    double mr = right * cw, mb = bottom * ch;
    const CDoublePoint area = document->GetAreaSize();
    const double aw = area.x + ml + mr, ah = area.y + mt + mb;
    const int width = document->GetWidth(), height = document->GetHeight();
    const double kw = std::ceil(aw), kh = std::ceil(ah);
    if (!(kw >= 1 && kh >= 1 && kw <= 1e9 && kh <= 1e9))
        return FALSE;
    const int k = (int)kw, l = (int)kh;
    double gx = ml + ((k - aw) - (width - area.x)) / 2;
    double gy = mt + ((l - ah) - (height - area.y)) / 2;
    if (!ConfirmGrowth(width, height, k, l))
        return FALSE;
    // The amounts stay fractions: a bead cell is narrower than a grid cell
    // at aspects above 1, and cutting whole grid cells rounded a removed
    // bead column (2/3 of a cell at aspect 1.5) down to nothing, so that
    // nothing was cropped and the moved content ended past the smaller
    // bead area (or at negative positions when cutting on the left).
    double cl = std::max(-gx, 0.0), cr = std::max(-mr, 0.0), ct = std::max(-gy, 0.0), cb = std::max(-mb, 0.0);
    KeepOneCellOfAxis(cl, cr, width);
    KeepOneCellOfAxis(ct, cb, height);
    if (cl > 0 || cr > 0 || ct > 0 || cb > 0) {
        if (!CropBeadDesign(cl, ct, width - cr, height - cb, k, l))
            return FALSE;
        document->CBeadSettings::Extend(-cl, -cr, -ct, -cb);
        mr = std::max(mr + cr, 0.0);
        mb = std::max(mb + cb, 0.0);
        gx += cl;
        gy += ct;
    }
    if (left == 0 && right == 0 && top == 0 && bottom == 0)
        return TRUE;
    if (!IsValidChartSize(k, l))
        return FALSE;
    // Joined once the questions are answered.
    CParkedLinesJoined parked(document);
    CNestedWaitCursor wait;
    document->ParkObjects(FALSE);
    document->AllocateGrid(k, l);
    document->FitToDesign(FALSE);
    ShiftDesignContentsBy(gx, gy);
    UpdateExtentsAndColours(document);
    document->CBeadSettings::Extend(gx, mr, gy, mb);
    ResumeObjects(document, (int)std::trunc(gx), (int)std::trunc(gy), k, l);
    SetActiveDocumentChanged(TRUE);
    FollowWithView(left, top, zoomToFit);
    return TRUE;
}

void ExtendCommand()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CWnd* main = AfxGetMainWnd();
    if (IsRingLaceOutline()) {
        int outer = 0, inner = 0;
        CBoundDialog rings(main ? main->m_hWnd : nullptr, 2210);
        rings.AddIntField(CIntFieldBinding(2032, 2033, 0, 10000, 0, &outer))
            .AddIntField(CIntFieldBinding(2034, 2035, 0, 10000, 0, &inner));
        if (rings.DoModal() != 1 || (outer == 0 && inner == 0))
            return;
        ExtendDesign(outer, outer, outer, outer, inner, TRUE);
        RequestViewRedraw();
        return;
    }
    const int width = document->GetWidth(), height = document->GetHeight();
    int left = 0, right = 0, up = 0, down = 0;
    CBoundDialog dialog(main ? main->m_hWnd : nullptr, 146);
    dialog.AddIntField(CIntFieldBinding(111, 112, 1 - width, 10000, 0, &left))
        .AddIntField(CIntFieldBinding(113, 114, 1 - width, 10000, 0, &right))
        .AddIntField(CIntFieldBinding(115, 116, 1 - height, 10000, 0, &up))
        .AddIntField(CIntFieldBinding(117, 118, 1 - height, 10000, 0, &down));
    if (dialog.DoModal() != 1 || (left == 0 && right == 0 && up == 0 && down == 0))
        return;
    if (document->GetDesignType() == DESIGN_BEAD)
        ExtendBeadDesign(left, right, up, down, TRUE);
    else
        ExtendDesign(left, right, up, down, 0, TRUE);
    RequestViewRedraw();
}

void LaceCropCommand()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !IsRingLaceOutline())
        return;
    int outer = 0, inner = 0;
    CWnd* main = AfxGetMainWnd();
    CBoundDialog dialog(main ? main->m_hWnd : nullptr, 2200);
    dialog.AddIntField(CIntFieldBinding(2041, 2042, 0, 10000, 0, &outer))
        .AddIntField(CIntFieldBinding(2043, 2044, 0, 10000, 0, &inner));
    if (dialog.DoModal() != 1)
        return;
    if (outer != 0) {
        CropToPixelRect(outer, outer, document->GetWidth() - outer, document->GetHeight() - outer);
        RequestViewRedraw();
    }
    if (inner != 0) {
        ExtendDesign(0, 0, 0, 0, -inner, TRUE);
        RequestViewRedraw();
    }
}
