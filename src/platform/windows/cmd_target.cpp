/*
 * Finds the handler of a command, notification or message by walking the message maps from the
 * most derived class to its bases, and calls it for commands and notifications. The first matching
 * entry wins, so a derived class overrides its base. The walk ends at the map made here, which has
 * no base and only the terminating entry.
 */
#include "platform/windows/cmd_target.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->handler; ++entry) {
            // A registered message's number is read through the pointer at each search, as it is
            // known only at run time.
            UINT entryMessage = entry->registeredMessage ? *entry->registeredMessage : entry->message;
            if (entryMessage != message || entry->code != code)
                continue;
            // Only commands and notifications compare the id; other messages match whatever id is
            // passed.
            if (message == WM_COMMAND || message == WM_NOTIFY) {
                if (id < entry->id || id > entry->lastId)
                    continue;
            }
            return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo)
{
    UINT message = WM_COMMAND;
    UINT entryCode = (UINT)code;
    if (code != (int)CN_UPDATE_COMMAND_UI && HIWORD((UINT)code) == WM_NOTIFY) {
        message = WM_NOTIFY;
        // Sign-extends the low word: 0xFFFE becomes 0xFFFFFFFE, which is -2.
        entryCode = (UINT)(int)(short)LOWORD((UINT)code);
        // Notification codes are negative numbers kept in full.
        if (extra)
            entryCode = static_cast<AFX_NOTIFY*>(extra)->pNMHDR->code;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, entryCode, id);
    if (!entry)
        return FALSE;
    // A mere query stops here, before the handler could run.
    if (handlerInfo) {
        static_cast<AFX_CMDHANDLERINFO*>(handlerInfo)->pTarget = this;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* notify = static_cast<AFX_NOTIFY*>(extra);
        return entry->handler(this, id, 0, (LPARAM)notify->pNMHDR, notify->pResult, extra);
    }
    LRESULT ignored = 0;
    return entry->handler(this, id, 0, 0, &ignored, extra);
}
