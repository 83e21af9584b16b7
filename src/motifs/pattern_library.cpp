/*
 * Reads, writes and updates the fill pattern library that goes with the active document's design
 * type. Loading splits the entries into a listed and a held-back list, and saving writes both back
 * into one chunk. LoadFromFile then merges numbered pairs of delivery files into both lists,
 * comparing patterns by the bytes they save to. The library file name is looked up from the active
 * document at each call, so a library loaded under one design type and saved under another goes to
 * the other type's file.
 */
#include "motifs/pattern_library.h"

#include "document/active_document.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "foundation/progress_windows.h"
#include "foundation/referenced_files.h"
#include "foundation/single_chunk.h"
#include "foundation/streams.h"
#include "motifs/motif_files.h"
#include "platform/base/files.h"
#include "platform/windows/wnd.h"
#include "shell/program_files.h"

#include <cstdio>

namespace {

// Ties a design type to its library file and to the short code used in the names of its import
// files.
struct PatternLibraryKind {
    int designType;
    const char* fileName;
    const char* importCode;
};

constexpr PatternLibraryKind kPatternLibraryKinds[] = {
    {DESIGN_BLACKWORK, "black.pls", "blk"},
    {DESIGN_NEEDLEPOINT, "needlep.pls", "np"},
    {DESIGN_KNITTING, "knit.pls", "knt"},
};

const PatternLibraryKind& ActiveLibraryKind()
{
    // Static storage, like the table, so the returned reference stays valid after the call. It
    // serves both a missing document and a design type the table does not have.
    static constexpr PatternLibraryKind kOther = {0, "tavel.pls", "tv"};
    CTavelDoc* document = GetActiveDocument();
    if (document)
        for (const PatternLibraryKind& kind : kPatternLibraryKinds)
            if (kind.designType == document->GetDesignType())
                return kind;
    return kOther;
}

// The group the active design type does not list, or null.
const char* GroupHeldBack()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return nullptr;
    if (document->GetDesignType() == DESIGN_KNITTING)
        return "Needlepoint";
    if (document->GetDesignType() == DESIGN_NEEDLEPOINT)
        return "Knitting";
    // Null makes Load list every entry, whatever its group.
    return nullptr;
}

} // namespace

CPattern::CPattern(const CRepeatSettings& repeat, CDesign& design, const CString& group, const CString& name)
    : CLibraryDesign(group, name)
{
    repeat.CopyTo(settings);
    design.CopyTo(this);
}

// The caller owns the copy; AddCopy and the import hand it straight to a unique_ptr.
CPattern* CPattern::CloneEntry()
{
    return new CPattern(settings, *this, GetGroup(), GetName());
}

BOOL CLibraryDesign::SavePattern(CStream* stream)
{
    {
        // The braces end each chunk writer before the next one starts, so the three chunks follow
        // one another instead of nesting.
        CChunkWriter chunk(stream, PATTERN_TAG_NAMES);
        WriteString(stream, m_group);
        WriteString(stream, m_name);
    }
    {
        CChunkWriter chunk(stream, PATTERN_TAG_SETTINGS);
        WriteSettings(stream);
    }
    {
        CChunkWriter chunk(stream, PATTERN_TAG_DESIGN);
        Save(stream, TRUE);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CLibraryDesign::LoadPattern(CStream* stream)
{
    // Parts are found by tag, and an unknown tag does nothing. A part whose chunk is absent keeps
    // the value it had before.
    ForEachChunk(stream, [&](int tag, CStream* body) {
        switch (tag) {
        case PATTERN_TAG_NAMES:
            ReadString(body, m_group);
            ReadString(body, m_name);
            break;
        case PATTERN_TAG_OLD_CHART:
            // A bare chart without colours of its own takes the active
            // design's.
            if (CDesign* active = GetActiveDesign())
                CopyColoursFrom(*active);
            // The base class is named because this older chunk holds only the chart, while
            // PATTERN_TAG_DESIGN goes through the Load of the whole design.
            CChart::Load(body);
            break;
        case PATTERN_TAG_SETTINGS: ReadSettings(body); break;
        case PATTERN_TAG_DESIGN: Load(body, FALSE); break;
        default: break;
        }
    });
    return TRUE;
}

BOOL CPattern::SavePattern(CStream* stream)
{
    // Saved with its colours renumbered 1..n, which changes it in memory.
    CompactPalette();
    return CLibraryDesign::SavePattern(stream);
}

void WriteLibraryChunk(CStream* stream, int count, const std::function<void(CStream*)>& writeEntries)
{
    WriteSingleChunk(stream, PATTERN_LIBRARY_TAG, [&] {
        // The count stands before the entries, so writeEntries must write exactly that many.
        WriteInt(stream, count);
        writeEntries(stream);
    });
}

void ReadLibraryChunks(CStream* stream, const std::function<void(CStream*)>& readEntry)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == PATTERN_LIBRARY_TAG)
            ReadCountedEntries(body, [&] {
                readEntry(body);
                return true;
            });
    });
}

// Group, name, settings and design all count, since all of them are in the saved bytes. If either
// stream cannot be opened the answer is FALSE, and the import then keeps the user's pattern.
BOOL CPattern::IsSameAs(CPattern& other)
{
    CStream* a = OpenStream(nullptr, 0x41, FALSE);
    CStream* b = OpenStream(nullptr, 0x41, FALSE);
    BOOL same = FALSE;
    if (a && b) {
        SavePattern(a);
        other.SavePattern(b);
        same = CompareStreams(a, b);
    }
    if (a)
        CloseStream(a);
    if (b)
        CloseStream(b);
    return same;
}

CPatternLibrary::CPatternLibrary() = default;
CPatternLibrary::~CPatternLibrary() = default;

void CPatternLibrary::StoreRepeatSettings(int index, const CRepeatSettings& settings)
{
    // An index out of range gives null here and stores nothing.
    if (CPattern* pattern = GetAt(index))
        settings.CopyTo(pattern->settings);
}

BOOL CPatternLibrary::Save(CStream* stream)
{
    // Three listed and two held-back patterns are written as one run of five. The file does not
    // record the split; Load makes it again for the design type of that moment.
    WriteEntries(stream, &m_heldBack);
    return TRUE;
}

BOOL CPatternLibrary::Load(CStream* stream)
{
    // Both lists are emptied first, so that loading twice does not double the entries.
    m_entries.clear();
    m_heldBack.clear();
    const char* heldBack = GroupHeldBack();
    ReadEntries(stream, [&](std::unique_ptr<CPattern> pattern) {
        if (heldBack && pattern->GetGroup() == heldBack)
            m_heldBack.push_back(std::move(pattern));
        else
            m_entries.push_back(std::move(pattern));
    });
    return TRUE;
}

BOOL CPatternLibrary::LoadFromFile()
{
    CString path;
    GetPatternLibraryFileName(path);
    CStream* stream = OpenReferencedFile(path, ReferencedFileKind::Library);
    if (!stream)
        return FALSE;
    Load(stream);
    // Closed before the import, because ImportNewPatterns may write this same file through
    // SaveToFile.
    CloseStream(stream);
    ImportNewPatterns();
    return TRUE;
}

BOOL CPatternLibrary::SaveToFile()
{
    CString path;
    GetPatternLibraryFileName(path);
    CStream* stream = OpenStream(path, 0x11, TRUE);
    if (!stream)
        return FALSE;
    Save(stream);
    // Save returns TRUE in every case, so the result of closing decides, with 0 as success. The
    // import relies on this answer before it deletes a delivery.
    return CloseStream(stream) == 0 ? TRUE : FALSE;
}

void CPatternLibrary::ImportNewPatterns()
{
    // Pairs are taken in rising order, and the first number whose old or new file cannot be opened
    // ends the import.
    for (int number = 1; number <= 9; number++) {
        CString oldPath, newPath;
        GetPatternImportFileName(oldPath, FALSE, number);
        GetPatternImportFileName(newPath, TRUE, number);
        CStream* oldStream = OpenStream(oldPath, 0x23, FALSE);
        if (!oldStream)
            return;
        CStream* newStream = OpenStream(newPath, 0x23, FALSE);
        if (!newStream) {
            CloseStream(oldStream);
            return;
        }
        BOOL saved = FALSE;
        {
            CNestedWaitCursor wait;
            CMeterDlg meter("Importing new patterns", 1, AfxGetMainWnd());
            // Both go through Load, so they are split by the same held-back group as this library
            // and can be merged list by list.
            CPatternLibrary delivered, replacement;
            delivered.Load(oldStream);
            replacement.Load(newStream);
            meter.Restart("Importing new patterns",
                          (int)(delivered.m_entries.size() + delivered.m_heldBack.size() +
                                replacement.m_entries.size() + replacement.m_heldBack.size()));
            int done = 0;
            // The held-back groups take their deliveries too, so that a
            // knitting design does not drop the needlepoint patterns of a
            // delivery it consumes.
            auto merge = [&](EntryList& own, EntryList& old, EntryList& fresh) {
                // An entry still equal to its old version is taken out, which frees its name for
                // the new version added below. An edited entry differs, stays, and blocks the new
                // one because its group and name are found. An unedited pattern that the new file
                // no longer has disappears.
                for (auto& pattern : old) {
                    meter.SetPosition(done++);
                    const int found = FindIn(own, pattern->GetGroup(), pattern->GetName());
                    if (found >= 0 && own[(size_t)found]->IsSameAs(*pattern))
                        own.erase(own.begin() + found);
                }
                for (auto& pattern : fresh) {
                    meter.SetPosition(done++);
                    if (FindIn(own, pattern->GetGroup(), pattern->GetName()) < 0)
                        own.emplace_back(pattern->CloneEntry());
                }
            };
            merge(m_entries, delivered.m_entries, replacement.m_entries);
            merge(m_heldBack, delivered.m_heldBack, replacement.m_heldBack);
            saved = SaveToFile();
        }
        CloseStream(oldStream);
        CloseStream(newStream);
        // The delivery is consumed only once the library holding it is
        // on disk; otherwise the next load imports it again.
        if (!saved)
            return;
        DeleteFile(oldPath);
        DeleteFile(newPath);
    }
}

CString& GetPatternLibraryFileName(CString& out)
{
    GetProgramFilePath(&out, ActiveLibraryKind().fileName);
    return out;
}

CString& GetPatternImportFileName(CString& out, BOOL isNew, int number)
{
    char name[32];
    // For a knitting design, pair 2 is "oldknt2.pls" and "newknt2.pls".
    std::snprintf(name, sizeof name, "%s%s%d.pls", isNew ? "new" : "old", ActiveLibraryKind().importCode, number);
    GetProgramFilePath(&out, name);
    return out;
}
