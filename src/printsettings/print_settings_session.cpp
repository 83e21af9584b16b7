/*
 * Prepares, runs and stores one session of print settings for the active document.
 * SetupPrintSettings guards the entry and RunSettings does the work: it measures the page, loads
 * the document's options into shared working values, lets a dialog edit them, commits them and
 * stores the page count. Page counting and lace size conversions read those shared values and the
 * measured page rather than the document's stored options, so they reflect edits not yet
 * committed. Measuring has to come before counting, and the active document must be the one the
 * run began with when the commit happens. Some design types and the print wizard branch off to
 * their own routines before any of this.
 */
#include "printsettings/print_settings_session.h"

#include "printing/layout/page_layout.h"

#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "embroidery/machine_print_dlg.h"
#include "foundation/config_file.h"
#include "foundation/program_settings.h"
#include "printsettings/knit_design_information_dlg.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_settings.h"
#include "printsettings/print_settings_dialog.h"
#include "printsettings/print_wizard.h"
#include "printing/print_page_state.h"
#include "foundation/memory.h"
#include "view/fabric_types.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Shared state of the run, handed out by reference through GetPrintSettingsWorkingValues, so edits
// made by callers take effect at once in the next count or commit.
CPrintSettingsWorkingValues g_working;
CPrintPageMetrics g_page;
// TRUE from entry to exit of SetupPrintSettings; it blocks a second run, which would overwrite the
// values and page of the first.
BOOL g_running = FALSE;
BOOL g_restart = FALSE;
BOOL g_pageAreaMode = FALSE;
int g_destination = 0;

// One row of the table below: only the first count entries of codes belong to the list, and an
// entry's position is the index shown in the combo.
struct StitchDisplayList {
    int designType;
    int codes[7];
    int count;
};

// The stored code of each entry of the stitch display list; types not
// listed use the last row.
constexpr StitchDisplayList kStitchDisplayLists[] = {
    {1, {0, 1, 2, 3, 4, 5, 6}, 7},
    {16, {0, 1, 2, 3, 4, 5, 6}, 7},
    {64, {1, 2, 4, 5, 6}, 5},
    {0x40000, {0, 1, 4, 8}, 4},
    {8192, {0, 2, 4}, 3},
    {2048, {0, 2, 4}, 3},
    {0, {0, 1, 2, 4, 5, 6}, 6},
};

const StitchDisplayList& StitchDisplayListOf(int designType)
{
    for (const StitchDisplayList& list : kStitchDisplayLists)
        if (list.designType == designType)
            return list;
    // The fallback is found by position, not by its type 0, so new rows must go above the last
    // one.
    return kStitchDisplayLists[std::size(kStitchDisplayLists) - 1];
}

// Lace designs count per 10 cm exactly when the program works in metric
// units.
BOOL StitchCountsAreMetric(const CTavelDoc* document)
{
    return document && document->IsLace() ? GetMetric() : GetStitchCountsAreMetric();
}

// Turns a shown count into squares per inch. A metric 55 per 10 cm becomes 55 / 3.937, about
// 13.97; without metric counts the value passes through unchanged.
double SquaresPerInch(const CTavelDoc* document, double shown)
{
    return StitchCountsAreMetric(document) ? shown / kSquaresPer10cmPerInch : shown;
}

// Mixes two sources: the area rectangle comes from the document's stored options, the rest from
// the working values and the measured page.
CPrintedCellsChoice WorkingCellsChoice(CTavelDoc* document)
{
    const CPrintOptions& options = document->GetPrintOptions();
    CPrintedCellsChoice cells;
    cells.selectedAreaOnly = g_working.selectedAreaOnly;
    cells.area = options.GetPrintAreaRect();
    // The flag is the reverse of blankBorder: with no blank border round the used part, the whole
    // grid is printed.
    cells.wholeGrid = !g_working.blankBorder;
    cells.usedExtent = g_page.usedExtent;
    cells.printFrame = g_working.printFrame;
    cells.printAnnotations = g_working.printAnnotations;
    cells.border = g_working.blankBorderWidth;
    return cells;
}

// Counting has a side effect: the extent that CountPrintedCells leaves in the choice is written
// back to g_page, so later counts start from it.
void WorkingCells(CTavelDoc* document, int* across, int* down)
{
    CPrintedCellsChoice cells = WorkingCellsChoice(document);
    CountPrintedCells(document, cells, across, down);
    // A frame once taken in stays in the extent for the rest of the run.
    g_page.usedExtent = cells.usedExtent;
}

// Resets the extent to the design's used area at the start of a run, which drops whatever an
// earlier run's counts added to it.
void TakeUsedExtent()
{
    int l = 0, t = 0, r = 0, b = 0;
    GetActiveDesignUsedArea(&l, &t, &r, &b);
    g_page.usedExtent = {l, t, r, b};
}

// The page-dependent values that every run leaves in the document.
void StorePageCount()
{
    SetPrintInfoItem(2, g_working.separateKey);
    const CPrintPageCount count = CalcPrintSettingsPageCount();
    SetPrintOption(8, 1);
    SetPrintOption(9, count.totalPages);
    SetPrintOption(18, count.designPages);
    StoreDesignSpansPages(count);
}

} // namespace

// The design spans pages when the total exceeds one design page plus the key pages, or when no
// separate key accounts for the extra pages. With 2 key pages, a separate key and what at 1, a
// total of 3 gives 0 and a total of 4 gives 1. A total of one page stores 0 and leaves info item 2
// as it was.
void StoreDesignSpansPages(const CPrintPageCount& count)
{
    int multiPage = 0;
    if (count.totalPages > 1) {
        multiPage = count.totalPages > g_page.keyPageCount + 1 || !g_working.separateKey || g_working.what == 0 ? 1 : 0;
        SetPrintInfoItem(2, 1);
    }
    SetPrintOption(5, multiPage);
}

CPrintSettingsWorkingValues& GetPrintSettingsWorkingValues()
{
    return g_working;
}

CPrintPageMetrics& GetPrintSettingsPage()
{
    return g_page;
}

// An index outside the list gives code 0 instead of reading past the row's entries.
int StitchDisplayCodeAt(int designType, int index)
{
    const StitchDisplayList& list = StitchDisplayListOf(designType);
    return index >= 0 && index < list.count ? list.codes[index] : 0;
}

// Reverses StitchDisplayCodeAt by arithmetic instead of searching, so each case must be kept in
// step with its table row. For type 64 the codes 1, 2, 4, 5, 6 become 0 to 4: the gap at 3 makes
// code 4 subtract 2 and give index 2. The default row has the same gap but starts at 0, so code 4
// gives 3.
int StitchDisplayIndexOf(int designType, int code)
{
    switch (designType) {
    case 1:
    case 16: return code;
    case 64: return code > 2 ? code - 2 : code - 1;
    case 0x40000: return code == 4 ? 2 : code == 8 ? 3 : code;
    case 8192:
    case 2048: return code / 2;
    default: return code > 2 ? code - 1 : code;
    }
}

// Leaves separateKey and totalPrintWidth alone; RunSettings fills those from info item 2, the page
// measurement and the lace calculation.
void LoadPrintSettingsWorkingValues()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    const CPrintOptions& options = document->GetPrintOptions();
    CPrintSettingsWorkingValues& w = g_working;
    w.what = options.GetOption(0);
    w.keyOrder = options.GetOption(13);
    w.abbreviatedKey = options.GetAbbreviatedKey();
    w.printGrid = options.GetOption(1);
    // Option 4 holds the opposite sense, so it is inverted here and again in the commit.
    w.blankBorder = options.GetOption(4) ? 0 : 1;
    w.blankBorderWidth = options.GetBlankBorderWidth();
    w.copyrightOnChart = GetPrintOption(11);
    w.designedByOnChart = options.GetPrintDesignedBy();
    w.stitchDisplay = StitchDisplayIndexOf(document->GetDesignType(), options.GetOption(3));
    w.centreArrows = options.GetOption(10);
    // Stored per inch but edited per 10 cm with metric counts; CommitPrintSettingsDialog divides
    // by the same factor through SquaresPerInch.
    w.printoutSize = options.GetPrintoutSize() * (StitchCountsAreMetric(document) ? kSquaresPer10cmPerInch : 1.0);
    // A stored wish for the selected area counts only while the document still has an area
    // rectangle.
    w.selectedAreaOnly = options.GetPrintSelectedAreaOnly() && options.HasPrintAreaRect();
    w.holeDisplay = options.GetPunchCardHoleDisplay();
    w.fabric = options.GetPrintFabricType();
    w.printAnnotations = options.GetPrintAnnotations();
    w.printFrame = options.GetPrintFrame();
    w.printPinsOnly = options.GetPrintPinsOnly();
    w.templateGuide = options.GetPrintTemplateGuide();
    w.fabricColour = options.GetPrintFabricColour();
    w.showAllSchemes = options.GetShowAllSchemes();
    w.backstitchStyle = options.GetBackstitchStyle();
    w.centreAcross = options.GetCentreAcross();
    w.centreDown = options.GetCentreDown();
    w.centreKey = options.GetCentreKey();
    w.listHalfStitches = options.GetListHalfStitchesSeparately();
    w.listColoursByChart = options.GetListColoursByChart();
    w.gridLineNumbers = options.GetPrintGridLineNumbers();
    w.addThreadUsage = options.GetAddThreadUsage();
    w.gimpThickness = GetBstitchLines();
    LoadTilingWorkingValues();
}

void LoadTilingWorkingValues()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    const CPrintOptions& options = document->GetPrintOptions();
    g_working.overlap = options.GetPageOverlap();
    g_working.showPageOrderGuide = options.GetShowPageOrderGuide();
    g_working.showPageNumbers = options.GetShowPageNumbers();
}

void CommitPrintSettingsDialog()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CPrintOptions& options = document->GetPrintOptions();
    const CPrintSettingsWorkingValues& w = g_working;
    const BOOL lace = document->IsLace();
    const int code = StitchDisplayCodeAt(document->GetDesignType(), w.stitchDisplay);
    int fabric = w.fabric;
    // A fabric is kept only with stitch display code 0 on a design that is not lace. The working
    // value stays as chosen, and only the stored one changes.
    if (code != 0 || lace)
        fabric = GetNoFabricType();
    // Lace offers two styles, 0 and 1, stored as 0 and 2. RunSettings turns the stored 2 back into
    // 1 after loading.
    const int backstitch = lace ? 2 * w.backstitchStyle : w.backstitchStyle;
    options.SetPrintoutSize(SquaresPerInch(document, w.printoutSize));
    options.SetOption(0, w.what);
    options.SetOption(1, w.printGrid);
    options.SetOption(3, code);
    options.SetOption(4, w.blankBorder ? 0 : 1);
    options.SetOption(10, w.centreArrows);
    options.SetOption(8, 1);
    options.SetOption(13, w.keyOrder);
    options.SetAbbreviatedKey(w.abbreviatedKey);
    options.SetPrintSelectedAreaOnly(w.selectedAreaOnly);
    options.SetPunchCardHoleDisplay(w.holeDisplay);
    options.SetPrintFabricType(fabric);
    options.SetBlankBorderWidth(w.blankBorderWidth);
    options.SetPrintAnnotations(w.printAnnotations);
    options.SetPrintFrame(w.printFrame);
    // The mount has no working value of its own and follows the frame.
    options.SetPrintMount(w.printFrame);
    options.SetPrintPinsOnly(w.printPinsOnly);
    options.SetPrintTemplateGuide(w.templateGuide);
    options.SetPrintFabricColour(w.fabricColour);
    options.SetShowAllSchemes(w.showAllSchemes);
    options.SetBackstitchStyle(backstitch);
    options.SetCentreAcross(w.centreAcross);
    options.SetCentreDown(w.centreDown);
    options.SetCentreKey(w.centreKey);
    options.SetListHalfStitchesSeparately(w.listHalfStitches);
    options.SetListColoursByChart(w.listColoursByChart);
    options.SetPrintGridLineNumbers(w.gridLineNumbers);
    options.SetAddThreadUsage(w.addThreadUsage);
    // The gimp thickness is a program setting, not a document option, so it goes through the
    // configuration file.
    if (lace) {
        SetBstitchLines(w.gimpThickness);
        SaveConfigFile();
    }
}

// Only ever raises separateKey to 1. The document's own choice must therefore be read before this
// call, or it would overwrite the result.
void MeasurePrintPage()
{
    g_page.Measure();
    if (g_page.keyPageCount > 1 || g_page.keyOnOwnPages)
        g_working.separateKey = 1;
}

// Needs g_page measured beforehand. It also updates the used extent there through WorkingCells.
CPrintPageCount CalcPrintSettingsPageCount()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return CPrintPageCount();
    CPrintPageCountInput input;
    // A size of practically zero is passed on as 0.0, and the cells are then not counted at all.
    input.squaresPerInch = g_working.printoutSize > 0.001 ? SquaresPerInch(document, g_working.printoutSize) : 0.0;
    input.what = g_working.what;
    input.overlap = g_working.overlap;
    input.separateKey = g_working.separateKey;
    input.copyrightOnChart = g_working.copyrightOnChart;
    input.designedByOnChart = g_working.designedByOnChart;
    // One page guide allowance covers both the order guide and the page numbers, so either one
    // turns it on.
    input.pageGuide = g_working.showPageOrderGuide || g_working.showPageNumbers;
    input.abbreviatedKey = g_working.abbreviatedKey != 0;
    input.titleAboveGrid = GetPrintInfoItem(0, TRUE);
    if (input.squaresPerInch > 0.001)
        WorkingCells(document, &input.cellsAcross, &input.cellsDown);
    return CountPrintPages(g_page, input);
}

// The key takes room on the page only if it is printed and not on pages of its own, which the
// second argument tells the count. The last argument makes the result come out in the units the
// dialog shows. Without a document the answer is 1.
int CalcFitToOnePage()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return 1;
    int w = 0, h = 0;
    WorkingCells(document, &w, &h);
    return CountFitToOnePage(g_page, !g_working.separateKey && g_working.what != 0, w, h,
                             StitchCountsAreMetric(document) ? kSquaresPer10cmPerInch : 1.0);
}

namespace {

// The cells across that the lace printout spans.
int LaceCellsAcross()
{
    if (!g_working.blankBorder)
        return GetActiveDesignWidth();
    return g_page.usedExtent.right - g_page.usedExtent.left + 2 * g_working.blankBorderWidth;
}

} // namespace

void CalcLaceTotalPrintWidth()
{
    // The lower limit is written back to the working value and keeps the division below from
    // dividing by zero.
    if (g_working.printoutSize <= 0.01)
        g_working.printoutSize = 0.01;
    double width = LaceCellsAcross() / g_working.printoutSize;
    // The metric spacing is per 10 cm, and 3.937 * 2.54 is 10, so the result is in centimetres: 44
    // cells at 55 per 10 cm give 0.8 * 10 = 8 cm. Otherwise 44 cells at 11 per inch give 4 inches.
    if (GetMetric())
        width = width * kSquaresPer10cmPerInch * 2.54;
    g_working.totalPrintWidth = width;
}

// Reverse of CalcLaceTotalPrintWidth: 44 cells over 8 cm give 5.5 per cm, times 10 is 55 per 10
// cm. The width has the same lower limit of 0.01.
void CalcLacePinSpacing()
{
    if (g_working.totalPrintWidth <= 0.01)
        g_working.totalPrintWidth = 0.01;
    double spacing = LaceCellsAcross() / g_working.totalPrintWidth;
    if (GetMetric())
        spacing *= 10.0;
    g_working.printoutSize = spacing;
}

void SetPrintSettingsPageAreaMode(BOOL on)
{
    g_pageAreaMode = on ? TRUE : FALSE;
}

BOOL IsPrintSettingsPageAreaMode()
{
    return g_pageAreaMode;
}

// Only sets the flag; RunSettings acts on it after the wizard returns or the dialog ends with 0,
// and clears it before starting over.
void RequestPrintSettingsRestart(BOOL on)
{
    g_restart = on ? TRUE : FALSE;
}

int GetPrintSettingsDestination()
{
    return g_destination;
}

namespace {

// The values a design cannot print with, set while the run is prepared.
void AdjustForDesign(CTavelDoc* document)
{
    // Each value is cleared in the document too, because a silent run never reaches the commit
    // that would otherwise carry it over.
    CPrintOptions& options = document->GetPrintOptions();
    const int type = document->GetDesignType();
    if (type == 2 || type == 64 || document->IsLace()) {
        g_working.centreArrows = 0;
        options.SetOption(10, 0);
    }
    if (!document->CanHaveAnnotations()) {
        g_working.printAnnotations = 0;
        options.SetPrintAnnotations(FALSE);
    }
    if (!document->GetDesignTemplate()) {
        g_working.templateGuide = 0;
        options.SetPrintTemplateGuide(FALSE);
    }
}

// Expects an active document, which SetupPrintSettings has checked. TRUE lets the caller go on to
// print.
BOOL RunSettings(BOOL showDialog, BOOL afterAreaSelection, int destination, int initialCommand)
{
    CTavelDoc* document = GetActiveDocument();
    // Page layouts print their own pages; a silent run for no destination
    // counts only those.
    if (document->IsPageLayoutType()) {
        SetPrintOption(8, 1);
        SetPrintOption(9, document->GetPageLayout().GetPageCount());
        if (!showDialog && destination == 0)
            return TRUE;
    }
    if (IsMachineWorksheetPrint())
        return RunMachinePrintSettings(showDialog, destination);
    if (document->GetDesignType() == 0x800000)
        return RunGarmentPrintSettings(showDialog, destination);
    if (showDialog && GetUsePrintWizard()) {
        const BOOL finished = RunPrintWizard();
        if (g_restart) {
            g_restart = FALSE;
            // Restarts by calling itself, since SetupPrintSettings would refuse while g_running is
            // set. The initial command is passed as 0 so that it is not carried out a second time.
            return RunSettings(showDialog, afterAreaSelection, destination, 0);
        }
        return finished;
    }
    CTavelDoc* remembered = document;
    // Read before MeasurePrintPage, which may raise it to 1 for a key that needs its own pages.
    g_working.separateKey = document->GetPrintOptions().GetInfoItem(2);
    TakeUsedExtent();
    g_destination = destination;
    {
        // The inner block ends the wait cursor's life before the dialog opens.
        CNestedWaitCursor wait;
        MeasurePrintPage();
    }
    if (afterAreaSelection) {
        // Back from a tool on the chart: the values of the run before stay
        // and printing turns to the selected area.
        g_working.selectedAreaOnly = 1;
    } else {
        const int separateKey = g_working.separateKey;
        LoadPrintSettingsWorkingValues();
        g_working.separateKey = separateKey;
        if (document->IsLace()) {
            g_working.backstitchStyle = g_working.backstitchStyle != 0 ? 1 : 0;
            g_working.fabricColour = 0;
        }
        if (!document->AllowsStitchStyleChoice())
            g_working.fabric = GetNoFabricType();
    }
    // Lace without a stored size starts from the fabric count, converted to the shown units. This
    // must precede CalcLaceTotalPrintWidth, which divides by the size.
    if (document->IsLace() && g_working.printoutSize <= 0.001)
        g_working.printoutSize = document->GetPrintOptions().GetFabricCountAcross(TRUE) *
                                 (StitchCountsAreMetric(document) ? kSquaresPer10cmPerInch : 1.0);
    AdjustForDesign(document);
    // Same rule as in the commit, applied here as well so that silent runs and runs after an area
    // selection follow it.
    if (g_working.stitchDisplay != 0 || !document->AllowsStitchStyleChoice()) {
        g_working.fabric = GetNoFabricType();
        document->GetPrintOptions().SetPrintFabricType(GetNoFabricType());
    }
    if (document->IsLace()) {
        CalcLaceTotalPrintWidth();
        // Read again because a run after an area selection skips the load.
        g_working.gimpThickness = GetBstitchLines();
    }
    BOOL previewRequested = FALSE;
    if (showDialog) {
        const int result = RunPrintSettingsDialog(initialCommand, &previewRequested);
        if (result == 0) {
            if (g_restart) {
                g_restart = FALSE;
                return RunSettings(showDialog, afterAreaSelection, destination, 0);
            }
            return FALSE;
        }
        // The commit writes to whichever document is active, so the one the run began with is made
        // active again first.
        SetActiveDocument(remembered, TRUE);
        CommitPrintSettingsDialog();
    }
    // Done with or without the dialog, and after the commit, so the stored count matches the final
    // values.
    StorePageCount();
    if (showDialog) {
        SetPrintOption(11, g_working.copyrightOnChart);
        document->GetPrintOptions().SetPrintDesignedBy(g_working.designedByOnChart);
    }
    // A preview request returns FALSE to stop the caller from printing, although the values have
    // already been stored.
    return previewRequested ? FALSE : TRUE;
}

} // namespace

// Returns FALSE without touching anything when there is no document or a run is already going.
BOOL SetupPrintSettings(BOOL showDialog, BOOL afterAreaSelection, int destination, int initialCommand)
{
    if (!GetActiveDocument())
        return FALSE;
    if (g_running)
        return FALSE;
    g_running = TRUE;
    const BOOL result = RunSettings(showDialog, afterAreaSelection, destination, initialCommand);
    g_running = FALSE;
    return result;
}

void RunPrintSettingsCommand()
{
    if (!GetActiveDocument())
        return;
    // Recorded before the run because preparing it can already change the document's options,
    // ahead of the dialog.
    RecordUndoStep("Print Settings", TRUE);
    if (SetupPrintSettings(TRUE, FALSE, 0, 0))
        SetActiveDocumentChanged(TRUE);
}
