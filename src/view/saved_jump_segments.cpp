/*
 * Recovers the jumps from the machine stitch chunk that a document has kept. GetSavedJumpSegments
 * writes that chunk to a temporary stream, rewinds it and walks it as a chunk list. It hands the
 * chunk's body to ReadJumpSegments, which walks the body as a nested chunk list and decodes the
 * records.
 */
#include "view/saved_jump_segments.h"

#include "document/kept_chunks.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"

namespace {

constexpr int kJumpSegmentsChunk = 7233;
constexpr int kJumpSegmentBytes = 32;
constexpr int kJumpMemoryStream = 65;

} // namespace

std::vector<CJumpSegment> ReadJumpSegments(CStream* collectorChunks)
{
    std::vector<CJumpSegment> jumps;
    CStream* chunk = nullptr;
    int tag = 0;
    while (collectorChunks && ReadNextChunk(collectorChunks, &chunk, &tag)) {
        if (tag == kJumpSegmentsChunk) {
            // A later chunk with this tag replaces the jumps read so far, even when its own count
            // is zero.
            jumps.clear();
            int count = 0;
            if (ReadInt(chunk, &count) && count > 0) {
                int left = GetStreamLength(chunk) - TellStream(chunk);
                // Bounds the reserve by the data present: a count of 5000 with 100 bytes left
                // becomes 100 / 32 = 3.
                if (count > left / kJumpSegmentBytes)
                    count = left / kJumpSegmentBytes;
                jumps.reserve((size_t)count);
                for (int i = 0; i < count; ++i) {
                    CJumpSegment jump;
                    if (!ReadDouble(chunk, &jump.x1) || !ReadDouble(chunk, &jump.y1) || !ReadDouble(chunk, &jump.x2) ||
                        !ReadDouble(chunk, &jump.y2))
                        break;
                    jumps.push_back(jump);
                }
            }
        }
        CloseStream(chunk);
    }
    return jumps;
}

std::vector<CJumpSegment> GetSavedJumpSegments(const CTavelDoc* document)
{
    if (!document || !document->GetKeptChunks().Has(DOC_TAG_MACHINE_STITCHES))
        return {};
    // The kept chunk is written out whole and its body read back as the
    // collector's own chunk list.
    CStream* stream = OpenStream(nullptr, kJumpMemoryStream, FALSE);
    if (!stream)
        return {};
    std::vector<CJumpSegment> jumps;
    document->GetKeptChunks().Write(stream, DOC_TAG_MACHINE_STITCHES, FALSE);
    WriteEndOfChunks(stream);
    // Writing leaves the position behind the data, so reading has to start again from the front.
    RewindStream(stream);
    CStream* body = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &body, &tag)) {
        if (tag == DOC_TAG_MACHINE_STITCHES)
            jumps = ReadJumpSegments(body);
        CloseStream(body);
    }
    CloseStream(stream);
    return jumps;
}
