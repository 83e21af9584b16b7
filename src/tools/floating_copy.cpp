#include "tools/floating_copy.h"

#include "chart/cell.h"
#include "chart/chart_item.h"
#include "chart/design.h"
#include "chart/layer_state.h"
#include "document/active_design.h"
#include "document/active_design_stitch_cell.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "lines/annotation_set.h"
#include "lines/line_list.h"
#include "lines/line_placing.h"
#include "lines/line_region.h"
#include "tools/curve_clipping.h"
#include "tools/floating_copy_drawing.h"
#include "tools/orientation_transform.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <memory>

namespace {

CDesign* g_floatingCopy = nullptr;
unsigned g_floatingCopyGeneration = 0;

// Sizes and counts come from files and the clipboard: scaling stays inside
// what a chart may hold.
long long ScaledSize(long long size, int scale)
{
    return scale >= 1 ? size * scale : scale < -1 ? size / -(long long)scale : size;
}

} // namespace

CDesign* GetFloatingCopy() { return g_floatingCopy; }

unsigned GetFloatingCopyGeneration() { return g_floatingCopyGeneration; }

CDesign* ExchangeFloatingCopy(CDesign* design)
{
    CDesign* previous = g_floatingCopy;
    g_floatingCopy = design;
    ++g_floatingCopyGeneration;
    return previous;
}

void ReplaceFloatingCopy(CDesign* design)
{
    CDesign* previous = ExchangeFloatingCopy(design);
    if (previous != design)
        delete previous;
}

void GetScaledCopySize(int width, int height, int scale, int* outWidth, int* outHeight)
{
    *outWidth = (int)std::clamp(ScaledSize(width, scale), 0LL, (long long)CHART_MAX_CELLS);
    *outHeight = (int)std::clamp(ScaledSize(height, scale), 0LL, (long long)CHART_MAX_CELLS);
}

CChart* EnlargeCopyCells(CDesign* copy, int width, int height)
{
    if (!copy || !IsValidChartSize(width, height))
        return nullptr;
    std::unique_ptr<CChart> enlarged;
    if (copy->GetObjectCount() == 0) {
        // Without items the resampling reads and writes the grid alone.
        enlarged = std::make_unique<CChart>();
        if (!enlarged->AllocateGrid(copy->GetWidth(), copy->GetHeight()))
            return nullptr;
        std::copy(copy->GetGridCells(), copy->GetGridCells() + (size_t)copy->GetWidth() * copy->GetHeight(),
                  enlarged->GetGridCells());
    } else {
        enlarged.reset(copy->Clone());
    }
    enlarged->CChart::Scale(width, height, FALSE);
    if (enlarged->GetWidth() != width || enlarged->GetHeight() != height)
        return nullptr;
    return enlarged.release();
}

void ParkStampedLinesByLayers(CTavelDoc* document)
{
    if (!document || CParkedLinesJoined::IsAnyInForce())
        return;
    // Every stamp comes here: with every layer shown and none fixed, and
    // nothing parked in the design or in a placed item (which brings the
    // parked list of the copy it was made from), there is nothing to sort,
    // and the walk over the design's lines is spared.
    bool anyParked = document->GetParkedLineCount() > 0;
    for (int i = 0; !anyParked && i < document->GetObjectCount(); i++)
        anyParked = document->GetObject(i)->GetParkedLineCount() > 0;
    const CLayerState& layers = document->GetLayerState();
    for (int layer = 0; layer < 32; layer++) {
        if (anyParked || !layers.IsLayerVisible(layer) || layers.IsLayerFixed(layer)) {
            document->ParkHiddenLayerLines(&layers);
            return;
        }
    }
}

void RemoveLinesUnderPaste(int column, int row, int orientation, int scale)
{
    if (!g_floatingCopy || !GetReplaceBackStitch() || !GetActiveDocument() || scale == 0 || scale == -1)
        return;
    int width = 0, height = 0;
    GetScaledCopySize(g_floatingCopy->GetWidth(), g_floatingCopy->GetHeight(), scale, &width, &height);
    if (width < 1 || height < 1)
        return;
    const COrientationTransform transform(column, row, orientation, scale);
    int x1, y1, x2, y2;
    transform.TransformPosition(0, 0, &x1, &y1);
    transform.TransformPosition(width - 1, height - 1, &x2, &y2);
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    CLineList* removed = CopyLinesInRegion(x1, y1, x2 + 1, y2 + 1, TRUE, FALSE);
    if (removed && removed->GetCount() > 0)
        RequestViewRedraw();
    delete removed;
}

void MergeFloatingCopyAt(int column, int row, int orientation, int scale)
{
    CTavelDoc* document = GetActiveDocument();
    if (!g_floatingCopy || !document || scale == 0 || scale == -1)
        return;
    if (g_floatingCopy->GetObjectCount() == 0) {
        PasteFloatingDesign(column, row, orientation, scale);
        return;
    }
    // Each object's own top-left cell in the scaled copy lands where the
    // turned copy puts that cell; the object turns about it.
    const COrientationTransform transform(column, row, orientation, scale);
    const auto scaled = [scale](int v) { return scale > 1 ? v * scale : scale < -1 ? v / -scale : v; };
    for (int i = 0; i < g_floatingCopy->GetObjectCount(); i++) {
        int x, y;
        transform.TransformPosition(scaled(g_floatingCopy->GetObjectX(i)), scaled(g_floatingCopy->GetObjectY(i)), &x,
                                    &y);
        document->AddObjectWithAutoRepeat(x, y, g_floatingCopy->GetObject(i)->Clone(), orientation, scale);
    }
    SetActiveDocumentChanged(TRUE);
}

void PasteFloatingDesign(int column, int row, int orientation, int scale)
{
    CDesign* active = GetActiveDesign();
    if (!g_floatingCopy || !active || scale == 0 || scale == -1)
        return;
    std::unique_ptr<CDesign> copy(g_floatingCopy->Clone());
    copy->AdoptActivePalette();
    const COrientationTransform transform(column, row, orientation, scale);
    if (!copy->CCellMask::IsEmpty())
        copy->ApplyTo(active, transform, scale);
    CAnnotationSet::MergeIntoActiveDesign(copy->GetAnnotations(), column, row);

    int width = 0, height = 0;
    GetScaledCopySize(copy->GetWidth(), copy->GetHeight(), scale, &width, &height);
    RemoveLinesUnderPaste(column, row, orientation, scale);

    // An enlargement reads a resampled clone; a reduction every n-th cell.
    const int n = scale < -1 ? -scale : 1;
    std::unique_ptr<CChart> enlarged;
    CChart* cells = copy.get();
    if (scale > 1) {
        enlarged.reset(EnlargeCopyCells(copy.get(), width, height));
        if (!enlarged)
            return;
        cells = enlarged.get();
    }
    for (int j = 0; j < height; j++) {
        for (int i = 0; i < width; i++) {
            const CCell* source = scale > 1 ? cells->GetCellAt(i, j) : copy->GetCellAt(i * n, j * n);
            if (!source || source->IsAll(0))
                continue;
            const CCell turned = transform.TransformCell(*source);
            int x, y;
            transform.TransformPosition(i, j, &x, &y);
            SetActiveDesignCell(x, y, &turned, TRUE, TRUE);
        }
    }
    for (int j = 0; j < height; j++) {
        for (int i = 0; i < width; i++) {
            const CStitchCell* record =
                scale > 1 ? copy->GetStitchCellAt(i / scale, j / scale) : copy->GetStitchCellAt(i * n, j * n);
            if (!record || record->IsEmpty())
                continue;
            const CStitchCell turned = transform.TransformStitchObject(*record);
            int x, y;
            transform.TransformPosition(i, j, &x, &y);
            SetActiveDesignStitchCell(x, y, &turned, TRUE, TRUE);
        }
    }
    PlaceOrientedChartLines(copy.get(), orientation, scale, column, row);
    // The copy's lines of hidden and fixed layers (a motif saved with a
    // layer hidden) are stamped too, turned and scaled as the others:
    // left behind, they were lost. This design's own layer state then
    // decides which of them stay parked.
    // Parked by the layer state even when the copy held none apart: a copy
    // made while the lists were joined (a corner) holds every layer's lines
    // as shown ones, and an invisible kind came back on screen with them.
    if (CTavelDoc* document = GetActiveDocument()) {
        PlaceOrientedParkedLines(copy.get(), document, orientation, scale, column, row);
        ParkStampedLinesByLayers(document);
    }
    PasteCurvesClipped(copy->GetCurveList(), orientation, scale, column, row);
    copy->TransformSpecialtyStitchesToDesign(orientation, scale, column, row);
    copy->TransformLineObjectsToDesign(orientation, scale, column, row);
    SetActiveDocumentChanged(TRUE);
}

namespace {

// At (x, y), the cell the oriented block starts from.
BOOL PlaceDesignObject(CDesign* design, int x, int y, int orientation, BOOL asObject)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !GetActiveView() || !design)
        return FALSE;
    CDesign* previous = ExchangeFloatingCopy(design);
    BOOL added = FALSE;
    if (asObject) {
        document->AddObjectWithAutoRepeat(x, y, new CObjectChart(*design), orientation, 1);
        DrawFloatingDesign(x, y, orientation, 1);
    } else {
        document->AddObjectWithAutoRepeat(x, y, new COutsideChart(*design), orientation, 1);
        added = TRUE;
    }
    ExchangeFloatingCopy(previous);
    return added;
}

} // namespace

BOOL PlaceDesignObjectAt(CDesign* design, int left, int top, int orientation, BOOL asObject)
{
    if (!design)
        return FALSE;
    int x = left, y = top;
    GetOrientedBlockOrigin(orientation, design->GetWidth(), design->GetHeight(), left, top, &x, &y);
    return PlaceDesignObject(design, x, y, orientation, asObject);
}
