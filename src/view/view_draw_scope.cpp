/*
 * Guards that save drawing or document state when constructed and put it back when destroyed. Each
 * remembers whether its constructor found anything to do, and its destructor does nothing
 * otherwise.
 */
#include "view/view_draw_scope.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"

CViewDrawScope::CViewDrawScope()
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    short clip[4];
    view->GetVisibleDesignRect(clip);
    m_previousEnabled = SetClipRect(clip, m_previousClip);
    m_began = TRUE;
}

CViewDrawScope::~CViewDrawScope()
{
    if (!m_began)
        return;
    // If no clip was in force before, null is passed instead of the saved numbers.
    SetClipRect(m_previousEnabled ? m_previousClip : nullptr, nullptr);
}

CDrawingSectionGuard::CDrawingSectionGuard()
{
    // A nested guard leaves m_opened FALSE, so the section stays open for its outer owner.
    if (GetDrawingDC())
        return;
    m_previous = BeginDrawing(nullptr);
    m_opened = TRUE;
}

CDrawingSectionGuard::~CDrawingSectionGuard()
{
    if (m_opened)
        EndDrawing(m_previous, TRUE);
}

// The pointer is kept so that the flags go back to the same document even if another becomes
// active; the document must outlive the guard.
CDocumentChangeGuard::CDocumentChangeGuard() : m_document(GetActiveDocument())
{
    if (!m_document)
        return;
    m_changedSinceUndoStep = m_document->IsChangedSinceUndoStep();
    m_modified = m_document->IsChanged();
}

CDocumentChangeGuard::~CDocumentChangeGuard()
{
    if (!m_document)
        return;
    m_document->SetChanged(m_modified);
    m_document->SetChangedSinceUndoStep(m_changedSinceUndoStep);
}
