/*
 * Paints a stitch's working diagram from a table of marks and returns it as a bitmap file in
 * memory. DrawStitchDiagram finds the diagram by id, then hands its marks one by one to
 * DrawDiagramMark, which picks the canvas call by kind. The canvas is local to the call, so no
 * picture is kept between calls.
 */
#include "resources/pixel_canvas.h"
#include "resources/stitch_diagrams.h"

#include <cstdint>
#include <string>

namespace {

// The diagram's key: white paper, pale grey cell lines, red thread, black
// holes and navy numbers on white.
constexpr uint32_t kDiagramPaper = 0xFFFFFF;
constexpr uint32_t kDiagramCellLineColour = 0xC8C8C8;
// Colours are 0xRRGGBB, not the reversed order of a Windows COLORREF: here red is B0, green 1E and
// blue 32.
constexpr uint32_t kDiagramThreadColour = 0xB01E32;
constexpr uint32_t kDiagramHoleColour = 0x000000;
constexpr uint32_t kDiagramNumberColour = 0x000080;

// The number's digits, 5 x 7 each with a pixel between, inside a white box
// one pixel wider all round.
void DrawDiagramNumber(PixelCanvas& canvas, int left, int top, int number)
{
    const std::string digits = std::to_string(number);
    // Six pixels a digit plus one for the left edge: 12 gives a width of 13, with digits at left +
    // 1 and left + 7.
    const int width = 6 * (int)digits.size() + 1;
    canvas.Fill(left, top, left + width - 1, top + 8, kDiagramPaper);
    for (std::size_t i = 0; i < digits.size(); ++i)
        canvas.Glyph(digits[i], left + 1 + 6 * (int)i, top + 1, kDiagramNumberColour);
}

void DrawDiagramMark(PixelCanvas& canvas, const StitchDiagramMark& mark)
{
    switch (mark.kind) {
    case kDiagramCellLine: canvas.Line(mark.x0, mark.y0, mark.x1, mark.y1, kDiagramCellLineColour); break;
    case kDiagramThread: canvas.WideLine(mark.x0, mark.y0, mark.x1, mark.y1, mark.size, kDiagramThreadColour); break;
    case kDiagramKnot: canvas.Disc(mark.x0, mark.y0, mark.size, kDiagramThreadColour, true); break;
    case kDiagramHole: canvas.Disc(mark.x0, mark.y0, mark.size, kDiagramHoleColour); break;
    case kDiagramNumber: DrawDiagramNumber(canvas, mark.x0, mark.y0, mark.size); break;
    default: break;
    }
}

} // namespace

std::vector<unsigned char> DrawStitchDiagram(unsigned int id)
{
    for (std::size_t i = 0; i < kStitchDiagramCount; ++i) {
        const StitchDiagram& diagram = kStitchDiagrams[i];
        if (diagram.id != id)
            continue;
        PixelCanvas canvas(diagram.width, diagram.height, kDiagramPaper);
        // Marks are painted in table order, so a later one covers an earlier one where they meet.
        for (std::size_t k = 0; k < diagram.count; ++k)
            DrawDiagramMark(canvas, diagram.marks[k]);
        return canvas.EncodeBmp();
    }
    return {};
}
