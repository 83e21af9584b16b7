// A plain set of names kept in the order they were added; the print
// settings derive from it to hold the charts hidden in a design's key (the
// empty name stands for the colour-name column). Names compare exactly.
#pragma once

#include "platform/base/collections.h"
#include "platform/base/cstring.h"

class CTavelDoc;
struct CStream;

class CNameList {
public:
    CNameList() = default;
    virtual ~CNameList() = default;

    // The document the list belongs to; the deriving class answers.
    virtual CTavelDoc* GetOwnerDocument() const = 0;

    BOOL Contains(const CString& name) const;
    // Appends the name unless it is stored already.
    void Add(const CString& name);
    // Removes the first stored name equal to it.
    void Remove(const CString& name);
    void Clear() { m_names.RemoveAll(); }
    int GetCount() const { return m_names.GetSize(); }
    const CString& GetAt(int i) const { return m_names[i]; }
    void Copy(const CNameList& other);

    BOOL Save(CStream* stream) const;
    // A stream without the names' chunk leaves the names as they were.
    BOOL Load(CStream* stream);

protected:
    CNameList(const CNameList&) = default;
    CNameList& operator=(const CNameList&) = default;

private:
    CStringArray m_names;
};
