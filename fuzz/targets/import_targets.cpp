// Fuzz targets of the importers of other programs' chart files: each reads
// the bytes into a fresh active design. A reader may ask or tell the user
// something (a PT3 half stitch it does not know, a CLT chart without its
// palette); every such window is answered at once.
#include "fuzz/targets/fuzz_targets.h"

#include "document/active_document.h"
#include "document/chart_importers.h"
#include "document/tavel_doc.h"
#include "platform/base/modal_hook.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Reads the bytes with one importer into a new design made active.
template <BOOL (*Importer)(const BYTE*, size_t)>
void RunImporter(const uint8_t* data, size_t size)
{
    // Declared before the document so that it is destroyed after it: a window raised while the
    // document is made or torn down is answered too.
    ScopedModalHook answer([](const ModalRequest& request) { return std::optional<INT_PTR>(ModalCancelResult(request)); });
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    // The result is ignored because refusing the bytes is a valid outcome. The grid check below
    // therefore also covers an import that failed halfway.
    Importer(data, size);
    FuzzCheck(document.GetWidth() >= 1 && document.GetHeight() >= 1, "an import leaves a grid");
}

// Fixes the third argument so that the function fits RunImporter's two-argument template
// parameter.
BOOL ImportPatShown(const BYTE* data, size_t size)
{
    return ImportPatData(data, size, FALSE);
}

// The palette file comes first in the input, its length in the first two
// bytes; an odd first byte stands for a chart without its palette file.
BOOL ImportCltWithPalette(const BYTE* data, size_t size)
{
    // Without both length bytes there is nothing to split, so the whole input goes in as the
    // chart.
    if (size < 2)
        return ImportCltData(data, size, nullptr, 0, "fuzz.PAL");
    // Bit 0 of the first byte is the flag, its upper seven bits are the low part of the length and
    // the second byte is the high part. Bytes 168, 0 give 84. The length is cut to what follows
    // the prefix, so neither part can run past the input.
    size_t paletteSize = std::min<size_t>((size_t)(data[0] >> 1) | (size_t)data[1] << 7, size - 2);
    // The flag drops only the pointer. The palette's bytes are still skipped, so the chart starts
    // at the same place either way.
    const BYTE* palette = (data[0] & 1) ? nullptr : data + 2;
    return ImportCltData(data + 2 + paletteSize, size - 2 - paletteSize, palette, paletteSize, "fuzz.PAL");
}

// Writes the low byte first and grows the buffer with zeros when needed, so passing bytes.size()
// as the position appends.
void Put16(FuzzBytes& bytes, size_t at, unsigned value)
{
    if (bytes.size() < at + 2)
        bytes.resize(at + 2);
    bytes[at] = (uint8_t)value;
    bytes[at + 1] = (uint8_t)(value >> 8);
}

void Put32(FuzzBytes& bytes, size_t at, unsigned value)
{
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

// A packed row: the cells' bytes as literals, the rest as repeats of 0.
void PackRow(FuzzBytes& out, const FuzzBytes& literal, size_t rowBytes)
{
    // The count byte is the length less one, so a literal must stay within 128 bytes to keep clear
    // of the repeat codes. It must also be no longer than the row, or the unsigned remainder below
    // would wrap.
    if (!literal.empty()) {
        out.push_back((uint8_t)(literal.size() - 1));
        out.insert(out.end(), literal.begin(), literal.end());
    }
    for (size_t left = rowBytes - literal.size(); left > 0;) {
        size_t run = std::min<size_t>(left, 129);
        // A repeat is stored as 1 minus its length in a signed byte, so 129, the longest, becomes
        // -128. An empty 4000-byte row takes 31 runs of 129 and leaves one byte, whose code 0
        // reads as a one-byte literal, again a zero.
        out.push_back((uint8_t)(int8_t)(1 - (int)run));
        out.push_back(0);
        left -= run;
    }
}

void SeedPt5(std::vector<FuzzBytes>* out)
{
    FuzzBytes bytes;
    for (int y = 0; y < 300; ++y)
        PackRow(bytes, y == 2 ? FuzzBytes{0x85, 0x03, 0x04, 0x00} : FuzzBytes{}, 600);
    bytes.resize(bytes.size() + 72 * 3 + 72 * 20, 0);
    // Names the first of the 72 entries of 20 bytes. The nine characters are copied without a
    // terminator; the zero fill after them supplies it.
    std::memcpy(&bytes[bytes.size() - 72 * 20], "DMC : 310", 9);
    FuzzBytes line = {4, 0, 4, 0, 8, 0, 6, 0, 121, 0};
    bytes.insert(bytes.end(), line.begin(), line.end());
    out->push_back(bytes);
}

void SeedPt6(std::vector<FuzzBytes>* out)
{
    FuzzBytes bytes(286, 0);
    for (int y = 0; y < 500; ++y)
        PackRow(bytes, y == 1 ? FuzzBytes{0x03, 0x85} : FuzzBytes{}, 1000);
    bytes.resize(bytes.size() + 150 * 4 + 125 * 50, 0);
    FuzzBytes line = {1, 0, 2, 0, 2, 0, 6, 0, 4, 0, 0x25, 0, 0, 0};
    bytes.insert(bytes.end(), line.begin(), line.end());
    out->push_back(bytes);
}

// Shared by PT7 and CHT, which differ here only in the size of the zeroed tables between the rows
// and the closing 14-byte line record. Packing brings 4,000,000 row bytes down to about 64,000.
void SeedThousand(std::vector<FuzzBytes>* out, size_t tables)
{
    FuzzBytes bytes(286, 0);
    for (int y = 0; y < 1000; ++y)
        PackRow(bytes, y == 0 ? FuzzBytes{0x02, 0x00, 0x00, 0x00} : FuzzBytes{}, 4000);
    bytes.resize(bytes.size() + tables, 0);
    FuzzBytes line = {1, 0, 2, 0, 2, 0, 6, 0, 4, 0, 0x03, 0, 0, 0};
    bytes.insert(bytes.end(), line.begin(), line.end());
    out->push_back(bytes);
}

void SeedPt7(std::vector<FuzzBytes>* out)
{
    // This sum and the one in SeedCht both come to 13700, so the two seeds are identical and only
    // the importer differs.
    SeedThousand(out, 125 * 4 + 700 + 125 * 50 + 114 * 4 + 114 * 50 + 94);
}

void SeedCht(std::vector<FuzzBytes>* out)
{
    SeedThousand(out, 300 * 4 + 250 * 50);
}

void SeedPt3(std::vector<FuzzBytes>* out)
{
    // Two planes of 200 packed runs of 120 bytes, one plane after the other. They differ only in
    // the second literal byte at x 1.
    FuzzBytes bytes;
    for (int plane = 0; plane < 2; ++plane)
        for (int x = 0; x < 200; ++x)
            PackRow(bytes, x == 1 ? FuzzBytes{0x13, plane ? (uint8_t)0x12 : (uint8_t)0x43} : FuzzBytes{}, 120);
    out->push_back(bytes);
}

void SeedPrj(std::vector<FuzzBytes>* out)
{
    FuzzBytes bytes(26, 0);
    Put16(bytes, 0, 2);
    Put16(bytes, 2, 3);
    // Six bytes after the 26-byte header, one for each cell of the 2 by 3 size set above.
    bytes.insert(bytes.end(), {40, 1, 0, 33, 32, 64});
    out->push_back(bytes);
}

void SeedScc(std::vector<FuzzBytes>* out)
{
    FuzzBytes bytes(192, 0);
    Put16(bytes, 52, 2);
    Put16(bytes, 54, 2);
    Put16(bytes, 56, 1);
    Put16(bytes, 80, 2);
    Put16(bytes, 134, 1);
    // These offsets point at the blocks appended below: 8 bytes at 192, 16 at 200, 16 at 216 and
    // 64 at 232. Changing the length of a block means moving every offset after it.
    Put32(bytes, 172, 192);
    Put32(bytes, 180, 200);
    Put32(bytes, 188, 216);
    Put32(bytes, 176, 232);
    for (unsigned value : {1u, 64u, 2u, 3u})
        Put16(bytes, bytes.size(), value);
    FuzzBytes part(16, 0);
    part[0] = 5;
    part[6] = 7;
    part[8] = 1;
    bytes.insert(bytes.end(), part.begin(), part.end());
    FuzzBytes line(16, 0);
    line[0] = 3;
    line[6] = 4;
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.resize(bytes.size() + 64, 0x40);
    out->push_back(bytes);
}

void SeedPat(std::vector<FuzzBytes>* out)
{
    // The plain layout: 3 x 2 cells, no colour names, pairs of (count,
    // colour), one backstitch.
    FuzzBytes plain(264 + 100 * 37, 0);
    Put16(plain, 1, 2);
    Put16(plain, 3, 3);
    Put16(plain, 7, 1);
    plain.insert(plain.end(), {3, 4, 3, 0, 3, 0, 1, 2, 2, 0});
    FuzzBytes line = {0, 0, 0, 0, 2, 0, 1, 0, 3, 0};
    plain.insert(plain.end(), line.begin(), line.end());
    plain.insert(plain.end(), {1, 0, 1, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0});
    out->push_back(plain);
    // The P5 layout: 2 x 2 cells as two runs, no colours.
    FuzzBytes p5(272, 0);
    p5[0] = 'P';
    p5[9] = '5';
    Put16(p5, 264, 2);
    Put16(p5, 266, 2);
    for (int i = 0; i < 5; ++i)
        Put16(p5, p5.size(), 0);
    p5.resize(p5.size() + 57 + 2 + 4, 0);
    // Two runs of 2 fill the 2 x 2 grid, the first with 0x0207 and the second with 0x00FF.
    for (unsigned value : {2u, 0x0207u, 2u, 0x00FFu})
        Put16(p5, p5.size(), value);
    Put32(p5, p5.size(), 0);
    Put32(p5, p5.size(), 0);
    Put32(p5, p5.size(), 1);
    p5.insert(p5.end(), {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 9, 0, 2});
    out->push_back(p5);
}

void SeedClt(std::vector<FuzzBytes>* out)
{
    FuzzBytes palette;
    // Six entries of 14 bytes, 84 in all. The largest component, 6 * 30 = 180, still fits a byte.
    for (int n = 1; n <= 6; ++n)
        palette.insert(palette.end(), {0, 0, (uint8_t)(n * 10), (uint8_t)(n * 20), (uint8_t)(n * 30), 0,
                                       (uint8_t)n, 0, 0, 0, 0, 0, 0, 0});
    FuzzBytes clt(220, 0);
    Put32(clt, 136, 2);
    Put32(clt, 140, 1);
    Put32(clt, 160, 1);
    Put32(clt, 164, 1);
    Put32(clt, 180, 2);
    clt.insert(clt.end(), {8, 2, 5, 1, 254, 0});
    FuzzBytes line(24, 0);
    line[4] = 1;
    line[16] = 1;
    clt.insert(clt.end(), line.begin(), line.end());
    for (int b : {15, 16}) {
        FuzzBytes object(34, 0);
        object[4] = (uint8_t)b;
        object[8] = 2;
        object[20] = 0x04;
        object[25] = 0x50;
        clt.insert(clt.end(), object.begin(), object.end());
    }
    // The inverse of the split in ImportCltWithPalette: 84 is stored as 168, 0. The shift leaves
    // bit 0 clear, so the seed is read with its palette.
    FuzzBytes bytes = {(uint8_t)((palette.size() & 0x7F) << 1), (uint8_t)(palette.size() >> 7)};
    bytes.insert(bytes.end(), palette.begin(), palette.end());
    bytes.insert(bytes.end(), clt.begin(), clt.end());
    out->push_back(bytes);
}

} // namespace

void AddImportFuzzTargets(std::vector<FuzzTarget>* targets)
{
    // Importers that already take just the bytes and their size are passed directly; PAT and CLT
    // go through the adapters above.
    targets->push_back({"import_pt3", RunImporter<ImportPt3Data>, SeedPt3});
    targets->push_back({"import_pt5", RunImporter<ImportPt5Data>, SeedPt5});
    targets->push_back({"import_pt6", RunImporter<ImportPt6Data>, SeedPt6});
    targets->push_back({"import_pt7", RunImporter<ImportPt7Data>, SeedPt7});
    targets->push_back({"import_cht", RunImporter<ImportChtData>, SeedCht});
    targets->push_back({"import_prj", RunImporter<ImportPrjData>, SeedPrj});
    targets->push_back({"import_pat", RunImporter<ImportPatShown>, SeedPat});
    targets->push_back({"import_scc", RunImporter<ImportSccData>, SeedScc});
    targets->push_back({"import_clt", RunImporter<ImportCltWithPalette>, SeedClt});
}
