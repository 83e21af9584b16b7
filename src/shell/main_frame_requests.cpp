#include "shell/main_frame_requests.h"

void PostFrameClose()
{
    // There is no main frame yet to ask; the frame connects here once it
    // exists.
}
