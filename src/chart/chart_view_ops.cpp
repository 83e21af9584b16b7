// The chart's operations at a pixel of the active view: hit tests of the
// placed specialty stitches and line objects, picking the tool of what
// lies there, deleting the stitch under the mouse, drawing the curves and
// moved copies as feedback.
#include "chart/chart.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/curve.h"
#include "shell/current_tool_button.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "stitches/stitch_library.h"
#include "view/tavel_view.h"

namespace {

// The stitches toolbar's "Three Quarter Stitches" button.
constexpr int kThreeQuarterStitchCommand = 4234;

} // namespace

int CChart::HitTestSpecialtyStitches(int px, int py)
{
    for (int i = GetSpecialtyStitchCount() - 1; i >= 0; i--) {
        const CPlacedStitch* stitch = GetSpecialtyStitch(i);
        if (!stitch)
            continue;
        if (int colour = stitch->HitTest(px, py))
            return colour;
    }
    return 0;
}

int CChart::DeleteSpecialtyStitchAt(int px, int py)
{
    for (int i = (int)m_specialtyStitches.size() - 1; i >= 0; i--) {
        CPlacedStitch* stitch = m_specialtyStitches[(size_t)i];
        if (!stitch->HitTest(px, py))
            continue;
        // Out of the list before the erase repaints the stitches around.
        m_specialtyStitches.EraseAt(i);
        stitch->Draw(TRUE);
        delete stitch;
        MarkChanged();
        RequestViewRedraw();
        return i;
    }
    return -1;
}

int CChart::HitTestLineObjects(int px, int py)
{
    CLineObject object;
    for (int i = GetLineObjectCount() - 1; i >= 0; i--) {
        GetLineObject(&object, i);
        if (int colour = object.HitTest(px, py))
            return colour;
    }
    return 0;
}

int CChart::SelectSpecialtyStitchAt(int px, int py)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return 0;
    CStitchLibrary& library = document->GetStitchLibrary();
    for (int i = GetSpecialtyStitchCount() - 1; i >= 0; i--) {
        const CPlacedStitch* stitch = GetSpecialtyStitch(i);
        if (!stitch || stitch->HitTest(px, py) <= 0)
            continue;
        const CString name = stitch->GetName();
        for (int entry = 0; entry < library.GetCount(); entry++)
            if (library.GetAt(entry)->GetName() == name)
                SetCurrentToolButton(-entry, 0);
    }
    return 0;
}

BOOL CChart::PickLineObjectTool(int px, int py)
{
    if (!HitTestLineObjects(px, py))
        return FALSE;
    SetCurrentToolButton(kThreeQuarterStitchCommand, 0);
    return TRUE;
}

void CChart::DrawCurves()
{
    if (m_curves)
        m_curves->DrawAll();
}

void CChart::RedrawSpecialtyStitches(int orientation, int scale, int dx, int dy)
{
    for (int i = 0, count = GetSpecialtyStitchCount(); i < count; i++) {
        const CPlacedStitch* stitch = GetSpecialtyStitch(i);
        if (!stitch)
            continue;
        CPlacedStitch copy(*stitch);
        copy.Reorient(orientation, scale);
        copy.Offset(dx, dy);
        copy.Draw(FALSE);
    }
}

void CChart::RedrawLineObjects(int orientation, int scale, int dx, int dy)
{
    CLineObject object;
    for (int i = 0, count = GetLineObjectCount(); i < count; i++) {
        GetLineObject(&object, i);
        object.Transform(orientation, scale);
        object.Offset(dx, dy);
        object.DrawOnView(FALSE);
    }
}
