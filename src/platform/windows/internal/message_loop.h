// The nested message loop of modal runs. Platform-internal.
#pragma once

#include <functional>

// Dispatches queued messages and toolkit events until finished() answers
// true; what DialogBox and DoModal run.
void RunMessageLoopUntil(const std::function<bool()>& finished);
