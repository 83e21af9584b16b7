// Drawing on windows: painting in WM_PAINT between BeginPaint and
// EndPaint, and drawing at any time through GetDC and ReleaseDC. Each
// window keeps what was drawn, so drawing outside WM_PAINT shows at once
// and drawing twice in XOR mode leaves the window as it was.
#pragma once

#include "platform/gdi/cdc.h"
#include "platform/windows/wnd.h"

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

// A context on the invalid part of the client area, which becomes valid;
// the background is erased first (WM_ERASEBKGND) when it was asked for.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// A context on the client area (null window: a context for measuring,
// like the screen's).
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
// Moves what the window shows by dx, dy within the rectangle (the whole
// client area when null), clipped to clip; the uncovered part becomes
// invalid. Without a rectangle the child windows move too.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip);
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* window);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};
