/*
 * Saves the program's copy settings and the active document's Auto Repeat settings, switches them
 * for a whole-design copy and afterwards writes the saved values back. The copy settings are
 * switched even with no document open; the Auto Repeat part needs one.
 */
#include "tools/edit_settings_scope.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"

// Not to be called again before End: a second call would save the switched values over the user's.
void CEditSettingsScope::Begin()
{
    m_copyBackStitch = GetCopyBackStitch();
    m_copyCrossStitch = GetCopyCrossStitch();
    m_replaceBackStitch = GetReplaceBackStitch();
    m_copyAnnotations = GetCopyAnnotations();
    if (CTavelDoc* document = GetActiveDocument()) {
        CAutoRepeatSettings& repeat = document->GetAutoRepeatSettings();
        m_rotate = repeat.GetRotate();
        m_reflectAcross = repeat.GetReflectAcross();
        m_reflectDown = repeat.GetReflectDown();
        m_centreX = repeat.GetCentreX();
        m_centreY = repeat.GetCentreY();
        repeat.SetCentreX(0);
        repeat.SetCentreY(0);
        repeat.SetRotate(0);
        repeat.SetReflectAcross(0);
        repeat.SetReflectDown(0);
    }
    SetCopyCrossStitch(1);
    SetCopyBackStitch(1);
    SetCopyAnnotations(1);
    SetReplaceBackStitch(0);
    m_begun = true;
}

void CEditSettingsScope::End()
{
    if (!m_begun)
        return;
    m_begun = false;
    SetCopyBackStitch(m_copyBackStitch);
    SetCopyCrossStitch(m_copyCrossStitch);
    SetReplaceBackStitch(m_replaceBackStitch);
    SetCopyAnnotations(m_copyAnnotations);
    // Writes to whichever document is active now, so it must be the one that was active at Begin.
    if (CTavelDoc* document = GetActiveDocument()) {
        CAutoRepeatSettings& repeat = document->GetAutoRepeatSettings();
        repeat.SetRotate(m_rotate);
        repeat.SetReflectAcross(m_reflectAcross);
        repeat.SetReflectDown(m_reflectDown);
        repeat.SetCentreX(m_centreX);
        repeat.SetCentreY(m_centreY);
    }
}
