#include "foundation/chunk_image_bound.h"

#include "foundation/streams.h"

#include <algorithm>
#include <cstring>

namespace {

// The largest grid a design may have (the chart's own limits).
constexpr int kLargestGridSide = 16383;
constexpr long long kLargestGridCells = 1LL << 24;

// The bytes before an older design's grid: the version word, four bytes
// that version 9 keeps before the size, and the width and height words.
int OlderHeaderBytes(int version)
{
    return version == 9 ? 2 + 4 + 4 : 2 + 4;
}

} // namespace

long long MostOlderDesignBytes(int version, int width, int height)
{
    if (version < 1 || version > kNewestOlderDesignVersion || width < 1 || height < 1 ||
        width > kLargestGridSide || height > kLargestGridSide || (long long)width * height > kLargestGridCells)
        return 0;
    const long long cells = (long long)width * height;
    long long grid = 0;
    switch (version) {
    case 1: grid = cells; break;                 // a byte a cell, unpacked
    case 2: case 4: grid = cells * 2; break;     // a word a cell, unpacked
    case 3: case 5: grid = cells * 2 * 2; break; // words, packed whole
    default: grid = cells * 4 * 2; break;        // four bytes a cell, packed row by row
    }
    return OlderHeaderBytes(version) + grid + kMostOlderDesignRecords;
}

CChunkImageBound::CChunkImageBound(CExpandSink* inner, ExpandedForm form, CStream* packed)
    : m_inner(inner), m_skipping(dynamic_cast<CSkippingSink*>(inner)), m_form(form), m_packed(packed)
{
    StartAgain();
}

void CChunkImageBound::Restart()
{
    StartAgain();
    if (m_skipping)
        m_skipping->Restart();
}

void CChunkImageBound::StartAgain()
{
    switch (m_form) {
    case ExpandedForm::Plain: m_step = Step::Whole; break;
    case ExpandedForm::ChunkList: m_step = Step::Tag; break;
    case ExpandedForm::DesignImage: m_step = Step::Version; break;
    }
    m_fieldLength = 0;
    m_version = 0;
    m_bodyLeft = 0;
    m_chunks = 0;
    m_refused = false;
}

int CChunkImageBound::FieldLength() const
{
    switch (m_step) {
    case Step::Version: return 2;
    case Step::OlderHeader: return OlderHeaderBytes(m_version) - 2;
    default: return 4;
    }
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
        if (m_step == Step::AfterEnd) {
            const int part = (int)std::min<long long>(count - at, m_bodyLeft);
            at += part;
            m_bodyLeft -= part;
            if (m_bodyLeft == 0)
                m_step = Step::Done;
            continue;
        }
        if (m_step == Step::Body || m_step == Step::OlderRest) {
            if (m_step == Step::OlderRest && m_bodyLeft == 0) {
                // More than an older design of its size can hold.
                m_step = Step::Done;
                m_refused = true;
                break;
            }
            const int part = (int)std::min<long long>(count - at, m_bodyLeft);
            at += part;
            m_bodyLeft -= part;
            if (m_bodyLeft == 0 && m_step == Step::Body)
                m_step = Step::Tag;
            continue;
        }
        const int want = FieldLength();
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

long long CChunkImageBound::Skippable()
{
    if (!m_skipping || (m_step != Step::Body && m_step != Step::OlderRest && m_step != Step::Whole))
        return 0;
    const long long wanted = m_skipping->Skippable();
    return m_step == Step::Whole ? wanted : std::min(wanted, m_bodyLeft);
}

void CChunkImageBound::Skip(long long count)
{
    if (m_skipping)
        m_skipping->Skip(count);
    PassOver(count);
}

void CChunkImageBound::PassOver(long long count)
{
    if (m_step != Step::Body && m_step != Step::OlderRest)
        return;
    m_bodyLeft -= std::min(count, m_bodyLeft);
    if (m_bodyLeft == 0 && m_step == Step::Body)
        m_step = Step::Tag;
}

void CChunkImageBound::TakeField(int alreadyExpanded)
{
    if (m_step == Step::Version) {
        std::memcpy(&m_version, m_field, sizeof m_version);
        if (m_version == kChunkedDesignVersion) {
            m_step = Step::Tag;
        } else if (m_version >= 1 && m_version <= kNewestOlderDesignVersion) {
            m_step = Step::OlderHeader;
        } else {
            // No reader reads a byte past a version word it does not know.
            m_step = Step::Done;
        }
        return;
    }
    if (m_step == Step::OlderHeader) {
        // The width and height words end the header.
        const int size = FieldLength();
        WORD width = 0, height = 0;
        std::memcpy(&width, m_field + size - 4, 2);
        std::memcpy(&height, m_field + size - 2, 2);
        const long long most = MostOlderDesignBytes(m_version, width, height);
        // A size no design has is refused by the reader from its header.
        if (most == 0) {
            m_step = Step::Done;
            return;
        }
        m_bodyLeft = most - OlderHeaderBytes(m_version);
        m_step = Step::OlderRest;
        return;
    }
    int value = 0;
    std::memcpy(&value, m_field, sizeof value);
    if (m_step == Step::Tag) {
        if (value == -1) {
            m_step = Step::AfterEnd;
            m_bodyLeft = kBytesPassedAfterEnd;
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
