// Shared helpers of the chart item and items layer tests.
#pragma once

#include "chart/chart.h"
#include "foundation/streams.h"

#include <functional>
#include <string>
#include <vector>

namespace item_test {

// Runs the callback on a scratch stream and returns what it wrote, so that saved forms can be
// compared or passed to Loaded.
inline std::vector<BYTE> Saved(const std::function<void(CStream*)>& save)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    save(stream);
    std::vector<BYTE> bytes((size_t)GetStreamLength(stream));
    // Saving leaves the position behind the last byte; reading has to start from the front again.
    RewindStream(stream);
    ReadBytes(stream, bytes.data(), (int)bytes.size());
    CloseStream(stream);
    return bytes;
}

// The stream is closed as soon as the callback returns, so the callback must not keep the pointer.
inline void Loaded(const std::vector<BYTE>& bytes, const std::function<void(CStream*)>& load)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    WriteBytes(stream, bytes.data(), (int)bytes.size());
    RewindStream(stream);
    load(stream);
    CloseStream(stream);
}

// The grid as text, one row per line: "." for an empty cell, else the
// four quarters TL TR BL BR as digits in brackets when they differ.
inline std::string Picture(CChart& chart)
{
    std::string out;
    for (int y = 0; y < chart.GetHeight(); y++) {
        for (int x = 0; x < chart.GetWidth(); x++) {
            const CCell cell = *chart.GetCellAt(x, y);
            // Asked before uniformity, since an empty cell is uniform too and would print as 0.
            // Quarters 6, 1, 0, 0 print as [6100].
            if (cell.IsAll(0))
                out += '.';
            else if (cell.IsUniform())
                out += std::to_string(cell.GetTopLeft());
            else
                out += "[" + std::to_string(cell.GetTopLeft()) + std::to_string(cell.GetTopRight()) +
                       std::to_string(cell.GetBottomLeft()) + std::to_string(cell.GetBottomRight()) + "]";
        }
        out += '\n';
    }
    return out;
}

// Coordinates are in 1/256 cell: x2 = 768 ends the line three cells from the left.
inline CLineSegment LineFixed(int x1, int y1, int x2, int y2, int colour = 3)
{
    CLineSegment line;
    line.SetStartFixed(CIntPoint(x1, y1));
    line.SetEndFixed(CIntPoint(x2, y2));
    line.SetColour(colour);
    return line;
}

// Ends in 1/256 cell, in index order; lines parked with a hidden layer are not among them.
inline std::vector<std::pair<CIntPoint, CIntPoint>> LineEnds(CChart& chart)
{
    std::vector<std::pair<CIntPoint, CIntPoint>> ends;
    CLineSegment line;
    for (int i = 0; i < chart.GetLineCount(); i++) {
        chart.GetLine(&line, i);
        ends.emplace_back(line.GetStartFixed(), line.GetEndFixed());
    }
    return ends;
}

} // namespace item_test
