// The byte-run packer of the program's grids, tiles and previews: (count,
// value) byte pairs, count 1 to 254 when written, no length and no end
// marker; the reader is told how many bytes to produce.
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>

struct CStream;

// Packs length bytes into target (room for 2 * length bytes); returns the
// packed length. An empty input writes nothing and gives 0.
int RleEncode(const BYTE* source, BYTE* target, unsigned length);

// Unpacks pairs read from the stream until length bytes are produced; a
// pair with count 0 produces nothing, and what is left of the last run is
// dropped. FALSE as soon as a count or value byte cannot be read; the bytes
// unpacked until then stay in target, and *produced (when given) counts
// them.
BOOL RleDecode(CStream* stream, BYTE* target, unsigned length, unsigned* produced = nullptr);
// The same from bytes in memory, from *at on: *at is left after the last
// pair read, at size when the data ends inside a pair (false).
bool RleDecodeBytes(const BYTE* data, size_t size, size_t* at, BYTE* target, size_t length,
                    size_t* produced = nullptr);

// RleDecode, and then TRUE only when exactly packed bytes were read.
BOOL RleDecodeChecked(CStream* stream, BYTE* target, unsigned length, int packed);
