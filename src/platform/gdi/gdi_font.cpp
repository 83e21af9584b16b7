// Fonts: Windows face names mapped to installed faces, logical fonts
// realised for a context, metrics, extents and the font families.
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

#include <cmath>
#include <cstring>
#include <strings.h>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/gdi/gdi.h"
#include "platform/framework/application_runtime.h"
#include "platform/gdi/internal/gdi_font.h"
#include "platform/base/text_encoding.h"

namespace gdi {

namespace {

// Whether a family is installed. The toolkit answers through the font
// configuration's substitution rules each time, which costs far more than
// the drawing that asks; the installed fonts do not change while the
// program runs, so each name is asked once.
bool IsInstalledFamily(const QString& family)
{
    EnsurePlatformStarted();
    static std::mutex guard;
    static std::map<QString, bool> known;
    std::lock_guard<std::mutex> lock(guard);
    auto it = known.find(family);
    if (it == known.end())
        it = known.emplace(family, QFontDatabase::hasFamily(family)).first;
    return it->second;
}

QString FirstInstalled(std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (IsInstalledFamily(QString::fromLatin1(n))) return QString::fromLatin1(n);
    return QString::fromLatin1(*names.begin());
}

// Every font realised asks for one of these; the answer is looked up once,
// as the font database's alias search costs far more than the font itself.
QString Sans()
{
    static const QString family = FirstInstalled({"Liberation Sans", "DejaVu Sans"});
    return family;
}
QString Serif()
{
    static const QString family = FirstInstalled({"Liberation Serif", "DejaVu Serif"});
    return family;
}
// Narrow faces keep their narrow widths, which the text fitted to them
// was measured by; a plain sans face would overrun.
QString NarrowSans()
{
    static const QString family =
        IsInstalledFamily(QStringLiteral("Liberation Sans Narrow")) ? QStringLiteral("Liberation Sans Narrow")
        : IsInstalledFamily(QStringLiteral("Nimbus Sans Narrow"))   ? QStringLiteral("Nimbus Sans Narrow")
                                                                      : Sans();
    return family;
}
QString Mono()
{
    static const QString family = FirstInstalled({"Liberation Mono", "DejaVu Sans Mono"});
    return family;
}

}  // namespace

namespace {

const std::pair<const char*, int> kFaces[] = {
    {"MS Sans Serif", 0}, {"Arial", 0}, {"Small Fonts", 0}, {"MS Shell Dlg", 0}, {"MS Shell Dlg 2", 0},
    {"Helvetica", 0}, {"System", 0}, {"Tahoma", 0}, {"Verdana", 0}, {"Segoe UI", 0}, {"Arial Narrow", 3},
    {"Times New Roman", 1}, {"Times", 1}, {"MS Serif", 1}, {"Roman", 1},
    {"Courier New", 2}, {"Courier", 2}, {"Fixedsys", 2}, {"Terminal", 2}, {"Lucida Console", 2},
};

// A Windows face the layer maps, or a family installed under that name.
bool IsKnownFace(const char* face)
{
    EnsurePlatformStarted();
    for (const auto& [n, kind] : kFaces)
        if (strcasecmp(n, face) == 0) return true;
    return IsInstalledFamily(QString::fromUtf8(Utf8FromAnsi(face)));
}

}  // namespace

QString MappedFamily(const char* face, BYTE pitchAndFamily)
{
    EnsurePlatformStarted();
    QString name = QString::fromUtf8(Utf8FromAnsi(face ? std::string_view(face, strnlen(face, LF_FACESIZE)) : ""));
    for (const auto& [n, kind] : kFaces) {
        if (name.compare(QString::fromLatin1(n), Qt::CaseInsensitive) == 0)
            return kind == 0 ? Sans() : kind == 1 ? Serif() : kind == 3 ? NarrowSans() : Mono();
    }
    if (!name.isEmpty() && IsInstalledFamily(name)) return name;
    int family = pitchAndFamily & 0xf0;
    if (family == FF_ROMAN) return Serif();
    if (family == FF_MODERN || (pitchAndFamily & 3) == FIXED_PITCH) return Mono();
    return Sans();
}

QFont QtFontOf(const LOGFONT& log, double deviceHeight)
{
    QFont f(MappedFamily(log.lfFaceName, log.lfPitchAndFamily));
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    int weight = log.lfWeight <= 0 ? FW_NORMAL : std::clamp((int)log.lfWeight, 100, 900);
    f.setWeight(QFont::Weight(weight));
    f.setItalic(log.lfItalic != 0);
    f.setUnderline(log.lfUnderline != 0);
    f.setStrikeOut(log.lfStrikeOut != 0);
    if (log.lfQuality == NONANTIALIASED_QUALITY) f.setStyleStrategy(QFont::NoAntialias);
    // Positive heights are cell heights (ascent and descent), negative ones
    // em heights; zero asks for the default size.
    double em;
    if (deviceHeight < 0) {
        em = -deviceHeight;
    } else if (deviceHeight > 0) {
        QFont probe = f;
        probe.setPixelSize(100);
        QFontMetricsF m(probe);
        double cell = m.ascent() + m.descent();
        em = cell > 0 ? deviceHeight * 100.0 / cell : deviceHeight;
    } else {
        em = 12;
    }
    f.setPixelSize(std::clamp((int)std::lround(em), 1, 20000));
    return f;
}

namespace {

using FontKey = std::tuple<std::string, long, bool>;

}  // namespace

const RealFont& RealFontOf(const Dc& dc)
{
    static std::map<FontKey, RealFont> cache;
    Font* font = AsFont(dc.state.font);
    LOGFONT log = font ? font->log : LOGFONT{};
    Transform t = TransformOf(dc.state);
    long height = std::lround(log.lfHeight * std::fabs(t.sy));
    if (log.lfHeight != 0 && height == 0) height = log.lfHeight < 0 ? -1 : 1;
    FontKey key{std::string(reinterpret_cast<const char*>(&log), sizeof log), height, dc.monochrome()};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    if (cache.size() > 512) cache.clear();
    RealFont r;
    r.font = QtFontOf(log, (double)height);
    if (dc.monochrome()) {
        // One-bit drawing, as the system draws there: no grey edges, and
        // outlines fitted to the pixel grid, so that a small letter keeps
        // its strokes and round letters do not poke a pixel above the
        // x-height.
        r.font.setStyleStrategy(QFont::NoAntialias);
        r.font.setHintingPreference(QFont::PreferFullHinting);
    }
    if (log.lfWidth > 0) {
        // A requested average width stretches the face across.
        QFontMetricsF m(r.font);
        double natural = m.averageCharWidth();
        double wanted = log.lfWidth * std::fabs(t.sx);
        if (natural > 0) r.font.setStretch(std::clamp((int)std::lround(wanted * 100 / natural), 1, 4000));
    }
    r.metrics = QFontMetricsF(r.font);
    r.ascent = r.metrics.ascent();
    r.descent = r.metrics.descent();
    r.em = r.font.pixelSize();
    r.angle = log.lfEscapement / 10.0;
    r.symbol = log.lfCharSet == SYMBOL_CHARSET;
    return cache.emplace(key, r).first->second;
}

QString QtText(const RealFont& font, const char* text, int length)
{
    if (!text) return QString();
    size_t n = length < 0 ? std::strlen(text) : (size_t)length;
    if (font.symbol) return QString::fromLatin1(text, (qsizetype)n);
    return QString::fromUtf8(Utf8FromAnsi(std::string_view(text, n)));
}

QString QtChar(const RealFont& font, UINT code)
{
    if (code < 256) {
        char c = (char)code;
        return QtText(font, &c, 1);
    }
    return QString(QChar((char16_t)code));
}

double DeviceWidth(const Dc& dc, const RealFont& f, const QString& text)
{
    double extra = dc.state.charExtra ? ToDeviceWidth(dc, dc.state.charExtra) * (double)text.size() : 0;
    return f.metrics.horizontalAdvance(text) + extra;
}

}  // namespace gdi

BOOL GetTextExtentPoint32(HDC h, LPCSTR text, int length, SIZE* size)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !size || length < 0 || (length > 0 && !text)) return FALSE;
    const gdi::RealFont& f = gdi::RealFontOf(*dc);
    double w = gdi::DeviceWidth(*dc, f, gdi::QtText(f, text, length));
    size->cx = (LONG)std::lround(gdi::ToLogicalWidth(*dc, std::ceil(w - 0.01)));
    size->cy = (LONG)std::lround(gdi::ToLogicalHeight(*dc, std::ceil(f.ascent) + std::ceil(f.descent)));
    return TRUE;
}

BOOL GetTextMetrics(HDC h, TEXTMETRIC* tm)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !tm) return FALSE;
    const gdi::RealFont& f = gdi::RealFontOf(*dc);
    gdi::Font* font = gdi::AsFont(dc->state.font);
    LOGFONT log = font ? font->log : LOGFONT{};
    auto lh = [&](double v) { return (LONG)std::lround(gdi::ToLogicalHeight(*dc, v)); };
    auto lw = [&](double v) { return (LONG)std::lround(gdi::ToLogicalWidth(*dc, v)); };
    *tm = TEXTMETRIC{};
    double ascent = std::ceil(f.ascent), descent = std::ceil(f.descent);
    tm->tmAscent = lh(ascent);
    tm->tmDescent = lh(descent);
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - lh(f.em));
    tm->tmExternalLeading = lh(std::max(0.0, f.metrics.leading()));
    tm->tmAveCharWidth = std::max<LONG>(1, lw(f.metrics.averageCharWidth()));
    tm->tmMaxCharWidth = std::max<LONG>(1, lw(f.metrics.maxWidth()));
    tm->tmWeight = f.font.weight();
    tm->tmItalic = f.font.italic() ? 1 : 0;
    tm->tmUnderlined = f.font.underline() ? 1 : 0;
    tm->tmStruckOut = f.font.strikeOut() ? 1 : 0;
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = dc->dpiY;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xff;
    tm->tmDefaultChar = 0x1f;
    tm->tmBreakChar = 0x20;
    bool fixed = QFontInfo(f.font).fixedPitch();
    // gdi::As the system reports it, the fixed-pitch bit is set for variable fonts.
    tm->tmPitchAndFamily = (BYTE)((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                                  (log.lfPitchAndFamily & 0xf0));
    tm->tmCharSet = log.lfCharSet;
    return TRUE;
}

int GetTextFace(HDC h, int size, LPSTR face)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return 0;
    // The face as the program knows it: a Windows face the layer stands in
    // for keeps its name, others answer the family actually used.
    gdi::Font* font = gdi::AsFont(dc->state.font);
    std::string requested = font ? std::string(font->log.lfFaceName, strnlen(font->log.lfFaceName, LF_FACESIZE)) : "";
    std::string name = !requested.empty() && gdi::IsKnownFace(requested.c_str())
                           ? requested
                           : AnsiFromUtf8(QFontInfo(gdi::RealFontOf(*dc).font).family().toStdString());
    if (!face) return (int)name.size() + 1;
    if (size <= 0) return 0;
    size_t n = std::min(name.size(), (size_t)size - 1);
    std::memcpy(face, name.data(), n);
    face[n] = 0;
    return (int)n;
}

namespace {

// measure(dc, font, text) for each character code from first to last (at
// most 65536 of them) in the context's font, into out; FALSE without a
// context, an output or a sound range.
template <class Width, class Measure>
BOOL MeasureChars(HDC h, UINT first, UINT last, Width* out, Measure measure)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !out || last < first || last - first > 0xffff) return FALSE;
    const gdi::RealFont& f = gdi::RealFontOf(*dc);
    for (UINT c = first; c <= last; ++c) out[c - first] = measure(*dc, f, gdi::QtChar(f, c));
    return TRUE;
}

}  // namespace

BOOL GetCharWidth32(HDC h, UINT first, UINT last, int* widths)
{
    return MeasureChars(h, first, last, widths, [](const gdi::Dc& dc, const gdi::RealFont& f, const QString& s) {
        return (int)std::lround(gdi::ToLogicalWidth(dc, f.metrics.horizontalAdvance(s)));
    });
}

BOOL GetCharWidth(HDC h, UINT first, UINT last, int* widths)
{
    return GetCharWidth32(h, first, last, widths);
}

BOOL GetCharABCWidths(HDC h, UINT first, UINT last, ABC* widths)
{
    return MeasureChars(h, first, last, widths, [](const gdi::Dc&, const gdi::RealFont& f, const QString& s) {
        double adv = f.metrics.horizontalAdvance(s);
        QRectF box = f.metrics.boundingRect(s);
        double a = box.isEmpty() ? 0 : box.left();
        double b = box.isEmpty() ? 0 : box.width();
        return ABC{(int)std::lround(a), (UINT)std::lround(b), (int)std::lround(adv - a - b)};
    });
}

int EnumFontFamilies(HDC h, LPCSTR family, FONTENUMPROC proc, LPARAM data)
{
    EnsurePlatformStarted();
    if (!proc) return 0;
    int result = 1;
    QStringList families = QFontDatabase::families();
    for (const QString& name : families) {
        if (!QFontDatabase::isSmoothlyScalable(name)) continue;
        std::string ansi = AnsiFromUtf8(name.toStdString());
        if (family && *family && strcasecmp(family, ansi.c_str()) != 0) continue;
        ENUMLOGFONT elf{};
        LOGFONT& lf = elf.elfLogFont;
        lf.lfHeight = 16;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = ANSI_CHARSET;
        lf.lfOutPrecision = OUT_TT_PRECIS;
        bool fixed = QFontDatabase::isFixedPitch(name);
        lf.lfPitchAndFamily = (BYTE)(fixed ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_DONTCARE);
        std::strncpy(lf.lfFaceName, ansi.c_str(), LF_FACESIZE - 1);
        std::strncpy(elf.elfFullName, ansi.c_str(), LF_FULLFACESIZE - 1);
        std::strncpy(elf.elfStyle, "Regular", LF_FACESIZE - 1);
        TEXTMETRIC tm{};
        HFONT font = CreateFontIndirect(&lf);
        HDC mem = h ? h : CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(mem, font);
        GetTextMetrics(mem, &tm);
        SelectObject(mem, old);
        if (!h) DeleteDC(mem);
        DeleteObject(font);
        result = proc(&lf, &tm, TRUETYPE_FONTTYPE, data);
        if (!result) break;
    }
    return result;
}
