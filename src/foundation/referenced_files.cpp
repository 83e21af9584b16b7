#include "foundation/referenced_files.h"

#include "foundation/chunk_image_bound.h"
#include "foundation/message_boxes.h"
#include "foundation/streams.h"
#include "platform/base/cstring.h"
#include "platform/base/files.h"

namespace {

constexpr long long kMegabyte = 1024LL * 1024;

} // namespace

long long LargestReferencedFile(ReferencedFileKind kind)
{
    switch (kind) {
    // The largest grid (16,777,216 cells of four bytes, 64 MB) with its
    // part stitches, lines, backdrop and layout: a file beyond 1 GB is no
    // design the program could hold, and a memory stream holds at most
    // 2 GB in any case.
    case ReferencedFileKind::Design: return 1024 * kMegabyte;
    // The picture readers' own bound on a picture file.
    case ReferencedFileKind::Picture: return 512 * kMegabyte;
    // 256 characters, each a small design of its own.
    case ReferencedFileKind::StitchFont: return 64 * kMegabyte;
    // Libraries grow with the user's collection; a stream's 2 GB is the
    // hard bound, half of it leaves room to rewrite them.
    case ReferencedFileKind::Library: return 1024 * kMegabyte;
    // Lists of names and a few numbers.
    case ReferencedFileKind::SmallSettings: return 16 * kMegabyte;
    }
    return 16 * kMegabyte;
}

CStream* OpenReferencedFile(const char* path, ReferencedFileKind kind, BOOL* tooLarge)
{
    // A compressed file expands no further than its content can need:
    // designs and libraries by their chunks, the others by their kind.
    if (kind == ReferencedFileKind::Design)
        return OpenWholeFileOfForm(path, LargestReferencedFile(kind), ExpandedForm::DesignImage, tooLarge);
    if (kind == ReferencedFileKind::Library)
        return OpenWholeFileOfForm(path, LargestReferencedFile(kind), ExpandedForm::ChunkList, tooLarge);
    return OpenWholeFileWithin(path, LargestReferencedFile(kind), tooLarge);
}

CStream* OpenDesignFileStream(const char* path, BOOL* tooLarge)
{
    CStream* stream = OpenReferencedFile(path, ReferencedFileKind::Design, tooLarge);
    if (*tooLarge) {
        CString message;
        message.Format("The file %%s is larger than any design (%lld MB) and cannot be opened.",
                       LargestReferencedFile(ReferencedFileKind::Design) >> 20);
        ShowErrorForFile(message, path);
    }
    return stream;
}

BOOL ReadReferencedFileBytes(const char* path, ReferencedFileKind kind, std::vector<BYTE>* bytes)
{
    return ReadRegularFile(path, (size_t)LargestReferencedFile(kind), bytes);
}
