// The start-up window. This system shows none, so there is never one to
// close; the shared message boxes still ask first, so that no box could be
// hidden behind one.
#pragma once

void CloseStartupWindow();
