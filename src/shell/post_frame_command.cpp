/*
 * Queues the command without waiting for it; the result tells whether it was queued, not whether
 * it ran.
 */
#include "shell/post_frame_command.h"

#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "shell/frame_commands.h"

BOOL PostFrameCommand(int commandId)
{
    HWND frame = GetMainWindowHandle();
    if (!frame)
        return FALSE;
    return PostMessage(frame, WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
}
