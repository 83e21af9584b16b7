// The test programs leave the undefined-behaviour checker's own descriptors
// out of AddressSanitizer's globals (tests/support/asan_global_filter.cpp);
// the program's own globals must keep their red zones.
#include <gtest/gtest.h>

namespace {

int g_table[4] = {1, 2, 3, 4};

// Through a pointer, so that the bounds check of the undefined-behaviour
// checker does not answer first.
int ReadTable(int index)
{
    const volatile int* volatile table = g_table;
    return table[index];
}

TEST(SanitizerGlobals, ReadingPastAGlobalArrayIsStillCaught)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "built without AddressSanitizer";
#else
    volatile int past = 4;
    EXPECT_DEATH(ReadTable(past), "global-buffer-overflow");
#endif
}

} // namespace
