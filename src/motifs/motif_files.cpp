/*
 * Reads and writes motif, repeat and border files and hands the results to the floating copy, the
 * active design or the current border. A motif stream starts with a version number: the current
 * version is loaded by CDesign itself, while older ones are decoded here in two passes, first to
 * build a colour map and then to fill cells and lines. Sizes and counts found in a file are
 * limited by the bytes that are really there. The save functions copy the dragged cells, ask for a
 * path and pass a writer to SaveRectangleAs.
 */
#include "motifs/motif_files.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "foundation/streams.h"
#include "foundation/replacing_stream.h"
#include "lines/line_segment.h"
#include "motifs/border_generator.h"
#include "foundation/message_boxes.h"
#include "shell/file_dialogs.h"
#include "shell/program_files.h"
#include "tools/floating_copy.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct OldMotifHeader {
    short version = 0;
    int width = 0;
    int height = 0;
    // Rows of cells the file's bytes hold, at most height.
    int rows = 0;
    int cellBytes = 4;
    // Every declared cell is there, so the lines that follow can be read.
    bool complete = false;
};

// Coordinates are in half cells, with y counted up from the bottom edge. Outside version 2, bit
// 0x4000 of colourWord marks a thick line.
struct OldMotifLine {
    int colourWord;
    int x1, y1, x2, y2;
};

// The header, with the rows the file can back: widths and heights given
// by the file count only as far as bytes stand behind them.
BOOL ReadOldHeader(CStream* stream, OldMotifHeader* header)
{
    SeekStream(stream, 0);
    short width = 0, height = 0;
    if (!ReadShort(stream, &header->version) || !ReadShort(stream, &width) || !ReadShort(stream, &height))
        return FALSE;
    header->cellBytes = header->version == 2 ? 2 : 4;
    // Taken after the three header numbers, so it counts only the bytes that can hold cells, lines
    // and the extra block.
    const long long remaining = (long long)GetStreamLength(stream) - TellStream(stream);
    if (width < 1 || height < 1 || width > CHART_MAX_SIDE || height > CHART_MAX_SIDE)
        return FALSE;
    // A row wider than the bytes left is cut to what they hold, and only
    // the rows the bytes back are kept, as the bottom rows of the motif.
    header->width = (int)std::clamp<long long>(remaining / header->cellBytes, 1, width);
    // Version 2 with 10 by 20 cells declared and 100 bytes left keeps width 10 and gets 100 / 20 =
    // 5 rows, so the height becomes 5 and complete stays FALSE.
    header->rows = (int)std::min<long long>(height, remaining / ((long long)header->width * header->cellBytes));
    // The height is at least 1 even when no whole row is there, so a grid can still be made; rows
    // then stays 0.
    header->height = std::max(header->rows, 1);
    header->complete = header->width == width && header->rows == height;
    return TRUE;
}

// Four old parts of a cell: A, B, C, D.
void ReadOldCell(CStream* stream, const OldMotifHeader& header, int parts[4])
{
    // Version 2 packs the four parts into one word, four bits each: 0x4321 gives A = 2, B = 1, C =
    // 3 and D = 4. Other versions use one byte per part, in order.
    if (header.version == 2) {
        WORD word = 0;
        ReadWord(stream, &word);
        parts[0] = (word >> 4) & 15;
        parts[1] = word & 15;
        parts[2] = (word >> 8) & 15;
        parts[3] = (word >> 12) & 15;
    } else {
        BYTE bytes[4] = {};
        ReadBytes(stream, bytes, 4);
        for (int i = 0; i < 4; i++)
            parts[i] = bytes[i];
    }
}

void SkipExtraBlock(CStream* stream, const OldMotifHeader& header)
{
    if (header.version == 2) {
        SeekStream(stream, TellStream(stream) + 32);
    } else if (header.version == 3) {
        // Looks ahead without consuming: a line record starts with 1, so a 1 here means that the
        // lines begin at once and there is no block to skip.
        short next = 0;
        const int at = TellStream(stream);
        if (ReadShort(stream, &next)) {
            SeekStream(stream, at);
            if (next != 1)
                SeekStream(stream, at + 128);
        }
    }
}

std::vector<OldMotifLine> ReadOldMotifLines(CStream* stream)
{
    std::vector<OldMotifLine> lines;
    short fields[6];
    // A record is six numbers, the first of them 1. Another first number or the end of the stream
    // closes the list, and a record cut short is dropped.
    while (ReadShort(stream, &fields[0]) && fields[0] == 1) {
        bool whole = true;
        for (int i = 1; i < 6 && whole; i++)
            whole = ReadShort(stream, &fields[i]);
        if (!whole)
            break;
        // The WORD cast keeps the colour word positive: 0xC005 stays 49157 instead of becoming
        // -16379.
        lines.push_back({(WORD)fields[1], fields[2], fields[3], fields[4], fields[5]});
    }
    return lines;
}

// The colour number a line's colour word names.
int OldLineColourNumber(const OldMotifHeader& header, int word)
{
    // Both forms leave only the low byte, so the result is 0 to 255 and can index the 256-entry
    // tables.
    return header.version == 2 ? word & 0xFF : (word & ~0x4000) & 0xFF;
}

// The four parts of an old cell as quarters: each corner takes its own
// part or its neighbour's, then one pair of equal parts claims the corner
// between them.
CCell CellFromOldParts(int a, int b, int c, int d)
{
    // 0 means that a part is empty. A = B = 5 with C = D = 7 first gives 5 for both top corners
    // and 7 for both bottom ones; then the A and B pair takes the bottom left, leaving three
    // quarters of 5 and one of 7. The tests run in a fixed order, so only the first matching pair
    // counts.
    int topLeft = b ? b : a, topRight = a ? a : c, bottomRight = c ? c : d, bottomLeft = d ? d : b;
    if (b && b == a)
        bottomLeft = b;
    else if (b && b == d)
        bottomRight = b;
    else if (c && c == a)
        topLeft = c;
    else if (c && c == d)
        topRight = c;
    CCell cell;
    cell.SetQuarter(CCell::TOP_LEFT, topLeft);
    cell.SetQuarter(CCell::TOP_RIGHT, topRight);
    cell.SetQuarter(CCell::BOTTOM_LEFT, bottomLeft);
    cell.SetQuarter(CCell::BOTTOM_RIGHT, bottomRight);
    return cell;
}

void ReplaceCurrentMotif(CDesign* design)
{
    ReplaceFloatingCopy(design);
}

} // namespace

// Maps old colour numbers to those of the active design. Numbers up to the last active colour keep
// their value, higher ones move to unused numbers, and 0 and unused numbers map to 0. The stream
// is rewound at the start and left wherever reading stopped.
void BuildOldMotifColourMap(CStream* stream, WORD map[256])
{
    bool used[256] = {};
    OldMotifHeader header;
    if (ReadOldHeader(stream, &header)) {
        for (int i = 0; i < header.rows * header.width; i++) {
            int parts[4];
            ReadOldCell(stream, header, parts);
            for (int part : parts)
                used[part & 0xFF] = true;
        }
        // With cut rows or a cut width the position after the cells is not where the lines start,
        // so they are left out.
        if (header.complete) {
            SkipExtraBlock(stream, header);
            for (const OldMotifLine& line : ReadOldMotifLines(stream))
                used[OldLineColourNumber(header, line.colourWord)] = true;
        }
    }
    std::fill(map, map + 256, 0);
    const int last = std::clamp(GetActiveLastColourIndex(), 1, 255);
    for (int c = 1; c <= last; c++)
        if (used[c])
            map[c] = (WORD)c;
    for (int c = last + 1; c < 256; c++) {
        if (!used[c])
            continue;
        int free = 0;
        // Searches downwards: with last = 10 and the colours 3, 10 and 12 in use, 12 becomes 9.
        for (int b = last; b >= 1 && !free; b--)
            if (!used[b])
                free = b;
        if (free) {
            map[c] = (WORD)free;
            // Claims the number, so that the next high colour does not land on it too.
            used[free] = true;
        } else {
            // With no number free, colours have to share: for last = 4, colour 200 becomes 199 % 3
            // + 1 = 2. The test for 1 avoids a division by zero.
            map[c] = (WORD)(last == 1 ? 1 : (c - 1) % (last - 1) + 1);
        }
    }
}

BOOL IsReadableMotifFile(CStream* stream)
{
    short version = 0;
    SeekStream(stream, 0);
    BOOL readable = FALSE;
    if (ReadShort(stream, &version)) {
        OldMotifHeader header;
        // For the current version the number alone decides; an older file needs a plausible size
        // and at least one whole row.
        readable = version == MOTIF_FILE_VERSION || (ReadOldHeader(stream, &header) && header.rows >= 1);
    }
    // ReadMotifStream reads the version from the current position, so the stream has to be back at
    // its start.
    SeekStream(stream, 0);
    return readable;
}

// The caller owns the result, which is not null: an unusable old header gives a motif of one cell.
// The stream must stand at the version number.
CDesign* ReadMotifStream(CStream* stream)
{
    short version = 0;
    ReadShort(stream, &version);
    auto motif = std::make_unique<CDesign>();
    if (version == MOTIF_FILE_VERSION) {
        motif->Load(stream, FALSE);
        return motif.release();
    }
    WORD map[256];
    BuildOldMotifColourMap(stream, map);
    OldMotifHeader header;
    // The mapped numbers refer to the active design's colours, so the motif takes over those
    // colours.
    if (CDesign* active = GetActiveDesign())
        motif->CopyColoursFrom(*active);
    // Rewinds the stream, because building the map has already read through the cells once.
    if (!ReadOldHeader(stream, &header)) {
        motif->AllocateGrid(1, 1);
        return motif.release();
    }
    // The file's first row is the motif's bottom row.
    std::vector<CCell> cells((size_t)header.width * header.height);
    for (int i = 0; i < header.rows; i++) {
        for (int k = 0; k < header.width; k++) {
            int parts[4];
            ReadOldCell(stream, header, parts);
            // With a height of 5, file row 0 goes to y = 4 and file row 4 to y = 0.
            CCell& cell = cells[(size_t)(header.height - 1 - i) * header.width + k];
            if (header.version == 2 && !(parts[0] | parts[1] | parts[2] | parts[3]))
                continue;
            cell = CellFromOldParts(map[parts[0]] & 0xFF, map[parts[1]] & 0xFF, map[parts[2]] & 0xFF,
                                    map[parts[3]] & 0xFF);
        }
    }
    std::vector<OldMotifLine> lines;
    if (header.complete) {
        SkipExtraBlock(stream, header);
        // The lines follow the cells directly, so they are read now and kept until the grid
        // exists.
        lines = ReadOldMotifLines(stream);
    }
    if (!motif->AllocateGrid(header.width, header.height))
        motif->AllocateGrid(1, 1);
    // The limits matter when AllocateGrid failed and the grid is only one cell.
    for (int y = 0; y < std::min(header.height, motif->GetHeight()); y++)
        for (int x = 0; x < std::min(header.width, motif->GetWidth()); x++)
            motif->SetCellAt(x, y, cells[(size_t)y * header.width + x]);
    for (const OldMotifLine& line : lines) {
        // Half cells counted up from the bottom edge become half cells
        // counted down from the top.
        const int y1 = 2 * header.height - line.y1, y2 = 2 * header.height - line.y2;
        // Goes through the same map as the cells, so lines and cells of one old colour stay alike.
        // In a motif 10 high, a y of 3 in the file has become 2 * 10 - 3 = 17.
        const int colour = map[OldLineColourNumber(header, line.colourWord)] & 0xFF;
        const BOOL thick = header.version != 2 && (line.colourWord & 0x4000);
        CLineSegment segment(CShortPoint((short)line.x1, (short)y1), CShortPoint((short)line.x2, (short)y2), colour,
                             thick);
        motif->AddLine(segment);
    }
    return motif.release();
}

void LoadMotifStream(CStream* stream)
{
    ReplaceCurrentMotif(ReadMotifStream(stream));
}

BOOL LoadMotifFile(const char* path)
{
    CStream* stream = OpenStream(path, 0x23, FALSE);
    if (!stream)
        return FALSE;
    // Checked before loading, so an unreadable file leaves the current motif as it was.
    const BOOL readable = IsReadableMotifFile(stream);
    if (readable)
        LoadMotifStream(stream);
    CloseStream(stream);
    return readable;
}

void LoadMotifFileAsDesign(CStream* stream, BOOL noRedraw)
{
    std::unique_ptr<CDesign> motif(ReadMotifStream(stream));
    CDesign* design = GetActiveDesign();
    if (!design)
        return;
    // The resize comes first, so that the paste at 0, 0 finds a chart of the motif's size. The
    // design pointer is used again afterwards, so the resize must keep the same object.
    ResizeActiveDesign(motif->GetWidth(), motif->GetHeight(), !noRedraw, 0, 0, 1);
    design->PasteChart(motif.get(), 0, 0, 0, 1);
    SetActiveDocumentChanged(TRUE);
}

BOOL WriteMotifStream(CStream* stream, CDesign* design)
{
    // The version number goes first because ReadMotifStream uses it to choose the decoder; if
    // writing it fails, the design is not written.
    return WriteShort(stream, MOTIF_FILE_VERSION) && design->Save(stream, FALSE);
}

BOOL LoadBorderStream(CStream* stream)
{
    auto border = std::make_unique<CBorderGenerator>();
    if (!border->Load(stream))
        return FALSE;
    // Reached only after a complete load, so a failed one leaves the current border in place.
    SetCurrentBorder(border.release());
    return TRUE;
}

BOOL LoadBorderFile(const char* path)
{
    CStream* stream = OpenStream(path, 0x23, FALSE);
    if (!stream)
        return FALSE;
    const BOOL read = LoadBorderStream(stream);
    CloseStream(stream);
    return read;
}

void ReadCountedEntries(CStream* body, const std::function<bool()>& readEntry)
{
    int count = 0;
    ReadInt(body, &count);
    // The count comes from the file, so the loop also stops when fewer than 4 bytes are left or an
    // entry fails. A count of zero or less reads nothing.
    for (int i = 0; i < count && GetStreamLength(body) - TellStream(body) >= 4; i++)
        if (!readEntry())
            return;
}

BOOL UseProgramFolderFile(const char* name, BOOL write, const std::function<void(CStream*)>& use)
{
    CString path;
    GetProgramFilePath(&path, name);
    CStream* stream = write ? OpenStream(path, 0x11, TRUE) : OpenStream(path, 0x23, FALSE);
    if (!stream)
        return FALSE;
    use(stream);
    // When writing, a failed close counts as a failure, since buffered data may only reach the
    // disk then. When reading, TRUE says only that the file could be opened.
    const BOOL closed = CloseStream(stream) == 0;
    return write ? closed : TRUE;
}

namespace {

constexpr int kMotifFiles = 1;
constexpr int kRepeatFiles = 12;
constexpr int kBorderFiles = 15;

// The cells of the active design between two view pixels; null without a
// design in a view.
std::unique_ptr<CDesign> CopyActiveRectangle(int x1, int y1, int x2, int y2)
{
    CTavelView* view = GetActiveView();
    CDesign* design = GetActiveDesign();
    if (!view || !design)
        return nullptr;
    const int c1 = view->PixelToCellX(x1), r1 = view->PixelToCellY(y1);
    const int c2 = view->PixelToCellX(x2), r2 = view->PixelToCellY(y2);
    // Both end cells belong to the area and the drag may go either way: columns 7 and 3 give a
    // start of 3 and a width of 5.
    return std::unique_ptr<CDesign>(
        design->CopyArea(std::min(c1, c2), std::min(r1, r2), std::abs(c2 - c1) + 1, std::abs(r2 - r1) + 1));
}

BOOL SaveRectangleAs(int x1, int y1, int x2, int y2, const char* title, int fileType,
                     const std::function<BOOL(CStream*, CDesign*)>& write)
{
    std::unique_ptr<CDesign> copy = CopyActiveRectangle(x1, y1, x2, y2);
    if (!copy)
        return FALSE;
    char path[MAX_PATH] = "";
    // Cancelling also returns FALSE, but without a message.
    if (!RunSaveFileDialog(path, title, fileType))
        return FALSE;
    CStream* stream = OpenReplacingStream(path);
    if (!stream) {
        ShowErrorForFile("Could not write file %s!", path);
        return FALSE;
    }
    const BOOL written = write(stream, copy.get());
    // The close stands first in the condition so that it runs even when the write failed.
    if (CloseStream(stream) != 0 || !written) {
        ShowErrorForFile("Could not write file %s!", path);
        return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL SaveMotifFromRect(int x1, int y1, int x2, int y2)
{
    return SaveRectangleAs(x1, y1, x2, y2, "Save Motif", kMotifFiles, WriteMotifStream);
}

BOOL SaveRepeatFromRect(int x1, int y1, int x2, int y2)
{
    // Repeat files hold exactly what motif files hold.
    return SaveRectangleAs(x1, y1, x2, y2, "Save Repeat", kRepeatFiles, WriteMotifStream);
}

BOOL SaveBorderFromRect(int x1, int y1, int x2, int y2)
{
    // A border cut from the chart has no separate source, so the copied cells serve as both the
    // library design and the assembled one, and the size is theirs.
    return SaveRectangleAs(x1, y1, x2, y2, "Save Border", kBorderFiles, [](CStream* stream, CDesign* design) {
        CBorderGenerator border;
        border.SetLibraryDesign(design);
        border.SetAssembledDesign(design);
        border.SetSize(design->GetWidth(), design->GetHeight());
        return border.Save(stream);
    });
}
