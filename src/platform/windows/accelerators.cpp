/*
 * Creates, loads and copies accelerator tables and turns matching key messages into WM_COMMAND.
 * LiveTables owns each table, and a handle is the address of the table it stands for. The
 * functions look a handle up there before they read through it, so an unknown or destroyed one
 * finds no table.
 */
#include "platform/windows/accelerators.h"

#include "platform/windows/keyboard_state.h"
#include "platform/windows/message_queue.h"
#include "resources/accelerators.h"

#include <map>
#include <memory>
#include <vector>

struct HACCEL__ {
    std::vector<ACCEL> entries;
};

namespace {
// Erasing an entry frees its table, so pointers into the table's entries end with
// DestroyAcceleratorTable.
std::map<HACCEL, std::unique_ptr<HACCEL__>>& LiveTables()
{
    static std::map<HACCEL, std::unique_ptr<HACCEL__>> tables;
    return tables;
}
} // namespace

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count)
{
    if (!entries || count <= 0)
        return nullptr;
    auto table = std::make_unique<HACCEL__>();
    table->entries.assign(entries, entries + count);
    // Taken before the move, which leaves the local pointer empty.
    HACCEL handle = table.get();
    LiveTables()[handle] = std::move(table);
    return handle;
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    return LiveTables().erase(table) != 0;
}

HACCEL LoadAccelerators(HINSTANCE, UINT resourceId)
{
    // One table per id for the run, as resources are.
    static std::vector<std::pair<UINT, HACCEL>> loaded;
    for (auto& [id, table] : loaded) {
        if (id == resourceId && LiveTables().count(table))
            return table;
    }
    const AcceleratorTable* found = FindAcceleratorTable(resourceId);
    if (!found)
        return nullptr;
    HACCEL table = CreateAcceleratorTable(found->entries, (int)found->count);
    loaded.push_back({resourceId, table});
    return table;
}

int CopyAcceleratorTable(HACCEL table, ACCEL* entries, int count)
{
    if (!LiveTables().count(table))
        return 0;
    // With no buffer the answer is the entry count, so a caller can ask for the size first and
    // copy afterwards.
    if (!entries)
        return (int)table->entries.size();
    int copied = 0;
    for (; copied < count && copied < (int)table->entries.size(); ++copied)
        entries[copied] = table->entries[(size_t)copied];
    return copied;
}

int TranslateAccelerator(HWND hwnd, HACCEL table, const MSG* msg)
{
    if (!hwnd || !msg || !LiveTables().count(table))
        return 0;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN && msg->message != WM_CHAR)
        return 0;
    // GetKeyState sets the high bit of a held key, which makes the value negative.
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    bool alt = GetKeyState(VK_MENU) < 0;
    for (const ACCEL& entry : table->entries) {
        if (entry.fVirt & FVIRTKEY) {
            if (msg->message == WM_CHAR || entry.key != (WORD)msg->wParam)
                continue;
            // Modifiers must match exactly: an entry for Ctrl+S does not fire on Ctrl+Shift+S.
            if (((entry.fVirt & FSHIFT) != 0) != shift || ((entry.fVirt & FCONTROL) != 0) != control ||
                ((entry.fVirt & FALT) != 0) != alt)
                continue;
        } else if (msg->message != WM_CHAR || entry.key != (WORD)msg->wParam) {
            // Character entries match WM_CHAR alone and ignore the modifier flags.
            continue;
        }
        // The first match in table order wins; later entries for the same key are not reached.
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return 1;
    }
    return 0;
}
