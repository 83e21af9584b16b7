// Writes the program's own symbol set as a symbol file: the cross-stitch,
// french-knot and backstitch symbols drawn by default_symbols, in the
// uncompressed chunk form that the program reads like a compressed one.
//
//     symbolgen data/tavel.bsy
#include "palette/default_symbols.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutInt(Bytes& out, std::int32_t value)
{
    for (int k = 0; k < 4; ++k)
        out.push_back((std::uint8_t)((std::uint32_t)value >> (8 * k)));
}

void PutBytes(Bytes& out, const std::uint8_t* data, int count)
{
    out.insert(out.end(), data, data + count);
}

// A chunk: tag, body length, body.
void PutChunk(Bytes& out, int tag, const Bytes& body)
{
    PutInt(out, tag);
    PutInt(out, (std::int32_t)body.size());
    out.insert(out.end(), body.begin(), body.end());
}

void PutEnd(Bytes& out)
{
    PutInt(out, -1);
}

// One stitch symbol record: chunk 204 (id, the 16, 24, 32 and 64 pictures,
// four edited-apart flags) and the end marker.
void PutStitchSymbol(Bytes& out, int id, const std::uint8_t* b16, const std::uint8_t* b24, const std::uint8_t* b32,
                     const std::uint8_t* b64)
{
    Bytes body;
    PutInt(body, id);
    PutBytes(body, b16, 64);
    PutBytes(body, b24, 96);
    PutBytes(body, b32, 128);
    PutBytes(body, b64, 512);
    body.insert(body.end(), 4, 0);
    PutChunk(out, 204, body);
    PutEnd(out);
}

template <class Draw>
Bytes StitchList(int count, Draw draw)
{
    Bytes body;
    PutInt(body, count);
    for (int n = 0; n < count; ++n) {
        std::uint8_t b16[64], b24[96], b32[128], b64[512];
        draw(n, 16, b16);
        draw(n, 24, b24);
        draw(n, 32, b32);
        draw(n, 64, b64);
        PutStitchSymbol(body, n, b16, b24, b32, b64);
    }
    return body;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: symbolgen <output.bsy>\n");
        return 2;
    }
    using namespace default_symbols;
    Bytes file;
    PutChunk(file, 111, StitchList(CrossStitchCount(), DrawCrossStitch));
    PutChunk(file, 112, StitchList(FrenchKnotCount(), DrawFrenchKnot));
    Bytes lines;
    PutInt(lines, BackstitchCount());
    for (int n = 0; n < BackstitchCount(); ++n) {
        std::uint8_t pattern[128];
        DrawBackstitch(n, pattern);
        Bytes record;
        PutInt(record, n);
        PutBytes(record, pattern, 128);
        PutChunk(lines, 101, record);
        PutEnd(lines);
    }
    PutChunk(file, 113, lines);
    PutEnd(file);

    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "symbolgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
