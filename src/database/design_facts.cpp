#include "database/design_facts.h"

#include "chart/design.h"
#include "chart/design_info.h"
#include "chart/design_list_layout.h"
#include "document/active_document.h"
#include "document/design_chunk_layout.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "foundation/chunk_image_bound.h"
#include "foundation/compression.h"
#include "foundation/referenced_files.h"
#include "foundation/streams.h"

#include <cstring>
#include <vector>

namespace {

// Walks a design file's bytes as they are read (expanded when the file was
// stored compressed), keeping none but the information chunk's. The design
// reader's rule for the top-level list: it reads when a header chunk and
// the design chunk came and the list ends in its end marker; a chunk whose
// body runs past the end, a negative length, a missing end marker or an
// information chunk its reader does not take as declared make it a
// damaged file.
// The design chunk's own list is walked as the design reader walks it:
// an inner chunk of a tag that reader does not know, one of a fixed size
// declared another length, a length past the design chunk, or bytes after
// the list's end marker make the file damaged, as they make the opening of
// it damaged (the scan used to catalogue such a file as whole). Lists
// deeper down are their own readers' and are not walked here, but for the
// top-level chunks whose lists the opening checks by their bytes
// (DesignChunkLayoutSound): their bodies are kept and given the same
// check (the scan catalogued a design whose thread organiser chunk held a
// font chunk's length running past its list, which the opening reports
// damaged).
// The walk stops taking bytes as soon as the answer is known: at the end
// marker, at a damaged length, or at a version it does not walk.
class DesignFactsWalk : public CSkippingSink {
public:
    enum class Outcome { Reads, Damaged, OtherVersion };

    explicit DesignFactsWalk(CDesignInfo* info) : m_info(info) {}

    // The bodies of chunks other than the information are only counted.
    // Inside the design chunk, only the bodies of its own chunks whose
    // layout is not checked.
    long long Skippable() override
    {
        if (m_finished || m_step != Step::Body || KeepsBody())
            return 0;
        if (m_tag == DOC_TAG_DESIGN)
            return m_inner == InnerStep::Body && !DesignInnerChunkLayoutChecked(m_innerTag) ? m_innerLeft : 0;
        return m_bodyLeft;
    }

    void Skip(long long count) override
    {
        m_bodyLeft -= (int)count;
        if (m_tag == DOC_TAG_DESIGN && (m_innerLeft -= (int)count) == 0)
            m_inner = InnerStep::Tag;
        if (m_bodyLeft == 0)
            EndBody();
    }

    void Restart() override
    {
        CDesignInfo* info = m_info;
        *this = DesignFactsWalk(info);
        *info = CDesignInfo();
    }

    BOOL Take(const BYTE* data, int count) override
    {
        while (count > 0 && !m_finished) {
            // Whatever follows the end marker makes the file damaged, as
            // the design reader has it.
            if (m_step == Step::AfterEnd) {
                Conclude(Outcome::Damaged);
                break;
            }
            if (m_step == Step::Body) {
                const int part = count < m_bodyLeft ? count : m_bodyLeft;
                if (KeepsBody())
                    m_body.insert(m_body.end(), data, data + part);
                else if (m_tag == DOC_TAG_DESIGN)
                    TakeDesignList(data, part);
                data += part;
                count -= part;
                m_bodyLeft -= part;
                if (m_finished)
                    break;
                if (m_bodyLeft == 0)
                    EndBody();
                continue;
            }
            const int want = m_step == Step::Version ? 2 : 4;
            const int part = count < want - m_fieldLength ? count : want - m_fieldLength;
            std::memcpy(m_field + m_fieldLength, data, (size_t)part);
            m_fieldLength += part;
            data += part;
            count -= part;
            if (m_fieldLength == want)
                TakeField();
        }
        return !m_finished;
    }

    // The outcome once every byte there was has been given.
    Outcome Finish() const
    {
        if (!m_finished) // the file ended inside the list, or right after its end
            return m_step == Step::AfterEnd ? Outcome::Reads : Outcome::Damaged;
        return m_outcome;
    }

private:
    enum class Step { Version, Tag, Length, Body, AfterEnd };
    enum class InnerStep { Tag, Length, Body, AfterEnd };

    // The chunks whose whole body the walk keeps to check.
    bool KeepsBody() const { return m_tag == DOC_TAG_DESIGN_INFO || DesignChunkLayoutChecked(m_tag); }

    // The chunks the design reader knows; those of a fixed size give it,
    // the others -1.
    static bool KnownDesignTag(int tag)
    {
        return tag >= DESIGN_TAG_OLD_GRID && tag <= DESIGN_TAG_CUT_FABRIC && tag != DESIGN_TAG_IGNORED;
    }

    static int FixedDesignChunkSize(int tag)
    {
        switch (tag) {
        case DESIGN_TAG_OLD_HOLE_SIZE: return 4;            // the hole size
        case DESIGN_TAG_HOLES: return 8;                    // hole size, pattern background
        case DESIGN_TAG_SPECIAL_COLOURS: return 4 * 3;      // four colours of three bytes
        case DESIGN_TAG_TEMPLATE: return 3 + 4;             // a colour, whether shown
        case DESIGN_TAG_CUT_FABRIC: return 3;               // a colour
        default: return -1;
        }
    }

    // count bytes of the design chunk's body, the first of the m_bodyLeft
    // still to come.
    void TakeDesignList(const BYTE* data, int count)
    {
        int left = m_bodyLeft;
        while (count > 0 && !m_finished) {
            if (m_inner == InnerStep::AfterEnd) {
                Conclude(Outcome::Damaged);
                return;
            }
            if (m_inner == InnerStep::Body) {
                const int part = count < m_innerLeft ? count : m_innerLeft;
                if (DesignInnerChunkLayoutChecked(m_innerTag))
                    m_innerBody.insert(m_innerBody.end(), data, data + part);
                data += part;
                count -= part;
                left -= part;
                if ((m_innerLeft -= part) == 0)
                    EndInnerBody();
                continue;
            }
            m_innerField[m_innerFieldLength++] = *data++;
            --count;
            --left;
            if (m_innerFieldLength < 4)
                continue;
            m_innerFieldLength = 0;
            int value = 0;
            std::memcpy(&value, m_innerField, sizeof value);
            if (m_inner == InnerStep::Tag) {
                if (value == -1) {
                    m_inner = InnerStep::AfterEnd;
                } else if (!KnownDesignTag(value)) {
                    Conclude(Outcome::Damaged);
                } else {
                    m_innerTag = value;
                    m_inner = InnerStep::Length;
                }
                continue;
            }
            const int fixed = FixedDesignChunkSize(m_innerTag);
            if (value < 0 || value > left || (fixed >= 0 && value != fixed)) {
                Conclude(Outcome::Damaged);
                continue;
            }
            m_innerLeft = value;
            m_innerBody.clear();
            m_inner = InnerStep::Body;
            if (value == 0)
                EndInnerBody();
        }
    }

    // A whole chunk of the design's list has come: those whose lists the
    // opening checks by their bytes get the same check here.
    void EndInnerBody()
    {
        m_inner = InnerStep::Tag;
        if (!DesignInnerChunkLayoutSound(m_innerTag, m_innerBody.data(), m_innerBody.size()))
            Conclude(Outcome::Damaged);
    }

    void TakeField()
    {
        m_fieldLength = 0;
        if (m_step == Step::Version) {
            short version = 0;
            std::memcpy(&version, m_field, sizeof version);
            // Versions 1 to 9 have a reader of their own, which opens the
            // file whole; no reader knows any other version, so such a file
            // is passed over after its header.
            if (version >= 1 && version < DESIGN_FILE_VERSION)
                Conclude(Outcome::OtherVersion);
            else if (version != DESIGN_FILE_VERSION)
                Conclude(Outcome::Damaged);
            m_step = Step::Tag;
            return;
        }
        int value = 0;
        std::memcpy(&value, m_field, sizeof value);
        if (m_step == Step::Tag) {
            if (value == -1) {
                if (m_header && m_design)
                    m_step = Step::AfterEnd;
                else
                    Conclude(Outcome::Damaged);
                return;
            }
            m_tag = value;
            m_step = Step::Length;
            return;
        }
        if (value < 0) {
            Conclude(Outcome::Damaged);
            return;
        }
        m_bodyLeft = value;
        m_body.clear();
        m_inner = InnerStep::Tag;
        m_innerFieldLength = 0;
        m_step = Step::Body;
        if (m_bodyLeft == 0)
            EndBody();
    }

    // A whole body has come: the chunk lies inside the file.
    void EndBody()
    {
        m_step = Step::Tag;
        if (m_tag == DOC_TAG_HEADER || m_tag == DOC_TAG_OLD_HEADER)
            m_header = TRUE;
        if (m_tag == DOC_TAG_DESIGN) {
            m_design = TRUE;
            // The list may end with the chunk, but not inside a tag or
            // before a tag's length.
            if (m_inner == InnerStep::Length || (m_inner == InnerStep::Tag && m_innerFieldLength > 0))
                Conclude(Outcome::Damaged);
        }
        if (!DesignChunkLayoutSound(m_tag, m_body.data(), m_body.size()))
            Conclude(Outcome::Damaged);
        if (m_tag != DOC_TAG_DESIGN_INFO)
            return;
        // The information reads itself from a chunk of exactly its body,
        // as in a whole load.
        CStream* whole = OpenStream(nullptr, kMemoryStream, FALSE);
        if (!whole) {
            Conclude(Outcome::Damaged);
            return;
        }
        const int length = (int)m_body.size();
        CStream* body = nullptr;
        if (length == 0 || WriteBytes(whole, m_body.data(), length) == length) {
            RewindStream(whole);
            body = OpenSubStream(whole, length);
        }
        CloseStream(whole);
        if (!body) {
            Conclude(Outcome::Damaged);
            return;
        }
        const int damageBefore = CountChunkListDamage(body);
        m_info->Load(body);
        const BOOL asDeclared = ChunkReadAsDeclared(body, damageBefore);
        CloseStream(body);
        if (!asDeclared)
            Conclude(Outcome::Damaged);
    }

    void Conclude(Outcome outcome)
    {
        m_outcome = outcome;
        m_finished = true;
    }

    static constexpr int kMemoryStream = 0x41;

    CDesignInfo* m_info;
    Step m_step = Step::Version;
    BYTE m_field[4] = {};
    int m_fieldLength = 0;
    int m_tag = 0;
    int m_bodyLeft = 0;
    std::vector<BYTE> m_body;
    InnerStep m_inner = InnerStep::Tag;
    BYTE m_innerField[4] = {};
    int m_innerFieldLength = 0;
    int m_innerTag = 0;
    int m_innerLeft = 0;
    std::vector<BYTE> m_innerBody;
    BOOL m_header = FALSE;
    BOOL m_design = FALSE;
    bool m_finished = false;
    Outcome m_outcome = Outcome::Damaged;
};

} // namespace

// Older files go through their own reader, which fills a document.
BOOL ReadOlderDesignFileFacts(const char* path, CDesignInfo* info)
{
    CTavelDoc* previous = GetActiveDocument();
    const BOOL opened = OpenDesignFile(path, OPEN_HIDDEN);
    // The hidden document stays active whether or not the file read.
    CTavelDoc* loaded = GetActiveDocument();
    if (!loaded || loaded == previous)
        return FALSE;
    if (opened)
        info->CopyFrom(loaded->GetDesignInfo());
    SetActiveDocument(previous, TRUE);
    delete loaded;
    return opened;
}

DesignFileWalk WalkDesignFileFacts(const char* path, CDesignInfo* info)
{
    return WalkDesignFileFacts(path, info, nullptr, nullptr);
}

DesignFileWalk WalkDesignFileFacts(const char* path, CDesignInfo* info, WIN32_FILE_ATTRIBUTE_DATA* times,
                                   BOOL* timesRead)
{
    DesignFactsWalk walk(info);
    // A file larger than any design is no design: it is not read at all.
    if (!ReadFileContentOfForm(path, LargestReferencedFile(ReferencedFileKind::Design), &walk, times, timesRead,
                               ExpandedForm::DesignImage))
        return DesignFileWalk::DoesNotRead;
    switch (walk.Finish()) {
    case DesignFactsWalk::Outcome::Reads: return DesignFileWalk::Reads;
    case DesignFactsWalk::Outcome::OtherVersion: return DesignFileWalk::OlderVersion;
    case DesignFactsWalk::Outcome::Damaged: break;
    }
    return DesignFileWalk::DoesNotRead;
}

BOOL ReadDesignFileFacts(const char* path, CDesignInfo* info)
{
    switch (WalkDesignFileFacts(path, info)) {
    case DesignFileWalk::Reads: return TRUE;
    case DesignFileWalk::OlderVersion: return ReadOlderDesignFileFacts(path, info);
    case DesignFileWalk::DoesNotRead: break;
    }
    return FALSE;
}
