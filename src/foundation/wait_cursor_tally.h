// How many times the wait cursor has started: a step that ran under one
// (CNestedWaitCursor, foundation/memory.h) counts one more after it.
#pragma once

// The outermost CNestedWaitCursor objects made since the program started.
long long GetWaitCursorsStarted();
