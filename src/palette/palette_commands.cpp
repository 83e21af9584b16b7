/*
 * Turns command ids of the main frame into palette and thread chart actions, and sets up the two
 * bars those actions work with. An id is looked up first in a table of chart colour choices, then
 * in a switch, where a case runs an operation or a modal dialog. Commands that record an undo step
 * do so before their operation or dialog starts. The bars belong to the caller: their windows are
 * created first, then docked, and the chart preference callback installed at creation is taken out
 * again before the bars go.
 */
#include "palette/palette_commands.h"

#include "document/active_document.h"
#include "document/undo_steps.h"
#include "palette/chart_colour_choice.h"
#include "palette/colour_schemes_dlg.h"
#include "palette/decrease_colours_dlg.h"
#include "palette/fabric_colours_dlg.h"
#include "palette/modify_colours_dlg.h"
#include "palette/palette_bar.h"
#include "palette/palette_files.h"
#include "palette/palette_operations.h"
#include "palette/refresh_colours_dlg.h"
#include "palette/sort_palette_dlg.h"
#include "palette/strands_bar.h"
#include "palette/symbols_threads_dlg.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/framework_ids.h"
#include "shell/main_frame.h"
#include "threads/chart_column.h"
#include "threads/chart_name_dialogs.h"
#include "threads/chart_names_dlg.h"
#include "threads/chart_preference_dialogs.h"
#include "threads/chart_registry.h"
#include "threads/chart_setup_dialogs.h"
#include "threads/chart_titles_dlg.h"
#include "threads/colour_conversions_dlg.h"
#include "threads/edit_conversion_charts_dlg.h"
#include "threads/edit_thread_charts_dlg.h"
#include "threads/show_hide_charts_dlg.h"

namespace {

// Bar styles: child and visible, aligned left with a right border, or at
// the top with a bottom border; tool tips, fly-by text and dynamic size.
constexpr DWORD kBarExtras = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

// The commands that open the chart colour chooser: the undo step each
// records and how each opens it.
struct ChooseColoursCommand {
    int id;
    // Text handed to RecordUndoStep; several rows may share one, as the three "add colours" rows
    // do.
    const char* undoStep;
    // These five flags are passed to ChooseChartColours in this order, so 4062 calls it with TRUE,
    // FALSE, TRUE, FALSE, FALSE.
    BOOL add;
    BOOL edit;
    BOOL newPalette;
    BOOL beads;
    BOOL blend;
};

// The ids here must stay out of the switch in RunPaletteCommand: the table is searched first, so a
// case with the same id would never be reached.
constexpr ChooseColoursCommand kChooseColoursCommands[] = {
    {4056, "select colour", FALSE, FALSE, FALSE, FALSE, FALSE},
    {4061, "add colours", TRUE, FALSE, FALSE, FALSE, FALSE},
    {4062, "new colours", TRUE, FALSE, TRUE, FALSE, FALSE},
    {4065, "edit colours", FALSE, TRUE, FALSE, FALSE, FALSE},
    {4268, "add colours", FALSE, FALSE, FALSE, FALSE, TRUE},
    {4269, "add colours", TRUE, FALSE, FALSE, FALSE, TRUE},
};

// Does nothing while the frame or its window does not exist.
void RelayoutFrame()
{
    if (CMainFrame* frame = GetMainFrame(); frame && frame->m_hWnd)
        frame->RecalcLayout();
}

} // namespace

// Stops at the first bar that fails. If the palette bar is the one, the strands bar already has
// its window and the chart preference callback is not installed.
BOOL CreatePaletteBars(CFrameWnd* frame, CPaletteBar& paletteBar, CStrandsBar& strandsBar)
{
    if (!strandsBar.Create(frame, 0x50002800))
        return FALSE;
    strandsBar.SetWindowText("Strands");
    // The extras are added to the style the bar got at creation, so its alignment and border bits
    // are kept.
    strandsBar.SetBarStyle(strandsBar.GetBarStyle() | kBarExtras);
    strandsBar.EnableDocking(CBRS_ALIGN_ANY);
    if (!paletteBar.Create(frame, PALETTE_BAR_TEMPLATE, 0x1400 | WS_VISIBLE))
        return FALSE;
    paletteBar.SetBarStyle(paletteBar.GetBarStyle() | kBarExtras);
    // Installed only once both bars exist; ReleasePaletteBars is the counterpart that clears it.
    SetChartPreferencePrompt(&RunSetupChartPreference);
    return TRUE;
}

void DockPaletteBars(CFrameWnd* frame, CPaletteBar& paletteBar, CStrandsBar& strandsBar)
{
    // A bar without a window is skipped, and the other one is still docked.
    if (paletteBar.m_hWnd)
        frame->DockControlBar(&paletteBar, AFX_IDW_DOCKBAR_LEFT);
    if (strandsBar.m_hWnd)
        frame->DockControlBar(&strandsBar);
}

void ReleasePaletteBars()
{
    SetChartPreferencePrompt(nullptr);
}

CStrandsBar* GetStrandsBar()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetStrandsBar() : nullptr;
}

BOOL MovePaletteSelection(UINT key)
{
    CPaletteBar* bar = GetPaletteBar();
    // The virtual key codes of left, up, right and down are consecutive (0x25 to 0x28), so this
    // range test admits exactly the four arrows.
    if (!bar || key < VK_LEFT || key > VK_DOWN)
        return FALSE;
    bar->MoveSelection(key);
    return TRUE;
}

// TRUE means the id was recognised, not that anything changed: a cancelled dialog or a missing
// document still gives TRUE.
BOOL RunPaletteCommand(int id)
{
    for (const ChooseColoursCommand& command : kChooseColoursCommands) {
        if (command.id == id) {
            RecordUndoStep(command.undoStep, TRUE);
            ChooseChartColours(command.add, command.edit, command.newPalette, command.beads, command.blend);
            return TRUE;
        }
    }
    CMainFrame* frame = GetMainFrame();
    switch (id) {
    case 4055:
        RecordUndoStep("define colour", TRUE);
        DefineCurrentColourRgb();
        return TRUE;
    case 4057:
        RecordUndoStep("open palette", TRUE);
        // The null path makes LoadPaletteFile ask for the file, so the undo step is recorded
        // before the user has chosen one.
        LoadPaletteFile(nullptr, TRUE);
        return TRUE;
    case 4058:
        SavePaletteAs();
        return TRUE;
    case 4060:
        SaveDefaultPalette();
        return TRUE;
    case 4308: {
        SetFabricChartMode(TRUE);
        CChartColumn unused;
        {
            CEditThreadChartsDlg dialog(1, &unused, 0, 1, 1, 0, 0, frame);
            dialog.DoModal();
        }
        SetFabricChartMode(FALSE);
        return TRUE;
    }
    case 2415:
    case 2416:
    case 2417:
        // The command id itself tells the bar which width to take; the frame is then laid out
        // again to fit it.
        SetPaletteBarWidth((UINT)id);
        RelayoutFrame();
        return TRUE;
    case 4354: {
        RecordUndoStep("change name", TRUE);
        CColourNameDlg dialog(frame);
        dialog.DoModal();
        return TRUE;
    }
    case 4099: {
        CSetupThreadChartsDlg dialog(frame, FALSE);
        dialog.DoModal();
        return TRUE;
    }
    case 4309: {
        // The same dialog as for 4099, but with TRUE as its second argument and fabric chart mode
        // on until it is destroyed.
        SetFabricChartMode(TRUE);
        {
            CSetupThreadChartsDlg dialog(frame, TRUE);
            dialog.DoModal();
        }
        SetFabricChartMode(FALSE);
        return TRUE;
    }
    case 4516: {
        CSelectUserThreadChartDlg dialog(frame);
        dialog.DoModal();
        return TRUE;
    }
    case 4378:
        RunSetupChartPreference();
        return TRUE;
    case 4063:
        RecordUndoStep("remove unused colours", TRUE);
        RemoveUnusedColours(TRUE);
        return TRUE;
    case 4464:
        RecordUndoStep("Remove Colour", TRUE);
        DeleteCurrentColour();
        return TRUE;
    case 4064:
    case 4231:
    case 4232:
        // The three ids open one and the same dialog and differ only in the undo text. Without a
        // document neither the step nor the dialog happens.
        if (GetActiveDocument()) {
            RecordUndoStep(id == 4064 ? "set fabric colours" : id == 4231 ? "set paper colours" : "set grid colours",
                           TRUE);
            RunFabricColoursDialog();
        }
        return TRUE;
    case 4007:
    case 4525:
        if (GetActiveDocument()) {
            RecordUndoStep(id == 4007 ? "symbols and threads" : "thread names", TRUE);
            // Both ids show the same dialog; only 4525 passes TRUE as the second argument.
            ShowSymbolsAndThreads(0, id == 4525 ? TRUE : FALSE);
        }
        return TRUE;
    case 4235:
        // No undo step is recorded at this point, unlike the neighbouring palette commands.
        RunDecreaseColours();
        return TRUE;
    case 4293:
        if (GetActiveDocument()) {
            RecordUndoStep("Refresh Palette Colours", TRUE);
            CRefreshColoursDlg dialog(frame);
            dialog.DoModal();
        }
        return TRUE;
    case 4143:
        ModifyColoursCommand();
        return TRUE;
    case 4169:
        if (GetActiveDocument()) {
            RecordUndoStep("sort palette", TRUE);
            CSortPaletteDlg dialog(frame);
            dialog.DoModal();
        }
        return TRUE;
    case 4168: {
        CEditConversionChartsDlg dialog(frame);
        dialog.DoModal();
        return TRUE;
    }
    case 4747: {
        CEditChartNamesMultilingualDlg dialog(frame);
        dialog.DoModal();
        return TRUE;
    }
    case 4755: {
        CEditChartTitlesDlg dialog(frame);
        dialog.DoModal();
        return TRUE;
    }
    case 4171:
        if (GetActiveDocument()) {
            RecordUndoStep("colour schemes", TRUE);
            RunColourSchemesDialogs();
        }
        return TRUE;
    case 4526:
        if (GetActiveDocument()) {
            RecordUndoStep("Colour Conversions...", TRUE);
            CColourConversionsDlg dialog(0, frame);
            dialog.DoModal();
        }
        return TRUE;
    case 4527:
        if (GetActiveDocument())
            RunShowHideChartsDialog();
        return TRUE;
    case 4711:
        // The window is tested as well as the pointer, since the frame can hold a bar whose window
        // has not been created.
        if (CStrandsBar* strands = GetStrandsBar(); strands && strands->m_hWnd)
            strands->ToggleVisible();
        return TRUE;
    default:
        return FALSE;
    }
}
