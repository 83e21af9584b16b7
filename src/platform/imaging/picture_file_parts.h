// What the imaging control looks at in a picture file's bytes before it
// hands them to the decoder: the parts of a PNG that are only text, and the
// bytes a TIFF's pixels really lie on.
#pragma once

#include "platform/base/windows_types.h"

#include <vector>

// The PNG without its text chunks (tEXt, zTXt and iTXt): a chart is made of
// the pixels alone, and a compressed text chunk of a few bytes may inflate
// to gigabytes. Bytes that are no PNG, or whose chunks break off, are kept
// as they are from the place they break.
std::vector<BYTE> WithoutPngText(const std::vector<BYTE>& png);

// How many bytes of the TIFF its first image's strips or tiles lie on, each
// byte counted once however many strips or tiles point at it, and only
// bytes inside the file: what the picture's data can fill. The file's whole
// size when it is no TIFF the reading understands.
long long TiffPixelDataBytes(const std::vector<BYTE>& tiff);

// What drawing a metafile (WMF) of `pixels` pixels costs, as a count of
// pixels painted: for each drawing record, the part of the picture its
// bounding box covers (widened by the widest pen the file makes, and text
// by its largest font); flood fills, regions and bitmap transfers, and
// every drawing after a change of the viewport, as the whole picture; and
// each drawing record at least kMetafileRecordCost, for the work of the
// record itself. A few kilobytes of records that each fill the picture
// cost minutes to draw; this tells them before a pixel is drawn.
constexpr long long kMetafileRecordCost = 256;
long long MetafileDrawingCost(const std::vector<BYTE>& wmf, long long pixels);
