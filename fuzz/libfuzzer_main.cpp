// One libFuzzer program per target: TAVEL_FUZZ_TARGET names it. The
// program folder and configuration folder point at a fresh temporary
// folder, as in the tests, so that a run never touches the user's files.
#include "fuzz/targets/fuzz_targets.h"
#include "platform/framework/application_runtime.h"

#include <cstdio>
#include <cstdlib>

namespace {
const FuzzTarget* g_target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (MakeFuzzProcessFolder().empty())
        return 1;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The toolkit starts only for the targets that need it (the clipboard,
    // picture readers).
    PlatformStartupOnFirstUse(*argc, *argv);
    g_target = FindFuzzTarget(TAVEL_FUZZ_TARGET);
    if (!g_target) {
        std::fprintf(stderr, "no fuzz target %s\n", TAVEL_FUZZ_TARGET);
        std::abort();
    }
    MakeFirstDocumentOfProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g_target->run(data, size);
    return 0;
}
