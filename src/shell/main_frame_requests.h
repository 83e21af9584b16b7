// Requests other parts of the program make of the main frame.
#pragma once

// Posts a close request to the main frame when there is one; nothing
// otherwise.
void PostFrameClose();
