/*
 * Walks the chunks of a print settings body, each a tag, a length and that many bytes, up to the
 * hidden-chart copy, and then reads that chunk's body or swaps it for a new one. Names travel
 * through a temporary stream in both directions, so the list's own Load and Save decide the
 * format. The search yields offsets, which stay usable while the byte vector is resized.
 */
#include "threads/hidden_chart_copy.h"

#include "foundation/streams.h"
#include "threads/name_list.h"

#include <cstring>

namespace {

constexpr int kHiddenChartCopyTag = 7238;

struct HiddenCopyPlace {
    size_t bodyStart = 0;
    size_t bodyLength = 0;
};

// Needs four bytes from at on; the callers check that first. The bytes 46 1C 00 00 give 0x1C46,
// which is 7238.
int ReadLittleEndianInt(const std::vector<BYTE>& bytes, size_t at)
{
    unsigned value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes[at + (size_t)i];
    int result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

// Where the copy's body lies; FALSE when the chunk list ends, or turns out
// damaged, before it.
BOOL FindHiddenCopy(const std::vector<BYTE>& bytes, HiddenCopyPlace* place)
{
    size_t at = 0;
    while (at + 4 <= bytes.size()) {
        const int tag = ReadLittleEndianInt(bytes, at);
        if (tag == -1 || at + 8 > bytes.size())
            return FALSE;
        const int length = ReadLittleEndianInt(bytes, at + 4);
        // Compared with what is left after the header, so a huge length cannot overflow a sum; the
        // check above keeps the subtraction from wrapping.
        if (length < 0 || (size_t)length > bytes.size() - (at + 8))
            return FALSE;
        if (tag == kHiddenChartCopyTag) {
            place->bodyStart = at + 8;
            place->bodyLength = (size_t)length;
            return TRUE;
        }
        at += 8 + (size_t)length;
    }
    return FALSE;
}

} // namespace

BOOL ReadHiddenChartCopy(const std::vector<BYTE>& printSettings, CNameList* list)
{
    HiddenCopyPlace place;
    if (!list || !FindHiddenCopy(printSettings, &place))
        return FALSE;
    CStream* body = OpenStream(nullptr, 65, FALSE);
    if (!body)
        return FALSE;
    if (place.bodyLength > 0)
        WriteBytes(body, printSettings.data() + place.bodyStart, (int)place.bodyLength);
    RewindStream(body);
    list->Load(body);
    CloseStream(body);
    return TRUE;
}

BOOL ReplaceHiddenChartCopy(std::vector<BYTE>& printSettings, const CNameList& list)
{
    HiddenCopyPlace place;
    if (!FindHiddenCopy(printSettings, &place))
        return FALSE;
    CStream* body = OpenStream(nullptr, 65, FALSE);
    if (!body)
        return FALSE;
    // The list is written out in full before printSettings is touched, so a stream that won't open
    // leaves the body as it was.
    list.Save(body);
    std::vector<BYTE> written((size_t)GetStreamLength(body));
    RewindStream(body);
    if (!written.empty())
        ReadBytes(body, written.data(), (int)written.size());
    CloseStream(body);
    const int length = (int)written.size();
    BYTE lengthBytes[4];
    for (int i = 0; i < 4; ++i)
        lengthBytes[i] = (BYTE)(((unsigned)length >> (8 * i)) & 0xFF);
    // The length field is the four bytes just before the body. Chunks behind this one keep their
    // content and merely shift.
    std::memcpy(printSettings.data() + place.bodyStart - 4, lengthBytes, 4);
    printSettings.erase(printSettings.begin() + (long)place.bodyStart,
                        printSettings.begin() + (long)(place.bodyStart + place.bodyLength));
    printSettings.insert(printSettings.begin() + (long)place.bodyStart, written.begin(), written.end());
    return TRUE;
}
