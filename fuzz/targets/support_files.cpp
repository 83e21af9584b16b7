#include "fuzz/targets/support_files.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

std::string WriteFuzzFile(const uint8_t* data, size_t size)
{
    static const std::string native = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder && *folder ? folder : "/tmp") + "/tavel-fuzz-" + std::to_string(getpid()) + ".lst";
    }();
    if (FILE* file = std::fopen(native.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    std::string windows = "C:" + native;
    for (char& c : windows)
        if (c == '/')
            c = '\\';
    return windows;
}
