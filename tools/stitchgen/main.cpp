// Writes the stitch files the program ships: "needlep.stc", "crochet.stc"
// and "hardangr.stc", each a stitch library (chunk 492 with its count and
// the chunk list of every stitch) in the plain chunk form, which the
// program reads like a compressed one. The stitches are those of
// stitch_definitions.h, which diagramgen draws the working diagrams from.
//
//     stitchgen data
#include "stitch_definitions.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using stitchdefs::Segment;
using stitchdefs::Stitch;
using Bytes = std::vector<std::uint8_t>;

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
    const bool ok = Write(folder + "/needlep.stc", Library(stitchdefs::NeedlepointStitches())) &&
                    Write(folder + "/crochet.stc", Library(stitchdefs::CrochetStitches())) &&
                    Write(folder + "/hardangr.stc", Library(stitchdefs::HardangerStitches()));
    if (!ok) {
        std::fprintf(stderr, "stitchgen: cannot write the stitch files in %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
