// Show (166): the design report. One tab per report page that applies to
// the design (design size, conversion, thread, machine thread and yarn
// usage, the count pages, colour changes); an Order choice for the colour
// tables; the Settings, Output Settings and Lengths dialogs; a font
// choice; printing and copying to the clipboard. The dialog holds its own
// copies of the length and output settings, saved when it closes.
#pragma once

#include "threadusage/colour_key_table.h"
#include "threadusage/report_dialog.h"
#include "threadusage/thread_length_settings.h"
#include "threadusage/thread_output_settings.h"

#include <memory>
#include <vector>

class CTavelDoc;
class CImageConverter;
class CPrintOptions;

class CShowReportDlg : public CReportDialog, public CThreadLengthSettings, public CThreadOutputSettings {
public:
    CShowReportDlg(CWnd* parent, CTavelDoc* document = nullptr, BOOL conversionOnly = FALSE);
    ~CShowReportDlg() override;

    int CountLines() override;
    void DrawPage(HDC dc, BOOL printing, int page) override;
    // The report font of the settings (section "ShowFont").
    std::unique_ptr<CFontSelection> SelectPageFont(HDC dc) override;
    // 1 in conversion-only mode, else the page id of the selected tab.
    int GetCurrentPage();
    void Refresh();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void AddTab(const CString& label, int page);
    void CountSections();
    void OnSettings();
    void OnOutputSettings();
    void OnLengths();
    void OnFont();
    void OnOrderChange();
    void OnUnitsChange();
    void WritePage(HDC dc, BOOL printing, int indent);

    // The page writers.
    void WriteHeading(HDC dc, const char* section);
    void WriteKeyTable(HDC dc, int x, const int* order);
    void WriteDesignSize(HDC dc, int x);
    void WriteConversionSettings(HDC dc, int x);
    // The number of fabric counts the options hold; without one, a note
    // saying where to set them.
    int FabricCountsOrNote(HDC dc, int x, const CPrintOptions* options);
    void WriteCounts(HDC dc, BOOL printing, int x, int page);
    void WriteLines(HDC dc, BOOL printing, int x, BOOL needlepoint);
    void WriteColourChanges(HDC dc, BOOL printing, int x);
    void WriteThreadUsage(HDC dc, BOOL printing, int x, BOOL machine);
    void WriteYarnUsage(HDC dc, BOOL printing, int x);
    void CollectMachineStitches();
    void MeasureTable(HDC dc, BOOL printing, int width = 0);
    // The sum of the column widths before column `column`.
    int ColumnsBefore(int column) const;
    int FirstExtraColumn() const;

    std::unique_ptr<CColourKeyTable> m_table;
    int m_sections[256] = {};
    CTavelDoc* m_document;
    CImageConverter* m_converter;
    BOOL m_conversionOnly;
    BOOL m_machineCollected = FALSE;
    int m_printing = FALSE;
};

// The usage pages' quantity text: at least a whole unit goes up to the
// next whole one, less shows one decimal for small units (half a metre or
// less) and two for large ones; then the unit's name.
CString FormatUsageQuantity(double q, double unitsPerMetre, const CString& units);
// The usage pages' row order for the orders 0 (decreasing, ties keep the
// earlier row) and 1 (increasing, ties take the later row); empty for any
// other order, which keeps the table's.
std::vector<int> UsageRowOrder(const CColourKeyTable& table, int order);

// Tools > Show...: the report of the active document.
void RunShowReportCommand(CWnd* parent);
