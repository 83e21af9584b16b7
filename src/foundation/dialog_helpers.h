// Small helpers for dialogs: placing and hiding controls, reading combo
// boxes, and drawing the sunken and bevelled frames of owner-drawn boxes.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry_types.h"
#include "platform/base/windows_types.h"

class CWnd;
class CComboBox;
class CDC;

void CentreOnMainWindow(CWnd* window);
void EnableDlgItem(CWnd* dialog, int controlId, BOOL enable);
// Hides the control; with a gap of 1 or more, moves up every control at
// or below it by the gap and makes the dialog that much shorter.
void HideControlAndCloseGap(CWnd* dialog, int controlId, int gap);
// Makes the margins right of and below the controls equal those left of
// and above them, keeping the dialog's centre.
void FitDialogToControls(CWnd* dialog);
// The union of the window's child rectangles in its client coordinates;
// FALSE when there is none. With skipEmpty, children of no area are left
// out.
BOOL GetChildWindowsBounds(HWND window, BOOL skipEmpty, RECT* bounds);
// Moves and sizes a window given its top left corner on the screen; a
// child window is placed in its parent's client coordinates.
void MoveWindowToScreenPoint(HWND window, POINT screen, int width, int height);
void SetScrollPageSize(CWnd* window, int page);
// The selected item's text, or the edit text when nothing is selected.
CString GetComboText(CComboBox* combo);
void ReadComboText(CComboBox* combo, CString& text);
// Appends the part of the path after its last backslash.
void AppendFileTitle(char* destination, const char* path);

// Frames: each shrinks the rectangle to the area inside the frame.
void Draw3DFrame(HDC dc, RECT* rect);
void Draw3DFrameFilled(CDC* dc, RECT* rect, COLORREF fill);
void DrawFramedText(CDC* dc, const char* text, const RECT* rect, BOOL leftAlign, COLORREF fill,
                    COLORREF textColour);
void DrawFramedTextHdc(HDC dc, const char* text, const RECT* rect, BOOL leftAlign);
void DrawBevelFrame(CDC* dc, CRect& rect, BOOL raised);
