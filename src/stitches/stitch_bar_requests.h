// What the rest of the program asks of the stitch bar: a refresh after a
// document library changed, the selected stitch, a repaint. The bar
// installs the handlers when it is made; without a bar nothing is
// refreshed and nothing is selected.
#pragma once

class CStitchDefinition;

struct StitchBarRequests {
    void (*refresh)() = nullptr;
    int (*selectedIndex)() = nullptr;
    void (*invalidate)() = nullptr;
};
void SetStitchBarRequests(const StitchBarRequests& requests);

void RefreshStitchBar();
// The bar's selection; -1 without a bar.
int GetSelectedBarIndex();
// Entry index of the active document's library; null without a bar or
// document, or out of range.
CStitchDefinition* GetBarStitchAt(int index);
CStitchDefinition* GetSelectedBarStitch();
void InvalidateStitchBar();
