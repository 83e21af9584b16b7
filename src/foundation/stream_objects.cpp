/*
 * Carries an object's archive form between a memory file and a stream in blocks of at most 1024
 * bytes, giving the archive the active document before the object serialises.
 */
#include "foundation/stream_objects.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "platform/base/cobject.h"
#include "platform/framework/archive.h"
#include "platform/framework/memory_file.h"

#include <algorithm>

namespace {

constexpr int kArchiveBuffer = 4096;
constexpr UINT kFileGrowth = 1024;
constexpr int kBlock = 1024;

} // namespace

BOOL SaveObjectToStream(CStream* stream, CObject* object)
{
    if (!stream || !object)
        return FALSE;
    CMemFile file(kFileGrowth);
    {
        CArchive archive(&file, CArchive::store, kArchiveBuffer);
        archive.m_pDocument = GetActiveDocument();
        object->Serialize(archive);
        // Closing flushes the archive's buffer, so the file is complete before its data and length
        // are taken.
        archive.Close();
    }
    const BYTE* bytes = file.GetData();
    const int length = (int)file.GetLength();
    // A length of 2500 goes out as 1024, 1024 and 452 bytes; a failure midway does not take back
    // the earlier blocks.
    for (int done = 0; done < length; done += kBlock) {
        const int n = std::min(kBlock, length - done);
        if (WriteBytes(stream, bytes + done, n) != n)
            return FALSE;
    }
    return TRUE;
}

BOOL LoadObjectFromStream(CStream* stream, CObject* object)
{
    if (!stream || !object)
        return FALSE;
    CMemFile file(kFileGrowth);
    BYTE block[kBlock];
    for (int n; (n = ReadBytes(stream, block, kBlock)) > 0;)
        file.Write(block, (UINT)n);
    // The writes left the position at the end, and loading must start at the first byte.
    file.SeekToBegin();
    CArchive archive(&file, CArchive::load, kArchiveBuffer);
    archive.m_pDocument = GetActiveDocument();
    object->Serialize(archive);
    return archive.IsShort() ? FALSE : TRUE;
}
