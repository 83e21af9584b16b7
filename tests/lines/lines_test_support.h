// Helpers of the lines tests: memory streams, byte building and an active
// design for the code that asks the active document.
#pragma once

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"

#include <cstddef>
#include <vector>

using ByteVector = std::vector<BYTE>;

// A new memory stream holding the bytes, rewound.
inline CStream* StreamHolding(const ByteVector& bytes)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    if (!bytes.empty())
        WriteBytes(stream, bytes.data(), (int)bytes.size());
    SeekStream(stream, 0);
    return stream;
}

// Everything written to a stream, which is rewound.
inline ByteVector AllBytes(CStream* stream)
{
    ByteVector bytes((std::size_t)GetStreamLength(stream));
    SeekStream(stream, 0);
    if (!bytes.empty())
        ReadBytes(stream, bytes.data(), (int)bytes.size());
    SeekStream(stream, 0);
    return bytes;
}

// Little-endian values appended to a byte vector.
inline void PutValue(ByteVector& out, long long v, int size)
{
    for (int i = 0; i < size; i++)
        out.push_back((BYTE)((unsigned long long)v >> (8 * i)));
}
inline void PutInt(ByteVector& out, int v) { PutValue(out, v, 4); }
inline void PutChunk(ByteVector& out, int tag, const ByteVector& body)
{
    PutInt(out, tag);
    PutInt(out, (int)body.size());
    out.insert(out.end(), body.begin(), body.end());
}

// The bytes an object's Save writes.
template <class T>
ByteVector SavedBytes(const T& object)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    object.Save(stream);
    ByteVector bytes = AllBytes(stream);
    CloseStream(stream);
    return bytes;
}

// Loads an object from bytes.
template <class T>
void LoadFrom(T& object, const ByteVector& bytes)
{
    CStream* stream = StreamHolding(bytes);
    object.Load(stream);
    CloseStream(stream);
}

// A document made the active one for the lifetime of the object.
class ActiveTestDesign {
public:
    explicit ActiveTestDesign(int type = 1, int width = 1, int height = 1)
    {
        m_document.SetDesignType(type);
        m_document.AllocateGrid(width, height);
        // A new design starts unchanged; changing its type marks it.
        m_document.SetChanged(FALSE);
        SetActiveDocument(&m_document);
    }
    ~ActiveTestDesign() { SetActiveDocument(nullptr); }
    CTavelDoc& Document() { return m_document; }

private:
    CTavelDoc m_document;
};
