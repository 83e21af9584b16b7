// The chart registry: which thread charts the user works with at the
// moment, and every property of a chart asked for by its name. It joins the
// built-in catalogue, the user's own charts kept in the settings file and
// the mode flags that callers set around their work, and keeps the chart
// list of each mode in the settings file up to date.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"
#include "threads/chart_catalogue.h"
#include "threads/chart_list_section.h"

// Kinds 1-6 are the catalogue's tables; any other kind (0 included) is the
// current list.
int GetChartCount(int kind);
// Null for an index outside the list. A user chart's record is shared and
// overwritten by the next user chart read.
const ChartRecord* GetChartRecord(int index, int kind);
CString* GetChartMenuName(CString* out, int index, int kind);

int GetUserChartCount();
const ChartRecord* ReadUserChart(int n);

// First current-list row whose menu name equals the name ignoring case;
// -1 when none does.
int FindChartIndex(const CString& chart);
BOOL IsRegisteredChart(const CString& chart);
// The chart is one this installation has in any of its lists (every
// catalogue table and the user's own charts), whatever the active design's
// type: a knitting design's colours may carry threads from the thread list,
// which its own list does not show. Names are compared exactly.
BOOL IsInstalledChart(const CString& chart);
BOOL IsUserChart(const CString& chart);

CString* GetChartShortName(CString* out, const CString& chart);
CString* GetChartMenuNameFromShortName(CString* out, const CString& name);
CString* GetChartUnitName(CString* out, const CString& chart);
CString* GetChartUnitLengthText(CString* out, const CString& chart);
double GetChartUnitLength(const CString& chart);
int GetChartStrands(const CString& chart);
int GetChartIsTapestry(const CString& chart);
CString* GetChartThreadType(CString* out, const CString& chart);
CString* GetChartMaker(CString* out, const CString& chart);
CString* GetChartNote(CString* out, const CString& chart);
CString* GetChartNotice(CString* out, const CString& chart);
CString* GetChartCredit(CString* out, const CString& chart);
double GetChartThreadWidthFactor(const CString& chart);
double GetChartBeadDiameterMm(const CString& chart);
double GetChartBeadLengthMm(const CString& chart);

void SetFabricChartMode(BOOL on);
BOOL IsFabricChartMode();
void SetBeadChartMode(BOOL on);
// The bead flag, or an active bead design.
BOOL IsBeadChartMode();
void SetIgnoreDesignTypeCharts(BOOL on);
BOOL IsIgnoreDesignTypeCharts();
void SetIncludeBeadCharts(BOOL on);

// TRUE when the chart is new; the name of a catalogue chart is refused.
BOOL SaveUserChart(const char* fileName, const char* menuName, const char* shortName, const char* threadType,
                   const char* lengthText, const char* unitName, double length, int strands, int isTapestry);

// Brings the chart list of the current mode up to date (see the .cpp).
void EnsureChartList();
// Adds a chart to the current chart list once, when its list file is
// installed and the current list lacks it.
void AddChartIfMissing(const char* menuName, const char* fileName);

// The list check asks the user for a chart preference after a rebuild; the
// chart preference dialog installs itself here. Without it the question is
// skipped as if the user had cancelled.
typedef void (*ChartPreferencePrompt)();
void SetChartPreferencePrompt(ChartPreferencePrompt prompt);
