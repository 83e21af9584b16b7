// Requests other parts of the program make of the main frame.
#pragma once

// Posts a close request to the main frame when there is one; nothing
// otherwise.
void PostFrameClose();

// Wakes the main frame's 500 ms timer, which sleeps while it has no work,
// when there is a frame; nothing otherwise.
void WakeFrameTimer();
