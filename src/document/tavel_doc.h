// The design document. Only what other subsystems already ask of it is
// here yet: its design type, the re-applying of its layer state, its
// change marks, the card-template flag and the size of its grid.
#pragma once

#include "platform/windows_types.h"

class CTavelDoc {
public:
    CTavelDoc() = default;
    virtual ~CTavelDoc() = default;

    // The design type bit value (1 cross stitch, 2 knitting, 4 blackwork,
    // ...).
    int GetDesignType() const { return m_designType; }
    void SetDesignType(int type) { m_designType = type; }

    // Applies the document's layer state: lines of hidden or fixed layers
    // move between the visible and the parked line list, and the views are
    // updated. The document holds no line lists yet, so nothing moves.
    virtual void ApplyLayerState() {}

    // The program's own modified flag; setting it also marks the design
    // changed since the last undo step.
    BOOL IsChanged() const { return m_changed; }
    void SetChanged(BOOL changed)
    {
        m_changed = changed ? TRUE : FALSE;
        if (changed)
            m_changedSinceUndoStep = TRUE;
    }
    BOOL IsChangedSinceUndoStep() const { return m_changedSinceUndoStep; }
    void SetChangedSinceUndoStep(BOOL changed) { m_changedSinceUndoStep = changed ? TRUE : FALSE; }

    // A card template (saved only through the Template menu).
    BOOL IsTemplate() const { return m_template; }
    void SetTemplate(BOOL isTemplate) { m_template = isTemplate ? TRUE : FALSE; }

    // The size of the design's grid in cells; the document holds no chart
    // yet, so only the size is kept.
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    void AllocateGrid(int width, int height)
    {
        m_width = width;
        m_height = height;
    }

private:
    int m_designType = 1;
    BOOL m_changed = FALSE;
    BOOL m_changedSinceUndoStep = FALSE;
    BOOL m_template = FALSE;
    int m_width = 1;
    int m_height = 1;
};
