#include "image/picture_cache.h"

#include "foundation/memory.h"
#include "foundation/string_helpers.h"
#include "image/image_converter.h"
#include "image/imaging_loader.h"
#include "image/picture_readers.h"
#include "platform/base/cstring.h"
#include "platform/base/files.h"
#include "shell/tavel_app.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kMostEntries = 10;

struct CachedPicture {
    CString path;
    std::vector<BYTE> pixels;
    int width = 0;
    int height = 0;
    std::uint64_t fileTime = 0;
    int rotation = 0;
};

// The cache's lists are made on first use and never destroyed: the
// application object, made before them, empties them from its destructor,
// which the exit handlers run after they have destroyed statics made
// later. A list destroyed first was emptied a second time there, freeing
// every cached picture's pixels twice, and the program aborted on exit.
std::vector<CachedPicture>& Entries()
{
    static auto* entries = new std::vector<CachedPicture>;
    return *entries;
}

bool FileWriteTime(const char* path, std::uint64_t* time)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesEx(path, GetFileExInfoStandard, &data))
        return false;
    *time = (std::uint64_t)data.ftLastWriteTime.dwHighDateTime << 32 | data.ftLastWriteTime.dwLowDateTime;
    return true;
}

// Files that did not read, as they were when tried: a page painted again
// neither reads them again nor has a reader report the same fault again,
// until the file changes.
struct UnreadablePicture {
    CString path;
    std::uint64_t fileTime = 0;
};

std::vector<UnreadablePicture>& Unreadable()
{
    static auto* files = new std::vector<UnreadablePicture>;
    return *files;
}

bool KnownUnreadable(const char* path)
{
    std::uint64_t time = 0;
    const bool exists = FileWriteTime(path, &time);
    auto& files = Unreadable();
    for (size_t i = 0; i < files.size(); ++i)
        if (files[i].path == path) {
            if (exists && files[i].fileTime == time)
                return true;
            files.erase(files.begin() + (std::ptrdiff_t)i);
            return false;
        }
    return false;
}

void RememberUnreadable(const char* path)
{
    UnreadablePicture file;
    file.path = path;
    if (!FileWriteTime(path, &file.fileTime))
        return;
    auto& files = Unreadable();
    if ((int)files.size() >= kMostEntries)
        files.erase(files.begin());
    files.push_back(file);
}

BYTE* CopyOut(const CachedPicture& entry, int* width, int* height)
{
    BYTE* copy = (BYTE*)MemAlloc((int)entry.pixels.size());
    if (!copy)
        return nullptr;
    std::memcpy(copy, entry.pixels.data(), entry.pixels.size());
    *width = entry.width;
    *height = entry.height;
    return copy;
}

} // namespace

BYTE* LoadCachedPicture(const char* path, int rotation, int* width, int* height)
{
    auto& entries = Entries();
    for (size_t i = 0; i < entries.size();) {
        std::uint64_t time = 0;
        if (!FileWriteTime(entries[i].path, &time) || time != entries[i].fileTime)
            entries.erase(entries.begin() + (std::ptrdiff_t)i);
        else
            ++i;
    }
    for (const CachedPicture& entry : entries)
        if (entry.path == path && entry.rotation == rotation)
            return CopyOut(entry, width, height);
    if (KnownUnreadable(path))
        return nullptr;
    if ((int)entries.size() >= kMostEntries)
        entries.erase(entries.begin());

    CImageConverter converter(FALSE);
    converter.SetShowProgress(FALSE);
    const CString extension = GetFileExtensionLower(path);
    int read = 0;
    // The imaging service reads every picture format the file dialog
    // offers; without it only the program's own readers are there. Errors
    // are not reported here: the page is painted again and again.
    if (CanUseImagingControl())
        read = LoadImageWithImagingControl(&converter, path, TRUE, FALSE, 0, FALSE, FALSE);
    else if (extension == "tif")
        read = LoadTiffFile(&converter, path, TRUE, 0, FALSE);
    else if (extension == "bmp")
        read = LoadBmpFile(&converter, path, TRUE, 0, FALSE);
    else if (extension == "pcx")
        read = LoadPcxFile(&converter, path, TRUE, 0, FALSE);
    if (!read) {
        RememberUnreadable(path);
        return nullptr;
    }
    converter.ReleaseBand();
    const int W = (converter.GetImageWidth() + 3) / 4 * 4, H = (converter.GetImageHeight() + 3) / 4 * 4;
    std::vector<BYTE> source((size_t)W * (size_t)H * 3);
    converter.RenderPicture(source.data(), W, H, 256, 255);

    CachedPicture entry;
    entry.path = path;
    entry.rotation = rotation;
    const bool quarter = rotation == 90 || rotation == 270;
    entry.width = quarter ? H : W;
    entry.height = quarter ? W : H;
    if (rotation != 90 && rotation != 180 && rotation != 270) {
        entry.pixels = std::move(source);
    } else {
        entry.pixels.resize(source.size());
        for (int y = 0; y < entry.height; ++y)
            for (int x = 0; x < entry.width; ++x) {
                int sx, sy;
                switch (rotation) {
                case 90: sx = W - 1 - y, sy = x; break;
                case 180: sx = W - 1 - x, sy = H - 1 - y; break;
                default: sx = y, sy = H - 1 - x; break;
                }
                std::memcpy(&entry.pixels[((size_t)y * (size_t)entry.width + (size_t)x) * 3],
                            &source[((size_t)sy * (size_t)W + (size_t)sx) * 3], 3);
            }
    }
    FileWriteTime(path, &entry.fileTime);
    entries.push_back(std::move(entry));
    return CopyOut(entries.back(), width, height);
}

void ClearPictureCache()
{
    Entries().clear();
    Unreadable().clear();
}

int GetPictureCacheCount()
{
    return (int)Entries().size();
}
