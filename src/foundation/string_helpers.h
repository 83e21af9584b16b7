// Helpers that dialogs and reports use to show numbers and lengths, compare
// and match names and clean up text; and CStringSet, a string list without
// repeats. None keeps state. Lengths are taken in inches and shown in
// centimetres or inches by the setting "Metric"; fabric counts are taken in
// stitches per inch and shown per 10 cm by "StitchCountsAreMetric".
#pragma once

#include "platform/base/collections.h"
#include "platform/base/cstring.h"

class COleDateTime;

// A string array that appends a string only when no equal string
// (case-sensitive) is in it yet; insertion order is kept.
class CStringSet : public CStringArray {
public:
    int Add(const CString& text);
};

// Numbers and lengths.
CString FormatNumber(double x);
CString FormatLength(double inches);
CString FormatWithLengthUnit(double value);
double ParseLength(const CString& text);
CString FormatFabricCount(double stitchesPerInch);
CString FormatRowsLength(double inches, double rowsPerInch);
// The length and " ( %d rows ) " with a row count already made.
CString FormatLengthAndRows(double inches, int rows);
CString ExpandNumberPlaceholders(CString text, int kind, double value);
CString GetOrdinalSuffix(int n);

// Dates: day month-name year, or day/month/year.
CString FormatDate(const COleDateTime& date, BOOL longForm);
COleDateTime ParseDate(CString text);

// Names and paths.
BOOL MatchFilePattern(const CString& pattern, const CString& name);
CString GetFileExtensionLower(const CString& path);
CString AbbreviatePath(CString path, int maxLength);
int CompareNatural(const CString& a, const CString& b);
CString TranslateUnitName(const CString& text);

// Text cleaning.
CString NormaliseLineBreaks(CString text, char c);
CString TrimLeadingLineBreak(CString text);

// x with the given number of decimals, as "%.*f" does but with an exact
// half rounded away from zero, the way the program's numbers have always
// been shown (1234.5 shows as 1235).
CString FormatFixed(double x, int decimals);
