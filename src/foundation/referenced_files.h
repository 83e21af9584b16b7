// Files the program opens by a path it did not ask the user for: a path
// read out of a document (a layout's design and picture areas, a stitched
// text's font, a backdrop, a motif or pattern library, a template list, a
// garment profile, a print settings file) or a design file met by a walk.
// Such a path may name anything, so every one of them is opened here: only
// a plain file (checked on the opened file, never waiting on a pipe or
// device), of no more bytes than its kind can hold, read no further.
#pragma once

#include "platform/base/windows_types.h"

#include <vector>

struct CStream;

enum class ReferencedFileKind {
    Design,         // a design file (".wxs"), and a layout's design area
    Picture,        // a layout's picture area, a backdrop or frame picture
    StitchFont,     // a ".WFN" stitch font
    Library,        // motif, pattern and shape libraries
    SmallSettings,  // template lists, garment profiles, print settings
};

// The most bytes a file of the kind may hold.
long long LargestReferencedFile(ReferencedFileKind kind);

// The whole file as a memory stream (mode 35: expanded when compressed);
// null when the path names no plain file or one too large for its kind.
// *tooLarge (when given) is set when the size alone refused it.
CStream* OpenReferencedFile(const char* path, ReferencedFileKind kind, BOOL* tooLarge = nullptr);

// A design file to be read whole: a file larger than any design the
// program can hold is refused before a byte of it is read (a sparse file
// of many gigabytes would take minutes and all memory), with a message
// saying so, and *tooLarge set; anything but a plain file is refused
// quietly, for the caller to report.
CStream* OpenDesignFileStream(const char* path, BOOL* tooLarge);

// The file's bytes as they lie on disk, under the same rule.
BOOL ReadReferencedFileBytes(const char* path, ReferencedFileKind kind, std::vector<BYTE>* bytes);
