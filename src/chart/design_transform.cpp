// Stamping the floating copy into a design with an orientation and scale,
// and turning, mirroring or rescaling a whole design.
#include "chart/design.h"

#include "chart/cell_orientation.h"
#include "document/active_document.h"
#include "document/design_template.h"
#include "document/tavel_doc.h"
#include "lines/curve.h"
#include "lines/line_segment.h"
#include "tools/floating_copy.h"
#include "tools/orientation_transform.h"
#include "tools/point_transform.h"

#include <algorithm>
#include <cmath>
#include <memory>

void CDesign::StampFloatingCopy(int x, int y, int orientation, int scale)
{
    CDesign* floating = GetFloatingCopy();
    if (!floating || scale == 0)
        return;
    if (orientation < 0 || orientation > 7)
        orientation = 0;
    std::unique_ptr<CDesign> clone(floating->Clone());
    clone->AdoptActivePalette();
    COrientationTransform transform(x, y, orientation, scale);
    if (!clone->CCellMask::IsEmpty())
        clone->ApplyTo(this, transform, scale);

    int n = scale < 0 ? -scale : 1;
    int width = clone->GetWidth(), height = clone->GetHeight();
    int targetWidth = scale >= 1 ? width * scale : width / n;
    int targetHeight = scale >= 1 ? height * scale : height / n;

    // Cells: a reduction samples every n-th cell, an enlargement reads the
    // clone's cells resampled.
    std::unique_ptr<CChart> scaled;
    CChart* cells = clone.get();
    if (scale > 1) {
        scaled.reset(EnlargeCopyCells(clone.get(), targetWidth, targetHeight));
        if (!scaled)
            return;
        cells = scaled.get();
    }
    // Without items every cell goes to the design's own grid: written
    // there directly, the change marked once.
    const bool ownGrid = GetObjectCount() == 0;
    bool wrote = false;
    for (int j = 0; j < targetHeight; j++) {
        for (int i = 0; i < targetWidth; i++) {
            const CCell cell = scale < 0 ? *clone->GetCellAt(i * n, j * n) : *cells->GetCellAt(i, j);
            if (cell.IsAll(0))
                continue;
            int tx, ty;
            transform.TransformPosition(i, j, &tx, &ty);
            if (ownGrid)
                CChart::SetCellAt(tx, ty, OrientCell(cell, orientation));
            else
                SetCellAt(tx, ty, OrientCell(cell, orientation));
            wrote = true;
        }
    }
    if (wrote)
        MarkChanged();
    // A copy whose grid and items hold no records is not asked for them
    // cell by cell.
    const bool records = clone->GetObjectCount() > 0 || clone->MayHoldStitchCells();
    for (int j = 0; j < targetHeight && records; j++) {
        for (int i = 0; i < targetWidth; i++) {
            const CStitchCell* record =
                scale < 0 ? clone->GetStitchCellAt(i * n, j * n) : clone->GetStitchCellAt(i / scale, j / scale);
            if (!record || record->IsEmpty())
                continue;
            CStitchCell turned(*record);
            turned.Transform(orientation & 3, orientation >= 4, FALSE);
            int tx, ty;
            transform.TransformPosition(i, j, &tx, &ty);
            SetStitchCellAt(tx, ty, turned);
        }
    }

    CLineSegment line;
    for (int i = 0; i < clone->GetLineCount(); i++) {
        clone->GetLine(&line, i);
        BOOL wasPoint = line.IsPointObject();
        line.SetStart(OrientScaledPoint(line.GetStart(), orientation, scale, x, y));
        line.SetEnd(OrientScaledPoint(line.GetEnd(), orientation, scale, x, y));
        if (!wasPoint && line.IsPointObject())
            continue;
        AddLine(line);
    }
    // Curves are placed as their points map, like the ends of lines.
    CCurve curve, placed;
    CCurvePoint point;
    for (int i = 0; i < clone->GetCurveCount(); i++) {
        clone->GetCurve(&curve, i);
        placed = CCurve();
        placed.SetColour(curve.GetColour());
        for (int k = 0; k < curve.GetPointCount(); k++) {
            curve.GetPoint(point, k);
            point.point = OrientScaledPoint(point.point, orientation, scale, x, y);
            placed.AddPoint(point);
        }
        AddCurve(placed);
    }
    clone->TransformSpecialtyStitchesTo(this, orientation, scale, x, y);
    clone->TransformLineObjectsTo(this, orientation, scale, x, y);
}

namespace {

// The card or aperture of the active document turns and flips with its
// design; a quarter turn exchanges its cells per inch across and down.
void TransformDesignTemplateWith(const CDesign* design, int x, int y, int orientation, int scale)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || static_cast<const CDesign*>(document) != design)
        return;
    CDesignTemplate* card = document->GetDesignTemplate();
    if (!card)
        return;
    card->TransformAperture(x, y, orientation, scale);
    if (orientation & 1) {
        const double across = card->GetScaleX();
        card->SetScaleX(card->GetScaleY());
        card->SetScaleY(across);
    }
}

} // namespace

void CDesign::Transform(int orientation, int scale)
{
    if (orientation < 1 || orientation > 7)
        orientation = 0;
    if ((orientation == 0 && scale == 1) || scale == 0)
        return;
    int n = scale < 0 ? -scale : 1;
    int width = GetWidth(), height = GetHeight();
    int scaledWidth = scale >= 2 ? width * scale : (width + n - 1) / n;
    int scaledHeight = scale >= 2 ? height * scale : (height + n - 1) / n;
    BOOL exchange = orientation & 1;
    int newWidth = exchange ? scaledHeight : scaledWidth;
    int newHeight = exchange ? scaledWidth : scaledHeight;
    if (!IsValidChartSize(newWidth, newHeight))
        return;

    FixAllObjects();
    CDesign* full = CopyArea(0, 0, width, height);
    CDesign* previous = ExchangeFloatingCopy(full);

    const int W = scaledWidth, H = scaledHeight;
    int sx = 0, sy = 0;
    switch (orientation) {
    case 1: sx = 0; sy = W - 1; break;
    case 2: sx = W - 1; sy = H - 1; break;
    case 3: sx = H - 1; sy = 0; break;
    case 4: sx = W - 1; sy = 0; break;
    case 5: sx = H - 1; sy = W - 1; break;
    case 6: sx = 0; sy = H - 1; break;
    default: break;
    }
    // The extents of the stitching, turned with it: left as they were, the
    // next idle fit would grow the new grid to the old rectangle.
    const bool hadExtents = !CDesignExtents::IsEmpty();
    const CDoublePoint corners[2] = {CDoublePoint(CDesignExtents::GetLeft(), CDesignExtents::GetTop()),
                                     CDoublePoint(CDesignExtents::GetRight(), CDesignExtents::GetBottom())};
    if (AllocateGrid(newWidth, newHeight)) {
        TransformDesignTemplateWith(this, sx, sy, orientation, scale);
        FitToDesign(TRUE);
        ClearContents();
        StampFloatingCopy(sx, sy, orientation, scale);
        if (hadExtents) {
            const CDoublePoint a = OrientScaledPoint(corners[0], orientation, scale, sx, sy);
            const CDoublePoint b = OrientScaledPoint(corners[1], orientation, scale, sx, sy);
            CDesignExtents::Set((int)std::floor(std::min(a.x, b.x)), (int)std::floor(std::min(a.y, b.y)),
                                (int)std::ceil(std::max(a.x, b.x)), (int)std::ceil(std::max(a.y, b.y)));
        }
    }
    ExchangeFloatingCopy(previous);
    delete full;
}
