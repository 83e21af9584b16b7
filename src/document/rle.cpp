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
        if (count < 254 && source[i] == previous) {
            ++count;
            continue;
        }
        target[out++] = (BYTE)count;
        target[out++] = previous;
        previous = source[i];
        count = 1;
    }
    target[out++] = (BYTE)count;
    target[out++] = previous;
    return out;
}

bool RleDecodeBytes(const BYTE* data, size_t size, size_t* at, BYTE* target, size_t length)
{
    size_t produced = 0;
    size_t i = *at;
    while (produced < length) {
        if (i >= size || size - i < 2) {
            *at = size > i ? size : i;
            return false;
        }
        const size_t run = std::min<size_t>(data[i], length - produced);
        std::memset(target + produced, data[i + 1], run);
        produced += run;
        i += 2;
    }
    *at = i;
    return true;
}

BOOL RleDecode(CStream* stream, BYTE* target, unsigned length)
{
    // The bytes of a memory or chunk stream are unpacked where they lie.
    int size = 0;
    if (const BYTE* bytes = GetStreamBytes(stream, &size)) {
        const int position = TellStream(stream);
        if (position >= size)
            return length == 0;
        size_t at = (size_t)position;
        const bool ok = RleDecodeBytes(bytes, (size_t)size, &at, target, length);
        SeekStream(stream, (int)at);
        return ok;
    }
    unsigned produced = 0;
    while (produced < length) {
        BYTE count = 0;
        BYTE value = 0;
        if (ReadBytes(stream, &count, 1) != 1 || ReadBytes(stream, &value, 1) != 1)
            return FALSE;
        // The rest of a run longer than the target is dropped.
        unsigned run = std::min<unsigned>(count, length - produced);
        std::memset(target + produced, value, run);
        produced += run;
    }
    return TRUE;
}

BOOL RleDecodeChecked(CStream* stream, BYTE* target, unsigned length, int packed)
{
    int start = TellStream(stream);
    if (!RleDecode(stream, target, length))
        return FALSE;
    return TellStream(stream) - start == packed;
}
