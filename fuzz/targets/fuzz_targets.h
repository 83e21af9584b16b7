// Entry points that hand untrusted bytes to one reader each. The libFuzzer
// programs and the replay tests share them, so that whatever a fuzzing run
// finds is replayed by the ordinary test suite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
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
// Points the program folder, the configuration folder and the temporary
// files of the process at a fresh folder in the temporary folder, as the
// tests do, so that a run never touches the user's files; the folder is
// removed when the process exits (a crash or a timeout leaves it). Its
// path, empty when it could not be made.
std::string MakeFuzzProcessFolder();
// Makes and drops the first document of the process before any input: the
// first document of a run alone takes its title while it is made, and that
// title is saved with it, so without this the process's first input saved
// differently from every later one.
void MakeFirstDocumentOfProcess();
const FuzzTarget* FindFuzzTarget(const char* name);

// Fails the run with a message when a reader broke a bound: an abort, which
// libFuzzer and the sanitizers report with the input.
void FuzzCheck(bool condition, const char* what);
