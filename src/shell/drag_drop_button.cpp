#include "shell/drag_drop_button.h"

#include "foundation/small_controls.h"

CDragDropButton::CDragDropButton() : m_dropTarget(std::make_unique<CButtonDropTarget>(this)) {}

CDragDropButton::~CDragDropButton() = default;

DROPEFFECT CDragDropButton::GetDropEffect() const
{
    int id = m_hWnd ? GetDlgCtrlID() : 0;
    return (m_record && id == m_record->draggedId) ? DROPEFFECT_NONE : DROPEFFECT_MOVE;
}

void CDragDropButton::SetDropTarget()
{
    if (m_record)
        m_record->targetId = m_hWnd ? GetDlgCtrlID() : 0;
}
