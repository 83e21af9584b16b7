#include "platform/imaging/imaging_control.h"

#include "platform/base/files.h"
#include "platform/base/internal/magick_init.h"
#include "platform/base/paths.h"
#include "platform/base/replacing_file.h"
#include "platform/imaging/internal/imaging_picture.h"
#include "platform/imaging/picture_file_parts.h"

#include <Magick++.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <strings.h>

namespace {

// Picture files larger than this are not read whole into memory.
constexpr size_t kMaxPictureFileBytes = 512u * 1024 * 1024;
// A Photo CD picture says what it is 2048 bytes into the file.
constexpr size_t kPhotoCdMarkAt = 2048;
// The bytes a file's format is told from.
constexpr size_t kFormatHeadBytes = kPhotoCdMarkAt + 8;

bool EndsWithNoCase(const std::string& text, const char* ending)
{
    const size_t n = std::strlen(ending);
    return text.size() >= n && strncasecmp(text.c_str() + text.size() - n, ending, n) == 0;
}

// A Targa file has no mark of its own at its start: its header must
// describe a picture (a known image type, colour map and pixel depth, a
// size, rows not interleaved), and the file be named as Targa, so that no
// other file is taken for one.
bool IsTargaHead(const std::vector<BYTE>& b, const std::string& name)
{
    if (b.size() < 18 || !(EndsWithNoCase(name, ".tga") || EndsWithNoCase(name, ".vda") ||
                           EndsWithNoCase(name, ".icb") || EndsWithNoCase(name, ".vst")))
        return false;
    const int mapType = b[1], imageType = b[2], mapEntryBits = b[7], depth = b[16];
    const int width = b[12] | b[13] << 8, height = b[14] | b[15] << 8;
    const bool mapped = imageType == 1 || imageType == 9;
    const bool known = mapped || imageType == 2 || imageType == 3 || imageType == 10 || imageType == 11;
    if (!known || mapType > 1 || (mapped && mapType != 1) || width == 0 || height == 0 || (b[17] & 0xC0) != 0)
        return false;
    if (mapType == 1 && mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32)
        return false;
    return depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

// The coder for a file's first bytes (and, for Targa, its name); empty for
// a format the control does not read. Naming the coder keeps ImageMagick
// from choosing one by the file's name or from guessing at text formats.
std::string CoderOfFile(const std::vector<BYTE>& b, const std::string& name)
{
    auto starts = [&b](const char* magic, size_t n, size_t at = 0) {
        return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
    };
    if (starts("\x89PNG\r\n\x1a\n", 8))
        return "PNG";
    if (starts("\xff\xd8\xff", 3))
        return "JPEG";
    if (starts("GIF87a", 6) || starts("GIF89a", 6))
        return "GIF";
    if (starts("BM", 2))
        return "BMP";
    if (starts("II*\0", 4) || starts("MM\0*", 4))
        return "TIFF";
    if (starts("RIFF", 4) && starts("WEBP", 4, 8))
        return "WEBP";
    if (b.size() >= 128 && b[0] == 0x0a && b[1] <= 5 && b[2] == 1)
        return "PCX";
    if (starts("\xffWPC", 4))
        return "WPG";
    // A metafile with its placement header, or a plain one: type 1 or 2,
    // a header of 9 words, version 1 or 3.
    if (starts("\xd7\xcd\xc6\x9a", 4) || starts("\x01\0\x09\0\0\x03", 6) || starts("\x02\0\x09\0\0\x03", 6) ||
        starts("\x01\0\x09\0\0\x01", 6) || starts("\x02\0\x09\0\0\x01", 6))
        return "WMF";
    if (starts("PCD_IPI", 7, kPhotoCdMarkAt))
        return "PCD";
    if (IsTargaHead(b, name))
        return "TGA";
    return std::string();
}

void MagickFromPicture(const ImagingPicture& picture, Magick::Image& image)
{
    image.read((size_t)picture.width, (size_t)picture.height, "RGB", Magick::CharPixel, picture.rgb.data());
    image.type(Magick::TrueColorType);
}

void PictureFromMagick(Magick::Image& image, ImagingPicture& picture)
{
    // Transparent parts of a picture are shown on white, as on paper.
    if (image.matte()) {
        Magick::Image flat(Magick::Geometry(image.columns(), image.rows()), Magick::Color("white"));
        flat.composite(image, 0, 0, Magick::OverCompositeOp);
        image = flat;
    }
    picture.width = (int)image.columns();
    picture.height = (int)image.rows();
    picture.rgb.assign((size_t)picture.width * picture.height * 3, 0);
    image.write(0, 0, image.columns(), image.rows(), "RGB", Magick::CharPixel, picture.rgb.data());
}

// Runs an ImageMagick operation on the picture; IMAGING_FILE_ERROR when it
// throws.
template <class Operation>
int ApplyMagick(ImagingPicture* picture, Operation operation)
{
    if (!picture || picture->width <= 0)
        return IMAGING_NO_PICTURE;
    EnsureImageMagickReady();
    try {
        Magick::Image image;
        MagickFromPicture(*picture, image);
        operation(image);
        image.page(Magick::Geometry(0, 0, 0, 0));
        PictureFromMagick(image, *picture);
        picture->bits = 24;
    } catch (const std::exception&) {
        return IMAGING_FILE_ERROR;
    }
    return 0;
}

bool IsAdjustmentInRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

CLead::CLead() = default;
CLead::~CLead() = default;

template <class Operation>
int CLead::ChangePicture(Operation operation)
{
    const int result = ApplyMagick(m_picture.get(), operation);
    if (result == 0)
        Touch();
    return result;
}

template <class Operation>
int CLead::AdjustPicture(int amount, Operation operation)
{
    if (!IsAdjustmentInRange(amount, -1000, 1000))
        return IMAGING_BAD_ARGUMENT;
    return ChangePicture(operation);
}

BOOL CLead::HasPicture() const
{
    return m_picture && m_picture->width > 0 && m_picture->height > 0;
}

double CLead::GetBitmapWidth() const
{
    return HasPicture() ? m_picture->width : 0;
}

double CLead::GetBitmapHeight() const
{
    return HasPicture() ? m_picture->height : 0;
}

short CLead::GetBitsPerPixel() const
{
    return HasPicture() ? (short)m_picture->bits : 0;
}

void CLead::CopyPictureFrom(const CLead& source)
{
    if (&source == this)
        return;
    if (source.HasPicture())
        m_picture = std::make_unique<ImagingPicture>(*source.m_picture);
    else
        m_picture.reset();
    m_hasRegion = source.m_hasRegion;
    std::copy(std::begin(source.m_region), std::end(source.m_region), m_region);
    Touch();
}

void CLead::ClearPicture()
{
    m_picture.reset();
    m_hasRegion = FALSE;
    Touch();
}

BOOL CLead::CanBeMade()
{
    EnsureImageMagickReady();
    for (const char* coder : {"PNG", "JPEG", "BMP", "TIFF", "GIF"}) {
        if (!MagickCore::IsRightsAuthorized(MagickCore::CoderPolicyDomain, MagickCore::ReadPolicyRights, coder))
            continue;
        try {
            if (Magick::CoderInfo(coder).isReadable())
                return TRUE;
        } catch (const std::exception&) {
        }
    }
    return FALSE;
}

BOOL CLead::IsPictureFile(const char* path)
{
    const int fd = path ? crt_open(path, CRT_O_RDONLY | CRT_O_BINARY) : -1;
    if (fd < 0)
        return FALSE;
    std::vector<BYTE> head(kFormatHeadBytes);
    size_t got = 0;
    while (got < head.size()) {
        const int n = crt_read(fd, head.data() + got, (unsigned)(head.size() - got));
        if (n <= 0)
            break;
        got += (size_t)n;
    }
    crt_close(fd);
    head.resize(got);
    return CoderOfFile(head, path).empty() ? FALSE : TRUE;
}

namespace {

// A picture decoded on a thread of its own: what the thread made, shared
// with a caller that may have stopped waiting for it.
struct PictureDecoding {
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    int result = IMAGING_FILE_ERROR;
    std::unique_ptr<ImagingPicture> picture;
};

// Decodings the callers stopped waiting for run on to their end; the
// process waits for them before ImageMagick is taken down at its exit.
std::mutex g_droppedLock;
std::vector<std::thread>& DroppedDecodings()
{
    static std::vector<std::thread> threads;
    return threads;
}

void JoinDroppedDecodings()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> hold(g_droppedLock);
        threads.swap(DroppedDecodings());
    }
    for (std::thread& t : threads)
        if (t.joinable())
            t.join();
}

// The pixels of the file's bytes, read as the coder's first frame (or, for
// a Photo CD, its base size).
int DecodePicture(const std::vector<BYTE>& bytes, const std::string& coder, long long dataBytes,
                  std::unique_ptr<ImagingPicture>* out)
{
    try {
        Magick::Blob blob(bytes.data(), bytes.size());
        const bool oneFrame = coder != "PCD";
        Magick::Image image;
        image.magick(coder);
        if (oneFrame) {
            image.subImage(0);
            image.subRange(1);
        }
        image.read(blob);
        if (!IsPictureSizeWithinData((long long)image.columns() * (long long)image.rows(), dataBytes))
            return IMAGING_FILE_ERROR;
        // A Photo CD picture comes in its own colour space; the control
        // holds red, green and blue.
        if (image.colorSpace() == Magick::YCCColorspace)
            image.colorSpace(Magick::sRGBColorspace);
        int bits = 24;
        if (image.type() == Magick::BilevelType)
            bits = 1;
        else if (image.type() == Magick::GrayscaleType || image.classType() == Magick::PseudoClass)
            bits = 8;
        auto picture = std::make_unique<ImagingPicture>();
        PictureFromMagick(image, *picture);
        picture->bits = bits;
        *out = std::move(picture);
    } catch (const std::exception&) {
        return IMAGING_FILE_ERROR;
    }
    return 0;
}

} // namespace

int CLead::Load(const char* path)
{
    std::vector<BYTE> bytes;
    if (!path || !ReadRegularFile(path, kMaxPictureFileBytes, &bytes))
        return IMAGING_FILE_ERROR;
    const std::string coder = CoderOfFile(bytes, path);
    if (coder.empty())
        return IMAGING_FILE_ERROR;
    // A PNG's text is never shown, and its compressed form may inflate to
    // gigabytes before the first pixel.
    if (coder == "PNG")
        bytes = WithoutPngText(bytes);
    // The data a picture's size is held to: a TIFF's strips or tiles may all
    // point at the same few bytes, which count once.
    const long long dataBytes = coder == "TIFF" ? TiffPixelDataBytes(bytes) : (long long)bytes.size();
    EnsureImageMagickReady();
    // The list of dropped decodings is made before the join is set for the
    // exit, so that the join runs first: destroyed before it, the list
    // ended the program in std::terminate at exit after any stopped load.
    static std::once_flag joinAtExit;
    std::call_once(joinAtExit, [] {
        DroppedDecodings();
        std::atexit(JoinDroppedDecodings);
    });
    try {
        Magick::Blob blob(bytes.data(), bytes.size());
        // A chart is made of one picture: only the first frame or page is
        // read, and the size it declares is checked against the bound and
        // the file's data before its pixels are decoded.
        Magick::Image probe;
        // A Photo CD holds one picture at several sizes, chosen as its
        // frames are: left unchosen, the base size (768 x 512) is read.
        const bool oneFrame = coder != "PCD";
        probe.magick(coder);
        if (oneFrame) {
            probe.subImage(0);
            probe.subRange(1);
        }
        probe.ping(blob);
        const long long pixels = (long long)probe.columns() * (long long)probe.rows();
        if (!IsPictureSizeWithinData(pixels, dataBytes))
            return IMAGING_FILE_ERROR;
        // A metafile is drawn record by record: a few kilobytes of records
        // that each fill the picture would hold the program for minutes.
        if (coder == "WMF" && MetafileDrawingCost(bytes, pixels) > IMAGING_MAX_PAINTED_PIXELS + pixels)
            return IMAGING_PICTURE_TOO_COSTLY;
    } catch (const std::exception&) {
        return IMAGING_FILE_ERROR;
    }
    // The pixels are decoded off the caller's thread, so that the caller
    // can keep its windows alive and let the user stop waiting.
    auto decoding = std::make_shared<PictureDecoding>();
    std::thread worker([decoding, bytes = std::move(bytes), coder, dataBytes]() {
        std::unique_ptr<ImagingPicture> picture;
        const int result = DecodePicture(bytes, coder, dataBytes, &picture);
        std::lock_guard<std::mutex> hold(decoding->lock);
        decoding->result = result;
        decoding->picture = std::move(picture);
        decoding->done = true;
        decoding->finished.notify_all();
    });
    const auto started = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> hold(decoding->lock);
    while (!decoding->done) {
        if (m_loadWait) {
            const int waited = (int)std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - started)
                                   .count();
            hold.unlock();
            const bool goOn = m_loadWait(waited);
            hold.lock();
            if (!goOn && !decoding->done) {
                hold.unlock();
                std::lock_guard<std::mutex> keep(g_droppedLock);
                DroppedDecodings().push_back(std::move(worker));
                return IMAGING_LOAD_CANCELLED;
            }
            if (decoding->done)
                break;
        }
        decoding->finished.wait_for(hold, std::chrono::milliseconds(50));
    }
    hold.unlock();
    worker.join();
    if (decoding->result != 0)
        return decoding->result;
    m_picture = std::move(decoding->picture);
    m_hasRegion = FALSE;
    Touch();
    return 0;
}

int CLead::Save(const char* path, int format, int bits)
{
    if (!HasPicture())
        return IMAGING_NO_PICTURE;
    if (!path)
        return IMAGING_BAD_ARGUMENT;
    const char* coder = format == IMAGING_FORMAT_BMP    ? "BMP3"
                        : format == IMAGING_FORMAT_JPEG ? "JPEG"
                        : format == IMAGING_FORMAT_TIFF ? "TIFF"
                                                        : nullptr;
    if (!coder)
        return IMAGING_BAD_ARGUMENT;
    EnsureImageMagickReady();
    try {
        Magick::Image image;
        MagickFromPicture(*m_picture, image);
        image.magick(coder);
        if (bits <= 8 && format != IMAGING_FORMAT_JPEG) {
            image.quantizeColors(bits <= 1 ? 2 : (size_t)1 << bits);
            image.quantizeDither(false);
            image.quantize();
            image.type(bits <= 1 ? Magick::BilevelType : Magick::PaletteType);
        }
        if (format == IMAGING_FORMAT_JPEG)
            image.quality(90);
        Magick::Blob blob;
        image.write(&blob);
        // A new file takes the place of the one named only when whole: a
        // write that fails part-way leaves the picture there as it was.
        CReplacingFile file;
        if (!file.Open(path) || !file.Write(blob.data(), blob.length()) || !file.Commit())
            return IMAGING_FILE_ERROR;
    } catch (const std::exception&) {
        return IMAGING_FILE_ERROR;
    }
    return 0;
}

int CLead::SetPictureFromRgb(int width, int height, const BYTE* rgb, int bits)
{
    if (width <= 0 || height <= 0 || (long long)width * height > IMAGING_MAX_PIXELS || !rgb)
        return IMAGING_BAD_ARGUMENT;
    auto picture = std::make_unique<ImagingPicture>();
    picture->width = width;
    picture->height = height;
    picture->bits = bits == 1 || bits == 8 ? bits : 24;
    picture->rgb.assign(rgb, rgb + (size_t)width * height * 3);
    m_picture = std::move(picture);
    m_hasRegion = FALSE;
    Touch();
    return 0;
}

BOOL CLead::GetRowRgb(int y, BYTE* out) const
{
    if (!HasPicture() || y < 0 || y >= m_picture->height || !out)
        return FALSE;
    const size_t stride = (size_t)m_picture->width * 3;
    std::memcpy(out, m_picture->rgb.data() + stride * y, stride);
    return TRUE;
}

BOOL CLead::GetPixelsBgrx(std::vector<std::uint32_t>& out) const
{
    if (!HasPicture())
        return FALSE;
    const size_t count = (size_t)m_picture->width * m_picture->height;
    out.resize(count);
    const BYTE* p = m_picture->rgb.data();
    for (size_t i = 0; i < count; ++i, p += 3)
        out[i] = 0xff000000u | ((std::uint32_t)p[0] << 16) | ((std::uint32_t)p[1] << 8) | p[2];
    return TRUE;
}

int CLead::RotateQuarter(int hundredths)
{
    if (hundredths % 9000 != 0)
        return IMAGING_BAD_ARGUMENT;
    const int turns = ((hundredths / 9000) % 4 + 4) % 4;
    if (!HasPicture())
        return IMAGING_NO_PICTURE;
    if (turns == 0)
        return 0;
    // Quarter turns move bytes: no resampling, no colour change.
    const ImagingPicture& from = *m_picture;
    ImagingPicture to;
    to.bits = from.bits;
    to.width = turns == 2 ? from.width : from.height;
    to.height = turns == 2 ? from.height : from.width;
    to.rgb.resize(from.rgb.size());
    for (int y = 0; y < from.height; ++y)
        for (int x = 0; x < from.width; ++x) {
            int tx = x, ty = y;
            if (turns == 1) { // clockwise
                tx = from.height - 1 - y;
                ty = x;
            } else if (turns == 2) {
                tx = from.width - 1 - x;
                ty = from.height - 1 - y;
            } else {
                tx = y;
                ty = from.width - 1 - x;
            }
            std::memcpy(&to.rgb[((size_t)ty * to.width + tx) * 3], &from.rgb[((size_t)y * from.width + x) * 3], 3);
        }
    *m_picture = std::move(to);
    m_hasRegion = FALSE;
    Touch();
    return 0;
}

int CLead::Resize(int width, int height)
{
    if (width <= 0 || height <= 0 || (long long)width * height > IMAGING_MAX_PIXELS)
        return IMAGING_BAD_ARGUMENT;
    const int bits = HasPicture() ? m_picture->bits : 24;
    const int result = ApplyMagick(m_picture.get(), [width, height](Magick::Image& image) {
        Magick::Geometry size((size_t)width, (size_t)height);
        size.aspect(true);
        image.resize(size);
    });
    if (result == 0) {
        m_picture->bits = bits;
        m_hasRegion = FALSE;
        Touch();
    }
    return result;
}

int CLead::Trim(int left, int top, int width, int height)
{
    if (!HasPicture())
        return IMAGING_NO_PICTURE;
    // The rectangle is cut to the picture; nothing left of it is refused.
    const int l = std::max(left, 0), t = std::max(top, 0);
    const int r = std::min((long long)left + width, (long long)m_picture->width) > l
                      ? (int)std::min((long long)left + width, (long long)m_picture->width)
                      : l;
    const int b = std::min((long long)top + height, (long long)m_picture->height) > t
                      ? (int)std::min((long long)top + height, (long long)m_picture->height)
                      : t;
    if (r <= l || b <= t)
        return IMAGING_BAD_ARGUMENT;
    ImagingPicture to;
    to.bits = m_picture->bits;
    to.width = r - l;
    to.height = b - t;
    to.rgb.resize((size_t)to.width * to.height * 3);
    for (int y = 0; y < to.height; ++y)
        std::memcpy(&to.rgb[(size_t)y * to.width * 3], &m_picture->rgb[((size_t)(y + t) * m_picture->width + l) * 3],
                    (size_t)to.width * 3);
    *m_picture = std::move(to);
    m_hasRegion = FALSE;
    Touch();
    return 0;
}

int CLead::Despeckle(int size)
{
    if (size != 3 && size != 5 && size != 7)
        return IMAGING_BAD_ARGUMENT;
    return ChangePicture([size](Magick::Image& image) { image.medianFilter((size - 1) / 2.0); });
}

int CLead::AutoContrast()
{
    return ChangePicture([](Magick::Image& image) { image.normalize(); });
}

void CLead::SetChannelTableEntry(int index, int value)
{
    if (index >= 0 && index < 256)
        m_channelTable[index] = std::clamp(value, 0, 255);
}

int CLead::ApplyChannelTable(int channel)
{
    if (channel < 1 || channel > 3)
        return IMAGING_BAD_ARGUMENT;
    if (!HasPicture())
        return IMAGING_NO_PICTURE;
    BYTE table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = (BYTE)m_channelTable[i];
    for (size_t i = (size_t)channel - 1; i < m_picture->rgb.size(); i += 3)
        m_picture->rgb[i] = table[m_picture->rgb[i]];
    m_picture->bits = 24;
    Touch();
    return 0;
}

int CLead::ChangeContrast(int amount)
{
    return AdjustPicture(amount, [amount](Magick::Image& image) { image.brightnessContrast(0.0, amount / 10.0); });
}

int CLead::ChangeHue(int amount)
{
    return AdjustPicture(amount,
                         [amount](Magick::Image& image) { image.modulate(100.0, 100.0, 100.0 + amount / 10.0); });
}

int CLead::ChangeIntensity(int amount)
{
    return AdjustPicture(amount, [amount](Magick::Image& image) { image.brightnessContrast(amount / 10.0, 0.0); });
}

int CLead::ChangeSaturation(int amount)
{
    return AdjustPicture(amount,
                         [amount](Magick::Image& image) { image.modulate(100.0, 100.0 + amount / 10.0, 100.0); });
}

int CLead::Sharpen(int amount)
{
    if (!IsAdjustmentInRange(amount, -1000, 1000))
        return IMAGING_BAD_ARGUMENT;
    if (amount <= 0)
        return HasPicture() ? 0 : IMAGING_NO_PICTURE;
    return ChangePicture(
        [amount](Magick::Image& image) { image.unsharpmask(0.0, 1.0, amount / 1000.0 * 1.5, 0.0); });
}

void CLead::SetRegion(double left, double top, double width, double height)
{
    m_region[0] = left;
    m_region[1] = top;
    m_region[2] = width;
    m_region[3] = height;
    m_hasRegion = width > 0 && height > 0;
}

void CLead::GetRegion(double* left, double* top, double* width, double* height) const
{
    if (left)
        *left = m_hasRegion ? m_region[0] : 0;
    if (top)
        *top = m_hasRegion ? m_region[1] : 0;
    if (width)
        *width = m_hasRegion ? m_region[2] : 0;
    if (height)
        *height = m_hasRegion ? m_region[3] : 0;
}
