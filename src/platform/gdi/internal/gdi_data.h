// What the drawing handles point at: the objects behind HPEN, HBRUSH,
// HFONT, HBITMAP, HRGN and HPALETTE. Platform-internal; includes Qt.
#pragma once

#include <QFont>
#include <QImage>
#include <QRegion>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/gdi_types.h"

class CGdiObject;

namespace gdi {

enum class Kind { Pen = OBJ_PEN, Brush = OBJ_BRUSH, Font = OBJ_FONT, Bitmap = OBJ_BITMAP, Region = OBJ_REGION,
                  Palette = OBJ_PAL };

// Deletes wrappers made by FromHandle (defined where CGdiObject is complete).
struct WrapperDeleter {
    void operator()(CGdiObject* wrapper) const;
};

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object();
    Kind kind;
    uintptr_t handle = 0;  // given by Register
    bool stock = false;
    // Selections into contexts (saved states count too); a delete while
    // selected waits until the last one ends.
    int selections = 0;
    bool deletePending = false;
    CGdiObject* wrapper = nullptr;              // the permanent wrapper, when one is attached
    std::unique_ptr<CGdiObject, WrapperDeleter> tempWrapper;  // made by FromHandle otherwise
};

struct Pen : Object {
    Pen() : Object(Kind::Pen) {}
    UINT style = PS_SOLID;  // full style with end cap, join and type bits
    int width = 0;          // logical units; 0 draws one pixel
    COLORREF color = 0;
    std::vector<DWORD> userDashes;
    int baseStyle() const { return (int)(style & PS_STYLE_MASK); }
};

struct Brush : Object {
    Brush() : Object(Kind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    QImage pattern;             // BS_PATTERN: the bitmap's pixels
    bool monoPattern = false;   // pattern from a 1-bit bitmap: text and background colours apply
};

struct Font : Object {
    Font() : Object(Kind::Font) {}
    LOGFONT log{};
};

class IndexedColours;

struct Bitmap : Object {
    Bitmap() : Object(Kind::Bitmap) {}
    ~Bitmap() override;
    QImage image;          // Format_RGB32, or black and white pixels for 1-bit bitmaps
    int bitsPerPixel = 32;  // as created: 1 for monochrome bitmaps
    bool monochrome() const { return bitsPerPixel == 1; }
    void* selectedInto = nullptr;  // the memory context holding it, if any
    // DIB sections: the caller's bits in their own format.
    bool dibSection = false;
    std::vector<unsigned char> dibBits;
    std::vector<unsigned char> dibInfo;  // header and colour table as given
    // DIB sections of up to 8 bits: their pixels are indexes, which the
    // mix modes combine.
    std::shared_ptr<const IndexedColours> indexed;
};

struct Region : Object {
    Region() : Object(Kind::Region) {}
    QRegion region;
};

struct Palette : Object {
    Palette() : Object(Kind::Palette) {}
    WORD version = 0x300;
    std::vector<PALETTEENTRY> entries;
};

// Registers a new object and answers its handle.
HGDIOBJ Register(std::unique_ptr<Object> object);
// The object behind a handle, or null for unknown or deleted handles.
Object* Lookup(HGDIOBJ handle);
template <class T> T* As(HGDIOBJ handle, Kind kind)
{
    Object* o = Lookup(handle);
    return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
inline Pen* AsPen(HGDIOBJ h) { return As<Pen>(h, Kind::Pen); }
inline Brush* AsBrush(HGDIOBJ h) { return As<Brush>(h, Kind::Brush); }
inline Font* AsFont(HGDIOBJ h) { return As<Font>(h, Kind::Font); }
inline Bitmap* AsBitmap(HGDIOBJ h) { return As<Bitmap>(h, Kind::Bitmap); }
inline Region* AsRegion(HGDIOBJ h) { return As<Region>(h, Kind::Region); }
inline Palette* AsPalette(HGDIOBJ h) { return As<Palette>(h, Kind::Palette); }
HGDIOBJ HandleOf(const Object* object);

// Selection bookkeeping, so that deleting a selected object is safe.
void Retain(HGDIOBJ handle);
void Release(HGDIOBJ handle);

// A 1 x 1 monochrome bitmap, the one a new memory context starts with.
HBITMAP DefaultBitmap();

// Colour conversions: COLORREF is 0x00BBGGRR, QRgb 0xAARRGGBB.
inline QRgb RgbOf(COLORREF c)
{
    return 0xff000000u | ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
}
inline COLORREF ColorRefOf(QRgb p)
{
    return ((p >> 16) & 0xffu) | (p & 0xff00u) | ((p & 0xffu) << 16);
}
// Black or white for monochrome targets, as the nearer by brightness.
inline QRgb MonoOf(QRgb p)
{
    int lum = (qRed(p) * 30 + qGreen(p) * 59 + qBlue(p) * 11) / 100;
    return lum >= 128 ? 0xffffffffu : 0xff000000u;
}

// DIB conversion. Reads the header, colour table and pixels into an
// RGB32 image (top row first), checking every size against the data; a
// null image for a malformed or unsupported header. `palette` resolves
// DIB_PAL_COLORS tables (may be null). `bitsSize` bounds the pixel data;
// pass SIZE_MAX when the caller vouches for it.
QImage ImageFromDib(const BITMAPINFO* info, const void* bits, size_t bitsSize, UINT usage,
                    const Palette* palette, bool* monochrome = nullptr);
// A whole .bmp file (file header, info header, table, pixels), checked
// against its size; a null image when it is damaged.
QImage ImageFromBmpFile(const unsigned char* data, size_t size, bool* monochrome);
// Bytes of a header with its masks and colour table.
size_t DibInfoSize(const BITMAPINFO* info);
// Bytes of one padded row and of the whole pixel block.
size_t DibStride(int width, int bitCount);
// Writes an image as DIB pixels of the header's format (1, 4, 8, 24, 32 bits;
// lower depths by nearest table colour). Answers the rows written.
int DibFromImage(const QImage& image, const BITMAPINFO* info, void* bits, UINT firstRow, UINT rows);

// The entry of a colour table nearest to a colour (the first of equals).
int NearestIndex(const QRgb* table, int n, QRgb c);

// DIB sections: their image from their bits, or the bits from the image.
void SyncDibSection(Bitmap* bitmap, bool toBits);

// Fonts: the Qt font for a logical font at a device pixel height.
QFont QtFontOf(const LOGFONT& log, double deviceHeight);
// The installed family a Windows face name maps to.
QString MappedFamily(const char* face, BYTE pitchAndFamily);

}  // namespace gdi
