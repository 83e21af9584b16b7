// Writes the program's stitch diagrams as a source file of resources/: for
// every bitmap id of the built-in stitch table (stitches/built_in_stitch_
// table.h) the working diagram of the first of its names that
// stitch_definitions.h defines, laid out from that definition: the grid's
// cell lines, each segment as a run of thread from the hole where the
// needle comes up to the one where it goes down with an arrowhead there,
// a segment of no length as a knot, the holes as dots, and every run's
// number in the needle's order beside its start, where it covers no hole
// and no other number. resources/stitch_diagram_images.cpp paints them.
//
//     diagramgen resources/stitch_diagrams.cpp
#include "stitch_definitions.h"
#include "stitches/built_in_stitch_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using stitchdefs::Segment;
using stitchdefs::Stitch;

// A grid of up to this many pixels across its longer side; cells between
// the two sizes.
constexpr int kGridPixels = 192;
constexpr int kSmallestCell = 40;
constexpr int kLargestCell = 96;
// Room round the grid for the numbers of runs that start at its edge.
constexpr int kMargin = 24;

constexpr int kHoleRadius = 3;
constexpr int kKnotRadius = 7;
constexpr int kThreadWidth = 3;
constexpr int kThickThreadWidth = 5;
// Runs shorter than this have no arrowhead.
constexpr double kShortestArrowedRun = 20;
constexpr double kArrowLength = 7;
constexpr double kArrowHalfWidth = 4;

struct Mark {
    char kind;
    int x0, y0, x1, y1, size;
};

struct Point {
    int x, y;
    bool operator==(const Point& other) const { return x == other.x && y == other.y; }
};

// A number's box, inclusive corners.
struct Box {
    int left, top, right, bottom;
    bool Overlaps(const Box& other) const
    {
        return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
    }
};

Box NumberBox(int left, int top, int number)
{
    const int digits = (int)std::to_string(number).size();
    return {left, top, left + 6 * digits, top + 8};
}

// Whether the segment from a to b passes through the box (sampled finely
// enough for boxes of 7 pixels and more).
bool CrossesBox(Point a, Point b, const Box& box)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = std::max(1, (int)(length / 2));
    for (int i = 0; i <= steps; ++i) {
        const double x = a.x + (b.x - a.x) * (double)i / steps, y = a.y + (b.y - a.y) * (double)i / steps;
        if (x >= box.left - 1 && x <= box.right + 1 && y >= box.top - 1 && y <= box.bottom + 1)
            return true;
    }
    return false;
}

class DiagramLayout {
public:
    explicit DiagramLayout(const Stitch& stitch) : m_stitch(stitch)
    {
        m_cell = std::clamp(kGridPixels / std::max(stitch.width, stitch.height), kSmallestCell, kLargestCell);
        m_width = stitch.width * m_cell + 2 * kMargin;
        m_height = stitch.height * m_cell + 2 * kMargin;
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    std::vector<Mark> Marks()
    {
        std::vector<Mark> marks;
        for (int i = 0; i <= m_stitch.width; ++i)
            marks.push_back({'g', At(i, 0).x, At(i, 0).y, At(i, m_stitch.height).x, At(i, m_stitch.height).y, 1});
        for (int j = 0; j <= m_stitch.height; ++j)
            marks.push_back({'g', At(0, j).x, At(0, j).y, At(m_stitch.width, j).x, At(m_stitch.width, j).y, 1});
        std::vector<Point> holes;
        auto addHole = [&holes](Point p) {
            if (std::find(holes.begin(), holes.end(), p) == holes.end())
                holes.push_back(p);
        };
        for (const Segment& s : m_stitch.segments) {
            const Point a = At(s.x1, s.y1), b = At(s.x2, s.y2);
            addHole(a);
            addHole(b);
            if (a == b) {
                marks.push_back({'k', a.x, a.y, a.x, a.y, kKnotRadius});
                continue;
            }
            const int width = s.width > stitchdefs::kNormal ? kThickThreadWidth : kThreadWidth;
            marks.push_back({'t', a.x, a.y, b.x, b.y, width});
            AddArrowhead(marks, a, b);
        }
        for (const Point& hole : holes)
            marks.push_back({'h', hole.x, hole.y, hole.x, hole.y, kHoleRadius});
        std::vector<Box> placed;
        for (size_t k = 0; k < m_stitch.segments.size(); ++k) {
            const int number = (int)k + 1;
            const Box box = PlaceNumber(k, number, holes, placed);
            placed.push_back(box);
            marks.push_back({'n', box.left, box.top, box.left, box.top, number});
        }
        return marks;
    }

private:
    Point At(double x, double y) const
    {
        return {kMargin + (int)std::lround(x * m_cell), kMargin + (int)std::lround(y * m_cell)};
    }

    // Two short strokes back from the hole the run goes down into.
    static void AddArrowhead(std::vector<Mark>& marks, Point a, Point b)
    {
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length < kShortestArrowedRun)
            return;
        const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
        const double tipX = b.x - ux * (kHoleRadius + 2), tipY = b.y - uy * (kHoleRadius + 2);
        for (int side : {-1, 1}) {
            const double x = tipX - ux * kArrowLength - uy * kArrowHalfWidth * side;
            const double y = tipY - uy * kArrowLength + ux * kArrowHalfWidth * side;
            marks.push_back({'t', (int)std::lround(tipX), (int)std::lround(tipY), (int)std::lround(x),
                             (int)std::lround(y), 1});
        }
    }

    // The first place near the run's start whose box stays in the picture
    // and clear of the holes and the numbers before it, preferring one that
    // no run crosses; failing all, the first place.
    Box PlaceNumber(size_t index, int number, const std::vector<Point>& holes, const std::vector<Box>& placed) const
    {
        const Segment& s = m_stitch.segments[index];
        const Point a = At(s.x1, s.y1), b = At(s.x2, s.y2);
        const Box size = NumberBox(0, 0, number);
        std::vector<std::pair<double, double>> centres;
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length < 1) {
            for (auto [dx, dy] : {std::pair(12.0, -12.0), std::pair(12.0, 12.0), std::pair(-12.0, -12.0),
                                  std::pair(-12.0, 12.0)})
                centres.emplace_back(a.x + dx, a.y + dy);
        } else {
            const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
            for (double along : {std::min(16.0, length * 0.3), length * 0.5, length * 0.7})
                for (double aside : {10.0, -10.0, 16.0, -16.0})
                    centres.emplace_back(a.x + ux * along - uy * aside, a.y + uy * along + ux * aside);
        }
        int bestScore = -1;
        Box best{};
        for (const auto& [cx, cy] : centres) {
            const int left = (int)std::lround(cx) - size.right / 2, top = (int)std::lround(cy) - size.bottom / 2;
            const Box box = NumberBox(left, top, number);
            const bool inside = box.left >= 0 && box.top >= 0 && box.right < m_width && box.bottom < m_height;
            bool clear = inside;
            for (const Box& other : placed)
                clear = clear && !box.Overlaps(other);
            for (const Point& hole : holes)
                clear = clear && !box.Overlaps({hole.x - kHoleRadius - 1, hole.y - kHoleRadius - 1,
                                                hole.x + kHoleRadius + 1, hole.y + kHoleRadius + 1});
            int crossings = 0;
            for (const Segment& other : m_stitch.segments)
                crossings += CrossesBox(At(other.x1, other.y1), At(other.x2, other.y2), box);
            // Clear places first, then those fewest runs cross.
            const int score = (clear ? 0 : 1000) + crossings;
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                best = box;
            }
        }
        return best;
    }

    const Stitch& m_stitch;
    int m_cell;
    int m_width;
    int m_height;
};

// Every defined stitch by name, the shipped stitch files' first; a name
// defined twice keeps its first definition.
std::map<std::string, Stitch> DefinedStitches()
{
    std::map<std::string, Stitch> stitches;
    for (const auto& list : {stitchdefs::NeedlepointStitches(), stitchdefs::CrochetStitches(),
                             stitchdefs::HardangerStitches(), stitchdefs::FurtherEmbroideryStitches()})
        for (const Stitch& stitch : list)
            stitches.emplace(stitch.name, stitch);
    return stitches;
}

std::string Source()
{
    const std::map<std::string, Stitch> stitches = DefinedStitches();
    std::map<int, const Stitch*> byId;
    for (const BuiltInStitchRow* row = BuiltInStitchTable; row->bitmapId != -1; ++row) {
        auto found = stitches.find(row->name);
        if (found != stitches.end() && !byId.count(row->bitmapId))
            byId[row->bitmapId] = &found->second;
    }
    for (const BuiltInStitchRow* row = BuiltInStitchTable; row->bitmapId != -1; ++row)
        if (!byId.count(row->bitmapId)) {
            std::fprintf(stderr, "diagramgen: no stitch of bitmap %d (%s) is defined\n", row->bitmapId, row->name);
            return {};
        }
    std::string out = "// The working diagrams of the built-in stitches, written by tools/diagramgen\n"
                      "// from the stitch definitions of tools/stitchgen/stitch_definitions.h: do not\n"
                      "// edit, run diagramgen again.\n"
                      "#include \"resources/stitch_diagrams.h\"\n\nnamespace {\n";
    std::string table = "const StitchDiagram kStitchDiagrams[] = {\n";
    for (const auto& [id, stitch] : byId) {
        DiagramLayout layout(*stitch);
        const std::vector<Mark> marks = layout.Marks();
        out += "\n// " + std::string(stitch->name) + "\nconst StitchDiagramMark kStitchDiagram" + std::to_string(id) +
               "[] = {\n";
        for (const Mark& m : marks) {
            char line[96];
            std::snprintf(line, sizeof line, "    {'%c', %d, %d, %d, %d, %d},\n", m.kind, m.x0, m.y0, m.x1, m.y1,
                          m.size);
            out += line;
        }
        out += "};\n";
        char entry[160];
        std::snprintf(entry, sizeof entry, "    {%d, %d, %d, kStitchDiagram%d, %zu},\n", id, layout.Width(),
                      layout.Height(), id, marks.size());
        table += entry;
    }
    out += "\n} // namespace\n\n" + table + "};\n\nconst std::size_t kStitchDiagramCount = " +
           std::to_string(byId.size()) + ";\n";
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: diagramgen <output source file>\n");
        return 2;
    }
    const std::string source = Source();
    if (source.empty())
        return 1;
    FILE* file = std::fopen(argv[1], "wb");
    const bool written = file && std::fwrite(source.data(), 1, source.size(), file) == source.size();
    if (!file || std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "diagramgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
