// The upper halves of the wide vector registers after the drawing calls
// that hand pixels to the toolkit. Left marked in use they make every
// later narrow floating-point instruction of the program slow: on the
// processors that show it, a sine and cosine took about 146 ns instead of
// 16 ns, and the realistic threads of a view with fabric nearly twice
// the time.
#include "platform/base/vector_state.h"

#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

// Whether the processor reports which register states are in use (XGETBV
// with ECX 1: leaf 0xD, sub-leaf 1, EAX bit 2), and has the wide ones.
bool CanAskUpperState()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__builtin_cpu_supports("avx") || !__get_cpuid_count(0xD, 1, &a, &b, &c, &d))
        return false;
    return (a & 4) != 0;
#else
    return false;
#endif
}

// Bit 2 of the in-use states: the wide registers' upper halves.
bool UpperHalvesInUse()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & 4) != 0;
#else
    return false;
#endif
}

void PutUpperHalvesInUse()
{
#if defined(__x86_64__) || defined(__i386__)
    __asm__ volatile("vpcmpeqd %%ymm8, %%ymm8, %%ymm8" ::: "xmm8");
#endif
}

} // namespace

TEST(VectorStateTest, ClearingMarksTheUpperHalvesUnused)
{
    if (!CanAskUpperState())
        GTEST_SKIP() << "the processor does not report its register states";
    PutUpperHalvesInUse();
    ASSERT_TRUE(UpperHalvesInUse());
    ClearUpperVectorState();
    EXPECT_FALSE(UpperHalvesInUse());
}

// A bitmap is filled by the toolkit when it is made, in the middle of a
// view's paint (the cells' glyphs), whose arithmetic follows.
TEST(VectorStateTest, NewBitmapsLeaveTheUpperHalvesUnused)
{
    if (!CanAskUpperState())
        GTEST_SKIP() << "the processor does not report its register states";
    const int sizes[][2] = {{1, 1}, {16, 16}, {672, 1344}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size[0]);
        ClearUpperVectorState();
        HBITMAP bitmap = ::CreateBitmap(size[0], size[1], 1, 32, nullptr);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_FALSE(UpperHalvesInUse());
        ::DeleteObject(bitmap);
    }
}
