// Private profile files: INI files of sections in square brackets, each
// holding lines of a key, an equals sign and a value, read and written as
// Windows does it.
//
// - A bare file name (no folder) is placed in the configuration folder,
//   which stands for the Windows folder (platform/folders.h); any other
//   name is a path (platform/paths.h).
// - Section and key names are compared without regard to case. A section
//   given twice in a file acts as one: the first line of a key counts, a
//   deletion removes every line of it, a new key goes to the first section.
// - Values come back with the blanks around them removed and with one pair
//   of matching quotes (' or ") around them removed.
// - A missing or unreadable file reads as empty; a damaged one is read line
//   by line, and lines that are neither a section nor a key are passed over
//   (and kept when the file is rewritten).
// - Every write goes to the file at once; the file is created on the first
//   write, lines are written with CR LF, and the lines of other sections and
//   keys are kept in their order. CR LF and LF both read.
// - Text is stored as given (Windows-1252); a line break inside a name or
//   value is written as a space, so that a value cannot add lines.
#pragma once

#include "platform/base/windows_types.h"

// Copies the value of the key (or the default, without its trailing blanks,
// when the key is absent; null counts as empty) into the buffer: at most
// size - 1 characters and a terminator. Returns the number copied.
// With a null key: the names of the section's keys; with a null section: the
// names of all sections; each name terminated, the list ended by a second
// terminator. A list that does not fit is cut, ends in two terminators, and
// size - 2 is returned.
DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                              char* buffer, DWORD size, const char* fileName);

// The value as a decimal integer (a leading minus sign allowed, digits up to
// the first other character; no digits give 0); the default when the key is
// absent or its value empty.
UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName);

// Stores the value under the key, adding the section and key as needed.
// A null value deletes the key; a null key deletes the whole section; a null
// section only flushes (every write is already on disk). FALSE when the file
// cannot be written, and also when it exists but cannot be read in full, so
// that its content is never lost.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName);
