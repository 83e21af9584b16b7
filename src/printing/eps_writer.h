// CEpsWriter: one printed page as an Encapsulated PostScript file. Device
// pixels of the rendering resolution (y downwards) become points (y
// upwards); colours are written in CMYK. Stored bitmaps are collected apart
// from the vector drawing so that the file puts them beneath it.
#pragma once

#include "foundation/streams.h"

#include "platform/base/cstring.h"
#include "platform/base/geometry_types.h"
#include "platform/gdi/gdi_types.h"

struct CStream;
class CDC;
class CStatusWnd;

class CEpsWriter {
public:
    CEpsWriter() = default;
    ~CEpsWriter();
    CEpsWriter(const CEpsWriter&) = delete;
    CEpsWriter& operator=(const CEpsWriter&) = delete;

    // Width and height in inches. FALSE, with nothing written, when the
    // page is too large for the bounding box or the file cannot be created.
    BOOL Open(const char* path, double resolution, double widthInches, double heightInches, BOOL level2,
              BOOL textAsGraphics, BOOL epsf3);
    // Writes the trailer and the file; FALSE when nothing was open or the
    // file could not be written whole.
    BOOL Close();
    BOOL IsOpen() const { return m_file != nullptr; }

    void SetOrigin(POINT origin);
    void Line(POINT from, POINT to, COLORREF colour);
    void FillRect(const RECT* rect, COLORREF colour);
    // The same beneath everything drawn in the page's body, where a stored
    // picture would lie (a page without its picture).
    void FillRectBeneath(const RECT* rect, COLORREF colour);
    void Ellipse(int left, int top, int right, int bottom, COLORREF colour);
    void Polygon(const POINT* points, int count, COLORREF colour);
    // (x, y) is the top left of the text's cell, height its height.
    void TextOut(CDC* dc, int x, int y, const CString& text, int height, const char* faceName, COLORREF colour);
    // The bitmap of dc (width by height pixels at the rendering resolution)
    // resampled to bitmapResolution, packed to bits (1, 4, 8 or 24) per
    // pixel. The status window, when given, shows the progress.
    void WriteImage(CStatusWnd* status, CDC* dc, int width, int height, int bits, int resolution,
                    int bitmapResolution);

    // The PostScript string literal of a text: parentheses and backslashes
    // escaped, control characters as octal escapes.
    static CString EscapeText(const CString& text);

private:
    double MapX(double x) const;
    double MapY(double y) const;
    double ToPoints(double v) const;
    // One line of values: formatted through the streams' formatted write
    // (at most 255 characters; every such line of the writer is far
    // shorter), then its CR LF.
    template <typename... Values>
    void Put(const char* format, Values... values)
    {
        if (m_current)
            WriteFormatted(m_current, format, values...);
        PutRaw("\r\n", 2);
    }
    void PutRaw(const char* text, int length);
    void PutLine(const char* text);
    void WriteColour(COLORREF colour);
    void WriteSetBBox(double x1, double y1, double x2, double y2);
    void WriteGlyphs(CDC* dc, int x, int y, const CString& text, int height);
    void PlaceImage(int width, int height);

    int m_originX = 0, m_originY = 0;
    BOOL m_textAsGraphics = FALSE, m_level2 = FALSE, m_epsf3 = FALSE;
    CStream* m_file = nullptr;
    CStream* m_body = nullptr;
    CStream* m_image = nullptr;
    CStream* m_current = nullptr;
    // The page in device pixels; 32 bits, so that large pages at high
    // resolutions keep their size.
    int m_deviceRight = 0, m_deviceBottom = 0;
    double m_resolution = 72.0;
    double m_pointsRight = 0, m_pointsBottom = 0;
    CString m_path;
};
