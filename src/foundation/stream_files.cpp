#include "foundation/stream_files.h"

#include "foundation/streams.h"

// The platform's file services are not connected yet: file streams cannot
// be opened.

bool OpenStreamFile(CStream*, int)
{
    return false;
}

int ReadStreamFile(CStream*, void*, int)
{
    return 0;
}

int WriteStreamFile(CStream*, const void*, int)
{
    return 0;
}

int SeekStreamFile(CStream*, int, int)
{
    return -1;
}

void SetStreamFileSize(CStream*, int) {}

void CloseStreamFile(CStream*) {}

int SaveCompressedStream(CStream*)
{
    return -1;
}
