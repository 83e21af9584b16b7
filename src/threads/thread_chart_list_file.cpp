// Loading and saving a thread chart: the list files in the program folder,
// in their text form (read only, then converted) and their chunked form.
#include "threads/thread_chart.h"

#include "foundation/config_file.h"
#include "foundation/import_settings.h"
#include "foundation/streams.h"
#include "palette/colour_math.h"
#include "platform/base/files.h"
#include "shell/program_files.h"
#include "threads/chart_list_item.h"
#include "threads/chart_registry.h"
#include "threads/chunk_reading.h"

#include <cctype>
#include <cstdlib>

namespace {

// The first number of the chunked form; Load tells the two forms apart by it.
constexpr int kListFileSignature = 0x36FE05D3;
constexpr int kColumnsChunk = 1103;
constexpr int kEquivalentChartsChunk = 1104;
// The least a column takes in a file: its end marker.
constexpr int kSmallestColumn = 4;
// Lines of a text list file count up to 99 characters.
constexpr int kLineBufferSize = 100;
constexpr int kMaxListItems = 200;

constexpr int kStreamReadWholeFile = 0x23;
constexpr int kStreamWriteOnClose = 0x11;

// The cast is needed: isspace is undefined for negative values other than EOF, which a plain char
// above 127 can have.
bool IsSpace(char c)
{
    return std::isspace((unsigned char)c) != 0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char* SkipSpace(const char* p)
{
    while (*p && IsSpace(*p))
        ++p;
    return p;
}

const char* SkipDigits(const char* p)
{
    while (IsDigit(*p))
        ++p;
    return p;
}

// One of the three colour numbers of a list line, kept to its low 8 bits;
// the digits and the white space after it are passed over. (Passing over
// digits once more after the third number would swallow a thread number
// made of digits alone.)
int ReadColourNumber(const char** p)
{
    // 300 becomes 44, and a text without a number gives 0.
    int number = std::atoi(*p) & 0xFF;
    *p = SkipSpace(SkipDigits(*p));
    return number;
}

} // namespace

// TRUE does not mean that colours were read: a file that cannot be opened leaves the name, factors
// and file name set and adds no columns.
BOOL CThreadChart::Load(const CString& name, double brightness, double saturation, const CString& fileName)
{
    m_name = name;
    m_brightness = brightness;
    m_saturation = saturation;
    m_fileName = fileName;
    m_ownChartNames = IsRegisteredChart(name) ? 0 : 1;

    CString path;
    GetProgramFilePath(&path, fileName);
    CStream* stream = OpenStream(path, kStreamReadWholeFile, FALSE);
    if (!stream)
        return TRUE;
    int signature = 0;
    ReadInt(stream, &signature);
    // LoadChunked reads the signature itself, so the stream has to go back to the start.
    RewindStream(stream);
    if (signature == kListFileSignature) {
        LoadChunked(stream);
        CloseStream(stream);
    } else {
        CloseStream(stream);
        // Only a text file that could really be read is converted: writing
        // back what was not read would empty the user's file.
        int handle = OpenFileHandle(path, FALSE);
        if (handle >= 0) {
            // The handle was just a test; LoadListFile opens the file again by its path.
            crt_close(handle);
            LoadListFile(path);
            // SaveChunked writes the signature first, so the next Load of this file takes the
            // chunked way. If the file cannot be opened for writing, the colours read stay in
            // memory all the same.
            CStream* out = OpenStream(path, kStreamWriteOnClose, TRUE);
            if (out) {
                SaveChunked(out);
                CloseStream(out);
            }
        }
    }
    m_modified = 0;
    return TRUE;
}

BOOL CThreadChart::LoadByIndex(int index)
{
    if (!ReadMenuEntry(index))
        return FALSE;
    // Load overwrites these members, so it gets copies rather than references to them.
    CString name = m_name;
    CString fileName = m_fileName;
    return Load(name, m_brightness, m_saturation, fileName);
}

BOOL CThreadChart::ReadMenuEntry(int index)
{
    if (index < 0)
        return FALSE;
    // Read into locals first, so that a failed read leaves the chart as it was.
    CString name, fileName;
    double brightness = 0.0, saturation = 0.0;
    if (!ReadChartMenuEntry(index, &name, &brightness, &saturation, &fileName))
        return FALSE;
    m_name = name;
    m_brightness = brightness;
    m_saturation = saturation;
    m_fileName = fileName;
    return TRUE;
}

BOOL CThreadChart::LoadByName(const CString& name)
{
    int found = -1;
    for (int i = 0; i < kMaxListItems; ++i) {
        CChartListItem item;
        if (!item.Load(i))
            break;
        if (item.m_menuName == name) {
            found = i;
            break;
        }
    }
    // Without a match, found is still -1, which ReadMenuEntry refuses, so the result is FALSE.
    return LoadByIndex(found);
}

BOOL CThreadChart::LoadInstalledByName(const CString& name)
{
    if (name.IsEmpty())
        return FALSE;
    if (LoadByName(name))
        return TRUE;
    // Factors of 0.0 count as no correction in CorrectColour. Load returns TRUE whenever it is
    // reached, so the first record with this name ends the search.
    auto load = [&](const ChartRecord* record) {
        return record && record->MenuName && record->FileName && name == record->MenuName &&
               Load(name, 0.0, 0.0, record->FileName);
    };
    for (int kind = kThreadCharts; kind <= kFabricCharts; ++kind)
        for (int i = 0; i < GetCatalogueRowCount(kind); ++i)
            if (load(GetCatalogueRow(kind, i)))
                return TRUE;
    for (int n = 0; n < GetUserChartCount(); ++n)
        if (load(ReadUserChart(n)))
            return TRUE;
    return FALSE;
}

// A star line closes a column even when it is empty; entries after the last star form a column
// without one. The work entry is kept from line to line, because a hue off the circle takes over
// the colour it still holds.
BOOL CThreadChart::LoadListFile(const char* path)
{
    int handle = OpenFileHandle(path, FALSE);
    if (handle < 0)
        return TRUE;
    auto current = std::make_unique<CChartColumn>();
    CChartEntry work;
    for (;;) {
        int result = ParseListLine(handle, &work);
        if (result < 0)
            break;
        if (result > 0) {
            current->AddEntry(work);
        } else {
            m_columns.push_back(std::move(current));
            current = std::make_unique<CChartColumn>();
        }
    }
    if (current->GetCount() > 0)
        m_columns.push_back(std::move(current));
    crt_close(handle);
    return TRUE;
}

// A line holds hue, saturation, value, number and names: after the three colour numbers, "310 Dark
// Red" gives the number 310 and the names "Dark Red". The number runs to the next white space and
// may contain letters.
int CThreadChart::ParseListLine(int handle, CChartEntry* entry)
{
    char line[kLineBufferSize];
    for (;;) {
        if (!ReadTextLine(handle, line, sizeof line))
            return -1;
        const char* p = SkipSpace(line);
        if (*p == '*')
            return 0;
        int hue = ReadColourNumber(&p);
        int saturation = ReadColourNumber(&p);
        int value = ReadColourNumber(&p);
        // A hue off the circle leaves the colour of the previous line.
        int r = entry->GetRed(), g = entry->GetGreen(), b = entry->GetBlue();
        HsvToRgb(hue, saturation, value, &r, &g, &b);
        entry->SetRed(r);
        entry->SetGreen(g);
        entry->SetBlue(b);
        if (*p == '\0')
            continue; // a line without a number holds no colour
        const char* numberEnd = p;
        while (*numberEnd && !IsSpace(*numberEnd))
            ++numberEnd;
        entry->SetNumber(CString(p, (int)(numberEnd - p)));
        entry->SetAllNames(SkipSpace(numberEnd));
        // The entry is reused for each line, so the fields a line does not give are reset.
        entry->SetSelectionCount(0);
        entry->SetChartName("");
        return 1;
    }
}

BOOL CThreadChart::SaveChunked(CStream* stream) const
{
    WriteInt(stream, kListFileSignature);
    WriteCountedChunk(stream, kColumnsChunk, m_columns, &CChartColumn::Save);
    {
        // The inner scope ends the chunk writer before the end marker is written.
        CChunkWriter chunk(stream, kEquivalentChartsChunk);
        WriteInt(stream, m_equivalentCharts.GetSize());
        for (int i = 0; i < m_equivalentCharts.GetSize(); ++i)
            WriteString(stream, m_equivalentCharts[i]);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

// Columns are added to those present, while the equivalent charts are replaced. Other tags are
// passed over, and empty columns are dropped.
BOOL CThreadChart::LoadChunked(CStream* stream)
{
    int signature = 0;
    ReadInt(stream, &signature);
    m_equivalentCharts.RemoveAll();
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == kColumnsChunk) {
            int count = ReadBoundedCount(body, kSmallestColumn);
            // The count alone is not enough: reading also stops when fewer than four bytes are
            // left, too few for another column.
            for (int i = 0; i < count && RemainingStreamBytes(body) >= kSmallestColumn; ++i) {
                auto column = std::make_unique<CChartColumn>();
                column->Load(body);
                if (column->GetCount() > 0)
                    m_columns.push_back(std::move(column));
            }
        } else if (tag == kEquivalentChartsChunk) {
            int count = ReadBoundedCount(body, 2);
            for (int i = 0; i < count; ++i) {
                CString chart;
                if (!ReadString(body, chart))
                    break;
                m_equivalentCharts.Add(chart);
            }
        }
    });
    return TRUE;
}

// FALSE when the chart has no file name or the file cannot be opened. The function is const, so
// the chart's own modified flag stays as it was.
BOOL CThreadChart::Save() const
{
    if (m_fileName.IsEmpty())
        return FALSE;
    CString path;
    GetProgramFilePath(&path, m_fileName);
    CStream* stream = OpenStream(path, kStreamWriteOnClose, TRUE);
    if (!stream)
        return FALSE;
    SaveChunked(stream);
    CloseStream(stream);
    return TRUE;
}
