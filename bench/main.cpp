// The main of the benchmarks: the platform is started offscreen first, since
// drawing and fonts need it.
#include "platform/framework/application_runtime.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformStartup(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The platform is shut down on every path: leaving it to the exit
    // handlers tears the application down after the toolkit's own state.
    int result = 1;
    if (!benchmark::ReportUnrecognizedArguments(argc, argv)) {
        benchmark::RunSpecifiedBenchmarks();
        result = 0;
    }
    benchmark::Shutdown();
    PlatformShutdown();
    return result;
}
