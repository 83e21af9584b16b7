// File streams whose content takes the place of a file only when whole.
#pragma once

struct CStream;

// A file stream that reads and writes as mode 17 does, but whose bytes go
// to a new file beside path: CloseStream puts it in path's place only when
// every write was whole and it reached the disk, and answers -1 otherwise,
// so that a save that fails part-way (a full disk) leaves the file there as
// it was. Null when the new file cannot be made (or path is a read-only
// file or a folder).
CStream* OpenReplacingStream(const char* path);
// Closes a stream from OpenReplacingStream without replacing anything: its
// content was refused. The file at its path is left as it was.
void AbandonStream(CStream* stream);
