#include "platform/imaging/picture_file_parts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

namespace {

struct MetafileBox {
    long long left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    long long Area() const { return Empty() ? 0 : (right - left) * (bottom - top); }
    void Add(long long x, long long y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

MetafileBox BoxOf(long long x1, long long y1, long long x2, long long y2)
{
    return MetafileBox{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Walks a metafile's records, reading their words as signed 16-bit values.
class MetafileWalk {
public:
    explicit MetafileWalk(const std::vector<BYTE>& bytes) : m_bytes(bytes) {}

    // The word (signed) of the record's parameters at index; 0 past its end.
    long long Param(size_t index) const
    {
        const size_t at = m_params + 2 * index;
        if (index >= m_paramWords || at + 2 > m_bytes.size())
            return 0;
        return (std::int16_t)(m_bytes[at] | m_bytes[at + 1] << 8);
    }
    size_t ParamWords() const { return m_paramWords; }
    unsigned Function() const { return m_function; }

    // Starts at the records after the header; false when there is none.
    bool Start()
    {
        size_t at = 0;
        if (m_bytes.size() >= 22 && std::memcmp(m_bytes.data(), "\xd7\xcd\xc6\x9a", 4) == 0) {
            at = 22;
            auto word = [this](size_t i) { return (long long)(std::int16_t)(m_bytes[i] | m_bytes[i + 1] << 8); };
            m_placed = BoxOf(word(6), word(8), word(10), word(12));
        }
        if (m_bytes.size() < at + 18)
            return false;
        const size_t headerWords = m_bytes[at + 2] | m_bytes[at + 3] << 8;
        m_next = at + std::max<size_t>(headerWords, 9) * 2;
        return true;
    }
    // The next record; false at the end record, at the end of the bytes or
    // at a record whose size does not fit.
    bool Next()
    {
        if (m_next + 6 > m_bytes.size())
            return false;
        const BYTE* p = m_bytes.data() + m_next;
        const std::uint64_t words = (std::uint64_t)p[0] | (std::uint64_t)p[1] << 8 | (std::uint64_t)p[2] << 16 |
                                    (std::uint64_t)p[3] << 24;
        m_function = p[4] | p[5] << 8;
        if (m_function == 0 || words < 3 || words > (m_bytes.size() - m_next) / 2)
            return false;
        m_params = m_next + 6;
        m_paramWords = (size_t)words - 3;
        m_next += (size_t)words * 2;
        return true;
    }
    const MetafileBox& Placed() const { return m_placed; }

private:
    const std::vector<BYTE>& m_bytes;
    MetafileBox m_placed;
    size_t m_next = 0, m_params = 0, m_paramWords = 0;
    unsigned m_function = 0;
};

// What one record draws: nothing, a box in logical units, or (for what
// cannot be bounded) the whole picture.
struct MetafileDrawing {
    enum Kind { None, Box, Whole } kind = None;
    MetafileBox box;
};

MetafileDrawing DrawingOfRecord(const MetafileWalk& r, long long& currentX, long long& currentY, long long penWidth,
                                long long fontHeight)
{
    MetafileDrawing d;
    auto box = [&d](MetafileBox b) {
        d.kind = MetafileDrawing::Box;
        d.box = b;
    };
    auto whole = [&d]() { d.kind = MetafileDrawing::Whole; };
    auto points = [&](size_t first, size_t count) {
        MetafileBox b;
        b.left = b.right = r.Param(first);
        b.top = b.bottom = r.Param(first + 1);
        for (size_t i = 0; i < count && first + 2 * i + 1 < r.ParamWords(); ++i)
            b.Add(r.Param(first + 2 * i), r.Param(first + 2 * i + 1));
        return b;
    };
    switch (r.Function()) {
    case 0x0214: // move to
        currentY = r.Param(0);
        currentX = r.Param(1);
        break;
    case 0x0213: { // line to
        const long long y = r.Param(0), x = r.Param(1);
        box(BoxOf(currentX, currentY, x, y));
        currentX = x;
        currentY = y;
        break;
    }
    case 0x041B: // rectangle
    case 0x0418: // ellipse
        box(BoxOf(r.Param(3), r.Param(2), r.Param(1), r.Param(0)));
        break;
    case 0x061C: // rounded rectangle
        box(BoxOf(r.Param(5), r.Param(4), r.Param(3), r.Param(2)));
        break;
    case 0x0817: // arc
    case 0x081A: // pie
    case 0x0830: // chord
        box(BoxOf(r.Param(7), r.Param(6), r.Param(5), r.Param(4)));
        break;
    case 0x061D: // pattern fill of a rectangle: x, y, width, height last
        box(BoxOf(r.Param(5), r.Param(4), r.Param(5) + r.Param(3), r.Param(4) + r.Param(2)));
        break;
    case 0x0324: // polygon
    case 0x0325: // polyline
        box(points(1, (size_t)std::max<long long>(r.Param(0), 0)));
        break;
    case 0x0538: { // polygons: their count, each one's point count, the points
        const size_t polygons = (size_t)std::max<long long>(r.Param(0), 0);
        if (polygons >= r.ParamWords())
            break;
        size_t total = 0;
        for (size_t i = 0; i < polygons; ++i)
            total += (size_t)(std::uint16_t)r.Param(1 + i);
        box(points(1 + polygons, total));
        break;
    }
    case 0x041F: // one pixel
        box(BoxOf(r.Param(3), r.Param(2), r.Param(3) + 1, r.Param(2) + 1));
        break;
    case 0x0521: { // text: its length, the characters, then y and x
        const long long length = std::max<long long>(r.Param(0), 0);
        const size_t at = 1 + (size_t)(length + 1) / 2;
        const long long y = r.Param(at), x = r.Param(at + 1);
        box(BoxOf(x - fontHeight, y - fontHeight, x + (length + 1) * fontHeight, y + 2 * fontHeight));
        break;
    }
    case 0x0A32: { // text with options: y, x, length, options, maybe a box
        const long long y = r.Param(0), x = r.Param(1), length = std::max<long long>(r.Param(2), 0);
        MetafileBox b = BoxOf(x - fontHeight, y - fontHeight, x + (length + 1) * fontHeight, y + 2 * fontHeight);
        if (r.Param(3) & 0x0006) {
            const MetafileBox opaque = BoxOf(r.Param(4), r.Param(5), r.Param(6), r.Param(7));
            b.left = std::min(b.left, opaque.left);
            b.top = std::min(b.top, opaque.top);
            b.right = std::max(b.right, opaque.right);
            b.bottom = std::max(b.bottom, opaque.bottom);
        }
        box(b);
        break;
    }
    case 0x0419: // flood fills
    case 0x0548:
    case 0x0228: // regions
    case 0x012A:
    case 0x012B:
    case 0x0429:
    case 0x0922: // bitmap transfers
    case 0x0B23:
    case 0x0940:
    case 0x0B41:
    case 0x0F43:
    case 0x0D33:
        whole();
        break;
    default:
        break;
    }
    if (d.kind == MetafileDrawing::Box) {
        // A line is as wide as its pen.
        d.box.left -= penWidth;
        d.box.top -= penWidth;
        d.box.right += penWidth + 1;
        d.box.bottom += penWidth + 1;
    }
    return d;
}

} // namespace

long long MetafileDrawingCost(const std::vector<BYTE>& wmf, long long pixels)
{
    pixels = std::max(pixels, 1LL);
    // The logical area that the picture shows: the placement header's box,
    // a window set by the file, or else the box of everything drawn (which
    // is how a metafile without either is placed).
    MetafileBox frame;
    {
        MetafileWalk walk(wmf);
        if (!walk.Start())
            return 0;
        frame = walk.Placed();
        if (frame.Empty()) {
            long long x = 0, y = 0;
            MetafileBox drawn;
            bool any = false;
            while (walk.Next()) {
                const MetafileDrawing d = DrawingOfRecord(walk, x, y, 0, 0);
                if (d.kind != MetafileDrawing::Box)
                    continue;
                if (!any)
                    drawn = d.box;
                any = true;
                drawn.left = std::min(drawn.left, d.box.left);
                drawn.top = std::min(drawn.top, d.box.top);
                drawn.right = std::max(drawn.right, d.box.right);
                drawn.bottom = std::max(drawn.bottom, d.box.bottom);
            }
            frame = drawn;
        }
    }
    MetafileWalk walk(wmf);
    walk.Start();
    long long cost = 0, x = 0, y = 0, penWidth = 0, fontHeight = 1;
    long long windowX = frame.left, windowY = frame.top, windowWidth = frame.right - frame.left,
              windowHeight = frame.bottom - frame.top;
    bool mappingKnown = true;
    while (walk.Next()) {
        switch (walk.Function()) {
        case 0x02FA: // a pen: its width
            penWidth = std::max(penWidth, std::abs(walk.Param(1)));
            continue;
        case 0x02FB: // a font: its height
            fontHeight = std::max(fontHeight, std::abs(walk.Param(0)));
            continue;
        case 0x020B: // window origin
            windowY = walk.Param(0);
            windowX = walk.Param(1);
            continue;
        case 0x020C: // window extent
            windowHeight = walk.Param(0);
            windowWidth = walk.Param(1);
            continue;
        case 0x020D: // viewport origin and extent, offsets and scales
        case 0x020E:
        case 0x020F:
        case 0x0410:
        case 0x0211:
        case 0x0412:
            mappingKnown = false;
            continue;
        default:
            break;
        }
        const MetafileDrawing d = DrawingOfRecord(walk, x, y, penWidth, fontHeight);
        if (d.kind == MetafileDrawing::None)
            continue;
        const MetafileBox window = BoxOf(windowX, windowY, windowX + windowWidth, windowY + windowHeight);
        long long painted = pixels;
        if (d.kind == MetafileDrawing::Box && mappingKnown && !window.Empty()) {
            const MetafileBox inside{std::max(d.box.left, window.left), std::max(d.box.top, window.top),
                                     std::min(d.box.right, window.right), std::min(d.box.bottom, window.bottom)};
            painted = (long long)((double)inside.Area() / (double)window.Area() * (double)pixels) + 1;
            painted = std::min(painted, pixels);
        }
        cost += std::max(painted, kMetafileRecordCost);
    }
    return cost;
}
