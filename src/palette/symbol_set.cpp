/*
 * Keeps three ordered lists of symbols, for cross stitches, French knots and backstitch lines, and
 * moves them between memory and a .bsy file. Each list has a map from symbol id to position, so
 * symbols can be reordered while their ids stay the same; the maps have to be rebuilt after a list
 * changes. Loading tries the set's own file, then the default file, then symbols drawn in code.
 * Lookups by id go through Find, which falls back to the first position and notes the failure in
 * m_lookupFailed.
 */
#include "palette/symbol_set.h"

#include "document/active_document.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "palette/default_symbols.h"
#include "platform/base/files.h"
#include "shell/program_files.h"
#include "threads/chunk_reading.h"

#include <algorithm>

namespace {

// Save writes these tags and Read matches them. With a changed value, the list under the old tag
// in existing files would be ignored.
constexpr int kTagCrossStitch = 111;
constexpr int kTagFrenchKnot = 112;
constexpr int kTagBackstitch = 113;
constexpr short kFirstGenerationMagic = 17352;
// An empty record is its 4-byte end marker, so a list chunk holds at most
// a quarter of its bytes in records.
constexpr int kSmallestRecord = 4;

// Not owned here: SetSymbolSet replaces the pointer without deleting the set it held.
CSymbolSet* g_symbolSet = nullptr;
DocumentSymbolFileGetter g_documentSymbolFile = nullptr;

CString DefaultPath()
{
    CString path;
    return *GetProgramFilePath(&path, "tavel.bsy");
}

// The target is the position in the finished list, since the item is taken out before it is put
// back: moving 1 to 3 in A B C D gives A C D B. Positions outside the list change nothing.
template <class T>
void MoveInList(std::vector<std::unique_ptr<T>>& list, int from, int to)
{
    int n = (int)list.size();
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    std::unique_ptr<T> item = std::move(list[(size_t)from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(item));
}

// Builds the array from id to position, with -1 for ids that no symbol has: a list with the ids 2
// and 0 gives {1, -1, 0}. Ids outside 0..kMaxSymbolId are left out, which bounds the map when a
// file holds a wild id. Of two symbols with the same id, the later one is found.
template <class T>
void BuildMap(std::vector<int>& map, const std::vector<std::unique_ptr<T>>& list)
{
    map.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        int id = list[i]->GetId();
        if (id < 0 || id > kMaxSymbolId)
            continue;
        if ((int)map.size() <= id)
            map.resize((size_t)id + 1, -1);
        map[(size_t)id] = (int)i;
    }
}

BOOL FileExists(const CString& path)
{
    return crt_access(path, 0) == 0 ? TRUE : FALSE;
}

} // namespace

CSymbolSet* GetSymbolSet()
{
    return g_symbolSet;
}

void SetSymbolSet(CSymbolSet* set)
{
    g_symbolSet = set;
}

void SetDocumentSymbolFileGetter(DocumentSymbolFileGetter getter)
{
    g_documentSymbolFile = getter;
}

CString GetDesignSymbolFilePath(const CString& name)
{
    // The name comes from a design file: only its last part is taken, so
    // that it cannot lead outside the program folder.
    CString base = name;
    // The later separator of either kind counts: in "a/b\c" the cut is at 3 and "c" remains.
    // Without a separator both searches give -1 and the name stays whole.
    int cut = std::max(base.ReverseFind('\\'), base.ReverseFind('/'));
    if (cut >= 0)
        base = base.Mid(cut + 1);
    if (base.Find(':') >= 0 || base.IsEmpty() || base == "." || base == "..")
        return DefaultPath();
    CString path;
    GetProgramFilePath(&path, base + ".bsy");
    // A missing file leads to the default path here, before Load could report it as a failure.
    return FileExists(path) ? path : DefaultPath();
}

CSymbolSet::CSymbolSet() : CSymbolSet(DefaultPath()) {}

CSymbolSet::CSymbolSet(const CString& path) : m_path(path)
{
    Load();
}

CSymbolSet::~CSymbolSet() = default;

// Empties only the lists. The maps still hold the old positions, so no lookup may come before
// RebuildIdMaps.
void CSymbolSet::Clear()
{
    m_cross.clear();
    m_knots.clear();
    m_lines.clear();
}

// FALSE means that the file could not be opened; the lists are then untouched.
BOOL CSymbolSet::OpenAndRead(const CString& path)
{
    CStream* stream = OpenStream(path, 0x23, FALSE);
    if (!stream)
        return FALSE;
    short magic = 0;
    if (ReadShort(stream, &magic) && magic == kFirstGenerationMagic) {
        ConvertFirstGeneration(stream);
    } else {
        // The two bytes just read belong to the first chunk in this format, so reading starts
        // over.
        RewindStream(stream);
        Read(stream);
    }
    CloseStream(stream);
    return TRUE;
}

void CSymbolSet::Load()
{
    if (OpenAndRead(m_path))
        return;
    // Losing the symbols must not end the program and its unsaved work:
    // the default file stands in, or the program's own symbols.
    CString text;
    // Formatted before m_path may change below, so that the message names the file that failed.
    text.Format("Failed to load symbols\n%s", (const char*)m_path);
    CString fallback = DefaultPath();
    if (m_path.CompareNoCase(fallback) != 0 && OpenAndRead(fallback)) {
        text += "\nThe default symbols are used instead.";
        // A later SaveFile then writes to the default file and not to the path that failed. With
        // the built-in symbols m_path stays as it was.
        m_path = fallback;
    } else {
        text += "\nThe program's own symbols are used instead.";
        BuildDefaultSymbols();
    }
    ShowErrorMessage(text);
}

// Discards edits that were not saved and destroys the present symbols, so pointers to symbols
// obtained earlier are no longer valid.
BOOL CSymbolSet::Reload()
{
    Load();
    return TRUE;
}

BOOL CSymbolSet::SaveFile()
{
    CStream* stream = OpenStream(m_path, 0x11, TRUE);
    if (!stream)
        return TRUE;
    Save(stream);
    CloseStream(stream);
    return TRUE;
}

BOOL CSymbolSet::Save(CStream* stream)
{
    WriteCountedChunk(stream, kTagCrossStitch, m_cross, &CStitchSymbol::Save);
    WriteCountedChunk(stream, kTagFrenchKnot, m_knots, &CStitchSymbol::Save);
    WriteCountedChunk(stream, kTagBackstitch, m_lines, &CLineSymbol::Save);
    WriteEndOfChunks(stream);
    // ConvertFirstGeneration relies on this call: after a successful opening for writing it does
    // not rebuild the maps itself.
    RebuildIdMaps();
    return TRUE;
}

BOOL CSymbolSet::Read(CStream* stream)
{
    Clear();
    // Chunks are told apart by tag, so their order does not matter, and other tags are ignored. A
    // repeated tag adds to its list.
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == kTagCrossStitch || tag == kTagFrenchKnot || tag == kTagBackstitch) {
            const int count = ReadBoundedCount(body, kSmallestRecord);
            for (int i = 0; i < count; ++i) {
                // A count beyond the records present comes from a damaged
                // file: the list ends with the last record there is.
                if (TellStream(body) >= GetStreamLength(body))
                    break;
                if (tag == kTagBackstitch) {
                    auto symbol = std::make_unique<CLineSymbol>();
                    symbol->Load(body);
                    m_lines.push_back(std::move(symbol));
                } else {
                    auto symbol = std::make_unique<CStitchSymbol>();
                    symbol->Load(body);
                    (tag == kTagCrossStitch ? m_cross : m_knots).push_back(std::move(symbol));
                }
            }
        }
    });
    RebuildIdMaps();
    return TRUE;
}

// Expects the stream just past the magic number. Only the cross stitches are read from it; lines
// come from the old dash patterns and knots from eight drawn shapes. Ids are given in list order
// from 0.
void CSymbolSet::ConvertFirstGeneration(CStream* stream)
{
    Clear();
    short count = 0;
    ReadShort(stream, &count);
    for (int i = 0; i < count; ++i) {
        // Zeroed for each record, so bytes that a short read does not deliver are zero and not
        // left from the record before.
        BYTE record[CStitchSymbol::kFirstGenerationRecord] = {};
        if (ReadBytes(stream, record, sizeof record) <= 0)
            break; // nothing more to read: no further record can be present
        auto symbol = std::make_unique<CStitchSymbol>(record);
        symbol->SetId(i);
        m_cross.push_back(std::move(symbol));
    }
    for (int i = 0; i < default_symbols::kOldDashPatternCount; ++i) {
        auto symbol = std::make_unique<CLineSymbol>();
        BYTE pattern[128];
        default_symbols::ExpandDashPattern(default_symbols::kOldDashPatterns[i], pattern);
        symbol->SetPattern(pattern);
        symbol->SetId(i);
        m_lines.push_back(std::move(symbol));
    }
    for (int s = 0; s < 8; ++s) {
        auto symbol = std::make_unique<CStitchSymbol>();
        for (int size : {16, 24, 32, 64})
            default_symbols::DrawKnotShape(symbol->GetBits(size), size, s);
        symbol->SetId(s);
        m_knots.push_back(std::move(symbol));
    }
    // The converted set is written back in the chunk form; a file that
    // cannot be written is reported when the stream closes.
    CStream* out = OpenStream(m_path, 0x11, TRUE);
    if (out) {
        Save(out);
        CloseStream(out);
    } else {
        RebuildIdMaps();
    }
}

void CSymbolSet::BuildDefaultSymbols()
{
    Clear();
    for (int n = 0; n < default_symbols::CrossStitchCount(); ++n) {
        auto symbol = std::make_unique<CStitchSymbol>();
        // Each bitmap size is drawn separately and not scaled from another.
        for (int size : {16, 24, 32, 64})
            default_symbols::DrawCrossStitch(n, size, symbol->GetBits(size));
        symbol->SetId(n);
        m_cross.push_back(std::move(symbol));
    }
    for (int n = 0; n < default_symbols::FrenchKnotCount(); ++n) {
        auto symbol = std::make_unique<CStitchSymbol>();
        for (int size : {16, 24, 32, 64})
            default_symbols::DrawFrenchKnot(n, size, symbol->GetBits(size));
        symbol->SetId(n);
        m_knots.push_back(std::move(symbol));
    }
    for (int n = 0; n < default_symbols::BackstitchCount(); ++n) {
        auto symbol = std::make_unique<CLineSymbol>();
        BYTE pattern[128];
        default_symbols::DrawBackstitch(n, pattern);
        symbol->SetPattern(pattern);
        symbol->SetId(n);
        m_lines.push_back(std::move(symbol));
    }
    RebuildIdMaps();
}

void CSymbolSet::RefreshForDocument()
{
    CString name = g_documentSymbolFile && GetActiveDocument() ? g_documentSymbolFile() : GetDefaultSymbolFile();
    CString path = GetDesignSymbolFilePath(name);
    // An unchanged path causes no reload, which saves the reading and keeps edits that were not
    // saved.
    if (path.CompareNoCase(m_path) != 0) {
        m_path = path;
        Reload();
    }
}

int CSymbolSet::GetCrossStitchId(int position) const
{
    return position >= 0 && position < GetCrossStitchCount() ? m_cross[(size_t)position]->GetId() : -1;
}

int CSymbolSet::GetFrenchKnotId(int position) const
{
    return position >= 0 && position < GetFrenchKnotCount() ? m_knots[(size_t)position]->GetId() : -1;
}

int CSymbolSet::GetBackstitchId(int position) const
{
    return position >= 0 && position < GetBackstitchCount() ? m_lines[(size_t)position]->GetId() : -1;
}

// An unknown id gives position 0, and only m_lookupFailed tells that from a real hit there. With
// the map {1, -1, 0}, ids 1 and 2 both return 0, but id 1 sets the flag and id 2 clears it. The
// three kinds share the flag, so it must be read before the next lookup.
int CSymbolSet::Find(const std::vector<int>& map, int id)
{
    if (id < 0 || id >= (int)map.size() || map[(size_t)id] < 0) {
        m_lookupFailed = 1;
        return 0;
    }
    m_lookupFailed = 0;
    return map[(size_t)id];
}

int CSymbolSet::FindCrossStitchSymbol(int id)
{
    return Find(m_crossMap, id);
}

int CSymbolSet::FindFrenchKnotSymbol(int id)
{
    return Find(m_knotMap, id);
}

int CSymbolSet::FindBackstitchSymbol(int id)
{
    return Find(m_lineMap, id);
}

// An unknown id yields the first symbol; null comes back only for an empty list, where position 0
// does not exist. The set keeps ownership of the symbol.
CStitchSymbol* CSymbolSet::GetCrossStitchSymbol(int id)
{
    int position = FindCrossStitchSymbol(id);
    return m_cross.empty() ? nullptr : m_cross[(size_t)position].get();
}

CStitchSymbol* CSymbolSet::GetFrenchKnotSymbol(int id)
{
    int position = FindFrenchKnotSymbol(id);
    return m_knots.empty() ? nullptr : m_knots[(size_t)position].get();
}

CLineSymbol* CSymbolSet::GetBackstitchSymbol(int id)
{
    int position = FindBackstitchSymbol(id);
    return m_lines.empty() ? nullptr : m_lines[(size_t)position].get();
}

// Unlike the lookup by id, a position outside the list gives null and not the first symbol, and
// m_lookupFailed is left alone.
CStitchSymbol* CSymbolSet::GetCrossStitchSymbolAt(int position)
{
    return position >= 0 && position < GetCrossStitchCount() ? m_cross[(size_t)position].get() : nullptr;
}

CStitchSymbol* CSymbolSet::GetFrenchKnotSymbolAt(int position)
{
    return position >= 0 && position < GetFrenchKnotCount() ? m_knots[(size_t)position].get() : nullptr;
}

CLineSymbol* CSymbolSet::GetBackstitchSymbolAt(int position)
{
    return position >= 0 && position < GetBackstitchCount() ? m_lines[(size_t)position].get() : nullptr;
}

double CSymbolSet::GetCrossStitchCoverage(int id)
{
    CStitchSymbol* symbol = GetCrossStitchSymbol(id);
    return symbol ? symbol->GetCoverage() : 0;
}

double CSymbolSet::GetBackstitchCoverage(int id)
{
    CLineSymbol* symbol = GetBackstitchSymbol(id);
    return symbol ? symbol->GetCoverage() : 0;
}

// Finds the lowest unused id: the first gap, or else the map's size. {1, -1, 0} gives 1, {0, 1}
// gives 2 and an empty map gives 0. With all ids up to kMaxSymbolId taken, the result is one above
// it, which BuildMap would leave out.
int CSymbolSet::NextFree(const std::vector<int>& map)
{
    for (size_t i = 0; i < map.size(); ++i)
        if (map[i] < 0)
            return (int)i;
    return (int)map.size();
}

// Takes ownership: the symbol must come from new, and the caller must neither delete it nor add it
// twice. It goes to the end of the list with the id it already has.
void CSymbolSet::AddCrossStitchSymbol(CStitchSymbol* symbol)
{
    m_cross.emplace_back(symbol);
    RebuildIdMaps();
}

void CSymbolSet::AddBackstitchSymbol(CLineSymbol* symbol)
{
    m_lines.emplace_back(symbol);
    RebuildIdMaps();
}

void CSymbolSet::AddFrenchKnotSymbol(CStitchSymbol* symbol)
{
    m_knots.emplace_back(symbol);
    RebuildIdMaps();
}

// Only positions change; the symbols keep their ids, and the rebuilt map leads those ids to the
// new places.
void CSymbolSet::MoveCrossStitchSymbol(int from, int to)
{
    MoveInList(m_cross, from, to);
    RebuildIdMaps();
}

void CSymbolSet::MoveBackstitchSymbol(int from, int to)
{
    MoveInList(m_lines, from, to);
    RebuildIdMaps();
}

void CSymbolSet::MoveFrenchKnotSymbol(int from, int to)
{
    MoveInList(m_knots, from, to);
    RebuildIdMaps();
}

// Destroys the symbol, so pointers to it become invalid, and those behind it move up by one. Its
// id becomes a gap that NextFree can give out again, unless another symbol shares it.
void CSymbolSet::DeleteCrossStitchSymbol(int position)
{
    if (position >= 0 && position < GetCrossStitchCount())
        m_cross.erase(m_cross.begin() + position);
    RebuildIdMaps();
}

void CSymbolSet::DeleteBackstitchSymbol(int position)
{
    if (position >= 0 && position < GetBackstitchCount())
        m_lines.erase(m_lines.begin() + position);
    RebuildIdMaps();
}

void CSymbolSet::DeleteFrenchKnotSymbol(int position)
{
    if (position >= 0 && position < GetFrenchKnotCount())
        m_knots.erase(m_knots.begin() + position);
    RebuildIdMaps();
}

// Has to run after a change to a list or to a symbol's id and before the next lookup. A stale map
// could hold a position beyond the end of a shortened list, and the getters by id index with it
// unchecked.
void CSymbolSet::RebuildIdMaps()
{
    BuildMap(m_crossMap, m_cross);
    BuildMap(m_lineMap, m_lines);
    BuildMap(m_knotMap, m_knots);
}
