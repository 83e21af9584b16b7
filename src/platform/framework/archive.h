// The framework's archive: an object's Serialize writes its values to a
// storing archive and reads them back from a loading one, through a
// buffer over a file. Values are little-endian; a string is its length
// (one byte below 255, else 255 and a 16-bit length, else 255, 0xFFFF and
// a 32-bit length) followed by its characters.
//
// Reading past the end of the file, or a string longer than what remains,
// gives zeros (an empty string) and marks the archive as short; the
// caller asks IsShort afterwards instead of trusting the values.
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>
#include <vector>

class CDocument;
class CFile;
class CString;

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096);
    // A storing archive writes what its buffer holds, unless it was
    // closed, aborted or made with bNoFlushOnDelete.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_loading ? TRUE : FALSE; }
    BOOL IsStoring() const { return m_loading ? FALSE : TRUE; }
    CFile* GetFile() const { return m_file; }
    BOOL IsShort() const { return m_short ? TRUE : FALSE; }

    // The bytes read; fewer than asked marks the archive as short.
    UINT Read(void* buffer, UINT count);
    void Write(const void* data, UINT count);
    // A storing archive hands its buffer to the file.
    void Flush();
    // Flushes and detaches from the file.
    void Close();
    // Detaches from the file without writing the buffer.
    void Abort();

    CArchive& operator<<(BYTE value);
    CArchive& operator<<(WORD value);
    CArchive& operator<<(short value);
    CArchive& operator<<(int value);
    CArchive& operator<<(UINT value);
    CArchive& operator<<(float value);
    CArchive& operator<<(double value);
    CArchive& operator<<(const CString& text);

    CArchive& operator>>(BYTE& value);
    CArchive& operator>>(WORD& value);
    CArchive& operator>>(short& value);
    CArchive& operator>>(int& value);
    CArchive& operator>>(UINT& value);
    CArchive& operator>>(float& value);
    CArchive& operator>>(double& value);
    CArchive& operator>>(CString& text);

    // The document the serialised objects belong to.
    CDocument* m_pDocument = nullptr;

private:
    // Bytes left to read: in the buffer and in the file after it.
    size_t Remaining() const;
    template <class T>
    void Put(T value);
    template <class T>
    T Get();

    CFile* m_file;
    bool m_loading;
    bool m_flushOnDelete;
    bool m_short = false;
    size_t m_bufferSize;
    std::vector<BYTE> m_buffer;
    size_t m_next = 0; // the next byte of the buffer to read
};
