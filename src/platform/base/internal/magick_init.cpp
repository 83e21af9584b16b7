#include "platform/base/internal/magick_init.h"

#include <Magick++.h>

#include <mutex>

void EnsureImageMagickReady()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        // The program works on one picture at a time and the tests run many
        // processes side by side; ImageMagick's own threads gain little here.
        Magick::ResourceLimits::thread(1);
    });
}
