// Motif and repeat files (".wsy", ".lsy", ".rpt"): the current form, an
// int16 version 5 and a design's chunks, and the older forms, a grid of
// colour numbers and a list of lines mapped into the active design's
// colours while they are read. Border files (".bdr") hold one border
// generator's chunks.
#pragma once

#include "platform/base/windows_types.h"

#include <functional>

struct CStream;
class CDesign;

constexpr short MOTIF_FILE_VERSION = 5;

// The file holds a motif: the current form, or an older form whose header
// is sound and whose first row of cells is there. Leaves the stream at 0.
BOOL IsReadableMotifFile(CStream* stream);
// The file's motif as a new design (the caller owns it); never null.
CDesign* ReadMotifStream(CStream* stream);
// The file's motif becomes the current motif.
void LoadMotifStream(CStream* stream);
// The colour each colour of an old-form file takes in the active design.
void BuildOldMotifColourMap(CStream* stream, WORD map[256]);
// The file's motif becomes the current motif; FALSE when the file does
// not open or holds no motif (a picture, say), which leaves the current
// motif as it was.
BOOL LoadMotifFile(const char* path);
// The active document's design becomes a copy of the file's motif.
void LoadMotifFileAsDesign(CStream* stream, BOOL noRedraw);
// The current form: version 5, then the design's chunks.
BOOL WriteMotifStream(CStream* stream, CDesign* design);
// The current border becomes the one read from the stream; a stream that
// holds no border leaves it as it was and gives FALSE.
BOOL LoadBorderStream(CStream* stream);
// The same for a border file; FALSE as well when it does not open.
BOOL LoadBorderFile(const char* path);

// The count at the start of a chunk body, then readEntry for each entry
// while the body holds at least an end marker (4 bytes) more: a count
// beyond that is damage, and reading stops where the data does. readEntry
// stops the reading early by giving false.
void ReadCountedEntries(CStream* body, const std::function<bool()>& readEntry);

// A file of the program folder opened to be read, or to be written anew
// (compressed), and handed to use. FALSE when it does not open, or, being
// written, is not written whole.
BOOL UseProgramFolderFile(const char* name, BOOL write, const std::function<void(CStream*)>& use);
inline BOOL ReadProgramFolderFile(const char* name, const std::function<void(CStream*)>& read)
{
    return UseProgramFolderFile(name, FALSE, read);
}
inline BOOL WriteProgramFolderFile(const char* name, const std::function<void(CStream*)>& write)
{
    return UseProgramFolderFile(name, TRUE, write);
}

// The Save Motif, Save Repeat and Save Border tools: the cells of the
// active design between the view pixels (x1, y1) and (x2, y2), both
// corners included, are written to a motif, repeat or border file that the
// user names in the save dialog. A border so saved is the rectangle as
// drawn, ready to stamp. FALSE when nothing was written (no design, the
// dialog cancelled, or the file could not be written, which is reported).
BOOL SaveMotifFromRect(int x1, int y1, int x2, int y2);
BOOL SaveRepeatFromRect(int x1, int y1, int x2, int y2);
BOOL SaveBorderFromRect(int x1, int y1, int x2, int y2);
