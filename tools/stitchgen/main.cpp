// Writes the stitch files the program ships: "needlep.stc", "crochet.stc"
// and "hardangr.stc", each a stitch library (chunk 492 with its count and
// the chunk list of every stitch) in the plain chunk form, which the
// program reads like a compressed one.
//
//     stitchgen data
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Property bits of a stitch.
constexpr std::uint32_t kContinuous = 0x001;
constexpr std::uint32_t kBlock = 0x002;
constexpr std::uint32_t kSpray = 0x008;
constexpr std::uint32_t kOutlineSymbol = 0x010;
constexpr std::uint32_t kSymbolPerColour = 0x020;
constexpr std::uint32_t kScalable = 0x040;
constexpr std::uint32_t kShowStitches = 0x100;
constexpr std::uint32_t kNotStretchToFit = 0x200;
constexpr std::uint32_t kAutoCutFabric = 0x400;

constexpr int kNormal = 256;
constexpr int kThick = 512;

struct Segment {
    double x1, y1, x2, y2;
    int width = kNormal;
};

struct Stitch {
    const char* name;
    int width, height;
    std::uint32_t properties;
    std::vector<Segment> segments;
    // Where a chained stitch attaches; -1 leaves the program to find them.
    double startX = -1, startY = -1, endX = -1, endY = -1;
};

void PutInt(Bytes& out, std::int32_t value)
{
    for (int k = 0; k < 4; ++k)
        out.push_back((std::uint8_t)((std::uint32_t)value >> (8 * k)));
}

void PutShort(Bytes& out, int value)
{
    out.push_back((std::uint8_t)(value & 0xFF));
    out.push_back((std::uint8_t)((value >> 8) & 0xFF));
}

void PutDouble(Bytes& out, double value)
{
    std::uint8_t raw[8];
    std::memcpy(raw, &value, 8);
    out.insert(out.end(), raw, raw + 8);
}

void PutChunk(Bytes& out, int tag, const Bytes& body)
{
    PutInt(out, tag);
    PutInt(out, (std::int32_t)body.size());
    out.insert(out.end(), body.begin(), body.end());
}

int Fixed(double cells)
{
    return (int)(cells * 256 + (cells < 0 ? -0.5 : 0.5));
}

// Chunk 376 (name, properties, symbol, start and end point), chunk 377
// (grid and segments) and the end marker.
void PutStitch(Bytes& out, const Stitch& stitch)
{
    Bytes header;
    const std::size_t length = std::strlen(stitch.name);
    PutShort(header, (int)length);
    header.insert(header.end(), stitch.name, stitch.name + length);
    PutInt(header, (std::int32_t)stitch.properties);
    PutInt(header, -1);
    PutDouble(header, stitch.startX);
    PutDouble(header, stitch.startY);
    PutDouble(header, stitch.endX);
    PutDouble(header, stitch.endY);
    PutChunk(out, 376, header);
    Bytes geometry;
    PutInt(geometry, stitch.width);
    PutInt(geometry, stitch.height);
    PutInt(geometry, (std::int32_t)stitch.segments.size());
    for (const Segment& s : stitch.segments) {
        PutShort(geometry, 1);
        PutShort(geometry, s.width);
        PutInt(geometry, Fixed(s.x1));
        PutInt(geometry, Fixed(s.y1));
        PutInt(geometry, Fixed(s.x2));
        PutInt(geometry, Fixed(s.y2));
    }
    PutChunk(out, 377, geometry);
    PutInt(out, -1);
}

Bytes Library(const std::vector<Stitch>& stitches)
{
    Bytes body;
    PutInt(body, (std::int32_t)stitches.size());
    for (const Stitch& stitch : stitches)
        PutStitch(body, stitch);
    Bytes out;
    PutChunk(out, 492, body);
    PutInt(out, -1);
    return out;
}

const std::uint32_t kSmallBlock = kBlock | kSpray | kSymbolPerColour | kNotStretchToFit;
const std::uint32_t kLargeBlock = kBlock | kShowStitches | kNotStretchToFit;
const std::uint32_t kChain = kContinuous | kSymbolPerColour;

std::vector<Stitch> NeedlepointStitches()
{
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

std::vector<Stitch> CrochetStitches()
{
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

std::vector<Stitch> HardangerStitches()
{
    const std::uint32_t cut = kLargeBlock | kAutoCutFabric;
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

bool Write(const std::string& path, const Bytes& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: stitchgen <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool ok = Write(folder + "/needlep.stc", Library(NeedlepointStitches())) &&
                    Write(folder + "/crochet.stc", Library(CrochetStitches())) &&
                    Write(folder + "/hardangr.stc", Library(HardangerStitches()));
    if (!ok) {
        std::fprintf(stderr, "stitchgen: cannot write the stitch files in %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
