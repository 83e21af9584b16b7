#include "stitches/stitch_bar_requests.h"

namespace {

StitchBarRequests g_requests;

} // namespace

void SetStitchBarRequests(const StitchBarRequests& requests)
{
    g_requests = requests;
}

void RefreshStitchBar()
{
    if (g_requests.refresh)
        g_requests.refresh();
}

int GetSelectedBarIndex()
{
    return g_requests.selectedIndex ? g_requests.selectedIndex() : -1;
}
