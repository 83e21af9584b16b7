// The design database at the sizes a large collection reaches: a folder
// scan of 2,000 design files beside reading the same files' bytes once; a
// file database of 20,000 records loaded, searched, merged and saved; and
// the first page of a Browse dialog over 10,000 cached thumbnails beside
// listing the folder's names.
#include "chart/design_info.h"
#include "database/browser/browse_dlg.h"
#include "database/design_facts.h"
#include "database/browser/thumbnail_item.h"
#include "database/browser/thumbnail_list.h"
#include "database/file_database.h"
#include "database/folder_scan.h"
#include "database/whole_file_save.h"
#include "document/active_document.h"
#include "document/design_file.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "foundation/compression.h"
#include "foundation/streams.h"
#include "platform/base/files.h"
#include "platform/base/modal_hook.h"
#include "platform/base/paths.h"
#include "platform/framework/file_dialog.h"
#include "resources/dialog_templates.h"
#include "bench_folders.h"
#include "sample_design.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kScanFolders = 20;
constexpr int kScanFilesPerFolder = 100;
constexpr int kRecords = 20000;

// The program's files go to a folder of their own inside the run's folder.
const std::string& DatabaseBenchFolder()
{
    static const std::string folder = MakeBenchProgramFolders("tavel-db-bench");
    return folder;
}

// 2,000 copies of a 100 x 70 design in 20 folders below "tree".
std::string MakeScanTree()
{
    const std::string tree = DatabaseBenchFolder() + "/tree";
    if (std::filesystem::exists(tree))
        return tree;
    const std::string sample = DatabaseBenchFolder() + "/sample.wxs";
    {
        CTavelDoc doc(1, TRUE);
        FillSampleDesign(doc, 100, 70, 17);
        WriteDocumentFile(&doc, WindowsPathFromNative(sample).c_str());
    }
    for (int f = 0; f < kScanFolders; ++f) {
        const std::string folder = tree + "/folder" + std::to_string(f);
        std::filesystem::create_directories(folder);
        for (int i = 0; i < kScanFilesPerFolder; ++i)
            std::filesystem::copy_file(sample, folder + "/design" + std::to_string(i) + ".wxs");
    }
    return tree;
}

// The Windows paths of the tree's designs.
std::vector<std::string> ScanTreeDesignPaths()
{
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(MakeScanTree()))
        if (entry.is_regular_file())
            paths.push_back(WindowsPathFromNative(entry.path().string()));
    return paths;
}

void BM_ScanFolderTree(benchmark::State& state)
{
    const std::string tree = MakeScanTree();
    const CString windows = WindowsPathFromNative(tree).c_str();
    for (auto _ : state) {
        std::filesystem::remove(DatabaseBenchFolder() + "/program/filedb.dat");
        benchmark::DoNotOptimize(ScanFolderTree(windows, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * kScanFolders * kScanFilesPerFolder);
}
BENCHMARK(BM_ScanFolderTree)->Unit(benchmark::kMillisecond);

// The scan's reading alone: the facts of every design of the tree.
void BM_ReadScanTreeDesignFacts(benchmark::State& state)
{
    const std::vector<std::string> paths = ScanTreeDesignPaths();
    for (auto _ : state) {
        for (const std::string& path : paths) {
            CDesignInfo info;
            benchmark::DoNotOptimize(ReadDesignFileFacts(path.c_str(), &info));
        }
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)paths.size());
}
BENCHMARK(BM_ReadScanTreeDesignFacts)->Unit(benchmark::kMillisecond);

// The least any reading of the facts costs: every file of the tree
// expanded, the bytes dropped. A compressed design is accepted only when
// its chunk list ends in its end marker, the last bytes it expands to.
void BM_ExpandScanTreeFiles(benchmark::State& state)
{
    class DropBytes : public CExpandSink {
    public:
        BOOL Take(const BYTE*, int) override { return TRUE; }
    };
    const std::vector<std::string> paths = ScanTreeDesignPaths();
    DropBytes drop;
    for (auto _ : state)
        for (const std::string& path : paths)
            benchmark::DoNotOptimize(ReadFileContent(path.c_str(), &drop));
    state.SetItemsProcessed(state.iterations() * (int64_t)paths.size());
}
BENCHMARK(BM_ExpandScanTreeFiles)->Unit(benchmark::kMillisecond);

// What the scan once did for every file: the design opened whole into a
// hidden document, which is deleted again.
void BM_OpenScanTreeDesignsWhole(benchmark::State& state)
{
    const std::vector<std::string> paths = ScanTreeDesignPaths();
    for (auto _ : state) {
        for (const std::string& path : paths) {
            CTavelDoc* previous = GetActiveDocument();
            benchmark::DoNotOptimize(OpenDesignFile(path.c_str(), OPEN_HIDDEN));
            CTavelDoc* loaded = GetActiveDocument();
            if (loaded && loaded != previous) {
                SetActiveDocument(previous, TRUE);
                delete loaded;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)paths.size());
}
BENCHMARK(BM_OpenScanTreeDesignsWhole)->Unit(benchmark::kMillisecond);

// The reference: every file of the tree read whole once.
void BM_ReadScanTreeBytes(benchmark::State& state)
{
    const std::string tree = MakeScanTree();
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        size_t total = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(tree)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            while (in.read(buffer.data(), (std::streamsize)buffer.size()) || in.gcount() > 0)
                total += (size_t)in.gcount();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kScanFolders * kScanFilesPerFolder);
}
BENCHMARK(BM_ReadScanTreeBytes)->Unit(benchmark::kMillisecond);

CFileDatabase LargeDatabase()
{
    CFileDatabase database;
    for (int i = 0; i < kRecords; ++i) {
        CFileDbRecord record;
        record.m_strPath.Format("C:\\Designs\\Folder%d\\Design %d.wxs", i / 100, i);
        record.m_strTitle.Format("Design number %d", i);
        record.m_strDescription = i % 7 == 0 ? "Roses in a garden" : "A sampler of alphabets";
        record.m_nActive = i % 3 == 0;
        database.AddOrUpdate(record);
    }
    return database;
}

std::string LargeDatabaseFile()
{
    const std::string path = DatabaseBenchFolder() + "/large.dat";
    if (!std::filesystem::exists(path)) {
        const CFileDatabase database = LargeDatabase();
        SaveWholeFile(WindowsPathFromNative(path).c_str(), [&](CStream* stream) { return database.Write(stream); });
    }
    return WindowsPathFromNative(path);
}

void BM_FileDatabaseLoad(benchmark::State& state)
{
    const std::string path = LargeDatabaseFile();
    for (auto _ : state) {
        CStream* stream = OpenStream(path.c_str(), 0x21, FALSE);
        CFileDatabase database;
        database.Read(stream);
        CloseStream(stream);
        benchmark::DoNotOptimize(database.GetCount());
    }
}
BENCHMARK(BM_FileDatabaseLoad)->Unit(benchmark::kMillisecond);

void BM_FileDatabaseSearch(benchmark::State& state)
{
    CFileDatabase database = LargeDatabase();
    for (auto _ : state) {
        database.ResetMatches();
        database.FilterByPath("*folder1*");
        database.FilterByDescription("*rose*");
        database.FilterByActiveFlag(1);
        benchmark::DoNotOptimize(database.CountMatches());
    }
}
BENCHMARK(BM_FileDatabaseSearch)->Unit(benchmark::kMillisecond);

// Recording 2,000 files into the large database, as a scan does: each a
// look-up by path and an update.
void BM_FileDatabaseMerge(benchmark::State& state)
{
    CFileDatabase database = LargeDatabase();
    for (auto _ : state) {
        for (int i = 0; i < 2000; ++i) {
            CFileDbRecord record;
            record.m_strPath.Format("c:\\designs\\folder%d\\DESIGN %d.WXS", (i * 10) / 100, i * 10);
            database.AddOrUpdate(record);
        }
        benchmark::DoNotOptimize(database.GetCount());
    }
}
BENCHMARK(BM_FileDatabaseMerge)->Unit(benchmark::kMillisecond);

void BM_FileDatabaseSave(benchmark::State& state)
{
    const CFileDatabase database = LargeDatabase();
    const std::string path = WindowsPathFromNative(DatabaseBenchFolder() + "/saved.dat");
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveWholeFile(path.c_str(), [&](CStream* s) { return database.Write(s); }));
}
BENCHMARK(BM_FileDatabaseSave)->Unit(benchmark::kMillisecond);

// An index of 10,000 cached previews over 100 folders of 100 files, each
// entry pointing at one coded grey preview and carrying its file's time,
// as a browser leaves them.
std::string MakeBrowseCache()
{
    const std::string files = DatabaseBenchFolder() + "/browse";
    if (std::filesystem::exists(files))
        return files;
    std::vector<std::string> paths;
    for (int f = 0; f < 100; ++f) {
        std::filesystem::create_directories(files + "/folder" + std::to_string(f));
        for (int i = 0; i < 100; ++i) {
            paths.push_back(files + "/folder" + std::to_string(f) + "/design" + std::to_string(i) + ".wxs");
            std::ofstream(paths.back()) << "x";
        }
    }
    std::filesystem::remove(DatabaseBenchFolder() + "/program/filedat.dat");
    int offset = 0, length = 0;
    {
        CThumbnailList list;
        CThumbnailItem* grey = list.NewItem();
        std::vector<BYTE> pixels(PREVIEW_PIXELS, BROWSER_GREY_INDEX);
        grey->SetPreview(pixels.data(), FALSE);
        list.StoreCachedPreview(grey);
        offset = grey->GetCacheOffset();
        length = grey->GetCacheLength();
    }
    SaveWholeFile(CThumbnailList::GetIndexPath(), [&](CStream* s) {
        {
            CChunkWriter index(s, PREVIEW_INDEX_TAG);
            WriteInt(s, (int)paths.size());
            for (const std::string& native : paths) {
                const std::string path = WindowsPathFromNative(native);
                WIN32_FILE_ATTRIBUTE_DATA facts = {};
                GetFileAttributesEx(path.c_str(), GetFileExInfoStandard, &facts);
                {
                    CChunkWriter item(s, PREVIEW_ITEM_TAG);
                    WriteString(s, path.c_str());
                    WriteInt(s, 0);
                    WriteInt(s, offset);
                    WriteInt(s, length);
                    WriteFileTime(s, facts.ftLastWriteTime);
                    WriteString(s, "Width 100, Height 70");
                    for (int fact = 0; fact < 6; ++fact)
                        WriteInt(s, 0);
                }
                {
                    CChunkWriter colour(s, PREVIEW_TRUE_COLOUR_TAG);
                    WriteInt(s, 0);
                }
                WriteEndOfChunks(s);
            }
        }
        WriteEndOfChunks(s);
        return TRUE;
    });
    return files;
}

// The Browse dialog opened on one folder of the large cache: the index
// loaded, the folder's files matched and sorted, the first six previews
// read from the cache.
void BM_BrowseFirstPage(benchmark::State& state)
{
    const std::string files = MakeBrowseCache();
    const std::string folder = WindowsPathFromNative(files + "/folder50");
    SetCurrentDirectory(folder.c_str());
    OPENFILENAME* record = nullptr;
    static OPENFILENAME plain = {};
    static char buffer[MAX_PATH];
    plain.lpstrFilter = "Tavelle Files (*.WXS)\0*.wxs\0";
    plain.lpstrFile = buffer;
    plain.nMaxFile = MAX_PATH;
    record = &plain;
    // The dialog templates the program registers when it starts.
    RegisterProgramDialogTemplates();
    int shown = 0;
    ScopedModalHook answer([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        auto* dialog = static_cast<CBrowseDlg*>(request.data);
        shown = (int)dialog->GetShownItems().size();
        for (int i = 0; i < BROWSER_BUTTON_COUNT; ++i)
            if (CThumbnailItem* item = dialog->GetButton(i).GetItem())
                benchmark::DoNotOptimize(item->RenderPreview());
        return IDCANCEL;
    });
    for (auto _ : state) {
        CBrowseDlg dialog(record, nullptr, FALSE, 0);
        dialog.DoModal();
    }
    if (shown != 100)
        state.SkipWithError(("the folder's files were not shown: " + std::to_string(shown)).c_str());
}
BENCHMARK(BM_BrowseFirstPage)->Unit(benchmark::kMillisecond);

// The first step of the Browse dialog's first page: the index of the
// 10,000 cached previews loaded into a list.
void BM_LoadBrowseIndex(benchmark::State& state)
{
    MakeBrowseCache();
    for (auto _ : state) {
        CThumbnailList list;
        list.LoadIndex();
        benchmark::DoNotOptimize(list.GetCount());
    }
}
BENCHMARK(BM_LoadBrowseIndex)->Unit(benchmark::kMillisecond);

// The reference: the folder's names listed and sorted.
void BM_ListBrowseFolder(benchmark::State& state)
{
    const std::string folder = WindowsPathFromNative(MakeBrowseCache() + "/folder50");
    for (auto _ : state)
        benchmark::DoNotOptimize(ListDesignFiles(folder.c_str()).size());
}
BENCHMARK(BM_ListBrowseFolder)->Unit(benchmark::kMillisecond);

} // namespace
