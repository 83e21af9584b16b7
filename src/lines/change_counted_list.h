// The change counts of a design's lists, and CChangeCountedList: a vector
// whose every edit moves its change count on, for the lists of a chart
// that the view indexes by place (line objects, specialty stitches).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The next value of the one sequence that every list's change count is
// drawn from, so that no two states of any lists share one: a reader that
// kept a value can tell that the list it finds is no longer the one it
// looked at, even where a list was replaced by a new one.
std::uint64_t TakeListChangeCount();

template <typename T>
class CChangeCountedList {
public:
    CChangeCountedList() : m_changeCount(TakeListChangeCount()) {}
    CChangeCountedList(const CChangeCountedList&) = delete;
    CChangeCountedList& operator=(const CChangeCountedList&) = delete;

    std::uint64_t GetChangeCount() const { return m_changeCount; }
    // An element changed in place through the list's owner.
    void Touch() { m_changeCount = TakeListChangeCount(); }

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const T& operator[](std::size_t i) const { return m_items[i]; }
    const T& back() const { return m_items.back(); }
    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

    // The element to change in place; counts as a change.
    T& Edit(std::size_t i)
    {
        Touch();
        return m_items[i];
    }
    void push_back(T item)
    {
        Touch();
        m_items.push_back(std::move(item));
    }
    void EraseAt(std::size_t i)
    {
        Touch();
        m_items.erase(m_items.begin() + (std::ptrdiff_t)i);
    }
    void clear()
    {
        Touch();
        m_items.clear();
    }
    template <typename Predicate>
    void EraseIf(Predicate predicate)
    {
        Touch();
        std::erase_if(m_items, predicate);
    }

private:
    std::vector<T> m_items;
    std::uint64_t m_changeCount;
};
