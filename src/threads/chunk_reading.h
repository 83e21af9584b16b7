// Small helpers for reading chunk bodies of untrusted files: how much is
// left, and counts checked against it before anything is allocated.
#pragma once

struct CStream;

// Bytes between the stream's position and its end.
int RemainingStreamBytes(CStream* stream);

// Reads a 4-byte count of items of at least itemSize bytes each and limits
// it to what the rest of the stream can hold; 0 for a missing or negative
// count.
int ReadBoundedCount(CStream* stream, int itemSize);
