#include "foundation/chunk_image_bound.h"

#include "foundation/streams.h"

#include <algorithm>
#include <cstring>

CChunkImageBound::CChunkImageBound(CExpandSink* inner, short chunkedVersion, CStream* packed)
    : m_inner(inner), m_chunkedVersion(chunkedVersion), m_packed(packed)
{
}

BOOL CChunkImageBound::Take(const BYTE* data, int count)
{
    // The bytes up to here go on; whatever follows the place where the
    // expansion stops does not.
    int at = 0;
    while (at < count && m_step != Step::Done) {
        if (m_step == Step::Whole) {
            at = count;
            break;
        }
        if (m_step == Step::Body) {
            const int part = (int)std::min<long long>(count - at, m_bodyLeft);
            at += part;
            m_bodyLeft -= part;
            if (m_bodyLeft == 0)
                m_step = Step::Tag;
            continue;
        }
        const int want = m_step == Step::Version ? 2 : 4;
        const int part = std::min(count - at, want - m_fieldLength);
        std::memcpy(m_field + m_fieldLength, data + at, (size_t)part);
        m_fieldLength += part;
        at += part;
        if (m_fieldLength == want) {
            m_fieldLength = 0;
            TakeField(count - at);
        }
    }
    if (at > 0 && !m_inner->Take(data, at))
        return FALSE;
    return m_step != Step::Done;
}

void CChunkImageBound::TakeField(int alreadyExpanded)
{
    if (m_step == Step::Version) {
        short version = 0;
        std::memcpy(&version, m_field, sizeof version);
        m_step = version == m_chunkedVersion ? Step::Tag : Step::Whole;
        return;
    }
    int value = 0;
    std::memcpy(&value, m_field, sizeof value);
    if (m_step == Step::Tag) {
        if (value == -1) {
            m_step = Step::Done;
        } else if (++m_chunks > kMostTopLevelChunks) {
            m_step = Step::Done;
            m_refused = true;
        } else {
            m_step = Step::Length;
        }
        return;
    }
    if (value < 0 || value > MostStillToCome() + alreadyExpanded) {
        m_step = Step::Done;
        m_refused = true;
        return;
    }
    m_bodyLeft = value;
    m_step = value > 0 ? Step::Body : Step::Tag;
}

long long CChunkImageBound::MostStillToCome() const
{
    const long long left = (long long)GetStreamLength(m_packed) - TellStream(m_packed);
    return kPackedBestRatio * std::max(left, 0LL) + kUnpackedSlack;
}
