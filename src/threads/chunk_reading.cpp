/*
 * Limits item counts read from a stream to what its remaining bytes can hold.
 */
#include "threads/chunk_reading.h"

#include "foundation/streams.h"

int RemainingStreamBytes(CStream* stream)
{
    int remaining = GetStreamLength(stream) - TellStream(stream);
    return remaining > 0 ? remaining : 0;
}

int ReadBoundedCount(CStream* stream, int itemSize)
{
    int count = 0;
    if (!ReadInt(stream, &count) || count < 0)
        return 0;
    // With 10 bytes left after the count and 4-byte items, 1000 becomes 2.
    if (itemSize > 0 && count > RemainingStreamBytes(stream) / itemSize)
        count = RemainingStreamBytes(stream) / itemSize;
    return count;
}
