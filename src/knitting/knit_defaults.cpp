/*
 * Fills, copies and stores one knitting record. Loading goes in layers: the tension table gives
 * names, yarn and gauge, the settings override them key by key, and the yarn colours are then
 * looked up in their thread charts. In a design stream the record is two tagged chunks whose order
 * of values Write and Read must share. The design type only selects the settings section; neither
 * copying nor the stream carries it.
 */
#include "knitting/knit_defaults.h"

#include "foundation/settings_file.h"
#include "foundation/streams.h"
#include "knitting/knit_tension_table.h"
#include "threads/thread_chart.h"

namespace {

// These tags are stored in the stream, and Read passes over a chunk with any other tag.
constexpr int kTagNumbers = 382;
constexpr int kTagColours = 383;

// The settings keep a yarn's name, chart and number, not its colour: the
// colour is its chart's for that number, else a yarn read back would be
// black wherever it is drawn.
void TakeYarnColourFromChart(CPaletteColour& yarn)
{
    CString chartName, number;
    yarn.GetFirstChartName(&chartName);
    yarn.GetFirstThreadNumber(&number);
    if (chartName.IsEmpty() || number.IsEmpty())
        return;
    CThreadChart chart;
    int column = 0, index = 0;
    // The order matters: the number is searched only in a chart that loaded, and column and index
    // are used only once it is found. Otherwise the yarn keeps the colour it has.
    if (chart.LoadInstalledByName(chartName) && chart.FindByNumber(number, &column, &index))
        yarn.SetChartRgb(CString(), chart.GetRgb(column, index));
}

} // namespace

// The initial design type is not 2, so -1 leads to the garment section. Each record built this way
// reads the settings, the tension table and the charts again; copying an existing record avoids
// that.
CKnitDefaults::CKnitDefaults()
{
    LoadFromSettings(-1);
}

CKnitDefaults::CKnitDefaults(const CKnitDefaults& other)
{
    CopyValues(other);
}

CKnitDefaults& CKnitDefaults::operator=(const CKnitDefaults& other)
{
    if (this != &other)
        CopyValues(other);
    return *this;
}

// Shared by the copy constructor and assignment, so a new value member must be added here or
// copies will lack it. The design type is left out on purpose: the target goes on loading and
// saving in its own section.
void CKnitDefaults::CopyValues(const CKnitDefaults& other)
{
    m_needle1 = other.m_needle1;
    m_needle2 = other.m_needle2;
    m_stitchesPerInch1 = other.m_stitchesPerInch1;
    m_rowsPerInch1 = other.m_rowsPerInch1;
    m_stitchesPerInch2 = other.m_stitchesPerInch2;
    m_rowsPerInch2 = other.m_rowsPerInch2;
    m_stitch1Name = other.m_stitch1Name;
    m_stitch2Name = other.m_stitch2Name;
    m_colour1 = other.m_colour1;
    m_colour2 = other.m_colour2;
}

// Only the main stitch counts. The usual 5.75 stitches per inch gives 1; exactly 6 gives 0.
int CKnitDefaults::GetYarnWeight() const
{
    if (m_stitchesPerInch1 >= 6.0)
        return 0;
    return m_stitchesPerInch1 >= 4.0 ? 1 : 2;
}

CString CKnitDefaults::GetSettingsSection() const
{
    return m_designType == 2 ? "KnitDefaults" : "KnitOutlineDefaults";
}

void CKnitDefaults::LoadFromSettings(int designType)
{
    if (designType != -1)
        m_designType = designType;
    CString chart, number, name;
    // The table's defaults are fetched first because they serve as the fallback for each setting
    // read below.
    CKnitTensionTable::GetDefaults(m_stitch1Name, m_stitch2Name, chart, number, name);
    double needle = 3.0;
    int stitches = 23, rows = 30;
    CKnitTensionTable::GetYarnTension(chart, &needle, &stitches, &rows);

    const CString section = GetSettingsSection();
    m_needle1 = GetSettingDouble(section, "Needle1", needle);
    m_needle2 = GetSettingDouble(section, "Needle2", needle);
    // The table's counts are divided by four to get stitches and rows per inch: 23 gives 5.75 and
    // 30 gives 7.5. Dividing by 4.0 rather than 4 keeps the fraction.
    m_stitchesPerInch1 = GetSettingDouble(section, "SpiX1", stitches / 4.0);
    m_rowsPerInch1 = GetSettingDouble(section, "SpiY1", rows / 4.0);
    m_stitchesPerInch2 = GetSettingDouble(section, "SpiX2", stitches / 4.0);
    m_rowsPerInch2 = GetSettingDouble(section, "SpiY2", rows / 4.0);
    m_stitch1Name = GetSettingString(section, "Stitch1", m_stitch1Name);
    m_stitch2Name = GetSettingString(section, "Stitch2", m_stitch2Name);
    m_colour1.SetName(GetSettingString(section, "Colour1Name", name));
    m_colour1.SetThreadNumber(GetSettingString(section, "Colour1Chart", chart),
                              GetSettingString(section, "Colour1Number", number));
    m_colour2.SetName(GetSettingString(section, "Colour2Name", name));
    m_colour2.SetThreadNumber(GetSettingString(section, "Colour2Chart", chart),
                              GetSettingString(section, "Colour2Number", number));
    // Must come after the chart and number are set, as the lookup reads both from the yarn.
    TakeYarnColourFromChart(m_colour1);
    TakeYarnColourFromChart(m_colour2);
}

// The keys have to match those in LoadFromSettings. The section follows the design type held at
// this moment, so a record last loaded with 2 is saved under "KnitDefaults".
void CKnitDefaults::SaveToSettings()
{
    const CString section = GetSettingsSection();
    WriteSettingDouble(section, "Needle1", m_needle1);
    WriteSettingDouble(section, "Needle2", m_needle2);
    WriteSettingDouble(section, "SpiX1", m_stitchesPerInch1);
    WriteSettingDouble(section, "SpiY1", m_rowsPerInch1);
    WriteSettingDouble(section, "SpiX2", m_stitchesPerInch2);
    WriteSettingDouble(section, "SpiY2", m_rowsPerInch2);
    WriteSettingString(section, "Stitch1", m_stitch1Name);
    WriteSettingString(section, "Stitch2", m_stitch2Name);
    CString text;
    WriteSettingString(section, "Colour1Name", m_colour1.GetName());
    WriteSettingString(section, "Colour1Chart", *m_colour1.GetFirstChartName(&text));
    WriteSettingString(section, "Colour1Number", *m_colour1.GetFirstThreadNumber(&text));
    WriteSettingString(section, "Colour2Name", m_colour2.GetName());
    WriteSettingString(section, "Colour2Chart", *m_colour2.GetFirstChartName(&text));
    WriteSettingString(section, "Colour2Number", *m_colour2.GetFirstThreadNumber(&text));
}

BOOL CKnitDefaults::Write(CStream* stream) const
{
    {
        // The inner scopes end one chunk's writer before the next begins.
        CChunkWriter chunk(stream, kTagNumbers);
        // The same order as the pointer table in Read; changing one alone would swap values in
        // stored records.
        for (double value : {m_needle1, m_needle2, m_stitchesPerInch1, m_rowsPerInch1, m_stitchesPerInch2, m_rowsPerInch2})
            WriteDouble(stream, value);
        WriteString(stream, m_stitch1Name);
        WriteString(stream, m_stitch2Name);
    }
    {
        CChunkWriter chunk(stream, kTagColours);
        m_colour1.Save(stream, FALSE);
        m_colour2.Save(stream, FALSE);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

// Values are taken as far as they go: whatever a chunk lacks stays as it was in the record, and
// the result is TRUE all the same.
BOOL CKnitDefaults::Read(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == kTagNumbers) {
            double* const numbers[] = {&m_needle1,         &m_needle2,      &m_stitchesPerInch1,
                                       &m_rowsPerInch1,    &m_stitchesPerInch2, &m_rowsPerInch2};
            // Stops at the first number that cannot be read. A chunk holding only two numbers sets
            // both needles and leaves the gauges and stitch names alone. Reading into a local
            // first keeps a failed read from touching the member.
            BOOL whole = TRUE;
            for (double* number : numbers) {
                double value = 0.0;
                if (!(whole = ReadDouble(body, &value)))
                    break;
                *number = value;
            }
            CString name;
            if (whole && ReadString(body, name)) {
                m_stitch1Name = name;
                if (ReadString(body, name))
                    m_stitch2Name = name;
            }
        } else if (tag == kTagColours) {
            m_colour1.Load(body);
            m_colour2.Load(body);
        }
    });
    return TRUE;
}
