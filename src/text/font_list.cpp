/*
 * Keeps a document's fonts in a vector that its characters index. Entries are only appended or
 * cleared all together, so an index keeps its meaning until RemoveAll or Load. FindOrAdd is linear
 * and keeps equal fonts from piling up.
 */
#include "text/font_list.h"

#include "foundation/streams.h"
#include "text/areas/stored_parts.h"

namespace {

// Every stored description ends with its end marker: a count beyond what
// the chunk holds of those comes from a damaged file.
constexpr int kMinDescriptionBytes = 4;

} // namespace

CFontDescription* CFontList::GetFont(int index)
{
    if (index < 0)
        index = 0;
    while ((int)m_fonts.size() <= index)
        m_fonts.push_back(std::make_unique<CFontDescription>());
    // Entries live behind unique_ptr, so this pointer survives later growth of the vector, but not
    // RemoveAll or Load.
    return m_fonts[index].get();
}

int CFontList::Add(CFontDescription* description)
{
    m_fonts.emplace_back(description);
    return (int)m_fonts.size() - 1;
}

int CFontList::FindOrAdd(const CFontDescription& description)
{
    for (int i = 0; i < (int)m_fonts.size(); i++) {
        if (m_fonts[i]->IsEqual(description))
            return i;
    }
    return Add(new CFontDescription(description));
}

BOOL CFontList::Save(CStream* stream) const
{
    WritePartsChunk(stream, FONT_LIST_TAG, m_fonts, [stream](const auto& font) { font->Save(stream); });
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CFontList::Load(CStream* stream)
{
    RemoveAll();
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == FONT_LIST_TAG) {
            int count = 0;
            ReadInt(body, &count);
            // Caps the stored count: with 10 bytes left, room is 10 / 4 = 2, so a count of 1000
            // makes two entries at most.
            const int room = (GetStreamLength(body) - TellStream(body)) / kMinDescriptionBytes;
            for (int i = 0; i < count && i < room; i++) {
                auto font = std::make_unique<CFontDescription>();
                font->Load(body);
                m_fonts.push_back(std::move(font));
            }
        }
    });
    return TRUE;
}
