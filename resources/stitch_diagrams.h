// The working diagrams of the built-in stitches (bitmaps 4364 and 4601 to
// 4707, which How To Do shows), as marks that tools/diagramgen places from
// the stitches' own definitions: the fabric's cell lines, each run of
// thread from the hole where the needle comes up to the one where it goes
// down with an arrowhead at its end, knots as rings, the holes as dots and
// each run's number in the order the needle works them.
#pragma once

#include <cstddef>
#include <vector>

// The kinds of mark.
constexpr char kDiagramCellLine = 'g';
constexpr char kDiagramThread = 't';
constexpr char kDiagramKnot = 'k';
constexpr char kDiagramHole = 'h';
constexpr char kDiagramNumber = 'n';

struct StitchDiagramMark {
    char kind;
    // Cell lines and threads: from (x0, y0) to (x1, y1), size pixels wide.
    // Knots and holes: centred on (x0, y0), size the radius. Numbers: the
    // top-left corner of the box they stand in, size the number.
    short x0, y0, x1, y1;
    short size;
};

struct StitchDiagram {
    unsigned int id;
    short width, height;
    const StitchDiagramMark* marks;
    std::size_t count;
};

// Made by tools/diagramgen (stitch_diagrams.cpp), in bitmap id order.
extern const StitchDiagram kStitchDiagrams[];
extern const std::size_t kStitchDiagramCount;

// The diagram of the bitmap id as the bytes of a 24-bit .bmp file; empty
// when the id is no stitch diagram's.
std::vector<unsigned char> DrawStitchDiagram(unsigned int id);
