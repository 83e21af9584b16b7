/*
 * Puts thread chart entries into the active design's palette, as new colours or in place of the
 * current one. ChooseChartColours runs the dialog, merges the choice through MakeBlendEntry if a
 * blend is wanted, and passes entries to AddPaletteColour or SetCurrentColourFromChart, which both
 * write through MakeColourFromEntry. Whether a colour becomes a bead is not passed along but read
 * from the shared g_addAsBeads, so that flag must be set before any entry is written.
 */
#include "palette/chart_colour_choice.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "palette/palette_access.h"
#include "palette/palette_bar.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_bar_requests.h"
#include "palette/palette_colour.h"
#include "platform/base/cstring.h"
#include "shell/main_frame.h"
#include "stitches/stitch_code_kinds.h"
#include "threads/chart_column.h"
#include "threads/chart_entry.h"
#include "threads/chart_registry.h"
#include "threads/edit_thread_charts_dlg.h"

namespace {

BOOL g_addAsBeads = FALSE;

constexpr int kMaxColour = 255;

// Colour index n of the active scheme becomes the entry. keepName: the
// design shows a display chart, so only the entry is reset and only the
// thread number taken.
void MakeColourFromEntry(CDesign* design, int n, const CChartEntry& entry, bool keepName)
{
    // Clearing has to come before the setters, or it would wipe what they wrote.
    design->ClearColour(design->GetChartName(), n);
    if (!keepName)
        ClearPaletteColour(n);
    SetPaletteColourThreadNumber(n, entry.GetChartName(), entry.GetNumber());
    if (!keepName)
        SetPaletteColourName(n, entry.GetName());
    SetPaletteColourRgb(n, entry.GetRed(), entry.GetGreen(), entry.GetBlue());
    SetActiveDocumentChanged(TRUE);
    CPaletteColour& colour = design->GetColourRef(design->GetChartName(), n);
    // The bead mark comes from the flag, not from the entry, so the same entry can become a thread
    // or a bead colour.
    colour.SetIsBead(g_addAsBeads);
    colour.CopyBlendFrom(entry);
    colour.SetVariegated(entry.IsVariegated(""));
    colour.SetCrossStitchSymbolId(entry.GetCrossStitchSymbolId());
    colour.SetBackstitchSymbolId(entry.GetBackstitchSymbolId());
    colour.SetFrenchKnotSymbolId(entry.GetFrenchKnotSymbolId());
}

} // namespace

BOOL SetAddAsBeads(BOOL beads)
{
    // The old value is returned so that a caller can put it back when its choice is done.
    const BOOL previous = g_addAsBeads;
    g_addAsBeads = beads ? TRUE : FALSE;
    return previous;
}

int AddPaletteColour(const CChartEntry& entry, BOOL reuse)
{
    CDesign* design = GetActiveDesign();
    const int last = GetActiveLastColourIndex();
    if (!design)
        return last;
    // A full palette returns the unchanged last index after the message, so the return value alone
    // does not tell a failure from an added colour.
    if (last >= kMaxColour) {
        CString text;
        text.Format("Too many colours\nFailed to add colour number %s\nName %s", (const char*)entry.GetNumber(),
                    (const char*)entry.GetName());
        ShowError(text);
        return last;
    }
    if (reuse) {
        for (int i = 1; i <= last; ++i) {
            int r = 0, g = 0, b = 0;
            GetPaletteColourRgb(i, &r, &g, &b);
            // Only the RGB is compared, not chart or number: an entry from another chart with
            // equal red, green and blue selects the first such colour instead of adding one.
            if (r == entry.GetRed() && g == entry.GetGreen() && b == entry.GetBlue()) {
                SelectPaletteColour(i);
                return i;
            }
        }
    }
    const int n = last + 1;
    MakeColourFromEntry(design, n, entry, false);
    // The last index is raised before the selection, so the selected colour is already within the
    // palette's range.
    SetActiveLastColourIndex(n);
    SelectPaletteColour(n);
    return n;
}

void SetCurrentColourFromChart(const CChartEntry& entry)
{
    CDesign* design = GetActiveDesign();
    const int n = GetCurrentDrawingColour();
    // Index 0 is not a palette colour that can be replaced, so it is turned away along with a
    // missing design.
    if (!design || n < 1 || n > kMaxColour)
        return;
    MakeColourFromEntry(design, n, entry, !design->GetSecondChartName().IsEmpty());
}

CChartEntry MakeBlendEntry(const CChartColumn& chosen)
{
    const int k = chosen.GetCount();
    // An empty choice gives a default entry and also keeps the averages below from dividing by
    // zero.
    if (k < 1)
        return CChartEntry();
    // The blend starts as a copy of the first entry, so whatever is not set below, such as the
    // symbol ids, comes from that one.
    CChartEntry blend = *chosen.GetEntry(0);
    CString chart = blend.GetChartName();
    CString number = blend.GetNumber();
    CString name = blend.GetName();
    bool sameChart = true;
    int red = 0, green = 0, blue = 0;
    for (int i = 0; i < k; ++i) {
        const CChartEntry& part = *chosen.GetEntry(i);
        if (i > 0) {
            chart += " + " + part.GetChartName();
            number += " + " + part.GetNumber();
            name += " + " + part.GetName();
            // The blend still carries the first entry's chart name here, because SetChartName is
            // called only after the loop.
            sameChart = sameChart && part.GetChartName() == blend.GetChartName();
        }
        blend.SetBlendColour(i, part.GetRgb());
        red += part.GetRed();
        green += part.GetGreen();
        blue += part.GetBlue();
    }
    // Parts from one chart name it once; with a mixture the name lists a chart for every part, in
    // step with the numbers.
    blend.SetChartName(sameChart ? chosen.GetEntry(0)->GetChartName() : chart);
    blend.SetNumber(number);
    blend.SetName(name);
    blend.SetBlendCount(k);
    // Plain averages in whole numbers, rounded down: reds of 255 and 0 give 127.
    blend.SetRed(red / k);
    blend.SetGreen(green / k);
    blend.SetBlue(blue / k);
    return blend;
}

BOOL ChooseChartColours(BOOL add, BOOL edit, BOOL newPalette, BOOL beads, BOOL blend)
{
    if (newPalette && !AskYesNo("New Palette", "This option will clear the current design\nDo you wish to continue?"))
        return FALSE;
    // A new palette skips this test, since its last index goes back to 0 before anything is added.
    if (!newPalette && add && GetActiveLastColourIndex() == kMaxColour) {
        ShowError("There are 255 colours in the palette - no more can be added at present");
        return FALSE;
    }
    // The flag holds for this choice only.
    const BOOL previousBeads = SetAddAsBeads(beads || CurrentStitchIsBead());
    // From here on the function must run to its end, where both bead settings are put back; a
    // return in between would leave them on for later choices.
    SetBeadChartMode(g_addAsBeads);
    CChartColumn chosen;
    BOOL result = FALSE;
    {
        CEditThreadChartsDlg dialog(0, &chosen, add, edit, 1, blend, add, GetMainFrame());
        if (dialog.DoModal() == IDOK && chosen.GetCount() > 0)
            result = TRUE;
    }
    if (result) {
        CDesign* design = GetActiveDesign();
        // The design is cleared only after OK with at least one entry, so cancelling the dialog
        // loses nothing even after a yes to the question.
        if (newPalette && design) {
            design->AllocateGrid(design->GetWidth(), design->GetHeight());
            design->DeleteAllLines();
            SetActiveDocumentChanged(TRUE);
            design->SetLastColourIndex(0);
        }
        if (blend) {
            const CChartEntry entry = MakeBlendEntry(chosen);
            if (add)
                AddPaletteColour(entry, FALSE);
            else
                SetCurrentColourFromChart(entry);
        } else {
            // When adding, each entry gets its own index, even if its RGB is already there.
            // Otherwise they all go to the current colour and the last one stays.
            for (int i = 0; i < chosen.GetCount(); ++i) {
                if (add)
                    AddPaletteColour(*chosen.GetEntry(i), FALSE);
                else
                    SetCurrentColourFromChart(*chosen.GetEntry(i));
            }
        }
    }
    // TRUE is returned only when adding; a replaced colour is redrawn but still reported as FALSE.
    // Only adding changes the number of colours, so only then is the bar rebuilt.
    if (!add) {
        if (result)
            RedrawPaletteBar();
        result = FALSE;
    } else if (result) {
        RebuildPaletteBar();
        RedrawPaletteBar();
    }
    SetBeadChartMode(FALSE);
    SetAddAsBeads(previousBeads);
    return result;
}
