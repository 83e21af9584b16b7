// Key symbols of annotations: a colour's sample in its box, on the colour
// of the area annotation under it.
#include "lines/symbol_annotation.h"

#include "chart/design.h"
#include "lines/annotation_set.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/printed_key.h"
#include "printing/output_device.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_settings.h"

#include <algorithm>

namespace {

// The largest square centred in the box, halves toward zero.
void MakeSquare(int& left, int& top, int& right, int& bottom)
{
    // The edges are changed in place, so a caller that still needs the full box must use it before
    // this call.
    const int w = right - left;
    const int h = bottom - top;
    if (w > h) {
        // In a 30 by 21 box the left edge moves in by 4 and the right edge ends 5 in: the odd unit
        // falls to the right.
        left += (w - h) / 2;
        right = left + h;
    } else {
        top += (h - w) / 2;
        bottom = top + w;
    }
}

} // namespace

void CSymbolAnnotation::Draw(COutputDevice* device, int cellWidth, int cellHeight, int originColumn,
                             int originRow) const
{
    // The margin is a twentieth of the box's height, in cells, and serves all four sides. A box 4
    // cells high gives 0.2, which is 2 units at 10 units a cell.
    const double m = (m_y2 - m_y1) * 0.05;
    // Adding 0.5 before the cast rounds a positive edge to the nearest unit.
    int left = (int)((m_x1 - originColumn + m) * cellWidth + 0.5);
    int top = (int)((m_y1 - originRow + m) * cellHeight + 0.5);
    int right = (int)((m_x2 - originColumn - m) * cellWidth + 0.5);
    int bottom = (int)((m_y2 - originRow - m) * cellHeight + 0.5);

    CDesign* design = GetActiveDesign();
    const COLORREF background = design ? design->GetAnnotations().GetSymbolBackground(*this) : RGB(255, 255, 255);
    const RECT box{left, top, right, bottom};
    // Filled before a branch below narrows the edges, so the colour covers the whole box and not
    // just the sample's part.
    device->FillSolidRect(&box, background);

    // The samples are the key's: knots and backstitches in the print
    // settings' backstitch style, crosses outlined as the key's are.
    if (m_kind == SYMBOL_KIND_CROSS) {
        MakeSquare(left, top, right, bottom);
        const int side = right - left;
        DrawKeyStitchSwatch(device, left, top, m_index, side, &background, background, FALSE, FALSE);
        const CPrintOptions* options = GetActivePrintSettings();
        if (options && options->GetOutlineSymbolsOnKey()) {
            CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
            CPen* oldPen = device->SelectPen(&pen);
            device->MoveTo(left, top);
            device->LineTo(left, bottom);
            device->LineTo(right, bottom);
            device->LineTo(right, top);
            device->LineTo(left, top);
            // The old pen goes back before the local one is destroyed, since a GDI pen must not be
            // deleted while selected.
            device->SelectPen(oldPen);
        }
    } else if (m_kind == SYMBOL_KIND_KNOT) {
        MakeSquare(left, top, right, bottom);
        DrawKeyKnotSwatch(device, POINT{(left + right) / 2, (top + bottom) / 2}, bottom - top, m_index,
                          IsBackstitchPrintPatterned(), IsBackstitchPrintColoured(), IsBackstitchPrintWhite());
    } else if (m_kind == SYMBOL_KIND_BACKSTITCH) {
        // Sixteen to one.
        const int w = right - left;
        // The height is scaled up instead of the width being divided, which keeps the comparison
        // exact. A box 100 by 20 gives 320, so the height shrinks: top moves down 6 and the line
        // is 6 high.
        const int h16 = (bottom - top) * 16;
        if (w < h16) {
            top += (h16 - w) / 32;
            bottom = top + w / 16;
        } else {
            // A box 100 by 4 gives 64, so the line keeps its height and loses 18 at each end.
            left += (w - h16) / 2;
            right = left + h16;
        }
        DrawKeyLineSwatch(device, RECT{left, top, right, bottom}, m_index, IsBackstitchPrintPatterned(),
                          IsBackstitchPrintColoured(), IsBackstitchPrintWhite());
    }
}
