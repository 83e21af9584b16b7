#include "stitches/lace_grid_list.h"

#include "foundation/streams.h"
#include "stitches/lace_grid_circular.h"
#include "stitches/lace_grid_corner.h"
#include "stitches/lace_grid_elliptical.h"
#include "stitches/lace_grid_rectangular.h"

CLaceGrid* CreateLaceGrid(int kind)
{
    switch (kind) {
    case LACE_GRID_RECTANGULAR: return new CRectangularLaceGrid();
    case LACE_GRID_CORNER: return new CCornerLaceGrid();
    case LACE_GRID_CIRCULAR: return new CCircularLaceGrid();
    case LACE_GRID_ELLIPTICAL: return new CEllipticalLaceGrid();
    default: return nullptr;
    }
}

void WriteLaceGridList(CStream* stream, const std::vector<CLaceGrid*>& grids)
{
    WriteInt(stream, (int)grids.size());
    for (const CLaceGrid* grid : grids) {
        WriteInt(stream, grid->GetKind());
        grid->Save(stream);
    }
}

void ReadLaceGridList(CStream* stream, std::vector<CLaceGrid*>* grids)
{
    int count = 0;
    if (!ReadInt(stream, &count))
        return;
    // Each section takes at least its kind and an end marker, so the data
    // bounds the count; a list longer than any design builds is read no
    // further, so that a small damaged list cannot make a great many
    // sections.
    for (int i = 0; i < count && i < LACE_MAX_SECTIONS; i++) {
        int kind = 0;
        if (!ReadInt(stream, &kind))
            return;
        CLaceGrid* grid = CreateLaceGrid(kind);
        if (!grid)
            return;
        grid->Load(stream);
        grids->push_back(grid);
    }
}
