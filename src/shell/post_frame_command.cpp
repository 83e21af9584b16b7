#include "shell/post_frame_command.h"

#include "platform/message_queue.h"
#include "platform/messages.h"
#include "shell/frame_commands.h"

BOOL PostFrameCommand(int commandId)
{
    HWND frame = GetMainWindowHandle();
    if (!frame)
        return FALSE;
    return PostMessage(frame, WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
}
