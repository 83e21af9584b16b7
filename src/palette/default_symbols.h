// The program's own chart symbols, drawn by code: the cross-stitch symbols
// with a spread of ink weights, the backstitch dash patterns and the
// french-knot shapes. The symbol generator writes them into the default
// symbol file, and the symbol set builds them in memory when that file is
// missing. Plain C++ with no other dependency, so that the generator needs
// nothing else.
#pragma once

#include <cstdint>

namespace default_symbols {

// Bytes of one bitmap row for a symbol size: 4 for 16, 24 and 32, 8 for 64.
int RowBytes(int size);

// Number of cross-stitch symbols.
int CrossStitchCount();
// Draws cross-stitch symbol n at size 16, 24, 32 or 64 into bits (rows of
// RowBytes(size), most significant bit leftmost), bottom row first.
void DrawCrossStitch(int n, int size, std::uint8_t* bits);

// Draws a knot shape into a bitmap of size a, top row first: 0 disc (also
// any number not listed), 1 square, 2 triangle pointing up, 3 triangle
// pointing down, 4 hourglass, 5 diamond, 6 plus sign, 7 octagon. Row 0 and
// column 0 stay clear.
void DrawKnotShape(std::uint8_t* bits, int size, int shape);

// Number of french-knot symbols: the eight knot shapes, then two rings.
int FrenchKnotCount();
// Draws french-knot symbol n at a size, top row first.
void DrawFrenchKnot(int n, int size, std::uint8_t* bits);

// The 16-bit dash patterns of the older symbol files, most significant bit
// first, each bit standing for 8 positions along the line.
constexpr int kOldDashPatternCount = 17;
extern const std::uint16_t kOldDashPatterns[kOldDashPatternCount];
// Expands a 16-bit dash pattern into the 128 pattern bytes.
void ExpandDashPattern(std::uint16_t dashes, std::uint8_t pattern[128]);

// Number of backstitch dash patterns.
int BackstitchCount();
// The 128 pattern bytes of backstitch symbol n: byte k is position k along
// the line, bit j row j across it.
void DrawBackstitch(int n, std::uint8_t pattern[128]);

} // namespace default_symbols
