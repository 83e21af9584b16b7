// The program's built-in stitches as lines on a grid of cells: the ones the
// shipped stitch files carry (stitchgen writes them) and the others the
// program has working diagrams for (diagramgen draws every one). A
// stitch's segments are in the order the needle works them, each from the
// hole where the needle comes up to the one where it goes down; a segment
// of no length is a knot.
#pragma once

#include <cstdint>
#include <vector>

namespace stitchdefs {

// Property bits of a stitch.
constexpr std::uint32_t kContinuous = 0x001;
// Both block sets below carry this bit and the chain set carries kContinuous instead, so no stitch
// here has both. The bits are written to the stitch files as they are, so changing a value changes
// what the files say.
constexpr std::uint32_t kBlock = 0x002;
// Comes in through kSmallBlock alone; the large blocks and chains go without it.
constexpr std::uint32_t kSpray = 0x008;
// Rhodes Stitch is the one stitch here that sets it, added to its large block set.
constexpr std::uint32_t kOutlineSymbol = 0x010;
// Shared by the small blocks and the chains, and absent from the large blocks.
constexpr std::uint32_t kSymbolPerColour = 0x020;
// Set on the needlepoint Florentine and Satin stitches. The hardanger Satin Stitch leaves it out.
constexpr std::uint32_t kScalable = 0x040;
constexpr std::uint32_t kShowStitches = 0x100;
constexpr std::uint32_t kNotStretchToFit = 0x200;
// Reaches the stitches through the local set in HardangerStitches(), for the two kinds of bars.
constexpr std::uint32_t kAutoCutFabric = 0x400;

// Line widths in 1/256 of the normal width.
constexpr int kNormal = 256;
// Twice the normal width. stitchgen stores a width in 16 bits, so larger values must still fit
// there.
constexpr int kThick = 512;

// Positions count in cells from the corner of the stitch's grid and may be fractions. stitchgen
// rounds them to the nearest 1/256 of a cell: 0.25 becomes exactly 64, while 0.6 is 153.6 and
// becomes 154. Steps finer than that are lost in the files.
struct Segment {
    double x1, y1, x2, y2;
    // The default lets a segment be listed with four numbers; a fifth one, as in {0, 0, 2, 2,
    // kThick}, replaces it.
    int width = kNormal;
};

// The tables below fill this struct by position, so a member that is moved or inserted shifts the
// meaning of every entry. New members belong at the end, with a default value.
struct Stitch {
    const char* name;
    // The size in whole cells of the grid the stitch is drawn on. The tables keep every segment
    // inside it, from 0 to width across and 0 to height down the other way; nothing checks this
    // when an entry is added.
    int width, height;
    std::uint32_t properties;
    // The order has a meaning and is kept when stitchgen writes the list, so don't sort the
    // segments or turn their ends round to tidy them.
    std::vector<Segment> segments;
    // Where a chained stitch attaches; -1 leaves the program to find them.
    double startX = -1, startY = -1, endX = -1, endY = -1;
};

// Makes 0x22A. Most stitches with this set cover one cell, but size is not the rule: Fly Stitch is
// 2 by 2 and Detached Chain Stitch 1 by 2. Being inline, the constant is one object however many
// sources include this header.
inline const std::uint32_t kSmallBlock = kBlock | kSpray | kSymbolPerColour | kNotStretchToFit;
// Makes 0x302. Stitches add further bits to it where they need them: with kScalable, Florentine
// Stitch has 0x342.
inline const std::uint32_t kLargeBlock = kBlock | kShowStitches | kNotStretchToFit;
// Makes 0x021. In the three lists for the stitch files, the stitches with this set also name their
// two attachment points; blocks leave them at -1.
inline const std::uint32_t kChain = kContinuous | kSymbolPerColour;

// The stitch file of needlepoint designs, "needlep.stc".
inline std::vector<Stitch> NeedlepointStitches()
{
    // The entries are stored in this order. The chained ones attach at (0, 0.5) and (1, 0.5), the
    // middles of two opposite edges, so the end of one falls on the start of the next a cell
    // further on. Rice Stitch lists its thick cross first and then the four thin ties over its
    // arms. In Rhodes Stitch one end moves from x 0 to 2 while the other moves from 2 to 0, so
    // every line passes through the centre (1, 1) before the last one crosses it sideways.
    return {
        {"Half Cross Stitch", 1, 1, kSmallBlock, {{0, 1, 1, 0}}},
        {"Petit Point Stitch", 1, 1, kSmallBlock, {{0.25, 0.75, 0.75, 0.25}}},
        {"Double Cross Stitch", 2, 2, kLargeBlock,
         {{0, 0, 2, 2}, {2, 0, 0, 2}, {1, 0, 1, 2}, {0, 1, 2, 1}}},
        {"Rice Stitch", 2, 2, kLargeBlock,
         {{0, 0, 2, 2, kThick}, {2, 0, 0, 2, kThick}, {0, 1, 1, 0}, {1, 0, 2, 1}, {2, 1, 1, 2}, {1, 2, 0, 1}}},
        {"Rhodes Stitch", 2, 2, kLargeBlock | kOutlineSymbol,
         {{0, 0, 2, 2}, {0.5, 0, 1.5, 2}, {1, 0, 1, 2}, {1.5, 0, 0.5, 2}, {2, 0, 0, 2}, {2, 1, 0, 1}}},
        {"Star Stitch", 2, 2, kLargeBlock,
         {{1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {1, 1, 2, 1}, {1, 1, 2, 2}, {1, 1, 1, 2}, {1, 1, 0, 2},
          {1, 1, 0, 1}}},
        {"Florentine Stitch", 1, 4, kLargeBlock | kScalable, {{0.5, 0, 0.5, 4, kThick}}},
        {"Satin Stitch", 2, 2, kLargeBlock | kScalable,
         {{0.25, 0, 0.25, 2}, {0.75, 0, 0.75, 2}, {1.25, 0, 1.25, 2}, {1.75, 0, 1.75, 2}}},
        {"Stem Stitch", 1, 1, kChain, {{0, 0.6, 1, 0.4}}, 0, 0.5, 1, 0.5},
        {"Herringbone Stitch", 1, 1, kChain, {{0, 1, 0.75, 0}, {0.25, 0, 1, 1}}, 0, 0.5, 1, 0.5},
        {"Running Stitch", 1, 1, kChain, {{0, 0.5, 0.6, 0.5, kThick}}, 0, 0.5, 1, 0.5},
    };
}

// The stitch file of crochet designs, "crochet.stc".
inline std::vector<Stitch> CrochetStitches()
{
    // Chain Stitch is a closed loop of four runs that ends where it began; Twisted Chain Stitch
    // ends at (0.2, 0.3) instead, which crosses the thread over itself. Open Chain Stitch draws a
    // bar at x 0 only, because the next repeat brings the bar at x 1. The second segment of Coral
    // Stitch starts and ends at (0.5, 0.5): that is its knot, and dropping it as empty would lose
    // it.
    return {
        {"Chain Stitch", 1, 1, kChain,
         {{0, 0.5, 0.5, 0.2}, {0.5, 0.2, 1, 0.5}, {1, 0.5, 0.5, 0.8}, {0.5, 0.8, 0, 0.5}}, 0, 0.5, 1, 0.5},
        {"Twisted Chain Stitch", 1, 1, kChain,
         {{0, 0.5, 0.6, 0.2}, {0.6, 0.2, 1, 0.5}, {1, 0.5, 0.4, 0.8}, {0.4, 0.8, 0.2, 0.3}}, 0, 0.5, 1, 0.5},
        {"Open Chain Stitch", 1, 1, kChain, {{0, 0.2, 1, 0.2}, {0, 0.8, 1, 0.8}, {0, 0.2, 0, 0.8}}, 0, 0.5, 1, 0.5},
        {"Bullion Stitch", 1, 1, kSmallBlock, {{0.2, 0.5, 0.8, 0.5, kThick}}},
        {"Coral Stitch", 1, 1, kChain, {{0, 0.5, 1, 0.5}, {0.5, 0.5, 0.5, 0.5}}, 0, 0.5, 1, 0.5},
    };
}

// The stitch file of hardanger designs, "hardangr.stc".
inline std::vector<Stitch> HardangerStitches()
{
    // Makes 0x702, the large block set with the fabric bit added, for Woven Bars and Overcast
    // Bars.
    const std::uint32_t cut = kLargeBlock | kAutoCutFabric;
    // Satin Stitch appears in the needlepoint list too, there 2 by 2 with four lines and here 4 by
    // 4 with seven, so a name identifies a stitch only within its own list. Overcast Bars is eight
    // slanted runs, each starting 0.5 further on than the last: the first goes from 0 to 0.5, the
    // eighth from 3.5 to 4, which fills the height exactly. Eyelet Hole has the same lines as the
    // needlepoint Star Stitch, eight from the centre (1, 1).
    return {
        {"Satin Stitch", 4, 4, kLargeBlock,
         {{0.5, 0, 0.5, 4}, {1, 0, 1, 4}, {1.5, 0, 1.5, 4}, {2, 0, 2, 4}, {2.5, 0, 2.5, 4}, {3, 0, 3, 4},
          {3.5, 0, 3.5, 4}}},
        {"Woven Bars", 1, 4, cut,
         {{0.3, 0, 0.3, 4, kThick}, {0.7, 0, 0.7, 4, kThick}, {0.3, 1, 0.7, 1}, {0.3, 2, 0.7, 2},
          {0.3, 3, 0.7, 3}}},
        {"Overcast Bars", 1, 4, cut,
         {{0.2, 0, 0.8, 0.5}, {0.2, 0.5, 0.8, 1}, {0.2, 1, 0.8, 1.5}, {0.2, 1.5, 0.8, 2}, {0.2, 2, 0.8, 2.5},
          {0.2, 2.5, 0.8, 3}, {0.2, 3, 0.8, 3.5}, {0.2, 3.5, 0.8, 4}}},
        {"Eyelet Hole", 2, 2, kLargeBlock,
         {{1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {1, 1, 2, 1}, {1, 1, 2, 2}, {1, 1, 1, 2}, {1, 1, 0, 2},
          {1, 1, 0, 1}}},
        {"Four-sided Stitch", 1, 1, kSmallBlock, {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}}},
        {"Spider's Web Filling", 2, 2, kLargeBlock,
         {{0, 0, 2, 2}, {2, 0, 0, 2}, {1, 0.5, 1.5, 1}, {1.5, 1, 1, 1.5}, {1, 1.5, 0.5, 1}, {0.5, 1, 1, 0.5}}},
    };
}

// The other stitches the program has diagrams for; no shipped stitch file
// carries them. Loops are drawn as the straight runs of thread that make
// their outline.
inline std::vector<Stitch> FurtherEmbroideryStitches()
{
    // No entry here names attachment points, not even the chained ones, so all keep -1. Overlaps
    // and gaps are deliberate. In Split Stitch each run starts 0.2 before the end of the last: one
    // stops at 0.8, the next begins at 0.6. Holbein Stitch goes out in three runs with gaps (0 to
    // 0.5, 1 to 1.5, 2 to 2.5) and comes back through 2 to 1.5 and 1 to 0.5, which closes the
    // line. The couching stitches list a long laid thread before the short ties that cross it.
    return {
        {"Laced Running Stitch", 3, 1, kChain,
         {{0, 0.5, 0.6, 0.5}, {1, 0.5, 1.6, 0.5}, {2, 0.5, 2.6, 0.5}, {0.3, 0.5, 0.8, 0.15}, {0.8, 0.15, 1.3, 0.5},
          {1.3, 0.5, 1.8, 0.85}, {1.8, 0.85, 2.3, 0.5}}},
        {"Cable Stitch", 2, 1, kChain,
         {{0, 0.6, 0.6, 0.4}, {0.3, 0.4, 0.9, 0.6}, {0.6, 0.6, 1.2, 0.4}, {0.9, 0.4, 1.5, 0.6},
          {1.2, 0.6, 1.8, 0.4}}},
        {"Overcast Stitch", 2, 1, kChain,
         {{0, 0.5, 2, 0.5, kThick}, {0.2, 0.8, 0.4, 0.2}, {0.5, 0.8, 0.7, 0.2}, {0.8, 0.8, 1, 0.2},
          {1.1, 0.8, 1.3, 0.2}, {1.4, 0.8, 1.6, 0.2}, {1.7, 0.8, 1.9, 0.2}}},
        {"Split Stitch", 2, 1, kChain, {{0, 0.5, 0.8, 0.5}, {0.6, 0.5, 1.4, 0.5}, {1.2, 0.5, 2, 0.5}}},
        {"Straight Stitch", 1, 1, kSmallBlock, {{0.2, 0.8, 0.8, 0.2}}},
        {"Long and Short Stitch", 2, 2, kLargeBlock,
         {{0.2, 1.2, 0.2, 0}, {0.6, 0.8, 0.6, 0}, {1, 1.2, 1, 0}, {1.4, 0.8, 1.4, 0}, {1.8, 1.2, 1.8, 0},
          {0.2, 2, 0.2, 1.2}, {0.6, 2, 0.6, 0.8}, {1, 2, 1, 1.2}, {1.4, 2, 1.4, 0.8}, {1.8, 2, 1.8, 1.2}}},
        {"Flat Stitch", 2, 2, kLargeBlock,
         {{0, 0.2, 1.2, 0.6}, {2, 0.4, 0.8, 0.8}, {0, 0.6, 1.2, 1}, {2, 0.8, 0.8, 1.2}, {0, 1, 1.2, 1.4},
          {2, 1.2, 0.8, 1.6}}},
        {"Fishbone Stitch", 2, 2, kLargeBlock,
         {{1, 0, 1, 0.4}, {0.3, 0.2, 1.1, 0.55}, {1.7, 0.2, 0.9, 0.55}, {0.2, 0.6, 1.1, 0.95},
          {1.8, 0.6, 0.9, 0.95}, {0.3, 1, 1.1, 1.35}, {1.7, 1, 0.9, 1.35}, {0.5, 1.4, 1.1, 1.75},
          {1.5, 1.4, 0.9, 1.75}}},
        {"Open Fishbone Stitch", 2, 2, kLargeBlock,
         {{0.2, 0.1, 1.3, 0.5}, {1.8, 0.3, 0.7, 0.7}, {0.2, 0.5, 1.3, 0.9}, {1.8, 0.7, 0.7, 1.1},
          {0.2, 0.9, 1.3, 1.3}, {1.8, 1.1, 0.7, 1.5}, {0.2, 1.3, 1.3, 1.7}, {1.8, 1.5, 0.7, 1.9}}},
        {"Roumanian Stitch", 2, 2, kLargeBlock,
         {{0.1, 0.5, 1.9, 0.5}, {1.2, 0.3, 0.8, 0.7}, {0.1, 1.4, 1.9, 1.4}, {1.2, 1.2, 0.8, 1.6}}},
        {"Fern Stitch", 2, 2, kChain,
         {{1, 0.7, 1, 0.1}, {0.35, 0.2, 1, 0.7}, {1.65, 0.2, 1, 0.7}, {1, 1.5, 1, 0.7}, {0.35, 1, 1, 1.5},
          {1.65, 1, 1, 1.5}}},
        {"Chevron Stitch", 3, 1, kChain,
         {{0, 0.9, 0.6, 0.9}, {0.3, 0.9, 1, 0.1}, {0.7, 0.1, 1.3, 0.1}, {1, 0.1, 1.7, 0.9}, {1.4, 0.9, 2, 0.9},
          {1.7, 0.9, 2.4, 0.1}, {2.1, 0.1, 2.7, 0.1}}},
        {"Feather Stitch", 2, 2, kChain,
         {{0.3, 0.1, 0.75, 0.55}, {0.75, 0.55, 1.2, 0.1}, {0.75, 0.55, 1.25, 1}, {1.25, 1, 1.7, 0.55},
          {1.25, 1, 0.75, 1.45}, {0.75, 1.45, 0.3, 1}, {0.75, 1.45, 1.25, 1.9}}},
        {"Closed Feather Stitch", 2, 2, kChain,
         {{0.5, 0.1, 1.5, 0.5}, {1.5, 0.1, 1.5, 0.5}, {1.5, 0.5, 0.5, 0.9}, {0.5, 0.5, 0.5, 0.9},
          {0.5, 0.9, 1.5, 1.3}, {1.5, 0.9, 1.5, 1.3}, {1.5, 1.3, 0.5, 1.7}, {0.5, 1.3, 0.5, 1.7}}},
        {"Chained Feather Stitch", 2, 2, kChain,
         {{0.3, 0.1, 0.55, 0.6}, {0.55, 0.6, 0.75, 0.2}, {0.55, 0.6, 1.05, 0.9}, {1.7, 0.6, 1.35, 1.05},
          {1.35, 1.05, 1.25, 0.65}, {1.35, 1.05, 0.9, 1.4}, {0.3, 1.3, 0.55, 1.8}, {0.55, 1.8, 0.75, 1.4}}},
        {"Loop Stitch", 2, 1, kChain,
         {{0.2, 0.1, 0.2, 0.9}, {0.2, 0.5, 0.7, 0.1}, {0.7, 0.1, 0.7, 0.9}, {0.7, 0.5, 1.2, 0.1},
          {1.2, 0.1, 1.2, 0.9}, {1.2, 0.5, 1.7, 0.1}, {1.7, 0.1, 1.7, 0.9}}},
        {"Cretan Stitch", 2, 2, kChain,
         {{0.2, 0.3, 0.6, 0.4}, {0.6, 0.4, 1.8, 0.6}, {1.8, 0.6, 1.4, 0.7}, {1.4, 0.7, 0.2, 0.9},
          {0.2, 0.9, 0.6, 1}, {0.6, 1, 1.8, 1.2}, {1.8, 1.2, 1.4, 1.3}, {1.4, 1.3, 0.2, 1.5}}},
        {"Open Cretan Stitch", 3, 1, kChain,
         {{0.3, 0.1, 0.3, 0.4}, {0.3, 0.4, 0.9, 0.9}, {0.9, 0.9, 0.9, 0.6}, {0.9, 0.6, 1.5, 0.1},
          {1.5, 0.1, 1.5, 0.4}, {1.5, 0.4, 2.1, 0.9}, {2.1, 0.9, 2.1, 0.6}, {2.1, 0.6, 2.7, 0.1}}},
        {"Fly Stitch", 2, 2, kSmallBlock, {{0.3, 0.3, 1, 1}, {1, 1, 1.7, 0.3}, {1, 1, 1, 1.6}}},
        {"Detached Chain Stitch", 1, 2, kSmallBlock,
         {{0.5, 1.8, 0.2, 1}, {0.2, 1, 0.5, 0.3}, {0.5, 0.3, 0.8, 1}, {0.8, 1, 0.5, 1.8}, {0.5, 0.3, 0.5, 0.1}}},
        {"Heavy Chain Stitch", 1, 2, kChain,
         {{0.5, 0.1, 0.5, 0.4}, {0.5, 1, 0.25, 0.7}, {0.25, 0.7, 0.5, 0.4}, {0.5, 0.4, 0.75, 0.7},
          {0.75, 0.7, 0.5, 1}, {0.5, 1.8, 0.2, 1.3}, {0.2, 1.3, 0.5, 0.75}, {0.5, 0.75, 0.8, 1.3},
          {0.8, 1.3, 0.5, 1.8}}},
        {"Cable Chain Stitch", 1, 3, kChain,
         {{0.5, 0.9, 0.25, 0.55}, {0.25, 0.55, 0.5, 0.2}, {0.5, 0.2, 0.75, 0.55}, {0.75, 0.55, 0.5, 0.9},
          {0.5, 0.9, 0.5, 1.2}, {0.5, 1.9, 0.25, 1.55}, {0.25, 1.55, 0.5, 1.2}, {0.5, 1.2, 0.75, 1.55},
          {0.75, 1.55, 0.5, 1.9}, {0.5, 1.9, 0.5, 2.2}}},
        {"Zig-Zag Cable Chain Stitch", 2, 2, kChain,
         {{0.7, 0.8, 0.25, 0.6}, {0.25, 0.6, 0.3, 0.15}, {0.3, 0.15, 0.75, 0.35}, {0.75, 0.35, 0.7, 0.8},
          {0.7, 0.8, 1, 1}, {1.3, 1.8, 1.25, 1.35}, {1.25, 1.35, 1.7, 1.2}, {1.7, 1.2, 1.75, 1.65},
          {1.75, 1.65, 1.3, 1.8}}},
        {"Wheatear Stitch", 2, 2, kChain,
         {{0.4, 0.2, 1, 0.7}, {1.6, 0.2, 1, 0.7}, {1, 1.4, 0.75, 1.05}, {0.75, 1.05, 1, 0.7}, {1, 0.7, 1.25, 1.05},
          {1.25, 1.05, 1, 1.4}}},
        {"Couching", 2, 1, kChain,
         {{0, 0.5, 2, 0.5, kThick}, {0.3, 0.25, 0.3, 0.75}, {0.8, 0.25, 0.8, 0.75}, {1.3, 0.25, 1.3, 0.75},
          {1.8, 0.25, 1.8, 0.75}}},
        {"Roumanian Couching", 2, 2, kLargeBlock,
         {{0.1, 0.5, 1.9, 0.5}, {1.5, 0.3, 1.3, 0.7}, {0.95, 0.3, 0.75, 0.7}, {0.4, 0.3, 0.2, 0.7},
          {0.1, 1.4, 1.9, 1.4}, {1.5, 1.2, 1.3, 1.6}, {0.95, 1.2, 0.75, 1.6}, {0.4, 1.2, 0.2, 1.6}}},
        {"Bokhara Couching", 2, 2, kLargeBlock,
         {{0.1, 0.4, 1.9, 0.4}, {1.6, 0.25, 1.7, 0.55}, {1, 0.25, 1.1, 0.55}, {0.4, 0.25, 0.5, 0.55},
          {0.1, 1.1, 1.9, 1.1}, {1.3, 0.95, 1.4, 1.25}, {0.7, 0.95, 0.8, 1.25}}},
        {"Sheaf Stitch", 2, 2, kLargeBlock,
         {{0.5, 1.8, 0.5, 0.2}, {1, 1.8, 1, 0.2}, {1.5, 1.8, 1.5, 0.2}, {1, 1.1, 0.3, 1}, {1.7, 1, 1, 0.9}}},
        {"Split Trammed Stitch", 3, 1, kLargeBlock,
         {{0, 0.5, 1.6, 0.5}, {1.3, 0.5, 2.9, 0.5}, {0, 1, 1, 0}, {1, 1, 2, 0}, {2, 1, 3, 0}}},
        {"Trammed Gros Point Stitch", 3, 1, kLargeBlock,
         {{0, 0.5, 3, 0.5, kThick}, {0, 1, 1, 0}, {1, 1, 2, 0}, {2, 1, 3, 0}}},
        {"Holbein Stitch", 3, 1, kChain,
         {{0, 0.5, 0.5, 0.5}, {1, 0.5, 1.5, 0.5}, {2, 0.5, 2.5, 0.5}, {2, 0.5, 1.5, 0.5}, {1, 0.5, 0.5, 0.5}}},
        {"Long-legged Cross Stitch", 3, 1, kChain, {{0, 1, 2, 0}, {1, 1, 0, 0}, {1, 1, 3, 0}, {2, 1, 1, 0}}},
        {"Diagonal Raised Band", 2, 2, kLargeBlock,
         {{0.2, 0.5, 1.8, 0.5}, {0.2, 1, 1.8, 1}, {0.2, 1.5, 1.8, 1.5}, {0.5, 1.8, 1, 0.2}, {1, 1.8, 1.5, 0.2}}},
        {"Gobelin Filling Stitch", 2, 2, kLargeBlock,
         {{0.25, 1, 0.25, 0}, {0.75, 1.5, 0.75, 0.5}, {1.25, 1, 1.25, 0}, {1.75, 1.5, 1.75, 0.5},
          {0.25, 2, 0.25, 1}, {1.25, 2, 1.25, 1}}},
        {"Blanket Stitch", 2, 1, kChain,
         {{0, 0.8, 0.5, 0.8}, {0.5, 0.8, 0.5, 0.1}, {0.5, 0.8, 1, 0.8}, {1, 0.8, 1, 0.1}, {1, 0.8, 1.5, 0.8},
          {1.5, 0.8, 1.5, 0.1}}},
    };
}

} // namespace stitchdefs
