#include "resources/bitmaps.h"

#include "resources/toolbar_images.h"

#include <map>
#include <mutex>
#include <vector>

namespace {

// Filled as the program's bitmaps are added: { id, bytes, size }.
const BitmapResource kBitmaps[] = {
    {0, nullptr, 0},
};

// Toolbar strips, drawn on first use and kept for the program's life.
const BitmapResource* ToolbarStrip(unsigned int id)
{
    struct Strip {
        std::vector<unsigned char> bytes;
        BitmapResource resource{};
    };
    static std::mutex lock;
    static std::map<unsigned int, Strip> strips;
    std::lock_guard<std::mutex> guard(lock);
    auto found = strips.find(id);
    if (found == strips.end()) {
        std::vector<unsigned char> bytes = DrawToolbarStripForBitmap(id);
        if (bytes.empty())
            return nullptr;
        Strip& strip = strips[id];
        strip.bytes = std::move(bytes);
        strip.resource = BitmapResource{id, strip.bytes.data(), strip.bytes.size()};
        found = strips.find(id);
    }
    return &found->second.resource;
}

}  // namespace

const BitmapResource* FindBitmapResource(unsigned int id)
{
    for (const BitmapResource& b : kBitmaps)
        if (b.id == id && b.data && id != 0) return &b;
    return ToolbarStrip(id);
}
