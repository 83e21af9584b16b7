#include "platform/imaging/picture_file_parts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr BYTE kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian32(const BYTE* p)
{
    return (std::uint32_t)p[0] << 24 | (std::uint32_t)p[1] << 16 | (std::uint32_t)p[2] << 8 | p[3];
}

bool IsPngTextChunk(const BYTE* type)
{
    return std::memcmp(type, "tEXt", 4) == 0 || std::memcmp(type, "zTXt", 4) == 0 || std::memcmp(type, "iTXt", 4) == 0;
}

// The fields of a classic TIFF in its own byte order.
class TiffFields {
public:
    explicit TiffFields(const std::vector<BYTE>& bytes) : m_bytes(bytes), m_little(bytes.size() >= 2 && bytes[0] == 'I') {}

    bool Has(std::uint64_t at, std::uint64_t count) const { return at <= m_bytes.size() && count <= m_bytes.size() - at; }

    std::uint32_t Value(std::uint64_t at, int size) const
    {
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) {
            const int shift = m_little ? 8 * i : 8 * (size - 1 - i);
            value |= (std::uint32_t)m_bytes[(size_t)at + (size_t)i] << shift;
        }
        return value;
    }

private:
    const std::vector<BYTE>& m_bytes;
    bool m_little;
};

// Where an entry's values lie: in its own value field when they fit in four
// bytes, else at the offset it holds. Count 0 when the entry is no array of
// SHORT or LONG values inside the file.
struct TiffArray {
    std::uint64_t at = 0;
    std::uint32_t count = 0;
    int size = 0;
};

TiffArray ArrayOfEntry(const TiffFields& fields, std::uint64_t entry)
{
    TiffArray array;
    const int type = (int)fields.Value(entry + 2, 2);
    array.size = type == 3 ? 2 : type == 4 ? 4 : 0;
    const std::uint32_t count = fields.Value(entry + 4, 4);
    if (array.size == 0)
        return array;
    const std::uint64_t bytes = (std::uint64_t)count * (std::uint64_t)array.size;
    array.at = bytes <= 4 ? entry + 8 : fields.Value(entry + 8, 4);
    if (fields.Has(array.at, bytes))
        array.count = count;
    return array;
}

} // namespace

std::vector<BYTE> WithoutPngText(const std::vector<BYTE>& png)
{
    if (png.size() < sizeof kPngSignature || std::memcmp(png.data(), kPngSignature, sizeof kPngSignature) != 0)
        return png;
    std::vector<BYTE> kept(png.begin(), png.begin() + sizeof kPngSignature);
    kept.reserve(png.size());
    size_t at = sizeof kPngSignature;
    // Each chunk: its length, type, data and a check value.
    while (png.size() - at >= 12) {
        const std::uint64_t whole = 12ull + BigEndian32(&png[at]);
        if (whole > png.size() - at)
            break;
        if (!IsPngTextChunk(&png[at + 4]))
            kept.insert(kept.end(), png.begin() + (long)at, png.begin() + (long)(at + whole));
        at += (size_t)whole;
    }
    kept.insert(kept.end(), png.begin() + (long)at, png.end());
    return kept;
}

long long TiffPixelDataBytes(const std::vector<BYTE>& tiff)
{
    const long long whole = (long long)tiff.size();
    const bool little = tiff.size() >= 4 && std::memcmp(tiff.data(), "II*\0", 4) == 0;
    const bool big = tiff.size() >= 4 && std::memcmp(tiff.data(), "MM\0*", 4) == 0;
    if (!little && !big)
        return whole;
    const TiffFields fields(tiff);
    if (!fields.Has(4, 4))
        return whole;
    const std::uint64_t directory = fields.Value(4, 4);
    if (!fields.Has(directory, 2))
        return whole;
    const std::uint32_t entries = fields.Value(directory, 2);
    if (!fields.Has(directory + 2, 12ull * entries))
        return whole;
    // Strips (273 and 279) or tiles (324 and 325): offsets and byte counts.
    TiffArray offsets, counts;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint64_t entry = directory + 2 + 12ull * i;
        const std::uint32_t tag = fields.Value(entry, 2);
        if (tag == 273 || tag == 324)
            offsets = ArrayOfEntry(fields, entry);
        else if (tag == 279 || tag == 325)
            counts = ArrayOfEntry(fields, entry);
    }
    const std::uint32_t parts = std::min(offsets.count, counts.count);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
    spans.reserve(parts);
    for (std::uint32_t i = 0; i < parts; ++i) {
        const std::uint64_t from = fields.Value(offsets.at + (std::uint64_t)i * offsets.size, offsets.size);
        const std::uint64_t length = fields.Value(counts.at + (std::uint64_t)i * counts.size, counts.size);
        const std::uint64_t to = std::min<std::uint64_t>(from + length, tiff.size());
        if (from < to)
            spans.emplace_back(from, to);
    }
    // The bytes under the spans, each once.
    std::sort(spans.begin(), spans.end());
    long long covered = 0;
    std::uint64_t reached = 0;
    for (const auto& [from, to] : spans) {
        const std::uint64_t start = std::max(from, reached);
        if (to > start)
            covered += (long long)(to - start);
        reached = std::max(reached, to);
    }
    return covered;
}
