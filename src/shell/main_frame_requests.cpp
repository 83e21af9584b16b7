/*
 * Posts WM_CLOSE, so the caller returns before the frame handles it.
 */
#include "shell/main_frame_requests.h"

#include "platform/windows/message_queue.h"
#include "shell/frame_commands.h"

void PostFrameClose()
{
    if (HWND frame = GetMainWindowHandle())
        PostMessage(frame, WM_CLOSE, 0, 0);
}
