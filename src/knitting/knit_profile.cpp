/*
 * Holds a wearer's measurements in inches, compares two sets of them, and moves them to and from a
 * chunked stream. Lengths given in the user's unit pass through UserLengthToInches before they
 * reach the array. Construction fills the built-in figures first and overlays the saved default
 * second, so whatever that default lacks still has a usable value.
 */
#include "knitting/knit_profile.h"

#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "knitting/settings_record.h"

#include <cmath>

namespace {

constexpr int kTagMeasures = 370;
constexpr int kTagWearer = 371;

constexpr double kDefaultMeasures[CKnitProfile::kMeasureCount] = {
    34.0, 26.0, 36.0, 16.5, 29.0, 11.0, 8.0, 10.0, 32.0, 7.0, 3.5, 17.0, 22.0, 14.5, 7.5};

} // namespace

double UserLengthToInches(double value)
{
    // With metric on, 86.36 becomes 34.0; otherwise the number passes through unchanged.
    return GetMetric() ? value / 2.54 : value;
}

CKnitProfile::CKnitProfile()
{
    for (int i = 0; i < kMeasureCount; ++i)
        m_measures[i] = kDefaultMeasures[i];
    LoadDefault();
}

BOOL CKnitProfile::operator==(const CKnitProfile& other) const
{
    for (int i = 0; i < kMeasureCount; ++i) {
        // 34.00 matches 34.04 but not 34.06. Equality does not chain: 34.00 and 34.08 both match
        // 34.04 yet differ from each other.
        if (std::fabs(m_measures[i] - other.m_measures[i]) > 0.05)
            return FALSE;
    }
    return TRUE;
}

void CKnitProfile::SetMeasure(int index, double value)
{
    m_measures[index] = UserLengthToInches(value);
}

BOOL CKnitProfile::Write(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, kTagMeasures);
        for (double measure : m_measures)
            WriteDouble(stream, measure);
    }
    {
        CChunkWriter chunk(stream, kTagWearer);
        WriteInt(stream, m_wearer);
        WriteString(stream, m_name);
    }
    // The marker ends the profile's chunk list, which lets a library put the entry's name straight
    // after it.
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CKnitProfile::Read(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == kTagMeasures) {
            // A body holding three doubles replaces the first three measurements and leaves the
            // other twelve alone.
            for (double& measure : m_measures) {
                double value = 0.0;
                if (!ReadDouble(body, &value))
                    break;
                measure = value;
            }
        } else if (tag == kTagWearer) {
            int wearer = 0;
            if (ReadInt(body, &wearer)) {
                m_wearer = wearer;
                CString name;
                if (ReadString(body, name))
                    m_name = name;
            }
        }
    });
    return TRUE;
}

void CKnitProfile::LoadDefault()
{
    LoadRecordFromSettings(*this, "KnitProfile");
}

void CKnitProfile::SaveAsDefault() const
{
    SaveRecordToSettings(*this, "KnitProfile");
}
