#include "resources/bitmaps.h"

#include "resources/stitch_diagrams.h"
#include "resources/toolbar_images.h"

#include <map>
#include <mutex>
#include <vector>

namespace {

// Filled as the program's bitmaps are added: { id, bytes, size }.
const BitmapResource kBitmaps[] = {
    {0, nullptr, 0},
};

// Bitmaps drawn in code (stitch diagrams, toolbar strips), drawn on first
// use and kept for the program's life.
const BitmapResource* DrawnBitmap(unsigned int id)
{
    struct Drawn {
        std::vector<unsigned char> bytes;
        BitmapResource resource{};
    };
    static std::mutex lock;
    static std::map<unsigned int, Drawn> drawn;
    std::lock_guard<std::mutex> guard(lock);
    auto found = drawn.find(id);
    if (found == drawn.end()) {
        std::vector<unsigned char> bytes = DrawStitchDiagram(id);
        if (bytes.empty())
            bytes = DrawToolbarStripForBitmap(id);
        if (bytes.empty())
            return nullptr;
        Drawn& picture = drawn[id];
        picture.bytes = std::move(bytes);
        picture.resource = BitmapResource{id, picture.bytes.data(), picture.bytes.size()};
        found = drawn.find(id);
    }
    return &found->second.resource;
}

}  // namespace

const BitmapResource* FindBitmapResource(unsigned int id)
{
    for (const BitmapResource& b : kBitmaps)
        if (b.id == id && b.data && id != 0) return &b;
    return DrawnBitmap(id);
}
