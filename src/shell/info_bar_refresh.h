// The information bar repaints and re-lays itself out on request; the bar
// installs the handler.
#pragma once

void RefreshInfoBar();
void SetInfoBarRefreshHandler(void (*handler)());
