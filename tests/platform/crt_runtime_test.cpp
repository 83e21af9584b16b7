/*
 * Pins the random generator to exact number sequences and checks that the clock counts in
 * milliseconds.
 */
#include "platform/base/crt_runtime.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(CrtRuntimeTest, SeededSequencesRepeat)
{
    struct Case {
        unsigned int seed;
        std::vector<int> values;
    };
    // state = state * 214013 + 2531011 (mod 2^32); value = bits 16 to 30.
    const Case cases[] = {
        {1, {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358}},
        {345, {1165, 13135, 23993, 13976, 28439, 23031, 817, 5415}},
        {0, {38, 7719, 21238, 2437, 8855}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        // The second round seeds again after numbers were drawn, so seeding must reset the whole
        // state. For seed 1 the first state is 214013 + 2531011 = 2745024, and shifted right by 16
        // bits that gives 41.
        for (int round = 0; round < 2; ++round) {
            crt_srand(c.seed);
            std::vector<int> drawn;
            for (size_t i = 0; i < c.values.size(); ++i)
                drawn.push_back(crt_rand());
            EXPECT_EQ(drawn, c.values);
        }
    }
    // The largest seed makes the multiplication wrap at once; the results must still stay in
    // range.
    crt_srand(0xFFFFFFFFu);
    for (int i = 0; i < 1000; ++i) {
        const int value = crt_rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, CRT_RAND_MAX);
    }
}

TEST(CrtRuntimeTest, ClockCountsMilliseconds)
{
    const long start = clock_ms();
    EXPECT_GE(start, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // The sleep lasts at least 30 ms, while the wide upper limit leaves room for a busy machine.
    const long elapsed = clock_ms() - start;
    EXPECT_GE(elapsed, 30);
    EXPECT_LT(elapsed, 30000); // milliseconds, not microseconds
}
