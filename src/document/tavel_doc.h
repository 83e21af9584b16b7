// The design document. Only what other subsystems already ask of it is
// here yet: its design type, the re-applying of its layer state, its
// change marks, the card-template flag and the size of its grid.
#pragma once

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

    // The change mark that makes closing ask to save; setting it also
    // marks the design changed since the last undo step.
    virtual void SetChanged(int changed)
    {
        m_changed = changed != 0;
        if (changed)
            m_changedSinceUndoStep = true;
    }
    int IsChanged() const { return m_changed ? 1 : 0; }
    int IsChangedSinceUndoStep() const { return m_changedSinceUndoStep ? 1 : 0; }
    void SetChangedSinceUndoStep(int changed) { m_changedSinceUndoStep = changed != 0; }

    // A card template rather than a design.
    int IsTemplate() const { return m_template ? 1 : 0; }
    void SetTemplate(int isTemplate) { m_template = isTemplate != 0; }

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
    bool m_changed = false;
    bool m_changedSinceUndoStep = false;
    bool m_template = false;
    int m_width = 1;
    int m_height = 1;
};
