// Helpers several chart tests share: charts and streams as bytes, small
// designs and stitch definitions.
#pragma once

#include "chart/chart.h"
#include "chart/design.h"
#include "foundation/streams.h"
#include "lines/line_segment.h"
#include "palette/palette_colour.h"
#include "stitches/stitch_definition.h"
#include "support/sample_stitches.h"

#include <memory>
#include <vector>

// A line between cell points, with colour and layer.
inline CLineSegment ChartLine(int x1, int y1, int x2, int y2, int colour = 1, int layer = 0)
{
    CLineSegment line;
    line.SetStartCell(CShortPoint(x1, y1));
    line.SetEndCell(CShortPoint(x2, y2));
    line.SetColour(colour);
    line.SetLayer(layer);
    return line;
}

// The whole stream as bytes, left at its start.
inline std::vector<BYTE> StreamBytes(CStream* stream)
{
    std::vector<BYTE> bytes((size_t)GetStreamLength(stream));
    SeekStream(stream, 0);
    ReadBytes(stream, bytes.data(), (int)bytes.size());
    SeekStream(stream, 0);
    return bytes;
}

// A little-endian 32-bit integer, as tags, lengths and counts are saved.
inline void PutLittleEndianInt(std::vector<BYTE>& out, int v)
{
    for (int i = 0; i < 4; i++)
        out.push_back((BYTE)((unsigned)v >> (8 * i)));
}

// A new memory stream holding the bytes, read from the start; the caller
// closes it.
inline CStream* StreamHolding(const std::vector<BYTE>& bytes)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    WriteBytes(stream, bytes.data(), (int)bytes.size());
    SeekStream(stream, 0);
    return stream;
}

inline std::vector<BYTE> SavedChartBytes(CChart& chart)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    chart.Save(stream);
    std::vector<BYTE> bytes((size_t)GetStreamLength(stream));
    RewindStream(stream);
    ReadBytes(stream, bytes.data(), (int)bytes.size());
    CloseStream(stream);
    return bytes;
}

inline void LoadChartBytes(CChart& chart, const std::vector<BYTE>& bytes)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    WriteBytes(stream, bytes.data(), (int)bytes.size());
    RewindStream(stream);
    chart.Load(stream);
    CloseStream(stream);
}

inline CStitchCell RecordWithPart(int part, int colour)
{
    CStitchCell record;
    *record.GetPart(part) = CCell(colour);
    return record;
}

inline std::unique_ptr<CDesign> AllocatedDesign(int width, int height)
{
    auto design = std::make_unique<CDesign>();
    design->AllocateGrid(width, height);
    return design;
}

// Gives the design's colour `index` the chart colour `rgb`.
inline void SetChartRgb(CDesign& design, int index, COLORREF rgb)
{
    CPaletteColour colour;
    colour.SetChartRgb(CString(), rgb);
    design.SetColour(CString(), index, colour);
}

inline std::unique_ptr<CStitchDefinition> DiagonalDefinition()
{
    return MakeDiagonalStitch("diagonal");
}
