// Fuzz targets of the smaller readers: palettes, symbol sets, thread chart
// list files (chunked and text), stitch libraries and settings files.
#include "fuzz/targets/fuzz_support.h"

#include "palette/design_palette.h"
#include "palette/symbol_set.h"
#include "platform/base/files.h"
#include "platform/base/profile.h"
#include "stitches/stitch_library.h"
#include "fuzz/targets/support_files.h"
#include "threads/thread_chart.h"

namespace {

// Drives each reader with arbitrary bytes and supplies well-formed samples to start from. The Run
// functions build a fresh object per input and ignore what the reader reports, so refused or
// broken-off input counts as a normal outcome. Stream readers get the bytes through FuzzInput,
// while readers that take a path get them through a scratch file. The Seed functions mostly let
// the program's own savers write the samples, and AddOtherFuzzTargets pairs both halves under a
// name.
void RunPalette(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CDesignPalette palette;
    palette.Load(input.stream());
    FuzzBytes saved = WrittenBytes([&](CStream* s) { palette.Save(s, kMaxPaletteColours, FALSE); });
    // An entry takes at least one byte to read and writes a bounded record.
    FuzzCheck(saved.size() <= 1024 * size + 4096, "a palette saves no more than it holds");
}

// Saves the same two entries once with each value of the last flag, so that mutation starts from
// both forms.
void SeedPalette(std::vector<FuzzBytes>* out)
{
    CDesignPalette palette;
    palette.SetTitle("Spring");
    CPaletteColour colour;
    colour.SetChartRgb(CString(), RGB(200, 30, 40));
    palette.SetEntry(1, colour);
    palette.SetEntry(2, colour);
    out->push_back(WrittenBytes([&](CStream* s) { palette.Save(s, 2, FALSE); }));
    out->push_back(WrittenBytes([&](CStream* s) { palette.Save(s, 2, TRUE); }));
}

void RunSymbols(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CSymbolSet symbols;
    symbols.Read(input.stream());
}

void SeedSymbols(std::vector<FuzzBytes>* out)
{
    CSymbolSet symbols;
    symbols.BuildDefaultSymbols();
    out->push_back(WrittenBytes([&](CStream* s) { symbols.Save(s); }));
}

void RunChunkedChart(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CThreadChart chart;
    chart.LoadChunked(input.stream());
}

// The chunked sample is derived from the text one: the list goes to a scratch file, is loaded from
// there and saved as chunks. It therefore depends on LoadListFile reading the sample.
void SeedChunkedChart(std::vector<FuzzBytes>* out)
{
    CThreadChart chart;
    std::string path = WriteFuzzFile(reinterpret_cast<const uint8_t*>(kSampleListFile), sizeof kSampleListFile - 1);
    chart.LoadListFile(path.c_str());
    out->push_back(WrittenBytes([&](CStream* s) { chart.SaveChunked(s); }));
}

void RunTextChart(const uint8_t* data, size_t size)
{
    std::string path = WriteFuzzFile(data, size);
    CThreadChart chart;
    chart.LoadListFile(path.c_str());
}

void SeedTextChart(std::vector<FuzzBytes>* out)
{
    // The end pointer stops one short of the array, which leaves the terminating zero out of the
    // sample.
    out->push_back(FuzzBytes(kSampleListFile, kSampleListFile + sizeof kSampleListFile - 1));
}

void RunStitchLibrary(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CStitchLibrary library;
    library.Load(input.stream());
}

void SeedStitchLibrary(std::vector<FuzzBytes>* out)
{
    CStitchLibrary library;
    out->push_back(WrittenBytes([&](CStream* s) { library.Save(s); }));
}

void RunProfile(const uint8_t* data, size_t size)
{
    std::string path = WriteFuzzFile(data, size);
    char value[256];
    // Nine lookups: with the seed text three find a value and six, among them all of "Options",
    // fall back to the empty default.
    for (const char* section : {"Program Settings", "Display Settings", "Options"})
        for (const char* key : {"DefaultSymbolFile", "RemindSaveMinutes", "Type"})
            GetPrivateProfileString(section, key, "", value, sizeof value, path.c_str());
    GetPrivateProfileInt("Program Settings", "RemindSaveMinutes", 0, path.c_str());
    // The write comes last because it changes the file the reads above need as given. The seed has
    // no "Options" section, so there it must be added.
    WritePrivateProfileString("Options", "Added", "1", path.c_str());
}

void SeedProfile(std::vector<FuzzBytes>* out)
{
    const char text[] = "[Program Settings]\r\nDefaultSymbolFile=tavel\r\nRemindSaveMinutes=10\r\n"
                        "[Display Settings]\r\nType=1\r\n";
    out->push_back(FuzzBytes(text, text + sizeof text - 1));
}

} // namespace

void AddOtherFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"palette", RunPalette, SeedPalette});
    targets->push_back({"symbols", RunSymbols, SeedSymbols});
    targets->push_back({"thread_chart", RunChunkedChart, SeedChunkedChart});
    targets->push_back({"thread_chart_text", RunTextChart, SeedTextChart});
    targets->push_back({"stitch_library", RunStitchLibrary, SeedStitchLibrary});
    targets->push_back({"profile", RunProfile, SeedProfile});
}
