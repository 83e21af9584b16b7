// CLineDirectionGrid: the printed outlines of long stitches, strips one
// cell wide. The lines are kept in the list and marked, by direction, in
// four maps of the design's grid points, so that strips of one colour lying
// side by side print as one outlined area with only its outer edges and its
// stitch ends drawn.
#pragma once

#include "lines/line_list.h"
#include "platform/base/windows_types.h"

#include <vector>

class COutputDevice;

class CLineDirectionGrid : public CLineList {
public:
    // Sized by the active design (none: empty maps).
    explicit CLineDirectionGrid(const CLineList& lines);

    // The end caps of every line, then the edges of the maps; the grid
    // point (originX, originY) is drawn at device (0, 0).
    void Draw(COutputDevice* device, int originX, int originY, int cellWidth, int cellHeight) const;

    // The colour marked at a grid point of a map (0 none, or outside).
    enum Map { HORIZONTAL, VERTICAL, RISING, FALLING, MAP_COUNT };
    int GetEntry(Map map, int x, int y) const;

private:
    void Mark(Map map, int x, int y, int colour);
    void DrawMapEdges(COutputDevice* device, Map map, int originX, int originY, int w, int h) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<BYTE> m_maps[MAP_COUNT];
};
