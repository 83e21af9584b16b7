/*
 * Fills a frame's picture from memory or from a chosen file, and moves the frame to and from a
 * stream as tagged chunks. Save writes width and extension in one chunk and the image bytes in
 * another, and Load dispatches on the tag, so the chunks may come in either order.
 */
#include "motifs/picture_frame.h"

#include "foundation/streams.h"
#include "platform/base/files.h"

void CPictureFrame::SetImage(const BYTE* bytes, int count, const CString& extension)
{
    // A negative count is treated as 0 and leaves an empty image.
    m_image.assign(bytes, bytes + (count > 0 ? count : 0));
    m_extension = extension;
}

void CPictureFrame::SetFromFile(const CString& path)
{
    m_image.clear();
    const int dot = path.ReverseFind('.');
    // Only the part after the last dot is kept, without the dot: "oak.dark.bmp" gives "bmp".
    if (dot >= 0)
        m_extension = path.Mid(dot + 1);
    if (!ReadRegularFile(path, kMaxFramePictureBytes, &m_image))
        m_image.clear();
}

BOOL CPictureFrame::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, PICTURE_FRAME_TAG_WIDTH);
        WriteDouble(stream, m_width);
        WriteString(stream, m_extension);
    }
    if (!m_image.empty()) {
        CChunkWriter chunk(stream, PICTURE_FRAME_TAG_IMAGE);
        WriteInt(stream, (int)m_image.size());
        WriteBytes(stream, m_image.data(), (int)m_image.size());
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CPictureFrame::Load(CStream* stream)
{
    // Cleared first, so that a stream without an image chunk does not leave the previous picture
    // in place.
    m_image.clear();
    ForEachChunk(stream, [&](int tag, CStream* body) {
        switch (tag) {
        case PICTURE_FRAME_TAG_WIDTH:
            ReadDouble(body, &m_width);
            ReadString(body, m_extension);
            break;
        case PICTURE_FRAME_TAG_IMAGE: {
            // The length comes from the file: no more than the chunk holds.
            int length = 0;
            if (ReadInt(body, &length) && length > 0 && length <= GetStreamLength(body) - TellStream(body)) {
                m_image.resize((size_t)length);
                ReadBytes(body, m_image.data(), length);
            }
            break;
        }
        case PICTURE_FRAME_TAG_OLD_PATH: {
            // The path is skipped, not opened; a frame of this older form
            // has its picture only when a picture chunk comes with it.
            CString path;
            ReadString(body, path);
            ReadDouble(body, &m_width);
            break;
        }
        default:
            break;
        }
    });
    return TRUE;
}
