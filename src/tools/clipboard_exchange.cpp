#include "tools/clipboard_exchange.h"

#include "printing/layout/page_layout.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "foundation/points.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "platform/framework/clipboard.h"
#include "platform/base/collections.h"
#include "platform/base/global_memory.h"
#include "platform/windows/wnd.h"
#include "printing/layout/text_page_area.h"
#include "text/areas/text_area.h"
#include "text/areas/text_paragraph.h"
#include "tools/clipboard_pictures.h"
#include "tools/floating_copy.h"
#include "tools/freehand_outline.h"
#include "tools/tool_points.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string>

namespace {

constexpr int kMemoryStream = 65;

UINT g_designFormat = 0;
UINT g_textAreaFormat = 0;
UINT g_pageAreaFormat = 0;
UINT g_pageAreaTextFormat = 0;

HWND ClipboardOwner()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

// Closes the clipboard on every path out of an operation.
class CClipboardSession {
public:
    CClipboardSession() : m_open(OpenClipboard(ClipboardOwner())) {}
    ~CClipboardSession()
    {
        if (m_open)
            CloseClipboard();
    }
    CClipboardSession(const CClipboardSession&) = delete;
    CClipboardSession& operator=(const CClipboardSession&) = delete;
    BOOL IsOpen() const { return m_open; }

private:
    BOOL m_open;
};

BOOL IsLaceDocument()
{
    CTavelDoc* document = GetActiveDocument();
    return document && document->IsLace() ? TRUE : FALSE;
}

// An object's saved form as a block: a 32-bit little-endian count N, then
// N bytes. Put on the open clipboard in the format.
BOOL PutStreamBlock(UINT format, const std::function<void(CStream*)>& save)
{
    CStream* stream = OpenStream(nullptr, kMemoryStream, FALSE);
    if (!stream)
        return FALSE;
    save(stream);
    const int length = GetStreamLength(stream);
    CRecordArray* memory = GetStreamMemory(stream);
    const BYTE* bytes = memory ? memory->GetData() : nullptr;
    BOOL done = FALSE;
    if (length >= 0 && (bytes || length == 0)) {
        if (HGLOBAL block = GlobalAlloc(GHND, (std::size_t)length + 4)) {
            auto* out = static_cast<BYTE*>(GlobalLock(block));
            const UINT n = (UINT)length;
            BYTE count[4] = {(BYTE)n, (BYTE)(n >> 8), (BYTE)(n >> 16), (BYTE)(n >> 24)};
            std::memcpy(out, count, 4);
            if (length > 0)
                std::memcpy(out + 4, bytes, (std::size_t)length);
            GlobalUnlock(block);
            done = SetClipboardData(format, block) != nullptr;
            if (!done)
                GlobalFree(block);
        }
    }
    CloseStream(stream);
    return done;
}

BOOL PutDesignData(CDesign* design)
{
    return PutStreamBlock(g_designFormat, [design](CStream* stream) { design->Save(stream, FALSE); });
}

// Loads an object from the clipboard's block in the format. The block is
// another program's data: its count must lie within the block.
BOOL LoadStreamBlock(UINT format, const std::function<BOOL(CStream*)>& load)
{
    HGLOBAL block = GetClipboardData(format);
    if (!block)
        return FALSE;
    const std::size_t size = GlobalSize(block);
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
    if (!bytes)
        return FALSE;
    BOOL loaded = FALSE;
    if (size >= 4) {
        const UINT n = (UINT)bytes[0] | (UINT)bytes[1] << 8 | (UINT)bytes[2] << 16 | (UINT)bytes[3] << 24;
        if (n <= size - 4 && n <= (UINT)INT_MAX) {
            if (CStream* stream = OpenStream(nullptr, kMemoryStream, FALSE)) {
                if (WriteBytes(stream, bytes + 4, (int)n) == (int)n) {
                    RewindStream(stream);
                    loaded = load(stream);
                }
                CloseStream(stream);
            }
        }
    }
    GlobalUnlock(block);
    return loaded;
}

BOOL LoadDesignData(CDesign* target)
{
    return LoadStreamBlock(g_designFormat, [target](CStream* stream) { return target->Load(stream, FALSE); });
}

// The clipboard's plain text, up to its terminator or the block's end.
BOOL ReadClipboardText(CString* text)
{
    HGLOBAL block = GetClipboardData(CF_TEXT);
    if (!block)
        return FALSE;
    const std::size_t size = GlobalSize(block);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes)
        return FALSE;
    const std::size_t length = strnlen(bytes, size);
    *text = CString(bytes, (int)std::min<std::size_t>(length, INT_MAX));
    GlobalUnlock(block);
    return TRUE;
}

// Text as a CF_TEXT block on the open clipboard.
BOOL PutClipboardText(const std::string& text)
{
    HGLOBAL block = GlobalAlloc(GHND, text.size() + 1);
    if (!block)
        return FALSE;
    std::memcpy(GlobalLock(block), text.data(), text.size());
    GlobalUnlock(block);
    if (SetClipboardData(CF_TEXT, block))
        return TRUE;
    GlobalFree(block);
    return FALSE;
}

// A design coordinate truncated to its cell, kept within int.
int ToCell(double d)
{
    return (int)std::clamp(d, (double)INT_MIN / 2, (double)INT_MAX / 2);
}

void OrderCorners(int* a, int* b)
{
    if (*a > *b)
        std::swap(*a, *b);
}

} // namespace

void RegisterClipboardFormats()
{
    if (g_designFormat)
        return;
    if (!OpenClipboard(ClipboardOwner()))
        return;
    g_designFormat = RegisterClipboardFormat("TavelleDemoData");
    g_textAreaFormat = RegisterClipboardFormat("TavelleDemoTextArea");
    g_pageAreaFormat = RegisterClipboardFormat("TavelleDemoPageArea");
    g_pageAreaTextFormat = RegisterClipboardFormat("TavelleDemoPageAreaText");
    CloseClipboard();
}

namespace {

// Registers the formats, then opens and empties the clipboard for put,
// which says whether all went on; FALSE when another program holds it.
template <class Put>
BOOL PutOnClipboard(Put put)
{
    RegisterClipboardFormats();
    CClipboardSession clipboard;
    if (!clipboard.IsOpen())
        return FALSE;
    EmptyClipboard();
    return put();
}

// Registers the formats and reads an object of one of the program's own
// formats (made by make) from the open clipboard; without a block that
// reads, what otherwise gives (null for none). Null when another program
// holds the clipboard. The format is a reference to its global, read once
// registering has set it.
template <class Make, class Otherwise>
auto TakeFromClipboard(const UINT& format, Make make, Otherwise otherwise) -> decltype(make().release())
{
    RegisterClipboardFormats();
    CClipboardSession clipboard;
    if (!clipboard.IsOpen())
        return nullptr;
    auto object = make();
    if (LoadStreamBlock(format, [&object](CStream* stream) { return object->Load(stream); }))
        return object.release();
    return otherwise();
}

} // namespace

UINT GetDesignClipboardFormat()
{
    RegisterClipboardFormats();
    return g_designFormat;
}

BOOL CanPasteDesign()
{
    RegisterClipboardFormats();
    return (g_designFormat && IsClipboardFormatAvailable(g_designFormat)) || IsClipboardFormatAvailable(CF_DIB) ||
           IsClipboardFormatAvailable(CF_BITMAP);
}

BOOL CopyAreaToClipboard(int x1, int y1, int x2, int y2, BOOL cut, BOOL freehand, BOOL moved)
{
    RegisterClipboardFormats();
    CTavelView* view = GetActiveView();
    if (!view || !g_designFormat)
        return FALSE;
    // The cells only bound the screen picture; a freehand copy's picture
    // covers the corners given, and the copy itself follows the outline.
    int left = view->PixelToCellX(x1), top = view->PixelToCellY(y1);
    int right = view->PixelToCellX(x2), bottom = view->PixelToCellY(y2);
    OrderCorners(&left, &right);
    OrderCorners(&top, &bottom);
    right++;
    bottom++;
    {
        CClipboardSession clipboard;
        if (!clipboard.IsOpen())
            return FALSE;
        EmptyClipboard();
        if (!IsLaceDocument())
            PutScreenPictureOnClipboard(view->CellToPixelX(left), view->CellToPixelY(top),
                                        view->CellToPixelX(right) + 1, view->CellToPixelY(bottom) + 1);
        auto copy = std::make_unique<CDesign>();
        copy->CopyViewRectangle(x1, y1, x2, y2, cut, freehand);
        // A move carried the hidden and fixed layers' lines to the new place
        // while its cut left them at the old one: every such line doubled,
        // and a fixed layer was written to. They stay where they are.
        if (moved)
            copy->DeleteParkedLines();
        PutDesignData(copy.get());
    }
    LoadFloatingCopyFromClipboard(TRUE);
    return TRUE;
}

BOOL CopyPointAreaToClipboard(CDoublePoint* p1, CDoublePoint* p2, int x1, int y1, int x2, int y2, BOOL cut,
                              BOOL freehand, BOOL keepPosition, BOOL moved)
{
    RegisterClipboardFormats();
    CTavelView* view = GetActiveView();
    if (!view || !p1 || !p2 || !g_designFormat)
        return FALSE;
    int left = view->PixelToCellX(x1), top = view->PixelToCellY(y1);
    int right = view->PixelToCellX(x2), bottom = view->PixelToCellY(y2);
    if (freehand) {
        // The outline of design points bounds the copy, and the region
        // copy follows it.
        CDoublePoint low, high;
        GetToolDoublePointBounds(&low, &high);
        left = ToCell(low.x);
        top = ToCell(low.y);
        right = ToCell(high.x);
        bottom = ToCell(high.y);
        SetFreehandOutline(GetToolDoublePoints());
    }
    OrderCorners(&left, &right);
    OrderCorners(&top, &bottom);
    const long long width = (long long)right - left + 1, height = (long long)bottom - top + 1;

    const CDoublePoint given1 = *p1, given2 = *p2;
    *p1 = CDoublePoint(std::min(given1.x, given2.x), std::min(given1.y, given2.y));
    *p2 = CDoublePoint(std::max(given1.x, given2.x), std::max(given1.y, given2.y));
    {
        CClipboardSession clipboard;
        if (!clipboard.IsOpen()) {
            *p1 = given1;
            *p2 = given2;
            return FALSE;
        }
        EmptyClipboard();
        // Pictures only of areas a chart could hold.
        if (!IsLaceDocument() && width <= CHART_MAX_SIDE && height <= CHART_MAX_SIDE &&
            width * height <= CHART_MAX_CELLS)
            PutCellPicturesOnClipboard(left, top, (int)width, (int)height);
        auto copy = std::make_unique<CDesign>();
        copy->CopyActiveFreeRegion(*p1, *p2, cut, freehand, keepPosition);
        if (moved)
            copy->DeleteParkedLines();
        PutDesignData(copy.get());
    }
    *p1 = given1;
    *p2 = given2;
    LoadFloatingCopyFromClipboard(keepPosition ? FALSE : TRUE);
    return TRUE;
}

BOOL CopyDesignToClipboard(CDesign* design)
{
    RegisterClipboardFormats();
    if (!design || !g_designFormat)
        return FALSE;
    return PutOnClipboard([design] { return PutDesignData(design); });
}

BOOL PasteFromClipboard(CDesign* target, BOOL keepObjects)
{
    RegisterClipboardFormats();
    if (!target)
        return FALSE;
    CClipboardSession clipboard;
    if (!clipboard.IsOpen())
        return FALSE;
    if (g_designFormat && IsClipboardFormatAvailable(g_designFormat)) {
        if (!LoadDesignData(target))
            return FALSE;
        if (!keepObjects)
            target->FixAllObjects();
        return TRUE;
    }
    if (IsLaceDocument())
        return FALSE;
    return PastePictureFromClipboard(target);
}

BOOL LoadFloatingCopyFromClipboard(BOOL centre)
{
    RegisterClipboardFormats();
    auto* floating = new CDesign();
    ReplaceFloatingCopy(floating);
    if (!PasteFromClipboard(floating, FALSE)) {
        ReplaceFloatingCopy(nullptr);
        return FALSE;
    }
    if (!GetCopyCrossStitch()) {
        const CCell empty;
        for (int y = 0; y < floating->GetHeight(); y++)
            for (int x = 0; x < floating->GetWidth(); x++)
                floating->SetCellAt(x, y, empty);
    }
    if (!GetCopyBackStitch())
        floating->DeleteAllLines();
    if (centre && IsLaceDocument()) {
        const int dx = -(floating->GetWidth() / 2), dy = -(floating->GetHeight() / 2);
        floating->OffsetLines(dx, dy);
        // The kinds hidden or fixed while copying move with the shown ones,
        // or they would land half the copy's size beside their places.
        floating->OffsetParkedLines(dx, dy);
        floating->OffsetTallies(dx, dy);
    }
    return TRUE;
}

void CopyTextLinesToClipboard(const CStringArray& lines)
{
    std::string text;
    for (int i = 0; i < lines.GetSize(); i++) {
        const CString& line = lines.GetAt(i);
        text.append(line.GetString(), (std::size_t)line.GetLength());
        text += "\r\n";
    }
    PutOnClipboard([&text] { return PutClipboardText(text); });
}

BOOL CanPasteTextArea()
{
    RegisterClipboardFormats();
    return IsClipboardFormatAvailable(g_pageAreaTextFormat) || IsClipboardFormatAvailable(CF_TEXT);
}

BOOL PutTextAreaOnClipboard(CTextPageArea* pageArea)
{
    if (!pageArea)
        return FALSE;
    return PutOnClipboard([pageArea] {
        const BOOL own =
            PutStreamBlock(g_pageAreaTextFormat, [pageArea](CStream* stream) { pageArea->Save(stream); });
        // Other programs take the text with CR LF line breaks.
        std::string text;
        const CString plain = pageArea->GetPlainText();
        for (int i = 0; i < plain.GetLength(); i++) {
            if (plain[i] == '\n')
                text += "\r\n";
            else
                text += plain[i];
        }
        const BOOL plainPut = PutClipboardText(text);
        return own && plainPut;
    });
}

CTextPageArea* GetTextAreaFromClipboard()
{
    return TakeFromClipboard(
        g_pageAreaTextFormat, [] { return std::make_unique<CTextPageArea>(); },
        []() -> CTextPageArea* {
            CString text;
            if (!ReadClipboardText(&text))
                return nullptr;
            auto pageArea = std::make_unique<CTextPageArea>();
            pageArea->SetPlainText(text);
            // Each line break ends its paragraph: without a mark, pasting
            // would join the lines and lose every one after the second.
            if (CTextCell* cell = pageArea->GetTextArea(0)->GetCell(0)) {
                for (int i = 0; i + 1 < cell->GetParagraphCount(); i++)
                    cell->GetParagraph(i)->NormaliseMark();
            }
            return pageArea.release();
        });
}

BOOL CopyPageAreaToClipboard(CLayoutPage* page)
{
    if (!page)
        return FALSE;
    return PutOnClipboard(
        [page] { return PutStreamBlock(g_pageAreaFormat, [page](CStream* stream) { page->Save(stream); }); });
}

CLayoutPage* PastePageAreaFromClipboard()
{
    return TakeFromClipboard(
        g_pageAreaFormat, [] { return std::make_unique<CLayoutPage>(GetActiveDocument(), FALSE); },
        []() -> CLayoutPage* { return nullptr; });
}

BOOL ClipboardHasPageArea()
{
    RegisterClipboardFormats();
    return g_pageAreaFormat && IsClipboardFormatAvailable(g_pageAreaFormat);
}

int GetDibPixel(const BYTE* bits, int x, int row, int stride, int bitCount)
{
    const BYTE* line = bits + (std::ptrdiff_t)row * stride;
    switch (bitCount) {
    case 1: return (line[x / 8] >> (7 - x % 8)) & 1;
    case 4: return x % 2 == 0 ? line[x / 2] >> 4 : line[x / 2] & 15;
    case 8: return line[x];
    case 24: {
        const BYTE* p = line + (std::ptrdiff_t)x * 3;
        return p[2] + p[1] * 256 + p[0] * 65536;
    }
    default: return 0;
    }
}
