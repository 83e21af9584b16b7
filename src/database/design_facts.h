// What the design database keeps of a design file, read without building
// the design: whether the file reads as a design at all, and its design
// information. A scan of thousands of files costs about what reading their
// bytes costs.
#pragma once

#include "platform/base/windows_types.h"

class CDesignInfo;
struct WIN32_FILE_ATTRIBUTE_DATA;

// TRUE exactly when opening the file as a design would succeed; the
// information is then what that opening would give the design (a file
// without an information chunk keeps the information's defaults). Files of
// the current version are walked chunk by chunk, only the information
// chunk read; older versions (1 to 9) are opened whole in a hidden
// document that is deleted again, whether or not it read; a version no
// reader knows does not read, as it does not open.
BOOL ReadDesignFileFacts(const char* path, CDesignInfo* info);

// The two steps of ReadDesignFileFacts. The walk touches no document and
// may run on any thread; a file of an older version is left to the whole
// opening, which belongs to the main thread.
enum class DesignFileWalk { Reads, DoesNotRead, OlderVersion };
DesignFileWalk WalkDesignFileFacts(const char* path, CDesignInfo* info);
// The walk, with the times and size of the file it read, taken from the
// file it opened; timesRead tells whether they could be read.
DesignFileWalk WalkDesignFileFacts(const char* path, CDesignInfo* info, WIN32_FILE_ATTRIBUTE_DATA* times,
                                   BOOL* timesRead);
BOOL ReadOlderDesignFileFacts(const char* path, CDesignInfo* info);
