// What the stitch libraries ask of the stitch bar: a refresh after a
// document library changed, and the index of the selected stitch. The bar
// installs the handlers; without a bar nothing is refreshed and nothing is
// selected.
#pragma once

struct StitchBarRequests {
    void (*refresh)() = nullptr;
    int (*selectedIndex)() = nullptr;
};
void SetStitchBarRequests(const StitchBarRequests& requests);

void RefreshStitchBar();
// The bar's selection; -1 without a bar.
int GetSelectedBarIndex();
