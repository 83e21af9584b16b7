// The order of the chart columns in a design's printed colour key. A design
// that stores no order follows the current chart list of the registry.
#pragma once

#include "platform/base/collections.h"
#include "platform/base/cstring.h"

struct CStream;

class CChartOrderList : public CStringArray {
public:
    // The stored names, or the current chart list when none are stored.
    int GetCount() const;
    CString GetAt(int i) const;
    // Fills any gap before i with the default order, then stores the name.
    void SetAt(int i, const CString& name);
    void Assign(const CChartOrderList& list);

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);
};
