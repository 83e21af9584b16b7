// CLT charts with the palette file beside them: cross-stitch, hardanger or
// knitting charts with part stitches, lines, French knots and beads.
#include "document/chart_importers.h"

#include "chart/cell.h"
#include "chart/chart.h"
#include "document/active_design.h"
#include "document/chart_import_support.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "foundation/import_settings.h"
#include "foundation/message_boxes.h"
#include "foundation/points.h"
#include "lines/line_editing.h"
#include "lines/line_segment.h"
#include "palette/palette_access.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "palette/palette_operations.h"
#include "platform/windows/message_box.h"
#include "view/screen_palette.h"

#include <algorithm>
#include <cmath>
#include <map>

const char* const CLT_NO_PALETTE_MESSAGE = "Can't find Palette File\n%s\nDefault palette Used";
const char* const CLT_NO_BEAD_COLOUR_MESSAGE = "No colours left to turn into beads";

namespace {

constexpr size_t kPaletteRecord = 14;
constexpr int kMostPaletteRecords = 255;
constexpr size_t kGridStart = 220;
constexpr size_t kCltLineRecord = 24;
constexpr size_t kObjectRecord = 34;
constexpr int kHardanger = 2;
constexpr int kCltKnitting = 3;

// A stored colour number as a palette colour: 0 and 255 both give 1.
int PaletteColourOf(unsigned stored)
{
    return (int)(stored % 255) + 1;
}

// The quarters (top-left, top-right, bottom-left, bottom-right) of the cell
// kinds 1 to 9: 1 the first colour, 2 the second, 0 empty.
constexpr BYTE kCellKinds[9][4] = {
    {1, 1, 1, 1}, {1, 1, 1, 0}, {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1},
    {1, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 1, 2}, {1, 1, 2, 1},
};

// The fraction of a cell a 6-byte position field gives.
double FieldFraction(const BYTE* field)
{
    if (field[0] == 0)
        return 0.0;
    const int v = ((field[0] & 0x0F) - 3) * 256 + field[5];
    const double f = std::clamp(v / 1104.0, 0.0, 1.0);
    return std::asin(f) / 1.5708;
}

short ToHalfCells(long long cells)
{
    return (short)std::clamp<long long>(2 * cells, -32768, 32767);
}

// The palette file's records, or the default palette of 100 colours with
// a message when there is none.
void ReadPalette(const BYTE* palette, size_t size, const char* palettePath)
{
    if (!palette) {
        CString text;
        text.Format(CLT_NO_PALETTE_MESSAGE, palettePath ? palettePath : "");
        ShowErrorMessage(text);
        SetPaletteColourCount(100, FALSE);
        return;
    }
    CImportReader in(palette, size);
    BYTE record[kPaletteRecord] = {};
    int count = 0;
    HoldScreenPaletteUpdates(TRUE);
    while (count < kMostPaletteRecords && in.Remaining() >= 2) {
        in.Read(record, kPaletteRecord);
        const int colour = ++count;
        SetPaletteColourRgb(colour, record[2], record[3], record[4]);
        CString number;
        number.Format("%d", RecordU16(record, 6));
        SetPaletteColourThreadNumber(colour, "DMC", number);
        number.Format("%d", RecordU16(record, 8));
        SetPaletteColourThreadNumber(colour, "Anchor", number);
        number.Format("%.4d", RecordU16(record, 10));
        SetPaletteColourThreadNumber(colour, "Madeira", number);
        SetPaletteColourName(colour, CString());
    }
    HoldScreenPaletteUpdates(FALSE);
    SetPaletteColourCount(count, FALSE);
}

// A hardanger or knitting chart: the type's first fabric counts and type,
// and for hardanger the thread and the cut stitches as colours 1 and 2.
void SetChartKind(CTavelDoc* document, int kind)
{
    const int type = kind == kHardanger ? 128 : 2;
    const double defaultAcross = kind == kHardanger ? 14.0 : 7.5;
    const double defaultDown = kind == kHardanger ? 14.0 : 10.0;
    CString key;
    GetDesignTypeKey(&key, type);
    double across = 0, down = 0;
    GetFabricCounts(key, 0, &across, &down);
    document->GetPrintOptions().SetFabricCountAcross(across > 0 ? across : defaultAcross);
    document->GetPrintOptions().SetFabricCountDown(down > 0 ? down : defaultDown);
    document->SetDesignType(type, FALSE);
    if (kind != kHardanger)
        return;
    SetPaletteColourRgb(1, 0, 0, 0);
    SetPaletteColourName(1, "Aspire Hardanger");
    SetPaletteColourRgb(2, 255, 0, 0);
    for (const char* chart : {"DMC", "Anchor", "Madeira"})
        SetPaletteColourThreadNumber(2, chart, CString());
    SetPaletteColourName(2, "Aspire Cut Stitches");
}

void ReadGrid(CImportReader& in, CTavelDoc* document, int width, int height, BOOL hardanger)
{
    std::vector<BYTE> row((size_t)width * 3);
    for (int y = 0; y < height; ++y) {
        if (in.Read(row.data(), row.size()) != row.size())
            continue;
        for (int x = 0; x < width; ++x) {
            const BYTE* cell = &row[(size_t)x * 3];
            if (cell[0] < 1 || cell[0] > 9)
                continue;
            const int colours[3] = {0, PaletteColourOf(cell[1]), PaletteColourOf(cell[2])};
            // Colour 8 of a hardanger chart marks a cut: the cell mask is
            // switched off there instead.
            if (hardanger && colours[1] == 8) {
                document->CCellMask::Set(x, y, FALSE);
                continue;
            }
            const BYTE* kind = kCellKinds[cell[0] - 1];
            CCell out(colours[kind[0]], colours[kind[1]], colours[kind[2]], colours[kind[3]]);
            SetActiveDesignCell(x, y, &out, FALSE, TRUE);
        }
    }
}

void ReadLines(CImportReader& in, unsigned count, BOOL hardanger)
{
    BYTE record[kCltLineRecord] = {};
    for (unsigned i = 0; i < count && in.Remaining() >= 4; ++i) {
        in.Read(record, kCltLineRecord);
        const unsigned stored = RecordU16(record, 4) | RecordU16(record, 6) << 16;
        int colour = PaletteColourOf(stored);
        int width = GetNormalLineWidth();
        if (hardanger) {
            if (stored % 255 == 2)
                width = GetThickLineWidth();
            colour = colour == 4 ? 2 : 1;
        }
        auto value = [&](size_t offset) {
            return (int)(RecordU16(record, offset) | RecordU16(record, offset + 2) << 16);
        };
        CShortPoint start(ToHalfCells(value(8)), ToHalfCells(value(12)));
        CShortPoint end(ToHalfCells(value(16)), ToHalfCells(value(20)));
        AddLineSymmetricHalf(start, end, colour, width, FALSE, TRUE);
    }
}

struct ObjectRecord {
    unsigned a = 0;
    unsigned b = 0;
    unsigned stored = 0;
    int x = 0;
    int y = 0;
    double fx = 0;
    double fy = 0;
};

// Reads one object record; FALSE when its first two values are not there.
BOOL ReadObject(CImportReader& in, BYTE* record, ObjectRecord* out)
{
    if (in.Remaining() < 8)
        return FALSE;
    in.Read(record, kObjectRecord);
    auto value = [&](size_t offset) { return RecordU16(record, offset) | RecordU16(record, offset + 2) << 16; };
    out->a = value(0);
    out->b = value(4);
    out->stored = value(8);
    out->x = (int)value(12);
    out->y = (int)value(16);
    out->fx = FieldFraction(record + 20);
    out->fy = FieldFraction(record + 26);
    return TRUE;
}

// Makes a bead colour for a source colour at the top of the palette (made
// is set then); else the palette bar's bead colour, or 0 when there is
// none either.
int MakeBeadColour(CTavelDoc* document, int source, int made, BOOL* madeOne)
{
    *madeOne = FALSE;
    document->Recompute();
    int found = 0;
    for (int colour = 255 - made; colour >= 1 && !found; --colour)
        if (!document->IsUsed(colour))
            found = colour;
    if (!found) {
        int current = GetCurrentBeadColour();
        if (current > 0)
            return current;
        AfxMessageBox(CLT_NO_BEAD_COLOUR_MESSAGE);
        return 0;
    }
    const int target = 255 - made;
    // The bead colour lies above the palette's colours as read; the palette
    // reaches up to it, or the colour could not be moved there and the
    // closing removal of unused colours, which carries only the entries up
    // to the last colour, would lose it and leave the beads a plain colour.
    if (document->GetLastColourIndex() < target)
        SetActiveLastColourIndex(target);
    MoveColour(found, target);
    CPaletteColour* entry = GetActivePaletteColour(target);
    if (!entry)
        return 0;
    entry->SetIsBead(TRUE);
    entry->SetBeadLength(2.0);
    entry->SetBeadDiameter(2.0);
    if (!entry->GetIsBead())
        return 0;
    int r = 0, g = 0, b = 0;
    GetPaletteColourRgb(source, &r, &g, &b);
    SetPaletteColourRgb(target, r, g, b);
    for (const char* chart : {"DMC", "Anchor", "Madeira"}) {
        CString number;
        GetPaletteColourThreadNumber(&number, source, chart);
        SetPaletteColourThreadNumber(target, chart, number);
    }
    SetPaletteColourName(target, "Aspire Bead");
    *madeOne = TRUE;
    return target;
}

void ReadObjects(CImportReader& in, CTavelDoc* document, unsigned count)
{
    const size_t start = in.Tell();
    BYTE record[kObjectRecord] = {};
    ObjectRecord object;
    BOOL beads = FALSE;
    for (unsigned i = 0; i < count && ReadObject(in, record, &object); ++i) {
        if (object.a == 100)
            continue;
        if (object.b == 15)
            AddFrenchKnotSymmetric(CDoublePoint(object.x + object.fx, object.y + object.fy),
                                   PaletteColourOf(object.stored), GetNormalLineWidth(), FALSE, FALSE);
        beads = beads || object.b == 16;
    }
    if (!beads)
        return;
    in.Seek(start);
    std::map<int, int> beadColours;
    int made = 0;
    for (unsigned i = 0; i < count && ReadObject(in, record, &object); ++i) {
        if (object.a == 100 || object.b != 16)
            continue;
        const int source = PaletteColourOf(object.stored);
        auto known = beadColours.find(source);
        int colour = 0;
        if (known != beadColours.end()) {
            colour = known->second;
        } else {
            BOOL madeOne = FALSE;
            colour = MakeBeadColour(document, source, made, &madeOne);
            if (madeOne) {
                beadColours[source] = colour;
                ++made;
            }
        }
        const double hx = 2.0 * object.x + object.fx + 0.2499, hy = 2.0 * object.y + object.fy + 0.2499;
        CShortPoint point((short)std::clamp(hx, -32768.0, 32767.0), (short)std::clamp(hy, -32768.0, 32767.0));
        AddBeadSymmetricHalf(point, colour, GetNormalLineWidth(), FALSE, FALSE);
    }
}

} // namespace

BOOL ImportCltData(const BYTE* data, size_t size, const BYTE* palette, size_t paletteSize, const char* palettePath)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return FALSE;
    ReadPalette(palette, paletteSize, palettePath);
    CImportReader in(data, size);
    const unsigned width = in.U32At(136), height = in.U32At(140);
    // Three bytes a cell: a grid the file cannot hold is damaged.
    if (size < kGridStart || width > (unsigned)CHART_MAX_SIDE || height > (unsigned)CHART_MAX_SIDE ||
        !IsValidChartSize((int)width, (int)height) || (size_t)width * height * 3 > size - kGridStart)
        return FALSE;
    const unsigned hasLines = in.U32At(160), lineCount = in.U32At(164), objectCount = in.U32At(180);
    const unsigned kind = in.U32At(196);
    ResizeActiveDesign((int)width, (int)height, TRUE, 0, 0, 1);
    if (kind == kHardanger || kind == kCltKnitting)
        SetChartKind(document, (int)kind);
    const BOOL hardanger = kind == kHardanger;
    ClearActiveDesignLines();
    in.Seek(kGridStart);
    ReadGrid(in, document, (int)width, (int)height, hardanger);
    if (hasLines) {
        ReadLines(in, lineCount, hardanger);
        ReadObjects(in, document, objectCount);
    }
    RemoveUnusedColours(FALSE);
    return TRUE;
}

BOOL ImportCltFile(const char* path)
{
    CString palettePath(path);
    palettePath.MakeUpper();
    int dot = palettePath.ReverseFind('.');
    if (dot >= 0)
        palettePath = palettePath.Left(dot);
    palettePath += ".PAL";
    std::vector<BYTE> palette;
    const BOOL havePalette = ReadImportFile(palettePath, &palette);
    std::vector<BYTE> data;
    if (!ReadImportFile(path, &data)) {
        // The palette is read (or its absence told) before the chart.
        ReadPalette(havePalette ? palette.data() : nullptr, palette.size(), palettePath);
        return FALSE;
    }
    if (!ImportCltData(data.data(), data.size(), havePalette ? palette.data() : nullptr, palette.size(),
                       palettePath))
        return FALSE;
    SetActiveDocumentPath(path);
    return TRUE;
}
