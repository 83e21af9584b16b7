// Fuzz targets of pictures from outside: what another program puts on the
// clipboard, pasted into a design (Edit > Paste), and the pictures a design
// file carries (the frame picture, decoded by the platform's picture
// readers, and the backdrop picture's record).
#include "fuzz/targets/fuzz_support.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "fuzz/targets/picture_seeds.h"
#include "image/backdrop_picture.h"
#include "motifs/picture_frame.h"
#include "motifs/picture_frame_drawing.h"
#include "platform/base/global_memory.h"
#include "platform/base/modal_hook.h"
#include "platform/framework/application_runtime.h"
#include "platform/framework/clipboard.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/picture_files.h"
#include "tools/clipboard_pictures.h"

#include <cstring>
#include <optional>

namespace {

constexpr long long kFuzzedPicturePixels = 1LL << 22;

// Puts the block or the bitmap on the clipboard as another program would.
bool PutOnClipboard(UINT format, HANDLE data)
{
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    const bool put = SetClipboardData(format, data) != nullptr;
    CloseClipboard();
    return put;
}

HGLOBAL BlockOf(const uint8_t* data, size_t size)
{
    HGLOBAL block = GlobalAlloc(GHND, size);
    if (block && size > 0) {
        std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
    }
    return block;
}

// The first byte: even for a DIB block (CF_DIB), odd for a picture file
// that a program offered as a bitmap (CF_BITMAP). Then the paste: the
// block itself, else the bitmap made from it, into a new design; and the
// other format made from the one given.
void RunClipboardPicture(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    EnsurePlatformStarted();
    ScopedModalHook answer(AnswerEveryModal());
    const bool dib = (data[0] & 1) == 0;
    ++data, --size;
    if (dib) {
        HGLOBAL block = BlockOf(data, size);
        if (!block || !PutOnClipboard(CF_DIB, block)) {
            GlobalFree(block);
            return;
        }
    } else {
        // Pictures of a screen's size: larger ones take seconds a run
        // under the sanitizers without reaching other code.
        HBITMAP bitmap = CreateBitmapFromPictureFile(data, (int)size, kFuzzedPicturePixels);
        if (!bitmap)
            return;
        if (!PutOnClipboard(CF_BITMAP, bitmap)) {
            DeleteObject(bitmap);
            return;
        }
    }
    CTavelDoc document;
    document.AllocateGrid(40, 30);
    CActiveDocumentScope active(&document);
    if (!OpenClipboard(nullptr))
        return;
    CDesign pasted;
    if (PastePictureFromClipboard(&pasted))
        FuzzCheck((long long)pasted.GetWidth() * pasted.GetHeight() <= 16375, "a pasted picture fits its cells");
    GetClipboardData(dib ? CF_BITMAP : CF_DIB);
    CloseClipboard();
}

// What the clipboard holds after the copy, in the format.
FuzzBytes ClipboardBlock(UINT format)
{
    FuzzBytes bytes;
    if (!OpenClipboard(nullptr))
        return bytes;
    if (HGLOBAL block = GetClipboardData(format)) {
        const auto* start = static_cast<const uint8_t*>(GlobalLock(block));
        bytes.assign(start, start + GlobalSize(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return bytes;
}

FuzzBytes WithLead(uint8_t lead, const uint8_t* bytes, size_t size)
{
    FuzzBytes out = {lead};
    out.insert(out.end(), bytes, bytes + size);
    return out;
}

// A bit-field DIB of 2 x 1 pixels with its masks after a plain header or
// inside a larger one.
FuzzBytes BitFieldDib(DWORD headerSize)
{
    BITMAPINFOHEADER header{};
    header.biSize = headerSize;
    header.biWidth = 2;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_BITFIELDS;
    FuzzBytes bytes(headerSize < 52 ? 52 : headerSize, 0);
    std::memcpy(bytes.data(), &header, sizeof header);
    const DWORD masks[3] = {0x000000FF, 0x0000FF00, 0x00FF0000};
    std::memcpy(bytes.data() + sizeof header, masks, sizeof masks);
    const uint8_t pixels[8] = {0x20, 0x40, 0x60, 0, 0xF0, 0x10, 0x10, 0};
    bytes.insert(bytes.end(), pixels, pixels + 8);
    return bytes;
}

void SeedClipboardPicture(std::vector<FuzzBytes>* out)
{
    EnsurePlatformStarted();
    // Cells copied by the program: its 8-bit DIB, and the 24-bit DIB made
    // from the bitmap it puts beside it.
    CTavelDoc document;
    document.AllocateGrid(6, 4);
    document.SetCellAt(1, 1, CCell(2));
    document.SetCellAt(4, 2, CCell(3));
    CActiveDocumentScope active(&document);
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        PutCellPicturesOnClipboard(0, 0, 6, 4);
        CloseClipboard();
    }
    FuzzBytes cells = ClipboardBlock(CF_DIB);
    out->push_back(WithLead(0, cells.data(), cells.size()));
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 32, nullptr);
    if (PutOnClipboard(CF_BITMAP, bitmap)) {
        FuzzBytes deep = ClipboardBlock(CF_DIB);
        out->push_back(WithLead(0, deep.data(), deep.size()));
    } else {
        DeleteObject(bitmap);
    }
    for (DWORD headerSize : {40u, 52u, 124u}) {
        FuzzBytes dib = BitFieldDib(headerSize);
        out->push_back(WithLead(0, dib.data(), dib.size()));
    }
    out->push_back(WithLead(1, kSeedPng, sizeof kSeedPng));
    out->push_back(WithLead(1, kSeedGif, sizeof kSeedGif));
}

// The first byte: 0 a frame record (the picture decoded and drawn as a
// frame), 1 a backdrop picture's record, 2 a picture file alone.
void RunStoredPicture(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    EnsurePlatformStarted();
    const int kind = data[0] % 3;
    FuzzInput input(data + 1, size - 1);
    if (kind == 0) {
        CPictureFrame frame;
        frame.Load(input.stream());
        FuzzCheck(frame.GetImage().size() <= size, "a frame holds no more than its record");
        FuzzCanvas canvas(48, 40);
        const RECT outer{0, 0, 48, 40}, inner{8, 8, 40, 32};
        frame.SetWidth(1.0);
        DrawPictureFrame(canvas.dc(), frame, outer, inner, nullptr);
    } else if (kind == 1) {
        CBackdropPicture backdrop(input.stream());
        if (!backdrop.IsLoaded())
            return;
        int red, green, blue;
        for (int y = 0; y < backdrop.GetPixelHeight() && y < 64; ++y)
            for (int x = 0; x < backdrop.GetPixelWidth() && x < 64; ++x)
                backdrop.GetPixel(x, y, &red, &green, &blue);
        FuzzBytes saved = WrittenBytes([&](CStream* s) { backdrop.Save(s); });
        FuzzCheck(saved.size() <= 256 * size + 4096, "a backdrop saves no more than it holds");
    } else if (HBITMAP bitmap = CreateBitmapFromPictureFile(data + 1, (int)(size - 1), kFuzzedPicturePixels)) {
        DeleteObject(bitmap);
    }
}

void SeedStoredPicture(std::vector<FuzzBytes>* out)
{
    const std::pair<const uint8_t*, size_t> pictures[] = {
        {kSeedPng, sizeof kSeedPng}, {kSeedGif, sizeof kSeedGif}, {kSeedJpeg, sizeof kSeedJpeg}};
    for (auto [bytes, count] : pictures) {
        CPictureFrame frame;
        frame.SetImage(bytes, (int)count, "png");
        frame.SetWidth(0.5);
        FuzzBytes record = WrittenBytes([&](CStream* s) { frame.Save(s); });
        out->push_back(WithLead(0, record.data(), record.size()));
        out->push_back(WithLead(2, bytes, count));
    }
    for (int bits : {24, 8}) {
        CBackdropPicture backdrop(bits, nullptr, bits == 8);
        backdrop.SetSize(4, 3, 8, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                backdrop.SetPixel(x, y, x * 30, y * 40, 200);
        FuzzBytes record = WrittenBytes([&](CStream* s) { backdrop.Save(s); });
        out->push_back(WithLead(1, record.data(), record.size()));
    }
}

} // namespace

void AddPictureFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"clipboard_picture", RunClipboardPicture, SeedClipboardPicture});
    targets->push_back({"stored_picture", RunStoredPicture, SeedStoredPicture});
}
