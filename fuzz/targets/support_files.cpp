/*
 * Keeps two scratch files per process, one ending in .lst and one in .wxs, so that code which
 * opens files by path can be fed fuzz bytes. Writing goes through WriteScratch, which uses the
 * native path and answers its Windows form, while ReadFuzzFile reads back the .lst file alone.
 */
#include "fuzz/targets/support_files.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

std::string ScratchName(const char* ending)
{
    // An empty TMPDIR counts as unset, and the process id keeps parallel runs apart.
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/tavel-fuzz-" + std::to_string(getpid()) + ending;
}

const std::string& NativeFuzzFile()
{
    static const std::string native = ScratchName(".lst");
    // The scratch file goes with the process (registered after the name,
    // so the name is still there then).
    static const bool removedAtExit = std::atexit([] { std::remove(NativeFuzzFile().c_str()); }) == 0;
    (void)removedAtExit;
    return native;
}

const std::string& NativeFuzzDesignFile()
{
    static const std::string native = ScratchName(".wxs");
    static const bool removedAtExit = std::atexit([] { std::remove(NativeFuzzDesignFile().c_str()); }) == 0;
    (void)removedAtExit;
    return native;
}

std::string WriteScratch(const std::string& native, const uint8_t* data, size_t size)
{
    // Mode "wb" empties the file first, so a short input keeps no tail of a longer one before it.
    if (FILE* file = std::fopen(native.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    // For example, /tmp/tavel-fuzz-41.lst becomes C:\tmp\tavel-fuzz-41.lst.
    std::string windows = "C:" + native;
    for (char& c : windows)
        if (c == '/')
            c = '\\';
    return windows;
}

} // namespace

std::string WriteFuzzFile(const uint8_t* data, size_t size)
{
    return WriteScratch(NativeFuzzFile(), data, size);
}

std::string WriteFuzzDesignFile(const uint8_t* data, size_t size)
{
    return WriteScratch(NativeFuzzDesignFile(), data, size);
}

std::vector<uint8_t> ReadFuzzFile()
{
    // Stays empty when the file can't be opened.
    std::vector<uint8_t> bytes;
    if (FILE* file = std::fopen(NativeFuzzFile().c_str(), "rb")) {
        uint8_t block[8192];
        size_t read;
        while ((read = std::fread(block, 1, sizeof block, file)) > 0)
            bytes.insert(bytes.end(), block, block + read);
        std::fclose(file);
    }
    return bytes;
}
