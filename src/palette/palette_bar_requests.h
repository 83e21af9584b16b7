// What the design data asks of the palette bar: a rebuild from the active
// document and a new colour count. The bar installs the handlers; without
// a bar nothing happens.
#pragma once

struct PaletteBarRequests {
    void (*rebuild)() = nullptr;
    void (*setColourCount)(int lastColourIndex) = nullptr;
};
void SetPaletteBarRequests(const PaletteBarRequests& requests);

void RebuildPaletteBar();
void SetPaletteBarColourCount(int lastColourIndex);
