/*
 * Translates between Qt key codes and virtual key codes, and remembers the keys, modifiers and
 * mouse buttons last reported to it. Letters, digits and function keys are converted by their
 * offset within a range, the rest through one table that serves both directions. The remembered
 * state is global to the process, starts with nothing pressed and changes only through the two
 * Note functions.
 */
#include "platform/windows/internal/keyboard_map.h"

#include "platform/windows/messages.h"

#include <array>

namespace {

struct KeyPair {
    int key;
    UINT virtualKey;
};

// Both directions search from the top, so the order of rows matters where a virtual key appears
// twice: VK_TAB leads back to Key_Tab rather than Key_Backtab, and VK_RETURN to Key_Return rather
// than Key_Enter.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},      {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},      {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},      {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},      {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},          {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},            {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},         {Qt::Key_Minus, 0xBD},
    {Qt::Key_Period, 0xBE},         {Qt::Key_Comma, 0xBC},          {Qt::Key_Slash, 0xBF},
};

std::array<bool, 256> g_down{};

} // namespace

UINT VirtualKeyFromToolkitKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return (UINT)('A' + (key - Qt::Key_A));
    // Qt uses the same key code for both sets of digits; the keypad modifier tells them apart, so
    // Key_5 gives VK_NUMPAD0 + 5 with it and '5' without.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (modifiers & Qt::KeypadModifier) ? (UINT)(VK_NUMPAD0 + (key - Qt::Key_0)) : (UINT)('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return (UINT)(VK_F1 + (key - Qt::Key_F1));
    for (const KeyPair& pair : kKeys) {
        if (pair.key == key)
            return pair.virtualKey;
    }
    return 0;
}

int ToolkitKeyFromVirtualKey(UINT virtualKey)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return Qt::Key_A + (int)(virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9')
        return Qt::Key_0 + (int)(virtualKey - '0');
    // Keypad digits give the same Qt keys as the main row, so their origin is lost on the way
    // back.
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9)
        return Qt::Key_0 + (int)(virtualKey - VK_NUMPAD0);
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12)
        return Qt::Key_F1 + (int)(virtualKey - VK_F1);
    for (const KeyPair& pair : kKeys) {
        if (pair.virtualKey == virtualKey)
            return pair.key;
    }
    return 0;
}

void NoteKeyState(UINT virtualKey, bool down)
{
    // Codes of 256 and above have no slot and are ignored.
    if (virtualKey < g_down.size())
        g_down[virtualKey] = down;
}

bool IsKeyNotedDown(UINT virtualKey)
{
    return virtualKey < g_down.size() && g_down[virtualKey];
}

namespace {
Qt::KeyboardModifiers g_modifiers;
Qt::MouseButtons g_buttons;
} // namespace

void NoteInputState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    g_modifiers = modifiers;
    g_buttons = buttons;
}

Qt::KeyboardModifiers NotedModifiers()
{
    return g_modifiers;
}

Qt::MouseButtons NotedButtons()
{
    return g_buttons;
}
