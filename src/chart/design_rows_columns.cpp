// Resizing the grid and inserting or deleting rows and columns: the design
// is rebuilt from copies of its pieces.
#include "chart/design.h"

#include "tools/floating_copy.h"

#include <algorithm>

namespace {

struct CPiece {
    CDesign* design;
    int x;
    int y;
};

} // namespace

void CDesign::Resize(int width, int height)
{
    if (width == GetWidth() && height == GetHeight())
        return;
    if (!IsValidChartSize(width, height))
        return;
    CDesign* copy = CopyPieceToStamp(0, 0, std::min(width, GetWidth()), std::min(height, GetHeight()));
    if (!AllocateGrid(width, height)) {
        delete copy;
        return;
    }
    FitToDesign(FALSE);
    FixAllObjects();
    m_annotations.DeleteAll();
    ClearContents();
    PasteChart(copy, 0, 0, 0, 1);
    delete copy;
}

// The pieces are pasted through the floating copy into the active design,
// so that this must be the active design.
static void RebuildFromPieces(CDesign* design, CPiece first, CPiece second, int width, int height)
{
    if (design != GetActiveDesign() || !IsValidChartSize(width, height) || !design->AllocateGrid(width, height)) {
        delete first.design;
        delete second.design;
        return;
    }
    design->FixAllObjects();
    design->FitToDesign(TRUE);
    design->GetAnnotations().DeleteAll();
    design->ClearContents();
    CDesign* saved = ExchangeFloatingCopy(nullptr);
    for (const CPiece& piece : {first, second}) {
        if (!piece.design)
            continue;
        ExchangeFloatingCopy(piece.design);
        design->StampFloatingCopy(piece.x, piece.y, 0, 1);
        design->GetAnnotations().Merge(piece.design->GetAnnotations(), piece.x, piece.y);
        delete ExchangeFloatingCopy(nullptr);
    }
    ExchangeFloatingCopy(saved);
}

void CDesign::InsertRows(int at, int count)
{
    int width = GetWidth(), height = GetHeight();
    if (count < 1 || at < 0 || at > height || this != GetActiveDesign())
        return;
    CPiece first{at >= 1 ? CopyPieceToStamp(0, 0, width, at) : nullptr, 0, 0};
    CPiece second{at < height ? CopyPieceToStamp(0, at, width, height - at) : nullptr, 0, at + count};
    RebuildFromPieces(this, first, second, width, height + count);
}

void CDesign::DeleteRows(int at, int count)
{
    int width = GetWidth(), height = GetHeight();
    if (count < 1 || at < 0 || at >= height || this != GetActiveDesign())
        return;
    count = std::min(count, height - at);
    if (height - count < 1)
        return;
    CPiece first{at >= 1 ? CopyPieceToStamp(0, 0, width, at) : nullptr, 0, 0};
    CPiece second{at + count < height ? CopyPieceToStamp(0, at + count, width, height - at - count) : nullptr, 0, at};
    RebuildFromPieces(this, first, second, width, height - count);
}

void CDesign::InsertColumns(int at, int count)
{
    int width = GetWidth(), height = GetHeight();
    if (count < 1 || at < 0 || at > width || this != GetActiveDesign())
        return;
    CPiece first{at >= 1 ? CopyPieceToStamp(0, 0, at, height) : nullptr, 0, 0};
    CPiece second{at < width ? CopyPieceToStamp(at, 0, width - at, height) : nullptr, at + count, 0};
    RebuildFromPieces(this, first, second, width + count, height);
}

void CDesign::DeleteColumns(int at, int count)
{
    int width = GetWidth(), height = GetHeight();
    if (count < 1 || at < 0 || at >= width || this != GetActiveDesign())
        return;
    count = std::min(count, width - at);
    if (width - count < 1)
        return;
    CPiece first{at >= 1 ? CopyPieceToStamp(0, 0, at, height) : nullptr, 0, 0};
    CPiece second{at + count < width ? CopyPieceToStamp(at + count, 0, width - at - count, height) : nullptr, at, 0};
    RebuildFromPieces(this, first, second, width - count, height);
}
