#include "resources/bitmaps.h"

namespace {

// Filled as the program's bitmaps are added: { id, bytes, size }.
const BitmapResource kBitmaps[] = {
    {0, nullptr, 0},
};

}  // namespace

const BitmapResource* FindBitmapResource(unsigned int id)
{
    for (const BitmapResource& b : kBitmaps)
        if (b.id == id && b.data && id != 0) return &b;
    return nullptr;
}
