// Virtual keys of the toolkit's keys, and the key state the toolkit's
// input leaves. Platform-internal.
#pragma once

#include "platform/base/windows_types.h"

#include <Qt>

UINT VirtualKeyFromToolkitKey(int key, Qt::KeyboardModifiers modifiers);
int ToolkitKeyFromVirtualKey(UINT virtualKey);
void NoteKeyState(UINT virtualKey, bool down);
bool IsKeyNotedDown(UINT virtualKey);

// The modifier keys and mouse buttons the last input event carried, so
// that key state asked while handling it matches the event.
void NoteInputState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
Qt::KeyboardModifiers NotedModifiers();
Qt::MouseButtons NotedButtons();
