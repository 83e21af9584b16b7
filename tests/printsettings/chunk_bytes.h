// Expected chunk lists assembled by hand from their documented layout:
// little-endian integers, IEEE doubles, counted strings, and chunks of a
// 4-byte tag and a 4-byte length.
#pragma once

#include "platform/base/windows_types.h"
#include "support/memory_stream.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

inline void PutInt(Bytes& out, long long value)
{
    const unsigned v = (unsigned)value;
    for (int i = 0; i < 4; ++i)
        out.push_back((BYTE)(v >> (8 * i)));
}

inline void PutDouble(Bytes& out, double value)
{
    BYTE raw[8];
    std::memcpy(raw, &value, 8);
    out.insert(out.end(), raw, raw + 8);
}

inline void PutString(Bytes& out, const std::string& text)
{
    out.push_back((BYTE)(text.size() & 0xFF));
    out.push_back((BYTE)(text.size() >> 8));
    out.insert(out.end(), text.begin(), text.end());
}

inline void PutChunk(Bytes& out, int tag, const Bytes& body)
{
    PutInt(out, tag);
    PutInt(out, (long long)body.size());
    out.insert(out.end(), body.begin(), body.end());
}

inline Bytes Ints(std::initializer_list<long long> values)
{
    Bytes out;
    for (long long v : values)
        PutInt(out, v);
    return out;
}

inline Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline Bytes EndMarker()
{
    return Ints({-1});
}

// What an object's Save writes, and its Load over given bytes.
template <class T>
Bytes SavedBytes(const T& object)
{
    MemoryStream stream;
    object.Save(stream.stream);
    return stream.Bytes();
}

template <class T>
void LoadBytes(T& object, const Bytes& bytes)
{
    MemoryStream stream(bytes);
    object.Load(stream.stream);
}
