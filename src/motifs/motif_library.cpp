/*
 * Keeps libraries of motifs, repeats, borders and picture frames, each as two files: a header that
 * lists the entries, and a data file holding their compressed contents, which the header finds by
 * offset and length. ReadHeader fills the index alone; an entry's content is read when it is first
 * asked for, the entry going back to its owner, which runs ReadBlob and then LoadEntry. Adding
 * runs the other way: the content is saved to a temporary stream, compressed and appended, and the
 * entry takes the new offset and length. Appends and cuts change the data file at once but the
 * index only in memory, so a WriteHeader has to follow them. One data stream, opened on first
 * need, serves reads, appends and cuts until the library is destroyed.
 */
#include "motifs/motif_library.h"

#include "chart/chart.h"
#include "chart/design.h"
#include "foundation/chunk_image_bound.h"
#include "foundation/compression.h"
#include "foundation/progress_windows.h"
#include "foundation/referenced_files.h"
#include "foundation/single_chunk.h"
#include "foundation/streams.h"
#include "foundation/replacing_stream.h"
#include "foundation/string_helpers.h"
#include "motifs/border_generator.h"
#include "motifs/motif_files.h"
#include "motifs/picture_frame.h"
#include "palette/palette_colour.h"
#include "platform/base/files.h"
#include "shell/program_files.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

struct LibraryFiles {
    int kind;
    const char* header;
    const char* data;
};

// The constructor that takes just a kind looks its file names up here. A kind with no row would
// leave both names empty, and reading, writing and opening then give FALSE.
constexpr LibraryFiles kLibraryFiles[] = {
    {MOTIF_LIBRARY_MOTIFS, "motifhdr.dat", "motifdat.dat"},
    {MOTIF_LIBRARY_REPEATS, "rpthdr.dat", "rptdat.dat"},
    {MOTIF_LIBRARY_BORDERS, "bdrhdr.dat", "bdrdat.dat"},
    {MOTIF_LIBRARY_FRAMES, "framehdr.dat", "framedat.dat"},
};

// Bytes carried per step when DeleteEntries closes the gaps, so that the data file never has to
// fit in memory whole.
constexpr int kMoveBlock = 8192;

// Every open and existence test in the library goes through here. The paths of an install pack are
// resolved by MergeMotifInstallPacks and then come through a second time, so a path already
// resolved has to come out unchanged.
CString ResolvedPath(const CString& name)
{
    CString path;
    GetProgramFilePath(&path, name);
    return path;
}

// Lets the many early returns below close their streams by themselves. WriteHeader does without it
// because it needs the result of CloseStream.
struct StreamCloser {
    void operator()(CStream* stream) const
    {
        if (stream)
            CloseStream(stream);
    }
};
using StreamHolder = std::unique_ptr<CStream, StreamCloser>;

} // namespace

// ---------------------------------------------------------------------------
// Entries

CMotifLibraryEntry::CMotifLibraryEntry(CMotifLibrary* owner) : m_owner(owner) {}
CMotifLibraryEntry::~CMotifLibraryEntry() = default;

// Loads on first use, and again after GetThumbnail has dropped the design. Null when the blob
// cannot be read, or when the library holds frames, since loading a frame sets no design. The
// entry keeps ownership, so the pointer lasts only until the design is next replaced or dropped.
CDesign* CMotifLibraryEntry::GetDesign()
{
    if (!m_design && m_owner)
        m_owner->LoadDesign(this);
    return m_design.get();
}

// Asks for the blob to be read as a border whatever the kind of the library, whereas GetDesign
// goes by the library's kind.
CBorderGenerator* CMotifLibraryEntry::GetBorder()
{
    if (!m_border && m_owner)
        m_owner->LoadEntry(this, MOTIF_LIBRARY_BORDERS);
    return m_border.get();
}

CPictureFrame* CMotifLibraryEntry::GetFrame()
{
    if (!m_frame && m_owner)
        m_owner->LoadEntry(this, MOTIF_LIBRARY_FRAMES);
    return m_frame.get();
}

// The border is left alone on purpose: LoadEntry gives a border entry both its design and its
// pieces, and neither setter may undo the other. The thumbnail goes because it shows the old
// content.
void CMotifLibraryEntry::SetDesign(CDesign* design)
{
    m_frame.reset();
    m_thumbnail.reset();
    // The clone is made before reset lets the old design go, so the entry's own design may be
    // passed in.
    m_design.reset(design ? design->Clone() : nullptr);
}

void CMotifLibraryEntry::SetBorder(CBorderGenerator* border)
{
    m_frame.reset();
    m_thumbnail.reset();
    m_border.reset(border ? border->Clone() : nullptr);
}

// Unlike the other two setters this one drops the border; a design already held stays.
void CMotifLibraryEntry::SetFrame(CPictureFrame* frame)
{
    m_border.reset();
    m_thumbnail.reset();
    m_frame.reset(frame ? new CPictureFrame(*frame) : nullptr);
}

// The chart and the colours of the design's first scheme, each as its own
// RGB.
static void FillThumbnail(CChart* thumbnail, COLORREF colours[256], CDesign* design)
{
    design->CopyTo(thumbnail);
    for (int i = 0; i < 256; i++)
        colours[i] = design->GetColour(CString(), i).GetChartRgb(CString());
}

// Built once and then kept until a setter clears it. The caller's array must have room for 256
// colours; it is left untouched when the result is null, which happens when neither a design nor a
// border can be had, as for a frame. The chart still belongs to the entry.
CChart* CMotifLibraryEntry::GetThumbnail(COLORREF colours[256])
{
    if (!m_thumbnail) {
        if (!m_design && m_owner)
            m_owner->LoadDesign(this);
        if (!m_design && !m_border)
            return nullptr;
        m_thumbnail = std::make_unique<CChart>();
        if (m_design) {
            FillThumbnail(m_thumbnail.get(), m_thumbnailColours, m_design.get());
            // Only the thumbnail is kept; the design is read again when
            // asked for.
            m_design.reset();
        } else {
            // Reached when no design could be loaded but a border was set directly; its pieces are
            // put together only if that has not been done yet.
            if (!m_border->GetAssembledDesign())
                m_border->Build();
            if (CDesign* assembled = m_border->GetAssembledDesign())
                FillThumbnail(m_thumbnail.get(), m_thumbnailColours, assembled);
        }
    }
    std::copy(m_thumbnailColours, m_thumbnailColours + 256, colours);
    return m_thumbnail.get();
}

// Gives TRUE even when no entry chunk turns up, in which case the fields keep the values they had.
BOOL CMotifLibraryEntry::Read(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == MOTIF_LIBRARY_TAG_ENTRY) {
            ReadString(body, m_library);
            ReadString(body, m_category);
            ReadString(body, m_title);
            ReadInt(body, &m_offset);
            ReadInt(body, &m_length);
            // FindEntry compares the three names exactly, so stray blanks at either end would make
            // the same motif look like a different one.
            m_library.Trim();
            m_category.Trim();
            m_title.Trim();
        }
    });
    return TRUE;
}

// The order of the fields must match Read, which takes them one after another with nothing to tell
// them apart.
BOOL CMotifLibraryEntry::Write(CStream* stream) const
{
    return WriteSingleChunk(stream, MOTIF_LIBRARY_TAG_ENTRY, [&] {
        WriteString(stream, m_library);
        WriteString(stream, m_category);
        WriteString(stream, m_title);
        WriteInt(stream, m_offset);
        WriteInt(stream, m_length);
        // Read stops after the length and does not take these three numbers in.
        for (int i = 0; i < 3; i++)
            WriteInt(stream, 1);
    });
}

// ---------------------------------------------------------------------------
// The library

CMotifLibrary::CMotifLibrary(int kind) : m_kind(kind == -1 ? MOTIF_LIBRARY_MOTIFS : kind)
{
    for (const LibraryFiles& files : kLibraryFiles)
        if (files.kind == m_kind) {
            m_headerFile = files.header;
            m_dataFile = files.data;
        }
}

// For libraries outside the table, such as install packs. The kind no longer chooses files here,
// but it still decides how LoadDesign interprets a blob.
CMotifLibrary::CMotifLibrary(const CString& headerPath, const CString& dataPath, int kind)
    : m_kind(kind == -1 ? MOTIF_LIBRARY_MOTIFS : kind), m_headerFile(headerPath), m_dataFile(dataPath)
{
}

CMotifLibrary::~CMotifLibrary()
{
    if (m_data)
        CloseStream(m_data);
}

// The old entries go before the file is tried, so a failed read leaves an empty library, and every
// entry pointer handed out earlier is dead either way. The indexes follow the sorted order, not
// the order in the file.
BOOL CMotifLibrary::ReadHeader()
{
    DeleteAllEntries();
    if (m_headerFile.IsEmpty())
        return FALSE;
    StreamHolder file(OpenReferencedFile(ResolvedPath(m_headerFile), ReferencedFileKind::Library));
    if (!file)
        return FALSE;
    ForEachChunk(file.get(), [&](int tag, CStream* body) {
        if (tag == MOTIF_LIBRARY_TAG_HEADER) {
            ReadCountedEntries(body, [&] {
                AddNewEntry()->Read(body);
                return true;
            });
        }
    });
    Sort();
    return TRUE;
}

BOOL CMotifLibrary::WriteHeader()
{
    if (m_headerFile.IsEmpty())
        return FALSE;
    CStream* file = OpenReplacingStream(ResolvedPath(m_headerFile));
    if (!file)
        return FALSE;
    const BOOL written = WriteHeaderTo(file);
    // The close is the first operand so that it happens even when a write failed; its own result
    // counts too.
    return CloseStream(file) == 0 && written;
}

BOOL CMotifLibrary::WriteHeaderTo(CStream* stream) const
{
    BOOL written = TRUE;
    {
        // The inner block ends the chunk writer, and with it the chunk, before the closing -1 goes
        // out. Inside the block the count comes first because ReadCountedEntries expects it there.
        CChunkWriter chunk(stream, MOTIF_LIBRARY_TAG_HEADER);
        written &= WriteInt(stream, GetCount());
        for (const auto& entry : m_entries)
            written &= entry->Write(stream);
    }
    written &= WriteInt(stream, -1);
    return written;
}

CMotifLibraryEntry* CMotifLibrary::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_entries[(size_t)index].get() : nullptr;
}

// The new entry goes last and the list is not sorted again, so the indexes of the others hold.
// AddEntryCopy relies on this when it takes a failed entry back off the end.
CMotifLibraryEntry* CMotifLibrary::AddNewEntry()
{
    m_entries.push_back(std::make_unique<CMotifLibraryEntry>(this));
    return m_entries.back().get();
}

// The first match wins, and nothing in the library keeps two entries from having the same three
// names; a caller that wants no doubles has to look first. Gives -1 when there is none.
int CMotifLibrary::FindEntry(const CString& library, const CString& category, const CString& title) const
{
    for (int i = 0; i < GetCount(); i++) {
        const CMotifLibraryEntry* entry = m_entries[(size_t)i].get();
        if (entry->GetLibrary() == library && entry->GetCategory() == category && entry->GetTitle() == title)
            return i;
    }
    return -1;
}

BOOL CMotifLibrary::DeleteEntry(int index, BOOL writeHeader)
{
    return DeleteEntries({index}, writeHeader);
}

// On success the entry has been destroyed, and the caller's pointer with it.
BOOL CMotifLibrary::RemoveEntry(CMotifLibraryEntry* entry, BOOL writeHeader)
{
    for (int i = 0; i < GetCount(); i++)
        if (m_entries[(size_t)i].get() == entry)
            return DeleteEntry(i, writeHeader);
    return FALSE;
}

// Cuts the blobs out of the data file in place and shifts the offsets of the entries that stay.
// Say the file has 200 bytes and the blobs at 100 to 150 and 150 to 180 go: they merge into one
// cut from 100 to 180, the 20 bytes at 180 move to 100, the file shrinks to 120, and the entry at
// offset 180 gets 100. With writeHeader FALSE the header file still has the old offsets until the
// caller writes it.
BOOL CMotifLibrary::DeleteEntries(const std::vector<int>& indexes, BOOL writeHeader,
                                  const std::function<void(int done)>& progress)
{
    // A flag per entry makes a repeated index count once, and indexes out of range are passed
    // over.
    std::vector<bool> doomed(m_entries.size(), false);
    bool any = false;
    for (int index : indexes)
        if (index >= 0 && index < GetCount())
            doomed[(size_t)index] = any = true;
    if (!any)
        return FALSE;
    // A data file that is there but cannot be rewritten keeps every entry:
    // dropping them would leave bytes no entry names and offsets that no
    // longer fit. Without any data file there are no bytes to cut, and the
    // entries go from the index as if their blobs had been cut out.
    const bool haveData = OpenDataFile();
    if (!haveData && DataFileExists())
        return FALSE;
    // The blobs to cut, in file order, merged where they touch.
    struct Range {
        long long from, to;
    };
    std::vector<Range> cuts;
    // With no data file the limit is set beyond reach, so that the clamping below leaves the
    // ranges as the header gives them.
    const long long dataLength = haveData ? GetStreamLength(m_data) : std::numeric_limits<long long>::max();
    for (size_t i = 0; i < m_entries.size(); i++) {
        const CMotifLibraryEntry* entry = m_entries[i].get();
        if (!doomed[i] || entry->GetOffset() < 0 || entry->GetLength() <= 0)
            continue;
        // Header numbers may point past the end of the file. Clamped, such a blob becomes a
        // shorter or an empty cut, and an empty one adds nothing to the merged list.
        const long long from = std::min<long long>(entry->GetOffset(), dataLength);
        cuts.push_back({from, std::min<long long>(from + entry->GetLength(), dataLength)});
    }
    // Both the merging and the progress count walk the cuts once from front to back, and so need
    // them in order of their start.
    std::sort(cuts.begin(), cuts.end(), [](const Range& a, const Range& b) { return a.from < b.from; });
    std::vector<Range> merged;
    for (const Range& cut : cuts) {
        if (!merged.empty() && cut.from <= merged.back().to)
            merged.back().to = std::max(merged.back().to, cut.to);
        else if (cut.to > cut.from)
            merged.push_back(cut);
    }
    // The deleted entries the pass has gone by, at each place it reaches:
    // those without a blob at once, the others when their blob is passed.
    const int withoutBlob = (int)std::count(doomed.begin(), doomed.end(), true) - (int)cuts.size();
    size_t passed = 0;
    auto report = [&](long long reached) {
        while (passed < cuts.size() && cuts[passed].from < reached)
            ++passed;
        if (progress)
            progress(withoutBlob + (int)passed);
    };
    report(0);
    // One pass: every kept byte moves down by what was cut before it.
    std::vector<BYTE> buffer(kMoveBlock);
    // With nothing to cut this is the full length, so the resize after the pass leaves the file as
    // it is.
    long long write = merged.empty() ? dataLength : merged.front().from;
    for (size_t k = 0; haveData && k < merged.size(); k++) {
        const long long keepFrom = merged[k].to;
        // The kept stretch runs from the end of this cut to the start of the next, or to the end
        // of the file after the last one. What lies before the first cut stays where it is.
        const long long keepTo = k + 1 < merged.size() ? merged[k + 1].from : dataLength;
        report(keepFrom);
        for (long long at = keepFrom; at < keepTo;) {
            const int count = (int)std::min<long long>(kMoveBlock, keepTo - at);
            // The write position is always behind the read position, and each block is in the
            // buffer before it is written, so no byte is overwritten before it has been read.
            const int read = ReadBytesAt(m_data, (int)at, buffer.data(), count);
            if (read <= 0)
                break;
            if (WriteBytesAt(m_data, (int)write, buffer.data(), read) != read)
                return FALSE;
            at += read;
            write += read;
        }
    }
    if (haveData)
        SetStreamSize(m_data, (int)write);
    else
        report(std::numeric_limits<long long>::max());
    // Only cuts that end at or before the offset count, as only they moved the blob down. With
    // cuts of 100 to 180 and 300 to 310, offset 200 loses 80 and offset 310 loses 90.
    auto cutBefore = [&](long long offset) {
        long long removed = 0;
        for (const Range& cut : merged)
            if (cut.to <= offset)
                removed += cut.to - cut.from;
        return removed;
    };
    std::vector<std::unique_ptr<CMotifLibraryEntry>> kept;
    for (size_t i = 0; i < m_entries.size(); i++) {
        if (doomed[i])
            continue;
        CMotifLibraryEntry* entry = m_entries[i].get();
        if (entry->GetOffset() > 0)
            entry->SetOffset((int)(entry->GetOffset() - cutBefore(entry->GetOffset())));
        kept.push_back(std::move(m_entries[i]));
    }
    // After the swap the old list holds the deleted entries, which are destroyed as the function
    // returns. The entries kept are the same objects as before, so pointers to them stay good
    // while their indexes change.
    m_entries.swap(kept);
    return writeHeader ? WriteHeader() : TRUE;
}

void CMotifLibrary::DeleteAllEntries()
{
    m_entries.clear();
}

// Orders by title, then category, then library. This is an insertion sort: entries that compare
// equal keep their order, and a list already in order costs one comparison per entry and no swaps.
int CMotifLibrary::Sort()
{
    auto after = [](const CMotifLibraryEntry* a, const CMotifLibraryEntry* b) {
        int order = CompareNatural(a->GetTitle(), b->GetTitle());
        if (order == 0)
            order = CompareNatural(a->GetCategory(), b->GetCategory());
        if (order == 0)
            order = CompareNatural(a->GetLibrary(), b->GetLibrary());
        return order > 0;
    };
    for (size_t i = 1; i < m_entries.size(); i++) {
        for (size_t j = i; j > 0 && after(m_entries[j - 1].get(), m_entries[j].get()); j--) {
            std::swap(m_entries[j - 1], m_entries[j]);
            m_swapCount++;
        }
    }
    return GetCount();
}

// Opens the file at most once; after that the stream in m_data is used again, so readers and
// writers share it and pass explicit positions.
BOOL CMotifLibrary::OpenDataFile()
{
    if (!m_data && !m_dataFile.IsEmpty())
        m_data = OpenStream(ResolvedPath(m_dataFile), 0x21, FALSE);
    return m_data ? TRUE : FALSE;
}

// Tells a data file that will not open from one that is not there, which DeleteEntries treats
// differently.
bool CMotifLibrary::DataFileExists() const
{
    return !m_dataFile.IsEmpty() && GetFileAttributes(ResolvedPath(m_dataFile)) != INVALID_FILE_ATTRIBUTES;
}

// To be called before any append, since AppendPacked uses m_data without a check. The second open
// is tried only when the first has failed.
BOOL CMotifLibrary::EnsureDataFile()
{
    if (OpenDataFile())
        return TRUE;
    if (m_dataFile.IsEmpty())
        return FALSE;
    m_data = OpenStream(ResolvedPath(m_dataFile), 0x11, FALSE);
    return m_data ? TRUE : FALSE;
}

BOOL CMotifLibrary::AppendBlob(CMotifLibraryEntry* entry, CStream* content)
{
    StreamHolder packed(OpenStream(nullptr, 0x41, FALSE));
    if (!packed)
        return FALSE;
    // Saving leaves the stream at its end, and compression has to start from the beginning.
    RewindStream(content);
    if (!LzwCompress(content, packed.get(), 2))
        return FALSE;
    return AppendPacked(entry, packed.get());
}

// Places the blob at the current end of the data file. The entry takes its new offset and length
// only after the whole blob is written, so on failure it still names its former one.
BOOL CMotifLibrary::AppendPacked(CMotifLibraryEntry* entry, CStream* packed)
{
    const int length = GetStreamLength(packed);
    const int offset = GetStreamLength(m_data);
    std::vector<BYTE> bytes((size_t)length);
    ReadBytesAt(packed, 0, bytes.data(), length);
    if (WriteBytesAt(m_data, offset, bytes.data(), length) != length) {
        // A short write leaves no bytes that no entry names.
        SetStreamSize(m_data, offset);
        return FALSE;
    }
    entry->SetOffset(offset);
    entry->SetLength(length);
    return TRUE;
}

// CompactPalette works on the design passed in, not on a copy, so the caller's design is changed
// as well.
BOOL CMotifLibrary::CompressDesign(CDesign* design, CStream* blob)
{
    design->CompactPalette();
    StreamHolder content(OpenStream(nullptr, 0x41, FALSE));
    if (!content)
        return FALSE;
    design->Save(content.get(), TRUE);
    RewindStream(content.get());
    return LzwCompress(content.get(), blob, 2);
}

// The blob is packed completely before the data file is touched, so a failure to compress leaves
// that file's contents alone.
BOOL CMotifLibrary::AppendDesign(CMotifLibraryEntry* entry)
{
    if (!entry || !entry->HoldsDesign() || !EnsureDataFile())
        return FALSE;
    StreamHolder packed(OpenStream(nullptr, 0x41, FALSE));
    if (!packed || !CompressDesign(entry->GetDesign(), packed.get()))
        return FALSE;
    return AppendPacked(entry, packed.get());
}

// Shared by borders and frames, whose steps differ only in the getter. That getter may itself load
// the item from the library, so an item not yet in memory can still be appended.
template <class Item>
BOOL CMotifLibrary::AppendItem(CMotifLibraryEntry* entry, Item* (CMotifLibraryEntry::*getItem)())
{
    if (!entry || !EnsureDataFile())
        return FALSE;
    Item* item = (entry->*getItem)();
    StreamHolder content(OpenStream(nullptr, 0x41, FALSE));
    if (!item || !content)
        return FALSE;
    item->Save(content.get());
    return AppendBlob(entry, content.get());
}

BOOL CMotifLibrary::AppendBorder(CMotifLibraryEntry* entry)
{
    return AppendItem(entry, &CMotifLibraryEntry::GetBorder);
}

BOOL CMotifLibrary::AppendFrame(CMotifLibraryEntry* entry)
{
    return AppendItem(entry, &CMotifLibraryEntry::GetFrame);
}

// Copies the names and the design, not border pieces or a frame. The source may belong to another
// library, whose data file its GetDesign reads; SetDesign clones, so the two entries share nothing
// afterwards.
BOOL CMotifLibrary::AddEntryCopy(CMotifLibraryEntry* source)
{
    if (!source || !EnsureDataFile())
        return FALSE;
    CDesign* design = source->GetDesign();
    if (!design)
        return FALSE;
    CMotifLibraryEntry* entry = AddNewEntry();
    entry->SetLibrary(source->GetLibrary());
    entry->SetCategory(source->GetCategory());
    entry->SetTitle(source->GetTitle());
    entry->SetDesign(design);
    if (AppendDesign(entry))
        return TRUE;
    // The failed entry is still the last one, so taking it off restores the list as it was.
    m_entries.pop_back();
    return FALSE;
}

// Gives the expanded content in a new stream, set to its start, which the caller has to close;
// null when the blob cannot be read.
CStream* CMotifLibrary::ReadBlob(CMotifLibraryEntry* entry)
{
    if (!entry || !OpenDataFile())
        return nullptr;
    // The header's numbers are checked against the data file before any
    // byte is read or any memory taken.
    const long long offset = entry->GetOffset(), length = entry->GetLength();
    // The sum is taken in 64 bits, so two large header values cannot wrap round and pass. Offset
    // 900 with length 200 is refused in a file of 1000 bytes, since 1100 lies past its end.
    if (offset < 0 || length <= 0 || offset + length > GetStreamLength(m_data))
        return nullptr;
    std::vector<BYTE> bytes((size_t)length);
    if (ReadBytesAt(m_data, (int)offset, bytes.data(), (int)length) != (int)length)
        return nullptr;
    StreamHolder packed(OpenStream(nullptr, 0x41, FALSE));
    CStream* content = OpenStream(nullptr, 0x41, FALSE);
    if (!packed || !content) {
        if (content)
            CloseStream(content);
        return nullptr;
    }
    WriteBytes(packed.get(), bytes.data(), (int)length);
    RewindStream(packed.get());
    // A blob expands no further than a design file of its size may, nor
    // past what its chunk list can need: codes made to expand without end
    // stop there.
    CStreamSink sink(content);
    // The expanded bytes go through the size limit first, then the chunk check, and only then into
    // the content stream.
    CChunkImageBound chunks(&sink, ExpandedForm::ChunkList, packed.get());
    CBoundedSink bounded(&chunks, ExpansionLimit(length, LargestReferencedFile(ReferencedFileKind::Design)));
    LzwExpand(packed.get(), &bounded);
    RewindStream(content);
    return content;
}

BOOL CMotifLibrary::LoadDesign(CMotifLibraryEntry* entry)
{
    return LoadEntry(entry, m_kind);
}

// The setters take copies, so the local objects may go at the end of each branch. The kind comes
// from the caller because GetBorder and GetFrame ask for their own.
BOOL CMotifLibrary::LoadEntry(CMotifLibraryEntry* entry, int kind)
{
    StreamHolder content(ReadBlob(entry));
    if (!content)
        return FALSE;
    if (kind == MOTIF_LIBRARY_BORDERS) {
        // A border keeps its pieces beside the design they make up.
        CBorderGenerator border;
        border.Load(content.get());
        entry->SetDesign(border.GetLibraryDesign());
        entry->SetBorder(&border);
    } else if (kind == MOTIF_LIBRARY_FRAMES) {
        CPictureFrame frame;
        frame.Load(content.get());
        entry->SetFrame(&frame);
    } else {
        CDesign design;
        design.Load(content.get(), FALSE);
        entry->SetDesign(&design);
    }
    return TRUE;
}

// Moves the motifs of up to nineteen numbered packs into the motif library. Each motif leaves its
// pack as soon as it is copied, so an interrupted pack holds just what is still to come: if the
// second of three fails, one is installed and two remain.
void MergeMotifInstallPacks()
{
    for (int i = 1; i <= 19; i++) {
        char header[32], data[32];
        std::snprintf(header, sizeof header, "MHdr%d.dat", i);
        std::snprintf(data, sizeof data, "MDat%d.dat", i);
        const CString headerPath = ResolvedPath(header);
        const CString dataPath = ResolvedPath(data);
        const bool hasHeader = GetFileAttributes(headerPath) != INVALID_FILE_ATTRIBUTES;
        const bool hasData = GetFileAttributes(dataPath) != INVALID_FILE_ATTRIBUTES;
        if (!hasHeader && !hasData)
            continue;
        // Half a pack, or an empty one, can never be installed.
        auto removePack = [&] {
            DeleteFile(headerPath);
            DeleteFile(dataPath);
        };
        if (!hasHeader || !hasData) {
            removePack();
            continue;
        }
        CMotifLibrary pack(headerPath, dataPath, -1);
        pack.ReadHeader();
        const int count = pack.GetCount();
        if (count == 0) {
            removePack();
            continue;
        }
        // Made and read afresh for each pack, so that it includes what the pack before it has
        // added.
        CMotifLibrary motifs(-1);
        motifs.ReadHeader();
        CStatusWnd status("New Motifs Found", "Installing Motifs", nullptr);
        int installed = 0;
        for (int n = 1; n <= count; n++) {
            CString line;
            line.Format("Motif %d of %d", n, count);
            status.SetLine2(line);
            // Always index 0, because the deletion at the end of each round brings the next motif
            // to the front.
            CMotifLibraryEntry* entry = pack.GetAt(0);
            // The search has to come before the copy is added: afterwards a motif with no older
            // namesake would find its own copy, and that would be deleted.
            const int found = motifs.FindEntry(entry->GetLibrary(), entry->GetCategory(), entry->GetTitle());
            // An entry that could not be copied stays in the pack, and the
            // pack with it, for the next start; the entry it was to
            // replace stays too. The copy is appended, so the one it
            // replaces keeps its index.
            if (!motifs.AddEntryCopy(entry))
                break;
            if (found >= 0)
                motifs.DeleteEntry(found, FALSE);
            pack.DeleteEntry(0, FALSE);
            installed++;
        }
        // The deletions above were told not to write the headers, so both are written here, once
        // per pack and also after a break; without this the files would keep offsets from before
        // the cuts.
        motifs.WriteHeader();
        pack.WriteHeader();
        if (installed == count)
            removePack();
    }
}
