// The accessors whose sections or keys are formed from arguments or from
// the program's state: picture import settings in numbered sections, fabric
// counts, lace, machine output and satin settings, the thread-chart
// registry of the current chart list, print margins in a caller's section,
// and the histories of recent searches and book-outs.
#pragma once

#include "platform/base/cstring.h"

// "Lace Settings".
CString GetBobbinGridType();            void SetBobbinGridType(const char* value);
double GetPinSpacing();                 void SetPinSpacing(double value);
double GetDoublePinSpacing();           void SetDoublePinSpacing(double value);
int GetDoubleStyle();                   void SetDoubleStyle(int value);
// "MachineOutput".
void SetMachineOutputFileName(const char* value);
int GetBackstitchSize();                void SetBackstitchSize(int value);
int GetCrossTimes();                    void SetCrossTimes(int value);
int GetSingleBackstitchTimes();         void SetSingleBackstitchTimes(int value);
int GetDoubleBackstitchTimes();         void SetDoubleBackstitchTimes(int value);
// "Machine Settings".
double GetSatinPitch();                 void SetSatinPitch(double value);
double GetSatinWidth();                 void SetSatinWidth(double value);
// "Import", key "ColoursFor" + name.
void SetImportColoursFor(const char* name, int value);
// "AdvancedUserSettings", key given by the caller.
void SetAdvancedUserSetting(const char* key, const char* value);

// "Import" for 0, "Import<n>" above 0, "FixedImport<-n>" below 0.
CString GetImportSectionName(int n);
int GetImportInt(const char* key, int defaultValue, int n);
void SetImportInt(const char* key, int value, int n);
CString GetImportString(const char* key, const char* defaultText, int n);
void SetImportString(const char* key, const char* value, int n);
void DeleteImportKey(const char* key, int n);

// "FabricCounts", keys "<prefix>Across<index>" and "<prefix>Down<index>".
// A count that is not above 0.001 reads as -1.0, the mark of a count that
// is not set.
void SetFabricCounts(const char* prefix, int index, double across, double down);
void GetFabricCounts(const char* prefix, int index, double* across, double* down);

// Margins in a section given by the caller.
double GetMarginLeft(const char* section);    void SetMarginLeft(const char* section, double value);
double GetMarginRight(const char* section);   void SetMarginRight(const char* section, double value);
double GetMarginTop(const char* section);     void SetMarginTop(const char* section, double value);
double GetMarginBottom(const char* section);  void SetMarginBottom(const char* section, double value);
int GetMirrorMargins(const char* section);    void SetMirrorMargins(const char* section, int value);

// The thread-chart registry in the section of the current chart list.
int GetChartDefineLevel();
void SetChartDefineLevel(int value);
// An empty menu name deletes the entry's four keys.
void WriteChartMenuEntry(int index, const char* menuName, double brightness, double saturation,
                         const char* fileName);
// False, with the outputs untouched, when the entry has no file name.
bool ReadChartMenuEntry(int index, CString* menuName, double* brightness, double* saturation,
                        CString* fileName);
// The first index whose file name holds no value.
int CountChartMenuEntries();
// With set, writes 1 under the key and returns 1; else the stored value.
int TestChartFlag(const char* key, bool set);

// Histories of ten entries: slot 0 the oldest, the highest used slot the
// newest.
void AddMostRecentSearch(const char* field, const char* value);
// Moves the field's history up by one: the oldest entry goes, the newest
// slot empties.
void ShiftMostRecentSearches(const char* field);
void AddMostRecentBookOut(const char* value);
void ShiftMostRecentBookOuts();
