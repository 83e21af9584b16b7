#include "platform/framework/clipboard.h"

#include "platform/framework/application_runtime.h"
#include "platform/gdi/gdi.h"
#include "platform/base/global_memory.h"
#include "platform/gdi/internal/gdi_data.h"
#include "platform/base/internal/qt_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {
constexpr UINT FirstPrivateFormat = 0xC000;
constexpr UINT LastPrivateFormat = 0xFFFF;
// Our own exact copy of a DIB, beside the picture that other programs read,
// so that a copy and paste inside the program keeps depth and colour table.
const char* const DibMime = "application/x-tavel-dib";

struct ClipboardState {
    bool open = false;
    HWND owner = nullptr;
    // Set by EmptyClipboard: from then on this session's formats replace
    // the desktop's clipboard when it closes.
    bool emptied = false;
    std::map<UINT, QByteArray> pending;  // CF_TEXT, CF_DIB and private formats, as bytes
    QImage pendingImage;                 // CF_BITMAP
    // Handles the clipboard owns: given to it, or made for a reader.
    std::vector<HGLOBAL> blocks;
    std::vector<HBITMAP> bitmaps;
    std::vector<std::string> names;      // private formats by number - FirstPrivateFormat
};

// Never destroyed: what it holds belongs to the clipboard until the end.
ClipboardState& SharedClipboardState()
{
    static auto* state = new ClipboardState;
    return *state;
}

void ReleaseHandles(ClipboardState& s)
{
    for (HGLOBAL block : s.blocks)
        GlobalFree(block);
    s.blocks.clear();
    for (HBITMAP bitmap : s.bitmaps)
        DeleteObject(bitmap);
    s.bitmaps.clear();
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// A MIME type for a private format: its name in lower case with every
// byte outside letters and digits written in hex, so that any name makes
// a valid type.
QString PrivateMime(const std::string& name)
{
    QString mime = QStringLiteral("application/x-tavel-format.");
    static const char hex[] = "0123456789abcdef";
    for (unsigned char c : Lower(name)) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            mime += QChar(c);
        } else {
            mime += QChar('_');
            mime += QChar(hex[c >> 4]);
            mime += QChar(hex[c & 15]);
        }
    }
    return mime;
}

QString MimeOf(UINT format)
{
    const ClipboardState& s = SharedClipboardState();
    if (format >= FirstPrivateFormat && format - FirstPrivateFormat < s.names.size())
        return PrivateMime(s.names[format - FirstPrivateFormat]);
    // Standard formats without a desktop meaning only travel between
    // copies of this program.
    return QStringLiteral("application/x-tavel-standard.%1").arg(format);
}

QByteArray BlockBytes(HGLOBAL block)
{
    const size_t size = GlobalSize(block);
    const void* bytes = GlobalLock(block);
    if (!bytes)
        return QByteArray();
    QByteArray copy(static_cast<const char*>(bytes), (qsizetype)size);
    GlobalUnlock(block);
    return copy;
}

HGLOBAL BlockOfBytes(const QByteArray& bytes)
{
    HGLOBAL block = GlobalAlloc(GHND, (size_t)bytes.size());
    if (!block)
        return nullptr;
    if (!bytes.isEmpty())
        std::memcpy(GlobalLock(block), bytes.constData(), (size_t)bytes.size());
    GlobalUnlock(block);
    SharedClipboardState().blocks.push_back(block);
    return block;
}

// CF_TEXT to the desktop's text: up to the first zero byte, with CR LF
// line ends turned into the desktop's LF.
QString TextFromBlock(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    QByteArray text = end < 0 ? bytes : bytes.left(end);
    text.replace("\r\n", "\n");
    return ToQString(CString(text.constData()));
}

QByteArray TextBlockOf(const QString& text)
{
    CString ansi = ToCString(text);
    QByteArray bytes(ansi.GetString(), ansi.GetLength());
    bytes.replace("\r\n", "\n");
    bytes.replace("\n", "\r\n");
    bytes.append('\0');
    return bytes;
}

// The picture of a DIB block, checked against the block's size.
QImage ImageOfDib(const QByteArray& bytes)
{
    if ((size_t)bytes.size() < sizeof(BITMAPINFOHEADER))
        return QImage();
    // A copy, so that the header is aligned for reading.
    std::vector<unsigned char> aligned(bytes.begin(), bytes.end());
    const auto* info = reinterpret_cast<const BITMAPINFO*>(aligned.data());
    if (info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || info->bmiHeader.biSize > aligned.size())
        return QImage();
    const size_t infoSize = gdi::DibInfoSize(info);
    if (infoSize > aligned.size())
        return QImage();
    return gdi::ImageFromDib(info, aligned.data() + infoSize, aligned.size() - infoSize, DIB_RGB_COLORS,
                             nullptr);
}

// A 24-bit DIB of a picture: the depth every reader of DIBs takes.
QByteArray DibOfImage(const QImage& source)
{
    if (source.isNull())
        return QByteArray();
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    const size_t stride = gdi::DibStride(image.width(), 24);
    QByteArray bytes((qsizetype)(sizeof(BITMAPINFOHEADER) + stride * (size_t)image.height()), '\0');
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = image.width();
    header.biHeight = image.height();
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biXPelsPerMeter = 3780;
    header.biYPelsPerMeter = 3780;
    std::memcpy(bytes.data(), &header, sizeof header);
    std::vector<unsigned char> info(sizeof(BITMAPINFO));
    std::memcpy(info.data(), &header, sizeof header);
    gdi::DibFromImage(image, reinterpret_cast<const BITMAPINFO*>(info.data()),
                      bytes.data() + sizeof(BITMAPINFOHEADER), 0, (UINT)image.height());
    return bytes;
}

QImage ClipboardImageOf(HBITMAP handle)
{
    gdi::Bitmap* bitmap = gdi::AsBitmap(handle);
    if (!bitmap)
        return QImage();
    if (bitmap->dibSection)
        gdi::SyncDibSection(bitmap, false);
    return bitmap->image.convertToFormat(QImage::Format_RGB32);
}

HBITMAP BitmapOfImage(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    auto bitmap = std::make_unique<gdi::Bitmap>();
    bitmap->image = image.convertToFormat(QImage::Format_RGB32);
    auto handle = (HBITMAP)gdi::Register(std::move(bitmap));
    SharedClipboardState().bitmaps.push_back(handle);
    return handle;
}

const QMimeData* DesktopData()
{
    EnsurePlatformStarted();
    return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
}

// Whether the desktop's clipboard holds each format, as last asked. The
// command states ask about every format at each idle update, and on X each
// question is a round trip to the clipboard's owner; the answers hold until
// the clipboard changes or the program is activated (a change the toolkit
// missed while the program was in the background is seen then).
class DesktopFormatAnswers {
public:
    static DesktopFormatAnswers& Get()
    {
        static auto* answers = new DesktopFormatAnswers;
        return *answers;
    }
    const bool* Find(UINT format)
    {
        Watch();
        auto it = m_answers.find(format);
        return it != m_answers.end() ? &it->second : nullptr;
    }
    void Keep(UINT format, bool answer) { m_answers[format] = answer; }
    void Forget() { m_answers.clear(); }

private:
    void Watch()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (m_watched == clipboard)
            return;
        // A new application (only ever in tests) has a new clipboard.
        m_answers.clear();
        m_watched = clipboard;
        QObject::connect(clipboard, &QClipboard::changed, clipboard, [](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard)
                Get().Forget();
        });
        QObject::connect(qApp, &QGuiApplication::applicationStateChanged, clipboard, [](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                Get().Forget();
        });
    }

    QPointer<QClipboard> m_watched;
    std::map<UINT, bool> m_answers;
};

// What the clipboard holds in a format as bytes (CF_TEXT, CF_DIB, private
// formats) or as a picture (CF_BITMAP, and the picture behind CF_DIB).
bool HasBytes(UINT format);
QByteArray BytesOf(UINT format);
QImage ImageOf();

bool HasBytes(UINT format)
{
    const ClipboardState& s = SharedClipboardState();
    if (s.emptied) {
        if (format == CF_DIB)
            return s.pending.count(CF_DIB) || !s.pendingImage.isNull();
        return s.pending.count(format) > 0;
    }
    DesktopFormatAnswers& answers = DesktopFormatAnswers::Get();
    if (const bool* known = answers.Find(format))
        return *known;
    const QMimeData* data = DesktopData();
    bool has = false;
    if (data) {
        switch (format) {
        case CF_TEXT: has = data->hasText(); break;
        case CF_DIB: has = data->hasFormat(DibMime) || data->hasImage(); break;
        default: has = data->hasFormat(MimeOf(format)); break;
        }
    }
    answers.Keep(format, has);
    return has;
}

QByteArray BytesOf(UINT format)
{
    const ClipboardState& s = SharedClipboardState();
    if (s.emptied) {
        auto it = s.pending.find(format);
        if (it != s.pending.end())
            return it->second;
        return format == CF_DIB ? DibOfImage(s.pendingImage) : QByteArray();
    }
    const QMimeData* data = DesktopData();
    if (!data)
        return QByteArray();
    switch (format) {
    case CF_TEXT: return data->hasText() ? TextBlockOf(data->text()) : QByteArray();
    case CF_DIB:
        if (data->hasFormat(DibMime))
            return data->data(DibMime);
        return data->hasImage() ? DibOfImage(qvariant_cast<QImage>(data->imageData())) : QByteArray();
    default: return data->data(MimeOf(format));
    }
}

QImage ImageOf()
{
    const ClipboardState& s = SharedClipboardState();
    if (s.emptied) {
        if (!s.pendingImage.isNull())
            return s.pendingImage;
        auto it = s.pending.find(CF_DIB);
        return it != s.pending.end() ? ImageOfDib(it->second) : QImage();
    }
    const QMimeData* data = DesktopData();
    if (!data)
        return QImage();
    if (data->hasFormat(DibMime))
        return ImageOfDib(data->data(DibMime));
    return data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
}

void Publish(ClipboardState& s)
{
    EnsurePlatformStarted();
    auto* data = new QMimeData;
    for (const auto& [format, bytes] : s.pending) {
        if (format == CF_TEXT) {
            data->setText(TextFromBlock(bytes));
        } else if (format == CF_DIB) {
            data->setData(DibMime, bytes);
            QImage image = ImageOfDib(bytes);
            if (s.pendingImage.isNull() && !image.isNull())
                data->setImageData(image);
        } else {
            data->setData(MimeOf(format), bytes);
        }
    }
    if (!s.pendingImage.isNull())
        data->setImageData(s.pendingImage);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    DesktopFormatAnswers::Get().Forget();
}
}

namespace {

// What was written since the clipboard opened is dropped; emptied: whether
// the clipboard now counts as emptied, so that data may be written.
void DropPending(ClipboardState& s, bool emptied)
{
    s.emptied = emptied;
    s.pending.clear();
    s.pendingImage = QImage();
}

} // namespace

BOOL OpenClipboard(HWND owner)
{
    ClipboardState& s = SharedClipboardState();
    if (!PlatformIsStarted() || !QGuiApplication::clipboard())
        return FALSE;
    if (s.open)
        return s.owner == owner;
    // Blocks handed to readers last time are the clipboard's to free now.
    ReleaseHandles(s);
    s.open = true;
    s.owner = owner;
    DropPending(s, false);
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& s = SharedClipboardState();
    if (!s.open)
        return FALSE;
    if (s.emptied)
        Publish(s);
    s.open = false;
    DropPending(s, false);
    return TRUE;
}

BOOL EmptyClipboard()
{
    ClipboardState& s = SharedClipboardState();
    if (!s.open)
        return FALSE;
    DropPending(s, true);
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    ClipboardState& s = SharedClipboardState();
    // Data rendered on request (a null handle) is not offered.
    if (!s.open || !s.emptied || !data || format == 0)
        return nullptr;
    if (format == CF_BITMAP) {
        QImage image = ClipboardImageOf((HBITMAP)data);
        if (image.isNull())
            return nullptr;
        s.pendingImage = image;
        s.bitmaps.push_back((HBITMAP)data);
        return data;
    }
    if (format >= FirstPrivateFormat && format - FirstPrivateFormat >= s.names.size())
        return nullptr;
    if (!GlobalLock(data))
        return nullptr;
    GlobalUnlock(data);
    s.pending[format] = BlockBytes(data);
    s.blocks.push_back(data);
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    ClipboardState& s = SharedClipboardState();
    if (!s.open)
        return nullptr;
    if (format == CF_BITMAP)
        return BitmapOfImage(ImageOf());
    if (!HasBytes(format))
        return nullptr;
    return BlockOfBytes(BytesOf(format));
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    if (!PlatformIsStarted() || !QGuiApplication::clipboard())
        return FALSE;
    // Bitmaps and DIBs are made from each other.
    return HasBytes(format == CF_BITMAP ? CF_DIB : format);
}

UINT RegisterClipboardFormat(LPCSTR name)
{
    if (!name || !*name)
        return 0;
    ClipboardState& s = SharedClipboardState();
    const std::string key = Lower(name);
    for (size_t i = 0; i < s.names.size(); ++i)
        if (Lower(s.names[i]) == key)
            return FirstPrivateFormat + (UINT)i;
    if (s.names.size() > LastPrivateFormat - FirstPrivateFormat)
        return 0;
    s.names.push_back(name);
    return FirstPrivateFormat + (UINT)(s.names.size() - 1);
}
