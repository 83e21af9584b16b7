// The chart and palette lists of the conversion dialogs and the wizard,
// and the colour count of a palette chosen in them.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

// The registered charts of every design type (those of rugs only when a
// rug is open), at most 200, added to a combo box.
void FillChartNameList(HWND dialog, int id);
// "<Current Design>" when a design is open, "<Design Default>" and the
// palette files of the program folder in capitals, added to a combo box.
void FillPaletteNameList(HWND dialog, int id);
// The text of the combo box's selected entry; empty when none is selected
// (or the entry is too long to be a chart or palette name).
CString ConversionListText(HWND dialog, int id);
// The colours of the palette named as those lists name it: the open
// design's, a new design's of the type, or the file's (a file that does
// not read gives the new design's, and *fileRead, when asked for, FALSE).
int CountPaletteColours(const CString& name, int designType, BOOL* fileRead = nullptr);

// While it lives, the chart registry lists the thread charts whatever the
// active design's type, except for a rug design, whose charts are its own.
class CThreadChartListScope {
public:
    CThreadChartListScope();
    ~CThreadChartListScope();
    CThreadChartListScope(const CThreadChartListScope&) = delete;
    CThreadChartListScope& operator=(const CThreadChartListScope&) = delete;

private:
    BOOL m_wasIgnoring;
};
