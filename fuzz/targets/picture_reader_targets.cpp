// Fuzz targets of the picture readers and of the conversion settings: each
// picture is read from a scratch file into a converter (direct, no design)
// whose work image must hold exactly the picture's size afterwards; the
// settings are read from the bytes and written again.
#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/support_files.h"

#include "image/image_converter.h"
#include "image/picture_readers.h"
#include "platform/base/modal_hook.h"

#include <optional>

namespace {

template <int (*Load)(CImageConverter*, const char*, BOOL, int, BOOL)>
void RunPictureReader(const uint8_t* data, size_t size)
{
    ScopedModalHook answer([](const ModalRequest& request) { return std::optional<INT_PTR>(ModalCancelResult(request)); });
    const std::string path = WriteFuzzFile(data, size);
    CImageConverter converter(FALSE);
    converter.SetShowProgress(FALSE);
    if (Load(&converter, path.c_str(), TRUE, 0, FALSE) != 1)
        return;
    converter.ReleaseBand();
    const int w = converter.GetImageWidth(), h = converter.GetImageHeight();
    FuzzCheck(w >= 1 && h >= 1, "a picture read has a size");
    // Rows after data that broke off are empty; every other row is there.
    for (int y : {0, h - 1})
        if (converter.IsFedWorkRow(y))
            FuzzCheck(converter.GetPixelColour(w - 1, y, 0xFFFFFFFF) != 0xFFFFFFFF, "the work image holds every pixel");
}

void Put(FuzzBytes& bytes, unsigned value, int count, bool bigEndian = false)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back((uint8_t)(value >> (8 * (bigEndian ? count - 1 - i : i))));
}

// Small sound pictures of each form: 8-bit RLE and 24-bit bitmaps.
void SeedBmp(std::vector<FuzzBytes>* out)
{
    for (int bits : {8, 24}) {
        FuzzBytes b = {'B', 'M'};
        const int palette = bits == 8 ? 256 * 4 : 0;
        const FuzzBytes pixels = bits == 8 ? FuzzBytes{3, 1, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1}
                                           : FuzzBytes{0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0};
        Put(b, (unsigned)(54 + palette + pixels.size()), 4);
        Put(b, 0, 4);
        Put(b, (unsigned)(54 + palette), 4);
        Put(b, 40, 4);
        Put(b, 3, 4);
        Put(b, bits == 8 ? 2 : 1, 4);
        Put(b, 1, 2);
        Put(b, (unsigned)bits, 2);
        Put(b, bits == 8 ? 1 : 0, 4);
        b.insert(b.end(), 20, 0);
        for (int i = 0; i < palette / 4; ++i)
            Put(b, (unsigned)(i * 0x010101), 4);
        b.insert(b.end(), pixels.begin(), pixels.end());
        out->push_back(b);
    }
}

// A version 5 PCX of 8 bits in one plane with its palette after the data.
void SeedPcx(std::vector<FuzzBytes>* out)
{
    FuzzBytes p(128, 0);
    p[0] = 10;
    p[1] = 5;
    p[2] = 1;
    p[3] = 8;
    p[8] = 3;
    p[10] = 1;
    p[65] = 1;
    p[66] = 4;
    for (uint8_t c : {0xC4, 7, 1, 2, 3, 0xC1})
        p.push_back(c);
    p.push_back(9);
    p.push_back(12);
    for (int i = 0; i < 768; ++i)
        p.push_back((uint8_t)i);
    out->push_back(p);
}

// A big-endian palette TIFF coded with PackBits and a Modified Huffman one.
void SeedTiff(std::vector<FuzzBytes>* out)
{
    for (int compression : {32773, 2}) {
        FuzzBytes t = {'M', 'M'};
        Put(t, 42, 2, true);
        Put(t, 8, 4, true);
        const FuzzBytes data = compression == 2 ? FuzzBytes{0x8E, 0x00, 0x35, 0x14} : FuzzBytes{0xFE, 0xAA, 0x01, 1, 2};
        const int entries = 7;
        const unsigned dataAt = 8 + 2 + entries * 12 + 4;
        Put(t, entries, 2, true);
        auto entry = [&](int tag, unsigned value) {
            Put(t, (unsigned)tag, 2, true);
            Put(t, 3, 2, true);
            Put(t, 1, 4, true);
            Put(t, value << 16, 4, true);
        };
        entry(256, compression == 2 ? 8 : 3);
        entry(257, compression == 2 ? 2 : 1);
        entry(258, compression == 2 ? 1 : 8);
        entry(259, (unsigned)compression);
        entry(262, compression == 2 ? 0 : 1);
        Put(t, 273, 2, true);
        Put(t, 4, 2, true);
        Put(t, 1, 4, true);
        Put(t, dataAt, 4, true);
        entry(278, 2);
        Put(t, 0, 4, true);
        t.insert(t.end(), data.begin(), data.end());
        out->push_back(t);
    }
}

void RunConversionSettings(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CImageConverter converter(FALSE);
    converter.LoadFromStream(input.stream());
    FuzzCheck(converter.GetImportScale() > 0, "the scale read is never 0 or less");
    FuzzCheck(converter.GetImportResol() > 0, "the fabric count read is never 0 or less");
    CString picture;
    const BOOL keep = converter.GetSourcePicture(picture);
    // A picture named by the bytes is never the converter's to delete.
    FuzzCheck(picture.IsEmpty() || keep, "a named picture is kept");
    WrittenBytes([&](CStream* stream) { converter.SaveToStream(stream); });
}

void SeedConversionSettings(std::vector<FuzzBytes>* out)
{
    CImageConverter converter(FALSE);
    converter.SetSourcePicture("C:\\pictures\\rose.bmp", TRUE);
    converter.SetSelectArea(TRUE);
    converter.SetImportantPixel(3, 4, TRUE);
    out->push_back(WrittenBytes([&](CStream* stream) { converter.SaveToStream(stream); }));
}

} // namespace

void AddPictureReaderFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"picture_bmp", RunPictureReader<LoadBmpFile>, SeedBmp});
    targets->push_back({"picture_pcx", RunPictureReader<LoadPcxFile>, SeedPcx});
    targets->push_back({"picture_tiff", RunPictureReader<LoadTiffFile>, SeedTiff});
    targets->push_back({"conversion_settings", RunConversionSettings, SeedConversionSettings});
}
