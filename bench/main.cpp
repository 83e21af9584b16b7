// The main of the benchmarks: the platform is started offscreen first, since
// drawing and fonts need it. A run keeps its settings, program folder and
// data in a temporary folder of its own, so it never touches the user's.
// Nothing modal may wait for a user: a message box or dialog is cancelled,
// reported, and fails the run.
#include "platform/base/folders.h"
#include "platform/base/modal_hook.h"
#include "platform/framework/application_runtime.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

std::string MakePrivateFolders()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tavel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the benchmark folder");
    std::filesystem::create_directories(pattern + "/program");
    setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
    setenv("TAVEL_HOME", (pattern + "/program").c_str(), 1);
    // The shipped symbols, charts and settings files the program expects.
    PrepareProgramFolder();
    return pattern;
}

int g_modalRequests = 0;

std::optional<INT_PTR> CancelAndReportModal(const ModalRequest& request)
{
    ++g_modalRequests;
    std::fprintf(stderr, "benchmark met a %s: %s %s\n", ModalKindName(request.kind), request.caption.c_str(),
                 request.text.c_str());
    return ModalCancelResult(request);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string folder = MakePrivateFolders();
    PlatformStartup(argc, argv);
    ScopedModalHook noModalWaits(CancelAndReportModal);
    benchmark::Initialize(&argc, argv);
    // The platform is shut down on every path: leaving it to the exit
    // handlers tears the application down after the toolkit's own state.
    int result = 1;
    if (!benchmark::ReportUnrecognizedArguments(argc, argv)) {
        benchmark::RunSpecifiedBenchmarks();
        result = g_modalRequests == 0 ? 0 : 1;
    }
    benchmark::Shutdown();
    PlatformShutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}
