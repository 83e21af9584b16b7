// The piece chart: made from the piece's outline as a knitting design,
// hidden for the piece's preview or in a window of its own where the user
// colours the piece; committed back into the piece's stored record when
// its window is saved or closed.
#include "chart/cell.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/clear_active_design.h"
#include "document/new_design.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "foundation/sunken_edge.h"
#include "foundation/view_settings.h"
#include "knitting/knit_garment.h"
#include "knitting/panels/garment_dialog_bar.h"
#include "knitting/panels/garment_panel.h"
#include "knitting/panels/garment_panel_mask.h"
#include "knitting/panels/garment_panel_set.h"
#include "lines/line_segment.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/view.h"
#include "platform/gdi/cdc.h"
#include "shell/tavel_app.h"

#include <algorithm>

namespace {

constexpr int kTagChartDesign = 183;

// The frame of the document's first view is brought to the front.
void BringToFront(CTavelDoc* document)
{
    POSITION position = document->GetFirstViewPosition();
    CView* view = position ? document->GetNextView(position) : nullptr;
    if (CFrameWnd* frame = view ? GetParentFrameOf(view) : nullptr)
        frame->ActivateFrame();
}

// The document that was active before a hidden chart was worked on is
// active again, quietly. Reading the chart's stored record showed the
// garment bar a knitting design meanwhile: the bar shows the garment
// again, whose style and measurements the designer panel edits.
void ReturnFromHiddenChart(CTavelDoc* previous)
{
    SetActiveDocument(previous, TRUE);
    UpdateGarmentDesignerBar();
}

} // namespace

void CGarmentPiece::RestoreChartRecord(CTavelDoc* chart)
{
    if (m_chartRecord.empty())
        return;
    CStream* stream = OpenStream(nullptr, 65, 0);
    if (!stream)
        return;
    WriteBytes(stream, m_chartRecord.data(), (int)m_chartRecord.size());
    RewindStream(stream);
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == kTagChartDesign)
            chart->ReadDesign(body, FALSE);
    });
    CloseStream(stream);
}

void CGarmentPiece::CreateChartFromPiece(BOOL show)
{
    CTavelDoc* owner = GetOwnerDocument();
    if (!owner)
        return;
    CTavelDoc* previous = GetActiveDocument();
    CTavelDoc* existing = m_chartDoc;
    // A hidden chart gives way to a window: it stays as the source of the
    // colour work until the new chart has it.
    CTavelDoc* source = existing;
    std::unique_ptr<CTavelDoc> replaced;
    if (existing && show && !m_chartKept) {
        replaced.reset(existing);
        existing->DetachFromGarmentPiece();
        m_chartDoc = existing = nullptr;
    }
    if (!m_needsRebuild && existing) {
        if (show)
            BringToFront(existing);
        existing->SetGarmentPieceOwner(owner);
        return;
    }
    m_needsRebuild = 0;
    // The chart's size (nothing for a piece beyond any garment).
    int w = 0, h = 0;
    {
        const CGarmentPanelMask sized(GetWidthInStitches(), GetHeightInRows());
        w = sized.GetWidth();
        h = sized.GetHeight();
    }

    // The old cells and mask, to carry the colour work over centred.
    const bool carry = source && m_chartShown;
    std::vector<CCell> oldCells;
    std::vector<unsigned char> oldInside;
    // Taken now: a kept chart is the source and is cleared below.
    std::vector<CLineSegment> oldLines;
    int oldWidth = 0, oldHeight = 0;
    if (carry) {
        const int lineCount = source->GetLineCount();
        for (int index = 0; index < lineCount; ++index) {
            CLineSegment line;
            if (source->GetLine(&line, index))
                oldLines.push_back(line);
        }
        oldWidth = source->GetWidth();
        oldHeight = source->GetHeight();
        oldCells.resize((size_t)oldWidth * (size_t)oldHeight);
        oldInside.resize(oldCells.size());
        for (int y = 0; y < oldHeight; ++y)
            for (int x = 0; x < oldWidth; ++x) {
                source->CopyCellAt(x, y, &oldCells[(size_t)y * oldWidth + x]);
                oldInside[(size_t)y * oldWidth + x] = source->CCellMask::IsNormal(x, y) ? 1 : 0;
            }
    }

    CTavelDoc* chart = existing;
    bool made = false;
    if (chart) {
        SetActiveDocument(chart, TRUE);
    } else if (show) {
        // The new window is a knitting design from the start; the next
        // New Design is a garment again.
        SetDefaultDesignType(2);
        NewDesignOfType(2);
        SetDefaultDesignType(0x800000);
        chart = GetActiveDocument();
        made = chart && chart != previous;
    } else {
        chart = new CTavelDoc(2, TRUE);
        SetActiveDocument(chart, TRUE);
        made = true;
    }
    if (!chart || (!made && !existing)) {
        ReturnFromHiddenChart(previous);
        return;
    }
    // The chart starts in the palette the current design template names.
    char palette[MAX_PATH] = "";
    GetNewDesignPaletteFile(palette);
    ClearActiveDesign(w, h, palette[0] ? palette : nullptr, !show);
    CKnitDefaults* defaults = GetKnitDefaults();
    chart->GetPrintSettings().SetFabricCountAcross(defaults->GetStitchesPerInch1());
    chart->GetPrintSettings().SetFabricCountDown(defaults->GetRowsPerInch1());
    // The cells outside the outline are taken out of the chart, the active
    // design, as the piece masks them.
    {
        CGarmentPanelMask mask(w, h);
        mask.MaskActiveDesignToo();
        DrawShapeIntoChart(mask);
    }
    // The main yarn: its place in a palette of its own thread chart when
    // the piece names one, else the first colour. A yarn whose chart is not
    // installed joins the palette the chart started with, in the colour it
    // carries.
    int mainColour = 1;
    if (defaults->GetColour1().HasDescription()) {
        mainColour = chart->SetPaletteFromChart(defaults->GetColour1());
        if (mainColour == 0)
            mainColour = std::max(chart->FindOrAddColour(defaults->GetColour1(), 0, TRUE), 1);
    }
    chart->SetPieceBackgroundColour(mainColour);
    const CCell mainYarn(mainColour);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (chart->CCellMask::IsNormal(x, y))
                chart->SetCellAt(x, y, mainYarn);
    if (made) {
        m_chartDoc = chart;
        m_chartKept = show;
    }
    if (carry) {
        chart->CopyColoursFrom(*source);
        const int ox = (w - oldWidth) / 2, oy = (h - oldHeight) / 2;
        for (int y = 0; y < oldHeight; ++y)
            for (int x = 0; x < oldWidth; ++x) {
                const int nx = x + ox, ny = y + oy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h || !oldInside[(size_t)y * oldWidth + x] ||
                    !chart->CCellMask::IsNormal(nx, ny))
                    continue;
                chart->SetCellAt(nx, ny, oldCells[(size_t)y * oldWidth + x]);
            }
        // Lines move with the cells, whole cells at a time.
        const CIntPoint shift(CellsToFixed(ox), CellsToFixed(oy));
        for (CLineSegment& line : oldLines) {
            line.SetStartFixed(line.GetStartFixed() + shift);
            line.SetEndFixed(line.GetEndFixed() + shift);
            chart->AddLine(line);
        }
    } else {
        RestoreChartRecord(chart);
    }
    // A chart in a window goes into the record when it is saved or closed;
    // a hidden one that carried the colour work over, when the garment is
    // saved.
    m_recordStale = carry && !m_chartKept;
    if (show) {
        m_chartShown = 1;
        BringToFront(chart);
    }
    chart->SetGarmentPieceOwner(owner);
    chart->SetChanged(FALSE);
    if (!show)
        ReturnFromHiddenChart(previous);
}

void CGarmentPiece::CommitChart()
{
    if (m_chartDoc && m_chartKept)
        SnapshotChart();
}

void CGarmentPiece::SnapshotChart()
{
    CStream* stream = OpenStream(nullptr, 65, 0);
    if (!stream)
        return;
    {
        CChunkWriter chunk(stream, kTagChartDesign);
        m_chartDoc->WriteDesign(stream);
    }
    WriteEndOfChunks(stream);
    const int length = GetStreamLength(stream);
    m_chartRecord.assign((size_t)std::max(length, 0), 0);
    RewindStream(stream);
    if (length > 0)
        ReadBytes(stream, m_chartRecord.data(), length);
    CloseStream(stream);
    m_recordStale = false;
}

void CGarmentPiece::ForgetChartDocument(CTavelDoc* chart)
{
    if (chart && chart == m_chartDoc) {
        m_chartDoc = nullptr;
        m_chartKept = FALSE;
        m_needsRebuild = 1;
    }
}

void CGarmentPiece::Paint(CDC* dc, int left, int top, int right, int bottom)
{
    if (!dc || !GetActiveDocument())
        return;
    SuspendRedraw(TRUE, FALSE);
    if (m_needsRebuild || !m_chartDoc)
        CreateChartFromPiece(FALSE);
    CTavelDoc* chart = m_chartDoc;
    if (chart) {
        dc->FillSolidRect(left, top, right - left, bottom - top, 0xCBFFFF);
        // The preview sits in a sunken frame, the chart inside it.
        DrawSunkenEdge(dc->GetSafeHdc(), RECT{left, top, right, bottom});
        ++left;
        ++top;
        --right;
        --bottom;
        const int w = chart->GetWidth(), h = chart->GetHeight();
        if (w > 0 && h > 0 && right > left && bottom > top) {
            // The cells keep their aspect, centred in the rectangle.
            const double scale = std::min((double)(right - left) / w, (double)(bottom - top) / h);
            const int x0 = left + (int)((right - left - scale * w) / 2), y0 = top + (int)((bottom - top - scale * h) / 2);
            COLORREF table[256];
            for (int i = 0; i < 256; ++i)
                table[i] = chart->GetColour("", i).GetChartRgb("");
            for (int y = 0; y < h; ++y) {
                const int py0 = y0 + (int)(y * scale), py1 = y0 + (int)((y + 1) * scale);
                if (py1 <= py0)
                    continue;
                int runStart = 0;
                COLORREF runColour = 0;
                bool runOpen = false;
                auto flush = [&](int end) {
                    if (runOpen) {
                        const int px0 = x0 + (int)(runStart * scale), px1 = x0 + (int)(end * scale);
                        if (px1 > px0)
                            dc->FillSolidRect(px0, py0, px1 - px0, py1 - py0, runColour);
                    }
                    runOpen = false;
                };
                for (int x = 0; x < w; ++x) {
                    CCell cell;
                    chart->CopyCellAt(x, y, &cell);
                    const bool inside = chart->CCellMask::IsNormal(x, y);
                    const COLORREF colour = inside ? table[cell.GetQuarter(0)] : (COLORREF)0xCBFFFF;
                    if (!runOpen || colour != runColour) {
                        flush(x);
                        runStart = x;
                        runColour = colour;
                        runOpen = true;
                    }
                }
                flush(w);
            }
        }
    }
    SuspendRedraw(FALSE, TRUE);
}
