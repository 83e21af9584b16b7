/*
 * Holds a fill style's pattern and working tile as owned designs, copies them deeply, and saves
 * and loads the style as tagged chunks. The tile size follows from the pattern, the rotation and
 * the scale. Settings are edited through a reference that sets no flag, so TakeChanged compares
 * them with a snapshot taken at its last call. One static style serves as the current one.
 */
#include "motifs/fill_style.h"

#include "chart/design.h"
#include "foundation/streams.h"

#include <cmath>

CFillStyle::CFillStyle()
{
    // Starts the snapshot equal to the settings, so a new style reports no change.
    m_lastSettings = m_settings;
}

CFillStyle::CFillStyle(const CFillStyle& other)
{
    CopyValuesFrom(other);
    m_pattern = other.ClonePattern();
    m_tile = other.m_tile ? other.m_tile->Clone() : nullptr;
}

CFillStyle& CFillStyle::operator=(const CFillStyle& other)
{
    if (this == &other)
        return *this;
    // Both clones are made before the old designs are deleted, so a throw while cloning leaves
    // this style as it was.
    CDesign* pattern = other.ClonePattern();
    CDesign* tile = other.m_tile ? other.m_tile->Clone() : nullptr;
    delete m_pattern;
    delete m_tile;
    m_pattern = pattern;
    m_tile = tile;
    CopyValuesFrom(other);
    return *this;
}

CFillStyle::~CFillStyle()
{
    delete m_pattern;
    delete m_tile;
}

void CFillStyle::CopyValuesFrom(const CFillStyle& other)
{
    m_settings = other.m_settings;
    m_minI = other.m_minI, m_minJ = other.m_minJ, m_maxI = other.m_maxI, m_maxJ = other.m_maxJ;
    m_changed = other.m_changed;
    m_lastSettings = other.m_lastSettings;
    m_group = other.m_group;
    m_name = other.m_name;
    m_useCurrentColour = other.m_useCurrentColour;
    m_lineWeight = other.m_lineWeight;
}

void CFillStyle::SetPattern(const CDesign* design)
{
    // Cloned before the old pattern goes, because design may be this style's own pattern from
    // GetPattern. Null leaves the style without one.
    CDesign* pattern = design ? const_cast<CDesign*>(design)->Clone() : nullptr;
    delete m_pattern;
    m_pattern = pattern;
    m_changed = 1;
    m_useCurrentColour = 0;
    m_lineWeight = 0;
}

CDesign* CFillStyle::ClonePattern() const
{
    return m_pattern ? m_pattern->Clone() : nullptr;
}

BOOL CFillStyle::TakeChanged()
{
    // An edit that is undone before the next call does not count as a change.
    const BOOL changed = (m_changed || m_settings != m_lastSettings) ? TRUE : FALSE;
    m_changed = 0;
    m_lastSettings = m_settings;
    return changed;
}

CString CFillStyle::GetDisplayName() const
{
    if (!m_group.IsEmpty() && !m_name.IsEmpty())
        return m_group + ", " + m_name;
    return m_group + m_name;
}

// The pattern's side times the scale, rounded; at least 1. A scale read
// from a file that would make a tile larger than any chart makes it 1.
static int ScaledTileSide(int side, double scale)
{
    // Side 7 at scale 1.5 gives 10.5 + 0.5, so 11. The negated test also catches NaN, and both
    // tests run before the cast, which is undefined for values an int cannot hold.
    const double scaled = side * scale + 0.5;
    if (!(scaled >= 1.0) || scaled > CHART_MAX_SIDE)
        return 1;
    return (int)scaled;
}

int CFillStyle::TileWidth() const
{
    if (!m_pattern)
        return 1;
    // Odd rotations swap the sides: a 10 by 4 pattern at scale 1 becomes 4 wide and 10 high.
    const BOOL turned = (m_settings.rotation & 1) != 0;
    return ScaledTileSide(turned ? m_pattern->GetHeight() : m_pattern->GetWidth(), m_settings.scale);
}

int CFillStyle::TileHeight() const
{
    if (!m_pattern)
        return 1;
    const BOOL turned = (m_settings.rotation & 1) != 0;
    return ScaledTileSide(turned ? m_pattern->GetWidth() : m_pattern->GetHeight(), m_settings.scale);
}

void CFillStyle::ReleaseTile()
{
    delete m_tile;
    m_tile = nullptr;
}

void CFillStyle::GetTileRange(int& minI, int& minJ, int& maxI, int& maxJ) const
{
    minI = m_minI, minJ = m_minJ, maxI = m_maxI, maxJ = m_maxJ;
}

BOOL CFillStyle::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, FILL_STYLE_TAG_STATE);
        for (int value : {m_minI, m_minJ, m_maxI, m_maxJ, m_changed})
            WriteInt(stream, value);
        WriteString(stream, m_group);
        WriteString(stream, m_name);
        WriteInt(stream, m_useCurrentColour);
        WriteInt(stream, m_lineWeight);
    }
    if (m_tile) {
        CChunkWriter chunk(stream, FILL_STYLE_TAG_TILE);
        m_tile->Save(stream, FALSE);
    }
    if (m_pattern) {
        CChunkWriter chunk(stream, FILL_STYLE_TAG_PATTERN);
        m_pattern->Save(stream, FALSE);
    }
    {
        CChunkWriter chunk(stream, FILL_STYLE_TAG_SETTINGS);
        m_settings.Save(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CFillStyle::Load(CStream* stream)
{
    // Save writes no chunk for a null tile or pattern, so the old ones must go first or they would
    // survive the load.
    delete m_tile;
    delete m_pattern;
    m_tile = m_pattern = nullptr;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        switch (tag) {
        case FILL_STYLE_TAG_STATE:
            // The fields carry no tags of their own, so the order here must match Save.
            for (int* value : {&m_minI, &m_minJ, &m_maxI, &m_maxJ, &m_changed})
                ReadInt(body, value);
            ReadString(body, m_group);
            ReadString(body, m_name);
            ReadInt(body, &m_useCurrentColour);
            ReadInt(body, &m_lineWeight);
            break;
        case FILL_STYLE_TAG_TILE:
        case FILL_STYLE_TAG_PATTERN: {
            CDesign*& slot = tag == FILL_STYLE_TAG_TILE ? m_tile : m_pattern;
            // A repeated chunk replaces the design read earlier instead of leaking it.
            delete slot;
            slot = new CDesign;
            slot->Load(body, FALSE);
            break;
        }
        case FILL_STYLE_TAG_SETTINGS: m_settings.Load(body); break;
        default: break;
        }
    });
    return TRUE;
}

CFillStyle& GetCurrentFillStyle()
{
    static CFillStyle style;
    return style;
}
