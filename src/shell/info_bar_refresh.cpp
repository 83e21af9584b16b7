/*
 * Passes refresh requests to whichever handler is registered, and drops them while there is none.
 */
#include "shell/info_bar_refresh.h"

namespace {
void (*g_infoBarRefreshHandler)() = nullptr;
}

void RefreshInfoBar()
{
    if (g_infoBarRefreshHandler)
        g_infoBarRefreshHandler();
}

void SetInfoBarRefreshHandler(void (*handler)())
{
    g_infoBarRefreshHandler = handler;
}
