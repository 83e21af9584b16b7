// A button that can be dropped on one of its sibling buttons: the siblings
// share one record of the button being dragged and the one dropped on.
#pragma once

#include "platform/windows/button.h"

#include <memory>

typedef DWORD DROPEFFECT;
#ifndef DROPEFFECT_NONE
#define DROPEFFECT_NONE 0
#define DROPEFFECT_MOVE 2
#endif

class CButtonDropTarget;
class CButtonOleDropTarget;

struct CButtonDragRecord {
    int draggedId = 0;
    int targetId = 0;
};

class CDragDropButton : public CButton {
public:
    CDragDropButton();
    ~CDragDropButton() override;
    // The record shared with the sibling buttons.
    void SetDragRecord(CButtonDragRecord* record) { m_record = record; }
    CButtonDragRecord* GetDragRecord() const { return m_record; }
    CButtonDropTarget* GetDropTarget() const { return m_dropTarget.get(); }
    // None over the button being dragged, move over any other.
    DROPEFFECT GetDropEffect() const;
    // Records this button as where the drag ended.
    void SetDropTarget();
    // Makes the button a drop target once its window exists.
    BOOL RegisterDropTarget();

private:
    std::unique_ptr<CButtonDropTarget> m_dropTarget;
    std::unique_ptr<CButtonOleDropTarget> m_oleTarget;
    CButtonDragRecord m_ownRecord;
    CButtonDragRecord* m_record = &m_ownRecord;
};
