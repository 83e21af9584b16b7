// CCmdTarget: the base of every class that receives commands, with the
// message map that routes messages, commands and notifications to member
// functions.
//
//     class CMyDialog : public CDialog {
//         ...
//         DECLARE_MESSAGE_MAP()
//     };
//     BEGIN_MESSAGE_MAP(CMyDialog, CDialog)
//         ON_WM_PAINT()
//         ON_BN_CLICKED(1001, OnClickedApply)
//         ON_NOTIFY(UDN_DELTAPOS, 1002, OnDeltaPosSpin)
//     END_MESSAGE_MAP()
#pragma once

#include "platform/base/cobject.h"
#include "platform/windows/messages.h"

class CCmdTarget;
class CCmdUI;

// One message map entry. Plain messages have their number; commands and
// control notifications are WM_COMMAND with a code and an id range;
// notifications WM_NOTIFY with a code and an id range; reflected ones the
// same numbers plus WM_REFLECT_BASE. The handler unpacks the parameters,
// calls the member function and says whether the message was handled.
struct AFX_MSGMAP_ENTRY {
    UINT message;
    UINT code;
    UINT id;
    UINT lastId;
    const UINT* registeredMessage;
    bool (*handler)(CCmdTarget* target, UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result, void* extra);
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define WM_REFLECT_BASE 0xBC00
// The code of command-update requests passed to OnCmdMsg.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Finds the handler of a command (code CN_COMMAND or a control's
    // notification), an update request (CN_UPDATE_COMMAND_UI, extra: the
    // CCmdUI) or a notification (code MAKELONG(notification, WM_NOTIFY),
    // extra: the NMHDR and result) in the message maps, most derived first,
    // and calls it. TRUE when one handled it. With handlerInfo (an
    // AFX_CMDHANDLERINFO) a command's handler is only looked for.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry of the maps that matches, or null.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;
};

// Passed as handlerInfo to OnCmdMsg to ask only whether a command has a
// handler: the handler is not called, and the target that has it is
// filled in.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

// Passed as extra with WM_NOTIFY codes.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

#define DECLARE_MESSAGE_MAP()                       \
protected:                                          \
    static const AFX_MSGMAP* GetThisMessageMap();   \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                           \
    const AFX_MSGMAP* theClass::GetMessageMap() const                    \
    {                                                                    \
        return GetThisMessageMap();                                      \
    }                                                                    \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                      \
    {                                                                    \
        typedef theClass ThisClass;                                      \
        typedef baseClass TheBaseClass;                                  \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

#define END_MESSAGE_MAP()                                                         \
        {0, 0, 0, 0, nullptr, nullptr}};                                          \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,  \
                                              &messageEntries[0]};               \
        return &messageMap;                                                       \
    }

// The handler of an entry, as a lambda with the entry's parameters.
#define TAVEL_MSG_HANDLER(body)                                                                  \
    [](CCmdTarget* target, UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result, void* extra) \
        -> bool {                                                                                \
        ThisClass* self = static_cast<ThisClass*>(target);                                       \
        (void)self; (void)id; (void)wParam; (void)lParam; (void)result; (void)extra;             \
        body                                                                                     \
    }

// Commands and control notifications.
#define ON_COMMAND(nIDFirst, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(nIDFirst), (UINT)(nIDFirst), nullptr, TAVEL_MSG_HANDLER(self->memberFxn(); return true;)},
#define ON_COMMAND_EX(nIDFirst, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(nIDFirst), (UINT)(nIDFirst), nullptr, TAVEL_MSG_HANDLER(return self->memberFxn(id) != 0;)},
#define ON_COMMAND_RANGE(nIDFirst, nIDLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(nIDFirst), (UINT)(nIDLast), nullptr, TAVEL_MSG_HANDLER(self->memberFxn(id); return true;)},
#define ON_UPDATE_COMMAND_UI(nIDFirst, memberFxn)                                \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(nIDFirst), (UINT)(nIDFirst), nullptr,    \
     TAVEL_MSG_HANDLER(self->memberFxn(static_cast<CCmdUI*>(extra)); return true;)},
#define ON_UPDATE_COMMAND_UI_RANGE(nIDFirst, nIDLast, memberFxn)                   \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(nIDFirst), (UINT)(nIDLast), nullptr, \
     TAVEL_MSG_HANDLER(self->memberFxn(static_cast<CCmdUI*>(extra)); return true;)},
#define ON_CONTROL(code, nIDFirst, memberFxn) \
    {WM_COMMAND, (UINT)(code), (UINT)(nIDFirst), (UINT)(nIDFirst), nullptr, TAVEL_MSG_HANDLER(self->memberFxn(); return true;)},
#define ON_CONTROL_RANGE(code, nIDFirst, nIDLast, memberFxn) \
    {WM_COMMAND, (UINT)(code), (UINT)(nIDFirst), (UINT)(nIDLast), nullptr, TAVEL_MSG_HANDLER(self->memberFxn(id); return true;)},
#define ON_BN_CLICKED(nIDFirst, memberFxn) ON_CONTROL(BN_CLICKED, nIDFirst, memberFxn)
#define ON_BN_DOUBLECLICKED(nIDFirst, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, nIDFirst, memberFxn)
#define ON_BN_SETFOCUS(nIDFirst, memberFxn) ON_CONTROL(BN_SETFOCUS, nIDFirst, memberFxn)
#define ON_BN_KILLFOCUS(nIDFirst, memberFxn) ON_CONTROL(BN_KILLFOCUS, nIDFirst, memberFxn)
#define ON_STN_CLICKED(nIDFirst, memberFxn) ON_CONTROL(STN_CLICKED, nIDFirst, memberFxn)
#define ON_EN_CHANGE(nIDFirst, memberFxn) ON_CONTROL(EN_CHANGE, nIDFirst, memberFxn)
#define ON_EN_UPDATE(nIDFirst, memberFxn) ON_CONTROL(EN_UPDATE, nIDFirst, memberFxn)
#define ON_EN_SETFOCUS(nIDFirst, memberFxn) ON_CONTROL(EN_SETFOCUS, nIDFirst, memberFxn)
#define ON_EN_KILLFOCUS(nIDFirst, memberFxn) ON_CONTROL(EN_KILLFOCUS, nIDFirst, memberFxn)
#define ON_EN_MAXTEXT(nIDFirst, memberFxn) ON_CONTROL(EN_MAXTEXT, nIDFirst, memberFxn)
#define ON_CBN_SELCHANGE(nIDFirst, memberFxn) ON_CONTROL(CBN_SELCHANGE, nIDFirst, memberFxn)
#define ON_CBN_EDITCHANGE(nIDFirst, memberFxn) ON_CONTROL(CBN_EDITCHANGE, nIDFirst, memberFxn)
#define ON_CBN_EDITUPDATE(nIDFirst, memberFxn) ON_CONTROL(CBN_EDITUPDATE, nIDFirst, memberFxn)
#define ON_CBN_KILLFOCUS(nIDFirst, memberFxn) ON_CONTROL(CBN_KILLFOCUS, nIDFirst, memberFxn)
#define ON_CBN_SETFOCUS(nIDFirst, memberFxn) ON_CONTROL(CBN_SETFOCUS, nIDFirst, memberFxn)
#define ON_CBN_DROPDOWN(nIDFirst, memberFxn) ON_CONTROL(CBN_DROPDOWN, nIDFirst, memberFxn)
#define ON_CBN_CLOSEUP(nIDFirst, memberFxn) ON_CONTROL(CBN_CLOSEUP, nIDFirst, memberFxn)
#define ON_CBN_SELENDOK(nIDFirst, memberFxn) ON_CONTROL(CBN_SELENDOK, nIDFirst, memberFxn)
#define ON_CBN_DBLCLK(nIDFirst, memberFxn) ON_CONTROL(CBN_DBLCLK, nIDFirst, memberFxn)
#define ON_LBN_SELCHANGE(nIDFirst, memberFxn) ON_CONTROL(LBN_SELCHANGE, nIDFirst, memberFxn)
#define ON_LBN_DBLCLK(nIDFirst, memberFxn) ON_CONTROL(LBN_DBLCLK, nIDFirst, memberFxn)
#define ON_LBN_SETFOCUS(nIDFirst, memberFxn) ON_CONTROL(LBN_SETFOCUS, nIDFirst, memberFxn)
#define ON_LBN_KILLFOCUS(nIDFirst, memberFxn) ON_CONTROL(LBN_KILLFOCUS, nIDFirst, memberFxn)

// Notifications of the common controls.
#define ON_NOTIFY(code, nIDFirst, memberFxn)                                              \
    {WM_NOTIFY, (UINT)(code), (UINT)(nIDFirst), (UINT)(nIDFirst), nullptr,                      \
     TAVEL_MSG_HANDLER(self->memberFxn(reinterpret_cast<NMHDR*>(lParam), result); return true;)},
#define ON_NOTIFY_RANGE(code, nIDFirst, nIDLast, memberFxn)                                \
    {WM_NOTIFY, (UINT)(code), (UINT)(nIDFirst), (UINT)(nIDLast), nullptr,                  \
     TAVEL_MSG_HANDLER(self->memberFxn(id, reinterpret_cast<NMHDR*>(lParam), result); return true;)},
#define ON_NOTIFY_EX(code, nIDFirst, memberFxn)                                           \
    {WM_NOTIFY, (UINT)(code), (UINT)(nIDFirst), (UINT)(nIDFirst), nullptr,                      \
     TAVEL_MSG_HANDLER(return self->memberFxn(id, reinterpret_cast<NMHDR*>(lParam), result) != 0;)},
#define ON_NOTIFY_EX_RANGE(code, nIDFirst, nIDLast, memberFxn)                             \
    {WM_NOTIFY, (UINT)(code), (UINT)(nIDFirst), (UINT)(nIDLast), nullptr,                  \
     TAVEL_MSG_HANDLER(return self->memberFxn(id, reinterpret_cast<NMHDR*>(lParam), result) != 0;)},

// Notifications handled by the control that sent them.
#define ON_CONTROL_REFLECT(code, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(code), 0, 0, nullptr, TAVEL_MSG_HANDLER(self->memberFxn(); return true;)},
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(code), 0, 0, nullptr, TAVEL_MSG_HANDLER(return self->memberFxn() != 0;)},
#define ON_NOTIFY_REFLECT(code, memberFxn)                                  \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(code), 0, 0, nullptr,              \
     TAVEL_MSG_HANDLER(self->memberFxn(reinterpret_cast<NMHDR*>(lParam), result); return true;)},
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                               \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(code), 0, 0, nullptr,              \
     TAVEL_MSG_HANDLER(return self->memberFxn(reinterpret_cast<NMHDR*>(lParam), result) != 0;)},

// Any message, with its parameters.
#define ON_MESSAGE(message, memberFxn) \
    {(UINT)(message), 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(*result = self->memberFxn(wParam, lParam); return true;)},
#define ON_REGISTERED_MESSAGE(messageVariable, memberFxn) \
    {0xC000, 0, 0, 0, &(messageVariable), TAVEL_MSG_HANDLER(*result = self->memberFxn(wParam, lParam); return true;)},
