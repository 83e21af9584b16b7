// Entry points that hand untrusted bytes to one reader each. The libFuzzer
// programs and the replay tests share them, so that whatever a fuzzing run
// finds is replayed by the ordinary test suite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using FuzzBytes = std::vector<uint8_t>;

struct FuzzTarget {
    const char* name;
    // Reads the bytes as its reader's input; aborts (through an assertion)
    // when the reader breaks a bound it must keep.
    void (*run)(const uint8_t* data, size_t size);
    // Sound inputs, written by the program's own save functions.
    void (*seeds)(std::vector<FuzzBytes>* out);
};

const std::vector<FuzzTarget>& GetFuzzTargets();
const FuzzTarget* FindFuzzTarget(const char* name);

// Fails the run with a message when a reader broke a bound: an abort, which
// libFuzzer and the sanitizers report with the input.
void FuzzCheck(bool condition, const char* what);
