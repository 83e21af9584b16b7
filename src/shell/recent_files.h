// The six recent-file lists (designs, stitch fonts, motifs, palettes,
// background pictures, pictures to convert), five entries each, kept in the
// configuration file.
#pragma once

constexpr int kRecentListCount = 6;
constexpr int kRecentListSize = 5;
constexpr int kRecentEntryChars = 260;

// 5 for every list.
int GetRecentListSize(int list);
// The configuration key of the entry ("file1".."file5" for list 0, ...);
// "" outside the lists.
const char* GetRecentKeyName(int list, int index);
// The entry's 260-character buffer; empty when it holds no file.
char* GetRecentEntry(int list, int index);
// Copies at most 259 characters and always terminates.
void SetRecentEntry(int list, int index, const char* text);
// Sets all thirty entries to empty.
void ClearRecentLists();
