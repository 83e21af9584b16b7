#include "database/browser/thumbnail_item.h"

#include "database/browser/thumbnail_list.h"
#include "database/database_files.h"
#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "foundation/program_settings.h"
#include "image/image_converter.h"
#include "image/imaging_loader.h"
#include "image/picture_readers.h"
#include "knitting/panels/garment_thumbnail.h"
#include "motifs/motif_files.h"
#include "printing/layout/page_layout.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"
#include "printing/printer_dc.h"
#include "shell/tavel_app.h"
#include "text/stitch_font.h"
#include "text/stitched_text.h"
#include "text/text_effect.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "foundation/streams.h"
#include "foundation/string_helpers.h"
#include "palette/palette_bar_requests.h"
#include "platform/base/files.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr BYTE kGreyLevel = 192;

const char* const kDesignExtensions[] = {"wxs", "pkn", "xst", "wlc", "wxt", "bsq"};

bool IsDesignExtension(const CString& extension)
{
    for (const char* known : kDesignExtensions)
        if (extension == known)
            return true;
    return false;
}

} // namespace

COLORREF BrowserPaletteColour(int index)
{
    if (index == BROWSER_GREY_INDEX)
        return RGB(192, 192, 192);
    if (index == BROWSER_BLUE_INDEX)
        return RGB(0, 0, 255);
    if (index < 0 || index >= BROWSER_GREY_INDEX)
        return RGB(0, 0, 0);
    const int r = index / 25, g = index / 5 % 5, b = index % 5;
    return RGB(r * 255 / 4, g * 255 / 4, b * 255 / 4);
}

int BrowserPaletteIndex(COLORREF colour)
{
    return 25 * (GetRValue(colour) / 52) + 5 * (GetGValue(colour) / 52) + GetBValue(colour) / 52;
}

CThumbnailItem::CThumbnailItem(CThumbnailList* owner) : m_owner(owner)
{
}

CThumbnailItem::~CThumbnailItem()
{
    FreePreview();
}

void CThumbnailItem::SetPath(CString path)
{
    if (m_owner)
        m_owner->PathChanging(this);
    m_path = std::move(path);
    m_lowerPath = m_path;
    m_lowerPath.MakeLower();
}

CString CThumbnailItem::GetExtension() const
{
    return GetFileExtensionLower(m_path);
}

void CThumbnailItem::FreePreview()
{
    if (m_preview)
        MemFree(m_preview);
    m_preview = nullptr;
}

BYTE* CThumbnailItem::NewPreview(BOOL trueColour)
{
    FreePreview();
    m_trueColour = trueColour;
    m_preview = (BYTE*)MemAlloc((size_t)GetPreviewBytes());
    return m_preview;
}

void CThumbnailItem::SetPreview(const BYTE* pixels, BOOL trueColour)
{
    if (NewPreview(trueColour) && pixels)
        std::memcpy(m_preview, pixels, (size_t)GetPreviewBytes());
}

void CThumbnailItem::ValidateCachedPreview()
{
    if (m_cacheOffset < 0 || m_cacheLength < 1)
        return;
    const FILETIME stored = m_fileTime;
    WIN32_FILE_ATTRIBUTE_DATA facts = {};
    const BOOL exists = GetFileAttributesEx(m_path, GetFileExInfoStandard, &facts);
    if (exists)
        m_fileTime = facts.ftLastWriteTime;
    if (exists && CompareFileTime(&stored, &m_fileTime) == 0)
        return;
    if (m_owner) {
        m_owner->DropCachedPreview(this);
        m_owner->WriteIndex();
    }
    FreePreview();
}

const BYTE* CThumbnailItem::RenderPreview()
{
    ValidateCachedPreview();
    if (!m_preview && m_owner)
        m_owner->LoadCachedPreview(this);
    const CString extension = GetExtension();
    // A font preview cached without the font's facts is made again.
    if ((extension == "wfn" || extension == "bqf") && !m_font && m_preview && m_owner) {
        m_owner->DropCachedPreview(this);
        m_owner->WriteIndex();
        FreePreview();
    }
    if (m_preview)
        return m_preview;
    m_caption.Empty();
    WIN32_FILE_ATTRIBUTE_DATA facts = {};
    if (GetFileAttributesEx(m_path, GetFileExInfoStandard, &facts))
        m_fileTime = facts.ftLastWriteTime;
    if (!NewPreview(FALSE))
        return nullptr;
    if (IsDesignExtension(extension))
        RenderDesign();
    // ".wsy" and ".bqm" are motif files, drawn from the motif read out of
    // them: the design opener reads no motif file into a working document,
    // and drawn as designs they showed an empty square.
    else if (extension == "wsy" || extension == "bqm" || extension == "lsy" || extension == "rpt")
        RenderMotif();
    else if (extension == "wfn" || extension == "bqf")
        RenderStitchFont();
    else if (extension == "gkn" || !RenderPicture()) {
        // The extension as text is cheap and never cached, so a picture
        // that did not read is tried again next time.
        RenderExtensionText();
        return m_preview;
    }
    if (m_owner && m_preview) {
        m_owner->StoreCachedPreview(this);
        m_owner->WriteIndex();
    }
    return m_preview;
}

void CThumbnailItem::RenderDesign()
{
    // The file is read into a working document without a window, which is
    // never recorded in the file database and never becomes the user's.
    CTavelDoc* document = nullptr;
    CTavelDoc** previousSlot = SetWorkingDocumentOut(&document);
    OpenDesignFile(m_path, OPEN_WORKING_DOCUMENT | OPEN_HIDDEN);
    SetWorkingDocumentOut(previousSlot);
    if (document && document->IsPageLayoutType()) {
        RenderPageLayout(document);
    } else if (document && document->GetDesignType() == 0x800000) {
        RenderGarment(document);
    } else {
        // A file that does not read shows an empty design.
        CDesign empty;
        CDesign* design = document ? static_cast<CDesign*>(document) : &empty;
        if (NewPreview(TRUE))
            design->RenderThumbnail(m_preview, PREVIEW_SIDE, PREVIEW_SIDE, kGreyLevel, TRUE);
        m_caption.Format("Width %d, Height %d", design->GetWidth(), design->GetHeight());
    }
    delete document;
    RebuildPaletteBar();
}

// The first page drawn on white, scaled to fit the grey square, in the
// browser palette. The page is the layout's own paper, as it prints,
// whatever the application's printer holds.
void CThumbnailItem::RenderPageLayout(CTavelDoc* document)
{
    CPrinterSetupScope paper(document);
    double widthInches = 0, heightInches = 0;
    GetPrintablePageInches(&widthInches, &heightInches);
    const int widthMm = (int)(widthInches * 25.4 - 0.1), heightMm = (int)(heightInches * 25.4 - 0.1);
    m_caption.Format("Width %dmm, Height %dmm", widthMm, heightMm);
    if (!NewPreview(FALSE))
        return;
    std::memset(m_preview, BROWSER_GREY_INDEX, PREVIEW_PIXELS);
    CActiveDocumentScope active(document);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    const double w = widthMm * memory.GetDeviceCaps(LOGPIXELSX) / 25.4;
    const double h = heightMm * memory.GetDeviceCaps(LOGPIXELSY) / 25.4;
    if (w <= 0 || h <= 0)
        return;
    const double s = std::min(PREVIEW_SIDE / w, PREVIEW_SIDE / h);
    const int x0 = (int)(PREVIEW_SIDE - w * s) / 2, y0 = (int)(PREVIEW_SIDE - h * s) / 2;
    const int W = std::min((int)(w * s), PREVIEW_SIDE), H = std::min((int)(h * s), PREVIEW_SIDE);
    // A bitmap of full colour: one compatible with the new memory context
    // holds black and white only, and drew every picture area black.
    HBITMAP bitmap = CreateBitmap(PREVIEW_SIDE, PREVIEW_SIDE, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(memory.GetSafeHdc(), bitmap);
    const RECT all{0, 0, PREVIEW_SIDE, PREVIEW_SIDE};
    FillRect(memory.GetSafeHdc(), &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    if (CLayoutPage* page = document->GetPageLayout().GetPage(0)) {
        const double savedScale = GetPrintMetricsOverrideScale();
        const int savedRedraw = GetQuickRedrawMode();
        if (GetExtension() == "wxt")
            SetQuickRedrawMode(2);
        SetPrintMetricsOverrideScale(s);
        {
            COutputDevice device(&memory);
            page->Draw(&device, 0.0, 0.0, s, TRUE, TRUE);
        }
        SetPrintMetricsOverrideScale(savedScale);
        SetQuickRedrawMode(savedRedraw);
    }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            m_preview[(y + y0) * PREVIEW_SIDE + x + x0] =
                (BYTE)BrowserPaletteIndex(memory.GetPixel(x, H - 1 - y));
    SelectObject(memory.GetSafeHdc(), old);
    DeleteObject(bitmap);
}

// A garment's chart holds no stitches: its pieces are what the user made,
// drawn as the garment's view shows them, on grey in true colour.
void CThumbnailItem::RenderGarment(CTavelDoc* document)
{
    if (!NewPreview(TRUE))
        return;
    m_caption.Format("Width %d, Height %d", document->GetWidth(), document->GetHeight());
    CActiveDocumentScope active(document);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    // A bitmap of full colour: one compatible with the new memory context
    // would hold black and white only.
    HBITMAP bitmap = CreateBitmap(PREVIEW_SIDE, PREVIEW_SIDE, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(memory.GetSafeHdc(), bitmap);
    memory.FillSolidRect(0, 0, PREVIEW_SIDE, PREVIEW_SIDE, RGB(kGreyLevel, kGreyLevel, kGreyLevel));
    // The six-pixel margin of a design's preview.
    const RECT area{6, 6, PREVIEW_SIDE - 6, PREVIEW_SIDE - 6};
    DrawGarmentPieces(*document, &memory, area);
    for (int y = 0; y < PREVIEW_SIDE; ++y)
        for (int x = 0; x < PREVIEW_SIDE; ++x) {
            const COLORREF colour = memory.GetPixel(x, y);
            BYTE* pixel = m_preview + ((PREVIEW_SIDE - 1 - y) * PREVIEW_SIDE + x) * 3;
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
        }
    SelectObject(memory.GetSafeHdc(), old);
    DeleteObject(bitmap);
}

// Motifs and repeats share one file form; they are read straight from
// their files, so the user's current motif is never touched.
void CThumbnailItem::RenderMotif()
{
    CStream* stream = OpenStream(m_path, 0x23, FALSE);
    if (!stream)
        return;
    std::unique_ptr<CDesign> motif(ReadMotifStream(stream));
    CloseStream(stream);
    if (!motif || !NewPreview(TRUE))
        return;
    motif->RenderThumbnail(m_preview, PREVIEW_SIDE, PREVIEW_SIDE, kGreyLevel, FALSE);
    m_caption.Format("Width %d, Height %d", motif->GetWidth(), motif->GetHeight());
}

// A sample text set in the font, and the facts the Font Selector asks
// about, taken from texts laid out in it.
void CThumbnailItem::RenderStitchFont()
{
    m_font = TRUE;
    m_hasCrossStitches = m_hasLines = m_hasPartStitches = m_severalColours = FALSE;
    m_letterHeight = 0;
    CStitchFont font;
    if (!font.LoadFromFile(m_path))
        return;
    CStitchedText text;
    text.SetFontPath(m_path);
    auto layOut = [&](const char* sample) {
        text.SetText(sample);
        CTextEffect effect;
        return std::unique_ptr<CDesign>(text.BuildDesignWith(font, &effect));
    };
    if (auto sample = layOut("ABCabc\n123456")) {
        if (NewPreview(TRUE))
            sample->RenderThumbnail(m_preview, PREVIEW_SIDE, PREVIEW_SIDE, kGreyLevel, FALSE);
    }
    auto letterHeight = [&](const char* sample) {
        auto design = layOut(sample);
        if (!design)
            return 0;
        int height = design->GetHeight();
        int left = 0, top = 0, right = 0, bottom = 0;
        design->GetObjectsBounds(&left, &top, &right, &bottom, FALSE);
        if (bottom > top)
            height = bottom - top;
        return height == 1 && design->GetWidth() == 1 ? 0 : height;
    };
    m_letterHeight = letterHeight("I");
    if (m_letterHeight == 0)
        m_letterHeight = letterHeight("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The pound sign is byte 0xA3, as the fonts store it.
    if (auto all = layOut("ABCDEFGHIJKLMNOPQRSTUVWXYZ\nabcdefghijklmnopqrstuvwxyz\n1234567890!\xA3$%^&*()_+")) {
        m_hasLines = all->GetLineCount() > 0;
        all->Recompute();
        for (int colour = 1; colour <= 255 && !m_hasCrossStitches; ++colour)
            m_hasCrossStitches = all->HasCrossStitches(colour);
        m_severalColours = all->GetUsedCount() > 1;
        for (int y = 0; y < all->GetHeight() && !m_hasPartStitches; ++y)
            for (int x = 0; x < all->GetWidth() && !m_hasPartStitches; ++x) {
                const CCell* cell = all->GetCellAt(x, y);
                m_hasPartStitches = cell && !cell->IsUniform();
            }
    }
}

BOOL CThumbnailItem::RenderPicture()
{
    CImageConverter converter(FALSE);
    converter.SetShowProgress(FALSE);
    const CString extension = GetExtension();
    BOOL loaded = FALSE;
    if (CanUseImagingControl())
        loaded = LoadImageWithImagingControl(&converter, m_path, TRUE, FALSE, 0, FALSE, FALSE);
    else if (extension == "tif")
        loaded = LoadTiffFile(&converter, m_path, TRUE, 0, FALSE);
    else if (extension == "bmp")
        loaded = LoadBmpFile(&converter, m_path, TRUE, 0, FALSE);
    else if (extension == "pcx")
        loaded = LoadPcxFile(&converter, m_path, TRUE, 0, FALSE);
    if (!loaded || !NewPreview(TRUE))
        return FALSE;
    converter.ReleaseBand();
    converter.RenderPicture(m_preview, PREVIEW_SIDE, PREVIEW_SIDE, 256, kGreyLevel);
    m_caption.Format("Width %d pixels, Height %d pixels", converter.GetSourceWidth(), converter.GetSourceHeight());
    return TRUE;
}

void CThumbnailItem::RenderExtensionText()
{
    if (!NewPreview(FALSE))
        return;
    std::memset(m_preview, BROWSER_GREY_INDEX, PREVIEW_PIXELS);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    // A bitmap of full colour: one compatible with the new memory context
    // holds black and white only, and drew every picture area black.
    HBITMAP bitmap = CreateBitmap(PREVIEW_SIDE, PREVIEW_SIDE, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(memory.GetSafeHdc(), bitmap);
    const RECT all{0, 0, PREVIEW_SIDE, PREVIEW_SIDE};
    FillRect(memory.GetSafeHdc(), &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    const CString text = GetExtension();
    const CSize extent = memory.GetTextExtent(text);
    memory.TextOut((PREVIEW_SIDE - extent.cx) / 2, (PREVIEW_SIDE - extent.cy) / 2, text);
    for (int y = 0; y < PREVIEW_SIDE; ++y)
        for (int x = 0; x < PREVIEW_SIDE; ++x) {
            const COLORREF pixel = memory.GetPixel(x, y);
            if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 384)
                m_preview[(PREVIEW_SIDE - 1 - y) * PREVIEW_SIDE + x] = 0;
        }
    SelectObject(memory.GetSafeHdc(), old);
    DeleteObject(bitmap);
}

// A chunk's body in memory, read field by field as the stream readers read
// a chunk stream: a field that runs past the end takes what is left and
// fails. The index's records are read this way, ten thousand of them with
// no stream made for each.
class CChunkBody {
public:
    CChunkBody(const BYTE* data, int size) : m_data(data), m_left(size) {}

    BOOL Int(int* value) { return Value(value, sizeof *value); }
    BOOL FileTime(FILETIME* value) { return Value(value, sizeof *value); }

    BOOL String(CString& out)
    {
        WORD length = 0;
        const BOOL result = Value(&length, sizeof length);
        out.Empty();
        if (!result || length == 0)
            return result;
        const int read = length < m_left ? length : m_left;
        int kept = 0;
        while (kept < read && m_data[kept] != '\0')
            ++kept;
        out = CString((const char*)m_data, kept);
        Skip(read);
        return read == length;
    }

private:
    BOOL Value(void* value, int size)
    {
        const int read = size < m_left ? size : m_left;
        if (read > 0)
            std::memcpy(value, m_data, (size_t)read);
        Skip(read);
        return read == size;
    }

    void Skip(int count)
    {
        m_data += count;
        m_left -= count;
    }

    const BYTE* m_data;
    int m_left;
};

void CThumbnailItem::ReadPathRecord(CChunkBody& chunk)
{
    CString path;
    chunk.String(path);
    SetPath(std::move(path));
    chunk.Int(&m_reserved);
    chunk.Int(&m_cacheOffset);
    chunk.Int(&m_cacheLength);
    chunk.FileTime(&m_fileTime);
}

BOOL CThumbnailItem::ReadIndexRecord(CStream* stream)
{
    return ReadIndexRecord(stream, GetStreamLength(stream));
}

BOOL CThumbnailItem::ReadIndexRecord(CStream* stream, int end)
{
    m_caption.Empty();
    m_font = FALSE;
    m_trueColour = FALSE;
    BYTE small[256];
    std::vector<BYTE> large;
    int tag = 0;
    int length = 0;
    while (database_files::ReadChunkHeaderBefore(stream, end, &tag, &length)) {
        BYTE* bytes = small;
        if (length > (int)sizeof small) {
            large.resize((size_t)length);
            bytes = large.data();
        }
        if (ReadBytes(stream, bytes, length) != length && length > 0)
            break;
        CChunkBody chunk(bytes, length);
        switch (tag) {
        case PREVIEW_ITEM_TAG_1309:
            ReadPathRecord(chunk);
            break;
        case PREVIEW_ITEM_TAG_1310:
            ReadPathRecord(chunk);
            chunk.String(m_caption);
            break;
        case PREVIEW_ITEM_TAG:
            ReadPathRecord(chunk);
            chunk.String(m_caption);
            chunk.Int(&m_font);
            chunk.Int(&m_hasCrossStitches);
            chunk.Int(&m_hasLines);
            chunk.Int(&m_hasPartStitches);
            chunk.Int(&m_severalColours);
            chunk.Int(&m_letterHeight);
            break;
        case PREVIEW_TRUE_COLOUR_TAG:
            chunk.Int(&m_trueColour);
            break;
        default:
            break;
        }
    }
    return TRUE;
}

BOOL CThumbnailItem::WriteIndexRecord(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, PREVIEW_ITEM_TAG);
        WriteString(stream, m_path);
        WriteInt(stream, m_reserved);
        WriteInt(stream, m_cacheOffset);
        WriteInt(stream, m_cacheLength);
        WriteFileTime(stream, m_fileTime);
        WriteString(stream, m_caption);
        WriteInt(stream, m_font);
        WriteInt(stream, m_hasCrossStitches);
        WriteInt(stream, m_hasLines);
        WriteInt(stream, m_hasPartStitches);
        WriteInt(stream, m_severalColours);
        WriteInt(stream, m_letterHeight);
    }
    {
        CChunkWriter chunk(stream, PREVIEW_TRUE_COLOUR_TAG);
        WriteInt(stream, m_trueColour);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}
