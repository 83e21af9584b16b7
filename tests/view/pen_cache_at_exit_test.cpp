// The application object frees the pen and brush caches from its
// destructor, which the exit handlers run after statics made later than it.
// The caches must still be whole then.
#include "view/pen_brush_cache.h"

#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Made before main, as the application object is, so destroyed after every
// static made later.
struct CachesFreedAtExit {
    bool armed = false;
    ~CachesFreedAtExit()
    {
        if (armed)
            FreePenCache();
    }
} g_cachesFreedAtExit;

void TakeLayerPensAndExit()
{
    for (int i = 0; i < 3; ++i)
        if (!GetLayerPenHandle(RGB(10 * i, 0, 0), 1))
            std::_Exit(3);
    g_cachesFreedAtExit.armed = true;
    std::error_code ignored;
    std::filesystem::remove_all(TestRootFolder(), ignored);
    std::exit(0);
}

TEST(PenCacheAtExit, CachesFreedByAnObjectDestroyedLastAreStillWhole)
{
    // A fresh process, so that the exit handlers run as in the program;
    // under AddressSanitizer a pen list destroyed before it ends the
    // process with an error report.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(TakeLayerPensAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace
