// The to-do list "tavel.tdo": reminders, each optionally tied to a design
// file and the place in it where the user was working. The list is loaded
// by the command that shows it and saved only when its dialog ends with OK.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"
#include "view/view_history.h"

#include <vector>

struct CStream;

constexpr int TODO_LIST_TAG = 6243;
constexpr int TODO_ITEM_TAG = 4693;
// Entries of older files: no has-view-position field.
constexpr int TODO_OLD_ITEM_TAG = 4692;

class CToDoItem {
public:
    CToDoItem() = default;

    // Reads the entry's chunk list up to its end marker; fields that no
    // chunk supplies keep their values.
    BOOL Read(CStream* stream);
    BOOL Write(CStream* stream) const;

    const CString& GetDesignPath() const { return m_designPath; }
    void SetDesignPath(const CString& path) { m_designPath = path; }
    const CString& GetReminder() const { return m_reminder; }
    void SetReminder(const CString& text) { m_reminder = text; }
    BOOL IsCompleted() const { return m_completed; }
    void SetCompleted(BOOL completed) { m_completed = completed ? 1 : 0; }
    const ViewPosition& GetViewPosition() const { return m_viewPosition; }
    void SetViewPosition(const ViewPosition& position) { m_viewPosition = position; }
    BOOL HasViewPosition() const { return m_hasViewPosition; }
    void SetHasViewPosition(BOOL has) { m_hasViewPosition = has ? 1 : 0; }
    // "Yes" or "No", as the Completed column shows it.
    const char* GetCompletedText() const { return m_completed ? "Yes" : "No"; }

private:
    CString m_designPath;
    CString m_reminder;
    int m_completed = 0;
    ViewPosition m_viewPosition;
    int m_hasViewPosition = 0;
};

class CToDoList {
public:
    // Loads "tavel.tdo"; a missing or unreadable file gives an empty list.
    CToDoList();

    void Load();
    void Save() const;
    BOOL Read(CStream* stream);
    BOOL Write(CStream* stream) const;
    // Runs the To Do List dialog over the list; saves when it ends with OK.
    INT_PTR ShowDialog();

    int GetCount() const { return (int)m_items.size(); }
    CToDoItem* GetAt(CToDoItem* out, int index) const;
    void Add(const CToDoItem& item) { m_items.push_back(item); }
    void SetAt(int index, const CToDoItem& item);
    void RemoveAt(int index);

private:
    std::vector<CToDoItem> m_items;
};

// The path of "tavel.tdo" in the program folder.
CString GetToDoListPath();
