// The file store under file streams, and the saving of compress-on-close
// streams. Used by streams.cpp only.
#pragma once

struct CStream;

// Opens stream->path (or a new temporary name written into it when it is
// empty) for the file mode (see OpenStream); FALSE when that fails.
bool OpenStreamFile(CStream* stream, int mode);
int ReadStreamFile(CStream* stream, void* buffer, int count);
int WriteStreamFile(CStream* stream, const void* data, int count);
// origin: 0 start, 1 current, 2 end. The new position or -1.
int SeekStreamFile(CStream* stream, int offset, int origin);
void SetStreamFileSize(CStream* stream, int size);
// Opens the replacing file of OpenReplacingStream for stream->path.
bool OpenReplacingStreamFile(CStream* stream);
// Closes the descriptor and deletes a temporary file; a replacing file
// takes its target's place unless abandon is set or a write fell short.
// 0, or -1 when a replacing file was not put in place.
int CloseStreamFile(CStream* stream, bool abandon = false);

// Compresses the memory content of a compress-on-close stream into a new
// file beside stream->path and puts it in the place of the old file only
// when it is complete. 0, or -1 after reporting the failure.
int SaveCompressedStream(CStream* stream);
