/*
 * Makes a button a drag-and-drop target: the framework's callbacks go through CButtonOleDropTarget
 * to the button's CButtonDropTarget. The window must exist before RegisterDropTarget is called.
 * The dragged and target ids meet in the shared m_record.
 */
#include "shell/drag_drop_button.h"

#include "foundation/small_controls.h"
#include "platform/framework/drag_drop.h"

// The platform's drop target of a button, handing each step to the
// button's own drop side.
class CButtonOleDropTarget : public COleDropTarget {
public:
    explicit CButtonOleDropTarget(CButtonDropTarget* target) : m_target(target) {}
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override { return m_target->OnDragEnter(); }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override { return m_target->OnDragOver(); }
    void OnDragLeave(CWnd*) override { m_target->OnDragLeave(); }
    BOOL OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) override { return m_target->OnDrop(); }

private:
    // Borrowed from the button's m_dropTarget, which must outlive this object.
    CButtonDropTarget* m_target;
};

CDragDropButton::CDragDropButton() : m_dropTarget(std::make_unique<CButtonDropTarget>(this)) {}

CDragDropButton::~CDragDropButton()
{
    // Registration ends before the members it relies on are destroyed.
    if (m_oleTarget)
        m_oleTarget->Revoke();
}

BOOL CDragDropButton::RegisterDropTarget()
{
    if (!m_hWnd)
        return FALSE;
    // Made once and kept, so a repeated call registers the same object.
    if (!m_oleTarget)
        m_oleTarget = std::make_unique<CButtonOleDropTarget>(m_dropTarget.get());
    return m_oleTarget->Register(this);
}

DROPEFFECT CDragDropButton::GetDropEffect() const
{
    int id = m_hWnd ? GetDlgCtrlID() : 0;
    // A button refuses a drop onto itself; without a record a move is offered.
    return (m_record && id == m_record->draggedId) ? DROPEFFECT_NONE : DROPEFFECT_MOVE;
}

void CDragDropButton::SetDropTarget()
{
    if (m_record)
        m_record->targetId = m_hWnd ? GetDlgCtrlID() : 0;
}
