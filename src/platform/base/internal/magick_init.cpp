#include "platform/base/internal/magick_init.h"

#include "platform/base/folders.h"

#include <Magick++.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include <unistd.h>

namespace {

// ImageMagick's pixel caches that spill to disk go to a folder of this
// process's own, removed when the process ends, not to a folder shared
// with other users and programs.
std::string& MagickTempFolder()
{
    static std::string folder;
    return folder;
}

void RemoveMagickTempFolder()
{
    std::error_code ignored;
    if (!MagickTempFolder().empty())
        std::filesystem::remove_all(MagickTempFolder(), ignored);
}

void MakeMagickTempFolder()
{
    std::string pattern = GetTempFolder() + "/tavel-pictures-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return;
    MagickTempFolder() = pattern;
    setenv("MAGICK_TEMPORARY_PATH", pattern.c_str(), 1);
    std::atexit(RemoveMagickTempFolder);
}

} // namespace

void EnsureImageMagickReady()
{
    static std::once_flag once;
    std::call_once(once, [] {
        MakeMagickTempFolder();
        Magick::InitializeMagick(nullptr);
        // The program works on one picture at a time and the tests run many
        // processes side by side; ImageMagick's own threads gain little here.
        Magick::ResourceLimits::thread(1);
        // The program's own limits, whatever the system's policy allows: a
        // picture is one frame of at most 64 megapixels (the control's
        // bound) on sides of at most 65,536, whose pixel cache beyond
        // 256 MB in memory goes to mapped memory and then to the disk.
        // ImageMagick's time limit is not set: it counts from the process's
        // first picture and ends the whole process when reached.
        Magick::ResourceLimits::memory(256ull << 20);
        Magick::ResourceLimits::map(512ull << 20);
        Magick::ResourceLimits::disk(1ull << 30);
        Magick::ResourceLimits::area(64ull << 20);
        Magick::ResourceLimits::width(1u << 16);
        Magick::ResourceLimits::height(1u << 16);
        Magick::ResourceLimits::listLength(16);
    });
}
