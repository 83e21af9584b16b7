/*
 * Builds an Encapsulated PostScript picture from drawing calls given in device pixels with y
 * running down, turning them into points with y running up. Three streams are open between Open
 * and Close: m_file takes the header and prolog, m_image the bitmaps and the fills meant to lie
 * beneath, and m_body the rest of the drawing. Text goes to whichever stream m_current names, so a
 * method that switches it must set it back to m_body. Close joins the streams in the order header,
 * image, body, and later marks paint over earlier ones in PostScript. SetOrigin and the drawing
 * methods belong after Open, which resets the origin, and the drawing methods do nothing while no
 * file is open.
 */
#include "printing/eps_writer.h"

#include "foundation/top_down_pixels.h"
#include "foundation/compression.h"
#include "foundation/progress_windows.h"
#include "foundation/streams.h"
#include "foundation/replacing_stream.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Each row of device pixels must still map to a 32-bit value.
constexpr double kMaxDevicePixels = 2147483647.0;

double FixedToDouble(FIXED f) { return f.value + f.fract / 65536.0; }

// The whole part is rounded down and the fraction is added to it, also below zero: -1.25 gives raw
// -81920, stored as value -2 and fract 49152, which FixedToDouble turns back into -1.25. The whole
// part must fit a SHORT.
FIXED DoubleToFixed(double v)
{
    // Truncation toward zero in 16.16 fixed point.
    const long raw = (long)(v * 65536.0);
    FIXED f;
    f.value = (SHORT)(raw >> 16);
    f.fract = (WORD)(raw & 0xFFFF);
    return f;
}

// The pixels of row y of the bitmap selected into dc, 32 bits a pixel
// (blue, green, red, unused).
bool ReadBitmapRow(CDC* dc, int y, int width, int height, std::vector<BYTE>* row)
{
    HBITMAP bitmap = (HBITMAP)GetCurrentObject(dc->GetSafeHdc(), OBJ_BITMAP);
    BITMAP info{};
    // A bitmap larger than asked for is accepted, a smaller one is refused, so the caller can
    // index width pixels in the row it gets back.
    if (!bitmap || !GetObject(bitmap, sizeof info, &info) || info.bmWidth < width || info.bmHeight < height)
        return false;
    BITMAPINFO header = TopDownBitmapInfo(info.bmWidth, info.bmHeight);
    // The buffer covers the bitmap's full width, not just the width asked for, because GetDIBits
    // writes a complete scan line. At 32 bits a pixel no padding is needed.
    row->assign((size_t)info.bmWidth * 4, 0);
    return GetDIBits(dc->GetSafeHdc(), bitmap, (UINT)y, 1, row->data(), &header, DIB_RGB_COLORS) == 1;
}

// ASCII85 of the bytes, lines ended after 75 characters or more, "~>" at
// the end without a line end.
void AppendAscii85(const std::vector<BYTE>& data, CString* out)
{
    std::string text;
    text.reserve(data.size() * 5 / 4 + data.size() / 60 + 8);
    size_t lineLength = 0;
    for (size_t i = 0; i < data.size(); i += 4) {
        const size_t n = std::min<size_t>(4, data.size() - i);
        unsigned long value = 0;
        // A last group of fewer than four bytes is filled up with zero bytes on the right.
        for (size_t k = 0; k < 4; ++k)
            value = (value << 8) | (k < n ? data[i + k] : 0);
        // The short form z stands for four zero bytes, so a shorter zero group at the end has to
        // be written out in digits.
        if (n == 4 && value == 0) {
            text += 'z';
            ++lineLength;
        } else {
            char group[5];
            // The remainders come out lowest digit first, so the group is filled from its end.
            for (int k = 4; k >= 0; --k) {
                group[k] = (char)('!' + value % 85);
                value /= 85;
            }
            // n bytes need n + 1 digits, from which the decoder learns how many bytes the last
            // group held. A single byte 255 is written as "rr".
            text.append(group, n + 1);
            lineLength += n + 1;
        }
        // The length is tested only after a whole group, so a full line has 75 to 79 characters.
        if (lineLength >= 75) {
            text += "\r\n";
            lineLength = 0;
        }
    }
    text += "~>";
    *out += CString(text.c_str(), (int)text.size());
}

} // namespace

CEpsWriter::~CEpsWriter()
{
    // An open picture is still finished here, but the result of Close is lost. A caller who must
    // know whether the file was written calls Close first.
    if (m_file)
        Close();
}

CString CEpsWriter::EscapeText(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        // Without the cast, characters above 0x7F could be negative and would be taken for control
        // characters below.
        const BYTE c = (BYTE)text[i];
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += (char)c;
        } else if (c < 0x20 || c == 0x7F) {
            CString octal;
            // Three digits are written even for small codes, so that a digit following in the text
            // is not read as part of the escape: a tab becomes \011.
            octal.Format("\\%03o", c);
            out += octal;
        } else {
            out += (char)c;
        }
    }
    return out;
}

// There are 72 points to an inch: at 300 pixels an inch, 150 pixels are 36 points. This is for
// lengths, so the origin plays no part.
double CEpsWriter::ToPoints(double v) const { return v * 72.0 / m_resolution; }
double CEpsWriter::MapX(double x) const { return (m_originX + x) * 72.0 / m_resolution; }
// PostScript measures y from the bottom edge, hence the subtraction. On a page 3300 pixels high at
// 300 an inch, y = 300 with a zero origin lands at 720 points.
double CEpsWriter::MapY(double y) const { return (m_deviceBottom - (m_originY + y)) * 72.0 / m_resolution; }

// With no current stream the text is dropped silently, which is the state after Close has cleared
// m_current.
void CEpsWriter::PutRaw(const char* text, int length)
{
    if (m_current && length > 0)
        WriteBytes(m_current, text, length);
}

void CEpsWriter::PutLine(const char* text)
{
    PutRaw(text, (int)std::strlen(text));
    PutRaw("\r\n", 2);
}

BOOL CEpsWriter::Open(const char* path, double resolution, double widthInches, double heightInches, BOOL level2,
                      BOOL textAsGraphics, BOOL epsf3)
{
    // A picture still open is finished before the new arguments are checked, so it is completed
    // even when this call then returns FALSE.
    if (m_file)
        Close();
    m_originX = m_originY = 0;
    m_level2 = level2;
    m_textAsGraphics = textAsGraphics;
    m_epsf3 = epsf3;
    // The comparisons are written as negations so that a NaN is refused as well. The upper limit
    // keeps the casts to int below in range.
    if (!path || !*path || !(resolution > 0) || !(widthInches > 0) || !(heightInches > 0) ||
        widthInches * resolution > kMaxDevicePixels || heightInches * resolution > kMaxDevicePixels)
        return FALSE;
    // A new file takes the place of the one named only when whole, so that
    // a write failing part-way (a full disk) leaves that one as it was.
    m_file = OpenReplacingStream(path);
    if (!m_file)
        return FALSE;
    m_body = OpenStream(nullptr, 65, FALSE);
    m_image = OpenStream(nullptr, 65, FALSE);
    m_path = path;
    m_resolution = resolution;
    // Part pixels are cut off, and the size in points is worked out from the whole pixels left.
    // 1.5 inches at 75 an inch give 112 pixels, then 107.52 points, and a bounding box of 107.
    m_deviceRight = (int)(widthInches * resolution);
    m_deviceBottom = (int)(heightInches * resolution);
    m_pointsRight = m_deviceRight * 72.0 / resolution;
    m_pointsBottom = m_deviceBottom * 72.0 / resolution;

    m_current = m_file;
    PutLine(epsf3 ? "%!PS-Adobe-3.0 EPSF-3.0" : "%!PS-Adobe-2.0 EPSF-1.2");
    PutLine("%%Creator:Tavelle");
    // The title names the output file as it was given; a character that
    // would end the comment line is written as a blank.
    CString title = m_path;
    for (int i = 0; i < title.GetLength(); ++i)
        if ((BYTE)title[i] < 0x20 || (BYTE)title[i] == 0x7F)
            title.SetAt(i, ' ');
    // The text passes through a format here, so each percent sign is doubled. PutLine writes its
    // text as it stands and needs no doubling.
    Put("%%%%Title:%s", title.GetString());
    Put("%%%%BoundingBox:%d %d %d %d", 0, 0, (int)m_pointsRight, (int)m_pointsBottom);
    if (level2 && epsf3) {
        PutLine("%%LanguageLevel:2");
        PutLine("%%Extensions:CMYK");
    }
    PutLine("%%EndComments");
    PutLine("%%BeginProlog");
    PutLine("%%BeginResource: procset wTVDict 0 0");
    PutLine("%%");
    PutLine("%% Chart drawing procedures, (c) 1998 the makers of Tavelle.");
    PutLine("%%");
    // The dictionary has room for the procedures below and for the picstr that WriteImage may
    // define in it. Level 1 interpreters raise an error when a dictionary overflows, so mind the
    // size when adding entries.
    PutLine("/wTVDict 20 dict def");
    // The dictionary stays open for the whole drawing, and the "end" written by Close takes it off
    // the stack again.
    PutLine("wTVDict begin");
    PutLine("/b { bind def } def");
    // A line is one device pixel wide plus 0.005 points: 0.245 at 300 pixels an inch.
    Put("/s { %.3lf setlinewidth stroke } b", ToPoints(1) + 0.005);
    for (const char* procedure : {"/a { arc } b", "/l { lineto } b", "/m { moveto } b", "/n { newpath } b",
                                  "/r { setrgbcolor } b", "/c { setcmykcolor } b", "/d { arcn } b", "/f { fill } b"})
        PutLine(procedure);
    PutLine("/FSD { findfont exch scalefont def } bind def");
    PutLine("/SMS { setfont moveto show } bind def");
    PutLine("/MS { moveto show } bind def");
    for (const char* line : {"%%EndResource", "%%EndProlog", "%%BeginSetup", "%% [] 0 setdash", "%%EndSetup",
                             "%%Page: Output 1"})
        PutLine(line);
    // Everything drawn stays inside the bounding box declared: the page's
    // picture is wider and taller than the page, and shapes at its edges
    // reach past the whole points the box is given in.
    Put("n 0 0 m %d 0 l %d %d l 0 %d l closepath clip n", (int)m_pointsRight, (int)m_pointsRight,
        (int)m_pointsBottom, (int)m_pointsBottom);
    // The header is complete, and m_file gets nothing more until Close appends the other two
    // streams.
    m_current = m_body;
    return TRUE;
}

BOOL CEpsWriter::Close()
{
    if (!m_file)
        return FALSE;
    m_current = m_body;
    // The trailer goes into the body because the body is appended last. It has to be there before
    // the lengths are added up.
    for (const char* line : {"", "%%Trailer", "", "end", "showpage", "%%EOF"})
        PutLine(line);
    // The sum is taken before anything is appended, since m_file itself grows. An append that
    // falls short then shows as a different length.
    const int expected = GetStreamLength(m_file) + GetStreamLength(m_image) + GetStreamLength(m_body);
    AppendStream(m_file, m_image);
    AppendStream(m_file, m_body);
    const bool whole = GetStreamLength(m_file) == expected;
    int closed = -1;
    // Only a complete file is closed in the normal way and may replace the old one. Otherwise
    // closed keeps its -1 and the new file is given up.
    if (whole)
        closed = CloseStream(m_file);
    else
        AbandonStream(m_file);
    CloseStream(m_body);
    CloseStream(m_image);
    m_file = m_body = m_image = m_current = nullptr;
    return whole && closed == 0;
}

// Coordinates are mapped at the moment they are written, so a new origin affects later calls only.
void CEpsWriter::SetOrigin(POINT origin)
{
    m_originX = origin.x;
    m_originY = origin.y;
}

void CEpsWriter::WriteColour(COLORREF colour)
{
    const int c = 255 - GetRValue(colour), m = 255 - GetGValue(colour), y = 255 - GetBValue(colour);
    const int k = std::min({c, m, y});
    Put("%.3f %.3f %.3f %.3f c", (c - k) / 256.0, (m - k) / 256.0, (y - k) / 256.0, k / 256.0);
}

// The corners may come in either order, and MapY turns top and bottom round, so they are sorted
// after mapping into lower left and upper right. The box belongs to the current path and goes with
// it at the next fill, so it has to be written anew before each shape.
void CEpsWriter::WriteSetBBox(double x1, double y1, double x2, double y2)
{
    const double ax = MapX(x1), ay = MapY(y1), bx = MapX(x2), by = MapY(y2);
    Put("%.3lf %.3lf %.3lf %.3lf setbbox", std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by));
}

void CEpsWriter::Line(POINT from, POINT to, COLORREF colour)
{
    if (!m_file)
        return;
    WriteColour(colour);
    Put("%.3lf %.3lf m", MapX(from.x), MapY(from.y));
    Put("%.3lf %.3lf l", MapX(to.x), MapY(to.y));
    PutLine("s");
    PutLine("");
}

void CEpsWriter::FillRect(const RECT* rect, COLORREF colour)
{
    if (!m_file || !rect)
        return;
    WriteColour(colour);
    WriteSetBBox(rect->left, rect->top, rect->right, rect->bottom);
    // Three sides are drawn, and the fill closes the fourth. Right and bottom are edges, not last
    // pixels: 0 to 10 covers ten pixels.
    Put("%.3lf %.3lf m", MapX(rect->left), MapY(rect->top));
    Put("%.3lf %.3lf l", MapX(rect->right), MapY(rect->top));
    Put("%.3lf %.3lf l", MapX(rect->right), MapY(rect->bottom));
    Put("%.3lf %.3lf l", MapX(rect->left), MapY(rect->bottom));
    PutLine("f");
    PutLine("");
}

void CEpsWriter::FillRectBeneath(const RECT* rect, COLORREF colour)
{
    if (!m_file)
        return;
    // FillRect writes to the current stream, so switching it is enough. Within m_image the order
    // of calls counts: a fill made after WriteImage covers that bitmap.
    m_current = m_image;
    FillRect(rect, colour);
    m_current = m_body;
}

void CEpsWriter::Ellipse(int left, int top, int right, int bottom, COLORREF colour)
{
    if (!m_file)
        return;
    WriteColour(colour);
    // The shape is a circle of half the box's width. A box lower than it is
    // wide does not hold that circle, and a path outside its bounding box is
    // an error in PostScript, so the box grows to hold the circle.
    const int half = (right - left) / 2;
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    // The half width is negative when left and right are swapped, and a radius must not be.
    const int r = half < 0 ? -half : half;
    // A box of 0, 0, 40, 10 has its centre at 20, 5 and a radius of 20, so the box written runs
    // from -15 to 25 in height.
    WriteSetBBox(std::min({left, right, cx - r}), std::min({top, bottom, cy - r}), std::max({left, right, cx + r}),
                 std::max({top, bottom, cy + r}));
    const double radius = ToPoints(r);
    Put("%.3lf %.3lf %.3lf 0 180 arc", MapX(cx), MapY(cy), radius);
    // An end angle smaller than the start is raised by 360 degrees, so this arc runs from 180 to
    // 360 and completes the circle.
    Put("%.3lf %.3lf %.3lf 180 0 arc", MapX(cx), MapY(cy), radius);
    PutLine("f");
    PutLine("");
}

void CEpsWriter::Polygon(const POINT* points, int count, COLORREF colour)
{
    if (!m_file || !points || count < 1)
        return;
    WriteColour(colour);
    // The extent needs a pass of its own, because setbbox must come before the first point of the
    // path.
    int minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min<int>(minX, points[i].x);
        maxX = std::max<int>(maxX, points[i].x);
        minY = std::min<int>(minY, points[i].y);
        maxY = std::max<int>(maxY, points[i].y);
    }
    WriteSetBBox(minX, minY, maxX, maxY);
    for (int i = 0; i < count; ++i)
        Put("%.3lf %.3lf %s", MapX(points[i].x), MapY(points[i].y), i == 0 ? "m" : "l");
    PutLine("f");
    PutLine("");
}

void CEpsWriter::TextOut(CDC* dc, int x, int y, const CString& text, int height, const char*, COLORREF colour)
{
    if (!m_file || text.IsEmpty())
        return;
    WriteColour(colour);
    // Outlines can only be had from a device context. Without one the text is written as a string
    // even if graphics were asked for.
    if (m_textAsGraphics && dc) {
        WriteGlyphs(dc, x, y, text, height);
        return;
    }
    Put("/Helvetica findfont %.3lf scalefont setfont", ToPoints(height));
    // y is the top of the text while PostScript places the baseline, so the point moves down by
    // the height.
    Put("%.3lf %.3lf m", MapX(x), MapY(y + height));
    // Parentheses and backslashes in titles would end or bend the string.
    PutRaw("(", 1);
    const CString escaped = EscapeText(text);
    PutRaw(escaped.GetString(), escaped.GetLength());
    PutLine(") show");
    PutLine("");
}

// Draws each character as a filled outline, in the colour TextOut has already set. A character
// without an outline, such as a space, is skipped, and the position of the next one does not
// depend on it.
void CEpsWriter::WriteGlyphs(CDC* dc, int x, int y, const CString& text, int height)
{
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    const int baseline = y + height;
    std::vector<BYTE> outline;
    for (int p = 0; p < text.GetLength(); ++p) {
        // The left edge of a character is the width of the text up to and including it, less its
        // own width. If "AV" measures 18 and "V" 10, the V starts at x + 8; adjustments between
        // letters are thus kept.
        const int charX =
            x + dc->GetTextExtent(text.GetString(), p + 1).cx - dc->GetTextExtent(text.GetString() + p, 1).cx;
        const UINT code = (BYTE)text[p];
        GLYPHMETRICS metrics{};
        // The call without a buffer returns the size needed. A size of zero means there is nothing
        // to draw, and anything over 16 MB is refused before memory is taken.
        const DWORD size = dc->GetGlyphOutline(code, GGO_NATIVE, &metrics, 0, nullptr, &identity);
        if (size == GDI_ERROR || size == 0 || size > (1u << 24))
            continue;
        outline.assign(size, 0);
        if (dc->GetGlyphOutline(code, GGO_NATIVE, &metrics, size, outline.data(), &identity) == GDI_ERROR)
            continue;
        auto put = [&](double fx, double fy, const char* op) {
            // Outline heights are counted upwards from the baseline, device rows downwards, hence
            // the minus sign.
            Put("%.3lf %.3lf %s", MapX(charX + fx), MapY(baseline - fy), op);
        };
        size_t at = 0;
        // The buffer holds one contour after another, each a header followed by its curve records,
        // and cb is the length of both together.
        while (at + sizeof(TTPOLYGONHEADER) <= size) {
            TTPOLYGONHEADER header;
            // The structures are copied out rather than read in place, as nothing guarantees their
            // alignment in a byte buffer.
            std::memcpy(&header, outline.data() + at, sizeof header);
            // A cb smaller than the header could stop the loop from advancing, and one beyond the
            // data left would lead reads past the buffer.
            if (header.cb < sizeof header || header.cb > size - at)
                break;
            const size_t end = at + header.cb;
            POINTFX current = header.pfxStart;
            put(FixedToDouble(current.x), FixedToDouble(current.y), "m");
            size_t record = at + sizeof header;
            // A record starts with two 16-bit fields, its type and its number of points, and the
            // points follow.
            while (record + 4 <= end) {
                WORD type, count;
                std::memcpy(&type, outline.data() + record, 2);
                std::memcpy(&count, outline.data() + record + 2, 2);
                const size_t pointsAt = record + 4;
                if (count == 0 || pointsAt + count * sizeof(POINTFX) > end)
                    break;
                std::vector<POINTFX> points(count);
                std::memcpy(points.data(), outline.data() + pointsAt, count * sizeof(POINTFX));
                // In a spline record every point but the last is a control point. Records of other
                // types, and a spline with a single point, are drawn as straight lines.
                if (type == TT_PRIM_QSPLINE && count >= 2) {
                    for (int k = 0; k + 1 < count; ++k) {
                        const double x0 = FixedToDouble(current.x), y0 = FixedToDouble(current.y);
                        const double cx = FixedToDouble(points[k].x), cy = FixedToDouble(points[k].y);
                        double ex = FixedToDouble(points[k + 1].x), ey = FixedToDouble(points[k + 1].y);
                        // Between two neighbouring control points the curve passes through their
                        // midpoint, which is not stored. With three points the first piece ends
                        // midway between points 0 and 1, and the second ends at point 2 itself.
                        if (k + 2 < count) {
                            ex = (cx + ex) / 2;
                            ey = (cy + ey) / 2;
                        }
                        // Each quadratic piece becomes eight straight lines. The last step has t =
                        // 1 and so lands on the end point.
                        for (int step = 1; step <= 8; ++step) {
                            const double t = step / 8.0, u = 1 - t;
                            put(u * u * x0 + 2 * u * t * cx + t * t * ex, u * u * y0 + 2 * u * t * cy + t * t * ey,
                                "l");
                        }
                        current.x = DoubleToFixed(ex);
                        current.y = DoubleToFixed(ey);
                    }
                } else {
                    for (const POINTFX& point : points)
                        put(FixedToDouble(point.x), FixedToDouble(point.y), "l");
                }
                // The next record continues from here and does not repeat this point.
                current = points[count - 1];
                record = pointsAt + count * sizeof(POINTFX);
            }
            at = end;
        }
        PutLine("");
        // One fill serves all contours of the character, so the inner contour of an "o", which
        // runs the opposite way, leaves its hole open.
        PutLine("f");
    }
}

// The bitmap holds device pixels from the page's top left corner, whatever
// viewport origin the drawing left behind, at its own size: its rows may
// be longer and more than the page's, and the bounding box cuts them off.
void CEpsWriter::PlaceImage(int width, int height)
{
    // The image fills a unit square, so its lower left corner is moved first and the square scaled
    // after; the other way round the shift would be scaled too. A bitmap 200 pixels taller than
    // the page at 300 an inch starts at -48 points, which keeps its top at the page's top.
    Put("%.2f %.2f translate", 0.0, ToPoints(m_deviceBottom - height));
    Put("%.2f %.2f scale", ToPoints(width), ToPoints(height));
}

void CEpsWriter::WriteImage(CStatusWnd* status, CDC* dc, int width, int height, int bits, int resolution,
                            int bitmapResolution)
{
    if (!m_file || !dc || width < 1 || height < 1 || resolution < 1 || bitmapResolution < 1)
        return;
    if (bits != 1 && bits != 4 && bits != 8)
        bits = 24;
    // The samples are counted at bitmapResolution: 2400 pixels at 300 an inch become 1200 samples
    // at 150. The size on the page still follows from width and height. The products are 64-bit so
    // that they cannot overflow an int.
    const int W = (int)((long long)width * bitmapResolution / resolution);
    const int H = (int)((long long)height * bitmapResolution / resolution);
    if (W < 1 || H < 1)
        return;
    const bool perComponent = m_epsf3 != FALSE;
    // Bits of one sample row: a grey value or three components a pixel.
    const long long rowBits = bits == 24                 ? 24LL * W
                              : bits == 1                ? (long long)W
                              : perComponent && bits == 4 ? 6LL * W
                              : perComponent && bits == 8 ? 12LL * W
                                                         : (long long)bits * W;
    // PostScript expects each sample row to begin on a byte boundary, so the last byte is padded:
    // 30 bits take 4 bytes.
    const size_t rowBytes = (size_t)((rowBits + 7) / 8);
    std::vector<BYTE> packed;
    packed.reserve(rowBytes * (size_t)H);
    std::vector<BYTE> source, row(rowBytes);
    for (int r = 0; r < H; ++r) {
        if (status) {
            CString line;
            line.Format("%d%% completed", (int)((long long)r * 100 / H));
            status->SetLine2(line);
        }
        // The nearest earlier row is taken without averaging. At half the resolution, sample rows
        // 0, 1, 2 read source rows 0, 2, 4.
        const int sourceRow = (int)((long long)r * resolution / bitmapResolution);
        // A row that cannot be read becomes white, so the image keeps its height and the rows
        // after it stay in place.
        if (!ReadBitmapRow(dc, sourceRow, width, height, &source))
            source.assign((size_t)width * 4, 255);
        std::fill(row.begin(), row.end(), 0);
        long long bit = 0;
        // Adds the low count bits of value, highest first, at the running bit position. It only
        // sets bits, which is why the row is cleared beforehand.
        auto push = [&](unsigned value, int count) {
            for (int k = count - 1; k >= 0; --k, ++bit)
                if ((value >> k) & 1)
                    row[(size_t)(bit >> 3)] |= (BYTE)(0x80 >> (bit & 7));
        };
        for (int s = 0; s < W; ++s) {
            const size_t sourceX = (size_t)((long long)s * resolution / bitmapResolution);
            const BYTE* pixel = source.data() + std::min(sourceX, source.size() / 4 - 1) * 4;
            const unsigned red = pixel[2], green = pixel[1], blue = pixel[0];
            const unsigned grey = (red + green + blue) / 3;
            // One means white here, matching DeviceGray, where 0 is black.
            if (bits == 1)
                push(grey >= 128 ? 1 : 0, 1);
            else if (bits == 24) {
                push(red, 8);
                push(green, 8);
                push(blue, 8);
            } else if (perComponent) {
                // The highest bits of each component are kept: 0xC7 reduced to 4 bits is 0xC.
                const int keep = bits == 4 ? 2 : 4;
                push(red >> (8 - keep), keep);
                push(green >> (8 - keep), keep);
                push(blue >> (8 - keep), keep);
            } else {
                push(grey >> (8 - bits), bits);
            }
        }
        packed.insert(packed.end(), row.begin(), row.end());
    }

    m_current = m_image;
    const int componentBits = bits == 24 ? 8 : bits == 8 ? (perComponent ? 4 : 8) : bits == 4 ? (perComponent ? 2 : 4) : 1;
    // The save confines the translation and scaling to this image; without the matching grestore
    // all later drawing would be displaced.
    PutLine("gsave");
    if (m_level2 && m_epsf3) {
        PutLine(bits == 1 ? "/DeviceGray setcolorspace" : "/DeviceRGB setcolorspace");
        PlaceImage(width, height);
        PutLine("<<");
        PutLine(" /ImageType 1");
        Put(" /Width %d /Height %d", W, H);
        Put(" /BitsPerComponent %d", componentBits);
        PutLine(bits == 1 ? " /Decode [0 1]" : " /Decode [0 1 0 1 0 1]");
        // The samples start with the top row, but the unit square has its origin at the bottom.
        // The matrix sends y = 1 to row 0 and y = 0 to row H.
        Put(" /ImageMatrix [%d 0 0 %d 0 %d]", W, -H, H);
        PutLine(" /DataSource currentfile /ASCII85Decode filter /RunLengthDecode filter");
        PutLine(">>");
        PutLine("image");
    } else {
        // The string holds exactly one padded row, so each call of the reading procedure delivers
        // one row.
        if (!m_level2)
            Put("/picstr %d string def", (int)rowBytes);
        PlaceImage(width, height);
        Put("%d %d %d", W, H, bits == 24 ? 8 : bits);
        Put("[%d 0 0 %d 0 %d]", W, -H, H);
        PutLine(m_level2 ? "currentfile /ASCII85Decode filter /RunLengthDecode filter"
                         : "{currentfile picstr readhexstring pop}");
        // Three components a pixel need colorimage; "false 3" says that they come interleaved from
        // a single source.
        if (bits == 24) {
            PutLine("false 3");
            PutLine("colorimage");
        } else {
            PutLine("image");
        }
    }
    // The operator reads its samples from the file right behind itself, so nothing may be written
    // between it and the data.
    if (m_level2) {
        std::vector<BYTE> runs;
        // PackBits can make data without repeats slightly longer, so the output block is larger
        // than the 4096 bytes put in.
        std::vector<BYTE> block(2 * 4096);
        for (size_t at = 0; at < packed.size(); at += 4096) {
            const int n = (int)std::min<size_t>(4096, packed.size() - at);
            const int length = PackBitsEncode(packed.data() + at, block.data(), n);
            runs.insert(runs.end(), block.begin(), block.begin() + length);
        }
        CString text;
        AppendAscii85(runs, &text);
        PutRaw(text.GetString(), text.GetLength());
    } else {
        static const char kHex[] = "0123456789abcdef";
        std::string text;
        text.reserve(packed.size() * 2 + packed.size() / 20 + 2);
        for (size_t i = 0; i < packed.size(); ++i) {
            text += kHex[packed[i] >> 4];
            text += kHex[packed[i] & 15];
            // The line breaks do no harm to the data, since readhexstring passes over characters
            // that are not hex digits.
            if ((i + 1) % 40 == 0)
                text += "\r\n";
        }
        PutRaw(text.data(), (int)text.size());
    }
    // The encoded data may end without a line break, and grestore must not run into it.
    PutRaw("\r\n", 2);
    PutLine("grestore");
    PutLine("");
    m_current = m_body;
}
