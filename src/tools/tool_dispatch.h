// The handler of each tool id: what each phase of the mouse handler does
// in each state of the tool's gesture. Called by ToolMouseEvent for every
// event it does not consume itself.
#pragma once

void DispatchToolEvent(int x, int y, int phase, int key);
