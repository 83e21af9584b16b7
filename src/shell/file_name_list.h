// Lists of file names for the dialogs that offer files of one kind from a
// folder: the names without their extensions, sorted.
#pragma once

// Fills *out with a block of 256-character entries (MemAlloc; the caller
// frees it with MemFree) holding the names of the files that match
// name.ext, or *.ext when allName is given and equals name; each is cut at
// its first dot, and they are sorted by byte comparison. Returns their
// count; without a match the block holds one empty entry and 0 is
// returned.
int ListFileNames(char** out, const char* name, const char* allName, const char* ext);
