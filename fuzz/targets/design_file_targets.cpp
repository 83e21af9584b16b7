// Fuzz targets of design files as the program opens them: a file on disk,
// expanded when it carries the compressed signature and read by its
// version word (the chunked image or one of the older forms), and the
// older readers (versions 1 to 9) on their own. Each design read is saved
// again, held to what it really holds; a design file's save opens as the
// same design again.
#include "fuzz/targets/fuzz_support.h"

#include "document/active_document.h"
#include "document/older_design_files.h"
#include "document/rle.h"
#include "document/tavel_doc.h"
#include "foundation/compression.h"
#include "image/backdrop_picture.h"
#include "fuzz/targets/support_files.h"
#include "lines/line_segment.h"
#include "platform/base/modal_hook.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// The stitch store's passes, then a save of the whole image: on grids of a
// realistic size the passes run to the end.
FuzzBytes SaveAfterPasses(CTavelDoc& document)
{
    long long cells = (long long)document.GetWidth() * document.GetHeight();
    if (cells <= (1 << 20))
        for (int steps = 0; document.RunIdleStep() && steps < 100000; ++steps) {
        }
    return WrittenBytes([&](CStream* s) { document.WriteDesign(s); });
}

void CheckSaveBound(const FuzzBytes& saved, const CTavelDoc& document, size_t readBytes)
{
    long long cells = (long long)document.GetWidth() * document.GetHeight();
    FuzzCheck(saved.size() <= DesignSaveBound(readBytes, cells, document.GetHeight()),
              "a design file saves no more than it holds");
}

// The design a file of readBytes opens as, saved; empty when the file does
// not open. The thumbnail is drawn when asked.
FuzzBytes OpenAndSave(const std::string& path, size_t readBytes, bool thumbnail)
{
    CTavelDoc document;
    if (!document.OnOpenDocument(path.c_str()))
        return {};
    CActiveDocumentScope active(&document);
    // The file browser's thumbnail on the fabric (3 bytes a pixel; smaller
    // than its 320 pixels square).
    if (thumbnail) {
        std::vector<BYTE> pixels(3 * 48 * 48);
        document.RenderThumbnail(pixels.data(), 48, 48, 192, TRUE);
    }
    FuzzBytes saved = SaveAfterPasses(document);
    CheckSaveBound(saved, document, readBytes);
    return saved;
}

// The saved forms already opened again and found to save the same bytes,
// by hash and length: a form checked once needs no second check, and most
// inputs that open are small changes of a few designs, which save alike.
std::unordered_set<std::string>& CheckedSaves()
{
    static std::unordered_set<std::string> checked;
    return checked;
}

std::string SaveKey(const FuzzBytes& saved)
{
    const size_t hash = std::hash<std::string_view>()(std::string_view((const char*)saved.data(), saved.size()));
    return std::to_string(hash) + "/" + std::to_string(saved.size());
}

void RunDesignFile(const uint8_t* data, size_t size)
{
    ScopedModalHook answer(AnswerEveryModal());
    std::string path = WriteFuzzFile(data, size);
    // The bytes the reader sees: a compressed file expands first (mode 35,
    // as the document opens its files).
    CStream* image = OpenStream(path.c_str(), 35, FALSE);
    size_t imageBytes = image ? (size_t)GetStreamLength(image) : 0;
    CloseStream(image);
    FuzzCheck(imageBytes <= (size_t)kMostExpansionRatio * size, "a file expands to at most 128 times its size");
    // What the file does not hold comes from a new design's defaults, which
    // the bound's constant covers; the save holds them as its own. So the
    // save is the design: opened again, it saves the same bytes. A save
    // that is the input file itself, or one checked before, would open
    // again as it did then.
    FuzzBytes saved = OpenAndSave(path, imageBytes, true);
    if (saved.empty() || (saved.size() == size && std::equal(saved.begin(), saved.end(), data)))
        return;
    const std::string key = SaveKey(saved);
    if (CheckedSaves().count(key))
        return;
    FuzzBytes again = OpenAndSave(WriteFuzzFile(saved.data(), saved.size()), saved.size(), false);
    FuzzCheck(!again.empty(), "a saved design file opens again");
    FuzzCheck(again == saved, "a saved design file saves the same bytes again");
    if (CheckedSaves().size() >= (1 << 16))
        CheckedSaves().clear();
    CheckedSaves().insert(key);
}

// A design of each kind saved as the program saves its files (compressed),
// and one chunked image as undo and backups keep it (plain).
void SeedDesignFile(std::vector<FuzzBytes>* out)
{
    for (int type : {1, 2, 2048, 8192, 0x40000, 0x200000}) {
        CTavelDoc document;
        CActiveDocumentScope active(&document);
        document.SetDesignType(type);
        document.AllocateGrid(20, 16);
        document.SetCellAt(3, 3, CCell(2));
        document.SetCellAt(7, 5, CCell(0, 4, 4, 0));
        document.AddLine(CLineSegment(CShortPoint(4, 4), CShortPoint(18, 12), 3, FALSE));
        // A backdrop picture (chunk 231): 24 bits, light, half a cell in on
        // cross stitch; 8 bits through the colour cube, fed bottom-up and
        // very dark, on knitting.
        if (type == 1 || type == 2) {
            auto* backdrop = new CBackdropPicture(type == 1 ? 24 : 8, nullptr, type == 2);
            backdrop->SetSize(20, 16, 40, 32);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 40; ++x)
                    backdrop->SetPixel(x, y, x * 6, y * 8, (x + y) * 3);
            backdrop->SetLeft(0.5);
            backdrop->SetDisplayMode(type == 1 ? 1 : -2);
            document.SetBackdrop(backdrop);
        }
        if (type == 1)
            out->push_back(WrittenBytes([&](CStream* s) { document.WriteDesign(s); }));
        std::string path = WriteFuzzFile(nullptr, 0);
        if (WriteDocumentFile(&document, path.c_str()))
            out->push_back(ReadFuzzFile());
    }
}

// Little-endian fields of an older design file.
struct OlderBytes {
    FuzzBytes bytes;
    OlderBytes& Word(int value)
    {
        bytes.push_back((uint8_t)(value & 0xFF));
        bytes.push_back((uint8_t)((value >> 8) & 0xFF));
        return *this;
    }
    OlderBytes& Raw(std::initializer_list<int> values)
    {
        for (int v : values)
            bytes.push_back((uint8_t)v);
        return *this;
    }
    OlderBytes& Text(const char* text, int field)
    {
        for (int i = 0; i < field; ++i)
            bytes.push_back(*text ? (uint8_t)*text++ : 0);
        return *this;
    }
    // Plain bytes run-length packed as the older writer packed its grids.
    OlderBytes& Packed(const FuzzBytes& plain)
    {
        FuzzBytes packed(2 * plain.size() + 2);
        int n = RleEncode(plain.data(), packed.data(), (unsigned)plain.size());
        bytes.insert(bytes.end(), packed.begin(), packed.begin() + n);
        return *this;
    }
};

// The leading byte of the older target: version 1 to 9, then the flags.
uint8_t OlderLead(int version, int flags)
{
    return (uint8_t)((version - 1) + 9 * flags);
}

void RunOlderDesign(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    int version = data[0] % 9 + 1;
    int flags = (data[0] / 9) & 1;
    ScopedModalHook answer(AnswerEveryModal());
    CTavelDoc document;
    CActiveDocumentScope active(&document);
    FuzzInput input(data + 1, size - 1);
    if (ReadOlderDesign(input.stream(), version, flags))
        CheckSaveBound(SaveAfterPasses(document), document, size);
}

// The records every version shares, after the grid and the colour map.
void AddRecords(OlderBytes& file)
{
    file.Word(-6).Word(6).Word(5).Text("Roses", 5);
    file.Word(-6).Word(1).Word(2).Text("ab", 2);
    file.Word(-2).Word(3).Text("310", 40);
    file.Word(-3);
    for (int i = 0; i < 16; ++i)
        file.Word(100 + i);
    // A segment and a polyline of half-cell points.
    file.Word(-5).Word(1).Word(0).Word(2).Word(0).Word(0).Word(4).Word(4);
    file.Word(-1).Word(1).Word(3).Word(1).Word(1).Word(1).Word(5).Word(1).Word(5).Word(5);
    file.Word(-8).Word(1);
    file.Word(-9).Word(2).Word(7);
    file.Word(-11).Word(0);
    file.Word(-7);
    for (int i = 0; i < 64; ++i)
        file.Word(i * 3).Word(i * 2).Word(255 - i);
}

// Small hand-built files of each older version: a 2 x 2 grid in the
// version's cell form, its colour map and a few records.
void SeedOlderDesign(std::vector<FuzzBytes>* out)
{
    for (int version = 1; version <= 9; ++version) {
        OlderBytes file;
        file.bytes.push_back(OlderLead(version, 0));
        file.Word(2).Word(2);
        if (version == 1)
            file.Raw({5, 0, 0, 7});
        else if (version == 2 || version == 4)
            file.Word(0x1234).Word(0x5555).Word(0).Word(0x0700);
        else if (version == 3 || version == 5)
            file.Packed({0x34, 0x12, 0x55, 0x55, 0, 0, 0, 0x07});
        else
            for (int row = 0; row < 2; ++row)
                file.Packed({1, 1, 2, 2, 3, 0, 0, 3});
        if (version < 6) {
            for (int i = 0; i < 16; ++i)
                file.Word(i * 4);
        } else if (version <= 7) {
            file.Word(8);
            for (int i = 0; i < 64; ++i)
                file.Word(i);
        } else {
            file.Word(20);
            file.Word(-10);
            for (int i = -16; i <= 20; ++i)
                file.Word(i + 16).Word(i + 17).Word(i + 18);
        }
        AddRecords(file);
        if (version == 8) {
            // Record -15: a backdrop picture's own record.
            CBackdropPicture backdrop(8, nullptr, FALSE);
            backdrop.SetSize(2, 2, 4, 4);
            backdrop.SetPixel(1, 2, 255, 0, 0);
            file.Word(-15);
            FuzzBytes record = WrittenBytes([&](CStream* s) { backdrop.Save(s); });
            file.bytes.insert(file.bytes.end(), record.begin(), record.end());
            file.Word(-6).Word(4).Word(3).Text("Ann", 3);
        }
        out->push_back(file.bytes);
    }
    // The other reading of the grey levels.
    FuzzBytes flagged = out->back();
    flagged[0] = OlderLead(8, 1);
    out->push_back(flagged);
}

} // namespace

void AddDesignFileFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"design_file", RunDesignFile, SeedDesignFile});
    targets->push_back({"older_design", RunOlderDesign, SeedOlderDesign});
}
