// The program's bitmaps by resource id, each as the bytes of a .bmp file.
#pragma once

#include <cstddef>

struct BitmapResource {
    unsigned int id;
    const unsigned char* data;
    std::size_t size;
};

// The bitmap with the id, or null when there is none.
const BitmapResource* FindBitmapResource(unsigned int id);
