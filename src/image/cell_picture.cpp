/*
 * Turns a design into a picture of one pixel per cell and writes it in the format its file
 * extension asks for. WriteCellPictureFile settles the format first, then has CreateCellPicture
 * build a 32-bit bitmap from the cells' colour numbers and the palette. Colour number 0 means bare
 * fabric throughout, so a missing cell or a position outside the design takes the fabric colour.
 * Nothing is kept between calls.
 */
#include "image/cell_picture.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "foundation/message_boxes.h"
#include "palette/palette_access.h"
#include "platform/gdi/bitmap_file_writer.h"
#include "platform/gdi/gdi.h"

#include <cstring>
#include <strings.h>
#include <vector>

namespace {

constexpr int kFabricColourCode = -6;

// The extensions a cell picture is written as, with their format numbers.
struct PictureExtension {
    const char* extension;
    int format;
};
constexpr PictureExtension kPictureExtensions[] = {
    {"bmp", 6}, {"tif", 3}, {"tiff", 3}, {"pcx", 1}, {"jpg", 10}, {"jpeg", 10}, {"tga", 4}, {"png", 75}, {"wpg", 54},
};

} // namespace

int CellPictureColourNumber(CDesign* design, int x, int y)
{
    if (!design || x < 0 || y < 0 || x >= design->GetWidth() || y >= design->GetHeight())
        return 0;
    const CCell* cell = design->GetCellAt(x, y);
    return cell ? cell->GetTopLeft() : 0;
}

COLORREF CellPictureRgb(int colourNumber)
{
    int r = 0, g = 0, b = 0;
    GetPaletteColourRgb(colourNumber == 0 ? kFabricColourCode : colourNumber, &r, &g, &b);
    return RGB(r, g, b);
}

// The caller owns the bitmap and must delete it; an empty size gives null. The area may reach
// outside the design, and without stitches the whole of it is fabric.
HBITMAP CreateCellPicture(CDesign* design, int left, int top, int width, int height, bool stitches)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    // The colour of each number is looked up once; rows are blue, green,
    // red, unused.
    COLORREF colours[256];
    for (int n = 0; n < 256; n++)
        colours[n] = CellPictureRgb(n);
    std::vector<BYTE> pixels((size_t)width * (size_t)height * 4);
    BYTE* pixel = pixels.data();
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++, pixel += 4) {
            // The mask keeps the number inside the table of 256 colours.
            const COLORREF rgb = colours[stitches ? CellPictureColourNumber(design, left + x, top + y) & 0xFF : 0];
            pixel[0] = GetBValue(rgb);
            pixel[1] = GetGValue(rgb);
            pixel[2] = GetRValue(rgb);
        }
    return CreateBitmap(width, height, 1, 32, pixels.data());
}

int CellPictureFormatOfPath(const char* path)
{
    const char* dot = path ? std::strrchr(path, '.') : nullptr;
    // A last dot that stands before a slash belongs to a folder, as in art.v2/rose, so such a path
    // has no extension.
    if (!dot || std::strchr(dot, '\\') || std::strchr(dot, '/'))
        return 0;
    for (const PictureExtension& entry : kPictureExtensions)
        if (strcasecmp(dot + 1, entry.extension) == 0)
            return entry.format;
    return 0;
}

BOOL WriteCellPictureFile(CDesign* design, const char* path)
{
    const int format = CellPictureFormatOfPath(path);
    if (!design || !format) {
        ShowErrorForFile("%s is not the name of a picture that can be written.\n"
                         "Use BMP, TIF, PCX, JPG, TGA, PNG or WPG.",
                         path ? path : "");
        return FALSE;
    }
    HBITMAP picture = CreateCellPicture(design, 0, 0, design->GetWidth(), design->GetHeight(), true);
    // A cell is a pixel; the resolution written only sizes it for printing.
    const BOOL written = picture && SaveBitmapFile(picture, path, format, 24, 100, FALSE);
    // The bitmap is freed before any message, whether or not the save succeeded.
    if (picture)
        DeleteObject(picture);
    if (!written)
        ShowErrorForFile("Could not write file %s!", path);
    return written;
}
