/*
 * Collects the pieces that are in the garment and paints each into its own cell of a grid fitted
 * to the given rectangle.
 */
#include "knitting/panels/garment_thumbnail.h"

#include "knitting/knit_garment.h"
#include "knitting/panels/garment_panel.h"
#include "knitting/panels/garment_panel_set.h"

#include <cmath>
#include <vector>

void DrawGarmentPieces(CKnitGarment& garment, CDC* dc, const RECT& area)
{
    std::vector<CGarmentPiece*> pieces;
    for (int index = 0; index < kPieceCount; ++index)
        if (CGarmentPiece* piece = garment.GetPiece(index); piece && piece->IsInGarment())
            pieces.push_back(piece);
    const int count = (int)pieces.size();
    // Zero pieces must stop here, as the column count would be 0 and the divisions below would
    // fail.
    if (!dc || count == 0)
        return;
    // Five pieces give 3 columns and 2 rows, with the sixth cell left empty.
    const int columns = (int)std::ceil(std::sqrt((double)count));
    const int rows = (count + columns - 1) / columns;
    const int width = (area.right - area.left) / columns, height = (area.bottom - area.top) / rows;
    // A gap between the pieces, so that their frames stand apart.
    const int gap = 2;
    for (int i = 0; i < count; ++i) {
        const int left = area.left + (i % columns) * width, top = area.top + (i / columns) * height;
        pieces[(size_t)i]->Paint(dc, left + gap, top + gap, left + width - gap, top + height - gap);
    }
}
