// The view benchmarks' stage: a 1280 x 1024 memory screen, the processor
// time of the calling thread, a plain fill of the screen as the reference
// each paint is measured against, and a label naming a checksum of the
// screen's pixels, so that two builds can be seen to paint the same.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"

constexpr int kBenchScreenWidth = 1280, kBenchScreenHeight = 1024;

// The thread's processor time in seconds: the ratios stay fair when other
// work on the machine takes the processor away now and then.
double BenchThreadSeconds();

struct BenchScreen {
    BenchScreen();
    ~BenchScreen();
    BenchScreen(const BenchScreen&) = delete;
    BenchScreen& operator=(const BenchScreen&) = delete;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// The fastest of a few memcpys of that many bytes, in seconds, measured
// once per size: the reference grid edits are given as multiples of.
double FastestMemcpySeconds(size_t bytes);

// Filling a screen's pixels once, in seconds, measured on first use.
double BenchScreenFillSeconds();

void LabelWithPixelChecksum(benchmark::State& state, BenchScreen& screen);
