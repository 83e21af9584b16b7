#include "shell/recent_files.h"

#include <cstring>

namespace {

char g_entries[kRecentListCount][kRecentListSize][kRecentEntryChars];
// Out-of-range requests get a harmless empty buffer of their own.
char g_noEntry[kRecentEntryChars];

// The motif list is stored under "palette" and the palette list under
// "motif": the names are part of the stored format.
const char* const kKeyNames[kRecentListCount][kRecentListSize] = {
    {"file1", "file2", "file3", "file4", "file5"},
    {"text1", "text2", "text3", "text4", "text5"},
    {"palette1", "palette2", "palette3", "palette4", "palette5"},
    {"motif1", "motif2", "motif3", "motif4", "motif5"},
    {"background1", "background2", "background3", "background4", "background5"},
    {"convert1", "convert2", "convert3", "convert4", "convert5"},
};

bool InRecentLists(int list, int index)
{
    return list >= 0 && list < kRecentListCount && index >= 0 && index < kRecentListSize;
}

} // namespace

int GetRecentListSize(int)
{
    return kRecentListSize;
}

const char* GetRecentKeyName(int list, int index)
{
    return InRecentLists(list, index) ? kKeyNames[list][index] : "";
}

char* GetRecentEntry(int list, int index)
{
    if (!InRecentLists(list, index)) {
        g_noEntry[0] = '\0';
        return g_noEntry;
    }
    return g_entries[list][index];
}

void SetRecentEntry(int list, int index, const char* text)
{
    if (!InRecentLists(list, index))
        return;
    char* entry = g_entries[list][index];
    size_t length = text ? strnlen(text, kRecentEntryChars - 1) : 0;
    if (length)
        std::memcpy(entry, text, length);
    entry[length] = '\0';
}

void ClearRecentLists()
{
    std::memset(g_entries, 0, sizeof g_entries);
}
