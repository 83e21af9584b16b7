/*
 * Keeps the data of one chart colour, tracks whether it changed, and stores it as a series of
 * tagged chunks. The setters for colour, number, names, equivalents and fabric set the modified
 * mark directly, while assignment derives it by comparing the two entries before copying. Save
 * writes the chunks and an end mark; Load goes through them by tag and fills in the fields each
 * one carries. The order of the chunks matters where two of them fill the same field.
 */
#include "threads/chart_entry.h"

#include "foundation/streams.h"
#include "threads/chunk_reading.h"
#include "threads/colour_names.h"

#include <cstdlib>
#include <cstring>

// The grey 128, 128, 128 doubles as "no colour given" in HasContent, so a new entry has no content
// until it gets a text or another colour.
CChartEntry::CChartEntry()
    : m_red(128), m_green(128), m_blue(128), m_crossStitchSymbolId(-1), m_frenchKnotSymbolId(-1),
      m_backstitchSymbolId(-1), m_selectionCount(0), m_background(0), m_fabricCount(0.0), m_variegated(0),
      m_modified(0)
{
}

// The fields are listed by hand here and in operator=, so a new field must be added to both, and
// to Differs if a change in it should mark the entry.
CChartEntry::CChartEntry(const CChartEntry& other)
    : m_red(other.m_red), m_green(other.m_green), m_blue(other.m_blue),
      m_crossStitchSymbolId(other.m_crossStitchSymbolId), m_frenchKnotSymbolId(other.m_frenchKnotSymbolId),
      m_backstitchSymbolId(other.m_backstitchSymbolId), m_number(other.m_number), m_chartName(other.m_chartName),
      m_selectionCount(other.m_selectionCount), m_name(other.m_name), m_frenchName(other.m_frenchName),
      m_dutchName(other.m_dutchName), m_equivalents(other.m_equivalents), m_background(other.m_background),
      m_fabricCount(other.m_fabricCount), m_fabricType(other.m_fabricType), m_blend(other.m_blend),
      m_variegated(other.m_variegated), m_modified(0)
{
}

CChartEntry& CChartEntry::operator=(const CChartEntry& other)
{
    // The comparison must come before the fields are overwritten. The result replaces the old mark
    // instead of adding to it, so assigning an equal entry, or the entry itself, clears a mark set
    // earlier.
    m_modified = Differs(other) ? 1 : 0;
    if (&other == this)
        return *this;
    m_red = other.m_red;
    m_green = other.m_green;
    m_blue = other.m_blue;
    m_crossStitchSymbolId = other.m_crossStitchSymbolId;
    m_frenchKnotSymbolId = other.m_frenchKnotSymbolId;
    m_backstitchSymbolId = other.m_backstitchSymbolId;
    m_number = other.m_number;
    m_chartName = other.m_chartName;
    m_selectionCount = other.m_selectionCount;
    m_name = other.m_name;
    m_frenchName = other.m_frenchName;
    m_dutchName = other.m_dutchName;
    m_equivalents.Copy(other.m_equivalents);
    m_background = other.m_background;
    m_fabricCount = other.m_fabricCount;
    m_fabricType = other.m_fabricType;
    m_blend = other.m_blend;
    m_variegated = other.m_variegated;
    return *this;
}

BOOL CChartEntry::Differs(const CChartEntry& other) const
{
    // Filling a blank entry, or blanking a filled one, therefore counts as no difference, and
    // operator= leaves the target unmarked.
    if (!HasContent() || !other.HasContent())
        return FALSE;
    return m_name != other.m_name || m_frenchName != other.m_frenchName || m_dutchName != other.m_dutchName ||
           m_number != other.m_number || m_chartName != other.m_chartName ||
           m_fabricCount != other.m_fabricCount || m_fabricType != other.m_fabricType || m_red != other.m_red ||
           m_green != other.m_green || m_blue != other.m_blue || m_background != other.m_background ||
           m_variegated != other.m_variegated || m_crossStitchSymbolId != other.m_crossStitchSymbolId ||
           m_frenchKnotSymbolId != other.m_frenchKnotSymbolId ||
           m_backstitchSymbolId != other.m_backstitchSymbolId;
}

BOOL CChartEntry::HasContent() const
{
    return !m_name.IsEmpty() || !m_frenchName.IsEmpty() || !m_dutchName.IsEmpty() || !m_number.IsEmpty() ||
           !m_chartName.IsEmpty() || m_red != 128 || m_green != 128 || m_blue != 128;
}

void CChartEntry::SetRed(int red)
{
    m_red = red;
    m_modified = 1;
}

void CChartEntry::SetGreen(int green)
{
    m_green = green;
    m_modified = 1;
}

void CChartEntry::SetBlue(int blue)
{
    m_blue = blue;
    m_modified = 1;
}

COLORREF CChartEntry::GetRgb() const
{
    // The setters store values as given, but RGB keeps the low byte of each: a red of 256 would
    // come out as 0. Callers should pass 0 to 255.
    return RGB(m_red, m_green, m_blue);
}

void CChartEntry::SetNumber(const CString& number)
{
    m_number = number;
    m_modified = 1;
}

int CChartEntry::GetNumberValue() const
{
    const char* text = m_number;
    // Any text before the first digit is skipped, a minus sign included: "B5200" gives 5200,
    // "12a7" gives 12 and "-5" gives 5. The -1 for no digits thus can't be confused with a real
    // number.
    const char* digit = std::strpbrk(text, "0123456789");
    if (!digit)
        return -1;
    return std::atoi(digit);
}

void CChartEntry::SetChartName(const CString& chart)
{
    m_chartName = chart;
    m_modified = 1;
}

void CChartEntry::SetName(const CString& name)
{
    m_name = name;
    m_modified = 1;
}

void CChartEntry::SetFrenchName(const CString& name)
{
    m_frenchName = name;
    m_modified = 1;
}

void CChartEntry::SetDutchName(const CString& name)
{
    m_dutchName = name;
    m_modified = 1;
}

void CChartEntry::SetAllNames(const CString& name)
{
    m_name = name;
    m_frenchName = name;
    m_dutchName = name;
    m_modified = 1;
}

CString CChartEntry::GetEquivalent(int i) const
{
    if (i < 0 || i >= m_equivalents.GetSize())
        return CString();
    return m_equivalents.GetAt(i);
}

void CChartEntry::SetEquivalent(int i, const CString& number)
{
    if (i < 0)
        return;
    // Pads with empty strings, because an equivalent's position tells which chart it belongs to.
    // With 2 in the list and i = 5, four are added and the last of them is then set.
    while (m_equivalents.GetSize() < i + 1)
        m_equivalents.Add(CString());
    m_equivalents.SetAt(i, number);
    m_modified = 1;
}

void CChartEntry::SetFabricCount(double count)
{
    m_fabricCount = count;
    m_modified = 1;
}

void CChartEntry::SetFabricType(const CString& type)
{
    m_fabricType = type;
    m_modified = 1;
}

COLORREF CChartEntry::GetBlendColour(int i) const
{
    return m_blend.ColourAt(i, GetRgb());
}

// Unlike the colour setters, this doesn't set the modified mark.
void CChartEntry::SetBlendColour(int i, COLORREF colour)
{
    m_blend.SetColour(i, colour);
}

BOOL CChartEntry::IsVariegated(const CString& chart) const
{
    const CString& name = chart.IsEmpty() ? m_chartName : chart;
    // The mark can add to what the chart and number say but not overrule it: a thread known as
    // variegated by its number stays so with m_variegated at 0.
    return IsVariegatedThread(name, m_number) != 0 || m_variegated != 0;
}

namespace {

// These tags are stored in files, so changing a value would make existing entries unreadable. Load
// accepts kOldColourChunk, but Save doesn't write it.
enum EntryChunk {
    kOldColourChunk = 1303,
    kEquivalentsChunk = 1304,
    kColourChunk = 1305,
    kFabricChunk = 1306,
    kBlendChunk = 1307,
    kVariegatedChunk = 1308,
    kEntryNamesChunk = 1309,
    kSymbolsChunk = 1310,
};

// Field readers that leave the field as it was when the body runs short.
void ReadByteField(CStream* stream, int* field)
{
    BYTE value = 0;
    if (ReadByte(stream, &value))
        *field = value;
}

void ReadStringField(CStream* stream, CString* field)
{
    CString value;
    if (ReadString(stream, value))
        *field = value;
}

void ReadEntryIntField(CStream* stream, int* field)
{
    int value = 0;
    if (ReadInt(stream, &value))
        *field = value;
}

} // namespace

BOOL CChartEntry::Save(CStream* stream) const
{
    {
        // The braces end each writer's life before the next chunk is begun.
        CChunkWriter chunk(stream, kColourChunk);
        WriteByte(stream, (BYTE)m_red);
        WriteByte(stream, (BYTE)m_green);
        WriteByte(stream, (BYTE)m_blue);
        WriteString(stream, m_name);
        WriteString(stream, m_number);
        WriteString(stream, m_chartName);
        WriteByte(stream, m_background);
    }
    {
        CChunkWriter chunk(stream, kFabricChunk);
        WriteDouble(stream, m_fabricCount);
        WriteString(stream, m_fabricType);
    }
    int equivalents = m_equivalents.GetSize();
    // Trailing empty equivalents are dropped, but empty ones in between stay to keep the
    // positions: "12", "", "7", "", "" is written as three strings. When none is left, the chunk
    // is omitted.
    while (equivalents > 0 && m_equivalents[equivalents - 1].IsEmpty())
        --equivalents;
    if (equivalents > 0) {
        CChunkWriter chunk(stream, kEquivalentsChunk);
        WriteInt(stream, equivalents);
        for (int i = 0; i < equivalents; ++i)
            WriteString(stream, m_equivalents[i]);
    }
    m_blend.Write(stream, kBlendChunk);
    {
        CChunkWriter chunk(stream, kVariegatedChunk);
        WriteInt(stream, m_variegated);
    }
    {
        // This chunk must come after the colour chunk. Load copies the main name into the French
        // and Dutch names when it meets the colour chunk, which would overwrite names read before
        // it.
        CChunkWriter chunk(stream, kEntryNamesChunk);
        WriteString(stream, m_frenchName);
        WriteString(stream, m_dutchName);
    }
    {
        CChunkWriter chunk(stream, kSymbolsChunk);
        WriteInt(stream, m_crossStitchSymbolId);
        WriteInt(stream, m_frenchKnotSymbolId);
        WriteInt(stream, m_backstitchSymbolId);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CChartEntry::Load(CStream* stream)
{
    // Equivalents are appended below and their chunk may be absent, so a list left from before has
    // to go first. The variegated mark and symbol ids likewise return to their defaults in case
    // their chunks are missing.
    m_equivalents.RemoveAll();
    m_variegated = 0;
    m_crossStitchSymbolId = -1;
    m_frenchKnotSymbolId = -1;
    m_backstitchSymbolId = -1;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        switch (tag) {
        case kOldColourChunk:
        case kColourChunk: {
            ReadByteField(body, &m_red);
            ReadByteField(body, &m_green);
            ReadByteField(body, &m_blue);
            ReadStringField(body, &m_name);
            // An entry without a names chunk thus shows its main name in all three languages; a
            // names chunk further on replaces these copies.
            m_frenchName = m_name;
            m_dutchName = m_name;
            ReadStringField(body, &m_number);
            ReadStringField(body, &m_chartName);
            // The old chunk ends after the chart name and has no background byte, so the mark is
            // cleared instead of read.
            if (tag == kOldColourChunk) {
                m_background = 0;
            } else {
                BYTE background = m_background;
                if (ReadByte(body, &background))
                    m_background = background;
            }
            break;
        }
        case kFabricChunk: {
            double count = 0.0;
            if (ReadDouble(body, &count))
                m_fabricCount = count;
            ReadStringField(body, &m_fabricType);
            break;
        }
        case kEquivalentsChunk: {
            // Each string takes at least its 2-byte length.
            int count = ReadBoundedCount(body, 2);
            for (int i = 0; i < count; ++i) {
                CString number;
                // A string that can't be read ends the loop; the equivalents read up to then are
                // kept.
                if (!ReadString(body, number))
                    break;
                m_equivalents.Add(number);
            }
            break;
        }
        case kBlendChunk:
            m_blend.Read(body);
            break;
        case kVariegatedChunk:
            ReadEntryIntField(body, &m_variegated);
            break;
        case kEntryNamesChunk:
            ReadStringField(body, &m_frenchName);
            ReadStringField(body, &m_dutchName);
            break;
        case kSymbolsChunk:
            ReadEntryIntField(body, &m_crossStitchSymbolId);
            ReadEntryIntField(body, &m_frenchKnotSymbolId);
            ReadEntryIntField(body, &m_backstitchSymbolId);
            break;
        default:
            break;
        }
    });
    return TRUE;
}
