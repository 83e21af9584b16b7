// The design document. Only what other subsystems already ask of it is
// here yet: its design type and the re-applying of its layer state.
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

    // The change mark that makes closing ask to save.
    virtual void SetChanged(int changed) { m_changed = changed != 0; }
    int IsChanged() const { return m_changed ? 1 : 0; }

    // A card template rather than a design.
    int IsTemplate() const { return m_template ? 1 : 0; }
    void SetTemplate(int isTemplate) { m_template = isTemplate != 0; }

private:
    int m_designType = 1;
    bool m_changed = false;
    bool m_template = false;
};
