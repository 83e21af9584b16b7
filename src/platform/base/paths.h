// Paths at the operating-system boundary.
//
// The program writes Windows paths in Windows-1252 ("C:\Designs\Rose.wxs",
// "..\motifs", "tavel.ini"). Linux has one root and no drives, so drive C:
// stands for that root: "c:\tmp" is /tmp, and the native path /home/ann
// comes back to the program as "C:\home\ann". No other drive exists; a path
// on another drive ("D:\x") maps to nothing, and every file call on it fails
// as it would for a drive that is not there.
//
// Windows file names ignore case, and data files written there name each
// other in any case. So when a path does not exist as written, each missing
// component is looked up case-insensitively in its folder; components that
// match nothing keep the case they were given (a new file gets its name).
#pragma once

#include <string>
#include <string_view>

// The native form of a Windows path: UTF-8, '/' separators, the drive
// prefix "C:" dropped. Empty when the path is null, empty, MAX_PATH
// characters or longer, or on a drive other than C:. '/' is taken as a
// separator too, as Windows does.
std::string NativePathFromWindows(const char* path);

// The native path with the components that do not exist as written replaced
// by a case-insensitive match in their folder, where there is one.
std::string ResolveNativePath(const std::string& native);

// While a scope lives, the case-insensitive lookups of its thread list
// each folder once and keep the names: a run that writes many new files
// into one large folder (a backup) otherwise lists the whole folder for
// every file. A kept name that no longer exists sends the lookup back to
// the disk, and a name the lookup hands out as new (the caller is about to
// create it) joins its folder's names. Other programs' changes to those
// folders while the scope lives are not seen.
class PathLookupCacheScope {
public:
    PathLookupCacheScope();
    ~PathLookupCacheScope();
    PathLookupCacheScope(const PathLookupCacheScope&) = delete;
    PathLookupCacheScope& operator=(const PathLookupCacheScope&) = delete;
    // Drops the kept names, for when the disk may have changed under the
    // scope (a medium was changed).
    static void Forget();
};

// Both steps: what every file call does with the path it is given. Empty
// when NativePathFromWindows is.
std::string ResolveWindowsPath(const char* path);

// The Windows form of a native path: Windows-1252, '\' separators, and an
// absolute path on drive C:.
std::string WindowsPathFromNative(const std::string& native);

// The text as a person reads it: every Windows path on drive C: in it
// ("C:\home\ann\rose.wxs", at the start of the text or after a space,
// quote, bracket or line break) in the native form ("/home/ann/rose.wxs"),
// its backslashes turned up to the end of its line, a quote or a tab. The
// text stays in the program's code page; other text is left as it is.
std::string DisplayFormOfPaths(std::string_view text);

// A path as a person typed it, in either form ("/home/ann/x.pdf" or
// "C:\home\ann\x.pdf"), in the program's Windows form; a text that names
// no path on drive C: comes back as typed.
std::string WindowsFormOfTypedPath(const char* typed);

// Whether two native (UTF-8) file names are equal when case is ignored, as
// the Windows file system compares them.
bool FileNamesEqualIgnoringCase(std::string_view a, std::string_view b);

// Copies a path into a caller's buffer as the Windows folder queries do:
// the path's length when it fits with its terminator, else the size the
// buffer needs (terminator included) and nothing copied.
unsigned int CopyPathToBuffer(const std::string& path, char* buffer, unsigned int size);
