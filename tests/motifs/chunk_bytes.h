// Hand-built chunk lists: little-endian fields appended one after another,
// for the literal bytes the motif tests expect and the damaged files they
// feed to the readers.
#pragma once

#include "platform/base/windows_types.h"

#include <cstring>
#include <vector>

struct ChunkBytes {
    std::vector<BYTE> data;
    ChunkBytes& Int(int v)
    {
        for (int i = 0; i < 4; i++)
            data.push_back((BYTE)(v >> (8 * i)));
        return *this;
    }
    ChunkBytes& Short(int v)
    {
        data.push_back((BYTE)v);
        data.push_back((BYTE)(v >> 8));
        return *this;
    }
    ChunkBytes& Double(double v)
    {
        BYTE raw[8];
        std::memcpy(raw, &v, 8);
        data.insert(data.end(), raw, raw + 8);
        return *this;
    }
    ChunkBytes& Raw(const std::vector<BYTE>& raw)
    {
        data.insert(data.end(), raw.begin(), raw.end());
        return *this;
    }
};
