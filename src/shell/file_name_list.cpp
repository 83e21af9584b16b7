/*
 * Searches a folder with a wildcard pattern, gathers the matching names and packs them into one
 * sorted block of fixed-size entries that the caller owns.
 */
#include "shell/file_name_list.h"

#include "foundation/memory.h"
#include "platform/base/files.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kFileNameEntry = 256;

} // namespace

int ListFileNames(char** out, const char* name, const char* allName, const char* ext)
{
    *out = nullptr;
    std::string pattern = allName && name && std::strcmp(name, allName) == 0 ? "*" : (name ? name : "");
    pattern += ".";
    pattern += ext ? ext : "";
    std::vector<std::string> names;
    WIN32_FIND_DATA found{};
    HANDLE search = FindFirstFile(pattern.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            // At most 255 characters, so that the name and its terminator fit an entry when copied
            // below.
            std::string entry(found.cFileName, strnlen(found.cFileName, kFileNameEntry - 1));
            // "rose.old.wxs" is listed as "rose".
            names.push_back(entry.substr(0, entry.find('.')));
        } while (FindNextFile(search, &found));
        FindClose(search);
    }
    *out = (char*)MemAlloc((int)(names.size() + 1) * kFileNameEntry);
    // A failed allocation leaves *out null, with the count 0.
    if (!*out)
        return 0;
    for (size_t i = 0; i < names.size(); ++i)
        std::memcpy(*out + i * kFileNameEntry, names[i].c_str(), names[i].size() + 1);
    // Equal-sized entries let qsort move whole names within the block.
    std::qsort(*out, names.size(), kFileNameEntry,
               [](const void* a, const void* b) { return std::strcmp((const char*)a, (const char*)b); });
    return (int)names.size();
}
