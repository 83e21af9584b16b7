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

BOOL RleDecode(CStream* stream, BYTE* target, unsigned length)
{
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
