#include "database/design_facts.h"

#include "chart/design_info.h"
#include "document/active_document.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"

namespace {

// A memory copy of the whole file, expanded when it was stored compressed:
// the form in which the design reader takes it.
constexpr int kWholeFileCopy = 0x23;

// The design reader's rule for the top-level list: it reads when a header
// chunk came and the list ends in its end marker; a chunk whose length
// runs past the end, a negative length or a missing end marker make it a
// damaged file. Chunk bodies other than the information are skipped.
BOOL WalkCurrentDesign(CStream* stream, CDesignInfo* info)
{
    BOOL header = FALSE;
    for (;;) {
        int tag = 0;
        if (!ReadInt(stream, &tag))
            return FALSE;
        if (tag == -1)
            return header;
        int length = 0;
        if (!ReadInt(stream, &length) || length < 0)
            return FALSE;
        const int start = TellStream(stream);
        if (length > GetStreamLength(stream) - start)
            return FALSE;
        if (tag == DOC_TAG_DESIGN_INFO) {
            CStream* body = OpenSubStream(stream, length);
            if (!body)
                return FALSE;
            info->Load(body);
            CloseStream(body);
            continue;
        }
        if (tag == DOC_TAG_HEADER || tag == DOC_TAG_OLD_HEADER)
            header = TRUE;
        SeekStream(stream, start + length);
    }
}

// Older files go through their own reader, which fills a document.
BOOL ReadByWholeLoad(const char* path, CDesignInfo* info)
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

} // namespace

BOOL ReadDesignFileFacts(const char* path, CDesignInfo* info)
{
    CStream* stream = OpenStream(path, kWholeFileCopy, FALSE);
    if (!stream)
        return FALSE;
    short version = 0;
    const BOOL versioned = ReadShort(stream, &version);
    BOOL read = FALSE;
    if (versioned && version == DESIGN_FILE_VERSION) {
        read = WalkCurrentDesign(stream, info);
        CloseStream(stream);
        return read;
    }
    CloseStream(stream);
    return versioned && ReadByWholeLoad(path, info);
}
