#include "embroidery/machine_worksheet.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "embroidery/machine_stitch_preview.h"
#include "foundation/string_helpers.h"
#include "palette/palette_access.h"
#include "palette/palette_bar.h"
#include "palette/palette_colour.h"
#include "platform/base/date_time.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/printer_dc.h"
#include "printing/title_lines.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

int LineHeight(COutputDevice* device)
{
    TEXTMETRIC metrics{};
    device->GetTextMetrics(&metrics);
    CTavelDoc* document = GetActiveDocument();
    const double spacing = document ? document->GetPrintOptions().GetLineSpacing() : 1.0;
    return std::max(1, (int)((metrics.tmHeight + metrics.tmExternalLeading) * (spacing > 0 ? spacing : 1.0) + 0.5));
}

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
    while (text.GetLength() > 0 && device->GetTextExtent(text).cx > right - left)
        text = text.Left(text.GetLength() - 1);
    device->TextOut(left + (right - left - device->GetTextExtent(text).cx) / 2, y, text);
}

std::vector<CString> InformationLines(const CMachineStitchPreview& preview, const CMachineWorksheetOptions& options)
{
    std::vector<CString> lines;
    CTavelDoc* document = GetActiveDocument();
    CString line;
    if (options.showMachineFileName && document && !document->GetMachineOutputSettings().GetFileName().IsEmpty())
        lines.push_back("Filename: " + document->GetMachineOutputSettings().GetFileName());
    const double width = preview.GetWidthInches(FabricCount(FALSE));
    const double height = preview.GetHeightInches(FabricCount(TRUE));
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
        std::set<int> colours;
        for (int block = 0; block < preview.GetColourCount(); ++block)
            if (preview.GetBlockColour(block) > 0)
                colours.insert(preview.GetBlockColour(block));
        line.Format("Number of Colours: %d", (int)colours.size());
        lines.push_back(line);
    }
    if (options.showColourChangeCount) {
        line.Format("Colour Changes: %d", preview.GetColourCount());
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
    int count = options.printDesign ? 1 : 0;
    if (options.printColourChanges && (options.changesOnSeparatePage || !options.printDesign))
        count = options.printDesign ? 2 : 1;
    if (options.printInformation && (options.informationOnSeparatePage || count == 0))
        ++count;
    return count;
}

int PlanMachineWorksheetPage(const CMachineWorksheetOptions& options, int page)
{
    BOOL changes = options.printColourChanges;
    BOOL information = options.printInformation;
    if (options.changesOnSeparatePage && changes) {
        if (page == 1)
            return WORKSHEET_COLOUR_CHANGES;
        --page;
        changes = FALSE;
    }
    if (options.informationOnSeparatePage && information) {
        if (page == 1)
            return WORKSHEET_INFORMATION;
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
    preview.Draw(device, area, -1, TRUE, colours, TRUE, FabricCount(FALSE), GetLogPixelsX(device->GetDC(), TRUE),
                 options.stitchStyle == 1, options.showGrid, options.showJumps);
    return area;
}

RECT DrawDesignInformation(COutputDevice* device, const CMachineStitchPreview& preview, const RECT& area,
                           BOOL alignTop, BOOL draw, const CMachineWorksheetOptions& options)
{
    const std::vector<CString> lines = InformationLines(preview, options);
    const int h = LineHeight(device);
    const int height = (int)lines.size() * h;
    RECT used = area;
    if (alignTop)
        used.bottom = std::min(area.bottom, area.top + height);
    else
        used.top = std::max(area.top, area.bottom - height);
    if (draw) {
        int y = used.top;
        for (const CString& line : lines) {
            device->TextOut(used.left, y, line);
            y += h;
        }
    }
    return used;
}

RECT DrawColourChangeList(COutputDevice* device, const CMachineStitchPreview& preview, const RECT& area,
                          BOOL fromTop, const CMachineWorksheetOptions& options)
{
    const int boxes = preview.GetColourCount();
    const int h = LineHeight(device);
    const int lines = options.showThreadUsage ? 3 : 2;
    const int areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
    RECT bounds = preview.GetBounds();
    int boundsWidth = bounds.right - bounds.left, boundsHeight = bounds.bottom - bounds.top;
    if (boundsWidth < 1 || boundsHeight < 1)
        boundsWidth = boundsHeight = 100;
    // The picture grows, keeping the design's aspect, while six boxes fit
    // across and all of them fit in the area; then steps back once.
    int pictureWidth = 1, pictureHeight = 1;
    for (;;) {
        const int across = areaWidth / pictureWidth;
        const int down = areaHeight / (lines * h + pictureHeight);
        if (across < 6 || across * down < boxes || pictureWidth > areaWidth || pictureHeight > areaHeight)
            break;
        if ((long long)boundsHeight * pictureWidth < (long long)boundsWidth * pictureHeight)
            ++pictureWidth;
        else
            ++pictureHeight;
    }
    pictureWidth = std::max(1, pictureWidth - 1);
    pictureHeight = std::max(1, pictureHeight - 1);
    const int boxWidth = pictureWidth, boxHeight = lines * h + pictureHeight;
    const int columns = std::max(1, areaWidth / boxWidth);
    const int rows = (boxes + columns - 1) / columns;
    RECT used = area;
    if (fromTop)
        used.bottom = area.top + rows * boxHeight;
    else
        used.top = area.bottom - rows * boxHeight;
    CTavelDoc* document = GetActiveDocument();
    COLORREF colours[256];
    PaletteColours(colours);
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    for (int m = 0; m < boxes; ++m) {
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
        box.left += 1;
        box.top += 1;
        box.right -= 1;
        box.bottom -= 1;
        const int colour = preview.GetBlockColour(m);
        int y = box.bottom;
        if (options.showThreadUsage) {
            y -= h;
            CentredText(device, box.left, box.right, y, FormatLength(preview.GetThreadLength(m, FabricCount(FALSE))));
        }
        y -= h;
        CString description;
        if (document && colour > 0 && colour < 256)
            if (CPaletteColour* entry = GetActivePaletteColour(colour))
                entry->Describe(&description);
        CentredText(device, box.left, box.right, y, description);
        y -= h;
        RECT swatch{box.left, y, box.right, y + h};
        if (options.showLayerStitchCounts) {
            swatch.right = box.left + (box.right - box.left) / 3;
            CString count;
            count.Format("%d stitches", preview.GetBlockStitchCount(m));
            CentredText(device, swatch.right, box.right, y, count);
        }
        device->FillSolidRect(&swatch, colours[colour & 0xFF]);
        const RECT picture{box.left, box.top, box.right, y};
        preview.Draw(device, picture, m, options.showTrueColours, colours, FALSE, FabricCount(FALSE), 0,
                     options.stitchStyle == 1, FALSE, FALSE);
    }
    return used;
}

void RenderMachineWorksheetPage(COutputDevice* device, int page, const CMachineWorksheetOptions& options)
{
    CTavelDoc* document = GetActiveDocument();
    if (!device || !document)
        return;
    CMachineStitchPreview preview;
    preview.Generate(document);
    RECT area{0, 0, GetPrintableWidth(device->GetDC()), GetPrintableHeight(device->GetDC())};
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
        const RECT measure{area.left, area.top, area.right, area.top + (area.bottom - area.top) * 3 / 4};
        const RECT used = DrawDesignInformation(device, preview, measure, TRUE, FALSE, options);
        infoHeight = used.bottom - used.top;
    }
    if (changes) {
        RECT list = area;
        if (information && design)
            list.top = area.top + infoHeight + (area.bottom - area.top - infoHeight) / 2;
        else if (information)
            list.top = area.top + infoHeight;
        else if (design)
            list.top = area.top + (area.bottom - area.top) / 2;
        const BOOL alone = !information && !design;
        const RECT used = DrawColourChangeList(device, preview, list, alone, options);
        if (!alone)
            area.bottom = used.top;
    }
    if (information) {
        if (design) {
            const RECT band{area.left, area.bottom - infoHeight, area.right, area.bottom};
            DrawDesignInformation(device, preview, band, TRUE, TRUE, options);
            area.bottom = band.top;
        } else {
            DrawDesignInformation(device, preview, area, TRUE, TRUE, options);
        }
    }
    if (design)
        DrawDesignPicture(device, preview, area, options);
}
