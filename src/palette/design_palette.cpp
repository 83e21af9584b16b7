#include "palette/design_palette.h"

#include "foundation/chunk_layout.h"
#include "foundation/streams.h"
#include "threads/chart_registry.h"
#include "threads/chunk_reading.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int kTagFullScheme = 321;
constexpr int kTagShortScheme = 323;

// A last index outside the colours a design can hold comes from a damaged
// file; it is kept to what exists.
int BoundedLast(int last)
{
    return std::clamp(last, 0, kMaxPaletteColours);
}

} // namespace

CDesignPalette::CDesignPalette(const CDesignPalette& other)
{
    *this = other;
}

CDesignPalette& CDesignPalette::operator=(const CDesignPalette& other)
{
    if (this == &other)
        return *this;
    m_title = other.m_title;
    if (other.m_entries) {
        auto entries = std::make_unique<CPaletteColour[]>((size_t)other.m_count);
        std::copy(other.m_entries.get(), other.m_entries.get() + other.m_count, entries.get());
        m_entries = std::move(entries);
        m_count = other.m_count;
    } else {
        m_entries.reset();
        m_count = 0;
    }
    return *this;
}

CPaletteColour& CDesignPalette::GetEntry(int index)
{
    if (!m_entries) {
        m_count = index < 4 ? 4 : 256;
        m_entries = std::make_unique<CPaletteColour[]>((size_t)m_count);
    }
    if (index < 0 || index > 255)
        index = 0;
    if (index >= m_count) {
        auto entries = std::make_unique<CPaletteColour[]>(256);
        std::copy(m_entries.get(), m_entries.get() + m_count, entries.get());
        m_entries = std::move(entries);
        m_count = 256;
    }
    return m_entries[(size_t)index];
}

BOOL CDesignPalette::SavesAs(const CDesignPalette& other, int last) const
{
    const int mine = m_entries ? std::min(BoundedLast(last), m_count - 1) : -1;
    const int theirs = other.m_entries ? std::min(BoundedLast(last), other.m_count - 1) : -1;
    if (mine != theirs || !(m_title == other.m_title))
        return FALSE;
    for (int i = 0; i <= mine; ++i)
        if (!(m_entries[(size_t)i] == other.m_entries[(size_t)i]))
            return FALSE;
    return TRUE;
}

BOOL CDesignPalette::Save(CStream* stream, int last, BOOL shortForm)
{
    // Entries the scheme never held are default colours, which is what a
    // shorter list reads back as: they are not written, so an empty scheme
    // costs a few bytes and not a full table (a scheme without entries
    // writes a last index of -1 and none). Written in full, a small file
    // declaring thousands of empty schemes saved as hundreds of megabytes.
    last = m_entries ? std::min(BoundedLast(last), m_count - 1) : -1;
    if (shortForm) {
        CChunkWriter chunk(stream, kTagShortScheme);
        WriteInt(stream, last);
        for (int i = 1; i <= last; ++i)
            GetEntry(i).Save(stream, TRUE);
    } else {
        CChunkWriter chunk(stream, kTagFullScheme);
        WriteString(stream, m_title);
        WriteInt(stream, last);
        for (int i = 0; i <= last; ++i)
            GetEntry(i).Save(stream, FALSE);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

bool DesignPaletteChunkSound(int tag, const BYTE* body, size_t length)
{
    if (tag != kTagFullScheme && tag != kTagShortScheme)
        return true;
    size_t at = 0;
    if (tag == kTagFullScheme) {
        // A title length cut short ends the title; the title's characters
        // are read as far as they go.
        if (length < 2)
            return true;
        WORD title = 0;
        std::memcpy(&title, body, 2);
        at = 2 + std::min<size_t>(title, length - 2);
    }
    // A last index cut short leaves no bytes for entries.
    if (length - at < 4)
        return true;
    int read = 0;
    std::memcpy(&read, body + at, 4);
    at += 4;
    const int last = BoundedLast(read);
    for (int i = tag == kTagFullScheme ? 0 : 1; i <= last && at < length; ++i)
        if (!ChunkListSound(body, length, &at, PaletteColourChunkSound))
            return false;
    return true;
}

BOOL CDesignPalette::Load(CStream* stream)
{
    int last = 0;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == kTagFullScheme || tag == kTagShortScheme) {
            if (tag == kTagFullScheme)
                ReadString(body, m_title);
            else
                m_title.Empty();
            int read = 0;
            ReadInt(body, &read);
            last = BoundedLast(read);
            // A last index beyond the entries the body holds ends with them.
            int i = tag == kTagFullScheme ? 0 : 1;
            for (; i <= last && RemainingStreamBytes(body) > 0; ++i)
                GetEntry(i).Load(body);
            last = std::max(i - 1, 0);
        }
    });
    // A palette names few charts many times: the registry is asked once
    // per name.
    std::vector<std::pair<CString, BOOL>> known;
    auto isRegistered = [](const CString& chart, void* context) {
        auto* answers = static_cast<std::vector<std::pair<CString, BOOL>>*>(context);
        for (const auto& answer : *answers)
            if (answer.first == chart)
                return answer.second;
        BOOL registered = IsInstalledChart(chart);
        answers->emplace_back(chart, registered);
        return registered;
    };
    for (int i = 1; i <= last; ++i)
        GetEntry(i).DropUnknownCharts(isRegistered, &known);
    return TRUE;
}
