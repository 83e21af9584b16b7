#include "shell/info_bar_refresh.h"

namespace {
void (*g_handler)() = nullptr;
}

void RefreshInfoBar()
{
    if (g_handler)
        g_handler();
}

void SetInfoBarRefreshHandler(void (*handler)())
{
    g_handler = handler;
}
