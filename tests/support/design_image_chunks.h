// The top-level chunks of a design image, found by hand from the format
// alone (a 16-bit version word, then a 4-byte tag, a 4-byte length and the
// body of each chunk up to the end marker -1), for the tests that damage a
// design file at a chosen place.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

struct TopChunkAt {
    size_t offset; // of the tag
    int tag;
    size_t length;
};

// The chunks of the list that starts at offset begin and ends by end at
// the latest (a body's chunk list, say). Bytes: a std::string or a
// std::vector of bytes.
template <class Bytes>
std::vector<TopChunkAt> ChunksIn(const Bytes& bytes, size_t begin, size_t end)
{
    std::vector<TopChunkAt> chunks;
    size_t at = begin;
    while (at + 8 <= end) {
        int32_t tag = 0;
        uint32_t length = 0;
        std::memcpy(&tag, bytes.data() + at, 4);
        if (tag == -1)
            break;
        std::memcpy(&length, bytes.data() + at + 4, 4);
        chunks.push_back({at, tag, length});
        at += 8 + length;
    }
    return chunks;
}

// The top-level chunks, from the version word on.
template <class Bytes>
std::vector<TopChunkAt> TopChunksOf(const Bytes& bytes)
{
    return ChunksIn(bytes, 2, bytes.size());
}

// The offset of the first top-level chunk with the tag; 0 when there is none.
template <class Bytes>
size_t TopChunkOffset(const Bytes& bytes, int tag)
{
    for (const TopChunkAt& chunk : TopChunksOf(bytes))
        if (chunk.tag == tag)
            return chunk.offset;
    return 0;
}
