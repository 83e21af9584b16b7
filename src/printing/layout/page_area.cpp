/*
 * Saves, reloads and draws the rectangles placed on a layout page: the shared base, the screen
 * cache, and the line and picture kinds. Areas are stored as tagged chunks, the first wrapping the
 * common list of edges, name and link id. A cached area's Draw goes through BuildCache and
 * DrawCache when the cache switch is on, and otherwise straight to RenderArea. Picture content
 * read from disk is kept apart from content the layout file brought, and the placed flag decides
 * which one Save may write. Undo steps use the same Save and Load but refer to pictures by number
 * through the chart's grid keeper.
 */
#include "printing/layout/page_area.h"

#include "chart/chart.h"
#include "database/backup_files.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_manager.h"
#include "foundation/message_boxes.h"
#include "foundation/memory.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "image/picture_cache.h"
#include "platform/base/files.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/wnd.h"
#include "printing/layout/design_key_page_area.h"
#include "printing/layout/page_layout.h"
#include "printing/layout/page_layout_dialogs.h"
#include "printing/layout/text_page_area.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"
#include "printing/printer_dc.h"
#include "text/font_selection.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <utility>

namespace {

// Shared by all cached areas and off at the start, so drawing renders directly until
// SetPageAreaCacheEnabled turns it on.
BOOL g_cacheEnabled = FALSE;

constexpr int kMaxDivisor = 10;
// These tags are written into layout files. Load skips tags it does not know, so changing a value
// would silently lose that setting from files already saved.
constexpr int kPictureStretchTag = 2735;
constexpr int kPictureRotationTag = 2736;
constexpr int kPicturePixelsTag = 2737;
constexpr int kPictureFirstTag = 2734;
constexpr int kLineFirstTag = 1746;
constexpr int kLineStyleTag = 1747;
// No paper is wider or taller than this many inches (25 metres); at the
// finest resolution a printer reports it still fits a device unit.
constexpr double kMostLayoutInches = 1000;

// Reads the base part out of a kind's first chunk.
void ReadCommonChunk(CPageArea* area, CStream* body)
{
    area->LoadCommon(body);
}

} // namespace

BOOL PageAreaFileExists(const CString& path)
{
    // Mode 0 asks for existence alone. A file that passes here can still fail to decode, which
    // ReportUnreadablePicture deals with.
    return !path.IsEmpty() && crt_access(path.GetString(), 0) == 0;
}

// The answer is given once per change: the new time is remembered at once, so a second call
// returns TRUE. A caller that gets FALSE has to read the file again straight away. When the time
// cannot be read, the remembered one stays as it was.
BOOL PageAreaFileUnchanged(const CString& path, FILETIME* remembered)
{
    FILETIME time{};
    if (!GetFileWriteTime(path.GetString(), &time))
        return FALSE;
    const BOOL same = std::memcmp(&time, remembered, sizeof time) == 0;
    *remembered = time;
    return same;
}

// ---- CPageArea ----

namespace {

// Drawn once per process: what an undo step's placed mark must hold.
unsigned long long PlacedMarkNumber()
{
    // The static initialiser runs on the first call and later calls return the same value, so
    // marks written and read in one run agree.
    static const unsigned long long number = [] {
        std::random_device device;
        return ((unsigned long long)device() << 32) ^ device() ^ 0x5A17ULL;
    }();
    return number;
}

} // namespace

// Writes the mark into undo steps alone, and only for a placed area. A missing mark therefore
// means "not placed", and an ordinary layout file gets none.
void CPageArea::SavePlacedMark(CStream* stream) const
{
    if (!IsRecordingUndoStep() || !m_filePlaced)
        return;
    CChunkWriter chunk(stream, kPlacedMarkTag);
    const unsigned long long number = PlacedMarkNumber();
    WriteBytes(stream, &number, (int)sizeof number);
}

// Can set the flag but never clears it, so the caller must clear m_filePlaced before reading the
// chunks. A short chunk or a different number changes nothing.
void CPageArea::ReadPlacedMark(CStream* body)
{
    unsigned long long number = 0;
    if (ReadBytes(body, &number, (int)sizeof number) == (int)sizeof number && number == PlacedMarkNumber())
        m_filePlaced = true;
}

// Copies the whole chunk from its start, wherever the caller had read to, and leaves the stream
// rewound. A short read gives an empty vector, which HasCarried treats as nothing carried.
CPageArea::CarriedChunk CPageArea::KeepCarriedChunk(CStream* body)
{
    const int length = std::max(0, GetStreamLength(body));
    auto kept = std::make_shared<std::vector<BYTE>>((size_t)length);
    RewindStream(body);
    if (length > 0 && ReadBytes(body, kept->data(), length) != length)
        kept->clear();
    RewindStream(body);
    return kept;
}

// Lets the callback write into a scratch stream and compares length and bytes with the kept chunk.
// False also covers nothing carried and a stream that could not be opened, so a false answer does
// not prove that the content differs.
bool CPageArea::CarriedEquals(const CarriedChunk& kept, const std::function<void(CStream*)>& write)
{
    if (!HasCarried(kept))
        return false;
    CStream* written = OpenStream(nullptr, 65, FALSE);
    if (!written)
        return false;
    write(written);
    int length = 0;
    const BYTE* bytes = GetStreamBytes(written, &length);
    const bool same = bytes && length == (int)kept->size() && std::memcmp(bytes, kept->data(), kept->size()) == 0;
    CloseStream(written);
    return same;
}

// The chunk is written even when nothing is carried, and is then empty. A caller that wants no
// chunk in that case must test HasCarried first, as the picture's Save does.
void CPageArea::WriteCarriedChunk(CStream* stream, int tag, const CarriedChunk& kept)
{
    CChunkWriter chunk(stream, tag);
    if (HasCarried(kept))
        WriteBytes(stream, kept->data(), (int)kept->size());
}

// Hands the content to the keeper and stores just the number it returns, so a step does not repeat
// a picture's bytes. Outside an undo step, without a keeper, or when the keeper answers with a
// negative number, no chunk is written.
void CPageArea::SaveKeptContent(CStream* stream, const std::shared_ptr<const CKeptContent>& content)
{
    CChartGridKeeper* keeper = CChart::GetGridKeeper();
    if (!content || !keeper || !IsRecordingUndoStep())
        return;
    const int number = keeper->KeepContent(content);
    if (number < 0)
        return;
    CChunkWriter chunk(stream, kKeptContentTag);
    WriteInt(stream, number);
}

// Callers must expect null, and also content of another kind; the picture's Load covers both with
// a dynamic_pointer_cast.
std::shared_ptr<const CKeptContent> CPageArea::ReadKeptContent(CStream* body)
{
    CChartGridKeeper* keeper = CChart::GetGridKeeper();
    int number = -1;
    if (!keeper || !ReadInt(body, &number))
        return nullptr;
    return keeper->FindContent(number);
}

CPageArea::CPageArea(double left, double top, double right, double bottom, const char* name)
    : m_left(left), m_top(top), m_right(right), m_bottom(bottom), m_name(name ? name : "")
{
}

// The edge setters do not order the edges; Normalize does that. Each calls OnChanged, through
// which a cached area drops its bitmap.
void CPageArea::SetLeft(double v)
{
    m_left = v;
    OnChanged();
}

void CPageArea::SetTop(double v)
{
    m_top = v;
    OnChanged();
}

void CPageArea::SetRight(double v)
{
    m_right = v;
    OnChanged();
}

void CPageArea::SetBottom(double v)
{
    m_bottom = v;
    OnChanged();
}

// Expects ordered edges: an area whose left is greater than its right contains no point until
// Normalize has run.
BOOL CPageArea::Contains(double x, double y) const
{
    return m_left <= x && x <= m_right && m_top <= y && y <= m_bottom;
}

BOOL CPageArea::IsInside(double left, double top, double right, double bottom) const
{
    return m_left >= left && m_right <= right && m_top >= top && m_bottom <= bottom;
}

void CPageArea::Normalize()
{
    if (m_left > m_right)
        std::swap(m_left, m_right);
    // Written as "not at least" so that a right edge that is not a number is replaced too. For
    // example, edges 5 and 3 are swapped to 3 and 5, while 2 and 2 become 2 and 2.01.
    if (!(m_right - m_left >= 0.01))
        m_right = m_left + 0.01;
    if (m_top > m_bottom)
        std::swap(m_top, m_bottom);
    if (!(m_bottom - m_top >= 0.01))
        m_bottom = m_top + 0.01;
    // The edges above are assigned directly rather than through the setters, so a cached area is
    // told once, after both directions are in order.
    OnChanged();
}

void CPageArea::SaveCommon(CStream* stream) const
{
    {
        // The order of the values is the file format: LoadCommon reads them back in the same
        // sequence, with the link id last.
        CChunkWriter chunk(stream, PAGE_AREA_COMMON_TAG);
        WriteDouble(stream, m_left);
        WriteDouble(stream, m_top);
        WriteDouble(stream, m_right);
        WriteDouble(stream, m_bottom);
        WriteString(stream, m_name);
        WriteInt(stream, m_linkId);
    }
    // This list is nested inside the kind's first chunk and needs its own end mark, apart from the
    // one the kind's Save writes.
    WriteEndOfChunks(stream);
}

void CPageArea::LoadCommon(CStream* stream)
{
    // The old form of the chunk has no link id. Without this reset, an area loaded from it would
    // keep the id it had before.
    m_linkId = -1;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == PAGE_AREA_COMMON_TAG || tag == PAGE_AREA_OLD_COMMON_TAG) {
            ReadDouble(body, &m_left);
            ReadDouble(body, &m_top);
            ReadDouble(body, &m_right);
            ReadDouble(body, &m_bottom);
            ReadString(body, m_name);
            if (tag == PAGE_AREA_COMMON_TAG)
                ReadInt(body, &m_linkId);
        }
    });
    // Edges that are no numbers would poison every sum made with them, and
    // edges far beyond any paper would overflow the device units they are
    // drawn in.
    for (double* edge : {&m_left, &m_top, &m_right, &m_bottom})
        *edge = std::isfinite(*edge) ? std::clamp(*edge, -kMostLayoutInches, kMostLayoutInches) : 0;
}

void CPageArea::DrawPlaceholder(COutputDevice* device, int left, int top, int right, int bottom) const
{
    if (!device || !device->GetDC())
        return;
    // A rectangle narrower than 81 device units gets a thin frame, a wider one a frame of two
    // units.
    CPen pen(PS_SOLID, std::abs(right - left) < 81 ? 1 : 2, RGB(0, 0, 0));
    CPen* previous = device->SelectPen(&pen);
    device->MoveTo(left, top);
    device->LineTo(left, bottom);
    device->LineTo(right, bottom);
    device->LineTo(right, top);
    device->LineTo(left, top);
    {
        const CString name = GetTypeName();
        CFontSelection font(device->GetDC(), RGB(0, 0, 0), "", nullptr);
        // The name is fitted into three quarters of the rectangle each way, which leaves a margin
        // inside the frame once it is centred.
        font.FitText(name, (right - left) * 3 / 4, (bottom - top) * 3 / 4);
        const CSize size = device->GetTextExtent(name);
        const int mode = device->SetBkMode(TRANSPARENT);
        device->TextOut((left + right - size.cx) / 2, (top + bottom - size.cy) / 2, name);
        device->SetBkMode(mode);
    }
    // The pen must be out of the device before its destructor deletes it, since GDI objects should
    // not be deleted while selected.
    device->SelectPen(previous);
}

// ---- the cache ----

void SetPageAreaCacheEnabled(BOOL enabled)
{
    g_cacheEnabled = enabled ? TRUE : FALSE;
}

// Raises the divisor until the reduced size fits. For 5000 x 7000 and a limit of 4,000,000: 1
// gives 35,000,000, 2 gives 8,750,000, and 3 gives 1666 x 2333 = 3,886,778, so the result is 3. At
// 10 it stops even if the limit is still exceeded. The product is formed in 64 bits because large
// areas overflow an int.
int PageAreaCacheDivisor(int width, int height, int maxPixels)
{
    int m = 1;
    while (m < kMaxDivisor && (long long)(width / m) * (height / m) > maxPixels)
        m++;
    return m;
}

// The bitmap is not copied: the new area starts without a cache and builds its own when it is
// first drawn with the cache on.
CCachedPageArea::CCachedPageArea(const CCachedPageArea& other) : CPageArea(other) {}

CCachedPageArea& CCachedPageArea::operator=(const CCachedPageArea& other)
{
    CPageArea::operator=(other);
    // The bitmap held so far shows the content that was just replaced.
    DiscardCache();
    return *this;
}

// Defined here because the header only declares CBitmap, and unique_ptr needs the complete type to
// delete it.
CCachedPageArea::~CCachedPageArea() = default;

void CCachedPageArea::DiscardCache()
{
    m_cache.reset();
    m_cacheWidth = m_cacheHeight = 0;
}

// Renders the area once into a bitmap sized from the printer's resolution. Each early return
// leaves m_cache empty, and Draw then renders directly. For example, 4 x 3 inches at 600 dpi is
// 2401 x 1801 pixels; with a limit of 1,200,000 the divisor is 2 and the bitmap 1200 x 900.
void CCachedPageArea::BuildCache(COutputDevice* device, int, int, int, int)
{
    HDC printer = CreatePrinterDC();
    if (!printer)
        return;
    const int printerX = ::GetDeviceCaps(printer, LOGPIXELSX), printerY = ::GetDeviceCaps(printer, LOGPIXELSY);
    int w = (int)(printerX * (GetRight() - GetLeft()) + 1);
    int h = (int)(printerY * (GetBottom() - GetTop()) + 1);
    int m = PageAreaCacheDivisor(w, h, GetMaxLayoutScreenSize());
    auto bitmap = std::make_unique<CBitmap>();
    // When a bitmap of this size cannot be created, the next smaller one is tried. Running past
    // kMaxDivisor means that none could be made.
    while (m <= kMaxDivisor) {
        if (w / m > 0 && h / m > 0 && bitmap->CreateCompatibleBitmap(device->GetDC(), w / m, h / m))
            break;
        m++;
    }
    // A device reporting zero dots per inch would otherwise cause a division by zero on the next
    // line.
    const int deviceX = std::max(1, device->GetDC()->GetDeviceCaps(LOGPIXELSX));
    const int ratio = printerX / deviceX;
    // Released before the test below, so that the failing path gives the printer's device context
    // back as well.
    DeletePrinterDC(printer);
    if (m > kMaxDivisor)
        return;
    w /= m;
    h /= m;
    CDC memory;
    if (!memory.CreateCompatibleDC(device->GetDC()))
        return;
    CBitmap* old = memory.SelectObject(bitmap.get());
    // A new bitmap's pixels are undefined, and the area need not paint its whole rectangle, so it
    // starts as white paper.
    memory.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    const double savedScale = GetPrintMetricsOverrideScale();
    // Tells the rendering how much finer the bitmap is than the device. With 600 and 96 dpi the
    // ratio is 6 in whole numbers, and a divisor of 2 gives a scale of 3. The previous scale is
    // put back afterwards, since the setting lives outside this area.
    SetPrintMetricsOverrideScale((double)ratio / m);
    {
        COutputDevice cacheDevice(&memory);
        RenderArea(&cacheDevice, 0, 0, w, h);
    }
    SetPrintMetricsOverrideScale(savedScale);
    // A bitmap can be selected into one device context at a time, so it must leave this one before
    // DrawCache can select it.
    memory.SelectObject(old);
    m_cache = std::move(bitmap);
    m_cacheWidth = w;
    m_cacheHeight = h;
}

void CCachedPageArea::DrawCache(COutputDevice* device, int left, int top, int right, int bottom)
{
    CDC* dc = device->GetDC();
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    CBitmap* old = memory.SelectObject(m_cache.get());
    // The source range is cut in step with the target. For a cache 1000 wide drawn from -200 to
    // 800 on a surface 600 wide, the left cut gives source 200 and target 0, then the right cut
    // gives source 800 and target 600. The right cut works from the range already cut on the left,
    // so the order matters. 64-bit values keep the products from overflowing at high zoom.
    long long sx0 = 0, sy0 = 0, sx1 = m_cacheWidth, sy1 = m_cacheHeight;
    long long l = left, t = top, r = right, b = bottom;
    // Only what lies on the device's surface is stretched.
    if (l < 0 && r != l) {
        sx0 = -l * m_cacheWidth / (r - l);
        l = 0;
    }
    if (t < 0 && b != t) {
        sy0 = sy0 + -t * (sy1 - sy0) / (b - t);
        t = 0;
    }
    const int horzRes = dc->GetDeviceCaps(HORZRES), vertRes = dc->GetDeviceCaps(VERTRES);
    if (horzRes < r && r != l) {
        sx1 = sx1 - (r - horzRes) * (sx1 - sx0) / (r - l);
        r = horzRes;
    }
    if (vertRes < b && b != t) {
        sy1 = sy1 - (b - vertRes) * (sy1 - sy0) / (b - t);
        b = vertRes;
    }
    // This mode drops surplus pixel rows and columns when shrinking instead of combining them. The
    // previous mode is restored below.
    const int mode = dc->SetStretchBltMode(COLORONCOLOR);
    dc->StretchBlt((int)l, (int)t, (int)(r - l), (int)(b - t), &memory, (int)sx0, (int)sy0, (int)(sx1 - sx0),
                   (int)(sy1 - sy0), SRCCOPY);
    dc->SetStretchBltMode(mode);
    memory.SelectObject(old);
}

void CCachedPageArea::Draw(COutputDevice* device, int left, int top, int right, int bottom)
{
    // An area whose rendering draws a layout holding it again stops here.
    if (m_drawing || !device || !device->GetDC())
        return;
    m_drawing = TRUE;
    // The cache is used only while the switch is on and the quick redraw mode is 0; otherwise an
    // existing bitmap stays unused but is kept.
    const bool cached = g_cacheEnabled && GetQuickRedrawMode() == 0;
    if (cached && !m_cache)
        BuildCache(device, left, top, right, bottom);
    // Tested again because BuildCache can fail; the area is then rendered directly and the next
    // draw tries the cache again.
    if (cached && m_cache)
        DrawCache(device, left, top, right, bottom);
    else
        RenderArea(device, left, top, right, bottom);
    m_drawing = FALSE;
}

// ---- lines ----

CLinePageArea::CLinePageArea(int style, double left, double top, double right, double bottom)
    : CPageArea(left, top, right, bottom), m_lineStyle(style)
{
}

void GetLineAreaPen(int style, int* penStyle, COLORREF* colour)
{
    *colour = RGB(0, 0, 0);
    switch (style) {
    case 1: *penStyle = PS_DASH; break;
    case 2: *penStyle = PS_DOT; break;
    case 3:
        *penStyle = PS_SOLID;
        *colour = RGB(255, 255, 255);
        break;
    case 4: *penStyle = PS_DASHDOT; break;
    default: *penStyle = PS_SOLID; break;
    }
}

void CLinePageArea::Draw(COutputDevice* device, int left, int top, int right, int bottom)
{
    if (!device || !device->GetDC())
        return;
    int style = PS_SOLID;
    COLORREF colour = 0;
    GetLineAreaPen(m_lineStyle, &style, &colour);
    // The dashed and dotted styles work only with a pen width of 1; GDI draws wider pens of these
    // styles solid.
    CPen pen(style, 1, colour);
    CPen* previous = device->SelectPen(&pen);
    // The line is the rectangle's diagonal from top left to bottom right, so a nearly flat
    // rectangle gives a horizontal line and a very narrow one a vertical line.
    device->MoveTo(left, top);
    device->LineTo(right, bottom);
    device->SelectPen(previous);
}

BOOL CLinePageArea::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, kLineFirstTag);
        SaveCommon(stream);
    }
    {
        CChunkWriter chunk(stream, kLineStyleTag);
        WriteInt(stream, m_lineStyle);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

// An absent style chunk leaves the style as it is, which for a newly made area is 0, solid black.
BOOL CLinePageArea::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == kLineFirstTag)
            ReadCommonChunk(this, body);
        else if (tag == kLineStyleTag)
            ReadInt(body, &m_lineStyle);
    });
    return TRUE;
}

// ---- pictures ----

namespace {

// What an undo step holds of a picture area by reference.
struct CKeptPicture : CKeptContent {
    // Shared with the area instead of copied. This relies on LoadPicture and Load putting a new
    // buffer in place rather than writing into the old one.
    std::shared_ptr<const std::vector<BYTE>> pixels;
    int width = 1, height = 1;
    bool pixelsFromFile = false;
    // Restored with the pixels, so that after Undo RefreshPicture can tell that the file is
    // unchanged and need not decode it again.
    FILETIME fileTime{};
    CPageArea::CarriedChunk carried;
};

} // namespace

// Nothing is read here: the pixels come with the first draw or an explicit load, and until then
// the picture's size is 1 x 1.
CPicturePageArea::CPicturePageArea(const char* path, double left, double top, double right, double bottom,
                                   int rotation)
    : CPageArea(left, top, right, bottom, path), m_rotation(rotation)
{
}

// A copy carries the pixels its source holds (they are never changed once
// read, so they are shared) and the pixels chunk its layout file brought: a
// copy without them read the named file again, and once that file was gone
// it showed a placeholder and its next save lost the picture.
CPicturePageArea::CPicturePageArea(const CPicturePageArea& other)
    : CPageArea(other), m_pixels(other.m_pixels), m_pixelsFromFile(other.m_pixelsFromFile),
      m_carried(other.m_carried), m_width(other.m_width), m_height(other.m_height), m_fileTime(other.m_fileTime),
      m_stretch(other.m_stretch), m_rotation(other.m_rotation)
{
}

// Lists the members one by one, as the copy constructor does; a new member has to be added to both
// or copies lose it.
CPicturePageArea& CPicturePageArea::operator=(const CPicturePageArea& other)
{
    CPageArea::operator=(other);
    m_pixels = other.m_pixels;
    m_pixelsFromFile = other.m_pixelsFromFile;
    m_carried = other.m_carried;
    m_width = other.m_width;
    m_height = other.m_height;
    m_fileTime = other.m_fileTime;
    m_stretch = other.m_stretch;
    m_rotation = other.m_rotation;
    return *this;
}

CPicturePageArea::~CPicturePageArea() = default;

// Gives up this area's hold on the buffer; copies and undo steps sharing it keep theirs.
void CPicturePageArea::FreePixels()
{
    m_pixels.reset();
}

void CPicturePageArea::LoadPicture()
{
    // The old pixels go first, so after a failed decode the area has none and Draw shows the
    // placeholder.
    FreePixels();
    if (GetName().IsEmpty()) {
        m_width = m_height = 1;
        return;
    }
    int width = 0, height = 0;
    BYTE* pixels = LoadCachedPicture(GetName().GetString(), m_rotation, &width, &height);
    if (!pixels)
        return;
    // Three bytes are copied for each pixel, with the size computed as size_t so that a large
    // picture does not overflow an int. The decoder's buffer is then freed separately.
    m_pixels = std::make_shared<const std::vector<BYTE>>(pixels, pixels + (size_t)width * height * 3);
    m_pixelsFromFile = true;
    m_width = width;
    m_height = height;
    MemFree(pixels);
}

void CPicturePageArea::RefreshPicture()
{
    // Without the file the pixels the layout file brought stay.
    if (!PageAreaFileExists(GetName()))
        return;
    // HasPixels comes first so that an area without pixels always loads. Pixels the layout brought
    // are replaced too when the named file is there and its time differs from the remembered one.
    if (HasPixels() && PageAreaFileUnchanged(GetName(), &m_fileTime))
        return;
    LoadPicture();
}

BOOL CPicturePageArea::ReportUnreadablePicture()
{
    // An empty name or a missing file is not an error here, so neither is reported.
    if (GetName().IsEmpty() || !PageAreaFileExists(GetName()))
        return TRUE;
    LoadPicture();
    if (HasPixels())
        return TRUE;
    ShowErrorForFile("The picture %s cannot be read: its area shows an empty frame.", GetName().GetString());
    return FALSE;
}

void CPicturePageArea::DropPixels()
{
    // Without the file the pixels could not be read again, so they are kept.
    if (PageAreaFileExists(GetName()))
        FreePixels();
}

void CPicturePageArea::SetRotation(int rotation)
{
    m_rotation = rotation;
    // The pixels were decoded for the previous rotation, because the angle is passed to
    // LoadCachedPicture; the next draw reads them anew.
    FreePixels();
}

// Keeps the left, top and right edges and moves the bottom. An area 4 inches wide with an 800 x
// 600 picture becomes 4 / 800 * 600 = 3 inches high; without pixels it becomes a square.
void CPicturePageArea::FitHeightToPicture()
{
    RefreshPicture();
    const double width = GetRight() - GetLeft();
    if (HasPixels() && m_width > 0)
        SetBottom(GetTop() + width / m_width * m_height);
    else
        SetBottom(GetTop() + width);
}

void FitPictureRect(int width, int height, int left, int top, int right, int bottom, int* x, int* y, int* drawnWidth,
                    int* drawnHeight)
{
    // The smaller of the two scales makes both sides fit. A 400 x 200 picture in a 100 x 100
    // rectangle gets 0.25, is drawn 100 x 50 and starts 25 below the top. Width and height must
    // not be zero, which Draw checks before calling.
    const double s = std::min((double)(right - left) / width, (double)(bottom - top) / height);
    *drawnWidth = (int)(width * s + 0.5);
    *drawnHeight = (int)(s * height + 0.5);
    *x = left + ((right - left) - *drawnWidth) / 2;
    *y = top + ((bottom - top) - *drawnHeight) / 2;
}

void CPicturePageArea::Draw(COutputDevice* device, int left, int top, int right, int bottom)
{
    if (!device || !device->GetDC())
        return;
    // In this mode the screen shows just the frame and never touches the file; printing still
    // draws the picture.
    if (!device->IsPrinting() && GetQuickRedrawMode() == 2) {
        DrawPlaceholder(device, left, top, right, bottom);
        return;
    }
    // Checked at each draw, so a file that was changed on disk shows up at the next paint.
    RefreshPicture();
    if (!HasPixels() || m_width <= 0 || m_height <= 0) {
        DrawPlaceholder(device, left, top, right, bottom);
        return;
    }
    CPrintMetricsOverride saved;
    PushPrintMetricsOverride(&saved, device->GetSafeHdc(), left, top, right, bottom);
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = m_width;
    // A positive height tells GDI that the first row in the buffer is the bottom row of the
    // picture.
    info.bmiHeader.biHeight = m_height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = (DWORD)((size_t)m_width * m_height * 3);
    info.bmiHeader.biXPelsPerMeter = 100;
    info.bmiHeader.biYPelsPerMeter = 100;
    int x = left, y = top, w = right - left, h = bottom - top;
    if (!m_stretch)
        FitPictureRect(m_width, m_height, left, top, right, bottom, &x, &y, &w, &h);
    StretchDIBits(device->GetSafeHdc(), x, y, w, h, 0, 0, m_width, m_height, m_pixels->data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
    PopPrintMetricsOverride(&saved);
}

void CPicturePageArea::Edit()
{
    CPictureAreaDlg dialog(this, AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return;
    CTavelDoc* document = GetActiveDocument();
    if (document && GetLinkId() == 4 &&
        AskYesNo("Update Cards", "Do you wish the edits to be repeated across the other (if any) cards?")) {
        // The model is a copy because this area carries link id 4 itself and may be among those
        // replaced. The steps after the replacement use none of its members.
        std::unique_ptr<CPageArea> model(Clone());
        document->GetPageLayout().ReplaceLinkedAreas(*model, 4);
    }
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
}

// A placed area answers false because its next save may store what it shows. Otherwise the pixels
// must come from the file and differ from the carried chunk.
bool CPicturePageArea::ShowsUncarriedFile() const
{
    if (m_filePlaced || !HasPixels() || !m_pixelsFromFile)
        return false;
    // The pixels as a save of the user's own picture writes them.
    return !CarriedEquals(m_carried, [this](CStream* written) {
        // Must write the same values in the same order as the pixels chunk in Save, or equal
        // pictures would be taken for different ones.
        WriteInt(written, m_width);
        WriteInt(written, m_height);
        WriteBytes(written, m_pixels->data(), (int)m_pixels->size());
    });
}

BOOL CPicturePageArea::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, kPictureFirstTag);
        SaveCommon(stream);
    }
    {
        CChunkWriter chunk(stream, kPictureStretchTag);
        WriteInt(stream, m_stretch);
    }
    {
        CChunkWriter chunk(stream, kPictureRotationTag);
        WriteInt(stream, m_rotation);
    }
    // Pixels read from a file the layout merely names stay on this disk;
    // the pixels the layout file brought go with it again.
    const bool own = m_filePlaced && HasPixels();
    const bool carried = !m_filePlaced && HasCarried(m_carried);
    // The carried count is worked out from the chunk's bytes, three to a pixel, so the stored
    // width and height add slightly to it. A 500 x 400 picture has 200,000 pixels and is stored
    // without asking; 640 x 480 has 307,200 and brings up the question.
    const long long pixels = own ? (long long)m_width * m_height : (long long)(carried ? m_carried->size() / 3 : 0);
    // The undo test stands before the question, so recording a step never asks the user. If the
    // user declines, the pixels are left out and the save still succeeds with the file name alone.
    if ((own || carried) && !IsRecordingUndoStep() &&
        (pixels < kLargePicturePixels ||
         AskYesNo("Large Picture Area",
                  "The picture area occupies over 1MB of space, do you wish it copying to the page layout file?"))) {
        if (carried) {
            WriteCarriedChunk(stream, kPicturePixelsTag, m_carried);
        } else {
            CChunkWriter chunk(stream, kPicturePixelsTag);
            WriteInt(stream, m_width);
            WriteInt(stream, m_height);
            WriteBytes(stream, m_pixels->data(), (int)m_pixels->size());
        }
    }
    // Carried bytes are kept even when the pixels have been freed, so Undo does not lose what the
    // layout brought. SaveKeptContent writes nothing outside an undo step.
    if (HasPixels() || HasCarried(m_carried)) {
        auto kept = std::make_shared<CKeptPicture>();
        kept->pixels = m_pixels;
        kept->width = m_width;
        kept->height = m_height;
        kept->pixelsFromFile = m_pixelsFromFile;
        kept->fileTime = m_fileTime;
        kept->carried = m_carried;
        SaveKeptContent(stream, kept);
    }
    SavePlacedMark(stream);
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CPicturePageArea::Load(CStream* stream)
{
    // Everything the chunks may or may not bring is cleared first, since an absent chunk leaves
    // its member untouched. The placed flag comes back only through a matching mark.
    FreePixels();
    m_carried.reset();
    m_filePlaced = false;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        switch (tag) {
        case kPictureFirstTag: ReadCommonChunk(this, body); break;
        case kKeptContentTag:
            // The cast gives null both when nothing was found and when the content is of another
            // kind; the area then stays without pixels and can read its file again.
            if (auto kept = std::dynamic_pointer_cast<const CKeptPicture>(ReadKeptContent(body))) {
                m_pixels = kept->pixels;
                m_width = kept->width;
                m_height = kept->height;
                m_pixelsFromFile = kept->pixelsFromFile;
                m_fileTime = kept->fileTime;
                m_carried = kept->carried;
            }
            break;
        case kPictureStretchTag: {
            int stretch = 0;
            ReadInt(body, &stretch);
            m_stretch = stretch ? TRUE : FALSE;
            break;
        }
        case kPictureRotationTag: ReadInt(body, &m_rotation); break;
        case kPlacedMarkTag: ReadPlacedMark(body); break;
        case kPicturePixelsTag: {
            int width = 0, height = 0;
            ReadInt(body, &width);
            ReadInt(body, &height);
            // The pixels must all be in the chunk before any is taken.
            const long long remaining = GetStreamLength(body) - TellStream(body);
            // Dividing the remaining bytes by 3 avoids a product that could overflow. With 3000
            // bytes left, 40 x 25 = 1000 pixels pass and 40 x 26 = 1040 are refused, leaving the
            // area as it was.
            if (width > 0 && height > 0 && (long long)width * height <= remaining / 3) {
                auto pixels = std::make_shared<std::vector<BYTE>>((size_t)width * height * 3);
                ReadBytes(body, pixels->data(), (int)pixels->size());
                m_pixels = std::move(pixels);
                m_pixelsFromFile = false;
                m_width = width;
                m_height = height;
                // Taken after the pixels are read, because it rewinds the stream. The kept copy
                // includes the width and height, so WriteCarriedChunk can write it back unchanged.
                m_carried = KeepCarriedChunk(body);
            }
            break;
        }
        default: break;
        }
    });
    return TRUE;
}

// The caller owns the new area and must be ready for null, since the kind number may come from a
// file. The numbers are stored in layouts, so existing ones must keep their meaning.
CPageArea* CreatePageAreaOfKind(int kind)
{
    switch (kind) {
    case PAGE_AREA_TEXT: return new CTextPageArea();
    case PAGE_AREA_PICTURE: return new CPicturePageArea();
    case PAGE_AREA_DESIGN_KEY: return new CDesignKeyPageArea();
    case PAGE_AREA_LINE: return new CLinePageArea();
    default: return nullptr;
    }
}
