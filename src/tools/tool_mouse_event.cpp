#include "tools/tool_mouse_event.h"

BOOL ToolMouseEvent(int, int, int, int, BOOL)
{
    // No tool acts on the view yet.
    return TRUE;
}
