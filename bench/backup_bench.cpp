// An only-changed backup of 5,000 design files of 32 KB in ten folders, of
// which 250 changed since the last backup, beside copying the changed
// files' bytes with the system's file copy.
#include "bench_folders.h"

#include "database/backup_archive.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utime.h>
#include <vector>

namespace {

// Folders times files per folder gives the 5,000 files; the names made by LetterName must stay
// distinct within this range.
constexpr int kBackupFolders = 10;
constexpr int kBackupFilesPerFolder = 500;
// Counted from index 0 in each folder, so files 0, 20, ... 480 are marked, 25 per folder.
constexpr int kChangedEvery = 20; // 250 of the 5,000
constexpr size_t kBackupFileBytes = 32 * 1024;

// When the folder cannot be made, root stays empty and changed has no entries.
struct BackupBenchFiles {
    std::string root;
    std::vector<std::string> changed; // native paths
};

// Names as users give them, without trailing digits: "design-bcd".
std::string LetterName(int folder, int index)
{
    std::string name = "design-";
    name += (char)('a' + folder);
    // Writes index as three base-26 letters, lowest digit first: 499 is 5 + 19 * 26, so its
    // letters are "fta" and folder 1 gives "design-bfta". Names stay distinct up to index 17,575.
    for (int i = 0; i < 3; ++i, index /= 26)
        name += (char)('a' + index % 26);
    return name;
}

const BackupBenchFiles& BackupFiles()
{
    // Built on the first call and kept for the process, so both benchmarks share one tree and the
    // files are written once, outside the timed loops.
    static const BackupBenchFiles files = [] {
        BackupBenchFiles made;
        const std::string folder = MakeBenchFolder("tavel-backup-bench");
        if (folder.empty())
            return made;
        made.root = folder;
        const std::string bytes(kBackupFileBytes, 'x');
        for (int f = 0; f < kBackupFolders; ++f) {
            const std::string sub = folder + "/designs/folder" + std::to_string(f);
            std::filesystem::create_directories(sub);
            for (int i = 0; i < kBackupFilesPerFolder; ++i) {
                const std::string path = sub + "/" + LetterName(f, i) + ".wxs";
                std::ofstream(path, std::ios::binary) << bytes;
                if (i % kChangedEvery == 0)
                    made.changed.push_back(path);
            }
        }
        // Both targets lie beside designs, not inside it, so the tree being backed up does not
        // grow with the copies.
        std::filesystem::create_directories(folder + "/disk");
        std::filesystem::create_directories(folder + "/plain");
        return made;
    }();
    return files;
}

// Sets the access and modification times of the listed files. Their bytes and sizes stay the same,
// so only the time marks them as changed.
void TouchChanged(const BackupBenchFiles& files, long seconds)
{
    utimbuf times{seconds, seconds};
    for (const std::string& path : files.changed)
        utime(path.c_str(), &times);
}

void BM_BackupOnlyChanged(benchmark::State& state)
{
    const BackupBenchFiles& files = BackupFiles();
    CBackupArchive archive;
    archive.ResetArchive();
    archive.SetShortNames(FALSE);
    archive.SetDestination(WindowsPathFromNative(files.root + "/disk").c_str());
    const CString designs = WindowsPathFromNative(files.root + "/designs").c_str();
    // This first pass over the whole tree is not timed; it gives the timed passes an earlier
    // backup to compare with.
    archive.BackupTree(designs);
    long seconds = 1200000000;
    for (auto _ : state) {
        state.PauseTiming();
        // Each round needs a time not used before: 1200000001, then 1200000002. With a repeated
        // time the files would look unchanged since the previous round.
        TouchChanged(files, ++seconds);
        state.ResumeTiming();
        benchmark::DoNotOptimize(archive.BackupTree(designs));
    }
    state.counters["entries"] = archive.GetEntryCount();
    archive.DiscardChanges();
}
BENCHMARK(BM_BackupOnlyChanged)->Unit(benchmark::kMillisecond);

void BM_CopyChangedBytes(benchmark::State& state)
{
    const BackupBenchFiles& files = BackupFiles();
    // The paths are converted ahead of the loop, so that the timed part is the copying alone.
    std::vector<std::pair<CString, CString>> copies;
    for (size_t i = 0; i < files.changed.size(); ++i)
        copies.emplace_back(WindowsPathFromNative(files.changed[i]).c_str(),
                            WindowsPathFromNative(files.root + "/plain/copy" + std::to_string(i) + ".wxs").c_str());
    // Into new files, as the backup's copies are: replacing a file costs
    // the file system a flush on close that new files do not.
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(files.root + "/plain");
        std::filesystem::create_directories(files.root + "/plain");
        state.ResumeTiming();
        for (const auto& [from, to] : copies)
            benchmark::DoNotOptimize(CopyFile(from, to, FALSE));
    }
}
BENCHMARK(BM_CopyChangedBytes)->Unit(benchmark::kMillisecond);

} // namespace
