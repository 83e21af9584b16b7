// The C run-time's clock and random numbers as the program relies on them.
// The system's own C library differs in both (clock() counts processor time
// in microseconds; rand() has another sequence and range), so these carry
// names of their own.
#pragma once

// Milliseconds of wall-clock time since the program started, from a
// monotonic clock: 1000 ticks a second, as idle and background work time
// themselves.
long clock_ms();

// The largest value crt_rand returns.
constexpr int CRT_RAND_MAX = 0x7FFF;

// The run-time's 15-bit linear congruential generator: a seeded sequence
// repeats exactly, so drawings made from it can be shown and then made
// again alike. Starts as if seeded with 1.
void crt_srand(unsigned int seed);
int crt_rand();
