// Scoped guards for drawing on the view outside a paint.
#pragma once

#include "platform/base/windows_types.h"

// Clips the drawing layer to the active view's visible design rectangle
// and restores the clip it found; does nothing without an active view.
// Scopes nest.
class CViewDrawScope {
public:
    CViewDrawScope();
    ~CViewDrawScope();
    CViewDrawScope(const CViewDrawScope&) = delete;
    CViewDrawScope& operator=(const CViewDrawScope&) = delete;

private:
    BOOL m_began = FALSE;
    BOOL m_previousEnabled = FALSE;
    short m_previousClip[4] = {0, 0, 0, 0};
};

// Opens a drawing section on the drawing window when none is open, and
// closes the section it opened.
class CDrawingSectionGuard {
public:
    CDrawingSectionGuard();
    ~CDrawingSectionGuard();
    CDrawingSectionGuard(const CDrawingSectionGuard&) = delete;
    CDrawingSectionGuard& operator=(const CDrawingSectionGuard&) = delete;

private:
    BOOL m_opened = FALSE;
    HDC m_previous = nullptr;
};

class CTavelDoc;

// Keeps the active document's change flags (modified and changed since
// the last undo step) and puts them back, so that building an object
// from the design marks nothing changed.
class CDocumentChangeGuard {
public:
    CDocumentChangeGuard();
    ~CDocumentChangeGuard();
    CDocumentChangeGuard(const CDocumentChangeGuard&) = delete;
    CDocumentChangeGuard& operator=(const CDocumentChangeGuard&) = delete;

private:
    CTavelDoc* m_document = nullptr;
    int m_changedSinceUndoStep = 0;
    int m_modified = 0;
};
