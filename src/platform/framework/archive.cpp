/*
 * Moves values and strings between memory and a file through one byte buffer, in a direction fixed
 * at construction. When storing, values gather in the buffer and go to the file once it is full,
 * flushed or closed. When loading, the buffer is refilled in blocks and m_next marks how far it
 * has been consumed. Running out of data sets m_short, which is not reset, so a caller can read a
 * whole object and check once at the end.
 */
#include "platform/framework/archive.h"

#include "platform/base/cstring.h"
#include "platform/framework/memory_file.h"

#include <algorithm>
#include <cstring>
#include <string>

CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : m_file(file), m_loading((mode & load) != 0), m_flushOnDelete((mode & bNoFlushOnDelete) == 0),
      m_bufferSize(bufferSize > 0 ? (size_t)bufferSize : 4096)
{
    m_buffer.reserve(m_bufferSize);
}

CArchive::~CArchive()
{
    // The flag withholds just the tail still in the buffer; blocks written earlier, when the
    // buffer filled, are already in the file.
    if (m_flushOnDelete)
        Flush();
}

void CArchive::Flush()
{
    if (!m_file || m_loading || m_buffer.empty())
        return;
    m_file->Write(m_buffer.data(), (UINT)m_buffer.size());
    m_buffer.clear();
}

void CArchive::Close()
{
    Flush();
    m_file = nullptr;
}

void CArchive::Abort()
{
    // With the buffer empty and the file detached, the destructor of a storing archive has nothing
    // left to write.
    m_buffer.clear();
    m_file = nullptr;
}

// Loading reads ahead, so the file position is past the archive's own position. The unread part of
// the buffer has to be added to what the file still holds.
size_t CArchive::Remaining() const
{
    size_t inFile = 0;
    if (m_file && m_file->GetLength() > m_file->GetPosition())
        inFile = m_file->GetLength() - m_file->GetPosition();
    return (m_buffer.size() - m_next) + inFile;
}

UINT CArchive::Read(void* buffer, UINT count)
{
    if (!m_loading || !buffer)
        return 0;
    BYTE* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    // A request may span several refills: 5000 bytes with an empty 4096-byte buffer take 4096 and
    // then 904 from the next block.
    while (done < count) {
        if (m_next == m_buffer.size()) {
            m_buffer.resize(m_bufferSize);
            const UINT got = m_file ? m_file->Read(m_buffer.data(), (UINT)m_bufferSize) : 0;
            m_buffer.resize(got);
            m_next = 0;
            // The buffer is now empty with m_next at 0, so Remaining still subtracts correctly and
            // a later read simply tries the file again.
            if (got == 0)
                break;
        }
        const size_t n = std::min<size_t>(count - done, m_buffer.size() - m_next);
        std::memcpy(out + done, m_buffer.data() + m_next, n);
        m_next += n;
        done += (UINT)n;
    }
    if (done < count)
        m_short = true;
    return done;
}

void CArchive::Write(const void* data, UINT count)
{
    if (m_loading || !data)
        return;
    const BYTE* in = static_cast<const BYTE*>(data);
    // The data is appended whole before the size check, so the buffer may exceed m_bufferSize for
    // a moment, and a large write reaches the file in order as one block.
    m_buffer.insert(m_buffer.end(), in, in + count);
    if (m_buffer.size() >= m_bufferSize)
        Flush();
}

// Copies the value's bytes as they lie in memory, so the width of T is part of the file format:
// changing an operand's type changes the layout.
template <class T>
void CArchive::Put(T value)
{
    BYTE bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    Write(bytes, sizeof(T));
}

template <class T>
T CArchive::Get()
{
    // Zeroed first because Read may fill just part of it: with the bytes 34 12 left, an int comes
    // out as 0x1234 on a little-endian machine.
    BYTE bytes[sizeof(T)] = {};
    Read(bytes, sizeof(T));
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

CArchive& CArchive::operator<<(BYTE value) { Put(value); return *this; }
CArchive& CArchive::operator<<(WORD value) { Put(value); return *this; }
CArchive& CArchive::operator<<(short value) { Put(value); return *this; }
CArchive& CArchive::operator<<(int value) { Put(value); return *this; }
CArchive& CArchive::operator<<(UINT value) { Put(value); return *this; }
CArchive& CArchive::operator<<(float value) { Put(value); return *this; }
CArchive& CArchive::operator<<(double value) { Put(value); return *this; }

CArchive& CArchive::operator>>(BYTE& value) { value = Get<BYTE>(); return *this; }
CArchive& CArchive::operator>>(WORD& value) { value = Get<WORD>(); return *this; }
CArchive& CArchive::operator>>(short& value) { value = Get<short>(); return *this; }
CArchive& CArchive::operator>>(int& value) { value = Get<int>(); return *this; }
CArchive& CArchive::operator>>(UINT& value) { value = Get<UINT>(); return *this; }
CArchive& CArchive::operator>>(float& value) { value = Get<float>(); return *this; }
CArchive& CArchive::operator>>(double& value) { value = Get<double>(); return *this; }

CArchive& CArchive::operator<<(const CString& text)
{
    const DWORD length = (DWORD)text.GetLength();
    if (length < 0xFF) {
        Put((BYTE)length);
    } else {
        Put((BYTE)0xFF);
        // 0xFFFE itself takes the 32-bit form, since the reader treats that 16-bit value as a
        // marker. A length of 300 is stored as FF 2C 01, and 255 as FF FF 00.
        if (length < 0xFFFE) {
            Put((WORD)length);
        } else {
            Put((WORD)0xFFFF);
            Put(length);
        }
    }
    Write(text.GetString(), length);
    return *this;
}

CArchive& CArchive::operator>>(CString& text)
{
    text.Empty();
    DWORD length = Get<BYTE>();
    if (length == 0xFF) {
        length = Get<WORD>();
        if (length == 0xFFFF)
            length = Get<DWORD>();
        // 0xFFFE announces wide characters, 0xFFFFFFFF a 64-bit length:
        // neither is written by this program.
        else if (length == 0xFFFE)
            m_short = true;
        if (length == 0xFFFFFFFF)
            m_short = true;
    }
    // This also catches a length cut off by the end of the data, and a shortage from an earlier
    // read: after one, strings come back empty.
    if (m_short)
        return *this;
    // A length beyond the data is damage: nothing is allocated for it.
    if (length > Remaining()) {
        m_short = true;
        return *this;
    }
    std::string characters(length, '\0');
    Read(characters.data(), length);
    text = CString(characters);
    return *this;
}
