/*
 * Reads a file through one 64 KB buffer: ReadByte and Read take bytes from it and
 * RefillAndReadByte loads the next stretch when it runs out. The handle's own position stays at
 * m_bufferStart + m_filled, while the caller's position is m_bufferStart + m_next.
 * NamePictureDesign stands apart and labels the active document after an import.
 */
#include "image/picture_file.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "image/picture_readers.h"

#include "platform/base/files.h"
#include "shell/program_files.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kBufferSize = 65536;

} // namespace

BOOL CPictureFile::Open(const char* path)
{
    Close();
    m_handle = OpenFileHandle(path, TRUE);
    if (m_handle < 0)
        return FALSE;
    // The size is found by seeking to the end, so the handle has to go back to 0 before the first
    // refill. A failed seek counts as size 0, and Seek then accepts only position 0.
    long end = crt_lseek(m_handle, 0, CRT_SEEK_END);
    m_size = end < 0 ? 0 : end;
    crt_lseek(m_handle, 0, CRT_SEEK_SET);
    m_buffer.resize(kBufferSize);
    m_bufferStart = 0;
    m_next = m_filled = 0;
    return TRUE;
}

void CPictureFile::Close()
{
    if (m_handle >= 0)
        crt_close(m_handle);
    m_handle = -1;
    m_size = 0;
    m_bufferStart = 0;
    m_next = m_filled = 0;
}

int CPictureFile::RefillAndReadByte()
{
    if (m_handle < 0)
        return -1;
    // The old buffer's length is added before m_filled is replaced, which keeps Tell right, even
    // on repeated calls at the end of the file.
    m_bufferStart += m_filled;
    m_next = 0;
    int got = crt_read(m_handle, m_buffer.data(), kBufferSize);
    m_filled = got > 0 ? got : 0;
    if (m_filled == 0)
        return -1;
    return m_buffer[(size_t)m_next++];
}

int CPictureFile::Read(void* buffer, int count)
{
    BYTE* out = (BYTE*)buffer;
    int done = 0;
    while (done < count) {
        if (m_next >= m_filled) {
            int c = RefillAndReadByte();
            if (c < 0)
                break;
            out[done++] = (BYTE)c;
            continue;
        }
        int take = std::min(count - done, m_filled - m_next);
        std::memcpy(out + done, m_buffer.data() + m_next, (size_t)take);
        m_next += take;
        done += take;
    }
    return done;
}

BOOL CPictureFile::Seek(long position)
{
    if (m_handle < 0 || position < 0 || position > m_size)
        return FALSE;
    // The position just past the buffer counts as inside: m_next then equals m_filled and the next
    // read refills from there.
    if (position >= m_bufferStart && position <= m_bufferStart + m_filled) {
        m_next = (int)(position - m_bufferStart);
        return TRUE;
    }
    if (crt_lseek(m_handle, position, CRT_SEEK_SET) != position)
        return FALSE;
    m_bufferStart = position;
    m_next = m_filled = 0;
    return TRUE;
}

void NamePictureDesign(const char* picturePath)
{
    // The design is named by the picture it came from until the user saves
    // it: its first save asks for a design file's name, so that the
    // picture, the user's own file, is never written over.
    SetActiveDocumentPath(picturePath ? picturePath : "");
    if (CTavelDoc* document = GetActiveDocument())
        document->SetNeedsSaveAs(TRUE);
    SetActiveDocumentChanged(TRUE);
}
