// Finding and placing item texts the way list and combo boxes do.
// Platform-internal.
#pragma once

#include <functional>
#include <string>

// The first item after index start (from the beginning when start is -1
// or out of range), wrapping round, whose text begins with text (or equals
// it when exact), without regard to case; -1 when none does.
int FindItemText(int count, const std::function<std::string(int)>& itemText, int start, const std::string& text,
                 bool exact);

// Where a sorted box puts a new text: after every item not greater than it
// without regard to case.
int SortedInsertIndex(int count, const std::function<std::string(int)>& itemText, const std::string& text);
