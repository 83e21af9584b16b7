// The end of the tools the Print Settings dialog starts (print area 99 to
// 103, the destination being the tool id less 99): the area is stored and
// the dialog comes back with the same destination, whose print follows
// when the user confirms it.
#pragma once

#include "platform/base/windows_types.h"

// TRUE when the tool is one of them and has ended.
BOOL ReleasePrintAreaRectangle(int tool, int ax, int ay, int x, int y);
