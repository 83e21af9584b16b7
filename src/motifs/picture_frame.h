// CPictureFrame: the least of a frames-library entry that the framing
// settings hold: the picture file's bytes, its extension and the width of
// the moulding in inches. Drawing comes with the frames library.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <cstddef>
#include <vector>

struct CStream;

constexpr int PICTURE_FRAME_TAG_OLD_PATH = 2863;
constexpr int PICTURE_FRAME_TAG_WIDTH = 2864;
constexpr int PICTURE_FRAME_TAG_IMAGE = 2865;

// The largest picture file a frame takes from a file the user chose.
constexpr std::size_t kMaxFramePictureBytes = 32u << 20;

class CPictureFrame {
public:
    CPictureFrame() = default;

    // An image and a width above 0.
    BOOL IsValid() const { return !m_image.empty() && m_width > 0; }
    BOOL HasImage() const { return !m_image.empty(); }
    double GetWidth() const { return m_width; }
    void SetWidth(double width) { m_width = width; }
    const CString& GetExtension() const { return m_extension; }
    const std::vector<BYTE>& GetImage() const { return m_image; }
    void SetImage(const BYTE* bytes, int count, const CString& extension);

    // Keeps the bytes of the picture file the user chose; a file that
    // cannot be read, is no regular file or is larger than
    // kMaxFramePictureBytes leaves no image.
    void SetFromFile(const CString& path);

    // Chunks 2864 and (with an image) 2865, then the end marker.
    BOOL Save(CStream* stream) const;
    // The picture comes only from the bytes the stream holds: the path an
    // older frame record names is never opened, since whoever wrote the
    // file chose it, not the user reading it.
    BOOL Load(CStream* stream);

private:
    std::vector<BYTE> m_image;
    CString m_extension;
    double m_width = 1.0;
};
