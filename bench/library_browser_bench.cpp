// The library browser's page: 15 thumbnails of a library of 1,000 motifs
// whose data file holds 50 MB, drawn as the browser's thumbnail buttons
// draw them; cold (a new library object that reads the header and every
// shown entry's blob) and once cached (the same page drawn again), beside
// reading the 15 blobs' bytes from the data file.
#include "bench_folders.h"

#include "bench_screen.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "foundation/streams.h"
#include "motifs/library_browser_dlg.h"
#include "motifs/motif_library.h"
#include "platform/base/paths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBrowserLibraryEntries = 1000;

std::string BrowserLibraryFolder()
{
    return BenchRunFolder() + "/tavel-browser-bench";
}

// One motif's compressed blob: a 200 x 200 design of scattered colours,
// some 50 KB once packed.
std::vector<BYTE> MotifBlob()
{
    CDesign design;
    design.AllocateGrid(200, 200);
    unsigned seed = 12345;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            seed = seed * 1103515245u + 12345u;
            design.SetCellAt(x, y, CCell((int)((seed >> 8) % 64) + 1));
        }
    CStream* blob = OpenStream(nullptr, 0x41, FALSE);
    CMotifLibrary::CompressDesign(&design, blob);
    std::vector<BYTE> bytes((size_t)GetStreamLength(blob));
    ReadBytesAt(blob, 0, bytes.data(), (int)bytes.size());
    CloseStream(blob);
    return bytes;
}

struct BrowserLibraryFiles {
    std::string header = BrowserLibraryFolder() + "/hdr.dat";
    std::string data = BrowserLibraryFolder() + "/dat.dat";
    int blobBytes = 0;

    BrowserLibraryFiles()
    {
        std::filesystem::create_directories(BrowserLibraryFolder());
        const std::vector<BYTE> blob = MotifBlob();
        blobBytes = (int)blob.size();
        if (FILE* file = std::fopen(data.c_str(), "wb")) {
            for (int i = 0; i < kBrowserLibraryEntries; ++i)
                std::fwrite(blob.data(), 1, blob.size(), file);
            std::fclose(file);
        }
        auto library = Open();
        for (int i = 0; i < kBrowserLibraryEntries; ++i) {
            CMotifLibraryEntry* entry = library->AddNewEntry();
            char title[32];
            std::snprintf(title, sizeof title, "Motif %04d", i);
            entry->SetLibrary("Bench");
            entry->SetCategory(i % 2 ? "Odd" : "Even");
            entry->SetTitle(title);
            entry->SetOffset(i * blobBytes);
            entry->SetLength(blobBytes);
        }
        library->WriteHeader();
    }
    ~BrowserLibraryFiles() { std::filesystem::remove_all(BrowserLibraryFolder()); }
    std::unique_ptr<CMotifLibrary> Open() const
    {
        return std::make_unique<CMotifLibrary>(CString(WindowsPathFromNative(header).c_str()),
                                               CString(WindowsPathFromNative(data).c_str()), MOTIF_LIBRARY_MOTIFS);
    }
};

const BrowserLibraryFiles& BrowserFiles()
{
    static BrowserLibraryFiles files;
    return files;
}

// The page as the browser shows it: the filtered entries from the middle
// of the library on 15 thumbnail buttons of 69 x 69 pixels, drawn.
void ShowPage(CMotifLibrary& library, std::vector<CLibraryThumbnailButton>& buttons)
{
    const std::vector<CMotifLibraryEntry*> entries = FilterLibraryEntries(library, "Bench", "<All>", "<All>");
    for (int i = 0; i < kLibraryPage; ++i)
        buttons[(size_t)i].SetEntry(entries[(size_t)(500 + i)]);
}

void DrawPage(CDC& dc, std::vector<CLibraryThumbnailButton>& buttons)
{
    for (int i = 0; i < kLibraryPage; ++i) {
        DRAWITEMSTRUCT item{};
        item.hDC = dc.GetSafeHdc();
        item.rcItem = {(i % 5) * 71, (i / 5) * 71, (i % 5) * 71 + 69, (i / 5) * 71 + 69};
        buttons[(size_t)i].DrawItem(&item);
    }
}

void BM_LibraryPageCold(benchmark::State& state)
{
    const BrowserLibraryFiles& files = BrowserFiles();
    BenchScreen screen;
    std::vector<CLibraryThumbnailButton> buttons(kLibraryPage);
    for (auto _ : state) {
        auto library = files.Open();
        library->ReadHeader();
        ShowPage(*library, buttons);
        DrawPage(screen.dc, buttons);
    }
    state.counters["data_MB"] = (double)files.blobBytes * kBrowserLibraryEntries / (1 << 20);
}
BENCHMARK(BM_LibraryPageCold)->Unit(benchmark::kMillisecond);

void BM_LibraryPageCached(benchmark::State& state)
{
    const BrowserLibraryFiles& files = BrowserFiles();
    BenchScreen screen;
    std::vector<CLibraryThumbnailButton> buttons(kLibraryPage);
    auto library = files.Open();
    library->ReadHeader();
    ShowPage(*library, buttons);
    DrawPage(screen.dc, buttons);
    for (auto _ : state)
        DrawPage(screen.dc, buttons);
}
BENCHMARK(BM_LibraryPageCached)->Unit(benchmark::kMillisecond);

// The reference: the 15 blobs' bytes read from the data file.
void BM_ReadFifteenBlobs(benchmark::State& state)
{
    const BrowserLibraryFiles& files = BrowserFiles();
    std::vector<BYTE> bytes((size_t)files.blobBytes);
    for (auto _ : state) {
        if (FILE* file = std::fopen(files.data.c_str(), "rb")) {
            for (int i = 0; i < kLibraryPage; ++i) {
                std::fseek(file, (long)(500 + i) * files.blobBytes, SEEK_SET);
                benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), file));
            }
            std::fclose(file);
        }
    }
}
BENCHMARK(BM_ReadFifteenBlobs)->Unit(benchmark::kMillisecond);

} // namespace
