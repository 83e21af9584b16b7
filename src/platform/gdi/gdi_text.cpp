// Text output: TextOut, ExtTextOut and DrawText with the alignment,
// background and escapement rules of the device context.
#include <QPainter>

#include <cmath>
#include <cstring>
#include <optional>

#include "platform/gdi/gdi.h"
#include "platform/gdi/internal/gdi_font.h"
#include "platform/gdi/internal/gdi_paint.h"

namespace {

// A painter for text on either kind of target, clipped to the visible
// region (and to an extra device rectangle when given).
class TextPainter {
public:
    // A printer context lends its painter, a raster context gets one opened on its image. With
    // neither, m_painter stays null and the object tests false, so callers must check it before
    // using the arrow.
    TextPainter(gdi::Dc& dc, const QRect* clip)
    {
        if (dc.kind == gdi::DcKind::Printer) {
            m_painter = gdi::PrinterPainter(dc);
        } else if (dc.raster()) {
            m_own.emplace(dc.image);
            m_painter = &*m_own;
            if (dc.clipped()) m_painter->setClipRegion(dc.visible());
        }
        if (m_painter) {
            m_painter->save();
            // The extra rectangle narrows a clip that is already set; with clipping off there is
            // nothing to intersect with, so it becomes the clip.
            if (clip) m_painter->setClipRect(*clip, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        }
    }
    // Undoes the font, pen, clip and rotation set during drawing, which would otherwise stay on
    // the printer's painter. This runs before m_own is destroyed, so the pointer is still good.
    ~TextPainter()
    {
        if (m_painter) m_painter->restore();
    }
    QPainter* operator->() { return m_painter; }
    explicit operator bool() const { return m_painter != nullptr; }

private:
    // Filled only for raster targets. m_painter then points into this object, so it must stay
    // where it was built.
    std::optional<QPainter> m_own;
    QPainter* m_painter = nullptr;
};

// Draws a string with its reference point at device point p, aligned by
// the context's text alignment; answers its advance in device pixels.
double DrawString(gdi::Dc& dc, QPoint p, const QString& text, const int* dx, const QRect* clip)
{
    const gdi::RealFont& f = gdi::RealFontOf(dc);
    std::vector<double> advances;
    double width = 0;
    if (dx) {
        for (int i = 0; i < text.size(); ++i) {
            // dx needs one entry for each character of the decoded text. Entries are logical
            // widths, converted one by one, and their sum is the width used for alignment.
            advances.push_back(gdi::ToDeviceWidth(dc, dx[i]));
            width += advances.back();
        }
    } else {
        width = gdi::DeviceWidth(dc, f, text);
    }
    TextPainter painter(dc, clip);
    // The width is answered even when nothing can be drawn, so ExtTextOut can still advance the
    // current position.
    if (!painter || text.isEmpty()) return width;
    UINT align = dc.state.textAlign;
    double x = 0;
    // TA_CENTER (6) contains the TA_RIGHT bit (2), so the full pattern is tested first; otherwise
    // centred text would be taken as right-aligned. TA_BASELINE (24) and TA_BOTTOM (8) need the
    // same order below.
    if ((align & TA_CENTER) == TA_CENTER) x = -width / 2;
    else if (align & TA_RIGHT) x = -width;
    double baseline = 0;
    if ((align & TA_BASELINE) == TA_BASELINE) baseline = 0;
    else if (align & TA_BOTTOM) baseline = -f.descent;
    else baseline = f.ascent;
    // From here the reference point is the origin and the axes turn with the text, so x and
    // baseline need no trigonometry and the background box turns too. QPainter rotates clockwise
    // for positive angles, hence the minus sign.
    painter->translate(p);
    if (f.angle != 0) painter->rotate(-f.angle);
    if (dc.state.bkMode == OPAQUE) {
        QRectF box(x, baseline - f.ascent, width, f.ascent + f.descent);
        painter->fillRect(box.toAlignedRect(), QColor::fromRgb(gdi::Resolve(dc, dc.state.bkColor)));
    }
    painter->setFont(f.font);
    painter->setPen(QColor::fromRgb(gdi::Resolve(dc, dc.state.textColor)));
    // Explicit advances or extra spacing force drawing character by character; dx takes precedence
    // and switches the extra spacing off. Otherwise the string goes to Qt in one piece.
    if (dx || dc.state.charExtra) {
        double extra = dx ? 0 : gdi::ToDeviceWidth(dc, dc.state.charExtra);
        for (int i = 0; i < text.size(); ++i) {
            painter->drawText(QPointF(x, baseline), QString(text[i]));
            x += dx ? advances[(size_t)i] : f.metrics.horizontalAdvance(text[i]) + extra;
        }
    } else {
        painter->drawText(QPointF(x, baseline), text);
    }
    return width;
}

// Fills with the background colour whatever the background mode is. A context with a printer
// painter is served by Qt, a raster one by the raster code, and others draw nothing.
void FillOpaque(gdi::Dc& dc, const QRect& r)
{
    if (r.isEmpty()) return;
    QRgb c = gdi::Resolve(dc, dc.state.bkColor);
    if (QPainter* p = gdi::PrinterPainter(dc)) {
        p->fillRect(r, QColor::fromRgb(c));
        return;
    }
    if (!dc.raster()) return;
    gdi::Paint paint;
    paint.color = c;
    gdi::Raster(dc).fillRect(r, paint);
}

}  // namespace

BOOL ExtTextOut(HDC h, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const int* dx)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return FALSE;
    std::optional<QRect> box;
    if (rect) box = gdi::ToDeviceRect(*dc, *rect);
    // The box is filled before the text test, so a call with no text still clears its rectangle.
    if (box && (options & ETO_OPAQUE)) FillOpaque(*dc, *box);
    if (!text || length == 0) return TRUE;
    QString s = gdi::QtText(gdi::RealFontOf(*dc), text, (int)length);
    const bool updateCp = dc->state.textAlign & TA_UPDATECP;
    // With TA_UPDATECP the x and y arguments are ignored and the text starts at the current
    // position.
    POINT at = updateCp ? dc->state.position : POINT{x, y};
    double width = DrawString(*dc, gdi::ToDevice(*dc, at.x, at.y), s, dx,
                              box && (options & ETO_CLIPPED) ? &*box : nullptr);
    // The advance comes back in device pixels and is rounded to the nearest logical unit; only x
    // moves.
    if (updateCp) dc->state.position.x += (LONG)std::lround(gdi::ToLogicalWidth(*dc, width));
    return TRUE;
}

BOOL TextOut(HDC h, int x, int y, LPCSTR text, int length)
{
    // A negative length would turn into a huge count in the unsigned cast below.
    if (length < 0) return FALSE;
    return ExtTextOut(h, x, y, 0, nullptr, text, (UINT)length, nullptr);
}

namespace {

// Strips mnemonic markers: "&&" is an ampersand, a lone '&' goes.
std::string WithoutPrefixes(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            // Consumes both characters of a pair, so "a&&b&c" becomes "a&bc".
            if (i + 1 < s.size() && s[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

// Starts with one line, so empty text still yields an empty line, and a break at the end adds
// another. "\r\n" counts as one break; in single mode each of the two characters becomes a space.
std::vector<std::string> SplitLines(const std::string& s, bool single)
{
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\r' || c == '\n') {
            if (single) {
                lines.back() += ' ';
                continue;
            }
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            lines.emplace_back();
            continue;
        }
        lines.back() += c;
    }
    return lines;
}

// Width of the string in logical units, comparable with the caller's rectangle.
LONG Extent(HDC h, const std::string& s)
{
    SIZE size{0, 0};
    GetTextExtentPoint32(h, s.data(), (int)s.size(), &size);
    return size.cx;
}

// Breaks a line between words so that each piece fits the width; a word
// wider than the width stands alone.
std::vector<std::string> WrapLine(HDC h, const std::string& line, LONG width)
{
    std::vector<std::string> out;
    std::string current;
    size_t i = 0;
    while (i < line.size()) {
        size_t end = line.find(' ', i);
        if (end == std::string::npos) end = line.size();
        std::string word = line.substr(i, end - i);
        std::string candidate = current.empty() ? word : current + ' ' + word;
        // Only a non-empty line can be closed, so an overlong word is accepted whole rather than
        // pushing out an empty line. If five characters fit, "aa bb cc" becomes "aa bb" and "cc".
        if (!current.empty() && Extent(h, candidate) > width) {
            out.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        i = end + 1;
        if (end == line.size()) break;
    }
    // An empty input line gives one empty piece, which keeps blank lines in the text height.
    out.push_back(current);
    return out;
}

}  // namespace

int DrawText(HDC h, LPCSTR text, int length, RECT* rect, UINT format)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !rect || !text) return 0;
    // A negative length means the text ends at its terminating zero.
    std::string s(text, length < 0 ? std::strlen(text) : (size_t)length);
    // Markers go before wrapping and measuring, so they take no part in widths.
    if (!(format & DT_NOPREFIX)) s = WithoutPrefixes(s);
    // Each tab becomes eight spaces wherever it stands; there are no tab stops.
    if (format & DT_EXPANDTABS) {
        std::string expanded;
        for (char c : s) expanded += c == '\t' ? std::string(8, ' ') : std::string(1, c);
        s = expanded;
    }
    const bool single = format & DT_SINGLELINE;
    std::vector<std::string> lines;
    const LONG boxWidth = rect->right - rect->left;
    for (const std::string& line : SplitLines(s, single)) {
        if ((format & DT_WORDBREAK) && !single) {
            for (auto& piece : WrapLine(h, line, boxWidth)) lines.push_back(piece);
        } else {
            lines.push_back(line);
        }
    }
    // Skipped while measuring, so DT_CALCRECT reports the width of the uncut text. In a box too
    // narrow even for the dots, only "..." remains.
    if ((format & DT_END_ELLIPSIS) && !(format & DT_CALCRECT)) {
        // Lines too long for the rectangle end in "..." instead.
        for (std::string& line : lines) {
            if (Extent(h, line) <= boxWidth) continue;
            while (!line.empty() && Extent(h, line + "...") > boxWidth) line.pop_back();
            line += "...";
        }
    }
    TEXTMETRIC tm{};
    GetTextMetrics(h, &tm);
    const LONG lineHeight = tm.tmHeight;
    const LONG height = lineHeight * (LONG)lines.size();
    // Measuring moves only the right and bottom edges and returns before anything is drawn or
    // saved.
    if (format & DT_CALCRECT) {
        LONG widest = 0;
        for (const auto& line : lines) widest = std::max(widest, Extent(h, line));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    LONG top = rect->top;
    // Vertical placement applies to single-line text only. For a box from 10 to 40 and a line
    // height of 16, top is 10 + (30 - 16) / 2 = 17, and the call answers 17 - 10 + 16 = 23.
    if (single && (format & DT_VCENTER)) top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM)) top = rect->bottom - lineHeight;
    // Brackets the clip and alignment changes below; RestoreDC gives the caller's settings back.
    int saved = SaveDC(h);
    if (!(format & DT_NOCLIP)) IntersectClipRect(h, rect->left, rect->top, rect->right, rect->bottom);
    // The loop computes left and top positions itself. This value also clears TA_UPDATECP, which
    // would make TextOut ignore them.
    SetTextAlign(h, TA_TOP | TA_LEFT);
    LONG y = top;
    for (const auto& line : lines) {
        LONG w = Extent(h, line);
        LONG x = rect->left;
        if (format & DT_CENTER) x = rect->left + (boxWidth - w) / 2;
        else if (format & DT_RIGHT) x = rect->right - w;
        TextOut(h, x, y, line.data(), (int)line.size());
        y += lineHeight;
    }
    RestoreDC(h, saved);
    if (single && (format & (DT_VCENTER | DT_BOTTOM))) return top - rect->top + lineHeight;
    return height;
}
