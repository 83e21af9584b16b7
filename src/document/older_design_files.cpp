#include "document/older_design_files.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "chart/design_info.h"
#include "document/active_design.h"
#include "document/design_template.h"
#include "document/document_parts.h"
#include "document/partly_read_design.h"
#include "document/rle.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "image/backdrop_picture.h"
#include "lines/line_editing.h"
#include "lines/older_lines.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "palette/palette_operations.h"
#include "printsettings/print_accessors.h"
#include "threads/colour_names.h"
#include "tools/area_selection.h"
#include "view/screen_palette.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A text record is kept in a buffer of 80 bytes: longer texts are cut to
// 79 characters and the rest is skipped.
constexpr int kTextBuffer = 80;
constexpr int kThreadTextField = 40;
// A run-length pair yields at most 255 bytes.
constexpr long long kMaxRun = 255;

enum RecordCode {
    kPolylines = -1,
    kThreadNumber = -2,
    kFirstSymbols = -3,
    kSymbols = -4,
    kSegments = -5,
    kText = -6,
    kColours = -7,
    kGreyLevels = -8,
    kPrintInfo = -9,
    kScreenColours = -10,
    kIgnoredWord = -11,
    kKnotSymbols = -12,
    kBackstitchSymbols = -13,
    kDesignTemplate = -14,
    kBackdrop = -15,
    kAreaSelection = -16,
};

int OlderBytesRemaining(CStream* stream)
{
    int left = GetStreamLength(stream) - TellStream(stream);
    return left > 0 ? left : 0;
}

// The fewest bytes a grid of this version and size can take in the file.
long long SmallestGrid(int version, int width, int height)
{
    long long cells = (long long)width * height;
    switch (version) {
    case 1:
        return cells;
    case 2:
    case 4:
        return cells * 2;
    case 3:
    case 5:
        return 2 * ((cells * 2 + kMaxRun - 1) / kMaxRun);
    default:
        return (long long)height * 2 * (((long long)width * 4 + kMaxRun - 1) / kMaxRun);
    }
}

struct OlderReader {
    CStream* stream;
    int version;
    int flags;
    CTavelDoc* document;
    int width = 0;
    int height = 0;
    int highestQuarter = 0;
    bool hasColourTable = false;
    int colourTable[64] = {};
    int greySource[4] = {0, 2, 3, 3};
    CString noteParts[3];
    // The packed grid ended before its last cell.
    bool gridCutShort = false;

    void PutCell(int x, int y, const CCell& cell)
    {
        for (int q = 0; q < 4; ++q)
            highestQuarter = std::max(highestQuarter, (int)cell.GetQuarter(q));
        SetActiveDesignCell(x, y, &cell, FALSE, TRUE);
    }

    void PutWord(int x, int y, WORD word)
    {
        BYTE old[4];
        NibblesToOldCell(word, old);
        PutCell(x, y, OldQuartersToCell(old));
    }

    BOOL ReadGrid()
    {
        if (version == 1) {
            std::vector<BYTE> row((size_t)width);
            for (int r = 0; r < height; ++r) {
                // Cannot end early: Read measured the file against the grid.
                if (ReadBytes(stream, row.data(), width) != width)
                    return TRUE;
                for (int x = 0; x < width; ++x)
                    PutWord(x, height - 1 - r, (WORD)((row[(size_t)x] * 0x1111) & 0xFFFF));
            }
            return TRUE;
        }
        if (version == 2 || version == 4) {
            for (int r = 0; r < height; ++r)
                for (int x = 0; x < width; ++x) {
                    WORD word = 0;
                    if (!ReadWord(stream, &word))
                        return TRUE;
                    PutWord(x, height - 1 - r, word);
                }
            return TRUE;
        }
        // A packed grid cut short keeps the cells whose bytes came whole.
        if (version == 3 || version == 5) {
            std::vector<BYTE> words((size_t)width * height * 2);
            unsigned produced = 0;
            const BOOL whole = RleDecode(stream, words.data(), (unsigned)words.size(), &produced);
            const size_t cells = produced / 2;
            for (size_t i = 0; i < cells; ++i) {
                const BYTE* w = &words[i * 2];
                PutWord((int)(i % (size_t)width), height - 1 - (int)(i / (size_t)width), (WORD)(w[0] | (w[1] << 8)));
            }
            return whole;
        }
        std::vector<BYTE> row((size_t)width * 4);
        for (int y = 0; y < height; ++y) {
            unsigned produced = 0;
            const BOOL whole = RleDecode(stream, row.data(), (unsigned)row.size(), &produced);
            for (int x = 0; x < (int)(produced / 4); ++x) {
                const BYTE* b = &row[(size_t)x * 4];
                // Version 9 keeps the cell's own quarter order: TL, BL, TR, BR.
                PutCell(x, y, version >= 9 ? CCell(b[0], b[2], b[1], b[3]) : OldQuartersToCell(b));
            }
            if (!whole)
                return FALSE;
        }
        return TRUE;
    }

    // Cells, lines, specialty stitches and line objects through the table.
    // The design's own renumbering takes its lines, specialty stitches and
    // line objects with the cells: renumbering them once more here took
    // each of them through the table twice (colour 3 mapped to 6 came out
    // as the colour 6 maps to).
    void Remap(const int* entries, int count)
    {
        int table[256];
        for (int i = 0; i < 256; ++i)
            table[i] = i < count ? (entries[i] & 0xFF) : i;
        document->RemapColours(table);
    }

    // FALSE for a map that does not fit the grid.
    BOOL ReadColourMap()
    {
        if (version < 6) {
            SetLastColourIndexIfChanged(63);
            BYTE raw[32] = {};
            if (ReadBytes(stream, raw, 32) > 0) {
                int map[16];
                for (int i = 0; i < 16; ++i) {
                    map[i] = (short)(raw[i * 2] | (raw[i * 2 + 1] << 8));
                    if (version <= 3)
                        map[i] = FindOldDesignColour(map[i]);
                }
                Remap(map, 16);
            }
            SetEgaPalette(0);
            return TRUE;
        }
        if (version <= 7) {
            SetLastColourIndexIfChanged(64);
            short count = 0;
            BYTE raw[128] = {};
            if (!ReadShort(stream, &count))
                return TRUE;
            if (count < 0)
                return FALSE;
            if (ReadBytes(stream, raw, 128) <= 0)
                return TRUE;
            // Grid colours index this 64-entry map.
            if (highestQuarter >= 64)
                return FALSE;
            for (int i = 0; i < 64; ++i)
                colourTable[i] = (short)(raw[i * 2] | (raw[i * 2 + 1] << 8));
            for (int i = 1; i < 64; ++i)
                colourTable[i] += 1;
            for (int i = count; i < 64; ++i)
                colourTable[i] = 0;
            greySource[0] = colourTable[0];
            greySource[1] = colourTable[2];
            greySource[2] = colourTable[3];
            greySource[3] = colourTable[3];
            colourTable[0] = 0;
            Remap(colourTable, 64);
            hasColourTable = true;
            return TRUE;
        }
        short count = 0;
        if (!ReadShort(stream, &count))
            return TRUE;
        // A design holds at most 255 thread colours: colour numbers are one
        // byte, and a last colour of 256 would make every walk over the
        // colours up to the last read one entry past the 256 of the
        // palette and its tables.
        SetLastColourIndexIfChanged(std::min(std::max((int)count, 1), 255));
        return TRUE;
    }

    int ColourCount() const { return version >= 8 ? 256 : 64; }

    // FALSE when the record ends the file early.
    BOOL ReadSymbols(int values, int kind)
    {
        int last = document->GetLastColourIndex();
        for (int i = 0; i < values; ++i) {
            short value = 0;
            if (!ReadShort(stream, &value))
                return FALSE;
            if (i >= last)
                continue;
            int colour = i;
            if (hasColourTable && kind == 0) {
                if (colourTable[i] < 0 || colourTable[i] > last)
                    continue;
                colour = colourTable[i];
            }
            CPaletteColour& entry = document->GetColourRef(CString(), colour);
            if (kind == 0)
                entry.SetCrossStitchSymbolId(value);
            else if (kind == 1)
                entry.SetBackstitchSymbolId(value);
            else
                entry.SetFrenchKnotSymbolId(value);
            document->SetChanged(TRUE);
        }
        return TRUE;
    }

    BOOL ReadThreadNumber()
    {
        short k = 0;
        char text[kThreadTextField + 1] = {};
        if (!ReadShort(stream, &k) || ReadBytes(stream, text, kThreadTextField) != kThreadTextField)
            return FALSE;
        int n = ColourCount();
        int code = k;
        if (version == 6 || version == 7)
            code += 1;
        if (code < 0 || code >= 4 * n)
            code = 0;
        static const char* const kCharts[4] = {"", "DMC", "Anchor", "Madeira"};
        SetPaletteColourThreadNumber(code % n, kCharts[code / n], CString(text));
        return TRUE;
    }

    BOOL ReadText()
    {
        short kind = 0, length = 0;
        if (!ReadShort(stream, &kind) || !ReadShort(stream, &length) || length < 0 || length > OlderBytesRemaining(stream))
            return FALSE;
        char text[kTextBuffer] = {};
        int kept = std::min((int)length, kTextBuffer - 1);
        if (ReadBytes(stream, text, kept) != kept)
            return FALSE;
        SeekStream(stream, TellStream(stream) + (length - kept));
        CString value(text);
        CDesignInfo* info = GetDocumentInfo(document);
        if (kind >= 1 && kind <= 3)
            noteParts[kind - 1] = value;
        else if (kind == 4)
            info->SetDesigner(value);
        else if (kind == 5)
            info->SetCopyright(value);
        else if (kind == 6)
            info->SetTitle(value);
        return TRUE;
    }

    BOOL ReadTriple(int* rgb)
    {
        for (int c = 0; c < 3; ++c) {
            short value = 0;
            if (!ReadShort(stream, &value))
                return FALSE;
            rgb[c] = value;
        }
        return TRUE;
    }

    BOOL ReadColours()
    {
        HoldScreenPaletteUpdates(TRUE);
        BOOL ok = TRUE;
        for (int i = 0; i < 64 && ok; ++i) {
            int rgb[3];
            if (!(ok = ReadTriple(rgb)))
                break;
            bool shifted = version == 6 || version == 7;
            SetPaletteColourRgb(shifted ? i + 1 : i, rgb[0], rgb[1], rgb[2]);
            if (shifted && i == 0)
                SetPaletteColourRgb(0, rgb[0], rgb[1], rgb[2]);
        }
        HoldScreenPaletteUpdates(FALSE);
        return ok;
    }

    BOOL ReadScreenColours()
    {
        HoldScreenPaletteUpdates(TRUE);
        BOOL ok = TRUE;
        int last = document->GetLastColourIndex();
        for (int index = -16; index <= last; ++index) {
            int rgb[3];
            if (!(ok = ReadTriple(rgb)))
                break;
            SetPaletteColourRgb(index, rgb[0], rgb[1], rgb[2]);
        }
        HoldScreenPaletteUpdates(FALSE);
        return ok;
    }

    BOOL ReadGreyLevels()
    {
        short mode = 0;
        if (!ReadShort(stream, &mode))
            return FALSE;
        if (version >= 8 || (flags & 1))
            return TRUE;
        if (mode == 0 || mode == 1) {
            for (int i = 0; i < 4; ++i) {
                int level = mode == 0 ? i * 85 : 255 - i * 85;
                SetPaletteColourRgb(-6 + i, level, level, level);
            }
        } else if (mode == 2) {
            for (int i = 0; i < 4; ++i) {
                int r, g, b;
                GetPaletteColourRgb(greySource[i], &r, &g, &b);
                SetPaletteColourRgb(-6 + i, r, g, b);
            }
        }
        return TRUE;
    }

    BOOL ReadTemplate()
    {
        short scale = 0;
        if (!ReadShort(stream, &scale))
            return FALSE;
        auto* designTemplate = new CDesignTemplate;
        designTemplate->Load(stream);
        designTemplate->SetScaleX(scale);
        designTemplate->SetScaleY(scale);
        document->SetDesignTemplate(designTemplate);
        return TRUE;
    }

    // Reads one record; FALSE ends the record list.
    BOOL ReadRecord(short code)
    {
        switch (code) {
        case kPolylines:
        case kSegments:
            return ReadOldLines(stream, code == kSegments, version == 6);
        case kThreadNumber:
            return ReadThreadNumber();
        case kSymbols:
            return ReadSymbols(ColourCount(), 0);
        case kFirstSymbols:
            return ReadSymbols(16, 0);
        case kBackstitchSymbols:
            return ReadSymbols(256, 1);
        case kKnotSymbols:
            return ReadSymbols(256, 2);
        case kText:
            return ReadText();
        case kPrintInfo: {
            short index = 0, value = 0;
            if (!ReadShort(stream, &index) || !ReadShort(stream, &value))
                return FALSE;
            if (index >= 0 && index < 10)
                SetPrintInfoItem(index, value);
            return TRUE;
        }
        case kColours:
            return ReadColours();
        case kScreenColours:
            return ReadScreenColours();
        case kGreyLevels:
            return ReadGreyLevels();
        case kIgnoredWord: {
            short ignored = 0;
            return ReadShort(stream, &ignored);
        }
        case kDesignTemplate:
            return ReadTemplate();
        case kBackdrop: {
            // The picture's record ends with its own end marker; one that
            // is not a picture leaves the records after it unfound.
            auto backdrop = std::make_unique<CBackdropPicture>(stream);
            if (!backdrop->IsLoaded())
                return FALSE;
            document->SetBackdrop(backdrop.release());
            return TRUE;
        }
        case kAreaSelection:
            // No length is stored: the selection's own reader finds where
            // the records after it start.
            return GetActiveAreaSelection().Read(stream);
        default:
            return TRUE;
        }
    }

    void SetNotes()
    {
        CString notes = noteParts[0];
        if (!notes.IsEmpty() && !noteParts[1].IsEmpty())
            notes += "\r\n" + noteParts[1];
        if (!notes.IsEmpty() && !noteParts[2].IsEmpty())
            notes += "\r\n" + noteParts[2];
        GetDocumentInfo(document)->SetNotes(notes);
    }

    BOOL Read()
    {
        WORD w = 0, h = 0;
        if (!ReadWord(stream, &w) || !ReadWord(stream, &h))
            return FALSE;
        width = w;
        height = h;
        // A file shorter than the smallest grid its size needs is refused
        // before the design is made, also for the unpacked versions (1, 2
        // and 4), whose grid would otherwise be read as far as it goes: a
        // few bytes could then make a design of sixteen million empty
        // cells. A packed grid long enough for its size at the best packing
        // but cut short later is still read as far as it goes.
        if (!IsValidChartSize(width, height) || SmallestGrid(version, width, height) > OlderBytesRemaining(stream))
            return FALSE;
        ResizeActiveDesign(width, height, !(flags & 1), 0, 0, 1);
        if (!ReadGrid()) {
            gridCutShort = true;
            RedrawAll();
            return FALSE;
        }
        if (!ReadColourMap())
            return FALSE;
        ClearActiveDesignLines();
        AssignDefaultColourNames();
        ResetActiveDesignInfo();
        ResetPrintOptions();
        short code = 0;
        while (ReadShort(stream, &code))
            if (!ReadRecord(code))
                break;
        SetNotes();
        if (version < 6) {
            int last = document->GetLastColourIndex();
            for (int i = 1; i <= last; ++i)
                document->GetColourRef(CString(), i - 1) = document->GetColourRef(CString(), i);
        }
        RedrawAll();
        return TRUE;
    }
};

} // namespace

void NibblesToOldCell(WORD word, BYTE out[4])
{
    out[0] = (BYTE)((word >> 4) & 15);
    out[1] = (BYTE)(word & 15);
    out[2] = (BYTE)((word >> 8) & 15);
    out[3] = (BYTE)((word >> 12) & 15);
}

CCell OldQuartersToCell(const BYTE o[4])
{
    int topLeft = o[1] ? o[1] : o[0];
    int topRight = o[0] ? o[0] : o[2];
    int bottomRight = o[2] ? o[2] : o[3];
    int bottomLeft = o[3] ? o[3] : o[1];
    if (o[1] && o[1] == o[0])
        bottomLeft = o[1];
    else if (o[1] && o[1] == o[3])
        bottomRight = o[1];
    else if (o[2] && o[2] == o[0])
        topLeft = o[2];
    else if (o[2] && o[2] == o[3])
        topRight = o[2];
    return CCell(topLeft, topRight, bottomLeft, bottomRight);
}

int FindOldDesignColour(int code)
{
    return FindEgaColour(code);
}

BOOL ReadOlderDesign(CStream* stream, int version, int flags)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !stream)
        return FALSE;
    document->SetChunksReadBeforeDamage({});
    // Only the version words 1 to 9 that older writers wrote are read. A
    // word of 0, a negative one or one of 11 and above marks no design any
    // writer made (a newer or another program's file, or no design at
    // all): read as an older design, the bytes after it would be taken for
    // a size and rows of cells, and a file that happened to fit would open
    // as a design of garbage reported as read, which Save then wrote over
    // the file. Such a file is refused instead. (Version 0 would also have
    // its byte colours looked up in the 16-entry map of the earliest
    // versions.)
    if (version >= 1 && version <= 9) {
        OlderReader reader{stream, version, flags, document};
        if (reader.Read())
            return TRUE;
        // The cells before the cut stay, and the design opens with them.
        if (reader.gridCutShort)
            document->SetChunksReadBeforeDamage({kOlderGridBeforeDamage});
    }
    // Reported once, with the file's name, by whoever asked to open it.
    return FALSE;
}
