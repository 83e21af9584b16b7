/*
 * Packs bytes into count and value pairs and unpacks them from memory or a stream. RleDecode
 * passes bytes that lie in memory to RleDecodeBytes and then moves the stream to where that
 * stopped; other streams are read a byte at a time. RleDecodeChecked compares stream positions
 * around a decode, so both paths must leave the stream just after the last pair used.
 */
#include "document/rle.h"

#include "foundation/streams.h"

#include <algorithm>
#include <cstring>

int RleEncode(const BYTE* source, BYTE* target, unsigned length)
{
    if (length == 0)
        return 0;
    int out = 0;
    BYTE previous = source[0];
    int count = 1;
    for (unsigned i = 1; i < length; ++i) {
        // The cap splits long runs: 300 equal bytes become (254, v) and (46, v).
        if (count < 254 && source[i] == previous) {
            ++count;
            continue;
        }
        target[out++] = (BYTE)count;
        target[out++] = previous;
        previous = source[i];
        count = 1;
    }
    // The last run is still open when the loop ends, so AAB gives (2, A), (1, B).
    target[out++] = (BYTE)count;
    target[out++] = previous;
    return out;
}

bool RleDecodeBytes(const BYTE* data, size_t size, size_t* at, BYTE* target, size_t length, size_t* produced)
{
    size_t made = 0;
    size_t i = *at;
    bool whole = true;
    while (made < length) {
        // The first test guards the unsigned subtraction, which would wrap for a start beyond
        // size.
        if (i >= size || size - i < 2) {
            i = size > i ? size : i;
            whole = false;
            break;
        }
        const size_t run = std::min<size_t>(data[i], length - made);
        std::memset(target + made, data[i + 1], run);
        made += run;
        // The whole pair is consumed even when its run was clipped or its count is 0.
        i += 2;
    }
    *at = i;
    if (produced)
        *produced = made;
    return whole;
}

BOOL RleDecode(CStream* stream, BYTE* target, unsigned length, unsigned* produced)
{
    if (produced)
        *produced = 0;
    // The bytes of a memory or chunk stream are unpacked where they lie.
    int size = 0;
    if (const BYTE* bytes = GetStreamBytes(stream, &size)) {
        const int position = TellStream(stream);
        if (position >= size)
            return length == 0;
        size_t at = (size_t)position;
        size_t made = 0;
        const bool ok = RleDecodeBytes(bytes, (size_t)size, &at, target, length, &made);
        SeekStream(stream, (int)at);
        if (produced)
            *produced = (unsigned)made;
        return ok;
    }
    unsigned made = 0;
    while (made < length) {
        BYTE count = 0;
        BYTE value = 0;
        if (ReadBytes(stream, &count, 1) != 1 || ReadBytes(stream, &value, 1) != 1)
            break;
        // The rest of a run longer than the target is dropped.
        unsigned run = std::min<unsigned>(count, length - made);
        std::memset(target + made, value, run);
        made += run;
    }
    if (produced)
        *produced = made;
    return made == length ? TRUE : FALSE;
}

BOOL RleDecodeChecked(CStream* stream, BYTE* target, unsigned length, int packed)
{
    int start = TellStream(stream);
    if (!RleDecode(stream, target, length))
        return FALSE;
    return TellStream(stream) - start == packed;
}
