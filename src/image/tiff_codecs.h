// The strip codecs of the TIFF library: uncompressed rows, PackBits and
// one-dimensional Modified Huffman. A compressed strip is decoded from its
// first row; skip rows are decoded and dropped before rows are written.
// rowsDone, when given, receives the rows written whole, also when the
// data breaks off.
#pragma once

#include "image/tiff_file.h"

TiffStatus RawReadRows(TiffFile* file, std::uint64_t start, int rows, BYTE* destination, int stride,
                       int* rowsDone = nullptr);
TiffStatus PackBitsDecodeRows(TiffFile* file, std::uint32_t offset, int skip, int rows, BYTE* destination,
                              int stride, int* rowsDone = nullptr);
TiffStatus CcittDecodeRows(TiffFile* file, std::uint32_t offset, int skip, int rows, BYTE* destination,
                           int stride, int* rowsDone = nullptr);
