// The Print Settings dialog: a bound dialog over the working values of the
// run, whose handler couples the controls, opens the dialogs behind the
// buttons and the settings file commands of its menu, and after every
// command shows the page count and the fit-to-one-page figure.
#include "printsettings/print_settings_dialog.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/layer_settings_dlg.h"
#include "document/tavel_doc.h"
#include "foundation/bound_dialog.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "lines/annotation_set.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/wnd.h"
#include "printsettings/centre_marks_dlg.h"
#include "printsettings/chart_order_dlg.h"
#include "printsettings/design_information_dlg.h"
#include "printsettings/grid_line_settings_dlg.h"
#include "printsettings/key_layout_dlg.h"
#include "printsettings/print_area_tool.h"
#include "printsettings/print_margins.h"
#include "printsettings/print_option_dialogs.h"
#include "printsettings/print_settings.h"
#include "printing/layout_of_design_pages_dlg.h"
#include "printsettings/print_settings_session.h"
#include "printsettings/printer_setup.h"
#include "printsettings/select_stitches_dlg.h"
#include "printsettings/tiling_dlg.h"
#include "shell/frame_commands.h"
#include "shell/post_frame_command.h"
#include "stitches/lace_settings_dialogs.h"
#include "threads/show_hide_charts_dlg.h"
#include "threadusage/colour_key_table.h"
#include "tools/current_tool.h"
#include "view/fabric_types.h"

#include <cstdio>
#include <memory>

namespace {

constexpr int kKeyOrderCombo = 1104;
// The sub-dialogs' buttons that hand over to a tool on the chart.
constexpr int kSetManualCentreButton = 1848;
constexpr int kSetGridOriginButton = 1944;
// The menu's commands reach React through the same handler as the controls, so these numbers must
// not clash with control ids.
constexpr int kMenuOpen = 2185;
constexpr int kMenuSave = 2186;
constexpr int kMenuSaveAs = 2187;
constexpr int kMenuMakeDefault = 2188;
constexpr int kMenuLoadDefault = 2195;

// One showing of the dialog.
struct DialogRun {
    CBoundDialog* dialog = nullptr;
    // The caller's flag, set when the preview button ends the dialog.
    BOOL* previewRequested = nullptr;
    // A command to run as if clicked; the handler posts it once, after the first command it
    // handles.
    int pendingCommand = 0;
    // Set while a command is handled, so that notifications caused by the handler's own changes
    // are ignored.
    bool handling = false;
    // Points at a local of RunPrintSettingsDialog and is good only while that dialog is up.
    CComboBinding* keyOrder = nullptr;
};

// The handler makes no use of its context argument and finds its run here. RunPrintSettingsDialog
// saves and restores the former value around each showing.
DialogRun g_run;

CTavelDoc* Document()
{
    return GetActiveDocument();
}

// Refers straight into the active document, so there must be one, and the reference follows
// whichever document is active at the call.
CPrintSettings& Settings()
{
    return Document()->GetPrintSettings();
}

// The chart columns of the active document's key, after the first column.
std::vector<CString> KeyChartTitles()
{
    CColourKeyTable table(Document(), 0);
    table.Build(FALSE, FALSE, FALSE);
    table.BuildStitchRows(225);
    // Empty columns go before the titles are read, so a chart without entries is not offered in
    // the combos.
    table.RemoveEmptyColumns(FALSE);
    return ChartColumnTitles(table);
}

// Fills the binding from scratch, so it serves both the first filling and a later change of
// charts. Positions matter: four fixed orders come first, then two per chart, so chart n, counted
// from 0, has positions 4 + 2n and 5 + 2n; the third chart has 8 and 9.
void FillKeyOrder(CComboBinding& combo, const std::vector<CString>& charts)
{
    combo.itemCount = 0;
    for (const char* item : {"Palette Position", "By Decreasing Use", "By Increasing Use", "By Name"})
        combo.AddItem(item);
    for (const CString& chart : charts) {
        combo.AddItem(CString("By ") + chart + " Number");
        combo.AddItem(CString("By ") + chart + " Chart Order");
    }
}

void SetItemText(HWND dialog, int id, const char* text)
{
    // A control that the dialog lacks is passed over, so the handler can make the same calls for
    // the lace dialog and the ordinary one.
    if (HWND item = GetDlgItem(dialog, id))
        SetWindowText(item, text);
}

void SetCheck(HWND dialog, int id, int checked)
{
    CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void SetComboSelection(HWND dialog, int id, int selection)
{
    SendDlgItemMessage(dialog, id, CB_SETCURSEL, (WPARAM)selection, 0);
}

// Uses the same two decimals as the number fields bound in RunPrintSettingsDialog, so a computed
// value looks like a typed one.
void SetDouble(HWND dialog, int id, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    SetItemText(dialog, id, text);
}

void Measure()
{
    MeasurePrintPage();
}

// Ends the dialog with the result the run reads (1 stores the values).
void EndWith(HWND dialog, int result)
{
    EndDialog(dialog, result);
}

// Hands over from the dialog to a tool on the chart. The working values are committed first
// because the dialog then ends with 0, which does not store them; without that step the user's
// changes would be lost.
void StartTool(HWND dialog, int tool)
{
    CommitPrintSettingsDialog();
    EndWith(dialog, 0);
    SelectTool(4, tool);
}

CWnd* Parent(HWND dialog)
{
    return CWnd::FromHandle(dialog);
}

// The backstitch style that goes with a stitch display code.
void FollowStitchDisplay(HWND dialog)
{
    CPrintSettingsWorkingValues& w = GetPrintSettingsWorkingValues();
    // A fabric goes only with the first stitch display, so any other display takes the fabric
    // away. React keeps the same rule from the other side when a fabric is chosen.
    if (w.stitchDisplay != 0) {
        w.fabric = GetNoFabricType();
        SetComboSelection(dialog, 1256, 0);
    }
    // The working value is a position in the list, and the code it stands for depends on the
    // design type. In the ordinary dialog, code 2, Colour Symbols, selects style 5, Pattern
    // Colour, and code 4, Black/White Symbols, selects style 3, Pattern Black. Codes not named
    // here leave the style alone.
    const int code = StitchDisplayCodeAt(Document()->GetDesignType(), w.stitchDisplay);
    if (code == 0 || code == 1 || code == 3)
        w.backstitchStyle = 2;
    else if (code == 2)
        w.backstitchStyle = 5;
    else if (code == 4 || code == 5)
        w.backstitchStyle = 3;
    SetComboSelection(dialog, 1257, w.backstitchStyle);
}

// Carries out one command, by control or menu id, after the handler has saved the controls into
// the working values. A value changed here must also be shown in its control, since the next
// command saves the controls again and would bring the old value back. Sub-dialogs that affect the
// measured heights are followed by Measure, for most of them only on OK.
void React(HWND dialog, int id)
{
    CPrintSettingsWorkingValues& w = GetPrintSettingsWorkingValues();
    CTavelDoc* document = Document();
    const BOOL lace = document->IsLace();
    switch (id) {
    case 103: FollowStitchDisplay(dialog); break;
    case 104:
        // A blank border and a selected area exclude each other, and the one ticked last wins;
        // case 1188 is the counterpart. The fall through is needed because the border also changes
        // the width of a lace printout.
        if (w.blankBorder && w.selectedAreaOnly) {
            w.selectedAreaOnly = 0;
            SetCheck(dialog, 1188, 0);
        }
        [[fallthrough]];
    case 112:
    case 115:
    case 114:
        // For lace, the pin spacing and the total width follow from each other. A change to the
        // border or the spacing recomputes the width, and case 117 recomputes the spacing from a
        // typed width. The handling flag keeps the two from setting each other off.
        if (lace) {
            CalcLaceTotalPrintWidth();
            SetDouble(dialog, 117, w.totalPrintWidth);
        }
        break;
    case 117:
        if (lace) {
            CalcLacePinSpacing();
            SetDouble(dialog, 114, w.printoutSize);
        }
        break;
    case 1188:
        if (w.blankBorder && w.selectedAreaOnly) {
            w.blankBorder = 0;
            SetCheck(dialog, 104, 0);
        }
        break;
    case 1256:
        // The comparison is made first and both values take its result: without a fabric the grid
        // and the centre arrows go on, with one they go off. Either can still be ticked by hand
        // afterwards.
        w.printGrid = w.centreArrows = w.fabric == GetNoFabricType() ? 1 : 0;
        SetCheck(dialog, 102, w.printGrid);
        SetCheck(dialog, 105, w.centreArrows);
        if (w.fabric != GetNoFabricType()) {
            w.stitchDisplay = 0;
            SetComboSelection(dialog, 103, 0);
        }
        break;
    case 1761:
        // Ticking the frame turns the centre arrows off and unticking it turns them on, whatever
        // they were before.
        w.centreArrows = w.printFrame ? 0 : 1;
        SetCheck(dialog, 105, w.centreArrows);
        break;
    case 1169:
        if (document->GetDesignType() == 8192) {
            CShowHideLaceStitchesDlg stitches(CWnd::FromHandle(GetMainWindowHandle()));
            if (stitches.DoModal() == IDOK)
                Measure();
        } else {
            CSelectStitchesDlg stitches(Parent(dialog));
            if (stitches.DoModal() == IDOK)
                Measure();
        }
        break;
    case 1279: {
        CShowHideChartsDlg charts(Parent(dialog));
        if (charts.DoModal() == IDOK) {
            // The set of charts decides which orders can be offered, so the binding is refilled
            // before the visible list is updated from it.
            FillKeyOrder(*g_run.keyOrder, KeyChartTitles());
            CBoundDialog::UpdateComboItems(dialog, *g_run.keyOrder);
            Measure();
        }
        break;
    }
    case 1286:
        RunTilingDialog(Parent(dialog));
        // Reloaded whatever the dialog answered, since its result is not looked at here.
        LoadTilingWorkingValues();
        break;
    case 1290:
        if (EditPrintBorders(dialog))
            Measure();
        break;
    case 1292:
        if (RunDesignInformationDialog(Parent(dialog)) == IDOK)
            Measure();
        break;
    case 1637: {
        CChartOrderDlg order(Parent(dialog));
        if (order.DoModal() == IDOK)
            Measure();
        break;
    }
    case 2283: {
        // The layout dialog pages the document's own settings, tiled or not
        // as the values now chosen count.
        CommitPrintSettingsDialog();
        StoreDesignSpansPages(CalcPrintSettingsPageCount());
        CLayoutOfDesignPagesDlg layout(Parent(dialog));
        if (layout.DoModal() == IDOK) {
            // The stored size is per inch, while the dialog works per 10 cm when metric counts are
            // on: 14 squares per inch become about 55.12. Lace follows the general metric setting,
            // other designs the one for stitch counts; the handler picks its labels by the same
            // test.
            w.printoutSize = document->GetPrintOptions().GetPrintoutSize() *
                             ((document->IsLace() ? GetMetric() : GetStitchCountsAreMetric()) ? kSquaresPer10cmPerInch : 1.0);
            SetDouble(dialog, 114, w.printoutSize);
            Measure();
        }
        break;
    }
    case 1184: {
        CommitPrintSettingsDialog();
        document->GetPrintOptions().SetShowAllSchemes(w.showAllSchemes);
        CKeyLayoutDlg layout(Parent(dialog));
        if (layout.DoModal() == IDOK)
            Measure();
        break;
    }
    case 1914: {
        CCentreMarksDlg marks(Parent(dialog));
        // The sub-dialog answers with the id of the button that closed it. The tools are numbered
        // one per destination, so the destination is added to the first; the grid origin and print
        // area tools work the same way.
        if (marks.DoModal() == kSetManualCentreButton)
            StartTool(dialog, kFirstManualCentreTool + GetPrintSettingsDestination());
        break;
    }
    case 1291: {
        CGridLineSettingsDlg lines(Parent(dialog));
        if (lines.DoModal() == kSetGridOriginButton)
            StartTool(dialog, kFirstGridOriginTool + GetPrintSettingsDestination());
        break;
    }
    case 1041: {
        CPrintoutColourDlg colour(Parent(dialog));
        colour.DoModal();
        break;
    }
    case 1293: {
        CPrintFontsDlg fonts(Parent(dialog));
        if (fonts.DoModal() == IDOK)
            Measure();
        break;
    }
    case 1346: {
        CNumberingDlg numbering(Parent(dialog));
        numbering.DoModal();
        break;
    }
    case 2274: {
        CAdvancedStitchDisplayDlg display(Parent(dialog));
        display.DoModal();
        break;
    }
    case 1299: StartTool(dialog, kFirstPrintAreaTool + GetPrintSettingsDestination()); break;
    case 1332: {
        // Ends with 1, so the values are stored, and leaves the preview to a posted command. The
        // table is indexed by destination, so destination 2 posts 4918; a destination outside 0 to
        // 4 falls back to the first entry.
        EndWith(dialog, 1);
        static const int kPreviewCommands[] = {57609, 4917, 4918, 4919, 5920};
        const int destination = GetPrintSettingsDestination();
        PostFrameCommand(kPreviewCommands[destination >= 0 && destination <= 4 ? destination : 0]);
        if (g_run.previewRequested)
            *g_run.previewRequested = TRUE;
        break;
    }
    case 1418: {
        // Lives until the closing brace and so covers the whole time the layer dialog is up.
        CPrintLayerScope scope;
        CLayerSettingsDlg layers(Parent(dialog));
        layers.DoModal();
        break;
    }
    case 1555:
        // Ends with 0, so uncommitted changes are not stored before the restart asked for below.
        EndWith(dialog, 0);
        SetUsePrintWizard(1);
        RequestPrintSettingsRestart(TRUE);
        break;
    case kMenuOpen:
        // A loaded file has already replaced the document's settings. The dialog therefore ends
        // with 0, because storing its older working values would overwrite what was just loaded,
        // and the restart shows the new ones. On Cancel or failure it stays open.
        if (Settings().OpenSettingsFile()) {
            EndWith(dialog, 0);
            RequestPrintSettingsRestart(TRUE);
        }
        break;
    case kMenuSave:
        // The file is written from the document's settings, not from the working values, so these
        // are committed first. Without a remembered path the command turns into Save As.
        CommitPrintSettingsDialog();
        if (!Settings().GetSettingsFilePath().IsEmpty())
            Settings().SaveSettingsFile();
        else
            Settings().SaveSettingsFileAs();
        break;
    case kMenuSaveAs:
        CommitPrintSettingsDialog();
        Settings().SaveSettingsFileAs();
        break;
    case kMenuMakeDefault:
        if (AskYesNo("Default Print Settings", "Do you wish to make these the default print settings for new designs?")) {
            CommitPrintSettingsDialog();
            Settings().SaveAsDefault();
        }
        break;
    case kMenuLoadDefault:
        // The file is read only after a Yes, and the dialog restarts only if the load succeeded,
        // for the same reason as when opening a settings file.
        if (AskYesNo("Default Print Settings", "Do you wish to load the default print settings for new designs?") &&
            Settings().LoadDefault()) {
            EndWith(dialog, 0);
            RequestPrintSettingsRestart(TRUE);
        }
        break;
    default: break;
    }
}

void Disable(HWND dialog, int id, bool disabled)
{
    CBoundDialog::DisableControl(dialog, id, disabled ? TRUE : FALSE);
}

void Hide(HWND dialog, int id, bool hidden)
{
    CBoundDialog::HideControl(dialog, id, hidden ? TRUE : FALSE);
}

// Enables, disables and hides the controls from the working values, the document and the measured
// page. It runs after each handled command and works everything out afresh, so no control depends
// on its earlier state.
void SetStates(HWND dialog, bool multiPage)
{
    const CPrintSettingsWorkingValues& w = GetPrintSettingsWorkingValues();
    CTavelDoc* document = Document();
    const CPrintOptions& options = document->GetPrintOptions();
    const CPrintPageMetrics& page = GetPrintSettingsPage();
    const int type = document->GetDesignType();
    // 0 is the design only, 1 design and key, 2 the key only: tests for 0 switch off what belongs
    // to the key, tests for 2 what belongs to the chart.
    const int m = w.what;
    const bool bead = type == 0x200000;
    const bool noStyleChoice = !document->AllowsStitchStyleChoice();
    for (int id : {2597, 1257})
        Disable(dialog, id, type == 0x40000 || bead);
    for (int id : {2273, 2277, 1184})
        Disable(dialog, id, m == 0);
    Disable(dialog, 1104, m == 0 || options.GetKeyAsMainAndContrast());
    for (int id : {2278, 1759})
        Disable(dialog, id, m == 0 || bead);
    Hide(dialog, 1332, IsPrintSettingsPageAreaMode());
    Hide(dialog, 1299, IsPrintSettingsPageAreaMode());
    Disable(dialog, 1299, m == 2);
    Disable(dialog, 1636, document->GetPaletteCount() < 2);
    // On a single page the abbreviated key is offered for a design without a key or with its key
    // on another page, but not where the full key shares the page or prints alone.
    Disable(dialog, 1270, !multiPage && (m == 2 || (m == 1 && !w.separateKey)));
    for (int id : {109, 2263})
        Disable(dialog, id, !w.separateKey && !multiPage);
    Disable(dialog, 1286, !multiPage);
    Disable(dialog, 1188, !options.HasPrintAreaRect() || m == 2);
    // The user can choose a separate key only while the choice is open. Several pages, a key
    // longer than one page or one marked for its own pages settle it already, as in
    // CountPrintPages, and without a key there is nothing to separate.
    Disable(dialog, 108, multiPage || page.keyPageCount > 1 || page.keyOnOwnPages || m == 0);
    Hide(dialog, 1205, type != 256);
    Disable(dialog, 1205, !w.printGrid || m == 2);
    Hide(dialog, 1295, !document->m_bEmbedded);
    Hide(dialog, 1346, type != 2 && type != 64);
    Hide(dialog, 1418, type != 4 && type != 256);
    for (int id : {1256, 2598})
        Disable(dialog, id, noStyleChoice || bead);
    for (int id : {115, 112})
        Disable(dialog, id, !w.blankBorder || m == 2);
    Hide(dialog, 105, type == 2 || type == 64 || document->IsLace());
    Disable(dialog, 105, m == 2);
    Hide(dialog, 1345, !document->CanHaveAnnotations());
    Disable(dialog, 1345, !document->GetAnnotations().HasAny() || m == 2);
    CFramingSettings& framing = document->GetFramingSettings();
    Disable(dialog, 1761, !framing.GetShowFrame() && !framing.GetShowMount());
    Disable(dialog, 1411, !document->GetDesignTemplate() || m == 2);
    Disable(dialog, 1634, m == 2 || bead);
    for (int id : {102, 104, 1660, 1661, 114, 107, 1914, 2279})
        Disable(dialog, id, m == 2);
    Disable(dialog, 2283, m == 2);
}

// Runs for each command of the dialog: saves the controls into the working values, lets React act
// on them, then counts the pages and refreshes labels, control states and the fit figure. The
// order matters, as React reads the saved values and the count must see what React changed.
void PrintSettingsDialogCommand(HWND dialog, int id, void*)
{
    if (g_run.handling)
        return;
    g_run.handling = true;
    CBoundDialog::SaveFields(dialog);
    CTavelDoc* remembered = Document();
    React(dialog, id);
    // The dialogs and tools opened by React may leave another document active; everything below
    // must describe the one the command began with.
    SetActiveDocument(remembered, TRUE);
    const CPrintSettingsWorkingValues& w = GetPrintSettingsWorkingValues();
    const CPrintPageCount count = ShowPrintPageCount(dialog);
    // With a separate key, one design page plus the key's pages is not yet a tiled design. With a
    // key of 2 pages, a total of 3 means one design page and is not multi-page, while 4 is.
    // Without a separate key, or with no key at all, any total above 1 counts.
    const bool multiPage = count.totalPages > 1 &&
                           (count.totalPages > GetPrintSettingsPage().keyPageCount + 1 || !w.separateKey || w.what == 0);
    CTavelDoc* document = Document();
    const BOOL metricCounts = document->IsLace() ? GetMetric() : GetStitchCountsAreMetric();
    // Only the metric wording is written; otherwise the controls keep the text they have.
    if (metricCounts) {
        SetItemText(dialog, 1906, "Squares per 10cm");
        SetItemText(dialog, 2133, "Pins per 10cm");
    }
    if (GetMetric())
        SetItemText(dialog, 2129, "Centimetres");
    SetStates(dialog, multiPage);
    char fit[64];
    std::snprintf(fit, sizeof fit, "(Fit to one page: %d )", CalcFitToOnePage());
    SetItemText(dialog, 110, fit);
    g_run.handling = false;
    // Cleared before posting, so it runs once. It is posted rather than called, so it arrives as a
    // new command after this one has returned and the handling flag is down.
    if (g_run.pendingCommand) {
        const int pending = g_run.pendingCommand;
        g_run.pendingCommand = 0;
        PostMessage(dialog, WM_COMMAND, MAKEWPARAM(pending, BN_CLICKED), 0);
    }
}

} // namespace

// Shows the total and also returns the whole count, so the handler can go on with the figures that
// were displayed.
CPrintPageCount ShowPrintPageCount(HWND dialog)
{
    const CPrintPageCount count = CalcPrintSettingsPageCount();
    char text[64];
    std::snprintf(text, sizeof text, "Number of pages: %d    ", count.totalPages);
    SetItemText(dialog, 111, text);
    return count;
}

// Binds the controls to the working values, shows the dialog and returns its result. Each binding
// gets both the starting value and the address to store into, so the working values must stay in
// place until DoModal returns.
int RunPrintSettingsDialog(int initialCommand, BOOL* previewRequested)
{
    *previewRequested = FALSE;
    CTavelDoc* document = Document();
    CPrintSettingsWorkingValues& w = GetPrintSettingsWorkingValues();
    const int type = document->GetDesignType();
    const BOOL lace = document->IsLace();
    // Read once before the dialog opens, to fill both the key order and the abbreviated key lists.
    const std::vector<CString> charts = KeyChartTitles();

    CBoundDialog dialog(GetMainWindowHandle(), lace ? 296 : 152, PrintSettingsDialogCommand, nullptr);
    dialog.SetMenuId(322);
    auto check = [&](int id, int* value) { dialog.AddCheck(CCheckBinding(id, *value, value, 0, 0)); };
    CComboBinding what(101, w.what, &w.what, CIntPair());
    what.AddItem("Design Only").AddItem("Design and Key").AddItem("Key Only");
    dialog.AddCombo(what);
    CComboBinding keyOrder(kKeyOrderCombo, w.keyOrder, &w.keyOrder, CIntPair());
    FillKeyOrder(keyOrder, charts);
    dialog.AddCombo(keyOrder);
    // These controls are bound for the ordinary dialog only; the lace dialog gets its own extra
    // ones further down.
    if (!lace) {
        CComboBinding abbreviated(1270, w.abbreviatedKey, &w.abbreviatedKey, CIntPair());
        abbreviated.AddItem("<none>").AddItem("colour name");
        for (const CString& chart : charts)
            abbreviated.AddItem(chart);
        dialog.AddCombo(abbreviated);
        check(2263, &w.designedByOnChart);
        check(1759, &w.listHalfStitches);
        check(2273, &w.centreKey);
        check(2277, &w.listColoursByChart);
        check(2278, &w.addThreadUsage);
        check(2279, &w.gridLineNumbers);
        check(1761, &w.printFrame);
    }
    check(102, &w.printGrid);
    check(104, &w.blankBorder);
    dialog.AddIntField(CIntFieldBinding(115, 112, 0, 100, w.blankBorderWidth, &w.blankBorderWidth));
    check(109, &w.copyrightOnChart);
    CComboBinding display(103, w.stitchDisplay, &w.stitchDisplay, CIntPair());
    {
        static const char* const kDisplayNames[] = {"Stitches", "Blocks", "Colour Symbols", "Strokes",
                                                    "Black/White Symbols", "Blocks With Symbols",
                                                    "Blocks With B/W Symbols", "", "Outlines"};
        // Lists the displays this design type offers, in the order FollowStitchDisplay reads them
        // back. Code 0 is a real display at position 0 and ends the list anywhere later: codes 0,
        // 2, 4, 0 give Stitches, Colour Symbols and Black/White Symbols. The code also indexes the
        // names, so a code above 8 needs a new name here.
        for (int i = 0;; ++i) {
            const int code = StitchDisplayCodeAt(type, i);
            if (i > 0 && code == 0)
                break;
            display.AddItem(i == 0 && type == 1 ? "Crosses" : kDisplayNames[code]);
        }
    }
    dialog.AddCombo(display);
    check(105, &w.centreArrows);
    dialog.AddDoubleField(CDoubleFieldBinding(114, 107, 0.0, 1000.0, 0.1, w.printoutSize, &w.printoutSize, "%.2f"));
    check(108, &w.separateKey);
    check(1188, &w.selectedAreaOnly);
    if (type == 256) {
        CComboBinding holes(1205, w.holeDisplay, &w.holeDisplay, CIntPair());
        holes.AddItem("All Holes").AddItem("Used Holes").AddItem("Shape");
        dialog.AddCombo(holes);
    }
    if (document->AllowsStitchStyleChoice()) {
        CComboBinding fabric(1256, w.fabric, &w.fabric, CIntPair());
        // Items are added in index order, so a list position is the fabric type's index.
        for (int i = 0; i < GetFabricTypeCount(); ++i)
            fabric.AddItem(GetFabricTypeName(i));
        dialog.AddCombo(fabric);
    }
    check(1345, &w.printAnnotations);
    check(1411, &w.templateGuide);
    check(1634, &w.fabricColour);
    check(1636, &w.showAllSchemes);
    // The stored style is the position in this list. FollowStitchDisplay sets 2, 3 and 5 by
    // number, so the order of the six ordinary names must not change without it.
    CComboBinding backstitch(1257, w.backstitchStyle, &w.backstitchStyle, CIntPair());
    if (lace)
        backstitch.AddItem("Black").AddItem("Colour");
    else
        for (const char* style : {"Solid Black", "Solid White", "Solid Colour", "Pattern Black", "Pattern White",
                                  "Pattern Colour"})
            backstitch.AddItem(style);
    dialog.AddCombo(backstitch);
    check(1660, &w.centreAcross);
    check(1661, &w.centreDown);
    if (lace) {
        check(2134, &w.printPinsOnly);
        dialog.AddIntField(CIntFieldBinding(116, 113, 1, 100, w.gimpThickness, &w.gimpThickness));
        dialog.AddDoubleField(
            CDoubleFieldBinding(117, 118, 0.0, 1000.0, 0.1, w.totalPrintWidth, &w.totalPrintWidth, "%.2f"));
    }

    DialogRun run;
    run.dialog = &dialog;
    run.previewRequested = previewRequested;
    run.pendingCommand = initialCommand;
    run.keyOrder = &keyOrder;
    // The run is set before DoModal, because the handler works from it while the dialog is up.
    // Putting the outer run back afterwards lets showings nest and drops the pointers to this
    // function's locals before they die.
    const DialogRun outer = g_run;
    g_run = run;
    const int result = dialog.DoModal();
    g_run = outer;
    return result;
}
