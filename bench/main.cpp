// The main of the benchmarks: the platform is started offscreen first, since
// drawing and fonts need it. A run keeps its settings, program folder and
// data in a temporary folder of its own (bench_folders.h), so it never
// touches the user's.
// Nothing modal may wait for a user: a message box or dialog is cancelled,
// reported, and fails the run.
#include "bench_folders.h"

#include "platform/base/modal_hook.h"
#include "platform/framework/application_runtime.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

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
    const std::string folder = MakeBenchRunFolder();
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
