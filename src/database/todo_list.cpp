/*
 * Keeps the reminders in memory and moves them to and from their file as tagged chunks. Loading
 * runs from CToDoList::Load through its Read to CToDoItem::Read for each entry, and saving takes
 * the mirrored way through the Write methods. Both sides must handle the fields in the same order,
 * because nothing inside an entry's chunk says which field comes next.
 */
#include "database/todo_list.h"

#include "database/database_files.h"
#include "database/todo_list_dlg.h"
#include "foundation/streams.h"
#include "platform/windows/wnd.h"
#include "shell/program_files.h"
#include "threads/chunk_reading.h"


namespace {

// Stops at the first value that cannot be read, so the fields after it are not attempted.
BOOL ReadPosition(CStream* stream, ViewPosition* position)
{
    return ReadShort(stream, &position->cellWidth) && ReadShort(stream, &position->cellHeight) &&
           ReadShort(stream, &position->firstColumn) && ReadShort(stream, &position->firstRow);
}

void WritePosition(CStream* stream, const ViewPosition& position)
{
    WriteShort(stream, position.cellWidth);
    WriteShort(stream, position.cellHeight);
    WriteShort(stream, position.firstColumn);
    WriteShort(stream, position.firstRow);
}

} // namespace

CString GetToDoListPath()
{
    CString path;
    GetProgramFilePath(&path, "tavel.tdo");
    return path;
}

// Chunks with other tags are ignored. An entry with the older tag still has its position read, but
// m_hasViewPosition stays as it was, 0 in a new item.
BOOL CToDoItem::Read(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == TODO_ITEM_TAG || tag == TODO_OLD_ITEM_TAG) {
            ReadString(chunk, m_designPath);
            ReadString(chunk, m_reminder);
            ReadInt(chunk, &m_completed);
            ReadPosition(chunk, &m_viewPosition);
            if (tag == TODO_ITEM_TAG)
                ReadInt(chunk, &m_hasViewPosition);
        }
    });
    return TRUE;
}

BOOL CToDoItem::Write(CStream* stream) const
{
    {
        // The inner braces end the writer before the end marker is written, so that the marker
        // follows the chunk instead of falling inside it.
        CChunkWriter chunk(stream, TODO_ITEM_TAG);
        WriteString(stream, m_designPath);
        WriteString(stream, m_reminder);
        WriteInt(stream, m_completed);
        WritePosition(stream, m_viewPosition);
        WriteInt(stream, m_hasViewPosition);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

CToDoList::CToDoList()
{
    Load();
}

// When the file cannot be opened, the items in memory stay; they are cleared only once Read
// starts.
void CToDoList::Load()
{
    if (CStream* stream = OpenStream(GetToDoListPath(), database_files::kModeWholeFileRead, FALSE)) {
        Read(stream);
        CloseStream(stream);
    }
}

void CToDoList::Save() const
{
    if (CStream* stream = OpenStream(GetToDoListPath(), database_files::kModeCreateBinary, TRUE)) {
        Write(stream);
        CloseStream(stream);
    }
}

BOOL CToDoList::Read(CStream* stream)
{
    m_items.clear();
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == TODO_LIST_TAG) {
            // Every entry takes at least its end marker, so a count can
            // claim no more entries than the chunk has bytes for; entries
            // the body runs out before are appended empty.
            const int count = ReadBoundedCount(chunk, database_files::kEndMarkerBytes);
            for (int i = 0; i < count; ++i) {
                CToDoItem item;
                item.Read(chunk);
                m_items.push_back(item);
            }
        }
    });
    return TRUE;
}

BOOL CToDoList::Write(CStream* stream) const
{
    WriteCountedChunk(stream, TODO_LIST_TAG, m_items, &CToDoItem::Write);
    WriteEndOfChunks(stream);
    return TRUE;
}

INT_PTR CToDoList::ShowDialog()
{
    CToDoListDlg dialog(this, AfxGetMainWnd());
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK)
        Save();
    return result;
}

// Copies the item into the caller's object. An index out of range leaves that object untouched,
// and the same pointer comes back either way.
CToDoItem* CToDoList::GetAt(CToDoItem* out, int index) const
{
    if (index >= 0 && index < GetCount())
        *out = m_items[(size_t)index];
    return out;
}

void CToDoList::SetAt(int index, const CToDoItem& item)
{
    if (index >= 0 && index < GetCount())
        m_items[(size_t)index] = item;
}

// Later items move down by one: after RemoveAt(1), the item that was at 2 is at 1.
void CToDoList::RemoveAt(int index)
{
    if (index >= 0 && index < GetCount())
        m_items.erase(m_items.begin() + index);
}
