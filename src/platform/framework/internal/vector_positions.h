// The POSITION walks of the framework's lists kept in vectors (a template's
// documents, a document's views, the application's templates): a position
// is the 1-based index of the next item, null after the last.
// Platform-internal.
#pragma once

#include "platform/framework/document.h"

#include <cstdint>
#include <vector>

template <class T>
POSITION FirstVectorPosition(const std::vector<T*>& items)
{
    return items.empty() ? nullptr : reinterpret_cast<POSITION>((uintptr_t)1);
}

// The item at position, which moves on to the next; null, with the
// position cleared, for a position that holds no item.
template <class T>
T* NextAtVectorPosition(const std::vector<T*>& items, POSITION& position)
{
    size_t index = (size_t)reinterpret_cast<uintptr_t>(position);
    if (index == 0 || index > items.size()) {
        position = nullptr;
        return nullptr;
    }
    T* item = items[index - 1];
    position = index < items.size() ? reinterpret_cast<POSITION>((uintptr_t)(index + 1)) : nullptr;
    return item;
}
