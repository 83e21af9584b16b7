#include "resources/toolbar_images.h"

#include "platform/framework/framework_ids.h"
#include "resources/pixel_canvas.h"
#include "resources/string_table.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Pictograms are designed on this grid and scaled to other button sizes.
constexpr int kDesignWidth = 16;
constexpr int kDesignHeight = 15;

constexpr uint32_t kFace = 0xC0C0C0;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kNavy = 0x000080;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kOlive = 0x808000;

// A button's design: the grid pictograms are drawn on, in the face colour.
class Canvas : public PixelCanvas {
public:
    Canvas() : PixelCanvas(kDesignWidth, kDesignHeight, kFace) {}

    // A window: white inside, a navy caption, a black frame.
    void Window(int left, int top, int right, int bottom)
    {
        Fill(left, top, right, bottom, kWhite);
        Fill(left, top, right, top + 1, kNavy);
        Box(left, top, right, bottom, kBlack);
    }
};

void Letter(Canvas& canvas, char letter, int left, int top, uint32_t colour)
{
    canvas.Glyph((char)std::toupper((unsigned char)letter), left, top, colour);
}

// Up to two letters naming the command: the initials of its tool tip
// ("Zoom In" -> "ZI", "Palette" -> "PA"), "?" without one.
std::string InitialsOf(UINT id)
{
    std::string tip;
    if (const char* text = FindResourceString(id)) {
        const char* newline = std::strrchr(text, '\n');
        tip = newline ? newline + 1 : text;
    }
    std::string initials;
    bool wordStart = true;
    for (char c : tip) {
        const bool drawable = std::isalnum((unsigned char)c) != 0;
        if (drawable && wordStart && initials.size() < 2)
            initials += c;
        wordStart = !drawable && c != '\'';
    }
    if (initials.size() == 1) {
        for (size_t i = 1; i < tip.size(); ++i) {
            if (std::isalnum((unsigned char)tip[i])) {
                initials += tip[i];
                break;
            }
        }
    }
    return initials.empty() ? "?" : initials;
}

void DrawLetters(Canvas& canvas, const std::string& letters)
{
    const int width = (int)letters.size() * 6 - 1;
    int left = (kDesignWidth - width) / 2;
    for (char letter : letters) {
        Letter(canvas, letter, left, 4, kBlack);
        left += 6;
    }
}

void DrawPage(Canvas& canvas)
{
    canvas.Fill(3, 1, 12, 13, kWhite);
    canvas.Line(3, 1, 9, 1, kBlack);
    canvas.Line(3, 1, 3, 13, kBlack);
    canvas.Line(3, 13, 12, 13, kBlack);
    canvas.Line(12, 4, 12, 13, kBlack);
    // The folded corner.
    canvas.Fill(10, 1, 12, 3, kFace);
    canvas.Line(9, 1, 12, 4, kBlack);
    canvas.Line(9, 1, 9, 4, kBlack);
    canvas.Line(9, 4, 12, 4, kBlack);
}

void DrawFolder(Canvas& canvas)
{
    canvas.Fill(1, 4, 13, 12, kOlive);
    canvas.Fill(2, 3, 6, 3, kOlive);
    canvas.Box(1, 4, 13, 12, kBlack);
    canvas.Line(2, 3, 6, 3, kBlack);
    // The open front, tilted.
    canvas.Fill(3, 7, 14, 12, kYellow);
    canvas.Line(3, 7, 15, 7, kBlack);
    canvas.Line(3, 7, 1, 12, kBlack);
    canvas.Line(15, 7, 13, 12, kBlack);
}

void DrawDisk(Canvas& canvas)
{
    canvas.Fill(2, 1, 13, 13, kNavy);
    canvas.Fill(4, 1, 11, 6, kWhite);
    canvas.Fill(5, 9, 10, 13, kGrey);
    canvas.Box(2, 1, 13, 13, kBlack);
}

void DrawPrinter(Canvas& canvas)
{
    canvas.Fill(4, 1, 11, 6, kWhite);
    canvas.Box(4, 1, 11, 6, kBlack);
    canvas.Fill(1, 6, 14, 11, kGrey);
    canvas.Box(1, 6, 14, 11, kBlack);
    canvas.Fill(4, 10, 11, 13, kWhite);
    canvas.Box(4, 10, 11, 13, kBlack);
    canvas.Dot(12, 8, kYellow);
}

void DrawScissors(Canvas& canvas)
{
    canvas.Line(4, 1, 9, 9, kBlack);
    canvas.Line(11, 1, 6, 9, kBlack);
    canvas.Box(2, 9, 6, 13, kNavy);
    canvas.Box(9, 9, 13, 13, kNavy);
}

void DrawTwoPages(Canvas& canvas)
{
    canvas.Fill(1, 1, 8, 9, kWhite);
    canvas.Box(1, 1, 8, 9, kBlack);
    canvas.Fill(6, 5, 14, 13, kWhite);
    canvas.Box(6, 5, 14, 13, kBlack);
    for (int y = 7; y <= 11; y += 2)
        canvas.Line(8, y, 12, y, kNavy);
}

void DrawClipboard(Canvas& canvas)
{
    canvas.Fill(1, 2, 10, 13, kOlive);
    canvas.Box(1, 2, 10, 13, kBlack);
    canvas.Fill(4, 1, 7, 3, kGrey);
    canvas.Fill(7, 6, 14, 13, kWhite);
    canvas.Box(7, 6, 14, 13, kBlack);
}

void DrawCascade(Canvas& canvas)
{
    canvas.Window(1, 1, 9, 8);
    canvas.Window(6, 6, 14, 13);
}

void DrawTileHorizontal(Canvas& canvas)
{
    canvas.Window(1, 1, 14, 6);
    canvas.Window(1, 8, 14, 13);
}

void DrawTileVertical(Canvas& canvas)
{
    canvas.Window(1, 1, 7, 13);
    canvas.Window(8, 1, 14, 13);
}

// A stitch pictogram's line: two pixels wide, as thread reads at this size.
void Thread(Canvas& canvas, int x0, int y0, int x1, int y1, uint32_t colour = kNavy)
{
    canvas.Line(x0, y0, x1, y1, colour);
    canvas.Line(x0 + 1, y0, x1 + 1, y1, colour);
}

void Disc(Canvas& canvas, int cx, int cy, int radius, uint32_t colour, bool ringOnly = false)
{
    canvas.Disc(cx, cy, radius, colour, ringOnly);
}

// A lace pin seen from above: a 2 x 2 black head.
void Pin(Canvas& canvas, int x, int y)
{
    canvas.Fill(x, y, x + 1, y + 1, kBlack);
}

// One chart cell (and, split, four) in the grid's grey.
void DrawCell(Canvas& canvas, bool quartered = false)
{
    canvas.Box(2, 1, 13, 12, kGrey);
    if (quartered) {
        canvas.Line(7, 1, 7, 12, kGrey);
        canvas.Line(2, 6, 13, 6, kGrey);
    }
}

// Undo: an arrow that comes back round to the left; redo is its mirror
// image.
void DrawUndo(Canvas& canvas, bool redo)
{
    Canvas hook;
    // The right half of a two-pixel ring, open to the left.
    Canvas ring;
    Disc(ring, 8, 8, 4, kNavy, true);
    Disc(ring, 8, 8, 3, kNavy, true);
    for (int y = 0; y < kDesignHeight; ++y)
        for (int x = 8; x < kDesignWidth; ++x)
            if (ring.At(x, y) != kFace)
                hook.Dot(x, y, kNavy);
    hook.Fill(5, 4, 8, 5, kNavy);
    hook.Fill(5, 11, 8, 12, kNavy);
    // The head, pointing left.
    for (int i = 0; i < 4; ++i)
        hook.Line(1 + i, 4 - i, 1 + i, 5 + i, kNavy);
    for (int y = 0; y < kDesignHeight; ++y)
        for (int x = 0; x < kDesignWidth; ++x)
            if (hook.At(x, y) != kFace)
                canvas.Dot(redo ? kDesignWidth - 1 - x : x, y, hook.At(x, y));
}

void DrawBucket(Canvas& canvas, bool upToLine)
{
    canvas.Fill(3, 7, 10, 12, kNavy);
    canvas.Line(2, 6, 11, 6, kBlack);
    canvas.Line(2, 6, 3, 13, kBlack);
    canvas.Line(11, 6, 10, 13, kBlack);
    canvas.Line(3, 13, 10, 13, kBlack);
    canvas.Line(4, 6, 5, 2, kBlack);
    canvas.Line(9, 6, 8, 2, kBlack);
    canvas.Line(5, 2, 8, 2, kBlack);
    canvas.Fill(12, 8, 12, 11, kNavy);
    if (upToLine)
        canvas.Line(14, 1, 14, 13, kBlack);
}

void DrawMagnifier(Canvas& canvas, int sign)
{
    Disc(canvas, 6, 6, 4, kWhite);
    Disc(canvas, 6, 6, 4, kBlack, true);
    Thread(canvas, 9, 9, 12, 12, kBlack);
    canvas.Line(4, 6, 8, 6, kBlack);
    if (sign > 0)
        canvas.Line(6, 4, 6, 8, kBlack);
}

void DrawKnitStitch(Canvas& canvas)
{
    Thread(canvas, 2, 3, 6, 11);
    Thread(canvas, 11, 3, 7, 11);
}

// The threads of a quarter mask, one nibble per quarter (top left, top
// right, bottom right, bottom left), each from its corner to the centre.
void DrawQuarterMask(Canvas& canvas, unsigned mask)
{
    DrawCell(canvas, true);
    static const int corners[4][2] = {{3, 2}, {11, 2}, {11, 11}, {3, 11}};
    for (int quarter = 0; quarter < 4; ++quarter)
        if (mask & (0xFu << (4 * quarter)))
            Thread(canvas, corners[quarter][0], corners[quarter][1], 7, 6);
}

// A mouse pointer in the lower right: the tool picks the quarters under it.
void DrawPointer(Canvas& canvas)
{
    for (int i = 0; i < 5; ++i)
        canvas.Line(9, 7 + i, 9 + i, 7 + i, kBlack);
    canvas.Line(11, 11, 13, 13, kBlack);
}

enum class LineReach { Full, Half, Anywhere };

// A line stitch on the grid: full-length lines join grid points, half-length
// ones stop midway along the cells, lines placed anywhere cross the cells
// freely; double lines are drawn twice as thick.
void DrawLineStitch(Canvas& canvas, LineReach reach, bool thick, uint32_t colour)
{
    DrawCell(canvas, reach != LineReach::Anywhere);
    auto draw = [&](int x0, int y0, int x1, int y1) {
        if (thick)
            Thread(canvas, x0, y0, x1, y1, colour);
        else
            canvas.Line(x0, y0, x1, y1, colour);
    };
    switch (reach) {
    case LineReach::Full:
        draw(2, 12, 7, 6);
        draw(7, 6, 13, 6);
        break;
    case LineReach::Half:
        draw(4, 9, 7, 6);
        draw(7, 6, 10, 6);
        break;
    case LineReach::Anywhere:
        draw(3, 10, 12, 3);
        break;
    }
}

void DrawLayerNumber(Canvas& canvas, int layer)
{
    DrawLetters(canvas, std::to_string(layer));
    canvas.Line(1, 13, 14, 13, kGrey);
}

// Pictograms of the stitch tools; false for ids that have none.
bool DrawStitchPicture(Canvas& canvas, UINT id)
{
    switch (id) {
    case 4389: // full stitch
        DrawCell(canvas);
        Thread(canvas, 3, 11, 11, 2);
        Thread(canvas, 3, 2, 11, 11);
        return true;
    // Parts of a cross: quarters, halves and three quarters by the
    // quarters they cover, and the tools that take the quarters under the
    // mouse.
    case 4401: DrawQuarterMask(canvas, 0x0001); return true;
    case 4402: DrawQuarterMask(canvas, 0x0010); return true;
    case 4400: DrawQuarterMask(canvas, 0x0100); return true;
    case 4406: DrawQuarterMask(canvas, 0x1000); return true;
    case 4399: DrawQuarterMask(canvas, 0x0011); return true;
    case 4403: DrawQuarterMask(canvas, 0x0110); return true;
    case 4404: DrawQuarterMask(canvas, 0x1100); return true;
    case 4405: DrawQuarterMask(canvas, 0x1001); return true;
    case 4407: DrawQuarterMask(canvas, 0x1010); return true;
    case 4408: DrawQuarterMask(canvas, 0x0101); return true;
    case 4395: DrawQuarterMask(canvas, 0x1011); return true;
    case 4396: DrawQuarterMask(canvas, 0x0111); return true;
    case 4397: DrawQuarterMask(canvas, 0x1110); return true;
    case 4398: DrawQuarterMask(canvas, 0x1101); return true;
    case 4137: // quarter stitches
        DrawQuarterMask(canvas, 0x0001);
        DrawPointer(canvas);
        return true;
    case 4234: // three quarter stitches
        DrawQuarterMask(canvas, 0x1011);
        DrawPointer(canvas);
        return true;
    case 4439: // three quarter stitches, sprayed
        DrawQuarterMask(canvas, 0x1011);
        for (auto [x, y] : {std::pair{10, 9}, {12, 8}, {13, 11}, {11, 12}, {9, 12}, {13, 13}})
            canvas.Dot(x, y, kBlack);
        return true;
    // Stitches over one fabric thread, in the top-left quarter.
    case 4411:
        DrawCell(canvas, true);
        canvas.Line(3, 2, 6, 5, kNavy);
        canvas.Line(6, 2, 3, 5, kNavy);
        return true;
    case 4412:
        DrawCell(canvas, true);
        canvas.Line(3, 5, 6, 2, kNavy);
        return true;
    case 4416:
        DrawCell(canvas, true);
        canvas.Line(3, 2, 6, 5, kNavy);
        return true;
    case 4414: // vertical half stitch
        DrawCell(canvas);
        Thread(canvas, 7, 2, 7, 11);
        return true;
    case 4417: // horizontal half stitch
        DrawCell(canvas);
        canvas.Fill(3, 6, 12, 7, kNavy);
        return true;
    // Backstitch in black, embroidery lines in navy, template lines in olive.
    case 4390: DrawLineStitch(canvas, LineReach::Full, false, kBlack); return true;
    case 4391: DrawLineStitch(canvas, LineReach::Half, false, kBlack); return true;
    case 4392: DrawLineStitch(canvas, LineReach::Full, true, kBlack); return true;
    case 4393: DrawLineStitch(canvas, LineReach::Half, true, kBlack); return true;
    case 4181: DrawLineStitch(canvas, LineReach::Anywhere, false, kBlack); return true;
    case 4182: DrawLineStitch(canvas, LineReach::Anywhere, true, kBlack); return true;
    case 4186: DrawLineStitch(canvas, LineReach::Full, false, kNavy); return true;
    case 4187: DrawLineStitch(canvas, LineReach::Half, false, kNavy); return true;
    case 4188: DrawLineStitch(canvas, LineReach::Anywhere, false, kNavy); return true;
    case 4189: DrawLineStitch(canvas, LineReach::Full, true, kNavy); return true;
    case 4190: DrawLineStitch(canvas, LineReach::Half, true, kNavy); return true;
    case 4191: DrawLineStitch(canvas, LineReach::Anywhere, true, kNavy); return true;
    case 4425: DrawLineStitch(canvas, LineReach::Full, true, kOlive); return true;
    case 4424: DrawLineStitch(canvas, LineReach::Anywhere, true, kOlive); return true;
    case 4394: // French knots on the grid points
        DrawCell(canvas, true);
        Disc(canvas, 7, 6, 2, kNavy);
        return true;
    case 4332: // French knots at half spacing
        DrawCell(canvas, true);
        Disc(canvas, 4, 9, 1, kNavy);
        Disc(canvas, 10, 3, 1, kNavy);
        Disc(canvas, 7, 6, 1, kNavy);
        return true;
    case 4138: // set area: a dashed frame round the area
        for (int x = 2; x <= 13; x += 2) {
            canvas.Dot(x, 2, kBlack);
            canvas.Dot(x, 12, kBlack);
        }
        for (int y = 2; y <= 12; y += 2) {
            canvas.Dot(2, y, kBlack);
            canvas.Dot(13, y, kBlack);
        }
        canvas.Fill(5, 5, 10, 9, kNavy);
        return true;
    case 4230: // beads
        Disc(canvas, 7, 7, 5, kNavy);
        canvas.Fill(5, 4, 6, 5, kWhite);
        return true;
    case 4219: DrawKnitStitch(canvas); return true;
    case 4509: // purl stitch: the bump of a purled loop
        canvas.Line(2, 10, 5, 5, kNavy);
        canvas.Line(5, 5, 10, 5, kNavy);
        canvas.Line(10, 5, 13, 10, kNavy);
        canvas.Line(2, 11, 5, 6, kNavy);
        canvas.Line(5, 6, 10, 6, kNavy);
        canvas.Line(10, 6, 13, 11, kNavy);
        return true;
    case 4521: // satin stitch: a close zigzag filling a band
        for (int x = 2; x < 13; x += 2) {
            canvas.Line(x, 3, x + 1, 12, kNavy);
            canvas.Line(x + 1, 12, x + 2, 3, kNavy);
        }
        return true;
    case 4233: // crochet: a chain of loops
        Disc(canvas, 4, 7, 3, kNavy, true);
        Disc(canvas, 10, 7, 3, kNavy, true);
        return true;
    case 4284: // lace pins
        Pin(canvas, 2, 2);
        Pin(canvas, 12, 2);
        Pin(canvas, 7, 6);
        Pin(canvas, 2, 11);
        Pin(canvas, 12, 11);
        return true;
    case 4285: // cloth stitch: threads crossing between pins
        canvas.Line(2, 2, 13, 12, kNavy);
        canvas.Line(2, 5, 10, 12, kNavy);
        canvas.Line(13, 2, 2, 12, kNavy);
        canvas.Line(13, 5, 5, 12, kNavy);
        Pin(canvas, 7, 1);
        return true;
    case 4286: // gimp: a thick wavy thread
        Thread(canvas, 1, 10, 4, 5);
        Thread(canvas, 4, 5, 8, 10);
        Thread(canvas, 8, 10, 12, 5);
        Thread(canvas, 12, 5, 14, 8);
        canvas.Line(1, 11, 4, 6, kNavy);
        canvas.Line(4, 6, 8, 11, kNavy);
        canvas.Line(8, 11, 12, 6, kNavy);
        return true;
    case 4287: // fan: threads fanning out from a pin
        for (int x = 3; x <= 13; x += 5)
            canvas.Line(2, 12, x, 2, kNavy);
        canvas.Line(2, 12, 13, 7, kNavy);
        canvas.Line(2, 12, 13, 12, kNavy);
        Pin(canvas, 1, 11);
        return true;
    case 4288: // rose ground: four pins round a crossing
        canvas.Line(7, 2, 12, 7, kNavy);
        canvas.Line(12, 7, 7, 12, kNavy);
        canvas.Line(7, 12, 2, 7, kNavy);
        canvas.Line(2, 7, 7, 2, kNavy);
        canvas.Line(4, 4, 10, 10, kNavy);
        canvas.Line(10, 4, 4, 10, kNavy);
        Pin(canvas, 7, 1);
        Pin(canvas, 12, 6);
        Pin(canvas, 6, 12);
        Pin(canvas, 1, 7);
        return true;
    case 4294: // spider: legs from a round body
        canvas.Line(1, 1, 13, 13, kNavy);
        canvas.Line(13, 1, 1, 13, kNavy);
        canvas.Line(7, 1, 7, 13, kNavy);
        canvas.Line(1, 7, 13, 7, kNavy);
        Disc(canvas, 7, 7, 2, kNavy);
        return true;
    case 4418: // leaf
        for (int y = 2; y <= 12; ++y) {
            const int halfWidth = y <= 7 ? (y - 2) * 4 / 5 : (12 - y) * 4 / 5;
            canvas.Fill(7 - halfWidth, y, 7 + halfWidth, y, kNavy);
        }
        canvas.Line(7, 1, 7, 13, kBlack);
        return true;
    case 4419: // tally: a woven block between two pins
        canvas.Fill(5, 3, 9, 11, kNavy);
        canvas.Line(5, 3, 5, 3, kFace);
        canvas.Line(9, 3, 9, 3, kFace);
        canvas.Line(5, 11, 5, 11, kFace);
        canvas.Line(9, 11, 9, 11, kFace);
        Pin(canvas, 6, 0);
        Pin(canvas, 6, 13);
        return true;
    case 4420: // single pin line
        canvas.Line(1, 7, 14, 7, kNavy);
        for (int x = 1; x <= 13; x += 5)
            Pin(canvas, x, 6);
        return true;
    case 4421: // double pin line
    case 4422: // double pin line with gimp
        for (int y : {4, 9}) {
            canvas.Line(1, y, 14, y, kNavy);
            for (int x = 1; x <= 13; x += 5)
                Pin(canvas, x, y - 1);
        }
        if (id == 4422)
            canvas.Fill(1, 12, 14, 13, kNavy);
        return true;
    case 4510: // anywhere long stitch
        Thread(canvas, 1, 11, 13, 4);
        return true;
    case 4511: // vertical long stitch
        canvas.Fill(7, 1, 8, 13, kNavy);
        return true;
    case 4512: // horizontal long stitch
        canvas.Fill(1, 6, 14, 7, kNavy);
        return true;
    case 4540: // forward diagonal long stitch
        Thread(canvas, 1, 13, 13, 1);
        return true;
    case 4541: // backward diagonal long stitch
        Thread(canvas, 1, 1, 13, 13);
        return true;
    case 4542: // break or join long stitch
        canvas.Fill(1, 6, 6, 7, kNavy);
        canvas.Fill(9, 6, 14, 7, kNavy);
        canvas.Line(7, 3, 7, 10, kBlack);
        canvas.Line(8, 3, 8, 10, kBlack);
        return true;
    default:
        break;
    }
    if (id >= 4202 && id <= 4217) { // add to layer 1 .. 16
        DrawLayerNumber(canvas, (int)id - 4201);
        return true;
    }
    return false;
}

// An arrow from one point to another with a head of three pixels at its
// end; the directions are the eight of the compass.
void Arrow(Canvas& canvas, int x0, int y0, int x1, int y1, uint32_t colour = kNavy)
{
    canvas.Line(x0, y0, x1, y1, colour);
    const int dx = (x1 > x0) - (x1 < x0), dy = (y1 > y0) - (y1 < y0);
    for (int i = 1; i <= 3; ++i) {
        if (dx == 0) {
            canvas.Line(x1 - i, y1 - dy * i, x1 + i, y1 - dy * i, colour);
        } else if (dy == 0) {
            canvas.Line(x1 - dx * i, y1 - i, x1 - dx * i, y1 + i, colour);
        } else {
            canvas.Dot(x1 - dx * i, y1, colour);
            canvas.Dot(x1, y1 - dy * i, colour);
        }
    }
}

// A letter drawn as a printed glyph on a page or a label.
void TextMark(Canvas& canvas, char letter, int left, int top, uint32_t colour = kBlack)
{
    Letter(canvas, letter, left, top, colour);
    Letter(canvas, letter, left + 1, top, colour);
}

// A small motif: a heart.
void Heart(Canvas& canvas, int left, int top, uint32_t colour)
{
    Disc(canvas, left + 2, top + 2, 2, colour);
    Disc(canvas, left + 6, top + 2, 2, colour);
    for (int i = 0; i < 5; ++i)
        canvas.Line(left + i, top + 3 + i, left + 8 - i, top + 3 + i, colour);
}

// A border: a frame of alternating cells round the edge.
void BorderFrame(Canvas& canvas, uint32_t colour)
{
    for (int i = 1; i <= 13; i += 2) {
        canvas.Fill(i, 1, i, 2, colour);
        canvas.Fill(i, 12, i, 13, colour);
        canvas.Fill(1, i, 2, i, colour);
        canvas.Fill(13, i, 14, i, colour);
    }
}

// A page with lines of text.
void TextPage(Canvas& canvas)
{
    DrawPage(canvas);
    for (int y = 6; y <= 11; y += 2)
        canvas.Line(5, y, 10, y, kGrey);
}

// A page-turn symbol: a bar and one or two heads, for the page bar.
void PageStep(Canvas& canvas, int direction, bool toEnd)
{
    const int tip = direction > 0 ? 11 : 4;
    for (int i = 0; i < 5; ++i)
        canvas.Line(tip - direction * i, 7 - i, tip - direction * i, 7 + i, kNavy);
    if (toEnd)
        canvas.Fill(direction > 0 ? 12 : 2, 2, direction > 0 ? 13 : 3, 12, kBlack);
}

// The pictures of the commands that are neither files, clipboard, windows
// nor stitches; FALSE for a command without one.
bool DrawCommandPicture(Canvas& canvas, UINT id)
{
    switch (id) {
    case 4003: // save as: the disk and a pen
        DrawDisk(canvas);
        canvas.Line(9, 14, 15, 8, kYellow);
        canvas.Line(10, 14, 15, 9, kBlack);
        return true;
    case 4004: // save all: two disks
        canvas.Fill(5, 0, 15, 9, kNavy);
        canvas.Box(5, 0, 15, 9, kBlack);
        canvas.Fill(0, 5, 10, 14, kNavy);
        canvas.Fill(2, 5, 8, 8, kWhite);
        canvas.Box(0, 5, 10, 14, kBlack);
        return true;
    case 4007: // symbols and threads: a symbol beside a skein
        canvas.Box(1, 1, 7, 7, kBlack);
        canvas.Line(2, 2, 6, 6, kBlack);
        canvas.Line(6, 2, 2, 6, kBlack);
        canvas.Fill(8, 8, 14, 12, kNavy);
        canvas.Line(8, 10, 14, 10, kWhite);
        return true;
    case 4011: // move: arrows four ways
        Arrow(canvas, 7, 7, 7, 1);
        Arrow(canvas, 7, 7, 7, 13);
        Arrow(canvas, 7, 7, 1, 7);
        Arrow(canvas, 7, 7, 13, 7);
        return true;
    case 4023: // poly line
        canvas.Line(1, 12, 5, 3, kBlack);
        canvas.Line(5, 3, 10, 10, kBlack);
        canvas.Line(10, 10, 14, 2, kBlack);
        return true;
    case 4025: canvas.Box(2, 2, 13, 12, kBlack); return true;
    case 4027: Disc(canvas, 7, 7, 6, kBlack, true); return true;
    case 4035: // save motif
        Heart(canvas, 0, 0, kNavy);
        canvas.Fill(8, 7, 15, 14, kNavy);
        canvas.Fill(10, 7, 13, 9, kWhite);
        return true;
    case 4055: // define colour: a palette of three colours
        canvas.Fill(1, 1, 6, 6, 0xFF0000);
        canvas.Fill(8, 1, 13, 6, 0x00C000);
        canvas.Fill(4, 8, 9, 13, 0x0000FF);
        return true;
    case 4056: // select colour: a swatch and the pointer
        canvas.Fill(1, 1, 9, 9, 0xFF0000);
        canvas.Box(1, 1, 9, 9, kBlack);
        Arrow(canvas, 14, 14, 8, 8, kBlack);
        return true;
    case 4063: // remove unused colours: a swatch struck out
        canvas.Fill(3, 3, 11, 11, 0x00C000);
        canvas.Line(1, 1, 14, 13, 0xFF0000);
        canvas.Line(2, 1, 15, 13, 0xFF0000);
        return true;
    case 4064: // fabric colours: a piece of even-weave
        canvas.Fill(1, 1, 14, 13, 0xF0E0C0);
        for (int i = 1; i <= 13; i += 3) {
            canvas.Line(i, 1, i, 13, kGrey);
            canvas.Line(1, i, 14, i, kGrey);
        }
        return true;
    case 4070: // close: the window crossed
        canvas.Window(1, 1, 14, 13);
        canvas.Line(4, 5, 11, 11, kBlack);
        canvas.Line(11, 5, 4, 11, kBlack);
        return true;
    case 4071: // close all
        canvas.Window(0, 0, 9, 8);
        canvas.Window(5, 5, 15, 14);
        canvas.Line(7, 8, 13, 12, kBlack);
        canvas.Line(13, 8, 7, 12, kBlack);
        return true;
    case 4072: // help: the pointer and a question mark
        Arrow(canvas, 6, 12, 1, 1, kBlack);
        Letter(canvas, '?', 9, 3, kNavy);
        Letter(canvas, '?', 10, 3, kNavy);
        return true;
    case 4073: // redraw: two arrows round
        Disc(canvas, 7, 7, 5, kNavy, true);
        canvas.Fill(6, 0, 8, 3, kFace);
        Arrow(canvas, 3, 2, 6, 2);
        return true;
    case 4077: // full view: a frame with its corners pushed out
        canvas.Box(4, 4, 11, 10, kBlack);
        Arrow(canvas, 4, 4, 1, 1);
        Arrow(canvas, 11, 10, 14, 13);
        return true;
    case 4088: // show: the design's report, a page of lines
        DrawPage(canvas);
        for (int y = 4; y <= 11; y += 2)
            canvas.Line(5, y, 10, y, kNavy);
        return true;
    case 4342: // thread quantities: a skein beside its counted lines
        canvas.Fill(2, 3, 6, 11, 0xC00000);
        canvas.Box(2, 3, 6, 11, kBlack);
        canvas.Line(2, 5, 6, 5, kWhite);
        canvas.Line(2, 9, 6, 9, kWhite);
        for (int y = 4; y <= 10; y += 3)
            canvas.Line(9, y, 14, y, kNavy);
        return true;
    case 4089: // grid on
    case 4090: // grid off
        for (int i = 1; i <= 13; i += 4) {
            canvas.Line(i, 1, i, 13, kBlack);
            canvas.Line(1, i, 13, i, kBlack);
        }
        if (id == 4090) {
            canvas.Line(0, 14, 14, 0, 0xFF0000);
            canvas.Line(1, 14, 15, 0, 0xFF0000);
        }
        return true;
    case 4096: // convert image: a picture and a grid
        canvas.Fill(0, 0, 7, 7, 0x60A0FF);
        Disc(canvas, 3, 5, 2, 0x00A000);
        Arrow(canvas, 7, 10, 12, 10, kBlack);
        canvas.Box(9, 1, 15, 7, kGrey);
        canvas.Line(12, 1, 12, 7, kGrey);
        canvas.Line(9, 4, 15, 4, kGrey);
        return true;
    case 4100: // acquire: a scanner's lid and glass
        canvas.Fill(1, 6, 14, 12, kGrey);
        canvas.Box(1, 6, 14, 12, kBlack);
        canvas.Fill(3, 8, 12, 9, kWhite);
        canvas.Line(1, 5, 14, 1, kBlack);
        return true;
    case 4101: // select source: a scanner and a list
        canvas.Fill(1, 8, 10, 13, kGrey);
        canvas.Box(1, 8, 10, 13, kBlack);
        for (int y = 1; y <= 5; y += 2)
            canvas.Line(8, y, 14, y, kNavy);
        return true;
    case 4109: // flip: top to bottom
        Arrow(canvas, 7, 7, 7, 1);
        Arrow(canvas, 7, 7, 7, 13);
        canvas.Line(1, 7, 13, 7, kBlack);
        return true;
    case 4110: // mirror: left to right
        Arrow(canvas, 7, 7, 1, 7);
        Arrow(canvas, 7, 7, 13, 7);
        canvas.Line(7, 1, 7, 13, kBlack);
        return true;
    case 4111: // rotate 90 degrees: a quarter turn
        Disc(canvas, 7, 8, 5, kNavy, true);
        canvas.Fill(0, 0, 7, 8, kFace);
        Arrow(canvas, 7, 3, 3, 3);
        return true;
    case 4112: // scale up
    case 4113: // scale down
        canvas.Box(1, 1, 5, 5, kBlack);
        canvas.Box(1, 1, 13, 13, kBlack);
        if (id == 4112)
            Arrow(canvas, 5, 5, 11, 11);
        else
            Arrow(canvas, 11, 11, 6, 6);
        return true;
    case 4135: // fill style: a bucket over a pattern
        for (int y = 9; y <= 13; ++y)
            for (int x = (y % 2) + 1; x <= 14; x += 2)
                canvas.Dot(x, y, kNavy);
        canvas.Fill(4, 1, 10, 6, kGrey);
        canvas.Box(4, 1, 10, 6, kBlack);
        return true;
    case 4136: // TrueType text: a large serif T
        canvas.Fill(2, 1, 13, 2, kBlack);
        canvas.Fill(7, 1, 8, 13, kBlack);
        canvas.Fill(5, 13, 10, 13, kBlack);
        canvas.Fill(2, 3, 2, 4, kBlack);
        canvas.Fill(13, 3, 13, 4, kBlack);
        return true;
    case 4140: // filter: a funnel
        for (int i = 0; i < 6; ++i)
            canvas.Line(1 + i, 2 + i, 14 - i, 2 + i, kNavy);
        canvas.Fill(7, 8, 8, 13, kNavy);
        return true;
    case 4142: // transform: a square skewed
        canvas.Line(1, 12, 10, 12, kBlack);
        canvas.Line(5, 2, 14, 2, kBlack);
        canvas.Line(1, 12, 5, 2, kBlack);
        canvas.Line(10, 12, 14, 2, kBlack);
        return true;
    case 4153: // delete: a cross
        Thread(canvas, 2, 2, 12, 12, 0xFF0000);
        Thread(canvas, 12, 2, 2, 12, 0xFF0000);
        return true;
    case 4174: // add text: a label with letters
    case 4312: // page layout: add text
        canvas.Fill(1, 3, 14, 12, kWhite);
        canvas.Box(1, 3, 14, 12, kBlack);
        Letter(canvas, 'A', 3, 4, kNavy);
        Letter(canvas, 'B', 8, 4, kNavy);
        return true;
    case 4175: Arrow(canvas, 2, 12, 12, 2, kBlack); return true; // add arrow
    case 4176: // edit annotations: a label and the pointer
        canvas.Fill(1, 1, 10, 7, kWhite);
        canvas.Box(1, 1, 10, 7, kBlack);
        Arrow(canvas, 14, 14, 8, 8, kBlack);
        return true;
    case 4185: // pattern line: a dashed line
        for (int x = 1; x <= 14; x += 4)
            Thread(canvas, x, 12 - x * 10 / 14, x + 2, 12 - (x + 2) * 10 / 14);
        return true;
    case 4201: // select layers: three sheets stacked
        for (int i = 0; i < 3; ++i) {
            canvas.Fill(1 + 2 * i, 1 + 3 * i, 9 + 2 * i, 6 + 3 * i, kWhite);
            canvas.Box(1 + 2 * i, 1 + 3 * i, 9 + 2 * i, 6 + 3 * i, kBlack);
        }
        return true;
    case 4236: // edit motif library: a motif on a book
        canvas.Fill(1, 2, 14, 13, kOlive);
        canvas.Box(1, 2, 14, 13, kBlack);
        Heart(canvas, 3, 4, 0xFF0000);
        return true;
    case 4237: Heart(canvas, 3, 3, 0xFF0000); return true; // draw motif
    case 4238: // randomise: scattered stitches
        for (auto [x, y] : {std::pair{2, 2}, {9, 1}, {5, 6}, {12, 7}, {2, 11}, {8, 11}, {13, 13}})
            canvas.Fill(x, y, x + 1, y + 1, kNavy);
        return true;
    case 4245: // new font
    case 4246: // open font
    case 4247: // save font
    case 4248: // save font as
        if (id == 4245)
            DrawPage(canvas);
        else if (id == 4246)
            DrawFolder(canvas);
        else
            DrawDisk(canvas);
        canvas.Fill(9, 7, 15, 14, kWhite);
        canvas.Box(9, 7, 15, 14, kBlack);
        Letter(canvas, 'A', 10, 7, kBlack);
        if (id == 4248)
            canvas.Line(0, 14, 6, 8, kYellow);
        return true;
    case 4249: // text: a stitched letter
        canvas.Box(1, 1, 14, 13, kGrey);
        TextMark(canvas, 'A', 4, 4, kNavy);
        return true;
    case 4259: // toolbar buttons: a row of buttons
        for (int x = 1; x <= 11; x += 5) {
            canvas.Fill(x, 5, x + 3, 9, kWhite);
            canvas.Box(x, 5, x + 3, 9, kBlack);
        }
        return true;
    case 4304: // add quick key
    case 4306: // remove quick key
        canvas.Fill(1, 1, 14, 13, kWhite);
        canvas.Box(1, 1, 14, 13, kBlack);
        for (int y = 3; y <= 11; y += 4) {
            canvas.Fill(3, y, 5, y + 1, kNavy);
            canvas.Line(7, y, 12, y, kGrey);
        }
        if (id == 4306) {
            canvas.Line(0, 14, 15, 0, 0xFF0000);
            canvas.Line(1, 14, 15, 1, 0xFF0000);
        }
        return true;
    case 4305: // add area: a shaded area
        for (int y = 3; y <= 11; ++y)
            for (int x = 2 + (y % 2); x <= 13; x += 2)
                canvas.Dot(x, y, kNavy);
        canvas.Box(1, 2, 14, 12, kBlack);
        return true;
    case 4310: // page layout: add design or key
        DrawPage(canvas);
        canvas.Box(5, 6, 10, 11, kGrey);
        canvas.Line(5, 8, 10, 8, kGrey);
        canvas.Line(7, 6, 7, 11, kGrey);
        return true;
    case 4311: // page layout: add picture
        canvas.Fill(1, 2, 14, 12, 0x60A0FF);
        canvas.Box(1, 2, 14, 12, kBlack);
        Disc(canvas, 5, 9, 3, 0x00A000);
        Disc(canvas, 11, 5, 1, kYellow);
        return true;
    case 4314: PageStep(canvas, 1, false); return true;  // next page
    case 4315: PageStep(canvas, -1, false); return true; // previous page
    case 4318: PageStep(canvas, -1, true); return true;  // first page
    case 4319: PageStep(canvas, 1, true); return true;   // last page
    case 4316: // delete page
    case 4317: // insert page
        TextPage(canvas);
        if (id == 4316) {
            canvas.Line(1, 1, 14, 14, 0xFF0000);
            canvas.Line(14, 1, 1, 14, 0xFF0000);
        } else {
            canvas.Fill(10, 9, 15, 10, 0x00A000);
            canvas.Fill(12, 7, 13, 12, 0x00A000);
        }
        return true;
    case 4324: // auto repeat: one cell copied four times
        for (int y = 1; y <= 9; y += 8)
            for (int x = 1; x <= 9; x += 8)
                canvas.Fill(x, y, x + 4, y + 4, x == 1 && y == 1 ? kNavy : kGrey);
        return true;
    case 4327: // zoom back
    case 4328: // zoom forward
        DrawMagnifier(canvas, 0);
        if (id == 4327)
            Arrow(canvas, 15, 13, 11, 13, kBlack);
        else
            Arrow(canvas, 10, 13, 14, 13, kBlack);
        return true;
    case 4379: // save border
    case 4381: // draw border
    case 4382: // generate border
    case 4383: // edit border library
        BorderFrame(canvas, id == 4381 ? 0xFF0000 : kNavy);
        if (id == 4379) {
            canvas.Fill(5, 5, 10, 10, kNavy);
            canvas.Fill(6, 5, 9, 7, kWhite);
        } else if (id == 4382) {
            canvas.Line(5, 7, 10, 7, kBlack);
            canvas.Line(7, 5, 7, 10, kBlack);
        } else if (id == 4383) {
            canvas.Fill(5, 5, 10, 10, kOlive);
            canvas.Box(5, 5, 10, 10, kBlack);
        }
        return true;
    case 4486: // draw repeat: the border's frame round a tile repeated
        BorderFrame(canvas, 0xFF0000);
        for (int y = 5; y <= 8; y += 3)
            for (int x = 5; x <= 8; x += 3)
                canvas.Fill(x, y, x + 1, y + 1, kNavy);
        return true;
    case 4384: // view designs: small pictures in a row
        for (int x = 0; x <= 10; x += 5) {
            canvas.Fill(x, 4, x + 4, 9, kWhite);
            canvas.Box(x, 4, x + 4, 9, kBlack);
            canvas.Dot(x + 2, 6, 0xFF0000);
        }
        return true;
    case 4386: // edit objects: an object in its handles
        canvas.Box(3, 3, 12, 11, kGrey);
        for (auto [x, y] : {std::pair{2, 2}, {12, 2}, {2, 11}, {12, 11}})
            canvas.Fill(x, y, x + 1, y + 1, kBlack);
        return true;
    case 4426: // move to front
    case 4427: // move to back
        canvas.Fill(1, 1, 9, 8, id == 4426 ? kGrey : kNavy);
        canvas.Box(1, 1, 9, 8, kBlack);
        canvas.Fill(5, 5, 14, 13, id == 4426 ? kNavy : kGrey);
        canvas.Box(5, 5, 14, 13, kBlack);
        if (id == 4427) {
            canvas.Fill(1, 1, 9, 8, kNavy);
            canvas.Box(1, 1, 9, 8, kBlack);
        }
        return true;
    case 4428: // object properties: an object and a list
        canvas.Box(1, 1, 7, 7, kBlack);
        for (int y = 9; y <= 13; y += 2)
            canvas.Line(3, y, 14, y, kNavy);
        return true;
    case 4429: // fix stitches: a pin through a stitch
        Thread(canvas, 2, 12, 11, 3);
        canvas.Line(12, 1, 6, 13, kBlack);
        Disc(canvas, 12, 2, 1, 0xFF0000);
        return true;
    case 4431: // reconvert: the conversion arrow going round
        canvas.Fill(0, 0, 6, 6, 0x60A0FF);
        canvas.Box(9, 8, 15, 14, kGrey);
        Arrow(canvas, 3, 9, 3, 13, kBlack);
        Arrow(canvas, 12, 5, 12, 1, kBlack);
        return true;
    case 4433: // reconvert to this: the picture turned into this design's grid
        canvas.Fill(0, 0, 6, 6, 0x60A0FF);
        canvas.Box(8, 7, 15, 14, kBlack);
        canvas.Line(8, 11, 15, 11, kGrey);
        canvas.Line(11, 7, 11, 14, kGrey);
        Arrow(canvas, 3, 8, 6, 11, kBlack);
        return true;
    case 4434: // motif border settings: a motif in a border
        BorderFrame(canvas, kNavy);
        Heart(canvas, 3, 4, 0xFF0000);
        return true;
    default:
        return false;
    }
}

// FALSE when the command has no picture and shows letters instead.
bool DrawPicture(Canvas& canvas, UINT id)
{
    switch (id) {
    case ID_FILE_NEW:
    case 4000: DrawPage(canvas); break;
    case ID_FILE_OPEN:
    case 4001: DrawFolder(canvas); break;
    case ID_FILE_SAVE:
    case 4002: DrawDisk(canvas); break;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case 4005: DrawPrinter(canvas); break;
    case ID_EDIT_CUT:
    case 4012: DrawScissors(canvas); break;
    case ID_EDIT_COPY:
    case 4010: DrawTwoPages(canvas); break;
    case ID_EDIT_PASTE:
    case 4013: DrawClipboard(canvas); break;
    case ID_WINDOW_CASCADE: DrawCascade(canvas); break;
    case ID_WINDOW_TILE_HORZ: DrawTileHorizontal(canvas); break;
    case ID_WINDOW_TILE_VERT: DrawTileVertical(canvas); break;
    case ID_APP_ABOUT: DrawLetters(canvas, "?"); break;
    case 4144: DrawUndo(canvas, false); break;
    case 4266: DrawUndo(canvas, true); break;
    case 4030: DrawBucket(canvas, false); break;
    case 4134: DrawBucket(canvas, true); break;
    case 4075: DrawMagnifier(canvas, 1); break;
    case 4076: DrawMagnifier(canvas, -1); break;
    default:
        if (DrawStitchPicture(canvas, id) || DrawCommandPicture(canvas, id))
            break;
        DrawLetters(canvas, InitialsOf(id));
        return false;
    }
    return true;
}

} // namespace

namespace {

// The images side by side as the bytes of a 24-bit .bmp file, each design
// pixel scaled to the button size.
std::vector<unsigned char> EncodeStrip(const std::vector<Canvas>& images, int width, int height)
{
    const int stripWidth = std::max<int>(1, (int)images.size() * width);
    const uint32_t rowBytes = (uint32_t)((stripWidth * 3 + 3) & ~3);
    const uint32_t imageBytes = rowBytes * (uint32_t)height;
    std::vector<unsigned char> out;
    out.reserve(54 + imageBytes);
    AppendBmpHeader(out, stripWidth, height, imageBytes);
    // Rows bottom up.
    for (int y = height - 1; y >= 0; --y) {
        const int designY = y * kDesignHeight / height;
        for (int x = 0; x < stripWidth; ++x) {
            const size_t image = (size_t)(x / width);
            const uint32_t colour =
                image < images.size() ? images[image].At((x % width) * kDesignWidth / width, designY) : kFace;
            out.push_back((unsigned char)(colour & 0xFF));
            out.push_back((unsigned char)((colour >> 8) & 0xFF));
            out.push_back((unsigned char)((colour >> 16) & 0xFF));
        }
        for (int pad = stripWidth * 3; pad < (int)rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

// The pattern editor's six line tools: the line stitch tools' pictures, on
// the face colour when the tool is chosen and on grey when it is not.
struct LineToolImage {
    UINT bitmap;
    UINT command;
    bool chosen;
};
constexpr LineToolImage kLineToolImages[] = {
    {483, 4390, true}, {492, 4390, false}, {484, 4392, true}, {491, 4392, false},
    {485, 4391, true}, {494, 4391, false}, {486, 4393, true}, {493, 4393, false},
    {487, 4181, true}, {490, 4181, false}, {488, 4182, true}, {489, 4182, false},
};

std::vector<unsigned char> DrawLineToolImage(UINT bitmapId)
{
    for (const LineToolImage& image : kLineToolImages) {
        if (image.bitmap != bitmapId)
            continue;
        std::vector<Canvas> images(1);
        DrawPicture(images[0], image.command);
        if (!image.chosen)
            for (int y = 0; y < kDesignHeight; ++y)
                for (int x = 0; x < kDesignWidth; ++x)
                    if (images[0].At(x, y) == kFace)
                        images[0].Fill(x, y, x, y, kGrey);
        return EncodeStrip(images, 2 * kDesignWidth, 2 * kDesignHeight);
    }
    return {};
}

// The folder tree's seven images (bitmap 277): fixed, removable, CD-ROM,
// network and RAM drives, then a folder shut and open, on magenta, which
// the tree shows as transparent.
constexpr UINT kFolderTreeBitmap = 277;
constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kGreen = 0x00C000;
constexpr uint32_t kSilver = 0xE0E0E0;

void DriveBox(Canvas& canvas)
{
    canvas.Fill(1, 6, 14, 11, kSilver);
    canvas.Box(1, 6, 14, 11, kBlack);
    canvas.Line(2, 10, 13, 10, kGrey);
    canvas.Fill(11, 8, 12, 8, kGreen);
}

std::vector<unsigned char> DrawFolderTreeImages()
{
    std::vector<Canvas> images(7);
    DriveBox(images[0]);
    DrawDisk(images[1]);
    Disc(images[2], 7, 7, 6, kWhite);
    Disc(images[2], 7, 7, 6, kBlack, true);
    Disc(images[2], 7, 7, 1, kGrey);
    DriveBox(images[3]);
    images[3].Line(7, 12, 7, 14, kBlack);
    images[3].Line(2, 14, 13, 14, kBlack);
    images[4].Fill(2, 4, 13, 10, kGreen);
    images[4].Box(2, 4, 13, 10, kBlack);
    for (int x = 3; x <= 12; x += 3) {
        images[4].Line(x, 2, x, 3, kBlack);
        images[4].Line(x, 11, x, 12, kBlack);
    }
    images[5].Fill(1, 4, 14, 12, kYellow);
    images[5].Fill(2, 3, 6, 3, kYellow);
    images[5].Box(1, 4, 14, 12, kBlack);
    images[5].Line(2, 3, 6, 3, kBlack);
    DrawFolder(images[6]);
    // The face colour left around each picture becomes transparent.
    for (Canvas& image : images)
        for (int y = 0; y < kDesignHeight; ++y)
            for (int x = 0; x < kDesignWidth; ++x)
                if (image.At(x, y) == kFace)
                    image.Dot(x, y, kMagenta);
    return EncodeStrip(images, 16, 16);
}

} // namespace

std::vector<unsigned char> DrawToolbarStrip(const ToolbarTable& table)
{
    const int width = std::clamp(table.buttonWidth, 1, 256);
    const int height = std::clamp(table.buttonHeight, 1, 256);
    std::vector<Canvas> images;
    for (std::size_t i = 0; i < table.count; ++i) {
        if (table.buttons[i] == 0)
            continue;
        images.emplace_back();
        DrawPicture(images.back(), table.buttons[i]);
    }
    return EncodeStrip(images, width, height);
}

bool HasToolbarPicture(unsigned int commandId)
{
    Canvas scratch;
    return DrawPicture(scratch, commandId);
}

std::vector<unsigned char> DrawToolbarStripForBitmap(unsigned int bitmapId)
{
    if (bitmapId == kFolderTreeBitmap)
        return DrawFolderTreeImages();
    const ToolbarTable* table = FindToolbarTableByBitmap(bitmapId);
    return table ? DrawToolbarStrip(*table) : DrawLineToolImage(bitmapId);
}
