/*
 * Supplies elapsed milliseconds and a repeatable random sequence, each from one file-wide value.
 */
#include "platform/base/crt_runtime.h"

#include <chrono>
#include <cstdint>

namespace {
// Taken when the program's static objects are built, before main.
const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();

std::uint32_t g_randomState = 1;
}

long clock_ms()
{
    return (long)std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now() - g_start)
        .count();
}

void crt_srand(unsigned int seed)
{
    g_randomState = seed;
}

int crt_rand()
{
    // Unsigned arithmetic wraps modulo 2^32. From state 1 the next state is 2745024, whose upper
    // half gives 41.
    g_randomState = g_randomState * 214013u + 2531011u;
    return (int)((g_randomState >> 16) & CRT_RAND_MAX);
}
