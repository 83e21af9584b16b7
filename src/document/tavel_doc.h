// The design document: a framework document that is at the same time the
// design data, with what other subsystems already
// ask of the document: its design type, the re-applying of its layer state,
// its change marks, its print options, the card-template flag, the layer
// state, the Auto Repeat settings and the stitch library.
#pragma once

#include "chart/design.h"
#include "chart/design_snapshot.h"
#include "chart/layer_state.h"
#include "document/design_template.h"
#include "document/save_reminder.h"
#include "document/undo_manager.h"
#include "foundation/program_settings.h"
#include "platform/base/cstring.h"
#include "platform/framework/document.h"
#include "printsettings/print_options.h"
#include "stitches/stitch_library.h"
#include "text/font_definition.h"
#include "tools/auto_repeat_settings.h"

#include <memory>

class CTavelDoc : public CDocument, public CDesign, public CUndoManager, public CSaveReminder {
    DECLARE_DYNCREATE(CTavelDoc)
public:
    CTavelDoc() = default;
    ~CTavelDoc() override = default;

    CTavelDoc* GetDocument() override { return this; }

    // The design type bit value (1 cross stitch, 2 knitting, 4 blackwork,
    // ...).
    int GetDesignType() const { return m_designType; }
    void SetDesignType(int type) { m_designType = type; }
    // Lace (8192) or torchon lace (2048).
    bool IsLace() const { return m_designType == 8192 || m_designType == 2048; }

    // Applies the document's layer state: lines of hidden or fixed layers
    // move between the visible and the parked line list, and the views are
    // updated. The document holds no line lists yet, so nothing moves.
    virtual void ApplyLayerState() {}

    // The printout font of the print settings, in which printed texts and
    // annotations are drawn, and the colour of printed text.
    CFontDefinition& GetPrintFont() { return m_printFont; }
    COLORREF GetPrintFontColour() const { return m_printFontColour; }
    void SetPrintFontColour(COLORREF colour) { m_printFontColour = colour; }

    // The design's symbol file: its name without folder and extension (a
    // new document takes the setting "DefaultSymbolFile"). Setting it only
    // stores the name; the symbol set follows on the next activation.
    const CString& GetSymbolFileName() const { return m_symbolFileName; }
    void SetSymbolFileName(const CString& name) { m_symbolFileName = name; }

    // The change mark that makes closing ask to save; setting it also
    // marks the design changed since the last undo step and restarts the
    // stitch store's full pass, so that the derived data follow the change.
    virtual void SetChanged(int changed)
    {
        m_changed = changed != 0;
        if (changed) {
            m_changedSinceUndoStep = true;
            Restart(TRUE);
        }
    }
    int IsChanged() const { return m_changed ? 1 : 0; }
    int IsChangedSinceUndoStep() const { return m_changedSinceUndoStep ? 1 : 0; }
    void SetChangedSinceUndoStep(int changed) { m_changedSinceUndoStep = changed != 0; }

    CPrintOptions& GetPrintOptions() { return m_printOptions; }

    // The card or aperture template of the design, owned; setting another
    // deletes the one held.
    CDesignTemplate* GetDesignTemplate() const { return m_designTemplate.get(); }
    void SetDesignTemplate(CDesignTemplate* designTemplate)
    {
        if (designTemplate != m_designTemplate.get())
            m_designTemplate.reset(designTemplate);
    }

    // A card template rather than a design.
    int IsTemplate() const { return m_template ? 1 : 0; }
    void SetTemplate(int isTemplate) { m_template = isTemplate != 0; }

    // The work area: while one is set the document holds only a rectangle
    // of its design, the full design being parked in a snapshot; resetting
    // merges the edited rectangle back into it (work_area.cpp).
    BOOL HasWorkArea() const { return m_workArea ? TRUE : FALSE; }
    void SetWorkArea(int left, int top, int right, int bottom);
    void ResetWorkArea();

    CLayerState& GetLayerState() { return m_layerState; }
    CAutoRepeatSettings& GetAutoRepeatSettings() { return m_autoRepeat; }

    // The specialty stitches the design's stitch bar offers.
    CStitchLibrary& GetStitchLibrary() { return m_stitchLibrary; }
    // A needlepoint, crochet or hardanger design with an empty library
    // takes the stitches the settings list for its stitch bar from its
    // type's stitch file (all of them when the settings list none); the
    // change mark stays as it was.
    void FillStitchLibraryFromSettings();

private:
    std::unique_ptr<CDesignSnapshot> m_workArea;
    std::unique_ptr<CDesignTemplate> m_designTemplate;
    CPrintOptions m_printOptions;
    CLayerState m_layerState;
    CAutoRepeatSettings m_autoRepeat;
    CDocumentStitchLibrary m_stitchLibrary{this};
    int m_designType = 1;
    bool m_changed = false;
    bool m_changedSinceUndoStep = false;
    bool m_template = false;
    CFontDefinition m_printFont;
    COLORREF m_printFontColour = 0;
    CString m_symbolFileName = GetDefaultSymbolFile();
};
