/*
 * Finds list items by text and picks sorted positions, ignoring case and reading items through a
 * callback, so that it works without knowing the control.
 */
#include "platform/windows/internal/item_search.h"

#include "platform/base/text_encoding.h"

#include <QChar>

namespace {

char32_t Folded(char c)
{
    return QChar::toUpper(UnicodeFromAnsiByte((unsigned char)c));
}

int CompareNoCase(const std::string& a, const std::string& b)
{
    size_t length = std::min(a.size(), b.size());
    for (size_t i = 0; i < length; ++i) {
        char32_t x = Folded(a[i]);
        char32_t y = Folded(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text begins the other, the shorter sorts first: "ab" comes before "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

int FindItemText(int count, const std::function<std::string(int)>& itemText, int start, const std::string& text,
                 bool exact)
{
    if (count <= 0)
        return -1;
    if (start < -1 || start >= count)
        start = -1;
    // Wraps round and tries the start item last: with count 3 and start 1 the order is 2, 0, 1;
    // with start -1 it is 0, 1, 2.
    for (int step = 1; step <= count; ++step) {
        int index = (start + step) % count;
        std::string item = itemText(index);
        if (exact) {
            if (CompareNoCase(item, text) == 0)
                return index;
        } else if (item.size() >= text.size() && CompareNoCase(item.substr(0, text.size()), text) == 0) {
            return index;
        }
    }
    return -1;
}

int SortedInsertIndex(int count, const std::function<std::string(int)>& itemText, const std::string& text)
{
    int index = 0;
    // Stepping past equal texts puts a duplicate behind those already there.
    while (index < count && CompareNoCase(itemText(index), text) <= 0)
        ++index;
    return index;
}
