#include "embroidery/machine_worksheet.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "embroidery/machine_stitch_preview.h"
#include "foundation/string_helpers.h"
#include "palette/palette_access.h"
#include "palette/palette_bar.h"
#include "palette/palette_colour.h"
#include "platform/base/date_time.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/print_page_state.h"
#include "printing/printer_dc.h"
#include "printing/title_lines.h"
#include "printsettings/machine_print_options.h"
#include "printsettings/print_accessors.h"
#include "text/font_selection.h"
#include "text/text_grid.h"
#include "threadusage/colour_key_table.h"

#include <algorithm>
#include <vector>

namespace {

// The font settings section of the colour change list.
const char* const kColourChangesFont = "ColourChanges";

// Measures the font the device holds at the time, so the font has to be selected before the call.
// The result is at least 1, which keeps the divisions in DrawColourChangeList away from zero. A
// font of 30 with 2 of leading at spacing 1.2 gives 38.
int LineHeight(COutputDevice* device)
{
    TEXTMETRIC metrics{};
    device->GetTextMetrics(&metrics);
    CTavelDoc* document = GetActiveDocument();
    const double spacing = document ? document->GetPrintOptions().GetLineSpacing() : 1.0;
    return std::max(1, (int)((metrics.tmHeight + metrics.tmExternalLeading) * (spacing > 0 ? spacing : 1.0) + 0.5));
}

// Cells per inch in the direction asked for, since fabric may differ across and down; 14 stands in
// when no document is active.
double FabricCount(BOOL down)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return 14.0;
    return down ? document->GetPrintOptions().GetFabricCountDown(TRUE)
                : document->GetPrintOptions().GetFabricCountAcross(TRUE);
}

void PaletteColours(COLORREF colours[256])
{
    for (int i = 0; i < 256; ++i)
        colours[i] = GetPaletteColourDisplayRgb(i);
}

// Text centred in the width, cut to what fits.
void CentredText(COutputDevice* device, int left, int right, int y, CString text)
{
    // Drops one character at a time from the end of its own copy until the rest fits; the caller's
    // string is untouched. A width too small for a single character leaves an empty text.
    while (text.GetLength() > 0 && device->GetTextExtent(text).cx > right - left)
        text = text.Left(text.GetLength() - 1);
    device->TextOut(left + (right - left - device->GetTextExtent(text).cx) / 2, y, text);
}

// A line of a colour box: the list's font grown or shrunk to fill the
// width and two thirds of a line, centred; the list's font comes back.
void FittedLine(COutputDevice* device, int left, int right, int y, int lineHeight, const CString& text)
{
    if (text.IsEmpty() || right <= left)
        return;
    CFontSelection font(device->GetDC(), RGB(0, 0, 0), kColourChangesFont, nullptr);
    font.FitText(text, right - left, lineHeight * 2 / 3);
    CentredText(device, left, right, y, text);
}

// The key table's row of a palette colour; -1 for none.
int KeyRowOfColour(const CColourKeyTable& table, int colour)
{
    for (int row = 0; row < table.GetRowCount(); ++row)
        if (table.GetRowColour(row) == colour)
            return row;
    return -1;
}

// Builds the lines in their printed order, each under its own option, so the result can be empty.
// Width and height use separate fabric counts, as the same number of cells can measure differently
// across and down.
std::vector<CString> InformationLines(const CMachineStitchPreview& preview, const CColourKeyTable& table,
                                     const CMachineWorksheetOptions& options)
{
    std::vector<CString> lines;
    CTavelDoc* document = GetActiveDocument();
    CString line;
    if (options.showMachineFileName && document && !document->GetMachineOutputSettings().GetFileName().IsEmpty())
        lines.push_back(
            ("Filename: " + DisplayFormOfPaths(document->GetMachineOutputSettings().GetFileName().GetString())).c_str());
    const double width = preview.GetWidthInches(FabricCount(FALSE));
    const double height = preview.GetHeightInches(FabricCount(TRUE));
    // 0 prints inches and 1 millimetres; any other value leaves the size out.
    if (options.designSize == 0) {
        line.Format("Design Area %.1f x %.1f inches", width, height);
        lines.push_back(line);
    } else if (options.designSize == 1) {
        line.Format("Design Area %.1f x %.1f mm", width * 25.4, height * 25.4);
        lines.push_back(line);
    }
    if (options.showTotalStitchCount) {
        line.Format("Total Stitch Count: %d", preview.GetTotalStitchCount());
        lines.push_back(line);
    }
    if (options.showColourCount) {
        int used = 0;
        // Counts the used rows of the key table and not the preview's blocks, because each colour
        // change opens a block and a colour that comes back would count again.
        for (int row = 0; row < table.GetRowCount(); ++row)
            used += table.IsRowUsed(row) ? 1 : 0;
        line.Format("Number of Colours: %d", used);
        lines.push_back(line);
    }
    if (options.showColourChangeCount) {
        // Counted as the machine file counts them (DST's CO field): the
        // preview's colour blocks gave one more (two colours, one change),
        // so the sheet disagreed with the file it describes.
        line.Format("Colour Changes: %d", preview.GetColourChangeCount());
        lines.push_back(line);
    }
    if (options.showJumpCount) {
        line.Format("Number of Jumps: %d", preview.GetJumpCount());
        lines.push_back(line);
    }
    if (options.showDate)
        lines.push_back("Date: " + FormatDate(COleDateTime::GetCurrentTime(), FALSE));
    return lines;
}

} // namespace

int CountMachineWorksheetPages(const CMachineWorksheetOptions& options)
{
    // The design, with whatever shares its page, makes the first page. With all three parts
    // printed, separate pages for changes and information give 3, and no separate pages give 1.
    int count = options.printDesign ? 1 : 0;
    // The changes need a page of their own when asked for, or when there is no design page to
    // share.
    if (options.printColourChanges && (options.changesOnSeparatePage || !options.printDesign))
        count = options.printDesign ? 2 : 1;
    // Information adds a page when it is to stand apart or when nothing else has made one;
    // otherwise it shares.
    if (options.printInformation && (options.informationOnSeparatePage || count == 0))
        ++count;
    return count;
}

// Takes a page number from 1 and gives the parts on it as flags. Separate pages come first, the
// changes before the information, and the page with the design comes last: with everything
// separate, pages 1, 2 and 3 hold changes, information and design.
int PlanMachineWorksheetPage(const CMachineWorksheetOptions& options, int page)
{
    BOOL changes = options.printColourChanges;
    BOOL information = options.printInformation;
    if (options.changesOnSeparatePage && changes) {
        if (page == 1)
            return WORKSHEET_COLOUR_CHANGES;
        // The changes' page is behind us, so the pages are renumbered and 1 is again the first of
        // those left.
        --page;
        changes = FALSE;
    }
    if (options.informationOnSeparatePage && information) {
        if (page == 1)
            return WORKSHEET_INFORMATION;
        // The page number needs no counting down here, as nothing below reads it: what is left all
        // shares one page.
        information = FALSE;
    }
    return (changes ? WORKSHEET_COLOUR_CHANGES : 0) | (information ? WORKSHEET_INFORMATION : 0) |
           (options.printDesign ? WORKSHEET_DESIGN : 0);
}

RECT DrawDesignPicture(COutputDevice* device, const CMachineStitchPreview& preview, const RECT& area,
                       const CMachineWorksheetOptions& options)
{
    COLORREF colours[256];
    PaletteColours(colours);
    // A resolution of 0 or less means none was given, and the device's own is used. The true size
    // depends on it.
    const int resolution = options.resolution > 0 ? options.resolution : GetLogPixelsX(device->GetDC(), TRUE);
    // The design is drawn in palette colours whatever showTrueColours says; that option governs
    // the small pictures of the colour change list.
    preview.Draw(device, area, -1, TRUE, colours, TRUE, FabricCount(FALSE), resolution, options.stitchStyle == 1,
                 options.showGrid, options.showJumps);
    // Gives back the whole area, not the part that the picture covers.
    return area;
}

RECT DrawDesignInformation(COutputDevice* device, const CMachineStitchPreview& preview, const RECT& area,
                           BOOL alignTop, BOOL draw, const CMachineWorksheetOptions& options)
{
    CTavelDoc* document = GetActiveDocument();
    CDC* dc = device ? device->GetDC() : nullptr;
    // An empty rectangle, so a caller that takes its height gets 0.
    if (!dc)
        return RECT{area.left, area.top, area.left, area.top};
    // The table is filled only with a document; the colour count and the colour list are both read
    // from it.
    CColourKeyTable table(document, 0);
    if (document) {
        table.Build(TRUE, TRUE, FALSE);
        table.RemoveEmptyColumns(FALSE);
    }
    CTextGrid grid;
    const std::vector<CString> lines = InformationLines(preview, table, options);
    for (size_t row = 0; row < lines.size(); ++row)
        grid.SetCell((int)row, 0, lines[row]);
    // The list of colours stands beside the information lines, one column
    // per key column, one row per colour block under the column's title.
    if (options.showColourList && document)
        for (int c = 0; c < table.GetColumnCount(); ++c) {
            CString title;
            table.GetColumnTitle(&title, c);
            grid.SetCell(0, c + 2, title);
            for (int block = 0; block < preview.GetColourCount(); ++block) {
                // Key columns start at grid column 2, which leaves column 1 empty as a gap. Block
                // 0 goes in row 1, below the title. A block whose colour has no key row leaves its
                // row blank, so the rows below still match their blocks.
                const int row = KeyRowOfColour(table, preview.GetBlockColour(block));
                if (row >= 0)
                    grid.SetCell(block + 1, c + 2, table.GetText(row, c));
            }
        }
    CFontSelection font(dc, document, nullptr, -1, 0.0);
    const CRect bounds(area);
    // A block too tall for its area is set smaller, a fifth at a time.
    CRect needed = grid.Draw(device, bounds, TRUE, FALSE);
    // Ten steps at most, down to about a tenth of the size, so the loop ends even when the block
    // never fits. Up to 3 units too tall is let through.
    for (int i = 0; i < 10 && bounds.Height() + 3 < needed.Height(); ++i) {
        font.Rescale(0.8);
        needed = grid.Draw(device, bounds, TRUE, FALSE);
    }
    // With draw FALSE this only measures; RenderWorksheet does that first to learn the height to
    // set aside.
    const CRect used = grid.Draw(device, bounds, alignTop, draw);
    return RECT{used.left, used.top, used.right, used.bottom};
}

RECT DrawColourChangeList(COutputDevice* device, const CMachineStitchPreview& preview, const RECT& area,
                          BOOL fromTop, const CMachineWorksheetOptions& options)
{
    const int boxes = preview.GetColourCount();
    // Has to come before LineHeight, which measures the font the device then holds.
    CFontSelection listFont(device->GetDC(), RGB(0, 0, 0), kColourChangesFont, nullptr);
    const int h = LineHeight(device);
    // The text lines under each picture: swatch and description, and the thread usage when shown.
    // The loop over the boxes steps up by h once for each, so the two have to agree.
    const int lines = options.showThreadUsage ? 3 : 2;
    const int areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
    RECT bounds = preview.GetBounds();
    int boundsWidth = bounds.right - bounds.left, boundsHeight = bounds.bottom - bounds.top;
    // A design without an extent gets square pictures.
    if (boundsWidth < 1 || boundsHeight < 1)
        boundsWidth = boundsHeight = 100;
    // The picture grows, keeping the design's aspect, while six boxes fit
    // across and all of them fit in the area; then steps back once.
    int pictureWidth = 1, pictureHeight = 1;
    for (;;) {
        const int across = areaWidth / pictureWidth;
        // A box is its picture and its text lines; h is at least 1, so the divisor is never 0.
        const int down = areaHeight / (lines * h + pictureHeight);
        // In an area 1200 wide, 200 still gives six across and 201 only five, so the width ends at
        // 200 if the height allows it.
        if (across < 6 || across * down < boxes || pictureWidth > areaWidth || pictureHeight > areaHeight)
            break;
        // Grows whichever side lags behind the design's aspect: for bounds of 200 x 100 the sizes
        // run 1x1, 2x1, 2x2, 3x2, 4x2. The products are taken in 64 bits because bounds in
        // hundredths times pixels could overflow an int.
        if ((long long)boundsHeight * pictureWidth < (long long)boundsWidth * pictureHeight)
            ++pictureWidth;
        else
            ++pictureHeight;
    }
    pictureWidth = std::max(1, pictureWidth - 1);
    pictureHeight = std::max(1, pictureHeight - 1);
    const int boxWidth = pictureWidth, boxHeight = lines * h + pictureHeight;
    // Counted again from the final width, so it can be more than six when the height was the
    // limit.
    const int columns = std::max(1, areaWidth / boxWidth);
    // Rounded up: 13 boxes in 6 columns take 3 rows.
    const int rows = (boxes + columns - 1) / columns;
    RECT used = area;
    // The list keeps to the top or stands on the bottom of its area. In the second case the
    // returned top tells the caller how much room is left above it.
    if (fromTop)
        used.bottom = area.top + rows * boxHeight;
    else
        used.top = area.bottom - rows * boxHeight;
    CTavelDoc* document = GetActiveDocument();
    COLORREF colours[256];
    PaletteColours(colours);
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    for (int m = 0; m < boxes; ++m) {
        // Boxes follow one another by exactly their width and height, so neighbours share a frame
        // line.
        RECT box{used.left + (m % columns) * boxWidth, used.top + (m / columns) * boxHeight, 0, 0};
        box.right = box.left + boxWidth;
        box.bottom = box.top + boxHeight;
        CPen* old = device->SelectPen(&black);
        device->MoveTo(box.left, box.top);
        device->LineTo(box.right, box.top);
        device->LineTo(box.right, box.bottom);
        device->LineTo(box.left, box.bottom);
        device->LineTo(box.left, box.top);
        device->SelectPen(old);
        // Moves in by the frame's one pixel, so that fills and pictures do not paint over it.
        box.left += 1;
        box.top += 1;
        box.right -= 1;
        box.bottom -= 1;
        const int colour = preview.GetBlockColour(m);
        // The box is filled from the bottom up: usage, description, swatch. The picture gets what
        // remains above y.
        int y = box.bottom;
        if (options.showThreadUsage) {
            y -= h;
            FittedLine(device, box.left, box.right, y, h, FormatLength(preview.GetThreadLength(m, FabricCount(FALSE))));
        }
        y -= h;
        CString description;
        // The swatch shows the thread as the design's second chart gives it.
        COLORREF thread = colours[colour & 0xFF];
        // Colour 0, a colour past 255 or one without a palette entry keeps the display colour and
        // gets no description.
        if (document && colour > 0 && colour < 256)
            if (CPaletteColour* entry = GetActivePaletteColour(colour)) {
                entry->Describe(&description);
                thread = entry->GetChartRgb(document->GetSecondChartName());
            }
        FittedLine(device, box.left, box.right, y, h, description);
        y -= h;
        RECT swatch{box.left, y, box.right, y + h};
        if (options.showLayerStitchCounts) {
            // Swatch and count share the line: in a box 90 wide the swatch takes 30 and the count
            // 60.
            swatch.right = box.left + (box.right - box.left) / 3;
            CString count;
            count.Format("%d stitches", preview.GetBlockStitchCount(m));
            // Fitted to its two thirds of the box as the box's other lines
            // are to the whole: cut to the width, "3453 stitches" read
            // "3453 s" in a small box.
            FittedLine(device, swatch.right, box.right, y, h, count);
        }
        device->FillSolidRect(&swatch, thread);
        const RECT picture{box.left, box.top, box.right, y};
        // Fitted to the box and not at true size, so the resolution of 0 is not used. Only block m
        // is drawn, at its place in the whole design, and in black unless true colours are asked
        // for.
        preview.Draw(device, picture, m, options.showTrueColours, colours, FALSE, FabricCount(FALSE), 0,
                     options.stitchStyle == 1, FALSE, FALSE);
    }
    return used;
}

namespace {

void RenderWorksheet(COutputDevice* device, int page, const CMachineWorksheetOptions& options, RECT area)
{
    CTavelDoc* document = GetActiveDocument();
    if (!device || !document)
        return;
    // The sequence is generated again for every page, as nothing is kept between calls.
    CMachineStitchPreview preview;
    preview.Generate(document);
    const int h = LineHeight(device);
    area.top = DrawTitleLine(device, area.top, area.right - area.left, TRUE);
    area.bottom -= h;
    const int copyright = DrawCopyrightLine(device, 0, h, FALSE);
    area.bottom -= copyright;
    DrawCopyrightLine(device, area.bottom, h, TRUE);
    const int notes = DrawNotesBlock(device, 0, h, FALSE);
    area.bottom -= notes;
    DrawNotesBlock(device, area.bottom, h, TRUE);

    const int parts = PlanMachineWorksheetPage(options, page);
    // A part on its own page gets the whole area from the top and needs none of the sharing below.
    if (parts == WORKSHEET_COLOUR_CHANGES && options.changesOnSeparatePage) {
        DrawColourChangeList(device, preview, area, TRUE, options);
        return;
    }
    if (parts == WORKSHEET_INFORMATION && options.informationOnSeparatePage) {
        DrawDesignInformation(device, preview, area, TRUE, TRUE, options);
        return;
    }
    const BOOL changes = (parts & WORKSHEET_COLOUR_CHANGES) != 0;
    const BOOL information = (parts & WORKSHEET_INFORMATION) != 0;
    const BOOL design = (parts & WORKSHEET_DESIGN) != 0;
    int infoHeight = 0;
    if (information) {
        // Measured in three quarters of the height, so that a long block is set smaller and leaves
        // room for the other parts.
        const RECT measure{area.left, area.top, area.right, area.top + (area.bottom - area.top) * 3 / 4};
        const RECT used = DrawDesignInformation(device, preview, measure, TRUE, FALSE, options);
        infoHeight = used.bottom - used.top;
    }
    if (changes) {
        RECT list = area;
        // With all three parts the list gets half of what the information leaves: in a height of
        // 1000 with 200 of information it starts at 600. With information alone it gets everything
        // below that, and with the design alone the lower half.
        if (information && design)
            list.top = area.top + infoHeight + (area.bottom - area.top - infoHeight) / 2;
        else if (information)
            list.top = area.top + infoHeight;
        else if (design)
            list.top = area.top + (area.bottom - area.top) / 2;
        const BOOL alone = !information && !design;
        const RECT used = DrawColourChangeList(device, preview, list, alone, options);
        // A list that shares the page stands on the bottom, and the room it did not need goes back
        // to the parts above.
        if (!alone)
            area.bottom = used.top;
    }
    if (information) {
        if (design) {
            // The information stands directly above the list, in a band of the height measured
            // before. From the top the page then reads design, information, list.
            const RECT band{area.left, area.bottom - infoHeight, area.right, area.bottom};
            DrawDesignInformation(device, preview, band, TRUE, TRUE, options);
            area.bottom = band.top;
        } else {
            DrawDesignInformation(device, preview, area, TRUE, TRUE, options);
        }
    }
    // Drawn last because only now is the area cut down to what the other parts left.
    if (design)
        DrawDesignPicture(device, preview, area, options);
}

} // namespace

void RenderMachineWorksheetPage(COutputDevice* device, int page, const CMachineWorksheetOptions& options)
{
    if (!device || !device->GetDC())
        return;
    RenderWorksheet(device, page, options,
                    RECT{0, 0, GetPrintableWidth(device->GetDC()), GetPrintableHeight(device->GetDC())});
}

void RenderMachineWorksheetPage(COutputDevice* device, int page, const CPrintPageInfo& info)
{
    if (!device || !device->GetDC())
        return;
    // A preview draws on a screen bitmap scaled to the printer's page: the
    // page's own measures hold, not the bitmap's.
    // The page's margins hold even where the print borders are none.
    const RECT printable{info.leftMargin, info.topMargin, info.leftMargin + info.printableWidth,
                    info.topMargin + info.printableHeight};
    const RECT area = KeepInsidePageMargins(device->GetDC(), printable);
    // The origin moves to the area's corner, so the rectangle passed on starts at 0, 0 and still
    // lands inside the margins.
    SetPrintViewportOrg(device, CPoint(area.left, area.top));
    CMachineWorksheetOptions options = MachineWorksheetOptionsOf(GetActiveDocument());
    // MachineWorksheetOptionsOf does not set the resolution, so it is filled in here from the
    // page; the design's true size is worked out from it.
    options.resolution = info.resolutionX;
    RenderWorksheet(device, page, options, RECT{0, 0, area.right - area.left, area.bottom - area.top});
}

CMachineWorksheetOptions MachineWorksheetOptionsOf(CTavelDoc* document)
{
    CMachineWorksheetOptions options;
    // Without a document the options keep their defaults.
    if (!document)
        return options;
    const CMachinePrintOptions& machine = document->GetPrintSettings().GetMachinePrintOptions();
    options.changesOnSeparatePage = machine.GetChangesOnSeparatePage();
    options.printColourChanges = machine.GetPrintColourChanges();
    options.printDesign = machine.GetPrintDesign();
    options.designSize = machine.GetDesignSize();
    options.informationOnSeparatePage = machine.GetInfoOnSeparatePage();
    options.printInformation = machine.GetPrintInformation();
    options.showDate = machine.GetShowDate();
    options.showMachineFileName = machine.GetShowMachineFileName();
    options.showJumps = machine.GetShowJumps();
    options.showColourList = machine.GetShowColourList();
    options.showColourChangeCount = machine.GetShowColourChangeCount();
    options.showColourCount = machine.GetShowColourCount();
    options.showJumpCount = machine.GetShowJumpCount();
    options.showLayerStitchCounts = machine.GetShowLayerStitchCounts();
    options.showThreadUsage = machine.GetShowThreadUsage();
    options.showTotalStitchCount = machine.GetShowTotalStitchCount();
    options.stitchStyle = machine.GetStitchStyle();
    options.showTrueColours = machine.GetShowTrueColours();
    // The grid follows the document's general print options, not the machine ones that the rest
    // comes from.
    options.showGrid = document->GetPrintOptions().GetOption(1) != 0;
    return options;
}
