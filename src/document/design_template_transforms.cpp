// The design template's aperture turned, scaled and snapped to the cell
// grid, and the template taken from or put onto the active design.
#include "document/design_template.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/points.h"
#include "lines/arrow_annotation.h"
#include "lines/line_editing.h"
#include "lines/line_segment.h"
#include "lines/outside_text_annotation.h"
#include "lines/symbol_annotation.h"
#include "lines/text_annotation.h"
#include "tools/orientation_transform.h"

#include <cmath>
#include <cstdlib>

namespace {

// The stored corners of an annotation, whatever its kind shows: outside
// texts answer their band from their own getters.
template <typename Annotation>
void ScaleStoredRect(Annotation& annotation, double scaleX, double scaleY)
{
    const CAnnotation& base = annotation;
    annotation.SetRect(base.CAnnotation::GetLeft() * scaleX, base.CAnnotation::GetTop() * scaleY,
                       base.CAnnotation::GetRight() * scaleX, base.CAnnotation::GetBottom() * scaleY);
}

// Copies every annotation of the four kinds a template holds, scaled, from
// one set into another; the number copied.
int CopyScaledItems(const CAnnotationSet& from, CAnnotationSet& to, double scaleX, double scaleY)
{
    int copied = 0;
    for (int i = 0; i < from.GetTextCount(); ++i, ++copied) {
        CTextAnnotation copy(*from.GetText(i));
        ScaleStoredRect(copy, scaleX, scaleY);
        to.AddText(copy);
    }
    for (int i = 0; i < from.GetOutsideTextCount(); ++i, ++copied) {
        COutsideTextAnnotation copy(*from.GetOutsideText(i));
        ScaleStoredRect(copy, scaleX, scaleY);
        to.AddOutsideText(copy);
    }
    for (int i = 0; i < from.GetArrowCount(); ++i, ++copied) {
        CArrowAnnotation copy(*from.GetArrow(i));
        ScaleStoredRect(copy, scaleX, scaleY);
        to.AddArrow(copy);
    }
    for (int i = 0; i < from.GetSymbolCount(); ++i, ++copied) {
        CSymbolAnnotation copy(*from.GetSymbol(i));
        ScaleStoredRect(copy, scaleX, scaleY);
        to.AddSymbol(copy);
    }
    return copied;
}

// The value at t on the segment from (t1, v1) to (t2, v2), in integer
// division measured from the end with the smaller t, so that both
// directions of a segment give the same steps.
int Interpolate(int t, int t1, int v1, int t2, int v2)
{
    if (t1 < t2)
        return (v2 - v1) * (t - t1) / (t2 - t1) + v1;
    return (v1 - v2) * (t - t2) / (t1 - t2) + v2;
}

} // namespace

void CDesignTemplate::MapAperture(const COrientationTransform& transform)
{
    std::vector<ApertureLine> mapped;
    mapped.reserve(m_aperture.size());
    for (const ApertureLine& line : m_aperture) {
        ApertureLine out;
        transform.TransformPosition(line.x1, line.y1, &out.x1, &out.y1);
        transform.TransformPosition(line.x2, line.y2, &out.x2, &out.y2);
        if (out.x1 != out.x2 || out.y1 != out.y2)
            mapped.push_back(out);
    }
    m_aperture = std::move(mapped);
}

void CDesignTemplate::RotateQuarterTurns(int orientation)
{
    const int w = m_width / 10, h = m_height / 10;
    int ox = 0, oy = 0;
    switch (orientation) {
    case 1: oy = w; break;
    case 2: ox = w; oy = h; break;
    case 3: ox = h; break;
    default: return;
    }
    COrientationTransform transform;
    transform.Set(0, 0, ox, oy, orientation, 1);
    MapAperture(transform);
}

void CDesignTemplate::TransformAperture(int widthCells, int heightCells, int orientation, double scale)
{
    const int w = widthCells ? (int)((widthCells * 100 + 100) / m_scaleX + 0.5) - 1 : 0;
    const int h = heightCells ? (int)((heightCells * 100 + 100) / m_scaleY + 0.5) - 1 : 0;
    COrientationTransform transform;
    transform.Set(0, 0, w, h, orientation, (int)scale);
    MapAperture(transform);
}

void CDesignTemplate::Reposition(int dxCells, int dyCells, int orientation, double scale)
{
    // The shift is taken as it is and rounded to the nearest hundredth.
    // Handing it over less one cell, as a turn's size is handed to
    // TransformAperture, would leave a move of one cell undone and turn a
    // move of none into a drift of a hundredth of an inch.
    const auto hundredths = [](int cells, double cellsPerInch) {
        return cellsPerInch > 0 ? (int)std::lround(cells * 100.0 / cellsPerInch) : 0;
    };
    COrientationTransform transform;
    transform.Set(0, 0, hundredths(dxCells, m_scaleX), hundredths(dyCells, m_scaleY), orientation, (int)scale);
    MapAperture(transform);
}

void CDesignTemplate::SnapApertureToGrid(double cellsPerInchX, double cellsPerInchY)
{
    auto toCells = [](int v, double c) { return (int)(v * c / 100 + 0.5); };
    auto toInches = [](int v, double c) { return (int)(v * 100 / c + 0.5); };
    std::vector<ApertureLine> pieces;
    auto addStep = [&](int x1, int y1, int x2, int y2) {
        // A diagonal step goes round the cell corner along its edges.
        if (std::abs(x2 - x1) == 1 && std::abs(y2 - y1) == 1) {
            pieces.push_back({x1, y1, x1, y2});
            pieces.push_back({x1, y2, x2, y2});
        } else {
            pieces.push_back({x1, y1, x2, y2});
        }
    };
    for (const ApertureLine& line : m_aperture) {
        const int x1 = toCells(line.x1, cellsPerInchX), y1 = toCells(line.y1, cellsPerInchY);
        const int x2 = toCells(line.x2, cellsPerInchX), y2 = toCells(line.y2, cellsPerInchY);
        if (x1 == x2 && y1 == y2)
            continue;
        const int dx = std::abs(x1 - x2), dy = std::abs(y1 - y2);
        if (dy < dx && dx > 1) {
            const int step = x2 > x1 ? 1 : -1;
            for (int x = x1; x != x2; x += step)
                addStep(x, Interpolate(x, x1, y1, x2, y2), x + step, Interpolate(x + step, x1, y1, x2, y2));
        } else if (dy < 2) {
            addStep(x1, y1, x2, y2);
        } else {
            const int step = y2 > y1 ? 1 : -1;
            for (int y = y1; y != y2; y += step)
                addStep(Interpolate(y, y1, x1, y2, x2), y, Interpolate(y + step, y1, x1, y2, x2), y + step);
        }
    }
    m_aperture.clear();
    for (const ApertureLine& piece : pieces) {
        ApertureLine back{toInches(piece.x1, cellsPerInchX), toInches(piece.y1, cellsPerInchY),
                          toInches(piece.x2, cellsPerInchX), toInches(piece.y2, cellsPerInchY)};
        if (back.x1 != back.x2 || back.y1 != back.y2)
            m_aperture.push_back(back);
    }
}

void CDesignTemplate::AddApertureAsLines(int cellsPerInch)
{
    CDoublePoint start, end;
    for (int i = 0; GetApertureLine(i, &start, &end, cellsPerInch); ++i)
        AddLineSymmetricDouble(start, end, 1, GetThickLineWidth(), FALSE, FALSE);
}

BOOL CDesignTemplate::CaptureFromActiveDesign()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return FALSE;
    const double across = document->GetPrintOptions().GetFabricCountAcross(TRUE);
    const double down = document->GetPrintOptions().GetFabricCountDown(TRUE);
    int taken = 0;
    CLineSegment line;
    for (int i = 0, n = document->GetLineCount(); i < n; ++i) {
        if (!document->GetLine(&line, i))
            continue;
        AddApertureLine(line.GetStart(), line.GetEnd(), across, down);
        ++taken;
    }
    taken += CopyScaledItems(document->GetAnnotations(), m_items, 100 / across, 100 / down);
    return taken ? TRUE : FALSE;
}

BOOL CDesignTemplate::ApplyItemsToActiveDesign()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return FALSE;
    // Items are in 1/100 inch; one scale serves both directions.
    const double scale = document->GetPrintOptions().GetFabricCountAcross(TRUE) / 100;
    return CopyScaledItems(m_items, document->GetAnnotations(), scale, scale) ? TRUE : FALSE;
}
