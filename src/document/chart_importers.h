// Importers of other programs' chart files. Each fills the active design in
// place (the dispatcher has made a new cross-stitch design for it). FALSE
// when the file cannot be opened or holds nothing this importer can read:
// the design is then left as it was (or as far as a damaged file was
// sound). The File forms read the file and, for a file they could read,
// give the document its path; the Data forms read a file's bytes held in
// memory and set no path (the dispatcher reads the file for them, through
// ImportFileWith).
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>

// noRedraw: the design is being opened hidden.
BOOL ImportPatFile(const char* path, BOOL noRedraw);
// Reads the palette file beside the chart (same name, extension PAL) too.
BOOL ImportCltFile(const char* path);

BOOL ImportPt3Data(const BYTE* data, size_t size);
BOOL ImportPt5Data(const BYTE* data, size_t size);
BOOL ImportPt6Data(const BYTE* data, size_t size);
// PT7 and JGG files.
BOOL ImportPt7Data(const BYTE* data, size_t size);
BOOL ImportChtData(const BYTE* data, size_t size);
BOOL ImportPrjData(const BYTE* data, size_t size);
BOOL ImportPatData(const BYTE* data, size_t size, BOOL noRedraw);
// SCC and XSP files.
BOOL ImportSccData(const BYTE* data, size_t size);
// palette: the palette file's bytes, null when it could not be read
// (palettePath names it in the message then).
BOOL ImportCltData(const BYTE* data, size_t size, const BYTE* palette, size_t paletteSize,
                   const char* palettePath);

// The CLT messages: no palette file (its path for %s), no free colour for
// a bead.
extern const char* const CLT_NO_PALETTE_MESSAGE;
extern const char* const CLT_NO_BEAD_COLOUR_MESSAGE;
// The message of a PT3 file with half-stitch kinds this reader does not
// know; shown once in a run.
extern const char* const PT3_UNKNOWN_HALF_STITCH_MESSAGE;
// Makes the next such file show the message again, as in a new run.
void ForgetUnknownHalfStitchShown();
