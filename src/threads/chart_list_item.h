// One item of the chart list of the current chart list section: a chart's
// menu name, its list file and the brightness and saturation with which
// its colours are shown.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

class CChartListItem {
public:
    CChartListItem();

    // FALSE, with the item unchanged, when item i does not exist.
    BOOL Load(int i);
    // Writes item i; an empty menu name deletes it, which ends the list at i.
    void Save(int i) const;

    CString m_menuName;
    CString m_fileName;
    double m_brightness;
    double m_saturation;
};

// Deletes the keys of item i.
void DeleteChartListItem(int i);
