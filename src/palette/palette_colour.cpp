/*
 * Keeps the data of one palette colour: default RGB, name, symbols, bead size, strands, blend and
 * its entries in thread charts. Those entries live in three parallel vectors, so an index from
 * FindChart serves name, number and RGB alike, and code that adds or removes an entry must do so
 * in all three. Save writes the colour as tagged chunks; Load reads these and several further
 * layouts that Save does not write.
 */
#include "palette/palette_colour.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/chunk_layout.h"
#include "foundation/streams.h"
#include "palette/blend_names.h"
#include "threads/chart_entry.h"
#include "threads/chart_registry.h"
#include "threads/colour_names.h"
#include "threads/name_list.h"


namespace {

// These numbers stand in stored data, so changing one makes Load pass over existing chunks of that
// kind. The tags marked Old are read but never written; kTagSymbolRef appears one level down,
// inside the symbol lists.
constexpr int kTagOldRgbSymbol = 633;
constexpr int kTagOldShades = 634;
constexpr int kTagCharts = 635;
constexpr int kTagOldRgbSymbols = 636;
constexpr int kTagShades = 637;
constexpr int kTagShortRgb = 638;
constexpr int kTagRgbSymbols = 639;
constexpr int kTagBeadSize = 640;
constexpr int kTagOldRgbSymbolColour = 641;
constexpr int kTagOldSymbolColour = 642;
constexpr int kTagOldSymbolRefs = 643;
constexpr int kTagSymbolRefs = 644;
constexpr int kTagStrands = 645;
constexpr int kTagBlend = 646;
constexpr int kTagVariegated = 647;
constexpr int kTagSymbolRef = 1823;

void ReadRgb(CStream* stream, BYTE rgb[3])
{
    ReadBytes(stream, rgb, 3);
}

COLORREF ReadColour(CStream* stream)
{
    BYTE rgb[3] = {0, 0, 0};
    ReadRgb(stream, rgb);
    return RGB(rgb[0], rgb[1], rgb[2]);
}

void WriteColour(CStream* stream, COLORREF rgb)
{
    BYTE bytes[3] = {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
    WriteBytes(stream, bytes, 3);
}

} // namespace

// Describe also asks this with an empty name, which there stands for the colour's own name instead
// of a chart. Without an active document nothing counts as hidden.
BOOL IsChartHiddenInActiveDocument(const CString& chart)
{
    CTavelDoc* document = GetActiveDocument();
    return document && document->GetPrintSettings().Contains(chart);
}

void CRgbTriple::SetRgb(COLORREF rgb)
{
    m_red = GetRValue(rgb);
    m_green = GetGValue(rgb);
    m_blue = GetBValue(rgb);
}

BOOL CSymbolRef::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, kTagSymbolRef);
        WriteInt(stream, m_id);
        WriteColour(stream, GetColour());
    }
    // Ends this symbol's own chunk list. A palette colour stores its symbols back to back, and the
    // marker separates one list from the next.
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CSymbolRef::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == kTagSymbolRef) {
            ReadInt(body, &m_id);
            SetColour(ReadColour(body));
        }
    });
    return TRUE;
}

CPaletteColour::CPaletteColour() = default;

void CPaletteColour::SetDefaultRgbBytes(const BYTE rgb[3])
{
    m_red = rgb[0];
    m_green = rgb[1];
    m_blue = rgb[2];
}

// Tries the exact name, then its base: "A+B" is searched as "A+B", then as "A", and the result is
// -1 once the base no longer changes. An empty name gives -1 at once, which GetChartRgb and
// SetChartRgb turn into the default colour.
int CPaletteColour::FindChart(const CString& chart) const
{
    // A blend or counted name falls back to its first component; stored
    // names are never cut, so a stored blend is found only by its full name.
    CString name = chart;
    for (;;) {
        if (name.IsEmpty())
            return -1;
        for (size_t i = 0; i < m_chartNames.size(); ++i)
            if (m_chartNames[i] == name)
                return (int)i;
        CString base;
        GetBaseChartName(&base, name);
        if (base == name)
            return -1;
        name = base;
    }
}

COLORREF CPaletteColour::GetChartRgb(const CString& chart) const
{
    int i = FindChart(chart);
    return i >= 0 ? m_chartRgbs[(size_t)i].GetRgb() : GetDefaultRgb();
}

// Changes an existing entry or, for an empty name, the default RGB. An unknown chart is ignored,
// so SetThreadNumber has to create the entry before its colour can be set.
void CPaletteColour::SetChartRgb(const CString& chart, COLORREF rgb)
{
    int i = FindChart(chart);
    if (i >= 0) {
        m_chartRgbs[(size_t)i].SetRgb(rgb);
    } else if (chart.IsEmpty()) {
        m_red = GetRValue(rgb);
        m_green = GetGValue(rgb);
        m_blue = GetBValue(rgb);
    }
}

CString* CPaletteColour::GetThreadNumber(CString* out, const CString& chart) const
{
    int i = FindChart(chart);
    *out = i >= 0 ? m_threadNumbers[(size_t)i] : CString();
    return out;
}

void CPaletteColour::SetThreadNumber(const CString& chart, const CString& number)
{
    if (number.IsEmpty()) {
        RemoveChart(chart);
        return;
    }
    int i = FindChart(chart);
    if (i >= 0) {
        m_threadNumbers[(size_t)i] = number;
        return;
    }
    // All three vectors grow together to keep their indexes matched. The RGB is a
    // default-constructed value until SetChartRgb supplies the colour.
    m_chartNames.push_back(chart);
    m_threadNumbers.push_back(number);
    m_chartRgbs.push_back(CRgbTriple());
}

void CPaletteColour::RemoveChart(const CString& chart)
{
    int i = FindChart(chart);
    if (i < 0)
        return;
    m_chartNames.erase(m_chartNames.begin() + i);
    m_threadNumbers.erase(m_threadNumbers.begin() + i);
    m_chartRgbs.erase(m_chartRgbs.begin() + i);
    // The cached factor comes from the first chart, which may be the one just removed; a negative
    // value makes GetThreadWidthFactor look it up again.
    m_widthFactor = -1.0;
}

CString CPaletteColour::GetChartNameAt(int i) const
{
    if (i < 0 || i >= GetChartCount())
        return CString();
    return m_chartNames[(size_t)i];
}

CString* CPaletteColour::GetFirstChartName(CString* out) const
{
    if (m_chartNames.empty()) {
        out->Empty();
        return out;
    }
    return GetBaseChartName(out, m_chartNames[0]);
}

CString* CPaletteColour::GetFirstThreadNumber(CString* out) const
{
    if (m_threadNumbers.empty()) {
        out->Empty();
        return out;
    }
    return GetBaseChartName(out, m_threadNumbers[0]);
}

CString* CPaletteColour::GetFirstChartFullName(CString* out) const
{
    *out = m_chartNames.empty() ? CString() : m_chartNames[0];
    return out;
}

CString* CPaletteColour::GetFirstThreadFullNumber(CString* out) const
{
    *out = m_threadNumbers.empty() ? CString() : m_threadNumbers[0];
    return out;
}

BOOL CPaletteColour::HasDescription() const
{
    return !m_chartNames.empty() || !m_name.IsEmpty();
}

// Lists the visible chart entries, then the name: A 12 and B 34 with the name Red give "A 12, B
// 34, Red", or "B 34, Red" with A hidden. If hiding leaves nothing, the text is empty; the
// placeholder is for a colour with nothing to hide or show, and for a call without an active
// document.
CString* CPaletteColour::Describe(CString* out) const
{
    CString text;
    bool hidden = false;
    if (GetActiveDocument()) {
        for (size_t i = 0; i < m_chartNames.size(); ++i) {
            if (IsChartHiddenInActiveDocument(m_chartNames[i])) {
                hidden = true;
                continue;
            }
            if (!text.IsEmpty())
                text += ", ";
            text += m_chartNames[i] + " " + m_threadNumbers[i];
        }
        if (IsChartHiddenInActiveDocument(CString())) {
            hidden = true;
        } else if (!m_name.IsEmpty()) {
            if (!text.IsEmpty())
                text += ", ";
            text += m_name;
        }
    }
    *out = (!text.IsEmpty() || hidden) ? text : CString("<Colour not defined>");
    return out;
}

// The default RGB, shades, bead data, strands, blend and variegated flag keep their values here.
void CPaletteColour::Clear()
{
    for (CSymbolRef& symbol : m_symbols)
        symbol.Reset();
    m_name.Empty();
    m_chartNames.clear();
    m_threadNumbers.clear();
    m_chartRgbs.clear();
    m_widthFactor = -1.0;
}

void CPaletteColour::DropUnknownCharts()
{
    DropUnknownCharts([](const CString& chart, void*) { return IsInstalledChart(chart); }, nullptr);
}

// The context pointer is passed on to the caller's test unchanged. Names containing '+' are kept
// without being tested.
void CPaletteColour::DropUnknownCharts(BOOL (*isRegistered)(const CString& chart, void* context), void* context)
{
    size_t i = 0;
    while (i < m_chartNames.size()) {
        if (m_chartNames[i].Find('+') < 0 && !isRegistered(m_chartNames[i], context)) {
            // Erasing moves the next entry to index i, so i advances only when an entry stays;
            // otherwise that neighbour would be skipped.
            m_chartNames.erase(m_chartNames.begin() + (long)i);
            m_threadNumbers.erase(m_threadNumbers.begin() + (long)i);
            m_chartRgbs.erase(m_chartRgbs.begin() + (long)i);
        } else {
            ++i;
        }
    }
}

// Takes the bead size from the first chart as it is now, so the chart entry has to be in place
// before the call. Without a chart both measures become 2.0. Clearing the flag leaves the earlier
// size in place.
void CPaletteColour::SetIsBead(BOOL bead)
{
    m_isBead = bead;
    if (!bead)
        return;
    CString chart;
    GetFirstChartName(&chart);
    if (chart.IsEmpty()) {
        m_beadLength = 2.0;
        m_beadDiameter = 2.0;
    } else {
        m_beadLength = GetChartBeadLengthMm(chart);
        m_beadDiameter = GetChartBeadDiameterMm(chart);
    }
}

COLORREF CPaletteColour::GetBlendColour(int i) const
{
    return m_blend.ColourAt(i, GetDefaultRgb());
}

void CPaletteColour::SetBlendColour(int i, COLORREF rgb)
{
    m_blend.SetColour(i, rgb);
}

// Strands follow the blend only from two colours up: a count of 3 sets 3 strands, while 0 or 1
// leaves the present strand count alone.
void CPaletteColour::CopyBlendFrom(const CChartEntry& entry)
{
    int count = entry.GetBlendCount();
    m_blend.count = count;
    if (count > 1)
        m_strands = count;
    for (int i = 0; i < count && i < CThreadBlend::kMaxColours; ++i)
        m_blend.SetColour(i, entry.GetBlendColour(i));
}

BOOL CPaletteColour::IsVariegated() const
{
    CString chart;
    CString number;
    GetFirstChartName(&chart);
    GetFirstThreadNumber(&number);
    if (IsVariegatedThread(chart, number))
        return TRUE;
    return m_variegated != 0;
}

// A negative cache is filled from the first chart's base name; later calls reuse the result, which
// is why the method is not const.
double CPaletteColour::GetThreadWidthFactor()
{
    if (m_widthFactor < 0) {
        CString chart;
        GetFirstChartName(&chart);
        m_widthFactor = GetChartThreadWidthFactor(chart);
    }
    return m_widthFactor;
}

// The short form keeps the default RGB but leaves out shades, symbols and the bead flag. The inner
// braces end each chunk writer before the next begins, so the chunks follow one another instead of
// nesting.
BOOL CPaletteColour::Save(CStream* stream, BOOL shortForm) const
{
    if (!shortForm) {
        CChunkWriter chunk(stream, kTagShades);
        for (int shade : m_screenShade)
            WriteByte(stream, (BYTE)shade);
        for (int shade : m_printShade)
            WriteByte(stream, (BYTE)shade);
    }
    {
        CChunkWriter chunk(stream, kTagCharts);
        WriteString(stream, m_name);
        // The chart RGBs are not written. After Load each entry has a default-constructed RGB,
        // which SetChartRgb has to fill again.
        WriteInt(stream, (int)m_chartNames.size());
        for (size_t i = 0; i < m_chartNames.size(); ++i) {
            WriteString(stream, m_chartNames[i]);
            WriteString(stream, m_threadNumbers[i]);
        }
    }
    if (shortForm) {
        CChunkWriter chunk(stream, kTagShortRgb);
        WriteColour(stream, GetDefaultRgb());
    } else {
        {
            CChunkWriter chunk(stream, kTagRgbSymbols);
            WriteColour(stream, GetDefaultRgb());
            WriteInt(stream, m_symbols[0].GetId());
            WriteInt(stream, m_symbols[1].GetId());
            WriteInt(stream, m_symbols[2].GetId());
            WriteInt(stream, m_isBead);
        }
        CChunkWriter chunk(stream, kTagSymbolRefs);
        for (const CSymbolRef& symbol : m_symbols)
            symbol.Save(stream);
    }
    if (m_isBead) {
        CChunkWriter chunk(stream, kTagBeadSize);
        WriteDouble(stream, m_beadLength);
        WriteDouble(stream, m_beadDiameter);
    }
    {
        CChunkWriter chunk(stream, kTagStrands);
        WriteInt(stream, m_strands);
    }
    m_blend.Write(stream, kTagBlend);
    {
        CChunkWriter chunk(stream, kTagVariegated);
        WriteInt(stream, m_variegated);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

// Checks the symbol lists nested in a chunk body, one pass per symbol, with the position carried
// from list to list. In the old layout they follow 3 RGB bytes and a 4-byte bead flag, so the
// check starts at offset 7; for a body of only 5 bytes it starts at 5, the end.
bool PaletteColourChunkSound(int tag, const BYTE* body, size_t length)
{
    size_t at = 0;
    if (tag == kTagOldSymbolRefs)
        at = length < 7 ? length : 7; // an RGB value and the bead flag, each read as far as it goes
    else if (tag != kTagSymbolRefs)
        return true;
    for (int k = 0; k < 3; ++k)
        if (!FlatChunkListSound(body, length, &at, nullptr))
            return false;
    return true;
}

// The bead flag, width cache and variegated flag are reset first, since the stream may hold no
// chunk that sets them. Other members change only when a chunk for them turns up.
BOOL CPaletteColour::Load(CStream* stream)
{
    m_isBead = 0;
    m_widthFactor = -1.0;
    m_variegated = 0;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        BYTE rgb[3] = {m_red, m_green, m_blue};
        int id = 0;
        switch (tag) {
        case kTagOldRgbSymbol:
            ReadRgb(body, rgb);
            SetDefaultRgbBytes(rgb);
            if (ReadInt(body, &id))
                m_symbols[0].SetId(id);
            break;
        case kTagOldShades:
            for (int& shade : m_screenShade)
                ReadInt(body, &shade);
            for (int& shade : m_printShade)
                ReadInt(body, &shade);
            break;
        case kTagCharts: {
            ReadString(body, m_name);
            m_chartNames.clear();
            m_threadNumbers.clear();
            m_chartRgbs.clear();
            int n = 0;
            ReadInt(body, &n);
            // Each pair takes at least four bytes, which bounds a damaged
            // count by what the chunk holds.
            for (int i = 0; i < n; ++i) {
                CString chart;
                CString number;
                // A pair cut off halfway is dropped whole, which keeps the three vectors the same
                // length.
                if (!ReadString(body, chart) || !ReadString(body, number))
                    break;
                m_chartNames.push_back(chart);
                m_threadNumbers.push_back(number);
                m_chartRgbs.push_back(CRgbTriple());
            }
            break;
        }
        case kTagOldRgbSymbols:
        case kTagRgbSymbols:
        case kTagOldRgbSymbolColour:
            ReadRgb(body, rgb);
            SetDefaultRgbBytes(rgb);
            for (int k = 0; k < 3; ++k)
                if (ReadInt(body, &id))
                    m_symbols[k].SetId(id);
            // The three layouts share the RGB and three symbol ids. kTagOldRgbSymbols ends there
            // and means no bead; the other two go on with the bead flag, and
            // kTagOldRgbSymbolColour then adds a colour for the first symbol.
            if (tag == kTagOldRgbSymbols) {
                m_isBead = 0;
            } else {
                int bead = 0;
                if (ReadInt(body, &bead))
                    m_isBead = bead;
            }
            if (tag == kTagOldRgbSymbolColour)
                m_symbols[0].SetColour(ReadColour(body));
            break;
        case kTagShades: {
            BYTE shades[8] = {};
            ReadBytes(body, shades, 8);
            // The order matches Save: byte 1 becomes m_screenShade[1] and byte 5 becomes
            // m_printShade[1].
            for (int k = 0; k < 4; ++k) {
                m_screenShade[k] = shades[k];
                m_printShade[k] = shades[4 + k];
            }
            break;
        }
        case kTagShortRgb:
            ReadRgb(body, rgb);
            SetDefaultRgbBytes(rgb);
            for (CSymbolRef& symbol : m_symbols)
                symbol.Reset();
            break;
        case kTagBeadSize:
            ReadDouble(body, &m_beadLength);
            ReadDouble(body, &m_beadDiameter);
            break;
        case kTagOldSymbolColour:
            m_symbols[0].SetColour(ReadColour(body));
            break;
        case kTagOldSymbolRefs: {
            ReadRgb(body, rgb);
            SetDefaultRgbBytes(rgb);
            int bead = 0;
            if (ReadInt(body, &bead))
                m_isBead = bead;
            // Each call consumes one symbol's list, so the symbols must be loaded in the order
            // they were stored.
            for (CSymbolRef& symbol : m_symbols)
                symbol.Load(body);
            break;
        }
        case kTagSymbolRefs:
            for (CSymbolRef& symbol : m_symbols)
                symbol.Load(body);
            break;
        case kTagStrands:
            ReadInt(body, &m_strands);
            break;
        case kTagBlend:
            // A palette colour's blend chunk too short for its count
            // leaves no blend.
            m_blend.count = 0;
            m_blend.Read(body);
            break;
        case kTagVariegated:
            ReadInt(body, &m_variegated);
            break;
        default:
            break;
        }
    });
    return TRUE;
}

// Splits the full name, because the base name would hold just the first component of a blend.
int CPaletteColour::GetChartComponentCount() const
{
    CString chart;
    GetFirstChartFullName(&chart);
    CStringArray parts;
    SplitBlendName(chart, parts);
    return parts.GetSize();
}

// The names decide how many components are described. Chart A with numbers 12 and 34 and names Red
// and Blue gives the parts "A 12 Red" and "A 34 Blue", since A is repeated to match the names.
CString* CPaletteColour::DescribeComponents(CString* out, BOOL skipHiddenCharts) const
{
    CString chart;
    CString number;
    CStringArray charts;
    CStringArray numbers;
    CStringArray names;
    SplitBlendName(*GetFirstChartFullName(&chart), charts);
    SplitBlendName(*GetFirstThreadFullNumber(&number), numbers);
    SplitBlendName(m_name, names);
    // A blend of one chart names it once; missing charts and numbers are
    // described as empty texts.
    while (!charts.IsEmpty() && charts.GetSize() < names.GetSize())
        charts.Add(charts[0]);
    CStringArray collected;
    for (int i = 0; i < names.GetSize(); ++i) {
        CString componentChart = i < charts.GetSize() ? charts[i] : CString();
        CString componentNumber = i < numbers.GetSize() ? numbers[i] : CString();
        // Tested after the charts are filled up, so hiding a chart also drops the components it
        // was repeated for.
        if (skipHiddenCharts && IsChartHiddenInActiveDocument(componentChart))
            continue;
        collected.Add(componentChart + " " + componentNumber + " " + names[i]);
    }
    return CompactBlendName(out, collected);
}
