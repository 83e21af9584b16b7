// Drag and drop inside the program and with other programs: a data source
// dragged with DoDragDrop, drop targets registered on windows, and files
// dropped on windows that accept them (WM_DROPFILES with DragQueryFile).
//
// DoDragDrop asks the modal test hook first (kind DragDrop, data: a
// DragDropRequest the hook fills with the window and point of the drop;
// its answer is the effect wanted, DROPEFFECT_NONE to cancel).
#pragma once

#include "platform/base/geometry_types.h"
#include "platform/windows/messages.h"

#include <map>
#include <string>
#include <vector>

typedef DWORD DROPEFFECT;
#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000

#define WM_DROPFILES 0x0233
TAVEL_DECLARE_HANDLE(HDROP);

class CWnd;
class COleDataSource;
class COleDropSource;

// The data of a drag as a drop target sees it.
class COleDataObject {
public:
    BOOL IsDataAvailable(UINT format) const;
    // A copy of the data in a new global block the caller frees; null when
    // the format is not there.
    HGLOBAL GetGlobalData(UINT format) const;
    // The bytes of the format; empty when it is not there.
    std::vector<BYTE> GetBytes(UINT format) const;

    // Filled by the platform.
    std::map<UINT, std::vector<BYTE>> m_data;
};

class COleDataSource {
public:
    COleDataSource() = default;
    virtual ~COleDataSource();

    // Offers the block in the format; the source owns it from now on.
    void CacheGlobalData(UINT format, HGLOBAL block);
    void CacheBytes(UINT format, const std::vector<BYTE>& bytes);
    void Empty();

    // Drags the data: the drag starts once the mouse leaves the start
    // rectangle (screen coordinates) or the drag delay passes with the
    // button down; releasing the button before gives DROPEFFECT_NONE. The
    // effect the target chose, within the allowed ones.
    DROPEFFECT DoDragDrop(DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT startRect = nullptr, COleDropSource* dropSource = nullptr);

    const std::map<UINT, std::vector<BYTE>>& Data() const { return m_data; }

private:
    std::map<UINT, std::vector<BYTE>> m_data;
};

class COleDropSource {
public:
    virtual ~COleDropSource() = default;
};

class COleDropTarget {
public:
    COleDropTarget() = default;
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    BOOL Register(CWnd* window);
    void Revoke();
    CWnd* GetWindow() const { return m_window; }

    virtual DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
    virtual void OnDragLeave(CWnd* window);
    virtual BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point);

private:
    CWnd* m_window = nullptr;
};

// What a DragDrop request asks and the hook answers: the window and the
// point in its client area where the data is dropped, and the keys held.
struct DragDropRequest {
    const COleDataSource* source = nullptr;
    DWORD allowed = 0;
    HWND target = nullptr;
    POINT point{0, 0};
    DWORD keyState = 0;
};

// The drop target registered for the window or the nearest parent.
COleDropTarget* FindDropTarget(HWND hwnd);

void DragAcceptFiles(HWND hwnd, BOOL accept);
// With index 0xFFFFFFFF the number of files; otherwise the length of the
// file's path (Windows form), copied into the buffer when one is given.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
BOOL DragQueryPoint(HDROP drop, LPPOINT point);
void DragFinish(HDROP drop);
// What dropping files from another program on the window does: a window
// that accepts files (or its nearest parent that does) gets WM_DROPFILES
// with the paths; FALSE when none accepts them.
BOOL DropFilesOnWindow(HWND hwnd, const std::vector<std::string>& windowsPaths, POINT point = POINT{0, 0});
