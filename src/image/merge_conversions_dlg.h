// Convert > Merge Conversions: the active design takes, cell by cell as the
// user sprays, the stitches of another conversion of the same picture.
#pragma once

constexpr unsigned IDD_SELECT_COMPARISON = 432;
constexpr unsigned IDD_MERGE_CONVERSIONS = 4446;

// Command 4445: the comparison design is chosen, then merged from.
void RunMergeConversionsCommand();
