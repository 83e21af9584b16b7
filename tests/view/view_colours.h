// The colours the view tests paint designs with, and find again on the
// view's pixels.
#pragma once

#include "platform/base/windows_types.h"

constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);
