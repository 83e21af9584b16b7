#include "foundation/stream_files.h"

#include "foundation/compression.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "foundation/replacing_stream.h"
#include "foundation/streams.h"
#include "platform/base/files.h"
#include "platform/base/replacing_file.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

int OpenFlagsOf(int mode)
{
    int low = mode & 0x0F;
    int access = (low & 2) ? CRT_O_RDONLY : CRT_O_RDWR;
    return access | ((low & 1) ? CRT_O_BINARY : CRT_O_TEXT);
}

// The new files of replacing streams, by their streams.
std::mutex g_replacingLock;
std::unordered_map<const CStream*, CReplacingFile*> g_replacingFiles;

CReplacingFile* ReplacingFileOf(const CStream* stream)
{
    std::lock_guard<std::mutex> hold(g_replacingLock);
    if (g_replacingFiles.empty())
        return nullptr;
    auto it = g_replacingFiles.find(stream);
    return it == g_replacingFiles.end() ? nullptr : it->second;
}

void ReportFailedSave(const char* path)
{
    char message[512];
    std::snprintf(message, sizeof message, "Failed to save data to file %s", path);
    ShowErrorMessage(message);
}

} // namespace

bool OpenStreamFile(CStream* stream, int mode)
{
    if (stream->path[0] == '\0') {
        char* name = crt_tempnam("c:\\tmp", "TMP");
        if (!name)
            return false;
        bool fits = std::strlen(name) < sizeof stream->path;
        if (fits)
            std::strcpy(stream->path, name);
        std::free(name);
        if (!fits)
            return false;
    }
    const int reach = mode >> 4;
    if (reach == 1 || reach == 3) {
        int created = crt_open(stream->path, CRT_O_CREAT | CRT_O_TRUNC | CRT_O_RDWR | CRT_O_BINARY,
                               CRT_S_IREAD | CRT_S_IWRITE);
        if (created >= 0)
            crt_close(created);
    }
    stream->fileDescriptor = crt_open(stream->path, OpenFlagsOf(mode));
    if (stream->fileDescriptor < 0) {
        if (reach == 3)
            DeleteFile(stream->path);
        return false;
    }
    // A file only read is read as large as it was when opened.
    WIN32_FILE_ATTRIBUTE_DATA facts{};
    if ((mode & 2) && GetOpenFileTimes(stream->fileDescriptor, &facts))
        stream->readLimit = (long long)(((unsigned long long)facts.nFileSizeHigh << 32) | facts.nFileSizeLow);
    return true;
}

int ReadStreamFile(CStream* stream, void* buffer, int count)
{
    if (stream->readLimit >= 0) {
        const long position = crt_lseek(stream->fileDescriptor, 0, CRT_SEEK_CUR);
        if (position < 0 || position >= stream->readLimit)
            return 0;
        if (count > stream->readLimit - position)
            count = (int)(stream->readLimit - position);
    }
    int read = crt_read(stream->fileDescriptor, buffer, (unsigned)count);
    return read < 0 ? 0 : read;
}

bool OpenReplacingStreamFile(CStream* stream)
{
    CReplacingFile* file = new CReplacingFile;
    if (!file->Open(stream->path)) {
        delete file;
        return false;
    }
    {
        std::lock_guard<std::mutex> hold(g_replacingLock);
        g_replacingFiles[stream] = file;
    }
    stream->fileDescriptor = file->Descriptor();
    return true;
}

int WriteStreamFile(CStream* stream, const void* data, int count)
{
    int written = crt_write(stream->fileDescriptor, data, (unsigned)count);
    // A short write leaves a file that must not take the old one's place.
    if (written != count)
        if (CReplacingFile* file = ReplacingFileOf(stream))
            file->MarkFailed();
    return written < 0 ? 0 : written;
}

int SeekStreamFile(CStream* stream, int offset, int origin)
{
    long position = crt_lseek(stream->fileDescriptor, offset, origin);
    return position < 0 || position > INT_MAX ? -1 : (int)position;
}

void SetStreamFileSize(CStream* stream, int size)
{
    if (crt_chsize(stream->fileDescriptor, size) != 0)
        if (CReplacingFile* file = ReplacingFileOf(stream))
            file->MarkFailed();
}

int CloseStreamFile(CStream* stream, bool abandon)
{
    if (CReplacingFile* file = ReplacingFileOf(stream)) {
        {
            std::lock_guard<std::mutex> hold(g_replacingLock);
            g_replacingFiles.erase(stream);
        }
        // The replacing file owns the descriptor.
        if (abandon)
            file->MarkFailed();
        const bool replaced = file->Commit();
        delete file;
        stream->fileDescriptor = -1;
        return replaced || abandon ? 0 : -1;
    }
    if (stream->fileDescriptor >= 0)
        crt_close(stream->fileDescriptor);
    stream->fileDescriptor = -1;
    if (stream->deleteOnClose)
        DeleteFile(stream->path);
    return 0;
}

int SaveCompressedStream(CStream* stream)
{
    const char* path = stream->path;
    // The new content goes into a file of its own beside the old one, which
    // is flushed to the disk and takes the old one's place only when whole:
    // a failed save leaves the old file as it was. A file that may not be
    // written is not replaced either.
    CStream* file = OpenReplacingStream(path);
    if (!file) {
        ReportFailedSave(path);
        return -1;
    }
    const BOOL written = WriteBytes(file, kCompressedFileSignature, sizeof kCompressedFileSignature) ==
                             (int)sizeof kCompressedFileSignature &&
                         LzwCompress(stream, file, GetCompressionLevel());
    if (!written)
        AbandonStream(file);
    // A full disk may show only when the file is flushed, as it is closed.
    if (!written || CloseStream(file) != 0) {
        ShowErrorMessage("Failed to save file to disk.\nPlease check that there is sufficient space available");
        return -1;
    }
    return 0;
}
