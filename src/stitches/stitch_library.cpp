#include "stitches/stitch_library.h"

#include "chart/chart.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "shell/program_files.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_definition.h"
#include "threads/chunk_reading.h"

#include <cstring>
#include <utility>

namespace {

// Stitch files are written compressed and read as a memory copy, which is
// expanded when it starts with the compressed-file signature.
constexpr int kWriteCompressedMode = 0x11;
constexpr int kReadCopyMode = 0x23;

// The smallest definition is its end marker alone.
constexpr int kMinDefinitionBytes = 4;

// The offset just past the end marker of the chunk list at the stream's
// position, which is left where it was; -1 when a chunk's length is
// damaged or the list runs out before its end marker.
int FindChunkListEnd(CStream* stream)
{
    const int start = TellStream(stream);
    const int length = GetStreamLength(stream);
    int end = -1;
    for (;;) {
        int tag = 0, size = 0;
        if (!ReadInt(stream, &tag))
            break;
        if (tag == -1) {
            end = TellStream(stream);
            break;
        }
        if (!ReadInt(stream, &size) || size < 0 || size > length - TellStream(stream))
            break;
        SeekStream(stream, TellStream(stream) + size);
    }
    SeekStream(stream, start);
    return end;
}

} // namespace

CStitchLibrary::~CStitchLibrary()
{
    DeleteEntries();
}

CStitchDefinition* CStitchLibrary::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_entries[(size_t)index];
}

void CStitchLibrary::AddFromChart(const CString& name, CChart& chart)
{
    CStitchGeometry geometry;
    geometry.FromChart(chart);
    m_entries.push_back(new CStitchDefinition(name, geometry));
}

void CStitchLibrary::AddCopy(const CStitchDefinition& definition)
{
    m_entries.push_back(definition.Clone());
    NoteDocumentChange();
}

void CStitchLibrary::RemoveAt(int index)
{
    // Callers pass an index below the count; one beyond it must not reach
    // past the list either.
    if (index < 0 || index >= GetCount())
        return;
    delete m_entries[(size_t)index];
    m_entries.erase(m_entries.begin() + index);
}

void CStitchLibrary::RemoveAll()
{
    if (m_entries.empty())
        return;
    DeleteEntries();
    NoteDocumentChange();
}

void CStitchLibrary::RemoveUnused()
{
    CTavelDoc* document = GetDocument();
    if (!document)
        return;
    bool removed = false;
    for (int i = 0; i < GetCount();) {
        if (document->HasSpecialtyStitchNamed(m_entries[(size_t)i]->GetName())) {
            i++;
            continue;
        }
        RemoveAt(i);
        removed = true;
    }
    if (removed)
        NoteDocumentChange();
}

void CStitchLibrary::RemoveSelectedBarStitch()
{
    const int index = GetSelectedBarIndex();
    if (index < 0 || index >= GetCount())
        return;
    RemoveAt(index);
    NoteDocumentChange();
}

void CStitchLibrary::Move(int from, int to)
{
    if (from < 0 || from >= GetCount() || to < 0 || to >= GetCount())
        return;
    CStitchDefinition* entry = m_entries[(size_t)from];
    m_entries.erase(m_entries.begin() + from);
    m_entries.insert(m_entries.begin() + to, entry);
}

void CStitchLibrary::SortByName()
{
    const int count = GetCount();
    for (int i = 0; i < count; i++) {
        for (int j = i + 1; j < count; j++) {
            CString a = m_entries[(size_t)i]->GetName();
            CString b = m_entries[(size_t)j]->GetName();
            a.MakeLower();
            b.MakeLower();
            // strcmp compares the bytes as unsigned, as the code page wants.
            if (std::strcmp(a.GetString(), b.GetString()) > 0)
                std::swap(m_entries[(size_t)i], m_entries[(size_t)j]);
        }
    }
}

BOOL CStitchLibrary::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, STITCH_LIBRARY_TAG);
        WriteInt(stream, GetCount());
        for (const CStitchDefinition* definition : m_entries)
            definition->Save(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CStitchLibrary::Load(CStream* stream)
{
    DeleteEntries();
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == STITCH_LIBRARY_TAG)
            ReadDefinitions(chunk);
    });
    return TRUE;
}

void CStitchLibrary::ReadDefinitions(CStream* body)
{
    const int count = ReadBoundedCount(body, kMinDefinitionBytes);
    for (int i = 0; i < count; i++) {
        // A definition whose chunk list is damaged ends the reading: what
        // follows it cannot be found reliably.
        const int end = FindChunkListEnd(body);
        if (end < 0)
            return;
        CStitchDefinition* definition = new CStitchDefinition;
        definition->Load(body);
        m_entries.push_back(definition);
        SeekStream(body, end);
    }
}

BOOL CStitchLibrary::LoadStitchFile()
{
    CString path;
    GetStitchFilePath(&path);
    if (CStream* stream = OpenStream(path, kReadCopyMode, FALSE)) {
        Load(stream);
        CloseStream(stream);
    }
    return TRUE;
}

BOOL CStitchLibrary::SaveStitchFile() const
{
    CString path;
    GetStitchFilePath(&path);
    if (CStream* stream = OpenStream(path, kWriteCompressedMode, TRUE)) {
        Save(stream);
        // Compresses and writes the file, reporting a failure itself.
        CloseStream(stream);
    }
    return TRUE;
}

void CStitchLibrary::DeleteEntries()
{
    for (CStitchDefinition* definition : m_entries)
        delete definition;
    m_entries.clear();
}

void CStitchLibrary::NoteDocumentChange()
{
    CTavelDoc* document = GetDocument();
    if (!document)
        return;
    document->SetChanged(TRUE);
    RefreshStitchBar();
}

const char* GetStitchFileName(int designType)
{
    switch (designType) {
    case 128:
        return "hardangr.stc";
    case 64:
        return "crochet.stc";
    default:
        return "needlep.stc";
    }
}

CString* GetStitchFilePath(CString* out)
{
    const CTavelDoc* document = GetActiveDocument();
    return GetProgramFilePath(out, GetStitchFileName(document ? document->GetDesignType() : 0));
}
