// A maker's colour chart in memory: columns of colour entries as the maker
// prints them, the chart's menu name and list file, and the brightness and
// saturation factors with which its colours are shown.
#pragma once

#include "threads/chart_column.h"

#include <memory>
#include <vector>

struct CStream;

class CThreadChart {
public:
    CThreadChart();
    CThreadChart(const CThreadChart& other);
    CThreadChart& operator=(const CThreadChart& other);
    ~CThreadChart();

    // Loading and saving. Load adds to the columns already present.
    BOOL Load(const CString& name, double brightness, double saturation, const CString& fileName);
    BOOL LoadByIndex(int index);
    BOOL LoadByName(const CString& name);
    // The chart of the name from the current list, or, when that list does
    // not show it, from whichever of the installed charts (the catalogue's
    // tables and the user's own) has it: a yarn chosen from one list keeps
    // its colours in a design whose list is another. FALSE when none has.
    BOOL LoadInstalledByName(const CString& name);
    BOOL ReadMenuEntry(int index);
    BOOL LoadListFile(const char* path);
    // One line of a text list file: 1 an entry was read, 0 a column ends,
    // -1 the end of the file.
    int ParseListLine(int handle, CChartEntry* entry);
    BOOL SaveChunked(CStream* stream) const;
    BOOL LoadChunked(CStream* stream);
    BOOL Save() const;
    void RemoveAllColumns();

    // Reading.
    const CString& GetName() const { return m_name; }
    const CString& GetFileName() const { return m_fileName; }
    double GetBrightness() const { return m_brightness; }
    double GetSaturation() const { return m_saturation; }
    int GetColumnCount() const { return (int)m_columns.size(); }
    int GetColumnLength(int column) const;
    int GetMaxColumnLength() const;
    int GetTotalCount() const;
    // The entry at a position counted over all columns; null past the end.
    CChartEntry* GetEntryAt(int position);
    CString GetColumnTitle(int column) const;
    COLORREF GetRgb(int column, int index) const;
    COLORREF GetCorrectedRgb(int column, int index) const;
    CString GetNumber(int column, int index) const;
    CString GetEntryChartName(int column, int index) const;
    // A copy, carrying the chart's name when the entries have none of their
    // own.
    CChartEntry GetEntry(int column, int index) const;
    CChartEntry GetCorrectedEntry(int column, int index) const;
    int GetSelectionCount(int column, int index) const;
    CString GetEquivalent(int column, int index, int i) const;
    BOOL FindByNumber(const CString& number, int* column, int* index) const;
    COLORREF GetRgbByNumber(const CString& number) const;
    // The average corrected colour of the blend's components found in this
    // chart; fallback when none is.
    COLORREF GetBlendRgb(const CString& text, COLORREF fallback) const;
    CString FindNearestNumber(COLORREF rgb) const;
    // All entries in one new column, which the caller deletes.
    CChartColumn* MakeSingleColumn(BOOL correct) const;
    void CollectSelected(CChartColumn* to) const;
    void CollectSelectedCorrected(CChartColumn* to) const;
    BOOL HasBackground() const;
    BOOL HasOwnChartNames() const { return m_ownChartNames; }
    int GetFirstVisibleColumn() const { return m_firstVisibleColumn; }
    BOOL HasEquivalentCharts() const { return m_equivalentCharts.GetSize() > 0; }
    const CStringArray& GetEquivalentCharts() const { return m_equivalentCharts; }
    CString GetEntryMarkedLabel(int column, int index) const;
    CString GetEntryShortLabel(int column, int index) const;
    CString GetEntryLabel(int column, int index) const;
    BOOL IsModified() const;

    // The chart's colours corrected by its brightness and saturation.
    COLORREF CorrectColour(int red, int green, int blue) const;

    // Changing.
    void SetEntry(int column, int index, CChartEntry entry);
    void SetEntryRgb(int column, int index, int r, int g, int b);
    void SetSelectionCount(int column, int index, int count);
    void InsertEntryAfter(int column, int index, const CChartEntry& entry);
    void InsertEntryBefore(int column, int index, const CChartEntry& entry);
    CChartEntry RemoveEntry(int column, int index);
    void JoinWithPrevious(int column);
    void SplitColumn(int column, int index);
    void AddColumn(CChartColumn column, BOOL clearEquivalents);
    void SetColumnTitle(int column, const CString& title);
    void SetEquivalent(int column, int index, int i, const CString& number);
    int FindOrAddEquivalentChart(const CString& chart);
    // An entry of a chart whose equivalent charts are sourceCharts, its
    // equivalents moved to this chart's places for the same charts (names
    // this chart lacks are added).
    CChartEntry AdoptEquivalents(const CChartEntry& entry, const CStringArray& sourceCharts);
    void EnsureEntry();
    void SortIntoColumns(int perColumn);
    void SetFirstVisibleColumn(int column) { m_firstVisibleColumn = column; }
    void SetModified(BOOL modified);

private:
    const CChartEntry* Entry(int column, int index) const;
    CChartColumn* Column(int column);
    const CChartColumn* Column(int column) const;
    CString LabelOf(int column, int index, BOOL shortName, BOOL marked) const;

    std::vector<std::unique_ptr<CChartColumn>> m_columns;
    CString m_fileName;
    CString m_name;
    double m_brightness;
    double m_saturation;
    int m_firstVisibleColumn;
    int m_modified;
    int m_ownChartNames;
    CStringArray m_equivalentCharts;
};
