// The framework's growable arrays: the CArray template and the pointer,
// object and string arrays. Indexes are int, elements are kept in order.
//
// An index outside the array is a programming error; instead of touching
// memory it is reported on the error output and the operation does nothing
// (reads give a default element, writes go to a scratch element).
#pragma once

#include "platform/base/cobject.h"
#include "platform/base/cstring.h"

#include <utility>
#include <vector>

// Writes one line about a rejected array operation to the error output.
void ReportCollectionError(const char* operation, int index, int size);

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;

    int GetSize() const { return (int)m_data.size(); }
    int GetCount() const { return (int)m_data.size(); }
    int GetUpperBound() const { return (int)m_data.size() - 1; }
    BOOL IsEmpty() const { return m_data.empty(); }

    // New elements are default-constructed; growBy is only a hint.
    void SetSize(int newSize, int growBy = -1)
    {
        (void)growBy;
        if (newSize < 0) {
            ReportCollectionError("SetSize", newSize, GetSize());
            return;
        }
        m_data.resize((size_t)newSize);
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    // Room for count elements in all, so that adding up to them allocates
    // nothing.
    void Reserve(int count)
    {
        if (count > 0)
            m_data.reserve((size_t)count);
    }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(int index) const { return Valid("GetAt", index) ? m_data[(size_t)index] : Scratch(); }
    TYPE& GetAt(int index) { return Valid("GetAt", index) ? m_data[(size_t)index] : Scratch(); }
    const TYPE& ElementAt(int index) const { return GetAt(index); }
    TYPE& ElementAt(int index) { return Valid("ElementAt", index) ? m_data[(size_t)index] : Scratch(); }
    const TYPE& operator[](int index) const { return GetAt(index); }
    TYPE& operator[](int index) { return ElementAt(index); }
    void SetAt(int index, ARG_TYPE element)
    {
        if (Valid("SetAt", index))
            m_data[(size_t)index] = element;
    }
    // The first element; null when the array is empty.
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    // Sets the element, growing the array to reach the index.
    void SetAtGrow(int index, ARG_TYPE element)
    {
        if (index < 0) {
            ReportCollectionError("SetAtGrow", index, GetSize());
            return;
        }
        TYPE copy(element); // may refer into the array, which may move
        if (index >= GetSize())
            m_data.resize((size_t)index + 1);
        m_data[(size_t)index] = std::move(copy);
    }
    // Returns the index of the new element.
    int Add(ARG_TYPE element)
    {
        m_data.push_back(element);
        return GetSize() - 1;
    }
    // Returns the index of the first appended element.
    int Append(const CArray& source)
    {
        int first = GetSize();
        if (&source == this) {
            std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), source.m_data.begin(), source.m_data.end());
        }
        return first;
    }
    void Copy(const CArray& source)
    {
        if (&source != this)
            m_data = source.m_data;
    }

    // Inserts count copies before index; an index past the end first grows
    // the array to it.
    void InsertAt(int index, ARG_TYPE element, int count = 1)
    {
        if (index < 0 || count < 0) {
            ReportCollectionError("InsertAt", index, GetSize());
            return;
        }
        TYPE copy(element);
        if (index > GetSize())
            m_data.resize((size_t)index);
        m_data.insert(m_data.begin() + index, (size_t)count, copy);
    }
    void InsertAt(int startIndex, const CArray* source)
    {
        if (!source)
            return;
        if (startIndex < 0) {
            ReportCollectionError("InsertAt", startIndex, GetSize());
            return;
        }
        std::vector<TYPE> copy(source->m_data);
        if (startIndex > GetSize())
            m_data.resize((size_t)startIndex);
        m_data.insert(m_data.begin() + startIndex, copy.begin(), copy.end());
    }
    // Removes up to count elements from index on.
    void RemoveAt(int index, int count = 1)
    {
        int size = GetSize();
        if (index < 0 || index >= size || count < 0 || count > size - index) {
            ReportCollectionError("RemoveAt", index, size);
            if (index < 0 || index >= size || count < 0)
                return;
            count = size - index;
        }
        m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    }

protected:
    std::vector<TYPE> m_data;

private:
    bool Valid(const char* operation, int index) const
    {
        if (index >= 0 && index < GetSize())
            return true;
        ReportCollectionError(operation, index, GetSize());
        return false;
    }
    // A default element handed out for a rejected index.
    static TYPE& Scratch()
    {
        static TYPE scratch;
        scratch = TYPE();
        return scratch;
    }
};

class CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
};

class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObArray)
};

class CStringArray : public CArray<CString, const CString&> {
    DECLARE_DYNAMIC(CStringArray)
};
