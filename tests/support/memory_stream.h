// A memory stream for the duration of a test: empty, or filled with bytes
// and rewound; its whole content as bytes.
#pragma once

#include "foundation/streams.h"

#include <vector>

struct MemoryStream {
    MemoryStream() : stream(OpenStream(nullptr, 65, FALSE)) {}
    explicit MemoryStream(const std::vector<BYTE>& bytes) : MemoryStream() { Replace(bytes); }
    ~MemoryStream() { CloseStream(stream); }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    std::vector<BYTE> Bytes()
    {
        std::vector<BYTE> bytes((size_t)GetStreamLength(stream));
        ReadBytesAt(stream, 0, bytes.data(), (int)bytes.size());
        return bytes;
    }
    // The content becomes the bytes, read from the start.
    void Replace(const std::vector<BYTE>& bytes)
    {
        SetStreamSize(stream, 0);
        if (!bytes.empty())
            WriteBytesAt(stream, 0, bytes.data(), (int)bytes.size());
        RewindStream(stream);
    }

    CStream* stream;
};
